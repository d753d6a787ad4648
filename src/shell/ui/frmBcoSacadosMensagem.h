#pragma once
// "Ocorrência de Erros": the payer-bank error list. The caller loads it without
// showing it (janela()), clears it, appends its lines as the payers are
// processed, and at the end calls mostraOuDescarrega(): shown as an MDI child
// when some line was written, unloaded when the text is empty.
#include <QWidget>

class QPlainTextEdit;

namespace praxo {

class frmBcoSacadosMensagem : public QWidget {
    Q_OBJECT
public:
    // Reached through janela(): one window at a time (Unica in shared/ui/Janelas.h).
    frmBcoSacadosMensagem();
    static frmBcoSacadosMensagem *janela();
    static frmBcoSacadosMensagem *aberta();

    QPlainTextEdit *txtOcorrenciaErros = nullptr;

    void acrescenta(const QString &linha);
    void limpa();
    void mostraOuDescarrega();
};

} // namespace praxo
