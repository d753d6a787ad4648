// Key filters: accepted and refused keys, Enter, masks, and the notice of a
// refused key, which leaves the keyboard to the box.
#include "comum/ui/FiltroTeclas.h"
#include "support/Ambiente.h"
#include "support/Teclado.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A window with three line edits; the filter goes on the first.
struct Janela {
    QWidget w;
    QLineEdit *a = new QLineEdit(&w);
    QLineEdit *b = new QLineEdit(&w);
    QLineEdit *c = new QLineEdit(&w);
    Janela()
    {
        auto *l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        w.show();
        QApplication::setActiveWindow(&w);
        a->setFocus();
    }
};

int cod(const char *utf8) { return QString::fromUtf8(utf8).at(0).unicode(); }

// Types characters one by one, as the keyboard would (any Unicode text).
void digita(QWidget *campo, const QString &texto)
{
    for (QChar ch : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(campo, &press);
    }
}

// Posts typed characters without delivering them (keys typed ahead).
void digitaAdiantado(QWidget *campo, const QString &texto)
{
    for (QChar ch : texto)
        QCoreApplication::postEvent(campo, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch)));
}

// Hooks filter number `filtro` of the tables below into a field.
void instala(int filtro, QWidget *campo)
{
    switch (filtro) {
    case 0: UsaFiltraCodigo(campo); break;
    case 1: UsaFiltraTexto(campo); break;
    case 2: UsaFiltraTecla(campo, QStringLiteral("X"), true); break;
    case 3: UsaCaracterValido(campo); break;
    case 4: UsaSoNumero(campo); break;
    }
}

} // namespace

class TstFiltroTeclas : public QObject {
    Q_OBJECT
private slots:
    void caracterValido_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("Ç 199") << 199 << true;
        QTest::newRow("Ü 220") << 220 << true;
        QTest::newRow("À 192") << 192 << true;
        QTest::newRow("ç 231") << 231 << false;
        QTest::newRow("Á 193") << 193 << false;
        QTest::newRow("É 201") << 201 << false;
        QTest::newRow("Í 205") << 205 << false;
        QTest::newRow("Ó 211") << 211 << false;
        QTest::newRow("Ú 218") << 218 << false;
        QTest::newRow("221") << 221 << false;
        QTest::newRow("quote") << 39 << false;
        QTest::newRow("double quote") << 34 << false;
        QTest::newRow("a") << 97 << true;
        QTest::newRow("BackSpace") << 8 << true;
        QTest::newRow("Enter") << 13 << true;
    }
    void caracterValido()
    {
        QFETCH(int, tecla);
        QFETCH(bool, aceita);
        QCOMPARE(CaracterValido(tecla), aceita);
    }

    void soNumero_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("aceita");
        for (int k : {0, 8, 13, 44, 48, 53, 57})
            QTest::newRow(qPrintable(QString::number(k))) << k << true;
        for (int k : {46, 45, 32, 65, 97, 47, 58})
            QTest::newRow(qPrintable(QString::number(k))) << k << false;
    }
    void soNumero()
    {
        QFETCH(int, tecla);
        QFETCH(bool, aceita);
        QCOMPARE(SoNumero(tecla), aceita);
    }

    void filtraCodigoETexto_data()
    {
        QTest::addColumn<bool>("texto"); // FiltraTexto (else FiltraCodigo)
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("aceita");
        for (bool texto : {false, true}) {
            const char *f = texto ? "texto " : "codigo ";
            for (int k : {8, 32, 45, 48, 57, 65, 90, 95, 97, 122})
                QTest::newRow(qPrintable(f + QString::number(k))) << texto << k << true;
            for (int k : {33, 39, 34, 47, 64, 91, 123, 199, 231})
                QTest::newRow(qPrintable(f + QString::number(k))) << texto << k << false;
            // comma and point: texts only
            QTest::newRow(qPrintable(f + QStringLiteral("44"))) << texto << 44 << texto;
            QTest::newRow(qPrintable(f + QStringLiteral("46"))) << texto << 46 << texto;
        }
    }
    void filtraCodigoETexto()
    {
        QFETCH(bool, texto);
        QFETCH(int, tecla);
        QFETCH(bool, aceita);
        Ambiente amb;
        int k = tecla;
        if (texto)
            FiltraTexto(k);
        else
            FiltraCodigo(k);
        QCOMPARE(k, aceita ? tecla : 0);
        QCOMPARE(AvisoDeTecla(), aceita ? QString() : QStringLiteral("Caracter inválido."));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void enterPassaAoProximoCampo_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::newRow("FiltraCodigo") << 0;
        QTest::newRow("FiltraTexto") << 1;
        QTest::newRow("FiltraTecla") << 2;
        QTest::newRow("CaracterValido") << 3;
        QTest::newRow("SoNumero") << 4;
    }
    void enterPassaAoProximoCampo()
    {
        QFETCH(int, filtro);
        Ambiente amb;
        Janela j;
        instala(filtro, j.a);
        bool retorno = false;
        QObject::connect(j.a, &QLineEdit::returnPressed, [&] { retorno = true; });
        QTest::keyClick(j.a, Qt::Key_Return);
        QCOMPARE(j.w.focusWidget(), j.b);
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(AvisoDeTecla(), QString());
        // FiltraTecla does not cancel Enter; the others do.
        QCOMPARE(retorno, filtro == 2);
    }

    void enterNumBotaoPressionaUmaVez_data()
    {
        QTest::addColumn<bool>("autoDefault");
        QTest::addColumn<int>("tecla");
        QTest::newRow("botão simples, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("botão simples, Enter do teclado numérico") << false << int(Qt::Key_Enter);
        QTest::newRow("botão que já atende Enter") << true << int(Qt::Key_Return);
    }

    void enterNumBotaoPressionaUmaVez()
    {
        // The Enter that reaches a focused button presses it, once, whatever the window.
        QFETCH(bool, autoDefault);
        QFETCH(int, tecla);
        Ambiente amb;
        InstalaHabitosDoEscriturario();
        InstalaHabitosDoEscriturario(); // a second call installs nothing more
        Janela j;
        auto *botao = new QPushButton(QStringLiteral("&Imprimir"), &j.w);
        j.w.layout()->addWidget(botao);
        botao->setAutoDefault(autoDefault);
        botao->show();
        int cliques = 0;
        QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(cliques, 1);
        // Enter in a field is the field's own: it does not reach the button.
        QTest::keyClick(j.a, Qt::Key_Return);
        QCOMPARE(cliques, 1);
        botao->setEnabled(false);
        QTest::keyClick(botao, Qt::Key_Return);
        QCOMPARE(cliques, 1);
    }

    void cliqueNumaMascaraVaziaComecaNoInicio()
    {
        // A click at the end of an empty CPF box: the digits typed go in from its start.
        Ambiente amb;
        InstalaHabitosDoEscriturario();
        Janela j;
        j.b->setInputMask(QStringLiteral("999.999.999-99;_"));
        // One press and release, delivered as the window system would (no double-click
        // made of two clicks of the test).
        const auto clica = [&](QPoint p) {
            for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(tipo, p, j.b->mapToGlobal(p), Qt::LeftButton,
                              tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(j.b, &e);
            }
        };
        clica(QPoint(j.b->width() - 4, j.b->height() / 2));
        QCOMPARE(j.b->cursorPosition(), 0);
        QTest::keyClicks(j.b, QStringLiteral("12345678909"));
        QCOMPARE(j.b->text(), QStringLiteral("123.456.789-09"));
        // A box with something typed keeps the place of the click.
        clica(QPoint(j.b->width() - 4, j.b->height() / 2));
        QCOMPARE(j.b->cursorPosition(), j.b->displayText().size());
    }

    void campoComFiltroRecusaEAceita()
    {
        Ambiente amb;
        Janela j;
        UsaFiltraCodigo(j.a);
        digita(j.a, QStringLiteral("ab-1_ Z"));
        QCOMPARE(j.a->text(), QStringLiteral("ab-1_ Z"));
        QCOMPARE(AvisoDeTecla(), QString());
        digita(j.a, QStringLiteral("ç"));
        QCOMPARE(j.a->text(), QStringLiteral("ab-1_ Z"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        // A character that Windows-1252 cannot hold is refused like one above 220.
        EscondeAvisoDeTecla();
        UsaCaracterValido(j.b);
        digita(j.b, QStringLiteral("Ç\u20ac\u0416x"));
        QCOMPARE(j.b->text(), QStringLiteral("Ç\u20acx")); // € is code 128
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
        QVERIFY(amb.msg->mostradas.isEmpty());
        // BackSpace and Ctrl shortcuts are left to the field.
        QTest::keyClick(j.a, Qt::Key_Backspace);
        QCOMPARE(j.a->text(), QStringLiteral("ab-1_ "));
        QTest::keyClick(j.a, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(j.a->selectedText(), QStringLiteral("ab-1_ "));
    }

    void avisoSemRodarEventos_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::newRow("FiltraCodigo") << 0;
        QTest::newRow("FiltraTexto") << 1;
        QTest::newRow("FiltraTecla") << 2;
        QTest::newRow("SoNumero") << 4;
    }
    // A refused key warns at once, without letting the events that wait (keys
    // typed ahead, a click) run inside the key handler; the keys typed ahead then
    // reach the box in their order.
    void avisoSemRodarEventos()
    {
        QFETCH(int, filtro);
        Ambiente amb;
        Janela j;
        instala(filtro, j.a);
        bool rodou = false;
        QMetaObject::invokeMethod(
            &j.w, [&] { rodou = true; }, Qt::QueuedConnection);
        digitaAdiantado(j.a, QStringLiteral("!7"));
        QTest::keyClicks(j.a, QStringLiteral("?"));
        QVERIFY(!rodou);
        QVERIFY(!AvisoDeTecla().isEmpty());
        QVERIFY(j.a->text().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(rodou);
        QCOMPARE(j.a->text(), QStringLiteral("7"));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // The notice of a refused key shows under its box and takes neither the
    // keyboard nor the focus: the keys typed after it go on into the box, as the
    // clerk types them. It goes when the focus leaves the box.
    void avisoNaoTomaOTeclado()
    {
        Ambiente amb;
        Janela j;
        UsaFiltraTexto(j.a);
        Escriturario escriturario(*amb.msg);
        escriturario.digita(QStringLiteral("Multa 2% ao dia"));
        QCOMPARE(j.a->text(), QStringLiteral("Multa 2 ao dia"));
        QCOMPARE(QApplication::focusWidget(), j.a);
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QVERIFY(amb.msg->mostradas.isEmpty());
        QWidget *aviso = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("avisoTecla"))
                aviso = w;
        QVERIFY(aviso);
        QCOMPARE(aviso->geometry().top(), j.a->mapToGlobal(QPoint(0, j.a->height() + 1)).y());
        QCOMPARE(aviso->focusPolicy(), Qt::NoFocus);
        j.b->setFocus();
        QCOMPARE(AvisoDeTecla(), QString());
    }

    // The notice cannot take the keyboard on any window system, whatever the
    // platform the tests run on does with windows: it is a tool tip (a window that
    // the window manager neither manages nor activates), it asks the window system
    // not to give it the focus and to show it without activating it, neither it
    // nor anything in it takes the focus, and a click goes through it. The focus
    // stays in the box's window and in the box.
    void avisoNaoPodeTomarOTeclado()
    {
        Ambiente amb;
        Janela j;
        UsaFiltraTexto(j.a);
        QTest::keyClicks(j.a, QStringLiteral("a%"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QWidget *aviso = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("avisoTecla"))
                aviso = w;
        QVERIFY(aviso);
        QCOMPARE(aviso->windowType(), Qt::ToolTip);
        QVERIFY(aviso->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(aviso->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(aviso->testAttribute(Qt::WA_TransparentForMouseEvents));
        QList<QWidget *> partes = aviso->findChildren<QWidget *>();
        partes << aviso;
        for (QWidget *w : std::as_const(partes))
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->metaObject()->className()));
        // What the window system is given: the window of the notice, as X11 and
        // Wayland read it (the type, the flag, and the show without activation).
        QWindow *janela = aviso->windowHandle();
        QVERIFY(janela);
        QCOMPARE(janela->type(), Qt::ToolTip);
        QVERIFY(janela->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(janela->property("_q_showWithoutActivating").toBool());
        QCOMPARE(QApplication::activeWindow(), &j.w);
        QCOMPARE(QApplication::focusWidget(), j.a);
    }

    void filtraTeclaMascaras_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<int>("inteiros");
        QTest::newRow("MM a vira A") << "MM"
                                     << "" << cod("a") << cod("A") << false << 13;
        QTest::newRow("MM blank") << "MM"
                                  << "" << 32 << 32 << false << 13;
        QTest::newRow("MM ponto") << "MM"
                                  << "" << 46 << 0 << true << 13;
        QTest::newRow("MM ç") << "MM"
                              << "" << 231 << 0 << true << 13;
        QTest::newRow("X a") << "X"
                             << "" << cod("a") << 0 << true << 13;
        QTest::newRow("X 7") << "X"
                             << "" << cod("7") << cod("7") << false << 13;
        QTest::newRow("X BackSpace") << "X"
                                     << "12" << 8 << 8 << false << 13;
        QTest::newRow("sem mascara b") << ""
                                       << "" << cod("b") << cod("B") << false << 13;
        QTest::newRow("IN9 virgula vazio") << "IN9"
                                           << "" << 44 << 0 << false << 13;
        QTest::newRow("IN9 virgula em brancos") << "IN9"
                                                << "  " << 44 << 0 << false << 13;
        QTest::newRow("IN9 14o digito") << "IN9"
                                        << "1234567890123" << cod("4") << 0 << false << 13;
        QTest::newRow("IN9 virgula apos 13") << "IN9"
                                             << "1234567890123" << 44 << 44 << false << 13;
        QTest::newRow("IN9 segunda virgula") << "IN9"
                                             << "1,2" << 44 << 0 << false << 13;
        QTest::newRow("IN9 terceiro decimal") << "IN9"
                                              << "1,23" << cod("4") << 0 << false << 13;
        QTest::newRow("IN9 segundo decimal") << "IN9"
                                             << "1,2" << cod("3") << cod("3") << false << 13;
        QTest::newRow("IN9 cheio") << "IN9"
                                   << "1234567890123,45" << cod("1") << 0 << false << 13;
        QTest::newRow("IN9 letra") << "IN9"
                                   << "1" << cod("x") << 0 << true << 13;
        // An amount of more than three whole digits takes the point between thousands,
        // which counts as no digit; a percentage does not.
        QTest::newRow("IN9 ponto") << "IN9"
                                   << "1" << 46 << 46 << false << 13;
        QTest::newRow("IN9 ponto vazio") << "IN9"
                                         << "" << 46 << 0 << false << 13;
        QTest::newRow("IN9 ponto nos decimais") << "IN9"
                                                << "1,2" << 46 << 0 << false << 13;
        QTest::newRow("IN9 digito apos pontos") << "IN9"
                                                << "1.234.567.890.12" << cod("3") << cod("3") << false << 13;
        QTest::newRow("IN9 14o digito com pontos") << "IN9"
                                                   << "1.234.567.890.123" << cod("4") << 0 << false << 13;
        QTest::newRow("IN9 decimal com pontos") << "IN9"
                                                << "1.234.567.890.123,4" << cod("5") << cod("5") << false << 13;
        QTest::newRow("IN9 ponto em percentual") << "IN9"
                                                 << "1" << 46 << 0 << true << 3;
    }
    void filtraTeclaMascaras()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(int, esperado);
        QFETCH(bool, aviso);
        QFETCH(int, inteiros);
        Ambiente amb;
        QLineEdit campo;
        campo.setText(texto);
        QCOMPARE(FiltraTecla(&campo, tecla, mascara, true, inteiros, 2), esperado);
        QCOMPARE(AvisoDeTecla(), aviso ? QStringLiteral("Caracter inválido.") : QString());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void filtraTeclaEnter()
    {
        Ambiente amb;
        Janela j;
        QCOMPARE(FiltraTecla(j.a, 13, QStringLiteral("X"), false, 0, 0), 13);
        QCOMPARE(j.w.focusWidget(), j.a);
        QCOMPARE(FiltraTecla(j.a, 13, QStringLiteral("X"), true, 0, 0), 13);
        QCOMPARE(j.w.focusWidget(), j.b);
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void campoEmMaiusculas()
    {
        Ambiente amb;
        Janela j;
        UsaFiltraTecla(j.a, QStringLiteral("MM"));
        digita(j.a, QStringLiteral("ab 1."));
        QCOMPARE(j.a->text(), QStringLiteral("AB 1"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        EscondeAvisoDeTecla();
        UsaFiltraTecla(j.b, QStringLiteral("IN9"), true, 3, 2);
        digita(j.b, QStringLiteral(",1234,567"));
        QCOMPARE(j.b->text(), QStringLiteral("123,56"));
        QCOMPARE(AvisoDeTecla(), QString()); // the amount rules refuse silently
        UsaFiltraTecla(j.c, QStringLiteral("IN9"), true, 13, 2);
        digita(j.c, QStringLiteral(".1.234,567"));
        QCOMPARE(j.c->text(), QStringLiteral("1.234,56"));
        QCOMPARE(AvisoDeTecla(), QString());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void avisaCaracterInvalidoFases()
    {
        Ambiente amb;
        AvisaCaracterInvalido(65, false, 1);
        AvisaCaracterInvalido(65, true, 2);
        QCOMPARE(AvisoDeTecla(), QString());
        AvisaCaracterInvalido(0, true, 2);
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        // Once per key: a second filter refusing the same key shows nothing more.
        AvisaUmaVez(QStringLiteral("Caracter inválido !"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QVERIFY(CaracterAvisado());
        QVERIFY(amb.msg->mostradas.isEmpty());
        AvisaCaracterInvalido(0, false, 1);
        QVERIFY(!CaracterAvisado());
    }
};

// Keys typed ahead are posted events here; the plain Unix event dispatcher
// delivers them inside the filters' pause, as the window system's key events are.
int main(int argc, char **argv)
{
    qputenv("QT_NO_GLIB", "1");
    QApplication a(argc, argv);
    TstFiltroTeclas t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_filtroteclas.moc"
