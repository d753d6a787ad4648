#pragma once
// The payer windows' tests: a working cedente with parameters, groups,
// guarantors, payers and titles, all from the builder (support/Construtores.h),
// and the rows they compare.
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/Linhas.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// Cedente number 3 (code 000003, "CEDENTE 3") with its parameters (default
// city RECIFE, state PE), made the working cedente; number 4 (code 000004,
// city SAO PAULO, SP) exists too, to show that nothing leaks to it. Both come
// from the builder; `cedente` and `parametros` change cedente 3's rows.
inline SeqCedente cedenteDeTrabalho(const Ajuste<cedentes::Cedente> &cedente = {},
                                    const Ajuste<cedentes::ParametrosCedente> &parametros = {})
{
    Base b;
    for (const SeqCedente seq : {SeqCedente(3), SeqCedente(4)}) {
        const bool trabalho = seq == SeqCedente(3);
        b.cedente(seq, [&](cedentes::Cedente &c) {
             c.codigo = QStringLiteral("00000%1").arg(seq.valor());
             if (trabalho && cedente)
                 cedente(c);
         }).comParametros([&](cedentes::ParametrosCedente &p) {
            p.cidade = trabalho ? QStringLiteral("RECIFE") : QStringLiteral("SAO PAULO");
            p.uf = trabalho ? QStringLiteral("PE") : QStringLiteral("SP");
            if (trabalho && parametros)
                parametros(p);
        });
    }
    sistema::sessao().cedente().defineSeq(SeqCedente(3));
    return SeqCedente(3);
}

inline QSqlRecord linhaSacado(SeqCedente seq, const QString &codigo)
{
    return *dados::registro(dados::base(),
                            QStringLiteral("SELECT * FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ?"),
                            {dados::grava(seq), codigo});
}

} // namespace praxo::teste
