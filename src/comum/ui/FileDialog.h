#pragma once
// The one seam for open/save file dialogs. A cancelled dialog answers "".
#include "comum/DialogoArquivo.h"

#include <QString>
#include <memory>

namespace praxo::inline comum::inline ui {

class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    virtual QString escolhe(const DialogoArquivo &dialogo) = 0;
};

void setFileDialogSeam(std::shared_ptr<FileDialogSeam> seam);
FileDialogSeam &fileDialogSeam();
// The default seam: the window layer installs the real dialogs at start-up.
void setFileDialogPadrao(std::shared_ptr<FileDialogSeam> seam);

// Shows the dialog; the chosen full path, or "" when cancelled.
QString EscolheArquivo(const DialogoArquivo &dialogo);

// "Banco de Dados (X)|X|Todos (*.mdb)|*.mdb" -> Qt's ";;"-separated filter.
QString FiltroQt(const QString &filtroClassico);

} // namespace praxo::inline comum::inline ui
