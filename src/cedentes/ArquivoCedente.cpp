#include "cedentes/ArquivoCedente.h"

namespace praxo::cedentes {

using registro::Tipo;

const registro::Layout kHeaderArquivo(QStringLiteral("Header de Arquivo"), {
    {"HRegistro", 8, 1, Tipo::Fixo, "0"},
    {"HTipoInscricao", 18, 1},
    {"HNumInscricao", 19, 14},          // a CPF stands in its first 11 columns
    {"HCodigo", 33, 6, Tipo::Numerico},
    {"HAgencia", 54, 5, Tipo::Numerico}, // PV and its check digit
    {"HNome", 73, 30},
    {"HDataGravacao", 144, 8, Tipo::Data},
});

const registro::Layout kHeaderLote(QStringLiteral("Header de Lote"), {
    {"Registro", 8, 1, Tipo::Fixo, "1"},
    {"TipoInscricao", 18, 1},
    {"NumInscricao", 20, 14},
    {"codigo", 34, 6, Tipo::Numerico},
    {"Agencia", 55, 5, Tipo::Numerico},
    {"Nome", 74, 30},
    {"NomeFantasia", 104, 40},
    {"DataGravacao", 192, 8, Tipo::Data},
});

const registro::Layout kSegmentoW(QStringLiteral("Segmento W"), {
    {"Registro", 8, 1, Tipo::Fixo, "3"},
    {"Email", 20, 40},
    {"Telefone", 60, 12, Tipo::Numerico}, // DDD (2) and number (10)
    {"Centralizador", 72, 3},
    {"Endereco", 75, 40},
    {"Bairro", 115, 15},
    {"Cidade", 130, 15},
    {"UF", 145, 2},
    {"CEP", 147, 8, Tipo::Numerico},
    {"Ambiente", 155, 1},
    {"Remessa", 156, 6, Tipo::Numerico},
    {"Retorno", 162, 6, Tipo::Numerico},
    {"Moeda", 168, 2, Tipo::Fixo, "09"},
});

const registro::Layout kTraillerLote(QStringLiteral("Trailler de Lote"), {
    {"Registro", 8, 1, Tipo::Fixo, "5"},
});

const registro::Layout kTraillerArquivo(QStringLiteral("Trailler de Arquivo"), {
    {"Registro", 8, 1, Tipo::Fixo, "9"},
    {"TQtdLotes", 18, 6, Tipo::Numerico},
    {"TQtdRegistros", 24, 6, Tipo::Numerico},
});

} // namespace praxo::cedentes
