#pragma once
// "Solicitação de boletos especiais": the extra data of the special boleto
// models (condominium, invoice and its products, insurance with its waiting
// periods and beneficiaries, school, real estate) for the working cedente's
// titles that are printed and not yet remitted. The boxes, their keys, Enter
// moves and clearing come from the boxes' table (modelos/CamposModelos);
// the checks and engines from modelos.
#include "modelos/MotorModelos.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace Ui {
class frmBloquetos;
}

namespace praxo::modelos::ui {

class frmBloquetos : public QWidget {
    Q_OBJECT
public:
    explicit frmBloquetos(QWidget *parent = nullptr);
    ~frmBloquetos() override;

    // The window's flows (public so that tests drive them without clicks).
    void EscolheModelo(int indice);
    void Gravar();
    void Excluir();
    void Limpar();
    void GravarProduto();
    void ExcluirProduto();
    // Picks the product line of that grid row for a change.
    void AlteraProduto(int linha);

    // The box the window holds for a box of the table (nullptr for none and for the option box).
    QLineEdit *caixa(modelos::Caixa c) const;
    QListWidget *lista() const;
    QTabWidget *abas() const; // the page's tabs (nullptr on a page without)
    const modelos::Modelo *modelo() const { return m_modelo; }

private:
    void CarregaTitulos();
    void TitulosMarcados();
    QList<modelos::TituloEscolhido> marcados() const;
    modelos::FichaModelo ficha() const;
    void mostra(const modelos::FichaModelo &f);
    void limpaPagina();
    void habilitaAbas(bool habilita);
    void CarregaProdutos();
    void limpaProduto();
    void enter(const modelos::CampoModelo &campo, QWidget *atual);
    void focaRecusa(modelos::Caixa c);
    // The titles picked for a save or a deletion (modelos::ConfereEscolha), its refusal shown.
    bool confereEscolha(const QList<modelos::TituloEscolhido> &titulos, bool umSo);
    // A notice of the save or the delete: a log line goes to the message window.
    void mostraAviso(const Aviso &aviso);
    // The invoice and insurance states when their tabs change, and the question on an invoice without products.
    void AbaNF(int aba);
    void AbaSeguro(int aba);
    bool VerificaNFSemProduto();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    std::unique_ptr<Ui::frmBloquetos> m_ui;
    modelos::RepositorioModelos m_repo;
    const modelos::Modelo *m_modelo = nullptr;
    QList<modelos::ProdutoModelo> m_produtos;
    qint64 m_produtoEmAlteracao = 0; // the row of the line being changed (0: a new line)
    // What was saved for the checked title: "" or "NÃO" nothing, "OK" saved or loaded, "ATU" saved in this visit.
    QString m_situacaoNF, m_situacaoProduto;
    QString m_situacaoSeguro, m_situacaoCarencia, m_situacaoBeneficiario;
    int m_abaNF = 0; // the invoice's tab before the current one
    // The tab shown changes by the window's doing (the tab of a refused box, a tab switched
    // off while shown): not the clerk leaving his tab, so what he typed there stays and
    // nothing is said about it.
    bool m_trocaDaJanela = false;
    // The unit price box's last two texts: an edit whose total is refused is
    // taken back to the text before it.
    QString m_prUniAntes, m_prUniAgora;
};

} // namespace praxo::modelos::ui
