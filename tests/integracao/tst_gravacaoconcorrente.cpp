// Saves while another workstation, a process of its own, is in the middle of
// its own save (its write lock held). A save that reads before it writes (a
// title checked against the stored ones, a group deleted only when no payer is
// in it, the next request number) waits for the other's commit as every
// statement does, then stores its rows beside the other's. Held past the whole
// wait, it is told in the lock's own words with the exclamation icon, never in
// the boxes that ask to call support, and nothing of it is stored. The waits
// are counted, not slept (support/EsperaDeBloqueio.h). Each save's own
// transaction begins by taking the write lock: one that began deferred (by its
// own transaction() or a "BEGIN") would read, then be refused at once without
// waiting, which both tests tell.
#include "cedentes/CadCedente.h"
#include "cedentes/ParCedente.h"
#include "cedentes/RepositorioCedentes.h"
#include "comum/Desfecho.h"
#include "dados/Base.h"
#include "dados/TransacaoPorItem.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/TitulosImpressao.h"
#include "modelos/ModelosBoleto.h"
#include "modelos/MotorModelos.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "support/AmbienteNucleo.h"
#include "support/Desfechos.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/TabelaDeCasos.h"
#include "titulos/BaseTitulos.h"
#include "titulos/ExclusaoCadastroSacado.h"
#include "titulos/RepositorioTitulosModelo.h"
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
// 10, R$ 150,00), its title IMP1 without registration not yet printed (no
// nosso número) and its title NF13 of the invoice model ("13"), printed; payers
// SAC2 and SAC3 with no title; group G9 with no payer; guarantor AVAL9 of no
// payer.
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
        .titulo("IMP1", Centavos(5000), [](titulos::Titulo &t) { t.tpCart = titulos::kSemRegistro; })
        .titulo("NF13", Centavos(15000),
                [](titulos::Titulo &t) {
                    t.modelo = QStringLiteral("13");
                    t.flagImp = true;
                    t.impressao = 4;
                    t.nossoNumero = QStringLiteral("000000000000501");
                })
        .sacado("SAC2", "SACADO DOIS")
        .sacado("SAC3", "SACADO TRES")
        .grupo("G9", "GRUPO VAZIO")
        .avalista("AVAL9", "52998224725");
    return seq;
}

// The lock's own words past the whole wait, with the exclamation icon.
const QString kBloqueio = QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a tempo. "
                                         "Aguarde alguns instantes e tente novamente.");

// The printer of the laser run: every standard page prints (the fixture's
// title is of the standard model; no page is drawn by the program).
class Impressora final : public impressao::DestinoBoletos {
public:
    bool imprimePadrao(const quillet::ArgumentosBoleto &, QString *) override { return true; }
    bool imprimePagina(const std::function<bool(QPainter &, QString *)> &, QString *erro) override
    {
        *erro = QStringLiteral("página não prevista");
        return false;
    }
};

// A cedente the register's checks accept: code 000045, a natural person, not the centralizer.
cedentes::DadosCedente CedenteNovo()
{
    cedentes::DadosCedente d;
    d.codigo = QStringLiteral("000045");
    d.pv = QStringLiteral("12343");
    d.fisica = true;
    d.cpf = QStringLiteral("52998224725");
    d.nome = QStringLiteral("PADARIA CENTRAL");
    d.nomeFantasia = QStringLiteral("PADARIA");
    d.endereco = QStringLiteral("RUA A 1");
    d.bairro = QStringLiteral("CENTRO");
    d.cidade = QStringLiteral("SAO PAULO");
    d.uf = QStringLiteral("SP");
    d.cep = QStringLiteral("01310100");
    d.convencional = true;
    d.ddd = QStringLiteral("11");
    d.telefone = QStringLiteral("33445566");
    d.centralizador = false;
    return d;
}

// The parameter window's boxes, as the clerk leaves them: the city now OLINDA.
cedentes::DadosParametros ParametrosEmOlinda()
{
    cedentes::DadosParametros d;
    d.nRemessa = QStringLiteral("000000");
    d.retorno = QStringLiteral("000000");
    d.nossoNumero = QStringLiteral("000000000000000");
    d.seuNum = QStringLiteral("00000000041");
    d.especie = QStringLiteral("02");
    d.cidade = QStringLiteral("OLINDA");
    d.uf = QStringLiteral("PE");
    d.moeda = QStringLiteral("09");
    d.entrega = QStringLiteral("0");
    d.percJuros = QStringLiteral("5,00");
    d.percMulta = QStringLiteral("2,00");
    d.pzRec = QStringLiteral("5");
    d.pzProtesto = QStringLiteral("2");
    return d;
}

// One save of a window, as its window runs it, and its rows read back.
struct Acao {
    const char *nome;
    std::function<Mostrado(SeqCedente)> executa;
    std::function<bool(SeqCedente)> gravou; // its rows are stored (its change made)
    // What it shows past the whole wait: the lock's words in their box, or
    // where the run shows an item it could not do.
    Aviso bloqueio = Aviso::exclamacao(kBloqueio);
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
        {"reserva do nosso número",
         [](SeqCedente seq) {
             impressao::CriteriosImpressao c;
             c.seqCedente = seq;
             const QList<impressao::TituloImpressao> titulos =
                 impressao::SelecionaTitulos(impressao::MontaQuery(c, QDate(2026, 12, 12)));
             impressao::OpcoesLaser op;
             op.hoje = QDate(2026, 12, 12);
             Impressora impressora;
             const auto d = Respondendo(
                 [&](const Respostas &r) { return impressao::ImprimeLaser(seq, titulos, op, impressora, r); });
             Mostrado m = DoDesfecho(d);
             m.feito = m.feito && d.resultado()->impressos == 1 && d.resultado()->falhas.isEmpty();
             return m;
         },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabTitulos WHERE stituNumDoc = 'IMP1' AND "
                             "stituNossoNum = '000000000000001' AND btituFlagImp <> 0") == 1;
         },
         Aviso::exclamacao(QStringLiteral("1 boleto não foi impresso; seu título não foi alterado:\rIMP1 - ") +
                           kBloqueio)},
        {"produto do modelo especial",
         [](SeqCedente seq) {
             modelos::RepositorioModelos repo;
             const modelos::ProdutoModelo p{0, 2, QStringLiteral("CANETA"), Centavos(250), Centavos(500)};
             return DoDesfecho(modelos::GravaProduto(*modelos::ModeloDoCodigo(QStringLiteral("13")), seq,
                                                     QStringLiteral("NF13"), QStringLiteral("NF1"), p, repo,
                                                     titulos::ElegivelAoModelo));
         },
         [](SeqCedente seq) {
             return modelos::RepositorioModelos().produtos(seq, QStringLiteral("NF13"), QStringLiteral("NF1")).size() ==
                    1;
         }},
        {"cedente",
         [](SeqCedente) {
             const cedentes::VerificacaoCedente v = cedentes::VerificaCedente(CedenteNovo());
             return DoDesfecho(Respondendo([&](const Respostas &r) { return cedentes::GravaCedente(v, r); }));
         },
         [](SeqCedente) {
             return Contagem("SELECT count(*) AS n FROM tabCedente WHERE scedeCodCedente = '000045'") == 1;
         }},
        {"exclusão de sacado",
         [](SeqCedente seq) {
             return DoDesfecho(Respondendo(
                 [&](const Respostas &r) { return titulos::ExcluiCadastroSacado(seq, QStringLiteral("SAC2"), r); }));
         },
         [](SeqCedente seq) { return !sacados::ExisteSacado(seq, QStringLiteral("SAC2")); }},
        // A batch's item (the consórcio and special-model runs) in its own
        // transaction: it checks that its row is still there, then writes.
        // What it cannot do goes to the run's log as its line's text alone.
        {"item de lote",
         [](SeqCedente seq) {
             const std::optional<dados::FalhaItem> falha = dados::EmTransacaoPropria([&]() -> std::optional<QString> {
                 if (!sacados::ExisteSacado(seq, QStringLiteral("SAC3")))
                     return QStringLiteral("Erro: Sacado não encontrado");
                 sacados::ApagaSacado(seq, QStringLiteral("SAC3"));
                 return std::nullopt;
             });
             Mostrado m{!falha, {}};
             if (falha)
                 m.caixas << Aviso{falha->texto, Icone::Nenhum, {}};
             return m;
         },
         [](SeqCedente seq) { return !sacados::ExisteSacado(seq, QStringLiteral("SAC3")); },
         Aviso{kBloqueio, Icone::Nenhum, {}}},
        {"parâmetros do cedente",
         [](SeqCedente seq) {
             const cedentes::Contadores carregados = cedentes::ContadoresDe(*cedentes::LeParametros(seq));
             const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(ParametrosEmOlinda());
             if (v.recusa)
                 return Mostrado{false, {Aviso{v.recusa->mensagem, v.recusa->icone, {}}}};
             return DoDesfecho(
                 Respondendo([&](const Respostas &r) { return cedentes::GravaParametros(seq, v, carregados, r); }));
         },
         [](SeqCedente seq) { return cedentes::LeParametros(seq)->cidade == QStringLiteral("OLINDA"); }},
    };
    return a;
}

// The other workstation's save: a cedente of its own, its write lock held.
constexpr const char *kSaveDaOutra = "BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                     "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')";
bool RowDaOutra() { return Contagem("SELECT count(*) AS n FROM tabCedente WHERE lcedeSeqCedente = 900") == 1; }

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
        QVERIFY2(m.caixas.contains(acao.bloqueio), qPrintable(Textos(m.caixas)));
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
