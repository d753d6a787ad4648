#pragma once
// "Cadastro de grupos": the payer groups of the working cedente. Its "..."
// opens the group lookup, which loads the chosen group here (CargaGrupo);
// "&Transferir" opens the transfer of payers between groups.
#include "sacados/CadGrupo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmCadGrupo;
}

namespace praxo::sacados::ui {

class frmCadGrupo : public QWidget {
    Q_OBJECT
public:
    explicit frmCadGrupo(QWidget *parent = nullptr);
    ~frmCadGrupo() override;

    // Loads the working cedente's group of that code; nothing changes when
    // there is none.
    void CargaGrupo(const QString &codigo);

    // Buttons (public so that the flows can be driven without clicks).
    void Gravar();
    void Excluir();
    void Pesquisar();
    void Transferir();

private:
    // The box of a field the checks refused.
    QWidget *campo(sacados::CampoGrupo c) const;
    void foca(sacados::CampoGrupo c);
    void limpa();

    std::unique_ptr<Ui::frmCadGrupo> m_ui;
};

} // namespace praxo::sacados::ui
