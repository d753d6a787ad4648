// The clerk's keyboard in the windows: keys typed at a clerk's pace after a
// refused one, Esc in lookups and dialogs, Enter in the payer and guarantor
// lookups, option buttons clicked twice, the messages window over the main one.
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmAltCentralizador.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmMens.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmMovimentar.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "manutencao/ui/frmmovimanual.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmBcoSacadosMensagem.h"
#include "sistema/ui/frmMensagens.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/Escalar.h"
#include "support/Grades.h"
#include "support/Menus.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"
#include "support/TodasAsJanelas.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QWindow>
#include <QtTest>

#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The working cedente of the title tests with payer SAC1; the notice on
// discounts 2 and 3 switched off, as a clerk who answered it once has it.
void baseDeTitulos()
{
    QVERIFY(EscreveArquivo(CaminhoPrograma(QStringLiteral("Alerta.dat")), "1\r\n"));
    const SeqCedente seq = cedenteComParametros();
    // The delivery forms that start-up writes.
    const char *entregas[] = {"Cedente", "TALVO via correio", "TALVO via agência", "TALVO via e-mail"};
    for (int i = 0; i < 4; ++i)
        dados::exec(dados::base(), "INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?, ?)",
                    {QString::number(i), QString::fromUtf8(entregas[i])});
    Base().noCedente(seq).sacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
}

// The window in front, its box `nome` with the focus, as the clerk has it (the
// caller checks that the box took it).
QLineEdit *focaCaixa(QWidget *janela, const char *nome)
{
    QApplication::setActiveWindow(janela);
    auto *caixa = controle<QLineEdit>(janela, nome);
    caixa->setFocus();
    return caixa;
}

enum class Janela { Titulos, MensagensTitulo, Sacados, SerieSacado, MovimentoManual };

QWidget *abre(Janela j)
{
    switch (j) {
    case Janela::Titulos: return Filha<titulos::ui::frmCadTitulos>();
    case Janela::MensagensTitulo: {
        titulos::ui::frmCadTitulos *t = Filha<titulos::ui::frmCadTitulos>();
        controle<QPushButton>(t, "cmdMensagens")->click();
        return t;
    }
    case Janela::Sacados: return Filha<sacados::ui::frmCadSacado>();
    case Janela::SerieSacado: {
        sacados::ui::frmCadSacado *s = Filha<sacados::ui::frmCadSacado>();
        controle<QCheckBox>(s, "chkCadSerie")->setChecked(true);
        return s;
    }
    case Janela::MovimentoManual: return Filha<manutencao::ui::frmmovimanual>();
    }
    return nullptr;
}

struct CasoDigitacao {
    const char *nome;
    Janela janela;
    const char *caixa;
    const char *digitado; // as the clerk types it, key after key
    const char *texto;    // what the box holds then
    const char *aviso;    // the notice of the refused key ("" when no key was refused)
};

const std::vector<CasoDigitacao> kDigitacao = {
    {"valor do título com milhares", Janela::Titulos, "mskValDoc", "5.000,00", "5.000,00", ""},
    {"valor do título com ponto decimal", Janela::Titulos, "mskValDoc", "1234.5", "1234.5", ""},
    {"letra no valor do título", Janela::Titulos, "mskValDoc", "12x34,5", "1234,5",
     "Este campo aceita apenas NÚMEROS !"},
    {"abatimento com milhares", Janela::Titulos, "mskAbatimento", "1.000,50", "1.000,50", ""},
    {"% na mensagem do título", Janela::MensagensTitulo, "txtMens1", "Multa de 2% ao dia", "Multa de 2 ao dia",
     "Caracter inválido."},
    {"acento no nome do sacado", Janela::Sacados, "txtNomeRS", "João Silva", "Joo Silva", "Caracter inválido."},
    {"valor do sacado com milhares", Janela::SerieSacado, "mskValor", "1.234,56", "1.234,56", ""},
    {"valor pago com milhares", Janela::MovimentoManual, "mskVrPagto", "2.500,00", "2.500,00", ""},
};

// The windows that Esc closes: the lookups, the dialogs, the lists to look at.
enum class Fechavel {
    PesqGrupo,
    ConsSacado,
    ConsSacAval,
    ConsultaTitulos,
    SelCedente,
    PesqBcoSac,
    AltCentralizador,
    Movimentar,
    BcoSacadosMensagem,
    VisualizaRelatorio,
    PosCarteira,
    Mens,
    Mensagens
};

struct CasoEsc {
    const char *nome;
    Fechavel janela;
};

const std::vector<CasoEsc> kEsc = {
    {"consulta de grupos", Fechavel::PesqGrupo},
    {"consulta de sacados", Fechavel::ConsSacado},
    {"consulta de responsáveis", Fechavel::ConsSacAval},
    {"consulta de títulos", Fechavel::ConsultaTitulos},
    {"escolha do cedente", Fechavel::SelCedente},
    {"consulta de bancos de sacados", Fechavel::PesqBcoSac},
    {"troca de centralizador", Fechavel::AltCentralizador},
    {"instruções do título", Fechavel::Movimentar},
    {"ocorrência de erros", Fechavel::BcoSacadosMensagem},
    {"visualização de relatório", Fechavel::VisualizaRelatorio},
    {"posição da carteira", Fechavel::PosCarteira},
    {"mensagem", Fechavel::Mens},
    {"cadastramento de mensagens", Fechavel::Mensagens},
};

QWidget *abre(Fechavel j)
{
    switch (j) {
    case Fechavel::PesqGrupo: return Filha<sacados::ui::frmPesqGrupo>();
    case Fechavel::ConsSacado: return Filha<sacados::ui::frmConsSacado>();
    case Fechavel::ConsSacAval: return Filha<sacados::ui::frmConsSacAval>();
    case Fechavel::ConsultaTitulos: return Filha<manutencao::ui::frmConsultaTitulos>();
    case Fechavel::SelCedente: return Filha<cedentes::ui::frmSelCedente>();
    case Fechavel::PesqBcoSac: return Filha<solicitacoes::ui::frmPesqBcoSac>();
    case Fechavel::AltCentralizador: {
        auto *w = Unica<cedentes::ui::frmAltCentralizador>();
        AtivaFilha(w);
        return w;
    }
    case Fechavel::Movimentar: {
        auto *w = Unica<manutencao::ui::frmMovimentar>();
        w->show();
        return w;
    }
    case Fechavel::BcoSacadosMensagem: return Filha<sistema::ui::frmBcoSacadosMensagem>();
    case Fechavel::VisualizaRelatorio: return Filha<frmVisualizaRelatorio>();
    case Fechavel::PosCarteira: return Filha<manutencao::ui::frmPosCarteira>();
    case Fechavel::Mens: {
        auto *w = Unica<frmMens>();
        w->show();
        return w;
    }
    case Fechavel::Mensagens: {
        auto *w = Unica<sistema::ui::frmMensagens>();
        w->show();
        return w;
    }
    }
    return nullptr;
}

// "window.option" of each option of `janela` that a second click leaves unchosen,
// or that leaves its set with other than one option chosen.
QStringList opcoesQueSeDesfazem(QWidget *janela)
{
    QStringList faltas;
    for (QRadioButton *opcao : janela->findChildren<QRadioButton *>()) {
        if (!opcao->isVisibleTo(janela) || !opcao->isEnabled())
            continue;
        opcao->click();
        opcao->click();
        int escolhidas = 0;
        for (QRadioButton *irma : opcao->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            escolhidas += irma->isChecked() ? 1 : 0;
        if (!opcao->isChecked() || escolhidas != 1)
            faltas << QStringLiteral("%1.%2").arg(janela->objectName(), opcao->objectName());
    }
    return faltas;
}

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fechaPendentes(); }

    // A refused key never changes what the keys typed after it make: its notice
    // shows under the box, without a box that would take the keyboard, and the
    // focus stays in the box; the amounts take the point between thousands.
    void teclaRecusadaNaoMudaAsSeguintes_data() { LinhasDosCasos(kDigitacao); }
    void teclaRecusadaNaoMudaAsSeguintes()
    {
        QFETCH(int, i);
        const CasoDigitacao &caso = kDigitacao[i];
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        QWidget *janela = abre(caso.janela);
        QLineEdit *caixa = focaCaixa(janela, caso.caixa);
        QCOMPARE(QApplication::focusWidget(), caixa);
        caixa->clear();
        amb.msg->limpa();
        Escriturario escriturario(*amb.msg);
        escriturario.digita(QString::fromUtf8(caso.digitado));
        QCOMPARE(caixa->text(), QString::fromUtf8(caso.texto));
        QCOMPARE(QApplication::focusWidget(), caixa);
        QCOMPARE(AvisoDeTecla(), QString::fromUtf8(caso.aviso));
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }

    // The title's value as typed is the value saved: 5.000,00 is R$ 5.000,00, and
    // "1234.5" (a point where the comma goes) is refused on save, not R$ 1.234,00.
    void valorDigitadoEOValorGravado()
    {
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        j->CarregaSacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
        controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
        Escriturario escriturario(*amb.msg);
        focaCaixa(j, "mskValDoc");
        escriturario.digita(QStringLiteral("5.000,00"));
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Título gravado com sucesso!")});
        QCOMPARE(ValorGuardado(dados::escalar(
                     dados::base(), QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE stituNumDoc = ?"),
                     {QStringLiteral("00000000042")})),
                 std::optional(Centavos(500000)));

        amb.msg->limpa();
        j->CarregaSacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
        controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
        QLineEdit *valor = focaCaixa(j, "mskValDoc");
        escriturario.digita(QStringLiteral("1234.5"));
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Valor inválido: \"1234.5\".")});
        QCOMPARE(valor->text(), QStringLiteral("1234.5"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos")).toInt(), 1);
    }

    // Esc closes the lookups, the dialogs and the boleto messages' window, from
    // the box that has the focus.
    void escFechaConsultasEDialogos_data() { LinhasDosCasos(kEsc); }
    void escFechaConsultasEDialogos()
    {
        QFETCH(int, i);
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        QPointer<QWidget> janela = abre(kEsc[i].janela);
        QVERIFY(janela && janela->isVisible());
        QApplication::setActiveWindow(janela);
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == janela->window() ? foco : janela.data(), Qt::Key_Escape);
        fechaPendentes();
        QVERIFY(!janela || !janela->isVisible());
    }

    // Esc leaves a register as it is, with what was typed.
    void escNaoFechaCadastro()
    {
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        QLineEdit *valor = focaCaixa(j, "mskValDoc");
        Escriturario escriturario(*amb.msg);
        escriturario.digita(QStringLiteral("10,00"));
        QTest::keyClick(valor, Qt::Key_Escape);
        fechaPendentes();
        QCOMPARE(FilhaAberta<titulos::ui::frmCadTitulos>(), j);
        QVERIFY(j->isVisible());
        QCOMPARE(valor->text(), QStringLiteral("10,00"));
    }

    // Enter in the box of the criterion searches, in the payer and the guarantor lookups.
    void enterNaConsultaPesquisa()
    {
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        Base()
            .noCedente(SeqCedente(3))
            .sacado(QStringLiteral("SAC2"), QStringLiteral("CARLOS ALVES"))
            .sacado(QStringLiteral("SAC3"), QStringLiteral("CARLOS DIAS"))
            .avalista(QStringLiteral("MARIA AVALISTA"), QStringLiteral("52998224725"))
            .avalista(QStringLiteral("PEDRO FIADOR"), QStringLiteral("11144477735"));
        Escriturario escriturario(*amb.msg);

        sacados::ui::frmConsSacado *sacados = Filha<sacados::ui::frmConsSacado>();
        auto *gradeSacados = controle<QTableView>(sacados, "grdConsulta");
        controle<QRadioButton>(sacados, "optNome")->click();
        focaCaixa(sacados, "txtNome");
        escriturario.digita(QStringLiteral("CARLOS\r"));
        QCOMPARE(LinhasDaLista(gradeSacados), 2);
        QCOMPARE(TextoDaCelula(gradeSacados, 1, 2), QStringLiteral("CARLOS DIAS"));
        controle<QRadioButton>(sacados, "optCodigo")->click();
        focaCaixa(sacados, "txtCodInicial");
        escriturario.digita(QStringLiteral("SAC1\r"));
        QCOMPARE(LinhasDaLista(gradeSacados), 1);
        QCOMPARE(TextoDaCelula(gradeSacados, 0, 1).trimmed(), QStringLiteral("SAC1"));

        sacados::ui::frmConsSacAval *avalistas = Filha<sacados::ui::frmConsSacAval>();
        auto *gradeAvalistas = controle<QTableView>(avalistas, "grdConsulta");
        controle<QRadioButton>(avalistas, "optNome")->click();
        focaCaixa(avalistas, "txtNome");
        escriturario.digita(QStringLiteral("PE\r"));
        QCOMPARE(LinhasDaLista(gradeAvalistas), 1);
        QCOMPARE(TextoDaCelula(gradeAvalistas, 0, 1), QStringLiteral("PEDRO FIADOR"));
        controle<QRadioButton>(avalistas, "optCPF")->click();
        focaCaixa(avalistas, "mskCPF");
        escriturario.digita(QStringLiteral("52998224725\r"));
        QCOMPARE(LinhasDaLista(gradeAvalistas), 1);
        QCOMPARE(TextoDaCelula(gradeAvalistas, 0, 1), QStringLiteral("MARIA AVALISTA"));
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }

    // "Cadastramento de Mensagens" is a window of its own over the main window: a
    // dialog whose parent is the main window, which the window system keeps in
    // front of it (a plain window, even with a parent, is not: X11 marks only
    // dialogs, tools and the like as belonging to their parent).
    void mensagensSobreAPrincipal()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.show();
        principal.acao(QStringLiteral("mnuMensagens"))->trigger();
        sistema::ui::frmMensagens *m = FilhaAberta<sistema::ui::frmMensagens>();
        QVERIFY(m);
        QVERIFY(m->isVisible());
        QCOMPARE(m->windowType(), Qt::Dialog);
        QCOMPARE(m->parentWidget(), &principal);
        QVERIFY(m->windowHandle());
        QCOMPARE(m->windowHandle()->transientParent(), principal.windowHandle());
        QVERIFY(!m->isModal()); // the main window stays usable
        QVERIFY(!(m->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(m->windowTitle(), QStringLiteral("Cadastramento de Mensagens"));
    }

    // In every window, an option clicked a second time stays chosen, and its set
    // keeps one option chosen (sets that hold a frame with options of their own).
    void opcoesDeTodasAsJanelas()
    {
        Ambiente amb;
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("filedelr.dll")); // the purge opens only with its clip
        app::mdiPraxoCliente principal;
        principal.resize(1200, 900);
        principal.show();
        CedenteCompleto();
        QStringList vistas;
        QStringList faltas;
        const auto examina = [&](QWidget *j) {
            for (int i = 0; i < 4; ++i)
                amb.msg->respostas.enqueue(false); // an option that asks is answered No
            faltas << opcoesQueSeDesfazem(j);
            amb.msg->respostas.clear();
        };
        PercorreMenus(amb, principal, vistas, examina);
        Filha<sacados::ui::frmCadGrupo>()->Transferir();
        sacados::ui::frmPesqGrupo::Escolhe(nullptr, [](const sacados::GrupoSacado &) {});
        manutencao::ui::frmConsultaTitulos::Escolhe(nullptr, [](const manutencao::TituloEscolhido &) {});
        Filha<manutencao::ui::frmPosCarteira>();
        Unica<manutencao::ui::frmMovimentar>()->show();
        ExaminaNovas(principal, vistas, examina);
        for (const char *janela :
             {"frmconstitulo", "frmConsultaTitulos", "frmConsSacado", "frmExcluSacados", "frmImpBloq"})
            QVERIFY2(vistas.contains(QString::fromLatin1(janela)), janela);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(' ')));
    }
};

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
