// The choice of the working cedente: menu states per profile and parameters, the
// list, and the roads of the choice, which change everything or nothing.
#include "cedentes/BaseCedentes.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "shared/AppState.h"
#include "shell/ui/CedenteTrabalho.h"
#include "shell/ui/Janelas.h"
#include "shell/ui/frmSelCedente.h"
#include "shell/principal/mdiPraxoCliente.h"
#include "support/Ambiente.h"

#include <QtTest>
#include <QtWidgets>

using namespace praxo;
using namespace praxo::teste;
using trabalho::Escolha;

namespace {

// The nine entries whose enabled state the tests read. Their order fixes which digit stands for
// which entry in every string regras builds and in every expected string below, so adding or
// moving an entry changes all of those strings.
const QStringList kMenus = {QStringLiteral("mnuGrupo"),       QStringLiteral("mnuUtilitários"),
                            QStringLiteral("mnuGruTALVO"),    QStringLiteral("mnuConsBcoSacados"),
                            QStringLiteral("mnuConexao"),     QStringLiteral("mnuTransmissao"),
                            QStringLiteral("mnuUser"),        QStringLiteral("mnuImpBloq"),
                            QStringLiteral("mnuMovManual")};

// Gives one character per entry of kMenus: '1' when menuHabilitado reports the entry enabled, '0'
// otherwise. With only the first two enabled, for example, the result is "110000000".
QString regras(const mdiPraxoCliente &janela)
{
    QString s;
    for (const QString &nome : kMenus)
        s += janela.menuHabilitado(nome) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Delivers the pending DeferredDelete events, so objects scheduled for deletion are destroyed
// before the checks that follow look for open windows.
void processaFechamentos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The sequence numbers insereCedente returned for the two cedentes instala creates. Both stay zero
// until instala sets them.
struct Instalacao {
    long long central = 0;
    long long outro = 0;
};

// The centralizer 000009 (administrator's own transmission program, payer bank) and
// another cedente 000001, both with parameters.
Instalacao instala()
{
    Instalacao i;
    // The other cedente is inserted before the centralizer. The list test still expects the
    // centralizer at index 0, so that position does not come from insertion order.
    i.outro = insereCedente({.codigo = QStringLiteral("000001"), .nome = QStringLiteral("Outro"), .tipoAcesso = false});
    i.central = insereCedente(
        {.codigo = QStringLiteral("000009"), .nome = QStringLiteral("Central"), .centralizador = true});
    // The centralizer gets a fifteen-digit nosso número. modoForcadoRecusaSaida shows that a
    // fourteen-character or null one leaves the parameters pending instead.
    insereParametros(i.central, QStringLiteral("100000000000000"), true);
    insereParametros(i.outro);
    return i;
}

// The state a choice may change, to compare before and after.
struct Foto {
    int seq;
    QString cedente;
    QString parametros;
    QString painel;
    QString menus;
    bool pendentes;
};
// Reads the global state into one snapshot. When a recordset is absent, its field becomes an empty
// string, so a snapshot taken with no cedente still compares.
Foto foto(const mdiPraxoCliente &janela)
{
    const AppState &a = app();
    return {a.gSeqCedente,
            a.rsCedente ? a.rsCedente->value(QStringLiteral("scedeCodCedente")).toString() : QString(),
            a.rsParCedente ? a.rsParCedente->value(QStringLiteral("lcedeSeqCedente")).toString() : QString(),
            janela.painel(1),
            regras(janela),
            a.gParametrosPendentes};
}
// QCOMPARE returns from this helper at the first mismatch, leaving the later fields unchecked. The
// failure is still recorded against the calling test.
void comparaFotos(const Foto &a, const Foto &b)
{
    QCOMPARE(a.seq, b.seq);
    QCOMPARE(a.cedente, b.cedente);
    QCOMPARE(a.parametros, b.parametros);
    QCOMPARE(a.painel, b.painel);
    QCOMPARE(a.menus, b.menus);
    QCOMPARE(a.pendentes, b.pendentes);
}

} // namespace

// Each slot builds its own Ambiente first. Most then open the bases, install the two cedentes and
// create a main window before acting.
class TstSelCedente : public QObject {
    Q_OBJECT
private slots:
    void estadosDosMenus_data();
    void estadosDosMenus();
    void listaComCentralizadorPrimeiro();
    void menuAbreJanela();
    void escolhaCompleta_data();
    void escolhaCompleta();
    void paradasDeixamCedenteAnterior_data();
    void paradasDeixamCedenteAnterior();
    void numeroAcimaDe255();
    void escolhaParaOCadastro();
    void escolhaParaJanelaDeExportacao();
    void fecharLimpaChamador();
    void modoForcadoRecusaSaida_data();
    void modoForcadoRecusaSaida();
};

void TstSelCedente::estadosDosMenus_data()
{
    // The first column decides whether habilitaMenusCedente is called at all. The next four are
    // passed to it in that order: bco, central, acesso, adm.
    QTest::addColumn<bool>("parametros");
    QTest::addColumn<bool>("bco");
    QTest::addColumn<bool>("central");
    QTest::addColumn<bool>("acesso");
    QTest::addColumn<bool>("adm");
    QTest::addColumn<QString>("esperado"); // kMenus order
    //                                               Grupo Util GruT CBco Cone Tran User ImpB MovM
    QTest::newRow("no parameters") << false << true << true << true << true << "000-0----";
    // The spaces only group the digits and are removed before comparing, so "1100 1 0 1 1 1"
    // becomes "110010111".
    QTest::newRow("admin, centralizer") << true << false << true << false << true << "1100 1 0 1 1 1";
    QTest::newRow("operator, centralizer") << true << false << true << false << false << "1100 0 0 0 0 0";
    QTest::newRow("admin, other cedente") << true << false << false << false << true << "1100 0 0 1 1 1";
    QTest::newRow("payer bank, own program") << true << true << false << true << false << "1111 0 1 0 0 0";
}

void TstSelCedente::estadosDosMenus()
{
    QFETCH(bool, parametros);
    QFETCH(bool, bco);
    QFETCH(bool, central);
    QFETCH(bool, acesso);
    QFETCH(bool, adm);
    QFETCH(QString, esperado);
    Ambiente amb;
    mdiPraxoCliente principal;
    principal.desabilitaMenusCedente(); // as the login leaves it
    if (parametros)
        principal.habilitaMenusCedente({bco, central, acesso, adm});
    const QString obtido = regras(principal);
    esperado.remove(QLatin1Char(' '));
    // Checking the sizes first keeps mid(i, 1) inside the obtained string for every index of the
    // expected one.
    QCOMPARE(obtido.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        if (esperado[i] != QLatin1Char('-')) // "-": an entry the choice leaves alone
            QCOMPARE(obtido.mid(i, 1) + kMenus[i], esperado.mid(i, 1) + kMenus[i]);
}

void TstSelCedente::listaComCentralizadorPrimeiro()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    frmSelCedente janela;
    // instala creates exactly two cedentes, so the combo holds those two and nothing else.
    QCOMPARE(janela.cmbCedentes->count(), 2);
    QCOMPARE(janela.cmbCedentes->itemText(0), QStringLiteral("000009 - Central"));
    QCOMPARE(janela.cmbCedentes->itemText(1), QStringLiteral("000001 - Outro"));
    QCOMPARE(janela.cmbCedentes->currentIndex(), 0);
}

void TstSelCedente::menuAbreJanela()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    mdiPraxoCliente principal;
    principal.acao(QStringLiteral("mnuSelCedente"))->trigger();
    auto *janela = FilhaAberta<frmSelCedente>();
    QVERIFY(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Seleção do Cedente de Trabalho"));
    QCOMPARE(janela->cmbCedentes->count(), 2);
}

void TstSelCedente::escolhaCompleta_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("adm");
    QTest::addColumn<QString>("menus");
    // Item 0 is the centralizer and item 1 the other cedente, in the list order that
    // listaComCentralizadorPrimeiro checks.
    QTest::newRow("admin, centralizer") << 0 << true << "111111111";
    // An operator on the centralizer loses mnuConexao and the last four entries except mnuUser.
    QTest::newRow("operator, centralizer") << 0 << false << "111101000";
    QTest::newRow("admin, other") << 1 << true << "110000111";
}

void TstSelCedente::escolhaCompleta()
{
    QFETCH(int, item);
    QFETCH(bool, adm);
    QFETCH(QString, menus);
    Ambiente amb;
    amb.abreBases();
    const Instalacao inst = instala();
    mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    app().gAdministrador = adm;
    auto *janela = frmSelCedente::abre();
    janela->cmbCedentes->setCurrentIndex(item);
    const QString texto = janela->cmbCedentes->currentText();
    // The test expects Return in the combo to complete the choice and close the window with no
    // message shown.
    QTest::keyClick(janela->cmbCedentes, Qt::Key_Return);
    processaFechamentos();
    QVERIFY(!FilhaAberta<frmSelCedente>());
    QVERIFY(amb.msg->mostradas.isEmpty());
    const long long seq = item == 0 ? inst.central : inst.outro;
    QCOMPARE(int(app().gSeqCedente), int(seq));
    // texto.left(6) is the code part of the item text, e.g. "000009" from "000009 - Central".
    QCOMPARE(app().rsCedente->value(QStringLiteral("scedeCodCedente")).toString(), texto.left(6));
    QCOMPARE(app().rsParCedente->value(QStringLiteral("lcedeSeqCedente")).toLongLong(), seq);
    QCOMPARE(principal.painel(1), texto);
    QCOMPARE(regras(principal), menus);
    QVERIFY(!app().gParametrosPendentes);
    QVERIFY(!FilhaAberta<frmCadParCedente>());
}

void TstSelCedente::paradasDeixamCedenteAnterior_data()
{
    QTest::addColumn<bool>("semEndereco");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no address") << true << "O Endereço do Cedente deve ser preenchido!";
    QTest::newRow("no parameters") << false << "Não existe parâmetros cadastrados para o cedente!";
}

void TstSelCedente::paradasDeixamCedenteAnterior()
{
    QFETCH(bool, semEndereco);
    QFETCH(QString, mensagem);
    Ambiente amb;
    amb.abreBases();
    instala();
    // The new cedente 000005 stops at exactly one check per row. Without an address, it is given
    // parameters, so only the address check fails. With the address "Rua B", it has no parameters.
    const long long novo = insereCedente({.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Novo"),
                                          .endereco = semEndereco ? QVariant() : QVariant(QStringLiteral("Rua B"))});
    if (semEndereco)
        insereParametros(novo);
    mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    app().gAdministrador = true;
    // The centralizer is chosen first, so the snapshot holds a cedente that the refused choice
    // must leave in place.
    QCOMPARE(trabalho::EscolheCedente(QStringLiteral("000009 - Central")), Escolha::Completa);
    const Foto antes = foto(principal);

    auto *janela = frmSelCedente::abre();
    janela->cmbCedentes->setCurrentText(QStringLiteral("000005 - Novo"));
    janela->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<frmSelCedente>());
    QCOMPARE(amb.msg->textos(), QStringList{mensagem});
    comparaFotos(foto(principal), antes);
    // Only the missing address opens the cedente register; the missing parameters open nothing.
    QCOMPARE(FilhaAberta<frmCadCedente>() != nullptr, semEndereco);
}

void TstSelCedente::numeroAcimaDe255()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    // The sequence is forced to 300, past 255. The choice must end in one critical box whose text
    // ends in the overflow code. The picker stays open, the earlier cedente stays in place and the
    // export flag stays set.
    insereCedente({.codigo = QStringLiteral("000300"), .nome = QStringLiteral("Grande"), .seq = 300});
    insereParametros(300);
    mdiPraxoCliente principal;
    app().gAdministrador = true;
    QCOMPARE(trabalho::EscolheCedente(QStringLiteral("000009 - Central")), Escolha::Completa);
    const Foto antes = foto(principal);
    auto *janela = frmSelCedente::abrePara(trabalho::Chamador::ExpSacados);
    janela->cmbCedentes->setCurrentText(QStringLiteral("000300 - Grande"));
    janela->Acessar();
    processaFechamentos();
    QCOMPARE(FilhaAberta<frmSelCedente>(), janela);
    QCOMPARE(amb.msg->mostradas.size(), 1);
    QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
    QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:6-Overflow")));
    comparaFotos(foto(principal), antes);
    QVERIFY(app().gSelCedExpSacados);
    // The failed choice leaves the picker open, so the test closes it itself.
    janela->close();
}

void TstSelCedente::escolhaParaOCadastro()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    mdiPraxoCliente principal;
    app().gAdministrador = true;
    QCOMPARE(trabalho::EscolheCedente(QStringLiteral("000009 - Central")), Escolha::Completa);
    const Foto antes = foto(principal);
    // The register is opened before the picker, so the chosen code fills its fields rather than
    // changing the working cedente.
    auto *cadastro = Filha<frmCadCedente>();
    auto *janela = frmSelCedente::abrePara(trabalho::Chamador::CadCedente);
    QVERIFY(app().gSelCedCadCedente);
    janela->cmbCedentes->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    processaFechamentos();
    QVERIFY(!app().gSelCedCadCedente);
    QCOMPARE(cadastro->findChild<QLineEdit *>(QStringLiteral("txtCodCedente"))->text(), QStringLiteral("000001"));
    QVERIFY(cadastro->findChild<QPushButton *>(QStringLiteral("cmdParametros"))->isEnabled());
    comparaFotos(foto(principal), antes);
    QVERIFY(amb.msg->mostradas.isEmpty());
}

void TstSelCedente::escolhaParaJanelaDeExportacao()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    const long long semEnd = insereCedente(
        {.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Sem endereço"), .endereco = QVariant()});
    insereParametros(semEnd);
    mdiPraxoCliente principal;
    QStringList recebidos;
    // The receiver collects the codes sent for the titles export. It is cleared right after
    // Acessar so that this lambda, which captures a local list, is not called after the test
    // returns.
    trabalho::DefineReceptor(trabalho::Chamador::ExpTitulos, [&](const QSqlRecord &r) {
        recebidos << r.value(QStringLiteral("scedeCodCedente")).toString();
    });
    auto *janela = frmSelCedente::abrePara(trabalho::Chamador::ExpTitulos);
    janela->cmbCedentes->setCurrentText(QStringLiteral("000005 - Sem endereço"));
    janela->Acessar();
    trabalho::DefineReceptor(trabalho::Chamador::ExpTitulos, {});
    QCOMPARE(recebidos, QStringList{QStringLiteral("000005")});
    QVERIFY(!app().gSelCedExpTitulos);
    // A picker call skips the address test and sets the whole working cedente.
    QCOMPARE(int(app().gSeqCedente), int(semEnd));
    QCOMPARE(principal.painel(1), QStringLiteral("000005 - Sem endereço"));
    QVERIFY(amb.msg->mostradas.isEmpty());
}

void TstSelCedente::fecharLimpaChamador()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    mdiPraxoCliente principal;
    QStringList recebidos;
    trabalho::DefineReceptor(trabalho::Chamador::ExpSacados,
                             [&](const QSqlRecord &) { recebidos << QStringLiteral("x"); });
    auto *janela = frmSelCedente::abrePara(trabalho::Chamador::ExpSacados);
    QVERIFY(app().gSelCedExpSacados);
    // Enter on the focused Fechar closes the window; it does not press Acessar.
    QTest::keyClick(janela->cmdFechar, Qt::Key_Return);
    processaFechamentos();
    QVERIFY(!FilhaAberta<frmSelCedente>());
    QVERIFY(!app().gSelCedExpSacados);
    // Closing the picker without choosing sets no working cedente, so the sequence stays 0.
    QCOMPARE(int(app().gSeqCedente), 0);
    // The next choice from the menu is a menu choice.
    janela = frmSelCedente::abre();
    // Acessar with the default item picks the first entry, the centralizer.
    janela->Acessar();
    QVERIFY(recebidos.isEmpty());
    QCOMPARE(principal.painel(1), QStringLiteral("000009 - Central"));
    // So is a choice from the menu while a picker is still open.
    janela = frmSelCedente::abrePara(trabalho::Chamador::ExpSacados);
    // Asking for the menu picker while the export picker is open returns that same window and
    // turns it into a menu choice, which clears the export flag. The receiver therefore gets
    // nothing.
    QCOMPARE(frmSelCedente::abre(), janela);
    QVERIFY(!app().gSelCedExpSacados);
    janela->cmbCedentes->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    trabalho::DefineReceptor(trabalho::Chamador::ExpSacados, {});
    QVERIFY(recebidos.isEmpty());
    QCOMPARE(principal.painel(1), QStringLiteral("000001 - Outro"));
}

void TstSelCedente::modoForcadoRecusaSaida_data()
{
    QTest::addColumn<QVariant>("nossoNumero");
    // Both rows give a nosso número that leaves the parameters pending after the choice: one too
    // short, one null.
    QTest::newRow("14 characters") << QVariant(QStringLiteral("10000000000000"));
    QTest::newRow("Null") << QVariant();
}

void TstSelCedente::modoForcadoRecusaSaida()
{
    QFETCH(QVariant, nossoNumero);
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const long long seq = insereCedente({.codigo = QStringLiteral("000009"), .centralizador = true});
    insereParametros(seq, nossoNumero);
    mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    app().gAdministrador = true;
    QCOMPARE(trabalho::EscolheCedente(QStringLiteral("000009 - Cedente Um")), Escolha::Completa);
    QVERIFY(app().gParametrosPendentes);
    // With parameters pending, only mnuGruTALVO and mnuConsBcoSacados (the third and fourth
    // digits) are off; every other entry is on.
    QCOMPARE(regras(principal), QStringLiteral("110011111"));
    auto *parametros = FilhaAberta<frmCadParCedente>();
    QVERIFY(parametros);
    // The parameters window opens in forced mode with an empty nosso número box and its Fechar
    // button disabled.
    QVERIFY(parametros->forcado());
    QVERIFY(parametros->findChild<QLineEdit *>(QStringLiteral("NossoNumero"))->text().isEmpty());
    QVERIFY(!parametros->findChild<QPushButton *>(QStringLiteral("cmdFechar"))->isEnabled());

    // Neither the program nor the window may close.
    const QString recusa = QStringLiteral("Não pode encerrar o sistema é necessário informar novo NOSSO NÚMERO !");
    // finaliza reports whether the action ended the program. Both the Sair menu route and closing
    // the main window are refused here, each with the same message.
    QVERIFY(!finaliza([&] { principal.Sair(); }));
    QCOMPARE(amb.msg->ultimo(), recusa);
    QVERIFY(!finaliza([&] { principal.close(); }));
    QCOMPARE(amb.msg->ultimo(), recusa);
    // The MDI sub-window holding the parameters refuses to close and shows the form's own refusal
    // text.
    QVERIFY(qobject_cast<QMdiSubWindow *>(parametros->parentWidget())->close() == false);
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Não pode encerrar o formulário é necessário informar novo NOSSO NÚMERO !"));
    QCOMPARE(FilhaAberta<frmCadParCedente>(), parametros);

    // A saved nosso número ends it: the program may end again.
    parametros->findChild<QLineEdit *>(QStringLiteral("NossoNumero"))->setText(QStringLiteral("100000000000001"));
    // The queued true answers the message box that Gravar shows while saving.
    amb.msg->respostas.enqueue(true);
    QVERIFY(parametros->Gravar());
    QVERIFY(!app().gParametrosPendentes);
    amb.msg->respostas.enqueue(false); // no backup
    amb.msg->respostas.enqueue(true);  // leave
    // Once the parameters are saved, the same Sair call ends the program after the two answers
    // above.
    QVERIFY(finaliza([&] { principal.Sair(); }));
}

QTEST_MAIN(TstSelCedente)
#include "tst_selcedente.moc"
