/*
 * Rebuilds the mirror of a generated remittance from its stored lines as a Relatorio. Each line is
 * classified by the segment letter in its fourteenth character. A P line sets the title data, and
 * the Q line after it adds the payer's name and turns the pair into a grid row. Payer-bank Q
 * movements and Y requests are collected as extra texts. After the rows, the title count, the
 * total value and the extras are appended.
 */
#include "remessa/EspelhoRemessa.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "dados/TabelasCodigo.h"
#include "registro/Registro.h"
#include "remessa/ConsultasRemessa.h"

#include <QHash>

namespace praxo::remessa {

using registro::Colunas;

namespace {

// Reads an eight-character date field. 88888888 and 99999999 are the special due options. Anything
// else is split 2/2/4 with slashes, so "12345678" gives "12/34/5678".
QString vencimento(const QString &v)
{
    if (v == QLatin1String("88888888"))
        return QStringLiteral("A Vista");
    if (v == QLatin1String("99999999"))
        return QStringLiteral("Contra Apres.");
    return v.left(2) + u'/' + v.mid(2, 2) + u'/' + v.mid(4, 4);
}

} // namespace

Desfecho<Relatorio> EspelhoRemessa(SeqCedente seqCedente, const RemessaCriada &remessa, const QString &subTitulo1)
{
    const QStringList linhas = LinhasDaRemessa(seqCedente, remessa.numero);
    // A remittance with no stored lines for this cedente is refused instead of giving an empty
    // report.
    if (linhas.isEmpty())
        return Desfecho<Relatorio>::recusado(QStringLiteral("Erro ao encontrar o registro na tabela de remessa!"),
                                             SemCampo::Nenhum, Icone::Informacao);
    const QHash<QString, QString> ocorrencias = dados::PorCodigo(dados::OcorrenciasRemessa());

    Relatorio r;
    r.titulo = QStringLiteral("Espelho de Remessa");
    r.legenda = QStringLiteral("Visualiza Espelho de Remessa");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = subTitulo1.left(45);
    r.subTitulo2 = QStringLiteral("Remessa: ") + QString::number(remessa.numero).rightJustified(6, u'0') +
                   QStringLiteral(" - Data: ") + remessa.data.toString(QStringLiteral("dd/MM/yyyy"));
    r.corTexto = CorTextoRelatorio();
    // Every row added below carries five cells, one for each of these columns in this order.
    r.colunas = {
        {QStringLiteral("Ocorrência"), 3500, 50, QString()},
        {QStringLiteral("Vencimento"), 1000, 10, QStringLiteral("@@@@@@@@@@"), Qt::AlignCenter},
        {QStringLiteral("Seu número"), 1600, 15, QString()},
        {QStringLiteral("Valor"), 1300, 15, QStringLiteral("@@@@@@@@@@@@@@@"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Nome "), 3250, 30, QString()}};

    // Holds the first four cells of the last P line. It starts as four empty strings, so a Q line
    // met before any P still makes a row of five cells.
    QStringList pendente(4);
    qint64 titulos = 0;
    Centavos total;
    QStringList extras;
    for (const QString &l : linhas) {
        // Lines of 13 characters or fewer get a null letter and match no branch below, so they are
        // skipped.
        const QChar segmento = l.size() > 13 ? l.at(13) : QChar();
        const QString movimento = Colunas(l, 16, 17);
        if (segmento == u'P') {
            // The description is found by the trimmed movement code. A code with no description is
            // shown alone.
            const auto d = ocorrencias.constFind(movimento.trimmed());
            const Centavos valor = CentavosDoCampo(Colunas(l, 86, 100));
            pendente = {d == ocorrencias.cend() ? movimento : movimento + QStringLiteral(" - ") + *d,
                        vencimento(Colunas(l, 78, 85)), Colunas(l, 63, 77), FormataValor(valor)};
            // The count and the total come from P lines only.
            ++titulos;
            total += valor;
        } else if (segmento == u'Q') {
            // Movements 36, 37 and 38 are payer-bank movements and go to the extras. Any other Q
            // line completes a copy of the pending title row, which leaves pendente intact.
            if (movimento == QLatin1String("36") || movimento == QLatin1String("37") ||
                movimento == QLatin1String("38"))
                extras << movimento + QStringLiteral(" - ") + Colunas(l, 34, 73);
            else
                r.linhas << (QStringList(pendente) << Colunas(l, 34, 73));
        } else if (segmento == u'Y') {
            // Y codes not listed here add nothing to the report.
            const QString codigo = Colunas(l, 20, 21);
            if (codigo == QLatin1String("02"))
                extras << QStringLiteral("02-Redisponibilização de retorno");
            else if (codigo == QLatin1String("03"))
                extras << QStringLiteral("03-Bloqueto Pré-Impresso Matricial Quantidade:") + Colunas(l, 201, 204);
            else if (codigo == QLatin1String("05"))
                extras << QStringLiteral("05-2ªVia Extrato de Cobrança") + Colunas(l, 53, 62) +
                              QStringLiteral(" até ") + Colunas(l, 63, 72);
            else if (codigo == QLatin1String("06") || codigo == QLatin1String("07"))
                extras << codigo + QStringLiteral("-Cod.:") + Colunas(l, 41, 43) + QStringLiteral(" - ") +
                              FormataValor(CentavosDoCampo(Colunas(l, 45, 60))) + QStringLiteral(" - ") +
                              Colunas(l, 61, 70);
            else if (codigo == QLatin1String("09"))
                extras << QStringLiteral("09-2ªVia Extrato de Rateio ") + Colunas(l, 53, 62) + QStringLiteral(" até ") +
                              Colunas(l, 63, 72);
            else if (codigo == QLatin1String("11"))
                extras << QStringLiteral("11-Bloqueto Pré-Impresso Laser quantidade:") + Colunas(l, 201, 204);
        }
    }
    // The summary rows put their labels in the first cell and the count and total in the fourth
    // (Valor) cell. The extras follow, one text in the first cell of each row.
    r.linhas << QStringList{QStringLiteral("Qtde de Titulos"), QString(), QString(), QString::number(titulos),
                            QString()};
    r.linhas << QStringList{QStringLiteral("Valor Total    "), QString(), QString(), FormataValor(total), QString()};
    for (const QString &e : extras)
        r.linhas << QStringList{e, QString(), QString(), QString(), QString()};
    return Desfecho<Relatorio>::feito(std::move(r));
}

} // namespace praxo::remessa
