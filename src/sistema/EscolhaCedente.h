#pragma once
// The choice of the working cedente, without the window: which cedente an item
// of the list names, and what choosing it does to the working cedente. The
// window ("Seleção do Cedente de Trabalho") shows the outcome's message and
// opens what the outcome asks for; the main window follows the working
// cedente's signal with its menus and status bar.
#include "cedentes/RepositorioCedentes.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::sistema {

// The items of the working-cedente list, "code - name", the centralizer first.
QStringList ListaCedentes();

// The cedente of an item "code - name" (its code is the first 6 characters), or
// nullopt. A number that the working cedente cannot hold (above 255) throws the
// overflow error.
std::optional<cedentes::Cedente> CedenteDoItem(const QString &item);

enum class Escolha {
    Nenhuma,       // no cedente with that code: nothing changes
    SemEndereco,   // refused: the cedente has no address; nothing changes, the register opens
    SemParametros, // the working cedente now, with its menus disabled
    Completa,      // the working cedente now, menus by its parameters and the user's profile
};

struct ResultadoEscolha {
    Escolha escolha = Escolha::Nenhuma;
    QString mensagem; // what the window tells (SemEndereco, SemParametros)
    // Completa, and the last nosso número is not 15 characters long: the parameters
    // window opens in forced mode (sessao().parametrosPendentes() is set).
    bool parametrosPendentes = false;
};

inline const QString kMsgSemEndereco = QStringLiteral("O Endereço do Cedente deve ser preenchido!");
inline const QString kMsgSemParametros = QStringLiteral("Não existe parâmetros cadastrados para o cedente!");

// Makes `cedente` the working cedente (number, rows, and through the working
// cedente's signal the menus and status-bar panel 1). `testaEndereco`: refuse a
// cedente without address (a choice from the menu; a pick made for another
// window skips the test).
ResultadoEscolha EscolheCedente(const cedentes::Cedente &cedente, bool testaEndereco = true);
// The same for the item "code - name" of the list (Nenhuma when no cedente has its code).
ResultadoEscolha EscolheCedente(const QString &item);

} // namespace praxo::sistema
