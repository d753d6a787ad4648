// The exchange windows: what they open with, their refusals before a run, an
// export and an import through the windows, the conversion's question, and a
// run cancelled from its own button.
#include "cedentes/ui/frmSelCedente.h"
#include "data_exchange/ConversaoAnterior.h"
#include "data_exchange/ExportacaoTroca.h"
#include "data_exchange/ui/frmConvCobTALVO.h"
#include "data_exchange/ui/frmUtilExpTitulos.h"
#include "data_exchange/ui/frmUtilIMPTitulos.h"
#include "shared/Banco.h"
#include "shared/Sistema.h"
#include "shared/ui/Janelas.h"
#include "shell/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// Each test opens its windows with Filha and reaches their widgets by object name through
// controle. amb.msg records the messages shown and answers questions from the queue in respostas.
// amb.arquivos answers the file picker the same way. QTEST_MAIN is used instead of the GUI-less
// form because real widgets are shown.
class TstJanelasTroca : public QObject {
    Q_OBJECT
private slots:
    void exportaEImportaPelasJanelas()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        // Cedente 1 has payer S1 with a 500-centavo title. Cedente 2 has only payer S9. The
        // working cedente is 1.
        base.cedente(1).comParametros().sacado("S1").titulo("T1", Centavos(500));
        base.cedente(2).comParametros().sacado("S9");
        sessao().cedente().defineSeq(1);

        auto *exp = Filha<frmUtilExpTitulos>();
        QLineEdit *nome = controle<QLineEdit>(exp, "txtNomeArq");
        // The window opens with Remessa/auximp.mdb under the program's path, in native separators.
        QCOMPARE(nome->text(), QDir::toNativeSeparators(CaminhoPrograma(QStringLiteral("Remessa/auximp.mdb"))));
        QVERIFY(controle<QRadioButton>(exp, "optTodos")->isChecked());

        // Todos cleared: the working cedente only.
        controle<QRadioButton>(exp, "optTodos")->setChecked(false);
        const QString arquivo = amb.arquivo(QStringLiteral("saida.mdb"));
        // The queued path is the answer the file picker gives when cmdDestino opens it.
        amb.arquivos->respostas.enqueue(arquivo);
        controle<QPushButton>(exp, "cmdDestino")->click();
        QCOMPARE(nome->text(), QDir::toNativeSeparators(arquivo));
        // The test expects the run to be over once click returns, with lblStatus already holding
        // the closing text.
        controle<QPushButton>(exp, "cmdGerar")->click();
        // No message may be shown. If one is, all recorded texts are printed.
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('\n')));
        QCOMPARE(controle<QLabel>(exp, "lblStatus")->text(), QStringLiteral("Final da exportação..."));
        QVERIFY(QFile::exists(arquivo));
        exp->close();

        // Titles and payers are emptied so the import's effect is counted from zero.
        db::exec(db::banco(), QStringLiteral("DELETE FROM tabTitulos"));
        db::exec(db::banco(), QStringLiteral("DELETE FROM tabSacado"));
        auto *imp = Filha<frmUtilIMPTitulos>();
        controle<QRadioButton>(imp, "optTodos")->setChecked(false);
        controle<QPushButton>(imp, "cmdConverter")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Informe o código do cedente ou marque Todos."));
        // limpa drops the recorded refusal, so the check after the next run sees only that run's
        // messages.
        amb.msg->limpa();
        controle<QLineEdit>(imp, "txtNomeArq")->setText(QDir::toNativeSeparators(arquivo));
        controle<QRadioButton>(imp, "optTodos")->setChecked(true);
        controle<QPushButton>(imp, "cmdConverter")->click();
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('\n')));
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da importação..."));
        // Only S1 comes back. The export covered cedente 1 alone, so S9 of cedente 2 never reached
        // the file.
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT group_concat(ssacaCodSacado) FROM tabSacado")).toString(),
                 QStringLiteral("S1"));
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT count(*) FROM tabTitulos")).toInt(), 1);
        // After the run, Converter is enabled again and Cancelar is disabled.
        QVERIFY(controle<QPushButton>(imp, "cmdConverter")->isEnabled());
        QVERIFY(!controle<QPushButton>(imp, "cmdCancelar")->isEnabled());
    }

    // The picker clears "Todos"; its choice fills the code and becomes the
    // working cedente, and the next export covers that cedente.
    void escolhaDoCedente()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(1).comParametros().sacado("S1");
        base.cedente(2).comParametros().sacado("S2");
        sessao().cedente().defineSeq(1);
        auto *exp = Filha<frmUtilExpTitulos>();
        // The picker opens as another window, which FilhaAberta finds.
        controle<QPushButton>(exp, "cmdPesqCedente")->click();
        QVERIFY(!controle<QRadioButton>(exp, "optTodos")->isChecked());
        frmSelCedente *escolha = FilhaAberta<frmSelCedente>();
        QVERIFY(escolha);
        QComboBox *lista = controle<QComboBox>(escolha, "cmbCedentes");
        // The entry is matched by its start, since its text begins with the cedente's code.
        lista->setCurrentIndex(lista->findText(QStringLiteral("100002"), Qt::MatchStartsWith));
        // Acessar confirms the choice in place of a click.
        escolha->Acessar();
        QCOMPARE(controle<QLineEdit>(exp, "txtCodCedente")->text(), QStringLiteral("100002"));
        QCOMPARE(sessao().seqCedente(), 2);
        const QString arquivo = amb.arquivo(QStringLiteral("um.mdb"));
        controle<QLineEdit>(exp, "txtNomeArq")->setText(arquivo);
        controle<QPushButton>(exp, "cmdGerar")->click();
        // The exported file is read under a connection of its own name, apart from the program's
        // bases.
        db::abre(QStringLiteral("tst_um"), arquivo);
        const QString linhas =
            db::escalar(QSqlDatabase::database(QStringLiteral("tst_um"), false),
                        QStringLiteral("SELECT group_concat(CodCedente || ':' || ssacaCodSacado) FROM tabSacado"))
                .toString();
        // The connection is closed before comparing, because a failing QCOMPARE returns from the
        // test at once.
        db::fecha(QStringLiteral("tst_um"));
        // Only S2, under code 100002, is in the file: the export followed the newly chosen
        // cedente, not cedente 1.
        QCOMPARE(linhas, QStringLiteral("100002:S2"));
    }

    void recusasAntesDeRodar()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(1).comParametros();
        sessao().cedente().defineSeq(1);

        auto *exp = Filha<frmUtilExpTitulos>();
        // An empty file name is refused before any export with troca::kMsgNomeArquivo.
        controle<QLineEdit>(exp, "txtNomeArq")->clear();
        controle<QPushButton>(exp, "cmdGerar")->click();
        QCOMPARE(amb.msg->ultimo(), troca::kMsgNomeArquivo);

        auto *conv = Filha<frmConvCobTALVO>();
        // A conversion with no file named is refused with troca::kMsgInformeArquivo.
        controle<QPushButton>(conv, "cmdConverter")->click();
        QCOMPARE(amb.msg->ultimo(), troca::kMsgInformeArquivo);

        // No to "Atenção! Este processo pode demorar!": nothing happens, no log.
        controle<QLineEdit>(conv, "txtLocal")->setText(amb.arquivo(QStringLiteral("BDCOBTALVO.MDB")));
        amb.msg->respostas.enqueue(false);
        amb.msg->limpa();
        controle<QPushButton>(conv, "cmdConverter")->click();
        // The only message is the confirmation that was answered No.
        QCOMPARE(amb.msg->textos(), QStringList{troca::kMsgConfirmaConversao});
        // No conversion log exists for today.
        QVERIFY(!QFile::exists(troca::CaminhoLogConversao(Hoje())));
    }

    // The conversion asks about a stored payer between two runs: the first
    // wrote nothing, the second writes with the answer.
    void conversaoPerguntaEntreCorridas()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        // S1 is already stored under NOME GUARDADO, so the conversion has a payer to ask about.
        base.cedente(1).comParametros().sacado("S1", QStringLiteral("NOME GUARDADO"));
        sessao().cedente().defineSeq(1);
        const QString arquivo = amb.arquivo(QStringLiteral("BDCOBTALVO.MDB"));
        // The old-format file is built under a separate connection name. The inner block ends the
        // QSqlDatabase handle before db::fecha closes that connection.
        db::abre(QStringLiteral("tst_anterior"), arquivo, true);
        {
            const QSqlDatabase anterior = QSqlDatabase::database(QStringLiteral("tst_anterior"), false);
            // The account 12345 maps to code 7. Both payers belong to code 7, and S1 clashes with
            // the stored payer.
            for (const char *sql :
                 {"CREATE TABLE TBCEDENTES (Conta TEXT, CodCedente INTEGER)",
                  "CREATE TABLE tbgrupos (CodCedente INTEGER, CodGrupo TEXT, NomeGrupo TEXT)",
                  "CREATE TABLE tbsacado (codcedente INTEGER, CodSacado TEXT, NomeSac TEXT, BairroSac TEXT, "
                  "tippessoa INTEGER, CGCCPFSAC TEXT)",
                  "INSERT INTO TBCEDENTES VALUES ('12345', 7)",
                  "INSERT INTO tbsacado VALUES (7, 'S1', 'NOME ANTIGO', 'B', 1, '52998224725'), "
                  "(7, 'S2', 'NOVO', 'B', 1, '52998224725')"})
                db::exec(anterior, QString::fromUtf8(sql));
        }
        db::fecha(QStringLiteral("tst_anterior"));
        auto *conv = Filha<frmConvCobTALVO>();
        controle<QLineEdit>(conv, "txtLocal")->setText(arquivo);
        // The account typed here is the one TBCEDENTES ties to code 7.
        controle<QLineEdit>(conv, "txtConta")->setText(QStringLiteral("12345"));
        amb.msg->respostas.enqueue(true); // "pode demorar"
        amb.msg->respostas.enqueue(true); // alter S1
        amb.msg->limpa();
        controle<QPushButton>(conv, "cmdConverter")->click();
        const QStringList textos = amb.msg->textos();
        // Three messages are expected: the confirmation, the question about S1 naming the file's
        // NOME ANTIGO, and the closing count of 2 records.
        QCOMPARE(textos.size(), 3);
        QCOMPARE(textos[0], troca::kMsgConfirmaConversao);
        QCOMPARE(textos[1], QStringLiteral("Sacado já cadastrado :NOME ANTIGO. Deseja alterar?"));
        QVERIFY2(textos[2].startsWith(QStringLiteral("Foram tratados 2 registros")), qPrintable(textos[2]));
        // The Yes answer changed S1 from NOME GUARDADO to NOME ANTIGO, and S2 was added as NOVO.
        // Ordering by code fixes the joined text.
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT group_concat(ssacaNome, ',') FROM "
                                                         "(SELECT ssacaNome FROM tabSacado ORDER BY ssacaCodSacado)"))
                     .toString(),
                 QStringLiteral("NOME ANTIGO,NOVO"));
    }

    // While an import runs, the clerk's clicks and keys reach no other window
    // (none can start work or a question inside the run's open batch), but
    // the run's own question takes its answer; once it ends they do again.
    void outrasJanelasEsperamORun()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(1).comParametros().sacado("S1").titulo("T1", Centavos(500));
        const QString arquivo = amb.arquivo(QStringLiteral("vai.mdb"));
        // The file is made by calling the export directly, without a window.
        QVERIFY(troca::ExportaTroca({arquivo, std::nullopt}).ok);

        // A separate top-level window with a button and a text box, standing for any other window
        // the clerk might use.
        QWidget outra;
        auto *botao = new QPushButton(QStringLiteral("Outra"), &outra);
        auto *caixa = new QLineEdit(&outra);
        caixa->move(0, 40);
        outra.show();
        int cliques = 0;
        connect(botao, &QPushButton::clicked, &outra, [&cliques] { ++cliques; });
        // fechou starts true, so a false result afterwards proves close() ran and was refused.
        bool fechou = true;

        auto *imp = Filha<frmUtilIMPTitulos>();
        controle<QLineEdit>(imp, "txtNomeArq")->setText(arquivo);
        int resposta = -1;
        // The timer has zero delay and fires at the next event processing. The assertions after
        // the click expect it to have fired while the import ran.
        QTimer::singleShot(0, &outra, [&] {
            QTest::mouseClick(botao, Qt::LeftButton);
            QTest::keyClicks(caixa, QStringLiteral("abc"));
            fechou = outra.close();
            // A question the run itself asks is answered as ever.
            QMessageBox pergunta(QMessageBox::Question, QStringLiteral("PRAXO"), QStringLiteral("Deseja alterar?"),
                                 QMessageBox::Yes | QMessageBox::No);
            // The nested timer clicks Yes once the question's own event loop is running.
            QTimer::singleShot(0, &pergunta, [&pergunta] {
                QTest::mouseClick(pergunta.button(QMessageBox::Yes), Qt::LeftButton);
            });
            // After 3 seconds the question is ended with -1, so a click that never arrives fails
            // the compare instead of hanging the test.
            QTimer::singleShot(3000, &pergunta, [&pergunta] { pergunta.done(-1); });
            resposta = pergunta.exec();
        });
        controle<QPushButton>(imp, "cmdConverter")->click();
        // After the run: no click was counted, no key reached the box, the close was refused, and
        // the question got Yes.
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da importação..."));
        QCOMPARE(cliques, 0);
        QCOMPARE(caixa->text(), QString());
        QVERIFY(!fechou);
        QCOMPARE(resposta, int(QMessageBox::Yes));

        // Once the run is over, the same input reaches the other window: one click, and the text
        // "abc".
        QTest::mouseClick(botao, Qt::LeftButton);
        QTest::keyClicks(caixa, QStringLiteral("abc"));
        QCOMPARE(cliques, 1);
        QCOMPARE(caixa->text(), QStringLiteral("abc"));
    }

    // A file with payers and no title: the payers are written, the status
    // line ends with "Final da Transferência" and the clerk is told.
    void importaSemTitulos()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        // Cedente 1 has one payer and no title, so the exported file carries payers only.
        base.cedente(1).comParametros().sacado("S1");
        const QString arquivo = amb.arquivo(QStringLiteral("sem.mdb"));
        QVERIFY(troca::ExportaTroca({arquivo, std::nullopt}).ok);
        // The payers are deleted so that a count of 1 afterwards shows the file's payer was
        // written.
        db::exec(db::banco(), QStringLiteral("DELETE FROM tabSacado"));
        auto *imp = Filha<frmUtilIMPTitulos>();
        controle<QLineEdit>(imp, "txtNomeArq")->setText(arquivo);
        amb.msg->limpa();
        controle<QPushButton>(imp, "cmdConverter")->click();
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da Transferência"));
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não existem títulos para este cedente")});
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT count(*) FROM tabSacado")).toInt(), 1);
    }

    // "Cancelar" pressed during an export: the run stops, nothing is written.
    void cancelaExportacao()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(1).comParametros();
        // 300 payers make the export long enough for the queued click on Cancelar to land before
        // it ends.
        for (int i = 0; i < 300; ++i)
            base.sacado(QStringLiteral("S%1").arg(i));
        auto *exp = Filha<frmUtilExpTitulos>();
        const QString arquivo = amb.arquivo(QStringLiteral("cancelada.mdb"));
        controle<QLineEdit>(exp, "txtNomeArq")->setText(arquivo);
        QPushButton *cancelar = controle<QPushButton>(exp, "cmdCancelar");
        // Cancelar is disabled until a run starts.
        QVERIFY(!cancelar->isEnabled());
        // The timer has zero delay and runs its click during the export that the next line starts.
        // The cancelar button serves as the timer's context object.
        QTimer::singleShot(0, cancelar, [cancelar] { cancelar->click(); });
        controle<QPushButton>(exp, "cmdGerar")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Exportação cancelada. O arquivo não foi gravado."));
        // A cancelled run leaves no file at the chosen path.
        QVERIFY(!QFile::exists(arquivo));
        // Gerar is enabled again once the run has stopped.
        QVERIFY(controle<QPushButton>(exp, "cmdGerar")->isEnabled());
    }
};

QTEST_MAIN(TstJanelasTroca)
#include "tst_janelastroca.moc"
