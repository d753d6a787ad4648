/*
 * Stores, lists and deletes a cedente's requests in tabSolicita and, for the two payer-bank types,
 * their detail rows in TbSolBanco. ColunasSolicita and ColunasSolBanco declare each table's
 * columns once, and every SQL text below is built from them through dados::Sql, so a column name
 * lives in one place. grava turns a FichaSolicitacao the rules passed into a LinhaSolicita (and a
 * LinhaSolBanco), converting boxes with helpers that throw Erro on unreadable input, and writes
 * both rows in one transaction. The detail key from proximoCodSeq is also kept in the request's
 * nossoNum, which is how exclui finds the detail row to delete before its request.
 */
#include "solicitacoes/RepositorioSolicitacoes.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/PercorreLinhas.h"
#include "dados/TabelasCodigo.h"

#include <QSqlQuery>
#include <array>

namespace praxo::solicitacoes {

namespace {

// The number every box converter below throws with.
constexpr double kTipoIncompativel = 13;

// An amount or percentage box to store: blank is 0; text that is no amount is
// the run-time error of a conversion (the rules refuse it first).
Centavos ValorDaCaixa(const CaixaLida<Centavos> &c)
{
    // Only ilegivel throws; emBranco is not tested, so a blank box returns its valor unchanged.
    if (c.ilegivel())
        throw Erro(kTipoIncompativel, QStringLiteral("Tipos incompatíveis"));
    return c.valor;
}

// A whole-number box to store, that may be left empty (0); the column holds
// at most 32767.
int InteiroOuZero(const CaixaLida<int> &c)
{
    // 32767 is the top of a 16-bit signed integer: a term typed as 40000 throws the same Erro as
    // text that is no number, while 120 is stored as 120.
    if (c.ilegivel() || c.valor > 32767)
        throw Erro(kTipoIncompativel, QStringLiteral("Tipos incompatíveis"));
    return c.valor;
}

// A date box to store: Null when blank or not a date.
QDate DataOuNula(const CaixaLida<QDate> &c) { return c.emBranco() ? QDate() : c.valor; }

// A Yes/No mark that may be without value (Null).
dados::Coluna<LinhaSolicita>::Conversao SimNaoOpcional(std::optional<bool> SolicitacaoGravada::*marca)
{
    // An unset mark is bound as a null Int QVariant (SQL NULL), a set one as 1 or 0; the pointer
    // to member lets one helper serve both flagRem and flagRet.
    return {[marca](const LinhaSolicita &l) {
                const std::optional<bool> &v = l.gravada.*marca;
                return v ? QVariant(*v ? 1 : 0) : QVariant(QMetaType(QMetaType::Int));
            },
            [marca](LinhaSolicita &l, const QVariant &c) {
                // Reading back, a NULL column becomes nullopt, so TextoSituacao can tell a mark
                // never written from a false one.
                l.gravada.*marca = c.isNull() ? std::nullopt : std::optional<bool>(dados::sim(c));
            }};
}

} // namespace

// tabSolicita, in the order of the table (the table itself is made from them).
const dados::Colunas<LinhaSolicita> &ColunasSolicita()
{
    using L = LinhaSolicita;
    // The type texts become each column's declaration when the table is made; simNao carries
    // DEFAULT 0 so an insert that leaves a mark out stores 0.
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER"),
                  simNao = QStringLiteral("INTEGER DEFAULT 0");
    // clang-format off
    static const dados::Colunas<L> c(
        QStringLiteral("tabSolicita"),
        {
            {QStringLiteral("lcedeSeqCedente"), &L::cedente, inteiro},
            {QStringLiteral("CodSeqCed"), [](auto &l) -> auto & { return l.gravada.codSeqCed; }, texto},
            {QStringLiteral("ysoliCodSolicita"), [](auto &l) -> auto & { return l.gravada.codigo; }, inteiro},
            {QStringLiteral("tsoliDataIni"), &L::dataIni, texto},
            {QStringLiteral("tsoliDataFin"), &L::dataFin, texto},
            {QStringLiteral("isoliQtdBloq"), &L::qtdBloq, inteiro},
            {QStringLiteral("ssoliNossoNum"), &L::nossoNum, texto},
            {QStringLiteral("isoliBancoSacados"), [](auto &l) -> auto & { return l.gravada.bancoSacados; }, inteiro},
            {QStringLiteral("isoliNumLote"), &L::numLote, inteiro},
            {QStringLiteral("bsoliEntregaRelatorio"), &L::entregaRelatorio, simNao},
            {QStringLiteral("bsoliFlagRem"), SimNaoOpcional(&SolicitacaoGravada::flagRem), simNao},
            {QStringLiteral("bsoliFlagRet"), SimNaoOpcional(&SolicitacaoGravada::flagRet), simNao},
        },
        QStringLiteral("UNIQUE (CodSeqCed)"));
// clang-format on
return c;
}

namespace {

// A request is stored waiting for the remittance: its marks keep the table's defaults.
const QStringList &GravadasSolicita()
{
    // grava inserts every column but the two remittance marks, so a new row gets their DEFAULT 0
    // rather than the NULL that SimNaoOpcional would bind for an unset mark.
    static const QStringList c =
        ColunasSolicita().menos({ColunasSolicita().nome(u"bsoliFlagRem"), ColunasSolicita().nome(u"bsoliFlagRet")});
    return c;
}

} // namespace

// TbSolBanco, in the order of the table (the table itself is made from them).
const dados::Colunas<LinhaSolBanco> &ColunasSolBanco()
{
    using L = LinhaSolBanco;
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER"), real = QStringLiteral("REAL");
    // clang-format off
    static const dados::Colunas<L> c(
        QStringLiteral("TbSolBanco"),
        {
            {QStringLiteral("CodSeq"), &L::codSeq, texto},
            {QStringLiteral("CodBanco"), &L::codBanco, inteiro},
            {QStringLiteral("Registro"), &L::registro, inteiro},
            {QStringLiteral("Valor"), &L::valor, real},
            {QStringLiteral("Aceite"), &L::aceite, inteiro},
            {QStringLiteral("Vencimento"), &L::vencimento, texto},
            {QStringLiteral("Ajuste"), &L::ajuste, texto},
            {QStringLiteral("DiaEmissao"), &L::diaEmissao, inteiro},
            {QStringLiteral("Especie"), &L::especie, texto},
            {QStringLiteral("Endosso"), &L::endosso, inteiro},
            {QStringLiteral("Instrucao"), &L::devolver, inteiro},
            {QStringLiteral("Prazo"), &L::prazo, inteiro},
            {QStringLiteral("ValJuros"), &L::juros, real},
            {QStringLiteral("ValDesc1"), [](auto &l) -> auto & { return l.valDesc[0]; }, real},
            {QStringLiteral("PrazoDesc1"), [](auto &l) -> auto & { return l.prazoDesc[0]; }, inteiro},
            {QStringLiteral("PercDesc1"), [](auto &l) -> auto & { return l.percDesc[0]; }, real},
            {QStringLiteral("ValDesc2"), [](auto &l) -> auto & { return l.valDesc[1]; }, real},
            {QStringLiteral("PrazoDesc2"), [](auto &l) -> auto & { return l.prazoDesc[1]; }, inteiro},
            {QStringLiteral("PercDesc2"), [](auto &l) -> auto & { return l.percDesc[1]; }, real},
            {QStringLiteral("ValDesc3"), [](auto &l) -> auto & { return l.valDesc[2]; }, real},
            {QStringLiteral("PrazoDesc3"), [](auto &l) -> auto & { return l.prazoDesc[2]; }, inteiro},
            {QStringLiteral("PercDesc3"), [](auto &l) -> auto & { return l.percDesc[2]; }, real},
            {QStringLiteral("ValMulta"), &L::valMulta, real},
            {QStringLiteral("PrazoMulta"), &L::prazoMulta, inteiro},
            {QStringLiteral("PercMulta"), &L::percMulta, real},
            {QStringLiteral("FlagRem"), &L::flagRem, inteiro},
            {QStringLiteral("Entrega"), &L::entrega, texto},
        },
        QStringLiteral("UNIQUE (CodSeq)"));
// clang-format on
return c;
}

namespace {

// The detail row of a payer-bank request under key `codSeq`.
LinhaSolBanco DetalheBanco(const FichaSolicitacao &f, const QString &codSeq)
{
    LinhaSolBanco d;
    d.codSeq = codSeq;
    // InteiroOuZero throws above 32767, so a bank code is checked here even though the rules never
    // range-check it.
    d.codBanco = InteiroOuZero(f.banco);
    // An unchosen register type is stored as false; ValidaAgendamento refuses that case first
    // (rule 2).
    d.registro = f.registrada.value_or(false);
    d.valor = ValorDaCaixa(f.valor);
    d.aceite = f.aceite;
    d.vencimento = DataOuNula(f.vencimento);
    d.ajuste = f.ajuste;
    d.diaEmissao = InteiroOuZero(f.diaEmissao);
    d.especie = f.especie;
    d.endosso = f.endosso;
    // Only Devolver stores 1; Protestar and Nenhuma both store 0.
    d.devolver = f.instrucao == InstrucaoBanco::Devolver;
    d.prazo = InteiroOuZero(f.prazo);
    d.juros = ValorDaCaixa(f.juros);
    // The three discount slots share one index, so slot i's value, term and percentage land in
    // ValDesc(i+1), PrazoDesc(i+1) and PercDesc(i+1).
    for (size_t i = 0; i < 3; ++i) {
        d.valDesc[i] = ValorDaCaixa(f.valDesc[i]);
        d.prazoDesc[i] = InteiroOuZero(f.prazoDesc[i]);
        d.percDesc[i] = ValorDaCaixa(f.percDesc[i]);
    }
    d.valMulta = ValorDaCaixa(f.valMulta);
    d.prazoMulta = InteiroOuZero(f.prazoMulta);
    d.percMulta = ValorDaCaixa(f.percMulta);
    // A new detail waits for the remittance.
    d.flagRem = false;
    // The enum's integer plus one, which LinhaSolBanco reads as "1" post, "2" branch, "3" e-mail.
    d.entrega = QString::number(int(f.entrega) + 1);
    return d;
}

} // namespace

namespace {
// Statements, or pieces of them, on the requests and their payer-bank details.
QString solicita(QStringView modelo) { return dados::Sql(modelo, ColunasSolicita()); }
QString solBanco(QStringView modelo) { return dados::Sql(modelo, ColunasSolBanco()); }

// proximoCodSeq checks both tables because grava stores the same key as TbSolBanco.CodSeq and as
// the request's ssoliNossoNum.
const QString kCodSeqEmUso = solBanco(u"SELECT 1 FROM {TbSolBanco} WHERE {CodSeq} = ?");
const QString kNossoNumEmUso = solicita(u"SELECT 1 FROM {tabSolicita} WHERE {ssoliNossoNum} = ?");
// The CAST makes the text keys compare as numbers: with "9" and "10" stored, a text max would be
// "9" and give 10 again, while the integer max 10 gives 11. coalesce makes an empty table start at
// 1. No cedente filter: the counter spans every cedente, as UNIQUE (CodSeqCed) needs.
const QString kProximo =
    solicita(u"SELECT coalesce(max(CAST({CodSeqCed} AS INTEGER)), 0) + 1 AS proximo FROM {tabSolicita}");
// The cedente's requests with what their list shows.
const QString kListaDoCedente =
    solicita(u"SELECT {CodSeqCed}, {ysoliCodSolicita}, {isoliBancoSacados}, {bsoliFlagRem}, "
             u"{bsoliFlagRet} FROM {tabSolicita} WHERE {lcedeSeqCedente} = ? "
             u"ORDER BY {ysoliCodSolicita}, rowid");
// Only a WHERE clause, handed to seleciona; the cedente filter means a key of another cedente's
// request is not found.
const QString kUma = solicita(u"WHERE {CodSeqCed} = ? AND {lcedeSeqCedente} = ?");
const QString kExcluiDetalhe = solBanco(u"DELETE FROM {TbSolBanco} WHERE {CodSeq} = ?");
const QString kExclui = solicita(u"DELETE FROM {tabSolicita} WHERE {CodSeqCed} = ? AND {lcedeSeqCedente} = ?");
} // namespace

RepositorioSolicitacoes::RepositorioSolicitacoes(SeqCedente cedente) : m_cedente(cedente) {}

// Tries the moment's key and moves one second on until neither table holds it: if the key for
// 10:15:00 is taken, the one for 10:15:01 is tried. addSecs carries into the date part past
// midnight.
QString RepositorioSolicitacoes::proximoCodSeq(const QDateTime &momento)
{
    const QSqlDatabase b = dados::base();
    QDateTime m = momento;
    for (;;) {
        const QString chave = m.toString(QStringLiteral("ddMMyyyy.HHmmss"));
        if (!dados::existe(b, kCodSeqEmUso, {chave}) && !dados::existe(b, kNossoNumEmUso, {chave}))
            return chave;
        m = m.addSecs(1);
    }
}

QString RepositorioSolicitacoes::grava(const FichaSolicitacao &f)
{
    const QSqlDatabase b = dados::base();
    // The list mode is no type to store; it throws before any transaction opens.
    if (f.tipo == TipoSolicitacao::Existentes)
        throw Erro(5, QStringLiteral("Nenhum tipo de solicitação escolhido"));

    // The counter read and both inserts run inside t; an Erro from a converter leaves before
    // commit.
    dados::Transacao t(b);
    // The key is a counter of the table: the next number after the highest one.
    LinhaSolicita s;
    // Read inside the transaction so the next number and the insert that uses it go together.
    s.gravada.codSeqCed = QString::number(dados::valor(b, kProximo, QStringLiteral("proximo")).toLongLong());
    s.gravada.codigo = solicitacoes::CodigoTipo(f.tipo);
    s.cedente = m_cedente;
    // Columns a type does not fill keep what the table gives every row: 0 for
    // numbers, False for the Yes/No marks.
    std::optional<LinhaSolBanco> detalhe;
    switch (f.tipo) {
    case TipoSolicitacao::Retorno:
        s.dataIni = DataOuNula(f.dataRetorno);
        // The return's number, zero-padded to six places: 42 becomes "000042"; rightJustified does
        // not cut a longer number.
        s.nossoNum = QString::number(f.numeroRetorno).rightJustified(6, u'0');
        break;
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser:
        // Modalidade and second digit, then the number padded to 15: "1", "5" and "123" give
        // "15000000000000123". With no number typed nossoNum stays nullopt.
        if (!f.nossoNumero.isEmpty())
            s.nossoNum = f.modalidade + f.segundoDigito + f.nossoNumero.rightJustified(15, u'0');
        s.entregaRelatorio = f.preCedente;
        // A blank quantity stores NULL; other types keep LinhaSolicita's 0.
        s.qtdBloq = f.quantidade.emBranco() ? std::nullopt : std::optional<int>(InteiroOuZero(f.quantidade));
        break;
    case TipoSolicitacao::ExtratoCobranca:
    case TipoSolicitacao::ExtratoRateio:
        s.dataIni = DataOuNula(f.periodoInicial);
        s.dataFin = DataOuNula(f.periodoFinal);
        s.entregaRelatorio = f.extCedente;
        break;
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco:
        s.gravada.bancoSacados = InteiroOuZero(f.banco);
        // The detail key goes into nossoNum so exclui can reach the TbSolBanco row through the
        // request.
        s.nossoNum = proximoCodSeq(Agora());
        detalhe = DetalheBanco(f, *s.nossoNum);
        break;
    case TipoSolicitacao::Existentes: break;
    }
    dados::exec(b, ColunasSolicita().insere(GravadasSolicita()), ColunasSolicita().valores(s, GravadasSolicita()));
    if (detalhe)
        dados::exec(b, ColunasSolBanco().insere(), ColunasSolBanco().valores(*detalhe));
    t.commit();
    return s.gravada.codSeqCed;
}

qsizetype RepositorioSolicitacoes::percorre(const std::function<void(const SolicitacaoGravada &)> &solicitacao) const
{
    // The cedente is bound as the only parameter; within a request code the rows come by rowid,
    // the order they were inserted.
    return dados::PercorreLinhas(dados::base(), ColunasSolicita(), kListaDoCedente, {dados::grava(m_cedente)},
                                 [&solicitacao](const LinhaSolicita &l) { solicitacao(l.gravada); });
}

bool RepositorioSolicitacoes::exclui(const QString &codSeqCed)
{
    const QSqlDatabase b = dados::base();
    dados::Transacao t(b);
    // The full row is read first for its type code and detail key.
    QSqlQuery q = dados::exec(b, ColunasSolicita().seleciona(kUma), {codSeqCed, dados::grava(m_cedente)});
    const std::optional<LinhaSolicita> linha = ColunasSolicita().primeira(q);
    if (!linha)
        return false;
    const int codigo = linha->gravada.codigo;
    // 6 and 7 are the codes ItensTipo gives the two payer-bank types, the only ones with a detail
    // row.
    if (codigo == 6 || codigo == 7)
        dados::exec(b, kExcluiDetalhe, {linha->nossoNum.value_or(QString())});
    const QSqlQuery apaga = dados::exec(b, kExclui, {codSeqCed, dados::grava(m_cedente)});
    // The result comes from the rows the DELETE touched, not from the select above.
    const bool excluiu = apaga.numRowsAffected() > 0;
    t.commit();
    return excluiu;
}

std::optional<int> RepositorioSolicitacoes::tipoCarteira() const
{
    const auto parametros = cedentes::LeParametros(m_cedente);
    if (!parametros)
        return std::nullopt;
    // A parameter row without modalidade gives 0, telling it apart from a cedente with no row
    // (nullopt).
    return parametros->modalidade.value_or(0);
}

namespace {
// "code - description" of each row, as stored.
QStringList itensCodigo(const QList<dados::Codigo> &tabela)
{
    QStringList l;
    for (const dados::Codigo &c : tabela)
        l << c.codigo + QStringLiteral(" - ") + c.descricao;
    return l;
}
} // namespace

QStringList RepositorioSolicitacoes::formasData() const { return itensCodigo(dados::FormasData()); }

QStringList RepositorioSolicitacoes::especies() const { return itensCodigo(dados::Especies()); }

} // namespace praxo::solicitacoes
