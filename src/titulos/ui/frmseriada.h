#pragma once
// "Emissão Seriada de Títulos": one title for every payer of the working
// cedente whose series data match the filters, due in the typed month on each
// payer's own day. When the cedente's parameters ask for protest the payers
// go through the review list first (frmErroCPFCNPJ). The rules live in
// titulos/Serie.h.
#include "titulos/Serie.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmseriada;
}

namespace praxo::titulos::ui {

class frmseriada : public QWidget {
    Q_OBJECT
public:
    explicit frmseriada(QWidget *parent = nullptr);
    ~frmseriada() override;

    titulos::DadosSerie dados() const;

    // "&Gravar" (public so that the flow can be driven without clicks).
    void Gravar();
    // Clears the fields after a run written straight away; the options stay.
    void LimpaSerie();

private:
    void carregaSeries();
    void iniciaGrid();
    void instalaFiltros();
    // Writes the titles of these payers; true when they were written.
    bool gera(const QStringList &codigos, const titulos::FichaSerie &f);
    // The box of a field.
    QWidget *campo(titulos::CampoSerie c) const;

    std::unique_ptr<Ui::frmseriada> m_ui;
};

} // namespace praxo::titulos::ui
