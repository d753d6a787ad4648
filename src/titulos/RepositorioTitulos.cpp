#include "titulos/RepositorioTitulos.h"

#include "special_models/ModelosBoleto.h"

#include "titulos/NossoNumero.h"
#include "shared/Texto.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <vector>

namespace praxo::titulos {

namespace {

QSqlDatabase banco() { return db::banco(); }

// One column of tabTitulos and the member of Titulo that holds it.
struct Coluna {
    const char *nome;
    bool cadastro; // written by the entry writers (Colunas::Cadastro)
    std::function<QVariant(const Titulo &)> valor;
    std::function<void(Titulo &, const QVariant &)> poe;
};

template <typename A>
Coluna Texto(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return QVariant(campo(const_cast<Titulo &>(t))); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = db::texto(v); }};
}
template <typename A>
Coluna Data(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return db::dataIso(campo(const_cast<Titulo &>(t))); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = db::data(v); }};
}
template <typename A>
Coluna Dinheiro(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return db::reais(campo(const_cast<Titulo &>(t))); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = db::centavos(v); }};
}
template <typename A>
Coluna Sim(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return QVariant(campo(const_cast<Titulo &>(t)) ? 1 : 0); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = db::sim(v); }};
}
template <typename A>
Coluna Inteiro(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return QVariant(campo(const_cast<Titulo &>(t))); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = v.isNull() ? 0 : v.toInt(); }};
}
template <typename A>
Coluna InteiroOpcional(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro,
            [campo](const Titulo &t) {
                const std::optional<int> &o = campo(const_cast<Titulo &>(t));
                return o ? QVariant(*o) : QVariant(QMetaType(QMetaType::Int));
            },
            [campo](Titulo &t, const QVariant &v) {
                campo(t) = (v.isNull() || v.toString().trimmed().isEmpty()) ? std::nullopt
                                                                             : std::optional<int>(v.toInt());
            }};
}
template <typename A>
Coluna Real(const char *nome, bool cadastro, A campo)
{
    return {nome, cadastro, [campo](const Titulo &t) { return QVariant(campo(const_cast<Titulo &>(t))); },
            [campo](Titulo &t, const QVariant &v) { campo(t) = v.isNull() ? 0.0 : v.toDouble(); }};
}

#define CAMPO(m) [](Titulo &t) -> auto & { return t.m; }

// Every column but the key, in the order of the table.
const std::vector<Coluna> &colunas()
{
    static const std::vector<Coluna> c = {
        Texto("ssacaCodSacado", true, CAMPO(codSacado)),
        Texto("stituNossoNum", true, CAMPO(nossoNumero)),
        Texto("stituEspecie", true, CAMPO(especie)),
        Texto("stituMoeda", true, CAMPO(moeda)),
        Data("ttituDtDoc", true, CAMPO(dtDoc)),
        Data("ttituDtProc", true, CAMPO(dtProc)),
        Data("ttituDtVcto", true, CAMPO(dtVcto)),
        InteiroOpcional("itituOpcVcto", true, CAMPO(opcVcto)),
        Inteiro("itituTotParc", true, CAMPO(totParcelas)),
        Dinheiro("dtituValDoc", true, CAMPO(valorDoc)),
        Real("dtituQtdMoeda", true, CAMPO(qtdMoeda)),
        Dinheiro("dtituValAbat", true, CAMPO(valorAbat)),
        Dinheiro("dtituValDesc", true, CAMPO(valorDesc[0])),
        Data("ttituDtDesc", true, CAMPO(dtDesc[0])),
        Dinheiro("dtituValMulta", true, CAMPO(valorMulta)),
        Data("ttituDtMulta", true, CAMPO(dtMulta)),
        Dinheiro("dtituValJuros", true, CAMPO(valorJuros)),
        Dinheiro("dtituAcres", true, CAMPO(acrescimos)),
        Sim("btituAceite", true, CAMPO(aceite)),
        Sim("btituProtDev", true, CAMPO(protesto)),
        Inteiro("ytituPzProtDev", true, CAMPO(pzProtDev)),
        Sim("btituTpAval", true, CAMPO(tpAval)),
        Texto("stituNomeAval", true, CAMPO(nomeAval)),
        Texto("stituCPFCNPJAval", true, CAMPO(cpfCnpjAval)),
        Sim("btituTpBloq", true, CAMPO(boletoUnico)),
        Texto("stituMensRec1", true, CAMPO(mensRec[0])),
        Texto("stituMensRec2", true, CAMPO(mensRec[1])),
        Texto("stituMensRec3", true, CAMPO(mensRec[2])),
        Texto("stituMensRec4", true, CAMPO(mensRec[3])),
        Texto("stituFicComp1", true, CAMPO(fichaComp[0])),
        Texto("stituFicComp2", true, CAMPO(fichaComp[1])),
        Sim("btituFlagImp", true, CAMPO(flagImp)),
        Sim("btituFlagRem", false, CAMPO(flagRem)),
        Sim("btituFlagRet", false, CAMPO(flagRet)),
        Texto("stituCodRem", true, CAMPO(codRem)),
        Texto("stituCodRet", true, CAMPO(codRet)),
        Texto("stituNumRem", false, CAMPO(numRem)),
        Data("ttituDtOco", false, CAMPO(dtOco)),
        Data("ttituDtPgto", false, CAMPO(dtPgto)),
        Dinheiro("dtituValPgto", false, CAMPO(valorPgto)),
        Dinheiro("dtituValTarifa", false, CAMPO(valorTarifa)),
        Dinheiro("dtituValAbaEf", false, CAMPO(valorAbatEf)),
        Dinheiro("dtituValAcrEf", false, CAMPO(valorAcrEf)),
        Dinheiro("dtituValCredEf", false, CAMPO(valorCredEf)),
        Dinheiro("dtituValDescEf", false, CAMPO(valorDescEf)),
        Dinheiro("dtituValJurEf", false, CAMPO(valorJurosEf)),
        Dinheiro("dtituValMulEf", false, CAMPO(valorMultaEf)),
        InteiroOpcional("ytituTpCart", true, CAMPO(tpCart)),
        Texto("modelo", true, CAMPO(modelo)),
        Texto("CanalPgto", false, CAMPO(canalPgto)),
        Texto("FormaPgto", false, CAMPO(formaPgto)),
        Texto("FloatPgto", false, CAMPO(floatPgto)),
        InteiroOpcional("yTituTpFEnt", true, CAMPO(tpFEnt)),
        Data("ttituDtDesc2", true, CAMPO(dtDesc[1])),
        Data("ttituDtDesc3", true, CAMPO(dtDesc[2])),
        Dinheiro("dtituValDesc2", true, CAMPO(valorDesc[1])),
        Dinheiro("dtituValDesc3", true, CAMPO(valorDesc[2])),
        Dinheiro("dTituValIof", false, CAMPO(valorIof)),
        Inteiro("ytituImpressao", true, CAMPO(impressao)),
        Sim("btituMovimenta", false, CAMPO(movimenta)),
        Data("DtCredEf", false, CAMPO(dtCredEf)),
        Data("DtTariEf", false, CAMPO(dtTariEf)),
    };
    return c;
}

#undef CAMPO

std::vector<const Coluna *> escolhidas(Colunas quais)
{
    std::vector<const Coluna *> r;
    for (const Coluna &c : colunas())
        if (quais == Colunas::Todas || c.cadastro)
            r.push_back(&c);
    return r;
}

bool HaLinha(db::Preparada &p, const QVariantList &valores)
{
    QSqlQuery &q = p.executa(valores);
    const bool ha = q.next();
    q.finish();
    return ha;
}

// The titles of a payer still in the portfolio (the payer window's "Carteira").
const QString kEmCarteira = QStringLiteral("lcedeSeqCedente = ? AND ssacaCodSacado = ? "
                                           "AND stituCodRet NOT IN ('06', '09', '03', '25', '  ')");

// Paid or written off on or before a day (the purge of old titles).
const QString kQuitadosAte = QStringLiteral("lcedeSeqCedente = ? AND stituCodRet IN ('06', '09') "
                                            "AND ttituDtOco > '' AND ttituDtOco <= ?");

// Deletes the special-model and consortium rows of the cedente's titles whose
// seu número `seuNumeros` gives: "= ?" (one title) or "IN (SELECT ...)".
void excluiLinhasModelo(const QSqlDatabase &b, const QString &seuNumeros, const QVariantList &valores)
{
    // The table names come from the program's own list.
    for (const QString &tabela : TabelasModeloEspecial())
        db::exec(b, QStringLiteral("DELETE FROM %1 WHERE CodCedente = ? AND SeuNumero %2").arg(tabela, seuNumeros),
                 valores);
}

// The titles whose remittance number, without blanks and leading zeros, is the key.
const QString kDaRemessa = QStringLiteral("ltrim(trim(stituNumRem), '0') = ?");

enum Id {
    kLe,
    kExiste,
    kNossoEmUso,
    kSacado,
    kSacadoCarteira,
    kRegravaCadastro,
    kRegravaTodas,
    kImpressoAntigo,
    kImpressoRegistrado,
    kImpressoSemRegistro,
    kGravaNossoNumero,
    kTrocaNossoNumero,
    kConfirmaRegistrado,
    kConfirmaSemRegistro,
    kDesfazImpressao,
};

} // namespace

bool Titulo::quitado() const
{
    const QString c = codRet.trimmed();
    return c == kCodRetLiquidado || c == kCodRetBaixado;
}

bool Titulo::temNossoNumero() const
{
    const QString t = nossoNumero.trimmed();
    for (QChar c : t)
        if (c != u'0')
            return true;
    return false;
}

bool Titulo::nossoNumeroAntigo() const { return nossoNumero.trimmed().size() > 15; }

const QStringList &TabelasModeloEspecial()
{
    static const QStringList t = [] {
        QStringList nomes;
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            nomes << tabela->nome;
        return nomes;
    }();
    return t;
}

RepositorioTitulos::RepositorioTitulos() = default;
RepositorioTitulos::~RepositorioTitulos() = default;

db::Preparada &RepositorioTitulos::preparada(int id, const QString &sql)
{
    auto &p = m_preparadas[id];
    if (!p)
        p = std::make_unique<db::Preparada>(banco(), sql);
    return *p;
}

QString RepositorioTitulos::colunasSelect(const QString &alias)
{
    const QString prefixo = alias.isEmpty() ? QString() : alias + u'.';
    QStringList nomes{prefixo + QStringLiteral("lcedeSeqCedente"), prefixo + QStringLiteral("stituNumDoc")};
    for (const Coluna &c : colunas())
        nomes << prefixo + QString::fromLatin1(c.nome);
    return nomes.join(QStringLiteral(", "));
}

Titulo RepositorioTitulos::deRegistro(const QSqlRecord &r)
{
    Titulo t;
    auto valor = [&r](const QString &nome) {
        const int i = r.indexOf(nome);
        return i < 0 ? QVariant() : r.value(i);
    };
    t.seqCedente = valor(QStringLiteral("lcedeSeqCedente")).toLongLong();
    t.seuNumero = db::texto(valor(QStringLiteral("stituNumDoc")));
    for (const Coluna &c : colunas())
        c.poe(t, valor(QString::fromLatin1(c.nome)));
    return t;
}

Titulo RepositorioTitulos::deLinha(const QSqlQuery &q, int primeira)
{
    Titulo t;
    int i = primeira;
    t.seqCedente = q.value(i++).toLongLong();
    t.seuNumero = db::texto(q.value(i++));
    for (const Coluna &c : colunas())
        c.poe(t, q.value(i++));
    return t;
}

Titulo RepositorioTitulos::deLinha(const db::Comando &l, int primeira)
{
    Titulo t;
    int i = primeira;
    t.seqCedente = l.valor(i++).toLongLong();
    t.seuNumero = l.texto(i++);
    for (const Coluna &c : colunas())
        c.poe(t, l.valor(i++));
    return t;
}

std::optional<Titulo> RepositorioTitulos::le(qint64 seq, const QString &seuNumero)
{
    QSqlQuery &q = preparada(kLe, QStringLiteral("SELECT %1 FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNumDoc = ?")
                                      .arg(colunasSelect()))
                       .executa({seq, seuNumero});
    std::optional<Titulo> t;
    if (q.next())
        t = deRegistro(q.record());
    q.finish();
    return t;
}

bool RepositorioTitulos::existe(qint64 seq, const QString &seuNumero)
{
    return HaLinha(preparada(kExiste, QStringLiteral("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? "
                                                     "AND stituNumDoc = ?")),
                   {seq, seuNumero});
}

qint64 RepositorioTitulos::conta(std::optional<qint64> seq)
{
    return seq ? db::valor(banco(), QStringLiteral("SELECT count(*) AS linhas FROM tabTitulos WHERE lcedeSeqCedente = ?"),
                           QStringLiteral("linhas"), {*seq})
                     .toLongLong()
               : db::valor(banco(), QStringLiteral("SELECT count(*) AS linhas FROM tabTitulos"), QStringLiteral("linhas"))
                     .toLongLong();
}

void RepositorioTitulos::percorre(std::optional<qint64> seq, const std::function<bool(const Titulo &)> &visita)
{
    db::Comando c(banco(), QStringLiteral("SELECT %1 FROM tabTitulos").arg(colunasSelect()) +
                               (seq ? QStringLiteral(" WHERE lcedeSeqCedente = ?") : QString()) +
                               QStringLiteral(" ORDER BY rowid"));
    c.executa(seq ? QVariantList{*seq} : QVariantList{});
    while (c.proxima())
        if (!visita(deLinha(c)))
            return;
}

bool RepositorioTitulos::existeNossoNumero(qint64 seq, const QString &nossoNumero)
{
    return nossoNumeroEmUso(seq, nossoNumero);
}

bool RepositorioTitulos::nossoNumeroEmUso(qint64 seq, const QString &nossoNumero, const QString &exceto)
{
    // With no title left out, the seu número compared is one no title can have
    // (NULL equals nothing).
    const QVariant fora = exceto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(exceto);
    return HaLinha(preparada(kNossoEmUso, QStringLiteral("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? "
                                                         "AND stituNossoNum = ? "
                                                         "AND stituNumDoc IS NOT ? LIMIT 1")),
                   {seq, nossoNumero, fora});
}

bool RepositorioTitulos::sacadoTemTitulos(qint64 seq, const QString &codSacado)
{
    return HaLinha(preparada(kSacado, QStringLiteral("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? "
                                                     "AND ssacaCodSacado = ? LIMIT 1")),
                   {seq, codSacado});
}

bool RepositorioTitulos::sacadoTemTitulosEmCarteira(qint64 seq, const QString &codSacado)
{
    return HaLinha(preparada(kSacadoCarteira, QStringLiteral("SELECT 1 FROM tabTitulos WHERE ") + kEmCarteira +
                                                  QStringLiteral(" LIMIT 1")),
                   {seq, codSacado});
}

QList<Titulo> RepositorioTitulos::titulosEmCarteira(qint64 seq, const QString &codSacado)
{
    QList<Titulo> lista;
    db::Comando c(banco(), QStringLiteral("SELECT %1 FROM tabTitulos WHERE %2 "
                                          "ORDER BY IFNULL(ttituDtVcto, '') = '', ttituDtVcto, stituNumDoc")
                               .arg(colunasSelect(), kEmCarteira));
    c.executa({seq, codSacado});
    while (c.proxima())
        lista.append(deLinha(c));
    return lista;
}

qint64 RepositorioTitulos::contaQuitadosAte(qint64 seq, const QDate &limite)
{
    return db::valor(banco(), QStringLiteral("SELECT COUNT(*) AS linhas FROM tabTitulos WHERE ") + kQuitadosAte,
                     QStringLiteral("linhas"), {seq, db::dataIso(limite)})
        .toLongLong();
}

qint64 RepositorioTitulos::excluiQuitadosAte(qint64 seq, const QDate &limite)
{
    const QSqlDatabase b = banco();
    const QVariantList valores{seq, db::dataIso(limite)};
    db::Transacao t(b);
    excluiLinhasModelo(b, QStringLiteral("IN (SELECT stituNumDoc FROM tabTitulos WHERE ") + kQuitadosAte + u')',
                       QVariantList{seq} + valores);
    QSqlQuery q = db::exec(b, QStringLiteral("DELETE FROM tabTitulos WHERE ") + kQuitadosAte, valores);
    const qint64 excluidos = q.numRowsAffected();
    t.commit();
    return excluidos;
}

void RepositorioTitulos::insere(const Titulo &t, Colunas quais)
{
    // Run once per title of a run (series, carnês, imports): on the engine
    // itself (db::Comando), its text built once.
    const auto cols = escolhidas(quais);
    auto &comando = quais == Colunas::Todas ? m_insereTodas : m_insereCadastro;
    if (!comando) {
        QStringList nomes{QStringLiteral("lcedeSeqCedente"), QStringLiteral("stituNumDoc")};
        for (const Coluna *c : cols)
            nomes << QString::fromLatin1(c->nome);
        comando = std::make_unique<db::Comando>(
            banco(), QStringLiteral("INSERT INTO tabTitulos (%1) VALUES (%2)")
                         .arg(nomes.join(u','), QStringList(nomes.size(), QStringLiteral("?")).join(u',')));
    }
    QVariantList valores{t.seqCedente, t.seuNumero};
    valores.reserve(qsizetype(cols.size()) + 2);
    for (const Coluna *c : cols)
        valores << c->valor(t);
    comando->executa(valores);
}

bool RepositorioTitulos::regrava(const Titulo &t, Colunas quais)
{
    const auto cols = escolhidas(quais);
    QStringList sets;
    QVariantList valores;
    for (const Coluna *c : cols) {
        sets << QString::fromLatin1(c->nome) + QStringLiteral(" = ?");
        valores << c->valor(t);
    }
    valores << t.seqCedente << t.seuNumero;
    db::Preparada &p = preparada(quais == Colunas::Todas ? kRegravaTodas : kRegravaCadastro,
                                 QStringLiteral("UPDATE tabTitulos SET %1 WHERE lcedeSeqCedente = ? AND stituNumDoc = ?")
                                     .arg(sets.join(QStringLiteral(", "))));
    p.executa(valores);
    return p.alteradas() > 0;
}

bool RepositorioTitulos::exclui(qint64 seq, const QString &seuNumero)
{
    const QSqlDatabase b = banco();
    db::Transacao t(b);
    QSqlQuery q = db::exec(b, QStringLiteral("DELETE FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNumDoc = ?"),
                           {seq, seuNumero});
    if (q.numRowsAffected() == 0)
        return false;
    excluiLinhasModelo(b, QStringLiteral("= ?"), {seq, seuNumero});
    t.commit();
    return true;
}

namespace {
// The title as `t` holds it: same nosso número (Null as "") and same printed state.
const QString kAindaIgual = QStringLiteral(" WHERE lcedeSeqCedente = ? AND stituNumDoc = ? "
                                           "AND IFNULL(stituNossoNum, '') = ? AND (IFNULL(btituFlagImp, 0) <> 0) = ?");
QVariantList chaveIgual(const Titulo &t)
{
    return {t.seqCedente, t.seuNumero, t.nossoNumero.isNull() ? QStringLiteral("") : t.nossoNumero, t.flagImp ? 1 : 0};
}
// ... and also the same remittance flags, issuer digit, remittance number and
// state, and the same carteira as far as registration goes (Null or blank:
// without registration).
const QString kComoLido =
    kAindaIgual + QStringLiteral(" AND (IFNULL(btituFlagRem, 0) <> 0) = ? AND (IFNULL(btituFlagRet, 0) <> 0) = ? "
                                 "AND IFNULL(ytituImpressao, 0) = ? AND IFNULL(stituNumRem, '') = ? "
                                 "AND IFNULL(stituCodRet, '') = ? "
                                 "AND (IFNULL(CAST(NULLIF(trim(ytituTpCart), '') AS INTEGER), 1) = 1) = ?");
QVariantList chaveComoLido(const Titulo &t)
{
    const auto semNulo = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    return chaveIgual(t) << (t.flagRem ? 1 : 0) << (t.flagRet ? 1 : 0) << t.impressao << semNulo(t.numRem)
                         << semNulo(t.codRet) << (t.tpCart.value_or(kSemRegistro) == kSemRegistro ? 1 : 0);
}
} // namespace

bool RepositorioTitulos::marcaImpresso(const Titulo &t, const QString &nossoNumero)
{
    db::Preparada *p = nullptr;
    if (nossoNumero.trimmed().size() > 15)
        p = &preparada(kImpressoAntigo, QStringLiteral("UPDATE tabTitulos SET btituFlagImp = 1, stituNossoNum = ?") +
                                            kAindaIgual);
    else if (t.tpCart.value_or(kSemRegistro) != kSemRegistro)
        p = &preparada(kImpressoRegistrado,
                       QStringLiteral("UPDATE tabTitulos SET ytituImpressao = 4, btituFlagImp = 1, stituNossoNum = ?") +
                           kAindaIgual);
    else
        p = &preparada(kImpressoSemRegistro, QStringLiteral("UPDATE tabTitulos SET btituFlagRem = 0, btituFlagRet = 1, "
                                                            "ytituImpressao = 4, btituFlagImp = 1, stituNossoNum = ?") +
                                                 kAindaIgual);
    p->executa(QVariantList{nossoNumero} + chaveIgual(t));
    return p->alteradas() == 1;
}

bool RepositorioTitulos::trocaNossoNumero(const Titulo &t, const QString &novo)
{
    db::Preparada &p = preparada(kTrocaNossoNumero, QStringLiteral("UPDATE tabTitulos SET stituNossoNum = ?") + kAindaIgual);
    p.executa(QVariantList{novo} + chaveIgual(t));
    return p.alteradas() == 1;
}

QString RepositorioTitulos::condicaoRemessa(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("%1btituFlagRem = 0 AND %1btituFlagRet = 0 AND %1btituFlagImp <> 0 "
                          "AND IFNULL(%1ytituTpCart, 0) <> 4 AND IFNULL(%1stituCodRet, '') NOT IN ('06', '09')")
        .arg(p);
}

bool RepositorioTitulos::registradosAguardandoImpressao(qint64 seq)
{
    return db::existe(banco(), QStringLiteral(
        "SELECT 1 FROM tabTitulos t JOIN tabSacado s ON s.lcedeSeqCedente = t.lcedeSeqCedente "
        "AND s.ssacaCodSacado = t.ssacaCodSacado WHERE t.lcedeSeqCedente = ? AND t.btituFlagImp = 0 "
        "AND t.btituTpBloq <> 0 AND t.ytituTpCart = 2 AND t.yTituTpFEnt = 0 LIMIT 1"), {seq});
}

bool RepositorioTitulos::marcaRemetido(qint64 seq, const QString &seuNumero, int impressao,
                                       const std::optional<QString> &nossoNumero, const QString &numRem)
{
    // Run once per title of a remittance: on the engine itself (db::Comando).
    // A title whose nosso número stays leaves the index of the numbers alone.
    auto &comando = nossoNumero ? m_marcaRemetidoNumerado : m_marcaRemetido;
    if (!comando)
        comando = std::make_unique<db::Comando>(
            banco(), QStringLiteral("UPDATE tabTitulos SET btituFlagRem = 1, btituFlagImp = 1, ytituImpressao = ?, %1"
                                    "stituNumRem = ? WHERE lcedeSeqCedente = ? AND stituNumDoc = ?")
                         .arg(nossoNumero ? QStringLiteral("stituNossoNum = ?, ") : QString()));
    if (nossoNumero)
        comando->executa({impressao, *nossoNumero, numRem, seq, seuNumero});
    else
        comando->executa({impressao, numRem, seq, seuNumero});
    return comando->alteradas() > 0;
}

bool RepositorioTitulos::gravaNossoNumero(qint64 seq, const QString &seuNumero, const QString &nossoNumero)
{
    db::Preparada &p = preparada(kGravaNossoNumero, QStringLiteral("UPDATE tabTitulos SET stituNossoNum = ? "
                                                                   "WHERE lcedeSeqCedente = ? AND stituNumDoc = ?"));
    p.executa({nossoNumero, seq, seuNumero});
    return p.alteradas() == 1;
}

bool RepositorioTitulos::confirmaImpressao(const Titulo &lido)
{
    const bool semRegistro = lido.tpCart.value_or(kSemRegistro) == kSemRegistro;
    db::Preparada &p =
        semRegistro ? preparada(kConfirmaSemRegistro, QStringLiteral("UPDATE tabTitulos SET btituFlagRem = 0, "
                                                                     "btituFlagRet = 1, ytituImpressao = 4, "
                                                                     "btituFlagImp = 1") + kComoLido)
                    : preparada(kConfirmaRegistrado,
                                QStringLiteral("UPDATE tabTitulos SET ytituImpressao = 4, btituFlagImp = 1") + kComoLido);
    p.executa(chaveComoLido(lido));
    return p.alteradas() == 1;
}

bool RepositorioTitulos::desfazImpressao(const Titulo &lido)
{
    db::Preparada &p = preparada(kDesfazImpressao,
                                 QStringLiteral("UPDATE tabTitulos SET stituNossoNum = ' ', btituFlagImp = 0") + kComoLido);
    p.executa(chaveComoLido(lido));
    return p.alteradas() == 1;
}

int RepositorioTitulos::marcaRemetidos(qint64 seq, const QStringList &seuNumeros, int impressao, const QString &numRem)
{
    if (seuNumeros.isEmpty())
        return 0;
    auto &comando = m_marcaRemetidos[seuNumeros.size()];
    if (!comando)
        comando = std::make_unique<db::Comando>(
            banco(), QStringLiteral("UPDATE tabTitulos SET btituFlagRem = 1, btituFlagImp = 1, ytituImpressao = ?, "
                                    "stituNumRem = ? WHERE lcedeSeqCedente = ? AND stituNumDoc IN (%1)")
                         .arg(QStringList(seuNumeros.size(), QStringLiteral("?")).join(u',')));
    QVariantList valores{impressao, numRem, seq};
    for (const QString &s : seuNumeros)
        valores << s;
    comando->executa(valores);
    return comando->alteradas();
}

bool RepositorioTitulos::remessaTemQuitados(const QString &chave)
{
    return db::existe(banco(),
                      QStringLiteral("SELECT 1 FROM tabTitulos WHERE ") + kDaRemessa +
                          QStringLiteral(" AND (trim(stituCodRet) = '06' OR trim(stituCodRet) = '09') LIMIT 1"),
                      {chave});
}

bool RepositorioTitulos::remessaTemAbertos(const QString &chave)
{
    return db::existe(banco(),
                      QStringLiteral("SELECT 1 FROM tabTitulos WHERE ") + kDaRemessa +
                          QStringLiteral(" AND btituFlagRet <> 0 LIMIT 1"),
                      {chave});
}

int RepositorioTitulos::liberaTitulosDaRemessa(const QString &chave)
{
    return db::exec(banco(),
             QStringLiteral("UPDATE tabTitulos SET btituFlagRem = 0, btituFlagImp = 1, stituNumRem = ' ' WHERE ") +
                 kDaRemessa,
             {chave})
        .numRowsAffected();
}

NormalizacaoNossoNumero NormalizaNossosNumeros()
{
    NormalizacaoNossoNumero r;
    // Only the rows not yet in a stored form (15 digits, or 19 characters) are read.
    QSqlQuery q = db::exec(banco(), QStringLiteral(
        "SELECT t.lcedeSeqCedente, t.stituNumDoc, t.stituNossoNum, c.scedeCodCedente FROM tabTitulos t "
        "LEFT JOIN tabCedente c ON c.lcedeSeqCedente = t.lcedeSeqCedente WHERE t.stituNossoNum IS NOT NULL AND "
        "NOT (length(t.stituNossoNum) = 15 AND t.stituNossoNum NOT GLOB '*[^0-9]*') AND length(t.stituNossoNum) <> 19 "
        "ORDER BY t.lcedeSeqCedente, t.stituNumDoc"));
    struct Troca {
        qint64 seq;
        QString seuNumero, cedente, numero;
    };
    std::vector<Troca> trocas;
    while (q.next()) {
        const qint64 seq = q.value(QStringLiteral("lcedeSeqCedente")).toLongLong();
        const QString seuNumero = db::texto(q.value(QStringLiteral("stituNumDoc")));
        const QString guardado = db::texto(q.value(QStringLiteral("stituNossoNum")));
        const QVariant codigo = q.value(QStringLiteral("scedeCodCedente"));
        const QString cedente = codigo.isNull() ? QString::number(seq) : db::texto(codigo).trimmed();
        if (EmBranco(guardado) || SoZeros(guardado.trimmed()))
            continue; // not given yet
        const QString armazenado = NossoNumeroArmazenado(guardado);
        if (armazenado.isEmpty())
            r.invalidos.append({cedente, guardado, {seuNumero.trimmed()}});
        else if (armazenado != guardado)
            trocas.push_back({seq, seuNumero, cedente, armazenado});
    }
    q.finish();
    db::Preparada grava(banco(), QStringLiteral("UPDATE tabTitulos SET stituNossoNum = ? WHERE lcedeSeqCedente = ? "
                                                "AND stituNumDoc = ?"));
    for (const Troca &t : trocas)
        grava.executa({t.numero, t.seq, t.seuNumero});
    r.alterados = int(trocas.size());
    db::Preparada donos(banco(), QStringLiteral("SELECT stituNumDoc FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                                "stituNossoNum = ? ORDER BY stituNumDoc"));
    QSet<QString> vistos;
    for (const Troca &t : trocas) {
        if (vistos.contains(QString::number(t.seq) + u'|' + t.numero))
            continue;
        vistos.insert(QString::number(t.seq) + u'|' + t.numero);
        QSqlQuery &d = donos.executa({t.seq, t.numero});
        QStringList seus;
        while (d.next())
            seus << db::texto(d.value(QStringLiteral("stituNumDoc"))).trimmed();
        d.finish();
        if (seus.size() > 1)
            r.repetidos.append({t.cedente, t.numero, seus});
    }
    return r;
}

} // namespace praxo::titulos
