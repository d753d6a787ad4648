#include "remessa/RegistrosRemessa.h"

#include <vector>

namespace praxo::remessa {

using registro::Campo;
using registro::Layout;
using registro::Tipo;
using namespace registro::tipos;

namespace {

std::vector<Campo> detalhe(const char *segmento, std::initializer_list<Campo> resto)
{
    return QuadroDetalhe(segmento, resto);
}

// The frame of a Y record of a title: movement "01", its Y code and sub-record.
std::vector<Campo> registroY(std::initializer_list<Campo> resto)
{
    std::vector<Campo> campos = detalhe("Y", {{"CodigoY", 18, 2, A}, {"SubRegistro", 20, 1, A}});
    campos.insert(campos.end(), resto);
    return campos;
}

// The frame of a request record Y-08 and the cedente columns of its kinds.
std::vector<Campo> registroY08(bool bancoSacados, std::initializer_list<Campo> resto)
{
    std::vector<Campo> campos = detalhe("Y", {{"CodigoY", 18, 2, F, "08"}, {"Tipo", 20, 2, N},
                                              {"Indicador", 22, 1, A}, {"Quantidade", 201, 4, N}});
    if (bancoSacados) {
        campos.push_back({"Cedente", 23, 15, N});
        campos.push_back({"BancoSacados", 38, 3, N});
    } else {
        campos.push_back({"Cedente", 23, 18, N});
    }
    campos.insert(campos.end(), resto);
    return campos;
}

} // namespace

std::vector<Campo> QuadroDetalhe(const char *segmento, std::initializer_list<Campo> resto)
{
    std::vector<Campo> campos{{"Banco", 1, 3, F, "907"},   {"Lote", 4, 4, N},
                              {"Registro", 8, 1, F, "3"},  {"Sequencia", 9, 5, N},
                              {"Segmento", 14, 1, F, segmento}, {"Movimento", 16, 2, A}};
    campos.insert(campos.end(), resto);
    return campos;
}

const Layout &HeaderArquivo()
{
    static const Layout l(QStringLiteral("Header de arquivo"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, F, "0000"}, {"Registro", 8, 1, F, "0"},
        {"TipoInscricao", 18, 1, A}, {"CPFCNPJ", 19, 14, N}, {"Zeros1", 33, 20, N},
        {"Agencia", 53, 6, N}, {"Cedente", 59, 6, N}, {"Zeros2", 65, 8, N},
        {"NomeCedente", 73, 30, A}, {"NomeBanco", 103, 30, F, "TALVO"}, {"Remessa", 143, 1, F, "1"},
        {"DataGeracao", 144, 8, D}, {"HoraGeracao", 152, 6, N}, {"NumeroRemessa", 158, 6, N},
        {"Versao", 164, 3, F, "050"}, {"Densidade", 167, 5, F, "00000"}, {"Ambiente", 192, 20, A},
        {"V", 212, 1, F, "V"}, {"VersaoPrograma", 213, 3, N},
    });
    return l;
}

const Layout &HeaderLote()
{
    static const Layout l(QStringLiteral("Header de lote"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "1"}, {"Operacao", 9, 1, F, "R"},
        {"Servico", 10, 2, N}, {"Forma", 12, 2, F, "00"}, {"Layout", 14, 3, F, "030"},
        {"TipoInscricao", 18, 1, A}, {"CPFCNPJ", 19, 15, N}, {"Convenio", 34, 6, N}, {"Zeros", 40, 14, N},
        {"Agencia", 54, 6, N}, {"Cedente", 60, 6, N}, {"Logotipo", 66, 7, N}, {"Zero", 73, 1, F, "0"},
        {"NomeCedente", 74, 30, A}, {"NumeroRemessa", 184, 8, N}, {"DataGravacao", 192, 8, D},
        {"DataCredito", 200, 8, D},
    });
    return l;
}

const Layout &TrailerLote()
{
    static const Layout l(QStringLiteral("Trailer de lote"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "5"},
        {"Registros", 18, 6, N}, {"Titulos", 24, 6, N}, {"Valor", 30, 17, N}, {"Zeros", 47, 46, N},
    });
    return l;
}

const Layout &TrailerArquivo()
{
    static const Layout l(QStringLiteral("Trailer de arquivo"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, F, "9999"}, {"Registro", 8, 1, F, "9"},
        {"Lotes", 18, 6, N}, {"Registros", 24, 6, N},
    });
    return l;
}

const Layout &SegmentoP()
{
    static const Layout l(QStringLiteral("Segmento P"), detalhe("P", {
        {"Agencia", 18, 6, N}, {"Cedente", 24, 6, N}, {"Zeros1", 30, 11, N}, {"NossoNumero", 41, 17, N},
        {"Carteira", 58, 1, N}, {"Cadastramento", 59, 1, N}, {"Documento", 60, 1, F, "2"},
        {"Emissao", 61, 1, N}, {"Distribuicao", 62, 1, N}, {"SeuNumero", 63, 15, A},
        {"Vencimento", 78, 8, N}, {"Valor", 86, 15, N}, {"AgenciaCobradora", 101, 5, N},
        {"DV", 106, 1, F, "0"}, {"Especie", 107, 2, A}, {"Aceite", 109, 1, A}, {"DataDocumento", 110, 8, D},
        {"CodigoJuros", 118, 1, N}, {"DataJuros", 119, 8, N}, {"Juros", 127, 15, N},
        {"CodigoDesconto", 142, 1, N}, {"DataDesconto", 143, 8, D, nullptr, registro::Preenche::Padrao, true},
        {"Desconto", 151, 15, N}, {"IOF", 166, 15, N}, {"Abatimento", 181, 15, N},
        {"UsoEmpresa", 196, 25, A}, {"CodigoProtesto", 221, 1, N}, {"PrazoProtesto", 222, 2, N},
        {"CodigoBaixa", 224, 1, N}, {"PrazoBaixa", 225, 3, N}, {"Moeda", 228, 2, F, "09"},
        {"Contrato", 230, 10, N},
    }));
    return l;
}

const Layout &SegmentoQ()
{
    static const Layout l(QStringLiteral("Segmento Q"), detalhe("Q", {
        {"TipoInscricao", 18, 1, N}, {"CPFCNPJ", 19, 15, N}, {"Nome", 34, 40, A}, {"Endereco", 74, 40, A},
        {"Bairro", 114, 15, A}, {"CEP", 129, 8, N}, {"Cidade", 137, 15, A}, {"UF", 152, 2, A},
        {"TipoAvalista", 154, 1, N}, {"CPFCNPJAvalista", 155, 15, N}, {"NomeAvalista", 170, 40, A},
    }));
    return l;
}

const Layout &SegmentoR()
{
    constexpr auto zeros = registro::Preenche::Padrao;
    static const Layout l(QStringLiteral("Segmento R"), detalhe("R", {
        {"CodigoDesconto2", 18, 1, N}, {"DataDesconto2", 19, 8, D, nullptr, zeros, true}, {"Desconto2", 27, 15, N},
        {"CodigoDesconto3", 42, 1, N}, {"DataDesconto3", 43, 8, D, nullptr, zeros, true}, {"Desconto3", 51, 15, N},
        {"CodigoMulta", 66, 1, N}, {"DataMulta", 67, 8, D, nullptr, zeros, true}, {"Multa", 75, 15, N},
        {"FicCompensacao1", 100, 40, A}, {"FicCompensacao2", 140, 40, A}, {"Email", 180, 50, A},
    }));
    return l;
}

const Layout &SegmentoS()
{
    static const Layout l(QStringLiteral("Segmento S"), detalhe("S", {
        {"TipoImpressao", 18, 1, F, "3"}, {"Mensagem1", 19, 40, A}, {"Mensagem2", 59, 40, A},
        {"Mensagem3", 99, 40, A}, {"Mensagem4", 139, 40, A},
    }));
    return l;
}

const Layout &InclusaoBanco()
{
    static const Layout l(QStringLiteral("Inclusão de banco de sacados"), detalhe("Q", {
        {"TipoInscricao", 18, 1, F, "0"}, {"CPFCNPJ", 19, 15, N}, {"CEP", 129, 8, N},
        {"BancoSacados", 154, 3, N}, {"DescricaoBanco", 157, 20, A}, {"Tipo", 192, 1, F, "1"},
    }));
    return l;
}

const Layout &MembroBanco()
{
    static const Layout l(QStringLiteral("Banco de sacados"), detalhe("Q", {
        {"TipoInscricao", 18, 1, N}, {"CPFCNPJ", 19, 15, N}, {"Nome", 34, 40, A}, {"Endereco", 74, 40, A},
        {"Bairro", 114, 15, A}, {"CEP", 129, 8, N}, {"Cidade", 137, 15, A}, {"UF", 152, 2, A},
        {"BancoSacados", 154, 3, N}, {"DescricaoBanco", 157, 20, A}, {"CodigoSacado", 177, 15, A},
        {"Tipo", 192, 1, F, "2"}, {"Valor", 193, 15, N},
    }));
    return l;
}

const Layout &Y08Retorno()
{
    static const Layout l(QStringLiteral("Solicitação Y-08"), registroY08(false, {
        {"NumeroRetorno", 41, 6, N}, {"DataMovimento", 47, 10, A},
    }));
    return l;
}

const Layout &Y08PreImpresso()
{
    static const Layout l(QStringLiteral("Solicitação Y-08"), registroY08(false, {
        {"Modalidade", 41, 2, N}, {"Zero", 43, 1, F, "0"}, {"NossoNumero", 44, 17, N},
        {"Especie", 61, 2, F, "02"}, {"Registrado", 63, 1, A},
    }));
    return l;
}

const Layout &Y08Extrato()
{
    static const Layout l(QStringLiteral("Solicitação Y-08"), registroY08(false, {
        {"Via", 41, 2, F, "01"}, {"DataPedido", 43, 10, A}, {"DataInicial", 53, 10, A}, {"DataFinal", 63, 10, A},
    }));
    return l;
}

const Layout &Y08BancoSacados()
{
    static const Layout l(QStringLiteral("Solicitação Y-08"), registroY08(true, {
        {"CodBanco", 41, 3, N}, {"Registrado", 44, 1, A}, {"Valor", 45, 16, N}, {"Vencimento", 61, 10, A},
        {"DiaVencimento", 71, 2, N}, {"Ajuste", 73, 1, A}, {"DiaEmissao", 74, 2, N}, {"Um", 76, 1, F, "1"},
        {"Especie", 77, 2, A}, {"Aceite", 79, 1, A}, {"Entrega", 80, 2, N}, {"Endosso", 82, 1, A},
        {"Instrucao", 83, 1, A}, {"Prazo", 84, 4, N}, {"CodigoJuros", 88, 1, N}, {"ValJuros", 89, 5, N},
        {"PercDesc1", 94, 5, N}, {"ValDesc1", 99, 15, N}, {"PrazoDesc1", 114, 3, N},
        {"PercDesc2", 117, 5, N}, {"ValDesc2", 122, 15, N}, {"PrazoDesc2", 137, 3, N},
        {"PercDesc3", 140, 5, N}, {"ValDesc3", 145, 15, N}, {"PrazoDesc3", 160, 3, N},
        {"PercMulta", 163, 5, N}, {"ValMulta", 168, 15, N}, {"PrazoMulta", 183, 3, N},
    }));
    return l;
}

const Layout &YParcela()
{
    static const Layout l(QStringLiteral("Segmento Y-30"), registroY({
        {"Parcela", 21, 3, N}, {"TotalParcelas", 24, 3, N},
    }));
    return l;
}

const Layout &YModeloGenerico()
{
    static const Layout l(QStringLiteral("Segmento Y de modelo genérico"), registroY({
        {"DDD", 21, 3, N}, {"Fone", 24, 10, N}, {"FoneSacado", 34, 13, N}, {"Zeros", 47, 13, N},
        {"SeuNumero", 60, 15, A}, {"Especie", 75, 10, A},
    }));
    return l;
}

// The Y records read from a model table name their fields after its columns.
const Layout &YCondominio()
{
    static const Layout l(QStringLiteral("Segmento Y de condomínio"), registroY({
        {"NomCondominio", 21, 40, A}, {"DDD", 61, 3, N}, {"Fone", 64, 10, N}, {"CNPJ", 74, 14, N},
        {"NomeSacado", 88, 40, A}, {"NomePredio", 128, 40, A}, {"Unidade", 168, 8, A}, {"Recibo", 176, 20, A},
    }));
    return l;
}

const Layout &YEscola()
{
    static const Layout l(QStringLiteral("Segmento Y de escola"), registroY({
        {"NomeAluno", 21, 40, A}, {"Matricula", 61, 15, A}, {"DtAvalicao", 76, 8, D},
        {"AtividadeFisica", 84, 25, A}, {"Obs1", 109, 35, A}, {"Obs2", 144, 35, A}, {"Obs3", 179, 35, A},
        {"DDD", 214, 3, N}, {"Fone", 217, 10, N},
    }));
    return l;
}

const Layout &YImobiliaria()
{
    static const Layout l(QStringLiteral("Segmento Y de imobiliária"), registroY({
        {"NomeSacado", 21, 40, A}, {"CPFCNPJSacado", 61, 14, N}, {"NomLocador", 75, 40, A},
    }));
    return l;
}

const Layout &YNotaFiscal()
{
    static const Layout l(QStringLiteral("Segmento Y de nota fiscal"), registroY({
        {"NumFatura", 21, 15, A}, {"CodSacado", 36, 15, A}, {"CodNota", 51, 20, A}, {"InsMunicipal", 71, 25, A},
        {"PracaPgto", 96, 20, A}, {"InscEstadual", 116, 25, A}, {"ValorNota", 141, 15, N}, {"ddd", 156, 3, N},
        {"Cliente", 159, 10, N},
    }));
    return l;
}

const Layout &YProdutos()
{
    static const Layout l(QStringLiteral("Segmento Y de produtos"), registroY({
        {"QtdeProduto1", 21, 5, N}, {"DircrimacaoProd1", 26, 70, A}, {"PrUnitario1", 96, 15, N},
        {"PrTotal1", 111, 15, N}, {"QtdeProduto2", 126, 5, N}, {"DircrimacaoProd2", 131, 70, A},
        {"PrUnitario2", 201, 15, N}, {"PrTotal2", 216, 15, N},
    }));
    return l;
}

const Layout &YConsorcio(int subRegistro)
{
    static const Layout l1(QStringLiteral("Segmento Y de consórcio 1"), registroY({
        {"NomeSacado", 21, 40, A}, {"Grupo", 61, 10, A}, {"CotaConsorcio", 71, 10, A}, {"PrazoCons", 81, 20, A},
        {"BemObjeto", 101, 30, A}, {"ValorBem", 131, 15, N}, {"BensEntregues", 146, 3, N},
        {"BensDistribuidos", 149, 3, N}, {"BensNDistr", 152, 3, N}, {"ProxAssembleia", 155, 3, N},
        {"Horario", 158, 4, N}, {"Data", 162, 8, D},
    }));
    static const Layout l2(QStringLiteral("Segmento Y de consórcio 2"), registroY({
        {"LocAssembleia", 21, 80, A}, {"NumAtivos", 101, 3, N}, {"NumExcluidos", 104, 3, N},
        {"NumQuitados", 107, 3, N}, {"NumComtemplados", 110, 3, N}, {"NumnaoComtem", 113, 3, N},
        {"DtultAssemb", 116, 8, D}, {"CotasSorteadas1", 124, 8, A}, {"CotasSorteadas2", 132, 8, A},
        {"QtdePrest", 140, 3, N}, {"CotasCanc", 143, 8, A}, {"Parcela", 151, 8, A}, {"DtVencimento", 159, 8, D},
        {"Amortizacao", 167, 15, N}, {"QtdeNaoContemp", 182, 3, N}, {"DtEmissao", 185, 8, D},
        {"NumDoc", 193, 20, A},
    }));
    static const Layout l3(QStringLiteral("Segmento Y de consórcio 3"), registroY({
        {"ContribVal", 21, 14, N}, {"ContribPerc", 35, 5, N}, {"FundoValor", 40, 14, N}, {"FundoPerc", 54, 5, N},
        {"TxAdmVal", 59, 14, N}, {"TxAdmPerc", 73, 5, N}, {"SeguroVal", 78, 14, N}, {"SeguroPerc", 92, 5, N},
        {"DifParcVal", 97, 14, N}, {"DifParcPerc", 111, 5, N}, {"ReajVal", 116, 14, N}, {"ReajPerc", 130, 5, N},
        {"TotalVal", 135, 14, N}, {"TotalPerc", 149, 5, N}, {"OutrosVal", 154, 14, N}, {"OutrosPerc", 168, 5, N},
        {"DeducoesVal", 173, 14, N}, {"DeducoesPerc", 187, 5, N}, {"JurosVal", 192, 14, N},
        {"JurosPerc", 206, 5, N}, {"ValCobrado", 211, 14, N}, {"ValPerc", 225, 5, N},
    }));
    static const Layout l4(QStringLiteral("Segmento Y de consórcio 4"), registroY({
        {"DispCaixa", 21, 15, N}, {"DepBanco", 36, 15, N}, {"AplFinanceira", 51, 15, N},
        {"ChequeCobr", 66, 15, N}, {"RecAquisBens", 81, 15, N}, {"TaxaAdm", 96, 15, N},
        {"FundoReserva", 111, 15, N}, {"RendimentoFinanc", 126, 15, N}, {"MultaJuros", 141, 15, N},
        {"PremioSeguro", 156, 15, N}, {"CustJudiciais", 171, 15, N}, {"Reembolso", 186, 15, N},
        {"Outros", 201, 15, N},
    }));
    static const Layout l5(QStringLiteral("Segmento Y de consórcio 5"), registroY({
        {"RecBens", 21, 15, N}, {"RecTaxa", 36, 15, N}, {"RecMulta", 51, 15, N}, {"RecPremio", 66, 15, N},
        {"RecCustas", 81, 15, N}, {"RecDevol", 96, 15, N}, {"RecDesp", 111, 15, N}, {"RecRend", 126, 15, N},
        {"RecOutros", 141, 15, N}, {"RecCaixa", 156, 15, N}, {"RecDepBanco", 171, 15, N},
        {"RecAplFinac", 186, 15, N}, {"RecCheques", 201, 15, N},
    }));
    static const Layout *const todos[] = {&l1, &l2, &l3, &l4, &l5};
    Q_ASSERT(subRegistro >= 1 && subRegistro <= 5);
    return *todos[subRegistro - 1];
}

const Layout &YSeguro()
{
    static const Layout l(QStringLiteral("Segmento Y de seguro"), registroY({
        {"CodContrato", 21, 25, A}, {"DtInscricao", 46, 8, D}, {"ValorSeguro", 54, 15, N},
        {"Validade", 69, 25, A}, {"Plano", 94, 25, A}, {"Cobertura", 119, 25, A}, {"DtVencimento", 144, 8, D},
        {"QtdeBens", 152, 3, N},
    }));
    return l;
}

const Layout &YCarencia()
{
    static const Layout l(QStringLiteral("Segmento Y de carências"), registroY({
        {"Carencia1", 21, 50, A}, {"Carencia2", 71, 50, A}, {"Carencia3", 121, 50, A}, {"Carencia4", 171, 50, A},
    }));
    return l;
}

const Layout &YBeneficiario()
{
    static const Layout l(QStringLiteral("Segmento Y de beneficiários"), registroY({
        {"NomeBenef1", 21, 40, A}, {"Percentual1", 61, 5, N}, {"NomeBenef2", 66, 40, A},
        {"Percentual2", 106, 5, N}, {"NomeBenef3", 111, 40, A}, {"Percentual3", 151, 5, N},
        {"NomeBenef4", 156, 40, A}, {"Percentual4", 196, 5, N},
    }));
    return l;
}

} // namespace praxo::remessa
