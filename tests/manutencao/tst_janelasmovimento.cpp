// The instruction window opened by the title window's "Movimentar" and the
// manual-movement window, driven as the clerk does: an instruction stored and
// the title window cleared; a title deleted while the window was open (nothing
// written, no activity row); a title that may not take an instruction; a manual
// movement with a bad amount (its message, nothing written) and then paid.
#include "cedentes/CedenteTrabalho.h"
#include "comum/ui/AvisoDeEspera.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "manutencao/InstrucaoBanco.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmMovimentar.h"
#include "manutencao/ui/frmmovimanual.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Puts a title in the confirmed-entry state the tests start from: a nosso número, impressao 4, the
// confirmed-entry return code and both print and return flags set. init passes it to the builder
// for A1, and tituloQueNaoPodeSerMovimentado wraps it for A2.
void Confirmado(titulos::Titulo &t)
{
    t.nossoNumero = QStringLiteral("000000000000123");
    t.impressao = 4;
    t.codRet = titulos::kCodRetEntradaConfirmada;
    t.flagImp = true;
    t.flagRet = true;
}

// Counts the rows in tbatividades of the principal database that carry the given activity code.
// The tests read it after an action to see whether that action logged a row.
int Atividades(const char *codigo)
{
    return dados::escalar(dados::principal(), QStringLiteral("SELECT COUNT(*) FROM tbatividades WHERE NUATIVIDADE = ?"),
                          {QString::fromLatin1(codigo)})
        .toInt();
}

// Closes every top-level window and then delivers the pending deferred deletes, so that windows
// removed with deleteLater are destroyed before cleanup resets the base and the environment.
void FechaTudo()
{
    for (QWidget *t : QApplication::topLevelWidgets())
        t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test slot gets a fresh environment and base from init, and cleanup removes them. The order
// matters: windows go first, then the base, then the environment.
class TstJanelasMovimento : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Base> base;

    // Reads the title with the given number under the base's cedente and dereferences the result,
    // so the title must exist.
    titulos::Titulo le(const QString &seu) { return *titulos::RepositorioTitulos().le(base->seq(), seu); }

    // Loads the title into the title window and presses Movimentar as the clerk does. It returns
    // whatever instruction window is open afterwards, and tituloQueNaoPodeSerMovimentado expects
    // none when the title is refused.
    manutencao::ui::frmMovimentar *abreInstrucao(const QString &seu)
    {
        titulos::ui::frmCadTitulos *titulos = Filha<titulos::ui::frmCadTitulos>();
        titulos->CarregaTitulo(seu);
        controle<QPushButton>(titulos, "cmdMovimentar")->click();
        return FilhaAberta<manutencao::ui::frmMovimentar>();
    }

private slots:
    // Opens the databases first, then builds cedente 1 with its parameters, sacado S1 and title A1
    // of 10000 centavos. After that it logs in as ADMIN and loads the session's cedente from the
    // base's seq, failing the test if that load fails.
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        base->titulo(QStringLiteral("A1"), Centavos(10000), Confirmado);
        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
        QVERIFY(sistema::sessao().cedente().carrega(base->seq()));
    }
    void cleanup()
    {
        // Runs in the reverse order of init: windows first, then the base, then the environment.
        FechaTudo();
        base.reset();
        amb.reset();
    }

    void abatimentoPelaJanelaDeTitulos()
    {
        manutencao::ui::frmMovimentar *janela = abreInstrucao(QStringLiteral("A1"));
        QVERIFY(janela);
        // A window of its own, centred on the screen.
        QVERIFY(janela->isVisible());
        QVERIFY(janela->isWindow());
        // (within the few pixels of its frame)
        const QPoint desvio = janela->geometry().center() - janela->screen()->availableGeometry().center();
        // The tolerance is a Manhattan distance of 8 pixels, and on failure the message prints the
        // x,y offset.
        QVERIFY2(desvio.manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
        // The title's 10000 centavos are shown as 100,00.
        QCOMPARE(controle<QLineEdit>(janela, "mskValTitulo")->text(), QStringLiteral("100,00"));
        QCOMPARE(controle<QLineEdit>(janela, "MSKdtVencTitulo")->text(), QStringLiteral("31/12/2026"));
        janela->Escolhe(manutencao::Instrucao::ConcessaoAbatimento);
        controle<QLineEdit>(janela, "mskValAbat")->setText(QStringLiteral("100,00"));
        controle<QPushButton>(janela, "cmdConfirmar")->click();
        // An abatement equal to the title value of 100,00 is refused. The check on the next line
        // shows the remittance code still at entry, so nothing was written.
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Valor do abatimento deve ser inferior a 100,00."));
        QCOMPARE(le(QStringLiteral("A1")).codRem, titulos::kCodRemEntrada);
        // 12,34 is the value that is stored as 1234 centavos further down.
        controle<QLineEdit>(janela, "mskValAbat")->setText(QStringLiteral("12,34"));
        controle<QPushButton>(janela, "cmdConfirmar")->click();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Título movimentado com sucesso"));
        // The window removes itself through a deferred delete, so pending deletes are flushed
        // before checking that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FilhaAberta<manutencao::ui::frmMovimentar>());
        const titulos::Titulo t = le(QStringLiteral("A1"));
        QCOMPARE(t.codRem, QStringLiteral("04"));
        QCOMPARE(t.valorAbat, Centavos(1234));
        QVERIFY(!t.flagRet);
        // Exactly one activity row with code 53 is logged for the stored instruction.
        QCOMPARE(Atividades("53"), 1);
        // The title window was cleared.
        QVERIFY(controle<QLineEdit>(Filha<titulos::ui::frmCadTitulos>(), "txtNossoNumero")->text().isEmpty());
    }

    void tituloExcluidoComAJanelaAberta()
    {
        manutencao::ui::frmMovimentar *janela = abreInstrucao(QStringLiteral("A1"));
        QVERIFY(janela);
        // Deletes the title straight through the repository while the window stays open, as
        // another workstation would.
        QVERIFY(titulos::RepositorioTitulos().exclui(base->seq(), QStringLiteral("A1")));
        controle<QPushButton>(janela, "cmdSim")->click();
        QCOMPARE(
            amb->msg->ultimo(),
            QStringLiteral("O título A1 não foi movimentado: foi excluído, ou alterado por outra estação, desde que "
                           "esta janela foi aberta e não está mais com a entrada confirmada e em aberto no banco. "
                           "Nada foi gravado."));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Exclamacao);
        // No activity row is logged when nothing was written.
        QCOMPARE(Atividades("53"), 0);
        // Nothing left to instruct: the window closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FilhaAberta<manutencao::ui::frmMovimentar>());
    }

    void tituloQueNaoPodeSerMovimentado()
    {
        // A2 has its remittance flag set and its return flag cleared, which the message below
        // calls awaiting confirmation of remittance.
        base->titulo(QStringLiteral("A2"), Centavos(10000), [](titulos::Titulo &t) {
            Confirmado(t);
            t.nossoNumero = QStringLiteral("000000000000124");
            t.flagRem = true;
            t.flagRet = false;
        });
        // No instruction window opens; the clerk gets an information box instead.
        QVERIFY(!abreInstrucao(QStringLiteral("A2")));
        QCOMPARE(amb->msg->ultimo(),
                 QStringLiteral("Título aguardando confirmação de remessa. Não pode ser movimentado!"));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Informacao);
    }

    void movimentacaoManualComValorInvalido()
    {
        // The title comes from the pick list opened by "...".
        auto *janela = Filha<manutencao::ui::frmmovimanual>();
        controle<QPushButton>(janela, "cmdLocalizar")->click();
        manutencao::ui::frmConsultaTitulos *lista = FilhaAberta<manutencao::ui::frmConsultaTitulos>();
        QVERIFY(lista);
        lista->Consultar();
        auto *grade = controle<QTableView>(lista, "grdConsulta");
        // Only A1 exists in this test, because A2 is created solely in
        // tituloQueNaoPodeSerMovimentado, so the list holds one row.
        QCOMPARE(grade->model()->rowCount(), 1);
        grade->setCurrentIndex(grade->model()->index(0, 1));
        lista->Acessar();
        QCOMPARE(controle<QLineEdit>(janela, "txtNumDoc")->text(), QStringLiteral("A1"));
        QCOMPARE(controle<QLineEdit>(janela, "txtNN")->text(), QStringLiteral("000000000000123"));
        QCOMPARE(controle<QLineEdit>(janela, "cmbSituacao")->text(), QStringLiteral("Aberto"));
        auto *movimento = controle<QComboBox>(janela, "cmbMovimenta");
        // Choosing the second movement, then calling EscolheMovimento, enables the paid-value
        // field checked next.
        movimento->setCurrentIndex(1);
        janela->EscolheMovimento();
        auto *pago = controle<QLineEdit>(janela, "mskVrPagto");
        QVERIFY(pago->isEnabled());
        // The text ",,," is not a valid amount.
        pago->setText(QStringLiteral(",,,"));
        // A snapshot of the whole title, so the comparison after the refusal shows that no field
        // changed.
        const titulos::Titulo antes = le(QStringLiteral("A1"));
        controle<QPushButton>(janela, "cmdGravar")->click();
        // The bad amount raises exactly this one box and nothing else.
        QCOMPARE(amb->msg->textos(),
                 QStringList{QStringLiteral("Valor de pagamento inválido. Digite o valor pago como 1.234,56.")});
        QCOMPARE(le(QStringLiteral("A1")), antes);
        QCOMPARE(Atividades("62"), 0);

        // Clears the recorded boxes so the paid run is checked on its own.
        amb->msg->limpa();
        pago->setText(QStringLiteral("1.234,56"));
        // Queues two true answers for the boxes the save asks.
        amb->msg->respostas << true << true;
        controle<QPushButton>(janela, "cmdGravar")->click();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Liquidação Efetuada !"));
        const titulos::Titulo t = le(QStringLiteral("A1"));
        QCOMPARE(t.codRet, titulos::kCodRetLiquidado);
        // The text 1.234,56 is stored as 123456 centavos.
        QCOMPARE(t.valorPgto, Centavos(123456));
        QCOMPARE(t.dtPgto, QDate(2026, 12, 12));
        QVERIFY(t.movimenta);
        QCOMPARE(Atividades("62"), 1);
        // After the liquidation the window is cleared for the next title.
        QVERIFY(controle<QLineEdit>(janela, "txtNumDoc")->text().isEmpty());
    }

    // Another workstation, a process of its own, holds the users' database
    // while the clerk saves a manual movement: the movement is committed, and
    // while its activity row waits the screen says what it waits for (the
    // notice the start shows, naming the file), before the success box; the
    // notice goes once the wait is over, and the warning says that the
    // movement is stored and must not be done again. What the screen shows is
    // read among the events the wait lets run; the waits are counted, not
    // slept.
    void movimentacaoComRegistroEmUso()
    {
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        const QString principal = amb->arquivo(QStringLiteral("bdprincipal.mdb"));
        dados::abre(dados::kPrincipal, principal); // its waits counted
        InstalaAvisoDeEspera();
        // A separate process opens a BEGIN IMMEDIATE transaction on the same SQLite file and
        // inserts an activity row. That transaction holds the write lock that the activity row of
        // this save must wait for.
        EstacaoEmProcesso outra(principal, "BEGIN IMMEDIATE; INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, "
                                           "IDUSUARIO) VALUES ('2026-12-12', '00', 'OUTRA')");
        // The lock must be held before the save starts, or there would be nothing to wait on.
        QVERIFY(outra.escrevendo());
        auto *janela = Filha<manutencao::ui::frmmovimanual>();
        // Loads A1 directly instead of going through the pick list.
        janela->CargaMovimentacao(QStringLiteral("A1"));
        controle<QComboBox>(janela, "cmbMovimenta")->setCurrentIndex(1);
        janela->EscolheMovimento();
        controle<QLineEdit>(janela, "mskVrPagto")->setText(QStringLiteral("1.234,56"));
        amb->msg->respostas << true << true;
        QStringList caixasAntes; // the boxes shown when the notice was seen
        // When the waiting notice is seen, this copies the boxes shown so far, so the test can
        // tell what came before the notice.
        VigiaAvisoDeEspera vigia([&](QLabel *) { caixasAntes = amb->msg->textos(); });
        controle<QPushButton>(janela, "cmdGravar")->click();
        // The other process ends its transaction once the save has returned.
        QVERIFY(outra.confirma());

        // The notice names the principal database by its native path.
        QCOMPARE(vigia.visto, QStringLiteral("Aguardando que outra estação libere o banco de dados %1...")
                                  .arg(QDir::toNativeSeparators(principal)));
        // The success box must not yet have appeared while the notice was showing.
        QVERIFY2(!caixasAntes.contains(QStringLiteral("Liquidação Efetuada !")), qPrintable(caixasAntes.join(u'|')));
        QCOMPARE(avisoDeEspera(), QString());
        // The boxes after the snapshot are the success box and then the warning that the activity
        // row is missing.
        QCOMPARE(amb->msg->textos().mid(caixasAntes.size()),
                 (QStringList{QStringLiteral("Liquidação Efetuada !"),
                              QStringLiteral("A movimentação 06 do título A1 foi gravada. Não repita a operação.\r"
                                             "O registro de atividades ficou sem a linha desta operação: o banco de "
                                             "usuários (bdprincipal.mdb) está em uso por outra estação e não foi "
                                             "liberado a tempo.")}));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Exclamacao);
        // The movement itself is stored as liquidated even though no activity row was written.
        QCOMPARE(le(QStringLiteral("A1")).codRet, titulos::kCodRetLiquidado);
        QCOMPARE(Atividades("62"), 0);
    }
};

// Generates the main function, which runs every private slot with init before it and cleanup after
// it.
QTEST_MAIN(TstJanelasMovimento)
#include "tst_janelasmovimento.moc"
