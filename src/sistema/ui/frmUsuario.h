#pragma once
// "Cadastro de Usuários": lists, adds, alters and deletes users, and lets the
// logged-in user change his own password. Opened by the main menu for
// administrators only. Controls are reached by their object names.
#include "sistema/CadUsuario.h"

#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmUsuario;
}

namespace praxo::sistema::ui {

class frmUsuario : public QWidget {
    Q_OBJECT
public:
    explicit frmUsuario(QWidget *parent = nullptr);
    ~frmUsuario() override;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void CarregaUsuarios();
    void escolhe();
    void incluir();
    void alterar();
    void confirmar();
    void cancelar();
    void excluir();
    void alteraSenha();
    void bloqueado(bool marcado);
    void modoEdicao(bool editando);
    QLineEdit *caixa(sistema::Campo c) const;
    void foca(sistema::Campo c);
    void mostra(const Recusa<sistema::Campo> &r);

    std::unique_ptr<Ui::frmUsuario> m_ui;
    int botao = 0;       // 1 adding, 2 altering
    QString NomeIniUser; // the id the edit started from
    QString NomeSelUser; // the id chosen in the list
};

} // namespace praxo::sistema::ui
