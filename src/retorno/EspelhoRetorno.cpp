/*
 * Builds the mirror report of one processed return. Each stored T line opens a table row, filled
 * from the title found by its nosso número. A later U line of the same pair completes the row's
 * payment and date cells. fechaLinha closes a row when the next T arrives or after the last line,
 * and three totals rows follow. EspelhoDoRetorno wraps the report in a Desfecho, turning
 * name-lookup errors into notices and a return with no lines into a refusal.
 */
#include "retorno/EspelhoRetorno.h"

#include "comum/Dinheiro.h"
#include "comum/TabelasConfig.h"
#include "comum/Texto.h"
#include "registro/Registro.h"
#include "retorno/ConsultasRetorno.h"
#include "retorno/RegistrosRetorno.h"
#include "retorno/RepositorioRetorno.h"

#include <QHash>
#include <algorithm>

namespace praxo::retorno {

using registro::Colunas;

namespace {

QString vencimento(const QString &v)
{
    // Two fixed codes are shown as text instead of a date, all ones and all nines; any other value
    // is formatted with slashes.
    if (v == QLatin1String("11111111"))
        return QStringLiteral("A Vista");
    if (v == QLatin1String("99999999"))
        return QStringLiteral("Contra Apres.");
    return DataComBarras(v);
}

} // namespace

// Fifteen rows per page, rounded up, never fewer than one page: 0 entries gives 1, 15 gives 1, 16
// gives 2.
long long PaginasEspelhoRetorno(long long entradas) { return std::max(1LL, (entradas + 14) / 15); }

std::optional<Relatorio> EspelhoRetorno(SeqCedente seqCedente, const RetornoTratado &r, const QString &subTitulo1,
                                        QList<Erro> *errosNomes)
{
    // The title of a row: its seu número and its payer's trade name.
    TitulosPorNossoNumero titulos;
    // The occurrence descriptions are loaded once for the whole report rather than per line.
    const QHash<QString, QString> ocorrencias = DescricoesOcorrencia();
    NomesCanalForma nomes;

    Relatorio rel;
    rel.titulo = QStringLiteral("Espelho de Retorno");
    rel.legenda = QStringLiteral("Visualiza Espelho de Retorno");
    rel.retrato = false;
    rel.moldura = true;
    rel.subTitulo1 = subTitulo1;
    rel.subTitulo2 = QStringLiteral("Retorno: ") + r.numero + QStringLiteral(" - Data: ") +
                     r.data.toString(QStringLiteral("dd/MM/yyyy"));
    rel.corTexto = CorTextoRelatorio();
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const auto centro = Qt::AlignCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    rel.colunas = {{QStringLiteral("Seu Num./Sacado"), 1800, 15, {}, esquerda, esquerda},
                   {QStringLiteral("Banco/Agência"), 1200, 12, {}, centro},
                   {QStringLiteral("Nosso número"), 2000, 22, {}, centro},
                   {QStringLiteral("Vencimento"), 1200, 13, {}, centro},
                   {QStringLiteral("Valor Título"), 1500, 15, {}, direita, direita},
                   {QStringLiteral("Dt.Ocor."), 1200, 10, {}},
                   {QStringLiteral("Ocorrência"), 2000, 18, {}},
                   {QStringLiteral("Vl. Pgto/Tarifa"), 1500, 15, {}, esquerda, direita},
                   {QStringLiteral("Dt. Crédito"), 1200, 10, {}},
                   {QStringLiteral("Vl. Crédito"), 1500, 15, {}, esquerda, direita},
                   {QStringLiteral("Dt. Débito"), 1500, 10, {}},
                   {QStringLiteral("Vl. Débito"), 1500, 15, {}, esquerda, direita},
                   {QStringLiteral("Canal/Forma de pagamento"), 2100, 22, {}},
                   {QStringLiteral("Float"), 500, 5, {}},
                   {QStringLiteral("Sacado"), 0, 15, {}}};

    qint64 quantidade = 0;
    Centavos totalValor, totalPago;
    QStringList celulas;
    qint64 parAberto = -1; // lretoOrdem of the T line of the row being built
    bool temU = false;
    // Does nothing when no row is open, so calling it before the first T or a second time in a row
    // has no effect.
    const auto fechaLinha = [&] {
        if (parAberto < 0)
            return;
        // A T with no matching U gets blank date masks and zero amounts in the payment, credit and
        // debit cells.
        if (!temU) {
            celulas[5] = celulas[8] = celulas[10] = QStringLiteral("  /  /    ");
            celulas[7] = celulas[9] = QStringLiteral("0,00");
        }
        rel.linhas.inclui(celulas);
        ++quantidade;
        parAberto = -1;
    };
    const qint64 lidas = PercorreLinhasDoRetorno(seqCedente, r, [&](const LinhaDoRetorno &linha) {
        const QString &l = linha.detalhe;
        // A line shorter than 14 characters has no segment letter and matches neither branch, so
        // it is ignored.
        const QChar segmento = l.size() > 13 ? l.at(13) : QChar();
        if (segmento == u'T') {
            fechaLinha();
            // Fifteen cells, one per column of rel.colunas; fechaLinha and the U branch write into
            // them by position.
            celulas = QStringList(15);
            parAberto = linha.ordem;
            temU = false;
            // The nosso número in the current layout (columns 38-39 blank) or the earlier one.
            const bool atual = Colunas(l, 38, 39).trimmed().isEmpty();
            const QString chave = (atual ? Colunas(l, 42, 56) : Colunas(l, 39, 57)).trimmed();
            // Cell 0 and the payer cell stay empty when no title matches.
            if (const auto titulo = titulos.busca(seqCedente, chave)) {
                celulas[0] = titulo->seuNumero;
                celulas[kColunaSacado] = titulo->nomeFantasia;
            }
            celulas[1] = Colunas(l, 97, 99) + u'/' + Colunas(l, 100, 104) + u'-' + Colunas(l, 105, 105);
            celulas[2] =
                atual ? Colunas(l, 40, 41) + u'/' + Colunas(l, 42, 56) : Colunas(l, 39, 56) + u'-' + Colunas(l, 57, 57);
            celulas[3] = vencimento(Colunas(l, 74, 81));
            const Centavos valor = CentavosDoCampo(Colunas(l, 82, 96));
            // Every T's value counts toward the total, including rows that never receive a U.
            totalValor += valor;
            celulas[4] = FormataValor(valor);
            const QString codigo = Colunas(l, 16, 17);
            // The code is trimmed for the lookup but shown untrimmed; an unknown code is shown
            // alone.
            const auto d = ocorrencias.constFind(codigo.trimmed());
            celulas[6] = d == ocorrencias.cend() ? codigo : codigo + QStringLiteral(" - ") + *d;
            celulas[11] = FormataValor(CentavosDoCampo(Colunas(l, 199, 213)));
            celulas[12] =
                nomes.canal(Colunas(l, 214, 215)).trimmed() + u'/' + nomes.forma(Colunas(l, 216, 217)).trimmed();
            celulas[13] = Colunas(l, 218, 219).trimmed();
        } else if (segmento == u'U' && parAberto >= 0 && !temU && (!linha.par || *linha.par == parAberto)) {
            temU = true;
            const Centavos pago = CentavosDoCampo(Colunas(l, 78, 92));
            totalPago += pago;
            celulas[5] = DataComBarras(Colunas(l, 138, 145));
            // A zero payment shows two blanks instead of "0,00".
            celulas[7] = pago.zero() ? QStringLiteral("  ") : FormataValor(pago);
            celulas[8] = DataComBarras(Colunas(l, 146, 153));
            celulas[9] = FormataValor(CentavosDoCampo(Colunas(l, 93, 107)));
            celulas[10] = DataComBarras(Colunas(l, 158, 165));
        }
    });
    // A return with no stored lines yields no report at all, not one with empty totals.
    if (lidas == 0)
        return std::nullopt;
    // The last row is still open after the loop and is closed here.
    fechaLinha();

    // Totals rows put the label in the first column and the value under "Valor Título".
    const auto total = [&](const QString &rotulo, const QString &valor) {
        QStringList t(15);
        t[0] = rotulo;
        t[4] = valor;
        rel.linhas.inclui(t);
    };
    total(QStringLiteral("Qtde de Registros"), QString::number(quantidade));
    total(QStringLiteral("Valor Total    "), FormataValor(totalValor));
    total(QStringLiteral("Valor Pago    "), FormataValor(totalPago));
    // The name errors are handed out only when the caller asked for them.
    if (errosNomes)
        *errosNomes = nomes.erros();
    return rel;
}

Desfecho<Relatorio> EspelhoDoRetorno(SeqCedente seqCedente, const RetornoTratado &r, const QString &subTitulo1)
{
    QList<Erro> errosNomes;
    auto espelho = EspelhoRetorno(seqCedente, r, subTitulo1, &errosNomes);
    QList<Aviso> avisos;
    // Name errors become notices even when the report is refused, so they travel with either
    // outcome.
    for (const Erro &e : std::as_const(errosNomes))
        avisos << AvisoDoErro(e, TextoErroCentralAtendimento);
    if (!espelho)
        return Desfecho<Relatorio>::recusado(Recusa<SemCampo>{0,
                                                              QStringLiteral("Não encontrado o registro na tabela "
                                                                             "de retornos!"),
                                                              SemCampo::Nenhum, Icone::Informacao, QString()},
                                             std::move(avisos));
    return Desfecho<Relatorio>::feito(std::move(*espelho), std::move(avisos));
}

} // namespace praxo::retorno
