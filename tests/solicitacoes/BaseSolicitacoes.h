#pragma once
// Working cedente (from the builder, support/Construtores.h), payer banks and
// members put straight into the main database for the payer-bank and request
// tests; payers come from the builder too.
#include "cedentes/CedenteTrabalho.h"
#include "shared/Banco.h"
#include "shell/Sessao.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Linhas.h"

#include <QSqlRecord>
#include <QWidget>

namespace praxo::teste {

// Cedente 000001 with parameters (payer bank in use), made the working cedente.
inline long long preparaCedente(int tipoCarteira = 2)
{
    const long long seq = insereCedente({});
    insereParametros(seq, QStringLiteral("100000000000000"), true, false, 5, 6,
                     [&](cedentes::ParametrosCedente &p) { p.modalidade = tipoCarteira; });
    sessao().cedente().carrega(seq);
    return seq;
}

inline void insereBanco(long long cedente, int codigo, const QString &descricao, bool exclusao = false,
                        bool remetido = false)
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabBcoSacados (lcedeSeqCedente, ibasaCodBanco, sbasaDescBanco, "
                            "bbasaManutencao, bbasaExclusao, bbasaRemetido) VALUES (?,?,?,1,?,?)"),
             {cedente, codigo, descricao, exclusao ? 1 : 0, remetido ? 1 : 0});
}

inline void insereMembro(long long cedente, int banco, const QString &sacado, const QVariant &valor,
                         const QString &mvto, bool flagRem, const QVariant &vencimento = QVariant())
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado, "
                            "dcompValorSacado, tcompVencSacado, scompTipoMvto, bcompFlagRem) VALUES (?,?,?,?,?,?,?)"),
             {cedente, banco, sacado, valor, vencimento.isValid() ? vencimento : QVariant(QMetaType(QMetaType::QString)),
              mvto, flagRem ? 1 : 0});
}

inline QSqlRecord membro(long long cedente, int banco, const QString &sacado)
{
    const auto r = db::registro(db::banco(),
                                QStringLiteral("SELECT * FROM tabCompBcoSacados WHERE lcedeSeqCedente = ? "
                                               "AND ibasaCodBanco = ? AND ssacaCodSacado = ?"),
                                {cedente, banco, sacado});
    return r ? *r : QSqlRecord();
}

inline QStringList textosAtividades()
{
    QStringList l;
    auto q = db::exec(db::principal(),
                      QStringLiteral("SELECT NUATIVIDADE || ' ' || OBATIVIDADE FROM tbatividades ORDER BY rowid"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

} // namespace praxo::teste
