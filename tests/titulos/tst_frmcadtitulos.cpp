// The title windows end to end: from the menu to the stored titles, loading,
// changing and deleting a title, the review list and the series window.
#include "app/mdiPraxoCliente.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/frmAlerta.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacado.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/Serie.h"
#include "titulos/ui/frmCadTitulos.h"
#include "titulos/ui/frmErroCPFCNPJ.h"
#include "titulos/ui/frmseriada.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Runs the deletions queued by deleteLater, since no event loop turns between the steps of a test.
// pesquisaRecusaSacadoIncompleto needs this so that FilhaAberta no longer finds the lookup window
// once it has closed itself.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The delivery forms that start-up writes.
void entregas()
{
    // Each description gets its position as its code, "0" to "3", so the loop bound of 4 must
    // match the array. CmbTitulos1 later shows the first entry as "Cedente" padded to 30
    // characters and then its code "0".
    const char *nomes[] = {"Cedente", "TALVO via correio", "TALVO via agência", "TALVO via e-mail"};
    for (int i = 0; i < 4; ++i)
        dados::exec(dados::base(), "INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?, ?)",
                    {QString::number(i), QString::fromUtf8(nomes[i])});
}

// Every test builds its data through this. It writes Alerta.dat with "1\r\n", so the notice on
// discounts 2 and 3 starts switched off. It also writes an empty bloq.dll beside the program, a
// cedente with the given parameter changes (none by default), the delivery forms and the payer
// SAC1. The sequence it returns is what Base().noCedente takes for the rows a test adds later.
SeqCedente base(const Ajuste<cedentes::ParametrosCedente> &parametros = {})
{
    // The notice on discounts 2 and 3 was switched off once.
    EscreveArquivo(CaminhoPrograma(QStringLiteral("Alerta.dat")), "1\r\n");
    // The generation clip beside the program (an empty one: the busy bar runs).
    EscreveArquivo(CaminhoPrograma(QStringLiteral("bloq.dll")), QByteArray());
    const SeqCedente seq = cedenteComParametros(parametros);
    entregas();
    // SAC1 is the payer the tests load into txtSacado. It shows there as its code padded with
    // spaces, then "- " and the name, and it is stored padded with spaces in ssacaCodSacado.
    Base().noCedente(seq).sacado("SAC1", "SACADO UM");
    return seq;
}

// Short forms for the line edits the tests fill and read by object name.
QLineEdit *caixa(QWidget *j, const char *nome) { return controle<QLineEdit>(j, nome); }
QString texto(QWidget *j, const char *nome) { return controle<QLineEdit>(j, nome)->text(); }

// Reads the stored row of one title of cedente 3 by its seu número (stituNumDoc). The tests then
// compare raw columns: dates as ISO text, amounts through ValorGuardado. The fixed 3 assumes
// base() creates the cedente with sequence 3, as seusNumeros(SeqCedente(3)) in carneNaJanela also
// does.
QSqlRecord titulo(const QString &seu)
{
    return *dados::registro(dados::base(), "SELECT * FROM tabTitulos WHERE lcedeSeqCedente = 3 AND stituNumDoc = ?",
                            {seu});
}

// Closes every top-level window and then runs the queued deletions. Without the second step a
// window from one test could still be found as an open child in the next.
void fechaTudo()
{
    for (QWidget *t : QApplication::topLevelWidgets())
        t->close();
    fechaPendentes();
}

} // namespace

// Each test function sets up its own Ambiente and bases, drives the real windows through their
// slots and controls, and then checks two things: the messages recorded in amb.msg and the rows in
// the database. The answers queued in amb.msg->respostas and amb.modais->respostas play the user's
// replies. They are taken in the order they are queued, so each test queues exactly as many as the
// questions and dialogs it expects.
class TstFrmCadTitulos : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function, so no window outlives the Ambiente that opened
    // its bases.
    void cleanup() { fechaTudo(); }

    void menusAbremAsJanelas()
    {
        Ambiente amb;
        // The bases must be open before base(), because base() writes its rows through
        // dados::base().
        amb.abreBases();
        base();
        app::mdiPraxoCliente principal;
        principal.habilitaMenusCedente({});
        // trigger runs the action's slot at once, so the MDI child already exists when FilhaAberta
        // looks for it.
        principal.acao(QStringLiteral("mnuTituloscarnes"))->trigger();
        titulos::ui::frmCadTitulos *j = FilhaAberta<titulos::ui::frmCadTitulos>();
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Cadastro de Títulos"));
        // Instructions and the title lookup open their windows.
        QVERIFY(controle<QPushButton>(j, "cmdMovimentar")->isEnabled());
        QVERIFY(controle<QPushButton>(j, "cmdPesquisar")->isEnabled());
        principal.acao(QStringLiteral("mnuSerie"))->trigger();
        titulos::ui::frmseriada *s = FilhaAberta<titulos::ui::frmseriada>();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Emissão Seriada de Títulos"));
        // Series codes start at index 1 of this combo, as serieNaJanela shows, so a count of 1
        // means no payer has a series yet.
        QCOMPARE(controle<QComboBox>(s, "txtCodSerie")->count(), 1);
        // Opening either window shows no message at all.
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // On a 1024x768 screen the window lies inside the main window, with its messages
    // panel open too, every control whole; the value box shows the largest amount of
    // its ten digits whole.
    void cabeNaTela()
    {
        Ambiente amb;
        amb.abreBases();
        base();
        app::mdiPraxoCliente principal;
        // The main window on a 1024x768 screen, less a task bar and its own title bar.
        principal.resize(1024, 768 - 30 - 30);
        principal.show();
        // Waits until the window is really shown, so the MDI area and its viewport have their
        // final sizes before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        principal.habilitaMenusCedente({});
        principal.acao(QStringLiteral("mnuTituloscarnes"))->trigger();
        titulos::ui::frmCadTitulos *j = FilhaAberta<titulos::ui::frmCadTitulos>();
        // The window sits inside a QMdiSubWindow frame. It is the frame's geometry that must fit
        // the MDI viewport.
        auto *moldura = qobject_cast<QMdiSubWindow *>(j->parentWidget());
        QVERIFY(moldura);
        // The viewport's rect starts at 0,0. Subwindow geometry is given in the viewport's
        // coordinates, so contains() compares like with like.
        const QRect area = principal.areaMdi()->viewport()->rect();
        // First pass is the window as opened. The second pass clicks cmdMensagens once, and the
        // panel stays open for the checks that follow.
        for (bool mensagens : {false, true}) {
            if (mensagens)
                controle<QPushButton>(j, "cmdMensagens")->click();
            QCOMPARE(controle<QWidget>(j, "fraMensRecSac")->isVisible(), mensagens);
            QCoreApplication::processEvents();
            (void)moldura->grab(); // laid out as it is drawn
            // Keeps a picture of each state for inspection, named by whether the messages panel is
            // open.
            GuardaImagem(moldura, QStringLiteral("frmCadTitulos-%1").arg(mensagens ? "mensagens" : "inicio"));
            QVERIFY2(area.contains(moldura->geometry()), qPrintable(QStringLiteral("%1x%2 em %3x%4")
                                                                        .arg(moldura->width())
                                                                        .arg(moldura->height())
                                                                        .arg(area.width())
                                                                        .arg(area.height())));
            // ControlesCortados lists the controls that are not shown whole. The failure message
            // names them one per line.
            const QStringList cortados = ControlesCortados(j);
            QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
        }
        QLineEdit *valor = caixa(j, "mskValDoc");
        // Ten digits with their separators; the text must come back unchanged, so nothing is cut
        // or rejected.
        valor->setText(QStringLiteral("99.999.999,99"));
        QCOMPARE(valor->text(), QStringLiteral("99.999.999,99"));
        QStyleOptionFrame opcao;
        opcao.initFrom(valor);
        opcao.rect = valor->rect();
        // The area left for text once the frame and the style's margins are taken out of the box.
        const QRect campo = valor->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, valor);
        // The text's width plus 4 pixels must fit that area. On failure the message gives the
        // available width first and the needed width second.
        QVERIFY2(valor->fontMetrics().horizontalAdvance(valor->text()) + 4 <= campo.width(),
                 qPrintable(QStringLiteral("%1 px para %2 px")
                                .arg(campo.width())
                                .arg(valor->fontMetrics().horizontalAdvance(valor->text()))));
    }

    void padroesEDerivados()
    {
        Ambiente amb;
        amb.abreBases();
        base();
        // Filha opens the window directly, without the main window or its menus.
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        QCOMPARE(controle<QLabel>(j, "lblLocalPgto")->text(),
                 QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
        QCOMPARE(texto(j, "txtCedente"), QStringLiteral("EMPRESA TESTE"));
        // The proposal is one past the cedente's last seu número. Saving 42 later makes 42 the
        // last one, and 43 is proposed next.
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("00000000042"));
        QCOMPARE(texto(j, "txtAgCodCed"), QStringLiteral("0123/000003-5"));
        QCOMPARE(texto(j, "TxtConsNossoNro"), QStringLiteral("24"));
        QCOMPARE(texto(j, "txtMens5"), QStringLiteral("FICHA 1"));
        // The document date starts as today in the test environment; grupoPerguntaUmaVez treats
        // 11/12/2026 as yesterday.
        QCOMPARE(texto(j, "mskDataDoc"), QStringLiteral("12/12/2026"));
        QCOMPARE(controle<QComboBox>(j, "cmbEspecie")->currentText(), QStringLiteral("02-DM "));
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos0")->currentText(), QStringLiteral("Sem Registro"));
        // The delivery entries show the description padded to 30 characters followed by its code.
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos1")->currentText(),
                 QStringLiteral("Cedente").leftJustified(30) + u'0');
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos2")->currentText(), QStringLiteral("Devolução"));
        // With "Sem Registro" the instruction stays on Devolução and cannot be changed.
        QVERIFY(!controle<QComboBox>(j, "CmbTitulos2")->isEnabled());
        QCOMPARE(controle<QLabel>(j, "Label7")->text(), QStringLiteral("Não receber após:"));
        QCOMPARE(texto(j, "txtDias"), QStringLiteral("30"));
        QCOMPARE(controle<QComboBox>(j, "cmbtipoBloqueto")->currentText(), QStringLiteral("02-Padrão TALVO"));
        // isVisibleTo checks visibility against the window itself, which never appears on screen
        // in this test.
        QVERIFY(!controle<QLabel>(j, "lbljurosTALVO")->isVisibleTo(j));
        // The nosso-número prefix follows the modality and the delivery the clerk chooses.
        controle<QComboBox>(j, "CmbTitulos0")->setCurrentIndex(1);
        QCOMPARE(texto(j, "TxtConsNossoNro"), QStringLiteral("14"));
        controle<QComboBox>(j, "CmbTitulos1")->setCurrentIndex(1);
        QCOMPARE(texto(j, "TxtConsNossoNro"), QStringLiteral("11"));
        controle<QComboBox>(j, "CmbTitulos0")->setCurrentIndex(0);
        controle<QComboBox>(j, "CmbTitulos1")->setCurrentIndex(0);
        QCOMPARE(texto(j, "TxtConsNossoNro"), QStringLiteral("24"));

        // Value and due date derive discounts, fine and interest.
        caixa(j, "mskValDoc")->setText("1000,00");
        caixa(j, "mskDtVcto")->setText("20/05/2027");
        QCOMPARE(texto(j, "mskValDesc"), QStringLiteral("20,00"));
        QCOMPARE(texto(j, "mskValDesc2"), QStringLiteral("10,00"));
        QCOMPARE(texto(j, "mskValDesc3"), QString());
        QCOMPARE(texto(j, "mskValMulta"), QStringLiteral("20,00"));
        QCOMPARE(texto(j, "mskJuros"), QStringLiteral("5,00"));
        QCOMPARE(texto(j, "mskDtDesc"), QStringLiteral("10/05/2027"));
        QCOMPARE(texto(j, "mskDtDesc2"), QStringLiteral("15/05/2027"));
        QCOMPARE(texto(j, "mskDtDesc3"), QStringLiteral("20/05/2027")); // no days before the due date
        QCOMPARE(texto(j, "mskDtMulta"), QStringLiteral("21/05/2027"));

        // Modality and instruction rules.
        controle<QComboBox>(j, "CmbTitulos0")->setCurrentIndex(1);
        QVERIFY(controle<QComboBox>(j, "CmbTitulos2")->isEnabled());
        QVERIFY(!controle<QComboBox>(j, "cmbtipoBloqueto")->isEnabled());
        // Choosing protest relabels the days box and proposes 5. A max length of 2 caps the days
        // at 99.
        controle<QComboBox>(j, "CmbTitulos2")->setCurrentIndex(1);
        QCOMPARE(controle<QLabel>(j, "Label7")->text(), QStringLiteral("  Protestar após:"));
        QCOMPARE(texto(j, "txtDias"), QStringLiteral("5"));
        QCOMPARE(caixa(j, "txtDias")->maxLength(), 2);

        // Generation modes.
        j->MudaModo(titulos::Modo::Carne);
        QVERIFY(caixa(j, "txtNParc")->isEnabled());
        QCOMPARE(caixa(j, "txtNumDoc")->maxLength(), 7);
        QVERIFY(texto(j, "txtNumDoc").isEmpty());
        QVERIFY(!controle<QRadioButton>(j, "optAVIsta")->isEnabled());
        QVERIFY(controle<QRadioButton>(j, "optProximoDia")->isChecked());
        QVERIFY(!controle<QComboBox>(j, "cmbtipoBloqueto")->isEnabled());
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos0")->currentText(), QStringLiteral("Sem Registro"));
        // Ticking chkParc locks the interval box.
        controle<QCheckBox>(j, "chkParc")->click();
        QVERIFY(!caixa(j, "txtIntervalo")->isEnabled());
        // Group mode keeps the 7-character limit and locks the nosso número box.
        j->MudaModo(titulos::Modo::Grupo);
        QVERIFY(!caixa(j, "txtNossoNumero")->isEnabled());
        QCOMPARE(caixa(j, "txtNumDoc")->maxLength(), 7);

        // The receipt panel: "Voltar" brings the lines back.
        j->Mensagens();
        QVERIFY(controle<QWidget>(j, "fraMensRecSac")->isVisibleTo(j));
        caixa(j, "txtMens1")->setText("OUTRA");
        j->VoltaMensagens();
        QCOMPARE(texto(j, "txtMens1"), QStringLiteral("REC 1"));
        QVERIFY(!controle<QWidget>(j, "fraMensRecSac")->isVisibleTo(j));
        // With the second bloqueto type, Mensagens only points to the messages menu and leaves the
        // panel hidden.
        controle<QComboBox>(j, "cmbtipoBloqueto")->setCurrentIndex(1);
        j->Mensagens();
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("As mensagens para os modelos de bloqueto 10 e 11 estão disponíveis no "
                                "menu Cadastros->Mensagens!"));
        QVERIFY(!controle<QWidget>(j, "fraMensRecSac")->isVisibleTo(j));
    }

    void gravaCarregaAlteraExclui()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        // CarregaSacado fills the payer box the way a choice from the payer lookup does.
        j->CarregaSacado("SAC1", "SACADO UM");
        QCOMPARE(texto(j, "txtSacado"), QStringLiteral("SAC1            - SACADO UM"));
        caixa(j, "mskDtVcto")->setText("10/01/2027");
        caixa(j, "mskValDoc")->setText("1000,00");
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Título gravado com sucesso!"});
        QSqlRecord t = titulo("00000000042");
        QCOMPARE(t.value("ssacaCodSacado").toString(), QStringLiteral("SAC1           "));
        // 1000,00 is stored as 100000 centavos. The fine of 20,00 and the interest of 5,00 are
        // derived as in padroesEDerivados.
        QCOMPARE(ValorGuardado(t.value("dtituValDoc")), std::optional(Centavos(100000)));
        // The first discount date is ten days before the due date of 10/01/2027, which is
        // 2026-12-31.
        QCOMPARE(t.value("ttituDtDesc").toString(), QStringLiteral("2026-12-31"));
        QCOMPARE(ValorGuardado(t.value("dtituValMulta")), std::optional(Centavos(2000)));
        QCOMPARE(ValorGuardado(t.value("dtituValJuros")), std::optional(Centavos(500)));
        QCOMPARE(t.value("stituNossoNum").toString(), QStringLiteral("0"));
        // Raw: the title's school data, as the special-models window keeps it.
        dados::exec(dados::base(), "INSERT INTO tabEscolas (CodCedente, SeuNumero) VALUES (3, '00000000042')");
        // The window is cleared and proposes the next number of the sequence.
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("00000000043"));
        QVERIFY(texto(j, "txtSacado").isEmpty());

        // Loading it back, from a carnê mode: individual entry and the stored values.
        Base().noCedente(seq).alteraTitulo(QStringLiteral("00000000042"), [](titulos::Titulo &t) {
            t.valorDesc[0] = Centavos(3000);
            t.dtDesc[0] = QDate(2026, 12, 20);
            t.tpFEnt = 2;
        });
        j->MudaModo(titulos::Modo::Carne);
        // Loading a single title while in carnê mode switches the window back to individual entry.
        j->CarregaTitulo("00000000042");
        QVERIFY(controle<QRadioButton>(j, "optIndividual")->isChecked());
        QCOMPARE(texto(j, "txtSacado"), QStringLiteral("SAC1            - SACADO UM"));
        QCOMPARE(texto(j, "mskDtVcto"), QStringLiteral("10/01/2027"));
        // Loaded amounts come back with thousands separators.
        QCOMPARE(texto(j, "mskValDoc"), QStringLiteral("1.000,00"));
        QCOMPARE(texto(j, "mskValDesc"), QStringLiteral("30,00"));
        QCOMPARE(texto(j, "mskDtDesc"), QStringLiteral("20/12/2026"));
        QCOMPARE(texto(j, "mskValDesc2"), QStringLiteral("10,00"));
        // Discount 2 keeps 10,00 five days before the due date, as derived at the first save.
        // Discount 3 was stored as zero and now shows "0,00" rather than an empty box.
        QCOMPARE(texto(j, "mskDtDesc2"), QStringLiteral("05/01/2027"));
        QCOMPARE(texto(j, "mskValDesc3"), QStringLiteral("0,00"));
        QCOMPARE(texto(j, "txtNossoNumero"), QStringLiteral("0"));
        // The prefix changes with the loaded delivery, "21" here against "24" for the first
        // delivery.
        QCOMPARE(texto(j, "TxtConsNossoNro"), QStringLiteral("21"));
        QCOMPARE(texto(j, "txtDias"), QStringLiteral("30"));
        // Delivery code 2 selects index 2 of the combo.
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos1")->currentIndex(), 2);

        // The notice on discounts 2 and 3: shown while Alerta.dat allows it; its box's
        // answer is kept.
        QFile::remove(CaminhoPrograma(QStringLiteral("Alerta.dat")));
        QString aviso;
        // Handles the notice dialog. It records the text, ticks chkMensagem so the notice stays
        // off from then on, and closes the dialog with OK.
        amb.modais->respostas.enqueue([&](QDialog &d) {
            auto &alerta = static_cast<frmAlerta &>(d);
            aviso = alerta.mensagem();
            controle<QCheckBox>(&alerta, "chkMensagem")->setChecked(true);
            controle<QPushButton>(&alerta, "cmdOk")->click();
            return int(QDialog::Accepted);
        });

        // Changed and saved again after the question.
        caixa(j, "mskValDoc")->setText("1.500,00");
        caixa(j, "mskValDesc")->setText("30,00");
        amb.msg->limpa();
        // Answers Yes to the question about a seu número that already exists for this cedente.
        // Without this answer the save would not replace the stored title.
        amb.msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(amb.msg->textos(), (QStringList{"Título com mesmo Seu Número para este Cedente. Deseja alterá-lo?",
                                                 "Título gravado com sucesso!"}));
        QCOMPARE(ValorGuardado(titulo("00000000042").value("dtituValDoc")), std::optional(Centavos(150000)));
        QCOMPARE(aviso, QStringLiteral("Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos "
                                       "Pré-Impressos Matriciais."));
        // Ticking the box writes Alerta.dat back with the same "1\r\n" that base() writes.
        QCOMPARE(ConteudoDoArquivo(CaminhoPrograma(QStringLiteral("Alerta.dat"))), QByteArray("1\r\n"));
        // The existing title is replaced, not written a second time.
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 1);

        // Deleted with its special-model rows.
        amb.msg->limpa();
        caixa(j, "txtNumDoc")->setText("00000000042");
        // Yes to the confirmation; the title and its tabEscolas row both go.
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->textos(),
                 (QStringList{"Confirma exclusão do título selecionado?", "Título excluído com sucesso."}));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        QCOMPARE(conta("SELECT count(*) FROM tabEscolas"), 0);
        // The deletion is logged with the title's number in its text.
        QCOMPARE(atividadesComTexto(), QStringList{"84|Exclusão de Título: 00000000042"});
        amb.msg->limpa();
        caixa(j, "txtNumDoc")->setText("00000000042");
        // No answer is queued this time. The only message is "not found", so the search comes
        // before the confirmation question.
        j->Excluir();
        QCOMPARE(amb.msg->textos(), QStringList{"Título não encontrado na base de dados!"});
        Q_UNUSED(seq);
    }

    // The sequence moved after the window read it (another station saved 45): the
    // save is refused with the number stored now and writes nothing; saved again,
    // the title goes in and its number becomes the last one, lower as it is.
    void seuNumeroAlteradoNoMeioTempo()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("00000000042"));
        j->CarregaSacado("SAC1", "SACADO UM");
        caixa(j, "mskDtVcto")->setText("10/01/2027");
        caixa(j, "mskValDoc")->setText("1000,00");
        // Another workstation saves titles 42 to 45 meanwhile.
        Base().noCedente(seq).alteraParametros(
            [](cedentes::ParametrosCedente &p) { p.ultSeuNumero = QStringLiteral("00000000045"); });
        // The save is refused before writing. The stored last number stays 45, the fields are kept
        // and the focus goes to the number box.
        j->Gravar();
        QCOMPARE(amb.msg->textos(),
                 QStringList{"O último Seu Número do cedente foi alterado enquanto a janela estava aberta: agora é "
                             "00000000045.\rNenhum título foi gravado. Confira o Seu Número e grave novamente."});
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        QCOMPARE(dados::escalar(dados::base(), "SELECT spaceUltSeuNum FROM tabParCedente WHERE lcedeSeqCedente = 3")
                     .toString(),
                 QStringLiteral("00000000045"));
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("00000000042")); // the fields stay for a second look
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(caixa(j, "txtNumDoc")));

        amb.msg->limpa();
        // The same 42 now goes in, so the refusal updated the number the window compares against.
        // The last number becomes 42, below the 45 it replaced, and 43 is proposed next.
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Título gravado com sucesso!"});
        QCOMPARE(titulo("00000000042").value("ssacaCodSacado").toString(), QStringLiteral("SAC1           "));
        QCOMPARE(dados::escalar(dados::base(), "SELECT spaceUltSeuNum FROM tabParCedente WHERE lcedeSeqCedente = 3")
                     .toString(),
                 QStringLiteral("00000000042"));
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("00000000043"));
    }

    void previaDaRemessaAbreOTitulo()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        // A title T7 for SAC1 that the preview row points to.
        Base().noCedente(seq).tituloNu("T7", "SAC1");
        remessa::ui::frmGeraRemessa *r = Filha<remessa::ui::frmGeraRemessa>();
        QTableView *g = controle<QTableView>(r, "grdEspelho");
        // Two rows of the preview: a title's, and an item's without seu número.
        ListaDe(g)->define(LinhasRelatorio{{QStringLiteral("T7")}, {QStringLiteral(" ")}});
        // Double-clicking the blank row opens no title window.
        DuploCliqueNaCelula(g, 1, 1); // a row without title: nothing opens
        QVERIFY(!FilhaAberta<titulos::ui::frmCadTitulos>());
        // Double-clicking the first row opens the title window with T7 and its payer loaded.
        DuploCliqueNaCelula(g, 0, 1);
        titulos::ui::frmCadTitulos *j = FilhaAberta<titulos::ui::frmCadTitulos>();
        QVERIFY(j);
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("T7"));
        QCOMPARE(texto(j, "txtSacado"), QStringLiteral("SAC1            - SACADO UM"));
    }

    void tituloAntigoFicaTravado()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        // A registered title with a confirmed entry and a nosso número of 19 digits.
        Base().noCedente(seq).tituloNu("ANTIGO", "SAC1", titulos::kCodRetEntradaConfirmada, [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("1234567890123456789");
            t.tpCart = titulos::kRegistrada;
        });
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        caixa(j, "txtNumDoc")->setText("ANTIGO");
        // Leaving the number box loads the title. Because this one is in the old pattern, it is
        // shown locked and a message explains why.
        j->SaiNumDoc();
        QCOMPARE(amb.msg->textos(), QStringList{"Título no padrão antigo. Não pode ser alterado!"});
        // The 19 digits show as the first 18, a "-" and the last digit. The box is read-only and
        // the prefix box is emptied.
        QCOMPARE(texto(j, "txtNossoNumero"), QStringLiteral("123456789012345678-9"));
        QVERIFY(caixa(j, "txtNossoNumero")->isReadOnly());
        QVERIFY(texto(j, "TxtConsNossoNro").isEmpty());
        // Nothing found: nothing changes.
        caixa(j, "txtNumDoc")->setText("NENHUM");
        // A number that matches no title leaves the boxes as the previous load set them.
        j->SaiNumDoc();
        QCOMPARE(texto(j, "txtNossoNumero"), QStringLiteral("123456789012345678-9"));
    }

    void carneNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        base();
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        j->MudaModo(titulos::Modo::Carne);
        j->CarregaSacado("SAC1", "SACADO UM");
        caixa(j, "txtNumDoc")->setText("CARNE");
        caixa(j, "txtNParc")->setText("3");
        caixa(j, "txtIntervalo")->setText("30");
        caixa(j, "mskDtVcto")->setText("10/01/2027");
        caixa(j, "mskValDoc")->setText("100,00");
        // Yes to the warning that the run may take long; without it nothing is generated.
        amb.msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(amb.msg->textos(), (QStringList{"Atenção este processo pode demorar!\rDeseja continuar?",
                                                 "Foram gerados 3 títulos para este carnê!"}));
        // Each parcel gets the typed number, a "/" and its three-digit order.
        QCOMPARE(seusNumeros(SeqCedente(3)), (QStringList{"CARNE/001", "CARNE/002", "CARNE/003"}));
        // The parcels fall 30 days apart from 10/01/2027. The second is due 09/02/2027, and the
        // third 60 days after the first, on 2027-03-11.
        QCOMPARE(titulo("CARNE/003").value("ttituDtVcto").toString(), QStringLiteral("2027-03-11"));
        QVERIFY(texto(j, "txtNumDoc").isEmpty());
    }

    // A group due yesterday: the question is asked once for all its payers, before
    // anything is written; No keeps the window as it was, the focus on the due date.
    void grupoPerguntaUmaVez()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        Base()
            .noCedente(seq)
            .grupo("G1", "GRUPO UM")
            .sacado("A1", "PRIMEIRO", noGrupo("G1"))
            .sacado("A2", "SEGUNDO", noGrupo("G1"))
            .sacado("A3", "TERCEIRO", noGrupo("G1"));
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        j->MudaModo(titulos::Modo::Grupo);
        const QString demora = QStringLiteral("Atenção este processo pode demorar!\rDeseja continuar?");
        const QString vencida = QStringLiteral("Data já vencida. Confirma geração do título?");
        // The same input is saved twice. The first time No is given to the overdue question, then
        // the loop runs again with Yes.
        for (bool sim : {false, true}) {
            j->CarregaGrupo("G1", "GRUPO UM");
            caixa(j, "txtNumDoc")->setText("BASE");
            caixa(j, "mskDataDoc")->setText("11/12/2026");
            caixa(j, "mskDtVcto")->setText("11/12/2026");
            caixa(j, "mskValDoc")->setText("100,00");
            amb.msg->limpa();
            // Two answers per pass: Yes to the "may take long" warning, then sim to the overdue
            // question. The messages then show the overdue question asked once for three payers.
            amb.msg->respostas << true << sim;
            j->Gravar();
            if (!sim) {
                // With No nothing is written, the typed fields stay and the focus goes to the due
                // date.
                QCOMPARE(amb.msg->textos(), (QStringList{demora, vencida}));
                QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
                QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("BASE"));
                QCOMPARE(j->focusWidget(), static_cast<QWidget *>(caixa(j, "mskDtVcto")));
                continue;
            }
            // Group numbers are the typed base followed by four digits counted from 0000. The
            // message gives the count padded to four digits.
            QCOMPARE(amb.msg->textos(), (QStringList{demora, vencida, "Foram gravados 0003 titulos para este grupo!"}));
            QCOMPARE(seusNumeros(seq), (QStringList{"BASE0000", "BASE0001", "BASE0002"}));
            // The due date is kept as typed even though it is already past.
            QCOMPARE(titulo("BASE0001").value("ttituDtVcto").toString(), QStringLiteral("2026-12-11"));
            QVERIFY(texto(j, "txtSacado").isEmpty());
        }
    }

    void grupoComProtestoEListaDeRevisao()
    {
        Ambiente amb;
        amb.abreBases();
        // A cedente that protests, so group saves first show the payer review list.
        const SeqCedente seq = base([](cedentes::ParametrosCedente &p) { p.protesto = true; });
        grupoDeTres(seq);
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        j->MudaModo(titulos::Modo::Grupo);
        // Sem Registro with the cedente's protest.
        QCOMPARE(controle<QComboBox>(j, "CmbTitulos2")->currentText(), QStringLiteral("Protesto"));
        j->CarregaGrupo("G1", "GRUPO UM");
        caixa(j, "txtNumDoc")->setText("BASE");
        caixa(j, "mskDtVcto")->setText("10/01/2027");
        caixa(j, "mskValDoc")->setText("100,00");
        // The list: every payer with its group seu número, the one without CPF/CNPJ marked.
        QStringList vistas;
        // Handles the review list. It reads code, seu número and the problem column of each row,
        // then the colours of the second row, then the title count before confirming. All of this
        // is collected into vistas and compared below.
        amb.modais->respostas.enqueue([&](QDialog &d) {
            auto &lista = static_cast<titulos::ui::frmErroCPFCNPJ &>(d);
            QTableView *g = controle<QTableView>(&lista, "grdtitulos");
            for (int r = 0; r < LinhasDaLista(g); ++r)
                vistas << TextoDaCelula(g, r, 2) + u' ' + TextoDaCelula(g, r, 3) + u' ' + TextoDaCelula(g, r, 5);
            const QModelIndex marcada = g->model()->index(1, 1);
            vistas << marcada.data(Qt::ForegroundRole).value<QBrush>().color().name() + u' ' +
                          marcada.data(Qt::BackgroundRole).value<QBrush>().color().name();
            // Nothing is written before the confirmation.
            vistas << QString::number(conta("SELECT count(*) FROM tabTitulos"));
            lista.Confirmar();
            return int(QDialog::Accepted);
        });
        amb.msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(amb.modais->abertos, QStringList{"Lista de sacados"});
        QCOMPARE(vistas, (QStringList{"A1 BASE0000 ", "A2 BASE0001 CPF/CNPJ não cadastrado", "A3 BASE0002 ",
                                      "#ff0000 #ffffc0", "0"}));
        QCOMPARE(amb.msg->textos(), (QStringList{"Atenção este processo pode demorar!\rDeseja continuar?",
                                                 "Foram gravados 0002 titulos para este grupo!"}));
        // A2 gets no title, and its number BASE0001 is not given to anyone else.
        QCOMPARE(seusNumeros(seq), (QStringList{"BASE0000", "BASE0002"}));
        QVERIFY(texto(j, "txtSacado").isEmpty());

        // A click on a row opens the payer and writes nothing.
        dados::exec(dados::base(), "DELETE FROM tabTitulos");
        j->CarregaGrupo("G1", "GRUPO UM");
        caixa(j, "txtNumDoc")->setText("BASE");
        caixa(j, "mskDtVcto")->setText("10/01/2027");
        caixa(j, "mskValDoc")->setText("100,00");
        amb.msg->respostas.enqueue(true);
        // This time the list is not confirmed: clicking the second row opens that payer's register
        // and closes the list as rejected.
        amb.modais->respostas.enqueue([](QDialog &d) {
            static_cast<titulos::ui::frmErroCPFCNPJ &>(d).ClicaLinha(1);
            return int(QDialog::Rejected);
        });
        j->Gravar();
        sacados::ui::frmCadSacado *s = FilhaAberta<sacados::ui::frmCadSacado>();
        QVERIFY(s);
        QCOMPARE(texto(s, "txtCodigo"), QStringLiteral("A2"));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        // Rejecting the list writes nothing and leaves the typed fields in place.
        QCOMPARE(texto(j, "txtNumDoc"), QStringLiteral("BASE")); // the window keeps its contents
    }

    void serieNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        // Two payers of series 7, due on day 31 with 100,00 each. P2's CPF is all zeros, which is
        // why the protest run later drops it.
        for (const char *c : {"P1", "P2"}) {
            Base().noCedente(seq).sacado(c, QStringLiteral("SACADO ") + c, [&](sacados::Sacado &s) {
                s.endereco = "RUA A";
                s.cpfCnpj = c == QLatin1String("P2") ? "00000000000" : "52998224725";
                s.codSerie = 7;
                s.dia = 31;
                s.valor = Centavos(10000);
            });
        }
        titulos::ui::frmseriada *s = Filha<titulos::ui::frmseriada>();
        QCOMPARE(controle<QComboBox>(s, "txtCodSerie")->itemText(1), QStringLiteral("7"));
        controle<QComboBox>(s, "txtCodSerie")->setCurrentIndex(1);
        caixa(s, "txtSeuNumero")->setText("AB");
        caixa(s, "txtMesAno")->setText("04/2027");
        // The 10 in txtAtu raises each value by ten percent: 100,00 becomes 110,00.
        caixa(s, "txtAtu")->setText("10");
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Foram criados :2 títulos para esta série!"});
        QTableView *g = controle<QTableView>(s, "GridGerado");
        QCOMPARE(LinhasDaLista(g), 2);
        // Series numbers are the typed prefix, "S" and a three-digit order; the second payer gets
        // S002.
        QCOMPARE(TextoDaCelula(g, 1, 1), QStringLiteral("ABS002"));
        QCOMPARE(TextoDaCelula(g, 1, 3), QStringLiteral("110,00"));
        // Day 31 of April 2027 does not exist. Without OptAnt the due date rolls forward to
        // 01/05/2027.
        QCOMPARE(TextoDaCelula(g, 1, 4), QStringLiteral("01/05/2027"));
        QVERIFY(texto(s, "txtSeuNumero").isEmpty());

        // A cedente that protests reviews the payers first.
        Base().noCedente(seq).alteraParametros([](cedentes::ParametrosCedente &p) { p.protesto = true; });
        amb.msg->limpa();
        controle<QComboBox>(s, "txtCodSerie")->setCurrentIndex(1);
        caixa(s, "txtSeuNumero")->setText("CD");
        caixa(s, "txtMesAno")->setText("04/2027");
        // With OptAnt the missing day 31 falls back to the last day of April, 2027-04-30.
        controle<QRadioButton>(s, "OptAnt")->setChecked(true);
        QString previa;
        // Reads what the review list shows for the second row, then confirms the list.
        amb.modais->respostas.enqueue([&](QDialog &d) {
            auto &lista = static_cast<titulos::ui::frmErroCPFCNPJ &>(d);
            previa = TextoDaCelula(controle<QTableView>(&lista, "grdtitulos"), 1, 3);
            lista.Confirmar();
            return int(QDialog::Accepted);
        });
        s->Gravar();
        QCOMPARE(previa, QStringLiteral("CD2"));
        QCOMPARE(amb.msg->textos(), QStringList{"Foram criados 0001 títulos para esta série."});
        QCOMPARE(titulo("CDS001").value("ttituDtVcto").toString(), QStringLiteral("2027-04-30"));
        // Only the first payer gets a title. The grid lists just the rows of this last run.
        QCOMPARE(LinhasDaLista(g), 1);
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos WHERE stituNumDoc LIKE 'CD%'"), 1);
    }

    // The series window's refusals: the message, the box that gets the focus,
    // the boxes the checks rewrote; a past month is asked, and No stops the run
    // with nothing more said.
    void serieRecusasNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        titulos::ui::frmseriada *s = Filha<titulos::ui::frmseriada>();
        // Nothing filled in: the first check refuses and puts the focus on the series code.
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Um dos campos código, dia e valor deve ser preenchido!"});
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(controle<QComboBox>(s, "txtCodSerie")));

        amb.msg->limpa();
        // Enough filters to pass the first check but no month. The refusal has already trimmed the
        // seu número to "AB", while txtAtu's "x" is not touched yet.
        caixa(s, "txtDia")->setText("10");
        caixa(s, "txtSeuNumero")->setText("  AB ");
        caixa(s, "txtAtu")->setText("x");
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Campo mês/ano deve ser preenchido!"});
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(caixa(s, "txtMesAno")));
        QCOMPARE(texto(s, "txtSeuNumero"), QStringLiteral("AB"));
        QCOMPARE(texto(s, "txtAtu"), QStringLiteral("x"));

        amb.msg->limpa();
        caixa(s, "txtMesAno")->setText("11/2026");
        caixa(s, "txtSeuNumero")->setFocus();
        // 11/2026 is before today's month, so a question is asked. No stops the run with no other
        // message and puts the focus on the month. By then the checks have rewritten txtAtu from
        // "x" to "0".
        amb.msg->respostas.enqueue(false);
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Confirma mês\\ano inferior a data de hoje?"});
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(caixa(s, "txtMesAno")));
        QCOMPARE(texto(s, "txtAtu"), QStringLiteral("0"));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);

        // a value filter that cannot be read: refused with its box, no error box
        amb.msg->limpa();
        caixa(s, "txtMesAno")->setText("02/2027");
        // A value filter that cannot be read is refused with an information icon, and the focus
        // goes to its box.
        caixa(s, "txtValor")->setText("1,2,3");
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Valor inválido: \"1,2,3\"."});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(caixa(s, "txtValor")));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);

        // no payer selected: refused, the focus on the series code
        const titulos::DadosSerie filtro{"", "10", "", "AB", "0", "02/2027", true};
        const auto nenhum = titulos::PreparaSerie(seq, *titulos::Verifica(filtro, Respostas(), Hoje()).resultado());
        QCOMPARE(nenhum.recusa()->mensagem, QStringLiteral("Não exitem sacados para a pesquisa realizada!"));
        QCOMPARE(nenhum.recusa()->icone, Icone::Informacao);
        amb.msg->limpa();
        caixa(s, "txtValor")->clear();
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Não exitem sacados para a pesquisa realizada!"});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(controle<QComboBox>(s, "txtCodSerie")));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);

        // a cedente without parameters: refused, the focus left where it is
        Base().noCedente(seq).sacado("P1", "SACADO P1", [](sacados::Sacado &p) {
            p.endereco = "RUA A";
            p.cpfCnpj = "52998224725";
            p.dia = 10;
        });
        dados::exec(dados::base(), "DELETE FROM tabParCedente");
        const auto semParametros =
            titulos::PreparaSerie(seq, *titulos::Verifica(filtro, Respostas(), Hoje()).resultado());
        QCOMPARE(semParametros.recusa()->mensagem, QStringLiteral("Parâmetro do cedente não encontrado!"));
        QCOMPARE(semParametros.recusa()->icone, Icone::Informacao);
        amb.msg->limpa();
        // This refusal leaves the focus where it was, in txtAtu, unlike the others.
        caixa(s, "txtAtu")->setFocus();
        s->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{"Parâmetro do cedente não encontrado!"});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(caixa(s, "txtAtu")));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
    }

    // The payer lookup opened from the title window refuses a payer without
    // address (one the return included): a title needs it.
    void pesquisaRecusaSacadoIncompleto()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = base();
        // The row as the return processing leaves it (no city, series or
        // guarantor: Null), which the register never writes.
        Base().noCedente(seq).sacadoDoRetorno("RET1", "DO RETORNO", "52998224725", true);
        titulos::ui::frmCadTitulos *j = Filha<titulos::ui::frmCadTitulos>();
        controle<QPushButton>(j, "cmdPesqSacado")->click();
        sacados::ui::frmConsSacado *c = FilhaAberta<sacados::ui::frmConsSacado>();
        QVERIFY(c);
        controle<QLineEdit>(c, "txtCodInicial")->setText("RET");
        c->Consultar();
        QCOMPARE(LinhasDaLista(controle<QTableView>(c, "grdConsulta")), 1);
        // Double-clicking the incomplete payer refuses it with an exclamation icon. The lookup
        // stays open and the title window gets no payer.
        c->DuploClique();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para selecionar esse Sacado é necessário atualizar o seu cadastro "
                                                   "pois os seus dados estão incompletos! "));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QVERIFY(texto(j, "txtSacado").isEmpty());
        QCOMPARE(FilhaAberta<sacados::ui::frmConsSacado>(), c);
        // "Acessar" on the same row refuses it too.
        amb.msg->limpa();
        // Acessar on the same row goes through the same refusal.
        c->Acessar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para selecionar esse Sacado é necessário atualizar o seu cadastro "
                                                   "pois os seus dados estão incompletos! "));
        QVERIFY(texto(j, "txtSacado").isEmpty());
        QCOMPARE(FilhaAberta<sacados::ui::frmConsSacado>(), c);
        // A complete payer is handed over.
        controle<QLineEdit>(c, "txtCodInicial")->setText("SAC");
        c->Consultar();
        // A complete payer goes to the title window and the lookup closes itself. The deferred
        // deletion has to run before the lookup disappears from the open children.
        c->DuploClique();
        fechaPendentes();
        QCOMPARE(texto(j, "txtSacado"), QStringLiteral("SAC1            - SACADO UM"));
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn. Because the Q_OBJECT
// class sits in this .cpp file, the .moc include below is what supplies its meta-object code.
QTEST_MAIN(TstFrmCadTitulos)
#include "tst_frmcadtitulos.moc"
