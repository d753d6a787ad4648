#include "esquema/Esquema.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Senhas.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/RepositorioAtividade.h"
#include "dados/RepositorioCodigos.h"
#include "dados/RepositorioUF.h"
#include "dados/TabelaUsuarios.h"
#include "esquema/ConsultasEsquema.h"
#include "modelos/ModelosBoleto.h"
#include "remessa/RepositorioRemessa.h"
#include "retorno/ConsultasRetorno.h"
#include "retorno/RepositorioRetorno.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

// Storage rules:
//  - Yes/No columns hold 0/1 (INTEGER); dates are ISO text (yyyy-MM-dd); amounts REAL.
//  - Codes that the program writes sometimes padded with blanks and sometimes bare
//    compare with COLLATE RTRIM (trailing blanks ignored); user ids with NOCASE.
//  - Cedente numbers are never reused (AUTOINCREMENT).

namespace praxo::esquema {

namespace {
using B = Base;
} // namespace

const std::vector<Tabela> &tabelas()
{
    using dados::TabelaFixa;
    static const std::vector<Tabela> t = [] {
        std::vector<Tabela> v = {
            // ------------------------------------------------------------ principal
            {B::Principal, dados::ColunasUsuario()},
            {B::Principal, dados::ColunasAtividade()},
            {B::Principal, dados::ColunasDescricaoAtividade()},

            // ------------------------------------------------------------ main: cedentes
            {B::Banco, cedentes::ColunasCedente()},
            {B::Banco, cedentes::ColunasParametros()},

            // ------------------------------------------------------------ main: payers
            {B::Banco, sacados::ColunasSacado(), 0, Producao::EsvaziaSemBase},
            {B::Banco, sacados::ColunasGrupo()},
            {B::Banco, sacados::ColunasAvalista()},

            // ------------------------------------------------------------ main: titles
            {B::Banco, titulos::ColunasTitulo(), 0, Producao::EsvaziaSemBase},

            // ------------------------------------------------------------ main: remittance and return
            {B::Banco, remessa::ColunasRemessa(), 0, Producao::Esvazia},
            {B::Banco, retorno::ColunasRetorno(), 0, Producao::Esvazia},
            {B::Banco, retorno::ColunasExtrato(), 1},

            // ------------------------------------------------------------ main: payer bank and requests
            {B::Banco, solicitacoes::ColunasBanco(), 0, Producao::EsvaziaSemBase},
            {B::Banco, solicitacoes::ColunasMembro(), 0, Producao::Esvazia},
            {B::Banco, solicitacoes::ColunasSolicita(), 0, Producao::EsvaziaSemBase},
            {B::Banco, solicitacoes::ColunasSolBanco(), 1, Producao::EsvaziaSemBase},

            // ------------------------------------------------------------ main: messages and fixed tables
            {B::Banco, dados::ColunasMensagens(), 1},
            {B::Banco, dados::ColunasLocalPagamento()},
            {B::Banco, dados::ColunasUF()},
            {B::Banco, dados::ColunasTabela(TabelaFixa::Especie)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::Moeda)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::FormaData)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::Entrega)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::OcoRetorno)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::OcoRemessa)},
            {B::Banco, dados::ColunasTabela(TabelaFixa::RejRetorno)},
        };
        // The special boleto models' tables, as their registry declares them: keyed by
        // cedente and seu número (trailing blanks not significant).
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            v.push_back({B::Banco, *tabela, 0, Producao::Esvazia});
        return v;
    }();
    return t;
}

namespace {

std::vector<QVariantList> pares(std::initializer_list<std::pair<const char *, const char *>> lista)
{
    std::vector<QVariantList> v;
    for (const auto &[a, b] : lista)
        v.push_back({QString::fromUtf8(a), QString::fromUtf8(b)});
    return v;
}

} // namespace

const std::vector<Linhas> &linhasIniciais()
{
    using dados::TabelaFixa;
    static const std::vector<Linhas> l = {
        {B::Banco, dados::ColunasTabela(TabelaFixa::Especie).tabela(),
         dados::ColunasTabela(TabelaFixa::Especie).nomes(),
         pares({{"01", "CH - Cheque"},
                {"02", "DM - Duplicata Mercantil"},
                {"03", "DMI - Duplicata Mercantil p/ Indicação"},
                {"04", "DS - Duplicata de Serviço"},
                {"05", "DSI - Duplicata de Serviço p/ Indicação"},
                {"06", "DR - Duplicata Rural"},
                {"07", "LC - Letra de Câmbio"},
                {"08", "NCC - Nota de Crédito Comercial"},
                {"09", "NCE - Nota de Crédito a Exportação"},
                {"10", "NCI - Nota de Crédito Industrial"},
                {"11", "NCR - Nota de Crédito Rural"},
                {"12", "NP - Nota Promissória"},
                {"13", "NPR - Nota Promissória Rural"},
                {"14", "TM - Triplicata Mercantil"},
                {"15", "TS - Triplicata de Serviço"},
                {"16", "NS - Nota de Seguro"},
                {"17", "RC - Recibo"},
                {"18", "FAT - Fatura"},
                {"19", "ND - Nota de Débito"},
                {"20", "AP - Apólice de Seguro"},
                {"21", "ME - Mensalidade Escolar"},
                {"22", "PC - Parcela de Consórcio"},
                {"23", "NF - Nota Fiscal"},
                {"24", "DD - Documento de Dívida"},
                {"99", "OU - Outros"}})},
        {B::Banco, dados::ColunasTabela(TabelaFixa::Moeda).tabela(), dados::ColunasTabela(TabelaFixa::Moeda).nomes(),
         pares({{"02", "Dólar Americano Comercial"},
                {"03", "Dólar Americano Turismo"},
                {"04", "ITRD"},
                {"05", "IDTR"},
                {"06", "UFIR Diária"},
                {"07", "UFIR Mensal"},
                {"08", "FAJ - TR"},
                {"09", "Real"}})},
        {B::Banco, dados::ColunasTabela(TabelaFixa::FormaData).tabela(),
         dados::ColunasTabela(TabelaFixa::FormaData).nomes(),
         pares({{"1", "Antecipar para o dia útil anterior"},
                {"2", "Prorrogar para o dia útil seguinte"},
                {"3", "Não ajustar"}})},
        {B::Banco, dados::ColunasTabela(TabelaFixa::OcoRetorno).tabela(),
         dados::ColunasTabela(TabelaFixa::OcoRetorno).nomes(),
         pares({{"02", "Entrada Confirmada"},
                {"03", "Entrada Rejeitada"},
                {"06", "Liquidação"},
                {"09", "Baixa"},
                {"11", "Títulos em Carteira"},
                {"12", "Confirmação Recebimento Instrução de Abatimento"},
                {"13", "Confirmação Recebimento Instrução de Cancelamento Abatimento"},
                {"14", "Confirmação Recebimento Instrução Alteração de Vencimento"},
                {"17", "Liquidação Após Baixa ou Liquidação Título Não Registrado"},
                {"19", "Confirmação Recebimento Instrução de Protesto"},
                {"20", "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
                {"25", "Protestado e Baixado"},
                {"26", "Instrução Rejeitada"},
                {"27", "Confirmação do Pedido de Alteração de Outros Dados"},
                {"28", "Débito de Tarifas/Custas"},
                {"30", "Alteração de Dados Rejeitada"}})},
        {B::Banco, dados::ColunasTabela(TabelaFixa::OcoRemessa).tabela(),
         dados::ColunasTabela(TabelaFixa::OcoRemessa).nomes(),
         pares({{"01", "Entrada de Títulos"},
                {"02", "Pedido de Baixa"},
                {"04", "Concessão de Abatimento"},
                {"05", "Cancelamento de Abatimento"},
                {"06", "Alteração de Vencimento"},
                {"07", "Concessão de Desconto"},
                {"08", "Cancelamento de Desconto"},
                {"09", "Protestar"},
                {"10", "Sustar Protesto e Baixar Título"},
                {"31", "Alteração de Outros Dados"}})},
        {B::Banco, dados::ColunasUF().tabela(), dados::ColunasUF().nomes(),
         [] {
             std::vector<QVariantList> v;
             const struct {
                 const char *uf, *nome, *ini, *fim;
             } ufs[] = {
                 {"AC", "Acre", "69900000", "69999999"},
                 {"AL", "Alagoas", "57000000", "57999999"},
                 {"AM", "Amazonas", "69000000", "69299999"},
                 {"AP", "Amapá", "68900000", "68999999"},
                 {"BA", "Bahia", "40000000", "48999999"},
                 {"CE", "Ceará", "60000000", "63999999"},
                 {"DF", "Distrito Federal", "70000000", "73699999"},
                 {"ES", "Espírito Santo", "29000000", "29999999"},
                 {"GO", "Goiás", "72800000", "76799999"},
                 {"MA", "Maranhão", "65000000", "65999999"},
                 {"MG", "Minas Gerais", "30000000", "39999999"},
                 {"MS", "Mato Grosso do Sul", "79000000", "79999999"},
                 {"MT", "Mato Grosso", "78000000", "78899999"},
                 {"PA", "Pará", "66000000", "68899999"},
                 {"PB", "Paraíba", "58000000", "58999999"},
                 {"PE", "Pernambuco", "50000000", "56999999"},
                 {"PI", "Piauí", "64000000", "64999999"},
                 {"PR", "Paraná", "80000000", "87999999"},
                 {"RJ", "Rio de Janeiro", "20000000", "28999999"},
                 {"RN", "Rio Grande do Norte", "59000000", "59999999"},
                 {"RO", "Rondônia", "76800000", "76999999"},
                 {"RR", "Roraima", "69300000", "69399999"},
                 {"RS", "Rio Grande do Sul", "90000000", "99999999"},
                 {"SC", "Santa Catarina", "88000000", "89999999"},
                 {"SE", "Sergipe", "49000000", "49999999"},
                 {"SP", "São Paulo", "01000000", "19999999"},
                 {"TO", "Tocantins", "77000000", "77999999"},
             };
             for (const auto &u : ufs)
                 v.push_back({QString::fromUtf8(u.uf), QString::fromUtf8(u.nome), QString::fromUtf8(u.ini),
                              QString::fromUtf8(u.fim)});
             return v;
         }()},
        {B::Banco,
         dados::ColunasLocalPagamento().tabela(),
         dados::ColunasLocalPagamento().nomes(),
         {{QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")}}},
    };
    return l;
}

const std::vector<Indice> &indices()
{
    const auto cedente = [](QStringView modelo) { return dados::Sql(modelo, cedentes::ColunasCedente()); };
    const auto titulo = [](QStringView modelo) { return dados::Sql(modelo, titulos::ColunasTitulo()); };
    const auto sacado = [](QStringView modelo) { return dados::Sql(modelo, sacados::ColunasSacado()); };
    const auto retorno = [](QStringView modelo) { return dados::Sql(modelo, retorno::ColunasRetorno()); };
    static const std::vector<Indice> l = {
        {Base::Banco, cedente(u"CREATE INDEX IF NOT EXISTS ixCedeCodCedente ON {tabCedente} ({scedeCodCedente})")},
        // Titles are found by cedente + seu número through the primary key, and by
        // cedente + nosso número and cedente + payer here.
        {Base::Banco, titulo(u"CREATE INDEX IF NOT EXISTS ixTituNossoNum ON {tabTitulos} "
                             u"({lcedeSeqCedente}, {stituNossoNum})")},
        {Base::Banco, titulo(u"CREATE INDEX IF NOT EXISTS ixTituSacado ON {tabTitulos} "
                             u"({lcedeSeqCedente}, {ssacaCodSacado})")},
        // The cash flow, the portfolio summary and the title lookup read a cedente's
        // titles by due date. Only the date: no column that the remittance marks or
        // the return sets is in it, so those batches never rewrite its entries.
        {Base::Banco, titulo(u"CREATE INDEX IF NOT EXISTS ixTituVcto ON {tabTitulos} "
                             u"({lcedeSeqCedente}, {ttituDtVcto})")},
        // No index holds the state or the occurrence date of every title: the return
        // sets both on each title it applies, and an index over them was rewritten for
        // each. The readers by state and occurrence date (the title report and lookup,
        // the deletion's list, the purge) read all of the cedente's titles, as the
        // report of every title does.
        // Only the titles moved by hand are indexed by occurrence date, for the
        // statement: the return never moves a title by hand, so it never rewrites them.
        {Base::Banco,
         titulo(u"CREATE INDEX IF NOT EXISTS ixTituBaixaManual ON {tabTitulos} "
                u"({lcedeSeqCedente}, {ttituDtOco}) WHERE {btituMovimenta} <> 0"),
         1},
        {Base::Banco, sacado(u"CREATE INDEX IF NOT EXISTS ixSacaNome ON {tabSacado} ({lcedeSeqCedente}, {ssacaNome})")},
        // The activity log is listed by period.
        {Base::Principal, dados::Sql(u"CREATE INDEX IF NOT EXISTS ixAtivData ON {tbatividades} ({DTATIVIDADE})",
                                     dados::ColunasAtividade())},
        // The payer bank of a return finds payers by CPF/CNPJ.
        {Base::Banco,
         sacado(u"CREATE INDEX IF NOT EXISTS ixSacaCPFCNPJ ON {tabSacado} ({lcedeSeqCedente}, {ssacaCPFCNPJ})")},
        // Stored return lines, by run (date and time), then number, lot cedente, file date
        // and line number, their file header's cedente with them: a return adds its lines
        // after every entry of the runs before it, the last pages of the index, whatever
        // its number and its lot cedentes. The mirror of one return reads its lines through
        // it, and the lists of a cedente's stored returns, the statement by period, the
        // stored-file deletion and the return's own reprocessing go from one run to the
        // next through it (retorno::ComRetornosGuardados), a few entries a run, however
        // many lines the table holds.
        {Base::Banco,
         retorno(u"CREATE INDEX IF NOT EXISTS ixRetoTratamento ON {tabRetorno} ({tretoDataRet}, "
                 u"{tretoHoraRet}, {sretoNumRetorno}, {lcedeSeqCedente}, {tretoDtMov}, {lretoOrdem}, "
                 u"{lretoCedenteArquivo})"),
         2},
        // The greatest line number, which each return's lines continue from.
        {Base::Banco, retorno(u"CREATE INDEX IF NOT EXISTS ixRetoOrdem ON {tabRetorno} ({lretoOrdem})")},
        // The titles waiting for a remittance, in the order of its file (cedente,
        // carteira, seu número): the run reads them a page at a time.
        {Base::Banco, titulo(u"CREATE INDEX IF NOT EXISTS ixTituRemessa ON {tabTitulos} "
                             u"({lcedeSeqCedente}, IFNULL({ytituTpCart}, 0), {stituNumDoc}) "
                             u"WHERE {btituFlagRem} = 0 AND {btituFlagRet} = 0 AND {btituFlagImp} <> 0")},
        // The stored lines of a remittance, by cedente and number, in the order written.
        {Base::Banco, dados::Sql(u"CREATE INDEX IF NOT EXISTS ixRemessaNumero ON {tabRemessa} "
                                 u"({lcedeSeqCedente}, {sremeNumRemessa}, {lremeNOrdem})",
                                 remessa::ColunasRemessa())},
    };
    static const std::vector<Indice> todos = [] {
        std::vector<Indice> v = l;
        // The special-model and consortium rows of a title, by cedente and seu número.
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            v.push_back(
                {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ix%1Titulo ON %1 (%2, %3)")
                                  .arg(tabela->tabela(), tabela->nome(u"CodCedente"), tabela->nome(u"SeuNumero"))});
        return v;
    }();
    return todos;
}

const std::vector<Indice> &indicesRetirados()
{
    static const std::vector<Indice> l = {
        // The due-date index that also held the state, the flags and the value:
        // every remittance mark and every return update rewrote its entry.
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixTituVencimento")},
        // The state and the occurrence date of every title, and the stored return
        // lines by cedente and file date: the return rewrote the first two for each
        // title and wrote the third for each line (see indices()).
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixTituOco")},
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixTituCodRet")},
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixRetoDtMov")},
        // The stored return lines by number alone: ixRetoTratamento serves what it served.
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixRetoNumero")},
        // The stored return lines by cedente, then number: a return whose number was not the
        // cedente's highest (another cedente's own numbering, numbers set back) placed each
        // of its lines among the entries before it, each from the root of the index.
        {Base::Banco, QStringLiteral("DROP INDEX IF EXISTS ixRetoCedente")},
    };
    return l;
}

const std::vector<ColunaAcrescentada> &colunasAcrescentadas()
{
    static const std::vector<ColunaAcrescentada> c = [] {
        std::vector<ColunaAcrescentada> v;
        for (const Tabela &t : tabelas())
            for (const dados::Declaracao::Definicao &d : t.declaracao->definicoes())
                if (d.versao > t.versao)
                    v.push_back({t.nome, d.nome, d.versao, d.preenche});
        return v;
    }();
    return c;
}

QStringList ColunasNaVersao(const Tabela &tabela, int versao)
{
    QStringList colunas;
    for (const dados::Declaracao::Definicao &d : tabela.declaracao->definicoes())
        if (d.versao <= versao)
            colunas << d.nome;
    return colunas;
}

const Tabela *TabelaDeclarada(const QString &nome)
{
    for (const Tabela &t : tabelas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString DefinicaoColuna(const QString &tabela, const QString &coluna)
{
    const Tabela *t = TabelaDeclarada(tabela);
    if (!t)
        return {};
    for (const dados::Declaracao::Definicao &d : t->declaracao->definicoes())
        if (d.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return d.sql.isEmpty() ? d.nome : d.nome + u' ' + d.sql;
    return {};
}

QStringList TabelasEsvaziadasNaProducao(bool mantemBase)
{
    QStringList l;
    for (const Tabela &t : tabelas())
        if (t.producao == Producao::Esvazia || (t.producao == Producao::EsvaziaSemBase && !mantemBase))
            l << t.nome;
    return l;
}

void EsvaziaNaProducao(bool mantemBase)
{
    for (const QString &tabela : TabelasEsvaziadasNaProducao(mantemBase))
        EsvaziaTabela(dados::base(), tabela);
}

void criaBase(Base base, const QString &conexao, int versao)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    dados::Transacao t(db);
    for (const Tabela &tabela : tabelas())
        if (tabela.base == base && tabela.versao <= versao)
            dados::CriaTabela(db, *tabela.declaracao, versao);
    for (const Linhas &linhas : linhasIniciais())
        if (linhas.base == base)
            InsereLinhas(db, linhas.tabela, linhas.colunas, linhas.valores);
    criaIndices(base, conexao, versao);
    if (base == Base::Principal)
        InsereAdministrador(db, kAdminInicial, HashSenha(QStringLiteral("ADMIN")));
    t.commit();
}

void criaArquivo(Base base, const QString &arquivo, int versao)
{
    criaArquivo(arquivo, [base, versao](const QString &conexao) { criaBase(base, conexao, versao); });
}

void criaArquivo(const QString &arquivo, const std::function<void(const QString &conexao)> &cria)
{
    QFile::remove(arquivo);
    const QString conexao = QStringLiteral("praxo_cria_%1").arg(reinterpret_cast<quintptr>(&arquivo));
    {
        dados::abre(conexao, arquivo, true);
        cria(conexao);
    }
    dados::fecha(conexao);
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void criaBasesEntregues(const QString &pasta)
{
    QDir().mkpath(pasta);
    criaArquivo(Base::Banco, QDir(pasta).filePath(QStringLiteral("BASE.MDB")));
    criaArquivo(Base::Principal, QDir(pasta).filePath(QStringLiteral("bdprincipal.mdb")));
}

} // namespace praxo::esquema
