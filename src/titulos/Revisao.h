#pragma once
// A row of the review list of payers (frmErroCPFCNPJ): the group entry with a
// protest instruction and the series of a cedente that protests list their
// payers there before any title is written.
#include <QString>

namespace praxo::titulos {

struct LinhaRevisao {
    QString nome;            // ssacaNome
    QString codigo;          // ssacaCodSacado
    QString seuNumero;       // the seu número shown (the group title's, or the series preview)
    QString cpfCnpj;         // ssacaCPFCNPJ as stored
    bool semCpfCnpj = false; // its numeric value is 0 (empty or all zeros)
};

// A CPF/CNPJ text whose numeric value is 0 (empty, blank, all zeros).
bool SemCpfCnpj(const QString &cpfCnpj);

} // namespace praxo::titulos
