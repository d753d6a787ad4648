#pragma once
// The move of the centralizer role, with its transmission program path, from
// one cedente to another.
#include <QString>
#include <QVector>

namespace praxo::altcentralizador {

struct LinhaCedente {
    QString codigo;
    QString nome;
    long long seq = 0;
    bool centralizador = false;
};

// Every cedente, the centralizer first, then the others by code.
QVector<LinhaCedente> Cedentes();

// In one transaction: every cedente loses the role and gets one blank as
// path; cedente `seq` takes the role and the former centralizer's path
// ("" when there was none). False, with nothing changed, when `seq` names
// no cedente.
bool AlteraCentralizador(long long seq);

} // namespace praxo::altcentralizador
