#pragma once
// The boxes of the special-models window, one row each: where the box is, what
// its keys may be, what Enter does, what an empty box receives on saving and
// which column it fills. The window builds its key filters, Enter moves,
// clearing and loading from this table, and the engines read a title's data
// from the texts it names.
#include "modelos/ModelosBoleto.h"

#include <QList>
#include <QMap>
#include <QString>

namespace praxo::modelos {

// What a box accepts as typed.
enum class Tecla {
    Texto,             // unaccented letters, digits, blank, "-" and "_"
    DigitosAvisado,    // digits; a letter is refused with "O campo aceita apenas números."
    DigitosSilencioso, // digits; a letter is refused without a message
    Valor,             // an amount: 13 digits, a comma, 2 decimals
    Percentual,        // a percentage: 3 digits, a comma, 2 decimals
    Inscricao,         // digits, "." and "/"
    Mascara,           // the box's input mask decides
    Exibe,             // display only
};

// How its text becomes the column's value.
enum class Conteudo {
    Texto,      // as typed
    Valor,      // an amount (money type)
    Percentual, // a percentage with at most two decimals, stored exactly
    Contagem,   // a whole number
    Data,       // a calendar date typed dd/mm/yyyy
    Documento,  // a CPF or CNPJ: its digits
    Nenhum,     // no column
};

// The boxes of the window, named as the window names them, in the table's
// order; then the option box that picks the landlord's document (CPF or CNPJ).
// A refusal names its box by this enum, and the window maps each to the box it
// holds, so a renamed box fails to compile.
enum class Caixa {
    Nenhuma,
    // condominium
    txtCondominio,
    TXTDDD,
    txtFoneCond,
    mskCnpjCond,
    txtPredio,
    txtNumCond,
    txtReciboCond,
    // invoice and its products
    txtNF,
    mskValNF,
    txtFoneNF,
    txtFoneCli,
    txtNota,
    txtPraca,
    txtIM,
    txtIE,
    txtNFCong,
    txtClienteCong,
    txtDisc,
    txtQtde,
    txtPrUni,
    txtPrTot,
    // insurance, its waiting periods and beneficiaries
    txtSegContrato,
    mskSegDtInscr,
    txtSegPlano,
    mskSegVencimento,
    txtSegCobertura,
    mskSegQtde,
    mskSegValor,
    txtSegValidade,
    txtCarencia1,
    txtCarencia2,
    txtCarencia3,
    txtCarencia4,
    txtBen1,
    txtPerc1,
    txtBen2,
    txtPerc2,
    txtBen3,
    txtPerc3,
    txtBen4,
    txtPerc4,
    // school
    txtNomAlu,
    txtMatricula,
    txtdddEscola,
    txtFone,
    TxtAtiv,
    mskData,
    txtObs1,
    txtObs2,
    txtObs3,
    // real estate
    mskCPFLoc,
    mskCnpjLoc,
    txtLocador,
    // the option box: "1" when the landlord has a CNPJ
    optCnpjLoc,
};

// A box that counts only under an option: when that option box is chosen
// ("1"), or when it is not. No option box: the box always counts.
struct Opcao {
    Caixa caixa = Caixa::Nenhuma;
    bool escolhida = true;
};

struct CampoModelo {
    Caixa caixa;
    Pagina pagina;
    int aba;            // the tab of the page holding it (0 on pages without tabs)
    const char *rotulo; // the label shown beside it
    Tecla tecla;
    int tamanho;         // maximum length (0: the mask's)
    const char *mascara; // input mask ("" none)
    const char *padrao;  // what an empty box receives before saving ("" none)
    const char *tabela;  // the table of its column ("" none)
    const char *coluna;
    int linha; // 0: the title's row; 1 to 4: that line of the table; -1: every row of the table
    Conteudo conteudo;
    Caixa enter; // the box Enter moves to (Nenhuma: the next box)
    Opcao opcao;
};

// Every box of every page, in the order of each page's tab order.
const QList<CampoModelo> &CamposModelo();
// The boxes of one page (one tab: aba >= 0; every tab: -1).
QList<const CampoModelo *> CamposDaPagina(Pagina pagina, int aba = -1);
// The first row of that box (nullptr for the option box).
const CampoModelo *CampoDaCaixa(Caixa caixa);

// The texts of a page's boxes, by box, as the window holds them (a masked
// box's text with its literals, without its unfilled places), and which tab is
// shown. Option boxes hold "1" when chosen.
struct FichaModelo {
    QMap<Caixa, QString> textos;
    int aba = 0;

    QString texto(Caixa caixa) const { return textos.value(caixa); }
    // Empty once its outer blanks are removed.
    bool vazia(Caixa caixa) const { return texto(caixa).trimmed().isEmpty(); }
    // The digits of the box.
    QString digitos(Caixa caixa) const;
    // Whether the box takes part under the option the ficha holds.
    bool conta(const CampoModelo &campo) const;
};

} // namespace praxo::modelos
