/*
 * Gives each record layout of the return as a shared instance through registro::Unico. The file
 * format (its title, file filter and bank policy) is built once, on first use. LayoutSegmentoT()
 * picks the segment T layout for a line by its content.
 */
#include "retorno/RegistrosRetorno.h"

namespace praxo::retorno {

const layouts::HeaderArquivo &HeaderArquivo() { return registro::Unico<layouts::HeaderArquivo>(); }
const layouts::HeaderLote &HeaderLote() { return registro::Unico<layouts::HeaderLote>(); }
const layouts::TrailerLote &TrailerLote() { return registro::Unico<layouts::TrailerLote>(); }
const layouts::TrailerArquivo &TrailerArquivo() { return registro::Unico<layouts::TrailerArquivo>(); }
const layouts::SegmentoT &SegmentoT() { return registro::Unico<layouts::SegmentoT>(); }
const layouts::SegmentoTAntigo &SegmentoTAntigo() { return registro::Unico<layouts::SegmentoTAntigo>(); }
const layouts::SegmentoU &SegmentoU() { return registro::Unico<layouts::SegmentoU>(); }
const layouts::SegmentoW &SegmentoW() { return registro::Unico<layouts::SegmentoW>(); }

const registro::Formato &FormatoRetorno()
{
    static const registro::Formato f(QStringLiteral("Arquivo de retorno"),
                                     QStringLiteral("Banco de Dados (*.RET) |*.RET|Diversos (*.*) |*.*|"),
                                     registro::Politica::Banco());
    return f;
}

const layouts::DetalheT &LayoutSegmentoT(const QString &linha)
{
    // Blank columns 38 and 39 (offset 37, two characters) select the current layout; anything
    // there selects the earlier one.
    if (linha.mid(37, 2).trimmed().isEmpty())
        return SegmentoT();
    return SegmentoTAntigo();
}

} // namespace praxo::retorno
