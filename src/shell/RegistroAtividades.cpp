/*
 * Validates a date range typed as dd/MM/yyyy and builds the activity-log report for it from
 * tbatividades. Each activity code is named by its TbDescrAtiv description. ValidaPeriodo shows
 * its own messages and tells which box gets the focus. MontaRelatorioAtividades gives no report
 * when the period has no rows.
 */
#include "shell/RegistroAtividades.h"

#include "shared/Banco.h"
#include "shared/MsgBox.h"
#include "shared/Validacao.h"

#include <QHash>

namespace praxo::atividades {

Periodo ValidaPeriodo(const QString &inicial, const QString &final)
{
    Periodo p;
    // Both bad-date cases show the same text; only the focus field tells them apart.
    if (!ValidaData(inicial)) {
        MsgInfo(QStringLiteral("Data inválida."));
        p.foco = Campo::Inicial;
        return p;
    }
    if (!ValidaData(final)) {
        MsgInfo(QStringLiteral("Data inválida."));
        p.foco = Campo::Final;
        return p;
    }
    p.inicial = QDate::fromString(inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    p.final = QDate::fromString(final.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // The dates are compared as Julian day numbers, so equal dates pass.
    if (!MenorOuIgual(double(p.inicial.toJulianDay()), double(p.final.toJulianDay()))) {
        MsgInfo(QStringLiteral("Data final deve ser igual ou superior a inicial."));
        // An inverted range leaves focus at its default and valido false.
        return p;
    }
    p.valido = true;
    return p;
}

std::optional<Relatorio> MontaRelatorioAtividades(const QDate &inicial, const QDate &final,
                                                  const QString &textoInicial, const QString &textoFinal,
                                                  const QString &painelCedente)
{
    const QSqlDatabase base = db::principal();
    // Both bounds are bound as ISO text and are inclusive; ordering by rowid lists rows in
    // insertion order.
    QSqlQuery q = db::exec(base,
                           QStringLiteral("SELECT DTATIVIDADE, HRATIVIDADE, NUATIVIDADE, IDUSUARIO, OBATIVIDADE "
                                          "FROM tbatividades WHERE DTATIVIDADE >= ? AND DTATIVIDADE <= ? "
                                          "ORDER BY rowid"),
                           {db::dataIso(inicial), db::dataIso(final)});
    // The first row is fetched here, so the do-while below starts on it instead of skipping it.
    if (!q.next())
        return std::nullopt;

    // The description of each code (the first row of a code counts).
    QHash<QString, QString> descricoes;
    QSqlQuery d = db::exec(base, QStringLiteral("SELECT NUATIVIDADE, DEATIVIDADE FROM TbDescrAtiv ORDER BY rowid"));
    while (d.next()) {
        // Codes are trimmed, so a stored " 51" and "51" share one description; a repeated code
        // keeps the description of its first row.
        const QString codigo = db::texto(d.value(0)).trimmed();
        if (!descricoes.contains(codigo))
            descricoes.insert(codigo, db::texto(d.value(1)));
    }

    Relatorio r;
    r.titulo = QStringLiteral("Registro de Atividades");
    r.legenda = QStringLiteral("Visualização do registro de atividades");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = painelCedente;
    r.subTitulo2 = QStringLiteral("Período: ") + textoInicial + QStringLiteral("  até  ") + textoFinal;
    r.corTexto = CorTextoRelatorio();
    r.larguraColuna0 = 500;
    r.numeraLinhas = true;
    r.colunas = {{QStringLiteral("Data"), 1000, 10, {}},      {QStringLiteral("Hora"), 600, 7, {}},
                 {QStringLiteral("Atividade"), 2500, 35, {}}, {QStringLiteral("Usuário"), 1800, 15, {}},
                 {QStringLiteral("Comentário"), 4500, 45, {}}, {QString(), 0, 0, {}}};
    do {
        const QString dataTexto = db::texto(q.value(0));
        const QDate data = db::data(q.value(0));
        const QString codigo = db::texto(q.value(2));
        const auto descricao = descricoes.constFind(codigo.trimmed());
        // A date that does not parse is shown as stored. A code with a description shows as code,
        // hyphen and description, for example "51-Inclusão". An unknown code leaves the Atividade
        // column empty.
        r.linhas << QStringList{data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : dataTexto,
                                db::texto(q.value(1)),
                                descricao != descricoes.cend() ? codigo + QLatin1Char('-') + *descricao : QString(),
                                db::texto(q.value(3)), db::texto(q.value(4)), QString()};
    } while (q.next());
    return r;
}

} // namespace praxo::atividades
