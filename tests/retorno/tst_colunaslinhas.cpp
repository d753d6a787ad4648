// The declared columns of the stored remittance and return lines (tabRemessa,
// tabRetorno): the same as the schema's, and every column the runs write read
// back as stored, a line alone and lines written together.
#include "dados/Base.h"
#include "remessa/RepositorioRemessa.h"
#include "retorno/RepositorioRetorno.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

class TstColunasLinhas : public QObject {
    Q_OBJECT
private slots:
    void declaradasComoNoEsquema()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QCOMPARE(colunasDeclaradas(remessa::ColunasRemessa()), colunasDaTabela(QStringLiteral("tabRemessa")));
        QCOMPARE(colunasDeclaradas(retorno::ColunasRetorno()), colunasDaTabela(QStringLiteral("tabRetorno")));
    }

    // 101 lines: a hundred stored by one statement, the last alone when the run ends;
    // a line of no title stores Null as its seu número.
    void linhasDaRemessa()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const QDateTime momento(QDate(2026, 12, 13), QTime(14, 5, 9));
        QStringList esperadas;
        {
            remessa::RepositorioRemessa repo;
            for (int i = 1; i <= 101; ++i) {
                const bool deTitulo = i % 2 == 0;
                const QString seu = deTitulo ? QStringLiteral("SEU%1").arg(i) : QString();
                repo.guardaLinha(SeqCedente(i <= 50 ? 3 : 4), 27, 1000 + i, QStringLiteral("LINHA %1").arg(i), momento,
                                 seu);
                esperadas << QStringLiteral("%1|27|%2|LINHA %3|2026-12-13|14:05:09|%4")
                                 .arg(i <= 50 ? 3 : 4)
                                 .arg(1000 + i)
                                 .arg(i)
                                 .arg(deTitulo ? seu : QStringLiteral("<nulo>"));
            }
            QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabRemessa")).toInt(), 100);
            repo.concluiLinhas();
        }
        QCOMPARE(colunasDaTabela(QStringLiteral("tabRemessa")).size(), 7); // every column checked
        QCOMPARE(
            linhasComoTexto(QStringLiteral("SELECT lcedeSeqCedente, sremeNumRemessa, lremeNOrdem, sremeDetalhe, "
                                           "tremeDataRem, tremeHoraRem, stituNumDoc FROM tabRemessa ORDER BY rowid")),
            esperadas);
    }

    // A T line alone, then a T and its U in one statement.
    void linhasDoRetorno()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        {
            retorno::RepositorioRetorno repo;
            const retorno::LinhaGuardada t{SeqCedente(3),
                                           QStringLiteral("000012"),
                                           7,
                                           7,
                                           QStringLiteral("T SOZINHA"),
                                           QStringLiteral("2026-12-13"),
                                           QStringLiteral("14:05:09"),
                                           QStringLiteral("2026-12-12"),
                                           SeqCedente(5)};
            repo.guardaLinhas(t);
            const retorno::LinhaGuardada t2{SeqCedente(4),
                                            QStringLiteral("000012"),
                                            8,
                                            8,
                                            QStringLiteral("T DO PAR"),
                                            QStringLiteral("2026-12-13"),
                                            QStringLiteral("14:05:10"),
                                            QStringLiteral("2026-12-11"),
                                            SeqCedente(5)};
            retorno::LinhaGuardada u = t2;
            u.ordem = 9;
            u.linha = QStringLiteral("U DO PAR");
            repo.guardaLinhas(t2, &u);
            repo.concluiLinhas(); // the lines wait to be inserted together until then
        }
        QCOMPARE(colunasDaTabela(QStringLiteral("tabRetorno")).size(), 9); // every column checked
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT lcedeSeqCedente, sretoNumRetorno, lretoOrdem, lretoPar, "
                                                "sretoDetalhe, tretoDataRet, tretoHoraRet, tretoDtMov, "
                                                "lretoCedenteArquivo FROM tabRetorno ORDER BY rowid")),
                 (QStringList{QStringLiteral("3|000012|7|7|T SOZINHA|2026-12-13|14:05:09|2026-12-12|5"),
                              QStringLiteral("4|000012|8|8|T DO PAR|2026-12-13|14:05:10|2026-12-11|5"),
                              QStringLiteral("4|000012|9|8|U DO PAR|2026-12-13|14:05:10|2026-12-11|5")}));
    }
};

QTEST_GUILESS_MAIN(TstColunasLinhas)
#include "tst_colunaslinhas.moc"
