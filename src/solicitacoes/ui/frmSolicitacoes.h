#pragma once
// "Solicitações ao Banco": the requests of the working cedente to the bank. The
// type list shows one frame of fields per request type; "00 - Solicitações
// Existentes" shows the stored requests, from which one can be deleted.
// The payer-bank pick list hands its choice back through CargaBanco.
#include "solicitacoes/Solicitacoes.h"

#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmSolicitacoes;
}

namespace praxo::solicitacoes::ui {

class frmSolicitacoes : public QWidget {
    Q_OBJECT
public:
    explicit frmSolicitacoes(QWidget *parent = nullptr);
    ~frmSolicitacoes() override;

    // The code of a payer bank as the pick list shows it ("7").
    void CargaBanco(const QString &vlsCodBco);

    // The fields as the rules read them.
    DadosSolicitacao dados() const;

    // Buttons (public so that flows can be driven without clicks).
    void Gravar();
    void Excluir();
    void PesquisaBanco();
    void LimpaSolicitacao();

    // A click on the list of stored requests.
    void SelecionaPendencia(int linha);

private:
    void carrega();
    // The content frames lie on top of each other: the area keeps the size of the
    // largest, measured again once the lists are filled.
    void dimensionaArea();
    void TrocaTipo();
    void ListaSolicitacoes();
    void LimpaAgendamento();
    void BancoMudou();
    void TipoDescontoMudou();
    void mostraFrame(QWidget *frame);
    void instalaFiltros();
    void ordemTabulacao();
    QWidget *campo(solicitacoes::CampoSolicitacao c) const;
    void foca(solicitacoes::CampoSolicitacao c);

    std::unique_ptr<Ui::frmSolicitacoes> m_ui;
    int m_tipoAtual = -1;
    // 1 once a stored request was clicked, 0 after a deletion.
    int m_itemSelecionado = 0;
};

} // namespace praxo::solicitacoes::ui
