#pragma once
// The boleto models, one entry each: what the title window offers, which tables
// keep a title's extra data, how the remittance turns them into Y records, how
// the boleto is printed and which page of the special-models window edits it.
// Everything that treats a model by its code iterates this list; a new model
// is one entry in ModelosBoleto.cpp.
#include "comum/Recusa.h"
#include "modelos/RepositorioModelos.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::modelos {

// How a column of a model table becomes the field of its Y record (the field
// is named after the column). Texto: as stored; TextoAparado: without outer
// blanks; Numero: the number it holds, without outer blanks and zeros in
// front; NumeroCortado10: the first ten digits of that number;
// Centavos: an amount; Percentual: hundredths of a percent; Data: a date. A
// number field refuses a text that is not a number, and a money or percentage
// field a value wider than itself: the remittance names the title and the
// field and sends nothing. The last three take the title's payer instead of a
// column.
enum class Conversao {
    Texto,
    TextoAparado,
    Numero,
    NumeroCortado10,
    Centavos,
    Percentual,
    Data,
    NomeSacado,
    CodigoSacado,
    CPFCNPJSacado,
};
struct ColunaY {
    QString campo; // the record's field: the column of that name, or the payer's
    Conversao conversao;
};

// The Y record layouts of the remittance that carry a model's data.
enum class LayoutY {
    Condominio,
    Escola,
    Imobiliaria,
    NotaFiscal,
    Seguro,
    Consorcio1,
    Consorcio2,
    Consorcio3,
    Consorcio4,
    Consorcio5
};

// A Y record written from the title's row of one table (none when it has no row).
struct RegistroYTabela {
    LayoutY layout;
    const TabelaModelo *tabela;
    int subRegistro;
    bool codigoDaLinha; // the Y code is the row's TipoReg, not the model's code
    QList<ColunaY> colunas;
};

// Y records composed from several rows, or from the cedente and the payer.
enum class RegistroComposto {
    Produtos,      // the invoice's product lines, two a record
    Carencias,     // up to four waiting periods in one record
    Beneficiarios, // up to four beneficiaries in one record
    Generico,      // the cedente's and payer's phones, the seu número and the kind
};

// How the boleto of the model is drawn.
enum class Impressao { Padrao, Generico10, Generico11 };

// The page of the special-models window that edits the model's data
// (Consorcio: the consortium window's pages).
enum class Pagina { Nenhuma, Condominio, NotaFiscal, Seguro, Escola, Imobiliaria, Consorcio };

// The values typed for a model, by box of the special-models window, and what
// its validation says: the first refusal, naming the box.
struct FichaModelo;
enum class Caixa;
using RecusaModelo = Recusa<Caixa>;
using Validador = std::optional<RecusaModelo> (*)(FichaModelo &);

struct Modelo {
    QString codigo;        // "12"
    QString nome;          // the title window's item: "12-Condomínios"
    QString itemEspeciais; // the special-models window's item ("" when the window does not keep it)
    bool entregaRestrita;  // delivered only by mail or at the agency
    Impressao impressao;
    Pagina pagina;
    QList<const TabelaModelo *> tabelas; // every table holding the model's data
    QList<RegistroYTabela> registros;    // in the order written, before the composed ones
    QList<RegistroComposto> compostos;
    Validador validador = nullptr;

    // The model's messages are kept in the menu Cadastros > Mensagens, not per title.
    bool mensagensNoMenu() const { return impressao != Impressao::Padrao; }
};

// Every model, in the order of the title window's list.
const QList<Modelo> &Modelos();
// The model of a code ("12", outer blanks ignored); nullptr for none.
const Modelo *ModeloDoCodigo(QStringView codigo);
const Modelo *ModeloDoCodigo(int codigo);
// The models the special-models window keeps, in the order of its list.
QList<const Modelo *> ModelosEspeciais();

// The title window's list of models ("02-Padrão TALVO" ...).
QStringList NomesModelos();

} // namespace praxo::modelos
