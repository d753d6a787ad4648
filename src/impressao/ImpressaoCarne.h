#pragma once
// The carnê run: the selected carnê parcels printed on blank paper, three
// boletos to a page, one below the other. Each boleto (a slot) has the payer's
// receipt stub on the left and the "Ficha de Compensação" on the right, with
// the bank's logo and code, the linha digitável and the bar code.
//
// A page is one print job and one page of the shared steps
// (impressao/ReservaImpressao.h), and no transaction is open while it prints:
// the nosso números of its titles are reserved (drawn for those that have none)
// in a short transaction, the page is printed and, outside a reprint, its
// titles are marked printed with their numbers in the transaction that reserves
// the next page, each only over the title as the reservation left it. A page that fails aborts its job and the run: its
// titles get back the numbers drawn for them and stay as they were, like every title after it, so that the pile of
// printed pages is the carnê up to that point. A title that cannot make a boleto is left out (and listed) before its
// page is drawn.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "impressao/CamposBoleto.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/ReservaImpressao.h"
#include "impressao/TitulosImpressao.h"

#include <QDate>
#include <QList>
#include <QString>

class QPainter;

namespace praxo::impressao {

// Slot origins: of the texts, in millimetres from the top of the page (1, 2, 3);
// of the frame, in character lines (1/6 inch).
double DeslocamentoCarneMm(int slot);
double DeslocamentoCarneLinhas(int slot);

// The frame of slot 1, 2 or 3: the bank's logos, the rules of the stub and of
// the compensation part, the dashed cut line below it.
void DesenhaCarne(QPainter &painter, int slot);
// The fixed labels of the slot.
void RotulosCarne(QPainter &painter, int slot);
// The title's values and its bar code in the slot. False (with *erro, after
// drawing the texts) when the bar code was refused.
[[nodiscard]] bool DadosCarne(QPainter &painter, int slot, const CamposBoleto &campos, const TituloImpressao &titulo,
                              bool jurosBancarios, QString *erro = nullptr);

// The instruction lines of a carnê boleto (their own wording and widths).
Instrucoes InstrucoesCarne(const titulos::Titulo &titulo, bool jurosBancarios);

struct OpcoesCarne {
    bool reimpressao = false; // "Reimpressão": nothing is written back, no number drawn
    QDate hoje;
};

// Once kPerguntaImpressao is answered Yes, prints the titles in their order,
// three to a page, each page through
// `destino.imprimePagina`. Calls `progresso` before each title (titles started
// so far, total); false stops the run before that title, and the page being
// gathered is not printed. Writes activity "42" for every title that went to a
// page or was left out, noted as its page printed or failed and written a few
// pages at a time and when the run ends (impressao/ReservaImpressao.h).
// Its notices: the run stopped (by a page that failed: exclamation; by the
// clerk: information), the titles not printed, the activity rows not written.
// Fails only when the run cannot start (no cedente or parameters).
Desfecho<BoletosImpressos> ImprimeCarne(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                        const OpcoesCarne &opcoes, DestinoBoletos &destino, const Respostas &respostas,
                                        const ProgressoLaser &progresso = {});

} // namespace praxo::impressao
