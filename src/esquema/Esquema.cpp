#include "esquema/Esquema.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Senhas.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/RepositorioAtividade.h"
#include "dados/RepositorioUF.h"
#include "modelos/ModelosBoleto.h"
#include "sacados/RepositorioSacados.h"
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
    static const std::vector<Tabela> declaradas = {
        // ---------------------------------------------------------------- principal
        {B::Principal, QStringLiteral("TBUSUARIOS"),
         QStringLiteral("IDUSUARIO TEXT COLLATE NOCASE PRIMARY KEY, COACESSO TEXT, "
                        "ICUSUADM INTEGER NOT NULL DEFAULT 0, ICUSUBLOQ INTEGER NOT NULL DEFAULT 0")},
        {B::Principal, QStringLiteral("tbatividades"), dados::ColunasAtividade().definicao()},
        {B::Principal, QStringLiteral("TbDescrAtiv"), dados::ColunasDescricaoAtividade().definicao()},

        // ---------------------------------------------------------------- main: cedentes
        {B::Banco, QStringLiteral("tabCedente"), cedentes::ColunasCedente().definicao()},
        {B::Banco, QStringLiteral("tabParCedente"), cedentes::ColunasParametros().definicao()},

        // ---------------------------------------------------------------- main: payers
        {B::Banco, QStringLiteral("tabSacado"), sacados::ColunasSacado().definicao(), 0, Producao::EsvaziaSemBase},
        {B::Banco, QStringLiteral("tabGrupoSacado"),
         QStringLiteral("lcedeSeqCedente INTEGER NOT NULL, ssacaCodGrupo TEXT COLLATE RTRIM NOT NULL, sgrsaNome TEXT, "
                        "PRIMARY KEY (lcedeSeqCedente, ssacaCodGrupo)")},
        {B::Banco, QStringLiteral("tabAvalista"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER NOT NULL, savalNome TEXT COLLATE RTRIM NOT NULL, bavalTpPessoa INTEGER DEFAULT "
             "0, "
             "savalCPFCNPJ TEXT, savalEndereco TEXT, savalBairro TEXT, savalCidade TEXT, savalUF TEXT, savalCEP TEXT")},

        // ---------------------------------------------------------------- main: titles
        {B::Banco, QStringLiteral("tabTitulos"), titulos::ColunasTitulo().definicao(), 0, Producao::EsvaziaSemBase},

        // ---------------------------------------------------------------- main: remittance and return
        {B::Banco, QStringLiteral("tabRemessa"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER, sremeNumRemessa TEXT COLLATE RTRIM, lremeNOrdem INTEGER, sremeDetalhe TEXT, "
             "tremeDataRem TEXT, tremeHoraRem TEXT, stituNumDoc TEXT COLLATE RTRIM"),
         0, Producao::Esvazia},
        // One row per segment T or U line of a processed return: the lot's cedente, the
        // return number, the line, the run's date and time, the file date; lretoPar is
        // the lretoOrdem of the pair's T line (a U line carries its T's), and
        // lretoCedenteArquivo the cedente of the file header, whose numbering the
        // return number belongs to.
        {B::Banco, QStringLiteral("tabRetorno"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER, sretoNumRetorno TEXT COLLATE RTRIM, lretoOrdem INTEGER, sretoDetalhe TEXT, "
             "tretoDataRet TEXT, tretoHoraRet TEXT, tretoDtMov TEXT, lretoPar INTEGER, lretoCedenteArquivo INTEGER"),
         0, Producao::Esvazia},
        // Work table of the statement: one row per credit or debit of the last statement built.
        {B::Banco, QStringLiteral("tabTmpExtrato"),
         QStringLiteral(
             "textrDataEfetiva TEXT, sextrBcoAgen TEXT, sextrNossoNumero TEXT, cextrValor REAL, sextrDebCred TEXT, "
             "sextrCanalForma TEXT, sextrForma TEXT, sextrFloat TEXT, textrDataOcorrencia TEXT, sextrHistorico TEXT"),
         1},

        // ---------------------------------------------------------------- main: payer bank and requests
        {B::Banco, QStringLiteral("tabBcoSacados"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER, ibasaCodBanco INTEGER, sbasaDescBanco TEXT, bbasaExclusao INTEGER DEFAULT 0, "
             "bbasaManutencao INTEGER DEFAULT 0, bbasaRemetido INTEGER DEFAULT 0, UNIQUE (lcedeSeqCedente, "
             "ibasaCodBanco)"),
         0, Producao::EsvaziaSemBase},
        {B::Banco, QStringLiteral("tabCompBcoSacados"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER, ibasaCodBanco INTEGER, ssacaCodSacado TEXT COLLATE RTRIM, scompTipoMvto TEXT, "
             "dcompValorSacado REAL, tcompVencSacado TEXT, bcompFlagRem INTEGER DEFAULT 0, UNIQUE (lcedeSeqCedente, "
             "ibasaCodBanco, ssacaCodSacado)"),
         0, Producao::Esvazia},
        {B::Banco, QStringLiteral("tabSolicita"),
         QStringLiteral(
             "lcedeSeqCedente INTEGER, CodSeqCed TEXT, ysoliCodSolicita INTEGER, tsoliDataIni TEXT, tsoliDataFin TEXT, "
             "isoliQtdBloq INTEGER, ssoliNossoNum TEXT, isoliBancoSacados INTEGER, isoliNumLote INTEGER, "
             "bsoliEntregaRelatorio INTEGER DEFAULT 0, bsoliFlagRem INTEGER DEFAULT 0, bsoliFlagRet INTEGER DEFAULT 0, "
             "UNIQUE (CodSeqCed)"),
         0, Producao::EsvaziaSemBase},
        {B::Banco, QStringLiteral("TbSolBanco"),
         QStringLiteral(
             "CodSeq TEXT, CodBanco INTEGER, Registro INTEGER, Valor REAL, Aceite INTEGER, Vencimento TEXT, "
             "Ajuste TEXT, DiaEmissao INTEGER, Especie TEXT, Endosso INTEGER, Instrucao INTEGER, Prazo INTEGER, "
             "ValJuros REAL, ValDesc1 REAL, PrazoDesc1 INTEGER, PercDesc1 REAL, ValDesc2 REAL, PrazoDesc2 INTEGER, "
             "PercDesc2 REAL, ValDesc3 REAL, PrazoDesc3 INTEGER, PercDesc3 REAL, ValMulta REAL, PrazoMulta INTEGER, "
             "PercMulta REAL, FlagRem INTEGER, Entrega TEXT, UNIQUE (CodSeq)"),
         1, Producao::EsvaziaSemBase},

        // ---------------------------------------------------------------- main: messages and fixed tables
        {B::Banco, QStringLiteral("TbMensagens"), QStringLiteral("Mensagem TEXT, Tipo TEXT COLLATE RTRIM"), 1},
        {B::Banco, QStringLiteral("tabLocalPgto"), QStringLiteral("locPagemamento TEXT")},
        {B::Banco, QStringLiteral("tabUF"), dados::ColunasUF().definicao()},
        {B::Banco, QStringLiteral("tabEspTitulo"),
         QStringLiteral("sestiCodEspecie TEXT COLLATE RTRIM PRIMARY KEY, sestiDescricao TEXT")},
        {B::Banco, QStringLiteral("tabMoeda"),
         QStringLiteral("smoedCodigo TEXT COLLATE RTRIM PRIMARY KEY, smoedNome TEXT")},
        {B::Banco, QStringLiteral("tabFormaData"),
         QStringLiteral("sformCodigo TEXT COLLATE RTRIM PRIMARY KEY, sformDescr TEXT")},
        {B::Banco, QStringLiteral("tabEntregaBloqueto"),
         QStringLiteral("sentrCodigo TEXT COLLATE RTRIM, sentrDescr TEXT")},
        {B::Banco, QStringLiteral("TabOcoRetorno"),
         QStringLiteral("soretCodRet TEXT COLLATE RTRIM, soretDescRet TEXT")},
        {B::Banco, QStringLiteral("TabOcoRemessa"),
         QStringLiteral("soremCodOcor TEXT COLLATE RTRIM, soremDescRem TEXT")},
        {B::Banco, QStringLiteral("TabRejRetorno"),
         QStringLiteral("srejeTipRejRetCodigo TEXT COLLATE RTRIM, srejeRetDescricao TEXT")},

        // ---------------------------------------------------------------- exchange database
        // The file that carries payers and titles to another installation. A row
        // names its cedente by the 6-digit code (CodCedente), and each table is
        // keyed by cedente and code, so that two cedentes' payers or seu números
        // never meet. TbVersao holds one row: the version of the program that wrote it.
        {B::Troca, QStringLiteral("TbVersao"), QStringLiteral("VERSAO TEXT")},
        {B::Troca, QStringLiteral("tabSacado"),
         QStringLiteral(
             "CodCedente TEXT COLLATE RTRIM NOT NULL, ssacaCodSacado TEXT COLLATE RTRIM NOT NULL, "
             "ssacaCodGrupo TEXT, bsacaTpPessoa INTEGER DEFAULT 0, ssacaCPFCNPJ TEXT, ssacaNome TEXT, "
             "ssacaNomFant TEXT, ssacaEnd TEXT, ssacaBairro TEXT, ssacaCidade TEXT, ssacaUF TEXT, ssacaCEP TEXT, "
             "ssacaFone TEXT, ssacaEmail TEXT, dsacaValor REAL, ysacaDIa INTEGER, isacaCodSerie INTEGER, "
             "ssacaNomeAval TEXT, bsacaTpAval INTEGER DEFAULT 0, ssacaCPFCNPJAval TEXT, "
             "PRIMARY KEY (CodCedente, ssacaCodSacado)")},
        {B::Troca, QStringLiteral("tabTitulos"),
         QStringLiteral(
             "CodCedente TEXT COLLATE RTRIM NOT NULL, stituNumDoc TEXT COLLATE RTRIM NOT NULL, "
             "ssacaCodSacado TEXT, ttituDtVcto TEXT, ttituDtDoc TEXT, stituEspecie TEXT, "
             "btituAceite INTEGER DEFAULT 0, ttituDtProc TEXT, stituNossoNum TEXT, ytituTpCart INTEGER, "
             "stituMoeda TEXT, dtituQtdMoeda REAL, dtituValDoc REAL, dtituValDesc REAL, ttituDtDesc TEXT, "
             "dtituValMulta REAL, ttituDtMulta TEXT, dtituValJuros REAL, dtituValAbat REAL, dtituAcres REAL, "
             "btituProtDev INTEGER DEFAULT 0, ytituPzProtDev INTEGER, stituMensRec1 TEXT, stituMensRec2 TEXT, "
             "stituMensRec3 TEXT, stituMensRec4 TEXT, stituFicComp1 TEXT, stituFicComp2 TEXT, stituNomeAval TEXT, "
             "btituTpAval INTEGER DEFAULT 0, stituCPFCNPJAval TEXT, btituTpBloq INTEGER DEFAULT 0, "
             "itituTotParc INTEGER, stituCodRem TEXT, stituCodRet TEXT, itituOpcVcto INTEGER, "
             "btituFlagRem INTEGER DEFAULT 0, btituFlagRet INTEGER DEFAULT 0, btituFlagImp INTEGER DEFAULT 0, "
             "ttituDtOco TEXT, ttituDtPgto TEXT, dtituValPgto REAL, Modelo TEXT, DtCredEf TEXT, DtTariEf TEXT, "
             "CanalPgto TEXT, FormaPgto TEXT, btituMovimenta INTEGER DEFAULT 0, FloatPgto TEXT, "
             "ytituImpressao INTEGER, yTituTpFEnt INTEGER, ttituDtDesc2 TEXT, ttituDtDesc3 TEXT, "
             "dtituValDesc2 REAL, dtituValDesc3 REAL, "
             "PRIMARY KEY (CodCedente, stituNumDoc)")},
    };
    // The special boleto models' tables, as their registry declares them: keyed by
    // cedente and seu número (trailing blanks not significant); the column order
    // binds, rows are inserted by position.
    static const std::vector<Tabela> t = [] {
        std::vector<Tabela> v = declaradas;
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            v.push_back({B::Banco, tabela->tabela(), tabela->definicao(), 0, Producao::Esvazia});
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
    static const std::vector<Linhas> l = {
        {B::Banco,
         QStringLiteral("tabEspTitulo"),
         {QStringLiteral("sestiCodEspecie"), QStringLiteral("sestiDescricao")},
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
        {B::Banco,
         QStringLiteral("tabMoeda"),
         {QStringLiteral("smoedCodigo"), QStringLiteral("smoedNome")},
         pares({{"02", "Dólar Americano Comercial"},
                {"03", "Dólar Americano Turismo"},
                {"04", "ITRD"},
                {"05", "IDTR"},
                {"06", "UFIR Diária"},
                {"07", "UFIR Mensal"},
                {"08", "FAJ - TR"},
                {"09", "Real"}})},
        {B::Banco,
         QStringLiteral("tabFormaData"),
         {QStringLiteral("sformCodigo"), QStringLiteral("sformDescr")},
         pares({{"1", "Antecipar para o dia útil anterior"},
                {"2", "Prorrogar para o dia útil seguinte"},
                {"3", "Não ajustar"}})},
        {B::Banco,
         QStringLiteral("TabOcoRetorno"),
         {QStringLiteral("soretCodRet"), QStringLiteral("soretDescRet")},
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
        {B::Banco,
         QStringLiteral("TabOcoRemessa"),
         {QStringLiteral("soremCodOcor"), QStringLiteral("soremDescRem")},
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
         QStringLiteral("tabLocalPgto"),
         {QStringLiteral("locPagemamento")},
         {{QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")}}},
        {B::Troca, QStringLiteral("TbVersao"), {QStringLiteral("VERSAO")}, {{VersaoBaseTroca()}}},
    };
    return l;
}

const std::vector<Indice> &indices()
{
    static const std::vector<Indice> l = {
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixCedeCodCedente ON tabCedente (scedeCodCedente)")},
        // Titles are found by cedente + seu número through the primary key, and by
        // cedente + nosso número and cedente + payer here.
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituNossoNum ON tabTitulos "
                                     "(lcedeSeqCedente, stituNossoNum)")},
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituSacado ON tabTitulos "
                                     "(lcedeSeqCedente, ssacaCodSacado)")},
        // The cash flow, the portfolio summary and the title lookup read a cedente's
        // titles by due date. Only the date: no column that the remittance marks or
        // the return sets is in it, so those batches never rewrite its entries.
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituVcto ON tabTitulos "
                                     "(lcedeSeqCedente, ttituDtVcto)")},
        // The title report and the title lookup filter a cedente's titles by state and
        // occurrence date (and by due date through the index above), and list them by
        // payer name.
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituOco ON tabTitulos "
                                     "(lcedeSeqCedente, ttituDtOco)")},
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituCodRet ON tabTitulos "
                                     "(lcedeSeqCedente, stituCodRet)")},
        {Base::Banco,
         QStringLiteral("CREATE INDEX IF NOT EXISTS ixSacaNome ON tabSacado (lcedeSeqCedente, ssacaNome)")},
        // The activity log is listed by period.
        {Base::Principal, QStringLiteral("CREATE INDEX IF NOT EXISTS ixAtivData ON tbatividades (DTATIVIDADE)")},
        // The payer bank of a return finds payers by CPF/CNPJ.
        {Base::Banco,
         QStringLiteral("CREATE INDEX IF NOT EXISTS ixSacaCPFCNPJ ON tabSacado (lcedeSeqCedente, ssacaCPFCNPJ)")},
        // Stored return lines: by number (mirror, reprocessing, deletion) and by file date (statement).
        {Base::Banco,
         QStringLiteral("CREATE INDEX IF NOT EXISTS ixRetoNumero ON tabRetorno (sretoNumRetorno, lcedeSeqCedente)")},
        {Base::Banco,
         QStringLiteral("CREATE INDEX IF NOT EXISTS ixRetoDtMov ON tabRetorno (lcedeSeqCedente, tretoDtMov)")},
        // The titles waiting for a remittance, in the order of its file (cedente,
        // carteira, seu número): the run reads them a page at a time.
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixTituRemessa ON tabTitulos "
                                     "(lcedeSeqCedente, IFNULL(ytituTpCart, 0), stituNumDoc) "
                                     "WHERE btituFlagRem = 0 AND btituFlagRet = 0 AND btituFlagImp <> 0")},
        // The stored lines of a remittance, by cedente and number, in the order written.
        {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ixRemessaNumero ON tabRemessa "
                                     "(lcedeSeqCedente, sremeNumRemessa, lremeNOrdem)")},
    };
    static const std::vector<Indice> todos = [] {
        std::vector<Indice> v = l;
        // The special-model and consortium rows of a title, by cedente and seu número.
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            v.push_back(
                {Base::Banco, QStringLiteral("CREATE INDEX IF NOT EXISTS ix%1Titulo ON %1 (CodCedente, SeuNumero)")
                                  .arg(tabela->tabela())});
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
    };
    return l;
}

void criaIndices(Base base, const QString &conexao)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    for (const Indice &i : indicesRetirados())
        if (i.base == base)
            dados::exec(db, i.criacao);
    for (const Indice &i : indices())
        if (i.base == base)
            dados::exec(db, i.criacao);
}

const std::vector<ColunaAcrescentada> &colunasAcrescentadas()
{
    static const std::vector<ColunaAcrescentada> c = {
        {"tabParCedente", "SpaceTpCart", 1, ""},
        {"tabParCedente", "BpaceProtDev", 1, ""},
        {"tabParCedente", "SpacePzProt", 1, ""},
        {"tabParCedente", "ypaceNDiasDesc2", 1, ""},
        {"tabParCedente", "ypaceNDiasDesc3", 1, ""},
        {"tabParCedente", "fpaceDesconto2", 1, ""},
        {"tabParCedente", "fpaceDesconto3", 1, ""},
        {"tabParCedente", "SpaceTpFEnt", 1, ""},
        {"tabTitulos", "yTituTpFEnt", 1, "UPDATE tabTitulos SET yTituTpFEnt = 0, ytituTpCart = 1"},
        {"tabTitulos", "ttituDtDesc2", 1, ""},
        {"tabTitulos", "ttituDtDesc3", 1, ""},
        {"tabTitulos", "dtituValDesc2", 1, ""},
        {"tabTitulos", "dtituValDesc3", 1, ""},
        {"tabTitulos", "dTituValIof", 1, ""},
        {"tabTitulos", "ytituImpressao", 1,
         "UPDATE tabTitulos SET ytituImpressao = CASE WHEN coalesce(btituFlagImp,0) <> 0 THEN 4 ELSE 0 END, "
         "btituFlagRet = CASE WHEN coalesce(btituFlagImp,0) <> 0 THEN 1 ELSE 0 END"},
        {"tabTitulos", "btituMovimenta", 1, ""},
        // The credit and tariff dates of a liquidation, which the return processing writes.
        {"tabTitulos", "DtCredEf", 2, ""},
        {"tabTitulos", "DtTariEf", 2, ""},
        // The stored return lines pair a U line with its T line and keep the cedente
        // of the file header.
        {"tabRetorno", "lretoPar", 2, ""},
        {"tabRetorno", "lretoCedenteArquivo", 2, ""},
        {"tabCedente", "ICEDEDDD", 1, "UPDATE tabCedente SET ICEDEDDD = '000'"},
        {"tabCedente", "ICEDEFONE", 1, "UPDATE tabCedente SET ICEDEFONE = '0000000000'"},
        {"tabCedente", "scedeEnd", 1, ""},
        {"tabCedente", "scedeBairro", 1, ""},
        {"tabCedente", "scedeCidade", 1, ""},
        {"tabCedente", "scedeUF", 1, ""},
        {"tabCedente", "scedeCEP", 1, ""},
    };
    return c;
}

namespace {

// The parts of a column list separated by the commas outside parentheses.
QStringList Partes(const QString &definicao)
{
    QStringList partes;
    int profundidade = 0;
    QString atual;
    for (QChar ch : definicao) {
        if (ch == u'(')
            ++profundidade;
        else if (ch == u')')
            --profundidade;
        if (ch == u',' && profundidade == 0) {
            partes << atual.trimmed();
            atual.clear();
        } else {
            atual += ch;
        }
    }
    if (!atual.trimmed().isEmpty())
        partes << atual.trimmed();
    return partes;
}

QString NomeDaParte(const QString &parte) { return parte.section(u' ', 0, 0); }

bool Acrescentada(const QString &tabela, const QString &coluna, int versao)
{
    for (const ColunaAcrescentada &c : colunasAcrescentadas())
        if (c.versao > versao && c.tabela.compare(tabela, Qt::CaseInsensitive) == 0 &&
            c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The column list of a table as schema version `versao` had it.
QString DefinicaoNaVersao(const Tabela &t, int versao)
{
    QStringList partes;
    for (const QString &p : Partes(t.definicao))
        if (!Acrescentada(t.nome, NomeDaParte(p), versao))
            partes << p;
    return partes.join(QStringLiteral(", "));
}

} // namespace

QStringList ColunasNaVersao(const Tabela &tabela, int versao)
{
    static const QStringList restricoes = {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                           QStringLiteral("CONSTRAINT"), QStringLiteral("FOREIGN")};
    QStringList colunas;
    for (const QString &p : Partes(DefinicaoNaVersao(tabela, versao))) {
        const QString nome = NomeDaParte(p);
        if (!restricoes.contains(nome, Qt::CaseInsensitive))
            colunas << nome;
    }
    return colunas;
}

QString VersaoBaseTroca()
{
    return QString::number(VersaoMaior()) + QString::number(VersaoMenor()) + QString::number(VersaoRevisao());
}

const Tabela *TabelaDeclarada(const QString &nome)
{
    for (const Tabela &t : tabelas())
        if (t.base != Base::Troca && t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString DefinicaoColuna(const QString &tabela, const QString &coluna)
{
    const Tabela *t = TabelaDeclarada(tabela);
    if (!t)
        return {};
    for (const QString &p : Partes(t->definicao))
        if (NomeDaParte(p).compare(coluna, Qt::CaseInsensitive) == 0)
            return p;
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
        dados::exec(dados::base(), QStringLiteral("DELETE FROM %1").arg(tabela));
}

void criaBase(Base base, const QString &conexao, int versao)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    dados::Transacao t(db);
    for (const Tabela &tabela : tabelas())
        if (tabela.base == base && tabela.versao <= versao)
            dados::exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela.nome, DefinicaoNaVersao(tabela, versao)));
    for (const Linhas &linhas : linhasIniciais()) {
        if (linhas.base != base)
            continue;
        QStringList marcas;
        for (int i = 0; i < linhas.colunas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(linhas.tabela, linhas.colunas.join(','), marcas.join(','));
        for (const QVariantList &valores : linhas.valores)
            dados::exec(db, sql, valores);
    }
    criaIndices(base, conexao);
    if (base == Base::Principal)
        dados::exec(
            db, QStringLiteral("INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES (?,?,1,0)"),
            {kAdminInicial, HashSenha(QStringLiteral("ADMIN"))});
    t.commit();
}

void criaArquivo(Base base, const QString &arquivo, int versao)
{
    QFile::remove(arquivo);
    const QString conexao = QStringLiteral("praxo_cria_%1").arg(reinterpret_cast<quintptr>(&arquivo));
    {
        dados::abre(conexao, arquivo, true);
        criaBase(base, conexao, versao);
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
