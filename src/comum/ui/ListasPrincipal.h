#pragma once
// The lists printed from the main window's Consultas/Relatórios menu: the
// payer-bank movements of the working cedente, all cedentes and all users.
// Each builder reads its table and describes the report; the menu entries show
// it in the report window.
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace praxo::inline comum::inline ui {

// Grid columns of the cedente and user lists: (title, on-screen width in twips),
// with the title alignments of those lists (1 left, 2 right, 3 centre, 4 right, 5 centre).
void MontaCabecalho(Relatorio &r, const std::vector<std::pair<QString, int>> &colunas);
// One line of those lists, in dark blue; column 4 right-aligned, column 5 centred.
void IncluiLinha(Relatorio &r, const QStringList &valores);

// "Movimentação do Banco de Sacados" of cedente `seqCedente`; `painelCedente` is
// the left sub-title (status-bar panel 1: the working cedente as code " - " name).
Relatorio MovimentosBancoSacados(SeqCedente seqCedente, const QString &painelCedente);
// "Relação de Cedentes".
Relatorio RelacaoCedentes();
// "Relação de Usuários" (ids, profile and situation; never a password).
Relatorio RelacaoUsuarios();

// The menu entries: build the list and show it in the report window.
void mnuConsBcoSacados_Click();
void mnuConsCedentes_Click();
void mnuConsUsuar_Click();

} // namespace praxo::inline comum::inline ui
