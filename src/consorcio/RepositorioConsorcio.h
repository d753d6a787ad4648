#pragma once
// The consortium tables tabConsorcio1 to tabConsorcio5 (one row per title in
// each, keyed by CodCedente + SeuNumero; declared and written by the models'
// repository, modelos/RepositorioModelos.h) and the list of the titles that
// may carry them. Values are bound; a failing statement throws Erro. The key's
// seu número is kept blank-filled to 15 characters, as the window's list shows
// it; the column compares without trailing blanks (COLLATE RTRIM), so the
// remittance finds the rows by the title's own seu número.
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"
#include "consorcio/RegrasConsorcio.h"
#include "modelos/RepositorioModelos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::consorcio {

// A title of the list: model "14", printed, neither in a remittance still
// unanswered nor open at the bank, of the working cedente.
struct TituloConsorcio {
    QString seuNumero;  // stituNumDoc as stored
    QString nomeSacado; // ssacaNome of the title's payer (same cedente and code)
    QDate vencimento;   // invalid: none
    Centavos valor;
    bool temDados = false; // tabConsorcio1 holds its row
};

// The title's line in the window's list, in a fixed-pitch font: the seu número
// blank-filled or cut to 15, a blank, the payer's name to 17, a blank, the due
// date dd/mm/yyyy (10 blanks without one), a blank, the value "1.234,56"
// right-aligned in 18, a blank, and "SIM" or "NÃO" (whether it has data).
QString LinhaDaLista(const TituloConsorcio &titulo);

// The key as the tables keep it: the seu número blank-filled (or cut) to 15.
QString ChaveSeuNumero(const QString &seuNumero);

class RepositorioConsorcio {
public:
    // The titles of cedente `seq`, by payer name.
    QList<TituloConsorcio> titulos(SeqCedente seq) const;

    // Whether the title is still one of the list (another workstation may have
    // remitted, changed or deleted it since the list was read).
    bool elegivel(SeqCedente seq, const QString &seuNumero) const;

    // The row of table 1..5 for the title, or nullopt.
    std::optional<modelos::LinhaModelo> linha(int tabela, SeqCedente seq, const QString &seuNumero) const;

    // Writes one table's values for the title: updates its row, or inserts it
    // when there is none (tabConsorcio1's BensNDistr, which no box fills, is
    // 0 on insert and kept on update). No transaction of its own.
    void grava(SeqCedente seq, const QString &seuNumero, const LinhaTabela &linha) const;

    // Deletes the title's row of table 1..5; true when there was one. No transaction of its own.
    bool exclui(int tabela, SeqCedente seq, const QString &seuNumero) const;
};

} // namespace praxo::consorcio
