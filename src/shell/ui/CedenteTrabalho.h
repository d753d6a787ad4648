#pragma once
// The choice of the working cedente: its number, its cedente and parameter rows,
// the menus enabled by its parameters and the user's profile, and status-bar
// panel 1 change together, or nothing changes.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace praxo::trabalho {

// The items of the working-cedente list, "code - name", the centralizer first.
QStringList ListaCedentes();

// ---- the choice -----------------------------------------------------------------------------
enum class Escolha {
    Nenhuma,       // no cedente with that code: nothing changes
    Cadastro,      // handed to the cedente register; the working cedente stays
    SemEndereco,   // "O Endereço do Cedente deve ser preenchido!", the register opens
    SemParametros, // "Não existe parâmetros cadastrados para o cedente!"
    Completa,      // the working cedente changed
};

// Who asked for the pick (app().gSelCed... flags, tested in this order).
enum class Chamador { CadCedente, ExpSacados, ExpTitulos, ImpTitulos };
// What a caller does with the picked cedente row. The cedente register's is built
// in (it clears the register, fills it and enables its Parâmetros button); the
// export windows and the exchange import register theirs. An empty receptor gives
// the built-in behaviour back.
using Receptor = std::function<void(const QSqlRecord &cedente)>;
void DefineReceptor(Chamador chamador, Receptor receptor);

// The choice of the item "code - name" (the code is its first 6 characters).
// A number above 255 throws the overflow error and nothing changes. The register's
// pick hands the row over and changes nothing else; the other roads either set the
// whole working cedente or leave the previous one in place. A cedente whose last
// nosso número is not 15 characters long opens the parameters window in forced mode.
Escolha EscolheCedente(const QString &item);

} // namespace praxo::trabalho
