// The boleto library Quillet: found and loaded as the program does, and one
// boleto page printed to PDF and read back as a reader would.
#include "comum/CodigoBarras.h"
#include "comum/Validacao.h"
#include "quillet/CarregaQuillet.h"
#include "quillet/ImprimeBoleto.h"
#include "support/AmbienteNucleo.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QtTest>

using praxo::quillet::ArgumentosBoleto;
using praxo::quillet::ImprimeBoleto;
using praxo::teste::SaidaDoPrograma;

namespace {

// The bar code of the fixture's title (1.234,50 due 15/01/2027, nosso número 123
// of cedente 567890, registered) and its linha digitável, built from it.
const QString kCodigo =
    praxo::MontaCodigoBarras(QStringLiteral("000000000000123"), QStringLiteral("0000123450"), QStringLiteral("567890"),
                             praxo::FatorVencimento(QDate(2027, 1, 15)), 2, 0);
const QString kLinha = praxo::LinhaDigitavel(kCodigo);
constexpr double kMargem = 5; // the page's printable area starts 5 mm in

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
        .pValorDocto = praxo::Centavos(123450),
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
    ArgumentosBoleto a = argumentos();
    a.pDisque0800 = QStringLiteral("0800 111 2222");
    a.pDisqueOuvidoria = QStringLiteral("0800 333 4444");
    a.pSite = QStringLiteral("www.talvo.example");
    return a;
}

// The program folder of the build, whose plugins folder holds Quillet.
QString pastaProgramaBuild() { return QFileInfo(qEnvironmentVariable("PRAXO_TEST_PLUGINS")).absolutePath(); }

ImprimeBoleto *controle()
{
    qputenv("PRAXO_HOME", pastaProgramaBuild().toUtf8());
    QString erro;
    return qobject_cast<ImprimeBoleto *>(praxo::quillet::CarregaQuillet(&erro));
}

QStringList pdfs(const praxo::teste::AmbienteNucleo &amb)
{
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

// The whole page of argumentosComCabecalho(), text by text, as the boleto's layout
// places it: x and y in millimetres of the printable area, the size in points,
// bold or not. A text is placed by its top; "Esquerda" starts at x, "Direita" ends
// at x (191), "Centro" is centred in the box from x that is `largura` wide. The cut
// line is hyphens at size 10 from x 1 across to the right edge of the printable area.
enum class Alinha { Esquerda, Direita, Centro, Corte };
struct TextoDaPagina {
    const char *texto; // UTF-8; the reader splits it at its blanks
    double x, y, corpo;
    bool negrito;
    Alinha alinha = Alinha::Esquerda;
    double largura = 0;
};

constexpr TextoDaPagina kPagina[] = {
    // Labels of the frame, "Arial Narrow" 7.5, and the bank's code at 15.
    {"RECLAMAÇÕES E SUGESTÕES", 143, 4.4, 7.5, true, Alinha::Centro, 52},
    {"DISQUE TALVO", 143, 7.6, 7.5, true, Alinha::Centro, 26},
    {"OUVIDORIA", 143, 10.8, 7.5, true, Alinha::Centro, 26},
    {"Cedente", 3, 18.4, 7.5, false},
    {"CPF/CNPJ", 123, 18.4, 7.5, false},
    {"Agência / Código do Cedente", 160, 18.4, 7.5, false},
    {"Endereço do cedente", 3, 25.4, 7.5, false},
    {"UF", 150, 25.4, 7.5, false},
    {"CEP", 160, 25.4, 7.5, false},
    {"Data do documento", 3, 32.9, 7.5, false},
    {"Nº do documento", 35, 32.9, 7.5, false},
    {"Espécie documento", 70, 32.9, 7.5, false},
    {"Carteira", 110, 32.9, 7.5, false},
    {"Data do processamento", 123, 32.9, 7.5, false},
    {"Nosso Número", 160, 32.9, 7.5, false},
    {"Sacado", 3, 40.4, 7.5, false},
    {"CPF/CNPJ", 160, 40.4, 7.5, false},
    {"Endereço do sacado", 3, 47.4, 7.5, false},
    {"UF", 150, 47.4, 7.5, false},
    {"CEP", 160, 47.4, 7.5, false},
    {"Sacador/avalista", 3, 54.9, 7.5, false},
    {"CPF/CNPJ", 160, 54.9, 7.5, false},
    {"Moeda", 3, 158.4, 7.5, false},
    {"Quantidade", 17, 158.4, 7.5, false},
    {"Valor", 37, 158.4, 7.5, false},
    {"Vencimento", 71, 158.4, 7.5, true},
    {"Valor do Documento", 92, 158.4, 7.5, true},
    {"Autenticação Mecânica -", 148, 158.4, 7.5, false},
    {"Recibo do Sacado", 173, 158.4, 7.5, true},
    {"Recebimento através do cheque n.", 1.5, 167, 7.5, false},
    {"do Banco", 54, 167, 7.5, false},
    {".", 78, 167, 7.5, false},
    {"Esta quitação só terá validade após pagamento do cheque pelo Banco Sacado.", 1.5, 171, 7.5, false},
    {"-", 1, 174, 10, false, Alinha::Corte},
    {"907-0", 43.5, 187.5, 15, true},
    {"Local de pagamento", 1, 195.4, 7.5, false},
    {"Vencimento", 142, 195.4, 7.5, true},
    {"Cedente", 1, 202.1, 7.5, false},
    {"CPF/CNPJ", 104, 202.1, 7.5, false},
    {"Agência / Código do Cedente", 142, 202.1, 7.5, false},
    {"Data do documento", 1, 208.1, 7.5, false},
    {"Nº do documento", 34, 208.1, 7.5, false},
    {"Espécie de docto.", 68, 208.1, 7.5, false},
    {"Aceite", 91, 208.1, 7.5, false},
    {"Data do processamento", 104, 208.1, 7.5, false},
    {"Nosso Número", 142, 208.1, 7.5, false},
    {"Uso do Banco", 1, 214.15, 7.5, false},
    {"Carteira", 34, 214.15, 7.5, false},
    {"Moeda", 52, 214.15, 7.5, false},
    {"Quantidade", 68, 214.15, 7.5, false},
    {"Valor", 104, 214.15, 7.5, false},
    {"(=) Valor do Documento", 142, 214.15, 7.5, true},
    {"(-) Desconto", 142, 220.2, 7.5, false},
    {"(-) Outras Deduções/Abatimentos", 142, 227.2, 7.5, false},
    {"(+) Mora/Multa/Juros", 142, 234.2, 7.5, false},
    {"(+) Outros Acréscimos", 142, 241.2, 7.5, false},
    {"(=) Valor Cobrado", 142, 248.2, 7.5, false},
    {"Sacado:", 1, 256.8, 7.5, false},
    {"CPF/CNPJ:", 130, 257, 7.5, false},
    {"UF:", 130, 261.2, 7.5, false},
    {"CEP:", 145, 261.2, 7.5, false},
    {"CPF/CNPJ:", 130, 266.2, 7.5, false},
    {"Sacador/Avalista:", 1, 266.2, 7.5, false},
    {"Autenticação Mecânica -", 144.5, 271, 7.5, false},
    {"Ficha de Compensação", 169.5, 271, 7.5, true},
    // The values, "Arial Narrow" 8 bold: the header box (the web address underlined),
    {"0800 111 2222", 169, 7.6, 8, true, Alinha::Centro, 26},
    {"0800 333 4444", 169, 10.8, 8, true, Alinha::Centro, 26},
    {"www.talvo.example", 143, 13.6, 8, true, Alinha::Centro, 52},
    // the payer's receipt (no quantity: pQuantidade is empty),
    {"MERCEARIA BOA ESPERANCA LTDA", 3, 21.5, 8, true},
    {"12.345.678/0001-95", 123, 21.5, 8, true},
    {"1234/5678901", 160, 21.5, 8, true},
    {"Av. Brasil 100 - Jardim - Santos", 3, 28.5, 8, true},
    {"SP", 150, 28.5, 8, true},
    {"11010000", 160, 28.5, 8, true},
    {"01/12/2026", 3, 36, 8, true},
    {"DOC-4711", 35, 36, 8, true},
    {"DM", 70, 36, 8, true},
    {"01", 110, 36, 8, true},
    {"12/12/2026", 123, 36, 8, true},
    {"00000000000000123", 160, 36, 8, true},
    {"JOSEFINA PAGADORA", 3, 43.5, 8, true},
    {"123.456.789-09", 160, 43.5, 8, true},
    {"Rua das Acacias, 15 - Centro - Campinas", 3, 50.5, 8, true},
    {"SP", 150, 50.5, 8, true},
    {"13010-000", 160, 50.5, 8, true},
    {"AVALISTA GARANTIDOR", 3, 58, 8, true},
    {"987.654.321-00", 160, 58, 8, true},
    {"R$", 3, 161.5, 8, true},
    {"15/01/2027", 71, 161.5, 8, true},
    {"1.234,50", 92, 161.5, 8, true},
    {"Instruções (Texto de Responsabilidade do Cedente):", 3, 62.4, 8, true},
    {"RECIBO1 primeira", 3, 68.5, 8, true},
    {"RECIBO2 segunda", 3, 71.5, 8, true},
    {"RECIBO3 terceira", 3, 74.5, 8, true},
    // the ficha (the linha digitável at 14; no quantity, no second copy).
    {"90795.67898  00000.100040  00000.012351  5  16920000123450", 60, 187.5, 14, true},
    {"PAGÁVEL EM QUALQUER BANCO", 1, 198.74, 8, true},
    {"15/01/2027", 191, 198.74, 8, true, Alinha::Direita},
    {"MERCEARIA BOA ESPERANCA LTDA", 1, 204.6, 8, true},
    {"12.345.678/0001-95", 104, 204.6, 8, true},
    {"1234/5678901", 191, 204.6, 8, true, Alinha::Direita},
    {"01/12/2026", 1, 210.75, 8, true},
    {"DOC-4711", 34, 210.75, 8, true},
    {"DM", 68, 210.75, 8, true},
    {"NÃO", 91, 210.75, 8, true},
    {"12/12/2026", 104, 210.75, 8, true},
    {"00000000000000123", 191, 210.75, 8, true, Alinha::Direita},
    {"01", 34, 216.7, 8, true},
    {"R$", 52, 216.7, 8, true},
    {"1.234,50", 191, 216.7, 8, true, Alinha::Direita},
    {"Instruções (Texto de Responsabilidade do Cedente):", 1, 220.2, 8, true},
    {"FICHA1 nao receber apos vencimento", 1, 226.2, 8, true},
    {"JOSEFINA PAGADORA", 26, 256.8, 8, true},
    {"Rua das Acacias, 15 - Centro", 26, 260, 8, true},
    {"Campinas", 26, 263, 8, true},
    {"123.456.789-09", 145, 256.8, 8, true},
    {"SP", 135, 261.2, 8, true},
    {"13010-000", 152, 261.2, 8, true},
    {"987.654.321-00", 145, 266.2, 8, true},
    {"AVALISTA GARANTIDOR", 26, 266.2, 8, true},
};

constexpr double kTolerancia = 0.5; // mm
// The box of a word is as high as its face's ascent plus descent: 0.4 mm per point
// for these faces, so a label (7.5) and a value (8) are told apart.
constexpr double kAlturaPorPonto = 0.4;
constexpr double kToleranciaAltura = 0.09;
// Between two words of one text: at most this much per blank.
constexpr double kBrancoMaximo = 1.5;

QString descreve(const Palavra &p)
{
    return QStringLiteral("\"%1\" de x %2 a %3 mm, y %4 mm, %5 mm de altura")
        .arg(p.texto)
        .arg(p.xMin - kMargem, 0, 'f', 2)
        .arg(p.xMax - kMargem, 0, 'f', 2)
        .arg(p.yMin - kMargem, 0, 'f', 2)
        .arg(p.yMax - p.yMin, 0, 'f', 2);
}

// The words of the page that make up one text of the table, each used once;
// empty when the text is not on the page at its place.
QList<qsizetype> achaTexto(const QList<Palavra> &lista, const QList<bool> &usadas, const TextoDaPagina &t)
{
    const QString texto = QString::fromUtf8(t.texto);
    const QStringList esperadas = texto.split(u' ', Qt::SkipEmptyParts);
    // Blanks before each word of the text but the first.
    QList<int> brancos;
    for (qsizetype i = 0, fim = 0; i < esperadas.size(); ++i) {
        const qsizetype inicio = texto.indexOf(esperadas.at(i), fim);
        if (i > 0)
            brancos << int(inicio - fim);
        fim = inicio + esperadas.at(i).size();
    }
    const auto livre = [&](qsizetype i, const QString &palavra) {
        const Palavra &p = lista.at(i);
        return !usadas.at(i) && p.texto == palavra &&
               qAbs(p.yMax - p.yMin - t.corpo * kAlturaPorPonto) < kToleranciaAltura;
    };
    for (qsizetype primeira = 0; primeira < lista.size(); ++primeira) {
        if (!livre(primeira, esperadas.first()) || qAbs(lista.at(primeira).yMin - (kMargem + t.y)) > kTolerancia)
            continue;
        QList<qsizetype> achadas{primeira};
        // The next word on the same line, right after the previous one.
        const auto seguinte = [&](const QString &palavra, int maisBrancos) -> qsizetype {
            const Palavra &anterior = lista.at(achadas.last());
            for (qsizetype i = 0; i < lista.size(); ++i) {
                const Palavra &p = lista.at(i);
                const double vao = p.xMin - anterior.xMax;
                if (livre(i, palavra) && !achadas.contains(i) && qAbs(p.yMin - anterior.yMin) < 0.1 && vao > 0 &&
                    vao < kBrancoMaximo * maisBrancos)
                    return i;
            }
            return -1;
        };
        if (t.alinha == Alinha::Corte) {
            for (qsizetype i; (i = seguinte(esperadas.first(), 1)) >= 0;)
                achadas << i;
        } else {
            for (qsizetype k = 1; k < esperadas.size(); ++k) {
                const qsizetype i = seguinte(esperadas.at(k), brancos.at(k - 1));
                if (i < 0)
                    break;
                achadas << i;
            }
            if (achadas.size() < esperadas.size())
                continue;
        }
        const double inicio = lista.at(achadas.first()).xMin - kMargem;
        const double fim = lista.at(achadas.last()).xMax - kMargem;
        bool noLugar = false;
        switch (t.alinha) {
        case Alinha::Esquerda: noLugar = qAbs(inicio - t.x) <= kTolerancia; break;
        case Alinha::Direita: noLugar = qAbs(fim - t.x) <= kTolerancia; break;
        case Alinha::Centro: noLugar = qAbs((inicio + fim) / 2 - (t.x + t.largura / 2)) <= kTolerancia; break;
        case Alinha::Corte: noLugar = qAbs(inicio - t.x) <= kTolerancia && fim > 195 && fim <= 210 - 2 * kMargem; break;
        }
        if (noLugar)
            return achadas;
    }
    return {};
}
// The run of a text of the table, not yet taken, on the line where its first word lies; -1 when none.
qsizetype achaTrecho(const QList<praxo::teste::TrechoPdf> &trechos, const QList<bool> &usados, const TextoDaPagina &t,
                     const Palavra &primeira)
{
    for (qsizetype k = 0; k < trechos.size(); ++k) {
        const auto &r = trechos.at(k);
        if (!usados.at(k) && r.texto.trimmed() == QString::fromUtf8(t.texto) &&
            qAbs(r.topo - primeira.yMin) < kTolerancia && primeira.xMin > r.esquerda - kTolerancia &&
            primeira.xMin < r.direita)
            return k;
    }
    return -1;
}

// A text of the table that is not on the page, and where its first word lies near its line.
QString falta(const QList<Palavra> &lista, const QList<bool> &usadas, const TextoDaPagina &t)
{
    QString onde;
    const QString primeira = QString::fromUtf8(t.texto).section(u' ', 0, 0, QString::SectionSkipEmpty);
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (!usadas.at(i) && lista.at(i).texto == primeira && qAbs(lista.at(i).yMin - (kMargem + t.y)) < 3)
            onde += QStringLiteral("; há %1").arg(descreve(lista.at(i)));
    return QStringLiteral("falta \"%1\" em (%2; %3) mm, corpo %4%5")
        .arg(QString::fromUtf8(t.texto))
        .arg(t.x)
        .arg(t.y)
        .arg(t.corpo)
        .arg(onde);
}

} // namespace

class TstQuillet : public QObject {
    Q_OBJECT

private slots:
    void carregaDaPastaDoPrograma();
    void pluginAusente();
    void imprimeUmaPagina();
    void paginaInteira();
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
    QObject *objeto = praxo::quillet::CarregaQuillet(&erro);
    QVERIFY2(objeto, qPrintable(erro));
    QVERIFY(qobject_cast<ImprimeBoleto *>(objeto));
    QCOMPARE(objeto->property("sDirImgLogo").toString(), QString());

    QPluginLoader carregador(QDir(praxo::quillet::PastaPluginsQuillet()).filePath(QStringLiteral("Quillet")));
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
    QVERIFY(!praxo::quillet::CarregaQuillet(&erro));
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
    QCOMPARE(pdfs(amb), QStringList{QStringLiteral("Boleto-001.pdf")});
    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));
    QVERIFY(SaidaDoPrograma(QStringLiteral("pdfinfo"), {pdf})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    const QString texto =
        SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *esperado : {"RECLAMAÇÕES E SUGESTÕES",
                                 "DISQUE TALVO",
                                 "0800 111 2222",
                                 "0800 333 4444",
                                 "www.talvo.example",
                                 "Recibo do Sacado",
                                 "Ficha de Compensação",
                                 "907-0",
                                 "MERCEARIA BOA ESPERANCA LTDA",
                                 "12.345.678/0001-95",
                                 "1234/5678901",
                                 "Av. Brasil 100 - Jardim - Santos",
                                 "11010000",
                                 "DOC-4711",
                                 "00000000000000123",
                                 "Rua das Acacias, 15 - Centro - Campinas",
                                 "13010-000",
                                 "AVALISTA GARANTIDOR",
                                 "987.654.321-00",
                                 "RECIBO3 terceira",
                                 "FICHA1 nao receber apos vencimento",
                                 "PAGÁVEL EM QUALQUER BANCO",
                                 "1.234,50",
                                 "Esta quitação só terá validade após pagamento do cheque pelo Banco Sacado.",
                                 "Instruções (Texto de Responsabilidade do Cedente):"}) {
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    }
    // The linha as passed (the text of the page does not keep the count of blanks).
    QVERIFY2(texto.simplified().contains(kLinha.simplified()), qPrintable(kLinha));
    QVERIFY(!texto.contains(QStringLiteral("2ª VIA")));

    const QList<Palavra> lista = palavras(pdf);
    // Left-aligned texts start at their x; texts are placed by their top.
    const auto cedente = palavra(lista, QStringLiteral("MERCEARIA"));
    QVERIFY(cedente);
    QVERIFY(qAbs(cedente->xMin - (kMargem + 3)) < 0.3);
    QVERIFY(qAbs(cedente->yMin - (kMargem + 21.5)) < 0.6);
    // "Direita": the due date, the cedente code, the nosso número and the value
    // of the ficha end at 191 mm.
    for (const QString &direita : {QStringLiteral("15/01/2027"), QStringLiteral("1234/5678901"),
                                   QStringLiteral("00000000000000123"), QStringLiteral("1.234,50")}) {
        const auto p = palavra(lista, direita, 195);
        QVERIFY2(p, qPrintable(direita));
        QVERIFY2(qAbs(p->xMax - (kMargem + 191)) < 0.3,
                 qPrintable(QStringLiteral("%1 termina em %2 mm").arg(direita).arg(p->xMax - kMargem)));
    }
    // The receipt's due date and value, in their boxes of the row at 161.5.
    for (const auto &[texto, x] :
         {std::pair{QStringLiteral("15/01/2027"), 71.0}, std::pair{QStringLiteral("1.234,50"), 92.0}}) {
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
    for (const Palavra &p : lista)
        if (p.texto == QLatin1String("-") && qAbs(p.yMin - (kMargem + 174)) < 1)
            tracos << p;
    QVERIFY(tracos.size() > 80);
    QVERIFY(qAbs(tracos.first().xMin - (kMargem + 1)) < 0.3);
    QVERIFY(tracos.last().xMax > kMargem + 195 && tracos.last().xMax <= 210 - kMargem);
    // The receipt lines, 3 mm apart from y 68.5.
    for (int i = 0; i < 3; ++i) {
        const auto p = palavra(lista, QStringLiteral("RECIBO%1").arg(i + 1));
        QVERIFY(p);
        QVERIFY(qAbs(p->yMin - (kMargem + 68.5 + 3 * i)) < 0.6);
    }
}

// Every word of the page, and nothing else, at its place in the layout; and the
// bar code of the page as a scanner reads it.
void TstQuillet::paginaInteira()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    QString erro;
    QVERIFY2(boleto->Boleto(argumentosComCabecalho(), &erro), qPrintable(erro));
    QCOMPARE(pdfs(amb), QStringList{QStringLiteral("Boleto-001.pdf")});
    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));

    const QList<Palavra> lista = palavras(pdf);
    QVERIFY(!lista.isEmpty());
    const QList<praxo::teste::TrechoPdf> trechos = praxo::teste::TrechosPdf(pdf);
    QList<bool> usadas(lista.size(), false);
    QList<bool> trechosUsados(trechos.size(), false);
    QStringList falhas;
    for (const TextoDaPagina &t : kPagina) {
        const QList<qsizetype> achadas = achaTexto(lista, usadas, t);
        for (qsizetype i : achadas)
            usadas[i] = true;
        if (!achadas.isEmpty() && t.alinha != Alinha::Corte) {
            const qsizetype k = achaTrecho(trechos, trechosUsados, t, lista.at(achadas.first()));
            if (k < 0) {
                falhas << QStringLiteral("sem trecho para \"%1\"").arg(QString::fromUtf8(t.texto));
            } else {
                trechosUsados[k] = true;
                if (trechos.at(k).negrito != t.negrito)
                    falhas << QStringLiteral("\"%1\" %2 negrito")
                                  .arg(QString::fromUtf8(t.texto),
                                       t.negrito ? QStringLiteral("não está em") : QStringLiteral("está em"));
            }
        }
        if (achadas.isEmpty())
            falhas << falta(lista, usadas, t);
    }
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (lista.at(i).pagina != 1)
            falhas << QStringLiteral("página %1: %2").arg(lista.at(i).pagina).arg(descreve(lista.at(i)));
        else if (!usadas.at(i))
            falhas << QStringLiteral("sobra %1").arg(descreve(lista.at(i)));
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));

    // The faces: "Arial Narrow" plain and bold for labels and values, a plain face
    // for the cut line; no other (no second-copy stamp on this page).
    QStringList fontes = SaidaDoPrograma(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    for (QString &f : fontes)
        f = f.section(u' ', 0, 0);
    fontes.sort();
    QCOMPARE(fontes, (QStringList{QStringLiteral("LiberationSans"), QStringLiteral("LiberationSansNarrow"),
                                  QStringLiteral("LiberationSansNarrow-Bold")}));

    const QString raiz = amb.arquivo(QStringLiteral("pagina"));
    QCOMPARE(praxo::teste::CodigoBarrasLido(pdf, raiz), QStringLiteral("90795169200001234505678900000100040000001235"));

    // The web address is underlined: under its letters a row of the picture is dark
    // from its first letter to its last, as under no other value.
    const QImage pagina(raiz + QStringLiteral(".png"));
    const double pxPorMm = 300 / 25.4;
    const auto sublinhada = [&](const QString &texto) {
        const auto p = palavra(lista, texto);
        if (!p)
            return false;
        for (int y = int((p->yMin + p->yMax) / 2 * pxPorMm); y < int((p->yMax - 0.1) * pxPorMm); ++y) {
            int escuros = 0, total = 0;
            for (int x = int((p->xMin + 0.1) * pxPorMm); x < int((p->xMax - 0.1) * pxPorMm); ++x, ++total)
                escuros += qGray(pagina.pixel(x, y)) < 128;
            if (total > 0 && escuros == total)
                return true;
        }
        return false;
    };
    QVERIFY(sublinhada(QStringLiteral("www.talvo.example")));
    QVERIFY(!sublinhada(QStringLiteral("1234/5678901")));
    QVERIFY(!sublinhada(QStringLiteral("MERCEARIA")));
}

void TstQuillet::codigoDeBarrasLegivel()
{
    praxo::teste::AmbienteNucleo amb;
    ImprimeBoleto *boleto = controle();
    QVERIFY(boleto);
    QString erro;
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    // Two calls, two jobs.
    QCOMPARE(pdfs(amb), (QStringList{QStringLiteral("Boleto-001.pdf"), QStringLiteral("Boleto-002.pdf")}));

    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-002.pdf"));
    const QString raiz = amb.arquivo(QStringLiteral("pagina"));
    SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, raiz});
    QVERIFY(QFileInfo::exists(raiz + QStringLiteral(".png")));
    const QString lido = SaidaDoPrograma(
        QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), raiz + QStringLiteral(".png")});
    QCOMPARE(lido.trimmed(), kCodigo);

    // The printed linha digitável belongs to the bar code read from the page,
    // digit for digit, its check digits included.
    const QString b = lido.trimmed();
    const QString textoPagina = SaidaDoPrograma(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    static const QRegularExpression reLinha(
        QStringLiteral(R"((\d{5})\.(\d{5})\s+(\d{5})\.(\d{6})\s+(\d{5})\.(\d{6})\s+(\d)\s+(\d{14}|000)\b)"));
    const auto m = reLinha.match(textoPagina);
    QVERIFY2(m.hasMatch(), qPrintable(textoPagina));
    const QString campo1 = m.captured(1) + m.captured(2), campo2 = m.captured(3) + m.captured(4),
                  campo3 = m.captured(5) + m.captured(6);
    const auto dv10 = [](const QString &digitos) { return QString::number(*praxo::CalculaModulo10(digitos)); };
    QCOMPARE(campo1.left(9), b.mid(0, 4) + b.mid(19, 5));
    QCOMPARE(campo1.right(1), dv10(campo1.left(9)));
    QCOMPARE(campo2.left(10), b.mid(24, 10));
    QCOMPARE(campo2.right(1), dv10(campo2.left(10)));
    QCOMPARE(campo3.left(10), b.mid(34, 10));
    QCOMPARE(campo3.right(1), dv10(campo3.left(10)));
    QCOMPARE(m.captured(7), b.mid(4, 1));
    const int dvGeral = *praxo::CalculaModulo11(b.left(4) + b.mid(5));
    QCOMPARE(m.captured(7), QString::number(dvGeral == 0 ? 1 : dvGeral));
    QCOMPARE(m.captured(8), b.mid(5, 14));

    // The bars: 13 mm high from 270.5 mm (under the rule at 270), starting 1 mm
    // from the left of the printable area.
    const QImage pagina(raiz + QStringLiteral(".png"));
    const double pxPorMm = 300 / 25.4;
    const int coluna = int((kMargem + 1 + 0.33 / 2) * pxPorMm);
    QVERIFY(qGray(pagina.pixel(int((kMargem + 1 - 0.2) * pxPorMm), int((kMargem + 277) * pxPorMm))) > 128);
    int topo = -1, fundo = -1;
    for (int y = int((kMargem + 270.3) * pxPorMm); y < pagina.height(); ++y) {
        if (qGray(pagina.pixel(coluna, y)) < 128) {
            if (topo < 0)
                topo = y;
            fundo = y + 1;
        }
    }
    QVERIFY(qAbs(topo / pxPorMm - (kMargem + 270.5)) < 0.2);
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
    for (const Palavra &p : lista)
        if (qAbs(p.yMin - (kMargem + 161.5)) < 0.8 && p.xMin < kMargem + 90)
            recibo << p;
    QStringList textos;
    for (const Palavra &p : recibo)
        textos << p.texto;
    QCOMPARE(textos.join(u' ').right(19), QStringLiteral("Contra Apresentação"));
    QVERIFY(qAbs(recibo.at(recibo.size() - 2).xMin - (kMargem + 71)) < 0.3);
    QVERIFY2(recibo.last().xMax < kMargem + 90,
             qPrintable(QStringLiteral("termina em %1 mm").arg(recibo.last().xMax - kMargem)));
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
    QTest::newRow("33 argumentos: sem endereço do cedente")
        << "sem endereco" << QStringList{"Endereço do cedente", "Rua das Acacias"}
        << QStringList{"Av. Brasil", "11010000"};
    QTest::newRow("moeda US$: sem valor") << "US$" << QStringList{"US$", "15/01/2027"} << QStringList{"1.234,50"};
    QTest::newRow("moeda r$ minúsculo: sem valor") << "r$" << QStringList{"15/01/2027"} << QStringList{"1.234,50"};
    QTest::newRow("UFIR com cinco casas") << "UFIR" << QStringList{"UFIR", "1.234,50000"} << QStringList{};
    QTest::newRow("segunda via") << "Duplivo" << QStringList{"2ª VIA", "MSG1 linha", "MSG2 linha"} << QStringList{};
    QTest::newRow("duplivo minúsculo: sem carimbo") << "duplivo" << QStringList{} << QStringList{"2ª VIA", "MSG1"};
    QTest::newRow("valor em texto") << "texto" << QStringList{"9.876,54"} << QStringList{};
    // A text value is read digit by digit: no digit is lost to a floating-point number.
    QTest::newRow("valor em texto simples") << "valor=1234.5" << QStringList{"1.234,50"} << QStringList{};
    QTest::newRow("terceira casa arredonda pelos dígitos")
        << "valor=4.321,005" << QStringList{"4.321,01"} << QStringList{"4.321,00"};
    QTest::newRow("valor de 20 dígitos inteiro")
        << "valor=98765432109876543,21" << QStringList{"98.765.432.109.876.543,21"} << QStringList{};
    QTest::newRow("31 a 33 omitidos: cabeçalho padrão")
        << "padrao" << QStringList{"0800 907 0907", "0800 907 0900", "www.talvo.com.br"}
        << QStringList{"0800 111 2222"};
    QTest::newRow("instruções vazias") << "vazias" << QStringList{"Instruções"} << QStringList{"RECIBO1", "FICHA1"};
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
    else if (caso.startsWith(QLatin1String("valor=")))
        a.pValorDocto = caso.mid(6);
    else if (caso == QLatin1String("vazias"))
        a.pTextoRecibo = a.pTextoFichaCompens = QString();

    QString erro;
    QVERIFY2(boleto->Boleto(a, &erro), qPrintable(erro));
    QCOMPARE(pdfs(amb).size(), 1);
    const QString pdf = QDir(amb.pastaPdf()).filePath(pdfs(amb).first());
    const QString texto =
        SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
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
        QVERIFY(qAbs(recibo->xMin - (kMargem + 92)) < 0.3);
        QVERIFY(qAbs(ficha->xMin - (kMargem + 80)) < 0.3);
    }
}

void TstQuillet::falhaNaoDeixaPagina_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código ímpar") << "impar"
                                  << "número par de dígitos";
    QTest::newRow("código com letra") << "letra"
                                      << "só são aceitos dígitos";
    QTest::newRow("logotipo ilegível") << "logo"
                                       << "Não foi possível ler a imagem do logotipo";
    QTest::newRow("valor não numérico") << "valor"
                                        << "O valor do documento \"doze\" não é um número.";
    QTest::newRow("argumento sem texto") << "lista"
                                         << "O argumento pNomeSacado do boleto não pode ser convertido";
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
    QVERIFY(logo.save(arquivo));

    ArgumentosBoleto a = argumentos();
    a.pDirImgLogo = arquivo;
    QString erro;
    QVERIFY2(boleto->Boleto(a, &erro), qPrintable(erro));
    QCOMPARE(boleto->sDirImgLogo(), arquivo);

    // The picture lies at (1, 4) mm at its natural size.
    const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));
    const QString raiz = amb.arquivo(QStringLiteral("logo"));
    SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, raiz});
    const QImage pagina(raiz + QStringLiteral(".png")); // 10 pixels per mm
    auto vermelho = [&](double x, double y) {
        const QColor c = pagina.pixelColor(int((kMargem + x) * 10), int((kMargem + y) * 10));
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    QVERIFY(vermelho(1.3, 4.3) && vermelho(26.1, 16.4));
    QVERIFY(!vermelho(0.7, 4.3) && !vermelho(26.7, 10) && !vermelho(10, 17));

    boleto->setSDirImgLogo(arquivo);
    QVERIFY2(boleto->Boleto(argumentos(), &erro), qPrintable(erro));
    QCOMPARE(boleto->sDirImgLogo(), QString());
}

QTEST_MAIN(TstQuillet)
#include "tst_quillet.moc"
