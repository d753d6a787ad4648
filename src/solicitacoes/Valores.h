#pragma once
// Reading and showing the amounts, whole numbers and dates that the request and
// payer-bank windows hold as text. Amounts are exact cents; the boxes show them
// in the regional form (points between thousands, comma before the decimals).
#include "comum/Dinheiro.h"
#include "comum/Texto.h" // EmBranco, LeData

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace praxo::solicitacoes {

// "1.234,56", "1234,5", "12", "(3,00)", " -7,1 " -> cents; a third decimal rounds
// half away from zero (LeValorArredondado of comum/Dinheiro.h). nullopt for
// text that is not an amount (and for "").
std::optional<Centavos> LeCentavos(const QString &texto);

// An amount or percentage box read as a value: 0 when blank, else its amount.
// nullopt when the text is not an amount.
std::optional<Centavos> LeCentavosOuZero(const QString &texto);

// A whole number typed in a box: blanks around it are allowed, nothing else
// but digits. nullopt for "", "10-5", "12,5" or a value beyond `maximo`.
std::optional<int> LeInteiro(const QString &texto, int maximo = 99999);

// The digits typed in a masked box: its text without the mask's literals and
// prompt characters ("__/__/____" -> "", "05/03/2026" -> "05032026").
QString TextoDigitado(const QString &textoMascara);
// A date box: empty when nothing was typed in it.
bool DataVazia(const QString &textoMascara);

} // namespace praxo::solicitacoes
