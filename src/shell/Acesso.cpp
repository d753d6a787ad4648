/*
 * Keeps the program's date format in a function-local static and checks it against dd/MM/yyyy.
 * Also creates the working folders, rewrites the payment-place line and checks a login against the
 * user table.
 */
#include "shell/Acesso.h"

#include "shared/Banco.h"
#include "shared/MsgBox.h"
#include "shared/Sistema.h"
#include "shell/Usuarios.h"

#include <QDir>
#include <QFileInfo>

namespace praxo {

namespace {
const QString kFormatoPadrao = QStringLiteral("dd/MM/yyyy");
QString &formatoAtual()
{
    // Starts as dd/MM/yyyy and changes only through DefineFormatoDataPrograma.
    static QString formato = kFormatoPadrao;
    return formato;
}
} // namespace

QString FormatoDataPrograma() { return formatoAtual(); }

void DefineFormatoDataPrograma(const QString &formato)
{
    formatoAtual() = formato.isEmpty() ? kFormatoPadrao : formato;
}

bool VerificaFormatoData()
{
    const QDate hoje = Hoje();
    const QString regional = hoje.toString(FormatoDataPrograma());
    const QString padrao = hoje.toString(kFormatoPadrao);
    // Only today's date is compared, so the check passes whenever both formats give the same text
    // for today.
    if (regional == padrao && padrao.size() > 2 && padrao.at(2) == QLatin1Char('/'))
        return true;
    MsgCritico(QStringLiteral("A configuração regional da data está fora do padrão.\r"
                              "Utilize o formato de data dd/mm/aaaa.\r"
                              "Se necessário entre em contato com o Administrador do Sistema."));
    return false;
}

void CriaPastasTrabalho()
{
    for (const char *nome : {"Remessa", "Retorno", "Seguranc"}) {
        const QString caminho = CaminhoPrograma(QString::fromLatin1(nome));
        // An existing file with that name also counts, and then no folder is created. mkpath also
        // creates any missing parent folders.
        if (!QFileInfo::exists(caminho))
            QDir().mkpath(caminho);
    }
}

void GravaLocalPagamento(const QString &texto)
{
    db::Transacao t(db::banco());
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabLocalPgto"));
    // Stored in capitals, whereas TrocaLocalPagamento stores the text unchanged.
    db::exec(db::banco(), QStringLiteral("INSERT INTO tabLocalPgto (locPagemamento) VALUES (?)"), {texto.toUpper()});
    t.commit();
}

ResultadoLogin ConfereUsuario(const QString &usuario, const QString &senha, std::optional<QSqlRecord> *linha)
{
    const auto encontrado = usuarios::autentica(usuario, senha);
    // The found row, or nullopt, is handed back even when the login is refused.
    if (linha)
        *linha = encontrado;
    if (!encontrado)
        return ResultadoLogin::Invalido;
    // Blocking is checked only after the user and password have matched, so a blocked user who
    // types a wrong password gets Invalido.
    if (db::sim(encontrado->value(QStringLiteral("ICUSUBLOQ"))))
        return ResultadoLogin::Bloqueado;
    return ResultadoLogin::Aceito;
}

} // namespace praxo
