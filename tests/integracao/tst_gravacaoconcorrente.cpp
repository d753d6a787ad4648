// Saves while another workstation, a process of its own, is in the middle of
// its own save (its write lock held). A save that reads before it writes (a
// title checked against the stored ones, a group deleted only when no payer is
// in it, the next request number) waits for the other's commit as every
// statement does, then stores its rows beside the other's. Held past the whole
// wait, it is told in the lock's own words with the exclamation icon, never in
// the boxes that ask to call support, and nothing of it is stored. The waits
// are counted, not slept (support/EsperaDeBloqueio.h).
#include "cedentes/RepositorioCedentes.h"
#include "comum/Desfecho.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "support/AmbienteNucleo.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/TabelaDeCasos.h"
#include "titulos/BaseTitulos.h"
#include "titulos/Serie.h"

#include <QtTest>
#include <thread>

using namespace praxo;
using namespace praxo::teste;

namespace {

// What the clerk is shown of a run: whether it was done, and its boxes (the
// notices, the refusal, the failure as the standard error box shows it).
struct Mostrado {
    bool feito = false;
    QList<Aviso> caixas;
};

template <typename D>
Mostrado DoDesfecho(const D &d)
{
    Mostrado m{d.foiFeito(), d.avisos()};
    if (const auto *r = d.recusa(); r && !r->mensagem.isEmpty())
        m.caixas << Aviso{r->mensagem, r->icone, {}};
    if (const auto *f = d.falha())
        m.caixas << AvisoDoErro(*f);
    return m;
}

// A repository's call: whether it was done.
Mostrado Chamada(const std::function<bool()> &f) { return {f(), {}}; }

qint64 Contagem(const QString &sql, const QVariantList &valores = {})
{
    return dados::valor(dados::base(), sql, QStringLiteral("n"), valores).toLongLong();
}

// Payer SAC1 of cedente 3, with the series data of a series run (code 1, day
// 10, R$ 150,00); group G9 with no payer; guarantor AVAL9 of no payer.
SeqCedente Fixture()
{
    const SeqCedente seq = cedenteComParametros();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "SACADO UM",
                [](sacados::Sacado &s) {
                    s.endereco = "RUA A";
                    s.codSerie = 1;
                    s.dia = 10;
                    s.valor = Centavos(15000);
                })
        .grupo("G9", "GRUPO VAZIO")
        .avalista("AVAL9", "52998224725");
    return seq;
}

// One save of a window, as its window runs it, and its rows read back.
struct Acao {
    const char *nome;
    std::function<Mostrado(SeqCedente)> executa;
    std::function<bool(SeqCedente)> gravou; // its rows are stored (its change made)
};

// The save run as a window runs it (comum/ui/Conduz.h): an error thrown by the
// run goes to the standard error box.
Mostrado Executa(const Acao &acao, SeqCedente seq)
{
    try {
        return acao.executa(seq);
    } catch (const Erro &e) {
        return {false, {AvisoDoErro(e)}};
    }
}

const std::vector<Acao> &Acoes()
{
    static const std::vector<Acao> a = {
        {"título individual",
         [](SeqCedente seq) {
             titulos::DadosTitulo d = tituloValido();
             Roteiro r;
             return DoDesfecho(r.salva(seq, d));
         },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabTitulos WHERE stituNumDoc = '00000000042'") == 1;
         }},
        {"carnê",
         [](SeqCedente seq) {
             titulos::DadosTitulo d = tituloValido();
             d.modo = titulos::ModoEntrada::Carne;
             d.numDoc = QStringLiteral("ABCDEFG");
             d.nParc = QStringLiteral("3");
             d.diaFixo = true;
             titulos::AoMudarVencimento(d);
             Roteiro r;
             return DoDesfecho(r.salva(seq, d));
         },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabTitulos WHERE stituNumDoc LIKE 'ABCDEFG%'") == 3;
         }},
        {"série",
         [](SeqCedente seq) {
             const titulos::FichaSerie f = titulos::LeFichaSerie({"1", "", "", "AB", "0", "02/2027", true}).ficha;
             return DoDesfecho(titulos::GeraTitulos(seq, {QStringLiteral("SAC1")}, f));
         },
         [](SeqCedente) { return Contagem("SELECT count(*) AS n FROM tabTitulos WHERE stituNumDoc = 'ABS001'") == 1; }},
        {"exclusão de grupo",
         [](SeqCedente seq) { return Chamada([&] { return sacados::ExcluiGrupo(seq, QStringLiteral("G9")); }); },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabGrupoSacado WHERE ssacaCodGrupo = 'G9'") == 0;
         }},
        {"exclusão de avalista",
         [](SeqCedente seq) { return Chamada([&] { return sacados::ExcluiAvalista(seq, QStringLiteral("AVAL9")); }); },
         [](SeqCedente) { return Contagem("SELECT count(*) AS n FROM tabAvalista WHERE savalNome = 'AVAL9'") == 0; }},
        {"alteração de centralizador",
         [](SeqCedente) { return Chamada([] { return cedentes::AlteraCentralizador(SeqCedente(4)); }); },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabCedente WHERE bcedeCentralizador <> 0 AND "
                             "lcedeSeqCedente = 4") == 1;
         }},
        {"solicitação",
         [](SeqCedente seq) {
             solicitacoes::FichaSolicitacao f;
             f.tipo = solicitacoes::TipoSolicitacao::Retorno;
             f.numeroRetornoEmBranco = false;
             f.numeroRetorno = 35;
             return Chamada([&] { return !solicitacoes::RepositorioSolicitacoes(seq).grava(f).isEmpty(); });
         },
         [](SeqCedente) { return Contagem("SELECT count(*) AS n FROM tabSolicita") == 1; }},
    };
    return a;
}

// The other workstation's save: a cedente of its own, its write lock held.
constexpr const char *kSaveDaOutra = "BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                     "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')";
bool RowDaOutra() { return Contagem("SELECT count(*) AS n FROM tabCedente WHERE lcedeSeqCedente = 900") == 1; }

QString Textos(const QList<Aviso> &caixas)
{
    QStringList t;
    for (const Aviso &a : caixas)
        t << a.texto;
    return t.join(QStringLiteral(" | "));
}

} // namespace

class TstGravacaoConcorrente : public QObject {
    Q_OBJECT
private slots:
    // The other workstation commits once the save has waited 2 s for it: the
    // save waited, was done, and both saves are stored.
    void esperaEGrava_data() { LinhasDosCasos(Acoes()); }
    void esperaEGrava()
    {
        QFETCH(int, i);
        const Acao &acao = Acoes()[size_t(i)];
        EsperaDeBloqueio espera{std::chrono::seconds(2)};
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = Fixture();
        EstacaoEmProcesso outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), kSaveDaOutra);
        QVERIFY(outra.escrevendo());
        bool confirmou = false;
        std::thread conclui([&] {
            if (espera.aguardaAlvo(std::chrono::seconds(20)))
                confirmou = outra.confirma();
            espera.continua();
        });
        const Mostrado m = Executa(acao, seq);
        conclui.join();

        QVERIFY2(m.feito, qPrintable(Textos(m.caixas)));
        QVERIFY(confirmou);
        QVERIFY(espera.esperado() >= std::chrono::seconds(2));
        QVERIFY(acao.gravou(seq));
        QVERIFY(RowDaOutra());
    }

    // The other workstation holds its write past the whole wait: the save is
    // refused in the lock's words with the exclamation icon, and nothing of it
    // is stored; the other's save then commits whole.
    void alemDaEspera_data() { LinhasDosCasos(Acoes()); }
    void alemDaEspera()
    {
        QFETCH(int, i);
        const Acao &acao = Acoes()[size_t(i)];
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = Fixture();
        EstacaoEmProcesso outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), kSaveDaOutra);
        QVERIFY(outra.escrevendo());
        const Mostrado m = Executa(acao, seq);
        const bool gravouDuranteAOutra = acao.gravou(seq);
        QVERIFY(outra.confirma());

        QVERIFY(!m.feito);
        QVERIFY(espera.esperado() >= std::chrono::milliseconds(dados::kEsperaBloqueioMs));
        const Aviso esperado{QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a "
                                            "tempo. Aguarde alguns instantes e tente novamente."),
                             Icone::Exclamacao,
                             {}};
        QVERIFY2(m.caixas.contains(esperado), qPrintable(Textos(m.caixas)));
        for (const Aviso &a : m.caixas) {
            QVERIFY2(a.icone != Icone::Critico, qPrintable(a.texto));
            for (const char *texto : {"central de atendimento", "Erro não previsto", "Código:"})
                QVERIFY2(!a.texto.contains(QString::fromUtf8(texto)), qPrintable(a.texto));
        }
        QVERIFY(!gravouDuranteAOutra);
        QVERIFY(!acao.gravou(seq));
        QVERIFY(RowDaOutra());
    }
};

QTEST_GUILESS_MAIN(TstGravacaoConcorrente)
#include "tst_gravacaoconcorrente.moc"
