#pragma once
// "Cadastro de Consórcio": the consortium data (boleto model "14") of the
// working cedente's titles. Page "Títulos" lists the titles that may carry it;
// the clerk ticks one title (or several that receive the same data) and types
// the data on the four data pages, each saved and deleted on its own. The boxes
// are those of the consortium field table (consorcio/CamposConsorcio.h), which
// gives each its key rule, its Enter target, its clearing and its loading.
#include "consorcio/GravacaoConsorcio.h"
#include "consorcio/RepositorioConsorcio.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmConsorcios;
}

namespace praxo::consorcio::ui {

class frmConsorcios : public QWidget {
    Q_OBJECT
public:
    explicit frmConsorcios(QWidget *parent = nullptr);
    ~frmConsorcios() override;

    // Buttons (public so that flows can be driven without clicks).
    void Gravar();
    void Excluir();
    void Limpar();

    // Rebuilds the list; the titles named (compared without outer blanks) are ticked again.
    void CarregaTitulosConsorcio(const QStringList &titulos = {});
    // Empties every box of the four data pages.
    void LimpaTela();

    // The box the window holds for a box of the field table (nullptr for none).
    QLineEdit *caixa(consorcio::Caixa c) const;

private:
    void instalaCampos();
    // Runs after every change of the ticks: clears the pages, sets which pages
    // may be chosen and loads a single ticked title that has data.
    void SelecaoMudou();
    void CarregaTitulo(const QString &seuNumero);
    // A notice of the save or the delete: a log line goes to the message window.
    void mostraAviso(const Aviso &aviso);
    void habilitaPaginas(bool bemCotas, bool demais);
    QList<consorcio::TituloMarcado> marcados() const;
    consorcio::Textos textos(int pagina) const;
    void vaiPara(int pagina, consorcio::Caixa c);
    // False, with the message and the list shown, when no title is ticked.
    // A refusal's box: Caixa::Nenhuma is the list of titles; another, its page.
    void foca(Caixa c);

    std::unique_ptr<Ui::frmConsorcios> m_ui;
    QList<consorcio::TituloConsorcio> m_titulos; // by row of the list
    bool m_carregando = false;
};

} // namespace praxo::consorcio::ui
