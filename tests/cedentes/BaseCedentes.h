#pragma once
// Cedentes and parameter rows put straight into the main database for tests.
#include "shared/Banco.h"
#include "shell/AtualizaBanco.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace praxo::teste {

struct CedenteTeste {
    QString codigo = QStringLiteral("000001");
    QString nome = QStringLiteral("Cedente Um");
    bool centralizador = false;
    bool tipoAcesso = true;
    QVariant endereco = QStringLiteral("Rua A, 1"); // invalid QVariant: Null
    long long seq = 0;                             // 0: the next counter
};

inline long long insereCedente(const CedenteTeste &c)
{
    if (c.seq > 0)
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome, "
                                "bcedeCentralizador, bcedeTipoAcesso, scedeEnd, scedeCidade, scedeUF) "
                                "VALUES (?,?,?,?,?,?,'Recife','PE')"),
                 {c.seq, c.codigo, c.nome, c.centralizador ? 1 : 0, c.tipoAcesso ? 1 : 0, c.endereco});
    else
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabCedente (scedeCodCedente, scedeNome, bcedeCentralizador, "
                                "bcedeTipoAcesso, scedeEnd, scedeCidade, scedeUF) VALUES (?,?,?,?,?,'Recife','PE')"),
                 {c.codigo, c.nome, c.centralizador ? 1 : 0, c.tipoAcesso ? 1 : 0, c.endereco});
    return db::escalar(db::banco(), QStringLiteral("SELECT lcedeSeqCedente FROM tabCedente WHERE scedeCodCedente = ?"),
                       {c.codigo})
        .toLongLong();
}

// A parameter row as the cedente-file import writes it.
inline void insereParametros(long long seq, const QVariant &nossoNumero = QStringLiteral("100000000000000"),
                             bool bcoSacados = false, bool producao = false, int ultRem = 5, int ultRet = 6)
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente, bpaceStatus, lpaceUltNumRem, lpaceUltNumRet, "
                            "spaceUltNossoNum, spaceTpCob, spaceEspTit, bpaceTpEmi, ypaceTpSeuNum, spaceUltSeuNum, "
                            "spaceCidade, spaceUF, spaceTpMoeda, logotipo, fpaceDesconto, ypaceNDiasDesc, "
                            "fpacePorcJuros, bpaceTPJuros, fpaceMulta, ypaceNDiasMulta, ypacePzRec, "
                            "spaceMensRecSac1, spaceMensRecSac2, spaceMensRecSac3, spaceMensRecSac4, "
                            "spaceMensFicComp1, spaceMensFicComp2, BpaceProtDev, bpaceMensVerso, bpaceBcoSacados, "
                            "SpaceTpCart, SpaceTpFEnt, SpacePzProt, ypaceNDiasDesc2, ypaceNDiasDesc3, "
                            "fpaceDesconto2, fpaceDesconto3) VALUES (?,?,?,?,?,'1','02',0,1,'00000000000','Recife',"
                            "'PE','09','',0,0,5,0,0,0,5,' ',' ',' ',' ',' ',' ',0,0,?,1,0,2,0,0,0,0)"),
             {seq, producao ? 1 : 0, ultRem, ultRet, nossoNumero, bcoSacados ? 1 : 0});
}

// The delivery forms that the schema upgrade writes at every start.
inline void preencheEntregas()
{
    for (const QString &linha : linhasEntregaBloqueto())
        db::exec(db::banco(), QStringLiteral("INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?,?)"),
                 {linha.left(1), linha.mid(1)});
}

inline int conta(const QString &tabela)
{
    return db::escalar(db::banco(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

inline QStringList atividades()
{
    QStringList l;
    auto q = db::exec(db::principal(), QStringLiteral("SELECT NUATIVIDADE FROM tbatividades ORDER BY rowid"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

} // namespace praxo::teste
