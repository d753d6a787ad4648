// The report page frame: page count, line text, header and the printed pages.
#include "comum/ui/MolduraRelatorio.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Keeps lines with any non-blank character but does not trim them, so callers index the page's
// lines in order and decide themselves whether the leading margin matters.
QStringList linhasNaoVazias(const QString &pagina)
{
    QStringList r;
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l;
    return r;
}

// A report of three printed columns: code, name, amount right-aligned in 8;
// the code is stored as a number and shown as "C0001".
Relatorio grade(int linhasDados)
{
    Relatorio r;
    r.colunas = {
        {QStringLiteral("Código"), 0, 0, {}}, {QStringLiteral("Nome"), 0, 0, {}}, {QStringLiteral("Valor"), 0, 0, {}}};
    // Column 0 is stored as the bare number and shown through exibe: a stored "12" prints as
    // "C0012", four digits zero-padded.
    r.colunas[0].exibe = [](QStringView n) { return QStringLiteral("C%1").arg(n.toInt(), 4, 10, QLatin1Char('0')); };
    // Rows are numbered from 1 and each amount is its number times 7, so imprimePaginas can
    // rebuild every expected line from a running counter.
    for (int i = 1; i <= linhasDados; ++i)
        r.linhas.inclui({QString::number(i), QStringLiteral("Nome %1").arg(i), QString::number(i * 7)});
    return r;
}

ConteudoRelatorio conteudo(const Relatorio &r, const ConfiguracaoRelatorio &cfg)
{
    ConteudoRelatorio c;
    // Only a pointer to the report is kept, so the Relatorio must outlive the returned content;
    // the callers keep it in a local that lives through the print.
    c.relatorio = &r;
    c.configuracao = cfg;
    // Fixed date and time, which imprimePaginas finds verbatim on every printed page.
    c.data = QStringLiteral("12/12/2026");
    c.hora = QStringLiteral("10:30:00");
    c.titulo = QStringLiteral("Relação de Teste");
    c.logo = LogoRelatorio();
    return c;
}

ConfiguracaoRelatorio configura(bool retrato, bool moldura = false)
{
    ConfiguracaoRelatorio r;
    r.gRetrato = retrato;
    r.gMoldura = moldura;
    // Widths in characters: code 6, name 12, amount 8; the zero widths leave the later columns
    // with no text.
    r.gTamColuna = {6, 12, 8, 0, 0, 0, 0, 0};
    // Eight @ right-align the amount in 8 places, as in formataArroba where "7" with "@@@" gives "
    // 7".
    r.gFormatoColuna[2] = QStringLiteral("@@@@@@@@");
    return r;
}

} // namespace

class TstMolduraRelatorio : public QObject {
    Q_OBJECT
private slots:
    void totalPaginas_data()
    {
        QTest::addColumn<bool>("retrato");
        QTest::addColumn<long long>("linhas");
        QTest::addColumn<long long>("paginas");
        // Each row is portrait flag, data lines, expected pages: a portrait page holds 38 lines
        // and a landscape one 24, so 39 → 2 and 25 → 2; 100000 = 2631·38 + 22 → 2632; zero lines
        // count as zero pages.
        const long long casos[][3] = {{1, 0, 0},  {1, 1, 1},  {1, 38, 1}, {1, 39, 2}, {1, 76, 2}, {1, 77, 3},
                                      {1, 95, 3}, {0, 24, 1}, {0, 25, 2}, {0, 36, 2}, {0, 60, 3}, {1, 100000, 2632}};
        for (const auto &c : casos)
            QTest::addRow("%s %lld", c[0] ? "retrato" : "paisagem", c[1]) << bool(c[0]) << c[1] << c[2];
    }
    void totalPaginas()
    {
        QFETCH(bool, retrato);
        QFETCH(long long, linhas);
        QFETCH(long long, paginas);
        Ambiente amb;
        QCOMPARE(CalculaTotalPaginas(linhas, retrato), paginas);
        // The printed count never drops below one, so an empty report still prints a single page.
        QCOMPARE(PaginasImpressas(linhas, retrato), std::max(1LL, paginas));
    }

    void formataArroba_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("curto") << "7"
                               << "@@@"
                               << "  7";
        QTest::newRow("exato") << "123"
                               << "@@@"
                               << "123";
        // A text longer than its mask is returned whole rather than cut.
        QTest::newRow("longo fica inteiro") << "12345"
                                            << "@@@"
                                            << "12345";
        QTest::newRow("cpf") << "12345678901"
                             << "@@@.@@@.@@@-@@"
                             << "123.456.789-01";
        QTest::newRow("cnpj") << "12345678000195"
                              << "@@.@@@.@@@/@@@@-@@"
                              << "12.345.678/0001-95";
        // Digits fill the @ places from the right while the mask's literals stay put, and unfilled
        // places become blanks: "123" gives "   .   .  1-23".
        QTest::newRow("cpf curto") << "123"
                                   << "@@@.@@@.@@@-@@"
                                   << "   .   .  1-23";
        QTest::newRow("vazio") << ""
                               << "@@@@"
                               << "    ";
    }
    void formataArroba()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        QCOMPARE(FormataArroba(texto, mascara), esperado);
    }

    void textoLinha()
    {
        ConfiguracaoRelatorio cfg;
        cfg.gRetrato = true;
        // Entry k is the width of cell k + 1 of a grid line; a width of 0 leaves only the
        // separating blank.
        cfg.gTamColuna = {3, 5, 0, 4, 2, 2, 2, 2};
        cfg.gFormatoColuna[3] = QStringLiteral("@@@@");
        const MolduraRelatorio m(cfg);
        // Column 0 and the ninth column never print; long texts are cut before the format.
        const QStringList celulas{"zero", "ABCDEFG", "xy", "nada", "7", "a", "b", "c", "d", "NONO"};
        // Trace: 9 blanks of portrait margin, "ABCDEFG" cut to "ABC" plus a blank, "xy" in 5 plus
        // a blank, "nada" in width 0 as " ", "7" through "@@@@" as "   7 ", then a, b, c and d in
        // 2 places each.
        QCOMPARE(m.textoLinha(celulas, 10), QString(9, ' ') + "ABC " + "xy    " + " " + "   7 " + "a  b  c  d  ");
        // Fewer grid columns than eight: only those print.
        QCOMPARE(m.textoLinha(celulas, 3), QString(9, ' ') + "ABC xy    ");
        cfg.gRetrato = false;
        // Landscape uses a 2-blank margin: "  " then "1" in 3 places plus a blank.
        QCOMPARE(MolduraRelatorio(cfg).textoLinha({"", "1"}, 2), QStringLiteral("  1   "));

        // A report's line: the text shown (not the stored one) is cut and formatted;
        // a short line leaves its last columns blank.
        Relatorio r;
        r.colunas = {{"A", 0, 0, {}}, {"B", 0, 0, {}}, {"C", 0, 0, {}}, {"D", 0, 0, {}}};
        r.colunas[1].exibe = [](QStringView v) { return QStringLiteral("<%1>").arg(v); };
        r.linhas.inclui({QStringLiteral("ABCDEFG"), QStringLiteral("x")});
        cfg.gRetrato = true;
        // Unlike the list form, the report's own column 0 prints in the first width; "x" shows as
        // "<x>" in 5, and the missing fourth cell is formatted from empty into "    " plus a
        // blank.
        QCOMPARE(MolduraRelatorio(cfg).textoLinha(r, 0), QString(9, ' ') + "ABC " + "<x>   " + " " + "     ");
        // Column titles are cut and formatted like cells, so "D" is right-aligned by "@@@@".
        QCOMPARE(MolduraRelatorio(cfg).textoTitulos(r), QString(9, ' ') + "A   " + "B     " + " " + "   D ");
    }

    void cabecalho_data()
    {
        QTest::addColumn<bool>("retrato");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("brancos");
        // The blanks match (60 − length) / 2 in portrait with halves rounded to even, 21 → 19.5 →
        // 20 and 23 → 18.5 → 18, and (100 − 30) / 2 = 35 in landscape.
        QTest::newRow("20") << true << 20 << 20;
        QTest::newRow("21 meio vai ao par") << true << 21 << 20;
        QTest::newRow("23 meio vai ao par") << true << 23 << 18;
        QTest::newRow("paisagem 30") << false << 30 << 35;
    }
    void cabecalho()
    {
        QFETCH(bool, retrato);
        QFETCH(int, tamanho);
        QFETCH(int, brancos);
        ConfiguracaoRelatorio cfg;
        cfg.gRetrato = retrato;
        const QString titulo(tamanho, 'T');
        QCOMPARE(MolduraRelatorio(cfg).tituloCentrado(titulo), QString(brancos, ' ') + titulo);
        // Page numbers are zero-padded to two digits; from 100 up they print in full.
        QCOMPARE(MolduraRelatorio::linhaPagina(3, 12), QStringLiteral("Pág.: 03 de 12"));
        QCOMPARE(MolduraRelatorio::linhaPagina(100, 120), QStringLiteral("Pág.: 100 de 120"));
    }

    void imprimePaginas_data()
    {
        QTest::addColumn<bool>("retrato");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("paginas");
        QTest::newRow("retrato 0") << true << 0 << 1;
        QTest::newRow("retrato 38") << true << 38 << 1;
        QTest::newRow("retrato 39") << true << 39 << 2;
        QTest::newRow("paisagem 24") << false << 24 << 1;
        QTest::newRow("paisagem 25") << false << 25 << 2;
    }
    void imprimePaginas()
    {
        QFETCH(bool, retrato);
        QFETCH(int, linhas);
        QFETCH(int, paginas);
        Ambiente amb;
        const ConfiguracaoRelatorio cfg = configura(retrato);
        const Relatorio r = grade(linhas);
        QVERIFY(ImprimeRelatorio(conteudo(r, cfg)));
        // A print that succeeds ends with exactly one informational message.
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Final de Impressão!")});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);

        const QStringList pdf = PaginasPdf(amb.pastaPdf());
        QCOMPARE(pdf.size(), paginas);
        const int porPagina = retrato ? 38 : 24;
        const QString margem(retrato ? 9 : 2, ' ');
        // Number of the next data row expected, carried across pages so each page must continue
        // where the previous one ended.
        int proxima = 1;
        for (int p = 0; p < paginas; ++p) {
            const QString pagina = pdf[p];
            QVERIFY(pagina.contains(
                QStringLiteral("Pág.: %1 de %2").arg(p + 1, 2, 10, QChar('0')).arg(paginas, 2, 10, QChar('0'))));
            QVERIFY(pagina.contains(QStringLiteral("COBRANÇA TALVO")));
            QVERIFY(pagina.contains(QStringLiteral("Relação de Teste")));
            QVERIFY(pagina.contains(QStringLiteral("12/12/2026")));
            QVERIFY(pagina.contains(QStringLiteral("10:30:00")));
            // The column-title line heads every page, then its data lines in order.
            const QStringList l = linhasNaoVazias(pagina);
            // Code in 6 plus a blank, "Nome" in 12 plus a blank and "Valor" right-aligned in 8,
            // hence 12 blanks between Nome and Valor.
            const int titulos = l.indexOf(QRegularExpression(QStringLiteral("^\\s*Código Nome            Valor$")));
            QVERIFY2(titulos >= 0, qPrintable(pagina));
            // Portrait with 39 lines: page 1 holds min(38, 39) = 38 rows and page 2 min(38, 39 −
            // 38) = 1.
            const int nestaPagina = std::min(porPagina, linhas - (proxima - 1));
            // No non-blank line may follow a page's data lines.
            QCOMPARE(l.size() - titulos - 1, nestaPagina);
            for (int i = 0; i < nestaPagina; ++i, ++proxima) {
                // code in 6 + 1, name in 12 + 1, amount right-aligned in 8
                const QString esperado = QStringLiteral("%1%2%3")
                                             .arg(QStringLiteral("C%1").arg(proxima, 4, 10, QChar('0')), -7)
                                             .arg(QStringLiteral("Nome %1").arg(proxima), -13)
                                             .arg(QString::number(proxima * 7), 8);
                // Trimmed because the page margin's blanks lead each line; inside, the spacing
                // must match exactly.
                QCOMPARE(l[titulos + 1 + i].trimmed(), esperado);
            }
        }
        // Every data row was printed once, none left over or repeated.
        QCOMPARE(proxima, linhas + 1);
    }

    void subTitulos()
    {
        Ambiente amb;
        ConfiguracaoRelatorio cfg = configura(false, true);
        cfg.gSubTitulo1 = QStringLiteral("000123 - CEDENTE DE TESTE");
        cfg.gSubTitulo2 = QStringLiteral("Período: 01/12/2026  até  12/12/2026");
        const Relatorio r = grade(2);
        QVERIFY(ImprimeRelatorio(conteudo(r, cfg)));
        const QStringList pdf = PaginasPdf(amb.pastaPdf());
        QCOMPARE(pdf.size(), 1);
        const QStringList l = linhasNaoVazias(pdf[0]);
        // Both subtitles share one line, and the column-title line comes right after it.
        const int i = l.indexOf(QRegularExpression(
            QStringLiteral(".*000123 - CEDENTE DE TESTE\\s+Período: 01/12/2026  até  12/12/2026.*")));
        QVERIFY2(i >= 0, qPrintable(pdf[0]));
        QVERIFY(l[i + 1].contains(QStringLiteral("Código")));
    }
};

QTEST_MAIN(TstMolduraRelatorio)
#include "tst_moldurarelatorio.moc"
