/*
 * Describes every box of the special-model pages in one table, and answers lookups on that table
 * by page and tab or by box name. A FichaModelo holds the typed texts by box name, and its digitos
 * and conta read those texts. The table is built once. Lookups return pointers into that single
 * copy, in table order. The rules and the form both walk this order, so it decides which refusal
 * comes first, which row a duplicated box name resolves to, and which boxes get defaults.
 */
#include "special_models/CamposModelos.h"

namespace praxo::modelos {

namespace {

using P = Pagina;
using T = Tecla;
using C = Conteudo;

// Qt input masks: each 9 takes one digit, and the part after the semicolon is the character shown
// in unfilled positions.
const char *const kData = "99/99/9999;_";
const char *const kCNPJ = "99.999.999/9999-99;_";
const char *const kCPF = "999.999.999-99;_";

// Each row gives a box name, its page, its tab within the page, a label, its key kind, a Qt mask,
// a default, its content kind, the box that Enter jumps to, and an option box. A default of one
// space leaves that box non-empty once AplicaPadroes has run. The same box name may appear in
// several rows, as txtNF and txtSegContrato do. The lookups and the form's key filters use only
// the first of those rows.
QList<CampoModelo> monta()
{
    return {
        // ---- condominium
        {"txtCondominio", P::Condominio, 0, "Condomínio", T::Texto, 40, "", "", "tabCondominio", "NomCondominio", 0, C::Texto, "", ""},
        {"TXTDDD", P::Condominio, 0, "DDD", T::DigitosAvisado, 3, "", "000", "tabCondominio", "DDD", 0, C::Texto, "", ""},
        {"txtFoneCond", P::Condominio, 0, "Fone", T::DigitosAvisado, 10, "", "0000000000", "tabCondominio", "Fone", 0, C::Texto, "", ""},
        {"mskCnpjCond", P::Condominio, 0, "CNPJ", T::Mascara, 0, kCNPJ, "", "tabCondominio", "CNPJ", 0, C::Documento, "txtPredio", ""},
        {"txtPredio", P::Condominio, 0, "Nome Prédio", T::Texto, 40, "", " ", "tabCondominio", "NomePredio", 0, C::Texto, "", ""},
        {"txtNumCond", P::Condominio, 0, "Unidade", T::Texto, 8, "", " ", "tabCondominio", "Unidade", 0, C::Texto, "", ""},
        {"txtReciboCond", P::Condominio, 0, "Recibo", T::Texto, 20, "", " ", "tabCondominio", "Recibo", 0, C::Texto, "", ""},
        // ---- invoice: the invoice's data, then its products
        {"txtNF", P::NotaFiscal, 0, "Série/Nº NF", T::Texto, 15, "", "", "tabNFSimilar", "NumFatura", 0, C::Texto, "", ""},
        {"txtNF", P::NotaFiscal, 0, "Série/Nº NF", T::Texto, 15, "", "", "tabCompNFSimilar", "NumFatura", -1, C::Texto, "", ""},
        {"mskValNF", P::NotaFiscal, 0, "Valor Total NF", T::Valor, 20, "", "", "tabNFSimilar", "ValorNota", 0, C::Valor, "", ""},
        {"txtFoneNF", P::NotaFiscal, 0, "DDD do cliente", T::DigitosSilencioso, 3, "", "000", "tabNFSimilar", "ddd", 0, C::Texto, "", ""},
        {"txtFoneCli", P::NotaFiscal, 0, "Telefone Cliente", T::DigitosSilencioso, 10, "", "0000000000", "tabNFSimilar", "Cliente", 0, C::Texto, "", ""},
        {"txtNota", P::NotaFiscal, 0, "Código da Nota", T::Texto, 20, "", "", "tabNFSimilar", "CodNota", 0, C::Texto, "", ""},
        {"txtPraca", P::NotaFiscal, 0, "Praça Pgto.", T::Texto, 20, "", "", "tabNFSimilar", "PracaPgto", 0, C::Texto, "", ""},
        {"txtIM", P::NotaFiscal, 0, "Inscr. Munic.", T::Inscricao, 25, "", "", "tabNFSimilar", "InsMunicipal", 0, C::Texto, "txtIE", ""},
        {"txtIE", P::NotaFiscal, 0, "Inscr. Est.", T::Inscricao, 25, "", "", "tabNFSimilar", "InscEstadual", 0, C::Texto, "txtDisc", ""},
        {"txtNFCong", P::NotaFiscal, 1, "Código da Nota", T::Exibe, 20, "", "", "", "", 0, C::Nenhum, "", ""},
        {"txtClienteCong", P::NotaFiscal, 1, "Num. Cliente/Competência", T::Exibe, 40, "", "", "", "", 0, C::Nenhum, "", ""},
        {"txtDisc", P::NotaFiscal, 1, "Discriminação", T::Texto, 70, "", "", "tabCompNFSimilar", "DircrimacaoProd", 0, C::Texto, "", ""},
        {"txtQtde", P::NotaFiscal, 1, "Quantidade", T::DigitosSilencioso, 5, "", "", "tabCompNFSimilar", "QtdeProduto", 0, C::Contagem, "", ""},
        {"txtPrUni", P::NotaFiscal, 1, "Pr. Unitário", T::Valor, 20, "", "", "tabCompNFSimilar", "PrUnitario", 0, C::Valor, "", ""},
        {"txtPrTot", P::NotaFiscal, 1, "Pr. total", T::Valor, 20, "", "", "tabCompNFSimilar", "PrTotal", 0, C::Valor, "", ""},
        // ---- insurance: its data, the waiting periods, the beneficiaries
        {"txtSegContrato", P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabSeguros", "CodContrato", 0, C::Texto, "", ""},
        {"txtSegContrato", P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabCarencia", "CodSeguro", -1, C::Texto, "", ""},
        {"txtSegContrato", P::Seguro, 0, "Contrato", T::Texto, 25, "", "", "tabBebeficiario", "CodSeguro", -1, C::Texto, "", ""},
        {"mskSegDtInscr", P::Seguro, 0, "Data de Inscrição", T::Mascara, 0, kData, "", "tabSeguros", "DtInscricao", 0, C::Data, "txtSegPlano", ""},
        {"txtSegPlano", P::Seguro, 0, "Plano", T::Texto, 25, "", " ", "tabSeguros", "Plano", 0, C::Texto, "", ""},
        {"mskSegVencimento", P::Seguro, 0, "Data de Vencimento", T::Mascara, 0, kData, "", "tabSeguros", "DtVencimento", 0, C::Data, "txtSegCobertura", ""},
        {"txtSegCobertura", P::Seguro, 0, "Cobertura", T::Texto, 25, "", " ", "tabSeguros", "Cobertura", 0, C::Texto, "", ""},
        {"mskSegQtde", P::Seguro, 0, "Qtde. Bens Distr.", T::DigitosSilencioso, 3, "", "0", "tabSeguros", "QtdeBens", 0, C::Contagem, "", ""},
        {"mskSegValor", P::Seguro, 0, "Valor", T::Valor, 17, "", "", "tabSeguros", "ValorSeguro", 0, C::Valor, "", ""},
        {"txtSegValidade", P::Seguro, 0, "Validade", T::Texto, 25, "", " ", "tabSeguros", "Validade", 0, C::Texto, "txtCarencia1", ""},
        {"txtCarencia1", P::Seguro, 1, "Descrição Tarifa 1", T::Texto, 50, "", "", "tabCarencia", "Carencia", 1, C::Texto, "", ""},
        {"txtCarencia2", P::Seguro, 1, "Descrição Tarifa 2", T::Texto, 50, "", "", "tabCarencia", "Carencia", 2, C::Texto, "", ""},
        {"txtCarencia3", P::Seguro, 1, "Descrição Tarifa 3", T::Texto, 50, "", "", "tabCarencia", "Carencia", 3, C::Texto, "", ""},
        {"txtCarencia4", P::Seguro, 1, "Descrição Tarifa 4", T::Texto, 50, "", "", "tabCarencia", "Carencia", 4, C::Texto, "txtBen1", ""},
        {"txtBen1", P::Seguro, 2, "Beneficiário 1", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 1, C::Texto, "", ""},
        {"txtPerc1", P::Seguro, 2, "Percentual 1", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 1, C::Percentual, "", ""},
        {"txtBen2", P::Seguro, 2, "Beneficiário 2", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 2, C::Texto, "", ""},
        {"txtPerc2", P::Seguro, 2, "Percentual 2", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 2, C::Percentual, "", ""},
        {"txtBen3", P::Seguro, 2, "Beneficiário 3", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 3, C::Texto, "", ""},
        {"txtPerc3", P::Seguro, 2, "Percentual 3", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 3, C::Percentual, "", ""},
        {"txtBen4", P::Seguro, 2, "Beneficiário 4", T::Texto, 40, "", "", "tabBebeficiario", "NomeBenef", 4, C::Texto, "", ""},
        {"txtPerc4", P::Seguro, 2, "Percentual 4", T::Percentual, 6, "", "", "tabBebeficiario", "Percentual", 4, C::Percentual, "", ""},
        // ---- school
        {"txtNomAlu", P::Escola, 0, "Nome do Aluno", T::Texto, 40, "", " ", "tabEscolas", "NomeAluno", 0, C::Texto, "", ""},
        {"txtMatricula", P::Escola, 0, "Matrícula", T::Texto, 15, "", "", "tabEscolas", "Matricula", 0, C::Texto, "", ""},
        {"txtdddEscola", P::Escola, 0, "DDD", T::DigitosSilencioso, 3, "", "000", "tabEscolas", "DDD", 0, C::Texto, "", ""},
        {"txtFone", P::Escola, 0, "Fone", T::DigitosSilencioso, 10, "", "0000000000", "tabEscolas", "Fone", 0, C::Texto, "", ""},
        {"TxtAtiv", P::Escola, 0, "Ativ. Física", T::Texto, 25, "", " ", "tabEscolas", "AtividadeFisica", 0, C::Texto, "", ""},
        {"mskData", P::Escola, 0, "Dt. Avaliação", T::Mascara, 0, kData, "", "tabEscolas", "DtAvalicao", 0, C::Data, "txtObs1", ""},
        {"txtObs1", P::Escola, 0, "Observação 1", T::Texto, 35, "", " ", "tabEscolas", "Obs1", 0, C::Texto, "", ""},
        {"txtObs2", P::Escola, 0, "Observação 2", T::Texto, 35, "", " ", "tabEscolas", "Obs2", 0, C::Texto, "", ""},
        {"txtObs3", P::Escola, 0, "Observação 3", T::Texto, 35, "", " ", "tabEscolas", "Obs3", 0, C::Texto, "", ""},
        // ---- real estate: the landlord's CPF or CNPJ, as the option says
        {"mskCPFLoc", P::Imobiliaria, 0, "CPF do locador", T::Mascara, 0, kCPF, "", "tabImobiliaria", "CPFLocador", 0, C::Documento, "txtLocador", "!optCnpjLoc"},
        {"mskCnpjLoc", P::Imobiliaria, 0, "CNPJ do locador", T::Mascara, 0, kCNPJ, "", "tabImobiliaria", "CPFLocador", 0, C::Documento, "txtLocador", "optCnpjLoc"},
        {"txtLocador", P::Imobiliaria, 0, "Locador", T::Texto, 40, "", "", "tabImobiliaria", "NomLocador", 0, C::Texto, "", ""},
    };
}

} // namespace

// A function-local static, so the table is built on the first call only. The pointers that the
// other lookups return stay valid for the rest of the program.
const QList<CampoModelo> &CamposModelo()
{
    static const QList<CampoModelo> c = monta();
    return c;
}

// A negative aba takes the page's rows on every tab, in table order. For example, (Pagina::Seguro,
// 2) gives the eight beneficiary and percentage rows, and (Pagina::Seguro, -1) also gives the
// contract's three rows.
QList<const CampoModelo *> CamposDaPagina(Pagina pagina, int aba)
{
    QList<const CampoModelo *> l;
    for (const CampoModelo &c : CamposModelo())
        if (c.pagina == pagina && (aba < 0 || c.aba == aba))
            l << &c;
    return l;
}

// Returns the first row with that name, so txtNF resolves to its tabNFSimilar row. Names found
// only as options, such as optCnpjLoc, give nullptr.
const CampoModelo *CampoDaCaixa(QStringView caixa)
{
    for (const CampoModelo &c : CamposModelo())
        if (caixa == QLatin1String(c.caixa))
            return &c;
    return nullptr;
}

// Keeps only the characters QChar::isDigit accepts, in order. For example, "12.345.678/0001-90"
// gives "12345678000190", and an empty or unknown box gives "".
QString FichaModelo::digitos(const QString &caixa) const
{
    QString d;
    for (const QChar c : texto(caixa))
        if (c.isDigit())
            d += c;
    return d;
}

// A row with no option always counts. An option "x" counts the row only when box x reads exactly
// "1", and "!x" counts it in every other case. So mskCPFLoc counts unless optCnpjLoc is "1", and
// mskCnpjLoc counts only when it is.
bool FichaModelo::conta(const CampoModelo &campo) const
{
    const QString opcao = QString::fromLatin1(campo.opcao);
    if (opcao.isEmpty())
        return true;
    if (opcao.startsWith(u'!'))
        return texto(opcao.mid(1)) != QLatin1String("1");
    return texto(opcao) == QLatin1String("1");
}

} // namespace praxo::modelos
