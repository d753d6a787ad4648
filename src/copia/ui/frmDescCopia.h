#pragma once
// "Restauração de Cópia de Segurança": puts a backup archive of the chosen
// folder back in place of the main database; the session starts afresh on it.
// Opened from Utilitários once the access code of the day was typed.
#include <QWidget>
#include <memory>

namespace Ui {
class frmDescCopia;
}

namespace praxo::copia::ui {

class frmDescCopia : public QWidget {
    Q_OBJECT
public:
    explicit frmDescCopia(QWidget *parent = nullptr);
    ~frmDescCopia() override;

    void cmdDescompacta_Click();
    // The archives (*.zip) of the folder in the folder box.
    void listaArquivos();
    const QString &txtzip() const { return m_txtzip; }

private:
    std::unique_ptr<Ui::frmDescCopia> m_ui;
    QString m_txtzip;
};

} // namespace praxo::copia::ui
