// Another workstation, a process of its own, in the middle of a long write on
// the main base, while this one saves:
//  - a save that writes the main base and then its activity row (a manual
//    movement, an instruction to the bank) waits for the main base holding
//    nothing of the activity log: a third workstation's activity row, as its
//    login writes it, goes in at once meanwhile, and the save and its own row
//    are both stored once the other commits; the other way round, its row
//    waits for the users' database holding nothing of the main base: a third
//    workstation's save on the main base goes in at once meanwhile;
//  - a batch that does each title in a transaction of its own (the consortium
//    pages, the special models), held past the whole wait, stops at its first
//    title: it waits once, not once per title, tells that title in the lock's
//    words and the others as not tried, and names what was written and what
//    was not; nothing of it is stored.
// The waits are counted, not slept (support/EsperaDeBloqueio.h).
#include "consorcio/GravacaoConsorcio.h"
#include "consorcio/RegrasConsorcio.h"
#include "consorcio/RepositorioConsorcio.h"
#include "dados/Base.h"
#include "manutencao/InstrucaoBanco.h"
#include "manutencao/MovimentacaoManual.h"
#include "modelos/MotorModelos.h"
#include "support/AmbienteNucleo.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/Desfechos.h"
#include "support/Escalar.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/OutraEstacao.h"
#include "support/TabelaDeCasos.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/RepositorioTitulosModelo.h"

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
         [](Base &b) { b.titulo(QStringLiteral("M1"), Centavos(10000), entradaConfirmada); },
         [](const titulos::Titulo &t) {
             manutencao::AlteracaoInstrucao a;
             a.codigo = QStringLiteral("02");
             return DoDesfecho(manutencao::ExecutaInstrucao(t, a));
         },
         [](const titulos::Titulo &t) { return t.codRem == QLatin1String("02") && !t.flagRet; }},
    };
    return c;
}

// ---- the batches ----------------------------------------------------------------------------

// What a batch gave back: done, titles kept as they were, its log lines and its other notices.
struct Lote {
    bool feito = false;
    int mantidos = 0;
    QStringList log;
    QList<Aviso> avisos;
};

template <typename D>
Lote DoLote(const D &d)
{
    Lote l{d.foiFeito(), d.resultado() ? d.resultado()->mantidos : -1, {}, {}};
    for (const Aviso &a : d.avisos()) {
        if (a.tipo == kAvisoLinhaLog)
            l.log << a.texto;
        else
            l.avisos << a;
    }
    return l;
}

// A condominium's data, as the clerk types it.
modelos::FichaModelo Condominio()
{
    using modelos::Caixa;
    modelos::FichaModelo f;
    f.textos = {{Caixa::txtCondominio, QStringLiteral("Edificio Mar Azul")},
                {Caixa::TXTDDD, QString()},
                {Caixa::txtFoneCond, QString()},
                {Caixa::mskCnpjCond, QStringLiteral("11.222.333/0001-81")},
                {Caixa::txtPredio, QStringLiteral("Torre Norte")},
                {Caixa::txtNumCond, QString()},
                {Caixa::txtReciboCond, QStringLiteral("R 88")}};
    return f;
}

const QStringList kTitulos{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};

int Contagem(const char *tabela)
{
    return dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))).toInt();
}

// A batch over the three titles T1, T2, T3 of payer "SACADO UM".
struct CasoLote {
    const char *nome;
    const char *modelo;                      // the titles' model
    std::function<void(SeqCedente)> prepara; // the data there before (a deletion's)
    std::function<Lote(SeqCedente)> executa; // the batch
    const char *tabela;                      // where its rows are
    int antes;                               // its rows before the batch
    int depois;                              // its rows after the batch, run again alone
    QStringList log;                         // the lines of the batch held past the wait
    QString aviso;                           // its last notice
};

const QString kEmUso = QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a tempo. "
                                      "Aguarde alguns instantes e tente novamente.");

Lote GravaConsorcio(SeqCedente seq)
{
    QList<consorcio::TituloMarcado> marcados;
    for (const QString &t : kTitulos)
        marcados.append({consorcio::ChaveSeuNumero(t), QStringLiteral("SACADO UM")});
    return DoLote(consorcio::GravaPagina(
        seq, marcados,
        consorcio::LePagina(consorcio::kBemCotas, BemCotas({{consorcio::Caixa::txtGrupo, QStringLiteral("G1")}}))
            .linhas));
}

Lote ExcluiConsorcio(SeqCedente seq)
{
    QList<consorcio::TituloMarcado> marcados;
    for (const QString &t : kTitulos)
        marcados.append({consorcio::ChaveSeuNumero(t), QStringLiteral("SACADO UM")});
    return DoLote(consorcio::ExcluiPagina(seq, consorcio::kBemCotas, marcados));
}

QList<modelos::TituloEscolhido> Escolhidos()
{
    QList<modelos::TituloEscolhido> e;
    for (const QString &t : kTitulos)
        e.append({t, QStringLiteral("SACADO UM")});
    return e;
}

Lote GravaCondominio(SeqCedente seq)
{
    modelos::RepositorioModelos repo;
    return DoLote(modelos::GravaModelo(*modelos::ModeloDoCodigo(QStringLiteral("12")), Condominio(), seq, Escolhidos(),
                                       repo, titulos::ElegivelAoModelo));
}

Lote ExcluiCondominio(SeqCedente seq)
{
    modelos::RepositorioModelos repo;
    return DoLote(modelos::ExcluiModelo(*modelos::ModeloDoCodigo(QStringLiteral("12")), 0, seq, Escolhidos(), repo,
                                        titulos::ElegivelAoModelo));
}

const std::vector<CasoLote> &CasosLote()
{
    static const std::vector<CasoLote> c = {
        {"consórcio: gravação",
         "14",
         {},
         GravaConsorcio,
         "tabConsorcio1",
         0,
         3,
         {QStringLiteral("T1              SACADO UM         ") + kEmUso,
          QStringLiteral("T2              SACADO UM         Não gravado: a gravação parou no título T1, com o banco de "
                         "dados em uso por outra estação."),
          QStringLiteral("T3              SACADO UM         Não gravado: a gravação parou no título T1, com o banco de "
                         "dados em uso por outra estação.")},
         kEmUso + QStringLiteral("\rA gravação parou no título T1.\rTítulos gravados: nenhum.\r"
                                 "Títulos não gravados: T1, T2, T3.")},
        {"consórcio: exclusão",
         "14",
         [](SeqCedente seq) { QCOMPARE(GravaConsorcio(seq).mantidos, 0); },
         ExcluiConsorcio,
         "tabConsorcio1",
         3,
         0,
         {QStringLiteral("T1              SACADO UM         ") + kEmUso,
          QStringLiteral(
              "T2              SACADO UM         Não excluído: a exclusão parou no título T1, com o banco de "
              "dados em uso por outra estação."),
          QStringLiteral(
              "T3              SACADO UM         Não excluído: a exclusão parou no título T1, com o banco de "
              "dados em uso por outra estação.")},
         kEmUso + QStringLiteral("\rA exclusão parou no título T1.\rTítulos excluídos: nenhum.\r"
                                 "Títulos não excluídos: T1, T2, T3.")},
        {"modelo especial: gravação",
         "12",
         {},
         GravaCondominio,
         "tabCondominio",
         0,
         3,
         {QStringLiteral("T1               SACADO UM        ") + kEmUso,
          QStringLiteral("T2               SACADO UM        Não gravado: a gravação parou no título T1, com o banco "
                         "de dados em uso por outra estação."),
          QStringLiteral("T3               SACADO UM        Não gravado: a gravação parou no título T1, com o banco "
                         "de dados em uso por outra estação.")},
         kEmUso + QStringLiteral("\rA gravação parou no título T1.\rTítulos gravados: nenhum.\r"
                                 "Títulos não gravados: T1, T2, T3.")},
        {"modelo especial: exclusão",
         "12",
         [](SeqCedente seq) { QCOMPARE(GravaCondominio(seq).mantidos, 0); },
         ExcluiCondominio,
         "tabCondominio",
         3,
         0,
         {QStringLiteral("T1               SACADO UM        ") + kEmUso,
          QStringLiteral("T2               SACADO UM        Não excluído: a exclusão parou no título T1, com o "
                         "banco de dados em uso por outra estação."),
          QStringLiteral("T3               SACADO UM        Não excluído: a exclusão parou no título T1, com o "
                         "banco de dados em uso por outra estação.")},
         kEmUso + QStringLiteral("\rA exclusão parou no título T1.\rTítulos excluídos: nenhum.\r"
                                 "Títulos não excluídos: T1, T2, T3.")},
    };
    return c;
}

// Three printed titles of the model, of payer S1 "SACADO UM", not remitted.
SeqCedente TitulosDoModelo(const char *modelo)
{
    Base base;
    base.cedente().comParametros().sacado(QStringLiteral("S1"), QStringLiteral("SACADO UM"));
    for (const QString &t : kTitulos)
        base.titulo(t, Centavos(15000), [&](titulos::Titulo &titulo) {
            titulo.modelo = QString::fromLatin1(modelo);
            titulo.flagImp = true;
            titulo.impressao = 4;
            titulo.tpCart = 2;
            titulo.tpFEnt = 1;
            titulo.nossoNumero = QStringLiteral("000000000000501");
        });
    return base.seq();
}

} // namespace

class TstEsperaDeOutraEstacao : public QObject {
    Q_OBJECT

    // One database held by the other workstation while the save waits for it,
    // the other written meanwhile by a third workstation, whose connection never
    // waits for a lock: it goes in at once or not at all.
    struct Retencao {
        QString retida;
        const char *daOutra;
        QString livre;
        const char *daTerceira;
        QString usuarioDoLogin; // whose login row the run stores
        const char *falha;
    };

    void terceiraNaoEspera(const Retencao &r)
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

        EstacaoEmProcesso outra(amb.arquivo(r.retida), r.daOutra);
        QVERIFY(outra.escrevendo());
        bool terceiraEntrou = false;
        bool terceiraGravou = false;
        bool outraConfirmou = false;
        std::thread enquantoEspera([&] {
            if (espera.aguardaAlvo(std::chrono::seconds(20))) {
                EstacaoEmProcesso terceira(amb.arquivo(r.livre), r.daTerceira);
                terceiraEntrou = terceira.escrevendo();
                terceiraGravou = terceiraEntrou && terceira.confirma();
                outraConfirmou = outra.confirma();
            }
            espera.continua();
        });
        const Mostrado feito = caso.executa(lido);
        enquantoEspera.join();

        QVERIFY2(terceiraEntrou, r.falha);
        QVERIFY(terceiraGravou);
        QVERIFY(outraConfirmou);
        QVERIFY(espera.esperado() >= std::chrono::seconds(2));
        QVERIFY2(feito.feito, qPrintable(Textos(feito.avisos)));
        QCOMPARE(feito.avisos.size(), 1); // its success notice alone
        QVERIFY(caso.gravou(Le(base.seq(), QStringLiteral("M1"))));
        QCOMPARE(contaAtividades(QString::fromLatin1(caso.codigo)), 1);
        QCOMPARE(contaAtividades(QStringLiteral("00"), r.usuarioDoLogin), 1);
        QVERIFY(RowDaOutra());
    }

private slots:
    // The other workstation holds the main base until the save has waited
    // 2 s for it; meanwhile a third workstation logs in. Its activity row goes
    // in at once (it never waits), then the other commits: the save is done,
    // with its own activity row, and every row is stored.
    void atividadeNaoEsperaPelaBase_data() { LinhasDosCasos(ComAtividades()); }
    void atividadeNaoEsperaPelaBase()
    {
        terceiraNaoEspera({QStringLiteral("BDPRAXO.MDB"), kSaveDaOutra, QStringLiteral("bdprincipal.mdb"),
                           kLoginDaTerceira, QStringLiteral("TERCEIRA"),
                           "the activity log was held while the save waited for the main base"});
    }

    // The other workstation holds the users' database until the save's
    // activity row has waited 2 s for it; meanwhile a third workstation saves
    // on the main base. Its write goes in at once (the save committed its
    // work, and holds nothing of the main base while its row waits), then the
    // other commits: the save is done, with its own activity row, and every
    // row is stored.
    void baseNaoEsperaPelaAtividade_data() { LinhasDosCasos(ComAtividades()); }
    void baseNaoEsperaPelaAtividade()
    {
        terceiraNaoEspera({QStringLiteral("bdprincipal.mdb"), kLoginDaOutra, QStringLiteral("BDPRAXO.MDB"),
                           kSaveDaOutra, QStringLiteral("OUTRA"),
                           "the main base was held while the save's activity row waited for the users' database"});
    }

    // The other workstation holds the main base past the whole wait while a
    // batch of three titles runs: one wait; the first title in the lock's
    // words, the other two not tried; a notice naming what was written (none)
    // and what was not; nothing of the batch stored. Once the other is gone,
    // the same batch does all three.
    void loteParaNoPrimeiroBloqueio_data() { LinhasDosCasos(CasosLote()); }
    void loteParaNoPrimeiroBloqueio()
    {
        QFETCH(int, i);
        const CasoLote &caso = CasosLote()[size_t(i)];
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = TitulosDoModelo(caso.modelo);
        if (caso.prepara)
            caso.prepara(seq);
        QCOMPARE(Contagem(caso.tabela), caso.antes);

        EstacaoEmProcesso outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), kSaveDaOutra);
        QVERIFY(outra.escrevendo());
        const Lote lote = caso.executa(seq);
        const std::chrono::microseconds esperado = espera.esperado();
        QVERIFY(outra.confirma());

        const auto umaEspera = std::chrono::milliseconds(dados::kEsperaBloqueioMs);
        QVERIFY2(esperado >= umaEspera && esperado < 2 * umaEspera,
                 qPrintable(QStringLiteral("waited %1 ms").arg(esperado.count() / 1000)));
        QVERIFY(lote.feito);
        QCOMPARE(lote.mantidos, 3);
        QCOMPARE(lote.log, caso.log);
        QCOMPARE(lote.avisos, QList<Aviso>{Aviso::exclamacao(caso.aviso)});
        QCOMPARE(Contagem(caso.tabela), caso.antes);
        QVERIFY(RowDaOutra());

        const Lote deNovo = caso.executa(seq);
        QCOMPARE(deNovo.mantidos, 0);
        QVERIFY2(deNovo.log.isEmpty() && deNovo.avisos.isEmpty(), qPrintable(deNovo.log.join(u'\n')));
        QCOMPARE(Contagem(caso.tabela), caso.depois);
    }
};

QTEST_GUILESS_MAIN(TstEsperaDeOutraEstacao)
#include "tst_esperadeoutraestacao.moc"
