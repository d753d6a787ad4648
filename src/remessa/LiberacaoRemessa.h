#pragma once
// Release of a remittance: the titles it carried become printed and not
// remitted again, so that the next remittance sends them once more.
#include "comum/Desfecho.h"
#include "dados/Base.h"

#include <QString>
#include <QStringList>

namespace praxo::remessa {

// Releases remittance `numero` (leading zeros and blanks do not matter: 5, 05
// and 000005 name the same remittance, across every cedente). Refused (false,
// nothing written) when one of its titles is paid or written off (state code
// "06" or "09") or open at the bank (btituFlagRet). Released (true): each of
// its titles becomes printed, not remitted, and its remittance number a blank.
// A remittance without titles is released.
// Runs on the main database inside the caller's transaction, if any, and
// writes NO activity row: once the changes are committed, the caller calls
// GravaAtividadeLiberacao (or uses LiberacaoRemessas, which does both).
// A number that is not a positive whole number throws Erro.
// `titulos`, when given, receives the number of titles released (0 for a
// remittance whose titles no longer carry its number).
bool LiberaRemessa(const QString &numero, qint64 *titulos = nullptr);

// Activity "80", "Liberação de Remessa: " & the number as the caller gave it.
void GravaAtividadeLiberacao(const QString &numero);

// Releases several remittances in one transaction of the main database and
// logs them after it commits:
//     LiberacaoRemessas lib;
//     for (...) if (!lib.libera(n)) { ...refused... }
//     const QList<Aviso> avisos = lib.confirma(); // commit, then activity "80" for each released one
// Without confirma() everything is rolled back and nothing is logged. An
// activity log that refuses the rows (busy, full) does not undo the release:
// confirma() then gives its notice (exclamation: what was kept, and why the
// log was not written); otherwise it gives none. A
// remittance released without a title left to release (released before, or
// whose titles are gone) changes nothing: it is told apart and not logged.
class LiberacaoRemessas {
public:
    LiberacaoRemessas();
    // False when refused (paid, written off or open titles).
    bool libera(const QString &numero);
    QList<Aviso> confirma();
    const QStringList &liberadas() const { return m_liberadas; }
    const QStringList &semTitulos() const { return m_semTitulos; }

private:
    dados::Transacao m_transacao;
    QStringList m_liberadas;
    QStringList m_semTitulos;
};

// What a release of several remittances did: the numbers released, those
// refused (paid, written off or open titles) and those that had no title left
// to release.
struct RemessasLiberadas {
    QStringList liberadas;
    QStringList recusadas;
    QStringList semTitulos;
};

// The release window's run: releases the remittances `numeros` in one
// transaction (LiberacaoRemessas) and logs them after it commits. Done: what it
// did, with a notice (exclamation) when the activity log refused the rows (the
// releases stay). When the database fails nothing is kept and the run is
// refused with TextoErroLiberacao's text: the information icon for a table
// held by another user, the critical icon otherwise.
Desfecho<RemessasLiberadas> LiberaRemessas(const QStringList &numeros);

// The summary after a release: the numbers released, those refused, and
// (a line of its own, only when there are some) those that had no title left
// to release.
QString ResumoLiberacao(const QStringList &liberadas, const QStringList &recusadas, const QStringList &semTitulos = {});

// The release window's error box: for a table held by another user (a lock
// past the wait, comum::BaseEmUso) its notice, `exclusivo` set; otherwise (the
// program's own errors numbered 5 or 6 too) the help-desk text with the error's
// number and description.
QString TextoErroLiberacao(double numero, const QString &descricao, bool *exclusivo);

} // namespace praxo::remessa
