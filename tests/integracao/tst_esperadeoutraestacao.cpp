// Another workstation, a process of its own, in the middle of a long write on
// the main base, while this one saves:
//  - a save that writes the main base and then its activity row (a manual
//    movement, an instruction to the bank) waits for the main base holding
//    nothing of the activity log: a third workstation's activity row, as its
//    login writes it, goes in at once meanwhile, and the save and its own row
//    are both stored once the other commits.
// The waits are counted, not slept (support/EsperaDeBloqueio.h).
#include "dados/Base.h"
#include "manutencao/InstrucaoBanco.h"
#include "manutencao/MovimentacaoManual.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/Escalar.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/TabelaDeCasos.h"
#include "titulos/RepositorioTitulos.h"

#include <QtTest>
#include <thread>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QDate kHoje(2026, 12, 12);

// The other workstation's save: a cedente of its own, its write lock held.
constexpr const char *kSaveDaOutra = "BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                     "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')";
bool RowDaOutra()
{
    return dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabCedente WHERE lcedeSeqCedente = 900"))
               .toInt() == 1;
}

// A third workstation's login: its activity row, in a transaction of its own.
constexpr const char *kLoginDaTerceira = "BEGIN IMMEDIATE; INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, "
                                         "IDUSUARIO) VALUES ('2026-12-12', '00', 'TERCEIRA')";

// The activity rows of a code (of one user, when given).
int Atividades(const QString &codigo, const QString &usuario = QStringLiteral("%"))
{
    return dados::escalar(
               dados::principal(),
               QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = ? AND IDUSUARIO LIKE ?"),
               {codigo, usuario})
        .toInt();
}

titulos::Titulo Le(SeqCedente seq, const QString &seu) { return *titulos::RepositorioTitulos().le(seq, seu); }

// What the clerk is shown of a save: whether it was done, and its notices (a
// refusal's message among them).
struct Mostrado {
    bool feito = false;
    QList<Aviso> avisos;
};

template <typename D>
Mostrado DoDesfecho(const D &d)
{
    Mostrado m{d.foiFeito(), d.avisos()};
    if (const auto *r = d.recusa())
        m.avisos << Aviso{r->mensagem, r->icone, {}};
    return m;
}

// A save of the main base followed by its activity row.
struct ComAtividade {
    const char *nome;
    const char *codigo; // its activity row
    std::function<void(Base &)> titulo;
    std::function<Mostrado(const titulos::Titulo &)> executa;
    std::function<bool(const titulos::Titulo &)> gravou; // the title as the save leaves it
};

const std::vector<ComAtividade> &ComAtividades()
{
    static const std::vector<ComAtividade> c = {
        {"movimentação manual", "62", [](Base &b) { b.titulo(QStringLiteral("M1"), Centavos(10000)); },
         [](const titulos::Titulo &t) {
             return DoDesfecho(
                 manutencao::ExecutaMovimentacao(t, {QStringLiteral("09"), kHoje, t.nossoNumero, std::nullopt}));
         },
         [](const titulos::Titulo &t) { return t.codRet == QLatin1String("09") && t.dtPgto == kHoje; }},
        {"instrução ao banco", "53",
         [](Base &b) {
             b.titulo(QStringLiteral("M1"), Centavos(10000), [](titulos::Titulo &t) {
                 t.nossoNumero = QStringLiteral("000000000000123");
                 t.impressao = 4;
                 t.codRet = titulos::kCodRetEntradaConfirmada;
                 t.flagImp = true;
                 t.flagRem = false;
                 t.flagRet = true;
                 t.numRem = QStringLiteral("000041");
             });
         },
         [](const titulos::Titulo &t) {
             manutencao::AlteracaoInstrucao a;
             a.codigo = QStringLiteral("02");
             return DoDesfecho(manutencao::ExecutaInstrucao(t, a));
         },
         [](const titulos::Titulo &t) { return t.codRem == QLatin1String("02") && !t.flagRet; }},
    };
    return c;
}

QString Textos(const QList<Aviso> &avisos)
{
    QStringList t;
    for (const Aviso &a : avisos)
        t << a.texto;
    return t.join(QStringLiteral(" | "));
}

} // namespace

class TstEsperaDeOutraEstacao : public QObject {
    Q_OBJECT
private slots:
    // The other workstation holds the main base until the save has waited
    // 2 s for it; meanwhile a third workstation logs in. Its activity row goes
    // in at once (it never waits), then the other commits: the save is done,
    // with its own activity row, and every row is stored.
    void atividadeNaoEsperaPelaBase_data() { LinhasDosCasos(ComAtividades()); }
    void atividadeNaoEsperaPelaBase()
    {
        QFETCH(int, i);
        const ComAtividade &caso = ComAtividades()[size_t(i)];
        EsperaDeBloqueio espera{std::chrono::seconds(2)};
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente().comParametros().sacado(QStringLiteral("S1"));
        caso.titulo(base);
        const titulos::Titulo lido = Le(base.seq(), QStringLiteral("M1"));

        EstacaoEmProcesso outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), kSaveDaOutra);
        QVERIFY(outra.escrevendo());
        bool terceiraEntrou = false;
        bool terceiraGravou = false;
        bool outraConfirmou = false;
        std::thread enquantoEspera([&] {
            if (espera.aguardaAlvo(std::chrono::seconds(20))) {
                // Its connection never waits for a lock: it goes in at once or not at all.
                EstacaoEmProcesso terceira(amb.arquivo(QStringLiteral("bdprincipal.mdb")), kLoginDaTerceira);
                terceiraEntrou = terceira.escrevendo();
                terceiraGravou = terceiraEntrou && terceira.confirma();
                outraConfirmou = outra.confirma();
            }
            espera.continua();
        });
        const Mostrado feito = caso.executa(lido);
        enquantoEspera.join();

        QVERIFY2(terceiraEntrou, "the activity log was held while the save waited for the main base");
        QVERIFY(terceiraGravou);
        QVERIFY(outraConfirmou);
        QVERIFY(espera.esperado() >= std::chrono::seconds(2));
        QVERIFY2(feito.feito, qPrintable(Textos(feito.avisos)));
        QCOMPARE(feito.avisos.size(), 1); // its success notice alone
        QVERIFY(caso.gravou(Le(base.seq(), QStringLiteral("M1"))));
        QCOMPARE(Atividades(QString::fromLatin1(caso.codigo)), 1);
        QCOMPARE(Atividades(QStringLiteral("00"), QStringLiteral("TERCEIRA")), 1);
        QVERIFY(RowDaOutra());
    }
};

QTEST_GUILESS_MAIN(TstEsperaDeOutraEstacao)
#include "tst_esperadeoutraestacao.moc"
