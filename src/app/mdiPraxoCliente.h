#pragma once
// The main window: the MDI area, the whole menu tree and the status bar.
//
// Menu entries and submenus are QActions whose objectName is the entry's name
// (mnuCadastro, mnuUser, mnuConexao, mnuGruTALVO, mnuUtilitários, ...); for a
// submenu it is the QMenu's menuAction(), and the QMenu carries the same name.
// Reach them with acao("mnuX") / menu("mnuX").
//
// Enabling: every entry has a rule state (set by habilitaMenu, the login and
// the choice of the working cedente) and a connection state (set by liga()).
// A leaf entry is enabled only when its rule says so AND it is connected to a
// handler; submenus and separators follow the rule alone. So an entry whose
// window does not exist yet stays disabled whatever the rules say, and comes
// alive as soon as someone connects it in conectaMenus().
//
// The main window follows the working cedente (cedentes/CedenteTrabalho.h): at each
// choice, a cedente without parameters gets desabilitaMenusCedente(), one with
// parameters habilitaMenusCedente({...}), and panel 1 shows "code - name".
#include "comum/SeqCedente.h"
#include "comum/ui/Janelas.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <utility>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace praxo::app {

class mdiPraxoCliente : public QMainWindow, public JanelaPrincipal {
    Q_OBJECT
public:
    explicit mdiPraxoCliente(QWidget *parent = nullptr);
    ~mdiPraxoCliente() override;

    // The main window while it exists, else nullptr.
    static mdiPraxoCliente *instancia();

    QMdiArea *areaMdi() const { return m_area; }

    // ---- menu entries -------------------------------------------------------------
    QAction *acao(const QString &nome) const; // nullptr for an unknown name
    QMenu *menu(const QString &nome) const;   // the submenu of that name, or nullptr
    // Connects an entry to the handler that runs when it is chosen (replacing an
    // earlier one) and makes it follow its rule state from now on. A name that is
    // not an entry (a submenu, a typing error) throws Erro.
    void liga(const QString &nome, std::function<void()> handler);
    bool ligada(const QString &nome) const { return m_handlers.contains(nome); }
    // Rule state of an entry; the effective state is isEnabled() of acao(nome). An
    // unknown name throws Erro.
    void habilitaMenu(const QString &nome, bool habilitado);
    bool menuHabilitado(const QString &nome) const;

    // The nine cedente-dependent menus disabled: after the login and when the
    // chosen cedente has no parameters.
    void desabilitaMenusCedente();
    // A cedente with parameters chosen: the menus by its parameters and the profile.
    struct EstadoCedente {
        bool bancoSacados = false;  // bpaceBcoSacados
        bool centralizador = false; // bcedeCentralizador
        bool tipoAcesso = false;    // bcedeTipoAcesso (own transmission program)
        bool administrador = false; // sessao().administrador()
    };
    void habilitaMenusCedente(const EstadoCedente &estado);

    // ---- status bar ----------------------------------------------------------------
    // Panels 1..6: 1 working cedente ("code - name"), 2 system messages, 3 CAPS,
    // 4 NUM, 5 date, 6 time.
    void definePainel(int painel, const QString &texto) override;
    QString painel(int painel) const override;
    QWidget *widget() override { return this; }
    // The requests of a new child that the main window answers: the payer
    // window's "Carteira" opens the payer's position.
    void novaFilha(QWidget *janela) override;

    // ---- exit -------------------------------------------------------------------------
    // The exit rules of Sair and of the close box. Ends the program when confirmed.
    void Sair();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaMenus();
    void montaBarraStatus();
    // A new working cedente, or its rows read again after a save: its menus and
    // status-bar panel 1; the windows left open on the previous one (or on its
    // previous role of centralizer) close.
    void segueCedenteTrabalho();
    // Closes every window but this one (the session was reset).
    void fechaJanelasDaSessao();
    void fechaJanelasDoCedente();
    void conectaMenus();
    void aplicaEstado(const QString &nome);
    void atualizaRelogio();
    void abreCopiaSeguranca();
    void configuraImpressora();
    void transmissao();
    void ajuda();

    QMdiArea *m_area = nullptr;
    QHash<QString, QAction *> m_acoes;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, bool> m_regra;
    QHash<QString, std::function<void()>> m_handlers;
    std::array<QLabel *, 6> m_paineis{};
    // The working cedente the open windows were opened on, and whether it was the centralizer.
    std::pair<SeqCedente, bool> m_janelasDe{kSemCedente, false};
};

} // namespace praxo::app
