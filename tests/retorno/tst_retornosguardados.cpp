// The readers of a cedente's stored returns (the mirror's list, the statement's
// lines of a period, the stored-file deletion's list and the deletion) go from
// one stored return to the next through an index instead of reading every
// line. On lines of several runs, with another cedente's lines among them, a
// number stored with a trailing blank and lines an earlier version left without
// a run time or file date, they give what reading every line gives: each
// reader is compared with its plain statement over the whole table, written
// here.
#include "dados/Base.h"
#include "retorno/ConsultasRetorno.h"
#include "retorno/RepositorioRetorno.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/Linhas.h"

#include <QTest>
#include <tuple>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A stored line written raw, as the return or an earlier version left it (an
// invalid QVariant: Null).
void linha(const QVariant &ced, const QVariant &numero, qint64 ordem, const QVariant &dataRet, const QVariant &horaRet,
           const QVariant &dtMov)
{
    insereLinha(QStringLiteral("tabRetorno"), {{"lcedeSeqCedente", ced},
                                               {"sretoNumRetorno", numero},
                                               {"lretoOrdem", ordem},
                                               {"lretoPar", ordem},
                                               {"sretoDetalhe", QStringLiteral("linha %1").arg(ordem)},
                                               {"tretoDataRet", dataRet},
                                               {"tretoHoraRet", horaRet},
                                               {"tretoDtMov", dtMov},
                                               {"lretoCedenteArquivo", ced}});
}
void linha(SeqCedente ced, const QVariant &numero, qint64 ordem, const QVariant &dataRet, const QVariant &horaRet,
           const QVariant &dtMov)
{
    linha(dados::grava(ced), numero, ordem, dataRet, horaRet, dtMov);
}

// The first column of every row of a query.
QStringList coluna(const QString &sql, const QVariantList &valores)
{
    QStringList r;
    QSqlQuery q = dados::exec(dados::base(), sql, valores);
    while (q.next())
        r << (q.value(0).isNull() ? QStringLiteral("<nulo>") : q.value(0).toString());
    return r;
}

// What a reader gives, and what its plain statement over every line gives.
struct Lidos {
    QStringList programa, todas;
};

// The mirror's list of the cedente's returns.
Lidos espelho(SeqCedente ced)
{
    Lidos l;
    for (const retorno::RetornoTratado &r : retorno::RetornosTratados(ced))
        l.programa << r.data.toString(Qt::ISODate) + u'|' + r.hora + u'|' + r.numero;
    l.todas =
        coluna(QStringLiteral("SELECT coalesce(tretoDataRet, '') || '|' || coalesce(tretoHoraRet, '') || '|' || "
                              "substr('000000' || coalesce(rtrim(sretoNumRetorno), ''), -6) FROM tabRetorno WHERE "
                              "lcedeSeqCedente = ? GROUP BY tretoDataRet, tretoHoraRet, sretoNumRetorno ORDER BY "
                              "tretoDataRet, tretoHoraRet, MIN(lretoOrdem)"),
               {dados::grava(ced)});
    return l;
}

// The statement's lines of the cedente's returns whose file is dated in the period.
Lidos extrato(SeqCedente ced, const QDate &de, const QDate &ate)
{
    Lidos l;
    retorno::PercorreLinhasDoPeriodo(ced, de, ate, [&](const retorno::LinhaDoRetorno &r) {
        l.programa << QString::number(r.ordem) + u'|' + r.detalhe;
    });
    l.todas = coluna(QStringLiteral("SELECT lretoOrdem || '|' || sretoDetalhe FROM tabRetorno WHERE lcedeSeqCedente = "
                                    "? AND tretoDtMov BETWEEN ? AND ? ORDER BY lretoOrdem"),
                     {dados::grava(ced), dados::dataIso(de), dados::dataIso(ate)});
    return l;
}

// The stored-file deletion's list of the cedente's returns that the selection finds.
Lidos exclusao(SeqCedente ced, const SelecaoArquivos &s)
{
    Lidos l;
    for (const ArquivoGuardado &a : retorno::RetornosGuardados(ced, s))
        l.programa << a.data.toString(Qt::ISODate) + u'|' + a.hora + u'|' + QString::number(a.numero);
    const auto datas = s.datas.value_or(std::pair<QDate, QDate>());
    const auto numeros = s.numeros.value_or(std::pair<qint64, qint64>(-1, -1));
    l.todas = coluna(
        QStringLiteral(
            "SELECT DISTINCT coalesce(tretoDataRet, '') || '|' || coalesce(tretoHoraRet, '') || '|' || "
            "coalesce(CAST(sretoNumRetorno AS INTEGER), 0), CAST(sretoNumRetorno AS INTEGER) AS numero, tretoDataRet, "
            "tretoHoraRet FROM tabRetorno WHERE lcedeSeqCedente = ? AND ((tretoDataRet BETWEEN ? AND ?) OR "
            "(CAST(sretoNumRetorno AS INTEGER) BETWEEN ? AND ?)) ORDER BY numero, tretoDataRet, "
            "tretoHoraRet"),
        {dados::grava(ced), dados::dataIso(datas.first), dados::dataIso(datas.second), numeros.first, numeros.second});
    return l;
}

} // namespace

class TstRetornosGuardados : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    SeqCedente ced1, ced2;

private slots:
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        ced1 = insereCedente({QStringLiteral("123456"), QStringLiteral("Um"), true});
        ced2 = insereCedente({QStringLiteral("654321"), QStringLiteral("Dois"), false});
        const QVariant nulo;
        qint64 o = 0;
        for (int i = 0; i < 4; ++i)
            linha(ced1, QStringLiteral("000003"), ++o, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"),
                  QStringLiteral("2026-11-30"));
        for (int i = 0; i < 2; ++i) // the other cedente's lot of the same file
            linha(ced2, QStringLiteral("000003"), ++o, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"),
                  QStringLiteral("2026-11-30"));
        for (int i = 0; i < 2; ++i)
            linha(ced1, QStringLiteral("000004"), ++o, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"),
                  QStringLiteral("2026-12-01"));
        linha(ced1, QStringLiteral("000004 "), ++o, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"),
              QStringLiteral("2026-12-01"));
        for (int i = 0; i < 2; ++i) // the same number processed again the next day
            linha(ced1, QStringLiteral("000004"), ++o, QStringLiteral("2026-12-03"), QStringLiteral("08:00:00"),
                  QStringLiteral("2026-12-01"));
        for (int i = 0; i < 2; ++i) // an earlier version's lines: no run time, no file date
            linha(ced1, QStringLiteral("000002"), ++o, QStringLiteral("2026-11-20"), nulo, nulo);
        linha(ced1, QStringLiteral("000001"), ++o, nulo, nulo, QStringLiteral("2026-11-15"));
        for (int i = 0; i < 2; ++i) // another file at the same moment as the second run of 000004
            linha(ced1, QStringLiteral("000010"), ++o, QStringLiteral("2026-12-03"), QStringLiteral("08:00:00"),
                  QStringLiteral("2026-12-02"));
        linha(ced2, QStringLiteral("000011"), ++o, QStringLiteral("2026-12-04"), QStringLiteral("08:00:00"),
              QStringLiteral("2026-12-02"));
    }

    void cleanup() { amb.reset(); }

    void listaDoEspelho()
    {
        for (const SeqCedente ced : {ced1, ced2}) {
            const Lidos l = espelho(ced);
            QCOMPARE(l.programa, l.todas);
        }
        QCOMPARE(retorno::RetornosTratados(ced1).size(), 6);
    }

    void linhasDoPeriodo_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<int>("linhas");
        QTest::newRow("dezembro") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << 7;
        QTest::newRow("um dia") << QDate(2026, 11, 30) << QDate(2026, 11, 30) << 4;
        QTest::newRow("sem data do arquivo fora") << QDate(2026, 11, 1) << QDate(2026, 11, 30) << 5;
        QTest::newRow("nenhuma") << QDate(2026, 10, 1) << QDate(2026, 10, 31) << 0;
    }
    void linhasDoPeriodo()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(int, linhas);
        const Lidos l = extrato(ced1, de, ate);
        QCOMPARE(l.programa, l.todas);
        QCOMPARE(l.programa.size(), linhas);
        QCOMPARE(retorno::HaMovimentoNoPeriodo(ced1, de, ate), linhas > 0);
    }

    void listaEExclusao_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<qint64>("numeroDe");
        QTest::addColumn<qint64>("numeroAte");
        QTest::addColumn<int>("itens");
        QTest::newRow("por data") << QDate(2026, 12, 2) << QDate(2026, 12, 3) << qint64(-1) << qint64(-1) << 3;
        QTest::newRow("por número") << QDate() << QDate() << qint64(2) << qint64(4) << 4;
        QTest::newRow("por data ou número")
            << QDate(2026, 11, 20) << QDate(2026, 11, 20) << qint64(10) << qint64(10) << 2;
    }
    void listaEExclusao()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(qint64, numeroDe);
        QFETCH(qint64, numeroAte);
        QFETCH(int, itens);
        SelecaoArquivos s;
        if (de.isValid())
            s.datas = std::pair{de, ate};
        if (numeroDe >= 0)
            s.numeros = std::pair{numeroDe, numeroAte};
        const Lidos l = exclusao(ced1, s);
        QCOMPARE(l.programa, l.todas);
        QCOMPARE(l.programa.size(), itens);

        // Each item deleted takes exactly the lines of its cedente, run date and number.
        for (const ArquivoGuardado &a : retorno::RetornosGuardados(ced1, s)) {
            const QStringList ficam = coluna(
                QStringLiteral("SELECT lretoOrdem FROM tabRetorno WHERE (lcedeSeqCedente = ? AND tretoDataRet = ? AND "
                               "CAST(sretoNumRetorno AS INTEGER) = ?) IS NOT 1 ORDER BY rowid"),
                {dados::grava(ced1), dados::dataIso(a.data), a.numero});
            QVERIFY(ficam.size() < conta(QStringLiteral("tabRetorno")));
            retorno::ExcluiRetornoGuardado(ced1, a.data, a.numero);
            QCOMPARE(coluna(QStringLiteral("SELECT lretoOrdem FROM tabRetorno ORDER BY rowid"), {}), ficam);
        }
    }

    // A day of three returns: two numbers in one run (the first also with the
    // other cedente's lot and with two file dates), a later run of the same day
    // and the next day's. Every reader finds each of them, and the deletion
    // takes the second number of the run alone.
    void retornosDoMesmoDia()
    {
        qint64 o = 100;
        for (const auto &[ced, numero, dataRet, horaRet, dtMov] :
             {std::tuple{ced2, "000020", "2027-01-05", "09:00:00", "2027-01-04"},
              std::tuple{ced1, "000020", "2027-01-05", "09:00:00", "2027-01-04"},
              std::tuple{ced1, "000020", "2027-01-05", "09:00:00", "2027-01-05"},
              std::tuple{ced1, "000021", "2027-01-05", "09:00:00", "2027-01-05"},
              std::tuple{ced1, "000022", "2027-01-05", "11:00:00", "2027-01-05"},
              std::tuple{ced1, "000023", "2027-01-06", "08:00:00", "2027-01-06"}})
            linha(ced, QString::fromLatin1(numero), ++o, QString::fromLatin1(dataRet), QString::fromLatin1(horaRet),
                  QString::fromLatin1(dtMov));
        const Lidos lista = espelho(ced1);
        QCOMPARE(lista.programa, lista.todas);
        QCOMPARE(
            lista.programa.mid(6),
            QStringList({QStringLiteral("2027-01-05|09:00:00|000020"), QStringLiteral("2027-01-05|09:00:00|000021"),
                         QStringLiteral("2027-01-05|11:00:00|000022"), QStringLiteral("2027-01-06|08:00:00|000023")}));
        const Lidos linhas = extrato(ced1, QDate(2027, 1, 4), QDate(2027, 1, 6));
        QCOMPARE(linhas.programa, linhas.todas);
        QCOMPARE(linhas.programa.size(), 5);
        SelecaoArquivos s;
        s.datas = std::pair{QDate(2027, 1, 5), QDate(2027, 1, 6)};
        const Lidos guardados = exclusao(ced1, s);
        QCOMPARE(guardados.programa, guardados.todas);
        QCOMPARE(guardados.programa,
                 QStringList({QStringLiteral("2027-01-05|09:00:00|20"), QStringLiteral("2027-01-05|09:00:00|21"),
                              QStringLiteral("2027-01-05|11:00:00|22"), QStringLiteral("2027-01-06|08:00:00|23")}));
        retorno::ExcluiRetornoGuardado(ced1, QDate(2027, 1, 5), 21);
        QCOMPARE(coluna(QStringLiteral("SELECT lretoOrdem FROM tabRetorno WHERE lretoOrdem > 100 ORDER BY rowid"), {}),
                 QStringList({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                              QStringLiteral("105"), QStringLiteral("106")}));
    }

    // A part of a stored line's key left Null (an earlier version's lines) comes
    // first in the index; the same number's lines with that part filled come
    // after it and are read too, whichever part it is.
    void parteNulaAntesDaPreenchida_data()
    {
        QTest::addColumn<int>("parte");
        QTest::newRow("número") << 0;
        QTest::newRow("data do tratamento") << 1;
        QTest::newRow("hora do tratamento") << 2;
        QTest::newRow("data do arquivo") << 3;
        QTest::newRow("cedente do lote") << 4;
    }
    void parteNulaAntesDaPreenchida()
    {
        QFETCH(int, parte);
        const QVariantList chave{QStringLiteral("000007"), QStringLiteral("2026-12-05"), QStringLiteral("09:30:00"),
                                 QStringLiteral("2026-12-04"), dados::grava(ced2)};
        QVariantList nula = chave;
        nula[parte] = QVariant();
        for (const QVariantList &k : {nula, chave})
            linha(k[4], k[0], 100 + conta(QStringLiteral("tabRetorno")), k[1], k[2], k[3]);
        const Lidos lista = espelho(ced2);
        QCOMPARE(lista.programa, lista.todas);
        const Lidos linhas = extrato(ced2, QDate(2026, 11, 1), QDate(2026, 12, 31));
        QCOMPARE(linhas.programa, linhas.todas);
        SelecaoArquivos s;
        s.datas = std::pair{QDate(2026, 11, 1), QDate(2026, 12, 31)};
        s.numeros = std::pair<qint64, qint64>(1, 999999);
        const Lidos guardados = exclusao(ced2, s);
        QCOMPARE(guardados.programa, guardados.todas);
        QVERIFY(guardados.programa.contains(QStringLiteral("2026-12-05|09:30:00|7")));
    }
};

QTEST_GUILESS_MAIN(TstRetornosGuardados)
#include "tst_retornosguardados.moc"
