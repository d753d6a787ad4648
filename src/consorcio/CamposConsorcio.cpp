/*
 * Holds the consortium field table and the lookups built on it. Campos builds one static vector on
 * its first call, so the Campo pointers handed out by CamposDaPagina and CampoDaCaixa stay valid
 * for the program's life. PaginaDaTabela maps a row's table to its page, and TabelasDaPagina maps
 * a page back to the tables its save writes. ModeloConsorcio fetches and checks the registry's
 * model once. TextoDaColuna turns a stored column into the text its box shows, according to the
 * field's Tipo.
 */
#include "consorcio/CamposConsorcio.h"

#include "comum/Dinheiro.h"
#include "dados/Base.h"

namespace praxo::consorcio {

// Each row gives the box, label, table, column, kind, maximum length and, on the last box of the
// two statement pages, enterGrava true. Row order is the order CamposDaPagina returns, so moving a
// row moves its box within its page's list. Within page 1, rows of tables 1 and 2 are interleaved
// rather than grouped.
const std::vector<Campo> &Campos()
{
    using T = Tipo;
    using K = Caixa;
    // clang-format off
    static const std::vector<Campo> campos = {
        // "Bem e Cotas": tabConsorcio1 (the good and the next assembly) and tabConsorcio2.
        {K::txtGrupo,           "Grupo",              1, "Grupo",            T::Codigo,     10},
        {K::txtCota,            "Cota",               1, "CotaConsorcio",    T::Codigo,     10},
        {K::txtPrazo,           "Prazo",              1, "PrazoCons",        T::Codigo,     20},
        {K::txtBem,             "Bem",                1, "BemObjeto",        T::Codigo,     30},
        {K::mskVrBem,           "Valor",              1, "ValorBem",         T::Valor,      20},
        {K::txtQtdeEntregue,    "Qtde.",              1, "BensEntregues",    T::Contagem,    3},
        {K::txtQtdeDistribuido, "Distr.",             1, "BensDistribuidos", T::Contagem,    3},
        {K::mskDtUltima,        "Últ. Assemb.",       2, "DtultAssemb",      T::Data,       10},
        {K::txtCotas1,          "Cotas Sorteadas",    2, "CotasSorteadas1",  T::Codigo,      8},
        {K::txtCotas2,          "Cotas Sorteadas (segunda)", 2, "CotasSorteadas2", T::Codigo, 8},
        {K::TXTnUMaTIVOS,       "Núm. Ativos",        2, "NumAtivos",        T::Contagem,    3},
        {K::txtComtemplados,    "Contemplados",       2, "NumComtemplados",  T::Contagem,    3},
        {K::txtExcluidos,       "Excluídos",          2, "NumExcluidos",     T::Contagem,    3},
        {K::txtQuitados,        "Quitados",           2, "NumQuitados",      T::Contagem,    3},
        {K::txtNComtemplados,   "Núm. ñ. Contemp.",   2, "NumnaoComtem",     T::Contagem,    3},
        {K::txtPrestacoes,      "Qtde. Prestações",   2, "QtdePrest",        T::Contagem,    3},
        {K::txtCotasCanc,       "Cotas Canceladas",   2, "CotasCanc",        T::Codigo,      8},
        {K::txtProzAssembleia,  "Próx. Assembléia",   1, "ProxAssembleia",   T::Contagem,    3},
        {K::txtHora,            "Hora da Assembléia", 1, "Horario",          T::Hora,        4},
        {K::mskDataProx,        "Data da Assembléia", 1, "Data",             T::Data,       10},
        {K::txtNumDoc,          "Núm. Documento",     2, "NumDoc",           T::Codigo,     20},
        {K::txtParcelas,        "Parcela",            2, "Parcela",          T::Codigo,      8},
        {K::mskVencimento,      "Data Venc.",         2, "DtVencimento",     T::Data,       10},
        {K::txtAmortiza,        "Amortização",        2, "Amortizacao",      T::Valor,      20},
        {K::txtNaoContemplado,  "Qtde. não Contemp.", 2, "QtdeNaoContemp",   T::Contagem,    3},
        {K::mskEmis,            "Dt. Emissão",        2, "DtEmissao",        T::Data,       10},
        {K::txtLocalAssembleia, "Local",              2, "LocAssembleia",    T::Codigo,     80},

        // "Dados Gerais": tabConsorcio3, an amount and its percentage a row.
        {K::mskContribVal,  "Contribuição",             3, "ContribVal",   T::Valor,      20},
        {K::mskContribPerc, "Contribuição (%)",         3, "ContribPerc",  T::Percentual,  6},
        {K::mskFundoVal,    "Fundo Reserva",            3, "FundoValor",   T::Valor,      20},
        {K::mskFundoPerc,   "Fundo Reserva (%)",        3, "FundoPerc",    T::Percentual,  6},
        {K::mskTaxaVal,     "Tx. Administrativa",       3, "TxAdmVal",     T::Valor,      20},
        {K::mskTaxaPerc,    "Tx. Administrativa (%)",   3, "TxAdmPerc",    T::Percentual,  6},
        {K::mskSeguroVal,   "Seguro",                   3, "SeguroVal",    T::Valor,      20},
        {K::mskSeguroPerc,  "Seguro (%)",               3, "SeguroPerc",   T::Percentual,  6},
        {K::mskDifVal,      "Dif. Parcela",             3, "DifParcVal",   T::Valor,      20},
        {K::mskDifPerc,     "Dif. Parcela (%)",         3, "DifParcPerc",  T::Percentual,  6},
        {K::mskReajVal,     "Reaj. Sld. Caixa",         3, "ReajVal",      T::Valor,      20},
        {K::mskReajPerc,    "Reaj. Sld. Caixa (%)",     3, "ReajPerc",     T::Percentual,  6},
        {K::mslTotPagVal,   "Total à Pagar",            3, "TotalVal",     T::Valor,      20},
        {K::msktotPerc,     "Total à Pagar (%)",        3, "TotalPerc",    T::Percentual,  6},
        {K::mslAcresVal,    "Outros Acresc.",           3, "OutrosVal",    T::Valor,      20},
        {K::mskAcresPerc,   "Outros Acresc. (%)",       3, "OutrosPerc",   T::Percentual,  6},
        {K::mskDeducVal,    "Outras Deduc.",            3, "DeducoesVal",  T::Valor,      20},
        {K::mskDeducPerc,   "Outras Deduc. (%)",        3, "DeducoesPerc", T::Percentual,  6},
        {K::mskJurosVal,    "Juros/Multa",              3, "JurosVal",     T::Valor,      20},
        {K::mskJurosPerc,   "Juros/Multa (%)",          3, "JurosPerc",    T::Percentual,  6},
        {K::mskValor,       "Vlr. Cobrado",             3, "ValCobrado",   T::Valor,      20},
        {K::mskValorPerc,   "Vlr. Cobrado (%)",         3, "ValPerc",      T::Percentual,  6},

        // "Demonstrativos": tabConsorcio4, left column then right column.
        {K::mskDispCaixa,  "Disp. em caixa",   4, "DispCaixa",        T::Valor, 20},
        {K::mskDepBanco,   "Dep. Banco",       4, "DepBanco",         T::Valor, 20},
        {K::mskFinanc,     "Aplica. Financ.",  4, "AplFinanceira",    T::Valor, 20},
        {K::mskChequeCobr, "Cheques Cobr.",    4, "ChequeCobr",       T::Valor, 20},
        {K::mskBens,       "Aquis. Bens",      4, "RecAquisBens",     T::Valor, 20},
        {K::mskTxAdm,      "Tx. Adm.",         4, "TaxaAdm",          T::Valor, 20},
        {K::mskFundoRes,   "Fundo res.",       4, "FundoReserva",     T::Valor, 20, true},
        {K::mskCustasJdc,  "Custas Judiciais", 4, "CustJudiciais",    T::Valor, 20},
        {K::mskReemb,      "Reembolso",        4, "Reembolso",        T::Valor, 20},
        {K::mskOutros,     "Outros",           4, "Outros",           T::Valor, 20},
        {K::mskPremios,    "Prêmios",          4, "PremioSeguro",     T::Valor, 20},
        {K::mskMultaJuros, "Multa e Juros",    4, "MultaJuros",       T::Valor, 20},
        {K::mskrendAplic,  "Rend. Aplic.",     4, "RendimentoFinanc", T::Valor, 20},

        // "Demonstrativos 2": tabConsorcio5, left column then right column.
        {K::mskAqBens,      "Aquisição de Bens",       5, "RecBens",     T::Valor, 20},
        {K::mskTaxa,        "Taxa de Administração",   5, "RecTaxa",     T::Valor, 20},
        {K::mskJurosMulta,  "Multa e juros",           5, "RecMulta",    T::Valor, 20},
        {K::mskPremioSeg,   "Prêmios de seguro",       5, "RecPremio",   T::Valor, 20},
        {K::mskJuiz,        "Custas judiciais",        5, "RecCustas",   T::Valor, 20},
        {K::mskDeslig,      "Devolução Cons. Deslig.", 5, "RecDevol",    T::Valor, 20},
        {K::mskCobra,       "Cheque Cob.",             5, "RecCheques",  T::Valor, 20, true},
        {K::mskRegContr,    "Desp. reg. contrato",     5, "RecDesp",     T::Valor, 20},
        {K::mskRenPago,     "Rend. Pagos",             5, "RecRend",     T::Valor, 20},
        {K::mskrecOutros,   "Outros",                  5, "RecOutros",   T::Valor, 20},
        {K::mskAplicFinanc, "Aplic. Financ.",          5, "RecAplFinac", T::Valor, 20},
        {K::mskRecDisp,     "Dispon. em caixa",        5, "RecCaixa",    T::Valor, 20},
        {K::mskRecDep,      "Dep. Bancário",           5, "RecDepBanco", T::Valor, 20},
    };
    // clang-format on
    return campos;
}

QList<const Campo *> CamposDaPagina(int pagina)
{
    QList<const Campo *> l;
    // Filters by page through PaginaDaTabela and keeps table order. For example, page 1 collects
    // the 27 rows of tables 1 and 2 together, while page 0 or any page beyond 4 gives an empty
    // list.
    for (const Campo &c : Campos())
        if (PaginaDaTabela(c.tabela) == pagina)
            l << &c;
    return l;
}

const Campo *CampoDaCaixa(Caixa caixa)
{
    // Linear search in which the first matching row wins. Caixa::Nenhuma appears in no row, so it
    // gives nullptr.
    for (const Campo &c : Campos())
        if (c.caixa == caixa)
            return &c;
    return nullptr;
}

// Tables 1 and 2 share page 1; from table 3 on, the page is one less, so table 5 maps to page 4.
// Any value of 2 or below, zero and negatives included, maps to page 1.
int PaginaDaTabela(int tabela) { return tabela <= 2 ? kBemCotas : tabela - 1; }

QList<int> TabelasDaPagina(int pagina)
{
    // Page 1 writes table 1 then table 2. Pages 2 to 4 write their single table (page 3 writes
    // table 4), and any other page writes nothing.
    if (pagina == kBemCotas)
        return {1, 2};
    if (pagina >= kDadosGerais && pagina <= kDemonstrativos2)
        return {pagina + 1};
    return {};
}

const modelos::Modelo &ModeloConsorcio()
{
    // The lookup and its check run once, on the first call, as a function-local static initialised
    // under the language's once-only rule. Q_ASSERT checks the page kind and the five tables in
    // debug builds only.
    static const modelos::Modelo *const modelo = [] {
        const modelos::Modelo *m = modelos::ModeloDoCodigo(14);
        Q_ASSERT(m && m->pagina == modelos::Pagina::Consorcio && m->tabelas.size() == 5);
        return m;
    }();
    return *modelo;
}

// Percentages take 3 whole digits and any other kind 13. Both take kDigitosDecimais (2) after the
// comma.
int DigitosInteiros(Tipo tipo) { return tipo == Tipo::Percentual ? 3 : 13; }

QString TextoDaColuna(const Campo &campo, const QVariant &valor)
{
    // A Null column gives empty text for every kind before any conversion is tried.
    if (valor.isNull())
        return QString();
    switch (campo.tipo) {
    case Tipo::Codigo: {
        QString t = dados::texto(valor);
        // Only trailing blanks go, so "  ABC  " shows as "  ABC". The single blank an empty Codigo
        // is saved as reads back as "".
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    }
    case Tipo::Contagem:
    // Counts and hours are trimmed at both ends, so " 12 " shows as "12".
    case Tipo::Hora: return dados::texto(valor).trimmed();
    // The amount is read as whole centavos and printed without thousands separators, in the form
    // 1234,56.
    case Tipo::Valor: return FormataValor(dados::centavos(valor), EstiloValor::SemMilhares);
    case Tipo::Percentual: return FormataPercentual(dados::percentual(valor));
    case Tipo::Data: {
        const QDate d = dados::data(valor);
        // A value that gives no valid QDate shows as empty, just as Null does.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    }
    // Reached only when tipo holds a value outside the listed cases.
    return QString();
}

} // namespace praxo::consorcio
