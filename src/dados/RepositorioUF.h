#pragma once
// tabUF, the states and their postal-code ranges: every reading and the reload
// go through here. A state may have several rows (several CEP ranges).
#include "dados/Colunas.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::dados {

// A row of tabUF.
struct FaixaUF {
    QString sigla;      // sufUFSigla
    QString nome;       // sufUFNome
    QString cepInicial; // sufUFCEPInicial: 8-digit text
    QString cepFinal;   // sufUFCEPFinal: 8-digit text
};

// The columns of tabUF, declared once (dados/Colunas.h).
const Colunas<FaixaUF> &ColunasUF();

// A state as the lists show it: its code and name, once each.
struct EstadoUF {
    QString sigla;
    QString nome;
};

// Every row, by code (the CEP ranges).
QList<FaixaUF> Faixas();
// The distinct codes and names, by code then name.
QList<EstadoUF> Estados();
// The distinct codes, in code order.
QStringList Siglas();
// A row of state `uf` whose range holds `cep`, both compared as text (as the
// register windows check an 8-digit CEP).
bool CEPNaFaixa(const QString &uf, const QString &cep);

// Replaces every row by `faixas` (the reload from the postal-code file), in one
// transaction (inside the caller's, if any).
void Substitui(const QList<FaixaUF> &faixas);

} // namespace praxo::dados
