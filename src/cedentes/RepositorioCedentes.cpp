#include "cedentes/RepositorioCedentes.h"

#include "shared/Banco.h"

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

std::optional<double> Real(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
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
        d = Real(proximo());
    for (auto &d : p.diasDesconto)
        d = Inteiro(proximo());
    p.juros = proximo().toDouble();
    p.jurosBanco = db::sim(proximo());
    p.multa = proximo().toDouble();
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

} // namespace

// ------------------------------------------------------------------------------------ cedentes

std::optional<Cedente> LeCedente(qint64 seq)
{
    return UmCedente(QStringLiteral("WHERE lcedeSeqCedente = ?"), {seq});
}

std::optional<Cedente> CedentePorCodigo(const QString &codigo)
{
    return UmCedente(QStringLiteral("WHERE scedeCodCedente = ? ORDER BY lcedeSeqCedente LIMIT 1"), {codigo});
}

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

} // namespace praxo::cedentes
