#pragma once
// The boleto control of the library Quillet, as the program sees it.
//
// Quillet is a Qt plugin found at run time in the program folder's "plugins"
// directory (see CarregaQuillet.h). Its root object implements ImprimeBoleto,
// the control that prints the standard boleto page: payer's receipt, cut line
// and "Ficha de Compensação" with linha digitável and bar code.
//
//   QString erro;
//   QObject *controle = praxo::CarregaQuillet(&erro);          // nullptr: erro says why
//   auto *boleto = qobject_cast<praxo::quillet::ImprimeBoleto *>(controle);
//   if (!boleto->Boleto({.pNomeCedente = ..., ..., .pCodBarra = codigo44,
//                        .pDisque0800 = ..., .pEndCedente = ..., ...}, &erro))
//       ... the page was not printed: show erro ...
#include "comum/Dinheiro.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <concepts>
#include <optional>
#include <utility>
#include <variant>

namespace praxo::quillet {

// Plugin identity: the ProgID is the interface id the loader looks for.
inline constexpr char kProgId[] = "Quillet.ImprimeBoleto";

// Defaults of the header box of the page (arguments 31 to 33).
inline const QString kDisque0800Padrao = QStringLiteral("0800 907 0907");
inline const QString kDisqueOuvidoriaPadrao = QStringLiteral("0800 907 0900");
inline const QString kSitePadrao = QStringLiteral("www.talvo.com.br");

// A value the caller must give: it has no default constructor, so leaving the
// member out of the initializer does not compile.
struct Obrigatorio : QVariant {
    template <typename T>
    requires std::constructible_from<QVariant, T> Obrigatorio(T &&valor) : QVariant(std::forward<T>(valor)) {}
};

// The document value (argument 9): exact cents, or a text in the Brazilian
// form ("1.234,50") or the plain one ("1234.50"), read digit by digit (never
// through a floating-point number); an empty text prints no value. Like an
// Obrigatorio it has no default constructor.
class ValorDocumento {
public:
    ValorDocumento(Centavos valor) : m_valor(valor) {}
    ValorDocumento(QString texto) : m_valor(std::move(texto)) {}
    const std::variant<Centavos, QString> &valor() const { return m_valor; }

private:
    std::variant<Centavos, QString> m_valor;
};

// The 38 arguments of Boleto, in their order. Fill it with designated
// initializers, which C++ requires in declaration order, so the call reads
// like the positional one:
//   1-27  required (Obrigatorio): finished texts (pValorDocto: cents or a
//         numeric text, see ValorDocumento);
//   28-33 optional with a default (left out = the default below);
//   34-38 optional without default (std::nullopt = left out). Only the
//         presence of pEndCedente is tested: with it the receipt prints the
//         cedente's address line, and 35-37 belong with it.
// Any value must be convertible to text.
struct ArgumentosBoleto {
    Obrigatorio pNomeCedente;                              //  1 cedente's name
    Obrigatorio pCodCedente;                               //  2 agency / cedente code
    Obrigatorio pCNPJCedente;                              //  3 cedente's CPF/CNPJ, formatted
    Obrigatorio pNossoNumero;                              //  4 nosso número as shown
    Obrigatorio pNroDocto;                                 //  5 document number (seu número)
    Obrigatorio pEspecieDocto;                             //  6 document kind
    Obrigatorio pCodBarraNum;                              //  7 linha digitável, formatted
    Obrigatorio pVencimento;                               //  8 due date text
    ValorDocumento pValorDocto;                            //  9 document value
    Obrigatorio pCarteira;                                 // 10
    Obrigatorio pAceite;                                   // 11
    Obrigatorio pDtDocto;                                  // 12 document date
    Obrigatorio pDtProdess;                                // 13 processing date
    Obrigatorio pMoeda;                                    // 14 "R$" or "UFIR"; any other text prints no value
    Obrigatorio pNomeSacado;                               // 15
    Obrigatorio pCNPJSacado;                               // 16
    Obrigatorio pEndSacado;                                // 17
    Obrigatorio pMunSacado;                                // 18
    Obrigatorio pUFSacado;                                 // 19
    Obrigatorio pCEPSacado;                                // 20
    Obrigatorio pNomeSacador;                              // 21 guarantor (sacador/avalista)
    Obrigatorio pCPFSacador;                               // 22
    Obrigatorio pTextoRecibo;                              // 23 receipt instruction lines, separated by "|"
    Obrigatorio pTextoFichaCompens;                        // 24 ficha instruction lines, separated by "|"
    Obrigatorio pLocalPagto;                               // 25 payment place (printed in capitals)
    Obrigatorio pQuantidade;                               // 26
    Obrigatorio pCodBarra;                                 // 27 the 44-digit bar code
    QVariant pDirImgLogo = QString();                      // 28 logo picture file; empty: built-in logo
    QVariant pNomeSist = QString();                        // 29 "Duplivo" prints the second-copy stamp
    QVariant pMensagemSist = QString();                    // 30 lines under the stamp, separated by "|"
    QVariant pDisque0800 = kDisque0800Padrao;              // 31 help-line number
    QVariant pDisqueOuvidoria = kDisqueOuvidoriaPadrao;    // 32 ombudsman number
    QVariant pSite = kSitePadrao;                          // 33 web address
    std::optional<QVariant> pEndCedente = std::nullopt;    // 34 cedente's address
    std::optional<QVariant> pBairroCedente = std::nullopt; // 35
    std::optional<QVariant> pMunCedente = std::nullopt;    // 36
    std::optional<QVariant> pUFCedente = std::nullopt;     // 37
    std::optional<QVariant> pCEPCedente = std::nullopt;    // 38
};

class ImprimeBoleto {
public:
    virtual ~ImprimeBoleto() = default;

    // Path of the logo picture of the last page; empty means the built-in logo.
    // Boleto sets it from pDirImgLogo on every call.
    virtual QString sDirImgLogo() const = 0;
    virtual void setSDirImgLogo(const QString &caminho) = 0;

    // Prints one boleto page as one print job: on the system printer, or into a
    // new PDF file in $PRAXO_PDF_DIR when that is set. Everything is checked
    // before the job opens; true only when the whole page was printed. On false
    // nothing was printed (no job left open, no file left behind) and *erro
    // says why, in Portuguese.
    [[nodiscard]] virtual bool Boleto(const ArgumentosBoleto &argumentos, QString *erro = nullptr) = 0;

    // Prints a text on the page being drawn at (pX, pY) millimetres, its top-left
    // corner there, in the current font; with pAlinhamento exactly "Direita" its
    // right edge goes to 191 mm instead. False when no page is being drawn (Boleto
    // draws its page through it) or the value cannot be turned into text.
    virtual bool Imprime(const QVariant &sString, double pX, double pY, const QString &pAlinhamento = QString()) = 0;
};

} // namespace praxo::quillet

Q_DECLARE_INTERFACE(praxo::quillet::ImprimeBoleto, "Quillet.ImprimeBoleto")
