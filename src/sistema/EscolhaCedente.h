#pragma once
// The choice of the working cedente, without the window: which cedente an item
// of the list names, and what choosing it does to the working cedente. The
// window ("Seleção do Cedente de Trabalho") shows the outcome and opens what
// it asks for; the main window follows the working
// cedente's signal with its menus and status bar.
#include "cedentes/RepositorioCedentes.h"
#include "comum/Desfecho.h"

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

// The field of a refusal: the cedente's address, filled in its register (the
// window opens it).
enum class CampoEscolha { Nenhum, Endereco };

// A choice done: the cedente is the working cedente now. Without parameters
// its menus are disabled and the notice kMsgSemParametros says so.
struct CedenteEscolhido {
    // The last nosso número is not 15 characters long: the parameters window
    // opens in forced mode (sessao().parametrosPendentes() is set).
    bool parametrosPendentes = false;
};

inline const QString kMsgSemEndereco = QStringLiteral("O Endereço do Cedente deve ser preenchido!");
inline const QString kMsgSemParametros = QStringLiteral("Não existe parâmetros cadastrados para o cedente!");

// Makes `cedente` the working cedente (number, rows, and through the working
// cedente's signal the menus and status-bar panel 1), a run (comum/Desfecho.h).
// `testaEndereco`: a cedente without address is refused with kMsgSemEndereco
// (information icon, CampoEscolha::Endereco) and nothing changes (a choice
// from the menu; a pick made for another window skips the test).
Desfecho<CedenteEscolhido, CampoEscolha> EscolheCedente(const cedentes::Cedente &cedente, bool testaEndereco = true);
// The same for the item "code - name" of the list (refused without a message
// when no cedente has its code).
Desfecho<CedenteEscolhido, CampoEscolha> EscolheCedente(const QString &item);

} // namespace praxo::sistema
