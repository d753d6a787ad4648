#pragma once
// The alert window: a notice with an optional "do not show again" box, shown
// modal. A caller creates it with the notice (and without the box when the
// notice offers no such choice) and runs it; then NaoExibir() is the answer:
// the box ticked and OK pressed (the close box answers nothing, false).
#include <QDialog>
#include <memory>

namespace Ui {
class frmAlerta;
}

namespace praxo::inline comum::inline ui {

class frmAlerta : public QDialog {
    Q_OBJECT
public:
    enum class Escolha { Oferece, Sem };
    explicit frmAlerta(const QString &mensagem = QString(), Escolha escolha = Escolha::Oferece,
                       QWidget *parent = nullptr);
    ~frmAlerta() override;

    QString mensagem() const;

    // OK was pressed with "do not show again" ticked.
    bool NaoExibir() const { return m_naoExibir; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<Ui::frmAlerta> m_ui;
    bool m_naoExibir = false;
};

} // namespace praxo::inline comum::inline ui
