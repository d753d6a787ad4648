#include "cedentes/RepositorioCedentes.h"

#include "shared/Banco.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace praxo::cedentes {

namespace {

QSqlDatabase base() { return db::banco(); }

const QString kColunasCedente = QStringLiteral(
    "lcedeSeqCedente, scedeCodCedente, scedeCodPV, bcedeTipoPessoa, scedeCPFCNPJ, scedeNome, scedeNomeFantasia, "
    "scedeEmail, bcedeCentralizador, bcedeTipoAcesso, scedeApliVan, ICEDEDDD, ICEDEFONE, scedeEnd, scedeBairro, "
    "scedeCidade, scedeUF, scedeCEP");

std::optional<QString> Opcional(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

std::optional<int> Inteiro(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// A percentage column (REAL): four decimals, rounded as an amount is.
std::optional<Percentual> PercentualOpcional(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return Percentual::doReal(v.toDouble());
}

Cedente CedenteDe(const QSqlQuery &q)
{
    Cedente c;
    c.seq = q.value(0).toLongLong();
    c.codigo = db::texto(q.value(1));
    c.pv = db::texto(q.value(2));
    c.pessoaFisica = db::sim(q.value(3));
    c.cpfCnpj = db::texto(q.value(4));
    c.nome = db::texto(q.value(5));
    c.nomeFantasia = db::texto(q.value(6));
    c.email = db::texto(q.value(7));
    c.centralizador = db::sim(q.value(8));
    c.tipoAcesso = db::sim(q.value(9));
    c.apliVan = db::texto(q.value(10));
    c.ddd = Opcional(q.value(11));
    c.fone = Opcional(q.value(12));
    c.endereco = db::texto(q.value(13));
    c.bairro = db::texto(q.value(14));
    c.cidade = db::texto(q.value(15));
    c.uf = Opcional(q.value(16));
    c.cep = Opcional(q.value(17));
    return c;
}

std::optional<Cedente> UmCedente(const QString &onde, const QVariantList &valores)
{
    QSqlQuery q = db::exec(base(), QStringLiteral("SELECT ") + kColunasCedente + QStringLiteral(" FROM tabCedente ") +
                                       onde,
                           valores);
    if (!q.next())
        return std::nullopt;
    return CedenteDe(q);
}

const QString kColunasParametros = QStringLiteral(
    "lcedeSeqCedente, bpaceStatus, lpaceUltNumRem, lpaceUltNumRet, spaceUltNossoNum, spaceTpCob, spaceEspTit, "
    "bpaceTpEmi, ypaceTpSeuNum, spaceUltSeuNum, spaceCidade, spaceUF, spaceTpMoeda, logotipo, "
    "fpaceDesconto, fpaceDesconto2, fpaceDesconto3, ypaceNDiasDesc, ypaceNDiasDesc2, ypaceNDiasDesc3, "
    "fpacePorcJuros, bpaceTPJuros, fpaceMulta, ypaceNDiasMulta, ypacePzRec, SpacePzProt, BpaceProtDev, "
    "spaceMensRecSac1, spaceMensRecSac2, spaceMensRecSac3, spaceMensRecSac4, spaceMensFicComp1, spaceMensFicComp2, "
    "bpaceMensVerso, bpaceBcoSacados, SpaceTpCart, SpaceTpFEnt");

ParametrosCedente ParametrosDe(const QSqlQuery &q)
{
    ParametrosCedente p;
    int i = 0;
    const auto proximo = [&] { return q.value(i++); };
    p.seq = proximo().toLongLong();
    p.producao = db::sim(proximo());
    p.ultRemessa = proximo().toLongLong();
    p.ultRetorno = proximo().toLongLong();
    p.ultNossoNumero = db::texto(proximo());
    p.tpCobranca = db::texto(proximo());
    p.especie = db::texto(proximo());
    p.emissaoCedente = db::sim(proximo());
    p.tpSeuNumero = Inteiro(proximo());
    p.ultSeuNumero = db::texto(proximo());
    p.cidade = db::texto(proximo());
    p.uf = db::texto(proximo());
    p.moeda = db::texto(proximo());
    p.logotipo = db::texto(proximo());
    for (auto &d : p.desconto)
        d = PercentualOpcional(proximo());
    for (auto &d : p.diasDesconto)
        d = Inteiro(proximo());
    p.juros = PercentualOpcional(proximo()).value_or(Percentual());
    p.jurosBanco = db::sim(proximo());
    p.multa = PercentualOpcional(proximo()).value_or(Percentual());
    p.diasMulta = proximo().toInt();
    p.prazoDevolucao = proximo().toInt();
    p.prazoProtesto = Inteiro(proximo());
    p.protesto = db::sim(proximo());
    for (auto &m : p.mensRecibo)
        m = db::texto(proximo());
    for (auto &m : p.mensFicha)
        m = db::texto(proximo());
    p.mensVerso = db::sim(proximo());
    p.bcoSacados = db::sim(proximo());
    p.modalidade = Inteiro(proximo());
    p.entrega = Inteiro(proximo());
    return p;
}

QVariant Opcional(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString)); }
QVariant Opcional(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant Opcional(const std::optional<Percentual> &v)
{
    return v ? QVariant(v->real()) : QVariant(QMetaType(QMetaType::Double));
}

// The columns of a cedente after its number, in kColunasCedente's order.
const QString kCamposCedente = kColunasCedente.section(QStringLiteral(", "), 1);
QVariantList ValoresCedente(const Cedente &c)
{
    return {c.codigo,      c.pv,        c.pessoaFisica ? 1 : 0, c.cpfCnpj,       c.nome,
            c.nomeFantasia, c.email,    c.centralizador ? 1 : 0, c.tipoAcesso ? 1 : 0, c.apliVan,
            Opcional(c.ddd), Opcional(c.fone), c.endereco, c.bairro,            c.cidade,
            Opcional(c.uf), Opcional(c.cep)};
}

QString Marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

const QString kInsereCedente = QStringLiteral("INSERT INTO tabCedente (") + kCamposCedente +
                               QStringLiteral(") VALUES (") + Marcas(17) + QStringLiteral(")");

void Gravou(qint64 seq = 0) { AvisaGravacao(seq); }

} // namespace

AvisoGravacao &avisoGravacao()
{
    static AvisoGravacao aviso;
    return aviso;
}

void AvisaGravacao(qint64 seq) { emit avisoGravacao().gravou(seq); }

// ------------------------------------------------------------------------------------ cedentes

std::optional<Cedente> LeCedente(qint64 seq)
{
    return UmCedente(QStringLiteral("WHERE lcedeSeqCedente = ?"), {seq});
}

std::optional<Cedente> CedentePorCodigo(const QString &codigo)
{
    return UmCedente(QStringLiteral("WHERE scedeCodCedente = ? ORDER BY lcedeSeqCedente LIMIT 1"), {codigo});
}

std::optional<qint64> NumeroDoCodigo(const QString &codigo)
{
    const QVariant v = db::escalar(
        base(), QStringLiteral("SELECT lcedeSeqCedente FROM tabCedente WHERE scedeCodCedente = ? ORDER BY lcedeSeqCedente"),
        {codigo});
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

QList<Cedente> CedentesPorNumero()
{
    QList<Cedente> lista;
    QSqlQuery q = db::exec(base(), QStringLiteral("SELECT ") + kColunasCedente +
                                       QStringLiteral(" FROM tabCedente ORDER BY lcedeSeqCedente"));
    while (q.next())
        lista << CedenteDe(q);
    return lista;
}

QString CodigoCentralizador()
{
    return db::texto(db::escalar(base(), QStringLiteral("SELECT scedeCodCedente FROM tabCedente "
                                                        "WHERE bcedeCentralizador <> 0 ORDER BY lcedeSeqCedente")));
}

bool ExisteNaoCentralizador()
{
    return db::existe(base(), QStringLiteral("SELECT 1 FROM tabCedente WHERE bcedeCentralizador = 0"));
}

qint64 InsereCedente(const Cedente &c)
{
    const qint64 seq = db::exec(base(), kInsereCedente, ValoresCedente(c)).lastInsertId().toLongLong();
    Gravou(seq);
    return seq;
}

void AlteraCadastro(const Cedente &c)
{
    QVariantList v = ValoresCedente(c);
    v.removeAt(7); // the centralizer mark stays
    v << c.seq;
    db::exec(base(),
             QStringLiteral("UPDATE tabCedente SET scedeCodCedente = ?, scedeCodPV = ?, bcedeTipoPessoa = ?, "
                            "scedeCPFCNPJ = ?, scedeNome = ?, scedeNomeFantasia = ?, scedeEmail = ?, "
                            "bcedeTipoAcesso = ?, scedeApliVan = ?, ICEDEDDD = ?, ICEDEFONE = ?, scedeEnd = ?, "
                            "scedeBairro = ?, scedeCidade = ?, scedeUF = ?, scedeCEP = ? WHERE lcedeSeqCedente = ?"),
             v);
    Gravou(c.seq);
}

Dependentes DependentesDe(qint64 seq)
{
    Dependentes d;
    d.sacados = db::existe(base(), QStringLiteral("SELECT 1 FROM tabSacado WHERE lcedeSeqCedente = ?"), {seq});
    d.bancoSacados =
        db::existe(base(), QStringLiteral("SELECT 1 FROM tabBcoSacados WHERE lcedeSeqCedente = ?"), {seq});
    return d;
}

void ExcluiCedente(qint64 seq)
{
    db::Transacao t(base());
    db::exec(base(), QStringLiteral("DELETE FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seq});
    db::exec(base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente = ?"), {seq});
    Gravou(seq);
    t.commit();
}

bool AlteraCentralizador(qint64 seq)
{
    db::Transacao t(base());
    if (!db::existe(base(), QStringLiteral("SELECT 1 FROM tabCedente WHERE lcedeSeqCedente = ?"), {seq}))
        return false;
    const QString caminho = db::texto(db::escalar(
        base(), QStringLiteral("SELECT scedeApliVan FROM tabCedente WHERE bcedeCentralizador = 1 ORDER BY lcedeSeqCedente")));
    db::exec(base(), QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 0, scedeApliVan = ' '"));
    db::exec(base(), QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 1, scedeApliVan = ? WHERE lcedeSeqCedente = ?"),
             {caminho, seq});
    Gravou();
    t.commit();
    return true;
}

// ------------------------------------------------------------------------------------ import

struct GravacaoArquivo::Comandos {
    db::Preparada zeraCentralizador{base(), QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 0")};
    db::Preparada insere{base(), kInsereCedente};
    db::Preparada altera{base(), QStringLiteral(
        "UPDATE tabCedente SET scedeCodCedente = ?, scedeCodPV = ?, bcedeTipoPessoa = ?, scedeCPFCNPJ = ?, "
        "scedeNome = ?, scedeNomeFantasia = ?, scedeEmail = ?, bcedeCentralizador = ?, ICEDEDDD = ?, ICEDEFONE = ?, "
        "scedeEnd = ?, scedeBairro = ?, scedeCidade = ?, scedeUF = ?, scedeCEP = ? WHERE lcedeSeqCedente = ?")};
    // Added only for a cedente without one; a cedente that has its row keeps it.
    db::Preparada inserePar{base(), QStringLiteral(
        "INSERT INTO tabParCedente (lcedeSeqCedente, lpaceUltNumRem, lpaceUltNumRet, spaceCidade, "
        "spaceUF, bpaceStatus, spaceTpMoeda, spaceUltNossoNum, "
        "spaceTpCob, spaceEspTit, bpaceTpEmi, ypaceTpSeuNum, spaceUltSeuNum, "
        "logotipo, fpaceDesconto, ypaceNDiasDesc, fpacePorcJuros, bpaceTPJuros, fpaceMulta, "
        "ypaceNDiasMulta, ypacePzRec, spaceMensRecSac1, spaceMensRecSac2, spaceMensRecSac3, "
        "spaceMensRecSac4, spaceMensFicComp1, spaceMensFicComp2, BpaceProtDev, bpaceMensVerso, "
        "bpaceBcoSacados, SpaceTpCart, SpaceTpFEnt, spacePzProt, ypaceNDiasDesc2, ypaceNDiasDesc3, "
        "fpaceDesconto2, fpaceDesconto3) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '100000000000000', '1', '02', 0, 1, '00000000000', "
        "'', 0, 0, 5, 0, 0, 0, 5, ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 1, 0, 2, 0, 0, 0, 0)")};
    db::Preparada atualizaPar{base(), QStringLiteral("UPDATE tabParCedente SET bpaceStatus = ?, spaceTpMoeda = ? "
                                                     "WHERE lcedeSeqCedente = ?")};
    // Number of each cedente code (trailing blanks dropped); the lowest when a code repeats.
    QHash<QString, qint64> seqs;
    // Numbers of the cedentes that have their parameter row.
    QSet<qint64> comParametros;

    Comandos()
    {
        QSqlQuery q = db::exec(base(), QStringLiteral("SELECT scedeCodCedente, lcedeSeqCedente FROM tabCedente "
                                                      "ORDER BY lcedeSeqCedente"));
        while (q.next())
            seqs.insert(chave(db::texto(q.value(0))), q.value(1).toLongLong()); // keeps the first (lowest)
        q = db::exec(base(), QStringLiteral("SELECT lcedeSeqCedente FROM tabParCedente"));
        while (q.next())
            comParametros.insert(q.value(0).toLongLong());
    }

    static QString chave(QString codigo)
    {
        while (codigo.endsWith(u' '))
            codigo.chop(1);
        return codigo;
    }
};

GravacaoArquivo::GravacaoArquivo() = default;
GravacaoArquivo::~GravacaoArquivo() = default;

GravacaoArquivo::Comandos &GravacaoArquivo::comandos()
{
    if (!m_comandos)
        m_comandos = std::make_unique<Comandos>();
    return *m_comandos;
}

std::optional<qint64> GravacaoArquivo::numero(const QString &codigo)
{
    const Comandos &c = comandos();
    const auto it = c.seqs.constFind(Comandos::chave(codigo));
    return it == c.seqs.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

void GravacaoArquivo::zeraCentralizador() { comandos().zeraCentralizador.executa(); }

qint64 GravacaoArquivo::insere(const Cedente &c)
{
    Comandos &k = comandos();
    const qint64 seq = k.insere.executa(ValoresCedente(c)).lastInsertId().toLongLong();
    k.seqs.insert(Comandos::chave(c.codigo), seq);
    return seq;
}

void GravacaoArquivo::altera(qint64 seq, const Cedente &c)
{
    QVariantList v = ValoresCedente(c);
    v.removeAt(9); // scedeApliVan
    v.removeAt(8); // bcedeTipoAcesso
    v << seq;
    comandos().altera.executa(v);
}

void GravacaoArquivo::gravaParametros(qint64 seq, qint64 ultRemessa, qint64 ultRetorno, const QString &cidade,
                                      const QString &uf, bool producao, const QString &moeda)
{
    Comandos &k = comandos();
    if (!k.comParametros.contains(seq)) {
        k.inserePar.executa({seq, ultRemessa, ultRetorno, cidade, uf, producao ? 1 : 0, moeda});
        k.comParametros.insert(seq);
    } else {
        k.atualizaPar.executa({producao ? 1 : 0, moeda, seq});
    }
}

void ImportacaoConcluida() { Gravou(); }

QList<Cedente> Cedentes()
{
    QList<Cedente> lista;
    QSqlQuery q = db::exec(base(), QStringLiteral("SELECT ") + kColunasCedente +
                                       QStringLiteral(" FROM tabCedente ORDER BY bcedeCentralizador DESC, "
                                                      "scedeCodCedente"));
    while (q.next())
        lista << CedenteDe(q);
    return lista;
}

// ------------------------------------------------------------------------------------ parameters

std::optional<ParametrosCedente> LeParametros(qint64 seq)
{
    QSqlQuery q = db::exec(base(),
                           QStringLiteral("SELECT ") + kColunasParametros +
                               QStringLiteral(" FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                           {seq});
    if (!q.next())
        return std::nullopt;
    return ParametrosDe(q);
}

bool ExistemParametros(qint64 seq)
{
    return db::existe(base(), QStringLiteral("SELECT 1 FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seq});
}

bool AlgumEmProducao()
{
    return db::existe(base(), QStringLiteral("SELECT 1 FROM tabParCedente WHERE bpaceStatus <> 0"));
}

namespace {

// The settings of a row (every column but the key and the counters), in the
// order of kAjustes.
const QString kAjustes = QStringLiteral(
    "bpaceStatus, spaceTpCob, spaceEspTit, bpaceTpEmi, ypaceTpSeuNum, spaceCidade, spaceUF, spaceTpMoeda, logotipo, "
    "fpaceDesconto, fpaceDesconto2, fpaceDesconto3, ypaceNDiasDesc, ypaceNDiasDesc2, ypaceNDiasDesc3, "
    "fpacePorcJuros, bpaceTPJuros, fpaceMulta, ypaceNDiasMulta, ypacePzRec, SpacePzProt, BpaceProtDev, "
    "spaceMensRecSac1, spaceMensRecSac2, spaceMensRecSac3, spaceMensRecSac4, spaceMensFicComp1, spaceMensFicComp2, "
    "bpaceMensVerso, bpaceBcoSacados, SpaceTpCart, SpaceTpFEnt");

QVariantList Ajustes(const ParametrosCedente &p)
{
    QVariantList v = {p.producao ? 1 : 0, p.tpCobranca, p.especie, p.emissaoCedente ? 1 : 0, Opcional(p.tpSeuNumero),
                      p.cidade, p.uf, p.moeda, p.logotipo};
    for (const auto &d : p.desconto)
        v << Opcional(d);
    for (const auto &d : p.diasDesconto)
        v << Opcional(d);
    v << p.juros.real() << (p.jurosBanco ? 1 : 0) << p.multa.real() << p.diasMulta << p.prazoDevolucao << Opcional(p.prazoProtesto)
      << (p.protesto ? 1 : 0);
    for (const auto &m : p.mensRecibo)
        v << m;
    for (const auto &m : p.mensFicha)
        v << m;
    v << (p.mensVerso ? 1 : 0) << (p.bcoSacados ? 1 : 0) << Opcional(p.modalidade) << Opcional(p.entrega);
    return v;
}

bool Troca(const QString &coluna, const QString &nulo, qint64 seq, const QVariant &esperado, const QVariant &novo)
{
    QSqlQuery q = db::exec(base(),
                           QStringLiteral("UPDATE tabParCedente SET %1 = ? WHERE lcedeSeqCedente = ? AND IFNULL(%1, %2) = ?")
                               .arg(coluna, nulo),
                           {novo, seq, esperado});
    const bool trocou = q.numRowsAffected() == 1;
    if (trocou)
        Gravou(seq);
    return trocou;
}

} // namespace

void InsereParametros(const ParametrosCedente &p)
{
    QVariantList v = {p.seq, p.ultRemessa, p.ultRetorno, p.ultNossoNumero, p.ultSeuNumero};
    v << Ajustes(p);
    db::exec(base(),
             QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente, lpaceUltNumRem, lpaceUltNumRet, "
                            "spaceUltNossoNum, spaceUltSeuNum, ") +
                 kAjustes + QStringLiteral(") VALUES (") + Marcas(int(v.size())) + QStringLiteral(")"),
             v);
    Gravou(p.seq);
}

void AlteraParametros(const ParametrosCedente &p)
{
    QVariantList v = Ajustes(p);
    v << p.seq;
    db::exec(base(),
             QStringLiteral("UPDATE tabParCedente SET ") + kAjustes.split(QStringLiteral(", ")).join(QStringLiteral(" = ?, ")) +
                 QStringLiteral(" = ? WHERE lcedeSeqCedente = ?"),
             v);
    Gravou(p.seq);
}

void ExcluiParametros(qint64 seq)
{
    db::exec(base(), QStringLiteral("DELETE FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seq});
    Gravou(seq);
}

bool TrocaUltimaRemessa(qint64 seq, qint64 esperado, qint64 novo)
{
    return Troca(QStringLiteral("lpaceUltNumRem"), QStringLiteral("0"), seq, esperado, novo);
}

bool TrocaUltimoRetorno(qint64 seq, qint64 esperado, qint64 novo)
{
    return Troca(QStringLiteral("lpaceUltNumRet"), QStringLiteral("0"), seq, esperado, novo);
}

// A text compared with a column: never bound as Null.
QVariant Texto(const QString &t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); }

bool TrocaUltimoNossoNumero(qint64 seq, const QString &esperado, const QString &novo)
{
    return Troca(QStringLiteral("spaceUltNossoNum"), QStringLiteral("''"), seq, Texto(esperado), novo);
}

bool TrocaUltimoSeuNumero(qint64 seq, const QString &esperado, const QString &novo)
{
    return Troca(QStringLiteral("spaceUltSeuNum"), QStringLiteral("''"), seq, Texto(esperado), novo);
}

void PassaTodosParaProducao()
{
    db::exec(base(), QStringLiteral("UPDATE tabParCedente SET bpaceStatus = 1, lpaceUltNumRem = 0, lpaceUltNumRet = 0"));
    Gravou();
}

} // namespace praxo::cedentes
