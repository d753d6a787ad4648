// The printing window itself: reached from the main menu, its opening from the
// cedente's parameters, the print modes and the nosso-número box of the
// pre-printed forms, the criterion frames, the logo choice and the key filter.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/ui/frmImpBloq.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/Linhas.h"
#include "support/Teclado.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

class TstJanelaImpressao : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    SeqCedente ced;

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        ced = preparaCedenteTrabalho();
        QDir().mkpath(amb->arquivo(QStringLiteral("plugins"))); // the library is not there
    }
    void cleanup()
    {
        if (auto *j = FilhaAberta<impressao::ui::frmImpBloq>())
            delete j;
        amb.reset();
    }

    void abertaPeloMenu()
    {
        Base().noCedente(ced).alteraParametros(
            [](cedentes::ParametrosCedente &p) { p.modalidade = titulos::kRegistrada; });
        Base().noCedente(ced).grupo(QStringLiteral("01"), QStringLiteral("Clientes"));
        app::mdiPraxoCliente principal;
        principal.habilitaMenusCedente({false, false, false, true});
        principal.acao(QStringLiteral("mnuImpBloq"))->trigger();
        impressao::ui::frmImpBloq *janela = FilhaAberta<impressao::ui::frmImpBloq>();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Impressão de Bloquetos"));
        // Without the library it says so, once.
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QVERIFY(amb->msg->ultimo().startsWith(QStringLiteral("A biblioteca de impressão de boletos")));
        QCOMPARE(controle<QComboBox>(janela, "cmbModalidade")->currentText(), QStringLiteral("Registrada"));
        QCOMPARE(controle<QComboBox>(janela, "cmbGrupo")->itemText(0),
                 QStringLiteral("01") + QString(13, u' ') + QStringLiteral("-Clientes"));
        QVERIFY(!controle<QRadioButton>(janela, "optLaser")->isChecked());
        QVERIFY(!controle<QRadioButton>(janela, "optMatricial")->isChecked());
        QVERIFY(controle<QRadioButton>(janela, "optUnico")->isChecked());
        delete janela;
    }

    // The preview lies in the place of the payer selection, as the logo frame does:
    // the window keeps inside the main window on a small screen, its buttons in
    // reach, and "Voltar" gives it back its first size.
    void previaCabeNaJanelaPrincipal()
    {
        insereSacadoImpressao(ced, QStringLiteral("S1"), QStringLiteral("JOSEFINA"));
        insereTituloImpressao(ced, QStringLiteral("P001"), QStringLiteral("S1"));
        app::mdiPraxoCliente principal;
        principal.resize(1024, 640);
        principal.show();
        principal.habilitaMenusCedente({false, false, false, true});
        principal.acao(QStringLiteral("mnuImpBloq"))->trigger();
        impressao::ui::frmImpBloq *janela = FilhaAberta<impressao::ui::frmImpBloq>();
        auto *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
        QVERIFY(moldura);
        const QSize inicial = moldura->size();
        controle<QRadioButton>(janela, "optLaser")->click();
        controle<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(0);
        janela->cmdVisualizar_Click();
        QCOMPARE(controle<QPushButton>(janela, "cmdVisualizar")->text(), QStringLiteral("&Voltar"));
        const QRect area = principal.areaMdi()->viewport()->rect();
        QVERIFY2(area.contains(moldura->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 fora de %5x%6")
                                                                    .arg(moldura->x())
                                                                    .arg(moldura->y())
                                                                    .arg(moldura->width())
                                                                    .arg(moldura->height())
                                                                    .arg(area.width())
                                                                    .arg(area.height())));
        QVERIFY(!controle<QGroupBox>(janela, "fraSelecao")->isVisible()); // the preview lies in its place
        QCOMPARE(CelulasCortadas(controle<QTableView>(janela, "grdTitulos")), QStringList()); // "Vencimento" whole
        janela->cmdVisualizar_Click();
        QCOMPARE(moldura->size(), inicial);
        QVERIFY(controle<QGroupBox>(janela, "fraSelecao")->isVisible());
        // "Logo" shows its frame in the selection's place too, not over it, and the
        // preview then shown covers the logo frame in its turn.
        controle<QPushButton>(janela, "cmdlogo")->click();
        QVERIFY(controle<QGroupBox>(janela, "framelogo")->isVisible());
        QVERIFY(!controle<QGroupBox>(janela, "fraSelecao")->isVisible());
        janela->cmdVisualizar_Click();
        QVERIFY(controle<QGroupBox>(janela, "fraGrid")->isVisible());
        QVERIFY(!controle<QGroupBox>(janela, "framelogo")->isVisible());
        QVERIFY(!controle<QGroupBox>(janela, "fraSelecao")->isVisible());
        const int larguraPrevia = moldura->width();
        controle<QPushButton>(janela, "cmdlogo")->click();
        QVERIFY(!controle<QGroupBox>(janela, "fraGrid")->isVisible());
        QVERIFY(moldura->width() < larguraPrevia); // narrow again without the preview
        janela->cmdVisualizar_Click();
        QVERIFY(controle<QGroupBox>(janela, "fraSelecao")->isVisible());
        QCOMPARE(moldura->size(), inicial);
        delete janela;
    }

    // "Sim": the prefix and mask follow the modality; the old standard only on the dot-matrix form.
    void formularioPreImpresso()
    {
        impressao::ui::frmImpBloq *janela = Filha<impressao::ui::frmImpBloq>();
        auto *prefixo = controle<QLineEdit>(janela, "mskConstantes");
        auto *numero = controle<QLineEdit>(janela, "mskNossoNum");
        amb->msg->limpa();
        amb->msg->respostas << true; // "Sem Registro": the old standard
        controle<QRadioButton>(janela, "optMatricial")->click();
        QCOMPARE(amb->msg->textos(), QStringList{"Nosso Número no padrão antigo tamanho 19 (18 posições + DV) ?"});
        // Information icon, and No answers Enter: the old standard is the exception.
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(amb->msg->mostradas.first().padrao, BotaoPadrao::Nao);
        QCOMPARE(prefixo->text(), QStringLiteral(" 9"));
        QCOMPARE(numero->displayText(), QStringLiteral("_________________-_"));
        QVERIFY(!controle<QRadioButton>(janela, "optPreLaser")->isEnabled());
        QVERIFY(controle<QRadioButton>(janela, "optPreMatricial")->isChecked());
        QVERIFY(controle<QGroupBox>(janela, "fraTipoBloq")->isHidden());
        QVERIFY(!controle<QGroupBox>(janela, "fraEmissao")->isHidden());

        amb->msg->respostas << false;
        auto *modalidade = controle<QComboBox>(janela, "cmbModalidade");
        modalidade->setCurrentIndex(0);
        emit modalidade->activated(0);
        QCOMPARE(prefixo->text(), QStringLiteral("24"));
        QCOMPARE(numero->displayText(), QStringLiteral("_______________-_"));
        modalidade->setCurrentIndex(1);
        emit modalidade->activated(1);
        QCOMPARE(prefixo->text(), QStringLiteral("14"));
        QVERIFY(controle<QRadioButton>(janela, "optPreLaser")->isEnabled());

        // A wrong check digit is refused before anything is printed.
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("0000000000001232"));
        amb->msg->limpa();
        janela->cmdImprimir_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Nosso Número inválido!"});
        // A letter is not typed.
        const QString antes = numero->text();
        numero->setCursorPosition(0);
        amb->msg->limpa();
        QTest::keyClick(numero, Qt::Key_A);
        QCOMPARE(numero->text(), antes);
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        QVERIFY(amb->msg->mostradas.isEmpty());

        // Back to blank paper: the box is emptied, the prefix blanked.
        controle<QRadioButton>(janela, "optLaser")->click();
        QCOMPARE(prefixo->text(), QStringLiteral("  "));
        QVERIFY(!controle<QGroupBox>(janela, "fraNossoNum")->isEnabled());
        QVERIFY(!controle<QGroupBox>(janela, "fraTipoBloq")->isHidden());
        QVERIFY(controle<QGroupBox>(janela, "fraEmissao")->isHidden());
    }

    // Both answers of "Bloq Pré-Impresso", with each criterion frame, lay the window
    // out at once: every control inside the window and its frame, every text whole.
    // In each mode and criterion, and in each face the install script installs.
    void modosMostramTudo_data()
    {
        QTest::addColumn<QString>("face");
        for (const QString &face : kFacesInstaladas)
            QTest::newRow(qPrintable(face)) << face;
    }
    void modosMostramTudo()
    {
        QFETCH(QString, face);
        const ComFace comFace(face);
        QVERIFY2(comFace.instalada(), qPrintable(face + QStringLiteral(" is not installed")));
        app::mdiPraxoCliente principal;
        principal.resize(1024, 768);
        principal.show();
        principal.habilitaMenusCedente({false, false, false, true});
        principal.acao(QStringLiteral("mnuImpBloq"))->trigger();
        impressao::ui::frmImpBloq *janela = FilhaAberta<impressao::ui::frmImpBloq>();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        auto *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
        const QRect area = principal.areaMdi()->viewport()->rect();
        const char *opcoes[] = {"optNome", "optGrupo", "optCodigo", "optSeuNumero", "optData", "optTodos"};
        for (const char *modo : {"optMatricial", "optLaser", "optMatricial", "optLaser"}) {
            amb->msg->respostas << false; // "Sem Registro" on pre-printed forms: not the old standard
            controle<QRadioButton>(janela, modo)->click();
            for (const char *opcao : opcoes) {
                controle<QRadioButton>(janela, opcao)->click();
                // No event loop between the click and the look: the layout is done at once.
                const QStringList cortados = ControlesCortados(janela);
                QVERIFY2(cortados.isEmpty(),
                         qPrintable(QStringLiteral("%1 %2: %3").arg(modo, opcao, cortados.join(u'\n'))));
                QVERIFY(area.contains(moldura->geometry()));
            }
            controle<QRadioButton>(janela, "optData")->click();
            GuardaImagem(janela, QStringLiteral("frmImpBloq-%1-%2").arg(QLatin1String(modo), face));
        }
        delete janela;
    }

    void criteriosEMarca()
    {
        impressao::ui::frmImpBloq *janela = Filha<impressao::ui::frmImpBloq>();
        const char *frames[] = {"fraNome", "fraGrupo", "fraCodigo", "fraSeuNum", "fraData"};
        const char *opcoes[] = {"optNome", "optGrupo", "optCodigo", "optSeuNumero", "optData"};
        for (int i = 0; i < 5; ++i) {
            controle<QLineEdit>(janela, "txtNome")->setText(QStringLiteral("x"));
            controle<QRadioButton>(janela, opcoes[i])->click();
            for (int f = 0; f < 5; ++f)
                QCOMPARE(controle<QGroupBox>(janela, frames[f])->isHidden(), f != i);
            QVERIFY(controle<QLineEdit>(janela, "txtNome")->text().isEmpty());
        }
        controle<QRadioButton>(janela, "optTodos")->click();
        for (const char *f : frames)
            QVERIFY(controle<QGroupBox>(janela, f)->isHidden());

        // The logo: a cancelled choice says so; "Fechar " closes the frame.
        amb->msg->limpa();
        amb->arquivos->respostas << QString();
        controle<QPushButton>(janela, "cmdlogo")->click();
        QVERIFY(!controle<QGroupBox>(janela, "framelogo")->isHidden());
        controle<QRadioButton>(janela, "Option1")->click();
        QCOMPARE(amb->msg->textos(), QStringList{"O logo não foi escolhido pelo usuário ainda"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(!janela->logoEscolhido());
        const QString naoExiste = amb->arquivo(QStringLiteral("nao-existe.jpg"));
        const auto recusado = impressao::LeLogoCedente(naoExiste);
        QVERIFY(recusado.recusa());
        QCOMPARE(recusado.recusa()->mensagem, QStringLiteral("O arquivo selecionado não é um arquivo jpg"));
        QCOMPARE(recusado.recusa()->icone, Icone::Informacao);
        amb->arquivos->respostas << naoExiste;
        amb->msg->limpa();
        controle<QRadioButton>(janela, "Option1")->click();
        QCOMPARE(amb->msg->textos(), QStringList{"O arquivo selecionado não é um arquivo jpg"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(!controle<QRadioButton>(janela, "Option1")->isChecked());
        QVERIFY(janela->sDirImgLogo().isEmpty());
        controle<QRadioButton>(janela, "Option2")->click();
        QVERIFY(controle<QGroupBox>(janela, "framelogo")->isHidden());

        // A period refused by the selection puts the focus on its box.
        controle<QRadioButton>(janela, "optData")->click();
        controle<QLineEdit>(janela, "mskDataIni")->setText(QStringLiteral("31/12/2026"));
        controle<QLineEdit>(janela, "mskDataFin")->setText(QStringLiteral("01/12/2026"));
        amb->msg->limpa();
        QVERIFY(!janela->MontaQuery().foiFeito());
        QCOMPARE(amb->msg->textos(), QStringList{"A data inicial deve ser inferior a data final!"});
    }
};

QTEST_MAIN(TstJanelaImpressao)
#include "tst_janelaimpressao.moc"
