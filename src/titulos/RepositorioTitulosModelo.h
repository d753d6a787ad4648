#pragma once
// The statements of the special models that read the titles: the titles a
// model's page lists, whether a title is still one of them (the question the
// models' runs ask inside their transaction, modelos::Elegibilidade), and the
// cleaning of model rows whose title is gone. They live with the titles,
// whose table they read; every other statement on the model tables is
// modelos::RepositorioModelos.
#include "dados/Base.h"
#include "modelos/ModelosBoleto.h"

#include <QList>
#include <QString>

namespace praxo::titulos {

// The cedente's titles of that model a model's page lists: printed, neither
// remitted nor open at the bank; by seu número, with their payer's name (the
// payer joined on cedente and payer code) and whether the model's first table
// holds a row of theirs.
QList<modelos::TituloModelo> TitulosDoModelo(SeqCedente cedente, const modelos::Modelo &modelo);
// Whether the title is still one of that list: another workstation may have
// remitted, printed again, changed or deleted it since the list was read.
bool ElegivelAoModelo(SeqCedente cedente, const modelos::Modelo &modelo, const QString &seuNumero);
// Deletes the rows of every model table whose title is gone (left by a
// deletion of an older version, or by a save that raced one); gives how many
// went. The upgrade runs it once per base; rows left later are deleted by the
// insertion of a new title of their key (RepositorioTitulos::insere). `base`: the
// main database's connection (another one for a base upgraded before it is
// put in use, a restored copy).
qint64 ExcluiModelosSemTitulo(const QSqlDatabase &base = dados::base());

} // namespace praxo::titulos
