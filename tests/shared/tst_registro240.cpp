// The 240-column record engine: building and writing records, reading a file
// back line by line, the field checks and the file-format faults.
#include "shared/Registro240.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace praxo::registro;

namespace {

// Each field gives a name, a 1-based start column and a width, and optionally a type; a Fixo field
// carries the constant the line must hold there.
const Layout kHeader(QStringLiteral("Header de Arquivo"), {
    {"Banco", 1, 3, Tipo::Fixo, "907"},
    {"Registro", 8, 1, Tipo::Fixo, "0"},
    {"Empresa", 20, 30},
    {"Geracao", 50, 8, Tipo::Data},
});
const Layout kHeaderLote(QStringLiteral("Header de Lote"), {
    {"Registro", 8, 1, Tipo::Fixo, "1"},
    {"Numero", 9, 5, Tipo::Numerico},
});
// Baixa's trailing flag lets an all-zero date pass and be written when unset; Codigo is padded
// with zeros ("42" becomes "000042").
const Layout kDetalhe(QStringLiteral("Segmento X"), {
    {"Registro", 8, 1, Tipo::Fixo, "3"},
    {"Segmento", 14, 1, Tipo::Fixo, "X"},
    {"Nome", 20, 10},
    {"Valor", 30, 15, Tipo::Numerico},
    {"Vencimento", 45, 8, Tipo::Data},
    {"Baixa", 53, 8, Tipo::Data, nullptr, Preenche::Padrao, true},
    {"Codigo", 61, 6, Tipo::Alfa, nullptr, Preenche::Zeros},
});
// The layout name is used in the length fault, e.g. "Segmento X com 239 caracteres".
const Layout kTrailerLote(QStringLiteral("Trailler de Lote"), {
    {"Registro", 8, 1, Tipo::Fixo, "5"},
    {"Quantidade", 18, 6, Tipo::Numerico},
});
const Layout kTrailer(QStringLiteral("Trailler de Arquivo"), {
    {"Registro", 8, 1, Tipo::Fixo, "9"},
    {"Lotes", 18, 6, Tipo::Numerico},
    {"Registros", 24, 6, Tipo::Numerico},
});

// The open result is not checked; an unreadable file gives empty bytes, which the comparisons then
// refuse.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// QVERIFY here returns only from this helper; the failure is recorded and the test goes on.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A valid detail line, as bytes, with raw bytes for the name.
QByteArray detalhe(const QByteArray &nome = "ANA")
{
    // Builds a valid detail, then overwrites the bytes from column 20 (offset 19) with raw bytes,
    // bypassing the encoder so a test can place UTF-8 or control bytes in Nome.
    Montador m(kDetalhe);
    m.poe("Valor", 1234).poe("Vencimento", QDate(2026, 12, 31));
    QByteArray linha = m.linha().toLatin1();
    linha.replace(19, nome.size(), nome);
    return linha;
}

} // namespace

class TstRegistro240 : public QObject {
    Q_OBJECT
private slots:
    // A file written and read back: padding, encoding, CR LF, counts, dispatch.
    void gravaELe()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("E1200001.REM"));
        ArquivoSaida saida(caminho);
        QVERIFY(saida.abre());
        QVERIFY(saida.grava(Montador(kHeader).poe("Empresa", "CONFEITARIA ÇÃO").poe("Geracao", QDate(2026, 12, 1))));
        QVERIFY(saida.grava(Montador(kHeaderLote).poe("Numero", 1)));
        QVERIFY(saida.grava(Montador(kDetalhe)
                                .poe("Nome", "JOSÉ")
                                .poe("Valor", Q_INT64_C(123456789012345))
                                .poe("Vencimento", QDate(2027, 1, 5))
                                .poe("Codigo", "42")));
        QVERIFY(
            saida.grava(Montador(kDetalhe).poe("Nome", "MARIA").poe("Valor", 7).poe("Vencimento", QDate(2027, 2, 1))));
        // The lot count so far is the lot header and two details; adding 1 for the lot trailer
        // itself gives the 4 checked later.
        QCOMPARE(saida.registrosLote(), qint64(3));
        QVERIFY(saida.grava(Montador(kTrailerLote).poe("Quantidade", saida.registrosLote() + 1)));
        QCOMPARE(saida.lotes(), qint64(1));
        // The file count before its trailer is 5, so the trailer records 6 lines and 1 lot.
        QVERIFY(saida.grava(Montador(kTrailer).poe("Lotes", saida.lotes()).poe("Registros", saida.registros() + 1)));
        // Nothing under the file's name until the file is complete.
        QVERIFY(!QFile::exists(caminho));
        QVERIFY(saida.conclui());

        const QByteArray bytes = conteudo(caminho);
        // Six records of 240 bytes, each followed by CR LF, give 242 bytes per line.
        QCOMPARE(bytes.size(), 6 * 242);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(bytes.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        const QByteArray d1 = bytes.mid(2 * 242, 240);
        // The name is written one byte per character, as Windows-1252, and padded with blanks to
        // the field's width of 10.
        QCOMPARE(d1.mid(19, 10), QByteArray("JOS\xC9      "));
        QCOMPARE(d1.mid(29, 15), QByteArray("123456789012345"));
        // Dates are written day, month, year: 5 January 2027 becomes "05012027".
        QCOMPARE(d1.mid(44, 8), QByteArray("05012027"));
        QCOMPARE(d1.mid(52, 8), QByteArray("00000000"));
        QCOMPARE(d1.mid(60, 6), QByteArray("000042"));
        // Unset text fields are blank; only the constants 3 at column 8 and X at column 14 appear.
        QCOMPARE(d1.left(19), QByteArray("       3     X     "));
        QCOMPARE(bytes.mid(19, 30), QByteArray("CONFEITARIA \xC7\xC3O").leftJustified(30, ' '));
        QCOMPARE(bytes.mid(4 * 242 + 17, 6), QByteArray("000004"));
        QCOMPARE(bytes.mid(5 * 242 + 17, 12), QByteArray("000001000006"));

        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QStringList tipos;
        qint64 soma = 0;
        // proxima returns Linha for each line read; the loop ends on the first other result, which
        // must be Fim.
        while (leitor.proxima() == LeitorArquivo::Lido::Linha) {
            tipos << QString(leitor.tipoRegistro()) + leitor.segmento();
            // Only lines this layout recognizes are checked as details; the headers and trailers
            // are just counted by type.
            if (kDetalhe.reconhece(leitor.linha())) {
                const Registro r(kDetalhe, leitor.linha(), leitor.numero());
                const auto f = r.confere();
                QVERIFY2(!f, f ? qPrintable(f->texto()) : "");
                // 123456789012345 + 7 = 123456789012352, the sum checked after the loop.
                soma += r.numero(u"Valor");
                if (leitor.numero() == 3) {
                    // valor gives the field's text decoded back, with its padding kept.
                    QCOMPARE(r.valor(u"Nome"), QStringLiteral("JOSÉ      "));
                    QCOMPARE(r.data(u"Vencimento"), QDate(2027, 1, 5));
                    // An all-zero optional date reads as a null QDate.
                    QVERIFY(r.data(u"Baixa").isNull());
                }
            }
        }
        QCOMPARE(leitor.situacao(), LeitorArquivo::Lido::Fim);
        QCOMPARE(tipos, (QStringList{"0 ", "1 ", "3X", "3X", "5 ", "9 "}));
        QCOMPARE(soma, Q_INT64_C(123456789012352));
        // Every byte of the file was consumed by the reading.
        QCOMPARE(leitor.lidos(), leitor.tamanho());
    }

    // A value that does not fit refuses the record, names the field, and the
    // old file stays as it was.
    void recusaNaGravacao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo");
        // Each row names the field, the value given and the expected fault reason.
        QTest::newRow("alfa longo") << "Nome" << "ABCDEFGHIJK" << "\"ABCDEFGHIJK\" tem 11 caracteres; o campo tem 10.";
        QTest::newRow("número longo") << "Valor"
                                      << "1234567890123456"
                                      << "\"1234567890123456\" tem 16 caracteres; o campo tem 15.";
        QTest::newRow("não numérico") << "Valor" << "12A" << "\"12A\" não é numérico.";
        QTest::newRow("negativo") << "Valor" << "-5" << "-5 é negativo.";
        QTest::newRow("data impossível") << "Vencimento" << "31022027" << "\"31022027\" não é uma data válida.";
        QTest::newRow("NUL") << "Nome" << QString(QChar(0)) + "A" << "contém caractere de controle.";
        QTest::newRow("TAB") << "Nome" << "A\tB" << "contém caractere de controle.";
        QTest::newRow("0x8D") << "Nome" << QString(QChar(0x8D)) << "contém caractere de controle.";
        QTest::newRow("fora do Windows-1252") << "Nome" << QStringLiteral("AĀB")
                                              << "contém o caractere \"Ā\", que não existe no Windows-1252.";
        QTest::newRow("constante") << "Segmento" << "Y" << "diferente de \"X\".";
    }

    void recusaNaGravacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SAIDA.REM"));
        // The old file must survive a failed write unchanged.
        grava(caminho, "anterior\r\n");

        Montador m(kDetalhe);
        // A negative value is passed as a number; as text, "-5" would be refused as non-numeric
        // instead.
        if (campo == u"Valor" && valor.startsWith(u'-'))
            m.poe(campo, valor.toLongLong());
        else
            m.poe(campo, valor);
        // Only the first fault is kept, so this later value neither clears nor replaces it.
        m.poe("Nome", "OUTRO"); // ignored after the first fault
        QVERIFY(m.falha());
        QCOMPARE(m.falha()->campo, campo);
        QCOMPARE(m.falha()->motivo, motivo);

        ArquivoSaida saida(caminho);
        QVERIFY(saida.abre());
        QVERIFY(saida.grava(Montador(kHeader).poe("Geracao", QDate(2026, 12, 1))));
        QVERIFY(!saida.grava(m));
        QCOMPARE(saida.falha()->linha, qint64(2));
        QCOMPARE(saida.falha()->texto(), QStringLiteral("Linha 2, campo %1: %2").arg(campo, motivo));
        // After a fault conclui fails and the old file is left as it was.
        QVERIFY(!saida.conclui());
        QCOMPARE(conteudo(caminho), QByteArray("anterior\r\n"));
    }

    // The checks of a line read: length, digits, dates, control characters, constants.
    void conferencia_data()
    {
        // coluna 0 keeps the line, -1 drops its last byte, -2 appends bytes, and a positive value
        // overwrites at that 1-based column.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("campo"); // "" = no fault
        QTest::addColumn<QString>("motivo");
        QTest::newRow("válida") << 0 << QByteArray() << "" << "";
        // Accented single bytes, and 0x80, pass in the Nome field.
        QTest::newRow("Windows-1252 acentuado") << 20 << QByteArray("\xC9\xE7\xE3\x80") << "" << "";
        QTest::newRow("239") << -1 << QByteArray() << "" << "Segmento X com 239 caracteres em vez de 240.";
        QTest::newRow("241") << -2 << QByteArray(" ") << "" << "Segmento X com 241 caracteres em vez de 240.";
        QTest::newRow("NUL") << 22 << QByteArray(1, '\0') << "Nome" << "contém caractere de controle.";
        QTest::newRow("ESC") << 22 << QByteArray("\x1B") << "Nome" << "contém caractere de controle.";
        QTest::newRow("DEL") << 22 << QByteArray("\x7F") << "Nome" << "contém caractere de controle.";
        // These single bytes are refused in a text field just like control characters.
        for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
            QTest::addRow("0x%X", static_cast<unsigned char>(b))
                << 22 << QByteArray(1, b) << "Nome" << "contém caractere de controle.";
        // Column 40 falls inside Valor (columns 30 to 44); a blank there is not a digit.
        QTest::newRow("valor com branco") << 40 << QByteArray(" ") << "Valor" << "não é numérico.";
        QTest::newRow("valor com sinal") << 30 << QByteArray("-") << "Valor" << "não é numérico.";
        QTest::newRow("31 de fevereiro") << 45 << QByteArray("31022027") << "Vencimento" << "não é uma data válida.";
        QTest::newRow("mês 13") << 45 << QByteArray("01132027") << "Vencimento" << "não é uma data válida.";
        // An all-zero date is refused for Vencimento, while Baixa accepts it.
        QTest::newRow("data zerada") << 45 << QByteArray("00000000") << "Vencimento" << "não é uma data válida.";
        QTest::newRow("data em branco") << 45 << QByteArray("        ") << "Vencimento" << "não é uma data válida.";
        QTest::newRow("29/02 bissexto") << 45 << QByteArray("29022028") << "" << "";
        QTest::newRow("29/02 não bissexto") << 45 << QByteArray("29022027") << "Vencimento"
                                            << "não é uma data válida.";
        QTest::newRow("baixa zerada aceita") << 53 << QByteArray("00000000") << "" << "";
        QTest::newRow("segmento") << 14 << QByteArray("Y") << "Segmento" << "diferente de \"X\".";
    }

    void conferencia()
    {
        QFETCH(int, coluna);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, campo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        QByteArray linha = detalhe();
        if (coluna == -1)
            linha.chop(1);
        else if (coluna == -2)
            linha.append(bytes);
        else if (coluna > 0)
            linha.replace(coluna - 1, bytes.size(), bytes);
        grava(caminho, detalhe() + "\r\n" + linha + "\r\n");

        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        const Registro r(kDetalhe, leitor.linha(), leitor.numero());
        const std::optional<Falha> f = r.confere();
        if (motivo.isEmpty()) {
            QVERIFY2(!f, f ? qPrintable(f->texto()) : "");
            return;
        }
        QVERIFY(f);
        QCOMPARE(f->linha, qint64(2));
        QCOMPARE(f->campo, campo);
        QCOMPARE(f->motivo, motivo);
    }

    // Text that is not the bank's: the reading stops at the faulty line.
    void formato_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linhasBoas");
        const QByteArray d = detalhe() + "\r\n";
        // Each row gives the file bytes and how many lines are read before the first faulty one; a
        // line ending in LF alone already fails on the first line.
        QTest::newRow("só LF") << detalhe() + "\n" + d << 0;
        QTest::newRow("LF na segunda linha") << d + detalhe() + "\n" << 1;
        QTest::newRow("só CR") << d + detalhe() + "\r" + d << 1;
        // The last line must also end in CR LF.
        QTest::newRow("última sem CR LF") << d + detalhe() << 1;
        // Bytes before the first record make the very first line faulty.
        QTest::newRow("BOM UTF-8") << "\xEF\xBB\xBF" + d << 0;
        // UTF-8 bytes in Nome make the line faulty, not just the field.
        QTest::newRow("acento UTF-8") << d + detalhe("JOS\xC3\x89") + "\r\n" << 1;
        QTest::newRow("símbolo UTF-8 de 3 bytes") << d + detalhe("\xE2\x82\xAC") + "\r\n" << 1;
    }

    void formato()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linhasBoas);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, bytes);
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        for (int i = 0; i < linhasBoas; ++i)
            QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
        // The fault names the first faulty line, one past the lines read well.
        QCOMPARE(leitor.falha().linha, qint64(linhasBoas + 1));
        QCOMPARE(leitor.falha().motivo, kForaDoFormato);
        // After a fault the reader stays stopped and returns Falha again.
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
    }

    // A line given back is read again with its number; a line far longer than
    // a record is given once, then the reading stops.
    void devolucaoELinhaSemFim()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        // Two details, then 5000 NUL bytes with no line end.
        grava(caminho, detalhe("UM") + "\r\n" + detalhe("DOIS") + "\r\n" + QByteArray(5000, '\0'));
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        // Giving a line back makes the next proxima return it again, with the same number.
        leitor.devolve();
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.numero(), qint64(2));
        QVERIFY(leitor.linha().mid(19, 4) == u"DOIS");
        // The NUL run comes back once as a line longer than a record, which confere refuses.
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QVERIFY(leitor.linha().size() > kTamanho);
        QVERIFY(Registro(kDetalhe, leitor.linha(), 3).confere());
        // The reader stopped before taking in the whole run.
        QVERIFY(leitor.lidos() < 5000);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
        QCOMPARE(leitor.falha().linha, qint64(3));
    }
};

QTEST_GUILESS_MAIN(TstRegistro240)
#include "tst_registro240.moc"
