#pragma once
// "Geração de Cópia de Segurança": zips the main database into an archive of
// the folder and name the clerk chooses (proposed: Cob + day, month, hour and
// minute + .zip). Opened from Utilitários and from the exit's backup question.
#include <QWidget>
#include <memory>

namespace Ui {
class frmCopiaSeg;
}

namespace praxo::copia::ui {

class frmCopiaSeg : public QWidget {
    Q_OBJECT
public:
    explicit frmCopiaSeg(QWidget *parent = nullptr);
    ~frmCopiaSeg() override;

    void cmdGerar_Click();
    // The last status line of the window's zip work ("" before any).
    const QString &txtzip() const { return m_txtzip; }

private:
    std::unique_ptr<Ui::frmCopiaSeg> m_ui;
    QString m_txtzip;
};

} // namespace praxo::copia::ui
