#pragma once
// The frame every detail record of the bank's files starts with, in the
// remittance and in the return: bank "907" (1-3), lot (4-7), type "3" (8),
// sequence within the lot (9-13), the segment letter (14), a blank and the
// movement code (16-17). A detail kind derives from it and adds its fields.
#include "shared/Registro240.h"

namespace praxo::registro {

struct Detalhe : Layout {
    Detalhe(QString nome, const char *segmento)
        : Layout(std::move(nome)), Segmento(campo({"Segmento", "segmento", 14, 1, Tipo::Fixo, segmento}))
    {
    }
    const Campo &Banco = campo({"Banco", "código do banco", 1, 3, Tipo::Fixo, "907"});
    const Campo &Lote = campo({"Lote", "lote", 4, 4, Tipo::Numerico});
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, Tipo::Fixo, "3"});
    const Campo &Sequencia = campo({"Sequencia", "número do registro no lote", 9, 5, Tipo::Numerico});
    const Campo &Segmento;
    const Campo &Movimento = campo({"Movimento", "código de movimento", 16, 2, Tipo::Alfa});
};

} // namespace praxo::registro
