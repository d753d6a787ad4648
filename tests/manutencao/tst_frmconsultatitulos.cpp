// The title lookup: found titles handed back to the window that asked, and only
// to it; Enter in the box of the criterion searches.
#include "comum/ui/Janelas.h"
#include "manutencao/CedenteDeTrabalho.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void cedenteComTitulos()
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros();
    b.sacado(QStringLiteral("S1"), [](sacados::Sacado &s) { s.nome = QStringLiteral("ANA"); });
    b.titulo(QStringLiteral("A1"), Centavos(1000));
    b.titulo(QStringLiteral("A2"), Centavos(2000));
    b.titulo(QStringLiteral("A3"), Centavos(3000));
    TrabalhaNoCedente(SeqCedente(1));
}

manutencao::ui::frmConsultaTitulos *lookup() { return FilhaAberta<manutencao::ui::frmConsultaTitulos>(); }

// Lists every title and makes row `linha` the current one.
void escolheLinha(int linha)
{
    manutencao::ui::frmConsultaTitulos *j = lookup();
    QVERIFY(j);
    j->Consultar();
    auto *g = controle<QTableView>(j, "grdConsulta");
    QCOMPARE(g->model()->rowCount(), 3);
    g->setCurrentIndex(g->model()->index(linha, 1));
}

// Cedente 1, the working one: CARLOS SOUZA's titles C1 (due 10/01/2027) and C2
// (due 31/12/2026, printed), ANA's A1 (due 20/01/2027), ANA in group G1; every
// title confirmed by the bank.
void cedenteComDoisSacados()
{
    const auto confirmado = [](QDate vencimento, bool impresso) {
        return [=](titulos::Titulo &t) {
            t.dtVcto = vencimento;
            t.flagImp = impresso;
            t.codRet = titulos::kCodRetEntradaConfirmada;
        };
    };
    Base b;
    b.cedente(SeqCedente(1)).comParametros().grupo(QStringLiteral("G1"), QStringLiteral("UM"));
    b.sacado(QStringLiteral("S1"), QStringLiteral("CARLOS SOUZA"))
        .titulo(QStringLiteral("C1"), Centavos(1000), confirmado(QDate(2027, 1, 10), false))
        .titulo(QStringLiteral("C2"), Centavos(2000), confirmado(QDate(2026, 12, 31), true));
    b.sacado(QStringLiteral("S2"), QStringLiteral("ANA"), noGrupo(QStringLiteral("G1")))
        .titulo(QStringLiteral("A1"), Centavos(3000), confirmado(QDate(2027, 1, 20), false));
    TrabalhaNoCedente(SeqCedente(1));
}

// Enter in a box of the criterion: what the clerk types into the box of the
// option chosen, Enter ("\r") included, and the titles then listed.
struct CasoEnter {
    const char *nome;
    const char *opcao;
    const char *caixa; // the box with the focus when the typing starts
    int escolha;       // the item chosen in a list box before Enter (-1: none)
    const char *digitado;
    QStringList seusNumeros;
};

const std::vector<CasoEnter> kEnter = {
    {"seu número", "optSeuNum", "txtSeuNum", -1, "C\r", {"C1", "C2"}},
    {"nome do sacado", "optNomeSacado", "txtNomeSacado", -1, "ANA\r", {"A1"}},
    // Enter in the initial date goes on to the final one; in the final one it searches.
    {"período de vencimento", "optVcto", "mskVctoInicial", -1, "01012027\r15012027\r", {"C1"}},
    {"grupo", "optGrupo", "cmbGrupo", 0, "\r", {"A1"}},
    {"situação", "optSituacao", "cmbSituacao", 2, "\r", {"A1", "C1"}},
};

} // namespace

class TstFrmConsultaTitulos : public QObject {
    Q_OBJECT
private slots:
    // "&Pesquisar" of the title window clears it and opens the lookup; the
    // title picked is loaded in the title window.
    void pesquisarDaJanelaDeTitulos()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        titulos::ui::frmCadTitulos *titulos = Filha<titulos::ui::frmCadTitulos>();
        auto *numDoc = controle<QLineEdit>(titulos, "txtNumDoc");
        numDoc->setText(QStringLiteral("XYZ"));
        auto *pesquisar = controle<QPushButton>(titulos, "cmdPesquisar");
        QVERIFY(pesquisar->isEnabled());
        pesquisar->click();
        QVERIFY(numDoc->text() != QStringLiteral("XYZ")); // cleared (the next seu número proposed)
        QVERIFY(lookup());
        escolheLinha(1);
        auto *grade = controle<QTableView>(lookup(), "grdConsulta");
        emit grade->doubleClicked(grade->currentIndex()); // a double click on the row
        fechaPendentes();
        QVERIFY(!lookup());
        QCOMPARE(numDoc->text(), QStringLiteral("A2"));
        QCOMPARE(controle<QLineEdit>(titulos, "mskValDoc")->text(), QStringLiteral("20,00"));
    }

    // Two windows ask in turn: each receives its own pick, and a window that
    // asked earlier receives nothing of a pick made for a later one.
    void cadaJanelaRecebeASua()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        QWidget a, b;
        QStringList deA, deB;
        const auto para = [](QStringList &l) {
            return [&l](const manutencao::TituloEscolhido &t) { l << t.seuNumero + u'|' + t.nomeSacado; };
        };

        manutencao::ui::frmConsultaTitulos::Escolhe(&a, para(deA));
        escolheLinha(0);
        lookup()->Acessar();
        fechaPendentes();
        QCOMPARE(deA, QStringList{QStringLiteral("A1|ANA")});
        QVERIFY(deB.isEmpty());
        QVERIFY(!lookup());

        // Without a row clicked after the search, the last row is handed back.
        manutencao::ui::frmConsultaTitulos::Escolhe(&b, para(deB));
        lookup()->Consultar();
        lookup()->Acessar();
        fechaPendentes();
        QCOMPARE(deB, QStringList{QStringLiteral("A3|ANA")});
        QCOMPARE(deA.size(), 1);

        // A asks, then B asks while the lookup is open: the open lookup keeps its
        // list and serves B alone.
        manutencao::ui::frmConsultaTitulos::Escolhe(&a, para(deA));
        escolheLinha(1);
        manutencao::ui::frmConsultaTitulos::Escolhe(&b, para(deB));
        QCOMPARE(controle<QTableView>(lookup(), "grdConsulta")->model()->rowCount(), 3);
        lookup()->Acessar();
        fechaPendentes();
        QCOMPARE(deB.last(), QStringLiteral("A2|ANA"));
        QCOMPARE(deA.size(), 1);
    }

    // The caller was closed: nothing is handed, and the lookup stays open.
    // Without a row, "Acessar" does nothing.
    void semQuemReceba()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        int recebidos = 0;
        auto *dono = new QWidget;
        manutencao::ui::frmConsultaTitulos::Escolhe(dono, [&](const manutencao::TituloEscolhido &) { ++recebidos; });
        lookup()->Acessar(); // no search yet
        QVERIFY(lookup());
        delete dono;
        escolheLinha(0);
        lookup()->Acessar();
        fechaPendentes();
        QCOMPARE(recebidos, 0);
        QVERIFY(lookup());
        lookup()->close();
    }

    // A search that finds nothing says so; the grid shows no row.
    void semRegistros()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        QWidget a;
        manutencao::ui::frmConsultaTitulos::Escolhe(&a, [](const manutencao::TituloEscolhido &) {});
        controle<QLineEdit>(lookup(), "txtSeuNum")->setText(QStringLiteral("Z"));
        lookup()->Consultar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não há registros para esta consulta!")});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(controle<QTableView>(lookup(), "grdConsulta")->model()->rowCount(), 0);
    }

    // A due-date search refused: its message, the focus on the box, no search.
    void periodoRecusado()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        QWidget a;
        manutencao::ui::frmConsultaTitulos::Escolhe(&a, [](const manutencao::TituloEscolhido &) {});
        manutencao::ui::frmConsultaTitulos *j = lookup();
        j->activateWindow();
        controle<QRadioButton>(j, "optVcto")->click();
        QVERIFY(controle<QLineEdit>(j, "mskVctoInicial")->isVisibleTo(j));
        QVERIFY(!controle<QLineEdit>(j, "txtSeuNum")->isVisibleTo(j));
        controle<QLineEdit>(j, "mskVctoInicial")->setText(QStringLiteral("10/12/2026"));
        controle<QLineEdit>(j, "mskVctoFinal")->setText(QStringLiteral("01/12/2026"));
        j->Consultar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Data final deve ser superior ou igual a inicial.")});
        QCOMPARE(controle<QTableView>(j, "grdConsulta")->model()->rowCount(), 0);
    }

    // An option clicked a second time stays chosen (the seu-número frame holds
    // options of its own), and the search goes by the box shown: the titles of
    // the payers named CARLOS, then those due in the period typed, not all titles.
    void opcaoClicadaDuasVezesContinuaEscolhida()
    {
        Ambiente amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros();
        b.sacado(QStringLiteral("S1"), QStringLiteral("CARLOS SOUZA"))
            .titulo(QStringLiteral("C1"), Centavos(1000), [](titulos::Titulo &t) { t.dtVcto = QDate(2027, 1, 10); })
            .titulo(QStringLiteral("C2"), Centavos(2000));
        b.sacado(QStringLiteral("S2"), QStringLiteral("ANA"))
            .titulo(QStringLiteral("A1"), Centavos(3000), [](titulos::Titulo &t) { t.dtVcto = QDate(2027, 1, 20); });
        TrabalhaNoCedente(SeqCedente(1));
        QWidget dono;
        manutencao::ui::frmConsultaTitulos::Escolhe(&dono, [](const manutencao::TituloEscolhido &) {});
        manutencao::ui::frmConsultaTitulos *j = lookup();
        auto *grade = controle<QTableView>(j, "grdConsulta");
        const auto seusNumeros = [grade] {
            QStringList r;
            for (int l = 0; l < grade->model()->rowCount(); ++l)
                r << grade->model()->index(l, 2).data().toString();
            return r;
        };

        auto *sacado = controle<QRadioButton>(j, "optNomeSacado");
        sacado->click();
        controle<QLineEdit>(j, "txtNomeSacado")->setText(QStringLiteral("Carlos"));
        sacado->click();
        QVERIFY(sacado->isChecked());
        QVERIFY(controle<QLineEdit>(j, "txtNomeSacado")->isVisibleTo(j));
        j->Consultar();
        QCOMPARE(seusNumeros(), (QStringList{"C1", "C2"}));

        auto *vencimento = controle<QRadioButton>(j, "optVcto");
        vencimento->click();
        controle<QLineEdit>(j, "mskVctoInicial")->setText(QStringLiteral("01/01/2027"));
        controle<QLineEdit>(j, "mskVctoFinal")->setText(QStringLiteral("31/01/2027"));
        vencimento->click();
        QVERIFY(vencimento->isChecked());
        QCOMPARE(controle<QLineEdit>(j, "mskVctoInicial")->text(), QStringLiteral("01/01/2027"));
        j->Consultar();
        QCOMPARE(seusNumeros(), (QStringList{"C1", "A1"}));
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }

    // Enter in the box of the criterion searches, as in the other lookups.
    void enterNaCaixaPesquisa_data() { LinhasDosCasos(kEnter); }
    void enterNaCaixaPesquisa()
    {
        QFETCH(int, i);
        const CasoEnter &c = kEnter[i];
        Ambiente amb;
        amb.abreBases();
        cedenteComDoisSacados();
        QWidget dono;
        manutencao::ui::frmConsultaTitulos::Escolhe(&dono, [](const manutencao::TituloEscolhido &) {});
        manutencao::ui::frmConsultaTitulos *j = lookup();
        controle<QRadioButton>(j, c.opcao)->click();
        QWidget *caixa = controle<QWidget>(j, c.caixa);
        if (auto *lista = qobject_cast<QComboBox *>(caixa))
            lista->setCurrentIndex(c.escolha);
        QApplication::setActiveWindow(j);
        caixa->setFocus();
        QCOMPARE(QApplication::focusWidget(), caixa);
        QStringList achados;
        {
            Escriturario escriturario(*amb.msg);
            escriturario.digita(QString::fromUtf8(c.digitado));
            auto *grade = controle<QTableView>(j, "grdConsulta");
            for (int l = 0; l < grade->model()->rowCount(); ++l)
                achados << grade->model()->index(l, 2).data().toString();
        }
        QCOMPARE(achados, c.seusNumeros);
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }
};

QTEST_MAIN(TstFrmConsultaTitulos)
#include "tst_frmconsultatitulos.moc"
