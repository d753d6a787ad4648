#pragma once
// The consortium data of a title (boleto model "14"): five rows, one in each of
// tabConsorcio1 to tabConsorcio5, kept on the four data pages of the consortium
// window. One table below names every box of those pages: its page and tab
// order, the column it fills, its kind and its length. The window takes its key
// rules, Enter targets, clearing and loading from it; the reading of a page and
// the repository take their columns from it.
#include "modelos/ModelosBoleto.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace praxo::consorcio {

// What a box holds, and so how its keys are filtered and its text is read.
enum class Tipo {
    Codigo,     // letters, digits, blank, "-", "_"; empty is saved as one blank
    Contagem,   // a whole number (digits only); empty is 0
    Hora,       // the assembly's hour as digits, saved as text; empty is "0"
    Valor,      // an amount, 13 digits before the comma and 2 after
    Percentual, // a percentage, 3 digits before the comma and 2 after
    Data,       // dd/mm/yyyy in a masked box
};

// The data pages of the window (page 0 holds the title list).
enum Pagina { kTitulos = 0, kBemCotas = 1, kDadosGerais = 2, kDemonstrativos = 3, kDemonstrativos2 = 4 };

// The boxes of pages 1 to 4, named as the window names them, in the table's
// order. A refusal names its box by this enum, and the window maps each to the
// box it holds, so a renamed box fails to compile.
enum class Caixa {
    Nenhuma,
    // "Bem e Cotas"
    txtGrupo,
    txtCota,
    txtPrazo,
    txtBem,
    mskVrBem,
    txtQtdeEntregue,
    txtQtdeDistribuido,
    mskDtUltima,
    txtCotas1,
    txtCotas2,
    TXTnUMaTIVOS,
    txtComtemplados,
    txtExcluidos,
    txtQuitados,
    txtNComtemplados,
    txtPrestacoes,
    txtCotasCanc,
    txtProzAssembleia,
    txtHora,
    mskDataProx,
    txtNumDoc,
    txtParcelas,
    mskVencimento,
    txtAmortiza,
    txtNaoContemplado,
    mskEmis,
    txtLocalAssembleia,
    // "Dados Gerais"
    mskContribVal,
    mskContribPerc,
    mskFundoVal,
    mskFundoPerc,
    mskTaxaVal,
    mskTaxaPerc,
    mskSeguroVal,
    mskSeguroPerc,
    mskDifVal,
    mskDifPerc,
    mskReajVal,
    mskReajPerc,
    mslTotPagVal,
    msktotPerc,
    mslAcresVal,
    mskAcresPerc,
    mskDeducVal,
    mskDeducPerc,
    mskJurosVal,
    mskJurosPerc,
    mskValor,
    mskValorPerc,
    // "Demonstrativos"
    mskDispCaixa,
    mskDepBanco,
    mskFinanc,
    mskChequeCobr,
    mskBens,
    mskTxAdm,
    mskFundoRes,
    mskCustasJdc,
    mskReemb,
    mskOutros,
    mskPremios,
    mskMultaJuros,
    mskrendAplic,
    // "Demonstrativos 2"
    mskAqBens,
    mskTaxa,
    mskJurosMulta,
    mskPremioSeg,
    mskJuiz,
    mskDeslig,
    mskCobra,
    mskRegContr,
    mskRenPago,
    mskrecOutros,
    mskAplicFinanc,
    mskRecDisp,
    mskRecDep,
};

struct Campo {
    Caixa caixa;
    const char *rotulo; // the box's label, as the clerk reads it
    int tabela;         // 1..5: tabConsorcio<tabela>
    const char *coluna;
    Tipo tipo;
    int tamanho; // the most characters the box takes
    // Where Enter moves the focus: false the next field of the tab order,
    // true the save button (the last box of a statement page).
    bool enterGrava = false;
};

// Every box of pages 1 to 4, page after page in the window's tab order.
const std::vector<Campo> &Campos();
// The boxes of one page, in tab order.
QList<const Campo *> CamposDaPagina(int pagina);
// The row of that box, or nullptr.
const Campo *CampoDaCaixa(Caixa caixa);

// The page that keeps a table's row (tables 1 and 2: page 1; 3, 4, 5: pages 2, 3, 4).
int PaginaDaTabela(int tabela);
// The tables written by a page's save, in order.
QList<int> TabelasDaPagina(int pagina);
// The consortium's model of the registry of boleto models ("14").
const modelos::Modelo &ModeloConsorcio();

// Amount and percentage boxes: digits before and after the comma.
int DigitosInteiros(Tipo tipo);
constexpr int kDigitosDecimais = 2;

// The text a box shows for a stored column: texts as stored without trailing
// blanks, counts and hours as digits, amounts "1234,56", percentages "12,50",
// dates "dd/mm/yyyy"; a Null column leaves the box empty ("" for every kind; the
// window shows an empty date box as its mask).
QString TextoDaColuna(const Campo &campo, const QVariant &valor);

} // namespace praxo::consorcio
