#pragma once
// A file the return window handled leaves its folder: it moves to the
// program's Seguranc folder under a name no earlier copy holds (copied, then
// deleted from its folder, when Seguranc is on another disk), and the treatment
// is logged in the activity log ("81") however the move ended. Each failure
// here comes after the work it follows and is told as a notice.
#include "comum/Desfecho.h"

#include <QList>
#include <QString>

namespace praxo::retorno {

// The folder of the copies (and of the logs of the returns).
QString PastaSeguranca();

// The name under which a file is archived in Seguranc: `nome` when free, else
// the first free of "<base>_2.<ext>", "<base>_3.<ext>", ...
QString NomeLivre(const QString &pasta, const QString &nome);

// Archives `caminho` in Seguranc as `nome` (MoveArquivoNovo). A file that
// could not be copied stays in its folder, and a copy of a file that could not
// be deleted from its folder is kept: each with a notice.
void ArquivaRetorno(const QString &caminho, const QString &nome, QList<Aviso> &avisos);

// The activity row of a file handled; a notice when it could not be written.
void AtividadeTratamento(const QString &caminho, QList<Aviso> &avisos);

} // namespace praxo::retorno
