// Progress, alert, message and About windows.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"
#include "comum/ui/frmAlerta.h"
#include "comum/ui/frmMens.h"
#include "sistema/ui/frmBcoSacadosMensagem.h"
#include "sistema/ui/frmSobre.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMovie>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// Each slot builds its own Ambiente, and its checks read what that environment's message, modal
// and shell records hold after the windows under test have run.
class TstJanelasAviso : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the animation type as an int, the clip's file name, what is put in the folder
    // under that name, and the label expected. A type with no clip name (2) gets the same fallback
    // label as type 1 whose file is missing.
    void animacao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("conteudo"); // "entregue", "avi" or "" (no file)
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("impressao") << 0 << "printer.dll"
                                   << "entregue"
                                   << "Imprimindo";
        QTest::newRow("impressao clip ilegivel") << 0 << "printer.dll"
                                                 << "avi"
                                                 << "Imprimindo";
        QTest::newRow("impressao sem clip") << 0 << "printer.dll"
                                            << ""
                                            << "Imprimindo";
        QTest::newRow("titulos") << 1 << "bloq.dll"
                                 << "entregue"
                                 << "Gerando Títulos";
        QTest::newRow("titulos sem clip") << 1 << "bloq.dll"
                                          << ""
                                          << "Aguarde... Gerando títulos";
        QTest::newRow("outro tipo") << 2 << ""
                                    << ""
                                    << "Aguarde... Gerando títulos";
    }
    // One row drives a whole pass: set up the clip file, open the window for the type, check its
    // label, message and playing state, then widen it for longer texts and compare the drawn
    // frame.
    void animacao()
    {
        QFETCH(int, tipo);
        QFETCH(QString, clip);
        QFETCH(QString, conteudo);
        QFETCH(QString, rotulo);
        Ambiente amb;
        if (conteudo == QLatin1String("entregue")) // the clip the build made
            amb.copiaEntregue(clip);
        else if (conteudo == QLatin1String("avi")) // an AVI clip, which Qt cannot read
            QVERIFY(EscreveArquivo(amb.arquivo(clip), QByteArray("RIFF\x10\0\0\0AVI LIST", 16)));
        // Any file counts as present here, the unreadable AVI included.
        const bool existe = !conteudo.isEmpty();
        // The row's int is cast straight to the enum, so row value 2 picks the third enumerator.
        const auto tipoAnimacao = FrmAnima::Animacao(tipo);
        FrmAnima *janela = Unica<FrmAnima>(tipoAnimacao);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Gerando"));
        QCOMPARE(janela->texto(), rotulo);
        // Asking again with Nenhuma must give back the same window rather than a new one or a
        // reset clip.
        QCOMPARE(Unica<FrmAnima>(FrmAnima::Animacao::Nenhuma), janela); // one window, its clip kept
        // Only a named clip whose file is absent raises the critical message ending in
        // "Código:53-"; the "outro tipo" row names no clip and so shows nothing.
        if (!clip.isEmpty() && !existe) {
            QCOMPARE(amb.msg->mostradas.size(), 1);
            QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
            QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:53-")));
        } else {
            QVERIFY(amb.msg->mostradas.isEmpty());
        }
        // animando follows the file's presence, so the unreadable AVI still reports true.
        QCOMPARE(janela->animando(), existe);
        janela->defineTexto(QStringLiteral("Aguarde Imprimindo..."));
        janela->show();
        // The callers' texts show whole: the window widens for them, about its centre.
        const QLabel *l = controle<QLabel>(janela, "Label1");
        QCOMPARE(l->text(), QStringLiteral("Aguarde Imprimindo..."));
        // The label's text fits when its pixel width is no larger than the label's contents
        // rectangle.
        const auto cabe = [l] { return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(); };
        QVERIFY(cabe());
        for (const char *texto : {"Gerando Títulos...", "Conferindo cedentes... 100%", "Cancelando..."}) {
            // The centre is taken before each change; after it the window may move by at most one
            // pixel, which leaves room for rounding when the width grows by an odd amount.
            const int centro = janela->geometry().center().x();
            janela->defineTexto(QString::fromUtf8(texto));
            QCoreApplication::sendPostedEvents(); // the new text's layout request, as the callers' loops run it
            QVERIFY2(cabe(), texto);
            QVERIFY(qAbs(janela->geometry().center().x() - centro) <= 1);
        }
        // Widening never changes the height.
        QCOMPARE(janela->height(), 106);
        const bool toca = conteudo == QLatin1String("entregue");
        // The busy bar is the fallback: shown only when a file exists but does not play, as in the
        // AVI row. With no file neither bar nor clip shows.
        QCOMPARE(controle<QProgressBar>(janela, "barraOcupado")->isVisible(), existe && !toca);
        QLabel *clipe = controle<QLabel>(janela, "Animation1");
        QMovie *filme = clipe->movie();
        // A QMovie is attached only for the clip the build made.
        QCOMPARE(filme != nullptr, toca);
        if (toca) {
            // The clip plays in the window, frame after frame, for as long as it is open.
            QVERIFY(clipe->isVisible());
            QCOMPARE(filme->state(), QMovie::Running);
            // In QMovie a loop count of -1 means the clip repeats without end.
            QCOMPARE(filme->loopCount(), -1);
            QVERIFY(filme->frameCount() > 1);
            const QImage primeiro = filme->currentImage();
            // Moving one frame on must change the image, so the clip is not a single still
            // repeated.
            QVERIFY(filme->jumpToNextFrame());
            QVERIFY(filme->currentImage() != primeiro);
            // What the window draws is that frame, centred.
            const QImage quadro = filme->currentImage().convertToFormat(QImage::Format_RGB32);
            const QImage tela = clipe->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Worked case: a grabbed label of 200 by 100 with a 128 by 80 frame puts the frame's
            // corner at (36, 10).
            const QPoint canto((tela.width() - quadro.width()) / 2, (tela.height() - quadro.height()) / 2);
            QCOMPARE(tela.copy(QRect(canto, quadro.size())), quadro);
        }
        // After descarrega no FrmAnima child is found open.
        FrmAnima::descarrega();
        QVERIFY(!FilhaAberta<FrmAnima>());
    }

    // Every clip the build delivers is an endless animation that Qt plays, each
    // of its frames shown for 100 ms. The delays are read from the file: the
    // movie's next delay is what is left of them once the frame is decoded, so
    // it is shorter on a busy machine.
    void clipsEntregues_data()
    {
        QTest::addColumn<QString>("clip");
        for (const char *c : {"printer.dll", "bloq.dll", "transfer.dll", "filedelr.dll"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void clipsEntregues()
    {
        QFETCH(QString, clip);
        Ambiente amb;
        amb.copiaEntregue(clip);
        QMovie filme(amb.arquivo(clip));
        QVERIFY(filme.isValid());
        QCOMPARE(filme.loopCount(), -1);
        // Twelve frames of 128 by 80 each, the size the centring check in animacao relies on.
        QCOMPARE(filme.frameCount(), 12);
        QVERIFY(filme.jumpToFrame(0));
        QCOMPARE(filme.currentImage().size(), QSize(128, 80));
        QImageReader quadros(amb.arquivo(clip));
        QList<int> atrasos;
        // Reading until a null image walks every frame once; nextImageDelay after each read is
        // that frame's delay, so twelve entries of 100 are expected.
        for (QImage q = quadros.read(); !q.isNull(); q = quadros.read())
            atrasos << quadros.nextImageDelay();
        QCOMPARE(atrasos, QList<int>(12, 100));
    }

    // Four cases: ticked with OK, ticked then closed by the close box, untouched with OK, and a
    // notice built without the choice.
    void alerta()
    {
        Ambiente amb;
        {
            frmAlerta alerta(QStringLiteral("Aviso"));
            // The queued function plays the clerk's part on the dialog; ExecutaModal is expected
            // to hand back whatever it returns.
            amb.modais->respostas.enqueue([](QDialog &d) {
                auto &alerta = static_cast<frmAlerta &>(d);
                alerta.show();
                // The QtTest checks end with a plain return, which cannot compile inside the outer
                // function that must return an int, so they sit in a void lambda called at once.
                [&] {
                    QCOMPARE(alerta.windowTitle(), QStringLiteral("Cobrança TALVO"));
                    QCOMPARE(controle<QCheckBox>(&alerta, "chkMensagem")->text(),
                             QStringLiteral("Não exibir essa mensagem novamente."));
                    QVERIFY(!controle<QCheckBox>(&alerta, "chkMensagem")->isChecked());
                }();
                controle<QCheckBox>(&alerta, "chkMensagem")->setChecked(true);
                controle<QPushButton>(&alerta, "cmdOk")->click();
                return alerta.result();
            });
            // Ticked and OK gives Accepted and a true NaoExibir.
            QCOMPARE(ExecutaModal(alerta), int(QDialog::Accepted));
            QVERIFY(alerta.NaoExibir());
        }
        {
            frmAlerta alerta; // the close box answers nothing, even with the box ticked
            amb.modais->respostas.enqueue([](QDialog &d) {
                d.show();
                controle<QCheckBox>(&d, "chkMensagem")->setChecked(true);
                d.close();
                return d.result();
            });
            QCOMPARE(ExecutaModal(alerta), int(QDialog::Rejected));
            QVERIFY(!alerta.NaoExibir());
        }
        {
            frmAlerta alerta; // starts unchecked; OK answers false
            amb.modais->respostas.enqueue([](QDialog &d) {
                // The dialog is never shown here; clicking OK alone still sets the result.
                controle<QPushButton>(&d, "cmdOk")->click();
                return d.result();
            });
            ExecutaModal(alerta);
            QVERIFY(!alerta.NaoExibir());
        }
        {
            // a notice without the choice answers false whatever the hidden box says
            frmAlerta alerta(QStringLiteral("Aviso"), frmAlerta::Escolha::Sem);
            // The box is ticked before the dialog runs, while it stays hidden.
            controle<QCheckBox>(&alerta, "chkMensagem")->setChecked(true);
            amb.modais->respostas.enqueue([](QDialog &d) {
                d.show();
                controle<QPushButton>(&d, "cmdOk")->click();
                return d.result();
            });
            ExecutaModal(alerta);
            QVERIFY(!alerta.NaoExibir());
        }
    }

    void mensagens()
    {
        Ambiente amb;
        frmMens *m = Unica<frmMens>();
        // Each line's "\r\n" is dropped and the lines are joined with a single "\n", with no
        // newline after the last.
        m->acrescenta(QStringLiteral("Linha 1\r\n"));
        m->acrescenta(QStringLiteral("Linha 2\r\n"));
        m->show();
        QCOMPARE(Unica<frmMens>(), m);
        QCOMPARE(m->texto(), QStringLiteral("Linha 1\nLinha 2"));
        m->close();
        // Closing only schedules the deletion; sending the deferred-delete events now lets the
        // check below see the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed: deleted
        QVERIFY(!FilhaAberta<frmMens>());
    }

    void mensagensBancoDeSacados()
    {
        Ambiente amb;
        app::mdiPraxoCliente principal;
        // a run's errors open as a child window, each line without its line end
        const auto mostra = [](const QStringList &linhas) {
            return FilhaCarregada<sistema::ui::frmBcoSacadosMensagem>(
                [&](sistema::ui::frmBcoSacadosMensagem *j) { j->Carrega(linhas); });
        };
        sistema::ui::frmBcoSacadosMensagem *m =
            mostra({QStringLiteral("Sacado 1: erro\r\n"), QString(), QStringLiteral("fim")});
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        QCOMPARE(FilhaAberta<sistema::ui::frmBcoSacadosMensagem>(), m);
        // The "\r\n" is stripped, and the empty string stays as an empty line between the two
        // others.
        QCOMPARE(m->texto(), QStringLiteral("Sacado 1: erro\n\nfim"));
        QCOMPARE(m->windowTitle(), QStringLiteral("Ocorrência de Erros"));
        QVERIFY(controle<QPlainTextEdit>(m, "txtOcorrenciaErros")->isReadOnly());
        // a later run's errors replace them in the same window
        QCOMPARE(mostra({QStringLiteral("Sacado 2: erro")}), m);
        QCOMPARE(m->texto(), QStringLiteral("Sacado 2: erro"));
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
    }

    void sobre()
    {
        Ambiente amb;
        app::mdiPraxoCliente principal;
        QStringList textos;
        QString titulo, painel;
        // Everything is captured while the dialog is open, since the status panel's hint exists
        // only until OK is clicked.
        amb.modais->respostas.enqueue([&](QDialog &d) {
            auto &s = static_cast<sistema::ui::frmSobre &>(d);
            s.show();
            titulo = s.windowTitle();
            textos = s.textos();
            painel = principal.painel(2);
            controle<QPushButton>(&s, "cmdOk")->click(); // the control's event
            return s.result();
        });
        principal.acao(QStringLiteral("mnuSobre"))->trigger();
        // The empty queue shows the menu action ran exactly one modal dialog.
        QVERIFY(amb.modais->respostas.isEmpty());
        QCOMPARE(titulo, QStringLiteral("Sobre o Cobrança TALVO"));
        QCOMPARE(textos.value(0), QStringLiteral("Cobrança TALVO"));
        QCOMPARE(textos.value(1), QStringLiteral("Versão 2.3.2"));
        QCOMPARE(painel, QStringLiteral("Em caso de problemas contate a área de suporte"));
        // OK clears panel 2 once the dialog ends.
        QCOMPARE(principal.painel(2), QString());

        // closed by its close box: the hint stays
        amb.modais->respostas.enqueue([](QDialog &d) {
            d.show();
            d.close();
            return d.result();
        });
        // Closed by the close box, the dialog leaves the hint in panel 2 and raises no message.
        principal.acao(QStringLiteral("mnuSobre"))->trigger();
        QCOMPARE(principal.painel(2), QStringLiteral("Em caso de problemas contate a área de suporte"));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, its data
// rows first.
QTEST_MAIN(TstJanelasAviso)
#include "tst_janelasaviso.moc"
