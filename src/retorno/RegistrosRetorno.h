#pragma once
// The records of the bank's return file, each one a layout of the bank record
// engine (registro/Registro.h) whose members are its fields. Columns count
// from 1. Amounts are in cents, dates DDMMYYYY. The detail segments share the
// frame of registro/QuadroDetalhe.h (bank, lot, type "3", sequence, segment
// letter, movement code), as the remittance's.
//
// A normal return: file header, per cedente a lot header, segment T and U of
// each title, lot trailer; a file trailer last. A pre-check answer carries
// "RET PRE" in its file header and a segment W with the first rejection code
// on its third line.
#include "registro/QuadroDetalhe.h"
#include "registro/Registro.h"

namespace praxo::retorno {

namespace layouts {

using namespace registro;
using registro::Campo;
using registro::Controle;
using registro::Layout;

// A field that may be all blanks: no value.
inline Campo vazio(Campo c)
{
    c.brancosPermitidos = true;
    return c;
}

// A date field that may hold zeros: no date.
inline Campo zerosPermitidos(Campo c)
{
    c.zerosPermitidos = true;
    return c;
}

// The bank's codes of a due date that is no date: "à vista" (11111111 as the
// bank writes it, 88888888 as the remittance sends it) and "contra
// apresentação" (99999999).
// A due date: a real date, zeros (none) or one of the bank's codes above.
inline Campo vencimentoDoBanco(Campo c)
{
    c.zerosPermitidos = true;
    c.codigosSemData = "11111111 88888888 99999999";
    return c;
}

// A date field that may hold zeros or blanks: no date.
inline Campo semData(const char *nome, const char *rotulo, int inicio)
{
    Campo c{nome, rotulo, inicio, 8, D};
    c.zerosPermitidos = true;
    c.brancosPermitidos = true;
    return c;
}

struct HeaderArquivo : Controle {
    HeaderArquivo() : Controle(QStringLiteral("Header de arquivo"), nullptr, "0") {}
    const Campo &Agencia = campo({"Agencia", "agência", 54, 5, N});
    const Campo &Cedente = campo({"Cedente", "código do cedente", 59, 6, N});
    const Campo &TipoArquivo = campo({"TipoArquivo", "tipo de arquivo", 143, 1, A});
    const Campo &DataArquivo = campo({"DataArquivo", "data do arquivo", 144, 8, D});
    const Campo &HoraArquivo = campo({"HoraArquivo", "hora do arquivo", 152, 6, N});
    const Campo &NumeroRetorno = campo({"NumeroRetorno", "número do retorno", 158, 6, N});
    const Campo &RetPre = campo({"RetPre", "identificação da pré-crítica", 192, 7, A});
};

struct HeaderLote : Controle {
    HeaderLote() : Controle(QStringLiteral("Header de lote"), nullptr, "1") {}
    const Campo &Cedente = campo({"Cedente", "código do cedente", 60, 6, N});
};

struct TrailerLote : Controle {
    TrailerLote() : Controle(QStringLiteral("Trailer de lote"), nullptr, "5") {}
};

struct TrailerArquivo : Controle {
    TrailerArquivo() : Controle(QStringLiteral("Trailer de arquivo"), nullptr, "9") {}
};

// The fields of segment T around its nosso número.
struct DetalheT : registro::Detalhe {
    DetalheT() : Detalhe(QStringLiteral("Segmento T"), "T") {}
    const Campo &BancoSacados = campo({"BancoSacados", "banco de sacados", 30, 6, N});
    const Campo &SeuNumero = campo({"SeuNumero", "seu número", 59, 11, A});
    // Zeros: no due date (a title the bank includes is then due on the day of the run).
    const Campo &Vencimento = campo(vencimentoDoBanco({"Vencimento", "data de vencimento", 74, 8, D}));
    const Campo &Valor = campo({"Valor", "valor do título", 82, 15, N});
    const Campo &BancoAgencia = campo({"BancoAgencia", "banco e agência cobradores", 97, 9, A});
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição do sacado", 133, 1, A});
    const Campo &Inscricao = campo(vazio({"Inscricao", "CPF/CNPJ do sacado", 134, 15, N}));
    const Campo &NomeSacado = campo({"NomeSacado", "nome do sacado", 149, 40, A});
    const Campo &Tarifa = campo({"Tarifa", "valor da tarifa", 199, 15, N});
    const Campo &Canal = campo({"Canal", "canal de liquidação", 214, 2, A});
    const Campo &Forma = campo({"Forma", "forma de liquidação", 216, 2, A});
    const Campo &Float = campo({"Float", "prazo de floating", 218, 2, A});
};

// Segment T in the current nosso-número layout: columns 38-39 blank, the
// carteira digit, the issuer digit and 15 digits.
struct SegmentoT : DetalheT {
    const Campo &Brancos = campo({"Brancos", "colunas 38 e 39", 38, 2, F, ""});
    const Campo &Carteira = campo(vazio({"Carteira", "carteira", 40, 1, N}));
    const Campo &Emissor = campo(vazio({"Emissor", "emissor do boleto", 41, 1, N}));
    const Campo &NossoNumero = campo(vazio({"NossoNumero", "nosso número", 42, 15, N}));
};

// Segment T in the earlier layout: 18 digits from column 39, the bank's check
// digit in column 57.
struct SegmentoTAntigo : DetalheT {
    const Campo &NossoNumero = campo({"NossoNumero", "nosso número", 39, 18, N});
    const Campo &DV = campo({"DV", "dígito do nosso número", 57, 1, A});
};

struct SegmentoU : registro::Detalhe {
    SegmentoU() : Detalhe(QStringLiteral("Segmento U"), "U") {}
    const Campo &Acrescimos = campo({"Acrescimos", "juros, multa e encargos", 18, 15, N});
    const Campo &Desconto = campo({"Desconto", "valor do desconto", 33, 15, N});
    const Campo &Abatimento = campo({"Abatimento", "valor do abatimento", 48, 15, N});
    const Campo &IOF = campo({"IOF", "valor do IOF", 63, 15, N});
    const Campo &ValorPago = campo({"ValorPago", "valor pago", 78, 15, N});
    const Campo &ValorCreditado = campo({"ValorCreditado", "valor creditado", 93, 15, N});
    const Campo &DataOcorrencia = campo(semData("DataOcorrencia", "data da ocorrência", 138));
    const Campo &DataCredito = campo(semData("DataCredito", "data do crédito", 146));
    const Campo &DataTarifa = campo(semData("DataTarifa", "data do débito da tarifa", 158));
    const Campo &CodigoSacado = campo({"CodigoSacado", "código do sacado", 166, 15, N});
};

// The segment of a pre-check answer that carries the first rejection code
// (its letter "W" in either case).
struct SegmentoW : Layout {
    SegmentoW() : Layout(QStringLiteral("Segmento W")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, A});
    const Campo &Segmento = campo({"Segmento", "segmento", 14, 1, A});
    const Campo &Rejeicao = campo({"Rejeicao", "código de rejeição", 29, 2, A});
};

} // namespace layouts

const layouts::HeaderArquivo &HeaderArquivo();
const layouts::HeaderLote &HeaderLote();
const layouts::TrailerLote &TrailerLote();
const layouts::TrailerArquivo &TrailerArquivo();

const layouts::SegmentoT &SegmentoT();
const layouts::SegmentoTAntigo &SegmentoTAntigo();
// The layout of a segment T line, told by its columns 38-39: the fields they
// share.
const layouts::DetalheT &LayoutSegmentoT(const QString &linha);

// The bank's return file: its name, the filter of the dialog that chooses it, its reading.
const registro::Formato &FormatoRetorno();

const layouts::SegmentoU &SegmentoU();
const layouts::SegmentoW &SegmentoW();

// "RET PRE" in the file header of a pre-check answer.
inline const QString kRetPre = QStringLiteral("RET PRE");

} // namespace praxo::retorno
