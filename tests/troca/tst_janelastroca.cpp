// The exchange windows: what they open with, their refusals before a run, an
// export and an import through the windows, the conversion's question, and a
// run cancelled from its own button.
#include "app/mdiPraxoCliente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "troca/ConversaoAnterior.h"
#include "troca/ExportacaoTroca.h"
#include "troca/ui/frmConvCobTALVO.h"
#include "troca/ui/frmUtilExpSacados.h"
#include "troca/ui/frmUtilExpTitulos.h"
#include "troca/ui/frmUtilIMPTitulos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

class TstJanelasTroca : public QObject {
    Q_OBJECT
private slots:
    void exportaEImportaPelasJanelas()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado("S1").titulo("T1", Centavos(500));
        base.cedente(SeqCedente(2)).comParametros().sacado("S9");
        sistema::sessao().cedente().defineSeq(SeqCedente(1));

        auto *exp = Filha<troca::ui::frmUtilExpTitulos>();
        QLineEdit *nome = controle<QLineEdit>(exp, "txtNomeArq");
        QCOMPARE(nome->text(), QDir::toNativeSeparators(CaminhoPrograma(QStringLiteral("Remessa/auximp.mdb"))));
        QVERIFY(controle<QRadioButton>(exp, "optTodos")->isChecked());

        // Todos cleared: the working cedente only.
        controle<QRadioButton>(exp, "optTodos")->setChecked(false);
        const QString arquivo = amb.arquivo(QStringLiteral("saida.mdb"));
        amb.arquivos->respostas.enqueue(arquivo);
        // The picker's answer is queued first because cmdDestino asks for the path inside its
        // click; the chosen path then fills txtNomeArq.
        controle<QPushButton>(exp, "cmdDestino")->click();
        QCOMPARE(nome->text(), QDir::toNativeSeparators(arquivo));
        controle<QPushButton>(exp, "cmdGerar")->click();
        // What was written, and where.
        QCOMPARE(amb.msg->textos(),
                 QStringList{QStringLiteral("Foram gravados 1 sacado e 1 título no arquivo saida.mdb "
                                            "(pasta %1).")
                                 .arg(QDir::toNativeSeparators(amb.pasta()))});
        amb.msg->limpa();
        QCOMPARE(controle<QLabel>(exp, "lblStatus")->text(), QStringLiteral("Final da exportação..."));
        QVERIFY(QFile::exists(arquivo));
        exp->close();

        // Both tables are emptied so every row found after the import comes from the file.
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabTitulos"));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabSacado"));
        auto *imp = Filha<troca::ui::frmUtilIMPTitulos>();
        controle<QRadioButton>(imp, "optTodos")->setChecked(false);
        controle<QPushButton>(imp, "cmdConverter")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Informe o código do cedente ou marque Todos."));
        amb.msg->limpa();
        // The path is typed rather than picked, so no picker answer is queued.
        controle<QLineEdit>(imp, "txtNomeArq")->setText(QDir::toNativeSeparators(arquivo));
        controle<QRadioButton>(imp, "optTodos")->setChecked(true);
        controle<QPushButton>(imp, "cmdConverter")->click();
        const QFileInfo banco(dados::base().databaseName());
        // The summary names the main base's file and folder and the cedente code 100001 the rows
        // went to.
        QCOMPARE(amb.msg->textos(),
                 QStringList{QStringLiteral("Foram gravados 1 sacado e 1 título no banco de dados %1 (pasta %2), no "
                                            "cedente 100001.")
                                 .arg(banco.fileName(), QDir::toNativeSeparators(banco.absolutePath()))});
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da importação..."));
        // Only S1 comes back, matching the one payer exported.
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(ssacaCodSacado) FROM tabSacado"))
                     .toString(),
                 QStringLiteral("S1"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabTitulos")).toInt(), 1);
        // After the run cmdConverter is enabled again and cmdCancelar disabled.
        QVERIFY(controle<QPushButton>(imp, "cmdConverter")->isEnabled());
        QVERIFY(!controle<QPushButton>(imp, "cmdCancelar")->isEnabled());
    }

    // The picker of each window (the exchange export, the exchange import, the
    // payer text export) clears "Todos" and hands the cedente picked back to
    // that window, which stays open with its code; the working cedente stays
    // as it was, and the run covers the cedente picked.
    void escolhaDoCedente()
    {
        Ambiente amb;
        amb.abreBases();
        // The main window is shown so that its panel 1 can be read before and after each pick.
        app::mdiPraxoCliente principal;
        principal.show();
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado("S1").titulo("T1", Centavos(100));
        base.cedente(SeqCedente(2)).comParametros().sacado("S2").titulo("T2", Centavos(200));
        // carrega is used rather than defineSeq, leaving the session as a menu choice of cedente 1
        // would.
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(1))); // as a choice from the menu leaves it
        const QString painel = principal.painel(1);
        // Runs the cedente picker from one window and checks that the window keeps the pick while
        // the session and panel 1 stay on cedente 1. The QPointer turns null if the window is
        // deleted, and sending the posted DeferredDelete events first makes any deleteLater take
        // effect before that check. QVERIFY and QCOMPARE inside this lambda return only from the
        // lambda, hence the currentTestFailed checks after each call.
        const auto escolhe = [&](QWidget *janela) {
            QPointer<QWidget> aberta(janela);
            controle<QPushButton>(janela, "cmdPesqCedente")->click();
            QVERIFY(!controle<QRadioButton>(janela, "optTodos")->isChecked());
            cedentes::ui::frmSelCedente *escolha = FilhaAberta<cedentes::ui::frmSelCedente>();
            QVERIFY(escolha);
            QComboBox *lista = controle<QComboBox>(escolha, "cmbCedentes");
            // findText with MatchStartsWith finds the entry whose text begins with 100002, cedente
            // 2's code.
            lista->setCurrentIndex(lista->findText(QStringLiteral("100002"), Qt::MatchStartsWith));
            escolha->Acessar();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(aberta && aberta->isVisible(), "the window that asked was closed");
            QCOMPARE(controle<QLineEdit>(janela, "txtCodCedente")->text(), QStringLiteral("100002"));
            QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(1));
            QCOMPARE(principal.painel(1), painel);
            // No message may have been shown during the pick; on failure every text shown is
            // printed.
            QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('\n')));
        };

        auto *exp = Filha<troca::ui::frmUtilExpTitulos>();
        escolhe(exp);
        if (QTest::currentTestFailed())
            return;
        const QString arquivo = amb.arquivo(QStringLiteral("um.mdb"));
        controle<QLineEdit>(exp, "txtNomeArq")->setText(arquivo);
        controle<QPushButton>(exp, "cmdGerar")->click();
        amb.msg->limpa();
        {
            // The exported file is opened under its own connection name. Both values are read and
            // the connection closed before comparing, so a failed comparison, which returns from
            // the test, still leaves it closed.
            dados::abre(QStringLiteral("tst_um"), arquivo);
            const QSqlDatabase um = QSqlDatabase::database(QStringLiteral("tst_um"), false);
            const QString sacados =
                dados::escalar(
                    um, QStringLiteral("SELECT group_concat(CodCedente || ':' || ssacaCodSacado) FROM tabSacado"))
                    .toString();
            const QString titulos =
                dados::escalar(um,
                               QStringLiteral("SELECT group_concat(CodCedente || ':' || stituNumDoc) FROM tabTitulos"))
                    .toString();
            dados::fecha(QStringLiteral("tst_um"));
            // Each row carries the code 100002, not the working cedente's.
            QCOMPARE(sacados, QStringLiteral("100002:S2"));
            QCOMPARE(titulos, QStringLiteral("100002:T2"));
        }

        auto *txt = Filha<troca::ui::frmUtilExpSacados>();
        escolhe(txt);
        if (QTest::currentTestFailed())
            return;
        const QString texto = amb.arquivo(QStringLiteral("SACADOS.TXT"));
        controle<QLineEdit>(txt, "txtNomeArq")->setText(texto);
        controle<QPushButton>(txt, "cmdGerar")->click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Arquivo gerado com sucesso!")});
        amb.msg->limpa();
        const QByteArray linhas = ConteudoDoArquivo(texto);
        // One payer of 301 bytes, beginning with the cedente code and the payer code.
        QCOMPARE(linhas.size(), 301);
        QVERIFY(linhas.startsWith("100002 S2 "));

        // Every cedente's rows in one file; the import takes the cedente picked.
        QVERIFY(troca::ExportaTroca({amb.arquivo(QStringLiteral("todos.mdb")), std::nullopt}).foiFeito());
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabTitulos"));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabSacado"));
        auto *imp = Filha<troca::ui::frmUtilIMPTitulos>();
        escolhe(imp);
        if (QTest::currentTestFailed())
            return;
        controle<QLineEdit>(imp, "txtNomeArq")->setText(amb.arquivo(QStringLiteral("todos.mdb")));
        controle<QPushButton>(imp, "cmdConverter")->click();
        // Only cedente 2's payer and title come back, stored under seq 2.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT group_concat(lcedeSeqCedente || ':' || ssacaCodSacado) "
                                               "FROM tabSacado"))
                     .toString(),
                 QStringLiteral("2:S2"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(stituNumDoc) FROM tabTitulos"))
                     .toString(),
                 QStringLiteral("T2"));
    }

    // Each window refuses before any work: an empty file name for the export, an empty location
    // for the conversion, and a No to the conversion's warning.
    void recusasAntesDeRodar()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        sistema::sessao().cedente().defineSeq(SeqCedente(1));

        auto *exp = Filha<troca::ui::frmUtilExpTitulos>();
        // The default name is cleared so the export sees an empty file name.
        controle<QLineEdit>(exp, "txtNomeArq")->clear();
        controle<QPushButton>(exp, "cmdGerar")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O nome do arquivo deve ser preenchido!"));

        auto *conv = Filha<troca::ui::frmConvCobTALVO>();
        controle<QPushButton>(conv, "cmdConverter")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Informe a localização do arquivo BDCOBTALVO.MDB!"));

        // No to "Atenção! Este processo pode demorar!": nothing happens, no log.
        controle<QLineEdit>(conv, "txtLocal")->setText(amb.arquivo(QStringLiteral("BDCOBTALVO.MDB")));
        amb.msg->respostas.enqueue(false);
        amb.msg->limpa();
        controle<QPushButton>(conv, "cmdConverter")->click();
        QCOMPARE(amb.msg->textos(), QStringList{"Atenção! Este processo pode demorar!"});
        // No conversion log exists for today, so the declined run wrote none.
        QVERIFY(!QFile::exists(troca::CaminhoLogConversao(Hoje())));
    }

    // The conversion asks about a stored payer between two runs: the first
    // wrote nothing, the second writes with the answer.
    void conversaoPerguntaEntreCorridas()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        // S1 already exists under cedente 1 as NOME GUARDADO, so the conversion has to ask before
        // changing it.
        base.cedente(SeqCedente(1)).comParametros().sacado("S1", QStringLiteral("NOME GUARDADO"));
        sistema::sessao().cedente().defineSeq(SeqCedente(1));
        const QString arquivo = amb.arquivo(QStringLiteral("BDCOBTALVO.MDB"));
        // A file in the previous format is built by hand: one cedente with account 12345 and
        // CodCedente 7, and two payers under it, S1 already stored and S2 new.
        dados::abre(QStringLiteral("tst_anterior"), arquivo, true);
        {
            const QSqlDatabase anterior = QSqlDatabase::database(QStringLiteral("tst_anterior"), false);
            for (const char *sql :
                 {"CREATE TABLE TBCEDENTES (Conta TEXT, CodCedente INTEGER)",
                  "CREATE TABLE tbgrupos (CodCedente INTEGER, CodGrupo TEXT, NomeGrupo TEXT)",
                  "CREATE TABLE tbsacado (codcedente INTEGER, CodSacado TEXT, NomeSac TEXT, BairroSac TEXT, "
                  "tippessoa INTEGER, CGCCPFSAC TEXT)",
                  "INSERT INTO TBCEDENTES VALUES ('12345', 7)",
                  "INSERT INTO tbsacado VALUES (7, 'S1', 'NOME ANTIGO', 'B', 1, '52998224725'), "
                  "(7, 'S2', 'NOVO', 'B', 1, '52998224725')"})
                dados::exec(anterior, QString::fromUtf8(sql));
        }
        // Closed before the window opens the same file.
        dados::fecha(QStringLiteral("tst_anterior"));
        auto *conv = Filha<troca::ui::frmConvCobTALVO>();
        controle<QLineEdit>(conv, "txtLocal")->setText(arquivo);
        // The account typed matches the one row of TBCEDENTES, whose CodCedente 7 owns both
        // payers.
        controle<QLineEdit>(conv, "txtConta")->setText(QStringLiteral("12345"));
        amb.msg->respostas.enqueue(true); // "pode demorar"
        amb.msg->respostas.enqueue(true); // alter S1
        amb.msg->limpa();
        controle<QPushButton>(conv, "cmdConverter")->click();
        const QStringList textos = amb.msg->textos();
        // Three messages in order: the warning, the one question for S1 (S2 is new and asks
        // nothing), and the summary of two records.
        QCOMPARE(textos.size(), 3);
        QCOMPARE(textos[0], QStringLiteral("Atenção! Este processo pode demorar!"));
        QCOMPARE(textos[1], QStringLiteral("Sacado já cadastrado :NOME ANTIGO. Deseja alterar?"));
        QVERIFY2(textos[2].startsWith(QStringLiteral("Foram tratados 2 registros")), qPrintable(textos[2]));
        // Ordered by code, S1 now holds the name from the file and S2 the new payer's name.
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(ssacaNome, ',') FROM "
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
        base.cedente(SeqCedente(1)).comParametros().sacado("S1").titulo("T1", Centavos(500));
        const QString arquivo = amb.arquivo(QStringLiteral("vai.mdb"));
        // The file to import is built by the direct export, outside any window.
        QVERIFY(troca::ExportaTroca({arquivo, std::nullopt}).foiFeito());

        // A separate window stands for any other window: its button counts clicks and its box
        // collects keys.
        QWidget outra;
        auto *botao = new QPushButton(QStringLiteral("Outra"), &outra);
        auto *caixa = new QLineEdit(&outra);
        caixa->move(0, 40);
        outra.show();
        int cliques = 0;
        connect(botao, &QPushButton::clicked, &outra, [&cliques] { ++cliques; });
        // Starts true, so the later check passes only if close() was called and refused.
        bool fechou = true;

        auto *imp = Filha<troca::ui::frmUtilIMPTitulos>();
        controle<QLineEdit>(imp, "txtNomeArq")->setText(arquivo);
        int resposta = -1;
        // The zero-delay timer fires only when an event loop runs, and the click on cmdConverter
        // below runs the import synchronously, so this body runs while the import processes
        // events, not before it.
        QTimer::singleShot(0, &outra, [&] {
            QTest::mouseClick(botao, Qt::LeftButton);
            QTest::keyClicks(caixa, QStringLiteral("abc"));
            fechou = outra.close();
            // A question the run itself asks is answered as ever.
            QMessageBox pergunta(QMessageBox::Question, QStringLiteral("PRAXO"), QStringLiteral("Deseja alterar?"),
                                 QMessageBox::Yes | QMessageBox::No);
            // The Yes click is posted to fire once exec's loop is running. The 3000 ms timer ends
            // the box with -1, so a click that never arrives fails the check instead of hanging
            // the test.
            QTimer::singleShot(0, &pergunta,
                               [&pergunta] { QTest::mouseClick(pergunta.button(QMessageBox::Yes), Qt::LeftButton); });
            QTimer::singleShot(3000, &pergunta, [&pergunta] { pergunta.done(-1); });
            resposta = pergunta.exec();
        });
        // Returns only after the import, and the timer body inside it, have finished.
        controle<QPushButton>(imp, "cmdConverter")->click();
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da importação..."));
        // No click, key or close reached the other window during the run, yet the run's own
        // question got Yes.
        QCOMPARE(cliques, 0);
        QCOMPARE(caixa->text(), QString());
        QVERIFY(!fechou);
        QCOMPARE(resposta, int(QMessageBox::Yes));

        // After the run the same click and keys reach the window again.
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
        base.cedente(SeqCedente(1)).comParametros().sacado("S1");
        const QString arquivo = amb.arquivo(QStringLiteral("sem.mdb"));
        // The file holds one payer and no title.
        QVERIFY(troca::ExportaTroca({arquivo, std::nullopt}).foiFeito());
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabSacado"));
        auto *imp = Filha<troca::ui::frmUtilIMPTitulos>();
        controle<QLineEdit>(imp, "txtNomeArq")->setText(arquivo);
        amb.msg->limpa();
        controle<QPushButton>(imp, "cmdConverter")->click();
        // With no titles, the status line ends on Final da Transferência instead of Final da
        // importação...
        QCOMPARE(controle<QLabel>(imp, "lblStatus")->text(), QStringLiteral("Final da Transferência"));
        const QFileInfo banco(dados::base().databaseName());
        // One message: the no-titles notice and the summary, joined by a newline.
        QCOMPARE(
            amb.msg->textos(),
            QStringList{QStringLiteral("Não existem títulos para este cedente\nForam gravados 1 sacado e 0 títulos "
                                       "no banco de dados %1 (pasta %2), no cedente 100001.")
                            .arg(banco.fileName(), QDir::toNativeSeparators(banco.absolutePath()))});
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabSacado")).toInt(), 1);
    }

    // "Cancelar" pressed during an export: the run stops, nothing is written.
    void cancelaExportacao()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        // 300 payers give the export rows to work through, so it is still running when it handles
        // events and the posted click.
        for (int i = 0; i < 300; ++i)
            base.sacado(QStringLiteral("S%1").arg(i));
        auto *exp = Filha<troca::ui::frmUtilExpTitulos>();
        const QString arquivo = amb.arquivo(QStringLiteral("cancelada.mdb"));
        controle<QLineEdit>(exp, "txtNomeArq")->setText(arquivo);
        QPushButton *cancelar = controle<QPushButton>(exp, "cmdCancelar");
        // Cancelar starts disabled, so the click below can only act while a run has it enabled.
        QVERIFY(!cancelar->isEnabled());
        // The click is posted with zero delay, so it fires from inside the export's event
        // processing once cmdGerar's click has started the run.
        QTimer::singleShot(0, cancelar, [cancelar] { cancelar->click(); });
        controle<QPushButton>(exp, "cmdGerar")->click();
        // The cancelled run leaves no file behind, and cmdGerar is enabled again.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Exportação cancelada. O arquivo não foi gravado."));
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(controle<QPushButton>(exp, "cmdGerar")->isEnabled());
    }
};

QTEST_MAIN(TstJanelasTroca)
#include "tst_janelastroca.moc"
