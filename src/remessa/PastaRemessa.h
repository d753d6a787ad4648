#pragma once
// Where the remittance files lie and how they move: a run writes its file into
// Remessa/Pendente (a folder no transmission reads), under its name behind the
// cedente's sequence ("3_E0700042.REM"); once the data it reports is
// committed, every file of Remessa goes to Seguranc (never over another: "_2",
// "_3") and the new file takes its name in Remessa. No database here: the
// run tells which numbers were committed.
#include "comum/SeqCedente.h"

#include <QString>
#include <QStringList>

namespace praxo::remessa {

// Where a run of cedente `seqCedente` writes the file `arquivo` (its place in
// Remessa) until its data is committed.
QString CaminhoPendente(SeqCedente seqCedente, const QString &arquivo);

// A committed run's file into its place: every file of the Remessa folder goes
// to Seguranc first, then the file leaves Pendente for its name. What could not
// move is told in `avisos`; false when the new file stayed in Pendente.
bool PublicaRemessa(const QString &pendente, const QString &arquivo, QStringList &avisos);

// The files that earlier runs of the cedente left in Pendente. One whose number
// is at most `ultimoConfirmado` belongs to a committed run and takes its place;
// with `descarta` (the caller holds the number, so no other run is under way)
// one past it was never committed and is deleted, as is the half-written
// temporary file of a run that stopped. What it did is told in `avisos`.
void ConcluiPendentes(SeqCedente seqCedente, qint64 ultimoConfirmado, bool descarta, const QString &pastaRemessa,
                      QStringList &avisos);

} // namespace praxo::remessa
