// The payer position: opened by the main window when a payer window's
// "Carteira" asks for it, with the payer as that window shows it, its rows (position, days overdue, nosso número
// forms) and totals over a fixed clock, a second payer replacing the first,
// and the printout's text (pdftotext).
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "manutencao/BaseCarteira.h"
#include "manutencao/RelatoriosCarteira.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "sacados/ui/frmCadSacado.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Pdf.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Fixed reference day shared with the fixture. The expected rows show it as 12/12/2026, so
// overdue-day counts and the A vencer / Vencido split never depend on the real clock.
const QDate kHoje = kHojeCarteira;

// Builds on aberto for the due date, then sets the nosso número and applies the optional extra
// adjustment last. A caller's tweak can therefore override either field; the empty default is
// skipped by the if.
Ajuste<titulos::Titulo> emCarteira(const QDate &vencimento, const QString &nosso,
                                   const Ajuste<titulos::Titulo> &mais = {})
{
    return aberto(vencimento, [=](titulos::Titulo &t) {
        t.nossoNumero = nosso;
        if (mais)
            mais(t);
    });
}

// Reads a row of the position grid as its cell texts. Every row comparison below goes through this
// one call.
QStringList linhaGrade(const QTableView *g, int linha) { return TextosDaLinha(g, linha, 1); }

} // namespace

// BaseCarteira supplies abre, fecha, base and amb. The main window is rebuilt for every test in
// init and dropped in cleanup, so no window state crosses tests.
class TstPosCarteira : public QObject, BaseCarteira {
    Q_OBJECT

private slots:
    void init()
    {
        // Opens the fixture base first: every sacado and título below is written into it.
        abre();
        // S1 has six titles. PAGO (codRet 06) and REJEIT (codRet 03) never appear in the grid,
        // leaving four rows plus four total rows.
        base->sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
            s.nomeFantasia = QStringLiteral("PADARIA SOL");
            // The phone is stored with a three-character prefix. The position shows only the last
            // ten characters, 0032221111.
            s.fone = QStringLiteral("081") + QStringLiteral("0032221111");
            s.endereco = QStringLiteral("RUA DO SOL 1");
        });
        // Due on kHoje itself: the grid reports it as Vencido with 0 days, so today already counts
        // as overdue.
        base->titulo(QStringLiteral("HOJE"), Centavos(10000), emCarteira(kHoje, QStringLiteral("000000000001234")))
            .titulo(QStringLiteral("AMANHA"), Centavos(5000),
                    emCarteira(kHoje.addDays(1), QStringLiteral("000000000000501"),
                               [](titulos::Titulo &t) {
                                   // These three changes distinguish AMANHA in the nosso número
                                   // forms. The grid shows prefix 21 instead of 14, and the
                                   // printout shows 24/...-4 instead of 1X/...-X.
                                   t.tpCart = titulos::kSemRegistro;
                                   t.tpFEnt = titulos::kEntregaCorreio;
                                   t.impressao = 4;
                               }))
            .titulo(QStringLiteral("VISTA"), Centavos(2500), emCarteira(QDate(), QStringLiteral("0")))
            .titulo(QStringLiteral("ANTIGO"), Centavos(1),
                    emCarteira(QDate(2026, 12, 1), QStringLiteral("1234567890123456789")))
            .titulo(QStringLiteral("PAGO"), Centavos(900),
                    emCarteira(kHoje, "1", [](titulos::Titulo &t) { t.codRet = "06"; }))
            .titulo(QStringLiteral("REJEIT"), Centavos(900),
                    emCarteira(kHoje, "1", [](titulos::Titulo &t) { t.codRet = "03"; }));
        // S2 is a legal person. Its CNPJ digits come back formatted as 11.222.333/0001-81 in
        // segundoSacado.
        base->sacado(QStringLiteral("S2"), [](sacados::Sacado &s) {
            s.fisica = false;
            s.cpfCnpj = QStringLiteral("11222333000181");
            s.nomeFantasia = QStringLiteral("OUTRO");
        });
        // Three days before kHoje: 09/12/2026, Vencido, 3 days.
        base->titulo(QStringLiteral("DOS2"), Centavos(777), emCarteira(kHoje.addDays(-3), QStringLiteral("7")));
        // Created after every row is saved, so the window opens over the complete data.
        principal = std::make_unique<app::mdiPraxoCliente>();
    }
    void cleanup()
    {
        // The main window and its children are destroyed before fecha closes the base.
        principal.reset();
        fecha();
    }

    void pelaJanelaDoSacado()
    {
        // Filha opens a payer window. CargaSacado loads S1, and Carteira asks the main window for
        // the position.
        sacados::ui::frmCadSacado *cad = Filha<sacados::ui::frmCadSacado>();
        cad->CargaSacado(QStringLiteral("S1"));
        cad->Carteira();
        auto *pos = FilhaAberta<manutencao::ui::frmPosCarteira>();
        QVERIFY(pos);
        QCOMPARE(controle<QLineEdit>(pos, "txtNome")->text(), QStringLiteral("PADARIA SOL"));
        QCOMPARE(controle<QLineEdit>(pos, "txtFone")->text(), QStringLiteral("0032221111"));
        // S1's CPF is not set in init, so this formatted value comes from the fixture's default
        // payer data.
        QCOMPARE(controle<QLineEdit>(pos, "txtCpfCNPJ")->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(controle<QLineEdit>(pos, "txtEndereco")->text(), QStringLiteral("RUA DO SOL 1"));

        const auto *g = controle<QTableView>(pos, "grdTitulosCobr");
        // Eight rows: four titles followed by the four total rows.
        QCOMPARE(LinhasDaLista(g), 8);
        // By due date, those without one last; paid and rejected titles left out.
        QCOMPARE(linhaGrade(g, 0),
                 (QStringList{"ANTIGO", "123456789012345678-9", "0,01", "01/12/2026", "Vencido", "11"}));
        QCOMPARE(linhaGrade(g, 1), (QStringList{"HOJE", "14/000000000001234", "100,00", "12/12/2026", "Vencido", "0"}));
        QCOMPARE(linhaGrade(g, 2),
                 (QStringList{"AMANHA", "21/000000000000501", "50,00", "13/12/2026", "A vencer", ""}));
        QCOMPARE(linhaGrade(g, 3), (QStringList{"VISTA", "14/000000000000000", "25,00", "", "", ""}));
        // The total rows carry a blank first cell and padded labels, which the comparison must
        // match exactly.
        QCOMPARE(linhaGrade(g, 4), (QStringList{"", "Qtde de Titulos", "4", "", "", ""}));
        // 100,00 + 50,00 + 25,00 + 0,01 = 175,01. VISTA enters the total but neither of the two
        // rows below it.
        QCOMPARE(linhaGrade(g, 5), (QStringList{"", "Valor Total    ", "175,01", "", "", ""}));
        QCOMPARE(linhaGrade(g, 6), (QStringList{"", "Valor A Vencer ", "50,00", "", "", ""}));
        // Vencido adds HOJE and ANTIGO: 100,00 + 0,01 = 100,01. A vencer holds only AMANHA.
        QCOMPARE(linhaGrade(g, 7), (QStringList{"", "Valor Vencido  ", "100,01", "", "", ""}));

        // The printout: the issuer digit and the check digit, "X" while not printed by the cedente.
        pos->cmdVisualizar_Click();
        // The print button opens a report viewer as an MDI child. Its title identifies which
        // report was built.
        frmVisualizaRelatorio *rel = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(rel);
        QCOMPARE(rel->Titulo(), QStringLiteral("Posição de Carteira"));
        rel->cmdExcluir_Click();
        // The PDF text is read from the environment's folder after cmdExcluir_Click on the viewer.
        const QStringList linhas = LinhasPdf(amb->pastaPdf());
        QStringList simples;
        // simplified collapses runs of blanks in pdftotext's layout, so the expected lines can be
        // written with single spaces.
        for (const QString &l : linhas)
            simples << l.simplified();
        // Unlike the grid, the printout appends a check digit to each nosso número. The PDF is
        // searched line by line, so order is not checked here.
        for (const QString &esperada :
             {QStringLiteral("ANTIGO 123456789012345678-9 0,01 01/12/2026 Vencido 11"),
              QStringLiteral("HOJE 1X/000000000001234-X 100,00 12/12/2026 Vencido 0"),
              QStringLiteral("AMANHA 24/000000000000501-4 50,00 13/12/2026 A vencer"),
              QStringLiteral("VISTA 1X/000000000000000-X 25,00"), QStringLiteral("Qtde de Titulos 4"),
              QStringLiteral("Valor Total 175,01"), QStringLiteral("Valor A Vencer 50,00"),
              QStringLiteral("Valor Vencido 100,01"), QStringLiteral("PADARIA SOL CPF/CNPJ: 529.982.247-25")})
            QVERIFY2(simples.contains(esperada), qPrintable(esperada + u'\n' + simples.join(u'\n')));
    }

    // Another payer's position replaces the first: its identification, rows and totals only.
    void segundoSacado()
    {
        // Carteira is called twice from one payer window, first for S1 and then for S2.
        sacados::ui::frmCadSacado *cad = Filha<sacados::ui::frmCadSacado>();
        cad->CargaSacado(QStringLiteral("S1"));
        cad->Carteira();
        cad->CargaSacado(QStringLiteral("S2"));
        cad->Carteira();
        // Only one position window is found, and it holds S2's data, not S1's.
        auto *pos = FilhaAberta<manutencao::ui::frmPosCarteira>();
        QCOMPARE(controle<QLineEdit>(pos, "txtNome")->text(), QStringLiteral("OUTRO"));
        QCOMPARE(controle<QLineEdit>(pos, "txtCpfCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(pos->Codigo(), QStringLiteral("S2"));
        // Posicao exposes the same totals the grid prints: one title of 7,77, all overdue.
        QCOMPARE(pos->Posicao().quantidade, 1);
        QCOMPARE(pos->Posicao().vencido, Centavos(777));
        QCOMPARE(pos->Posicao().total, Centavos(777));
        const auto *g = controle<QTableView>(pos, "grdTitulosCobr");
        // One title row plus the four total rows: none of S1's rows remain.
        QCOMPARE(LinhasDaLista(g), 5);
        QCOMPARE(linhaGrade(g, 0), (QStringList{"DOS2", "14/000000000000007", "7,77", "09/12/2026", "Vencido", "3"}));
    }

    // A payer whose titles left the portfolio meanwhile: the message, no window.
    void semTitulos()
    {
        // Only the code is filled in, and S9 has no titles in the base.
        sacados::DadosSacado d;
        d.codigo = QStringLiteral("S9");
        // FilhaCarregada yields nullptr when CarregaPosCarteira refuses to load, so no window is
        // handed back.
        QCOMPARE(FilhaCarregada<manutencao::ui::frmPosCarteira>(
                     [&](manutencao::ui::frmPosCarteira *j) { return j->CarregaPosCarteira(d); }),
                 nullptr);
        // The whole list of messages is compared, so exactly one box was shown.
        QCOMPARE(amb->msg->textos(), QStringList{QStringLiteral("Não existem títulos para o sacado!")});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        // Gone at once, before control is back in the event loop.
        QCOMPARE(FilhaAberta<manutencao::ui::frmPosCarteira>(), nullptr);
    }

    // Every payer window the main window shows reaches the position, whoever opened
    // it (the menu, or the review list of a group's payers), and a second payer
    // window after the first closed as well.
    void todaJanelaDoSacadoAlcancaAPosicao()
    {
        // Menus are enabled with an empty argument so that mnuSacados can be triggered.
        principal->habilitaMenusCedente({});
        principal->acao(QStringLiteral("mnuSacados"))->trigger();
        // This time the payer window comes from the menu, not from Filha.
        sacados::ui::frmCadSacado *cad = FilhaAberta<sacados::ui::frmCadSacado>();
        QVERIFY(cad);
        cad->CargaSacado(QStringLiteral("S2"));
        cad->Carteira();
        auto *pos = FilhaAberta<manutencao::ui::frmPosCarteira>();
        QVERIFY(pos);
        QCOMPARE(pos->Codigo(), QStringLiteral("S2"));
        // The MDI area holds exactly the payer window and the position.
        QCOMPARE(principal->areaMdi()->subWindowList().size(), 2);

        pos->close();
        cad->close();
        // Closed windows are only queued for deletion. Flushing DeferredDelete removes them, so
        // FilhaAberta no longer finds the old payer window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(FilhaAberta<sacados::ui::frmCadSacado>(), nullptr);
        // A second payer window, opened after the first is gone, must still reach the position.
        cad = Filha<sacados::ui::frmCadSacado>();
        cad->CargaSacado(QStringLiteral("S1"));
        cad->Carteira();
        pos = FilhaAberta<manutencao::ui::frmPosCarteira>();
        QVERIFY(pos);
        QCOMPARE(pos->Codigo(), QStringLiteral("S1"));
        // Same four titles as in pelaJanelaDoSacado: the second window loads S1 in full.
        QCOMPARE(pos->Posicao().quantidade, 4);
        // No message box appeared anywhere along this path.
        QVERIFY(amb->msg->textos().isEmpty());
    }

private:
    // Owns the main window. It is reset in cleanup before the base is closed.
    std::unique_ptr<app::mdiPraxoCliente> principal;
};

// QTEST_MAIN builds a full application object, which the widgets under test require.
QTEST_MAIN(TstPosCarteira)
#include "tst_poscarteira.moc"
