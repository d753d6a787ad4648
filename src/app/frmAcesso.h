#pragma once
#include "sistema/Acesso.h"
#include "sistema/RepositorioUsuarios.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmAcesso;
}

namespace praxo::app {

// "Acesso ao Sistema": the first window. Its load runs the start-up; its
// buttons log in, import the bank's cedente file, open the help page or leave.
class frmAcesso : public QWidget {
    Q_OBJECT
public:
    explicit frmAcesso(QWidget *parent = nullptr);
    ~frmAcesso() override;

    // The load handler: start-up, then the version label. False when the
    // start-up ended the program (the window is not to be shown).
    bool carrega();

    // Button handlers (also reached by clicking the buttons).
    void acessar();  // login; on success the main window opens and this window closes
    void importar(); // cedente-file import after the user check
    void ajuda();
    void sair();

private:
    std::optional<sistema::Usuario> usuarioAceito();
    QWidget *caixa(sistema::CampoLogin c) const;

    std::unique_ptr<Ui::frmAcesso> m_ui;
};

// Imports a cedente file and tells the user how it went: the refusal and
// "Importação não efetuada.", or the counts and anything that could not be
// recorded afterwards. The centralizer question is asked here, and a long
// import shows the progress window. Database errors reach the caller.
void ImportaArquivoCedente(const QString &arquivo);

} // namespace praxo::app
