// Another workstation, a process of its own, holds the main base past the
// whole wait: each place tells it in the program's words. The lock's own text
// with the exclamation icon, never a box that asks to call support; the
// deletions of several items keep their own text, "A tabela está sendo usada
// com exclusividade …", with the information icon. And the program's own error
// numbered 5 (the transaction guard's "Uma gravação foi aberta dentro de uma
// leitura.") is a fault in every one of those places, and in the start-up's
// opening of each database and the reason a replacement could not read the
// base it holds, never told as a lock: only SQLite's busy or locked code with
// the lock's description is one. The waits are counted, not slept
// (support/EsperaDeBloqueio.h).
#include "comum/Desfecho.h"
#include "comum/ui/Conduz.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "manutencao/CorrecaoImpressao.h"
#include "manutencao/ExclusaoTitulos.h"
#include "manutencao/ui/frmCorrige.h"
#include "remessa/LiberacaoRemessa.h"
#include "retorno/ExclusaoRemRet.h"
#include "sistema/Inicializacao.h"
#include "solicitacoes/BancoSacados.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/TabelaDeCasos.h"
#include "titulos/CadTitulos.h"
#include "titulos/ExclusaoSacadosMarcados.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/Serie.h"

#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QString kTextoDoBloqueio = QStringLiteral(
    "O banco de dados está em uso por outra estação e não foi liberado a tempo. Aguarde alguns instantes e tente "
    "novamente.");
const QString kTabelaExclusiva =
    QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\rNão é possível efetivar a operação "
                   "enquanto a tabela estiver sendo usada exclusivamente por outro usuário.");
const QString kTabelaDeSacadosExclusiva = QStringLiteral(
    "A tabela de sacados está sendo usada com exclusividade por outro usuário.\rNão é possível efetivar a operação "
    "enquanto a tabela estiver sendo usada exclusivamente por outro usuário.");

// Cedente 1 with its parameters; payer S1 with title ABC (not printed, not
// remitted: it may be deleted and its print corrected); payer S2 without a title.
SeqCedente Fixture()
{
    Base base;
    base.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    base.titulo(QStringLiteral("ABC"), Centavos(15000),
                [](titulos::Titulo &t) { t.nossoNumero = QStringLiteral("000000000006000"); });
    base.sacado(QStringLiteral("S2"));
    return SeqCedente(1);
}

bool TituloGuardado(SeqCedente seq)
{
    const auto t = titulos::RepositorioTitulos().le(seq, QStringLiteral("ABC"));
    return t && !t->flagImp && t->nossoNumero == QStringLiteral("000000000006000");
}

bool SacadoGuardado(SeqCedente seq, const QString &codigo)
{
    return sacados::LeituraSacados().le(seq, codigo).has_value();
}

// How the other workstation holds the base: its write (others still read), or
// the whole file (a restore, a damaged base being replaced: reads wait too).
enum class Posse { Escrita, Inteira };

// One place the clerk meets the lock, run as its window runs it (its questions
// answered Yes); the boxes go to the test's message boxes.
struct Lugar {
    const char *nome;
    Posse posse;
    // Before the other workstation takes the base (a window opened, say).
    std::function<void(SeqCedente, std::shared_ptr<void> &)> antes;
    std::function<void(SeqCedente, Ambiente &, std::shared_ptr<void> &)> executa;
    QString texto;
    Icone icone;
    std::function<bool(SeqCedente)> intacto; // nothing of it was stored
};

// A window the row opened before the lock, kept between its two steps.
manutencao::ui::frmCorrige *Correcao(std::shared_ptr<void> &janela)
{
    return static_cast<manutencao::ui::frmCorrige *>(janela.get());
}

const std::vector<Lugar> &Lugares()
{
    static const std::vector<Lugar> l = {
        {"exclusão do título",
         Posse::Escrita,
         {},
         [](SeqCedente seq, Ambiente &amb, std::shared_ptr<void> &) {
             amb.msg->respostas << true; // "Confirma exclusão do título selecionado?"
             Conduz([&](const Respostas &r) { return titulos::ExcluiCadastroTitulo(seq, QStringLiteral("ABC"), r); });
         },
         kTextoDoBloqueio,
         Icone::Exclamacao,
         TituloGuardado},
        {"verificação de impressão, leitura",
         Posse::Inteira,
         {},
         [](SeqCedente seq, Ambiente &, std::shared_ptr<void> &) {
             manutencao::ui::frmCorrige janela(seq, {QStringLiteral("ABC")}, true);
             janela.done(QDialog::Rejected);
         },
         kTextoDoBloqueio,
         Icone::Exclamacao,
         TituloGuardado},
        {"verificação de impressão, gravação", Posse::Escrita,
         [](SeqCedente seq, std::shared_ptr<void> &janela) {
             janela = std::make_shared<manutencao::ui::frmCorrige>(seq, QStringList{QStringLiteral("ABC")}, true);
         },
         [](SeqCedente, Ambiente &, std::shared_ptr<void> &janela) {
             controle<QPushButton>(Correcao(janela), "cmdGravar")->click();
             Correcao(janela)->done(QDialog::Rejected);
         },
         kTextoDoBloqueio, Icone::Exclamacao, TituloGuardado},
        {"texto da falha da série",
         Posse::Escrita,
         {},
         [](SeqCedente, Ambiente &, std::shared_ptr<void> &) {
             // A title of the series that meets the lock: its box, as the run gives it.
             try {
                 dados::Transacao t(dados::base());
             } catch (const Erro &e) {
                 Mostra(AvisoDoErro(e, titulos::TextoFalhaSerie));
             }
         },
         kTextoDoBloqueio,
         Icone::Exclamacao,
         {}},
        {"Exclusão de Títulos",
         Posse::Escrita,
         {},
         [](SeqCedente seq, Ambiente &amb, std::shared_ptr<void> &) {
             amb.msg->respostas << true;
             Conduz([&](const Respostas &r) {
                 return manutencao::ExcluiMarcados(
                     seq, {manutencao::LinhaExclusao{QStringLiteral("ABC"), QStringLiteral("ABC")}},
                     QStringLiteral("ADMIN"), r);
             });
         },
         kTabelaExclusiva,
         Icone::Informacao,
         TituloGuardado},
        {"exclusão de sacados em lote",
         Posse::Escrita,
         {},
         [](SeqCedente seq, Ambiente &amb, std::shared_ptr<void> &) {
             amb.msg->respostas << true;
             Conduz([&](const Respostas &r) {
                 return titulos::ExcluiSacadosMarcados(seq, {QStringLiteral("S2")}, {QStringLiteral("S2")},
                                                       QDate(2026, 12, 12), r);
             });
         },
         kTabelaDeSacadosExclusiva,
         Icone::Informacao,
         [](SeqCedente seq) { return SacadoGuardado(seq, QStringLiteral("S2")); }},
        {"exclusão de remessas e retornos",
         Posse::Escrita,
         {},
         [](SeqCedente seq, Ambiente &amb, std::shared_ptr<void> &) {
             amb.msg->respostas << true;
             Conduz([&](const Respostas &r) {
                 return retorno::ExcluiRemRet(seq, {{true, QDate(2026, 12, 5), QStringLiteral("09:15:00"), 42}}, r);
             });
         },
         kTabelaExclusiva,
         Icone::Informacao,
         {}},
    };
    return l;
}

// The other workstation's save: a cedente of its own, its lock held.
const char *SaveDaOutra(Posse posse)
{
    return posse == Posse::Escrita ? "BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                     "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')"
                                   : "BEGIN EXCLUSIVE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                     "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')";
}

QString Caixas(const QList<Mensagem> &caixas)
{
    QStringList t;
    for (const Mensagem &m : caixas)
        t << QStringLiteral("[%1] %2").arg(int(m.icone)).arg(m.texto);
    return t.join(QStringLiteral(" | "));
}

// The transaction guard's own refusal, met for real: a scope that may write
// opened inside a reading one.
Erro ErroDaGuarda()
{
    dados::Transacao leitura(dados::base(), dados::Transacao::Inicio::Leitura);
    try {
        dados::Transacao escrita(dados::base());
    } catch (const Erro &e) {
        return e;
    }
    return Erro(0, QStringLiteral("a guarda não recusou a gravação"));
}

// A run opened by mistake inside a reading scope, as its window runs it: the
// guard refuses its write.
template <typename Executa>
void DentroDeUmaLeitura(Ambiente &amb, Executa &&executa)
{
    amb.msg->respostas << true;
    dados::Transacao leitura(dados::base(), dados::Transacao::Inicio::Leitura);
    Conduz(executa);
}

// One place, given the program's own error 5: what it shows (text, and the
// icon when the place picks one).
struct ErroProprio {
    const char *nome;
    std::function<Mensagem(SeqCedente, Ambiente &)> executa;
    QString texto;
    std::optional<Icone> icone;
};

Mensagem UltimaCaixa(Ambiente &amb) { return amb.msg->mostradas.value(amb.msg->mostradas.size() - 1); }

const QString kFaltaDaGuardaNaCentral =
    QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição abaixo\r"
                   "Código:5-Uma gravação foi aberta dentro de uma leitura.");

// The standard error box (comum::TextoTrataErro) of the same refusal.
const QString kFaltaDaGuardaNoErroPadrao =
    QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição abaixo.\r"
                   "Código:5-Uma gravação foi aberta dentro de uma leitura.");

const std::vector<ErroProprio> &ErrosProprios()
{
    static const std::vector<ErroProprio> l = {
        {"atualização da base",
         [](SeqCedente, Ambiente &) {
             return Mensagem{Icone::Nenhum, esquema::TextoFalhaAtualizacao(ErroDaGuarda()), {}};
         },
         QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r\ninformando o código e a descrição "
                        "abaixo.\r\n\r\nObs.: Não foi possível atualizar o banco de dados\r\n\r\n"
                        "Código:5-Uma gravação foi aberta dentro de uma leitura."),
         std::nullopt},
        {"Exclusão de Títulos",
         [](SeqCedente seq, Ambiente &amb) {
             DentroDeUmaLeitura(amb, [&](const Respostas &r) {
                 return manutencao::ExcluiMarcados(
                     seq, {manutencao::LinhaExclusao{QStringLiteral("ABC"), QStringLiteral("ABC")}},
                     QStringLiteral("ADMIN"), r);
             });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNaCentral, Icone::Critico},
        {"exclusão de sacados em lote",
         [](SeqCedente seq, Ambiente &amb) {
             DentroDeUmaLeitura(amb, [&](const Respostas &r) {
                 return titulos::ExcluiSacadosMarcados(seq, {QStringLiteral("S2")}, {QStringLiteral("S2")},
                                                       QDate(2026, 12, 12), r);
             });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNaCentral, Icone::Critico},
        {"liberação de remessas",
         [](SeqCedente, Ambiente &amb) {
             DentroDeUmaLeitura(amb, [](const Respostas &) { return remessa::LiberaRemessas({QStringLiteral("42")}); });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNaCentral, Icone::Critico},
        {"exclusão de remessas e retornos",
         [](SeqCedente seq, Ambiente &amb) {
             DentroDeUmaLeitura(amb, [&](const Respostas &r) {
                 return retorno::ExcluiRemRet(seq, {{true, QDate(2026, 12, 5), QStringLiteral("09:15:00"), 42}}, r);
             });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNaCentral, Icone::Critico},
        // The start-up's opening of each database, as the start shows its end.
        {"abertura de bdprincipal.mdb na partida",
         [](SeqCedente, Ambiente &amb) {
             const Erro e = ErroDaGuarda();
             Conduz([&](const Respostas &) {
                 return sistema::Inicializacao::PrincipalNaoAberto(e, amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
             });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNoErroPadrao, Icone::Critico},
        {"abertura da base na partida",
         [](SeqCedente, Ambiente &amb) {
             const Erro e = ErroDaGuarda();
             Conduz([&](const Respostas &) {
                 return sistema::Inicializacao::BaseNaoAberta(e, amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
             });
             return UltimaCaixa(amb);
         },
         kFaltaDaGuardaNoErroPadrao, Icone::Critico},
        // Why the replacement of a damaged base cannot read the base it holds
        // for itself (no other workstation can hold it then).
        {"releitura da base sob a reserva da substituição",
         [](SeqCedente, Ambiente &) {
             return Mensagem{Icone::Nenhum, dados::MotivoDoErro(ErroDaGuarda()), {}};
         },
         QStringLiteral("o banco de dados informou o erro 5"), std::nullopt},
        {"exclusão do banco de sacados",
         [](SeqCedente, Ambiente &) {
             const Erro e = ErroDaGuarda();
             return Mensagem{Icone::Nenhum, solicitacoes::DescricaoErroExclusao(qint64(e.numero()), e.descricao()), {}};
         },
         QStringLiteral("Ocorreu um erro interno. Favor contactar a central de atendimento TALVO, informando o código "
                        "e a descrição do erro."),
         std::nullopt},
    };
    return l;
}

} // namespace

class TstBloqueioAlemDaEspera : public QObject {
    Q_OBJECT
private slots:
    // Past the whole wait each place shows one box, in the program's words,
    // and keeps nothing; the other workstation's save then commits whole.
    void bloqueioNasPalavrasDoPrograma_data() { LinhasDosCasos(Lugares()); }
    void bloqueioNasPalavrasDoPrograma()
    {
        QFETCH(int, i);
        const Lugar &lugar = Lugares()[size_t(i)];
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = Fixture();
        std::shared_ptr<void> janela;
        if (lugar.antes)
            lugar.antes(seq, janela);
        amb.msg->limpa();
        {
            EstacaoEmProcesso outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), SaveDaOutra(lugar.posse));
            QVERIFY(outra.escrevendo());
            lugar.executa(seq, amb, janela);
            QVERIFY(outra.confirma());
        }
        janela.reset();

        QVERIFY(espera.esperado() >= std::chrono::milliseconds(dados::kEsperaBloqueioMs));
        QList<Mensagem> caixas;
        for (const Mensagem &m : std::as_const(amb.msg->mostradas))
            if (m.icone != Icone::Pergunta)
                caixas << m;
        QVERIFY2(caixas.size() == 1, qPrintable(Caixas(amb.msg->mostradas)));
        QCOMPARE(caixas[0].texto, lugar.texto);
        QCOMPARE(caixas[0].icone, lugar.icone);
        if (lugar.intacto)
            QVERIFY(lugar.intacto(seq));
        QCOMPARE(dados::valor(dados::base(),
                              QStringLiteral("SELECT count(*) AS n FROM tabCedente WHERE "
                                             "lcedeSeqCedente = 900"),
                              QStringLiteral("n"))
                     .toInt(),
                 1);
    }

    // The program's own error 5 in each of those places, and where the start
    // judges a database it could not open or read: a fault, told with its
    // number (and description, where the place tells it), never in a lock's
    // words.
    void erroDoProgramaNaoEBloqueio_data() { LinhasDosCasos(ErrosProprios()); }
    void erroDoProgramaNaoEBloqueio()
    {
        QFETCH(int, i);
        const ErroProprio &caso = ErrosProprios()[size_t(i)];
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = Fixture();
        QCOMPARE(ErroDaGuarda().numero(), 5.0);
        const Mensagem m = caso.executa(seq, amb);
        QCOMPARE(m.texto, caso.texto);
        if (caso.icone)
            QCOMPARE(m.icone, *caso.icone);
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
        QVERIFY(TituloGuardado(seq));
        QVERIFY(SacadoGuardado(seq, QStringLiteral("S2")));
    }
};

QTEST_MAIN(TstBloqueioAlemDaEspera)
#include "tst_bloqueioalemdaespera.moc"
