/*
 * Keeps the one session for the whole run and its resets: the user set at login, the database path
 * and the working cedente. It also keeps the activity log's user reader, installed and removed
 * with the object.
 */
#include "sistema/Sessao.h"

#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/Inicializacao.h"

namespace praxo::sistema {

Sessao &sessao()
{
    static Sessao objeto;
    return objeto;
}

Sessao::Sessao()
{
    // The log calls this at each row, so a later login or limpa is seen without installing the
    // reader again. The destructor removes it before the object goes.
    dados::DefineLeitorUsuarioAtividade([this] { return m_usuario; });
}

Sessao::~Sessao() { dados::DefineLeitorUsuarioAtividade({}); }

void Sessao::entra(const QString &usuario, bool administrador)
{
    m_usuario = usuario.toUpper();
    m_administrador = administrador;
}

void Sessao::reinicia(const std::function<void()> &fechadas, QString *naoAberto)
{
    m_cedente.limpa();
    m_parametrosPendentes = false;
    // The windows close while their connections still answer.
    emit reiniciada();
    dados::fecha(dados::kBase);
    dados::fecha(dados::kPrincipal);
    if (fechadas)
        fechadas();
    Inicializacao::AbreConexoes(m_caminhoBanco, naoAberto);
}

void Sessao::limpa()
{
    entra(QString(), false);
    m_caminhoBanco.clear();
    m_parametrosPendentes = false;
    m_cedente.limpa();
}

} // namespace praxo::sistema
