/*
 * Holds the fixed table of model-specific boxes for the title models (condominium, invoice,
 * insurance, school, real estate) and the queries over it. Each row ties a box to a page and tab,
 * its label and typing rules, the table and column it is stored in, and an optional deciding
 * option. The table is built once on first use and returned by reference, so the row pointers that
 * CamposDaPagina and CampoDaCaixa hand out stay valid for the program's life. FichaModelo's
 * helpers read a box's text to give its digits or to tell whether a row counts under its option.
 */
#include "modelos/CamposModelos.h"

namespace praxo::modelos {

namespace {

using P = Pagina;
using T = Tecla;
using C = Conteudo;
using K = Caixa;

// These are written as Qt input masks: 9 is a required digit, and the character after ';' is the
// blank shown in empty places.
const char *const kData = "99/99/9999;_";
const char *const kCNPJ = "99.999.999/9999-99;_";
const char *const kCPF = "999.999.999-99;_";

// The same box can have several rows, one for each table it is stored in: txtNF goes to two tables
// and txtSegContrato to three, with -1 in the item column for the extra copies. The two locador
// document rows share the CPFLocador column and are told apart by optCnpjLoc through
// FichaModelo::conta. Exibe rows have no table or column.
QList<CampoModelo> monta()
{
    // One box a line, its columns in the order of CampoModelo.
    // clang-format off
    return {
        // ---- condominium
        {K::txtCondominio, P::Condominio, 0, "Condomínio", T::Texto, 40, "", "", "tabCondominio", "NomCondominio", 0, C::Texto, K::Nenhuma, {}},
        {K::TXTDDD, P::Condominio, 0, "DDD", T::DigitosAvisado, 3, "", "000", "tabCondominio", "DDD", 0, C::Texto, K::Nenhuma, {}},
        {K::txtFoneCond, P::Condominio, 0, "Fone", T::DigitosAvisado, 10, "", "0000000000", "tabCondominio", "Fone", 0, C::Texto, K::Nenhuma, {}},
        {K::mskCnpjCond, P::Condominio, 0, "CNPJ", T::Mascara, 0, kCNPJ, "", "tabCondominio", "CNPJ", 0, C::Documento, K::txtPredio, {}},
        {K::txtPredio, P::Condominio, 0, "Nome Prédio", T::Texto, 40, "", " ", "tabCondominio", "NomePredio", 0, C::Texto, K::Nenhuma, {}},
        {K::txtNumCond, P::Condominio, 0, "Unidade", T::Texto, 8, "", " ", "tabCondominio", "Unidade", 0, C::Texto, K::Nenhuma, {}},
        {K::txtReciboCond, P::Condominio, 0, "Recibo", T::Texto, 20, "", " ", "tabCondominio", "Recibo", 0, C::Texto, K::Nenhuma, {}},
        // ---- invoice: the invoice's data, then its products
        {K::txtNF, P::NotaFiscal, 0, "Série/Nº NF", T::Texto, 15, "", "", "tabNFSimilar", "NumFatura", 0, C::Texto, K::Nenhuma, {}},
        {K::txtNF, P::NotaFiscal, 0, "Série/Nº NF", T::Texto, 15, "", "", "tabCompNFSimilar", "NumFatura", -1, C::Texto, K::Nenhuma, {}},
        {K::mskValNF, P::NotaFiscal, 0, "Valor Total NF", T::Valor, 20, "", "", "tabNFSimilar", "ValorNota", 0, C::Valor, K::Nenhuma, {}},
        {K::txtFoneNF, P::NotaFiscal, 0, "DDD do cliente", T::DigitosSilencioso, 3, "", "000", "tabNFSimilar", "ddd", 0, C::Texto, K::Nenhuma, {}},
        {K::txtFoneCli, P::NotaFiscal, 0, "Telefone Cliente", T::DigitosSilencioso, 10, "", "0000000000", "tabNFSimilar", "Cliente", 0, C::Texto, K::Nenhuma, {}},
        {K::txtNota, P::NotaFiscal, 0, "Código da Nota", T::Texto, 20, "", "", "tabNFSimilar", "CodNota", 0, C::Texto, K::Nenhuma, {}},
        {K::txtPraca, P::NotaFiscal, 0, "Praça Pgto.", T::Texto, 20, "", "", "tabNFSimilar", "PracaPgto", 0, C::Texto, K::Nenhuma, {}},
        {K::txtIM, P::NotaFiscal, 0, "Inscr. Munic.", T::Inscricao, 25, "", "", "tabNFSimilar", "InsMunicipal", 0, C::Texto, K::txtIE, {}},
        {K::txtIE, P::NotaFiscal, 0, "Inscr. Est.", T::Inscricao, 25, "", "", "tabNFSimilar", "InscEstadual", 0, C::Texto, K::txtDisc, {}},
        {K::txtNFCong, P::NotaFiscal, 1, "Código da Nota", T::Exibe, 20, "", "", "", "", 0, C::Nenhum, K::Nenhuma, {}},
        {K::txtClienteCong, P::NotaFiscal, 1, "Num. Cliente/Competência", T::Exibe, 40, "", "", "", "", 0, C::Nenhum, K::Nenhuma, {}},
        {K::txtDisc, P::NotaFiscal, 1, "Discriminação", T::Texto, 70, "", "", "tabCompNFSimilar", "DircrimacaoProd", 0, C::Texto, K::Nenhuma, {}},
        {K::txtQtde, P::NotaFiscal, 1, "Quantidade", T::DigitosSilencioso, 5, "", "", "tabCompNFSimilar", "QtdeProduto", 0, C::Contagem, K::Nenhuma, {}},
        {K::txtPrUni, P::NotaFiscal, 1, "Pr. Unitário", T::Valor, 20, "", "", "tabCompNFSimilar", "PrUnitario", 0, C::Valor, K::Nenhuma, {}},
        {K::txtPrTot, P::NotaFiscal, 1, "Pr. total", T::Valor, 20, "", "", "tabCompNFSimilar", "PrTotal", 0, C::Valor, K::Nenhuma, {}},
        // ---- insurance: its data, the waiting periods, the beneficiaries
        {K::txtSegContrato, P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabSeguros", "CodContrato", 0, C::Texto, K::Nenhuma, {}},
        {K::txtSegContrato, P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabCarencia", "CodSeguro", -1, C::Texto, K::Nenhuma, {}},
        {K::txtSegContrato, P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabBebeficiario", "CodSeguro", -1, C::Texto, K::Nenhuma, {}},
        {K::mskSegDtInscr, P::Seguro, 0, "Data de Inscrição", T::Mascara, 0, kData, "", "tabSeguros", "DtInscricao", 0, C::Data, K::txtSegPlano, {}},
        {K::txtSegPlano, P::Seguro, 0, "Plano", T::Texto, 25, "", " ", "tabSeguros", "Plano", 0, C::Texto, K::Nenhuma, {}},
        {K::mskSegVencimento, P::Seguro, 0, "Data de Vencimento", T::Mascara, 0, kData, "", "tabSeguros", "DtVencimento", 0, C::Data, K::txtSegCobertura, {}},
        {K::txtSegCobertura, P::Seguro, 0, "Cobertura", T::Texto, 25, "", " ", "tabSeguros", "Cobertura", 0, C::Texto, K::Nenhuma, {}},
        {K::mskSegQtde, P::Seguro, 0, "Qtde. Bens Distr.", T::DigitosSilencioso, 3, "", "0", "tabSeguros", "QtdeBens", 0, C::Contagem, K::Nenhuma, {}},
        {K::mskSegValor, P::Seguro, 0, "Valor", T::Valor, 17, "", "", "tabSeguros", "ValorSeguro", 0, C::Valor, K::Nenhuma, {}},
        {K::txtSegValidade, P::Seguro, 0, "Validade", T::Texto, 25, "", " ", "tabSeguros", "Validade", 0, C::Texto, K::txtCarencia1, {}},
        {K::txtCarencia1, P::Seguro, 1, "Descrição Tarifa 1", T::Texto, 50, "", "", "tabCarencia", "Carencia", 1, C::Texto, K::Nenhuma, {}},
        {K::txtCarencia2, P::Seguro, 1, "Descrição Tarifa 2", T::Texto, 50, "", "", "tabCarencia", "Carencia", 2, C::Texto, K::Nenhuma, {}},
        {K::txtCarencia3, P::Seguro, 1, "Descrição Tarifa 3", T::Texto, 50, "", "", "tabCarencia", "Carencia", 3, C::Texto, K::Nenhuma, {}},
        {K::txtCarencia4, P::Seguro, 1, "Descrição Tarifa 4", T::Texto, 50, "", "", "tabCarencia", "Carencia", 4, C::Texto, K::txtBen1, {}},
        {K::txtBen1, P::Seguro, 2, "Beneficiário 1", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 1, C::Texto, K::Nenhuma, {}},
        {K::txtPerc1, P::Seguro, 2, "Percentual 1", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 1, C::Percentual, K::Nenhuma, {}},
        {K::txtBen2, P::Seguro, 2, "Beneficiário 2", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 2, C::Texto, K::Nenhuma, {}},
        {K::txtPerc2, P::Seguro, 2, "Percentual 2", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 2, C::Percentual, K::Nenhuma, {}},
        {K::txtBen3, P::Seguro, 2, "Beneficiário 3", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 3, C::Texto, K::Nenhuma, {}},
        {K::txtPerc3, P::Seguro, 2, "Percentual 3", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 3, C::Percentual, K::Nenhuma, {}},
        {K::txtBen4, P::Seguro, 2, "Beneficiário 4", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 4, C::Texto, K::Nenhuma, {}},
        {K::txtPerc4, P::Seguro, 2, "Percentual 4", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 4, C::Percentual, K::Nenhuma, {}},
        // ---- school
        {K::txtNomAlu, P::Escola, 0, "Nome do Aluno", T::Texto, 40, "", " ", "tabEscolas", "NomeAluno", 0, C::Texto, K::Nenhuma, {}},
        {K::txtMatricula, P::Escola, 0, "Matrícula", T::Texto, 15, "", "", "tabEscolas", "Matricula", 0, C::Texto, K::Nenhuma, {}},
        {K::txtdddEscola, P::Escola, 0, "DDD", T::DigitosSilencioso, 3, "", "000", "tabEscolas", "DDD", 0, C::Texto, K::Nenhuma, {}},
        {K::txtFone, P::Escola, 0, "Fone", T::DigitosSilencioso, 10, "", "0000000000", "tabEscolas", "Fone", 0, C::Texto, K::Nenhuma, {}},
        {K::TxtAtiv, P::Escola, 0, "Ativ. Física", T::Texto, 25, "", " ", "tabEscolas", "AtividadeFisica", 0, C::Texto, K::Nenhuma, {}},
        {K::mskData, P::Escola, 0, "Dt. Avaliação", T::Mascara, 0, kData, "", "tabEscolas", "DtAvalicao", 0, C::Data, K::txtObs1, {}},
        {K::txtObs1, P::Escola, 0, "Observação 1", T::Texto, 35, "", " ", "tabEscolas", "Obs1", 0, C::Texto, K::Nenhuma, {}},
        {K::txtObs2, P::Escola, 0, "Observação 2", T::Texto, 35, "", " ", "tabEscolas", "Obs2", 0, C::Texto, K::Nenhuma, {}},
        {K::txtObs3, P::Escola, 0, "Observação 3", T::Texto, 35, "", " ", "tabEscolas", "Obs3", 0, C::Texto, K::Nenhuma, {}},
        // ---- real estate: the landlord's CPF or CNPJ, as the option says
        {K::mskCPFLoc, P::Imobiliaria, 0, "CPF do locador", T::Mascara, 0, kCPF, "", "tabImobiliaria", "CPFLocador", 0, C::Documento, K::txtLocador, {K::optCnpjLoc, false}},
        {K::mskCnpjLoc, P::Imobiliaria, 0, "CNPJ do locador", T::Mascara, 0, kCNPJ, "", "tabImobiliaria", "CPFLocador", 0, C::Documento, K::txtLocador, {K::optCnpjLoc, true}},
        {K::txtLocador, P::Imobiliaria, 0, "Locador", T::Texto, 40, "", "", "tabImobiliaria", "NomLocador", 0, C::Texto, K::Nenhuma, {}},
    };
    // clang-format on
}

} // namespace

// A function-local static is built on the first call, with initialisation that is thread-safe
// since C++11, and never rebuilt; every reference and pointer into it stays valid.
const QList<CampoModelo> &CamposModelo()
{
    static const QList<CampoModelo> c = monta();
    return c;
}

// A negative aba means every tab of the page. For example, (Pagina::Seguro, 1) gives the four
// waiting-period rows, and (Seguro, -1) gives all 22 insurance rows, txtSegContrato three times
// among them.
QList<const CampoModelo *> CamposDaPagina(Pagina pagina, int aba)
{
    QList<const CampoModelo *> l;
    // The rows come in table order, so the list keeps the table's order within the page.
    for (const CampoModelo &c : CamposModelo())
        if (c.pagina == pagina && (aba < 0 || c.aba == aba))
            l << &c;
    return l;
}

// A linear search that returns the first matching row. For a box listed more than once, that is
// its first table's row, e.g. txtSegContrato gives tabSeguros/CodContrato. Caixa::Nenhuma or a box
// without a row gives nullptr.
const CampoModelo *CampoDaCaixa(Caixa caixa)
{
    for (const CampoModelo &c : CamposModelo())
        if (c.caixa == caixa)
            return &c;
    return nullptr;
}

// Keeps only the digit characters of the box's text, e.g. "(11) 2345-6789" gives "1123456789".
// QChar::isDigit is Unicode's decimal-digit test, so digits of other scripts pass too.
QString FichaModelo::digitos(Caixa caixa) const
{
    QString d;
    for (const QChar c : texto(caixa))
        if (c.isDigit())
            d += c;
    return d;
}

// Tells whether a row applies to the ficha. A row with no deciding option always counts.
bool FichaModelo::conta(const CampoModelo &campo) const
{
    if (campo.opcao.caixa == Caixa::Nenhuma)
        return true;
    // The option counts as chosen only when its box's text is exactly "1", and that must match
    // escolhida. With optCnpjLoc at "1", the CNPJ row counts and the CPF row does not; any other
    // text reverses this.
    return (texto(campo.opcao.caixa) == QLatin1String("1")) == campo.opcao.escolhida;
}

} // namespace praxo::modelos
