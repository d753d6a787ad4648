#pragma once
// "Sobre o Cobrança TALVO": the About box, opened modal from the main menu.
// Its content is drawn by the About control Sobre1, which takes seven texts
// and raises fechar() when the user is done; the window then unloads and
// empties panel 2 of the main window's status bar.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmSobre;
}

namespace praxo::sistema::ui {

// The About control: title, version, description, the two departments and the
// support line, and an OK button that raises fechar().
class Sobre : public QWidget {
    Q_OBJECT
public:
    explicit Sobre(QWidget *parent = nullptr);
    void MostraSobre(const QString &titulo, const QString &versao, const QString &descricao,
                     const QString &departamentoServico, const QString &departamentoSistema,
                     const QString &telefoneSuporte, const QString &observacao);
    QStringList textos() const;

signals:
    void fechar();

private:
    QLabel *m_titulo = nullptr;
    QLabel *m_versao = nullptr;
    QLabel *m_descricao = nullptr;
    QLabel *m_servico = nullptr;
    QLabel *m_sistema = nullptr;
    QLabel *m_suporte = nullptr;
    QLabel *m_observacao = nullptr;
    QPushButton *m_ok = nullptr;
};

class frmSobre : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget *parent = nullptr);
    ~frmSobre() override;
    // The load step: fills the control and the status-bar hint.
    void carrega();
    // The seven texts the control shows.
    QStringList textos() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<Ui::frmSobre> m_ui;
    bool m_carregada = false;
};

// Product texts handed to the About control.
inline const QString kDescricaoSistema =
    QStringLiteral("Sistema de cobrança oferecido aos clientes do serviço de Cobrança TALVO: "
                   "cadastro de sacados e títulos, emissão de boletos e troca de arquivos com o banco.");
inline const QString kDepartamentoServico = QStringLiteral("Departamento de Cobrança Bancária");
inline const QString kDepartamentoSistema = QStringLiteral("Departamento de Desenvolvimento de Sistemas");
inline const QString kAvisoSuporte = QStringLiteral("Em caso de problemas contate a área de suporte");

} // namespace praxo::sistema::ui
