#include "cedentes/ArquivoCedente.h"

namespace praxo::cedentes {

const layouts::HeaderArquivo &HeaderArquivo() { return registro::Unico<layouts::HeaderArquivo>(); }
const layouts::HeaderLote &HeaderLote() { return registro::Unico<layouts::HeaderLote>(); }
const layouts::SegmentoW &SegmentoW() { return registro::Unico<layouts::SegmentoW>(); }
const layouts::TraillerLote &TraillerLote() { return registro::Unico<layouts::TraillerLote>(); }
const layouts::TraillerArquivo &TraillerArquivo() { return registro::Unico<layouts::TraillerArquivo>(); }

} // namespace praxo::cedentes
