// Carnês printed three boletos to a page from the printing window, into PDF
// files: every bar code of a page read from its picture and matched to the
// linha digitável printed in its slot; titles written back only for the pages
// that printed.
#include "comum/CodigoBarras.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/EstacoesImpressao.h"
#include "impressao/ImpressaoCarne.h"
#include "impressao/ImpressaoNaJanela.h"
#include "impressao/Pagina.h"
#include "impressao/ui/frmImpBloq.h"
#include "support/Ambiente.h"
#include "support/AoConfirmar.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/OutraEstacao.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The text of a page as a reader lays it out (the carnê's texts are monospaced).
QString textoPagina(const QString &pdf)
{
    return SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The bar codes read from the picture of the page, as a scanner would, sorted.
QStringList codigosLidos(const QString &pdf, const QString &raiz)
{
    SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, raiz});
    QStringList codigos = SaidaDoPrograma(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                                      raiz + QStringLiteral(".png")})
                              .split(u'\n', Qt::SkipEmptyParts);
    codigos.sort();
    return codigos;
}

// The linhas digitáveis printed on a page, from top to bottom: five groups one blank apart.
QStringList linhasImpressas(const QString &texto)
{
    static const QRegularExpression re(
        QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d (?:\\d{14}|000)"));
    QStringList linhas;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        linhas << it.next().captured(0);
    return linhas;
}

// The office's printer "Sala 2", with no PDF folder set: each job lands in a
// file of a folder of its own, as a printer takes it.
class ImpressoraDaSala final : public PrintSeam {
public:
    explicit ImpressoraDaSala(QString pasta) : m_pasta(std::move(pasta)) { QDir().mkpath(m_pasta); }
    std::unique_ptr<QPrinter> abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao, bool) override
    {
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setDocName(nomeTrabalho);
        impressora->setPageSize(QPageSize(QPageSize::A4));
        impressora->setPageOrientation(orientacao);
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(QDir(m_pasta).filePath(QStringLiteral("trabalho-%1.pdf").arg(++trabalhos)));
        return impressora;
    }
    bool existeImpressora() override { return true; }
    QString nomeImpressora() override { return QStringLiteral("Sala 2"); }
    int trabalhos = 0;

private:
    QString m_pasta;
};

// A text with every run of blanks made one.
QString corrido(QString texto)
{
    return texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace

class TstImpressaoCarne : public QObject, ImpressaoNaJanela {
    Q_OBJECT

    // Parcel n of 4 of the carnê CARNE, due on the 10th of each month from January 2027.
    void parcela(int n, const Ajuste<titulos::Titulo> &ajusta = {})
    {
        insereTituloImpressao(ced, QStringLiteral("CARNE%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("S1"),
                              [&](titulos::Titulo &t) {
                                  t.boletoUnico = false;
                                  t.totParcelas = 4;
                                  t.dtVcto = QDate(2027, n, 10);
                                  if (ajusta)
                                      ajusta(t);
                              });
    }

    QList<impressao::TituloImpressao> selecao()
    {
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        c.unico = false;
        return impressao::SelecionaTitulos(impressao::MontaQuery(c, QDate(2026, 12, 12)));
    }

    // The carnê run of the selection, dated 12/12/2026.
    Tiragem carne(impressao::DestinoBoletos &destino, const impressao::ProgressoLaser &progresso = {})
    {
        impressao::OpcoesCarne op;
        op.hoje = QDate(2026, 12, 12);
        return Tirada(impressao::ImprimeCarne(ced, selecao(), op, destino, ImpressaoConfirmada(), progresso));
    }

private slots:
    void init() { iniciaImpressao(); }
    void cleanup() { encerraImpressao(); }

    // The run asks before anything prints: no page, no number, no activity
    // row before the answer, nor after No.
    void perguntaAntesDeImprimir()
    {
        parcela(1);
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("CARNE001"));
        const QList<impressao::TituloImpressao> titulos = selecao();
        impressao::OpcoesCarne op;
        op.hoje = QDate(2026, 12, 12);
        DestinoTeste destino;
        const auto imprime = [&](const Respostas &r) { return impressao::ImprimeCarne(ced, titulos, op, destino, r); };
        ConferePerguntaRecusada(imprime, destino,
                                QStringLiteral("Atenção! Este processo pode demorar!\nConfirma impressão ?"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE001")), antes);
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000500"));
        QVERIFY(atividades().isEmpty());
    }

    // Printed on a printer, the last box names it and counts the boletos.
    void naImpressora()
    {
        parcela(1);
        parcela(2);
        const QByteArray pastaPdf = qgetenv("PRAXO_PDF_DIR");
        qunsetenv("PRAXO_PDF_DIR");
        const auto sala = std::make_shared<ImpressoraDaSala>(amb->arquivo(QStringLiteral("sala")));
        setPrintSeam(sala);
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(janela, "optLaser")->click();
        controle<QRadioButton>(janela, "optCarne")->click();
        amb->msg->limpa();
        amb->msg->respostas << true;
        controle<QPushButton>(janela, "cmdImprimir")->click();
        setPrintSeam(nullptr);
        qputenv("PRAXO_PDF_DIR", pastaPdf);
        QCOMPARE(amb->msg->textos(), (QStringList{"Atenção! Este processo pode demorar!\nConfirma impressão ?",
                                                  "Final de impressão!\r2 boleto(s) enviado(s) à impressora Sala 2."}));
        QCOMPARE(sala->trabalhos, 1);
    }

    // Four parcels: a page of three and a page of one; each bar code read from
    // the page is the one of its title and stands with its linha digitável.
    void tresPorPagina()
    {
        parcela(1);
        parcela(2, [](titulos::Titulo &t) {
            t.valorDoc = Centavos(123450);
            t.valorDesc[0] = Centavos(1000);
            t.dtDesc[0] = QDate(2027, 2, 5);
            t.valorMulta = Centavos(200);
            t.dtMulta = QDate(2027, 2, 11);
            t.pzProtDev = 30;
            t.protesto = true;
            t.mensRec[0] = QStringLiteral("OBRIGADO PELA PREFERENCIA");
        });
        parcela(3, [](titulos::Titulo &t) { t.opcVcto = titulos::kContraApresentacao; });
        parcela(4);
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(janela, "optLaser")->click();
        controle<QRadioButton>(janela, "optCarne")->click();
        amb->msg->limpa(); // the boleto library is not beside the test: the carnê does not need it
        amb->msg->respostas << true;
        controle<QPushButton>(janela, "cmdImprimir")->click();
        QCOMPARE(amb->msg->textos(), (QStringList{"Atenção! Este processo pode demorar!\nConfirma impressão ?",
                                                  "Final de impressão!\r4 boleto(s) gravado(s) em PDF na pasta " +
                                                      QDir::toNativeSeparators(amb->pastaPdf()) + "."}));
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), (QStringList{"Carne-001.pdf", "Carne-002.pdf"}));

        // Parcel 1: 50,00 due 10/01/2027 (factor 1687), nosso número 501, without
        // registration (carteira digit 2), issuer digit 4: worked out by hand.
        const QString codigo1 = QStringLiteral("90792168700000050001234560000200040000005019");
        const QString pagina1 = QDir(amb->pastaPdf()).filePath(QStringLiteral("Carne-001.pdf"));
        const QString texto1 = textoPagina(pagina1);
        const QStringList linhas = linhasImpressas(texto1);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.first(), QStringLiteral("90791.23452 60000.200042 00000.050195 2 16870000005000"));
        QStringList esperados;
        for (const QString &l : linhas) {
            // The bar code that the linha stands for, digit for digit.
            const QString d = QString(l).remove(u'.').remove(u' ');
            const QString codigo = d.left(4) + d.mid(32, 1) + d.mid(33) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
            QCOMPARE(LinhaDigitavel(codigo, QStringLiteral(" ")), l);
            esperados << codigo;
        }
        QCOMPARE(esperados.first(), codigo1);
        esperados.sort();
        QCOMPARE(codigosLidos(pagina1, amb->arquivo(QStringLiteral("p1"))), esperados);

        for (const QString &esperado :
             {QStringLiteral("RECIBO DO SACADO"), QStringLiteral("Ficha de Compensação"), QStringLiteral("907-0"),
              QStringLiteral("PARCELA 1/4"), QStringLiteral("PARCELA 2/4"), QStringLiteral("PARCELA 3/4"),
              QStringLiteral("24/000000000000501-4"), QStringLiteral("Contra Apresentação"),
              QStringLiteral("1234/123456-0"), QStringLiteral("1.234,50"),
              QStringLiteral("DESCONTO DE R$: 10,00 ATE : 05/02/2027"),
              QStringLiteral("MULTA DE R$: 2,00 APOS : 11/02/2027"),
              QStringLiteral("PROTESTAR APOS 30 DIAS DO VENCIMENTO"), QStringLiteral("OBRIGADO PELA PREFERENCIA"),
              QStringLiteral("JOSEFINA PAGADORA - 123.456.789-09"), QStringLiteral("MERCEARIA BOA ESPERANCA")})
            QVERIFY2(corrido(texto1).contains(corrido(esperado)), qPrintable(esperado));
        const QString pagina2 = QDir(amb->pastaPdf()).filePath(QStringLiteral("Carne-002.pdf"));
        QVERIFY(textoPagina(pagina2).contains(QStringLiteral("PARCELA 4/4")));
        QCOMPARE(codigosLidos(pagina2, amb->arquivo(QStringLiteral("p2"))).size(), 1);

        // Written back: printed with their numbers; without registration also open.
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE001")),
                 (EstadoTitulo{QStringLiteral("000000000000501"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE003")).nossoNumero, QStringLiteral("000000000000503"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE004")).nossoNumero, QStringLiteral("000000000000504"));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000504"));
        QCOMPARE(atividades(), (QStringList{"42", "42", "42", "42"}));
    }

    // A payer without a trade name: the stub names the payer by its name.
    void canhotoSemNomeFantasia()
    {
        Base().noCedente(ced).alteraSacado(QStringLiteral("S1"),
                                           [](sacados::Sacado &s) { s.nomeFantasia = QStringLiteral(" "); });
        parcela(1);
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(janela, "optLaser")->click();
        controle<QRadioButton>(janela, "optCarne")->click();
        amb->msg->respostas << true;
        controle<QPushButton>(janela, "cmdImprimir")->click();
        const QList<PalavraPdf> palavras = PalavrasPdf(QDir(amb->pastaPdf()).filePath(QStringLiteral("Carne-001.pdf")));
        // The stub is the column left of the compensation part, which starts at 37 mm.
        QStringList canhoto;
        for (const PalavraPdf &p : palavras)
            if (p.xMax < 37 && (p.texto == QLatin1String("JOSEFINA") || p.texto == QLatin1String("PAGADORA")))
                canhoto << p.texto;
        QCOMPARE(canhoto, (QStringList{"JOSEFINA", "PAGADORA"}));
    }

    // Another workstation on the activity log while the carnê prints: before
    // each title it writes a row of its own; the run's rows reach the log a few
    // pages at a time (here all at the end, the run being short).
    void registroDeAtividadesLivreDuranteAExecucao()
    {
        for (int i = 1; i <= 4; ++i)
            parcela(i);
        DestinoTeste destino;
        OutraEstacao outra(dados::principal().databaseName());
        QList<int> vistas;
        bool escreveu = true;
        const Tiragem r = carne(destino, [&](int, int) {
            escreveu = escreveu && outra.gravaAtividade();
            vistas << outra.atividades(QStringLiteral("42"));
            return true;
        });
        QCOMPARE(r.impressos, 4);
        QVERIFY(escreveu);
        QCOMPARE(vistas, (QList<int>{0, 0, 0, 0}));
        QCOMPARE(outra.atividades(QStringLiteral("42")), 4);
        QCOMPARE(r.avisos, QStringList());
    }

    // The mark of a page and the reservation of the next share one short
    // transaction, taken between the two pages: two pages, three commits of the
    // main database (the first reservation, one shared, the last mark). The
    // activity log commits the six rows once, when the run ends (it committed
    // once a page before).
    void umaTransacaoEntreDuasPaginas()
    {
        for (int i = 1; i <= 6; ++i)
            parcela(i);
        const auto c = ContaCommits([&](DestinoTeste &destino) { return carne(destino); });
        QCOMPARE(c.tiragem.impressos, 6);
        QCOMPARE(c.commits, 3);
        QCOMPARE(c.durante, (QList<int>{1, 2}));
        QCOMPARE(c.commitsRegistro, 1);
        QCOMPARE(c.registroDurante, (QList<int>{0, 0}));
    }

    // A title that cannot make a boleto stays off the page and gives its number
    // back; a page that fails stops the run and leaves its titles, and those
    // after it, as they were.
    void paginaQueFalha()
    {
        parcela(1);
        parcela(2, [](titulos::Titulo &t) { t.especie = QStringLiteral("77"); }); // no such species
        parcela(3);
        parcela(4);
        parcela(5, [](titulos::Titulo &t) { t.dtVcto = QDate(2027, 5, 10); });
        parcela(6, [](titulos::Titulo &t) { t.dtVcto = QDate(2027, 6, 10); });
        parcela(7, [](titulos::Titulo &t) { t.dtVcto = QDate(2027, 7, 10); });
        DestinoTeste destino;
        destino.falha = 2;
        const Tiragem r = carne(destino);
        QCOMPARE(r.paginas, 1);
        QCOMPARE(r.impressos, 3);
        QCOMPARE(r.falhas.size(), 1);
        QCOMPARE(r.falhas.first().numDoc, QStringLiteral("CARNE002"));
        QVERIFY2(r.falhas.first().motivo.contains(QStringLiteral("espécie \"77\"")),
                 qPrintable(r.falhas.first().motivo));
        QVERIFY2(r.avisos.value(0).contains(QStringLiteral("CARNE005, CARNE006, CARNE007")) &&
                     r.avisos.value(0).contains(QStringLiteral("Erro da impressora.")),
                 qPrintable(r.avisos.value(0)));

        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE001")).nossoNumero, QStringLiteral("000000000000501"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE002")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE003")).nossoNumero, QStringLiteral("000000000000502"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE004")).nossoNumero, QStringLiteral("000000000000503"));
        for (const char *seu : {"CARNE005", "CARNE006", "CARNE007"})
            QCOMPARE(estadoTitulo(ced, QString::fromLatin1(seu)),
                     (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000503"));
    }

    // Another workstation saves a title with a number it draws while a page
    // prints: both go through at once, and the next page's titles draw after
    // that number.
    void outraEstacaoGravaDuranteAImpressao()
    {
        for (int i = 1; i <= 4; ++i)
            parcela(i);
        OutraEstacao outra(dados::base().databaseName());
        DestinoTeste destino;
        bool gravou = false;
        destino.durante = [&](int pagina) {
            if (pagina == 1)
                gravou = outraSorteia(outra, ced, 503);
        };
        const Tiragem r = carne(destino);
        QVERIFY(gravou);
        QCOMPARE(r.paginas, 2);
        QCOMPARE(r.impressos, 4);
        QVERIFY(r.falhas.isEmpty());
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE003")),
                 (EstadoTitulo{QStringLiteral("000000000000503"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("OUTRA504")).nossoNumero, QStringLiteral("000000000000504"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE004")).nossoNumero, QStringLiteral("000000000000505"));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000505"));
    }

    // A page that fails while another workstation draws a number: its titles
    // get back their numbers, and the cedente's last number stays the other
    // workstation's (those before it are simply not used).
    void paginaQueFalhaComOutraEstacao()
    {
        for (int i = 1; i <= 6; ++i)
            parcela(i);
        OutraEstacao outra(dados::base().databaseName());
        DestinoTeste destino;
        destino.falha = 2;
        bool gravou = false;
        destino.durante = [&](int pagina) {
            if (pagina == 2)
                gravou = outraSorteia(outra, ced, 506);
        };
        const Tiragem r = carne(destino);
        QVERIFY(gravou);
        QCOMPARE(r.paginas, 1);
        QVERIFY2(r.avisos.value(0).contains(QStringLiteral("CARNE004, CARNE005, CARNE006")),
                 qPrintable(r.avisos.value(0)));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE003")).nossoNumero, QStringLiteral("000000000000503"));
        for (const char *seu : {"CARNE004", "CARNE005", "CARNE006"})
            QCOMPARE(estadoTitulo(ced, QString::fromLatin1(seu)),
                     (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000507"));
    }

    // A title that another workstation changes while its page prints is
    // reported and keeps that workstation's values; the rest of the page is
    // written back.
    void tituloAlteradoDuranteAImpressao()
    {
        for (int i = 1; i <= 3; ++i)
            parcela(i);
        OutraEstacao outra(dados::base().databaseName());
        DestinoTeste destino;
        bool gravou = false;
        destino.durante = [&](int) { // another workstation's write: raw on purpose (the builder writes on this one)
            gravou = outra.executa(QStringLiteral("UPDATE tabTitulos SET stituNossoNum = '000000000000900' "
                                                  "WHERE stituNumDoc = 'CARNE002'"));
        };
        const Tiragem r = carne(destino);
        QVERIFY(gravou);
        QCOMPARE(r.paginas, 1);
        QCOMPARE(r.impressos, 2);
        QCOMPARE(r.falhas.size(), 1);
        QCOMPARE(r.falhas.first().numDoc, QStringLiteral("CARNE002"));
        QVERIFY2(r.falhas.first().motivo.contains(QStringLiteral("alterado por outra estação")),
                 qPrintable(r.falhas.first().motivo));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE002")),
                 (EstadoTitulo{QStringLiteral("000000000000900"), false, false, false, 0}));
        QVERIFY(estadoTitulo(ced, QStringLiteral("CARNE001")).impresso);
        QVERIFY(estadoTitulo(ced, QStringLiteral("CARNE003")).impresso);
        QCOMPARE(ultimoNossoNumero(ced),
                 QStringLiteral("000000000000503")); // a number that printed is never given back
    }

    // A reprint prints the stored numbers and writes nothing back.
    void reimpressao()
    {
        parcela(1, [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000000777");
            t.flagImp = true;
            t.flagRet = true;
            t.impressao = 4;
        });
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("CARNE001"));
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        c.unico = false;
        c.reimpressao = true;
        DestinoTeste destino;
        impressao::OpcoesCarne op;
        op.reimpressao = true;
        op.hoje = QDate(2026, 12, 12);
        const Tiragem r = Tirada(impressao::ImprimeCarne(
            ced, impressao::SelecionaTitulos(impressao::MontaQuery(c, op.hoje)), op, destino, ImpressaoConfirmada()));
        QCOMPARE(r.paginas, 1);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("CARNE001")), antes);
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000500"));
    }

    // A label drawn from its kept layout puts the same glyphs at the same places
    // as the text drawn directly, on its first page and on the next ones (from
    // the layout kept): the pictures of the pages are the same to the byte, in
    // each font of the pages, for accented texts and a trailing blank.
    void rotulosComoTextos()
    {
        struct Caso {
            const char *texto;
            const QString *familia;
            bool negrito;
            double pontos;
        };
        static const Caso casos[] = {
            {"Autenticação no verso", &impressao::kFonteArial, false, 6},
            {"Nº Documento", &impressao::kFonteArial, false, 6},
            {"Recibo do Sacado", &impressao::kFonteArial, true, 9},
            {"X", &impressao::kFonteArial, true, 9},
            {"do Banco ", &impressao::kFonteArialNarrow, false, 7.5},
            {"PARCELA 1/12 ", &impressao::kFonteCourier, true, 6},
            {"907-0", &impressao::kFonteCourier, true, 12},
        };
        const auto pagina = [&](QPainter &painter, bool rotulo) {
            impressao::Pagina pg(painter);
            double y = 10;
            for (const Caso &c : casos) {
                pg.fonte(*c.familia, c.negrito);
                if (rotulo)
                    pg.rotulo(c.texto, 13.3, y, c.pontos);
                else
                    pg.texto(QString::fromUtf8(c.texto), 13.3, y, c.pontos);
                y += 7.7;
            }
        };
        const QString pasta =
            QDir::temp().filePath(QStringLiteral("praxo_rotulos_%1").arg(QCoreApplication::applicationPid()));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        const auto pdf = [&](const QString &nome, bool rotulo, int paginas) {
            const QString arquivo = QDir(pasta).filePath(nome);
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            impressora.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&impressora);
            for (int n = 0; n < paginas; ++n) {
                if (n > 0)
                    impressora.newPage();
                pagina(painter, rotulo);
            }
            painter.end();
            return arquivo;
        };
        const QString textos = pdf(QStringLiteral("textos.pdf"), false, 1);
        const QString rotulos = pdf(QStringLiteral("rotulos.pdf"), true, 2);
        const auto imagem = [&](const QString &arquivo, int n) {
            const QString raiz = arquivo + QString::number(n);
            SaidaDoPrograma(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-f"),
                             QString::number(n), QStringLiteral("-l"), QString::number(n),
                             QStringLiteral("-singlefile"), arquivo, raiz});
            QFile f(raiz + QStringLiteral(".pgm"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray esperada = imagem(textos, 1);
        QVERIFY(!esperada.isEmpty());
        QCOMPARE(imagem(rotulos, 1), esperada);
        QCOMPARE(imagem(rotulos, 2), esperada);
        QCOMPARE(TextoPdf(rotulos), TextoPdf(textos) + TextoPdf(textos));
        QDir(pasta).removeRecursively();
    }
};

QTEST_MAIN(TstImpressaoCarne)
#include "tst_impressaocarne.moc"
