// A name is found as the lists are sorted: whatever the case and the accents of
// the name and of the text typed, in every window that searches by a name (the
// payer and guarantor lookups, the payer-bank window's payer lookup, the multiple
// deletion of payers, the title lookup and report by payer, the printing
// window's selection). The clerk types the text into the window's name box, key
// after key, and searches with the window's button.
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "impressao/ui/frmImpBloq.h"
#include "manutencao/CedenteDeTrabalho.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmconstitulo.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmExcluSacados.h"
#include "solicitacoes/ui/frmBcoSacados.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Cedente 1, the working one, with payer bank 1: five payers, each with a title
// of their own and a guarantor of their name. In the order a clerk reads them: Álvaro Souza, ALVES
// MARIA, BRUNO, Élida Alvim, João Gonçalves.
void cedenteComNomes()
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros().bancoSacados(1, QStringLiteral("BANCO UM"));
    const QStringList nomes = {QStringLiteral("ALVES MARIA"), QStringLiteral("João Gonçalves"),
                               QStringLiteral("Élida Alvim"), QStringLiteral("BRUNO"), QStringLiteral("Álvaro Souza")};
    for (int i = 0; i < nomes.size(); ++i) {
        b.sacado(QStringLiteral("S%1").arg(i + 1), nomes.at(i), comEnderecoCompleto);
        b.titulo(QStringLiteral("T%1").arg(i + 1), Centavos(1000 * (i + 1)));
        b.avalista(nomes.at(i), QStringLiteral("52998224725"));
    }
    TrabalhaNoCedente(SeqCedente(1));
}

enum class Janela {
    Sacados,
    Responsaveis,
    BancoSacados,
    ExclusaoSacados,
    ConsultaTitulos,
    RelatorioTitulos,
    Impressao
};

struct CasoBusca {
    const char *nome;
    Janela janela;
    const char *digitado; // as the clerk types it into the name box
    bool qualquerParte;   // the window's "anywhere" option (where it has one)
    QStringList achados;  // the names the window lists, in its order
};

const QString kAlvaro = QStringLiteral("Álvaro Souza"), kAlves = QStringLiteral("ALVES MARIA"),
              kElida = QStringLiteral("Élida Alvim"), kJoao = QStringLiteral("João Gonçalves");

const std::vector<CasoBusca> kCasos = {
    {"consulta de sacados", Janela::Sacados, "alv", false, {kAlvaro, kAlves}},
    {"consulta de sacados, maiúsculas acentuadas", Janela::Sacados, "JOÃO", false, {kJoao}},
    {"consulta de responsáveis", Janela::Responsaveis, "elida", false, {kElida}},
    {"sacado do banco de sacados", Janela::BancoSacados, "alv", false, {kAlvaro, kAlves}},
    {"exclusão de sacados pelo início", Janela::ExclusaoSacados, "alv", false, {kAlvaro, kAlves}},
    {"exclusão de sacados em qualquer parte", Janela::ExclusaoSacados, "ALV", true, {kAlvaro, kAlves, kElida, kJoao}},
    {"consulta de títulos por sacado", Janela::ConsultaTitulos, "alv", false, {kAlvaro, kAlves}},
    {"relatório de títulos por nome", Janela::RelatorioTitulos, "alv", false, {kAlvaro, kAlves}},
    {"impressão pelo início do nome", Janela::Impressao, "alv", false, {kAlvaro, kAlves}},
    {"impressão em qualquer parte do nome", Janela::Impressao, "ALV", true, {kAlvaro, kAlves, kElida, kJoao}},
};

// The column of `modelo` whose title is `titulo` (-1 when none).
int coluna(const QAbstractItemModel *modelo, const QString &titulo)
{
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// The texts of a grid's column, row after row.
QStringList colunaDaGrade(const QAbstractItemView *grade, const QString &titulo)
{
    const QAbstractItemModel *m = grade->model();
    const int c = coluna(m, titulo);
    QStringList r;
    if (c < 0)
        return {QStringLiteral("<sem a coluna %1>").arg(titulo)};
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, c).data().toString();
    return r;
}

// Types `texto` into the box `caixa` of `janela` (shown in front, the box with the focus).
void digitaNaCaixa(Escriturario &escriturario, QWidget *janela, const char *caixa, const QString &texto)
{
    QApplication::setActiveWindow(janela);
    auto *c = controle<QLineEdit>(janela, caixa);
    c->setFocus();
    QCOMPARE(QApplication::focusWidget(), c);
    escriturario.digita(texto);
    QCOMPARE(c->text(), texto);
}

// The payer lookup searched by name: the names it lists.
QStringList buscaNaConsultaDeSacados(Escriturario &e, sacados::ui::frmConsSacado *j, const QString &texto)
{
    controle<QRadioButton>(j, "optNome")->click();
    digitaNaCaixa(e, j, "txtNome", texto);
    controle<QPushButton>(j, "cmdConsultar")->click();
    return colunaDaGrade(controle<QTableView>(j, "grdConsulta"), QStringLiteral("Nome"));
}

QStringList busca(const CasoBusca &c, Escriturario &e)
{
    const QString texto = QString::fromUtf8(c.digitado);
    switch (c.janela) {
    case Janela::Sacados: return buscaNaConsultaDeSacados(e, Filha<sacados::ui::frmConsSacado>(), texto);
    case Janela::Responsaveis: {
        auto *j = Filha<sacados::ui::frmConsSacAval>();
        controle<QRadioButton>(j, "optNome")->click();
        digitaNaCaixa(e, j, "txtNome", texto);
        controle<QPushButton>(j, "cmdConsultar")->click();
        return colunaDaGrade(controle<QTableView>(j, "grdConsulta"), QStringLiteral("Nome do Responsável"));
    }
    case Janela::BancoSacados: {
        // Bank 1's members, then its payer lookup.
        auto *banco = Filha<solicitacoes::ui::frmBcoSacados>();
        controle<QLineEdit>(banco, "mskCodBanco")->setText(QStringLiteral("1"));
        banco->SaiCodigo();
        banco->Movimentar();
        controle<QPushButton>(banco, "cmdPesqSacado")->click();
        auto *consulta = FilhaAberta<sacados::ui::frmConsSacado>();
        if (!consulta)
            return {QStringLiteral("<a consulta de sacados não abriu>")};
        return buscaNaConsultaDeSacados(e, consulta, texto);
    }
    case Janela::ExclusaoSacados: {
        auto *j = Filha<sacados::ui::frmExcluSacados>();
        controle<QRadioButton>(j, "optPesqNome")->click();
        controle<QRadioButton>(j, c.qualquerParte ? "optParte" : "optInicio")->click();
        digitaNaCaixa(e, j, "txtsSacaNome", texto);
        controle<QPushButton>(j, "cmdSacaConsultar")->click();
        // Each line: the code in 15 columns, "-", the name.
        QStringList r;
        for (const QString &linha : TextosDaColuna(controle<QListView>(j, "lstSacados")))
            r << linha.mid(16);
        return r;
    }
    case Janela::ConsultaTitulos: {
        auto *j = Filha<manutencao::ui::frmConsultaTitulos>();
        controle<QRadioButton>(j, "optNomeSacado")->click();
        digitaNaCaixa(e, j, "txtNomeSacado", texto);
        controle<QPushButton>(j, "cmdConsultar")->click();
        return colunaDaGrade(controle<QAbstractItemView>(j, "grdConsulta"), QStringLiteral("Nome Sacado"));
    }
    case Janela::RelatorioTitulos: {
        auto *j = Filha<manutencao::ui::frmconstitulo>();
        controle<QRadioButton>(j, "optNome")->click();
        digitaNaCaixa(e, j, "txtNome", texto);
        controle<QPushButton>(j, "cmdAbrir")->click();
        frmVisualizaRelatorio *v = FilhaAberta<frmVisualizaRelatorio>();
        if (!v)
            return {QStringLiteral("<o relatório não abriu>")};
        // A title's line: its payer's name, then its seu número (the totals have none).
        const LinhasRelatorio &l = v->RelatorioAtual().linhas;
        QStringList r;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (!l.celula(i, 1).isEmpty())
                r << l.celula(i, 0);
        return r;
    }
    case Janela::Impressao: {
        auto *j = Filha<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(j, "optNome")->click();
        controle<QRadioButton>(j, c.qualquerParte ? "optParte" : "optInicio")->click();
        digitaNaCaixa(e, j, "txtNome", texto);
        controle<QPushButton>(j, "cmdVisualizar")->click();
        return colunaDaGrade(controle<QTableView>(j, "grdTitulos"), QStringLiteral("Nome"));
    }
    }
    return {};
}

} // namespace

class TstBuscaPorNome : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fechaPendentes(); }

    void achaComoOrdena_data() { LinhasDosCasos(kCasos); }
    void achaComoOrdena()
    {
        QFETCH(int, i);
        const CasoBusca &c = kCasos[i];
        Ambiente amb;
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("printer.dll"));
        cedenteComNomes();
        QStringList achados;
        {
            Escriturario escriturario(*amb.msg);
            achados = busca(c, escriturario);
        }
        QCOMPARE(achados, c.achados);
        for (const QString &texto : amb.msg->textos())
            QVERIFY2(!texto.contains(QStringLiteral("registro")), qPrintable(texto)); // nothing "not found"
    }
};

QTEST_MAIN(TstBuscaPorNome)
#include "tst_buscapornome.moc"
