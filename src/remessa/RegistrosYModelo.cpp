/*
 * Binds each boleto model's declared Y records to the remittance layouts. LayoutY picks the
 * layout, CampoDoNome finds each named field, and LigaRegistroY turns one declaration into field
 * handles plus the ordered list of table columns to read. RegistrosYDoModelo binds every model
 * once and caches the result, and FalhasRegistrosY reads that cache to report names missing from
 * layouts or tables.
 */
#include "remessa/RegistrosYModelo.h"

#include <QHash>

namespace praxo::remessa {

const layouts::RegistroY &LayoutY(modelos::LayoutY layout)
{
    using L = modelos::LayoutY;
    switch (layout) {
    case L::Condominio: return YCondominio();
    case L::Escola: return YEscola();
    case L::Imobiliaria: return YImobiliaria();
    case L::NotaFiscal: return YNotaFiscal();
    case L::Seguro: return YSeguro();
    case L::Consorcio1: return YConsorcio(1);
    case L::Consorcio2: return YConsorcio(2);
    case L::Consorcio3: return YConsorcio(3);
    case L::Consorcio4: return YConsorcio(4);
    // Consorcio5, and any value outside the listed cases, falls through to the fifth consortium
    // layout.
    case L::Consorcio5: break;
    }
    return YConsorcio(5);
}

const registro::Campo *CampoDoNome(const registro::Layout &layout, QStringView nome)
{
    // Linear scan; with duplicate names the first matching field is returned.
    for (const registro::Campo &c : layout.campos())
        if (QLatin1String(c.nome) == nome)
            return &c;
    return nullptr;
}

namespace {

// The conversions whose value is the payer's, not a column's.
bool DoSacado(modelos::Conversao c)
{
    using C = modelos::Conversao;
    return c == C::NomeSacado || c == C::CodigoSacado || c == C::CPFCNPJSacado;
}

} // namespace

RegistroYModelo LigaRegistroY(const modelos::RegistroYTabela &y)
{
    RegistroYModelo r{&y, &LayoutY(y.layout), {}, {}, {}};
    if (y.codigoDaLinha)
        r.colunas << QStringLiteral("TipoReg");
    for (const modelos::ColunaY &c : y.colunas) {
        const registro::Campo *campo = CampoDoNome(*r.layout, c.campo);
        if (!campo) {
            // Only the first missing name is kept; later missing fields are skipped with no
            // message of their own.
            if (r.falha.isEmpty())
                r.falha = QStringLiteral("O registro %1 não tem o campo %2.").arg(r.layout->nome(), c.campo);
            continue;
        }
        int coluna = -1;
        // Payer conversions take no column, so they keep -1 and don't shift later indices: with
        // codigoDaLinha set and fields A (NomeSacado) then B, colunas is [TipoReg, B] and B gets
        // 1.
        if (!DoSacado(c.conversao)) {
            coluna = int(r.colunas.size());
            r.colunas << c.campo;
        }
        r.campos.append({campo, c.conversao, coluna});
    }
    return r;
}

const QList<RegistroYModelo> &RegistrosYDoModelo(const modelos::Modelo &modelo)
{
    // Built on the first call and keyed by the address of each model in modelos::Modelos(); a
    // Modelo object not from that list, such as a copy, finds nothing and gets the empty list.
    static const QHash<const modelos::Modelo *, QList<RegistroYModelo>> ligados = [] {
        QHash<const modelos::Modelo *, QList<RegistroYModelo>> h;
        for (const modelos::Modelo &m : modelos::Modelos()) {
            QList<RegistroYModelo> &l = h[&m];
            for (const modelos::RegistroYTabela &y : m.registros)
                l.append(LigaRegistroY(y));
        }
        return h;
    }();
    static const QList<RegistroYModelo> nenhum;
    const auto it = ligados.constFind(&modelo);
    return it == ligados.cend() ? nenhum : *it;
}

QStringList FalhasRegistrosY()
{
    QStringList falhas;
    for (const modelos::Modelo &m : modelos::Modelos())
        for (const RegistroYModelo &y : RegistrosYDoModelo(m)) {
            const QString prefixo = QStringLiteral("Modelo %1, %2: ").arg(m.codigo, y.declaracao->tabela->tabela());
            if (!y.falha.isEmpty())
                falhas << prefixo + y.falha;
            const QStringList nomes = y.declaracao->tabela->nomes();
            // TipoReg is checked against the table like any other column.
            for (const QString &coluna : y.colunas)
                if (!nomes.contains(coluna))
                    falhas << prefixo + QStringLiteral("a tabela não tem a coluna %1.").arg(coluna);
        }
    return falhas;
}

} // namespace praxo::remessa
