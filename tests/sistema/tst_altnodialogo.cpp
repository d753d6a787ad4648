// A modal dialog shown over a child window of the main window, run for real: an
// Alt letter typed in it acts on the dialog alone (its own button of that letter,
// or nothing), never on the window beneath: that window's "&Fechar" would close and
// delete it, and with it the dialog running on its stack; its "&Gravar" would save
// again under the dialog. And while the dialog runs, the window beneath, its frame
// and the main window refuse to close.
#include "app/Aplicacao.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "cedentes/JanelaParCedente.h"
#include "comum/Sistema.h"
#include "comum/Validacao.h"
#include "comum/ui/Janelas.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ui/frmImpBloq.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/TabelaDeCasos.h"
#include "titulos/BaseTitulos.h"
#include "titulos/ui/frmCadTitulos.h"
#include "titulos/ui/frmseriada.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <functional>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The child windows whose dialogs the cases run, each as the clerk reaches it.
enum class Cena {
    Correcao,         // Impressão de Bloquetos, ink-jet pre-printed forms: the print correction
    AlertaTitulos,    // Títulos/Carnês, a title with a Desconto 2: the alert on discounts 2 and 3
    ListaSerie,       // Emissão Seriada, a cedente that protests: the payers' CPF/CNPJ list
    ListaGrupo,       // Títulos/Carnês by group, a cedente that protests: the same list
    AlertaParametros, // the cedente's parameters with a Desconto 2: the alert on discounts 2 and 3
};

// A window beneath and the click that opens its dialog.
struct Montagem {
    QWidget *janela = nullptr;
    std::function<void()> abreDialogo;
};

// Impressão de Bloquetos on ink-jet pre-printed forms, one title to print.
Montagem montaCorrecao(Ambiente &amb)
{
    amb.copiaEntregue(QStringLiteral("printer.dll"));
    const SeqCedente ced = preparaCedenteTrabalho();
    insereSacadoJosefina(ced);
    insereTituloImpressao(ced, QStringLiteral("J001"), QStringLiteral("S1"));
    auto *janela = Filha<impressao::ui::frmImpBloq>();
    amb.msg->respostas << false; // not the old 19-digit standard
    controle<QRadioButton>(janela, "optMatricial")->click();
    controle<QRadioButton>(janela, "optPreLaser")->click();
    const QString numero = QStringLiteral("000000000005000");
    auto *nosso = controle<QLineEdit>(janela, "mskNossoNum");
    nosso->setFocus();
    QTest::keyClicks(nosso, numero + QString::number(CalculaModulo11(QStringLiteral("24") + numero).value_or(-1)));
    amb.msg->limpa();
    return {janela, [&amb, janela] {
                amb.msg->respostas << true; // the paper is in place
                controle<QPushButton>(janela, "cmdImprimir")->click();
            }};
}

// The titles' generation clip beside the program (an empty one: the busy bar runs).
void clipDeGeracao() { EscreveArquivo(CaminhoPrograma(QStringLiteral("bloq.dll")), QByteArray()); }

// Títulos/Carnês with a new title of SAC1 whose parameters give it a Desconto 2;
// the alert on discounts 2 and 3 is on (no Alerta.dat).
Montagem montaAlertaTitulos(const Ajuste<cedentes::ParametrosCedente> &parametros = {})
{
    clipDeGeracao();
    const SeqCedente seq = cedenteComParametros(parametros);
    preencheEntregas();
    Base().noCedente(seq).sacado("SAC1", "SACADO UM");
    QFile::remove(CaminhoPrograma(QStringLiteral("Alerta.dat")));
    auto *j = Filha<titulos::ui::frmCadTitulos>();
    j->CarregaSacado("SAC1", "SACADO UM");
    controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
    controle<QLineEdit>(j, "mskValDoc")->setText(QStringLiteral("1000,00"));
    return {j, [j] { controle<QPushButton>(j, "cmdGravar")->click(); }};
}

// Emissão Seriada of series 7 (two payers) for a cedente that protests.
Montagem montaListaSerie()
{
    const SeqCedente seq = cedenteComParametros([](cedentes::ParametrosCedente &p) { p.protesto = true; });
    for (const char *c : {"P1", "P2"})
        Base().noCedente(seq).sacado(c, QStringLiteral("SACADO ") + c, [&](sacados::Sacado &s) {
            s.endereco = QStringLiteral("RUA A");
            s.cpfCnpj = c == QLatin1String("P2") ? QStringLiteral("00000000000") : QStringLiteral("52998224725");
            s.codSerie = 7;
            s.dia = 31;
            s.valor = Centavos(10000);
        });
    auto *s = Filha<titulos::ui::frmseriada>();
    controle<QComboBox>(s, "txtCodSerie")->setCurrentIndex(1);
    controle<QLineEdit>(s, "txtSeuNumero")->setText(QStringLiteral("CD"));
    controle<QLineEdit>(s, "txtMesAno")->setText(QStringLiteral("04/2027"));
    return {s, [s] { controle<QPushButton>(s, "cmdOk")->click(); }}; // "&Gravar"
}

// Títulos/Carnês by group G1 (three payers) for a cedente that protests.
Montagem montaListaGrupo(Ambiente &amb)
{
    clipDeGeracao();
    EscreveArquivo(CaminhoPrograma(QStringLiteral("Alerta.dat")), "1\r\n"); // the alert switched off
    const SeqCedente seq = cedenteComParametros([](cedentes::ParametrosCedente &p) { p.protesto = true; });
    preencheEntregas();
    grupoDeTres(seq);
    auto *j = Filha<titulos::ui::frmCadTitulos>();
    j->MudaModo(titulos::Modo::Grupo);
    j->CarregaGrupo("G1", "GRUPO UM");
    controle<QLineEdit>(j, "txtNumDoc")->setText(QStringLiteral("BASE"));
    controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
    controle<QLineEdit>(j, "mskValDoc")->setText(QStringLiteral("100,00"));
    return {j, [&amb, j] {
                amb.msg->respostas << true; // the run may take long
                controle<QPushButton>(j, "cmdGravar")->click();
            }};
}

// The parameters of a cedente, a Desconto 2 typed.
Montagem montaAlertaParametros(Ambiente &amb)
{
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    auto *w = ParametrosComDesconto2(seq);
    return {w, [&amb, w] {
                amb.msg->respostas << true;
                controle<QPushButton>(w, "cmdGravar")->click();
            }};
}

Montagem monta(Cena cena, Ambiente &amb)
{
    switch (cena) {
    case Cena::Correcao: return montaCorrecao(amb);
    case Cena::AlertaTitulos: return montaAlertaTitulos();
    case Cena::ListaSerie: return montaListaSerie();
    case Cena::ListaGrupo: return montaListaGrupo(amb);
    case Cena::AlertaParametros: return montaAlertaParametros(amb);
    }
    return {};
}

// An Alt letter typed in the dialog, and the dialog's own button it presses
// (nullptr: nothing happens).
struct Tecla {
    char letra;
    const char *botao;
};

struct Caso {
    const char *nome;
    Cena cena;
    std::vector<Tecla> teclas; // in order; the last one ends the dialog
    QString titulo;            // the dialog's
    QStringList depois;        // the messages from the dialog's end on
    bool fechaDepois = false;  // the window closes once its run is over (and may: no dialog runs)
};

const std::array kCasos{
    // "&Imprimir" is the window's alone; "&Todos como NÃO IMPRESSO", "&Gravar" and
    // "&Fechar" are the dialog's own, the window's "&Grupo" and "&Fechar" beneath them.
    // Fechar after the save closes: no mark was turned since.
    Caso{"verificação de impressão sobre Impressão de Bloquetos",
         Cena::Correcao,
         {{'I', nullptr}, {'T', "Command1"}, {'G', "cmdGravar"}, {'F', "cmdFechar"}},
         "Verificação de Impressão Pré-Impresso",
         {}},
    // The alert has "&OK" alone; the title window "&Fechar", "&Gravar" and "&Limpar".
    Caso{"alerta do Desconto 2 sobre Títulos/Carnês",
         Cena::AlertaTitulos,
         {{'F', nullptr}, {'G', nullptr}, {'L', nullptr}, {'O', "cmdOk"}},
         "Cobrança TALVO",
         {"Título gravado com sucesso!"}},
    // The list has "&Confirmar" and "&Fechar"; the series window "&Gravar" and "&Próximo".
    Caso{"lista de CPF/CNPJ sobre Emissão Seriada",
         Cena::ListaSerie,
         {{'G', nullptr}, {'P', nullptr}, {'F', "cmdFechar"}},
         "Lista de sacados",
         {}},
    Caso{"lista de CPF/CNPJ sobre Títulos/Carnês por grupo",
         Cena::ListaGrupo,
         {{'G', nullptr}, {'L', nullptr}, {'F', "cmdFechar"}},
         "Lista de sacados",
         {}},
    // The parameters window has "&Gravar", "&Limpar" and "&Voltar" (which closes it), no F.
    Caso{"alerta do Desconto 2 sobre os parâmetros do cedente",
         Cena::AlertaParametros,
         {{'F', nullptr}, {'G', nullptr}, {'V', nullptr}, {'O', "cmdOk"}},
         "Cobrança TALVO",
         {"Parâmetro já cadastrado. Deseja alterar?", "Parâmetro incluído/alterado com sucesso!"},
         true},
};

// Every press of a button of `janela` itself (not of a dialog it holds), by the
// button's name, while `contexto` lives.
void anotaCliques(QWidget *janela, QStringList &cliques, QObject *contexto)
{
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->window() == janela->window())
            QObject::connect(b, &QAbstractButton::clicked, contexto,
                             [&cliques, nome = b->objectName()] { cliques << nome; });
}

// Alt+letter as the clerk types it, on the dialog's focused widget; then the
// dialog's event loop goes on, as it does between two keys (a window closed by
// the key is deleted there).
void altLetra(QDialog &d, char letra)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &d ? foco : &d, Qt::Key(letra), Qt::AltModifier);
    QCoreApplication::processEvents();
}

} // namespace

class TstAltNoDialogo : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<app::mdiPraxoCliente> principal;

private slots:
    void initTestCase() { app::PreparaAplicacao(); }
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        principal = std::make_unique<app::mdiPraxoCliente>();
        principal->resize(1024, 768);
        principal->show();
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
    }
    void cleanup()
    {
        principal.reset();
        amb.reset();
    }

    // Each Alt letter typed in the dialog while it runs: the dialog's own button of
    // that letter, or nothing; the window beneath stays open and nothing of it is
    // pressed, saved or shown.
    void letraNoDialogo_data() { LinhasDosCasos(kCasos); }
    void letraNoDialogo()
    {
        QFETCH(int, i);
        const Caso &c = kCasos[i];
        const Montagem m = monta(c.cena, *amb);
        QVERIFY(qobject_cast<QMdiSubWindow *>(m.janela->parentWidget()));
        QPointer<QWidget> debaixo = m.janela;
        QObject contexto;
        QStringList cliquesDebaixo;
        anotaCliques(m.janela, cliquesDebaixo, &contexto);
        bool executado = false;
        qsizetype mensagensAoFim = 0;
        amb->modais->executa([&](QDialog &d) {
            executado = true;
            QCOMPARE(d.windowTitle(), c.titulo);
            QCOMPARE(d.parentWidget(), m.janela);
            QStringList cliquesDialogo;
            anotaCliques(&d, cliquesDialogo, &contexto);
            for (const Tecla &t : c.teclas) {
                const QString tecla = QStringLiteral("Alt+%1").arg(QLatin1Char(t.letra));
                const qsizetype mensagens = amb->msg->mostradas.size();
                const qsizetype dialogos = amb->modais->abertos.size();
                cliquesDialogo.clear();
                altLetra(d, t.letra);
                QVERIFY2(debaixo && debaixo->isVisible(), qPrintable(tecla + QStringLiteral(": a janela fechou")));
                QVERIFY2(cliquesDebaixo.isEmpty(), qPrintable(tecla + u' ' + cliquesDebaixo.join(u',')));
                QCOMPARE(amb->modais->abertos.size(), dialogos);
                QCOMPARE(cliquesDialogo, t.botao ? QStringList{QString::fromLatin1(t.botao)} : QStringList());
                if (!t.botao) {
                    QVERIFY2(d.isVisible(), qPrintable(tecla));
                    QCOMPARE(amb->msg->textos().mid(mensagens), QStringList());
                    QVERIFY2(!QApplication::activePopupWidget() && !principal->menuBar()->activeAction(),
                             qPrintable(tecla + QStringLiteral(": o menu abriu")));
                }
            }
            QVERIFY(!d.isVisible()); // its own letter ended it
            mensagensAoFim = amb->msg->mostradas.size();
        });
        m.abreDialogo();
        QVERIFY(executado);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(debaixo.isNull(), c.fechaDepois);
        QCOMPARE(amb->modais->abertos, QStringList{c.titulo});
        QCOMPARE(amb->msg->textos().mid(mensagensAoFim), c.depois);
    }

    // While the dialog runs, a close of the window beneath, of its frame or of the
    // main window is refused: the dialog lives on, nothing is asked; once it ended,
    // the same close goes through as ever.
    void fechaSobDialogo_data()
    {
        QTest::addColumn<int>("alvo");
        QTest::newRow("a janela") << 0;
        QTest::newRow("sua moldura") << 1;
        QTest::newRow("a janela principal") << 2;
    }
    void fechaSobDialogo()
    {
        QFETCH(int, alvo);
        const Montagem m = montaAlertaTitulos();
        auto *moldura = qobject_cast<QMdiSubWindow *>(m.janela->parentWidget());
        QVERIFY(moldura);
        QWidget *fechada = alvo == 0 ? m.janela : alvo == 1 ? static_cast<QWidget *>(moldura) : principal.get();
        QPointer<QWidget> debaixo = m.janela;
        bool executado = false;
        amb->modais->executa([&](QDialog &d) {
            executado = true;
            QPointer<QDialog> dialogo(&d);
            const bool fechou = fechada->close();
            QCoreApplication::processEvents(); // the dialog's loop goes on
            QVERIFY(!fechou);
            QVERIFY(dialogo && dialogo->isVisible());
            QVERIFY(debaixo && debaixo->isVisible());
            QCOMPARE(amb->msg->textos(), QStringList());
            altLetra(d, 'O');
        });
        m.abreDialogo();
        QVERIFY(executado);
        QCOMPARE(amb->msg->textos(), QStringList{"Título gravado com sucesso!"});
        amb->msg->limpa();
        if (alvo == 2) {
            // The main window asks before the program ends, as ever.
            amb->msg->respostas << false << false;
            principal->close();
            QCOMPARE(amb->msg->textos(), (QStringList{"Deseja fazer cópia de segurança do Banco de Dados agora?",
                                                      "Deseja realmente sair do sistema?"}));
            return;
        }
        QVERIFY(fechada->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!debaixo);
    }
};

QTEST_MAIN(TstAltNoDialogo)
#include "tst_altnodialogo.moc"
