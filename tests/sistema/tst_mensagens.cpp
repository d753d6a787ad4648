// The boleto message texts: loading, editing, limits and saving a type's lines;
// "Fechar" and Esc close the window, which saves.
#include "dados/Base.h"
#include "sistema/MensagensBoleto.h"
#include "sistema/ui/frmMensagens.h"
#include "support/Ambiente.h"
#include "support/Controles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Item texts of lstMensagensCad in display order. The order matters: stored lines come back as
// saved, not sorted.
QStringList lista(sistema::ui::frmMensagens &w)
{
    QStringList r;
    for (int i = 0; i < controle<QListWidget>(&w, "lstMensagensCad")->count(); ++i)
        r << controle<QListWidget>(&w, "lstMensagensCad")->item(i)->text();
    return r;
}

// For example, ("B11", 3) gives "B11 1", "B11 2", "B11 3"; n of 0 gives an empty list.
QStringList numeradas(const QString &prefixo, int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("%1 %2").arg(prefixo).arg(i);
    return r;
}

// Selects each entry whose text starts with tipo, e.g. "A10" matches "A10 - Modelo 10". If several
// match, the last one stays selected; no match leaves the current type. Changing type saves the
// previous type's lines, as trocaDeTipoGuardaAsLinhas shows.
void escolheTipo(sistema::ui::frmMensagens &w, const QString &tipo)
{
    for (int i = 0; i < controle<QComboBox>(&w, "cmbTipo")->count(); ++i)
        if (controle<QComboBox>(&w, "cmbTipo")->itemText(i).startsWith(tipo))
            controle<QComboBox>(&w, "cmbTipo")->setCurrentIndex(i);
}

// With a row selected, Incluir replaces that row; with none, it appends a line.
void inclui(sistema::ui::frmMensagens &w, const QString &texto)
{
    controle<QLineEdit>(&w, "txtMensagem")->setText(texto);
    controle<QPushButton>(&w, "cmdIncluir")->click();
}

} // namespace

class TstMensagens : public QObject {
    Q_OBJECT
private slots:
    void abreEFecha()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("A10"), {"terceira", "primeira", "segunda"});
        sistema::Grava(QStringLiteral("REC"), {"recibo"});
        auto *w = new sistema::ui::frmMensagens;
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastramento de Mensagens"));
        // Four types, with REC last and A10 selected on opening.
        QCOMPARE(controle<QComboBox>(w, "cmbTipo")->count(), 4);
        QCOMPARE(controle<QComboBox>(w, "cmbTipo")->itemText(3), QStringLiteral("REC - Recibo do Sacado Padrão TALVO"));
        QCOMPARE(controle<QComboBox>(w, "cmbTipo")->currentText(), QStringLiteral("A10 - Modelo 10"));
        // Lines load in stored order.
        QCOMPARE(lista(*w), QStringList({"terceira", "primeira", "segunda"}));
        QCOMPARE(controle<QLineEdit>(w, "txtMensagem")->maxLength(), 70);
        // Gravar followed by destruction leaves both types exactly as stored.
        controle<QPushButton>(w, "cmdGravar")->click();
        delete w;
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList({"terceira", "primeira", "segunda"}));
        QCOMPARE(sistema::Carrega(QStringLiteral("REC")), QStringList{"recibo"});
    }

    // "Fechar" and Esc close the window as its close box does: the lines of the
    // type shown are saved, an edited type's lines included.
    void fecharEEscFecham_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Fechar") << false;
        QTest::newRow("Esc na caixa da linha") << true;
    }
    void fecharEEscFecham()
    {
        QFETCH(bool, esc);
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("A10"), {"primeira"});
        QPointer<sistema::ui::frmMensagens> w = new sistema::ui::frmMensagens;
        // The window deletes itself on close. The QPointer turns null once the deferred delete
        // posted by the close runs.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // Making the window active lets the focus checks and the Esc key reach txtMensagem.
        QApplication::setActiveWindow(w);
        inclui(*w, QStringLiteral("segunda"));
        auto *linha = controle<QLineEdit>(w, "txtMensagem");
        linha->setFocus();
        QCOMPARE(QApplication::focusWidget(), linha);
        if (esc) {
            QTest::keyClick(linha, Qt::Key_Escape);
        } else {
            auto *fechar = w->findChild<QPushButton *>(QStringLiteral("cmdFechar"));
            QVERIFY2(fechar, "no button cmdFechar");
            QCOMPARE(fechar->text(), QStringLiteral("&Fechar"));
            QTest::mouseClick(fechar, Qt::LeftButton);
        }
        // Runs the pending deferred deletes so the window is really gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        // The close saved the appended line, and no box appeared.
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList({"primeira", "segunda"}));
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }

    void substituiSelecionada()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("B11"), {"um", "dois", "três"});
        sistema::ui::frmMensagens w;
        escolheTipo(w, QStringLiteral("B11"));
        QCOMPARE(w.tipo(), QStringLiteral("B11"));
        controle<QListWidget>(&w, "lstMensagensCad")->setCurrentRow(1);
        // Selecting a row does not fill txtMensagem.
        QVERIFY(controle<QLineEdit>(&w, "txtMensagem")->text().isEmpty()); // choosing a line does not copy it
        inclui(w, QStringLiteral("DOIS"));
        QCOMPARE(lista(w), QStringList({"um", "DOIS", "três"}));
        // A replacement clears the line edit.
        QVERIFY(controle<QLineEdit>(&w, "txtMensagem")->text().isEmpty());
        inclui(w, QStringLiteral("d'Ávila \"2\""));
        // An apostrophe and double quotes are stored and read back unchanged.
        QCOMPARE(lista(w), QStringList({"um", "d'Ávila \"2\"", "três"}));
        controle<QListWidget>(&w, "lstMensagensCad")->clearSelection();
        // With no selection, an empty text still appends an empty line.
        inclui(w, QString());
        QCOMPARE(lista(w), QStringList({"um", "d'Ávila \"2\"", "três", ""}));
        w.close();
        QCOMPARE(sistema::Carrega(QStringLiteral("B11")), QStringList({"um", "d'Ávila \"2\"", "três", ""}));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void limites_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("maximo");
        // Per-type line limits: A10 30, A11 15, B11 10, REC 30.
        QTest::newRow("A10") << "A10" << 30;
        QTest::newRow("A11") << "A11" << 15;
        QTest::newRow("B11") << "B11" << 10;
        QTest::newRow("REC") << "REC" << 30;
    }
    void limites()
    {
        QFETCH(QString, tipo);
        QFETCH(int, maximo);
        Ambiente amb;
        amb.abreBases();
        // One short of the limit. For B11, 9 stored lines plus "última" make 10 without any box.
        sistema::Grava(tipo, numeradas(tipo, maximo - 1));
        sistema::ui::frmMensagens w;
        escolheTipo(w, tipo);
        inclui(w, QStringLiteral("última"));
        QCOMPARE(lista(w).size(), maximo);
        QVERIFY(amb.msg->mostradas.isEmpty());
        // Full: neither a new line nor the replacement of the selected one.
        controle<QListWidget>(&w, "lstMensagensCad")->setCurrentRow(0);
        // At the limit even replacing the selected row is refused. For B11 the box reads "Somente
        // são permitidas 10 mensagens.", row 0 keeps "B11 1" and "demais" stays in the line edit.
        inclui(w, QStringLiteral("demais"));
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Somente são permitidas %1 mensagens.").arg(maximo)});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(lista(w), numeradas(tipo, maximo - 1) << QStringLiteral("última"));
        QCOMPARE(controle<QLineEdit>(&w, "txtMensagem")->text(), QStringLiteral("demais"));
        w.close();
        QCOMPARE(sistema::Carrega(tipo).size(), maximo);
    }

    void limparApagaOTipo()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("A11"), {"a", "b"});
        sistema::Grava(QStringLiteral("A10"), {"fica"});
        sistema::ui::frmMensagens w;
        escolheTipo(w, QStringLiteral("A11"));
        // Limpar empties only the window's list. The store changes when the window closes, and
        // other types are untouched.
        controle<QPushButton>(&w, "cmdLimpar")->click();
        QCOMPARE(controle<QListWidget>(&w, "lstMensagensCad")->count(), 0);
        QCOMPARE(sistema::Carrega(QStringLiteral("A11")), QStringList({"a", "b"})); // saved only at the end
        w.close();
        QVERIFY(sistema::Carrega(QStringLiteral("A11")).isEmpty());
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList{"fica"});
    }

    void trocaDeTipoGuardaAsLinhas()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("A11"), {"recibo 11"});
        sistema::ui::frmMensagens w;
        inclui(w, QStringLiteral("nova A10"));
        escolheTipo(w, QStringLiteral("A11"));
        QCOMPARE(lista(w), QStringList{"recibo 11"});
        // Switching away from A10 saved its lines at once, before any close.
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList{"nova A10"});
        w.close();
        QCOMPARE(sistema::Carrega(QStringLiteral("A11")), QStringList{"recibo 11"});
    }

    void falhaNaoPerdeLinhas()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::Grava(QStringLiteral("A10"), {"antiga 1", "antiga 2"});
        // The trigger makes inserting a line equal to 'FALHA' abort with the engine text 'disco
        // cheio'.
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TbMensagens "
                                   "WHEN NEW.Mensagem = 'FALHA' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        auto *w = new sistema::ui::frmMensagens;
        w->show();
        inclui(*w, QStringLiteral("FALHA"));
        // A failed save makes close() return false, keeps the window and shows one critical box
        // holding the engine text.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("disco cheio")));
        // The stored lines stay as they were. The window still lists the failed line so it can be
        // corrected.
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList({"antiga 1", "antiga 2"}));
        QCOMPARE(lista(*w), QStringList({"antiga 1", "antiga 2", "FALHA"}));
        // After the line is corrected, the window saves and closes.
        controle<QListWidget>(w, "lstMensagensCad")->setCurrentRow(2);
        inclui(*w, QStringLiteral("corrigida"));
        // With the row replaced, the save succeeds and the close goes through.
        QVERIFY(w->close());
        delete w;
        QCOMPARE(sistema::Carrega(QStringLiteral("A10")), QStringList({"antiga 1", "antiga 2", "corrigida"}));
    }
};

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
