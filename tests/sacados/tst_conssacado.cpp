// The payer lookup: its criteria, the hand-back to the window that asked (and
// to no closed one), the list "Relação de Sacados" as printed, and the main
// menu entries of the payer windows.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "sacados/BaseSacados.h"
#include "sacados/RepositorioSacados.h"
#include "sacados/ui/frmCadAvalista.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmExcluSacados.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Pdf.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Delivers the deferred deletions already posted, so a lookup closed by a pick is really gone
// before FilhaAberta is asked about it.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Keeps the order ConsultaSacados returned, so the data rows check the sort as well as the set.
QStringList codigos(const QList<sacados::LinhaSacado> &l)
{
    QStringList r;
    for (const auto &s : l)
        r << s.codigo;
    return r;
}

// Three payers for seq. 120 is in group G1 with series 7. A12 has series 7 and no group. B%1 is a
// company in G1 with its own address and CNPJ, and a Null city and CEP. Cedente 4 gets "121",
// which no query under seq may return.
void fixture(SeqCedente seq)
{
    Base()
        .noCedente(seq)
        .grupo("G1", "UM")
        .sacado("120", "CARLOS",
                [](sacados::Sacado &s) {
                    s.grupo = "G1";
                    s.codSerie = 7;
                })
        .sacado("A12", "ANA", [](sacados::Sacado &s) { s.codSerie = 7; })
        .sacado("B%1", "BRUNO", [](sacados::Sacado &s) {
            s.grupo = "G1";
            s.endereco = "RUA B";
            s.cpfCnpj = "12345678000195";
            s.fisica = false;
            // With the city and CEP Null, B%1's printed line ends right after its CNPJ.
            s.cidade = s.cep = QString(); // Null
        });
    // "121" shares the prefix "12" with 120, so a query that ignored the cedente would add it to
    // the "inicio" row.
    Base().noCedente(SeqCedente(4)).sacado("121", "DE OUTRO CEDENTE");
}

} // namespace

class TstConsSacado : public QObject {
    Q_OBJECT
private slots:
    // Columns: the criterion as the enum's int, the search text, whether the text may match any
    // part, and the codes expected, in order.
    void criterios_data()
    {
        QTest::addColumn<int>("criterio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("parte");
        QTest::addColumn<QStringList>("esperados");
        using C = sacados::Criterio;
        // An empty code lists all three in code order: "120" < "A12" < "B%1" as strings.
        QTest::newRow("codigo vazio") << int(C::Codigo) << "" << false << QStringList{"120", "A12", "B%1"};
        // Only a match at the start counts: A12 holds "12" but does not begin with it.
        QTest::newRow("inicio") << int(C::Codigo) << "12" << false << QStringList{"120"};
        QTest::newRow("qualquer parte") << int(C::Codigo) << "12" << true << QStringList{"120", "A12"};
        // "%" with any part matches only B%1, so the character is taken literally.
        QTest::newRow("curinga literal") << int(C::Codigo) << "%" << true << QStringList{"B%1"};
        QTest::newRow("grupo") << int(C::Grupo) << "G1" << false << QStringList{"120", "B%1"};
        // By name the order is ANA, BRUNO, CARLOS, which differs from code order.
        QTest::newRow("nome") << int(C::Nome) << "" << false << QStringList{"A12", "B%1", "120"};
        // Lower-case "b" finds BRUNO: the name's beginning is matched without regard to case.
        QTest::newRow("nome inicio") << int(C::Nome) << "b" << false << QStringList{"B%1"};
        // Only the two payers given series 7 in the fixture.
        QTest::newRow("serie") << int(C::Serie) << "7" << false << QStringList{"120", "A12"};
        QTest::newRow("todos") << int(C::Todos) << "" << false << QStringList{"120", "A12", "B%1"};
    }

    void criterios()
    {
        QFETCH(int, criterio);
        QFETCH(QString, texto);
        QFETCH(bool, parte);
        QFETCH(QStringList, esperados);
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        sacados::Selecao s;
        s.criterio = sacados::Criterio(criterio);
        s.texto = texto;
        s.qualquerParte = parte;
        QCOMPARE(codigos(sacados::ConsultaSacados(seq, s)), esperados);
    }

    void devolucao()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        // A12 with the address one blank, as the return processing includes a
        // payer (the register refuses a blank address).
        dados::exec(dados::base(), "UPDATE tabSacado SET ssacaEnd = ' ' WHERE ssacaCodSacado = 'A12'");
        QList<sacados::Sacado> recebidos;
        QWidget titulos;
        // Asked for by a titles window: "Acessar" is shown and "Imprimir" hidden.
        sacados::ui::frmConsSacado *c = sacados::ui::frmConsSacado::Escolhe(
            &titulos, [&](const sacados::Sacado &s) { recebidos << s; }, true);
        QVERIFY(controle<QPushButton>(c, "cmdAcessar")->isVisibleTo(c));
        QVERIFY(!controle<QPushButton>(c, "cmdImprimir")->isVisibleTo(c));
        // Before a query nothing is handed back.
        c->Acessar();
        c->DuploClique();
        QVERIFY(recebidos.isEmpty());

        controle<QLineEdit>(c, "txtCodInicial")->setText("A");
        c->Consultar();
        QTableView *g = controle<QTableView>(c, "grdConsulta");
        QCOMPARE(LinhasDaLista(g), 1);
        QCOMPARE(TextoDaCelula(g, 0, 1), QStringLiteral("A12"));
        // A12's CPF is not set in the fixture, so this is the value Base writes for it, shown
        // formatted.
        QCOMPARE(TextoDaCelula(g, 0, 4), QStringLiteral("529.982.247-25"));
        // A payer without address cannot be double-clicked for the title window.
        c->DuploClique();
        // The message's trailing blank is part of the exact text compared.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para selecionar esse Sacado é necessário atualizar o seu cadastro "
                                                   "pois os seus dados estão incompletos! "));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QVERIFY(recebidos.isEmpty());
        // A company's CNPJ shows whole as well.
        controle<QLineEdit>(c, "txtCodInicial")->setText("B");
        c->Consultar();
        QCOMPARE(TextoDaCelula(g, 0, 4), QStringLiteral("12.345.678/0001-95"));
        // No cell's text is cut by its column width, the 18-character CNPJ included.
        QCOMPARE(CelulasCortadas(g), QStringList());
        // Back to A12, so the query that finds nothing next has one known row to keep.
        controle<QLineEdit>(c, "txtCodInicial")->setText("A");
        c->Consultar();
        // A query that finds nothing keeps the earlier rows.
        controle<QLineEdit>(c, "txtCodInicial")->setText("Z");
        c->Consultar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Não há registros para esta seleção!"));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        // The failed query for "Z" leaves A12's one row in the grid.
        QCOMPARE(LinhasDaLista(g), 1);
        // "Acessar" refuses the payer without address as the double click does.
        c->Acessar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para selecionar esse Sacado é necessário atualizar o seu cadastro "
                                                   "pois os seus dados estão incompletos! "));
        QVERIFY(recebidos.isEmpty());
        // A refused pick leaves the lookup open.
        QCOMPARE(FilhaAberta<sacados::ui::frmConsSacado>(), c);
        // Its register completed, it is handed over.
        Base().noCedente(seq).alteraSacado("A12",
                                           [](sacados::Sacado &s) { s.endereco = QStringLiteral("RUA UM, 10"); });
        controle<QLineEdit>(c, "txtCodInicial")->setText("A");
        c->Consultar();
        c->Acessar();
        // The lookup closes once the pick is made; its deletion completes only when deferred
        // deletes run.
        fechaPendentes();
        // One payer, the now-complete A12, handed over with its name.
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos[0].codigo, QStringLiteral("A12"));
        QCOMPARE(recebidos[0].nome, QStringLiteral("ANA"));
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>());

        // The caller was closed: nothing comes back, the lookup closes.
        auto *fechada = new QWidget;
        c = sacados::ui::frmConsSacado::Escolhe(fechada, [&](const sacados::Sacado &s) { recebidos << s; });
        c->Consultar();
        // The caller is gone between the query and the pick: no callback may run (the count stays
        // at 1), yet the lookup still closes.
        delete fechada;
        c->Acessar();
        fechaPendentes();
        QCOMPARE(recebidos.size(), 1);
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>());
    }

    // Thousands of payers: every one listed with its columns, the last one
    // current after the search and shown whole, its number too (the columns
    // measured on the rows in sight at the end of the list, not on the first
    // ones: "59…" was shown for 5999), and a double click on a row far down the
    // list hands that row's payer back.
    void milharesDeSacados()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // The 6000 payers are written through GravaDeUmaVez rather than one Base chain per payer.
        GravaDeUmaVez([seq](Base &base) {
            base.noCedente(seq);
            // Codes S00000 to S05999 are zero-padded to five digits, so code order follows i. Odd
            // i gets a company with a CNPJ; even i keeps the default CPF.
            for (int i = 0; i < 6000; ++i)
                base.sacado(QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("SACADO %1").arg(i),
                            [i](sacados::Sacado &s) {
                                if (i % 2) {
                                    s.fisica = false;
                                    s.cpfCnpj = QStringLiteral("11222333000181");
                                }
                            });
        });
        QList<sacados::Sacado> recebidos;
        QWidget titulos;
        sacados::ui::frmConsSacado *c =
            sacados::ui::frmConsSacado::Escolhe(&titulos, [&](const sacados::Sacado &s) { recebidos << s; });
        c->Consultar(); // the code box empty: every payer, by code
        QTableView *g = controle<QTableView>(c, "grdConsulta");
        QCOMPARE(LinhasDaLista(g), 6000);
        QStringList titulosDasColunas;
        for (int coluna = 0; coluna < g->model()->columnCount(); ++coluna)
            titulosDasColunas << g->model()->headerData(coluna, Qt::Horizontal).toString();
        // The untitled first column holds a 1-based row number: row 0 shows "1", row 4321 shows
        // "4322".
        QCOMPARE(titulosDasColunas, (QStringList{"", "Código", "Nome", "Endereço", "CPF/CNPJ"}));
        QCOMPARE(TextosDaLinha(g, 0), (QStringList{"1", "S00000", "SACADO 0", "RUA DAS FLORES 10", "529.982.247-25"}));
        // 4321 is odd, so this row shows the company's formatted CNPJ.
        QCOMPARE(TextosDaLinha(g, 4321),
                 (QStringList{"4322", "S04321", "SACADO 4321", "RUA DAS FLORES 10", "11.222.333/0001-81"}));
        // After the query the current row is the last one, index 5999.
        QCOMPARE(LinhaCorrente(g), 5999);
        QVERIFY(g->isVisible());
        QCoreApplication::processEvents();              // the view laid out, as the clerk sees it
        QCOMPARE(LinhaForaDeVista(g, 5999), QString()); // above the horizontal scroll bar the widths called for
        // Column 0 holds "5999" and "6000" on the last two rows, and neither may be cut as "59…"
        // was.
        for (const int linha : {5998, 5999})
            QVERIFY2(!TextoCortado(g, linha, 0), qPrintable(TextoDaCelula(g, linha, 0)));
        // A row far below the first screen, clicked in its name column, hands back S04321.
        DuploCliqueNaCelula(g, 4321, 2);
        fechaPendentes();
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos[0].codigo, QStringLiteral("S04321"));
        QCOMPARE(recebidos[0].nome, QStringLiteral("SACADO 4321"));
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>());
    }

    // Two windows ask one lookup in turn: the pick goes to the one that asked
    // last, the other receives nothing; the request ends with the lookup.
    void ultimoChamadorRecebe()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        Base().noCedente(seq).avalista("JOAO FIADOR", "11144477735");
        QWidget cadastro, titulos;
        QStringList recebidos;
        // One window asks all three lookups (payer, group, guarantor), and its callbacks tag each
        // pick with the asker's name.
        const auto pede = [&](QWidget *dono, const QString &quem) {
            sacados::ui::frmConsSacado::Escolhe(
                dono, [&recebidos, quem](const sacados::Sacado &s) { recebidos << quem + ':' + s.codigo; });
            sacados::ui::frmPesqGrupo::Escolhe(
                dono, [&recebidos, quem](const sacados::GrupoSacado &g) { recebidos << quem + ':' + g.codigo; });
            sacados::ui::frmConsSacAval::Escolhe(
                dono, [&recebidos, quem](const sacados::Avalista &a) { recebidos << quem + ':' + a.nome; });
        };
        pede(&cadastro, "cadastro");
        // The second ask, from titulos, takes over the first one's request.
        pede(&titulos, "titulos");
        sacados::ui::frmConsSacado *c = FilhaAberta<sacados::ui::frmConsSacado>();
        c->Consultar();
        // After the query the current row is the last, B%1, so that payer is the one picked.
        c->Acessar();
        // Picked without a query, the group lookup hands back G1, the only group.
        FilhaAberta<sacados::ui::frmPesqGrupo>()->Acessar();
        sacados::ui::frmConsSacAval *a = FilhaAberta<sacados::ui::frmConsSacAval>();
        a->Consultar();
        a->Acessar();
        fechaPendentes();
        // Every pick went to titulos; cadastro, which asked first, received none.
        QCOMPARE(recebidos, QStringList({"titulos:B%1", "titulos:G1", "titulos:JOAO FIADOR"}));
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>() && !FilhaAberta<sacados::ui::frmPesqGrupo>() &&
                !FilhaAberta<sacados::ui::frmConsSacAval>());

        // Closed without a pick ("&Fechar"): a lookup opened again from the menu serves nobody.
        pede(&cadastro, "cadastro");
        FilhaAberta<sacados::ui::frmConsSacAval>()->Fechar();
        FilhaAberta<sacados::ui::frmConsSacado>()->close();
        fechaPendentes();
        // Filha yields the lookups again as the menu would. They carry no request, so their picks
        // below hand nothing back.
        c = Filha<sacados::ui::frmConsSacado>();
        c->Consultar();
        c->DuploClique();
        a = Filha<sacados::ui::frmConsSacAval>();
        a->Consultar();
        a->Acessar();
        fechaPendentes();
        // Still 3: none of the later picks reached cadastro.
        QCOMPARE(recebidos.size(), 3);
        // With no caller, picking leaves both lookups open.
        QVERIFY(FilhaAberta<sacados::ui::frmConsSacado>() && FilhaAberta<sacados::ui::frmConsSacAval>());
        FilhaAberta<sacados::ui::frmPesqGrupo>()->close();
        c->close();
        a->close();
    }

    // Opened from the menu it lists and prints; a double click hands nothing.
    void relacaoImpressa()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        app::mdiPraxoCliente principal;
        // Enables the cedente menus and puts the cedente's text in panel 1, which the printed list
        // repeats.
        principal.habilitaMenusCedente({});
        principal.definePainel(1, QStringLiteral("000003 - CEDENTE 3"));
        principal.acao(QStringLiteral("mnuConsSacados"))->trigger();
        sacados::ui::frmConsSacado *c = FilhaAberta<sacados::ui::frmConsSacado>();
        QVERIFY(c);
        QVERIFY(!controle<QPushButton>(c, "cmdAcessar")->isVisibleTo(c));
        QVERIFY(controle<QPushButton>(c, "cmdImprimir")->isVisibleTo(c));
        // The list is filtered by group G1, so only 120 and B%1 may print.
        controle<QRadioButton>(c, "optGrupo")->setChecked(true);
        QComboBox *grupos = controle<QComboBox>(c, "cmbGrupo");
        // The item shows the group code padded to 15 characters, then "-" and the name.
        QCOMPARE(grupos->itemText(0), QStringLiteral("G1             -UM"));
        grupos->setCurrentIndex(0);
        c->Consultar();
        // Opened from the menu, a double click neither hands a payer nor closes the window.
        c->DuploClique();
        QVERIFY(FilhaAberta<sacados::ui::frmConsSacado>());
        c->Visualizar();
        frmVisualizaRelatorio *v = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Relação de Sacados"));
        // The subtitle repeats the group item's text.
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo2,
                 QStringLiteral("Por código de Grupo de sacado:G1             -UM"));
        // The report is set to landscape.
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gRetrato);
        v->cmdExcluir_Click();
        fechaPendentes();
        // The lines of the PDF the viewer left in pastaPdf.
        const QStringList l = LinhasPdf(amb.pastaPdf());
        const QString texto = l.join('\n');
        QVERIFY2(texto.contains(QStringLiteral("Relação de Sacados")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("000003 - CEDENTE 3")), qPrintable(texto));
        const int t =
            l.indexOf(QRegularExpression(QStringLiteral("^Código\\s+Nome\\s+Endereço\\s+CPF/CNPJ\\s+Cidade\\s+CEP$")));
        QVERIFY2(t >= 0, qPrintable(texto));
        // widths 15, 26, 27, 19 (right-aligned), 15, 10 (+1 each)
        QCOMPARE(l[t + 1], QStringLiteral("120             CARLOS                     RUA DAS FLORES 10                "
                                          "529.982.247-25 RECIFE           50030-230"));
        QCOMPARE(l[t + 2], QStringLiteral("B%1             BRUNO                      RUA B                        "
                                          "12.345.678/0001-95"));
        // Exactly the two data rows follow the header, and nothing after them.
        QCOMPARE(l.size(), t + 3);
        QVERIFY(!texto.contains(QStringLiteral("OUTRO")));

        // The list takes codes that begin with the text, even with "Qualquer parte do código".
        for (const QString &pdf : ArquivosPdf(amb.pastaPdf()))
            QVERIFY(QDir(amb.pastaPdf()).remove(pdf));
        controle<QRadioButton>(c, "optCodigo")->setChecked(true);
        // The radio button's name starts with a capital "O", as the form names it.
        controle<QRadioButton>(c, "OptParte")->setChecked(true);
        controle<QLineEdit>(c, "txtCodInicial")->setText("12");
        c->Visualizar();
        // The subtitle runs straight into the text with no separator.
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo2,
                 QStringLiteral("Por código de sacado12"));
        FilhaAberta<frmVisualizaRelatorio>()->cmdExcluir_Click();
        fechaPendentes();
        const QStringList porCodigo = LinhasPdf(amb.pastaPdf());
        const int u = porCodigo.indexOf(QRegularExpression(QStringLiteral("^Código\\s+Nome.*")));
        QVERIFY2(u >= 0, qPrintable(porCodigo.join('\n')));
        // One data row, 120: A12 holds "12" but does not begin with it, so it is left out despite
        // the any-part option.
        QCOMPARE(porCodigo.size(), u + 2);
        QVERIFY(porCodigo[u + 1].startsWith(QStringLiteral("120 ")));
        c->close();
    }

    // Every payer window opens from its menu entry.
    void entradasDoMenu()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        app::mdiPraxoCliente principal;
        principal.habilitaMenusCedente({});
        // Each entry must exist and be enabled after habilitaMenusCedente before it is triggered.
        const auto abre = [&](const char *menu) {
            QAction *a = principal.acao(QString::fromLatin1(menu));
            QVERIFY2(a && a->isEnabled(), menu);
            a->trigger();
        };
        for (const char *m : {"mnuSacados", "mnuGrupo", "mnuAval", "mnuConsSacados", "mnuConsAval", "mnuExcluSacados"})
            abre(m);
        QVERIFY(FilhaAberta<sacados::ui::frmCadSacado>());
        QVERIFY(FilhaAberta<sacados::ui::frmCadGrupo>());
        QVERIFY(FilhaAberta<sacados::ui::frmCadAvalista>());
        QVERIFY(FilhaAberta<sacados::ui::frmConsSacado>());
        QVERIFY(FilhaAberta<sacados::ui::frmConsSacAval>());
        QVERIFY(FilhaAberta<sacados::ui::frmExcluSacados>());
        QCOMPARE(FilhaAberta<sacados::ui::frmCadSacado>()->windowTitle(), QStringLiteral("Cadastro de Sacado"));
        QCOMPARE(FilhaAberta<sacados::ui::frmCadAvalista>()->windowTitle(),
                 QStringLiteral("Cadastro Responsável/Sacador/Avalista"));
        // Opening all six windows shows no message.
        QVERIFY(amb.msg->mostradas.isEmpty());
    }
};

// A full QApplication, since this test opens windows and lays out views.
QTEST_MAIN(TstConsSacado)
#include "tst_conssacado.moc"
