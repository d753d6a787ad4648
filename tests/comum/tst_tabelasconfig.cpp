// DePara.ini and the payment channel and form tables beside the program.
#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/TabelasConfig.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Replaces a (possibly read-only) file with raw bytes.
void escreve(const QString &arquivo, const QByteArray &conteudo)
{
    // Owner read and write are set first because the program leaves DePara.ini with no write bit
    // (see deParaPadrao), and the open below would fail on such a file.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(arquivo);
    // A failed open is recorded as a test failure and leaves this helper at once, so nothing is
    // written.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}
} // namespace

class TstTabelasConfig : public QObject {
    Q_OBJECT
private slots:
    void deParaPadrao()
    {
        AmbienteNucleo amb;
        const QString arquivo = amb.arquivo("DePara.ini");
        // The file must be absent so that the TrataCaracteres call below is what writes the
        // default table.
        QVERIFY(!QFile::exists(arquivo));
        // "Ação - São/Paulo": letters plain, the dash and the slash become one blank each.
        QCOMPARE(TrataCaracteres(QStringLiteral("Ação - São/Paulo")), QStringLiteral("Acao   Sao Paulo"));

        // The expected default file has 85 lines, each ended by CR LF and written as single
        // Windows-1252 bytes in "from;to" form, with a blank as the to part for every sign.
        const QByteArray b = ConteudoDoArquivo(arquivo);
        QCOMPARE(b.count("\r\n"), 85);
        QVERIFY(b.startsWith("\xE1;a\r\n\xC1;A\r\n\xE0;a\r\n"));   // á Á à in Windows-1252
        QVERIFY(b.contains("\r\n\xAA;a\r\n\xEA;e\r\n"));           // line 11 ª, line 12 ê
        QVERIFY(b.contains("\r\n\xE7;c\r\n\xC7;C\r\n\xB3; \r\n")); // ç Ç, then ³ first of the signs
        QVERIFY(b.contains("\r\n\"; \r\n'; \r\n"));
        QVERIFY(b.contains("\r\n;; \r\n:; \r\n"));
        QVERIFY(b.endsWith("\r\n\xB9; \r\n\xAC; \r\n\xB0; \r\n")); // ¹ ¬ °
        // Reading the bytes as Latin-1 turns each byte into one character, so the split lines can
        // be matched one to one against LinhasPadraoDePara.
        const QStringList linhas = QString::fromLatin1(b).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(linhas, LinhasPadraoDePara());
        // The created file must carry no write bit for owner, group or others.
        QVERIFY(!(QFile::permissions(arquivo) &
                  (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)));

        // A second call reads the file as it is.
        const auto tabela = TabelaDePara::carrega();
        // Entry 67 is the ";;" line, loaded as ";" to " ". deParaInvalido shows that ";x" alone is
        // refused, so a leading ";" is taken as the from part only when another ";" follows it.
        QCOMPARE(tabela.entradas().size(), 85);
        QCOMPARE(tabela.entradas().at(67), (QPair<QString, QString>(";", " ")));
        // Loading the table again leaves the file byte for byte as it was written.
        QCOMPARE(ConteudoDoArquivo(arquivo), b);
    }

    void sinaisViramBrancos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tratado");
        // Each sign becomes exactly one blank and runs of blanks are not merged. In "O'Brien
        // \"Ltda\"" the blank before the opening quote plus the quote give two blanks, and the
        // closing quote gives a trailing one.
        QTest::newRow("aspas") << "O'Brien \"Ltda\""
                               << "O Brien  Ltda ";
        QTest::newRow("ponto e virgula e virgula") << "a;b,c.d"
                                                   << "a b c d";
        QTest::newRow("maiusculas acentuadas") << "ÁÉÍÓÚÇÃÕÂÊÔÜ"
                                               << "AEIOUCAOAEOU";
        // "ª" and "º" become letters but "°" becomes a blank, as in the default table.
        QTest::newRow("ordinais e graus") << "1ª 2º 3°"
                                          << "1a 2o 3 ";
        QTest::newRow("nada a trocar") << "RUA XV 123"
                                       << "RUA XV 123";
    }
    void sinaisViramBrancos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tratado);
        // The environment is needed because TrataCaracteres reads DePara.ini beside the program,
        // or writes it when it is absent.
        AmbienteNucleo amb;
        QCOMPARE(TrataCaracteres(texto), tratado);
    }

    void deParaEditado()
    {
        AmbienteNucleo amb;
        const QString arquivo = amb.arquivo("DePara.ini");
        // A three-letter from part, one that deletes a letter, an empty line, and
        // an order dependency ("X" made by the first line is seen by the third).
        escreve(arquivo, "abc;X\r\n\r\nb;\r\nX;Y\r\n");
        // Entries are applied in file order, each over the whole text. "abc" becomes "X" and then
        // "Y" by the third entry; "ab" only loses "b" and gives "a"; "cab" gives "ca"; "bb" gives
        // "". The result is "Y a ca ".
        QCOMPARE(TrataCaracteres("abc ab cab bb"), QStringLiteral("Y a ca "));
        // The empty line is skipped, so only three entries are counted.
        QCOMPARE(TabelaDePara::carrega().entradas().size(), 3);
    }

    void deParaInvalido_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("linha sem separador") << QByteArray("a;b\r\nxyz\r\n");
        QTest::newRow("so o separador no inicio") << QByteArray(";x\r\n");
        // A file made only of empty lines is refused, not treated as an empty table.
        QTest::newRow("so linhas vazias") << QByteArray("\r\n\r\n");
    }
    void deParaInvalido()
    {
        QFETCH(QByteArray, conteudo);
        AmbienteNucleo amb;
        escreve(amb.arquivo("DePara.ini"), conteudo);
        // Each of these contents makes the lookup throw Erro instead of falling back to the
        // default table.
        QVERIFY_THROWS_EXCEPTION(Erro, TrataCaracteres("abc"));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("DePara.ini")), conteudo); // left as the user wrote it
    }

    void canalEFormaPadrao()
    {
        AmbienteNucleo amb;
        // With neither table present, the first lookups write both default files, as the byte
        // checks below confirm.
        QCOMPARE(DescricaoCanal("03").nome, QStringLiteral("TALVO"));
        QCOMPARE(DescricaoCanal("02").nome, QStringLiteral("Lotéricos"));
        QCOMPARE(DescricaoCanal("08").nome, QStringLiteral("Em Cartório"));
        // A code missing from the table gives an empty name and no error.
        QCOMPARE(DescricaoCanal("01").nome, QString());
        QCOMPARE(DescricaoForma("02").nome, QStringLiteral("Cheque"));
        QCOMPARE(DescricaoForma("03").nome, QString());
        QVERIFY(!DescricaoCanal("01").erro);
        QVERIFY(!DescricaoForma("02").erro);
        // Each line is "code-name", in Windows-1252 with CR LF.
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("COB_CANAL.TXT")),
                 QByteArray("02-Lot\xE9ricos\r\n03-TALVO\r\n04-Comp. Eletr\xF4nica\r\n05-Comp.Convencional\r\n"
                            "06-Outros Canais\r\n07-Corr. Banc\xE1rios\r\n08-Em Cart\xF3rio\r\n"));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("COB_FORMA.TXT")), QByteArray("01-Dinheiro\r\n02-Cheque\r\n"));
    }

    void canalEditado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        // A comma ends the name unless the whole line is enclosed in double quotes.
        QTest::newRow("virgula corta o nome") << QByteArray("09-Banco, ag\xEAncia\r\n") << "09"
                                              << "Banco";
        QTest::newRow("entre aspas") << QByteArray("\"10-Caixa, r\xE1pido\"\r\n") << "10"
                                     << "Caixa, rápido";
        // When a code appears twice, the first line wins.
        QTest::newRow("primeira entrada vale") << QByteArray("03-Um\r\n03-Outro\r\n") << "03"
                                               << "Um";
        // A blank also works as the separator, and a bare LF also ends a line.
        QTest::newRow("outro separador") << QByteArray("11 Internet\n") << "11"
                                         << "Internet";
        // The 52 characters after "12-" yield only the first 50 as the name.
        QTest::newRow("nome de 50") << QByteArray("12-" + QByteArray(50, 'x') + "yz\r\n") << "12" << QString(50, 'x');
    }
    void canalEditado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        AmbienteNucleo amb;
        escreve(amb.arquivo("COB_CANAL.TXT"), conteudo);
        QCOMPARE(DescricaoCanal(codigo).nome, nome);
        // A lookup never rewrites a file that was edited by hand.
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("COB_CANAL.TXT")), conteudo);
    }

    // An unreadable file gives no name and the error for the window's
    // help-desk box; a report that looks up several codes keeps the error once
    // and goes on.
    void arquivoIlegivel()
    {
        AmbienteNucleo amb;
        // A folder with the file's name makes the read fail; the lookup then reports
        // PermissaoNegada through erro rather than throwing.
        QVERIFY(QDir(amb.pasta()).mkdir("COB_FORMA.TXT")); // a folder where the file should be
        const NomeDeCodigo lido = DescricaoForma("01");
        QCOMPARE(lido.nome, QString());
        QVERIFY(lido.erro);
        QCOMPARE(lido.erro->numero(), comum::PermissaoNegada);
        // The help-desk text is fixed wording, then a carriage return, the error number and " - ".
        QVERIFY(TextoErroCentralAtendimento(lido.erro->numero(), lido.erro->descricao())
                    .startsWith("Erro! Favor contactar a central de atendimento TALVO, informando o código e a "
                                "descrição abaixo. \r70 - "));

        // The failed COB_FORMA.TXT does not stop NomesCanalForma: canal still reads COB_CANAL.TXT,
        // which is a separate file.
        NomesCanalForma nomes;
        QCOMPARE(nomes.forma("01"), QString());
        QCOMPARE(nomes.forma("02"), QString());
        QCOMPARE(nomes.canal("03"), QStringLiteral("TALVO"));
        // Two failed lookups on the same file still keep only one error.
        QCOMPARE(nomes.erros().size(), 1);
        QCOMPARE(nomes.erros()[0].descricao(), lido.erro->descricao());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication; no widgets are used here.
QTEST_GUILESS_MAIN(TstTabelasConfig)
#include "tst_tabelasconfig.moc"
