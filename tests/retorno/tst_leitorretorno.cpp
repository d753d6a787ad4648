// The return file's reader alone: files composed by hand from the bank's
// table, read into typed records with no database open.
#include "retorno/BaseRetorno.h"
#include "retorno/LeitorRetorno.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The steps of a file, one letter each: L lot, P pair with its U, T pair
// without, F lot end, E end of file; "!" and the refusal when refused.
QString passos(retorno::LeitorRetorno &leitor)
{
    QString s;
    for (;;) {
        // An empty step means the reader refused. recusa() then holds the message, which is
        // appended after "!".
        const auto passo = leitor.proximo();
        if (!passo)
            return s + u'!' + leitor.recusa();
        if (std::holds_alternative<retorno::FimRetorno>(*passo))
            return s + u'E';
        // A pair with its U is "P" and a pair without one is "T". Any other step is a lot (L) or a
        // lot end (F).
        if (const auto *par = std::get_if<retorno::ParRetorno>(&*passo))
            s += par->u ? u'P' : u'T';
        else if (std::holds_alternative<retorno::LoteRetorno>(*passo))
            s += u'L';
        else
            s += u'F';
    }
}

} // namespace

class TstLeitorRetorno : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;
    QString arquivo;

private slots:
    // The temporary folder lives as long as the test object, and each test writes the same path
    // again.
    void init() { arquivo = pasta.filePath(QStringLiteral("CB1212.RET")); }

    // A normal return: the header's fields, then each pair with the fields of its T and U.
    void registrosTipados()
    {
        ArquivoRetorno a;
        ParRetorno p;
        p.movimento = QStringLiteral("06");
        p.seu = QStringLiteral("A1");
        p.valor = 10050;
        p.pago = 10025;
        p.ocorrencia = QStringLiteral("10122026");
        p.codSacado = QStringLiteral("000000000055555");
        ParRetorno semU;
        semU.nossoAntigo = QStringLiteral("000000000000000123");
        semU.comU = false;
        // The lot's cedente 654321 differs from the header's 123456, and each is read back as
        // written.
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 7).lote(QStringLiteral("654321")).par(p).par(semU);
        a.fechaLote().trailer();
        a.grava(arquivo);

        retorno::LeitorRetorno leitor(arquivo);
        const auto h = leitor.abre();
        QVERIFY2(h, qPrintable(leitor.recusa()));
        QCOMPARE(h->cedente, QStringLiteral("123456"));
        QCOMPARE(h->agencia, QStringLiteral("12345"));
        // Number 7 comes back zero-padded to six digits.
        QCOMPARE(h->numero, QStringLiteral("000007"));
        QCOMPARE(h->data, QDate(2026, 12, 11));
        QVERIFY(!h->preCritica);

        const auto lote = leitor.proximo();
        QCOMPARE(std::get<retorno::LoteRetorno>(*lote).cedente, QStringLiteral("654321"));
        const auto primeiro = leitor.proximo();
        const auto &par = std::get<retorno::ParRetorno>(*primeiro);
        QCOMPARE(par.t.movimento, QStringLiteral("06"));
        QCOMPARE(par.t.seuNumero, QStringLiteral("A1"));
        // p sets no nosso número, so its T carries the default 000000000000101 after "14/".
        QCOMPARE(par.t.nossoGrade, QStringLiteral("14/000000000000101"));
        QCOMPARE(par.t.carteiraBusca, std::optional<int>(2));
        QCOMPARE(par.t.valor, Centavos(10050));
        QVERIFY(par.u);
        QCOMPARE(par.u->pago, Centavos(10025));
        // The U date is DDMMYYYY, so "10122026" gives 10 December 2026; ocorrenciaBruta keeps the
        // text as written.
        QCOMPARE(par.u->ocorrencia, QDate(2026, 12, 10));
        QCOMPARE(par.u->ocorrenciaBruta(), QStringLiteral("10122026"));
        QCOMPARE(par.u->codigoSacado, QStringLiteral("000000000055555"));
        // Each record keeps its raw line: index 0 is the header, 1 the lot, and 2 and 3 the first
        // pair's T and U.
        QCOMPARE(par.t.linha, a.linhas[2]);
        QCOMPARE(par.u->linha, a.linhas[3]);
        const auto segundo = leitor.proximo();
        const auto &antigo = std::get<retorno::ParRetorno>(*segundo);
        QVERIFY(antigo.t.antigo);
        QVERIFY(!antigo.u);
        // The old layout's 18-digit nosso número is followed by "-" in the grid text.
        QCOMPARE(antigo.t.nossoGrade.left(19), QStringLiteral("000000000000000123-"));
        QCOMPARE(passos(leitor), QStringLiteral("FE"));
    }

    // The order of the records and the refusals by line and field, before
    // any database is open.
    void ordemERecusas_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QString>("esperado");
        // Each record refusal starts with this sentence and a carriage return, then the line
        // number and the cause.
        const QString recusa = QStringLiteral("O arquivo não foi tratado e nada foi atualizado.\r");
        QTest::newRow("inteiro") << ""
                                 << "LPTFE";
        // This inserts a copy of the U with column 14 set to Y before the real U. A Y segment
        // between T and U leaves the steps unchanged.
        QTest::newRow("segmento Y entre T e U") << "Y"
                                                << "LPTFE";
        QTest::newRow("U sem T") << "U"
                                 << "LP!" + recusa + "Linha 5: segmento U sem o segmento T que o precede.";
        QTest::newRow("valor pago") << "pago"
                                    << "L!" + recusa + "Linha 4, valor pago: não é numérico.";
        // Without the trailer, the last line is 6: header, lot, T, U, T, lot end. This message
        // differs from the record refusals.
        QTest::newRow("sem trailer") << "corta"
                                     << "LPTF!O arquivo termina na linha 6 sem o trailer de arquivo: está incompleto e "
                                        "nada foi atualizado.";
        QTest::newRow("depois do trailer") << "depois"
                                           << "LPTF!" + recusa + "Linha 8: registro após o trailer de arquivo.";
    }

    void ordemERecusas()
    {
        QFETCH(QString, alteracao);
        QFETCH(QString, esperado);
        ArquivoRetorno a;
        ParRetorno p;
        ParRetorno semU;
        semU.comU = false;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), 7).lote(QStringLiteral("123456")).par(p).par(semU);
        a.fechaLote().trailer();
        if (alteracao == QLatin1String("Y"))
            a.linhas.insert(3, QString(a.linhas[3]).replace(13, 1, u'Y'));
        else if (alteracao == QLatin1String("U"))
            a.linhas.insert(4, a.linhas[3]);
        else if (alteracao == QLatin1String("pago"))
            a.linhas[3].replace(84, 1, u'-');
        else if (alteracao == QLatin1String("corta"))
            a.linhas.removeLast();
        else if (alteracao == QLatin1String("depois"))
            a.linhas << a.linhas[1];
        a.grava(arquivo);
        retorno::LeitorRetorno leitor(arquivo);
        // Every row keeps an intact header, so abre succeeds and each refusal comes from proximo.
        QVERIFY(leitor.abre());
        QCOMPARE(passos(leitor), esperado);
    }
};

QTEST_GUILESS_MAIN(TstLeitorRetorno)
#include "tst_leitorretorno.moc"
