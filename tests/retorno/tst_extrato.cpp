// The statement of credits and debits: the checks of the period, the rows of
// the work table from stored return lines and manual movements, and the
// report's date blocks and totals against a direct sum.
#include "comum/Texto.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "retorno/BaseRetorno.h"
#include "retorno/Extrato.h"
#include "retorno/TratamentoRetorno.h"
#include "retorno/ui/frmExtrato.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace praxo;
using namespace praxo::teste;

// init builds two cedentes and their parameters before each slot, and cleanup destroys the
// environment after it. Each slot feeds return files or manual movements into the bases and then
// checks the statement built from them.
class TstExtrato : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // ced1 is the centralising cedente and the session's working one. ced2 shares its PV and gets
    // lines of its own to show they stay out of ced1's statement.
    SeqCedente ced1, ced2;

    // Writes a return file with one lot: a header with the file number and date, the given pairs,
    // then the lot closing and trailer. It saves the file under Retorno/R<number>.RET and
    // processes it, requiring Fim::Tratado so the stored return lines exist for the statement. The
    // default lot code equals ced1's code.
    void processa(int numero, const QString &data, const QList<ParRetorno> &pares, const QString &codigo = "123456")
    {
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), numero, QStringLiteral("2"), QString(), data)
            .lote(codigo);
        for (const ParRetorno &p : pares)
            a.par(p);
        a.fechaLote().trailer();
        const QString arquivo = amb->arquivo(QStringLiteral("Retorno/R%1.RET").arg(numero));
        a.grava(arquivo);
        QCOMPARE(trata(arquivo).fim, Fim::Tratado);
    }

    // Builds one pair with the paid value equal to the credited value and the tariff date equal to
    // the credit date. The form and float codes, "01" and "02", and the occurrence date 09122026
    // are fixed; they reappear in the work table as "|01|02|2026-12-09|".
    static ParRetorno par(const QString &movimento, qint64 creditado, qint64 tarifa, const QString &canal,
                          const QString &credito, const QString &nosso)
    {
        ParRetorno p;
        p.movimento = movimento;
        p.creditado = creditado;
        p.pago = creditado;
        p.tarifa = tarifa;
        p.canal = canal;
        p.forma = QStringLiteral("01");
        p.flot = QStringLiteral("02");
        p.ocorrencia = QStringLiteral("09122026");
        p.credito = credito;
        p.dataTarifa = credito;
        p.nosso = nosso;
        return p;
    }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        ced1 = insereCedente({.codigo = QStringLiteral("123456"),
                              .nome = QStringLiteral("Cedente Centralizador"),
                              .centralizador = true,
                              .pv = QStringLiteral("12345")});
        ced2 = insereCedente({.codigo = QStringLiteral("654321"),
                              .nome = QStringLiteral("Outro Cedente"),
                              .centralizador = false,
                              .pv = QStringLiteral("12345")});
        insereParametros(ced1, QStringLiteral("000000000000500"), false, true, 41, 0);
        insereParametros(ced2, QStringLiteral("000000000000900"), false, true, 3, 9);
        // processa writes its files into this folder, so it has to exist first.
        QDir().mkpath(amb->arquivo(QStringLiteral("Retorno")));
        // The statement window reads its cedente from the session.
        sistema::sessao().cedente().defineSeq(ced1);
    }

    void cleanup() { amb.reset(); }

    void periodo_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        // Tells which date field the refusal points at: true for the start date, false for the end
        // date.
        QTest::addColumn<bool>("noInicial");
        // Both dates are missing, yet the start date is reported first.
        QTest::newRow("sem inicial") << "__/__/____"
                                     << ""
                                     << "Obrigatório digitar a data inicial." << true;
        QTest::newRow("sem final") << "01/12/2026"
                                   << "__/__/____"
                                   << "Obrigatório digitar a data final." << false;
        QTest::newRow("incompleta") << "01/12/20__"
                                    << "31/12/2026"
                                    << "Data inicial inválida." << true;
        // Month 13 is refused as an invalid end date, and the refusal points at the end field.
        QTest::newRow("mês 13") << "01/12/2026"
                                << "01/13/2026"
                                << "Data final inválida." << false;
        // The inverted period is reported on the end field, not the start field.
        QTest::newRow("invertidas") << "31/12/2026"
                                    << "01/12/2026"
                                    << "Data inicial não pode ser maior que a data final." << false;
        // 1990 is refused as an invalid start date. The extra warning names 12/12/2006 for the
        // reference day 12/12/2026.
        QTest::newRow("antiga") << "01/12/1990"
                                << "01/12/2026"
                                << "Data inicial inválida." << true;
        // A one-day period is accepted.
        QTest::newRow("mesmo dia") << "11/12/2026"
                                   << "11/12/2026"
                                   << "" << false;
    }

    void periodo()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        QFETCH(bool, noInicial);
        // The reference date is passed in, so the age limit does not depend on the clock.
        const auto f = retorno::ValidaPeriodo(inicial, final, QDate(2026, 12, 12));
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
        // The field is checked only when there is a refusal, since a pass carries none.
        if (f)
            QCOMPARE(f->campo == CampoPeriodo::Inicial, noInicial);
        // Only this row carries the extra warning text.
        if (QTest::currentDataTag() == QLatin1String("antiga"))
            QCOMPARE(f->aviso, QStringLiteral("A data deve ser superior a 12/12/2006!"));
    }

    void totaisContraSomaDireta()
    {
        // Two files in the period, one after it; a manual movement; another cedente's lines.
        processa(1, QStringLiteral("10122026"),
                 {par("06", 10000, 150, "03", "11122026", "000000000000101"),
                  par("06", 2550, 0, "02", "11122026", "000000000000102"),
                  par("17", 700, 90, "03", "00000000", "000000000000103"),
                  par("28", 0, 320, "  ", "11122026", "000000000000104"),
                  par("02", 0, 0, "  ", "00000000", "000000000000105")});
        // File 2 adds a credit of 123456 on 12/12 with a 200 tariff. File 3 credits on 20/12,
        // after the period's end of 15/12, and must not appear.
        processa(2, QStringLiteral("12122026"), {par("09", 123456, 200, "03", "12122026", "000000000000106")});
        processa(3, QStringLiteral("20122026"), {par("06", 999, 0, "03", "20122026", "000000000000107")});
        // A manual movement of ced1: 4210 cents liquidated on 11/12. It reaches the work table
        // with a blank channel key.
        tituloRemetido(ced1, QStringLiteral("M1"), QStringLiteral("000000000000555"), [](titulos::Titulo &t) {
            t.movimenta = true;
            t.dtOco = QDate(2026, 12, 11);
            t.valorPgto = Centavos(4210);
            t.codRet = titulos::kCodRetLiquidado;
            t.tpCart = titulos::kSemRegistro;
            t.impressao = 4;
        });
        // ced2's manual movement on the same day must stay out of ced1's statement.
        tituloRemetido(ced2, QStringLiteral("M2"), QStringLiteral("000000000000556"), [](titulos::Titulo &t) {
            t.movimenta = true;
            t.dtOco = QDate(2026, 12, 11);
            t.valorPgto = Centavos(100000);
        });

        auto r = retorno::Extrato(ced1, QStringLiteral("01/12/2026"), QStringLiteral("15/12/2026"),
                                  QStringLiteral("123456 - C"));
        QVERIFY(r);
        QCOMPARE(r->subTitulo2, QStringLiteral("De :01/12/2026 Até 15/12/2026"));
        // The work table: 4 credits and 4 debits from the lines, 1 manual credit.
        QCOMPARE(conta(QStringLiteral("tabTmpExtrato")), 9);
        // Values are stored in units, not cents: 10000 is 100, and 4210 below is 42.1.
        QCOMPARE(linhaDe(QStringLiteral("SELECT * FROM tabTmpExtrato WHERE sextrNossoNumero LIKE '14000000000000101%' "
                                        "AND sextrDebCred = 'C'")),
                 QStringLiteral("2026-12-11|90712/3450  |14000000000000101   |100|C|TALVO-Dinheiro           |01|02|"
                                "2026-12-09|06-Liquidação       "));
        QCOMPARE(
            linhaDe(QStringLiteral("SELECT * FROM tabTmpExtrato WHERE sextrNossoNumero LIKE '24000000000000555%'")),
            QStringLiteral("2026-12-11|000/0000    |24000000000000555   |42.1|C|                         |  |  |"
                           "2026-12-11|06 - Liquidação*    "));
        // A credit without a credit date comes first, under 11/11/1111.
        QCOMPARE(r->linhas.linha(0).mid(0, 4),
                 QStringList({"11/11/1111", "90712/3450", "14/000000000000103", "             7,00 C"}));

        // Every total block, of each date and of the statement, against a direct sum
        // of the work table: a date's total that does not start again shows here.
        QMap<QString, qint64> esperado;
        // Sums each group in whole cents: rounding value×100 to an integer avoids adding
        // floating-point values. Credits are grouped by channel and form; all debits fall under
        // one "TOTAL DE DÉBITO" key.
        const QString chave = QStringLiteral("sextrDebCred, CASE WHEN sextrDebCred = 'D' THEN 'TOTAL DE DÉBITO' "
                                             "ELSE sextrCanalForma END, sum(CAST(round(cextrValor * 100) AS INTEGER))");
        // The first part builds one block per effective date, with the ISO date turned into the
        // dd/mm/yyyy text the report prints. The second part builds the general block over all
        // dates.
        QSqlQuery q = dados::exec(
            dados::base(), QStringLiteral("SELECT 'TOTAL em: ' || substr(textrDataEfetiva, 9, 2) || '/' || "
                                          "substr(textrDataEfetiva, 6, 2) || '/' || "
                                          "substr(textrDataEfetiva, 1, 4), %1 FROM tabTmpExtrato GROUP BY 1, 2, 3 "
                                          "UNION ALL SELECT 'TOTAL GERAL', %1 FROM tabTmpExtrato GROUP BY 2, 3")
                               .arg(chave));
        while (q.next())
            esperado.insert(q.value(0).toString() + u'|' + q.value(1).toString() + q.value(2).toString().trimmed(),
                            q.value(3).toLongLong());
        QStringList blocos;
        // The map's keys are sorted, so the blocks come out with "TOTAL GERAL" first and the dates
        // in text order.
        for (const QString &k : esperado.keys())
            if (!blocos.contains(k.section(u'|', 0, 0)))
                blocos << k.section(u'|', 0, 0);
        QCOMPARE(blocos,
                 (QStringList{"TOTAL GERAL", "TOTAL em: 11/11/1111", "TOTAL em: 11/12/2026", "TOTAL em: 12/12/2026"}));
        QMap<QString, qint64> mostrado;
        QString bloco;
        qsizetype geral = -1;
        for (qsizetype i = 0; i < r->linhas.size(); ++i) {
            // Statement lines have a date in column 0; total lines leave it empty.
            if (!r->linhas.celula(i, 0).isEmpty()) { // a statement line ends a block
                bloco.clear();
                continue;
            }
            if (r->linhas.celula(i, 2).startsWith(u"TOTAL"))
                bloco = r->linhas.celula(i, 2);
            // Records the first row of the general block, used below to check which key comes
            // first in it.
            if (bloco == QLatin1String("TOTAL GERAL") && geral < 0)
                geral = i;
            const QString valor = r->linhas.celula(i, 3);
            if (bloco.isEmpty() || valor.isEmpty())
                continue;
            // Drops the " C" or " D" suffix, then strips the thousands dots and the decimal comma.
            // "7,00 C" gives 700.
            QString digitos = valor.left(valor.size() - 2).trimmed();
            digitos.remove(u'.').remove(u',');
            mostrado.insert(bloco + u'|' + valor.right(1) + r->linhas.celula(i, 4).trimmed(), digitos.toLongLong());
        }
        // Equal maps mean every total line in the report matches the direct sum, with none missing
        // and none extra.
        QCOMPARE(mostrado, esperado);
        // The three credits sent on channel 03 share one key in the general block.
        QCOMPARE(esperado.value(QStringLiteral("TOTAL GERAL|CTALVO-Dinheiro")), 10000 + 700 + 123456);
        QCOMPARE(esperado.value(QStringLiteral("TOTAL em: 12/12/2026|CTALVO-Dinheiro")), 123456);
        QCOMPARE(esperado.value(QStringLiteral("TOTAL GERAL|DTOTAL DE DÉBITO")), 150 + 90 + 320 + 200);
        // Credits before the debit, the blank key (manual) first.
        QCOMPARE(r->linhas.celula(geral, 4).trimmed(), QStringView());
        // The debit total is the statement's last line.
        QCOMPARE(r->linhas.celula(r->linhas.size() - 1, 4).trimmed(), QStringView(u"TOTAL DE DÉBITO"));
    }

    void semDados()
    {
        processa(1, QStringLiteral("10122026"), {par("02", 0, 0, "  ", "00000000", "000000000000101")});
        // Lines in the period, none of them a movement of money: the table stays empty.
        QVERIFY(!retorno::Extrato(ced1, QStringLiteral("01/12/2026"), QStringLiteral("15/12/2026"), {}));
        // ced2 has no stored lines, because the return file carried ced1's code.
        QVERIFY(!retorno::Extrato(ced2, QStringLiteral("01/12/2026"), QStringLiteral("15/12/2026"), {}));
        // Through the window.
        retorno::ui::frmExtrato *janela = Filha<retorno::ui::frmExtrato>();
        janela->findChild<QLineEdit *>(QStringLiteral("txtDtInicial"))->setText(QStringLiteral("01/01/2027"));
        janela->findChild<QLineEdit *>(QStringLiteral("txtdtfinal"))->setText(QStringLiteral("31/01/2027"));
        janela->cmdImprimir_Click();
        // January 2027 has no data, so the window shows the no-data message instead of a report.
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Não existem dados para a consulta."));
        janela->findChild<QLineEdit *>(QStringLiteral("txtDtInicial"))->setText(QStringLiteral("01/12/2026"));
        // The end date is before the start date, so the period check refuses it in a box; the test
        // checks only the box's title.
        janela->findChild<QLineEdit *>(QStringLiteral("txtdtfinal"))->setText(QStringLiteral("30/11/2026"));
        janela->cmdImprimir_Click();
        QCOMPARE(amb->msg->mostradas.last().titulo, QStringLiteral("CobTALVO"));
        janela->close();
    }

    void janela()
    {
        processa(1, QStringLiteral("10122026"), {par("06", 10000, 150, "03", "11122026", "000000000000101")});
        retorno::ui::frmExtrato *janela = Filha<retorno::ui::frmExtrato>();
        janela->findChild<QLineEdit *>(QStringLiteral("txtDtInicial"))->setText(QStringLiteral("01/12/2026"));
        janela->findChild<QLineEdit *>(QStringLiteral("txtdtfinal"))->setText(QStringLiteral("31/12/2026"));
        janela->cmdImprimir_Click();
        // With data in the period, the window opens the report viewer.
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        QCOMPARE(relatorio->Titulo(), QStringLiteral("Relatório de Extrato"));
        QCOMPARE(relatorio->Hora(), QStringLiteral("10:30"));
        // One date: two lines, a blank line, the date block (credit and debit), a blank line, the general block.
        QCOMPARE(relatorio->RelatorioAtual().linhas.size(), 8);
        // Rows 0 and 1 are the credit and its tariff and row 2 is blank, so the date block's title
        // is in row 3.
        QCOMPARE(relatorio->RelatorioAtual().linhas.celula(3, 2), QStringView(u"TOTAL em: 11/12/2026"));
        relatorio->close();
        janela->close();
    }

    // COB_CANAL.TXT cannot be read: the statement is shown with the channel
    // left out, after one help-desk error box, and the core shows nothing itself.
    void canalIlegivel()
    {
        processa(1, QStringLiteral("10122026"),
                 {par("06", 10000, 150, "03", "11122026", "000000000000101"),
                  par("06", 20000, 150, "04", "11122026", "000000000000102")});
        // A folder with the file's name makes the read fail, which yields the permission error
        // checked below.
        QVERIFY(QDir(amb->pasta()).mkdir(QStringLiteral("COB_CANAL.TXT"))); // a folder where the file should be
        QList<Erro> erros;
        // Passing a list makes Extrato collect the error instead of showing it, and it still
        // returns the statement.
        const auto r = retorno::Extrato(ced1, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), {}, &erros);
        QVERIFY(r);
        QCOMPARE(erros.size(), 1);
        QCOMPARE(erros[0].numero(), comum::PermissaoNegada);
        QVERIFY(amb->msg->mostradas.isEmpty());

        retorno::ui::frmExtrato *janela = Filha<retorno::ui::frmExtrato>();
        janela->findChild<QLineEdit *>(QStringLiteral("txtDtInicial"))->setText(QStringLiteral("01/12/2026"));
        janela->findChild<QLineEdit *>(QStringLiteral("txtdtfinal"))->setText(QStringLiteral("31/12/2026"));
        janela->cmdImprimir_Click();
        // The window shows the collected error exactly once, as a critical box with the error's
        // description, and then the report.
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QCOMPARE(amb->msg->mostradas[0].icone, Icone::Critico);
        QCOMPARE(amb->msg->mostradas[0].texto,
                 QStringLiteral("Erro! Favor contactar a central de atendimento TALVO, informando o código e a "
                                "descrição abaixo. \r70 - ") +
                     erros[0].descricao());
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        // The two credits of channels 03 and 04 give ten report lines with the channel left out.
        QCOMPARE(relatorio->RelatorioAtual().linhas.size(), 10);
        relatorio->close();
        janela->close();
    }
};

// Creates the application object the windows need, then runs every slot of the class.
QTEST_MAIN(TstExtrato)
#include "tst_extrato.moc"
