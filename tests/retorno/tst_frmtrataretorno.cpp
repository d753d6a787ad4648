// The return window: the file chosen through the file dialog, Tratar and its
// result grid and messages, and Capturar as the cedente's settings allow.
#include "cedentes/CedenteTrabalho.h"
#include "comum/ui/Janelas.h"
#include "retorno/BaseRetorno.h"
#include "retorno/ui/ModeloResultadoRetorno.h"
#include "retorno/ui/frmTrataRetorno.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Grades.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace praxo;
using namespace praxo::teste;

class TstFrmTrataRetorno : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // Sequence of the cedente created in init; capturar alters this same record and then reloads
    // it into the session.
    SeqCedente ced;

private slots:
    void init()
    {
        // Each test gets a new environment, so files, messages and rows from one test never reach
        // the next. abreBases opens its databases before any row is inserted.
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        // Code 123456 and PV 12345 are the same values trataArquivoEscolhido writes in the header
        // and lot. apliVan starts empty, and the window then opens with Capturar disabled.
        ced = insereCedente({.codigo = QStringLiteral("123456"),
                             .nome = QStringLiteral("Cedente Centralizador"),
                             .centralizador = true,
                             .pv = QStringLiteral("12345"),
                             .apliVan = QStringLiteral("")});
        // With parameters in place, opening the window adds no message. That is why
        // trataArquivoEscolhido finds exactly one message, and it comes from Tratar.
        insereParametros(ced, QStringLiteral("000000000000500"), false, true, 41, 4);
        // This is the one title in the database. A pair built without seu or nosso matches it, as
        // row 0 shows: A1, 14/000000000000101.
        tituloRemetido(ced, QStringLiteral("A1"), QStringLiteral("000000000000101"));
        // The window reads the cedente from the session, so the cedente must be loaded before any
        // window is created.
        QVERIFY(sistema::sessao().cedente().carrega(ced));
        QDir().mkpath(amb->arquivo(QStringLiteral("Retorno")));
    }

    void cleanup()
    {
        // The session's cedente is cleared before the environment goes, so the next init loads its
        // own cedente into an empty session.
        sistema::sessao().cedente().limpa();
        amb.reset();
    }

    void trataArquivoEscolhido()
    {
        ArquivoRetorno a;
        ParRetorno p;
        // Movimento 06 shows in row 0 as "06 - Liquidação". Pago is in cents. Column 3 shows the
        // title value (100,00), not the amount paid.
        p.movimento = QStringLiteral("06");
        p.pago = 10050;
        p.ocorrencia = QStringLiteral("10122026");
        // Its nosso número 000000000000999 is not in the database. It still gets row 1, showing
        // 123456789 cents as 1.234.567,89, and it is the one rejected record counted in the
        // message.
        ParRetorno desconhecido;
        desconhecido.nosso = QStringLiteral("000000000000999");
        desconhecido.seu = QStringLiteral("X9");
        desconhecido.valor = 123456789;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 5)
            .lote(QStringLiteral("123456"))
            .par(p)
            .par(desconhecido)
            .fechaLote()
            .trailer();
        const QString arquivo = amb->arquivo(QStringLiteral("Retorno/CB1212.RET"));
        a.grava(arquivo);

        retorno::ui::frmTrataRetorno *janela = Filha<retorno::ui::frmTrataRetorno>();
        QVERIFY(!janela->findChild<QPushButton *>(QStringLiteral("cmdCapturar"))->isEnabled());
        // The dialog double returns queued answers in order, and abertos records each opening with
        // its starting folder.
        amb->arquivos->respostas << arquivo;
        janela->cmdSelecionar_Click();
        QCOMPARE(amb->arquivos->abertos.last().pastaInicial, amb->arquivo(QStringLiteral("Retorno")));
        QCOMPARE(janela->findChild<QLabel *>(QStringLiteral("lblNomeArquivo"))->text(), QStringLiteral("CB1212.RET"));
        janela->cmdTratar_Click();

        const retorno::ui::ModeloResultadoRetorno *g = janela->grade();
        // There is one row per pair, the unknown title included.
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->texto(0, 0), QStringLiteral("1"));
        QCOMPARE(g->texto(0, 1), QStringLiteral("A1"));
        QCOMPARE(g->texto(0, 2), QStringLiteral("14/000000000000101"));
        QCOMPARE(g->texto(0, 3), QStringLiteral("100,00"));
        QCOMPARE(g->texto(0, 5), QStringLiteral("06 - Liquidação"));
        QCOMPARE(g->texto(1, 3), QStringLiteral("1.234.567,89"));
        QCOMPARE(g->texto(1, 5), QStringLiteral("02 - Entrada Confirmada"));
        // Nosso números, dates and occurrences shown whole.
        auto *resultado = janela->findChild<QTableView *>(QStringLiteral("grdRetorno"));
        QCOMPARE(CelulasCortadas(resultado), QStringList());
        // Wider than the window: each column as wide as its texts, from the first one.
        QCOMPARE(ColunasLargas(resultado), QStringList());
        // A scroll value of 0 means the view still starts at the first column after filling.
        QCOMPARE(resultado->horizontalScrollBar()->value(), 0);
        QCOMPARE(amb->msg->textos().size(), 1);
        QVERIFY(amb->msg->ultimo().startsWith(
            QStringLiteral("Arquivo tratado com 1 registro(s) inválido(s)/rejeitado(s).")));
        // Both name fields are emptied after treatment, so a new Tratar needs a new selection.
        QVERIFY(janela->findChild<QLineEdit *>(QStringLiteral("txtNomeArq"))->text().isEmpty());
        QVERIFY(janela->findChild<QLabel *>(QStringLiteral("lblNomeArquivo"))->text().isEmpty());

        // The same file again is no longer there: its copy went to Seguranc.
        amb->msg->limpa();
        amb->arquivos->respostas << arquivo;
        janela->cmdSelecionar_Click();
        janela->cmdTratar_Click();
        // Selecting the same path still succeeds; only Tratar reports that the file is missing.
        QCOMPARE(amb->msg->textos(), QStringList{QStringLiteral("Arquivo não encontrado!")});
        // g still points at the model taken before, which is now emptied rather than replaced.
        QCOMPARE(g->rowCount(), 0);
        janela->close();
    }

    void capturar()
    {
        Base().noCedente(ced).alteraCedente([](cedentes::Cedente &c) {
            c.apliVan = QStringLiteral("/opt/van/busca --retorno");
            c.tipoAcesso = true;
        });
        sistema::sessao().cedente().carrega(ced);
        retorno::ui::frmTrataRetorno *janela = Filha<retorno::ui::frmTrataRetorno>();
        auto *capturar = janela->findChild<QPushButton *>(QStringLiteral("cmdCapturar"));
        QVERIFY(capturar->isEnabled());
        capturar->click();
        // The shell double records each program started. One click starts exactly one program, the
        // cedente's apliVan.
        QCOMPARE(amb->shell->programas.size(), 1);
        QVERIFY(amb->shell->programas.first().contains(QStringLiteral("/opt/van/busca")));
        janela->close();
        // This runs pending deferred deletions, so a window queued for deletion on close is gone
        // before the next one is created.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // apliVan stays set and only tipoAcesso changes, and that alone leaves Capturar disabled.
        Base().noCedente(ced).alteraCedente([](cedentes::Cedente &c) { c.tipoAcesso = false; });
        sistema::sessao().cedente().carrega(ced);
        janela = Filha<retorno::ui::frmTrataRetorno>();
        QVERIFY(!janela->findChild<QPushButton *>(QStringLiteral("cmdCapturar"))->isEnabled());
        janela->close();
    }

    void semParametros()
    {
        const SeqCedente outro = insereCedente({.codigo = QStringLiteral("654321"),
                                                .nome = QStringLiteral("Cedente Sem Parametros"),
                                                .apliVan = QStringLiteral("/opt/van/busca --retorno")});
        sistema::sessao().cedente().carrega(outro);
        QVERIFY(!sistema::sessao().cedente().parametros());
        retorno::ui::frmTrataRetorno *janela = Filha<retorno::ui::frmTrataRetorno>();
        // Without parameters, opening the window shows one informational message. Capturar stays
        // disabled even though apliVan is filled.
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QCOMPARE(amb->msg->mostradas.first().texto,
                 QStringLiteral("Não existem parâmetros para o cedente cadastrado!"));
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(!janela->findChild<QPushButton *>(QStringLiteral("cmdCapturar"))->isEnabled());
        janela->close();
    }
};

QTEST_MAIN(TstFrmTrataRetorno)
#include "tst_frmtrataretorno.moc"
