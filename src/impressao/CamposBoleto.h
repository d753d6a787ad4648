#pragma once
// The values of one laser boleto, worked out from its title: the nosso número,
// the due factor, the 44-digit bar code and its linha digitável, the texts of
// the agency/cedente code, nosso número, dates, value, payer, guarantor and the
// instruction lines. Every laser layout (the standard page and the generic
// models 10 and 11) prints from these values.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "impressao/TitulosImpressao.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::impressao {

// The working cedente as the boletos print it, with the one parameter they read.
struct CedenteImpressao {
    SeqCedente seq;
    QString nomeFantasia; // scedeNomeFantasia
    bool fisica = false;  // bcedeTipoPessoa
    QString cpfCnpj;      // scedeCPFCNPJ
    QString codCedente;   // scedeCodCedente, 6 digits
    QString codPV;        // scedeCodPV: agency and its check digit
    QString endereco, bairro, cidade, uf, cep;
    QString fone;                // ICEDEFONE
    bool jurosBancarios = false; // bpaceTPJuros: the bank charges its own interest
};

// Reads the cedente and its parameter row. Throws Erro when either is missing.
CedenteImpressao LeCedenteImpressao(SeqCedente seqCedente);
// The cedente's default carteira (SpaceTpCart: 1 without registration, 2
// registered); 0 when it has no parameter row or another value.
int CarteiraPadrao(SeqCedente seqCedente);

// The fixed tables the boletos read, loaded once per run.
struct TabelasBoleto {
    QHash<QString, QString> especies;      // sestiCodEspecie -> sestiDescricao
    QString localPagamento;                // first row of tabLocalPgto ("" when none)
    QHash<QString, QStringList> mensagens; // TbMensagens by type (REC, A10, A11, B11), in stored order
};
TabelasBoleto CarregaTabelasBoleto();

// What every printing run reads before its first page: the cedente and the
// fixed tables. A cedente or parameter row that is missing fails the run.
struct BaseImpressao {
    CedenteImpressao cedente;
    TabelasBoleto tabelas;
};
Desfecho<BaseImpressao> LeBaseImpressao(SeqCedente seqCedente);

// Instruction lines of the title, in the ficha's or the receipt's wording; an
// empty text is a line that is not printed.
struct Instrucoes {
    QString desconto[3]; // chained: the second only after the first, the third after the second
    QString multa;
    QString juros; // "COBRAR JUROS BANCÁRIOS", or the amount a day
    QString abatimento;
    QString prazo; // protest or return after n days
};

struct CamposBoleto {
    QString nossoNumero;      // as stored after printing: 15 digits, or 19 characters (old standard)
    QString fator;            // due factor, 4 digits
    QString codigoBarras;     // 44 digits
    QString linhaDigitavel;   // five groups, two blanks apart
    QString carteiraDigito;   // "1" registered, "2" without registration
    QString impressaoDigito;  // issuer digit ("4" while not printed)
    QString agenciaCodigo;    // "AAAA/CCCCCC-D"
    QString nossoNumeroTexto; // "ci/NNNNNNNNNNNNNNN-D", or the old form "N(18)-D"
    QString numDoc;
    QString especie;    // first two characters of the species' description
    QString carteira;   // "01" registered, "02" without registration
    QString aceite;     // "SIM" / "NÃO"
    QString dataDoc;    // dd/mm/yyyy
    QString dataProc;   // today, dd/mm/yyyy
    int opcVcto = 1;    // 1 a due date, 2 at sight, 3 on presentation
    QString vencimento; // dd/mm/yyyy, "À vista", "Contra Apresentação" or ""
    Centavos valorCentavos;
    QString valor; // "1.234,56", "" when the value is not above 0
    QString moeda = QStringLiteral("R$");
    // Cedente.
    QString cedenteNome;      // the trade name
    QString cedenteDocumento; // CPF or CNPJ, masked
    QString cedenteFone;
    QString cedenteEndereco, cedenteBairro, cedenteCidade, cedenteUF, cedenteCep; // as stored
    // Payer.
    QString sacadoNome;         // ssacaNome
    QString sacadoNomeFantasia; // ssacaNomFant, or ssacaNome when the payer has no trade name
    QString sacadoDocumento;    // masked; "" when the stored number has the wrong length
    QString sacadoFone;
    QString sacadoEndereco, sacadoBairro, sacadoCidade, sacadoUF; // as stored
    QString sacadoCep;                                            // "NNNNN-NNN"
    // Guarantor (sacador/avalista): "" when the title names none.
    QString avalistaNome;
    QString avalistaDocumento;
    QString localPagamento;
    Instrucoes instrucoesFicha;
    QString ficComp[2];        // the title's two ficha messages
    Centavos descontoCentavos; // the first discount
    Centavos multaCentavos;
    QStringList linhasRecibo; // the receipt's instruction lines (REC messages when there are any)
    QStringList linhasFicha;  // the ficha's instruction lines
};

// A line list as the boleto control reads it: every line followed by "|".
QString ListaDeLinhas(const QStringList &linhas);

// A CPF (person) or CNPJ (company) with its mask, or "" when the number has not
// the length of its kind (11 or 14 characters once trimmed).
QString DocumentoFormatado(bool fisica, const QString &numero);

// An amount in cents as printed inside instruction lines: "1.234,56" right-aligned in
// `largura` characters (17 on the boletos).
QString ValorAlinhado(Centavos valor, int largura);
inline QString Valor17(Centavos valor) { return ValorAlinhado(valor, 17); }

// The nosso número a title prints with: its stored one, else the cedente's next
// one (drawn in the caller's transaction). A reprint draws no new number: a title
// without one is refused (Erro).
QString NossoNumeroDaImpressao(const titulos::Titulo &titulo, bool reimpressao);

// Works out the values of the title's boleto with `nossoNumero` (the stored one,
// or the one just drawn). Throws Erro, with a message naming the title, when the
// title cannot make a boleto: a nosso número that is not 15 digits nor the old
// 19-character form, a species missing from the table, a value below zero or
// above 99.999.999,99.
CamposBoleto MontaCampos(const TituloImpressao &titulo, const CedenteImpressao &cedente, const TabelasBoleto &tabelas,
                         const QString &nossoNumero, const QDate &hoje);

} // namespace praxo::impressao
