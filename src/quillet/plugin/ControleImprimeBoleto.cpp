/*
 * Prints one boleto page in two stages. Boleto first runs preparaTextos, which turns every
 * argument into text, formats the document value, loads the logo and checks the bar code, all
 * before any print job exists. Only then does imprimePagina open the job, on a printer or into a
 * PDF file. imprimePagina stores the painter, the per-millimetre scales and cleared font caches in
 * members that desenhaPagina, Imprime and the drawing helpers read, and it clears m_painter when
 * drawing ends. Any failure writes *erro, returns false, aborts the job and removes the partial
 * PDF.
 */
#include "ControleImprimeBoleto.h"

#include "codbarras/CodBarras.h"
#include "comum/NumeroLivre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace praxo::quillet::plugin {

namespace {

// Family names as given to QFont. The same names are defined again in QuadroBoleto.cpp, so a
// change must be made in both files.
const QString kArialNarrow = QStringLiteral("Liberation Sans Narrow");
const QString kTimesNewRoman = QStringLiteral("Liberation Serif");

// Smallest printable area the page needs, in millimetres.
constexpr double kLarguraPagina = 195;
// Checked against the painter's paint rectangle after the 5 mm margins.
constexpr double kAlturaPagina = 284;

// Turns the arguments into text, remembering the first one that cannot be.
class Conversor {
public:
    // A null value gives an empty text and no error, so a null QVariant simply prints nothing.
    QString operator()(const QVariant &valor, const char *nome)
    {
        if (valor.isNull())
            return {};
        if (!valor.canConvert<QString>()) {
            // Only the first failure is kept; the check at the end of preparaTextos reports that
            // one name.
            if (m_erro.isEmpty())
                m_erro = QStringLiteral("O argumento %1 do boleto não pode ser convertido em texto.")
                             .arg(QLatin1String(nome));
            // The empty text lets the conversion carry on, so every argument is still visited
            // before preparaTextos tests erro().
            return {};
        }
        return valor.toString();
    }
    // An absent optional gives an empty text without touching erro.
    QString operator()(const std::optional<QVariant> &valor, const char *nome)
    {
        return valor ? (*this)(*valor, nome) : QString();
    }
    const QString &erro() const { return m_erro; }

private:
    QString m_erro;
};

// Instruction and message lines: one line per "|"-separated part; none when empty.
QStringList linhas(const QString &texto) { return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('|')); }

// The document value in the currency's mask of `casas` decimals ("1.234,50"),
// worked on its digits: cents as they are, a text in the Brazilian form
// ("1.234,50", "1234,5") or the plain one ("1234.50"), its decimals beyond
// `casas` rounded half away from zero. nullopt when the text is no number.
std::optional<QString> valorFormatado(const ValorDocumento &valor, int casas)
{
    bool negativo = false;
    QString inteiros;
    QString decimais;
    // Cents path: splits the count into an integer part and exactly two decimals, for example
    // 123456 becomes "1234" and "56".
    if (const Centavos *c = std::get_if<Centavos>(&valor.valor())) {
        negativo = c->negativo();
        // The magnitude comes from unsigned subtraction from zero, so no signed negation is
        // needed.
        const quint64 n = negativo ? quint64(0) - quint64(c->centavos()) : quint64(c->centavos());
        inteiros = QString::number(n / 100);
        decimais = QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
    } else {
        // The Brazilian form takes dots only as thousand groups of three digits. So "1.234" is
        // read as 1234, while "1.5" fails here and falls through to the plain form as 1.5.
        static const QRegularExpression brasileiro(QStringLiteral(R"(^([-+]?)(\d{1,3}(?:\.\d{3})*|\d*)(?:,(\d+))?$)"));
        static const QRegularExpression simples(QStringLiteral(R"(^([-+]?)(\d*)(?:\.(\d+))?$)"));
        const QString texto = std::get<QString>(valor.valor()).trimmed();
        // The Brazilian form is tried first, so a text that fits both forms, such as "1234", is
        // read by it.
        QRegularExpressionMatch m = brasileiro.match(texto);
        if (!m.hasMatch())
            m = simples.match(texto);
        // A sign with no digits, such as "-", "+" or "", is refused even though both patterns
        // accept it.
        if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
            return std::nullopt;
        negativo = m.captured(1) == QLatin1String("-");
        // The thousand dots are removed, so "1.234" becomes "1234" before the digits are joined.
        inteiros = m.captured(2).remove(u'.');
        decimais = m.captured(3);
    }
    // The digits to `casas` decimals; a carry runs to the left.
    QString digitos = inteiros + decimais.left(casas).leftJustified(casas, u'0');
    // Digits hold the value scaled to casas decimals. For "1234,567" with casas 2 they are
    // "123456"; the third decimal '7' rounds up to "123457", giving "1.234,57". For "9,999" every
    // 9 turns to 0 and a 1 is prepended, giving "1000", which prints "10,00".
    if (decimais.size() > casas && decimais.at(casas) >= u'5') {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0 && digitos.at(i) == u'9'; --i)
            digitos[i] = u'0';
        if (i >= 0)
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
        else
            digitos.prepend(u'1');
    }
    // The last casas digits are the fraction. Leading zeros of the integer part are dropped but
    // one is kept, so "0050" with casas 2 gives "0,50".
    QString inteira = digitos.left(digitos.size() - casas);
    while (inteira.size() > 1 && inteira.startsWith(u'0'))
        inteira.remove(0, 1);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    // Dots go in from the right every three digits, for example "1234567" becomes "1.234.567".
    for (qsizetype p = inteira.size() - 3; p > 0; p -= 3)
        inteira.insert(p, u'.');
    const QString fracao = digitos.right(casas);
    // A value that rounds to all zeros, such as "-0,001", prints without a minus sign.
    const bool zero = std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return c == u'0'; });
    return (negativo && !zero ? QStringLiteral("-") : QString()) + inteira + u',' + fracao;
}

// Where a PDF of this job goes when PRAXO_PDF_DIR is set: "Boleto-NNN.pdf",
// first unused number. The page is written under a temporary name beside it.
QString novoArquivoPdf(const QString &pasta)
{
    QDir dir(pasta);
    // Creates the folder, and any missing parents, before numbers are tested.
    dir.mkpath(QStringLiteral("."));
    const auto nome = [&](int n) {
        // Numbers are padded to three digits, so 7 gives "Boleto-007.pdf" and 1000 gives
        // "Boleto-1000.pdf".
        return dir.filePath(QStringLiteral("Boleto-%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
    };
    return nome(PrimeiroLivre([&](int n) {
        const QString arquivo = nome(n);
        // A number counts as taken while either the final file or its ".parcial" file exists, so a
        // job still being written reserves its number.
        return QFileInfo::exists(arquivo) || QFileInfo::exists(arquivo + QStringLiteral(".parcial"));
    }));
}

} // namespace

// Every argument already turned into text, so drawing never converts or refuses anything.
struct ControleImprimeBoleto::Textos {
    QString nomeCedente, codCedente, cnpjCedente, nossoNumero, nroDocto, especieDocto, codBarraNum, vencimento,
        carteira, aceite, dtDocto, dtProdess, moeda, nomeSacado, cnpjSacado, endSacado, munSacado, ufSacado, cepSacado,
        nomeSacador, cpfSacador, localPagto, quantidade, codBarra;
    QString disque0800, disqueOuvidoria, site;
    QStringList linhasRecibo, linhasFicha, linhasMensagem;
    // Whether the second-copy stamp and the message lines are drawn.
    bool segundaVia = false;
    // Set from the presence of pEndCedente alone; the other address parts may be absent and then
    // print empty.
    bool comEnderecoCedente = false;
    QString enderecoCedente, ufCedente, cepCedente;
    // Empty also for a currency other than "R$" or "UFIR" and for an empty value text.
    QString valor; // formatted; empty when not printed
    Figura logo;
};

bool ControleImprimeBoleto::Boleto(const ArgumentosBoleto &argumentos, QString *erro)
{
    Textos textos;
    // Nothing is printed unless every argument passed, so a refused call never opens a job.
    if (!preparaTextos(argumentos, textos, erro))
        return false;
    return imprimePagina(textos, erro);
}

// Everything that can be refused is checked here, before any print job opens.
bool ControleImprimeBoleto::preparaTextos(const ArgumentosBoleto &a, Textos &t, QString *erro)
{
    // Writes the reason only when the caller gave erro; the return value alone tells of the
    // failure.
    auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    Conversor txt;
    t.nomeCedente = txt(a.pNomeCedente, "pNomeCedente");
    t.codCedente = txt(a.pCodCedente, "pCodCedente");
    t.cnpjCedente = txt(a.pCNPJCedente, "pCNPJCedente");
    t.nossoNumero = txt(a.pNossoNumero, "pNossoNumero");
    t.nroDocto = txt(a.pNroDocto, "pNroDocto");
    t.especieDocto = txt(a.pEspecieDocto, "pEspecieDocto");
    t.codBarraNum = txt(a.pCodBarraNum, "pCodBarraNum");
    t.vencimento = txt(a.pVencimento, "pVencimento");
    t.carteira = txt(a.pCarteira, "pCarteira");
    t.aceite = txt(a.pAceite, "pAceite");
    t.dtDocto = txt(a.pDtDocto, "pDtDocto");
    t.dtProdess = txt(a.pDtProdess, "pDtProdess");
    t.moeda = txt(a.pMoeda, "pMoeda");
    t.nomeSacado = txt(a.pNomeSacado, "pNomeSacado");
    t.cnpjSacado = txt(a.pCNPJSacado, "pCNPJSacado");
    t.endSacado = txt(a.pEndSacado, "pEndSacado");
    t.munSacado = txt(a.pMunSacado, "pMunSacado");
    t.ufSacado = txt(a.pUFSacado, "pUFSacado");
    t.cepSacado = txt(a.pCEPSacado, "pCEPSacado");
    t.nomeSacador = txt(a.pNomeSacador, "pNomeSacador");
    t.cpfSacador = txt(a.pCPFSacador, "pCPFSacador");
    t.linhasRecibo = linhas(txt(a.pTextoRecibo, "pTextoRecibo"));
    t.linhasFicha = linhas(txt(a.pTextoFichaCompens, "pTextoFichaCompens"));
    // Upper case follows the current locale of QString::toUpper.
    t.localPagto = txt(a.pLocalPagto, "pLocalPagto").toUpper();
    t.quantidade = txt(a.pQuantidade, "pQuantidade");
    t.codBarra = txt(a.pCodBarra, "pCodBarra");
    const QString dirImgLogo = txt(a.pDirImgLogo, "pDirImgLogo");
    // Exact, case-sensitive comparison with the one name that turns the stamp on.
    t.segundaVia = txt(a.pNomeSist, "pNomeSist") == QLatin1String("Duplivo");
    t.linhasMensagem = linhas(txt(a.pMensagemSist, "pMensagemSist"));
    t.disque0800 = txt(a.pDisque0800, "pDisque0800");
    t.disqueOuvidoria = txt(a.pDisqueOuvidoria, "pDisqueOuvidoria");
    t.site = txt(a.pSite, "pSite");
    t.comEnderecoCedente = a.pEndCedente.has_value();
    // Joined with " - " even when parts are absent; this text is drawn only when
    // comEnderecoCedente is true.
    t.enderecoCedente = txt(a.pEndCedente, "pEndCedente") + QStringLiteral(" - ") +
                        txt(a.pBairroCedente, "pBairroCedente") + QStringLiteral(" - ") +
                        txt(a.pMunCedente, "pMunCedente");
    t.ufCedente = txt(a.pUFCedente, "pUFCedente");
    t.cepCedente = txt(a.pCEPCedente, "pCEPCedente");
    // Conversion errors are checked once, after all arguments, and the reason names the first one
    // that failed.
    if (!txt.erro().isEmpty())
        return falha(txt.erro());

    // The value, in the currency's mask; any other currency prints no value.
    const int casas = t.moeda == QLatin1String("R$") ? 2 : t.moeda == QLatin1String("UFIR") ? 5 : -1;
    // casas is 2 for "R$", 5 for "UFIR" and -1 otherwise; -1 skips the value entirely, so t.valor
    // stays empty.
    const QString *texto = std::get_if<QString>(&a.pValorDocto.valor());
    // An empty or blank value text is not an error; it prints no value.
    if (casas > 0 && !(texto && texto->trimmed().isEmpty())) {
        const std::optional<QString> v = valorFormatado(a.pValorDocto, casas);
        // Only a text value can fail here, since cents always format.
        if (!v)
            return falha(QStringLiteral("O valor do documento \"%1\" não é um número.").arg(*texto));
        t.valor = *v;
    }

    // The logo: a chosen picture file, or the control's own.
    m_sDirImgLogo = dirImgLogo;
    // m_sDirImgLogo has just been set, so the property reports this path even if loading the
    // picture below fails.
    if (dirImgLogo.isEmpty()) {
        t.logo.recurso = QStringLiteral(":/quillet/imagens/LogoTALVO.svg");
    } else {
        t.logo.imagem = QImage(dirImgLogo);
        if (t.logo.imagem.isNull())
            return falha(QStringLiteral("Não foi possível ler a imagem do logotipo \"%1\".")
                             .arg(QDir::toNativeSeparators(dirImgLogo)));
    }

    QString erroCodigo;
    // An empty module list counts as refusal, with the reason left by ModulosI25 in erroCodigo.
    if (codbarras::ModulosI25(t.codBarra, &erroCodigo).isEmpty())
        return falha(erroCodigo);
    return true;
}

// One page, one print job. The job is opened only now that every text is ready;
// a failure of the printer aborts it and leaves no PDF file behind.
bool ControleImprimeBoleto::imprimePagina(const Textos &t, QString *erro)
{
    auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };

    // HighResolution makes the device's logical DPI the printer's own, and m_porMmX and m_porMmY
    // follow from it.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(QStringLiteral("Boleto"));
    const QString pastaPdf = qEnvironmentVariable("PRAXO_PDF_DIR");
    QString arquivoPdf;
    QString arquivoParcial;
    // With PRAXO_PDF_DIR set the page goes into a ".parcial" file, renamed to its final name only
    // after the job ends without error.
    if (!pastaPdf.isEmpty()) {
        arquivoPdf = novoArquivoPdf(pastaPdf);
        arquivoParcial = arquivoPdf + QStringLiteral(".parcial");
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivoParcial);
        impressora.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QString nome = QPrinterInfo::defaultPrinterName();
        const QStringList instaladas = QPrinterInfo::availablePrinterNames();
        if (nome.isEmpty() && instaladas.isEmpty())
            return falha(QStringLiteral("Nenhuma impressora instalada. O boleto não foi impresso."));
        // Falls back to the first installed printer when the system has no default.
        impressora.setPrinterName(nome.isEmpty() ? instaladas.first() : nome);
    }
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    // For A4 (210 x 297 mm) with 5 mm on each side this is 200 x 287, which passes the 195 x 284
    // test.
    const QRectF area = impressora.pageLayout().paintRect(QPageLayout::Millimeter);
    if (area.width() < kLarguraPagina || area.height() < kAlturaPagina)
        return falha(QStringLiteral("A área de impressão da impressora (%1 x %2 mm) é menor que a página do "
                                    "boleto (%3 x %4 mm). O boleto não foi impresso.")
                         .arg(area.width(), 0, 'f', 0)
                         .arg(area.height(), 0, 'f', 0)
                         .arg(kLarguraPagina)
                         .arg(kAlturaPagina));

    QPainter painter;
    // If begin fails no page exists yet; the partial file is removed in case it was created.
    if (!painter.begin(&impressora)) {
        QFile::remove(arquivoParcial);
        return falha(
            arquivoPdf.isEmpty()
                ? QStringLiteral("Não foi possível iniciar a impressão do boleto na impressora %1.")
                      .arg(impressora.printerName())
                : QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(arquivoPdf)));
    }
    // Every drawing helper reads m_painter, so it must be set before desenhaPagina and cleared
    // after it. Outside this window Imprime returns false.
    m_painter = &painter;
    // Metrics and the painter's font belong to the previous device, so both caches are cleared for
    // the new painter.
    m_metricas.reset();
    m_fontePintor.reset();
    // Device units per millimetre: at 600 dpi this is 600 / 25.4, about 23.6.
    m_porMmX = impressora.logicalDpiX() / 25.4;
    m_porMmY = impressora.logicalDpiY() / 25.4;
    QString erroPagina;
    const bool desenhada = desenhaPagina(t, &erroPagina);
    m_painter = nullptr;

    // abort comes before end so no finished page is sent or written. The partial PDF is then
    // removed.
    if (!desenhada || impressora.printerState() == QPrinter::Error) {
        impressora.abort();
        painter.end();
        QFile::remove(arquivoParcial);
        return falha(desenhada ? QStringLiteral("Erro da impressora ao imprimir o boleto. A impressão foi cancelada.")
                               : erroPagina + QStringLiteral(" A impressão foi cancelada."));
    }
    if (!painter.end()) {
        QFile::remove(arquivoParcial);
        return falha(QStringLiteral("Erro da impressora ao terminar a impressão do boleto."));
    }
    // The final name appears only after the whole page is written, so a visible Boleto-NNN.pdf is
    // always a complete job.
    if (!arquivoPdf.isEmpty() && !QFile::rename(arquivoParcial, arquivoPdf)) {
        QFile::remove(arquivoParcial);
        return falha(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivoPdf)));
    }
    return true;
}

bool ControleImprimeBoleto::desenhaPagina(const Textos &t, QString *erro)
{
    // The frame and labels come first, so the variable texts are drawn over the grey fields.
    DesenhaLinhas(t.logo);
    ImprimeRotulos();

    // Every variable text is drawn in this font unless a later step changes it.
    fonte(kArialNarrow, 8, true);

    // Header box: help line, ombudsman, web address.
    centraliza(t.disque0800, 169, 26, 7.6);
    centraliza(t.disqueOuvidoria, 169, 26, 10.8);
    // fonte() builds a new QFont, so the underline has to be set and cleared directly on m_fonte.
    m_fonte.setUnderline(true);
    centraliza(t.site, 143, 52, 13.6);
    m_fonte.setUnderline(false);

    // Payer's receipt.
    Imprime(t.nomeCedente, 3, 21.5);
    Imprime(t.cnpjCedente, 123, 21.5);
    Imprime(t.codCedente, 160, 21.5);
    if (t.comEnderecoCedente) {
        Imprime(t.enderecoCedente, 3, 28.5);
        Imprime(t.ufCedente, 150, 28.5);
        Imprime(t.cepCedente, 160, 28.5);
    }
    Imprime(t.dtDocto, 3, 36);
    Imprime(t.nroDocto, 35, 36);
    Imprime(t.especieDocto, 70, 36);
    Imprime(t.carteira, 110, 36);
    Imprime(t.dtProdess, 123, 36);
    Imprime(t.nossoNumero, 160, 36);
    Imprime(t.nomeSacado, 3, 43.5);
    Imprime(t.cnpjSacado, 160, 43.5);
    Imprime(t.endSacado + QStringLiteral(" - ") + t.munSacado, 3, 50.5);
    Imprime(t.ufSacado, 150, 50.5);
    Imprime(t.cepSacado, 160, 50.5);
    Imprime(t.nomeSacador, 3, 58);
    Imprime(t.cpfSacador, 160, 58);
    Imprime(t.moeda, 3, 161.5);
    Imprime(t.quantidade, 17, 161.5);
    // The box is 18 mm wide (90 - 71 - 1). A longer text is drawn smaller, so texts such as
    // "Contra Apresentação" stay inside.
    imprimeNaLargura(t.vencimento, 71, 161.5, 90 - 71 - 1); // "Contra Apresentação" inside its box
    Imprime(t.valor, 92, 161.5);
    Imprime(QStringLiteral("Instruções (Texto de Responsabilidade do Cedente):"), 3, 62.4);
    imprimeLinhas(t.linhasRecibo, 3, 68.5, 3);

    // Ficha de compensação.
    fonte(kArialNarrow, 14, true);
    Imprime(t.codBarraNum, 60, 187.5);
    fonte(kArialNarrow, 8, true);
    const QString direita = QStringLiteral("Direita");
    Imprime(t.localPagto, 1, 198.74);
    // With "Direita" the x given is ignored; the text ends at 191 mm.
    Imprime(t.vencimento, 0, 198.74, direita);
    Imprime(t.nomeCedente, 1, 204.6);
    Imprime(t.cnpjCedente, 104, 204.6);
    Imprime(t.codCedente, 0, 204.6, direita);
    Imprime(t.dtDocto, 1, 210.75);
    Imprime(t.nroDocto, 34, 210.75);
    Imprime(t.especieDocto, 68, 210.75);
    Imprime(t.aceite, 91, 210.75);
    Imprime(t.dtProdess, 104, 210.75);
    Imprime(t.nossoNumero, 0, 210.75, direita);
    Imprime(t.carteira, 34, 216.7);
    Imprime(t.moeda, 52, 216.7);
    Imprime(t.quantidade, 68, 216.7);
    // A value in R$ is right-aligned in the value field; any other value is drawn at 80 mm.
    if (t.moeda == QLatin1String("R$"))
        Imprime(t.valor, 0, 216.7, direita);
    else
        Imprime(t.valor, 80, 216.7); // UFIR: in the quantity box
    Imprime(QStringLiteral("Instruções (Texto de Responsabilidade do Cedente):"), 1, 220.2);
    imprimeLinhas(t.linhasFicha, 1, 226.2, 3);
    // The stamp is drawn in a larger serif font, then the normal font is restored for the message
    // lines, spaced 4 mm apart.
    if (t.segundaVia) {
        fonte(kTimesNewRoman, 20, true);
        Imprime(QStringLiteral("2ª VIA"), 115, 234);
        fonte(kArialNarrow, 8, true);
        imprimeLinhas(t.linhasMensagem, 112, 248.6, 4);
    }
    Imprime(t.nomeSacado, 26, 256.8);
    Imprime(t.endSacado, 26, 260);
    Imprime(t.munSacado, 26, 263);
    Imprime(t.cnpjSacado, 145, 256.8);
    Imprime(t.ufSacado, 135, 261.2);
    Imprime(t.cepSacado, 152, 261.2);
    Imprime(t.cpfSacador, 145, 266.2);
    Imprime(t.nomeSacador, 26, 266.2);

    // The page succeeds only if the bar code draws; its reason goes to erro and imprimePagina
    // aborts the job.
    return codbarras::ImprimeCodBar(*m_painter, t.codBarra, QPointF(1, 270.5), codbarras::kAlturaQuillet,
                                    codbarras::kEstreitaQuillet, erro);
}

bool ControleImprimeBoleto::Imprime(const QVariant &sString, double pX, double pY, const QString &pAlinhamento)
{
    // A null value passes this test and then prints nothing. A value that cannot become text makes
    // Imprime return false.
    if (!m_painter || (!sString.isNull() && !sString.canConvert<QString>()))
        return false;
    const QString texto = sString.toString();
    // Empty texts are accepted as drawn, so optional fields and empty lines need no check by
    // callers.
    if (texto.isEmpty())
        return true;
    const QFontMetricsF &medidas = metricas();
    double x = pX * m_porMmX;
    // The right edge is fixed at 191 mm whatever the font. For example, a 20 mm wide text starts
    // at 171 mm.
    if (pAlinhamento == QLatin1String("Direita"))
        x = 191 * m_porMmX - medidas.horizontalAdvance(texto);
    // setFont is called only when the font differs from the one the painter was last given.
    if (m_fontePintor != m_fonte) {
        m_painter->setFont(m_fonte);
        m_fontePintor = m_fonte;
    }
    m_painter->setPen(Qt::black);
    // drawText places the baseline at this point, so the ascent is added to make pY the top of the
    // text.
    m_painter->drawText(QPointF(x, pY * m_porMmY + medidas.ascent()), texto);
    return true;
}

} // namespace praxo::quillet::plugin
