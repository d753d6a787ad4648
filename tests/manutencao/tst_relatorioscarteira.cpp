// The cash flow and the portfolio summary: the titles each report takes, the
// running balance and its pages over a fixed clock, the age bands of the
// summary as a table, and the printed text (pdftotext) of both.
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "manutencao/BaseCarteira.h"
#include "manutencao/RelatoriosCarteira.h"
#include "manutencao/ui/frmFluxoCaixa.h"
#include "manutencao/ui/frmResumoCartFluxoCaixa.h"
#include "support/Controles.h"
#include "support/Pdf.h"
#include "support/TabelaDeCasos.h"

#include <QLineEdit>
#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::teste;
using manutencao::Faixa;

namespace {

// All due dates in these tests are offsets from this fixed day, 12/12/2026.
const QDate kHoje = kHojeCarteira;

// The non-empty lines of a printed page, blanks between words made single.
QStringList linhasSimples(const QString &pagina)
{
    // Drops blank lines and collapses inner blanks, so pdftotext's column spacing does not affect
    // comparisons.
    QStringList r;
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

// The lines of a page below its column titles.
QStringList linhasDeDados(const QString &pagina, const QString &titulos)
{
    // Everything after the first line equal to the column titles is data. Lines above it (headers,
    // subtitle) are ignored.
    const QStringList l = linhasSimples(pagina);
    const int i = int(l.indexOf(titulos));
    // When the titles line is missing, a single marker line is returned instead of an empty list.
    // The comparison then fails with readable text.
    return i < 0 ? QStringList{QStringLiteral("<sem títulos de coluna>")} : l.mid(i + 1);
}

frmVisualizaRelatorio *relatorioAberto()
{
    // A viewer closed earlier, for instance by cmdExcluir_Click, only goes away once deferred
    // deletes run. Without this flush it could still be returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return FilhaAberta<frmVisualizaRelatorio>();
}

// Both report windows expose mskPerInicial, mskPerFinal and cmdImprimir_Click under the same
// names, so one template serves the cash flow and the summary alike.
template <typename Janela>
void periodo(Janela *j, const QString &de, const QString &ate)
{
    // The dates are typed as mask text, where underscores stand for empty positions, exactly as
    // the cases below spell them.
    controle<QLineEdit>(j, "mskPerInicial")->setText(de);
    controle<QLineEdit>(j, "mskPerFinal")->setText(ate);
    j->cmdImprimir_Click();
}

// One row of the band table: a day offset and the band FaixaDoVencimento must give it.
struct CasoFaixa {
    const char *nome;
    int dias; // from today to the due date
    Faixa faixa;
};
// Each band is tested on both of its edges. For example, -60 is still Vencido60 while -61 is
// VencidoMais60, today counts as overdue (Vencido15), and +1 is the first A vencer day.
const std::vector<CasoFaixa> kFaixas = {
    {"vencido há 61", -61, Faixa::VencidoMais60}, {"vencido há 60", -60, Faixa::Vencido60},
    {"vencido há 31", -31, Faixa::Vencido60},     {"vencido há 30", -30, Faixa::Vencido30},
    {"vencido há 16", -16, Faixa::Vencido30},     {"vencido há 15", -15, Faixa::Vencido15},
    {"vence hoje", 0, Faixa::Vencido15},          {"vence amanhã", 1, Faixa::AVencer15},
    {"vence em 15", 15, Faixa::AVencer15},        {"vence em 16", 16, Faixa::AVencer30},
    {"vence em 30", 30, Faixa::AVencer30},        {"vence em 31", 31, Faixa::AVencer60},
    {"vence em 60", 60, Faixa::AVencer60},        {"vence em 61", 61, Faixa::AVencer90},
    {"vence em 90", 90, Faixa::AVencer90},        {"vence em 91", 91, Faixa::AVencerMais90},
};

// One typed period with the message expected from validation.
struct CasoPeriodo {
    const char *nome;
    const char *de;
    const char *ate;
    const char *mensagem; // "" = accepted
};
// Covers an empty mask, a partly typed year, month 13, reversed dates, and a single day. A single
// day is accepted because the final date may equal the initial one.
const std::vector<CasoPeriodo> kPeriodos = {
    {"inicial vazia", "__/__/____", "31/12/2026", "Data inicial do período inválida!"},
    {"inicial incompleta", "01/12/20__", "31/12/2026", "Data inicial do período inválida!"},
    {"final mês 13", "01/12/2026", "01/13/2026", "Data final do período inválida!"},
    {"final vazia", "01/12/2026", "__/__/____", "Data final do período inválida!"},
    {"invertidas", "31/12/2026", "01/12/2026", "Data final deve ser igual ou superior a inicial."},
    {"um só dia", "12/12/2026", "12/12/2026", ""},
};

} // namespace

class TstRelatoriosCarteira : public QObject, BaseCarteira {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from the fixture base with payer S1 and adds its own titles.
        abre();
        base->sacado(QStringLiteral("S1"));
    }
    void cleanup() { fecha(); }

    // LinhasDosCasos adds one row per case, fetched below by its index i.
    void periodoDigitado_data() { LinhasDosCasos(kPeriodos); }
    void periodoDigitado()
    {
        QFETCH(int, i);
        const CasoPeriodo &c = kPeriodos[i];
        // The validator returns an empty optional when the period is accepted, and a failure with
        // its message otherwise.
        const auto f =
            manutencao::ValidaPeriodoVencimento(QString::fromUtf8(c.de), QString::fromUtf8(c.ate), kHojeCarteira);
        QCOMPARE(f ? f->mensagem : QString(), QString::fromUtf8(c.mensagem));
        // A refused period shows its message and leaves the report window alone.
        auto *j = Filha<manutencao::ui::frmFluxoCaixa>();
        periodo(j, QString::fromUtf8(c.de), QString::fromUtf8(c.ate));
        // A viewer opens exactly when validation accepted the period. A refused period opens none.
        QCOMPARE(relatorioAberto() != nullptr, f == std::nullopt);
        if (f)
            QCOMPARE(amb->msg->ultimo(), QString::fromUtf8(c.mensagem));
    }

    // Only printed, open titles not awaiting a return, neither paid, written off
    // nor protested, with a due date, of the working cedente.
    void fluxoSoDosAbertos()
    {
        // Every title below is due inside the period unless noted. Only A and B pass all the
        // filters.
        const QDate dia(2026, 12, 10);
        // ANT1 and ANT2 fall before 01/12/2026, so they form the Anterior Data row: 100,00 + 50,50
        // = 150,50 over 2 titles.
        base->titulo(QStringLiteral("ANT1"), Centavos(10000), aberto(QDate(2026, 11, 30)))
            .titulo(QStringLiteral("ANT2"), Centavos(5050), aberto(QDate(2026, 1, 2)))
            .titulo(QStringLiteral("A"), Centavos(123456), aberto(dia))
            .titulo(QStringLiteral("B"), Centavos(1),
                    aberto(dia, [](titulos::Titulo &t) { t.codRet = QStringLiteral("14"); }))
            .titulo(QStringLiteral("REM"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.flagRem = true; }))
            .titulo(QStringLiteral("FECH"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.flagRet = false; }))
            .titulo(QStringLiteral("NIMP"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.flagImp = false; }))
            .titulo(QStringLiteral("PAGO"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.codRet = "06"; }))
            .titulo(QStringLiteral("BAIX"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.codRet = "09"; }))
            .titulo(QStringLiteral("PROT"), Centavos(900), aberto(dia, [](titulos::Titulo &t) { t.codRet = "25"; }))
            .titulo(QStringLiteral("SEMV"), Centavos(900), aberto(QDate()))
            .titulo(QStringLiteral("DEPOIS"), Centavos(900), aberto(QDate(2026, 12, 11)));
        // A second cedente with a title due the same day. FluxoCaixa is asked for cedente 1 only,
        // so OUTRO never counts.
        base->cedente(SeqCedente(2))
            .comParametros()
            .sacado(QStringLiteral("S1"))
            .titulo(QStringLiteral("OUTRO"), Centavos(900), aberto(dia));
        const Relatorio r =
            manutencao::FluxoCaixa(SeqCedente(1), QDate(2026, 12, 1), dia, QStringLiteral("000001 - CEDENTE"));
        // Worked balance: 150,50 + 1.234,56 = 1.385,06, then + 0,01 = 1.385,07. The count in Total
        // is 2 + 1 + 1 = 4, and the first row's balance cell is a single blank.
        QCOMPARE(r.linhas.emListas(), (QList<QStringList>{{"Anterior Data", "150,50", "2", " "},
                                                          {"10/12/2026", "1.234,56", "1", "1.385,06"},
                                                          {"10/12/2026", "0,01", "1", "1.385,07"},
                                                          {"Total:", "", "4", "1.385,07"}}));
        // The second subtitle carries the period in the form the printout shows.
        QCOMPARE(r.subTitulo2, QStringLiteral("de: 01/12/2026 até: 10/12/2026"));
    }

    // Nothing due: the frame of the report with zeros, never an empty window.
    void fluxoVazio()
    {
        // A one-day period with no titles at all still yields the Anterior Data and Total rows,
        // both with zeros.
        const Relatorio r = manutencao::FluxoCaixa(SeqCedente(1), kHoje, kHoje, QString());
        QCOMPARE(r.linhas.emListas(),
                 (QList<QStringList>{{"Anterior Data", "0,00", "0", " "}, {"Total:", "", "0", "0,00"}}));
    }

    // 36 due dates with the rows before and after fill one portrait page; 37 need
    // a second one, where "Total:" stands alone. The printed lines and the
    // running balance, over the fixture's clock.
    void fluxoPaginas_data()
    {
        // 36 and 37 due dates sit on either side of the first page's capacity.
        QTest::addColumn<int>("dias");
        QTest::newRow("36 datas") << 36;
        QTest::newRow("37 datas") << 37;
    }
    void fluxoPaginas()
    {
        QFETCH(int, dias);
        // Due the day before the period starts, ANTES is the only title in Anterior Data: 150,50,
        // count 1.
        base->titulo(QStringLiteral("ANTES"), Centavos(15050), aberto(kHoje.addDays(-1)));
        // One title of 1.000,00 on each day from kHoje on, so the balance grows by exactly
        // 1.000,00 per row.
        for (int d = 0; d < dias; ++d)
            base->titulo(QStringLiteral("T%1").arg(d), Centavos(100000), aberto(kHoje.addDays(d)));
        auto *j = Filha<manutencao::ui::frmFluxoCaixa>();
        // The period ends on kHoje + (dias - 1), so it holds exactly dias due dates.
        periodo(j, QStringLiteral("12/12/2026"), kHoje.addDays(dias - 1).toString(QStringLiteral("dd/MM/yyyy")));
        frmVisualizaRelatorio *rel = relatorioAberto();
        QVERIFY(rel);
        QCOMPARE(rel->Titulo(), QStringLiteral("Relatório de Fluxo de Caixa"));
        // PaginaFinal returns the page count as text.
        QCOMPARE(rel->PaginaFinal(), dias == 36 ? QStringLiteral("1") : QStringLiteral("2"));
        rel->cmdExcluir_Click();
        const QStringList paginas = PaginasPdf(amb->pastaPdf());
        QCOMPARE(paginas.size(), dias == 36 ? 1 : 2);
        const QString titulos = QStringLiteral("Data Total do Dia Quantidade Saldo");
        const QStringList p1 = linhasDeDados(paginas[0], titulos);
        // 38 data lines on page one. For 36 dates that is Anterior Data, the 36 dates and Total;
        // for 37 it is Anterior Data and the 37 dates.
        QCOMPARE(p1.size(), 38);
        QCOMPARE(p1[0], QStringLiteral("Anterior Data 150,50 1"));
        QCOMPARE(p1[1], QStringLiteral("12/12/2026 1.000,00 1 1.150,50"));
        QCOMPARE(p1[2], QStringLiteral("13/12/2026 1.000,00 1 2.150,50"));
        // The 36th date is kHoje + 35 = 16/01/2027. Its balance is 150,50 + 36 × 1.000,00 =
        // 36.150,50.
        QCOMPARE(p1[36], QStringLiteral("16/01/2027 1.000,00 1 36.150,50"));
        QVERIFY2(
            linhasSimples(paginas[0])
                .contains(QStringLiteral("de: 12/12/2026 até: %1").arg(kHoje.addDays(dias - 1).toString("dd/MM/yyyy"))),
            qPrintable(paginas[0]));
        if (dias == 36) {
            // Total counts ANTES plus the 36 dated titles: 37.
            QCOMPARE(p1[37], QStringLiteral("Total: 37 36.150,50"));
            QVERIFY(linhasSimples(paginas[0]).contains(QStringLiteral("Pág.: 01 de 01")));
        } else {
            // With 37 dates the last one, 17/01/2027, still fits on page one, leaving the Total
            // row alone on page two.
            QCOMPARE(p1[37], QStringLiteral("17/01/2027 1.000,00 1 37.150,50"));
            QCOMPARE(linhasDeDados(paginas[1], titulos), QStringList{QStringLiteral("Total: 38 37.150,50")});
            QVERIFY(linhasSimples(paginas[1]).contains(QStringLiteral("Pág.: 02 de 02")));
        }
    }

    // A stored amount that is no number stops the report with the error box:
    // no report window opens.
    void fluxoComErroNaoAbre()
    {
        // One valid title, so that the query has a row to read.
        base->titulo(QStringLiteral("A"), Centavos(100), aberto(kHoje));
        // Raw SQL bypasses the program's own saving to put text into the amount column.
        dados::exec(dados::base(), QStringLiteral("UPDATE tabTitulos SET dtituValDoc = 'abc'"));
        periodo(Filha<manutencao::ui::frmFluxoCaixa>(), QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
        QCOMPARE(relatorioAberto(), nullptr);
        // Exactly one box, with the critical icon, and no viewer.
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Critico);
        // The summary window, given the same bad row, also refuses and adds a second box.
        periodo(Filha<manutencao::ui::frmResumoCartFluxoCaixa>(), QStringLiteral("01/12/2026"),
                QStringLiteral("31/12/2026"));
        QCOMPARE(relatorioAberto(), nullptr);
        QCOMPARE(amb->msg->mostradas.size(), 2);
    }

    void faixas_data() { LinhasDosCasos(kFaixas); }
    void faixas()
    {
        QFETCH(int, i);
        // The reference day is passed explicitly, so FaixaDoVencimento never reads the clock.
        QCOMPARE(manutencao::FaixaDoVencimento(kHoje.addDays(kFaixas[i].dias), kHoje), kFaixas[i].faixa);
    }

    // The share of a band as the summary prints it: two decimals, half up.
    void percentual()
    {
        // Percentual::daParte builds the share of p in t, and FormataPercentual prints it with a
        // comma and two decimals.
        const auto parte = [](qint64 p, qint64 t) { return FormataPercentual(praxo::Percentual::daParte(p, t)); };
        QCOMPARE(parte(4, 10), QStringLiteral("40,00"));
        QCOMPARE(parte(1, 3), QStringLiteral("33,33"));
        QCOMPARE(parte(2, 3), QStringLiteral("66,67"));
        QCOMPARE(parte(7, 7), QStringLiteral("100,00"));
        // A zero total gives 0,00 rather than failing.
        QCOMPARE(parte(0, 0), QStringLiteral("0,00"));
        QCOMPARE(parte(1, 20000), QStringLiteral("0,01")); // 0,005 % rounds up
        // Just below the half: 1/20001 is under 0,005 %, so it rounds down.
        QCOMPARE(parte(1, 20001), QStringLiteral("0,00"));
        QCOMPARE(parte(1, 800), QStringLiteral("0,13")); // 0,125 %
        QCOMPARE(parte(12345, 12345), QStringLiteral("100,00"));
    }

    // One title for each case of the table (−61 … +91 days), one without a due
    // date, one awaiting a return (counted), and titles the summary leaves out.
    void resumoPorFaixas()
    {
        // Seu número is dias + 100, which keeps all sixteen keys distinct and positive.
        for (const CasoFaixa &c : kFaixas)
            base->titulo(QStringLiteral("F%1").arg(c.dias + 100), Centavos(10000),
                         aberto(kHoje.addDays(c.dias), [&](titulos::Titulo &t) { t.flagRem = c.dias == 91; }));
        // SEMV has no due date and flagRet false, yet the totals below include its 7,00. FECH,
        // also with flagRet false but dated today, is left out.
        base->titulo(QStringLiteral("SEMV"), Centavos(700),
                     aberto(QDate(), [](titulos::Titulo &t) { t.flagRet = false; }))
            .titulo(QStringLiteral("FECH"), Centavos(900), aberto(kHoje, [](titulos::Titulo &t) { t.flagRet = false; }))
            .titulo(QStringLiteral("PAGO"), Centavos(900), aberto(kHoje, [](titulos::Titulo &t) { t.codRet = "06"; }))
            .titulo(QStringLiteral("FORA"), Centavos(900), aberto(kHoje.addDays(92)));
        auto *j = Filha<manutencao::ui::frmResumoCartFluxoCaixa>();
        // The period runs from kHoje - 62 to kHoje + 91, covering every offset in kFaixas.
        periodo(j, QStringLiteral("11/10/2026"), QStringLiteral("13/03/2027"));
        frmVisualizaRelatorio *rel = relatorioAberto();
        QVERIFY(rel);
        // Saldo Atual is 16 × 100,00 + 7,00 = 1.607,00 over 17 titles. The percent column follows
        // the counts, not the amounts: 7/17 = 41,18 and 2/17 = 11,76.
        const QList<QStringList> esperadas{{"Saldo Atual:", "1.607,00", "100,00", "17"},
                                           {"Posiçao Dia:", "0,00", "0,00", "0"},
                                           {"Vencidos   :", "700,00", "41,18", "7"},
                                           {"A vencer   :", "907,00", "58,82", "10"},
                                           {"Vencidos", "", "", ""},
                                           {"A 15 dias", "200,00", "11,76", "2"},
                                           {"16 a 30 dias", "200,00", "11,76", "2"},
                                           {"31 a 60 dias", "200,00", "11,76", "2"},
                                           {"Mais 60 dias", "100,00", "5,88", "1"},
                                           {"A Vencer", "", "", ""},
                                           {"A 15 dias", "207,00", "17,65", "3"},
                                           {"16 a 30 dias", "200,00", "11,76", "2"},
                                           {"31 a 60 dias", "200,00", "11,76", "2"},
                                           {"61 a 90 dias", "200,00", "11,76", "2"},
                                           {"Mais 90 dias", "100,00", "5,88", "1"}};
        QCOMPARE(rel->RelatorioAtual().linhas.emListas(), esperadas);
        QCOMPARE(rel->Titulo(), QStringLiteral("Relatório de Resumo de Carteira"));
        QCOMPARE(rel->PaginaFinal(), QStringLiteral("1"));

        rel->cmdExcluir_Click();
        const QStringList paginas = PaginasPdf(amb->pastaPdf());
        QCOMPARE(paginas.size(), 1);
        // The summary's column titles line precedes the 15 table rows in the PDF text.
        const QStringList l = linhasDeDados(paginas[0], QStringLiteral("R$ % Qtde"));
        QCOMPARE(l.size(), 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(l[i], esperadas[i].join(u' ').simplified());
        QVERIFY(linhasSimples(paginas[0]).contains(QStringLiteral("de: 11/10/2026 até: 13/03/2027")));
    }

    // A period without a dated title says so, whatever lies outside it.
    void resumoSemTitulos()
    {
        // SEMV has no due date and FORA falls the day before the period, so no title inside the
        // period has a due date.
        base->titulo(QStringLiteral("SEMV"), Centavos(700), aberto(QDate()))
            .titulo(QStringLiteral("FORA"), Centavos(900), aberto(kHoje.addDays(-1)));
        periodo(Filha<manutencao::ui::frmResumoCartFluxoCaixa>(), QStringLiteral("12/12/2026"),
                QStringLiteral("31/12/2026"));
        // Only the message is shown, and no viewer opens.
        QCOMPARE(amb->msg->textos(), QStringList{"Não existem titulos para o cedente!"});
        QCOMPARE(relatorioAberto(), nullptr);
    }
};

// QTEST_MAIN creates the full application the report windows need.
QTEST_MAIN(TstRelatoriosCarteira)
#include "tst_relatorioscarteira.moc"
