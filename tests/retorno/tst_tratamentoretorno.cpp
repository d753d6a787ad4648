// The return run on a small database of two cedentes: return files built from
// the record tables, every column a pair writes read back, the log and the
// archived copy; files refused half-way leave everything as it was.
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "retorno/BaseRetorno.h"
#include "retorno/TratamentoRetorno.h"
#include "support/AmbienteNucleo.h"
#include "support/DiscoPequeno.h"
#include "support/Montagem.h"
#include "support/SemPoderDeRoot.h"
#include "support/ValoresGuardados.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

// Each slot runs on its own AmbienteNucleo, built in init and dropped in cleanup. Titles, payers,
// stored lines and files one slot writes never reach the next.
class TstTratamentoRetorno : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // ced1 has code 123456 and pv 12345, the pair every header of retornoCompleto names. ced2 owns
    // the second lot of that return and every return trataDoSegundo writes.
    SeqCedente ced1, ced2;
    // Every return is written to this path before trata. An applied or pre-critique file is moved
    // away from it and a refused one stays, which the slots check with QFileInfo::exists.
    QString arquivo;

    // The return of this fixture: one lot per cedente.
    ArquivoRetorno retornoCompleto(int numero = 5)
    {
        // The header names ced1 by code and pv. numero defaults to 5, one past the last updated
        // return 000004 that numeroErrado reads back for ced1, so the default return is accepted.
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), numero).lote(QStringLiteral("123456"));
        // The amounts agree with each other: the title's 10000 plus 200 added, less the 50
        // discount and the 25 abatement, gives the 10125 paid. Less the 150 tariff, that is the
        // 9975 credited. The IOF of 10 takes no part.
        ParRetorno liq; // A1 paid: liquidation with tariff, channel, form and float
        liq.movimento = QStringLiteral("06");
        liq.tarifa = 150;
        liq.canal = QStringLiteral("03");
        liq.forma = QStringLiteral("01");
        liq.flot = QStringLiteral("02");
        liq.acrescimos = 200;
        liq.desconto = 50;
        liq.abatimento = 25;
        liq.iof = 10;
        liq.pago = 10125;
        liq.creditado = 9975;
        // Dates go in as DDMMYYYY text and come back from tabTitulos in ISO form, as ttituDtOco,
        // DtCredEf and DtTariEf in aplicaRetorno.
        liq.ocorrencia = QStringLiteral("10122026");
        liq.credito = QStringLiteral("11122026");
        liq.dataTarifa = QStringLiteral("11122026");
        a.par(liq);
        // Only the bank's number and the seu número are set. init stored A3 with nosso "0" in both
        // cedentes, and only ced1's copy takes 000000000000103, as the ced2 check on A3 shows.
        ParRetorno entrada; // A3 found by its seu número, gets the bank's number
        entrada.nosso = QStringLiteral("000000000000103");
        entrada.seu = QStringLiteral("A3");
        entrada.valor = 30000;
        // Set only to show it is ignored: A3 reads back dtituValPgto R$ 0,00.
        entrada.pago = 1234; // an entry writes no paid value
        a.par(entrada);
        // A copy of liq, so it carries every paid amount. A4 still reads the R$ 55,00 set in init,
        // and its grid row shows code 06, the title's code, not the pair's 09.
        ParRetorno pago = liq; // A4 already paid: nothing changes
        pago.movimento = QStringLiteral("09");
        pago.nosso = QStringLiteral("000000000000104");
        pago.seu = QStringLiteral("A4");
        a.par(pago);
        // A tariff of 320 with a paid value of 0. A5 keeps code 02 from init, reads back both
        // dtituValPgto and dtituValTarifa as R$ 0,00, and takes only the occurrence date.
        ParRetorno tarifa; // A5: a tariff debit only writes the paid values
        tarifa.movimento = QStringLiteral("28");
        tarifa.nosso = QStringLiteral("000000000000105");
        tarifa.seu = QStringLiteral("A5");
        tarifa.tarifa = 320;
        tarifa.pago = 0;
        tarifa.ocorrencia = QStringLiteral("09122026");
        a.par(tarifa);
        ParRetorno rejeitado; // A6 rejected, with the bank's reasons
        rejeitado.movimento = QStringLiteral("03");
        // A blank bank number with blank carteira and emissor. A6's grid row shows an empty nosso
        // número, and the title keeps 000000000000106 from init.
        rejeitado.nosso = QString(15, u' ');
        rejeitado.carteira = QStringLiteral(" ");
        rejeitado.emissor = QStringLiteral(" ");
        rejeitado.seu = QStringLiteral("A6");
        // canal and forma carry texts that are not taken as payment data here: A6's CanalPgto and
        // ttituDtOco stay Null.
        rejeitado.canal = QStringLiteral("A0");
        rejeitado.forma = QStringLiteral("4A");
        a.par(rejeitado);
        // A title init never stored. r.invalidos counts it as 1, the log gets its block, and the
        // closing message reports one invalid record.
        ParRetorno sumido; // not in the database: logged
        sumido.nosso = QStringLiteral("000000000000999");
        sumido.seu = QStringLiteral("ZZ");
        sumido.pago = 1234;
        sumido.ocorrencia = QStringLiteral("08122026");
        a.par(sumido);
        // With emissor 1 the grid prefix before the slash is 11/, where the other rows show 14/.
        // bancoSacados 7 makes the run include both the payer and the title BS1.
        ParRetorno banco; // issued by the bank through payer bank 7
        banco.nosso = QStringLiteral("000000000000201");
        banco.emissor = QStringLiteral("1");
        banco.seu = QStringLiteral("BS1");
        banco.valor = 4590;
        banco.bancoSacados = 7;
        // The accent and the apostrophe show that the name reaches tabSacado and the log as given.
        // The log pads it to 40 characters, the width of the name field of segment T.
        banco.nome = QStringLiteral("JOSÉ D'ÁVILA");
        // Eleven digits with a leading zero. tabSacado keeps 01234567890, while the log prints it
        // as 12.345.678-90.
        banco.inscricao = QStringLiteral("01234567890");
        banco.codSacado = QStringLiteral("000000000055555");
        a.par(banco);
        // The first lot is closed before ced2's lot opens, so baixa's A1 resolves within ced2
        // (nosso 000000000000301) and not to ced1's A1.
        a.fechaLote().lote(QStringLiteral("654321"));
        ParRetorno baixa; // A1 of the second cedente: written off
        baixa.movimento = QStringLiteral("09");
        baixa.nosso = QStringLiteral("000000000000301");
        baixa.seu = QStringLiteral("A1");
        baixa.valor = 7000;
        a.par(baixa);
        a.fechaLote().trailer();
        return a;
    }

    // Writes the pairs as a return of the second cedente (number 10), treats
    // it, checks that it was treated without an error, and hands the outcome to
    // `confere`.
    void trataDoSegundo(const QList<ParRetorno> &pares, const std::function<void(const Tratado &)> &confere)
    {
        // Return number 10 under ced2's code 654321 and pv 54321. Every caller relies on ced2's
        // parameters accepting 10; otherwise the Fim::Tratado check below fails.
        ArquivoRetorno a;
        a.header(QStringLiteral("654321"), QStringLiteral("54321"), 10).lote(QStringLiteral("654321"));
        for (const ParRetorno &p : pares)
            a.par(p);
        a.fechaLote().trailer();
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        // On failure QVERIFY2 and QCOMPARE return from this helper, so confere only ever runs on a
        // return treated without an error.
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QCOMPARE(r.fim, Fim::Tratado);
        confere(r);
    }

private slots:
    void init()
    {
        // A fresh environment for each slot. abreBases must run before any insert below.
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        // code and pv here must match what the headers of retornoCompleto and trataDoSegundo
        // write, or the run finds no cedente.
        ced1 = insereCedente({.codigo = QStringLiteral("123456"),
                              .nome = QStringLiteral("Cedente Centralizador"),
                              .centralizador = true,
                              .pv = QStringLiteral("12345")});
        ced2 = insereCedente({.codigo = QStringLiteral("654321"),
                              .nome = QStringLiteral("Outro Cedente"),
                              .centralizador = false,
                              .pv = QStringLiteral("54321")});
        // These parameters decide which return number each cedente accepts next. For ced1 that is
        // 5, since numeroErrado reads its last updated return back as 000004.
        insereParametros(ced1, QStringLiteral("000000000000500"), true, true, 41, 4);
        insereParametros(ced2, QStringLiteral("000000000000900"), false, true, 3, 9);
        // A1 with its bank number, so the liquidation finds it by nosso número.
        tituloRemetido(ced1, QStringLiteral("A1"), QStringLiteral("000000000000101"));
        // Nosso "0": the title has no bank number yet, so the entry pair can find it only by its
        // seu número.
        tituloRemetido(ced1, QStringLiteral("A3"), QStringLiteral("0"));
        // A4 starts liquidated for R$ 55,00, the state the write-off in retornoCompleto must leave
        // alone.
        tituloRemetido(ced1, QStringLiteral("A4"), QStringLiteral("000000000000104"), [](titulos::Titulo &t) {
            t.codRet = titulos::kCodRetLiquidado;
            t.valorPgto = Centavos(5500);
        });
        // A5 starts with its entry confirmed; the tariff debit must keep that code.
        tituloRemetido(ced1, QStringLiteral("A5"), QStringLiteral("000000000000105"),
                       [](titulos::Titulo &t) { t.codRet = titulos::kCodRetEntradaConfirmada; });
        tituloRemetido(ced1, QStringLiteral("A6"), QStringLiteral("000000000000106"));
        tituloRemetido(ced2, QStringLiteral("A3"), QStringLiteral("0")); // same seu número, another cedente
        tituloRemetido(ced2, QStringLiteral("A1"), QStringLiteral("000000000000301"));
        // Retorno holds the input file. Seguranc receives the log and the archived copy, and the
        // refusal slots list Seguranc to show nothing was written there.
        QDir().mkpath(amb->arquivo(QStringLiteral("Retorno")));
        QDir().mkpath(amb->arquivo(QStringLiteral("Seguranc")));
        arquivo = amb->arquivo(QStringLiteral("Retorno/CB111226.RET"));
    }

    // Dropping the environment here leaves nothing for the next init.
    void cleanup() { amb.reset(); }

    // A liquidation gives the credit date as due date to a title without one
    // (Null, or "" as an earlier version left it), and only to such a title;
    // without a credit date the title keeps what it had.
    void liquidacaoDaVencimentoSoAQuemNaoTem()
    {
        // With no date, the title is made kAVista with an invalid QDate, stored as Null. The raw
        // UPDATE below then gives V3 the empty-text form.
        const auto titulo = [&](const char *seu, const char *nosso, std::optional<QDate> vencimento) {
            tituloRemetido(ced2, QString::fromLatin1(seu), QString::fromLatin1(nosso), [&](titulos::Titulo &t) {
                if (vencimento) {
                    t.dtVcto = *vencimento;
                } else {
                    t.opcVcto = titulos::kAVista;
                    t.dtVcto = QDate();
                }
            });
        };
        titulo("V1", "000000000000401", QDate(2026, 12, 20));
        titulo("V2", "000000000000402", std::nullopt);
        titulo("V3", "000000000000403", std::nullopt);
        titulo("V4", "000000000000404", std::nullopt);
        // Raw: a due date stored as an empty text, as no writer of this program leaves it.
        dados::exec(dados::base(), QStringLiteral("UPDATE tabTitulos SET ttituDtVcto = '' WHERE stituNumDoc = 'V3'"));

        QList<ParRetorno> pares;
        for (const char *seu : {"V1", "V2", "V3", "V4"}) {
            ParRetorno p;
            p.movimento = QStringLiteral("06");
            p.seu = QString::fromLatin1(seu);
            // nosso is built from the seu's last character: V1 gives 000000000000401, the number
            // the lambda stored for it.
            p.nosso = QStringLiteral("00000000000040") + p.seu.right(1);
            p.pago = p.creditado = 10000;
            p.ocorrencia = QStringLiteral("10122026");
            // V4's credit date is all zeros, so it has none: its Null due date must stay Null,
            // while V2 and V3 take the credit date 11122026.
            p.credito = p.seu == QLatin1String("V4") ? QStringLiteral("00000000") : QStringLiteral("11122026");
            pares << p;
        }
        // V1 keeps its own due date. V2 and V3 take the credit date, whether they held Null or
        // empty text. V4, with no credit date, stays nulo. All four end with code 06.
        trataDoSegundo(pares, [](const Tratado &r) {
            QCOMPARE(r.invalidos, 0);
            QCOMPARE(linhaDe(QStringLiteral("SELECT group_concat(stituNumDoc || '=' || stituCodRet || ',' || "
                                            "IFNULL(ttituDtVcto, 'nulo'), ' ') FROM (SELECT * FROM tabTitulos WHERE "
                                            "stituNumDoc LIKE 'V%' ORDER BY stituNumDoc)")),
                     QStringLiteral("V1=06,2026-12-20 V2=06,2026-12-11 V3=06,2026-12-11 V4=06,nulo"));
        });
    }

    // The flags a pair sets end the same whatever the title held: a flag that
    // holds the value already is not written again, one that differs (Null,
    // another number) is.
    void flagsDoRetornoQualquerQueFosseOValorAnterior()
    {
        // flags gives btituFlagImp, btituFlagRem and btituFlagRet as SQL literals, and esperado is
        // the row after the run. Movement 02 sets ret to 1 and 06 leaves it, so F4's Null ret
        // stays Null. imp ends at 1 and rem at 0 in every case.
        struct Caso {
            const char *seu, *movimento, *flags, *esperado; // flags: imp, rem, ret as stored
        };
        const Caso casos[] = {
            {"F1", "02", "1, 0, 1", "F1=1|0|1"}, {"F2", "06", "1, 0, 0", "F2=1|0|0"},
            {"F3", "02", "0, 1, 0", "F3=1|0|1"}, {"F4", "06", "NULL, NULL, NULL", "F4=1|0|<null>"},
            {"F5", "02", "1, 1, 2", "F5=1|0|1"},
        };
        QList<ParRetorno> pares;
        int i = 0;
        for (const Caso &c : casos) {
            const QString seu = QString::fromLatin1(c.seu);
            // ++i runs before use, so the titles are numbered 000000000000501 to 000000000000505.
            const QString nosso = QStringLiteral("00000000000050") + QString::number(++i);
            tituloRemetido(ced2, seu, nosso);
            // The tuple UPDATE splices c.flags in as SQL text, so NULL stores a real Null and 2
            // stores a value no program writer leaves.
            dados::exec(dados::base(),
                        QStringLiteral("UPDATE tabTitulos SET (btituFlagImp, btituFlagRem, btituFlagRet) = (%1) "
                                       "WHERE stituNumDoc = ?")
                            .arg(QString::fromLatin1(c.flags)),
                        {seu});
            ParRetorno p;
            p.movimento = QString::fromLatin1(c.movimento);
            p.seu = seu;
            p.nosso = nosso;
            p.pago = p.creditado = 10000;
            p.ocorrencia = QStringLiteral("10122026");
            pares << p;
        }
        // Each title's flags read back as imp|rem|ret after its seu número.
        trataDoSegundo(pares, [&](const Tratado &) {
            for (const Caso &c : casos)
                QCOMPARE(linhaDe(QStringLiteral("SELECT stituNumDoc || '=' || btituFlagImp, btituFlagRem, "
                                                "btituFlagRet FROM tabTitulos WHERE stituNumDoc = ?"),
                                 {QString::fromLatin1(c.seu)}),
                         QString::fromLatin1(c.esperado));
        });
    }

    void aplicaRetorno()
    {
        // The whole fixture: two lots, eight pairs, one title not found and one title included.
        retornoCompleto().grava(arquivo);
        QList<int> progresso;
        // Progress values are collected only to check that the run reports 100 last.
        const Tratado r = trata(arquivo, [&](int p) { progresso << p; });
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QCOMPARE(r.fim, Fim::Tratado);
        QCOMPARE(progresso.last(), 100);

        // A1: liquidation. Every column the pair writes.
        QCOMPARE(
            linhaComValores(
                {"dtituValDoc", "dtituValPgto", "dtituValDescEf", "dtituValAcrEf", "dtituValAbaEf", "dtituValJurEf",
                 "dtituValMulEf", "dtituValCredEf", "dTituValIof", "dtituValTarifa"},
                QStringLiteral(
                    "SELECT dtituValDoc, stituCodRet, stituNossoNum, btituFlagImp, btituFlagRem, btituFlagRet, "
                    "ytituImpressao, dtituValPgto, dtituValDescEf, dtituValAcrEf, dtituValAbaEf, dtituValJurEf, "
                    "dtituValMulEf, dtituValCredEf, ttituDtOco, dTituValIof, dtituValTarifa, CanalPgto, FormaPgto, "
                    "FloatPgto, DtCredEf, DtTariEf, ttituDtVcto FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                    "stituNumDoc = 'A1'"),
                {dados::grava(ced1)}),
            QStringLiteral("R$ 100,00|06|000000000000101|1|0|0|4|R$ 101,25|R$ 0,50|R$ 2,00|R$ 0,25|R$ 0,00|R$ 0,00|R$ "
                           "99,75|2026-12-10|R$ 0,10|R$ 1,50|03|01|02|2026-12-11|2026-12-11|2026-12-20"));
        // A3 found by its seu número within its own cedente: the bank's number, entry confirmed, open.
        QCOMPARE(linhaComValores(
                     {"dtituValDoc", "dtituValPgto"},
                     QStringLiteral("SELECT dtituValDoc, stituCodRet, stituNossoNum, btituFlagImp, btituFlagRem, "
                                    "btituFlagRet, ytituImpressao, dtituValPgto FROM tabTitulos WHERE "
                                    "lcedeSeqCedente = ? AND stituNumDoc = 'A3'"),
                     {dados::grava(ced1)}),
                 QStringLiteral("R$ 300,00|02|000000000000103|1|0|1|4|R$ 0,00"));
        // ced2's A3, with the same seu número, is untouched by ced1's lot: code blank, nosso still
        // 0 and remittance flag 1.
        QCOMPARE(linhaDe(QStringLiteral("SELECT stituCodRet, stituNossoNum, btituFlagRem FROM tabTitulos WHERE "
                                        "lcedeSeqCedente = ? AND stituNumDoc = 'A3'"),
                         {dados::grava(ced2)}),
                 QStringLiteral("  |0|1"));
        // A4 was paid: a later write-off changes nothing.
        QCOMPARE(
            linhaComValores({"dtituValPgto"},
                            QStringLiteral("SELECT stituCodRet, dtituValPgto, ttituDtOco, btituFlagRem FROM tabTitulos "
                                           "WHERE stituNumDoc = 'A4'")),
            QStringLiteral("06|R$ 55,00|<null>|1"));
        // A5: the tariff debit keeps state, value and flags; its U writes the paid values and the date.
        QCOMPARE(
            linhaComValores({"dtituValDoc", "dtituValPgto", "dtituValTarifa"},
                            QStringLiteral("SELECT stituCodRet, dtituValDoc, btituFlagRem, dtituValPgto, ttituDtOco, "
                                           "dtituValTarifa FROM tabTitulos WHERE stituNumDoc = 'A5'")),
            QStringLiteral("02|R$ 100,00|1|R$ 0,00|2026-12-09|R$ 0,00"));
        // A6: rejected; no number from the bank, so it keeps its own; its reasons are no payment data.
        QCOMPARE(linhaDe(QStringLiteral("SELECT stituCodRet, stituNossoNum, ytituImpressao, CanalPgto, ttituDtOco "
                                        "FROM tabTitulos WHERE stituNumDoc = 'A6'")),
                 QStringLiteral("03|000000000000106|4|<null>|<null>"));
        // The second lot's title belongs to the second cedente.
        QCOMPARE(
            linhaComValores({"dtituValDoc"},
                            QStringLiteral("SELECT stituCodRet, dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? "
                                           "AND stituNumDoc = 'A1'"),
                            {dados::grava(ced2)}),
            QStringLiteral("09|R$ 70,00"));

        // The payer-bank title and its payer (accent and apostrophe kept; CPF with its leading zero).
        QCOMPARE(linhaDe(QStringLiteral("SELECT ssacaCodSacado, bsacaTpPessoa, ssacaCPFCNPJ, ssacaNome, ssacaNomFant, "
                                        "ssacaEnd, ssacaCidade FROM tabSacado WHERE lcedeSeqCedente = ?"),
                         {dados::grava(ced1)}),
                 QStringLiteral("000000000055555|1|01234567890|JOSÉ D'ÁVILA|JOSÉ D'ÁVILA| |<null>"));
        // BS1 is created from its T: document value R$ 45,90 from the pair's 4590, bank number
        // 201, and the payer code just registered.
        QCOMPARE(linhaComValores(
                     {"dtituValDoc"},
                     QStringLiteral(
                         "SELECT stituNumDoc, ttituDtVcto, stituNossoNum, ssacaCodSacado, dtituValDoc, stituEspecie, "
                         "itituOpcVcto, ttituDtProc, ttituDtDoc, ytituTpCart, stituMoeda, ttituDtDesc, ttituDtMulta, "
                         "ytituPzProtDev, stituCPFCNPJAval, btituTpBloq, stituCodRem, stituCodRet, btituFlagRem, "
                         "btituFlagRet, btituFlagImp, stituNumRem, ytituImpressao, modelo, yTituTpFEnt "
                         "FROM tabTitulos WHERE stituNumDoc = 'BS1'")),
                 QStringLiteral(
                     "BS1|2026-12-20|000000000000201|000000000055555|R$ "
                     "45,90|02|1|2026-12-12|2026-12-12|2|09|2026-12-20|2026-12-20|99| |1|01|02|0|1|1|000000|1|02|1"));

        // Stored lines: T and U of each pair, the U carrying its T's pair id; every cedente's number.
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 16);
        // Eight pairs give 16 lines. Each U's lretoPar holds the lretoOrdem of its own T in the
        // same cedente, so all 8 joins match.
        QCOMPARE(dados::escalar(
                     dados::base(),
                     QStringLiteral("SELECT count(*) FROM tabRetorno u JOIN tabRetorno t ON t.lretoOrdem = u.lretoPar "
                                    "WHERE substr(u.sretoDetalhe, 14, 1) = 'U' AND substr(t.sretoDetalhe, 14, 1) = 'T' "
                                    "AND u.lcedeSeqCedente = t.lcedeSeqCedente"))
                     .toInt(),
                 8);
        // ced2's lines still carry the file's number 000005 and, in lretoCedenteArquivo, ced1, the
        // header's cedente. Each detail is stored whole, 240 characters long.
        QCOMPARE(linhaDe(QStringLiteral(
                             "SELECT sretoNumRetorno, tretoDataRet, tretoHoraRet, tretoDtMov, lretoCedenteArquivo, "
                             "length(sretoDetalhe) FROM tabRetorno WHERE lcedeSeqCedente = ? ORDER BY lretoOrdem"),
                         {dados::grava(ced2)}),
                 QStringLiteral("000005|2026-12-12|10:30:00|2026-12-11|%1|240").arg(ced1.valor()));
        // ced1's last updated return moves to 5, which makes the second run in
        // mesmoArquivoDuasVezes JaAtualizado.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRet FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 5);

        // The grid: a row per segment T and one for the included title.
        QCOMPARE(r.linhas.size(), size_t(9));
        // Rows are flattened with '|' as in tst_linhasresultado: valor as raw centavos,
        // nossoNumero with its prefix and slash.
        const auto linha = [&](size_t i) {
            const auto &l = r.linhas[i];
            return QStringList{l.seuNumero, l.nossoNumero, QString::number(l.valor.centavos()), l.vencimento, l.codigo}
                .join(u'|');
        };
        // Row 0 is A1's liquidation. Row 1 (A3) and row 8 are not checked here.
        QCOMPARE(linha(0), QStringLiteral("A1|14/000000000000101|10000|20/12/2026|06"));
        // The code column shows the title's code after the run, not the pair's movement: A4's
        // write-off 09 reads 06, and A5's tariff 28 reads 02.
        QCOMPARE(linha(2), QStringLiteral("A4|14/000000000000104|10000|20/12/2026|06"));
        QCOMPARE(linha(3), QStringLiteral("A5|14/000000000000105|10000|20/12/2026|02"));
        // A6's blank bank number gives an empty nosso número, not a prefix followed by blanks.
        QCOMPARE(linha(4), QStringLiteral("A6||10000|20/12/2026|03"));
        QCOMPARE(linha(5), QStringLiteral("ZZ|14/000000000000999|10000|20/12/2026|02"));
        // BS1 appears twice: once for its T and once, at row 7, for its inclusion, which carries
        // code 38.
        QCOMPARE(linha(6), QStringLiteral("BS1|11/000000000000201|4590|20/12/2026|02"));
        QCOMPARE(linha(7), QStringLiteral("BS1|11/000000000000201|4590|20/12/2026|38"));

        // One title not found: counted, logged, and the closing message says so.
        QCOMPARE(r.invalidos, 1);
        // A single message: the closing line, which starts with the count of invalid records.
        QCOMPARE(r.mensagens.size(), 1);
        QVERIFY(r.mensagens.first().startsWith(
            QStringLiteral("Arquivo tratado com 1 registro(s) inválido(s)/rejeitado(s).\r")));
        // The log is named after the return number, and r.log gives its full path.
        const QString log = TextoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/LogRet000005.txt")));
        QCOMPARE(r.log, amb->arquivo(QStringLiteral("Seguranc/LogRet000005.txt")));
        // Blocks of the log are separated by 118 dashes. The list ends with an empty string, so
        // the join leaves a final CRLF.
        const QString tracos(118, u'-');
        // In the log the bank number loses its slash (14000000000000999), the payer name is padded
        // with 28 spaces to 40 characters, and the CPF is shown formatted.
        QCOMPARE(log, QStringList({QStringLiteral("12/12/2026 10:30 - CB111226.RET"),
                                   QStringLiteral("Nosso número:    14000000000000999"),
                                   QStringLiteral("Data Vencimento: 20/12/2026    Data Ocorrência: 08/12/2026"),
                                   QStringLiteral("Valor Título:    100,00    Valor Pago:      12,34"),
                                   QStringLiteral("Título não encontrado na Base de Dados"), tracos,
                                   QStringLiteral("Foi incluído o sacado :JOSÉ D'ÁVILA") + QString(28, u' ') +
                                       QStringLiteral(
                                           " CPF/CNPJ:  12.345.678-90 no banco de dados com o código: 000000000055555"),
                                   tracos, QStringLiteral("O título abaixo foi incluído com sucesso!"),
                                   QStringLiteral("Nosso Número : 11/000000000000201 Número do Documento : BS1"),
                                   tracos, QStringLiteral("Total de Registros Inválidos/Rejeitados 1"), QString()})
                          .join(QStringLiteral("\r\n")));

        // Archived after the commit; activity "81" with the file's path.
        QVERIFY(!QFileInfo::exists(arquivo));
        // The copy in Seguranc is named after the return number, and the input file is gone from
        // Retorno.
        QVERIFY(QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/ret000005.ret"))));
        // One activity row, with code 81, for the file treated.
        QCOMPARE(atividades(), QStringList{QStringLiteral("81")});
        // The activity keeps the file's path, cut to its first 80 characters.
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT OBATIVIDADE FROM tbatividades")).toString(),
                 arquivo.left(80));
    }

    void retornoEscritoAMao()
    {
        // A return written column by column from the bank's layout, not by the
        // program's tables: a liquidation whose six amounts of segment U all
        // differ, and an entry confirmation with the bank's number and issuer digit.
        const auto detalhe = [](int seq, const char *segmento, const char *movimento) {
            // The fields every detail line shares, by 1-based column: bank 907 at 1, lot 0001 at
            // 4, the digit 3 at 8, the 5-digit sequence at 9, the segment letter at 14 and the
            // movement at 16.
            Montagem m;
            m.t(1, 3, "907").t(4, 4, "0001").t(8, 1, "3").n(9, 5, seq).t(14, 1, segmento).b(15, 1).t(16, 2, movimento);
            return m;
        };
        const auto t = [&](int seq, const char *movimento, const char *carteira, const char *emissor, const char *nosso,
                           const char *seu, qint64 valor, qint64 tarifa, const char *canal, const char *forma,
                           const char *flot) {
            // Segment T: carteira at 40, emissor at 41, the 15-digit nosso at 42, seu at 59, due
            // date at 74, value at 82, tariff at 199, then canal, forma and flot. Value 1234567
            // reads back as R$ 12.345,67, and tariff 210 as R$ 2,10.
            return detalhe(seq, "T", movimento)
                .n(18, 6, "12345")
                .n(24, 6, "123456")
                .z(30, 6)
                .b(36, 2)
                .b(38, 2)
                .t(40, 1, carteira)
                .t(41, 1, emissor)
                .n(42, 15, nosso)
                .b(57, 2)
                .t(59, 11, seu)
                .b(70, 4)
                .t(74, 8, "20122026")
                .n(82, 15, valor)
                .t(97, 3, "907")
                .n(100, 5, "12345")
                .t(105, 1, "0")
                .b(106, 27)
                .t(133, 1, "1")
                .n(134, 15, "12345678909")
                .t(149, 40, "JOAO PEREIRA")
                .b(189, 10)
                .n(199, 15, tarifa)
                .t(214, 2, canal)
                .t(216, 2, forma)
                .t(218, 2, flot)
                .b(220, 21)
                .linha();
        };
        const auto u = [&](int seq, const char *movimento, std::array<qint64, 6> valores, const char *ocorrencia,
                           const char *credito, const char *tarifa) {
            // The six amounts sit at columns 18, 33, 48, 63, 78 and 93 (18 + 15 i). The last one
            // ends at 107, so the blanks start at 108.
            Montagem m = detalhe(seq, "U", movimento);
            for (int i = 0; i < 6; ++i) // added, discount, abatement, IOF, paid, credited
                m.n(18 + 15 * i, 15, valores[i]);
            return m.b(108, 30)
                .t(138, 8, ocorrencia)
                .t(146, 8, credito)
                .b(154, 4)
                .t(158, 8, tarifa)
                .z(166, 15)
                .b(181, 60)
                .linha();
        };
        // Eight lines: the file header with file number 5 at column 158, the lot header with the
        // cedente at 60, two T/U pairs, the lot trailer and the file trailer.
        const QStringList linhas{
            Montagem()
                .t(1, 3, "907")
                .t(4, 4, "0000")
                .t(8, 1, "0")
                .b(9, 45)
                .n(54, 5, "12345")
                .n(59, 6, "123456")
                .b(65, 78)
                .t(143, 1, "2")
                .t(144, 8, "11122026")
                .t(152, 6, "083015")
                .n(158, 6, 5)
                .b(164, 77),
            Montagem().t(1, 3, "907").t(4, 4, "0001").t(8, 1, "1").b(9, 51).n(60, 6, "123456").b(66, 175),
            t(1, "06", "1", "4", "101", "A1", 1234567, 210, "03", "01", "02"),
            u(2, "06", {321, 432, 543, 65, 1233913, 1233703}, "10122026", "11122026", "14122026"),
            t(3, "02", "1", "1", "103", "A3", 30000, 0, "  ", "  ", "  "),
            u(4, "02", {0, 0, 0, 0, 0, 0}, "09122026", "00000000", "00000000"),
            Montagem().t(1, 3, "907").t(4, 4, "0001").t(8, 1, "5").b(9, 232),
            Montagem().t(1, 3, "907").t(4, 4, "9999").t(8, 1, "9").b(9, 232),
        };
        // Written by hand in Latin-1 with CRLF, so the bytes do not come from ArquivoRetorno. Each
        // line must be exactly 240 characters.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QString &l : linhas) {
            QCOMPARE(l.size(), 240);
            f.write(l.toLatin1() + "\r\n");
        }
        f.close();

        const Tratado r = trata(arquivo);
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QCOMPARE(r.fim, Fim::Tratado);
        QCOMPARE(r.invalidos, 0);
        // The first pair's amounts agree: 1234567 + 321 - 432 - 543 = 1233913 paid, and less the
        // 210 tariff, 1233703 credited. Each amount must land in its own column, so two swapped
        // fields would fail.
        QCOMPARE(
            linhaComValores(
                {"dtituValDoc", "dtituValAcrEf", "dtituValDescEf", "dtituValAbaEf", "dTituValIof", "dtituValPgto",
                 "dtituValCredEf", "dtituValJurEf", "dtituValMulEf", "dtituValTarifa"},
                QStringLiteral(
                    "SELECT dtituValDoc, stituCodRet, stituNossoNum, btituFlagImp, btituFlagRem, btituFlagRet, "
                    "ytituImpressao, dtituValAcrEf, dtituValDescEf, dtituValAbaEf, dTituValIof, dtituValPgto, "
                    "dtituValCredEf, dtituValJurEf, dtituValMulEf, ttituDtOco, DtCredEf, DtTariEf, dtituValTarifa, "
                    "CanalPgto, FormaPgto, FloatPgto, ttituDtVcto FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                    "stituNumDoc = 'A1'"),
                {dados::grava(ced1)}),
            QStringLiteral("R$ 12.345,67|06|000000000000101|1|0|0|4|R$ 3,21|R$ 4,32|R$ 5,43|R$ 0,65|R$ 12.339,13|R$ "
                           "12.337,03|R$ 0,00|R$ 0,00|2026-12-10|2026-12-11|2026-12-14|R$ 2,10|03|01|02|2026-12-20"));
        // A3's entry: the bank's number 103 from the T and the occurrence date from the U, with
        // remittance flag 0 and return flag 1.
        QCOMPARE(linhaComValores(
                     {"dtituValDoc"},
                     QStringLiteral("SELECT dtituValDoc, stituCodRet, stituNossoNum, btituFlagRem, btituFlagRet, "
                                    "ytituImpressao, ttituDtOco FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                    "stituNumDoc = 'A3'"),
                     {dados::grava(ced1)}),
                 QStringLiteral("R$ 300,00|02|000000000000103|0|1|1|2026-12-09"));
        // The lines are kept as they came.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT group_concat(sretoDetalhe, '|') FROM (SELECT sretoDetalhe "
                                               "FROM tabRetorno ORDER BY lretoOrdem)"))
                     .toString(),
                 linhas.mid(2, 4).join(u'|'));
    }

    void mesmoArquivoDuasVezes()
    {
        const ArquivoRetorno a = retornoCompleto();
        a.grava(arquivo);
        // The first run applies the file and moves it away, so it is written again before each
        // later run.
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
        // estado() snapshots the database for the comparison after the second, refused run.
        const QString depois = estado();
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        // The same number as the last updated one: JaAtualizado, with nothing changed. The file is
        // still archived and an activity row is still written.
        QCOMPARE(r.fim, Fim::JaAtualizado);
        QCOMPARE(r.mensagens,
                 QStringList{QStringLiteral("Atenção! tratando o retorno nº : 000005.\r"
                                            "Ultimo retorno  atualizado  nº : 000005.\rRetorno já atualizado!")});
        QCOMPARE(estado(), depois);
        // The earlier copy stays; the second one takes a free name.
        QVERIFY(QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/ret000005.ret"))));
        // ret000005.ret is taken, so the second copy gets the _2 suffix.
        QVERIFY(QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/ret000005_2.ret"))));
        QVERIFY(!QFileInfo::exists(arquivo));
        // Two 81 rows: the already-updated run writes one as well.
        QCOMPARE(atividades(), QStringList({QStringLiteral("81"), QStringLiteral("81")}));

        // Set back by hand, the number is processed again: its lines are replaced, the log appended to.
        Base().noCedente(ced1).alteraParametros([](cedentes::ParametrosCedente &p) { p.ultRetorno = 4; });
        // With ultRetorno set back to 4, the same file is accepted again.
        a.grava(arquivo);
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
        // Still 16 lines: the number's earlier lines were replaced, not doubled.
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 16);
        const QString log = TextoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/LogRet000005.txt")));
        // The log keeps its first header and gets a reprocessing line appended.
        QVERIFY(log.startsWith(QStringLiteral("12/12/2026 10:30 - CB111226.RET\r\n")));
        QVERIFY(log.contains(QStringLiteral("\r\nTratando Novamente em 12/12/2026 10:30\r\n")));
        // The payer-bank title exists now: the second run updates it like any title.
        QCOMPARE(conta(QStringLiteral("tabSacado")), 1);
    }

    // Lines an earlier version stored without their lot's cedente or run time
    // (Null) are lines of their number all the same: processing the number again
    // replaces them with the others; another number's lines stay.
    void reprocessadoComLinhasSemCedenteDoLote()
    {
        // Raw: rows only an earlier version wrote.
        const QVariant nulo;
        // Three raw rows with no lcedeSeqCedente: two of number 000005, one of them with no run
        // date, and one of 000004. Only the 000005 rows must go.
        for (const auto &[numero, ordem, data] :
             {std::tuple{"000005", 1, QVariant("2026-12-01")}, std::tuple{"000004", 2, QVariant("2026-12-01")},
              std::tuple{"000005", 3, nulo}})
            insereLinha(QStringLiteral("tabRetorno"), {{"sretoNumRetorno", numero},
                                                       {"lretoOrdem", ordem},
                                                       {"sretoDetalhe", "de uma versão anterior"},
                                                       {"tretoDataRet", data},
                                                       {"lretoCedenteArquivo", dados::grava(ced1)}});
        // ced1's last return is still 4 from init, so return 5 is applied.
        retornoCompleto(5).grava(arquivo);
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
        // Only the 000004 row keeps a Null lot cedente; both 000005 rows are gone.
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT sretoNumRetorno, lretoOrdem FROM tabRetorno WHERE "
                                                "lcedeSeqCedente IS NULL")),
                 QStringList{QStringLiteral("000004|2")});
        // All 16 lines of number 000005 are the new run's lines.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM tabRetorno WHERE sretoNumRetorno = '000005'")), 16);
    }

    // A number processed again replaces its lines whichever run of a day stored
    // them: here the day's second run, after a first one that stored another
    // number (a run of the program, or an earlier version's lines without a
    // run time) and before the next day's run of the other cedente.
    void reprocessadoDepoisDeOutroTratamentoDoDia_data()
    {
        QTest::addColumn<bool>("versaoAnterior");
        QTest::newRow("tratamento anterior no mesmo dia") << false;
        QTest::newRow("linha sem hora de uma versão anterior no mesmo dia") << true;
    }
    void reprocessadoDepoisDeOutroTratamentoDoDia()
    {
        QFETCH(bool, versaoAnterior);
        // Sets ced1's last return to numero - 1 so that numero is accepted, moves the clock, then
        // writes and treats the return.
        const auto trataEm = [&](int numero, const QDateTime &momento) {
            Base().noCedente(ced1).alteraParametros([&](cedentes::ParametrosCedente &p) { p.ultRetorno = numero - 1; });
            setRelogio(momento);
            retornoCompleto(numero).grava(arquivo);
            QCOMPARE(trata(arquivo).fim, Fim::Tratado);
        };
        // A line with a run date but a Null run time.
        if (versaoAnterior) // Raw: a line only an earlier version wrote.
            insereLinha(QStringLiteral("tabRetorno"), {{"lcedeSeqCedente", dados::grava(ced1)},
                                                       {"sretoNumRetorno", "000005"},
                                                       {"lretoOrdem", 1},
                                                       {"sretoDetalhe", "de uma versão anterior"},
                                                       {"tretoDataRet", "2026-12-12"},
                                                       {"lretoCedenteArquivo", dados::grava(ced1)}});
        else
            trataEm(5, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        // Number 6 runs on the same day, after number 5.
        trataEm(6, QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        // The next day at 09:00, ced2's return 10 with one pair stores 2 lines (T and U), between
        // the two runs of 6.
        setRelogio(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        ParRetorno entrada;
        entrada.nosso = QStringLiteral("000000000000301");
        entrada.seu = QStringLiteral("A1");
        trataDoSegundo({entrada}, [](const Tratado &) {});
        // Number 6 again the next day: the 16 lines from the day before must go, whatever ran
        // before them that day.
        trataEm(6, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        // Number 5's lines stay as they were, with or without a run time. ced2's 2 lines stay, and
        // number 6 keeps only its second run.
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT sretoNumRetorno, tretoDataRet, tretoHoraRet, count(*) FROM "
                                                "tabRetorno GROUP BY 1, 2, 3 ORDER BY 2, 3, 1")),
                 QStringList({versaoAnterior ? QStringLiteral("000005|2026-12-12|<nulo>|1")
                                             : QStringLiteral("000005|2026-12-12|09:00:00|16"),
                              QStringLiteral("000010|2026-12-13|09:00:00|2"),
                              QStringLiteral("000006|2026-12-13|10:00:00|16")}));
    }

    // Each cedente numbers its own returns. The second cedente's return 10, applied
    // after the first cedente's return 10 (whose second lot is the second cedente's),
    // stores its own lines beside every stored line of the first one, which stay
    // as they were: only a number processed again by its own cedente replaces lines.
    void mesmoNumeroDeOutroCedente()
    {
        // Last return 9 lets ced1 apply return 10, the same number ced2 uses next.
        Base().noCedente(ced1).alteraParametros([](cedentes::ParametrosCedente &p) { p.ultRetorno = 9; });
        retornoCompleto(10).grava(arquivo);
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
        // Every line of ced1's file, ced2's lot included, chosen by lretoCedenteArquivo.
        const QString doPrimeiro =
            QStringLiteral(
                "SELECT lcedeSeqCedente, sretoNumRetorno, lretoOrdem, lretoPar, tretoDataRet, tretoHoraRet, "
                "tretoDtMov, sretoDetalhe FROM tabRetorno WHERE lretoCedenteArquivo = %1 ORDER BY lretoOrdem")
                .arg(ced1.valor());
        const QStringList antes = linhasComoTexto(doPrimeiro);
        QCOMPARE(antes.size(), 16);
        // The first line: ced1, number 000010, order and pair 1, the run's date and time, and the
        // file's date.
        QCOMPARE(antes.first().section(u'|', 0, 6),
                 QStringLiteral("%1|000010|1|1|2026-12-12|10:30:00|2026-12-11").arg(ced1.valor()));
        // The detail begins with the T segment's fixed fields: bank, lot, the digit 3, sequence 1
        // and the letter T.
        QCOMPARE(antes.first().section(u'|', 7).left(14), QStringLiteral("9070001300001T"));
        // Two of those lines belong to ced2's lot and are stored under ced2 with number 000010.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM tabRetorno WHERE lretoCedenteArquivo = ? AND "
                                      "lcedeSeqCedente = ? AND sretoNumRetorno = '000010'"),
                       {dados::grava(ced1), dados::grava(ced2)}),
                 2);

        ParRetorno entrada;
        entrada.nosso = QStringLiteral("000000000000301");
        entrada.seu = QStringLiteral("A1");
        // ced2's own return 10 leaves every line of ced1's file as it was, ced2's lot included. It
        // adds 2 lines whose order continues at 17, after the 16 already stored.
        trataDoSegundo({entrada}, [&](const Tratado &) {
            QCOMPARE(linhasComoTexto(doPrimeiro), antes);
            QCOMPARE(linhaDe(QStringLiteral("SELECT count(*), min(sretoNumRetorno), min(lcedeSeqCedente), "
                                            "min(lretoOrdem) FROM tabRetorno WHERE lretoCedenteArquivo = ?"),
                             {dados::grava(ced2)}),
                     QStringLiteral("2|000010|%1|17").arg(ced2.valor()));
        });
    }

    // The disk fills up while the run writes its log: nothing of the file is kept,
    // and the clerk is told why, of Seguranc's own disk: out of bytes (the
    // simulated disk), or, on a disk of its own, with bytes free but no room
    // for the log's temporary file.
    void discoCheio_data()
    {
        QTest::addColumn<bool>("semLugar");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("disco cheio") << false << "o disco está cheio";
        QTest::newRow("sem lugar para mais um arquivo")
            << true << "o disco não comporta mais arquivos, embora ainda tenha espaço livre";
    }
    void discoCheio()
    {
        QFETCH(bool, semLugar);
        QFETCH(QString, motivo);
        retornoCompleto().grava(arquivo);
        const QString antes = estado();
        const QString pasta = amb->arquivo(QStringLiteral("Seguranc"));
        std::optional<DiscoPequeno> disco;
        if (semLugar) {
            // Seguranc on a 1 MiB disk of its own with 16 file slots. After deixaArquivosLivres(0)
            // no new file fits, though bytes remain. The slot is skipped where such a disk cannot
            // be made.
            disco.emplace(pasta, 1024 * 1024, 16);
            if (!disco->pronto())
                QSKIP(qPrintable(disco->motivo()));
            QVERIFY(disco->deixaArquivosLivres(0));
        } else {
            // Otherwise the run is told the disk has only 300 bytes free.
            setEspacoEmDiscoSimulado(300);
        }
        const Tratado r = trata(arquivo);
        // Reset with -1 right after the run, before any check, so a failed comparison cannot leave
        // the simulated disk in place for later slots.
        setEspacoEmDiscoSimulado(-1);
        QCOMPARE(r.fim, Fim::Recusado);
        // The message names the log file and Seguranc's native path, and says nothing was updated.
        QCOMPARE(r.mensagens,
                 QStringList{QStringLiteral("Não foi possível gravar o arquivo LogRet000005.txt (pasta %1): "
                                            "%2. O arquivo não foi tratado e nada foi atualizado.")
                                 .arg(QDir::toNativeSeparators(pasta), motivo)});
        QCOMPARE(estado(), antes);
        QVERIFY(QFileInfo::exists(arquivo));
        // Seguranc gets neither the log nor the copy. With the small disk, its own file list is
        // read.
        QCOMPARE(disco ? disco->arquivos() : QDir(pasta).entryList(QDir::Files), QStringList());
        QVERIFY(atividades().isEmpty());
        // With room again the same file is applied.
        disco.reset();
        // With room again, the same file, still in Retorno, is applied.
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
    }

    void numeroErrado()
    {
        // Return 7 while ced1's last is 4: numbers are skipped, so it is refused as pending.
        retornoCompleto(7).grava(arquivo);
        const QString antes = estado();
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Recusado);
        QCOMPARE(r.mensagens,
                 QStringList{QStringLiteral("Atenção! tratando o retorno nº : 000007.\r"
                                            "Ultimo  retorno  atualizado nº : 000004.\rHá retorno pendente!")});
        QCOMPARE(estado(), antes);
        QVERIFY(QFileInfo::exists(arquivo));
        // Nothing reaches Seguranc: no log, no copy.
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Seguranc"))).entryList(QDir::Files), QStringList());
        QVERIFY(atividades().isEmpty());
    }

    void arquivoRecusado_data()
    {
        QTest::addColumn<int>("linha");  // line to spoil (-1: none)
        QTest::addColumn<int>("coluna"); // its first column to replace
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("corta");        // lines to drop at the end
        QTest::addColumn<QString>("mensagem"); // part of the message
        QTest::newRow("letra num valor") << 12 << 85 << "7X" << 0 << "Linha 13, valor do título: não é numérico.";
        QTest::newRow("data impossível") << 3 << 138 << "31022026" << 0
                                         << "Linha 4, data da ocorrência: não é uma data válida.";
        QTest::newRow("controle no nome")
            << 2 << 150 << "\x01" << 0 << "Linha 3, nome do sacado: contém caractere de controle.";
        QTest::newRow("lote de cedente desconhecido") << 17 << 60 << "777777" << 0 << "cedente: 777777!";
        QTest::newRow("sem trailer") << -1 << 0 << "" << 1 << "sem o trailer de arquivo";
        QTest::newRow("U sem T") << 14 << 14 << "U" << 0 << "Linha 15: segmento U sem o segmento T que o precede.";
        QTest::newRow("outro banco") << 0 << 1 << "341" << 0 << "não é um retorno deste banco (código 341 na linha 1)";
        // Writing at column 241 of a 240-character line appends one character.
        QTest::newRow("linha longa") << 9 << 241 << "X" << 0 << "Linha 10: registro com 241 caracteres";
    }

    void arquivoRecusado()
    {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(int, corta);
        QFETCH(QString, mensagem);
        ArquivoRetorno a = retornoCompleto();
        if (linha >= 0) {
            if (texto.isEmpty())
                a.linhas[linha].chop(1);
            else
                a.linhas[linha].replace(coluna - 1, texto.size(), texto);
        }
        // Dropping the last line removes the file trailer.
        for (int i = 0; i < corta; ++i)
            a.linhas.removeLast();
        a.grava(arquivo);
        const QString antes = estado();
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Recusado);
        QVERIFY(r.erro.isEmpty());
        QCOMPARE(r.mensagens.size(), 1);
        QVERIFY2(r.mensagens.first().contains(mensagem), qPrintable(r.mensagens.first()));
        // A refused file fills no row of the grid.
        QVERIFY(r.linhas.empty());
        // Every title, payer, stored line and number as it was; the file where it was; no log, no copy.
        QCOMPARE(estado(), antes);
        QVERIFY(QFileInfo::exists(arquivo));
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Seguranc"))).entryList(QDir::Files), QStringList());
        QVERIFY(atividades().isEmpty());
    }

    void arquivosQueNaoSaoRetornos_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vazio") << QByteArray() << "O arquivo está vazio: nada foi atualizado.";
        QTest::newRow("LF") << QByteArray(240, '9') + "\n" + QByteArray(240, '9') + "\r\n"
                            << "Linha 1: O arquivo não está no formato do banco";
        // The file's first three characters stand where the bank code should be, hence código nad.
        QTest::newRow("texto qualquer") << QByteArray("nada aqui\r\n")
                                        << "O arquivo não é um retorno deste banco (código nad na linha 1)";
    }

    void arquivosQueNaoSaoRetornos()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensagem);
        // Raw bytes, with no header builder, so even an empty file can be tried.
        QVERIFY(EscreveArquivo(arquivo, bytes));
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Recusado);
        QVERIFY2(r.mensagens.value(0).contains(mensagem), qPrintable(r.mensagens.value(0)));
        QVERIFY(QFileInfo::exists(arquivo));
    }

    void cedenteDesconhecido()
    {
        ArquivoRetorno a;
        // Code 123456 is ced1's, but pv 99999 is not its 12345, and the run finds no cedente: it
        // needs both to match.
        a.header(QStringLiteral("123456"), QStringLiteral("99999"), 5).trailer();
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        QCOMPARE(r.mensagens, QStringList{QStringLiteral("Não foi encontrado cadastro para o\rcedente: 123456!")});
        QVERIFY(QFileInfo::exists(arquivo));
        // The file is refused before any log is written.
        QVERIFY(!QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/LogRet000005.txt"))));
        // A blank name is refused before any file is looked for.
        QCOMPARE(trata(QStringLiteral("  ")).mensagens,
                 QStringList{QStringLiteral("O Nome do arquivo deve ser selecionado!")});
        QCOMPARE(trata(amb->arquivo(QStringLiteral("Retorno/nada.RET"))).mensagens,
                 QStringList{QStringLiteral("Arquivo não encontrado!")});
    }

    void remessaRejeitada()
    {
        ArquivoRetorno a;
        // Remittance 42, with 5 in the header's kind field and no lots.
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 42, QStringLiteral("5")).trailer();
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::RemessaRejeitada);
        QCOMPARE(r.mensagens,
                 QStringList{QStringLiteral("Remessa número 000042 rejeitada.\r\n"
                                            "Favor utilizar a opção Liberação de Remessas em Utilitários.")});
        // The file is archived as retREJ- plus the remittance number, an activity 81 is written,
        // and no line goes to tabRetorno.
        QVERIFY(QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/retREJ-000042.ret"))));
        QCOMPARE(atividades(), QStringList{QStringLiteral("81")});
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 0);
    }

    // A copy that cannot be made: the file stays where it was, and the notice
    // that says so, naming it, where it was to go and the system's reason in
    // Portuguese, comes after the run's own message, with the exclamation
    // icon; the file was treated all the same, and its activity row written.
    // Seguranc: a file holds its name; on a disk of its own, with no byte
    // free, or with bytes free but no room for one more file; a folder the
    // clerk may not write in.
    void copiaQueFalhaEAviso_data()
    {
        QTest::addColumn<QString>("seguranca");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("um arquivo no lugar da pasta") << "arquivo"
                                                      << "há um arquivo no lugar da pasta";
        QTest::newRow("disco cheio") << "cheio"
                                     << "o disco está cheio";
        QTest::newRow("sem lugar para mais um arquivo")
            << "sem lugar"
            << "o disco não comporta mais arquivos, embora ainda tenha espaço livre";
        QTest::newRow("pasta sem permissão de gravação") << "sem gravação"
                                                         << "não há permissão de gravação na pasta";
    }
    void copiaQueFalhaEAviso()
    {
        QFETCH(QString, seguranca);
        QFETCH(QString, motivo);
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 42, QStringLiteral("5")).trailer();
        a.grava(arquivo);
        const QString pasta = amb->arquivo(QStringLiteral("Seguranc"));
        std::optional<DiscoPequeno> disco;
        if (seguranca == QLatin1String("arquivo")) {
            // The folder is removed and an empty file takes its path; the QFile stays open until
            // the slot ends.
            QVERIFY(QDir(pasta).removeRecursively());
            QFile ocupa(pasta);
            QVERIFY(ocupa.open(QIODevice::WriteOnly));
        } else if (seguranca == QStringLiteral("sem gravação")) {
            // Only read and search for the owner, no write.
            QVERIFY(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            const bool semLugar = seguranca == QLatin1String("sem lugar");
            // A 1 MiB disk: with 16 file slots and none left after deixaArquivosLivres(0), or with
            // no byte left after deixaLivres(0).
            disco.emplace(pasta, 1024 * 1024, semLugar ? 16 : 0);
            if (!disco->pronto())
                QSKIP(qPrintable(disco->motivo()));
            QVERIFY(semLugar ? disco->deixaArquivosLivres(0) : disco->deixaLivres(0));
        }
        Tratado r;
        {
            // trata runs without root powers, so the missing write permission takes effect. The
            // block closes before the permissions are restored.
            SemPoderDeRoot comoEscriturario;
            r = trata(arquivo);
        }
        // Write permission is given back so that cleanup can remove the folder.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(r.fim, Fim::RemessaRejeitada);
        // First the rejection message, then the copy notice naming the file, where it was to go,
        // and the reason from the data row.
        QCOMPARE(r.mensagens,
                 (QStringList{QStringLiteral("Remessa número 000042 rejeitada.\r\nFavor utilizar a opção Liberação de "
                                             "Remessas em Utilitários."),
                              QStringLiteral("Não foi possível copiar o arquivo %1 para %2 (%3); ele continua na sua "
                                             "pasta.")
                                  .arg(arquivo, QDir(pasta).filePath(QStringLiteral("retREJ-000042.ret")), motivo)}));
        // One icon per message, in the same order as the messages.
        QCOMPARE(r.icones, (QList<Icone>{Icone::Informacao, Icone::Exclamacao}));
        QVERIFY(QFileInfo::exists(arquivo));
        if (disco)
            QCOMPARE(disco->arquivos(), QStringList());
        QCOMPARE(atividades(), QStringList{QStringLiteral("81")});
    }

    // Seguranc, on a disk of its own, fills up once a return is committed: the
    // titles stay treated, the log takes its name, and the activity row "81"
    // is written as for every file treated; the notice of the copy says why
    // the file stays in its folder.
    void tratadoSemCopia()
    {
        retornoCompleto().grava(arquivo);
        const QString pasta = amb->arquivo(QStringLiteral("Seguranc"));
        // A 1 MiB disk of its own for Seguranc; the slot is skipped where one cannot be made.
        DiscoPequeno disco(pasta, 1024 * 1024);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        // The files of Seguranc are held open, so that the removal of the
        // log's temporary file gives no room back.
        std::vector<std::unique_ptr<QFile>> abertos;
        bool cheio = false;
        // Runs just after the commit: it opens every file in Seguranc and takes the disk's last
        // free byte. cheio records whether that worked.
        retorno::setAposCommitRetorno([&] {
            for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
                abertos.push_back(std::make_unique<QFile>(QDir(pasta).filePath(nome)));
                abertos.back()->open(QIODevice::ReadOnly);
            }
            cheio = disco.deixaLivres(0);
        });
        // Clears the hook when the slot ends, passed or failed, so later slots commit without it.
        const auto semGancho = qScopeGuard([] { retorno::setAposCommitRetorno({}); });
        const Tratado r = trata(arquivo);
        // The hook ran, so the disk filled only after the commit.
        QVERIFY(cheio);
        QCOMPARE(r.fim, Fim::Tratado);
        const QString log = QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("LogRet000005.txt")));
        // The titles were treated: first the closing message with the log's native path, then the
        // copy notice.
        QCOMPARE(r.mensagens,
                 (QStringList{QStringLiteral("Arquivo tratado com 1 registro(s) inválido(s)/rejeitado(s).\rVerifique o "
                                             "arquivo %1 para maiores informações.")
                                  .arg(log),
                              QStringLiteral("Não foi possível copiar o arquivo %1 para %2 (o disco está cheio); ele "
                                             "continua na sua pasta.")
                                  .arg(arquivo, QDir(pasta).filePath(QStringLiteral("ret000005.ret")))}));
        QCOMPARE(r.icones, (QList<Icone>{Icone::Informacao, Icone::Exclamacao}));
        QCOMPARE(linhaDe(QStringLiteral("SELECT stituCodRet FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                        "stituNumDoc = 'A1'"),
                         {dados::grava(ced1)}),
                 QStringLiteral("06"));
        QVERIFY(QFileInfo::exists(arquivo));
        // Only the log is left in Seguranc; the copy took no place.
        QCOMPARE(disco.arquivos(), QStringList{QStringLiteral("LogRet000005.txt")});
        QCOMPARE(atividades(), QStringList{QStringLiteral("81")});
    }

    void preCritica_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("terceira"); // segment letter and code of the third line ("" for none)
        QTest::addColumn<bool>("pago");        // a title of the remittance is paid already
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("liberada");
        // A space and 46 '=' characters, shown under each summary's first line.
        const QString igual = u' ' + QString(46, u'=');
        // The summary of a rejected or partial remittance: number 42 unpadded, the header's date
        // and time, and the error's text or code.
        const auto resumo = [&](const QString &primeira, const QString &erros) {
            return QStringList{primeira,          igual,
                               QString(47, u' '), QStringLiteral("   REMESSA Nº : 42"),
                               QString(),         QStringLiteral("   DATA       : 11/12/2026"),
                               QString(),         QStringLiteral("   HORA       : 08:30:15"),
                               QString(),         QStringLiteral("   ERROS      : ") + erros,
                               QString(),         QStringLiteral("   PODE HAVER OUTROS ERROS NO ARQUIVO")}
                .join(QStringLiteral("\r\n"));
        };
        // Kind 3 with no third line: the processed summary shows the number zero-padded, 000042.
        QTest::newRow("processada") << "3"
                                    << "" << false
                                    << QStringList{QStringList{QStringLiteral("   REMESSA PROCESSADA"), igual,
                                                               QString(), QStringLiteral("   REMESSA Nº : 000042"),
                                                               QString(), QStringLiteral("   DATA       : 11/12/2026"),
                                                               QString(), QStringLiteral("   HORA       : 08:30:15")}
                                                       .join(QStringLiteral("\r\n")),
                                                   QStringLiteral("Arquivo tratado com sucesso.")}
                                    << false;
        // A lowercase w segment with code WW: the code's text comes from TabRejRetorno, and the
        // remittance is released.
        QTest::newRow("rejeitada WW")
            << "5"
            << "wWW" << false
            << QStringList{resumo(QStringLiteral("   REMESSA REJEITADA"),
                                  QStringLiteral("WW - CODIGO DO BANCO DE SACADOS INVALIDO")),
                           QStringLiteral("Atenção ! A Remessa nº 42 foi rejeitada e está liberada para reenvio.")}
            << true;
        // Code ZZ is not in the table and appears bare. With A6 paid, the remittance is not
        // released.
        QTest::newRow("rejeitada com título pago")
            << "5"
            << "WZZ" << true
            << QStringList{resumo(QStringLiteral("   REMESSA REJEITADA"), QStringLiteral("ZZ")),
                           QStringLiteral(
                               "Atenção ! A Remessa nº 42 foi rejeitada mas não foi liberada devido ao motivo "
                               "abaixo:\r\n\r\nExistem títulos pagos/liquidados ou já foram tratados no retorno.")}
            << false;
        // Code 88 on its own: not released, with the code given as the reason.
        QTest::newRow("rejeitada 88")
            << "5"
            << "W88" << false
            << QStringList{resumo(QStringLiteral("   REMESSA REJEITADA"), QStringLiteral("88")),
                           QStringLiteral(
                               "Atenção ! A Remessa nº 42 foi rejeitada inteira/parcial mas não foi liberada "
                               "devido ao motivo abaixo:\r\n\r\n88")}
            << false;
        // Kind 4 with no third line, so there is no code to look up.
        QTest::newRow("parcial sem W")
            << "4"
            << "" << false
            << QStringList{resumo(QStringLiteral("   REMESSA PROCESSADA PARCIAL"),
                                  QStringLiteral("CODIGO DE ERRO NAO ENCONTRADO.")),
                           QStringLiteral(
                               "Atenção ! A Remessa nº 42 foi rejeitada inteira/parcial mas não foi liberada "
                               "devido ao motivo abaixo:\r\n\r\nCODIGO DE ERRO NAO ENCONTRADO.")}
            << false;
    }

    void preCritica()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, terceira);
        QFETCH(bool, pago);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, liberada);
        // Loads the rejection codes: the first two characters are the code and the rest is its
        // text.
        for (const QString &linha : esquema::linhasRejRetorno())
            dados::exec(dados::base(), QStringLiteral("INSERT INTO TabRejRetorno VALUES (?, ?)"),
                        {linha.left(2), linha.mid(2)});
        // A4 moves to remittance 41, so 6 of the 7 titles seeded in init remain counted under 42.
        Base().noCedente(ced1).alteraTituloInteiro(QStringLiteral("A4"),
                                                   [](titulos::Titulo &t) { t.numRem = QStringLiteral("41"); });
        // Only in the pago rows: A6 liquidated, which blocks the release.
        if (pago)
            Base().noCedente(ced1).alteraTitulo(QStringLiteral("A6"),
                                                [](titulos::Titulo &t) { t.codRet = titulos::kCodRetLiquidado; });
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 42, tipo, QStringLiteral("RET PRE"))
            .lote(QStringLiteral("123456"));
        if (!terceira.isEmpty()) {
            // A third line built raw: 90700013 in columns 1 to 8, the segment letter at column 14,
            // and the two-character code at columns 29 and 30.
            QString w = QString(240, u' ');
            w.replace(0, 8, QStringLiteral("90700013"));
            w[13] = terceira.at(0);
            w.replace(28, 2, terceira.mid(1));
            a.linhas << w;
        }
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QCOMPARE(r.fim, Fim::PreCritica);
        QCOMPARE(r.mensagens, mensagens);
        // Released: the remittance's titles are pending again, and "80" logged after the commit.
        const int remetidos =
            dados::escalar(
                dados::base(),
                QStringLiteral("SELECT count(*) FROM tabTitulos WHERE btituFlagRem = 1 AND stituNumRem = '42'"))
                .toInt();
        // Released means none of the 6 is still flagged as sent in 42.
        QCOMPARE(remetidos, liberada ? 0 : 6);
        QCOMPARE(atividades(), liberada ? QStringList{QStringLiteral("80")} : QStringList());
        // The file is kept as PROT plus the run date in DDMMYYYY and leaves Retorno; nothing goes
        // to tabRetorno.
        QVERIFY(QFileInfo::exists(amb->arquivo(QStringLiteral("Seguranc/PROT12122026.PRO"))));
        QVERIFY(!QFileInfo::exists(arquivo));
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 0);
    }

    void bancoSacados_data()
    {
        QTest::addColumn<QString>("codigoExistente"); // payer already registered ("" for none)
        QTest::addColumn<QString>("cpfExistente");
        QTest::addColumn<QString>("nomeExistente");
        QTest::addColumn<QString>("codigoTitulo");
        QTest::addColumn<int>("sacados");
        QTest::addColumn<QString>("nomeFinal");
        // Code and CPF match a registered payer: the title uses that payer, no payer is added, and
        // the name is kept.
        QTest::newRow("código e CPF conhecidos") << "000000000055555"
                                                 << "01234567890"
                                                 << "JOSE"
                                                 << "000000000055555" << 2 << "JOSE";
        // Code 55555 belongs to another CPF, so a new code is made: BcoSac000000042, one past
        // ced1's BcoSac000000041. ced2's BcoSac000000077 does not count, and ced1 ends with 3
        // payers.
        QTest::newRow("código de outro CPF") << "000000000055555"
                                             << "99999999999"
                                             << "MARIA"
                                             << "BcoSac000000042" << 3 << "ANA PAULA";
        // The same CPF under code C77: that payer is used and its name updated, and the log
        // reports it.
        QTest::newRow("CPF com outro nome") << "C77"
                                            << "01234567890"
                                            << "ANA P."
                                            << "C77" << 2 << "ANA PAULA";
        // The payer the clerk registered: used as it is, no copy of it without its address.
        QTest::newRow("CPF e nome já cadastrados") << "C77"
                                                   << "01234567890"
                                                   << "ANA PAULA"
                                                   << "C77" << 2 << "ANA PAULA";
        // No payer registered and a CNPJ of inscription type 2: the payer is created with the
        // file's code and type 0.
        QTest::newRow("empresa nova") << ""
                                      << ""
                                      << ""
                                      << "000000000055555" << 2 << "ANA PAULA";
    }

    void bancoSacados()
    {
        QFETCH(QString, codigoExistente);
        QFETCH(QString, cpfExistente);
        QFETCH(QString, nomeExistente);
        QFETCH(QString, codigoTitulo);
        QFETCH(int, sacados);
        QFETCH(QString, nomeFinal);
        // Returns a setter that captures fisica and cpfCnpj by value, applied to each payer
        // created below.
        const auto pessoa = [](bool fisica, const QString &cpfCnpj) {
            return [=](sacados::Sacado &s) {
                s.fisica = fisica;
                s.cpfCnpj = cpfCnpj;
            };
        };
        // Payers of both cedentes already hold BcoSac codes, so the new code in the second row
        // must count only ced1's.
        Base().noCedente(ced1).sacado(QStringLiteral("BcoSac000000041"), QStringLiteral("OUTRA"),
                                      pessoa(false, QStringLiteral("11222333000181")));
        Base().noCedente(ced2).sacado(QStringLiteral("BcoSac000000077"), QStringLiteral("DE OUTRO CEDENTE"),
                                      pessoa(true, QStringLiteral("1")));
        if (!codigoExistente.isEmpty())
            Base().noCedente(ced1).sacado(codigoExistente, nomeExistente, pessoa(true, cpfExistente));
        const bool empresa = codigoExistente.isEmpty();
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 5).lote(QStringLiteral("123456"));
        ParRetorno p;
        p.nosso = QStringLiteral("000000000000777");
        p.seu = QStringLiteral("BS9");
        p.bancoSacados = 7;
        p.codSacado = QStringLiteral("000000000055555");
        p.nome = QStringLiteral("ANA PAULA");
        p.tipoInscricao = empresa ? QStringLiteral("2") : QStringLiteral("1");
        p.inscricao = empresa ? QStringLiteral("33000167000101") : QStringLiteral("01234567890");
        // A due date of zeros: the title takes the run date as its due date.
        p.vencimento = QStringLiteral("00000000");
        a.par(p).fechaLote().trailer();
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Tratado);
        QCOMPARE(r.invalidos, 0);
        QCOMPARE(
            linhaDe(QStringLiteral("SELECT ssacaCodSacado, ttituDtVcto FROM tabTitulos WHERE stituNumDoc = 'BS9'")),
            codigoTitulo + QStringLiteral("|2026-12-12"));
        // ced1's payers: BcoSac000000041, plus the registered or created one, plus a third only
        // when a new code is made.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT count(*) FROM tabSacado WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 sacados);
        QCOMPARE(
            linhaDe(QStringLiteral("SELECT ssacaNome FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ?"),
                    {dados::grava(ced1), codigoTitulo}),
            nomeFinal);
        if (empresa)
            QCOMPARE(
                linhaDe(QStringLiteral("SELECT bsacaTpPessoa, ssacaCPFCNPJ FROM tabSacado WHERE ssacaCodSacado = ?"),
                        {codigoTitulo}),
                QStringLiteral("0|33000167000101"));
        const QString log = TextoDoArquivo(r.log);
        // The log gives the old name and code, then the new name, with the CPF formatted.
        if (nomeExistente == QLatin1String("ANA P."))
            QVERIFY(
                log.contains(QStringLiteral("Foi atualizado o sacado      :ANA P. CPF/CNPJ:  12.345.678-90 no banco de "
                                            "dados com o código: C77\r\nCom as seguintes informações :ANA PAULA")));
        // A CNPJ appears in the log formatted as 33.000.167/0001-01.
        if (empresa)
            QVERIFY(log.contains(QStringLiteral(" CPF/CNPJ: 33.000.167/0001-01 no banco de dados")));
        // A payer that matches in both name and CPF is used as registered, so the log has no
        // inclusion line.
        if (nomeExistente == QLatin1String("ANA PAULA"))
            QVERIFY(!log.contains(QStringLiteral("Foi incluído o sacado")));
    }
};

QTEST_GUILESS_MAIN(TstTratamentoRetorno)
#include "tst_tratamentoretorno.moc"
