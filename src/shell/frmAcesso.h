#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace praxo {

// "Acesso ao Sistema": the first window. Its load runs the start-up.
class frmAcesso : public QWidget {
    Q_OBJECT
public:
    explicit frmAcesso(QWidget *parent = nullptr);

    // The load handler: start-up, then the version label.
    void carrega();

    QLineEdit *txtUsuario = nullptr;
    QLineEdit *txtSenha = nullptr;
    QLabel *lblCodVersao = nullptr;
    QLabel *lblMensagem = nullptr;
    QPushButton *cmdImpCedente = nullptr;
    QPushButton *cmdAjuda = nullptr;
    QPushButton *cmdAcessar = nullptr;
    QPushButton *cmdSair = nullptr;
};

} // namespace praxo
