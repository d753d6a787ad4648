#pragma once
// Each window exists at most once and is reached by its class, the one way to
// open a window (arguments go to the constructor of a new one):
//   Filha<T>(args...)       an MDI child: the open one brought to the front, or a
//                           new one shown;
//   FilhaCarregada<T>(carrega, args...)
//                           an MDI child loaded before it shows: carrega(janela)
//                           runs on the open one or a new one; a new one shows
//                           only when the load did not refuse it;
//   Unica<T>(args...)       a window of its own (progress, messages, maintenance):
//                           the open one, or a new one, not shown yet;
//   FilhaAberta<T>()        the open window of class T, child or not, or nullptr.
// No window keeps a static pointer to itself. Without a main window (tests), a
// child is shown as a top-level window.
#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <type_traits>
#include <utility>

class QLineEdit;

namespace praxo::inline comum::inline ui {

// What the windows ask of the main window without depending on it: the main
// window registers itself here while it exists (none in most tests).
class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;
    virtual QWidget *widget() = 0;
    // Status-bar panels 1..6.
    virtual void definePainel(int painel, const QString &texto) = 0;
    virtual QString painel(int painel) const = 0;
    // A new child is about to show in the MDI area (MostraNovaFilha): the main
    // window connects the requests of that window it answers itself.
    virtual void novaFilha(QWidget *) {}

    static JanelaPrincipal *atual();
    static void define(JanelaPrincipal *janela);
};

// The main window as a parent for dialogs, or nullptr.
QWidget *WidgetPrincipal();
// Panel 1 of the main window's status bar, the working cedente as the reports
// name it under their title ("" without a main window).
QString PainelCedente();

// The program's own icon, which every window shows in its title bar.
QIcon IconePrograma();
// Makes it the icon of every window of the program (the application's icon).
void DefineIconePrograma();

// Places a top-level window as the child windows are placed: centred on the
// main window, 350 twips above and 100 twips left of its centre (centred on
// the screen when there is no main window).
void CentraNaJanelaPrincipal(QWidget *janela);

QMdiArea *AreaMdi();
void DefineAreaMdi(QMdiArea *area);

// Puts a new child in the MDI area (or shows it alone), centred 350 twips above
// and 100 twips left of the area's centre, in the frame its own window flags ask
// for (a fixed window stays fixed, without minimise and maximise buttons).
// Filha and FilhaCarregada call it; a window never calls it for itself.
void MostraNovaFilha(QWidget *janela);
// Brings an open child to the front.
void AtivaFilha(QWidget *janela);
// After frames of `janela` were shown or hidden: the window takes the size its layout
// asks for now, and a child of the main window stays inside the area (moved up or
// left when it would pass its bottom or right edge).
void AjustaAoConteudo(QWidget *janela);
// A masked box (a date, a nosso número) at least as wide as its mask shows, empty
// or full of digits, in the box's own font: measured now and again when the font
// or the style changes, so that the whole mask shows in any face the desktop
// gives. Called again after the mask changes; nothing for a box without a mask.
void LarguraDaMascara(QLineEdit *caixa);

// The open window of class T, an MDI child or a window of its own, or nullptr.
template <typename T>
T *FilhaAberta()
{
    if (QMdiArea *mdi = AreaMdi())
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (auto *t = qobject_cast<T *>(sub->widget()))
                return t;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

namespace detalhe {

// A new window of class T, deleted when it closes, named after its class without
// namespace.
template <typename T, typename... Args>
T *NovaJanela(Args &&...args)
{
    QString nome = QString::fromLatin1(T::staticMetaObject.className());
    nome = nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
    auto *janela = new T(std::forward<Args>(args)...);
    janela->setObjectName(nome);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    return janela;
}

} // namespace detalhe

// The one MDI child of class T. Created (with `args`) and shown on first use;
// later calls bring it to the front.
template <typename T, typename... Args>
T *Filha(Args &&...args)
{
    if (auto *aberta = FilhaAberta<T>()) {
        AtivaFilha(aberta);
        return aberta;
    }
    T *janela = detalhe::NovaJanela<T>(std::forward<Args>(args)...);
    MostraNovaFilha(janela);
    return janela;
}

// The one MDI child of class T, loaded before it shows: `carrega(janela)` runs on
// the open window, or on a new one created with `args`. A load that returns false
// refuses the window: a new one is deleted unshown, an open one stays as it is
// (nullptr is returned); so does a load that throws, and the exception goes on. Otherwise a new window shows, an open
// one comes to the front.
template <typename T, typename Carga, typename... Args>
T *FilhaCarregada(Carga &&carrega, Args &&...args)
{
    T *janela = FilhaAberta<T>();
    const bool nova = janela == nullptr;
    if (nova)
        janela = detalhe::NovaJanela<T>(std::forward<Args>(args)...);
    bool aceita = true;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Carga, T *>>)
            carrega(janela);
        else
            aceita = carrega(janela);
    } catch (...) {
        // A load that throws leaves no hidden new window behind.
        if (nova)
            delete janela;
        throw;
    }
    if (!aceita) {
        // Gone at once: a later call in the same handler does not find it open.
        if (nova)
            delete janela;
        return nullptr;
    }
    if (nova)
        MostraNovaFilha(janela);
    else
        AtivaFilha(janela);
    return janela;
}

// The one window of class T that is not an MDI child: the open one, or a new one
// (created with `args`, deleted when it closes), which the caller shows.
template <typename T, typename... Args>
T *Unica(Args &&...args)
{
    if (auto *aberta = FilhaAberta<T>())
        return aberta;
    auto *janela = new T(std::forward<Args>(args)...);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    return janela;
}

} // namespace praxo::inline comum::inline ui
