// Reading the bank's return file: how a valid file may end, impossible due
// dates, the field names of the refusals, and the log of a run whose program
// stopped right after the commit. The lines are composed here by hand, field
// after field, from the bank's record table (support/Montagem.h), not with the
// program's layouts.
#include "dados/Base.h"
#include "retorno/BaseRetorno.h"
#include "retorno/TratamentoRetorno.h"
#include "support/AmbienteNucleo.h"
#include "support/Montagem.h"
#include "support/ValoresGuardados.h"

#include <QDir>
#include <QFileInfo>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The return number 5 of cedente 123456 (PV 12345) dated 11/12/2026.
QString header(const QString &data = QStringLiteral("11122026"), const QString &numero = QStringLiteral("000005"))
{
    // Montagem takes a start column counted from 1 and a length. Each field starts where the
    // previous one ended (158+6=164, 164+77=241), so the header is 240 columns long, the length
    // checked later in tabRetorno. The date is at column 144 and the number at 158, which is where
    // nomesDosCamposNasRecusas writes.
    return Montagem()
        .t(1, 7, QStringLiteral("9070000"))
        .t(8, 1, QStringLiteral("0"))
        .b(9, 45)
        .t(54, 5, QStringLiteral("12345"))
        .t(59, 6, QStringLiteral("123456"))
        .b(65, 78)
        .t(143, 1, QStringLiteral("2"))
        .t(144, 8, data)
        .t(152, 6, QStringLiteral("083015"))
        .t(158, 6, numero)
        .b(164, 77);
}

QString lote()
{
    // This line also chains to 240 columns (9+51=60, 60+6=66). The lot's cedente code occupies
    // columns 60 to 65, where one refusal row writes "12345X".
    return Montagem()
        .t(1, 7, QStringLiteral("9070001"))
        .t(8, 1, QStringLiteral("1"))
        .b(9, 51)
        .t(60, 6, QStringLiteral("123456"))
        .b(66, 175);
}

// Segment T of a title paid ("06"): nosso número in the current layout.
QString segmentoT(const QString &nosso, const QString &seu, const QString &vencimento = QStringLiteral("20122026"),
                  const QString &valor = QStringLiteral("000000000010000"),
                  const QString &bancoSacados = QStringLiteral("000000"))
{
    // The fields chain to 240 columns. Nosso número is at 42–56, seu at 59–69, due date at 74–81,
    // value at 82–96, the bank-of-payers field at 30–35 and payer name at 149–188, all columns the
    // refusal rows alter.
    return Montagem()
        .t(1, 7, QStringLiteral("9070001"))
        .t(8, 1, QStringLiteral("3"))
        .t(9, 5, QStringLiteral("00001"))
        .t(14, 1, QStringLiteral("T"))
        .b(15, 1)
        .t(16, 2, QStringLiteral("06"))
        .b(18, 12)
        .t(30, 6, bancoSacados)
        .b(36, 4)
        .t(40, 1, QStringLiteral("1"))
        .t(41, 1, QStringLiteral("4"))
        .t(42, 15, nosso)
        .b(57, 2)
        .t(59, 11, seu)
        .b(70, 4)
        .t(74, 8, vencimento)
        .t(82, 15, valor)
        .t(97, 9, QStringLiteral("907123450"))
        .b(106, 27)
        .t(133, 1, QStringLiteral("1"))
        .t(134, 15, QStringLiteral("000012345678909"))
        .t(149, 40, QStringLiteral("JOAO PEREIRA"))
        .b(189, 10)
        .z(199, 15)
        .b(214, 27);
}

// Its segment U: paid 100,00 on 10/12/2026.
QString segmentoU(const QString &pago = QStringLiteral("000000000010000"),
                  const QString &codigoSacado = QString(15, u'0'))
{
    // Amount paid is at 78–92, so column 85 is inside it. The occurrence date is at 138–145 and
    // codigoSacado at 166–180. A pago of 10000 cents is the 100,00 stored for A1.
    return Montagem()
        .t(1, 7, QStringLiteral("9070001"))
        .t(8, 1, QStringLiteral("3"))
        .t(9, 5, QStringLiteral("00002"))
        .t(14, 1, QStringLiteral("U"))
        .b(15, 1)
        .t(16, 2, QStringLiteral("06"))
        .z(18, 15)
        .z(33, 15)
        .z(48, 15)
        .z(63, 15)
        .t(78, 15, pago)
        .t(93, 15, QStringLiteral("000000000010000"))
        .b(108, 30)
        .t(138, 8, QStringLiteral("10122026"))
        .t(146, 8, QStringLiteral("11122026"))
        .b(154, 4)
        .t(158, 8, QStringLiteral("00000000"))
        .t(166, 15, codigoSacado)
        .b(181, 60);
}

// Each trailer writes its first 8 columns, and b(9, 232) brings the line to 240.
QString trailerLote() { return Montagem().t(1, 7, QStringLiteral("9070001")).t(8, 1, QStringLiteral("5")).b(9, 232); }
QString trailer() { return Montagem().t(1, 7, QStringLiteral("9079999")).t(8, 1, QStringLiteral("9")).b(9, 232); }

// Title A1 paid, then a payment whose title the database does not hold.
QStringList linhasDoRetorno()
{
    return {header(),
            lote(),
            segmentoT(QStringLiteral("000000000000101"), QStringLiteral("A1")),
            segmentoU(),
            segmentoT(QStringLiteral("000000000000999"), QStringLiteral("ZZ")),
            segmentoU(QStringLiteral("000000000001234")),
            trailerLote(),
            trailer()};
}

// The lines are printable ASCII (a control character in one case): the same bytes in Windows-1252.
QByteArray bytes(const QStringList &linhas)
{
    // Each line becomes Latin-1 bytes followed by CR LF, the last line included. finaisDeArquivo
    // trims or extends that ending.
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Thrown by the test's hook right after the commit: the program stops there.
struct Parada {};

} // namespace

class TstLeituraRetorno : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    SeqCedente ced;
    QString arquivo;

    void grava(const QByteArray &conteudo) { QVERIFY(EscreveArquivo(arquivo, conteudo)); }

    // The log's name carries the header's return number, 000005.
    QString log() const { return amb->arquivo(QStringLiteral("Seguranc/LogRet000005.txt")); }

private slots:
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        ced = insereCedente({.codigo = QStringLiteral("123456"),
                             .nome = QStringLiteral("Cedente Centralizador"),
                             .centralizador = true,
                             .pv = QStringLiteral("12345")});
        insereParametros(ced, QStringLiteral("000000000000500"), true, true, 41, 4);
        tituloRemetido(ced, QStringLiteral("A1"), QStringLiteral("000000000000101"));
        QDir().mkpath(amb->arquivo(QStringLiteral("Retorno")));
        // Seguranc must exist, because refusals are checked by finding it empty and the log is
        // expected there.
        QDir().mkpath(amb->arquivo(QStringLiteral("Seguranc")));
        arquivo = amb->arquivo(QStringLiteral("Retorno/CB111226.RET"));
    }

    void cleanup()
    {
        // The hook is cleared even when logDeUmaParadaDepoisDoCommit fails before its own reset,
        // so no later test throws after its commit.
        retorno::setAposCommitRetorno({});
        amb.reset();
    }

    // A valid return is applied whatever way it ends.
    void finaisDeArquivo_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        // The full file without its last two bytes, so the trailer ends the file with no CR LF.
        QByteArray semFim = bytes(linhasDoRetorno());
        semFim.chop(2);
        QByteArray semBrancos;
        // Every line loses its trailing spaces, so lines ending in blanks get shorter than 240.
        // The stored records are still checked at 240 each.
        for (QString l : linhasDoRetorno()) {
            while (l.endsWith(u' '))
                l.chop(1);
            semBrancos += l.toLatin1() + "\r\n";
        }
        QTest::newRow("uma linha vazia depois do trailer") << bytes(linhasDoRetorno()) + "\r\n";
        QTest::newRow("sem CR LF depois do trailer") << semFim;
        QTest::newRow("0x1A no fim") << bytes(linhasDoRetorno()) + "\x1A";
        QTest::newRow("brancos do fim das linhas cortados") << semBrancos;
    }

    void finaisDeArquivo()
    {
        QFETCH(QByteArray, conteudo);
        grava(conteudo);
        const Tratado r = trata(arquivo);
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        // Both an empty erro and Fim::Tratado are required. When fim differs, the messages are
        // printed.
        QVERIFY2(r.fim == Fim::Tratado, qPrintable(r.mensagens.join(u'\n')));
        // Code 06 comes from segment T and 100,00 from the U's pago of 10000 cents, read through
        // the money column.
        QCOMPARE(linhaComValores(
                     {"dtituValPgto"},
                     QStringLiteral("SELECT stituCodRet, dtituValPgto FROM tabTitulos WHERE stituNumDoc = 'A1'")),
                 QStringLiteral("06|R$ 100,00"));
        // The cedente's last return number becomes 5, the number in the header.
        QCOMPARE(linhaDe(QStringLiteral("SELECT lpaceUltNumRet FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                         {dados::grava(ced)}),
                 QStringLiteral("5"));
        // The stored lines are whole records.
        QCOMPARE(linhaDe(QStringLiteral("SELECT COUNT(*), MIN(LENGTH(sretoDetalhe)), MAX(LENGTH(sretoDetalhe)) "
                                        "FROM tabRetorno")),
                 QStringLiteral("4|240|240"));
    }

    // An impossible due date in segment T refuses the file by line and field,
    // also for a title the payer bank would include; no date (zeros) and the
    // bank's codes of "à vista" and "contra apresentação" pass, and a title the
    // payer bank includes from such a line keeps that due option, without a date.
    void vencimentoDoSegmentoT_data()
    {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<bool>("bancoSacados");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("opcaoEData"); // itituOpcVcto|ttituDtVcto of the included title
        QTest::newRow("31/02") << "31022027" << false << false << "";
        QTest::newRow("mês 13") << "01132027" << false << false << "";
        QTest::newRow("99999998") << "99999998" << false << false << "";
        QTest::newRow("31/02 do banco de sacados") << "31022027" << true << false << "";
        QTest::newRow("zeros: sem vencimento") << "00000000" << false << true << "";
        QTest::newRow("29/02 bissexto") << "29022028" << false << true << "";
        QTest::newRow("contra apresentação") << "99999999" << false << true << "";
        QTest::newRow("à vista") << "11111111" << false << true << "";
        QTest::newRow("data do banco de sacados") << "15012027" << true << true << "1|2027-01-15";
        QTest::newRow("contra apresentação do banco de sacados") << "99999999" << true << true << "3|<null>";
        QTest::newRow("à vista do banco de sacados") << "11111111" << true << true << "2|<null>";
        QTest::newRow("à vista da remessa, do banco de sacados") << "88888888" << true << true << "2|<null>";
    }

    void vencimentoDoSegmentoT()
    {
        QFETCH(QString, vencimento);
        QFETCH(bool, bancoSacados);
        QFETCH(bool, aceito);
        QFETCH(QString, opcaoEData);
        // Bank-of-payers rows use BS1, a title not in the database, with nosso 000000000000201,
        // value 4590 cents and 000007 in columns 30–35.
        const QString t = bancoSacados ? segmentoT(QStringLiteral("000000000000201"), QStringLiteral("BS1"), vencimento,
                                                   QStringLiteral("000000000004590"), QStringLiteral("000007"))
                                       : segmentoT(QStringLiteral("000000000000101"), QStringLiteral("A1"), vencimento);
        // That pair's U pays zero and carries payer code 000000000055555.
        const QString u = bancoSacados ? segmentoU(QString(15, u'0'), QStringLiteral("000000000055555")) : segmentoU();
        grava(bytes({header(), lote(), t, u, trailerLote(), trailer()}));
        // A snapshot of the database, compared after a refusal to show nothing changed.
        const QString antes = estado();
        const Tratado r = trata(arquivo);
        if (aceito) {
            QCOMPARE(r.fim, Fim::Tratado);
            // Traced from the rows: 15012027 gives 1|2027-01-15, 99999999 gives 3 with no date,
            // and 11111111 and 88888888 both give 2 with no date.
            if (bancoSacados)
                QCOMPARE(linhaDe(QStringLiteral("SELECT itituOpcVcto, ttituDtVcto FROM tabTitulos "
                                                "WHERE stituNumDoc = 'BS1'")),
                         opcaoEData);
            // Accepted rows stop here, so the checks below run only for refused ones.
            return;
        }
        QCOMPARE(r.fim, Fim::Recusado);
        QCOMPARE(r.mensagens, QStringList{QStringLiteral("O arquivo não foi tratado e nada foi atualizado.\r"
                                                         "Linha 3, data de vencimento: não é uma data válida.")});
        // A refusal changes nothing: the database is the same, no payer is inserted, the file
        // stays where it was, and Seguranc holds no copy and no log.
        QCOMPARE(estado(), antes);
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
        QVERIFY(QFileInfo::exists(arquivo));
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Seguranc"))).entryList(QDir::Files), QStringList());
    }

    // A refusal names the line and the field as a clerk knows it.
    void nomesDosCamposNasRecusas_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data do arquivo") << 0 << 144 << "31022026"
                                         << "Linha 1, data do arquivo: não é uma data válida.";
        QTest::newRow("hora do arquivo") << 0 << 152 << "08h015"
                                         << "Linha 1, hora do arquivo: não é numérico.";
        QTest::newRow("número do retorno") << 0 << 158 << "00000A"
                                           << "Linha 1, número do retorno: não é numérico.";
        QTest::newRow("cedente do lote") << 1 << 60 << "12345X"
                                         << "Linha 2, código do cedente: não é numérico.";
        QTest::newRow("valor do título") << 2 << 90 << "7X"
                                         << "Linha 3, valor do título: não é numérico.";
        QTest::newRow("nosso número") << 2 << 50 << "A"
                                      << "Linha 3, nosso número: não é numérico.";
        QTest::newRow("valor pago") << 3 << 85 << "-"
                                    << "Linha 4, valor pago: não é numérico.";
        QTest::newRow("data da ocorrência") << 3 << 138 << "32122026"
                                            << "Linha 4, data da ocorrência: não é uma data válida.";
        QTest::newRow("nome do sacado") << 2 << 150 << "\x01"
                                        << "Linha 3, nome do sacado: contém caractere de controle.";
    }

    void nomesDosCamposNasRecusas()
    {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QStringList linhas = linhasDoRetorno();
        // linha is an index from 0 and coluna a column from 1. Row "valor pago" (3, 85) writes "-"
        // at index 84 of the fourth line, and the message names Linha 4.
        linhas[linha].replace(coluna - 1, texto.size(), texto);
        grava(bytes(linhas));
        const QString antes = estado();
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Recusado);
        QCOMPARE(r.mensagens,
                 QStringList{QStringLiteral("O arquivo não foi tratado e nada foi atualizado.\r") + mensagem});
        QCOMPARE(estado(), antes);
    }

    // The program stops right after the commit: the complete log waits under
    // its pending name, and the next treatment of the file (already stored)
    // gives it the log's name.
    void logDeUmaParadaDepoisDoCommit()
    {
        grava(bytes(linhasDoRetorno()));
        // TrataRetorno is called directly so that the Parada thrown after the commit reaches the
        // catch below.
        retorno::setAposCommitRetorno([] { throw Parada{}; });
        bool parou = false;
        try {
            retorno::TrataRetorno(arquivo);
        } catch (const Parada &) {
            parou = true;
        }
        QVERIFY(parou);
        // The commit landed, since A1 already carries code 06.
        QCOMPARE(linhaDe(QStringLiteral("SELECT stituCodRet FROM tabTitulos WHERE stituNumDoc = 'A1'")),
                 QStringLiteral("06"));
        // The log does not exist under its final name yet.
        QVERIFY(!QFileInfo::exists(log()));

        retorno::setAposCommitRetorno({});
        // The same stored file treated again gives JaAtualizado. That run finishes the pending log
        // and reports its path.
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::JaAtualizado);
        QCOMPARE(r.log, log());
        QCOMPARE(r.mensagens.size(), 2);
        // The first message only has to end with the already-updated text. The second names the
        // finished log with native separators.
        QVERIFY2(r.mensagens.at(0).endsWith(QStringLiteral("Retorno já atualizado!")), qPrintable(r.mensagens.at(0)));
        QCOMPARE(r.mensagens.at(1), QStringLiteral("O log do tratamento anterior deste retorno foi concluído.\r"
                                                   "Verifique o arquivo ") +
                                        QDir::toNativeSeparators(log()) + QStringLiteral(" para maiores informações."));
        const QString texto = TextoDoArquivo(log());
        QVERIFY2(texto.startsWith(QStringLiteral("12/12/2026 10:30 - CB111226.RET\r\n")), qPrintable(texto));
        // The rejected title's nosso número appears as "14" followed directly by its 15 digits,
        // without the "/" used in the grid.
        QVERIFY2(texto.contains(QStringLiteral("Nosso número:    14000000000000999\r\n")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Valor Pago:      12,34\r\n")), qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral("Total de Registros Inválidos/Rejeitados 1\r\n")), qPrintable(texto));
        // The pending file's name is the log's name plus ".pendente". After finishing, only the
        // final log remains.
        QVERIFY(!QFileInfo::exists(log() + QStringLiteral(".pendente")));
    }

    // A file refused before the commit leaves no log, pending or not.
    void recusaNaoDeixaLog()
    {
        QStringList linhas = linhasDoRetorno();
        linhas[5].replace(84, 1, QStringLiteral("X"));
        grava(bytes(linhas));
        QCOMPARE(trata(arquivo).fim, Fim::Recusado);
        // A refusal before the commit leaves Seguranc without any file.
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Seguranc"))).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstLeituraRetorno)
#include "tst_leituraretorno.moc"
