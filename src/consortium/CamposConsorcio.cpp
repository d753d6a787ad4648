/*
 * Holds the consortium field table and the lookups built on it. Each entry ties a box name to its
 * label, the table (1 to 5) that holds its column, the column name, a kind, a maximum length and,
 * for some entries, an Enter target. Tables 1 and 2 both feed the "Bem e Cotas" page, and tables 3
 * to 5 each feed one page, so PaginaDaTabela and TabelasDaPagina convert between the two
 * numberings. ModeloConsorcio resolves the model of code 14 once, and NomeTabela takes table names
 * from it. TextoDaColuna turns a stored column value into the text a box of the entry's kind
 * shows.
 */
#include "consortium/CamposConsorcio.h"

#include "shared/Banco.h"
#include "shared/Dinheiro.h"

namespace praxo::consorcio {

// Built once, on the first call, as a function-local static, so the returned reference and the
// Campo pointers handed out by CamposDaPagina and CampoDaCaixa stay valid for the program's life.
// The third value is the table, not the page. The entry order is the order the window uses for its
// tab chain, so txtProzAssembleia, txtHora and mskDataProx (table 1) come after the table 2 boxes.
// Only mskFundoRes and mskCobra carry the seventh value, an Enter target.
const std::vector<Campo> &Campos()
{
    using T = Tipo;
    // clang-format off
    static const std::vector<Campo> campos = {
        // "Bem e Cotas": tabConsorcio1 (the good and the next assembly) and tabConsorcio2.
        {"txtGrupo",           "Grupo",              1, "Grupo",            T::Codigo,     10},
        {"txtCota",            "Cota",               1, "CotaConsorcio",    T::Codigo,     10},
        {"txtPrazo",           "Prazo",              1, "PrazoCons",        T::Codigo,     20},
        {"txtBem",             "Bem",                1, "BemObjeto",        T::Codigo,     30},
        {"mskVrBem",           "Valor",              1, "ValorBem",         T::Valor,      20},
        {"txtQtdeEntregue",    "Qtde.",              1, "BensEntregues",    T::Contagem,    3},
        {"txtQtdeDistribuido", "Distr.",             1, "BensDistribuidos", T::Contagem,    3},
        {"mskDtUltima",        "Últ. Assemb.",       2, "DtultAssemb",      T::Data,       10},
        {"txtCotas1",          "Cotas Sorteadas",    2, "CotasSorteadas1",  T::Codigo,      8},
        {"txtCotas2",          "Cotas Sorteadas (segunda)", 2, "CotasSorteadas2", T::Codigo, 8},
        {"TXTnUMaTIVOS",       "Núm. Ativos",        2, "NumAtivos",        T::Contagem,    3},
        {"txtComtemplados",    "Contemplados",       2, "NumComtemplados",  T::Contagem,    3},
        {"txtExcluidos",       "Excluídos",          2, "NumExcluidos",     T::Contagem,    3},
        {"txtQuitados",        "Quitados",           2, "NumQuitados",      T::Contagem,    3},
        {"txtNComtemplados",   "Núm. ñ. Contemp.",   2, "NumnaoComtem",     T::Contagem,    3},
        {"txtPrestacoes",      "Qtde. Prestações",   2, "QtdePrest",        T::Contagem,    3},
        {"txtCotasCanc",       "Cotas Canceladas",   2, "CotasCanc",        T::Codigo,      8},
        {"txtProzAssembleia",  "Próx. Assembléia",   1, "ProxAssembleia",   T::Contagem,    3},
        {"txtHora",            "Hora da Assembléia", 1, "Horario",          T::Hora,        4},
        {"mskDataProx",        "Data da Assembléia", 1, "Data",             T::Data,       10},
        {"txtNumDoc",          "Núm. Documento",     2, "NumDoc",           T::Codigo,     20},
        {"txtParcelas",        "Parcela",            2, "Parcela",          T::Codigo,      8},
        {"mskVencimento",      "Data Venc.",         2, "DtVencimento",     T::Data,       10},
        {"txtAmortiza",        "Amortização",        2, "Amortizacao",      T::Valor,      20},
        {"txtNaoContemplado",  "Qtde. não Contemp.", 2, "QtdeNaoContemp",   T::Contagem,    3},
        {"mskEmis",            "Dt. Emissão",        2, "DtEmissao",        T::Data,       10},
        {"txtLocalAssembleia", "Local",              2, "LocAssembleia",    T::Codigo,     80},

        // "Dados Gerais": tabConsorcio3, an amount and its percentage a row.
        {"mskContribVal",  "Contribuição",             3, "ContribVal",   T::Valor,      20},
        {"mskContribPerc", "Contribuição (%)",         3, "ContribPerc",  T::Percentual,  6},
        {"mskFundoVal",    "Fundo Reserva",            3, "FundoValor",   T::Valor,      20},
        {"mskFundoPerc",   "Fundo Reserva (%)",        3, "FundoPerc",    T::Percentual,  6},
        {"mskTaxaVal",     "Tx. Administrativa",       3, "TxAdmVal",     T::Valor,      20},
        {"mskTaxaPerc",    "Tx. Administrativa (%)",   3, "TxAdmPerc",    T::Percentual,  6},
        {"mskSeguroVal",   "Seguro",                   3, "SeguroVal",    T::Valor,      20},
        {"mskSeguroPerc",  "Seguro (%)",               3, "SeguroPerc",   T::Percentual,  6},
        {"mskDifVal",      "Dif. Parcela",             3, "DifParcVal",   T::Valor,      20},
        {"mskDifPerc",     "Dif. Parcela (%)",         3, "DifParcPerc",  T::Percentual,  6},
        {"mskReajVal",     "Reaj. Sld. Caixa",         3, "ReajVal",      T::Valor,      20},
        {"mskReajPerc",    "Reaj. Sld. Caixa (%)",     3, "ReajPerc",     T::Percentual,  6},
        {"mslTotPagVal",   "Total à Pagar",            3, "TotalVal",     T::Valor,      20},
        {"msktotPerc",     "Total à Pagar (%)",        3, "TotalPerc",    T::Percentual,  6},
        {"mslAcresVal",    "Outros Acresc.",           3, "OutrosVal",    T::Valor,      20},
        {"mskAcresPerc",   "Outros Acresc. (%)",       3, "OutrosPerc",   T::Percentual,  6},
        {"mskDeducVal",    "Outras Deduc.",            3, "DeducoesVal",  T::Valor,      20},
        {"mskDeducPerc",   "Outras Deduc. (%)",        3, "DeducoesPerc", T::Percentual,  6},
        {"mskJurosVal",    "Juros/Multa",              3, "JurosVal",     T::Valor,      20},
        {"mskJurosPerc",   "Juros/Multa (%)",          3, "JurosPerc",    T::Percentual,  6},
        {"mskValor",       "Vlr. Cobrado",             3, "ValCobrado",   T::Valor,      20},
        {"mskValorPerc",   "Vlr. Cobrado (%)",         3, "ValPerc",      T::Percentual,  6},

        // "Demonstrativos": tabConsorcio4, left column then right column.
        {"mskDispCaixa",  "Disp. em caixa",   4, "DispCaixa",        T::Valor, 20},
        {"mskDepBanco",   "Dep. Banco",       4, "DepBanco",         T::Valor, 20},
        {"mskFinanc",     "Aplica. Financ.",  4, "AplFinanceira",    T::Valor, 20},
        {"mskChequeCobr", "Cheques Cobr.",    4, "ChequeCobr",       T::Valor, 20},
        {"mskBens",       "Aquis. Bens",      4, "RecAquisBens",     T::Valor, 20},
        {"mskTxAdm",      "Tx. Adm.",         4, "TaxaAdm",          T::Valor, 20},
        {"mskFundoRes",   "Fundo res.",       4, "FundoReserva",     T::Valor, 20, "cmdGravar"},
        {"mskCustasJdc",  "Custas Judiciais", 4, "CustJudiciais",    T::Valor, 20},
        {"mskReemb",      "Reembolso",        4, "Reembolso",        T::Valor, 20},
        {"mskOutros",     "Outros",           4, "Outros",           T::Valor, 20},
        {"mskPremios",    "Prêmios",          4, "PremioSeguro",     T::Valor, 20},
        {"mskMultaJuros", "Multa e Juros",    4, "MultaJuros",       T::Valor, 20},
        {"mskrendAplic",  "Rend. Aplic.",     4, "RendimentoFinanc", T::Valor, 20},

        // "Demonstrativos 2": tabConsorcio5, left column then right column.
        {"mskAqBens",      "Aquisição de Bens",       5, "RecBens",     T::Valor, 20},
        {"mskTaxa",        "Taxa de Administração",   5, "RecTaxa",     T::Valor, 20},
        {"mskJurosMulta",  "Multa e juros",           5, "RecMulta",    T::Valor, 20},
        {"mskPremioSeg",   "Prêmios de seguro",       5, "RecPremio",   T::Valor, 20},
        {"mskJuiz",        "Custas judiciais",        5, "RecCustas",   T::Valor, 20},
        {"mskDeslig",      "Devolução Cons. Deslig.", 5, "RecDevol",    T::Valor, 20},
        {"mskCobra",       "Cheque Cob.",             5, "RecCheques",  T::Valor, 20, "cmdGravar"},
        {"mskRegContr",    "Desp. reg. contrato",     5, "RecDesp",     T::Valor, 20},
        {"mskRenPago",     "Rend. Pagos",             5, "RecRend",     T::Valor, 20},
        {"mskrecOutros",   "Outros",                  5, "RecOutros",   T::Valor, 20},
        {"mskAplicFinanc", "Aplic. Financ.",          5, "RecAplFinac", T::Valor, 20},
        {"mskRecDisp",     "Dispon. em caixa",        5, "RecCaixa",    T::Valor, 20},
        {"mskRecDep",      "Dep. Bancário",           5, "RecDepBanco", T::Valor, 20},
    };
    // clang-format on
    return campos;
}

// Keeps the table's order. For the "Bem e Cotas" page, the entries of tables 1 and 2 therefore
// come interleaved as listed, not grouped by table.
QList<const Campo *> CamposDaPagina(int pagina)
{
    QList<const Campo *> l;
    for (const Campo &c : Campos())
        if (PaginaDaTabela(c.tabela) == pagina)
            l << &c;
    return l;
}

// Linear search by exact, case-sensitive name that returns the first match, or nullptr when no
// entry has that name. For example, "txtNumAtivos" finds nothing because the entry is spelled
// "TXTnUMaTIVOS".
const Campo *CampoDaCaixa(const QString &caixa)
{
    for (const Campo &c : Campos())
        if (caixa == QLatin1String(c.caixa))
            return &c;
    return nullptr;
}

// Any table number of 2 or less gives kBemCotas, including 0 or a negative number. A higher table
// gives its number minus one, so table 3 maps to 2 and table 5 to 4, which is the inverse of
// TabelasDaPagina's pagina + 1.
int PaginaDaTabela(int tabela) { return tabela <= 2 ? kBemCotas : tabela - 1; }

// kBemCotas reads tables 1 and 2, and each later data page reads the single table numbered one
// above it. Any other page, such as kTitulos, gets an empty list.
QList<int> TabelasDaPagina(int pagina)
{
    if (pagina == kBemCotas)
        return {1, 2};
    if (pagina >= kDadosGerais && pagina <= kDemonstrativos2)
        return {pagina + 1};
    return {};
}

const modelos::Modelo &ModeloConsorcio()
{
    // The lambda runs once, on the first call, and C++ guarantees thread-safe initialisation of a
    // function-local static. In debug builds, the assertion checks that code 14 gives a
    // consortium-page model with exactly five tables, matching tables 1 to 5 of the field table.
    static const modelos::Modelo *const modelo = [] {
        const modelos::Modelo *m = modelos::ModeloDoCodigo(14);
        Q_ASSERT(m && m->pagina == modelos::Pagina::Consorcio && m->tabelas.size() == 5);
        return m;
    }();
    return *modelo;
}

QString NomeTabela(int tabela)
{
    Q_ASSERT(tabela >= 1 && tabela <= 5);
    // Table numbers are 1-based and the model's list is 0-based, so table 3 reads entry 2.
    return ModeloConsorcio().tabelas.at(tabela - 1)->nome;
}

// The integer digits the key filter of Valor and Percentual boxes allows: 3 for a percentage, 13
// for any other kind.
int DigitosInteiros(Tipo tipo) { return tipo == Tipo::Percentual ? 3 : 13; }

QString TextoDaColuna(const Campo &campo, const QVariant &valor)
{
    // A null column gives an empty string, which CarregaTitulo takes as "leave the box cleared".
    if (valor.isNull())
        return QString();
    switch (campo.tipo) {
    // A code keeps its leading blanks and loses only its trailing ones, so "  A12   " becomes "
    // A12". Counts and hours, below, are trimmed on both sides.
    case Tipo::Codigo: {
        QString t = db::texto(valor);
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    }
    case Tipo::Contagem:
    case Tipo::Hora:
        return db::texto(valor).trimmed();
    case Tipo::Valor:
        // Amounts are read as centavos and written without thousands separators. The amortization
        // box adds its separators only after the clerk leaves it.
        return FormataValor(db::centavos(valor), EstiloValor::SemMilhares);
    case Tipo::Percentual:
        // The stored percentage is read as a double and goes through Percentual before formatting.
        return FormataPercentual(Percentual::doReal(valor.toDouble()));
    case Tipo::Data: {
        const QDate d = db::data(valor);
        // A date that does not parse gives an empty string, so the box keeps its cleared state
        // instead of showing a wrong date.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    }
    // Reached only for a Tipo value outside the cases above.
    return QString();
}

} // namespace praxo::consorcio
