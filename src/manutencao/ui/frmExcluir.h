#pragma once
// "Exclusão de títulos": the purge of the working cedente's titles paid or
// written off on or before a limit date (manutencao/LimpezaTitulos.h).
// The count comes first, then the question with it, then the purge of exactly
// those titles; the clip filedelr.dll plays meanwhile.
#include <QWidget>
#include <memory>

class QMovie;

namespace Ui {
class frmExcluir;
}

namespace praxo::manutencao::ui {

class frmExcluir : public QWidget {
    Q_OBJECT
public:
    explicit frmExcluir(QWidget *parent = nullptr);
    ~frmExcluir() override;

    void cmdExcluir_Click();

private:
    // Opens the clip (on activation); without it, the message and the window closes.
    void abreClip();
    void fechaClip();

    std::unique_ptr<Ui::frmExcluir> m_ui;
    QMovie *m_clip = nullptr;
};

} // namespace praxo::manutencao::ui
