/*
 * Holds the one session object: the logged-in user, the profile, the database path and the working
 * cedente. The activity log reads the user name from it.
 */
#include "shell/Sessao.h"

#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shell/Inicializacao.h"

namespace praxo {

Sessao &sessao()
{
    static Sessao objeto;
    return objeto;
}

Sessao::Sessao()
{
    // The activity log reads the user through this lambda; the destructor clears it so the lambda
    // is not called after the object is gone.
    DefineLeitorUsuarioAtividade([this] { return m_usuario; });
}

Sessao::~Sessao() { DefineLeitorUsuarioAtividade({}); }

void Sessao::entra(const QString &usuario, bool administrador)
{
    // The user is stored upper-cased.
    m_usuario = usuario.toUpper();
    m_administrador = administrador;
}

void Sessao::reinicia(const std::function<void()> &fechadas)
{
    m_cedente.limpa();
    m_parametrosPendentes = false;
    // The windows close while their connections still answer.
    emit reiniciada();
    db::fecha(db::kBanco);
    db::fecha(db::kPrincipal);
    // fechadas runs while both connections are closed, before they are opened again with the
    // stored path.
    if (fechadas)
        fechadas();
    Inicializacao::AbreConexoes(m_caminhoBanco);
}

void Sessao::limpa()
{
    entra(QString(), false);
    m_caminhoBanco.clear();
    m_parametrosPendentes = false;
    m_cedente.limpa();
}

} // namespace praxo
