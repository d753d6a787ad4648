#pragma once
// The columns every record of the bank's files starts with, in the remittance
// and in the return: bank "907" (1-3), lot (4-7) and record type (8). A detail
// record goes on with its sequence within the lot (9-13), the segment letter
// (14), a blank and the movement code (16-17). A kind of record derives from
// one of them and adds its fields.
#include "registro/Registro.h"

namespace praxo::registro {

// Bank, lot and record type. `lote` is the lot's constant ("0000" in a file
// header, "9999" in a file trailer), or nullptr for a numbered lot.
struct Controle : Layout {
    Controle(QString nome, const char *lote, const char *tipo)
        : Layout(std::move(nome)), Lote(campo(lote ? Campo{"Lote", "lote", 4, 4, Tipo::Fixo, lote}
                                                   : Campo{"Lote", "lote", 4, 4, Tipo::Numerico})),
          Registro(campo({"Registro", "tipo de registro", 8, 1, Tipo::Fixo, tipo}))
    {
    }
    const Campo &Banco = campo({"Banco", "código do banco", 1, 3, Tipo::Fixo, "907"});
    const Campo &Lote;
    const Campo &Registro;
};

// The frame of a detail record (type "3").
struct Detalhe : Controle {
    Detalhe(QString nome, const char *segmento)
        : Controle(std::move(nome), nullptr, "3"),
          Segmento(campo({"Segmento", "segmento", 14, 1, Tipo::Fixo, segmento}))
    {
    }
    const Campo &Sequencia = campo({"Sequencia", "número do registro no lote", 9, 5, Tipo::Numerico});
    const Campo &Segmento;
    const Campo &Movimento = campo({"Movimento", "código de movimento", 16, 2, Tipo::Alfa});
};

} // namespace praxo::registro
