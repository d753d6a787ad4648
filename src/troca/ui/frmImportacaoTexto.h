#pragma once
// The two text imports (payers: frmArqTexto; titles: frmImpTitulos) share one
// form: the file, a start box per field of the import's layout (the clerk may
// move the columns), and the run with its progress and "Cancelar". Each import
// gives its layout, the captions of its boxes, the run and the summary.
#include "registro/Registro.h"
#include "troca/ImportacaoTexto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmImportacaoTexto;
}

class QLineEdit;

namespace praxo::troca::ui {

class PainelTransferencia;

// One start box: the caption left of it and the length and kind right of it.
struct CaixaInicio {
    const char *rotulo;
    const char *tamanho;
};

struct DescricaoImportacao {
    QString nome;   // objectName of the window
    QString titulo; // its caption
    const registro::Formato *formato = nullptr;
    const registro::Layout *layout = nullptr;
    QList<CaixaInicio> caixas; // one per field of the layout, in its order
    int colunas = 1;           // pairs of columns of the grid
    QStringList legenda;
    QString textoDaFase; // the status line while it runs
    QString itens;       // what it writes ("sacados", "títulos")
    // The run with the boxes' starts.
    std::function<troca::DesfechoTexto(const QString &caminho, const QList<int> &inicios,
                                       const troca::ProgressoTexto &)>
        executa;
    bool esvaziaArquivo = false; // each run needs a new choice of file
    // The key rule of a start box (by its field).
    std::function<void(QLineEdit *caixa, const registro::Campo &campo)> filtro;
};

class frmImportacaoTexto : public QWidget {
    Q_OBJECT
public:
    ~frmImportacaoTexto() override;

    void cmdArquivo_Click();
    void cmdok_Click();
    // The start box of a field of the window's layout (its handle, so a
    // renamed field fails to compile).
    QLineEdit *caixa(const registro::Campo &campo) const;

protected:
    frmImportacaoTexto(DescricaoImportacao descricao, QWidget *parent);

private:
    std::unique_ptr<Ui::frmImportacaoTexto> m_ui;
    std::unique_ptr<PainelTransferencia> m_painel;
    DescricaoImportacao m_desc;
    QList<QLineEdit *> m_caixas;
};

// "Conversão de Arquivo Texto": the payer import.
class frmArqTexto : public frmImportacaoTexto {
    Q_OBJECT
public:
    explicit frmArqTexto(QWidget *parent = nullptr);
};

// "Conversão de Arquivo Texto -  Títulos ": the title import.
class frmImpTitulos : public frmImportacaoTexto {
    Q_OBJECT
public:
    explicit frmImpTitulos(QWidget *parent = nullptr);
};

} // namespace praxo::troca::ui
