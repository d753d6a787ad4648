// A save committed on the main base whose activity rows the users' database
// (bdprincipal.mdb) cannot take: held by another workstation, a process of its
// own, past the whole wait, or one this user may only read (its file and the
// journal SQLite keeps beside it; support/BancoDeUsuariosRecusado.h). The work
// stays stored and the warning says so, that it must not be done again (a
// second time would do it twice, or be refused), and why the log lacks its
// rows: never the lock's advice to try again, never SQLite's "disk I/O error".
// A run that logs rows of several codes tries them all, once, and counts them
// all.
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "manutencao/InstrucaoBanco.h"
#include "manutencao/MovimentacaoManual.h"
#include "remessa/LiberacaoRemessa.h"
#include "retorno/ExclusaoRemRet.h"
#include "support/AmbienteNucleo.h"
#include "support/Atividades.h"
#include "support/BancoDeUsuariosRecusado.h"
#include "support/Construtores.h"
#include "support/Desfechos.h"
#include "support/Linhas.h"
#include "support/TabelaDeCasos.h"
#include "titulos/BaseTitulos.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/Serie.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QDate kHoje(2026, 12, 12);

titulos::Titulo Le(SeqCedente seq, const QString &seu) { return *titulos::RepositorioTitulos().le(seq, seu); }

// What the clerk is shown of a save: whether it was done, and its notices.
struct Mostrado {
    bool feito = false;
    QList<Aviso> avisos;
};

template <typename D>
Mostrado DoDesfecho(const D &d)
{
    return {d.foiFeito(), d.avisos()};
}

// A save whose activity rows go to the log once its work is committed.
struct CasoSemAtividade {
    const char *nome;
    QStringList codigos;                       // its activity rows' codes
    std::function<SeqCedente()> prepara;       // the rows there before
    std::function<Mostrado(SeqCedente)> grava; // the save
    std::function<bool(SeqCedente)> gravou;    // the main base as the save leaves it
    const char *feito;                         // what the warning says was stored
    const char *falta;                         // the rows the log lacks
};

const std::vector<CasoSemAtividade> &Casos()
{
    static const std::vector<CasoSemAtividade> c = {
        {"movimentação manual",
         {QStringLiteral("62")},
         [] {
             Base b;
             b.cedente().comParametros().sacado(QStringLiteral("S1"));
             b.titulo(QStringLiteral("M1"), Centavos(10000));
             return b.seq();
         },
         [](SeqCedente seq) {
             const titulos::Titulo t = Le(seq, QStringLiteral("M1"));
             return DoDesfecho(
                 manutencao::ExecutaMovimentacao(t, {QStringLiteral("09"), kHoje, t.nossoNumero, std::nullopt}));
         },
         [](SeqCedente seq) {
             const titulos::Titulo t = Le(seq, QStringLiteral("M1"));
             return t.codRet == QLatin1String("09") && t.dtPgto == kHoje;
         },
         "A movimentação 09 do título M1 foi gravada.",
         "a linha desta operação"},
        {"instrução ao banco",
         {QStringLiteral("53")},
         [] {
             Base b;
             b.cedente().comParametros().sacado(QStringLiteral("S1"));
             b.titulo(QStringLiteral("M1"), Centavos(10000), entradaConfirmada);
             return b.seq();
         },
         [](SeqCedente seq) {
             manutencao::AlteracaoInstrucao a;
             a.codigo = QStringLiteral("02");
             return DoDesfecho(manutencao::ExecutaInstrucao(Le(seq, QStringLiteral("M1")), a));
         },
         [](SeqCedente seq) {
             const titulos::Titulo t = Le(seq, QStringLiteral("M1"));
             return t.codRem == QLatin1String("02") && !t.flagRet;
         },
         "A instrução 02 do título M1 foi gravada.",
         "a linha desta operação"},
        {"série",
         {QStringLiteral("60")},
         [] {
             const SeqCedente seq = cedenteComParametros();
             for (const char *codigo : {"P1", "P2"})
                 Base().noCedente(seq).sacado(QString::fromLatin1(codigo), QStringLiteral("SACADO"),
                                              [](sacados::Sacado &s) {
                                                  s.endereco = QStringLiteral("RUA A");
                                                  s.cpfCnpj = QStringLiteral("52998224725");
                                                  s.codSerie = 1;
                                                  s.dia = 10;
                                                  s.valor = Centavos(10000);
                                              });
             return seq;
         },
         [](SeqCedente seq) {
             const titulos::FichaSerie ficha = titulos::LeFichaSerie({"1", "", "", "AB", "0", "02/2027", true}).ficha;
             return DoDesfecho(titulos::GeraTitulos(seq, {QStringLiteral("P1"), QStringLiteral("P2")}, ficha));
         },
         [](SeqCedente seq) {
             return titulos::RepositorioTitulos().le(seq, QStringLiteral("ABS001")) &&
                    titulos::RepositorioTitulos().le(seq, QStringLiteral("ABS002"));
         },
         "Os 2 títulos da série foram gravados.",
         "as 2 linhas desta operação"},
        {"liberação de remessas",
         {QStringLiteral("80")},
         [] {
             Base b;
             b.cedente().comParametros().sacado(QStringLiteral("S1"));
             b.titulo(QStringLiteral("R1"), Centavos(10000), remetido(QStringLiteral("000000000000501"), "5"));
             b.titulo(QStringLiteral("R2"), Centavos(10000), remetido(QStringLiteral("000000000000502"), "7"));
             return b.seq();
         },
         [](SeqCedente) {
             remessa::LiberacaoRemessas lib;
             const bool liberadas = lib.libera(QStringLiteral("5")) && lib.libera(QStringLiteral("7"));
             return Mostrado{liberadas, lib.confirma()};
         },
         [](SeqCedente seq) {
             return !Le(seq, QStringLiteral("R1")).flagRem && !Le(seq, QStringLiteral("R2")).flagRem;
         },
         "As remessas 5, 7 foram liberadas.",
         "as 2 linhas desta operação"},
        {"exclusão de remessas e retornos",
         {QStringLiteral("82"), QStringLiteral("83")},
         [] {
             Base b;
             b.cedente();
             // The lines the remittance run and the return processing store,
             // one a file.
             for (const char *numero : {"41", "42"})
                 insereLinha("tabRemessa", {{"lcedeSeqCedente", dados::grava(b.seq())},
                                            {"sremeNumRemessa", numero},
                                            {"tremeDataRem", "2026-12-01"},
                                            {"tremeHoraRem", "09:00:00"},
                                            {"sremeDetalhe", QString(240, u'x')}});
             for (const char *numero : {"000005", "000006", "000007"})
                 insereLinha("tabRetorno", {{"lcedeSeqCedente", dados::grava(b.seq())},
                                            {"sretoNumRetorno", numero},
                                            {"tretoDataRet", "2026-12-03"},
                                            {"tretoHoraRet", "10:30:00"},
                                            {"sretoDetalhe", QString(240, u'y')}});
             return b.seq();
         },
         [](SeqCedente seq) {
             const QList<retorno::ItemRemRet> itens = retorno::PesquisaRemRet(
                 seq, {true, true, QStringLiteral("01/12/2026"), QStringLiteral("12/12/2026"), QString(), QString()});
             return DoDesfecho(
                 Respondendo([&](const Respostas &respostas) { return retorno::ExcluiRemRet(seq, itens, respostas); }));
         },
         [](SeqCedente) {
             return conta(QStringLiteral("tabRemessa")) == 0 && conta(QStringLiteral("tabRetorno")) == 0;
         },
         "Os 5 itens selecionados foram excluídos.",
         "as 5 linhas desta operação"},
    };
    return c;
}

// The warning's text of a case, the log refused for `motivo`.
QString AvisoEsperado(const CasoSemAtividade &caso, const QString &motivo)
{
    return QString::fromUtf8(caso.feito) +
           QStringLiteral(" Não repita a operação.\rO registro de atividades ficou sem ") +
           QString::fromUtf8(caso.falta) + QStringLiteral(": ") + motivo;
}

} // namespace

class TstRegistroSemAtividade : public QObject {
    Q_OBJECT
private slots:
    // Another workstation holds the users' database past the whole wait: the
    // save waits once, is stored, and its last notice is the warning; none of
    // its rows is in the log, the other's is once it commits. The users'
    // database and its journal (left by an earlier row, as SQLite keeps it
    // between commits) made read only while the program runs, as an
    // administrator does to a clerk's folder: the save is stored, and the
    // warning says that the file cannot be written (not that the disk failed).
    void registroRecusado_data() { LinhasDosCasosComRecusas(Casos()); }
    void registroRecusado()
    {
        QFETCH(int, i);
        QFETCH(RecusaDoRegistro, recusa);
        const CasoSemAtividade &caso = Casos()[size_t(i)];
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = caso.prepara();
        BancoDeUsuariosRecusado recusado(recusa, amb.arquivo(QStringLiteral("bdprincipal.mdb")));
        QVERIFY(recusado.pronto());
        if (!recusado.gravacaoRecusada())
            QSKIP("este processo grava em arquivos só de leitura (root sem poder deixar de sê-lo)");

        const Mostrado m = caso.grava(seq);
        QVERIFY(recusado.libera());
        QVERIFY2(m.feito, qPrintable(Textos(m.avisos)));
        QVERIFY(!m.avisos.isEmpty());
        QCOMPARE(m.avisos.last().icone, Icone::Exclamacao);
        QCOMPARE(m.avisos.last().texto, AvisoEsperado(caso, MotivoDoRegistro(recusa) + u'.'));
        QVERIFY(caso.gravou(seq));
        for (const QString &codigo : caso.codigos)
            QCOMPARE(contaAtividades(codigo), 0);
        if (recusa == RecusaDoRegistro::EmUso)
            QCOMPARE(contaAtividades(QStringLiteral("00"), QStringLiteral("OUTRA")), 1);
    }
};

QTEST_GUILESS_MAIN(TstRegistroSemAtividade)
#include "tst_registrosematividade.moc"
