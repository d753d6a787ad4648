#pragma once
// "Cadastramento de Mensagens": edits the message lines of one boleto type at a
// time; closing the window ("Gravar", "Fechar", Esc or its close box) saves the
// lines of the type chosen.
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class frmMensagens;
}

namespace praxo::sistema::ui {

class frmMensagens : public QWidget {
    Q_OBJECT
public:
    explicit frmMensagens(QWidget *parent = nullptr);
    ~frmMensagens() override;

    // A window of its own over the main window (`parent`), centred on the screen;
    // the menu shows the one window through Unica (comum/ui/Janelas.h).

    // Handlers.
    void cmbTipo_Click();
    void cmdIncluir_Click();
    void cmdLimpar_Click();
    void cmdGravar_Click();

    // The type whose lines the list holds.
    const QString &tipo() const { return m_tipo; }

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    QStringList linhas() const;
    void mostraLinhas(const QStringList &linhas);
    bool grava();

    std::unique_ptr<Ui::frmMensagens> m_ui;

    QString m_tipo;
    bool m_alterada = false;
};

} // namespace praxo::sistema::ui
