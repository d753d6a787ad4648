// The notice of a wait for another workstation (dados::AvisoDeEspera) over the
// open connection of the users' database, held by another workstation, a
// process of its own, in the middle of its write:
//  - a notice made while another hears the connection gives it the whole wait
//    it was opened with, telling its own pauses; once it goes, the other hears
//    the whole wait again, and once that goes too, SQLite waits it alone;
//  - an activity row that waited, its notice gone, leaves the connection
//    waiting the whole wait for the next workstation's write, telling no one.
// The waits are counted, not slept (support/EsperaDeBloqueio.h).
#include "comum/Erro.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "support/AmbienteNucleo.h"
#include "support/Atividades.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/OutraEstacao.h"

#include <QtTest>

#include <functional>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The whole wait of a connection, in microseconds.
const qint64 kTodaAEspera = qint64(dados::kEsperaBloqueioMs) * 1000;

// What `f` waited for the lock, in microseconds counted by `espera`; -1 unless
// it gave up with the lock's error.
qint64 EsperaAteDesistir(const EsperaDeBloqueio &espera, const std::function<void()> &f)
{
    const std::chrono::microseconds antes = espera.esperado();
    try {
        f();
    } catch (const Erro &e) {
        if (BaseEmUso(e))
            return (espera.esperado() - antes).count();
        qWarning("outro erro: %s", qPrintable(e.descricao()));
        return -1;
    }
    qWarning("não desistiu");
    return -1;
}

void GravaLinha() { dados::GravaAtividade(QStringLiteral("00"), QString()); }

// Whether every text told is the file.
bool SoOArquivo(const QStringList &ditos, const QString &arquivo)
{
    return !ditos.isEmpty() && ditos.count(arquivo) == ditos.size();
}

} // namespace

class TstAvisoDeEspera : public QObject {
    Q_OBJECT
private slots:
    // The other workstation holds the users' database past the whole wait
    // while a notice over its connection lives inside another: an activity
    // row waits the whole wait, told to the inner notice alone; once it goes,
    // the next row waits it whole again, told to the outer one; once that goes
    // too, the next waits it whole, telling no one.
    void avisoDentroDeOutro()
    {
        EsperaDeBloqueio espera{std::chrono::hours(1)}; // never reached: each wait counted whole at once
        AmbienteNucleo amb;
        amb.abreBases();
        const QString principal = amb.arquivo(QStringLiteral("bdprincipal.mdb"));
        EstacaoEmProcesso outra(principal, kLoginDaOutra);
        QVERIFY(outra.escrevendo());
        QStringList fora;
        QStringList dentro;
        {
            const dados::AvisoDeEspera externo([&](const QString &arquivo) { fora << arquivo; }, dados::principal());
            {
                const dados::AvisoDeEspera interno([&](const QString &arquivo) { dentro << arquivo; },
                                                   dados::principal());
                QCOMPARE(EsperaAteDesistir(espera, GravaLinha), kTodaAEspera);
                QVERIFY2(SoOArquivo(dentro, principal), qPrintable(dentro.join(u'|')));
                QVERIFY2(fora.isEmpty(), qPrintable(fora.join(u'|')));
            }
            const qsizetype ditosDentro = dentro.size();
            QCOMPARE(EsperaAteDesistir(espera, GravaLinha), kTodaAEspera);
            QVERIFY2(SoOArquivo(fora, principal), qPrintable(fora.join(u'|')));
            QCOMPARE(dentro.size(), ditosDentro);
        }
        const QStringList ditos = dentro + fora;
        QCOMPARE(EsperaAteDesistir(espera, GravaLinha), kTodaAEspera);
        QCOMPARE(dentro + fora, ditos);
        QVERIFY(outra.confirma());
        QCOMPARE(linhasDeAtividade({QStringLiteral("IDUSUARIO")}), QStringList{QStringLiteral("OUTRA")});
    }

    // The program's notice installed, an activity row waits past the whole
    // wait for the other workstation's write: it is told, and the row gives
    // up. Then another workstation holds the whole file: a read of the log on
    // the same connection waits the whole wait again, telling no one.
    void leituraDepoisDeLinhaQueEsperou()
    {
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        AmbienteNucleo amb;
        amb.abreBases();
        const QString principal = amb.arquivo(QStringLiteral("bdprincipal.mdb"));
        QStringList ditos;
        dados::DefineAvisoDeEsperaAtividade([&](const QString &arquivo) { ditos << arquivo; });
        {
            EstacaoEmProcesso outra(principal, kLoginDaOutra);
            QVERIFY(outra.escrevendo());
            QCOMPARE(EsperaAteDesistir(espera, GravaLinha), kTodaAEspera);
            QVERIFY(outra.confirma());
        }
        QVERIFY2(ditos.size() > 1 && SoOArquivo(ditos.mid(0, ditos.size() - 1), principal) && ditos.last().isEmpty(),
                 qPrintable(ditos.join(u'|')));

        ditos.clear();
        EstacaoEmProcesso outra(principal, "BEGIN EXCLUSIVE");
        QVERIFY(outra.escrevendo());
        QCOMPARE(EsperaAteDesistir(espera, [] { contaAtividades(QStringLiteral("00")); }), kTodaAEspera);
        QVERIFY2(ditos.isEmpty(), qPrintable(ditos.join(u'|')));
        QVERIFY(outra.confirma());
        QCOMPARE(linhasDeAtividade({QStringLiteral("IDUSUARIO")}), QStringList{QStringLiteral("OUTRA")});
    }
};

QTEST_GUILESS_MAIN(TstAvisoDeEspera)
#include "tst_avisodeespera.moc"
