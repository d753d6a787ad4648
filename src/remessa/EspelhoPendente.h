#pragma once
// What the next remittance would carry, before it is generated: the pending
// titles, payer banks, member movements and requests, as the remittance
// window lists them in its grid and prints them.
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"
#include "remessa/GeracaoRemessa.h"

#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace praxo::remessa {

struct ItemPendente {
    bool titulo = false;
    SeqCedente seqCedente;
    QString cedente; // its name, or "Cedente não localizado."
    // Titles: the grid's columns 1 to 6 and what the printed line takes.
    QString seuNumero;
    QString nossoNumero;
    Centavos valor;
    QString vencimento;         // grid: dd/mm/yyyy, "A Vista", "Contra Apr."
    QString vencimentoImpresso; // page: dd/mm/yyyy, "A vista", "Contra Apres."
    QString ocorrencia;         // code " - " description
    QString ocorrenciaImpressa; // code " - " first 16 characters of the description
    QString sacado;             // payer's name ("" when not found)
    // Every other item: its one text (grid column 5, page column 2).
    QString texto;
};

// The items of the kinds of `pendentes` (VerificaPendencias), in the order of the file.
QList<ItemPendente> ItensPendentes(const OpcoesRemessa &pendentes);

// The pending titles (when `pendentes` has titles), in the order of the file,
// each handed to `titulo` as it is read: with the texts the grid shows (seu and
// nosso número, value, due date, occurrence, cedente), and what the printed
// line takes too (`paraImpressao`; else those members are left empty). A long
// list is never held whole; `titulo` opens no window and runs no event loop.
// The titles handed.
qsizetype PercorreTitulosPendentes(const OpcoesRemessa &pendentes, bool paraImpressao,
                                   const std::function<void(const ItemPendente &)> &titulo);
// The other pending items (payer banks, their members, requests), in the order of the file.
QList<ItemPendente> OutrosItensPendentes(const OpcoesRemessa &pendentes);

// Prints the items on a page device: Courier 10, page headers naming the
// cedente and the next remittance number, a new page for each cedente of the
// titles, the totals per cedente and of the remittance.
void ImprimeEspelhoPendente(QPagedPaintDevice &dispositivo, const QList<ItemPendente> &itens, qint64 numeroRemessa,
                            const QDate &hoje);

} // namespace praxo::remessa
