// The boleto library Quillet: found and loaded as the program does, and one
// boleto page printed to PDF and read back as a reader would.
#include "CarregaQuillet.h"
#include "ImprimeBoleto.h"
#include "shared/CodigoBarras.h"
#include "shared/Validacao.h"
#include "support/AmbienteNucleo.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using praxo::quillet::ArgumentosBoleto;
using praxo::quillet::ImprimeBoleto;

namespace {

// The bar code of the fixture's title (1.234,50 due 15/01/2027, nosso número 123
// of cedente 567890, registered) and its linha digitável, built from it.
const QString kCodigo = praxo::MontaCodigoBarras(QStringLiteral("000000000000123"), QStringLiteral("0000123450"),
                                                 QStringLiteral("567890"),
                                                 praxo::FatorVencimento(QDate(2027, 1, 15)), 2, 0);
// Derived from kCodigo rather than written out, so the receipt text and the bars always describe
// the same title; codigoDeBarrasLegivel checks its fields against the code read back from the
// page.
const QString kLinha = praxo::LinhaDigitavel(kCodigo);
constexpr double kMargem = 5; // the page's printable area starts 5 mm in

// The baseline arguments every test starts from and then changes. pCodBarra carries the bare
// digits and pCodBarraNum the linha. pValorDocto is a number here, while variacoes and
// falhaNaoDeixaPagina put text into it.
ArgumentosBoleto argumentos()
{
    return {
        .pNomeCedente = QStringLiteral("MERCEARIA BOA ESPERANCA LTDA"),
        .pCodCedente = QStringLiteral("1234/5678901"),
        .pCNPJCedente = QStringLiteral("12.345.678/0001-95"),
        .pNossoNumero = QStringLiteral("00000000000000123"),
        .pNroDocto = QStringLiteral("DOC-4711"),
        .pEspecieDocto = QStringLiteral("DM"),
        .pCodBarraNum = kLinha,
        .pVencimento = QStringLiteral("15/01/2027"),
        .pValorDocto = 1234.5,
        .pCarteira = QStringLiteral("01"),
        .pAceite = QStringLiteral("NÃO"),
        .pDtDocto = QStringLiteral("01/12/2026"),
        .pDtProdess = QStringLiteral("12/12/2026"),
        .pMoeda = QStringLiteral("R$"),
        .pNomeSacado = QStringLiteral("JOSEFINA PAGADORA"),
        .pCNPJSacado = QStringLiteral("123.456.789-09"),
        .pEndSacado = QStringLiteral("Rua das Acacias, 15 - Centro"),
        .pMunSacado = QStringLiteral("Campinas"),
        .pUFSacado = QStringLiteral("SP"),
        .pCEPSacado = QStringLiteral("13010-000"),
        .pNomeSacador = QStringLiteral("AVALISTA GARANTIDOR"),
        .pCPFSacador = QStringLiteral("987.654.321-00"),
        .pTextoRecibo = QStringLiteral("RECIBO1 primeira|RECIBO2 segunda|RECIBO3 terceira"),
        .pTextoFichaCompens = QStringLiteral("FICHA1 nao receber apos vencimento|"),
        .pLocalPagto = QStringLiteral("pagável em qualquer banco"),
        .pQuantidade = QString(),
        .pCodBarra = kCodigo,
        // 28 to 33 left out: their defaults.
        .pEndCedente = QStringLiteral("Av. Brasil 100"),
        .pBairroCedente = QStringLiteral("Jardim"),
        .pMunCedente = QStringLiteral("Santos"),
        .pUFCedente = QStringLiteral("SP"),
        .pCEPCedente = QStringLiteral("11010000"),
    };
}

// The header box as the program passes it.
ArgumentosBoleto argumentosComCabecalho()
{
    // Only imprimeUmaPagina uses these three fields; the "padrao" case of variacoes depends on
    // argumentos() leaving them unset so that the built-in header is printed.
    ArgumentosBoleto a = argumentos();
    a.pDisque0800 = QStringLiteral("0800 111 2222");
    a.pDisqueOuvidoria = QStringLiteral("0800 333 4444");
    a.pSite = QStringLiteral("www.talvo.example");
    return a;
}

// The program folder of the build, whose plugins folder holds Quillet.
QString pastaProgramaBuild()
{
    // absolutePath drops the last path component, so the result is the folder that contains
    // whatever the variable names.
    return QFileInfo(qEnvironmentVariable("PRAXO_TEST_PLUGINS")).absolutePath();
}

ImprimeBoleto *controle()
{
    // PRAXO_HOME must be set before loading, because it decides where the loader looks. The error
    // text is thrown away: a failed load, or an object that is not an ImprimeBoleto, reaches the
    // caller only as a null pointer, and every test checks for that with QVERIFY(boleto).
    qputenv("PRAXO_HOME", pastaProgramaBuild().toUtf8());
    QString erro;
    return qobject_cast<ImprimeBoleto *>(praxo::CarregaQuillet(&erro));
}

QString executa(const QString &programa, const QStringList &argumentos)
{
    // Only stdout is kept and the exit code is not checked. A timeout after 60 s or a crash
    // returns a marker text instead, so the checks that follow fail rather than hang.
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<%1 falhou>").arg(programa);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfs(const praxo::teste::AmbienteNucleo &amb)
{
    // Sorting by name keeps the list comparisons stable, for example Boleto-001.pdf before
    // Boleto-002.pdf.
    return QDir(amb.pastaPdf()).entryList(QDir::Files, QDir::Name);
}

using Palavra = praxo::teste::PalavraPdf;
QList<Palavra> palavras(const QString &pdf) { return praxo::teste::PalavrasPdf(pdf); }

// The first word with that text at or below y (mm of the printable area).
std::optional<Palavra> palavra(const QList<Palavra> &lista, const QString &texto, double abaixoDe = 0)
{
    for (const Palavra &p : lista)
        if (p.texto == texto && p.yMin >= abaixoDe + kMargem - 1)
            return p;
    return std::nullopt;
}

} // namespace

// Each slot creates its own AmbienteNucleo, and each one expects its PDF folder to start empty and
// its jobs to be numbered from 001.
class TstQuillet : public QObject {
    Q_OBJECT

private slots:
    void carregaDaPastaDoPrograma();
    void pluginAusente();
    void imprimeUmaPagina();
    void codigoDeBarrasLegivel();
    void variacoes_data();
    void variacoes();
    void falhaNaoDeixaPagina_data();
    void falhaNaoDeixaPagina();
    void logotipo();
    void vencimentoCabeNaCaixa();
};

void TstQuillet::carregaDaPastaDoPrograma()
{
    praxo::teste::AmbienteNucleo amb;
    qputenv("PRAXO_HOME", pastaProgramaBuild().toUtf8());
    QString erro;
    QObject *objeto = praxo::CarregaQuillet(&erro);
    QVERIFY2(objeto, qPrintable(erro));
    QVERIFY(qobject_cast<ImprimeBoleto *>(objeto));
    // Right after loading, the logo property is empty, which means the built-in logo.
    QCOMPARE(objeto->property("sDirImgLogo").toString(), QString());

    // The plugin is named without its platform suffix, which QPluginLoader adds when it resolves
    // the file. Only its embedded metadata is read here.
    QPluginLoader carregador(QDir(praxo::PastaPluginsQuillet()).filePath(QStringLiteral("Quillet")));
    const QJsonObject meta = carregador.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("Quillet.ImprimeBoleto"));
    const QJsonObject dados = meta.value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(dados.value(QStringLiteral("ProgID")).toString(), QStringLiteral("Quillet.ImprimeBoleto"));
    QCOMPARE(dados.value(QStringLiteral("Versao")).toString(), QStringLiteral("1.04.0001"));
}

void TstQuillet::pluginAusente()
{
    praxo::teste::AmbienteNucleo amb; // a program folder without plugins
    QString erro;
    // No PRAXO_HOME is set in this test; the error must name the plugins folder of this
    // environment, which is where the loader looked.
    QVERIFY(!praxo::CarregaQuillet(&erro));
    QVERIFY2(erro.contains(QStringLiteral("A biblioteca de impressão de boletos (Quillet.ImprimeBoleto) não foi "
                                          "encontrada na pasta")),
             qPrintable(erro));
    QVERIFY(erro.contains(QDir::toNativeSeparators(amb.arquivo(QStringLiteral("plugins")))));
}

void TstQuillet::imprimeUmaPagina()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    QString erro;
    QVERIFY2(boleto->Boleto(argumentosComCabecalho(), &erro), qPrintable(erro));
    // One call, one job, and the numbering of a fresh folder begins at 001.
    QCOMPARE(pdfs(amb), QStringList{QStringLiteral("Boleto-001.pdf")});
    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));
    // pdfinfo reports the page count as "Pages:" followed by blanks and the number.
    QVERIFY(executa(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    // -layout keeps each printed row on one text line, and "-" sends the text to stdout.
    const QString texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The address is expected joined with " - " from three fields ("Av. Brasil 100 - Jardim -
    // Santos"). The place of payment is passed in small letters but expected in capitals. Of the
    // receipt lines, only the last one is checked here.
    for (const char *esperado :
         {"RECLAMAÇÕES E SUGESTÕES", "DISQUE TALVO", "0800 111 2222", "0800 333 4444", "www.talvo.example",
          "Recibo do Sacado", "Ficha de Compensação", "907-0",
          "MERCEARIA BOA ESPERANCA LTDA", "12.345.678/0001-95", "1234/5678901",
          "Av. Brasil 100 - Jardim - Santos", "11010000", "DOC-4711", "00000000000000123",
          "Rua das Acacias, 15 - Centro - Campinas", "13010-000", "AVALISTA GARANTIDOR", "987.654.321-00",
          "RECIBO3 terceira", "FICHA1 nao receber apos vencimento", "PAGÁVEL EM QUALQUER BANCO",
          "1.234,50",
          "Esta quitação só terá validade após pagamento do cheque pelo Banco Sacado.",
          "Instruções (Texto de Responsabilidade do Cedente):"}) {
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    }
    // The linha as passed (the text of the page does not keep the count of blanks).
    QVERIFY2(texto.simplified().contains(kLinha.simplified()), qPrintable(kLinha));
    // No pNomeSist is passed, so the page carries no second-copy stamp; the "segunda via" case of
    // variacoes shows the stamp when it is passed.
    QVERIFY(!texto.contains(QStringLiteral("2ª VIA")));

    const QList<Palavra> lista = palavras(pdf);
    // Left-aligned texts start at their x; texts are placed by their top.
    const auto cedente = palavra(lista, QStringLiteral("MERCEARIA"));
    QVERIFY(cedente);
    // The cedente name is expected to start at x 3 and its top at y 21.5 of the printable area,
    // within 0.3 and 0.6 mm.
    QVERIFY(qAbs(cedente->xMin - (kMargem + 3)) < 0.3);
    QVERIFY(qAbs(cedente->yMin - (kMargem + 21.5)) < 0.6);
    // "Direita": the due date, the cedente code, the nosso número and the value
    // of the ficha end at 191 mm.
    for (const QString &direita : {QStringLiteral("15/01/2027"), QStringLiteral("1234/5678901"),
                                   QStringLiteral("00000000000000123"), QStringLiteral("1.234,50")}) {
        // 195 selects the ficha copy. Each of these texts must end at 191 mm, which shows it was
        // printed right-aligned.
        const auto p = palavra(lista, direita, 195);
        QVERIFY2(p, qPrintable(direita));
        QVERIFY2(qAbs(p->xMax - (kMargem + 191)) < 0.3, qPrintable(QStringLiteral("%1 termina em %2 mm")
                                                                      .arg(direita)
                                                                      .arg(p->xMax - kMargem)));
    }
    // The receipt's due date and value, in their boxes of the row at 161.5.
    for (const auto &[texto, x] : {std::pair{QStringLiteral("15/01/2027"), 71.0}, std::pair{QStringLiteral("1.234,50"), 92.0}}) {
        // Unlike palavra, this loop asks for an exact row (y 161.5 ± 0.6) and keeps the last match
        // on it, not the first.
        std::optional<Palavra> p;
        for (const Palavra &q : lista)
            if (q.texto == texto && qAbs(q.yMin - (kMargem + 161.5)) < 0.6)
                p = q;
        QVERIFY2(p, qPrintable(texto));
        QVERIFY2(qAbs(p->xMin - (kMargem + x)) < 0.3,
                 qPrintable(QStringLiteral("%1 começa em %2 mm").arg(texto).arg(p->xMin - kMargem)));
    }
    // The cut line: hyphens from x 1 to the right edge of the printable area.
    QList<Palavra> tracos;
    // The cut line lies at y 174 ± 1 mm. first() and last() are then taken as its leftmost and
    // rightmost hyphens.
    for (const Palavra &p : lista)
        if (p.texto == QLatin1String("-") && qAbs(p.yMin - (kMargem + 174)) < 1)
            tracos << p;
    QVERIFY(tracos.size() > 80);
    QVERIFY(qAbs(tracos.first().xMin - (kMargem + 1)) < 0.3);
    // The line must run past x 195 but not beyond 210 − 5 = 205 mm of the page.
    QVERIFY(tracos.last().xMax > kMargem + 195 && tracos.last().xMax <= 210 - kMargem);
    // The receipt lines, 3 mm apart from y 68.5.
    for (int i = 0; i < 3; ++i) {
        const auto p = palavra(lista, QStringLiteral("RECIBO%1").arg(i + 1));
        QVERIFY(p);
        QVERIFY(qAbs(p->yMin - (kMargem + 68.5 + 3 * i)) < 0.6);
    }
}

void TstQuillet::codigoDeBarrasLegivel()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    QString erro;
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    // The same arguments twice must give two separate PDF files; the second one is examined below.
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    // Two calls, two jobs.
    QCOMPARE(pdfs(amb), (QStringList{QStringLiteral("Boleto-001.pdf"), QStringLiteral("Boleto-002.pdf")}));

    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-002.pdf"));
    const QString raiz = amb.arquivo(QStringLiteral("pagina"));
    // The page is rasterised at 300 dpi in gray, and -singlefile names the image raiz + ".png"
    // with no page-number suffix.
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                          QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, raiz});
    QVERIFY(QFileInfo::exists(raiz + QStringLiteral(".png")));
    // --raw prints only the decoded data and -q drops the summary, so the output can be compared
    // with kCodigo after trimming.
    const QString lido = executa(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                               raiz + QStringLiteral(".png")});
    QCOMPARE(lido.trimmed(), kCodigo);

    // The printed linha digitável belongs to the bar code read from the page,
    // digit for digit, its check digits included.
    const QString b = lido.trimmed();
    const QString textoPagina = executa(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The linha has three dotted fields of 5+5, 5+6 and 5+6 digits, then a single digit and a
    // group of 14.
    static const QRegularExpression reLinha(
        QStringLiteral(R"((\d{5})\.(\d{5})\s+(\d{5})\.(\d{6})\s+(\d{5})\.(\d{6})\s+(\d)\s+(\d{14}|000)\b)"));
    const auto m = reLinha.match(textoPagina);
    QVERIFY2(m.hasMatch(), qPrintable(textoPagina));
    const QString campo1 = m.captured(1) + m.captured(2), campo2 = m.captured(3) + m.captured(4),
                  campo3 = m.captured(5) + m.captured(6);
    // Dereferences the result without a check; the fixture's digits are expected always to give a
    // check digit.
    const auto dv10 = [](const QString &digitos) { return QString::number(*praxo::CalculaModulo10(digitos)); };
    // Field 1 is code positions 0–3 plus 19–23, followed by its modulo-10 digit. Fields 2 and 3
    // are positions 24–33 and 34–43, each followed by its own modulo-10 digit.
    QCOMPARE(campo1.left(9), b.mid(0, 4) + b.mid(19, 5));
    QCOMPARE(campo1.right(1), dv10(campo1.left(9)));
    QCOMPARE(campo2.left(10), b.mid(24, 10));
    QCOMPARE(campo2.right(1), dv10(campo2.left(10)));
    QCOMPARE(campo3.left(10), b.mid(34, 10));
    QCOMPARE(campo3.right(1), dv10(campo3.left(10)));
    QCOMPARE(m.captured(7), b.mid(4, 1));
    // The single digit of the linha is position 4 of the code. It must equal the modulo-11 check
    // of the code with position 4 left out, with a result of 0 shown as 1.
    const int dvGeral = *praxo::CalculaModulo11(b.left(4) + b.mid(5));
    QCOMPARE(m.captured(7), QString::number(dvGeral == 0 ? 1 : dvGeral));
    // The group of 14 digits is code positions 5–18.
    QCOMPARE(m.captured(8), b.mid(5, 14));

    // The bars: 13 mm high from 270.5 mm (under the rule at 270), starting 1 mm
    // from the left of the printable area.
    const QImage pagina(raiz + QStringLiteral(".png"));
    // 300 / 25.4 ≈ 11.81 pixels per mm.
    const double pxPorMm = 300 / 25.4;
    // The middle of a first bar taken as 0.33 mm wide: (5 + 1 + 0.165) × 11.81 ≈ 72.8, so column
    // 72.
    const int coluna = int((kMargem + 1 + 0.33 / 2) * pxPorMm);
    // The pixel 0.2 mm left of the bars, at y 277, must be light, which shows the bars do not
    // start earlier.
    QVERIFY(qGray(pagina.pixel(int((kMargem + 1 - 0.2) * pxPorMm), int((kMargem + 277) * pxPorMm))) > 128);
    int topo = -1, fundo = -1;
    // The scan starts just below the rule at 270 and runs to the bottom of the page. topo is the
    // first dark pixel and fundo is one past the last, so any dark pixel further down this column
    // would also move fundo.
    for (int y = int((kMargem + 270.3) * pxPorMm); y < pagina.height(); ++y) {
        if (qGray(pagina.pixel(coluna, y)) < 128) {
            if (topo < 0)
                topo = y;
            fundo = y + 1;
        }
    }
    QVERIFY(qAbs(topo / pxPorMm - (kMargem + 270.5)) < 0.2);
    // Top at 270.5 and bottom at 283.5 give the 13 mm of height, each within 0.2 mm.
    QVERIFY(qAbs(fundo / pxPorMm - (kMargem + 283.5)) < 0.2);
}

// A due text longer than the receipt's due box ("Contra Apresentação") is printed
// smaller, inside the box: it ends before the line at x 90 where the value box begins.
void TstQuillet::vencimentoCabeNaCaixa()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    ArgumentosBoleto a = argumentos();
    a.pVencimento = QStringLiteral("Contra Apresentação");
    QString erro;
    QVERIFY2(boleto->Boleto(a, &erro), qPrintable(erro));
    const QList<Palavra> lista = palavras(QDir(amb.pastaPdf()).filePath(pdfs(amb).first()));
    QList<Palavra> recibo;
    // All words on the receipt's due row (±0.8 mm) left of x 90, taken in list order.
    for (const Palavra &p : lista)
        if (qAbs(p.yMin - (kMargem + 161.5)) < 0.8 && p.xMin < kMargem + 90)
            recibo << p;
    QStringList textos;
    for (const Palavra &p : recibo)
        textos << p.texto;
    // "Contra Apresentação" is 19 characters long, so the joined row must end with exactly this
    // text.
    QCOMPARE(textos.join(u' ').right(19), QStringLiteral("Contra Apresentação"));
    // The word before the last one ("Contra") must still start at x 71, where the box begins; this
    // check needs at least two words in the row.
    QVERIFY(qAbs(recibo.at(recibo.size() - 2).xMin - (kMargem + 71)) < 0.3);
    QVERIFY2(recibo.last().xMax < kMargem + 90, qPrintable(QStringLiteral("termina em %1 mm").arg(recibo.last().xMax - kMargem)));
    // The ficha's due box has room for it at the normal size, right-aligned at 191.
    const auto ficha = palavra(lista, QStringLiteral("Apresentação"), 195);
    QVERIFY(ficha);
    QVERIFY(qAbs(ficha->xMax - (kMargem + 191)) < 0.3);
}

void TstQuillet::variacoes_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // Each row gives a case name that variacoes turns into changed arguments, plus texts that must
    // be found and texts that must not be found in the page text.
    QTest::newRow("33 argumentos: sem endereço do cedente")
        << "sem endereco" << QStringList{"Endereço do cedente", "Rua das Acacias"}
        << QStringList{"Av. Brasil", "11010000"};
    QTest::newRow("moeda US$: sem valor") << "US$" << QStringList{"US$", "15/01/2027"} << QStringList{"1.234,50"};
    // "R$" in the baseline prints the value while "r$" does not, so the currency is expected to be
    // matched by case.
    QTest::newRow("moeda r$ minúsculo: sem valor") << "r$" << QStringList{"15/01/2027"} << QStringList{"1.234,50"};
    // The value 1234.5 is expected with five decimal places: "1.234,50000".
    QTest::newRow("UFIR com cinco casas") << "UFIR" << QStringList{"UFIR", "1.234,50000"} << QStringList{};
    QTest::newRow("segunda via") << "Duplivo" << QStringList{"2ª VIA", "MSG1 linha", "MSG2 linha"}
                                 << QStringList{};
    // variacoes sets the same arguments for "Duplivo" and "duplivo", so only the library's
    // handling of the name's case can tell these two rows apart.
    QTest::newRow("duplivo minúsculo: sem carimbo") << "duplivo" << QStringList{} << QStringList{"2ª VIA", "MSG1"};
    // The value is passed as the text "9876,54" and must be printed grouped, as "9.876,54".
    QTest::newRow("valor em texto") << "texto" << QStringList{"9.876,54"} << QStringList{};
    QTest::newRow("31 a 33 omitidos: cabeçalho padrão") << "padrao" << QStringList{"0800 907 0907", "0800 907 0900", "www.talvo.com.br"}
                                      << QStringList{"0800 111 2222"};
    // The label of the instructions stays on the page while the lines from both texts disappear.
    QTest::newRow("instruções vazias") << "vazias" << QStringList{"Instruções"}
                                       << QStringList{"RECIBO1", "FICHA1"};
}

void TstQuillet::variacoes()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);

    ArgumentosBoleto a = argumentos();
    if (caso == QLatin1String("sem endereco"))
        a.pEndCedente = a.pBairroCedente = a.pMunCedente = a.pUFCedente = a.pCEPCedente = std::nullopt;
    else if (caso == QLatin1String("US$") || caso == QLatin1String("r$") || caso == QLatin1String("UFIR"))
        a.pMoeda = caso;
    else if (caso.compare(QLatin1String("Duplivo"), Qt::CaseInsensitive) == 0) {
        a.pNomeSist = caso;
        a.pMensagemSist = QStringLiteral("MSG1 linha|MSG2 linha");
    } else if (caso == QLatin1String("texto"))
        a.pValorDocto = QStringLiteral("9876,54");
    else if (caso == QLatin1String("vazias"))
        a.pTextoRecibo = a.pTextoFichaCompens = QString();

    QString erro;
    QVERIFY2(boleto->Boleto(a, &erro), qPrintable(erro));
    // Exactly one file per successful call.
    QCOMPARE(pdfs(amb).size(), 1);
    const QString pdf = QDir(amb.pastaPdf()).filePath(pdfs(amb).first());
    const QString texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString &p : presentes)
        QVERIFY2(texto.contains(p), qPrintable(p));
    for (const QString &p : ausentes)
        QVERIFY2(!texto.contains(p), qPrintable(p));

    if (caso == QLatin1String("UFIR")) {
        // Receipt from x 92, ficha from x 80 (the quantity box); the value box stays empty.
        const QList<Palavra> lista = palavras(pdf);
        const auto recibo = palavra(lista, QStringLiteral("1.234,50000"));
        const auto ficha = palavra(lista, QStringLiteral("1.234,50000"), 195);
        QVERIFY(recibo && ficha);
        // In the UFIR case the receipt prints the value at x 92, while the ficha prints it at x
        // 80.
        QVERIFY(qAbs(recibo->xMin - (kMargem + 92)) < 0.3);
        QVERIFY(qAbs(ficha->xMin - (kMargem + 80)) < 0.3);
    }
}

void TstQuillet::falhaNaoDeixaPagina_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código ímpar") << "impar" << "número par de dígitos";
    QTest::newRow("código com letra") << "letra" << "só são aceitos dígitos";
    QTest::newRow("logotipo ilegível") << "logo" << "Não foi possível ler a imagem do logotipo";
    QTest::newRow("valor não numérico") << "valor" << "O valor do documento \"doze\" não é um número.";
    QTest::newRow("argumento sem texto") << "lista" << "O argumento pNomeSacado do boleto não pode ser convertido";
}

// A refused page is reported and leaves no job and no file behind.
void TstQuillet::falhaNaoDeixaPagina()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);

    ArgumentosBoleto a = argumentos();
    // kCodigo minus its last character, which leaves an odd number of digits.
    if (caso == QLatin1String("impar"))
        a.pCodBarra = kCodigo.left(43);
    else if (caso == QLatin1String("letra"))
        a.pCodBarra = kCodigo.left(42) + QStringLiteral("X1");
    else if (caso == QLatin1String("logo"))
        a.pDirImgLogo = amb.arquivo(QStringLiteral("nao-existe.bmp"));
    else if (caso == QLatin1String("valor"))
        a.pValorDocto = QStringLiteral("doze");
    else if (caso == QLatin1String("lista"))
        a.pNomeSacado = QVariantList{1, 2};

    QString erro;
    QVERIFY(!boleto->Boleto(a, &erro));
    QVERIFY2(erro.contains(mensagem), qPrintable(erro));
    // The refused call must not leave a PDF behind, not even an empty one.
    QCOMPARE(pdfs(amb), QStringList());
    // Outside a page Imprime has nowhere to print.
    QVERIFY(!boleto->Imprime(QStringLiteral("x"), 10, 10, QStringLiteral("Direita")));
}

// A chosen logo file is kept in sDirImgLogo; an empty argument gives the
// built-in logo back, whatever the property held before.
void TstQuillet::logotipo()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    const QString arquivo = amb.arquivo(QStringLiteral("logo.png"));
    QImage logo(96, 48, QImage::Format_RGB32); // 25.4 x 12.7 mm
    logo.fill(Qt::red);
    // The test relies on saving the image succeeding; otherwise the file given as the logo would
    // not exist.
    QVERIFY(logo.save(arquivo));

    ArgumentosBoleto a = argumentos();
    a.pDirImgLogo = arquivo;
    QString erro;
    QVERIFY2(boleto->Boleto(a, &erro), qPrintable(erro));
    QCOMPARE(boleto->sDirImgLogo(), arquivo);

    // The picture lies at (1, 4) mm at its natural size.
    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));
    const QString raiz = amb.arquivo(QStringLiteral("logo"));
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                          QStringLiteral("-png"), pdf, raiz});
    const QImage pagina(raiz + QStringLiteral(".png")); // 10 pixels per mm
    // True when the pixel at (x, y) mm of the printable area is strongly red.
    auto vermelho = [&](double x, double y) {
        const QColor c = pagina.pixelColor(int((kMargem + x) * 10), int((kMargem + y) * 10));
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // The points lie just inside the image's corners: the image spans from (1, 4) to (26.4, 16.7)
    // mm.
    QVERIFY(vermelho(1.3, 4.3) && vermelho(26.1, 16.4));
    // The points lie just outside the image: to its left, to its right, and below it.
    QVERIFY(!vermelho(0.7, 4.3) && !vermelho(26.7, 10) && !vermelho(10, 17));

    boleto->setSDirImgLogo(arquivo);
    // argumentos() leaves pDirImgLogo out, which counts as an empty argument and clears the
    // property set just before.
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    QCOMPARE(boleto->sDirImgLogo(), QString());
}

QTEST_MAIN(TstQuillet)
#include "tst_quillet.moc"
