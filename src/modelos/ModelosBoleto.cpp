/*
 * Builds the table of boleto models once and answers lookups over it. montaModelos lists each
 * model positionally with its tables, its Y records (built by the y helpers, which pair each
 * record field with a conversion) and its composed records. Modelos runs that list the first time
 * it is called, attaches each page's validator and keeps the result in a function-local static, so
 * the pointers that ModeloDoCodigo and ModelosEspeciais hand out stay valid for the program's
 * life. Every other lookup walks that one list in its order.
 */
#include "modelos/ModelosBoleto.h"

#include "modelos/RegrasModelos.h"

namespace praxo::modelos {

namespace {

using C = Conversao;

// ---- Y records from one row --------------------------------------------------------------------

QList<ColunaY> colunasY(std::initializer_list<std::pair<const char *, Conversao>> l)
{
    // Keeps the initializer's order, which is the order the Y record's fields are written in.
    QList<ColunaY> c;
    for (const auto &[campo, conversao] : l)
        c.append({QString::fromLatin1(campo), conversao});
    return c;
}

RegistroYTabela yCondominio()
{
    // Positional: layout, table, sub-record 1, codigoDaLinha false (the Y code comes from the
    // model), then the fields in order.
    return {LayoutY::Condominio, &ColunasCondominio(), 1, false,
            colunasY({{"NomCondominio", C::Texto},
                      {"DDD", C::Numero},
                      {"Fone", C::NumeroCortado10},
                      {"CNPJ", C::Numero},
                      {"NomePredio", C::Texto},
                      {"Unidade", C::Texto},
                      {"Recibo", C::Texto},
                      {"NomeSacado", C::NomeSacado}})};
}

RegistroYTabela yEscola()
{
    // Only NomeAluno loses its outer blanks; the phone keeps at most its first ten digits.
    return {LayoutY::Escola, &ColunasEscolas(), 1, false,
            colunasY({{"NomeAluno", C::TextoAparado},
                      {"Matricula", C::Texto},
                      {"DtAvalicao", C::Data},
                      {"AtividadeFisica", C::Texto},
                      {"Obs1", C::Texto},
                      {"Obs2", C::Texto},
                      {"Obs3", C::Texto},
                      {"DDD", C::Numero},
                      {"Fone", C::NumeroCortado10}})};
}

RegistroYTabela yImobiliaria()
{
    return {LayoutY::Imobiliaria, &ColunasImobiliaria(), 1, false,
            colunasY({{"NomLocador", C::Texto}, {"NomeSacado", C::NomeSacado}, {"CPFCNPJSacado", C::CPFCNPJSacado}})};
}

// The invoice and the invoice-like document share the table; the row says which.
RegistroYTabela yNotaFiscal()
{
    // codigoDaLinha is true because models 13 and 18 both use this table; GravaModelo stores the
    // model's code in TipoReg, and that column gives the Y code.
    return {LayoutY::NotaFiscal, &ColunasNota(), 1, true,
            colunasY({{"NumFatura", C::Texto},
                      {"CodNota", C::Texto},
                      {"InsMunicipal", C::Texto},
                      {"PracaPgto", C::Texto},
                      {"InscEstadual", C::Texto},
                      {"ValorNota", C::Centavos},
                      {"ddd", C::Numero},
                      {"Cliente", C::Numero},
                      {"CodSacado", C::CodigoSacado}})};
}

RegistroYTabela ySeguro()
{
    return {LayoutY::Seguro, &ColunasSeguros(), 1, false,
            colunasY({{"CodContrato", C::Texto},
                      {"DtInscricao", C::Data},
                      {"ValorSeguro", C::Centavos},
                      {"Validade", C::Texto},
                      {"Plano", C::Texto},
                      {"Cobertura", C::Texto},
                      {"DtVencimento", C::Data},
                      {"QtdeBens", C::Numero}})};
}

QList<RegistroYTabela> yConsorcio()
{
    // Sub-records 1 and 2 list their fields by hand, each with its own conversion.
    QList<RegistroYTabela> r = {
        {LayoutY::Consorcio1, &ColunasConsorcio(1), 1, false,
         colunasY({{"Grupo", C::Texto},
                   {"CotaConsorcio", C::Texto},
                   {"PrazoCons", C::Texto},
                   {"BemObjeto", C::Texto},
                   {"ValorBem", C::Centavos},
                   {"BensEntregues", C::Numero},
                   {"BensDistribuidos", C::Numero},
                   {"BensNDistr", C::Numero},
                   {"ProxAssembleia", C::Numero},
                   {"Horario", C::Numero},
                   {"Data", C::Data},
                   {"NomeSacado", C::NomeSacado}})},
        {LayoutY::Consorcio2, &ColunasConsorcio(2), 2, false,
         colunasY({{"LocAssembleia", C::Texto},
                   {"NumAtivos", C::Numero},
                   {"NumExcluidos", C::Numero},
                   {"NumQuitados", C::Numero},
                   {"NumComtemplados", C::Numero},
                   {"NumnaoComtem", C::Numero},
                   {"DtultAssemb", C::Data},
                   {"CotasSorteadas1", C::Texto},
                   {"CotasSorteadas2", C::Texto},
                   {"QtdePrest", C::Numero},
                   {"CotasCanc", C::TextoAparado},
                   {"Parcela", C::Texto},
                   {"DtVencimento", C::Data},
                   {"Amortizacao", C::Centavos},
                   {"QtdeNaoContemp", C::Numero},
                   {"DtEmissao", C::Data},
                   {"NumDoc", C::Texto}})},
    };
    // 3 to 5: every column, amounts in cents, percentages × 100.
    const LayoutY layouts[] = {LayoutY::Consorcio3, LayoutY::Consorcio4, LayoutY::Consorcio5};
    // Sub-records 3 to 5 take every column ColunasDeDados gives, choosing by name: a column ending
    // in "Perc" becomes Percentual, any other Centavos. layouts[sub - 3] maps sub 3 to Consorcio3
    // and 5 to Consorcio5.
    for (int sub = 3; sub <= 5; ++sub) {
        const TabelaModelo &tabela = ColunasConsorcio(sub);
        RegistroYTabela y{layouts[sub - 3], &tabela, sub, false, {}};
        for (const QString &coluna : ColunasDeDados(tabela))
            y.colunas.append({coluna, coluna.endsWith(QLatin1String("Perc")) ? C::Percentual : C::Centavos});
        r.append(y);
    }
    return r;
}

QList<Modelo> montaModelos()
{
    using I = Impressao;
    using P = Pagina;
    using RC = RegistroComposto;
    // The first table of each list is the one CarregaModelo reads as the title's main row.
    const QList<const TabelaModelo *> consorcio = {&ColunasConsorcio(1), &ColunasConsorcio(2), &ColunasConsorcio(3),
                                                   &ColunasConsorcio(4), &ColunasConsorcio(5)};
    // Models 13 and 18 share this list and the same Y record.
    const QList<const TabelaModelo *> nota = {&ColunasNota(), &ColunasProdutos()};
    const QList<const TabelaModelo *> seguro = {&ColunasSeguros(), &ColunasCarencias(), &ColunasBeneficiarios()};
    // Each entry is positional: code, title-window name, special-models item, entregaRestrita,
    // Impressao, Pagina, tables, Y records, composed records. An empty item (02, 10, 11, 14) keeps
    // the model out of ModelosEspeciais, and a non-Padrao Impressao (10, 11) makes mensagensNoMenu
    // true.
    return {
        {QStringLiteral("02"), QStringLiteral("02-Padrão TALVO"), {}, false, I::Padrao, P::Nenhuma, {}, {}, {}},
        {QStringLiteral("10"),
         QStringLiteral("10-Mod. Genérico TALVO"),
         {},
         false,
         I::Generico10,
         P::Nenhuma,
         {},
         {},
         {RC::Generico}},
        {QStringLiteral("11"),
         QStringLiteral("11-Mod. Genérico TALVO"),
         {},
         false,
         I::Generico11,
         P::Nenhuma,
         {},
         {},
         {RC::Generico}},
        {QStringLiteral("12"),
         QStringLiteral("12-Condomínios"),
         QStringLiteral("12-Condomínios"),
         true,
         I::Padrao,
         P::Condominio,
         {&ColunasCondominio()},
         {yCondominio()},
         {}},
        {QStringLiteral("13"),
         QStringLiteral("13-Nota Fiscal"),
         QStringLiteral("13-Nota Fiscal"),
         true,
         I::Padrao,
         P::NotaFiscal,
         nota,
         {yNotaFiscal()},
         {RC::Produtos}},
        {QStringLiteral("14"),
         QStringLiteral("14-Consórcio"),
         {},
         true,
         I::Padrao,
         P::Consorcio,
         consorcio,
         yConsorcio(),
         {}},
        {QStringLiteral("18"),
         QStringLiteral("18-Similar a NF"),
         QStringLiteral("18-Similar a NF"),
         true,
         I::Padrao,
         P::NotaFiscal,
         nota,
         {yNotaFiscal()},
         {RC::Produtos}},
        {QStringLiteral("19"),
         QStringLiteral("19-Seguradora"),
         QStringLiteral("19-Seguradora"),
         true,
         I::Padrao,
         P::Seguro,
         seguro,
         {ySeguro()},
         {RC::Carencias, RC::Beneficiarios}},
        {QStringLiteral("21"),
         QStringLiteral("21-Escolas"),
         QStringLiteral("21-Escolas"),
         true,
         I::Padrao,
         P::Escola,
         {&ColunasEscolas()},
         {yEscola()},
         {}},
        {QStringLiteral("22"),
         QStringLiteral("22-Imobiliárias"),
         QStringLiteral("22-Imobiliária"),
         true,
         I::Padrao,
         P::Imobiliaria,
         {&ColunasImobiliaria()},
         {yImobiliaria()},
         {}},
    };
}

} // namespace

// ---- models ---------------------------------------------------------------------------------------

const QList<Modelo> &Modelos()
{
    // The lambda runs only on the first call; the validator is looked up from the page here, after
    // the list exists.
    static const QList<Modelo> m = [] {
        QList<Modelo> l = montaModelos();
        for (Modelo &modelo : l)
            modelo.validador = ValidadorDaPagina(modelo.pagina);
        return l;
    }();
    return m;
}

const Modelo *ModeloDoCodigo(QStringView codigo)
{
    // Outer blanks are dropped, then the match is exact: " 12 " finds model 12, but "012" or "2"
    // find nothing.
    const QStringView c = codigo.trimmed();
    for (const Modelo &m : Modelos())
        if (m.codigo == c)
            return &m;
    return nullptr;
}

const Modelo *ModeloDoCodigo(int codigo)
{
    // Only 0 to 99 fit the two-digit codes; 2 becomes "02" and 12 stays "12", while 100 would have
    // become "100".
    if (codigo < 0 || codigo > 99)
        return nullptr;
    return ModeloDoCodigo(QString::number(codigo).rightJustified(2, u'0'));
}

QList<const Modelo *> ModelosEspeciais()
{
    QList<const Modelo *> l;
    // Keeps the models with a non-empty itemEspeciais, which in montaModelos are 12, 13, 18, 19,
    // 21 and 22.
    for (const Modelo &m : Modelos())
        if (!m.itemEspeciais.isEmpty())
            l << &m;
    return l;
}

QStringList NomesModelos()
{
    // In list order, so an index into the title window's list is an index into Modelos().
    QStringList n;
    for (const Modelo &m : Modelos())
        n << m.nome;
    return n;
}

} // namespace praxo::modelos
