// Every entry of the main window's menus, end to end: the clerk logs in through
// the login window, chooses the working cedente through its own window, and
// each enabled entry then opens its window (or does its one thing) without an
// error box; closing that window leaves nothing open. Entries that stay
// disabled are listed, so that one enabled without a row here fails.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "esquema/AtualizaBase.h"
#include "sistema/Acesso.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Linhas.h"
#include "support/Menus.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// What an entry asks before it acts, and the answer the clerk gives.
enum class Pede {
    Nada,
    Codigo,  // the access code of the day (an input box): the right one
    Modal,   // a modal window: looked at, then closed
    SairNao, // the exit questions: no backup, do not leave
};

// What an entry does besides opening a window of the program.
enum class Efeito {
    Janela,    // the window named in the row
    Documento, // the help page, handed to the desktop
    Programa,  // the transmission program, started
    Nenhum,    // nothing visible (printer set-up with PDF output, cascade of no window)
};

struct Entrada {
    const char *menu;
    const char *janela;  // objectName of the window that opens
    const char *legenda; // its caption
    Pede pede = Pede::Nada;
    Efeito efeito = Efeito::Janela;
};

const Entrada kEntradas[] = {
    // Cadastros
    {"mnuCedentes", "frmCadCedente", "Cadastro de Cedente"},
    {"mnuSelCedente", "frmSelCedente", "Seleção do Cedente de Trabalho"},
    {"mnuSacados", "frmCadSacado", "Cadastro de Sacado"},
    {"mnuGrupo", "frmCadGrupo", "Cadastro de grupos"},
    {"mnuAval", "frmCadAvalista", "Cadastro Responsável/Sacador/Avalista"},
    {"mnuGruTALVO", "frmBcoSacados", "Cadastro de Banco de Sacados"},
    {"mnuSolicita", "frmSolicitacoes", "Solicitações ao Banco"},
    {"mnuTituloscarnes", "frmCadTitulos", "Cadastro de Títulos"},
    {"mnuSerie", "frmseriada", "Emissão Seriada de Títulos"},
    {"mnuModelos", "frmBloquetos", "Solicitação de boletos especiais"},
    {"mnuConsorcio", "frmConsorcios", "Cadastro de Consórcio"},
    {"mnuUser", "frmUsuario", "Cadastro de Usuários"},
    {"mnuMensagens", "frmMensagens", "Cadastramento de Mensagens"},
    {"mnuSair", "", "", Pede::SairNao, Efeito::Nenhum},
    // Consultas/Relatórios
    {"mnuConsFluxo", "frmFluxoCaixa", "Consulta Fluxo de Caixa"},
    {"mnuConsResCart", "frmResumoCartFluxoCaixa", "Resumo de Carteira"},
    {"mnuConsEspRem", "frmEspRemessa", "Espelho da Remessa"},
    {"mnuConsEspRet", "frmEspRetorno", "Espelho do Retorno"},
    {"mnuConsTitulos", "frmconstitulo", "Consulta de Títulos"},
    {"emuestrato", "frmExtrato", "Consulta Extrato"},
    {"mnuConsSacados", "frmConsSacado", "Consulta de Sacados"},
    {"mnuConsAval", "frmConsSacAval", "Consulta de Responsáveis"},
    {"mnuConsBcoSacados", "frmVisualizaRelatorio", "Movimentação do Banco de Sacados"},
    {"mnuConsCedentes", "frmVisualizaRelatorio", "Relação de Cedentes"},
    {"mnuConsUsuar", "frmVisualizaRelatorio", "Relação de Usuários"},
    {"mnuConsRegAtiv", "frmAtividades", "Consulta Registro de Atividades"},
    {"mnuImpBloq", "frmImpBloq", "Impressão de Bloquetos"},
    // Conexão
    {"mnuRemessa", "frmGeraRemessa", "Gerar Arquivo de Remessa"},
    {"mnuRetorno", "frmTrataRetorno", "Tratar Retorno"},
    {"mnuTransmissao", "", "", Pede::Nada, Efeito::Programa},
    // Utilitários
    {"mnuCobTALVO", "frmConvCobTALVO", "Conversão do Banco de Dados do CobTALVO 2.X"},
    {"mnuSacado", "frmArqTexto", "Conversão de Arquivo Texto"},
    {"MnuTitulo", "frmImpTitulos", "Conversão de Arquivo Texto -  Títulos "},
    {"mnuPRAXO", "frmUtilIMPTitulos", "Importação de títulos"},
    {"mnuUtilExpTitulos", "frmUtilExpTitulos", "Exportação de títulos para banco de dados"},
    {"mnuUtilExpSacados", "frmUtilExpSacados", "Exportação de sacados para arquivo texto"},
    {"mnuMovManual", "frmmovimanual", "Movimentação Manual de Títulos"},
    {"mnuLiberaRemessa", "frmLiberaRemessa", "Liberação de Remessas", Pede::Codigo},
    {"mnuExcluRemRet", "frmExcluRemRet", "Exclusão de Remessa e Retorno"},
    {"mnuExcluSacados", "frmExcluSacados", "Exclusão Múltipla de Sacados"},
    {"mnuExcluTitulo", "frmExcluTitulo", "Exclusão de Títulos"},
    {"mnuAlteraCentralizador", "frmAltCentralizador", "Alteração de Cedente Centralizador", Pede::Codigo},
    {"mnuCopiaSeg", "frmCopiaSeg", "Geração de Cópia de Segurança"},
    {"mnuRestaurar", "frmDescCopia", "Restauração de Cópia de Segurança", Pede::Codigo},
    {"mnuLimpeza", "frmExcluir", "Exclusão de títulos"},
    {"mnuPrinter", "", "", Pede::Nada, Efeito::Nenhum},
    {"mnuJanela", "", "", Pede::Nada, Efeito::Nenhum},
    // Ajuda
    {"mnuAjudasISTEMA", "", "", Pede::Nada, Efeito::Documento},
    {"mnuSobre", "frmSobre", "Sobre o Cobrança TALVO", Pede::Modal},
};

// Entries whose windows are not in the program yet: they stay disabled (none now).
const QStringList kDesabilitadas{};

const char *kPromptDe(const char *menu)
{
    const QString m = QString::fromLatin1(menu);
    if (m == QLatin1String("mnuLiberaRemessa"))
        return "Informe a senha para Liberação de Remessas.";
    if (m == QLatin1String("mnuAlteraCentralizador"))
        return "Informe a senha para Alteração de Centralizador.";
    return "Informe a senha para restauração do arquivo de BACKUP.";
}

void processaFechamentos()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows of the program open now besides the main window: the children of
// the MDI area and the windows of their own (menus and the login window aside).
QList<QWidget *> janelasAbertas(const app::mdiPraxoCliente &principal)
{
    QList<QWidget *> janelas;
    for (QMdiSubWindow *sub : principal.areaMdi()->subWindowList())
        janelas << (sub->widget() ? sub->widget() : sub);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &principal && w->isVisible() && !janelas.contains(w) && !qobject_cast<QMenu *>(w))
            janelas << w;
    return janelas;
}

// "objectName \"caption\"" of each window, one per line.
QString nomes(const QList<QWidget *> &janelas)
{
    QStringList l;
    for (const QWidget *w : janelas)
        l << QStringLiteral("%1 \"%2\"").arg(w->objectName(), w->windowTitle());
    return l.join(QLatin1Char('\n'));
}

void fecha(QWidget *janela)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget()))
        sub->close();
    else
        janela->close();
}

// A clerk's day: the administrator logged in through the login window, the working
// cedente (the centralizer, with parameters, payer bank and its own transmission
// program) chosen through its window; payers and titles in several states.
struct Dia {
    Ambiente amb;
    app::mdiPraxoCliente *principal = nullptr;

    Dia()
    {
        sistema::DefineFormatoDataPrograma(QString());
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("filedelr.dll")); // the purge opens only with its clip
        amb.copiaEntregue(QStringLiteral("COBPRAXO_HELP.htm"));
        if (!esquema::AtualizaBase().foiFeito())
            qFatal("schema upgrade failed");
        Base base;
        base.cedente([](cedentes::Cedente &c) {
                c.centralizador = true;
                c.tipoAcesso = true;
                c.apliVan = QStringLiteral("/opt/van/transmite --lote");
            })
            .comParametros([](cedentes::ParametrosCedente &p) {
                p.bcoSacados = true;
                p.ultNossoNumero = QStringLiteral("100000000000002");
            })
            .sacado(QStringLiteral("S1"))
            .titulo(QStringLiteral("ABERTO"), Centavos(15000))
            .titulo(QStringLiteral("REMETIDO"), Centavos(2500),
                    [](titulos::Titulo &t) {
                        t.flagImp = true;
                        t.flagRem = true;
                        t.nossoNumero = QStringLiteral("100000000000001");
                    })
            .sacado(QStringLiteral("S2"))
            .titulo(QStringLiteral("PAGO"), Centavos(9990), [](titulos::Titulo &t) {
                t.flagImp = true;
                t.flagRem = true;
                t.flagRet = true;
                t.nossoNumero = QStringLiteral("100000000000002");
                t.codRet = titulos::kCodRetLiquidado;
            });
        base.cedente(); // another cedente, without parameters
        // The remittance that took REMETIDO and PAGO, and the return that paid PAGO.
        for (int linha = 1; linha <= 2; ++linha)
            insereLinha(QStringLiteral("tabRemessa"), {{"lcedeSeqCedente", 1},
                                                       {"sremeNumRemessa", "000001"},
                                                       {"lremeNOrdem", linha},
                                                       {"sremeDetalhe", QString(240, u' ')},
                                                       {"tremeDataRem", "2026-12-02"},
                                                       {"tremeHoraRem", "09:00"},
                                                       {"stituNumDoc", linha == 1 ? "REMETIDO" : "PAGO"}});
        insereLinha(QStringLiteral("tabRetorno"), {{"lcedeSeqCedente", 1},
                                                   {"sretoNumRetorno", "000001"},
                                                   {"lretoOrdem", 1},
                                                   {"lretoPar", 1},
                                                   {"sretoDetalhe", QString(240, u' ')},
                                                   {"tretoDataRet", "2026-12-10"},
                                                   {"tretoHoraRet", "08:00"},
                                                   {"tretoDtMov", "2026-12-09"},
                                                   {"lretoCedenteArquivo", 1}});
        amb.instalaQuillet();

        app::frmAcesso acesso;
        acesso.show();
        controle<QLineEdit>(&acesso, "txtUsuario")->setText(QStringLiteral("admin"));
        controle<QLineEdit>(&acesso, "txtSenha")->setText(QStringLiteral("admin"));
        controle<QPushButton>(&acesso, "cmdAcessar")->click();
        principal = app::mdiPraxoCliente::instancia();
        if (!principal)
            qFatal("login failed");
        principal->acao(QStringLiteral("mnuSelCedente"))->trigger();
        auto *cedentes = controle<QComboBox>(FilhaAberta<cedentes::ui::frmSelCedente>(), "cmbCedentes");
        cedentes->setCurrentIndex(cedentes->findText(QStringLiteral("100001"), Qt::MatchStartsWith));
        QTest::keyClick(cedentes, Qt::Key_Return);
        processaFechamentos();
    }
    ~Dia()
    {
        delete principal;
        sistema::DefineFormatoDataPrograma(QString());
    }
};

} // namespace

class TstEntradasMenu : public QObject {
    Q_OBJECT
private slots:
    void inventario();
    void entrada_data();
    void entrada();
};

// Every entry is in the table and enabled, or listed as disabled and is.
void TstEntradasMenu::inventario()
{
    Dia dia;
    QVERIFY(dia.amb.msg->mostradas.isEmpty());
    QCOMPARE(nomes(janelasAbertas(*dia.principal)), QString());
    QCOMPARE(dia.principal->painel(1), QStringLiteral("100001 - CEDENTE 1"));
    const QList<QAction *> acoes = FolhasDoMenu(dia.principal->menuBar());
    QStringList naTabela;
    for (const Entrada &e : kEntradas)
        naTabela << QString::fromLatin1(e.menu);
    QStringList desabilitadas = kDesabilitadas;
    QStringList faltas;
    for (QAction *a : std::as_const(acoes)) {
        const QString nome = a->objectName();
        // Enabled all the way up: the entry and every menu above it.
        bool habilitada = a->isEnabled();
        for (QMenu *m = qobject_cast<QMenu *>(a->parent()); m; m = qobject_cast<QMenu *>(m->parent()))
            habilitada = habilitada && m->menuAction()->isEnabled();
        if (naTabela.contains(nome) && !habilitada)
            faltas << nome + QStringLiteral(" has a row but is disabled");
        else if (desabilitadas.contains(nome) && habilitada)
            faltas << nome + QStringLiteral(" is enabled: give it a row");
        else if (!naTabela.contains(nome) && !desabilitadas.contains(nome))
            faltas << nome + QStringLiteral(" is in neither list");
        naTabela.removeAll(nome);
        desabilitadas.removeAll(nome);
    }
    for (const QString &n : naTabela + desabilitadas)
        faltas << n + QStringLiteral(" is no entry of the menus");
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral("; "))));
}

void TstEntradasMenu::entrada_data()
{
    QTest::addColumn<int>("linha");
    for (int i = 0; i < int(std::size(kEntradas)); ++i)
        QTest::newRow(kEntradas[i].menu) << i;
}

void TstEntradasMenu::entrada()
{
    QFETCH(int, linha);
    const Entrada &e = kEntradas[linha];
    Dia dia;
    Ambiente &amb = dia.amb;
    app::mdiPraxoCliente &principal = *dia.principal;
    QAction *acao = principal.acao(QString::fromLatin1(e.menu));
    QVERIFY(acao && acao->isEnabled());

    QStringList esperadas; // the boxes the entry shows: its questions only
    QString modal;         // "objectName \"caption\"" of the modal window it opened
    switch (e.pede) {
    case Pede::Nada: break;
    case Pede::Codigo:
        amb.msg->entradas.enqueue(QString::number(sistema::CodigoAcessoDoDia(QDate(2026, 12, 12))));
        esperadas << QString::fromUtf8(kPromptDe(e.menu));
        break;
    case Pede::Modal:
        amb.modais->respostas.enqueue([&](QDialog &d) {
            d.show(); // as its own loop would
            modal = QStringLiteral("%1 \"%2\"").arg(d.objectName(), d.windowTitle());
            return int(QDialog::Rejected);
        });
        break;
    case Pede::SairNao:
        amb.msg->respostas.enqueue(false);
        amb.msg->respostas.enqueue(false);
        esperadas << QStringLiteral("Deseja fazer cópia de segurança do Banco de Dados agora?")
                  << QStringLiteral("Deseja realmente sair do sistema?");
        break;
    }

    QVERIFY(!finaliza([&] { acao->trigger(); }));
    processaFechamentos();
    QCOMPARE(amb.msg->textos().join(QLatin1Char('\n')), esperadas.join(QLatin1Char('\n')));
    QVERIFY(amb.msg->respostas.isEmpty() && amb.msg->entradas.isEmpty() && amb.modais->respostas.isEmpty());

    const QString janela = QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(e.janela), QString::fromUtf8(e.legenda));
    const QList<QWidget *> abertas = janelasAbertas(principal);
    if (e.pede == Pede::Modal) {
        QCOMPARE(modal, janela);
        QCOMPARE(nomes(abertas), QString());
    } else if (e.efeito == Efeito::Janela) {
        QCOMPARE(nomes(abertas), janela);
        QVERIFY(abertas.first()->isVisible());
    } else {
        QCOMPARE(nomes(abertas), QString());
    }
    switch (e.efeito) {
    case Efeito::Documento:
        QCOMPARE(amb.shell->documentos, QStringList{amb.arquivo(QStringLiteral("COBPRAXO_HELP.htm"))});
        break;
    case Efeito::Programa:
        QCOMPARE(amb.shell->programas, QStringList{QStringLiteral("/opt/van/transmite")});
        QCOMPARE(amb.shell->argumentos, QList<QStringList>{QStringList{QStringLiteral("--lote")}});
        break;
    default: QVERIFY(amb.shell->documentos.isEmpty() && amb.shell->programas.isEmpty());
    }

    // Closing the window asks nothing and leaves no window behind.
    amb.msg->limpa();
    for (QWidget *w : abertas)
        fecha(w);
    processaFechamentos();
    QCOMPARE(nomes(janelasAbertas(principal)), QString());
    QCOMPARE(amb.msg->textos().join(QLatin1Char('\n')), QString());
    QVERIFY(principal.isVisible());
}

QTEST_MAIN(TstEntradasMenu)
#include "tst_entradasmenu.moc"
