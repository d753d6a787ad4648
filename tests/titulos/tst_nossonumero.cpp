// The next nosso número of a cedente and the release of a remittance.
#include "comum/Erro.h"
#include "dados/Base.h"
#include "remessa/LiberacaoRemessa.h"
#include "sistema/Sessao.h"
#include "support/AmbienteNucleo.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/OutraEstacao.h"
#include "titulos/NossoNumero.h"
#include "titulos/RepositorioTitulos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Cedente `seq` (code 100000 + seq) whose last nosso número is `ultimo`.
void parametros(SeqCedente seq, const QString &ultimo)
{
    // Writes `ultimo` into the cedente's ultNossoNumero through the builder. ProximoNossoNumero
    // counts up from this value, so "100000000000000" makes ...001 the first candidate, unless a
    // title of the same cedente already holds it.
    Base().cedente(seq).comParametros([&](cedentes::ParametrosCedente &p) { p.ultNossoNumero = ultimo; });
}
// Creates a title of cedente `seq` with document `doc`, a default Centavos amount and the given
// nosso número. The tests use these titles to occupy numbers that the generator must step over.
void titulo(SeqCedente seq, const QString &doc, const QString &nossoNum)
{
    Base().noCedente(seq).titulo(doc, Centavos(), [&](titulos::Titulo &t) { t.nossoNumero = nossoNum; });
}
// Reads the stored last number straight from tabParCedente by SQL, not from the session's
// parameter row, so a check sees what the database holds even when the working row differs.
QString ultimo(SeqCedente seq)
{
    return dados::texto(dados::escalar(
        dados::base(), "SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?", {dados::grava(seq)}));
}
// A title of a remittance: its state code, whether it is open at the bank.
void remetido(SeqCedente seq, const QString &doc, const QString &numRem, const QString &codRet = "02",
              bool aberto = false)
{
    // Goes through tituloNu with an empty second argument and the given return code, then marks
    // the title as printed and remitted. numRem is kept exactly as passed, for example "00005", so
    // a release has to match it by value and not by text.
    Base().noCedente(seq).tituloNu(doc, QString(), codRet, [&](titulos::Titulo &t) {
        t.flagImp = t.flagRem = true;
        t.flagRet = aberto;
        t.numRem = numRem;
    });
}
// "imp rem numrem" of one title.
QString estado(SeqCedente seq, const QString &doc)
{
    // Looks the title up by cedente and document number; the two flags come out as 0 or 1. A
    // released title reads "1 0 [ ]": still printed, no longer remitted, and its numRem left as a
    // single blank.
    const auto r = dados::registro(dados::base(),
                                   "SELECT btituFlagImp, btituFlagRem, stituNumRem FROM tabTitulos "
                                   "WHERE lcedeSeqCedente = ? AND stituNumDoc = ?",
                                   {dados::grava(seq), doc});
    return QStringLiteral("%1 %2 [%3]").arg(r->value(0).toInt()).arg(r->value(1).toInt()).arg(r->value(2).toString());
}
} // namespace

// Each slot builds its own AmbienteNucleo and calls abreBases before it seeds the cedentes and
// titles it checks.
class TstNossoNumero : public QObject {
    Q_OBJECT
private slots:
    // Trace: cedente 1 starts at ...000; ...001 and ...002 belong to A and B, and ...004 belongs
    // to cedente 2, so ...003 is the first free number. It is returned and stored, and only
    // cedente 1's row changes.
    void pulaNumerosDoMesmoCedente()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        parametros(SeqCedente(1), "100000000000000");
        parametros(SeqCedente(2), "100000000000000");
        titulo(SeqCedente(1), "A", "100000000000001");
        titulo(SeqCedente(1), "B", "100000000000002");
        titulo(SeqCedente(2), "C", "100000000000004"); // another cedente: no skip for cedente 1
        titulo(SeqCedente(1), "D", "100000000000005"); // beyond the gap: not reached
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(1)), QStringLiteral("100000000000003"));
        QCOMPARE(ultimo(SeqCedente(1)), QStringLiteral("100000000000003"));
        QCOMPARE(ultimo(SeqCedente(2)), QStringLiteral("100000000000000"));
        // The next call starts after the stored number and skips D's.
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(1)), QStringLiteral("100000000000004"));
        // The stored value is now ...004, so the next candidate is ...005. D holds it, so the call
        // moves on and returns ...006.
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(1)), QStringLiteral("100000000000006"));
        // Cedente 2: the titles of cedente 1 carry ...001 and ...002, they do not count.
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(2)), QStringLiteral("100000000000001"));
        // Cedente 2's row moves only on its own call: from ...000 to ...001.
        QCOMPARE(ultimo(SeqCedente(2)), QStringLiteral("100000000000001"));
    }

    // Once cedente 3 is loaded into the session, the test checks when the session's parameter row
    // is brought in line with the database. A draw for the loaded cedente outside a transaction
    // updates it at once. A draw for another cedente leaves it alone. Inside a transaction the
    // update waits until the transaction ends.
    void linhaCorrenteDosParametros()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        parametros(SeqCedente(3), "000000000000009");
        parametros(SeqCedente(4), "000000000000500");
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(3)));
        // Read again after each call through `->`, so every check sees the session's row as it is
        // at that moment.
        const auto &trabalho = sistema::sessao().cedente().parametros();
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(3)), QStringLiteral("000000000000010"));
        // The working cedente's row follows the database.
        QCOMPARE(trabalho->ultNossoNumero, QStringLiteral("000000000000010"));
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(3)), QStringLiteral("000000000000011"));
        // Another cedente's number leaves the working row alone.
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(4)), QStringLiteral("000000000000501"));
        QCOMPARE(trabalho->ultNossoNumero, QStringLiteral("000000000000011"));
        // Inside a transaction the row is read again when the transaction ends:
        // a number given back by a rollback is not kept.
        {
            // This transaction is destroyed without commit: the ...012 drawn inside it is rolled
            // back. The working row shows ...011 both inside the block and after it.
            dados::Transacao t(dados::base());
            QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(3)), QStringLiteral("000000000000012"));
            QCOMPARE(trabalho->ultNossoNumero, QStringLiteral("000000000000011"));
        }
        QCOMPARE(trabalho->ultNossoNumero, QStringLiteral("000000000000011"));
        {
            // The number ...012 is handed out again, because the earlier draw was given back. Only
            // after commit does the working row show it.
            dados::Transacao t(dados::base());
            QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(3)), QStringLiteral("000000000000012"));
            t.commit();
        }
        QCOMPARE(trabalho->ultNossoNumero, QStringLiteral("000000000000012"));
    }

    // A printing run draws from the last number it wrote, and reads the row
    // again only when the stored number is another one: drawn elsewhere, or
    // given back by a rollback.
    void numerosDeUmaTiragem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // `anterior` receives the stored number the call started from, and `visto` the number it
        // wrote. Passing both back on the next call lets the run go on from its own last number.
        parametros(SeqCedente(5), "000000000000020");
        QString visto;
        QString anterior;
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(5), &anterior, &visto), QStringLiteral("000000000000021"));
        QCOMPARE(anterior, QStringLiteral("000000000000020"));
        QCOMPARE(visto, QStringLiteral("000000000000021"));
        // Title A takes ...022, so the call starting from ...021 skips to ...023, and anterior
        // reports ...021.
        titulo(SeqCedente(5), "A", "000000000000022");
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(5), &anterior, &visto), QStringLiteral("000000000000023"));
        QCOMPARE(anterior, QStringLiteral("000000000000021"));
        // Sets the stored value to ...030, as if another draw had happened. It no longer equals
        // visto (...023), so the next call reads the row again and returns ...031, with anterior
        // ...030.
        dados::exec(dados::base(), "UPDATE tabParCedente SET spaceUltNossoNum = '000000000000030' "
                                   "WHERE lcedeSeqCedente = 5");
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(5), &anterior, &visto), QStringLiteral("000000000000031"));
        QCOMPARE(anterior, QStringLiteral("000000000000030"));
        {
            // Rolled back on leaving the block: ...032 is given back and the stored value returns
            // to ...031. That differs from visto (...032), so the next call reads the row again
            // and hands out ...032 once more.
            dados::Transacao t(dados::base());
            QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(5), &anterior, &visto), QStringLiteral("000000000000032"));
        }
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(5), &anterior, &visto), QStringLiteral("000000000000032"));
        QCOMPARE(anterior, QStringLiteral("000000000000031"));
        QCOMPARE(ultimo(SeqCedente(5)), QStringLiteral("000000000000032"));
    }

    // The one stored form: 15 digits, or the old standard's 19 characters.
    void formaGuardada_data()
    {
        // Rows map typed text to NossoNumeroArmazenado's result. Blanks at the edges are trimmed
        // and a plain digit string is zero-padded to 15: "501" and "0501" both become
        // 000000000000501. Exactly 19 digits are kept as typed. A comma, a point, a sign, an inner
        // blank, 16 digits, a letter among 19 characters or empty text all give "".
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado"); // "" = no nosso número
        QTest::newRow("curto") << "501"
                               << "000000000000501";
        QTest::newRow("zeros a esquerda") << "0501"
                                          << "000000000000501";
        QTest::newRow("brancos em volta") << " 501 "
                                          << "000000000000501";
        QTest::newRow("15 digitos") << "123456789012345"
                                    << "123456789012345";
        QTest::newRow("padrao antigo") << "1234567890123456789"
                                       << "1234567890123456789";
        QTest::newRow("virgula") << "1,5"
                                 << "";
        QTest::newRow("ponto") << "1.5"
                               << "";
        QTest::newRow("sinal") << "-5"
                               << "";
        QTest::newRow("branco no meio") << "12 3"
                                        << "";
        QTest::newRow("16 digitos") << "1234567890123456"
                                    << "";
        QTest::newRow("19 com letra no meio") << "12345678901234567X9"
                                              << "";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void formaGuardada()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        // Compares the function's result with the expected stored form of each row.
        QCOMPARE(titulos::NossoNumeroArmazenado(digitado), guardado);
    }

    // The upgrade of an older base: short numbers take their 15 digits, and the
    // numbers then held twice, and the texts that are no number, are named.
    void basesAntigasNormalizadas()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        parametros(SeqCedente(1), "000000000000500");
        parametros(SeqCedente(2), "000000000000500");
        // Expected outcome. A "501" and B " 0502" are padded to 15 digits, and so is G's "502"
        // under cedente 2. That makes 3 changes, since C is already in full. D "1,5" is reported
        // as invalid. E "0", F and H " " stay as they are.
        titulo(SeqCedente(1), "A", "501");
        titulo(SeqCedente(1), "B", " 0502");
        titulo(SeqCedente(1), "C", "000000000000502"); // B's number, held in full
        titulo(SeqCedente(1), "D", "1,5");
        titulo(SeqCedente(1), "E", "0");
        titulo(SeqCedente(1), "F", "1234567890123456789");
        titulo(SeqCedente(2), "G", "502"); // another cedente: no clash
        titulo(SeqCedente(1), "H", " ");
        // The normalization runs inside a transaction that is committed before the rows are read
        // back.
        titulos::NormalizacaoNossoNumero n;
        {
            dados::Transacao t(dados::base());
            n = titulos::NormalizaNossosNumeros();
            t.commit();
        }
        // Ordering by cedente and document gives a fixed list to compare, formed as cedente,
        // document, "=", nosso número.
        QSqlQuery q = dados::exec(dados::base(), "SELECT lcedeSeqCedente, stituNumDoc, stituNossoNum FROM tabTitulos "
                                                 "ORDER BY lcedeSeqCedente, stituNumDoc");
        QStringList guardados;
        while (q.next())
            guardados << q.value(0).toString() + q.value(1).toString() + "=" + q.value(2).toString();
        QCOMPARE(guardados, (QStringList{"1A=000000000000501", "1B=000000000000502", "1C=000000000000502", "1D=1,5",
                                         "1E=0", "1F=1234567890123456789", "1H= ", "2G=000000000000502"}));
        QCOMPARE(n.alterados, 3);
        QCOMPARE(n.repetidos.size(), 1);
        // B and C of cedente 1 now both hold ...502 and are named under the cedente code 100001.
        // G's equal number belongs to cedente 2 and is not a clash.
        QCOMPARE(n.repetidos[0].cedente, QStringLiteral("100001"));
        QCOMPARE(n.repetidos[0].nossoNumero, QStringLiteral("000000000000502"));
        QCOMPARE(n.repetidos[0].seusNumeros, (QStringList{"B", "C"}));
        QCOMPARE(n.invalidos.size(), 1);
        QCOMPARE(n.invalidos[0].nossoNumero, QStringLiteral("1,5"));
        QCOMPARE(n.invalidos[0].seusNumeros, QStringList{"D"});
        // The next number skips 501 and 502, typed short in the older base.
        QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(1)), QStringLiteral("000000000000503"));
    }

    // The end of the range: the last free number is handed out, none after it.
    void limiteDaFaixa_data()
    {
        // Rows: from 15 nines the next number would need 16 digits, so it is refused. From ...998,
        // with ...999 already taken by a title, it is refused. From ...998 with ...999 free,
        // ...999 is granted. A non-numeric or empty stored value is refused. An empty `proximo`
        // means Erro is expected.
        QTest::addColumn<QString>("ultimoNumero");
        QTest::addColumn<QString>("tituloComNumero"); // "" = none
        QTest::addColumn<QString>("proximo");         // "" = refused, nothing written
        QTest::newRow("passaria de 15 digitos") << "999999999999999"
                                                << ""
                                                << "";
        QTest::newRow("o ultimo livre ja usado") << "999999999999998"
                                                 << "999999999999999"
                                                 << "";
        QTest::newRow("o ultimo livre") << "999999999999998"
                                        << ""
                                        << "999999999999999";
        QTest::newRow("nao numerico") << "12345ABC"
                                      << ""
                                      << "";
        QTest::newRow("vazio") << ""
                               << ""
                               << "";
    }
    void limiteDaFaixa()
    {
        QFETCH(QString, ultimoNumero);
        QFETCH(QString, tituloComNumero);
        QFETCH(QString, proximo);
        AmbienteNucleo amb;
        amb.abreBases();
        parametros(SeqCedente(1), ultimoNumero);
        if (!tituloComNumero.isEmpty())
            titulo(SeqCedente(1), "A", tituloComNumero);
        if (proximo.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Erro, titulos::ProximoNossoNumero(SeqCedente(1)));
            // On refusal the stored value must stay exactly as seeded, the empty one included.
            QCOMPARE(ultimo(SeqCedente(1)), ultimoNumero); // nothing written
        } else {
            QCOMPARE(titulos::ProximoNossoNumero(SeqCedente(1)), proximo);
            QCOMPARE(ultimo(SeqCedente(1)), proximo);
        }
    }

    void mensagemDoLimite()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        parametros(SeqCedente(1), "999999999999999");
        try {
            titulos::ProximoNossoNumero(SeqCedente(1));
            QFAIL("a number past 15 digits was reserved");
        } catch (const Erro &e) {
            // The message is checked with endsWith, so whatever TextoTrataErro places before the
            // description does not affect the test.
            QVERIFY(TextoTrataErro(e.numero(), e.descricao())
                        .endsWith("O próximo nosso número do cedente passaria de 15 dígitos. Nenhum número foi "
                                  "reservado."));
        }
    }

    void semParametros()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // No parametros call seeds cedente 7 in this slot, and the draw for it must throw Erro.
        QVERIFY_THROWS_EXCEPTION(Erro, titulos::ProximoNossoNumero(SeqCedente(7)));
    }

    void liberaRemessa_data()
    {
        // The same remittance typed four ways: plain, zero-padded and surrounded by blanks. Every
        // form must release the same titles.
        QTest::addColumn<QString>("numero");
        QTest::newRow("5") << "5";
        QTest::newRow("05") << "05";
        QTest::newRow("000005") << "000005";
        QTest::newRow("com brancos") << " 5 ";
    }
    void liberaRemessa()
    {
        QFETCH(QString, numero);
        AmbienteNucleo amb;
        amb.abreBases();
        // Titles A ("5"), B ("5", cedente 2) and C ("00005") match remittance 5 by value. D ("6")
        // and E ("50") must stay untouched, and "50" shows that the match is not on a leading "5".
        remetido(SeqCedente(1), "A", "5");
        remetido(SeqCedente(2), "B", "5"); // every cedente of the remittance
        remetido(SeqCedente(1), "C", "00005");
        remetido(SeqCedente(1), "D", "6");
        remetido(SeqCedente(1), "E", "50");
        QVERIFY(remessa::LiberaRemessa(numero));
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(2), "B"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(1), "C"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(1), "D"), QStringLiteral("1 1 [6]"));
        QCOMPARE(estado(SeqCedente(1), "E"), QStringLiteral("1 1 [50]"));
        // LiberaRemessa itself writes no activity. GravaAtividadeLiberacao adds the row
        // afterwards, with the number exactly as typed, blanks included.
        QVERIFY(atividadesComTexto().isEmpty()); // the caller logs after committing
        remessa::GravaAtividadeLiberacao(numero);
        QCOMPARE(atividadesComTexto(), QStringList{"80|Liberação de Remessa: " + numero});
    }

    void liberaRemessaRecusada_data()
    {
        // In each row, title B of the same remittance is in a state that blocks the release. Then
        // the whole call returns false, and A, which could be released, stays remitted as well.
        QTest::addColumn<QString>("codRet");
        QTest::addColumn<bool>("aberto");
        QTest::newRow("liquidado 06") << "06" << false;
        QTest::newRow("baixado 09") << "09" << false;
        QTest::newRow("aberto no banco") << "02" << true;
    }
    void liberaRemessaRecusada()
    {
        QFETCH(QString, codRet);
        QFETCH(bool, aberto);
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", "5");
        remetido(SeqCedente(2), "B", "05", codRet, aberto);
        QVERIFY(!remessa::LiberaRemessa("5"));
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 1 [5]"));
        QCOMPARE(estado(SeqCedente(2), "B"), QStringLiteral("1 1 [05]"));
        QVERIFY(atividadesComTexto().isEmpty());
    }

    void remessaSemTitulos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // A remittance number that no title carries still counts as released.
        QVERIFY(remessa::LiberaRemessa("12"));
    }

    void numeroInvalido_data()
    {
        // Empty text, all zeros and letters make LiberaRemessa throw. Title A, whose numRem is a
        // blank, must stay remitted either way.
        QTest::addColumn<QString>("numero");
        QTest::newRow("vazio") << "";
        QTest::newRow("zero") << "000";
        QTest::newRow("letras") << "5A";
    }
    void numeroInvalido()
    {
        QFETCH(QString, numero);
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", " "); // a title of no remittance stays as it is
        QVERIFY_THROWS_EXCEPTION(Erro, remessa::LiberaRemessa(numero));
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 1 [ ]"));
    }

    void variasNumaTransacao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", "5");
        remetido(SeqCedente(1), "B", "7");
        remetido(SeqCedente(1), "C", "8", "06");
        {
            // Releases are collected in one LiberacaoRemessas object. "8" is refused because C
            // carries return code "06", and the other two succeed. Nothing is logged until
            // confirma, which returns no warnings here. The log then holds one row per released
            // number, in call order and as typed ("05").
            remessa::LiberacaoRemessas lib;
            QVERIFY(lib.libera("05"));
            QVERIFY(!lib.libera("8"));
            QVERIFY(lib.libera("7"));
            QVERIFY(atividadesComTexto().isEmpty());
            QVERIFY(lib.confirma().isEmpty());
        }
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(1), "B"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(1), "C"), QStringLiteral("1 1 [8]"));
        QCOMPARE(atividadesComTexto(), (QStringList{"80|Liberação de Remessa: 05", "80|Liberação de Remessa: 7"}));
    }

    // A remittance whose titles were all deleted releases nothing: it is told
    // apart, neither logged nor counted among the released ones.
    void remessaSemTitulosNaoRegistrada()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", "5");
        remetido(SeqCedente(1), "B", "9");
        // Deleting B leaves remittance 9 with no titles. libera still returns true, but confirma
        // lists 9 under semTitulos rather than liberadas and logs only 5.
        dados::exec(dados::base(), "DELETE FROM tabTitulos WHERE stituNumDoc = 'B'");
        remessa::LiberacaoRemessas lib;
        QVERIFY(lib.libera("5"));
        QVERIFY(lib.libera("9"));
        QVERIFY(lib.confirma().isEmpty());
        QCOMPARE(lib.liberadas(), QStringList{"5"});
        QCOMPARE(lib.semTitulos(), QStringList{"9"});
        QCOMPARE(atividadesComTexto(), QStringList{"80|Liberação de Remessa: 5"});
    }

    // The activity log held by another workstation: the releases are committed
    // and stay; confirma() says so and why the rows were not written.
    void registroOcupadoMantemLiberacao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", "5");
        remetido(SeqCedente(1), "B", "7");
        // A second connection holds an exclusive SQLite lock on the same file. With busy_timeout
        // set to 20 ms, the log write on the main connection gives up quickly.
        OutraEstacao outra(dados::principal().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        remessa::LiberacaoRemessas lib;
        QVERIFY(lib.libera("05"));
        QVERIFY(lib.libera("7"));
        // A single exclamation warning names both numbers as typed and the 2 missing rows. After
        // the other connection rolls back, A and B are still released and the log is empty.
        QCOMPARE(lib.confirma(), QList<Aviso>{Aviso::exclamacao(
                                     QStringLiteral("As remessas 05, 7 foram liberadas. Não repita a operação.\rO "
                                                    "registro de atividades ficou sem as 2 linhas desta operação: ") +
                                     kRegistroEmUsoPorOutra)});
        outra.executa(QStringLiteral("ROLLBACK"));
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 0 [ ]"));
        QCOMPARE(estado(SeqCedente(1), "B"), QStringLiteral("1 0 [ ]"));
        QVERIFY(atividadesComTexto().isEmpty());
    }

    void desistenciaNaoGravaNada()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        remetido(SeqCedente(1), "A", "5");
        {
            // The object is destroyed without confirma. A keeps numRem "5" and its remitted flag,
            // and no activity row is written.
            remessa::LiberacaoRemessas lib;
            QVERIFY(lib.libera("5"));
        } // not confirmed: rolled back
        QCOMPARE(estado(SeqCedente(1), "A"), QStringLiteral("1 1 [5]"));
        QVERIFY(atividadesComTexto().isEmpty());
    }
};

// Runs the slots without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstNossoNumero)
#include "tst_nossonumero.moc"
