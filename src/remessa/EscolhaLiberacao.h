#pragma once
// The choice of remittances to release: the criteria typed in the release
// window (generation dates and/or numbers) and the working cedente's
// remittances that meet them. The release itself, and what it tells, is
// remessa/LiberacaoRemessa.h.
#include "comum/Desfecho.h"
#include "comum/Intervalo.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::remessa {

struct CriteriosLiberacao {
    QString dataInicial; // as typed, "__/__/____" when untouched
    QString dataFinal;
    QString numeroInicial;
    QString numeroFinal;
};

// The first failed check of the criteria (comum/Intervalo.h RecusaSelecao, its
// numbers named "Número de Remessa"): a date is dd/mm/yyyy from 1900 (blanks
// around allowed), a number is digits (blanks around allowed).
std::optional<Recusa<CampoSelecao>> ValidaCriterios(const CriteriosLiberacao &c);

struct RemessaLiberavel {
    QString texto;  // "Remessa: dd/mm/yyyy - hh:mm:ss - 000042"
    QString numero; // "000042"
};
// The cedente's remittances generated within the dates or numbered within the
// numbers (both ends included), in ascending number order, each once.
QList<RemessaLiberavel> RemessasParaLiberar(SeqCedente seqCedente, const CriteriosLiberacao &c);

// The search as the window asks for it: the criteria checked
// (ValidaCriterios), then the cedente's remittances that meet them; none is
// refused (comum/Intervalo.h RecusaSelecaoVazia).
Desfecho<QList<RemessaLiberavel>, CampoSelecao> ConsultaLiberacao(SeqCedente seqCedente, const CriteriosLiberacao &c);

// A box of the criteria left: comum/Intervalo.h ConfereCaixaSelecao, blanks
// around a number allowed.
Desfecho<Feito, CampoSelecao> ConfereCaixaLiberacao(CampoSelecao campo, const QString &texto);

} // namespace praxo::remessa
