/*
 * Declares every record of the remittance file as a struct of the record engine. Each constructor
 * hands its base a record name and a segment letter or control codes. Each member reference is
 * bound by campo() from a name, a description, a start column, a width, a kind and sometimes a
 * fixed text. SacadoQ, SolicitacaoY08 and RegistroY are shared frames that several layouts extend.
 * The accessors at the end give the functions of MontagemRemessa the objects whose fields they
 * fill.
 */
#pragma once
// The records of the remittance file, each one a layout of the bank record
// engine (registro/Registro.h) whose members are its fields. Columns count
// from 1. Texts are left-aligned and blank-filled, numbers zero-filled,
// amounts in cents.
//
// Every detail record starts with the frame of registro/QuadroDetalhe.h (bank,
// lot, type "3", sequence, segment letter, movement code). The Y records add
// their Y code (18-19) and sub-record (20), except the request record Y-08,
// whose 20-21 hold the request kind.
#include "registro/QuadroDetalhe.h"
#include "registro/Registro.h"

namespace praxo::remessa {

namespace layouts {

using namespace registro;
using registro::Campo;
using registro::Controle;
using registro::Detalhe;
using registro::Layout;

// Control records pass codes to Controle instead of a segment letter. Their fields follow the same
// rule as details: a field's last column is start + width − 1.
struct HeaderArquivo : Controle {
    HeaderArquivo() : Controle(QStringLiteral("Header de arquivo"), "0000", "0") {}
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição do cedente", 18, 1, A});
    // With columns 19 to 32 (19 + 14 − 1), this field makes Zeros1 begin at 33.
    const Campo &CPFCNPJ = campo({"CPFCNPJ", "CPF/CNPJ do cedente", 19, 14, N});
    const Campo &Zeros1 = campo({"Zeros1", "uso do banco (33-52)", 33, 20, N});
    const Campo &Agencia = campo({"Agencia", "agência", 53, 6, N});
    const Campo &Cedente = campo({"Cedente", "código do cedente", 59, 6, N});
    const Campo &Zeros2 = campo({"Zeros2", "uso do banco (65-72)", 65, 8, N});
    const Campo &NomeCedente = campo({"NomeCedente", "nome do cedente", 73, 30, A});
    // Fields of kind F carry the text declared with them, so no builder writes them.
    const Campo &NomeBanco = campo({"NomeBanco", "nome do banco", 103, 30, F, "TALVO"});
    const Campo &Remessa = campo({"Remessa", "código de remessa", 143, 1, F, "1"});
    const Campo &DataGeracao = campo({"DataGeracao", "data de geração", 144, 8, D});
    const Campo &HoraGeracao = campo({"HoraGeracao", "hora de geração", 152, 6, N});
    const Campo &NumeroRemessa = campo({"NumeroRemessa", "número da remessa", 158, 6, N});
    const Campo &Versao = campo({"Versao", "versão do leiaute", 164, 3, F, "050"});
    const Campo &Densidade = campo({"Densidade", "densidade de gravação", 167, 5, F, "00000"});
    const Campo &Ambiente = campo({"Ambiente", "ambiente", 192, 20, A});
    const Campo &V = campo({"V", "uso do banco (212)", 212, 1, F, "V"});
    const Campo &VersaoPrograma = campo({"VersaoPrograma", "versão do programa", 213, 3, N});
};

struct HeaderLote : Controle {
    HeaderLote() : Controle(QStringLiteral("Header de lote"), nullptr, "1") {}
    const Campo &Operacao = campo({"Operacao", "tipo de operação", 9, 1, F, "R"});
    const Campo &Servico = campo({"Servico", "tipo de serviço", 10, 2, N});
    const Campo &Forma = campo({"Forma", "forma de lançamento", 12, 2, F, "00"});
    // The member is called Versao but registers under the name "Layout". The name string, not the
    // member's name, is what the engine carries.
    const Campo &Versao = campo({"Layout", "versão do leiaute do lote", 14, 3, F, "030"});
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição do cedente", 18, 1, A});
    // Fifteen columns, one more than the file header's CPFCNPJ, so the lot header's field ends at
    // 33 and Convenio starts at 34.
    const Campo &CPFCNPJ = campo({"CPFCNPJ", "CPF/CNPJ do cedente", 19, 15, N});
    const Campo &Convenio = campo({"Convenio", "convênio", 34, 6, N});
    const Campo &Zeros = campo({"Zeros", "uso do banco (40-53)", 40, 14, N});
    const Campo &Agencia = campo({"Agencia", "agência", 54, 6, N});
    const Campo &Cedente = campo({"Cedente", "código do cedente", 60, 6, N});
    const Campo &Logotipo = campo({"Logotipo", "logotipo", 66, 7, N});
    const Campo &Zero = campo({"Zero", "uso do banco (73)", 73, 1, F, "0"});
    const Campo &NomeCedente = campo({"NomeCedente", "nome do cedente", 74, 30, A});
    // Eight columns here against six for the file header's NumeroRemessa: the same number goes
    // into fields of different widths.
    const Campo &NumeroRemessa = campo({"NumeroRemessa", "número da remessa", 184, 8, N});
    const Campo &DataGravacao = campo({"DataGravacao", "data de gravação", 192, 8, D});
    const Campo &DataCredito = campo({"DataCredito", "data do crédito", 200, 8, D});
};

struct TrailerLote : Controle {
    TrailerLote() : Controle(QStringLiteral("Trailer de lote"), nullptr, "5") {}
    const Campo &Registros = campo({"Registros", "quantidade de registros do lote", 18, 6, N});
    const Campo &Titulos = campo({"Titulos", "quantidade de títulos", 24, 6, N});
    // A total in cents over 17 columns: R$ 1.234,56 summed over the lot would go out as
    // 00000000000123456.
    const Campo &Valor = campo({"Valor", "valor total dos títulos", 30, 17, N});
    const Campo &Zeros = campo({"Zeros", "uso do banco (47-92)", 47, 46, N});
};

struct TrailerArquivo : Controle {
    TrailerArquivo() : Controle(QStringLiteral("Trailer de arquivo"), "9999", "9") {}
    // Counts of lots and of records, six digits each, in columns 18 to 29.
    const Campo &Lotes = campo({"Lotes", "quantidade de lotes", 18, 6, N});
    const Campo &Registros = campo({"Registros", "quantidade de registros", 24, 6, N});
};

// Filled by MontaSegmentoP. Its columns run from the frame's end at 17 up to 239 (Contrato, 230 +
// 10 − 1).
struct SegmentoP : Detalhe {
    SegmentoP() : Detalhe(QStringLiteral("Segmento P"), "P") {}
    const Campo &Agencia = campo({"Agencia", "agência", 18, 6, N});
    const Campo &Cedente = campo({"Cedente", "código do cedente", 24, 6, N});
    const Campo &Zeros1 = campo({"Zeros1", "uso do banco (30-40)", 30, 11, N});
    // The 17 digits built by NossoNumero17, in columns 41 to 57.
    const Campo &NossoNumero = campo({"NossoNumero", "nosso número", 41, 17, N});
    // MontaSegmentoP writes 1 here for portfolios 0 and 2, and the portfolio itself otherwise.
    const Campo &Carteira = campo({"Carteira", "carteira", 58, 1, N});
    const Campo &Cadastramento = campo({"Cadastramento", "forma de cadastramento", 59, 1, N});
    const Campo &Documento = campo({"Documento", "tipo de documento", 60, 1, F, "2"});
    const Campo &Emissao = campo({"Emissao", "emissão do boleto", 61, 1, N});
    const Campo &Distribuicao = campo({"Distribuicao", "distribuição do boleto", 62, 1, N});
    // Fifteen columns, although MontaSegmentoP sends at most 11 characters.
    const Campo &SeuNumero = campo({"SeuNumero", "seu número", 63, 15, A});
    // Numeric rather than a date kind: MontaSegmentoP writes either the due date or the codes
    // 88888888 or 99999999 into these eight columns.
    const Campo &Vencimento = campo({"Vencimento", "data de vencimento", 78, 8, N});
    // Amounts are in cents, so 150,00 is written as 000000000015000.
    const Campo &Valor = campo({"Valor", "valor do título", 86, 15, N});
    const Campo &AgenciaCobradora = campo({"AgenciaCobradora", "agência cobradora", 101, 5, N});
    const Campo &DV = campo({"DV", "dígito da agência cobradora", 106, 1, F, "0"});
    const Campo &Especie = campo({"Especie", "espécie do título", 107, 2, A});
    const Campo &Aceite = campo({"Aceite", "aceite", 109, 1, A});
    const Campo &DataDocumento = campo({"DataDocumento", "data do documento", 110, 8, D});
    const Campo &CodigoJuros = campo({"CodigoJuros", "código dos juros", 118, 1, N});
    const Campo &DataJuros = campo({"DataJuros", "data dos juros", 119, 8, N});
    const Campo &Juros = campo({"Juros", "valor dos juros", 127, 15, N});
    const Campo &CodigoDesconto = campo({"CodigoDesconto", "código do desconto", 142, 1, N});
    // Declared with the engine's extra arguments. MontaSegmentoP sends an invalid QDate here
    // whenever the first discount does not apply.
    const Campo &DataDesconto =
        campo({"DataDesconto", "data do desconto", 143, 8, D, nullptr, registro::Preenche::Padrao, true});
    const Campo &Desconto = campo({"Desconto", "valor do desconto", 151, 15, N});
    const Campo &IOF = campo({"IOF", "valor do IOF", 166, 15, N});
    const Campo &Abatimento = campo({"Abatimento", "valor do abatimento", 181, 15, N});
    // The whole seu número in 25 columns, unlike the 11 characters sent to SeuNumero.
    const Campo &UsoEmpresa = campo({"UsoEmpresa", "uso da empresa", 196, 25, A});
    // MontaSegmentoP sends 1 (with a term in PrazoProtesto) or 3 (with term 0).
    const Campo &CodigoProtesto = campo({"CodigoProtesto", "código de protesto", 221, 1, N});
    const Campo &PrazoProtesto = campo({"PrazoProtesto", "prazo de protesto", 222, 2, N});
    const Campo &CodigoBaixa = campo({"CodigoBaixa", "código de baixa/devolução", 224, 1, N});
    // Three columns for the baixa term against two for the protest term, although both come from
    // the same pzProtDev.
    const Campo &PrazoBaixa = campo({"PrazoBaixa", "prazo de baixa/devolução", 225, 3, N});
    const Campo &Moeda = campo({"Moeda", "código da moeda", 228, 2, F, "09"});
    const Campo &Contrato = campo({"Contrato", "número do contrato", 230, 10, N});
};

// The payer's inscription, name and address, as the title's segment Q and the
// payer-bank member record carry them.
struct SacadoQ : Detalhe {
    // The segment letter "Q" is fixed here for both derived layouts. Only the record name passed
    // in differs.
    explicit SacadoQ(QString nome) : Detalhe(std::move(nome), "Q") {}
    // Numeric in this frame, unlike the A kind the headers use for the cedente's type. Segment Q
    // sends 0, 1 or 2 here, and the member record 1 or 2.
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição do sacado", 18, 1, N});
    // Fifteen columns, 19 to 33, so an 11-digit CPF is zero-filled in front.
    const Campo &CPFCNPJ = campo({"CPFCNPJ", "CPF/CNPJ do sacado", 19, 15, N});
    const Campo &Nome = campo({"Nome", "nome do sacado", 34, 40, A});
    const Campo &Endereco = campo({"Endereco", "endereço do sacado", 74, 40, A});
    const Campo &Bairro = campo({"Bairro", "bairro do sacado", 114, 15, A});
    // Eight digits; poeSacado sends "0" when the CEP is blank.
    const Campo &CEP = campo({"CEP", "CEP do sacado", 129, 8, N});
    const Campo &Cidade = campo({"Cidade", "cidade do sacado", 137, 15, A});
    const Campo &UF = campo({"UF", "UF do sacado", 152, 2, A});
};

// Adds the guarantor after UF, which ends at 153 (152 + 2 − 1).
struct SegmentoQ : SacadoQ {
    SegmentoQ() : SacadoQ(QStringLiteral("Segmento Q")) {}
    const Campo &TipoAvalista = campo({"TipoAvalista", "tipo de inscrição do avalista", 154, 1, N});
    // MontaSegmentoQ sends "0" here when the guarantor's number is blank or all zeros.
    const Campo &CPFCNPJAvalista = campo({"CPFCNPJAvalista", "CPF/CNPJ do avalista", 155, 15, N});
    const Campo &NomeAvalista = campo({"NomeAvalista", "nome do avalista", 170, 40, A});
};

// Three code/date/value groups of 1 + 8 + 15 = 24 columns each: 18, 42 and 66. MontaSegmentoR
// fills each group with one call of its local lambda.
struct SegmentoR : Detalhe {
    SegmentoR() : Detalhe(QStringLiteral("Segmento R"), "R") {}
    const Campo &CodigoDesconto2 = campo({"CodigoDesconto2", "código do segundo desconto", 18, 1, N});
    const Campo &DataDesconto2 =
        campo({"DataDesconto2", "data do segundo desconto", 19, 8, D, nullptr, registro::Preenche::Padrao, true});
    const Campo &Desconto2 = campo({"Desconto2", "valor do segundo desconto", 27, 15, N});
    const Campo &CodigoDesconto3 = campo({"CodigoDesconto3", "código do terceiro desconto", 42, 1, N});
    const Campo &DataDesconto3 =
        campo({"DataDesconto3", "data do terceiro desconto", 43, 8, D, nullptr, registro::Preenche::Padrao, true});
    const Campo &Desconto3 = campo({"Desconto3", "valor do terceiro desconto", 51, 15, N});
    const Campo &CodigoMulta = campo({"CodigoMulta", "código da multa", 66, 1, N});
    // The fine carries the same extra date arguments as the discounts, since its date is invalid
    // whenever the fine does not apply.
    const Campo &DataMulta = campo({"DataMulta", "data da multa", 67, 8, D, nullptr, registro::Preenche::Padrao, true});
    const Campo &Multa = campo({"Multa", "valor da multa", 75, 15, N});
    // Two 40-column lines, 100 to 179, which MontaSegmentoR writes as they stand.
    const Campo &FicCompensacao1 = campo({"FicCompensacao1", "primeira linha da ficha de compensação", 100, 40, A});
    const Campo &FicCompensacao2 = campo({"FicCompensacao2", "segunda linha da ficha de compensação", 140, 40, A});
    // Columns 180 to 229. Only delivery 3 with a payer writes it.
    const Campo &Email = campo({"Email", "e-mail do sacado", 180, 50, A});
};

// Four 40-column messages back to back from column 19, ending at 178 (139 + 40 − 1).
// MontaSegmentoS fills them from mensRec[0] to mensRec[3].
struct SegmentoS : Detalhe {
    SegmentoS() : Detalhe(QStringLiteral("Segmento S"), "S") {}
    const Campo &TipoImpressao = campo({"TipoImpressao", "tipo de impressão", 18, 1, F, "3"});
    const Campo &Mensagem1 = campo({"Mensagem1", "primeira mensagem do recibo", 19, 40, A});
    const Campo &Mensagem2 = campo({"Mensagem2", "segunda mensagem do recibo", 59, 40, A});
    const Campo &Mensagem3 = campo({"Mensagem3", "terceira mensagem do recibo", 99, 40, A});
    const Campo &Mensagem4 = campo({"Mensagem4", "quarta mensagem do recibo", 139, 40, A});
};

// Payer bank: its own inclusion (movement 36, kind "1").
struct InclusaoBanco : Detalhe {
    // The same segment letter "Q" as a payer's member. Tipo at 192, "1" here and "2" there, tells
    // the two apart.
    InclusaoBanco() : Detalhe(QStringLiteral("Inclusão de banco de sacados"), "Q") {}
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição", 18, 1, F, "0"});
    // CPFCNPJ and CEP take the columns of SacadoQ's fields of the same name: 19 with 15 columns,
    // and 129 with 8 columns.
    const Campo &CPFCNPJ = campo({"CPFCNPJ", "CPF/CNPJ", 19, 15, N});
    const Campo &CEP = campo({"CEP", "CEP", 129, 8, N});
    // At the same columns as MembroBanco's BancoSacados and DescricaoBanco, which are the fields
    // MontaInclusaoBanco writes.
    const Campo &BancoSacados = campo({"BancoSacados", "código do banco de sacados", 154, 3, N});
    const Campo &DescricaoBanco = campo({"DescricaoBanco", "descrição do banco de sacados", 157, 20, A});
    const Campo &Tipo = campo({"Tipo", "tipo do registro de banco de sacados", 192, 1, F, "1"});
};

// Payer bank: a member's movement (36, 37 or 38, kind "2").
struct MembroBanco : SacadoQ {
    MembroBanco() : SacadoQ(QStringLiteral("Banco de sacados")) {}
    // Starts at 154, right after SacadoQ's UF, so a member carries the payer's full address before
    // the bank's code.
    const Campo &BancoSacados = campo({"BancoSacados", "código do banco de sacados", 154, 3, N});
    const Campo &DescricaoBanco = campo({"DescricaoBanco", "descrição do banco de sacados", 157, 20, A});
    // Columns 177 to 191, ending just before Tipo at 192.
    const Campo &CodigoSacado = campo({"CodigoSacado", "código do sacado", 177, 15, A});
    const Campo &Tipo = campo({"Tipo", "tipo do registro de banco de sacados", 192, 1, F, "2"});
    // Cents in columns 193 to 207, from the member's valor.
    const Campo &Valor = campo({"Valor", "valor", 193, 15, N});
};

// The frame of a request record Y-08 and the cedente columns of its kinds:
// 15 columns and the payer bank for requests 06 and 07, else 18.
struct SolicitacaoY08 : Detalhe {
    // Cedente is declared last, so although it is bound in the initializer list, its campo() call
    // runs after those of CodigoY, Tipo, Indicador and Quantidade, because members are initialized
    // in declaration order.
    explicit SolicitacaoY08(int colunasCedente)
        : Detalhe(QStringLiteral("Solicitação Y-08"), "Y"),
          Cedente(campo({"Cedente", "código do cedente", 23, colunasCedente, N}))
    {
    }
    // Y-08's code is fixed, unlike RegistroY's CodigoY, which builders write.
    const Campo &CodigoY = campo({"CodigoY", "código do registro Y", 18, 2, F, "08"});
    // Two digits, so kind 6 goes out as 06.
    const Campo &Tipo = campo({"Tipo", "tipo de solicitação", 20, 2, N});
    // MontaSolicitacao writes "3" for kinds 6 and 7 and "2" for the others.
    const Campo &Indicador = campo({"Indicador", "indicador da solicitação", 22, 1, A});
    // Written only for kinds 3 and 11: up to 9999 forms in four digits.
    const Campo &Quantidade = campo({"Quantidade", "quantidade de bloquetos", 201, 4, N});
    const Campo &Cedente;
};

// Request 02: a return again.
struct Y08Retorno : SolicitacaoY08 {
    Y08Retorno() : SolicitacaoY08(18) {}
    // A positive number taken from the first six characters of the request's nosso número, or "0".
    const Campo &NumeroRetorno = campo({"NumeroRetorno", "número do retorno", 41, 6, N});
    // Ten text columns that receive either a date in dd.MM.yyyy form or "00.00.0000".
    const Campo &DataMovimento = campo({"DataMovimento", "data do movimento", 47, 10, A});
};

// Requests 03 and 11: pre-printed forms.
struct Y08PreImpresso : SolicitacaoY08 {
    Y08PreImpresso() : SolicitacaoY08(18) {}
    // 1 for kind 3 and 2 for kind 11.
    const Campo &Modalidade = campo({"Modalidade", "modalidade", 41, 2, N});
    const Campo &Zero = campo({"Zero", "uso do banco (43)", 43, 1, F, "0"});
    // Columns 44 to 60. A blank first number is sent as "0".
    const Campo &NossoNumero = campo({"NossoNumero", "primeiro nosso número", 44, 17, N});
    const Campo &Especie = campo({"Especie", "espécie", 61, 2, F, "02"});
    // "S" or "N", from the number's first digit or from the caller's flag.
    const Campo &Registrado = campo({"Registrado", "registrado", 63, 1, A});
};

// Requests 05 and 09: statements.
struct Y08Extrato : SolicitacaoY08 {
    Y08Extrato() : SolicitacaoY08(18) {}
    const Campo &Via = campo({"Via", "via", 41, 2, F, "01"});
    // Three 10-column dates in dd.MM.yyyy form. DataPedido is the day passed as hoje, and the
    // other two come from the request.
    const Campo &DataPedido = campo({"DataPedido", "data do pedido", 43, 10, A});
    const Campo &DataInicial = campo({"DataInicial", "data inicial", 53, 10, A});
    const Campo &DataFinal = campo({"DataFinal", "data final", 63, 10, A});
};

// Requests 06 and 07: payer banks.
struct Y08BancoSacados : SolicitacaoY08 {
    Y08BancoSacados() : SolicitacaoY08(15) {}
    // Columns 38 to 40, right after the cedente's 15 columns.
    const Campo &BancoSacados = campo({"BancoSacados", "código do banco de sacados", 38, 3, N});
    const Campo &CodBanco = campo({"CodBanco", "código do banco", 41, 3, N});
    const Campo &Registrado = campo({"Registrado", "registrado", 44, 1, A});
    // Sixteen columns, one more than the other amounts of this file.
    const Campo &Valor = campo({"Valor", "valor", 45, 16, N});
    // The full date in ten text columns; DiaVencimento repeats its day in two digits, or 0 when
    // the date is invalid.
    const Campo &Vencimento = campo({"Vencimento", "vencimento", 61, 10, A});
    const Campo &DiaVencimento = campo({"DiaVencimento", "dia do vencimento", 71, 2, N});
    const Campo &Ajuste = campo({"Ajuste", "ajuste do vencimento", 73, 1, A});
    const Campo &DiaEmissao = campo({"DiaEmissao", "dia da emissão", 74, 2, N});
    const Campo &Um = campo({"Um", "uso do banco (76)", 76, 1, F, "1"});
    const Campo &Especie = campo({"Especie", "espécie", 77, 2, A});
    const Campo &Aceite = campo({"Aceite", "aceite", 79, 1, A});
    const Campo &Entrega = campo({"Entrega", "entrega", 80, 2, N});
    const Campo &Endosso = campo({"Endosso", "endosso", 82, 1, A});
    // The inverse of the bank's devolver flag: "S" when it does not return.
    const Campo &Instrucao = campo({"Instrucao", "instrução", 83, 1, A});
    const Campo &Prazo = campo({"Prazo", "prazo", 84, 4, N});
    const Campo &CodigoJuros = campo({"CodigoJuros", "código dos juros", 88, 1, N});
    // Only five columns for the interest amount, against fifteen for the discount amounts.
    const Campo &ValJuros = campo({"ValJuros", "valor dos juros", 89, 5, N});
    // Three discount triples of 5 + 15 + 3 = 23 columns: 94, 117 and 140. The fine's triple
    // follows at 163 and ends at 185.
    const Campo &PercDesc1 = campo({"PercDesc1", "percentual do primeiro desconto", 94, 5, N});
    const Campo &ValDesc1 = campo({"ValDesc1", "valor do primeiro desconto", 99, 15, N});
    const Campo &PrazoDesc1 = campo({"PrazoDesc1", "prazo do primeiro desconto", 114, 3, N});
    const Campo &PercDesc2 = campo({"PercDesc2", "percentual do segundo desconto", 117, 5, N});
    const Campo &ValDesc2 = campo({"ValDesc2", "valor do segundo desconto", 122, 15, N});
    const Campo &PrazoDesc2 = campo({"PrazoDesc2", "prazo do segundo desconto", 137, 3, N});
    const Campo &PercDesc3 = campo({"PercDesc3", "percentual do terceiro desconto", 140, 5, N});
    const Campo &ValDesc3 = campo({"ValDesc3", "valor do terceiro desconto", 145, 15, N});
    const Campo &PrazoDesc3 = campo({"PrazoDesc3", "prazo do terceiro desconto", 160, 3, N});
    const Campo &PercMulta = campo({"PercMulta", "percentual da multa", 163, 5, N});
    const Campo &ValMulta = campo({"ValMulta", "valor da multa", 168, 15, N});
    const Campo &PrazoMulta = campo({"PrazoMulta", "prazo da multa", 183, 3, N});
};

// The frame of a Y record of a title: movement "01", its Y code and sub-record.
// The records read from a model table name their fields after its columns.
struct RegistroY : Detalhe {
    // Every Y record of a title takes segment letter "Y". Its CodigoY and SubRegistro are written
    // by the builders, not fixed here.
    explicit RegistroY(QString nome) : Detalhe(std::move(nome), "Y") {}
    // Text rather than digits: MontaRegistroY may copy this code from column 0 of a model row.
    const Campo &CodigoY = campo({"CodigoY", "código do registro Y", 18, 2, A});
    const Campo &SubRegistro = campo({"SubRegistro", "sub-registro", 20, 1, A});
};

// Y-30: the parcel of a carnê.
struct YParcela : RegistroY {
    YParcela() : RegistroY(QStringLiteral("Segmento Y-30")) {}
    // Three digits each, so instalments and their total run up to 999.
    const Campo &Parcela = campo({"Parcela", "número da parcela", 21, 3, N});
    const Campo &TotalParcelas = campo({"TotalParcelas", "total de parcelas", 24, 3, N});
};

// Models 10 and 11.
struct YModeloGenerico : RegistroY {
    YModeloGenerico() : RegistroY(QStringLiteral("Segmento Y de modelo genérico")) {}
    const Campo &DDD = campo({"DDD", "DDD do cedente", 21, 3, N});
    const Campo &Fone = campo({"Fone", "telefone do cedente", 24, 10, N});
    // Thirteen columns; MontaGenerico sends the payer's phone without leading zeros, or nothing
    // without a payer.
    const Campo &FoneSacado = campo({"FoneSacado", "telefone do sacado", 34, 13, N});
    const Campo &Zeros = campo({"Zeros", "uso do banco (47-59)", 47, 13, N});
    const Campo &SeuNumero = campo({"SeuNumero", "seu número", 60, 15, A});
    // Ten columns filled with the species code followed by part of its description.
    const Campo &Especie = campo({"Especie", "espécie do título", 75, 10, A});
};

// Model 12.
struct YCondominio : RegistroY {
    YCondominio() : RegistroY(QStringLiteral("Segmento Y de condomínio")) {}
    const Campo &NomCondominio = campo({"NomCondominio", "nome do condomínio", 21, 40, A});
    const Campo &DDD = campo({"DDD", "DDD", 61, 3, N});
    const Campo &Fone = campo({"Fone", "telefone", 64, 10, N});
    // Fields of model records receive the model table's values through PoeValorGuardado. A value
    // that is not a number reaches a numeric field as text.
    const Campo &CNPJ = campo({"CNPJ", "CNPJ do condomínio", 74, 14, N});
    const Campo &NomeSacado = campo({"NomeSacado", "nome do sacado", 88, 40, A});
    const Campo &NomePredio = campo({"NomePredio", "nome do prédio", 128, 40, A});
    const Campo &Unidade = campo({"Unidade", "unidade", 168, 8, A});
    const Campo &Recibo = campo({"Recibo", "recibo", 176, 20, A});
};

// Model 21.
struct YEscola : RegistroY {
    YEscola() : RegistroY(QStringLiteral("Segmento Y de escola")) {}
    const Campo &NomeAluno = campo({"NomeAluno", "nome do aluno", 21, 40, A});
    const Campo &Matricula = campo({"Matricula", "matrícula", 61, 15, A});
    const Campo &DtAvalicao = campo({"DtAvalicao", "data da avaliação", 76, 8, D});
    const Campo &AtividadeFisica = campo({"AtividadeFisica", "atividade física", 84, 25, A});
    const Campo &Obs1 = campo({"Obs1", "primeira observação", 109, 35, A});
    const Campo &Obs2 = campo({"Obs2", "segunda observação", 144, 35, A});
    const Campo &Obs3 = campo({"Obs3", "terceira observação", 179, 35, A});
    const Campo &DDD = campo({"DDD", "DDD", 214, 3, N});
    const Campo &Fone = campo({"Fone", "telefone", 217, 10, N});
};

// Model 22.
struct YImobiliaria : RegistroY {
    YImobiliaria() : RegistroY(QStringLiteral("Segmento Y de imobiliária")) {}
    const Campo &NomeSacado = campo({"NomeSacado", "nome do sacado", 21, 40, A});
    // Fourteen digits, which MontaRegistroY pads or cuts to exactly fourteen for the CPFCNPJSacado
    // conversion.
    const Campo &CPFCNPJSacado = campo({"CPFCNPJSacado", "CPF/CNPJ do sacado", 61, 14, N});
    const Campo &NomLocador = campo({"NomLocador", "nome do locador", 75, 40, A});
};

// Models 13 and 18, sub-record 1.
struct YNotaFiscal : RegistroY {
    YNotaFiscal() : RegistroY(QStringLiteral("Segmento Y de nota fiscal")) {}
    const Campo &NumFatura = campo({"NumFatura", "número da fatura", 21, 15, A});
    const Campo &CodSacado = campo({"CodSacado", "código do sacado", 36, 15, A});
    const Campo &CodNota = campo({"CodNota", "código da nota", 51, 20, A});
    const Campo &InsMunicipal = campo({"InsMunicipal", "inscrição municipal", 71, 25, A});
    const Campo &PracaPgto = campo({"PracaPgto", "praça de pagamento", 96, 20, A});
    const Campo &InscEstadual = campo({"InscEstadual", "inscrição estadual", 116, 25, A});
    // An amount in cents, read from the stored value whatever its size.
    const Campo &ValorNota = campo({"ValorNota", "valor da nota", 141, 15, N});
    const Campo &ddd = campo({"ddd", "DDD do cliente", 156, 3, N});
    const Campo &Cliente = campo({"Cliente", "telefone do cliente", 159, 10, N});
};

// Models 13 and 18, sub-record 2: two products a line.
struct YProdutos : RegistroY {
    YProdutos() : RegistroY(QStringLiteral("Segmento Y de produtos")) {}
    // The four fields of one product, bound by reference to the fields campo() registers.
    struct Produto {
        const Campo &Quantidade, &Descricao, &Unitario, &Total;
    };
    // Each product takes 5 + 70 + 15 + 15 = 105 columns, so the second starts at 21 + 105 = 126
    // and ends at 230. The field names are ColunasProdutoY's names with 1 or 2 appended.
    const Produto produto[2] = {
        {campo({"QtdeProduto1", "quantidade do primeiro produto", 21, 5, N}),
         campo({"DircrimacaoProd1", "descrição do primeiro produto", 26, 70, A}),
         campo({"PrUnitario1", "preço unitário do primeiro produto", 96, 15, N}),
         campo({"PrTotal1", "preço total do primeiro produto", 111, 15, N})},
        {campo({"QtdeProduto2", "quantidade do segundo produto", 126, 5, N}),
         campo({"DircrimacaoProd2", "descrição do segundo produto", 131, 70, A}),
         campo({"PrUnitario2", "preço unitário do segundo produto", 201, 15, N}),
         campo({"PrTotal2", "preço total do segundo produto", 216, 15, N})},
    };
};

// Model 14, sub-records 1 to 5.
struct YConsorcio1 : RegistroY {
    YConsorcio1() : RegistroY(QStringLiteral("Segmento Y de consórcio 1")) {}
    const Campo &NomeSacado = campo({"NomeSacado", "nome do sacado", 21, 40, A});
    const Campo &Grupo = campo({"Grupo", "grupo", 61, 10, A});
    const Campo &CotaConsorcio = campo({"CotaConsorcio", "cota", 71, 10, A});
    const Campo &PrazoCons = campo({"PrazoCons", "prazo", 81, 20, A});
    const Campo &BemObjeto = campo({"BemObjeto", "bem objeto", 101, 30, A});
    const Campo &ValorBem = campo({"ValorBem", "valor do bem", 131, 15, N});
    const Campo &BensEntregues = campo({"BensEntregues", "bens entregues", 146, 3, N});
    const Campo &BensDistribuidos = campo({"BensDistribuidos", "bens distribuídos", 149, 3, N});
    const Campo &BensNDistr = campo({"BensNDistr", "bens não distribuídos", 152, 3, N});
    const Campo &ProxAssembleia = campo({"ProxAssembleia", "próxima assembleia", 155, 3, N});
    const Campo &Horario = campo({"Horario", "horário da assembleia", 158, 4, N});
    // Models 14's first sub-record ends with the assembly's date, columns 162 to 169.
    const Campo &Data = campo({"Data", "data da assembleia", 162, 8, D});
};

struct YConsorcio2 : RegistroY {
    YConsorcio2() : RegistroY(QStringLiteral("Segmento Y de consórcio 2")) {}
    const Campo &LocAssembleia = campo({"LocAssembleia", "local da assembleia", 21, 80, A});
    const Campo &NumAtivos = campo({"NumAtivos", "consorciados ativos", 101, 3, N});
    const Campo &NumExcluidos = campo({"NumExcluidos", "consorciados excluídos", 104, 3, N});
    const Campo &NumQuitados = campo({"NumQuitados", "consorciados quitados", 107, 3, N});
    // The field names are taken as the model table spells its columns, since MontaRegistroY fills
    // fields by the model's columns.
    const Campo &NumComtemplados = campo({"NumComtemplados", "consorciados contemplados", 110, 3, N});
    const Campo &NumnaoComtem = campo({"NumnaoComtem", "consorciados não contemplados", 113, 3, N});
    const Campo &DtultAssemb = campo({"DtultAssemb", "data da última assembleia", 116, 8, D});
    const Campo &CotasSorteadas1 = campo({"CotasSorteadas1", "primeira cota sorteada", 124, 8, A});
    const Campo &CotasSorteadas2 = campo({"CotasSorteadas2", "segunda cota sorteada", 132, 8, A});
    const Campo &QtdePrest = campo({"QtdePrest", "quantidade de prestações", 140, 3, N});
    const Campo &CotasCanc = campo({"CotasCanc", "cotas canceladas", 143, 8, A});
    const Campo &Parcela = campo({"Parcela", "parcela", 151, 8, A});
    const Campo &DtVencimento = campo({"DtVencimento", "data de vencimento", 159, 8, D});
    const Campo &Amortizacao = campo({"Amortizacao", "amortização", 167, 15, N});
    const Campo &QtdeNaoContemp = campo({"QtdeNaoContemp", "quantidade de não contemplados", 182, 3, N});
    const Campo &DtEmissao = campo({"DtEmissao", "data de emissão", 185, 8, D});
    const Campo &NumDoc = campo({"NumDoc", "número do documento", 193, 20, A});
};

// Sub-records 3 to 5 carry amounts in cents and percentages × 100; each field
// is filled from the model table's column of its name.
struct YConsorcio3 : RegistroY {
    YConsorcio3() : RegistroY(QStringLiteral("Segmento Y de consórcio 3")) {}
    const Campo &ContribVal = campo({"ContribVal", "valor da contribuição", 21, 14, N});
    // Each value/percentage pair takes 14 + 5 = 19 columns: 21, 40, 59 and on to ValCobrado at
    // 211, with ValPerc at 225 to 229. A percentage of 12.5 goes out as 01250.
    const Campo &ContribPerc = campo({"ContribPerc", "percentual da contribuição", 35, 5, N});
    const Campo &FundoValor = campo({"FundoValor", "valor do fundo de reserva", 40, 14, N});
    const Campo &FundoPerc = campo({"FundoPerc", "percentual do fundo de reserva", 54, 5, N});
    const Campo &TxAdmVal = campo({"TxAdmVal", "valor da taxa de administração", 59, 14, N});
    const Campo &TxAdmPerc = campo({"TxAdmPerc", "percentual da taxa de administração", 73, 5, N});
    const Campo &SeguroVal = campo({"SeguroVal", "valor do seguro", 78, 14, N});
    const Campo &SeguroPerc = campo({"SeguroPerc", "percentual do seguro", 92, 5, N});
    const Campo &DifParcVal = campo({"DifParcVal", "valor da diferença de parcela", 97, 14, N});
    const Campo &DifParcPerc = campo({"DifParcPerc", "percentual da diferença de parcela", 111, 5, N});
    const Campo &ReajVal = campo({"ReajVal", "valor do reajuste", 116, 14, N});
    const Campo &ReajPerc = campo({"ReajPerc", "percentual do reajuste", 130, 5, N});
    const Campo &TotalVal = campo({"TotalVal", "valor total", 135, 14, N});
    const Campo &TotalPerc = campo({"TotalPerc", "percentual total", 149, 5, N});
    const Campo &OutrosVal = campo({"OutrosVal", "valor de outros", 154, 14, N});
    const Campo &OutrosPerc = campo({"OutrosPerc", "percentual de outros", 168, 5, N});
    const Campo &DeducoesVal = campo({"DeducoesVal", "valor das deduções", 173, 14, N});
    const Campo &DeducoesPerc = campo({"DeducoesPerc", "percentual das deduções", 187, 5, N});
    const Campo &JurosVal = campo({"JurosVal", "valor dos juros", 192, 14, N});
    const Campo &JurosPerc = campo({"JurosPerc", "percentual dos juros", 206, 5, N});
    const Campo &ValCobrado = campo({"ValCobrado", "valor cobrado", 211, 14, N});
    const Campo &ValPerc = campo({"ValPerc", "percentual cobrado", 225, 5, N});
};

struct YConsorcio4 : RegistroY {
    YConsorcio4() : RegistroY(QStringLiteral("Segmento Y de consórcio 4")) {}
    // Thirteen amounts of 15 columns each, from 21 to 215 (21 + 13 × 15 − 1).
    const Campo &DispCaixa = campo({"DispCaixa", "disponível em caixa", 21, 15, N});
    const Campo &DepBanco = campo({"DepBanco", "depósitos bancários", 36, 15, N});
    const Campo &AplFinanceira = campo({"AplFinanceira", "aplicações financeiras", 51, 15, N});
    const Campo &ChequeCobr = campo({"ChequeCobr", "cheques em cobrança", 66, 15, N});
    const Campo &RecAquisBens = campo({"RecAquisBens", "recursos para aquisição de bens", 81, 15, N});
    const Campo &TaxaAdm = campo({"TaxaAdm", "taxa de administração", 96, 15, N});
    const Campo &FundoReserva = campo({"FundoReserva", "fundo de reserva", 111, 15, N});
    const Campo &RendimentoFinanc = campo({"RendimentoFinanc", "rendimentos financeiros", 126, 15, N});
    const Campo &MultaJuros = campo({"MultaJuros", "multas e juros", 141, 15, N});
    const Campo &PremioSeguro = campo({"PremioSeguro", "prêmio de seguro", 156, 15, N});
    const Campo &CustJudiciais = campo({"CustJudiciais", "custas judiciais", 171, 15, N});
    const Campo &Reembolso = campo({"Reembolso", "reembolso", 186, 15, N});
    const Campo &Outros = campo({"Outros", "outros", 201, 15, N});
};

struct YConsorcio5 : RegistroY {
    YConsorcio5() : RegistroY(QStringLiteral("Segmento Y de consórcio 5")) {}
    // The same thirteen 15-column amounts as sub-record 4, again ending at 215.
    const Campo &RecBens = campo({"RecBens", "recursos de bens", 21, 15, N});
    const Campo &RecTaxa = campo({"RecTaxa", "recursos de taxa", 36, 15, N});
    const Campo &RecMulta = campo({"RecMulta", "recursos de multa", 51, 15, N});
    const Campo &RecPremio = campo({"RecPremio", "recursos de prêmio", 66, 15, N});
    const Campo &RecCustas = campo({"RecCustas", "recursos de custas", 81, 15, N});
    const Campo &RecDevol = campo({"RecDevol", "recursos de devolução", 96, 15, N});
    const Campo &RecDesp = campo({"RecDesp", "recursos de despesas", 111, 15, N});
    const Campo &RecRend = campo({"RecRend", "recursos de rendimentos", 126, 15, N});
    const Campo &RecOutros = campo({"RecOutros", "outros recursos", 141, 15, N});
    const Campo &RecCaixa = campo({"RecCaixa", "recursos em caixa", 156, 15, N});
    const Campo &RecDepBanco = campo({"RecDepBanco", "recursos em depósitos bancários", 171, 15, N});
    const Campo &RecAplFinac = campo({"RecAplFinac", "recursos em aplicações financeiras", 186, 15, N});
    const Campo &RecCheques = campo({"RecCheques", "recursos em cheques", 201, 15, N});
};

// Model 19: sub-record 1, the insurance.
struct YSeguro : RegistroY {
    YSeguro() : RegistroY(QStringLiteral("Segmento Y de seguro")) {}
    const Campo &CodContrato = campo({"CodContrato", "código do contrato", 21, 25, A});
    const Campo &DtInscricao = campo({"DtInscricao", "data da inscrição", 46, 8, D});
    // An amount in cents between two dates of the insurance.
    const Campo &ValorSeguro = campo({"ValorSeguro", "valor do seguro", 54, 15, N});
    const Campo &Validade = campo({"Validade", "validade", 69, 25, A});
    const Campo &Plano = campo({"Plano", "plano", 94, 25, A});
    const Campo &Cobertura = campo({"Cobertura", "cobertura", 119, 25, A});
    const Campo &DtVencimento = campo({"DtVencimento", "data de vencimento", 144, 8, D});
    const Campo &QtdeBens = campo({"QtdeBens", "quantidade de bens", 152, 3, N});
};

// Model 19: sub-record 2, the waiting periods.
struct YCarencia : RegistroY {
    YCarencia() : RegistroY(QStringLiteral("Segmento Y de carências")) {}
    // Pointers rather than references, so MontaCarencias can index them and dereference each.
    // There are four fields of 50 columns, from 21 to 220.
    const Campo *const carencia[4] = {
        &campo({"Carencia1", "primeira carência", 21, 50, A}),
        &campo({"Carencia2", "segunda carência", 71, 50, A}),
        &campo({"Carencia3", "terceira carência", 121, 50, A}),
        &campo({"Carencia4", "quarta carência", 171, 50, A}),
    };
};

// Model 19: sub-record 3, the beneficiaries.
struct YBeneficiario : RegistroY {
    YBeneficiario() : RegistroY(QStringLiteral("Segmento Y de beneficiários")) {}
    struct Beneficiario {
        // Name and percentage of one beneficiary, bound by reference.
        const Campo &Nome, &Percentual;
    };
    // Each beneficiary takes 40 + 5 = 45 columns: 21, 66, 111 and 156, with the last percentage
    // ending at 200. MontaBeneficiarios fills at most these four.
    const Beneficiario beneficiario[4] = {
        {campo({"NomeBenef1", "nome do primeiro beneficiário", 21, 40, A}),
         campo({"Percentual1", "percentual do primeiro beneficiário", 61, 5, N})},
        {campo({"NomeBenef2", "nome do segundo beneficiário", 66, 40, A}),
         campo({"Percentual2", "percentual do segundo beneficiário", 106, 5, N})},
        {campo({"NomeBenef3", "nome do terceiro beneficiário", 111, 40, A}),
         campo({"Percentual3", "percentual do terceiro beneficiário", 151, 5, N})},
        {campo({"NomeBenef4", "nome do quarto beneficiário", 156, 40, A}),
         campo({"Percentual4", "percentual do quarto beneficiário", 196, 5, N})},
    };
};

} // namespace layouts

// The remittance file: its name, the filter of a dialog that chooses it, how it is written.
const registro::Formato &FormatoRemessa();

// The control records' layouts, for the code that writes the file and lot headers and trailers.
const layouts::HeaderArquivo &HeaderArquivo();
const layouts::HeaderLote &HeaderLote();
const layouts::TrailerLote &TrailerLote();
const layouts::TrailerArquivo &TrailerArquivo();

// The four segments of a title, filled by MontaSegmentoP, MontaSegmentoQ, MontaSegmentoR and
// MontaSegmentoS.
const layouts::SegmentoP &SegmentoP();
const layouts::SegmentoQ &SegmentoQ();
const layouts::SegmentoR &SegmentoR();
const layouts::SegmentoS &SegmentoS();

// The two payer-bank records, filled by MontaInclusaoBanco and MontaMembro.
const layouts::InclusaoBanco &InclusaoBanco();
const layouts::MembroBanco &MembroBanco();

// LayoutSolicitacao chooses among these four by the request's kind.
const layouts::Y08Retorno &Y08Retorno();           // 02
const layouts::Y08PreImpresso &Y08PreImpresso();   // 03 and 11
const layouts::Y08Extrato &Y08Extrato();           // 05 and 09
const layouts::Y08BancoSacados &Y08BancoSacados(); // 06 and 07

// The Y records of titles: the carnê instalment, and the layouts that model tables fill.
const layouts::YParcela &YParcela();
const layouts::YModeloGenerico &YModeloGenerico();
const layouts::YCondominio &YCondominio();
const layouts::YEscola &YEscola();
const layouts::YImobiliaria &YImobiliaria();
const layouts::YNotaFiscal &YNotaFiscal();
const layouts::YProdutos &YProdutos();
const layouts::YConsorcio1 &YConsorcio1();
const layouts::YConsorcio2 &YConsorcio2();
const layouts::YConsorcio3 &YConsorcio3();
const layouts::YConsorcio4 &YConsorcio4();
const layouts::YConsorcio5 &YConsorcio5();
// Sub-record 1 to 5 of model 14.
const layouts::RegistroY &YConsorcio(int subRegistro);
const layouts::YSeguro &YSeguro();
const layouts::YCarencia &YCarencia();
const layouts::YBeneficiario &YBeneficiario();

} // namespace praxo::remessa
