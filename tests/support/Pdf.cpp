/*
 * Reads back printed PDFs for tests by running command-line tools (pdftotext, pdftohtml, pdftoppm,
 * zbarimg) through SaidaDoPrograma and parsing what they write. PalavrasPdf and TrechosPdf scan
 * the tool's XML with one expression that also matches each page tag, so they count pages as they
 * go, and they turn its coordinates into millimetres. PaginasPdf and LinhasPdf build on TextoPdf
 * for the only PDF of a folder. LinhaConfere checks a printed linha digitável against a 44-digit
 * code such as CodigoBarrasLido returns.
 */
#include "support/Pdf.h"

#include "comum/Validacao.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace praxo::teste {

QString SaidaDoPrograma(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // A run past 60000 ms or a crash gives the failure text; a program that exits normally with a
    // nonzero code still returns whatever it wrote.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<%1 falhou>").arg(programa);
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {

// The text of an XML element, its entities undone.
QString textoXml(QString texto)
{
    texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    texto.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texto.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    texto.replace(QStringLiteral("&#34;"), QStringLiteral("\""));
    // &amp; is undone last, so "&amp;lt;" becomes "&lt;" and not "<".
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texto;
}

// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre: a coordinate of
// 283.5 becomes 100 mm.
constexpr double kPtPorMm = 72 / 25.4;

} // namespace

QStringList ArquivosPdf(const QString &pasta)
{
    return QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString TextoPdf(const QString &arquivo)
{
    return SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                         QStringLiteral("6"), arquivo, QStringLiteral("-")});
}

QList<PalavraPdf> PalavrasPdf(const QString &arquivo)
{
    const QString html =
        SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PalavraPdf> lista;
    int pagina = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only the "<page " alternative leaves both groups null, so the first page's words get
        // pagina 1.
        if (m.captured(5).isNull() && m.captured(1).isNull()) {
            ++pagina;
            continue;
        }
        lista.append({textoXml(m.captured(5)), m.captured(1).toDouble() / kPtPorMm, m.captured(2).toDouble() / kPtPorMm,
                      m.captured(3).toDouble() / kPtPorMm, m.captured(4).toDouble() / kPtPorMm, pagina});
    }
    return lista;
}

QList<TrechoPdf> TrechosPdf(const QString &arquivo)
{
    // At zoom 3 (the largest pdftohtml allows) a unit of the output is a third of a point.
    constexpr double kZoom = 3;
    const QString xml =
        SaidaDoPrograma(QStringLiteral("pdftohtml"),
                        {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-stdout"),
                         QStringLiteral("-zoom"), QString::number(kZoom), arquivo});
    static const QRegularExpression reLinha(QStringLiteral(
        R"re(<page |<text top="(-?\d+)" left="(-?\d+)" width="(\d+)" height="\d+" font="\d+">(.*)</text>)re"));
    static const QRegularExpression reNegrito(QStringLiteral("<b>(.*?)</b>"));
    static const QRegularExpression reMarca(QStringLiteral("</?[a-z]+>"));
    QList<TrechoPdf> lista;
    int pagina = 0;
    for (auto it = reLinha.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // The same page count as PalavrasPdf: a page tag leaves group 1 null.
        if (m.captured(1).isNull()) {
            ++pagina;
            continue;
        }
        // Dividing by the zoom gives points, then by kPtPorMm gives millimetres: a top of 850 is
        // 850 / 3 / 2.835, about 100 mm.
        const double topo = m.captured(1).toDouble() / kZoom / kPtPorMm;
        const double esquerda = m.captured(2).toDouble() / kZoom / kPtPorMm;
        const double direita = esquerda + m.captured(3).toDouble() / kZoom / kPtPorMm;
        const QString conteudo = m.captured(4);
        // Every run of a line takes that line's top, left and right edges. Any other tag is
        // stripped, and a run of blanks alone is dropped.
        const auto trecho = [&](const QString &marcado, bool negrito) {
            QString texto = marcado;
            texto.remove(reMarca);
            if (!texto.trimmed().isEmpty())
                lista.append({textoXml(texto), negrito, topo, esquerda, direita, pagina});
        };
        qsizetype desde = 0;
        // Runs go out in order. "a <b>b</b> c" gives "a " plain, "b" bold, then " c" plain from
        // the tail after the loop.
        for (auto n = reNegrito.globalMatch(conteudo); n.hasNext();) {
            const auto b = n.next();
            trecho(conteudo.mid(desde, b.capturedStart() - desde), false);
            trecho(b.captured(1), true);
            desde = b.capturedEnd();
        }
        trecho(conteudo.mid(desde), false);
    }
    return lista;
}

QStringList PaginasPdf(const QString &pasta)
{
    const QStringList pdfs = ArquivosPdf(pasta);
    if (pdfs.size() != 1)
        return {};
    // The text ends with a form feed after the last page, so the split leaves a blank last piece,
    // which is removed.
    QStringList paginas = TextoPdf(QDir(pasta).filePath(pdfs.first())).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QStringList LinhasPdf(const QString &pasta)
{
    QStringList linhas;
    for (const QString &pagina : PaginasPdf(pasta))
        for (const QString &l : pagina.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                linhas << l.trimmed();
    return linhas;
}

QString CodigoBarrasLido(const QString &pdf, const QString &raiz)
{
    // -singlefile renders only the first page, as raiz.png. This call's result is not checked; a
    // missing picture shows only in what zbarimg gives.
    SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, raiz});
    return SaidaDoPrograma(QStringLiteral("zbarimg"),
                           {QStringLiteral("--raw"), QStringLiteral("-q"), raiz + QStringLiteral(".png")})
        .trimmed();
}

bool LinhaConfere(const QString &texto, const QString &codigo)
{
    static const QRegularExpression re(
        QStringLiteral("(\\d{5})\\.(\\d{5}) +(\\d{5})\\.(\\d{6}) +(\\d{5})\\.(\\d{6}) +(\\d) +(\\d{14}|000)\\b"));
    const auto m = re.match(texto);
    if (!m.hasMatch() || codigo.size() != 44)
        return false;
    const QString g1 = m.captured(1) + m.captured(2);
    const QString g2 = m.captured(3) + m.captured(4);
    const QString g3 = m.captured(5) + m.captured(6);
    // A last group printed as 000 stands for fourteen zeros in the code.
    const QString g5 = m.captured(8) == QLatin1String("000") ? QString(14, u'0') : m.captured(8);
    const auto dv10 = [](const QString &g) {
        return CalculaModulo10(g.left(g.size() - 1)).value_or(-1) == g.right(1).toInt();
    };
    // Rebuilds the code from the groups: 4 digits of g1, the general digit, the 14 of g5, then
    // g1's next 5 and g2's and g3's first 10, leaving out each group's check digit: 4+1+14+5+10+10
    // = 44.
    const QString remontado = g1.left(4) + m.captured(7) + g5 + g1.mid(4, 5) + g2.left(10) + g3.left(10);
    // Modulo 11 over the 43 digits other than the fifth; a result of 0 counts as 1.
    int geral = CalculaModulo11(codigo.left(4) + codigo.mid(5)).value_or(-1);
    if (geral == 0)
        geral = 1;
    return dv10(g1) && dv10(g2) && dv10(g3) && remontado == codigo && geral == codigo.mid(4, 1).toInt();
}

} // namespace praxo::teste
