#include "titulos/CedenteTitulos.h"

#include "cedentes/RepositorioCedentes.h"
#include "shared/Banco.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace praxo::titulos {

std::optional<CedenteTitulo> LeCedenteTitulo(int seq)
{
    const auto c = cedentes::LeCedente(seq);
    if (!c)
        return std::nullopt;
    return CedenteTitulo{c->codigo, c->pv, c->nome};
}

std::optional<ParametrosTitulo> LeParametrosTitulo(int seq)
{
    const auto lido = cedentes::LeParametros(seq);
    if (!lido)
        return std::nullopt;
    const cedentes::ParametrosCedente &r = *lido;
    ParametrosTitulo p;
    p.tpSeuNum = r.tpSeuNumero.value_or(0);
    p.ultSeuNum = r.ultSeuNumero;
    for (size_t i = 0; i < 3; ++i) {
        p.percDesconto[i] = r.desconto[i].value_or(Percentual());
        p.diasDesconto[i] = r.diasDesconto[i].value_or(0);
    }
    p.percMulta = r.multa;
    p.diasMulta = r.diasMulta;
    p.jurosBanco = r.jurosBanco;
    p.percJuros = r.juros;
    p.mensFicha = r.mensFicha;
    p.mensRec = r.mensRecibo;
    p.especie = r.especie;
    p.pzRec = r.prazoDevolucao;
    p.pzProt = r.prazoProtesto;
    p.protesto = r.protesto;
    p.tpCart = r.modalidade;
    p.tpFEnt = r.entrega;
    return p;
}

bool GravaUltimoSeuNumero(int seq, const QString &carregado, const QString &numero)
{
    return cedentes::TrocaUltimoSeuNumero(seq, carregado, numero);
}

namespace {
std::optional<QSqlRecord> RegistroLocalPagamento()
{
    return db::registro(db::banco(), QStringLiteral("SELECT locPagemamento FROM tabLocalPgto ORDER BY rowid LIMIT 1"));
}
} // namespace

QString LocalPagamento()
{
    const auto r = RegistroLocalPagamento();
    return r ? db::texto(r->value(0)) : kLocalPagamentoPadrao;
}

QString LinhaLocalPagamento()
{
    const auto r = RegistroLocalPagamento();
    return r ? db::texto(r->value(0)) : QString();
}

void TrocaLocalPagamento(const QString &texto)
{
    db::Transacao t(db::banco());
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabLocalPgto"));
    db::exec(db::banco(), QStringLiteral("INSERT INTO tabLocalPgto (locPagemamento) VALUES (?)"), {texto.toUpper()});
    t.commit();
}

QList<Especie> Especies()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT sestiCodEspecie, sestiDescricao FROM tabEspTitulo ORDER BY rowid"));
    QList<Especie> l;
    while (q.next())
        l.append({db::texto(q.value(0)), db::texto(q.value(1))});
    return l;
}

QList<FormaEntrega> FormasEntrega()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT sentrCodigo, sentrDescr FROM tabEntregaBloqueto ORDER BY rowid"));
    QList<FormaEntrega> l;
    while (q.next())
        l.append({q.value(0).toInt(), db::texto(q.value(1))});
    return l;
}

int CodigoEntrega(const QString &item)
{
    if (item.size() < 31 || !item.at(30).isDigit())
        return -1;
    return item.at(30).digitValue();
}

} // namespace praxo::titulos
