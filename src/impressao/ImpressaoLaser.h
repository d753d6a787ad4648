#pragma once
// The laser run: the selected single boletos printed on blank paper, one page
// and one print job per boleto. Titles of model "10" and "11" are drawn by the
// program; every other model is the standard page of the boleto control.
//
// Each title is one page of the shared steps (impressao/ReservaImpressao.h),
// and no transaction is open while its page prints: its nosso número is
// reserved (drawn when it has none) in a short transaction, the page printed
// and, outside a reprint, the title marked printed with its number in the
// transaction that reserves the next title, only over the title as the
// reservation left it. A page that fails gives the number drawn for it back
// and the run goes on with the next title; a cancelled run leaves every title
// not yet printed as it was.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "impressao/CamposBoleto.h"
#include "impressao/ReservaImpressao.h"
#include "impressao/TitulosImpressao.h"
#include "quillet/ImprimeBoleto.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace praxo::impressao {

// Where the pages go. The window layer prints on the printer (or into PDF
// files); tests may stand in for it.
class DestinoBoletos {
public:
    virtual ~DestinoBoletos() = default;
    // The standard page through the boleto control. False, with *erro, when the
    // page was not printed (no job left open).
    [[nodiscard]] virtual bool imprimePadrao(const quillet::ArgumentosBoleto &argumentos, QString *erro) = 0;
    // A page that the program draws: one print job of one page, on which
    // `desenha` draws (returning false, with its message, to abort the job).
    // False, with *erro, when the page was not printed (no job left open).
    [[nodiscard]] virtual bool imprimePagina(const std::function<bool(QPainter &, QString *)> &desenha,
                                             QString *erro) = 0;
};

// The header box of the standard page: help line, ombudsman and web site.
struct CabecalhoBoleto {
    QString disque0800;
    QString ouvidoria;
    QString site;
};

struct OpcoesLaser {
    bool reimpressao = false; // "Reimpressão": nothing is written back
    QString arquivoLogo;      // the logo file chosen for the standard page ("" = the built-in one)
    QImage logoCedente;       // the logo drawn on the generic pages (null = none)
    CabecalhoBoleto cabecalho;
    QDate hoje;
};

// The 38 arguments of the standard page for these values.
quillet::ArgumentosBoleto ArgumentosPadrao(const CamposBoleto &c, const OpcoesLaser &opcoes);

// Prints the titles in their order, once kPerguntaImpressao is answered Yes.
// Writes activity "41" for every title that it starts, noted as its page printed or failed and written a few pages
// at a time and when the run ends (impressao/ReservaImpressao.h). Its notices: the run stopped by the clerk
// (information), the titles not printed and the activity rows not written (exclamation). Fails only when the run
// cannot start (no cedente or parameters).
Desfecho<BoletosImpressos> ImprimeLaser(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                        const OpcoesLaser &opcoes, DestinoBoletos &destino, const Respostas &respostas,
                                        const ProgressoLaser &progresso = {});

// The logo file the clerk chose for the boletos' header: none chosen ("") is
// refused "O logo não foi escolhido pelo usuário ainda", a file that is not an
// image "O arquivo selecionado não é um arquivo jpg" (information icon).
// Done: the image.
Desfecho<QImage> LeLogoCedente(const QString &arquivo);

} // namespace praxo::impressao
