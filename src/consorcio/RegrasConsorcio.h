#pragma once
// The reading of a consortium page: the texts of its boxes become the values
// of its table rows, or the first refusal, before anything is written. Pure:
// no database, no window.
//
//     const LeituraPagina l = LePagina(kBemCotas, textos); // textos: box -> text shown
//     if (l.recusa) { show l.recusa; focus l.recusa->campo; empty it when l.esvazia }
//     else GravaPagina(seq, titulos, l.linhas);
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "consorcio/CamposConsorcio.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace praxo::consorcio {

// The empty text of a date box (its mask with nothing typed).
inline const QString kDataVazia = QStringLiteral("__/__/____");

// The texts of the boxes, by box; a date box as it shows (with its mask).
using Textos = QMap<Caixa, QString>;

// The values a save writes into one table, column by column (bound, in the
// order of the field table).
struct LinhaTabela {
    int tabela = 0;
    QList<std::pair<QString, QVariant>> valores;
};

struct LeituraPagina {
    std::optional<Recusa<Caixa>> recusa; // its field: the box the focus goes to
    bool esvazia = false;                // the refused box is a date box emptied to its mask
    QList<LinhaTabela> linhas;           // one per table of the page
};

// The check of one date box's text, in this order: "A data deve ser válida."
// (typed in part), "Preencher a data." (nothing typed), "Data inválida." (not
// ten characters), "Dia inválido.", "Mês inválido.", "Ano deve ser superior a
// 1983.", "Ano deve ser inferior a 2100.", and "Data inválida." for a day its
// month does not have (31/04, 29/02/2025), each refused with the information
// icon. Done: the date.
Desfecho<QDate> ValidaDataConsorcio(const QString &texto);

// Reads page 1..4. Page 1 checks its four dates first, in the order of the
// page; then, on every page, each box in tab order: a count must be a whole
// number, an amount and a percentage as the boxes take them (an amount not
// below zero and within its field of the bank's record), a text without
// control characters and within the bank's character set. Pages 2 to 4 refuse
// to save when every box is empty.
LeituraPagina LePagina(int pagina, const Textos &textos);

} // namespace praxo::consorcio
