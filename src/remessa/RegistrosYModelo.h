#pragma once
// The Y records a boleto model declares (modelos/ModelosBoleto.h) bound
// to the remittance's layouts. A model names each field after the column of
// its table that fills it; the names become the fields' handles once, when
// the models are first bound, and the remittance then writes a title's Y
// records from the handles and a row read in the order of the columns, with
// no lookup by name per title. A name the layout lacks is found by the test
// of every model (FalhasRegistrosY) and refuses the remittance of a title of
// that model, never the program's start.
#include "modelos/ModelosBoleto.h"
#include "remessa/RegistrosRemessa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::remessa {

// One field of a bound Y record: its handle, how its value is made, and the
// place of its value among the record's `colunas` (-1: the value is the
// payer's, not a column's).
struct CampoYModelo {
    const registro::Campo *campo;
    modelos::Conversao conversao;
    int coluna;
};

// A model's Y record written from the title's row of one table.
struct RegistroYModelo {
    const modelos::RegistroYTabela *declaracao;
    const layouts::RegistroY *layout;
    // The table's columns to read, in order: TipoReg first when the row gives
    // the Y code, then the columns of `campos`.
    QStringList colunas;
    QList<CampoYModelo> campos; // in the order the model declares them
    // The declaration names a field its layout lacks: "O registro Segmento Y de
    // condomínio não tem o campo Nome." (empty when every name was bound).
    QString falha;
};

// The remittance's layout of a model's Y record.
const layouts::RegistroY &LayoutY(modelos::LayoutY layout);

// The field of that name in a layout; nullptr when it has none. For binding
// declarations, never per record.
const registro::Campo *CampoDoNome(const registro::Layout &layout, QStringView nome);

// One declaration bound to its layout.
RegistroYModelo LigaRegistroY(const modelos::RegistroYTabela &y);

// A model's Y records from tables, bound once for every model at the first
// call, in the order the model declares them.
const QList<RegistroYModelo> &RegistrosYDoModelo(const modelos::Modelo &modelo);

// What every model's declarations name and their layouts or tables lack, one
// line each; empty when everything binds.
QStringList FalhasRegistrosY();

} // namespace praxo::remessa
