#pragma once
// The working cedente of the payer-bank and request tests and a member row as
// stored; the cedente, its payers, payer banks and members come from the
// builder (support/Construtores.h).
#include "cedentes/CedenteTrabalho.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Linhas.h"

#include <QSqlRecord>
#include <QWidget>

namespace praxo::teste {

// Cedente 000001 with parameters (payer bank in use), made the working cedente.
inline SeqCedente preparaCedente(int tipoCarteira = 2)
{
    const SeqCedente seq = insereCedente({});
    insereParametros(seq, QStringLiteral("100000000000000"), true, false, 5, 6,
                     [&](cedentes::ParametrosCedente &p) { p.modalidade = tipoCarteira; });
    sistema::sessao().cedente().carrega(seq);
    return seq;
}

inline QSqlRecord membro(SeqCedente cedente, int banco, const QString &sacado)
{
    const auto r = dados::registro(dados::base(),
                                   QStringLiteral("SELECT * FROM tabCompBcoSacados WHERE lcedeSeqCedente = ? "
                                                  "AND ibasaCodBanco = ? AND ssacaCodSacado = ?"),
                                   {dados::grava(cedente), banco, sacado});
    return r ? *r : QSqlRecord();
}

} // namespace praxo::teste
