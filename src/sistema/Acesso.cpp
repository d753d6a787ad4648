/*
 * Keeps the program's date format in a function-local static and checks it against dd/MM/yyyy,
 * creates the working folders, and runs the login. ConfereUsuario turns Autentica's result into a
 * user or a refusal, and IniciaSessao then enters the session and writes activity "00", turning a
 * read-only users' base into its own error.
 */
#include "sistema/Acesso.h"

#include "comum/Sistema.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "titulos/CedenteTitulos.h"

#include <QDir>
#include <QFileInfo>

namespace praxo::sistema {

namespace {
const QString kFormatoPadrao = QStringLiteral("dd/MM/yyyy");
QString &formatoAtual()
{
    // Initialized on the first call, so reading before any DefineFormatoDataPrograma gives the
    // default; every caller shares this one string.
    static QString formato = kFormatoPadrao;
    return formato;
}
} // namespace

QString FormatoDataPrograma() { return formatoAtual(); }

void DefineFormatoDataPrograma(const QString &formato)
{
    formatoAtual() = formato.isEmpty() ? kFormatoPadrao : formato;
}

Desfecho<> ConfereFormatoData()
{
    const QDate hoje = Hoje();
    const QString regional = hoje.toString(FormatoDataPrograma());
    const QString padrao = hoje.toString(kFormatoPadrao);
    // Passes only when the program's format renders today exactly as dd/MM/yyyy does and the third
    // character is '/'. For example, "d/M/yyyy" on 5 March gives "5/3/…" against "05/03/…" and is
    // refused.
    if (regional == padrao && padrao.size() > 2 && padrao.at(2) == QLatin1Char('/'))
        return Desfecho<>::feito();
    return Desfecho<>::recusado(kMsgFormatoData, SemCampo::Nenhum, Icone::Critico);
}

void CriaPastasTrabalho()
{
    for (const char *nome : {"Remessa", "Retorno", "Seguranc"}) {
        const QString caminho = CaminhoPrograma(QString::fromLatin1(nome));
        if (!QFileInfo::exists(caminho))
            QDir().mkpath(caminho);
    }
}

void GravaLocalPagamento(const QString &texto) { titulos::TrocaLocalPagamento(texto); }

LoginConferido ConfereUsuario(const QString &usuario, const QString &senha)
{
    const auto recusa = [](int regra, const QString &mensagem) {
        return LoginConferido{std::nullopt,
                              Recusa<CampoLogin>{regra, mensagem, CampoLogin::Usuario, Icone::Informacao, QString()}};
    };
    const std::optional<sistema::Usuario> achado = sistema::Autentica(usuario, senha);
    // The blocked test comes only after a match, so a blocked user with a wrong password gets the
    // invalid-login message.
    if (!achado)
        return recusa(kRegraLoginInvalido, QStringLiteral("Nome do usuário ou senha inválido!"));
    if (achado->bloqueado)
        return recusa(kRegraLoginBloqueado, QStringLiteral("Usuário BLOQUEADO !"));
    return {achado, std::nullopt};
}

bool EhManutencao(const QString &usuario, const QString &senha)
{
    return usuario == kUsuarioManutencao && senha == kSenhaManutencao;
}

void IniciaSessao(const sistema::Usuario &usuario)
{
    // The session is entered before the activity row is written, and is not undone here when that
    // write throws.
    sessao().entra(usuario.id, usuario.administrador);
    try {
        dados::GravaAtividade(QStringLiteral("00"), QString());
    } catch (const Erro &e) {
        // Only a read-only base is rethrown with its own message and path; any other Erro goes on
        // unchanged.
        if (dados::BaseSoLeitura(e))
            throw Erro(comum::GravacaoArquivo, MsgPrincipalSoLeitura(dados::principal().databaseName()));
        throw;
    }
}

} // namespace praxo::sistema
