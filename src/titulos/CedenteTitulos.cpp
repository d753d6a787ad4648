/*
 * Adapts the cedente repository and the code tables into the shapes that title registration uses:
 * the cedente's identity, its parameters with empty values replaced by defaults, the guarded write
 * of the last seu número, the payment-place line, and the species and delivery lists. The two
 * readers return nullopt when the repository has nothing for the cedente.
 */
#include "titulos/CedenteTitulos.h"

#include "cedentes/RepositorioCedentes.h"
#include "dados/TabelasCodigo.h"

namespace praxo::titulos {

std::optional<CedenteTitulo> LeCedenteTitulo(SeqCedente seq)
{
    const auto c = cedentes::LeCedente(seq);
    if (!c)
        return std::nullopt;
    return CedenteTitulo{c->codigo, c->pv, c->nome};
}

std::optional<ParametrosTitulo> LeParametrosTitulo(SeqCedente seq)
{
    const auto lido = cedentes::LeParametros(seq);
    if (!lido)
        return std::nullopt;
    const cedentes::ParametrosCedente &r = *lido;
    ParametrosTitulo p;
    // An empty seu-número type becomes 0, which is none of the modes 1 to 4.
    p.tpSeuNum = r.tpSeuNumero.value_or(0);
    p.ultSeuNum = r.ultSeuNumero;
    // Only the three discounts get defaults here: an empty percentage becomes a default Percentual
    // and empty days become 0. The other fields are assigned as read.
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

bool GravaUltimoSeuNumero(SeqCedente seq, const QString &carregado, const QString &numero)
{
    // The repository's answer is passed on unchanged, so false means the stored value no longer
    // equals `carregado`.
    return cedentes::TrocaUltimoSeuNumero(seq, carregado, numero);
}

QString LocalPagamento() { return dados::LinhaLocalPagamento().value_or(kLocalPagamentoPadrao); }

QString LinhaLocalPagamento() { return dados::LinhaLocalPagamento().value_or(QString()); }

// The text is put in capitals before it is stored.
void TrocaLocalPagamento(const QString &texto) { dados::TrocaLocalPagamento(texto.toUpper()); }

QList<Especie> Especies()
{
    QList<Especie> l;
    for (const dados::Codigo &c : dados::Especies())
        l.append({c.codigo, c.descricao});
    return l;
}

QList<FormaEntrega> FormasEntrega()
{
    QList<FormaEntrega> l;
    // The table keeps the code as text, and toInt gives 0 for a code that is not a number.
    for (const dados::Codigo &c : dados::FormasEntrega())
        l.append({c.codigo.toInt(), c.descricao});
    return l;
}

int CodigoEntrega(const QString &item)
{
    // Index 30 is the character right after the 30-character padded description of
    // FormaEntrega::item. For example, "BALCAO" padded to 30 and followed by "2" gives 2. A
    // shorter item, or a non-digit at that position, gives -1.
    if (item.size() < 31 || !item.at(30).isDigit())
        return -1;
    return item.at(30).digitValue();
}

} // namespace praxo::titulos
