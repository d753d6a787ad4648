#pragma once
// A working cedente with parameters, and payers, groups, guarantors and titles
// put straight into the main database for the payer windows' tests.
#include "shared/Banco.h"
#include "shell/Sessao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// Cedente number 3 with its parameters (default city RECIFE, state PE), made
// the working cedente; number 4 exists too, to show that nothing leaks to it.
inline int cedenteDeTrabalho()
{
    for (int seq : {3, 4}) {
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome, scedeEnd) "
                                "VALUES (?, ?, ?, 'RUA A')"),
                 {seq, QStringLiteral("00000%1").arg(seq), QStringLiteral("CEDENTE %1").arg(seq)});
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente, spaceCidade, spaceUF) VALUES (?, ?, ?)"),
                 {seq, seq == 3 ? "RECIFE" : "SAO PAULO", seq == 3 ? "PE" : "SP"});
    }
    sessao().cedente().defineSeq(3);
    return 3;
}

inline void insereGrupo(int seq, const QString &codigo, const QString &nome)
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabGrupoSacado (lcedeSeqCedente, ssacaCodGrupo, sgrsaNome) VALUES (?, ?, ?)"),
             {seq, codigo, nome});
}

// A complete payer row as the register writes it.
inline void insereSacado(int seq, const QString &codigo, const QString &nome, const QString &grupo = QStringLiteral(" "),
                         const QString &endereco = QStringLiteral("RUA DAS FLORES 10"),
                         const QString &cpfCnpj = QStringLiteral("52998224725"), bool fisica = true,
                         const QVariant &cidade = QStringLiteral("RECIFE"), const QVariant &cep = QStringLiteral("50030230"))
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, bsacaTpPessoa, "
                            "ssacaCPFCNPJ, ssacaNome, ssacaNomFant, ssacaEnd, ssacaBairro, ssacaCidade, ssacaUF, "
                            "ssacaCEP, ssacaFone, ssacaEmail, dsacaValor, ysacaDIa, isacaCodSerie, ssacaNomeAval, "
                            "bsacaTpAval, ssacaCPFCNPJAval) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'CENTRO', ?, 'PE', ?, "
                            "'  ', ' ', 0, 0, 0, ' ', 1, '00000000000')"),
             {seq, codigo, grupo, fisica ? 1 : 0, cpfCnpj, nome, nome, endereco, cidade, cep});
}

inline void insereTitulo(int seq, const QString &seuNumero, const QString &sacado,
                         const QVariant &codRet = QStringLiteral("02"))
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, stituCodRet) "
                            "VALUES (?, ?, ?, ?)"),
             {seq, seuNumero, sacado, codRet});
}

inline void insereAvalista(int seq, const QString &nome, bool fisica, const QString &cpfCnpj,
                           const QString &endereco = QStringLiteral("AV BOA VIAGEM 100"))
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabAvalista (lcedeSeqCedente, savalNome, savalEndereco, savalCidade, "
                            "savalBairro, savalUF, savalCEP, bavalTpPessoa, savalCPFCNPJ) "
                            "VALUES (?, ?, ?, 'RECIFE', 'PINA', 'PE', '51011000', ?, ?)"),
             {seq, nome, endereco, fisica ? 1 : 0, cpfCnpj});
}

inline int conta(const QString &sql, const QVariantList &v = {}) { return db::escalar(db::banco(), sql, v).toInt(); }

inline QSqlRecord linhaSacado(int seq, const QString &codigo)
{
    return *db::registro(db::banco(),
                         QStringLiteral("SELECT * FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ?"),
                         {seq, codigo});
}

// The activity rows written, as "code|text".
inline QStringList atividades()
{
    QSqlQuery q = db::exec(db::principal(), QStringLiteral("SELECT NUATIVIDADE, OBATIVIDADE FROM tbatividades ORDER BY rowid"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + u'|' + q.value(1).toString();
    return r;
}

} // namespace praxo::teste
