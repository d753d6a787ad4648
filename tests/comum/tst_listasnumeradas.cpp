// The lists whose first column numbers their rows, at thousands of rows: each
// window opened as the clerk opens it (its menu entry, or the window that opens
// it) and its list filled, the numbers of its last rows show whole (not "10…"
// for 10000), wherever the list was measured from: its first rows, the rows in
// sight, or a list narrowed to fit its window. The check of a cut text is
// itself tried first at its edge, the grid's line.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ui/frmImpBloq.h"
#include "manutencao/BaseCarteira.h"
#include "manutencao/CedenteDeTrabalho.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmCorrige.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "retorno/BaseRetorno.h"
#include "retorno/ui/frmTrataRetorno.h"
#include "sacados/ui/frmCadSacado.h"
#include "solicitacoes/BaseSolicitacoes.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "solicitacoes/ui/frmBcoSacados.h"
#include "solicitacoes/ui/frmSolicitacoes.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/TabelaDeCasos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Rows enough for numbers of five digits, one more than the first rows' (or "0001"'s).
constexpr int kLinhas = 10000;

QString Chave(const char *prefixo, int i)
{
    return QString::fromLatin1(prefixo) + QString::number(i).rightJustified(5, u'0');
}

// A list of the table: its fixture of thousands of rows written, its window
// opened and filled; the grid that shows the list, and how many rows it must show.
struct Lista {
    const char *nome;
    int linhas; // the rows the list shows for the fixture
    std::function<QTableView *(Ambiente &, app::mdiPraxoCliente &)> abre;
};

// Utilitários > Impressão de Bloquetos: the preview of kLinhas single boletos.
QTableView *Impressao(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedenteTrabalho();
    GravaDeUmaVez([ced](Base &) {
        insereSacadoJosefina(ced);
        for (int i = 0; i < kLinhas; ++i)
            insereTituloImpressao(ced, Chave("P", i), QStringLiteral("S1"));
    });
    principal.habilitaMenusCedente({false, false, false, true});
    principal.acao(QStringLiteral("mnuImpBloq"))->trigger();
    auto *janela = FilhaAberta<impressao::ui::frmImpBloq>();
    controle<QRadioButton>(janela, "optLaser")->click();
    controle<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(0);
    janela->cmdVisualizar_Click();
    return controle<QTableView>(janela, "grdTitulos");
}

// Solicitações: the stored requests, kLinhas of them.
QTableView *Solicitacoes(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedente();
    GravaDeUmaVez([ced](Base &) {
        solicitacoes::FichaSolicitacao retorno;
        retorno.tipo = solicitacoes::TipoSolicitacao::Retorno;
        retorno.numeroRetornoEmBranco = false;
        retorno.numeroRetorno = 123;
        solicitacoes::RepositorioSolicitacoes repo(ced);
        for (int i = 0; i < kLinhas; ++i)
            repo.grava(retorno);
    });
    principal.acao(QStringLiteral("mnuSolicita"))->trigger();
    return controle<QTableView>(FilhaAberta<solicitacoes::ui::frmSolicitacoes>(), "grdPendencias");
}

// Cadastro de Banco de Sacados: the kLinhas members of bank 7.
QTableView *MembrosDoBanco(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedente();
    GravaDeUmaVez([ced](Base &base) {
        base.noCedente(ced).bancoSacados(7, QStringLiteral("Banco Sete"));
        for (int i = 0; i < kLinhas; ++i)
            base.membroBanco(7, Chave("M", i), Centavos(1000 + i));
    });
    principal.habilitaMenusCedente({true, false, false, true});
    principal.acao(QStringLiteral("mnuGruTALVO"))->trigger();
    auto *janela = FilhaAberta<solicitacoes::ui::frmBcoSacados>();
    controle<QLineEdit>(janela, "mskCodBanco")->setText(QStringLiteral("7"));
    janela->SaiCodigo();
    return controle<QTableView>(janela, "grdSacBco");
}

// Conexão > Remessa, "Espelho": kLinhas titles printed and waiting for the remittance.
QTableView *EspelhoDaRemessa(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedente();
    GravaDeUmaVez([ced](Base &base) {
        base.noCedente(ced).sacado(QStringLiteral("S1"));
        for (int i = 0; i < kLinhas; ++i)
            base.titulo(Chave("R", i), Centavos(10000), [](titulos::Titulo &t) {
                t.nossoNumero = QStringLiteral("000000000000123");
                t.flagImp = true;
                t.impressao = 4;
            });
    });
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    principal.habilitaMenusCedente({false, true, true, true});
    principal.acao(QStringLiteral("mnuRemessa"))->trigger();
    auto *janela = FilhaAberta<remessa::ui::frmGeraRemessa>();
    controle<QCheckBox>(janela, "chkBcoSacados")->setChecked(false);
    controle<QCheckBox>(janela, "chkSolicita")->setChecked(false);
    controle<QPushButton>(janela, "cmdVisualizar")->click();
    return controle<QTableView>(janela, "grdEspelho");
}

// The payer's position, from the payer register: kLinhas titles in portfolio,
// then the four rows of totals.
QTableView *PosicaoDoSacado(Ambiente &, app::mdiPraxoCliente &)
{
    GravaDeUmaVez([](Base &base) {
        base.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        for (int i = 0; i < kLinhas; ++i)
            base.titulo(Chave("C", i), Centavos(100), aberto(kHojeCarteira.addDays(i % 60)));
    });
    TrabalhaNoCedente(SeqCedente(1));
    sacados::ui::frmCadSacado *cadastro = Filha<sacados::ui::frmCadSacado>();
    cadastro->CargaSacado(QStringLiteral("S1"));
    cadastro->Carteira();
    return controle<QTableView>(FilhaAberta<manutencao::ui::frmPosCarteira>(), "grdTitulosCobr");
}

// The title lookup, every title listed.
QTableView *ConsultaDeTitulos(Ambiente &, app::mdiPraxoCliente &principal)
{
    GravaDeUmaVez([](Base &base) {
        base.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        for (int i = 0; i < kLinhas; ++i)
            base.titulo(Chave("T", i), Centavos(100));
    });
    TrabalhaNoCedente(SeqCedente(1));
    auto *janela = manutencao::ui::frmConsultaTitulos::Escolhe(&principal, [](const manutencao::TituloEscolhido &) {});
    janela->Consultar();
    return controle<QTableView>(janela, "grdConsulta");
}

// Verificação de Impressão Pré-Impresso, as the printing run opens it over the
// run's kLinhas titles.
QTableView *VerificacaoDeImpressao(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedenteTrabalho();
    QStringList seuNumeros;
    GravaDeUmaVez([&](Base &) {
        insereSacadoJosefina(ced);
        for (int i = 0; i < kLinhas; ++i) {
            seuNumeros << Chave("V", i);
            insereTituloImpressao(ced, seuNumeros.last(), QStringLiteral("S1"), [i](titulos::Titulo &t) {
                t.nossoNumero = QString::number(5000 + i).rightJustified(15, u'0');
            });
        }
    });
    auto *janela = new manutencao::ui::frmCorrige(ced, seuNumeros, true, &principal);
    janela->show();
    return controle<QTableView>(janela, "GridTitulos");
}

// Conexão > Retorno: a return file of kLinhas titles the base does not hold.
QTableView *Retorno(Ambiente &amb, app::mdiPraxoCliente &)
{
    const SeqCedente ced = insereCedente({.codigo = QStringLiteral("123456"),
                                          .nome = QStringLiteral("Cedente Centralizador"),
                                          .centralizador = true,
                                          .pv = QStringLiteral("12345"),
                                          .apliVan = QStringLiteral("")});
    insereParametros(ced, QStringLiteral("000000000000500"), false, true, 41, 4);
    sistema::sessao().cedente().carrega(ced);
    ArquivoRetorno arquivo;
    arquivo.header(QStringLiteral("123456"), QStringLiteral("12345"), 5).lote(QStringLiteral("123456"));
    for (int i = 0; i < kLinhas; ++i) {
        ParRetorno p;
        p.nosso = QString::number(900000 + i).rightJustified(15, u'0');
        p.seu = Chave("X", i);
        arquivo.par(p);
    }
    arquivo.fechaLote().trailer();
    QDir().mkpath(amb.arquivo(QStringLiteral("Retorno")));
    const QString caminho = amb.arquivo(QStringLiteral("Retorno/CB1212.RET"));
    arquivo.grava(caminho);
    auto *janela = Filha<retorno::ui::frmTrataRetorno>();
    amb.arquivos->respostas << caminho;
    janela->cmdSelecionar_Click();
    janela->cmdTratar_Click();
    return controle<QTableView>(janela, "grdRetorno");
}

// Consultas/Relatórios > Movimentação do Banco de Sacados: the report window
// over the kLinhas payers of bank 7.
QTableView *RelatorioNaJanela(Ambiente &, app::mdiPraxoCliente &principal)
{
    const SeqCedente ced = preparaCedente();
    GravaDeUmaVez([ced](Base &base) {
        base.noCedente(ced).bancoSacados(7, QStringLiteral("Banco Sete"));
        for (int i = 0; i < kLinhas; ++i)
            base.sacado(Chave("M", i)).membroBanco(7, Chave("M", i), Centavos(1000 + i));
    });
    principal.habilitaMenusCedente({true, false, false, true});
    principal.acao(QStringLiteral("mnuConsBcoSacados"))->trigger();
    return controle<QTableView>(FilhaAberta<frmVisualizaRelatorio>(), "grdVisualiza");
}

const std::vector<Lista> kListas = {
    {"Impressão de Bloquetos", kLinhas, Impressao},
    {"Solicitações", kLinhas, Solicitacoes},
    {"Banco de Sacados", kLinhas, MembrosDoBanco},
    {"Espelho da remessa", kLinhas, EspelhoDaRemessa},
    {"Posição do sacado", kLinhas + 4, PosicaoDoSacado},
    {"Consulta de títulos", kLinhas, ConsultaDeTitulos},
    {"Verificação de impressão", kLinhas, VerificacaoDeImpressao},
    {"Retorno", kLinhas, Retorno},
    // Its number column sized on the count of its lines, as the lists' on their last row.
    {"Relatório", kLinhas, RelatorioNaJanela},
};

// A grid's delegate that keeps the width of the last cell the grid painted.
class LarguraPintada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &celula) const override
    {
        largura = opcao.rect.width();
        QStyledItemDelegate::paint(p, opcao, celula);
    }
    mutable int largura = -1;
};

} // namespace

class TstListasNumeradas : public QObject {
    Q_OBJECT

private slots:
    // The check of the lists below at its edge (support/Grades.h): a grid that
    // shows its lines draws the line in the last pixel of the column, so a
    // text that needs the column's whole width is cut there and whole in a
    // grid without lines. The room is the one the grid paints the cell in.
    void textoCortadoNaLinhaDaGrade_data()
    {
        QTest::addColumn<bool>("linhas"); // the grid shows its lines
        QTest::addColumn<int>("folga");   // the column's width past the text's
        QTest::addColumn<bool>("cortado");
        QTest::newRow("com linhas, a largura do texto") << true << 0 << true;
        QTest::newRow("com linhas, um pixel a mais") << true << 1 << false;
        QTest::newRow("sem linhas, a largura do texto") << false << 0 << false;
        QTest::newRow("sem linhas, um pixel a menos") << false << -1 << true;
    }
    void textoCortadoNaLinhaDaGrade()
    {
        QFETCH(bool, linhas);
        QFETCH(int, folga);
        QFETCH(bool, cortado);
        QStandardItemModel modelo(1, 1);
        modelo.setItem(0, 0, new QStandardItem(QStringLiteral("10000")));
        QTableView grade;
        grade.setModel(&modelo);
        auto *pintada = new LarguraPintada(&grade);
        grade.setItemDelegate(pintada);
        grade.setShowGrid(linhas);
        const int texto = grade.sizeHintForIndex(modelo.index(0, 0)).width();
        grade.setColumnWidth(0, texto + folga);
        grade.resize(texto + 200, 200);
        grade.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grade));
        grade.grab();
        QCOMPARE(pintada->largura < texto, cortado);
        QCOMPARE(TextoCortado(&grade, 0, 0), cortado);
    }

    void numerosDasUltimasLinhasInteiros_data() { LinhasDosCasos(kListas); }
    void numerosDasUltimasLinhasInteiros()
    {
        QFETCH(int, i);
        const Lista &lista = kListas[size_t(i)];
        Ambiente amb;
        amb.abreBases();
        auto principal = std::make_unique<app::mdiPraxoCliente>();
        principal->resize(1024, 738);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        QTableView *grade = lista.abre(amb, *principal);
        QVERIFY(grade);
        QCOMPARE(LinhasDaLista(grade), lista.linhas);
        QVERIFY(grade->isVisible());
        QCoreApplication::processEvents(); // the window laid out, as the clerk sees it
        QStringList cortados;
        for (const int linha : {lista.linhas - 2, lista.linhas - 1})
            if (TextoCortado(grade, linha, 0))
                cortados
                    << QStringLiteral("\"%1\" em %2 px").arg(TextoDaCelula(grade, linha, 0)).arg(grade->columnWidth(0));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral(", "))));
        principal.reset(); // with every window it opened
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TstListasNumeradas)
#include "tst_listasnumeradas.moc"
