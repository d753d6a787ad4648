#include "comum/ui/FiltroTeclas.h"

#include "comum/Cp1252.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace praxo::inline comum::inline ui {

namespace {

bool entre(int k, int de, int ate) { return k >= de && k <= ate; }

bool letraOuDigito(int k) { return entre(k, 48, 57) || entre(k, 65, 90) || entre(k, 97, 122); }

// Runs a filter body; an unexpected error shows the help-desk box of the shared
// routines and leaves the key as the body had set it.
template <typename F>
void protegeFiltro(F &&corpo)
{
    try {
        corpo();
    } catch (const Erro &e) {
        ui::ErroCentralAtendimento(e.numero(), e.descricao());
    } catch (const std::exception &e) {
        ui::ErroCentralAtendimento(0, QString::fromLocal8Bit(e.what()));
    }
}

QChar caracterDoCodigo(int tecla)
{
    const QString s = comum::decodifica(QByteArray(1, static_cast<char>(tecla)));
    return s.isEmpty() ? QChar() : s.at(0);
}

} // namespace

bool CaracterValido(int tecla)
{
    switch (tecla) {
    case 34:  // "
    case 39:  // '
    case 193: // Á
    case 201: // É
    case 205: // Í
    case 211: // Ó
    case 218: // Ú
        return false;
    default: return tecla <= 220;
    }
}

bool SoNumero(int tecla) { return tecla == 0 || tecla == 8 || tecla == 13 || tecla == 44 || entre(tecla, 48, 57); }

bool SoValor(int tecla) { return SoNumero(tecla) || tecla == 46; }

void EnviaTab(QWidget *campo)
{
    QWidget *alvo = campo ? campo : QApplication::focusWidget();
    if (!alvo)
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(alvo, &tab);
}

namespace {
// The warning of the current key was shown.
bool &avisado()
{
    static bool mostrado = false;
    return mostrado;
}

// The box whose key a filter is deciding (set by the hook of InstalaFiltro).
QPointer<QWidget> &campoDaTecla()
{
    static QPointer<QWidget> campo;
    return campo;
}

// The notice of a refused key: a line in the colours of a tool tip, under the box.
// It is a window of its own that never takes the focus nor the mouse, so the clerk
// goes on typing into the box; it goes when the focus leaves the box or after a
// few seconds.
class AvisoTecla final : public QLabel {
public:
    AvisoTecla() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("avisoTecla"));
        setAccessibleName(QStringLiteral("Aviso"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        m_tempo.setSingleShot(true);
        m_tempo.setInterval(6000);
        QObject::connect(&m_tempo, &QTimer::timeout, this, &QWidget::hide);
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (isVisible() && agora != m_campo)
                hide();
        });
    }

    void mostra(QWidget *campo, const QString &texto)
    {
        m_campo = campo;
        setText(texto);
        adjustSize();
        QPoint pos = campo ? campo->mapToGlobal(QPoint(0, campo->height() + 1)) : QCursor::pos();
        if (const QScreen *tela = campo ? campo->screen() : QGuiApplication::screenAt(pos)) {
            const QRect livre = tela->availableGeometry();
            if (pos.y() + height() > livre.bottom() && campo)
                pos.setY(campo->mapToGlobal(QPoint(0, 0)).y() - height() - 1); // above the box
            pos.setX(std::clamp(pos.x(), livre.left(), std::max(livre.left(), livre.right() - width() + 1)));
        }
        move(pos);
        show();
        m_tempo.start();
        QApplication::beep();
        QAccessibleEvent alerta(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerta);
    }

private:
    QPointer<QWidget> m_campo;
    QTimer m_tempo;
};

QPointer<AvisoTecla> &avisoTecla()
{
    static QPointer<AvisoTecla> aviso;
    return aviso;
}

} // namespace

void NovaTecla() { avisado() = false; }
bool CaracterAvisado() { return avisado(); }

void AvisaUmaVez(const QString &aviso)
{
    // No pending events are run here: a key handler must not let other events in.
    // No box either: it would take the keyboard, and the keys typed after the
    // refused one would be lost to the box (or answer it) instead of reaching the field.
    if (!avisado()) {
        if (!avisoTecla())
            avisoTecla() = new AvisoTecla;
        QWidget *campo = campoDaTecla() ? campoDaTecla().data() : QApplication::focusWidget();
        avisoTecla()->mostra(campo, aviso);
    }
    avisado() = true;
}

void EscondeAvisoDeTecla()
{
    if (avisoTecla())
        avisoTecla()->hide();
}

void FiltraCodigo(int &tecla, QWidget *campo)
{
    protegeFiltro([&] {
        NovaTecla();
        if (tecla == 13 || tecla == 0) {
            EnviaTab(campo);
            tecla = 0;
            return;
        }
        if (tecla == 8 || tecla == 32 || tecla == 45 || tecla == 95 || letraOuDigito(tecla))
            return;
        tecla = 0;
        AvisaUmaVez();
    });
}

void AvisaCaracterInvalido(int tecla, bool flag, int fase)
{
    if (fase == 1) {
        avisado() = flag;
        return;
    }
    if (fase == 2 && tecla == 0)
        AvisaUmaVez();
}

void FiltraTexto(int &tecla, QWidget *campo)
{
    protegeFiltro([&] {
        AvisaCaracterInvalido(tecla, false, 1);
        if (tecla == 13) {
            EnviaTab(campo);
            tecla = 0;
            return;
        }
        const bool aceita = tecla == 8 || tecla == 32 || tecla == 44 || tecla == 45 || tecla == 46 || tecla == 95 ||
                            letraOuDigito(tecla);
        if (!aceita)
            tecla = 0;
        AvisaCaracterInvalido(tecla, true, 2);
    });
}

int FiltraTecla(QWidget *controle, int tecla, const QString &mascara, bool tabNoEnter, int inteiros, int decimais)
{
    if (!controle)
        throw Erro(91, QStringLiteral("Object variable or With block variable not set"));
    NovaTecla();

    int resultado = tecla;
    if (entre(tecla, 1, 255)) {
        const QChar c = caracterDoCodigo(tecla).toUpper();
        const int maiuscula = comum::codigo(c);
        if (maiuscula > 0)
            resultado = maiuscula;
    }

    if (tecla == 13) {
        if (tabNoEnter)
            EnviaTab(controle);
        return 13;
    }
    if (tecla == 8 || mascara.isEmpty())
        return resultado;

    QString aceitos;
    if (mascara == QLatin1String("X"))
        aceitos = QStringLiteral("0123456789");
    else if (mascara == QLatin1String("MM"))
        aceitos = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYWZ1234567890 ");
    else if (mascara == QLatin1String("IN9"))
        // An amount that may pass 999 takes the point between thousands too.
        aceitos = inteiros > 3 ? QStringLiteral("0123456789,.") : QStringLiteral("0123456789,");
    aceitos += QChar(8);

    const QChar car = entre(resultado, 1, 255) ? caracterDoCodigo(resultado) : QChar();

    if (mascara == QLatin1String("IN9")) {
        const QVariant v = controle->property("text");
        if (!v.isValid())
            throw Erro(438, QStringLiteral("Object doesn't support this property or method"));
        const QString texto = v.toString();
        // The points between thousands are no digits: the limits count digits and comma.
        const int tamanho = int(QString(texto).remove(QLatin1Char('.')).trimmed().size());
        const bool virgula = texto.contains(QLatin1Char(','));
        const bool digito = car.isDigit() && car.unicode() < 128;
        const bool separador = car == QLatin1Char(',') || (car == QLatin1Char('.') && aceitos.contains(car));
        if (separador && tamanho == 0)
            return 0;
        if (separador && virgula)
            return 0;
        if (digito && !virgula && tamanho == inteiros)
            return 0;
        if (digito && virgula && tamanho == inteiros + decimais + 1)
            return 0;
        if (digito && virgula && texto.mid(texto.indexOf(QLatin1Char(',')) + 1).size() >= decimais)
            return 0;
    }

    if (car.isNull() || !aceitos.contains(car)) {
        AvisaUmaVez();
        return 0;
    }
    return resultado;
}

int CodigoTecla(const QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return 13;
    if (evento->key() == Qt::Key_Backspace)
        return 8;
    const Qt::KeyboardModifiers m = evento->modifiers();
    if ((m & Qt::ControlModifier) || (m & Qt::MetaModifier) ||
        ((m & Qt::AltModifier) && !(m & Qt::GroupSwitchModifier)))
        return -1;
    const QString texto = evento->text();
    if (texto.size() != 1)
        return -1;
    const QChar c = texto.at(0);
    if (c.unicode() < 32 || c.unicode() == 127)
        return -1;
    const int codigo = comum::codigo(c);
    return codigo < 0 ? 255 : codigo;
}

// ---- hooking a filter into a field ----------------------------------------------------------

namespace {

class FiltroCampo final : public QObject {
public:
    FiltroCampo(QWidget *campo, FiltroTecla filtro) : QObject(campo), m_campo(campo), m_filtro(std::move(filtro))
    {
        setObjectName(QStringLiteral("praxoFiltroTecla"));
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != m_campo || evento->type() != QEvent::KeyPress || m_reenviando)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int codigo = CodigoTecla(tecla);
        if (codigo < 0)
            return false;
        QPointer<QWidget> campo = m_campo;
        QPointer<QWidget> anterior = campoDaTecla();
        campoDaTecla() = campo;
        const int resultado = m_filtro(campo, codigo);
        campoDaTecla() = anterior;
        if (!campo)
            return true;
        if (resultado == codigo)
            return false;
        if (resultado == 0)
            return true;
        // Typed in its changed form (a small letter made capital).
        const QChar c = caracterDoCodigo(resultado);
        QKeyEvent outra(QEvent::KeyPress, c.toUpper().unicode(), tecla->modifiers(), QString(c));
        m_reenviando = true;
        QCoreApplication::sendEvent(campo, &outra);
        m_reenviando = false;
        return true;
    }

private:
    QPointer<QWidget> m_campo;
    FiltroTecla m_filtro;
    bool m_reenviando = false;
};

} // namespace

void InstalaFiltro(QWidget *campo, FiltroTecla filtro)
{
    if (!campo)
        return;
    const auto antigos = campo->findChildren<QObject *>(QStringLiteral("praxoFiltroTecla"), Qt::FindDirectChildrenOnly);
    for (QObject *antigo : antigos) {
        campo->removeEventFilter(antigo);
        delete antigo;
    }
    campo->installEventFilter(new FiltroCampo(campo, std::move(filtro)));
}

void UsaFiltraCodigo(QWidget *campo)
{
    InstalaFiltro(campo, [](QWidget *c, int k) {
        FiltraCodigo(k, c);
        return k;
    });
}

void UsaFiltraTexto(QWidget *campo)
{
    InstalaFiltro(campo, [](QWidget *c, int k) {
        FiltraTexto(k, c);
        return k;
    });
}

void UsaFiltraTecla(QWidget *campo, const QString &mascara, bool tabNoEnter, int inteiros, int decimais)
{
    InstalaFiltro(campo, [=](QWidget *c, int k) {
        int resultado = 0;
        if (!Protegido([&] { resultado = FiltraTecla(c, k, mascara, tabNoEnter, inteiros, decimais); }))
            return 0;
        return resultado;
    });
}

namespace {

void usaTeste(QWidget *campo, bool (*aceita)(int), const QString &aviso, std::function<void(QWidget *)> enter = {})
{
    InstalaFiltro(campo, [aceita, aviso, enter](QWidget *c, int k) {
        NovaTecla();
        if (k == 13) {
            if (enter)
                enter(c);
            else
                EnviaTab(c);
            return 0;
        }
        if (aceita(k))
            return k;
        if (!aviso.isEmpty())
            AvisaUmaVez(aviso);
        return 0;
    });
}

} // namespace

void UsaCaracterValido(QWidget *campo, const QString &aviso) { usaTeste(campo, &CaracterValido, aviso); }

void UsaCaracterValido(QWidget *campo, std::function<void(QWidget *)> enter)
{
    usaTeste(campo, &CaracterValido, kAvisoCaracterInvalidoJanela, std::move(enter));
}

void UsaSoNumero(QWidget *campo, const QString &aviso) { usaTeste(campo, &SoNumero, aviso); }

namespace {

// A window's numeric field: what CaracterValido refuses gets "Caracter inválido !",
// then what `aceita` refuses `avisoNumeros`.
void numeroJanela(QWidget *campo, std::function<void(QWidget *)> enter, const QString &avisoNumeros,
                  bool (*aceita)(int))
{
    InstalaFiltro(campo, [enter, avisoNumeros, aceita](QWidget *c, int k) {
        NovaTecla();
        if (k == 13) {
            if (enter)
                enter(c);
            else
                EnviaTab(c);
            return 0;
        }
        if (!CaracterValido(k)) {
            AvisaUmaVez(kAvisoCaracterInvalidoJanela);
            return 0;
        }
        if (!aceita(k)) {
            AvisaUmaVez(avisoNumeros);
            return 0;
        }
        return k;
    });
}

} // namespace

void UsaNumeroJanela(QWidget *campo, std::function<void(QWidget *)> enter, const QString &avisoNumeros)
{
    numeroJanela(campo, std::move(enter), avisoNumeros, &SoNumero);
}

void UsaValorJanela(QWidget *campo, std::function<void(QWidget *)> enter)
{
    numeroJanela(campo, std::move(enter), kAvisoSoNumeros, &SoValor);
}

void UsaSoValor(QWidget *campo, const QString &aviso) { usaTeste(campo, &SoValor, aviso); }

void UsaEnterComoTab(QWidget *campo)
{
    InstalaFiltro(campo, [](QWidget *c, int k) {
        if (k == 13) {
            EnviaTab(c);
            return 0;
        }
        return k;
    });
}

void EncadeiaPeriodoENumeros(QLineEdit *dataInicial, QLineEdit *dataFinal, QLineEdit *numeroInicial,
                             QLineEdit *numeroFinal, QWidget *depois)
{
    UsaFiltraTecla(numeroInicial, QStringLiteral("X"));
    UsaFiltraTecla(numeroFinal, QStringLiteral("X"));
    const auto avanca = [](QLineEdit *de, QWidget *para, int algarismos) {
        QObject::connect(de, &QLineEdit::textEdited, para, [de, para, algarismos] {
            if (Algarismos(de->text()).size() >= algarismos)
                para->setFocus();
        });
    };
    avanca(dataInicial, dataFinal, 8);
    avanca(dataFinal, numeroInicial, 8);
    avanca(numeroInicial, numeroFinal, 6);
    avanca(numeroFinal, depois, 6);
}

// ---- Esc, Enter on a button, Alt+letter in a child window -------------------------------------

namespace {

class EscFecha final : public QObject {
public:
    explicit EscFecha(QWidget *janela) : QObject(janela), m_janela(janela)
    {
        setObjectName(QStringLiteral("praxoEscFecha"));
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != m_janela || evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Escape || (tecla->modifiers() & ~Qt::KeypadModifier))
            return false;
        m_janela->close();
        return true;
    }

private:
    QWidget *m_janela;
};

} // namespace

void FechaComEsc(QWidget *janela)
{
    if (janela && !janela->findChild<QObject *>(QStringLiteral("praxoEscFecha"), Qt::FindDirectChildrenOnly))
        janela->installEventFilter(new EscFecha(janela));
}

namespace {

// The window an Alt key pressed on `w` belongs to, whose own controls it may press: the
// child window of the main window that holds `w` (the widget a frame of the MDI area
// shows), or the window of its own `w` lies in (a dialog, an alert, a list shown over a
// child window). The walk stops at a window's edge: a dialog whose parent is a child
// window is its own scope, and a key pressed in it never reaches the window beneath. A
// popup (the open list of a combo box) belongs to the window it drops from. Null in the
// main window (the window of the MDI area), whose menu takes the key.
QWidget *janelaDaTecla(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return w->findChild<QMdiArea *>() ? nullptr : w;
    }
    return nullptr;
}

// The key of a caption's mnemonic: its letter in upper case and without its accent
// ("&Único" is Alt+U, as the keyboard has no key of its own for Ú); null without one.
QChar teclaDoMnemonico(const QString &texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != u'&')
            continue;
        if (texto.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return texto.mid(i + 1, 1).normalized(QString::NormalizationForm_D).at(0).toUpper();
    }
    return {};
}

// What Alt+letter does in a window (janelaDaTecla): the first button of the window whose
// caption has that letter as its mnemonic is pressed, or the field of such a label takes
// the focus; only controls of that window itself count, not those of a dialog it holds.
// Null when the window has neither: in a child window the main menu then takes the key;
// in a dialog only Qt's own mnemonics of the dialog may (they reach no other window).
std::function<void()> acaoDoMnemonico(QWidget *janela, const QKeyEvent *tecla)
{
    if (!janela || (tecla->modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier)
        return {};
    const int k = tecla->key();
    if (!((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)))
        return {};
    const QChar letra(k); // Key_A..Key_Z and Key_0..Key_9 are their Latin-1 codes
    const auto alcancavel = [janela](QWidget *w) {
        return w->isVisible() && w->isEnabled() && janelaDaTecla(w) == janela;
    };
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (alcancavel(b) && teclaDoMnemonico(b->text()) == letra)
            return [b = QPointer<QAbstractButton>(b)] {
                if (b) {
                    b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                }
            };
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (l->buddy() && alcancavel(l) && alcancavel(l->buddy()) && teclaDoMnemonico(l->text()) == letra)
            return [campo = QPointer<QWidget>(l->buddy())] {
                if (campo)
                    campo->setFocus(Qt::ShortcutFocusReason);
            };
    return {};
}

// A modal window runs over `janela`: one of its descendants (a dialog whose parent is
// the window or a widget of it) is a window of its own, shown modal and not closed yet.
bool modalEmCurso(const QWidget *janela)
{
    const QList<QWidget *> descendentes = janela->findChildren<QWidget *>();
    return std::any_of(descendentes.cbegin(), descendentes.cend(),
                       [](const QWidget *w) { return w->isWindow() && w->isModal() && w->isVisible(); });
}

class HabitosDoEscriturario final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Close) {
            // A window never frees a dialog that runs over it: the dialog lives on the
            // stack of the code that runs it, and a window closed (and deleted on close)
            // would delete it there. While a modal window among its descendants runs, a
            // child window, its frame in the MDI area or the main window refuses to close.
            auto *janela = qobject_cast<QWidget *>(alvo);
            if (janela && modalEmCurso(janela)) {
                evento->ignore();
                return true;
            }
            return false;
        }
        if (evento->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            // A click into an empty masked box (date, CPF, CEP...) starts the typing at
            // its first position, not where the mouse happened to land: the box takes
            // the focus with its cursor there, and the click goes no further.
            auto *campo = qobject_cast<QLineEdit *>(alvo);
            const QString texto = campo ? campo->text() : QString();
            if (campo && campo->isEnabled() && !campo->isReadOnly() && !campo->inputMask().isEmpty() &&
                std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); })) {
                campo->setFocus(Qt::MouseFocusReason);
                campo->setCursorPosition(0);
                return true;
            }
            return false;
        }
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Alt+letter inside a child window belongs to that window (its button, its
        // field), not to the main menu entry of the same letter; inside a dialog, to
        // that dialog alone, never to the window beneath it.
        if (tecla->modifiers() & Qt::AltModifier) {
            auto *w = qobject_cast<QWidget *>(alvo);
            const std::function<void()> acao = w ? acaoDoMnemonico(janelaDaTecla(w), tecla) : nullptr;
            if (!acao)
                return false;
            if (evento->type() == QEvent::ShortcutOverride)
                evento->accept(); // the key comes to the window as a key press
            else if (!tecla->isAutoRepeat())
                acao();
            return true;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        if (tecla->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *botao = qobject_cast<QPushButton *>(alvo);
        if (!botao || !botao->isEnabled() || !botao->isVisible() || botao->menu())
            return false;
        if (!tecla->isAutoRepeat())
            botao->click();
        return true;
    }
};

} // namespace

void InstalaHabitosDoEscriturario()
{
    static QPointer<QObject> instalado;
    if (instalado || !qApp)
        return;
    instalado = new HabitosDoEscriturario(qApp);
    qApp->installEventFilter(instalado);
}

} // namespace praxo::inline comum::inline ui
