// Single boletos printed on blank paper from the printing window, into PDF
// files, and checked as the payer's bank would: the text of each page, its bar
// code decoded from the picture of the page, the linha digitável against that
// bar code, and the titles written back only for the pages that printed.
#include "comum/Validacao.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "impressao/BaseImpressao.h"
#include "impressao/CamposBoleto.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/EstacoesImpressao.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/ImpressaoNaJanela.h"
#include "impressao/ui/DestinoImpressora.h"
#include "impressao/ui/frmImpBloq.h"
#include "support/Ambiente.h"
#include "support/AoConfirmar.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/Grades.h"
#include "support/Linhas.h"
#include "support/OutraEstacao.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The text of a page with every run of blanks made one.
QString textoCorrido(const QString &pdf)
{
    return TextoPdf(pdf).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace

class TstImpressaoLaser : public QObject, ImpressaoNaJanela {
    Q_OBJECT

    void titulo(const QString &seu, const Ajuste<titulos::Titulo> &ajusta = {})
    {
        insereTituloImpressao(ced, seu, QStringLiteral("S1"), ajusta);
    }

    impressao::ui::frmImpBloq *abreJanela()
    {
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(janela, "optLaser")->click();
        return janela;
    }

    QString pdf(int n) const
    {
        return QDir(amb->pastaPdf()).filePath(QStringLiteral("Boleto-%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
    }

    // The laser run of every title of the cedente, to PDF, dated 12/12/2026.
    Tiragem laserDoCedente(const impressao::ProgressoLaser &progresso = {})
    {
        impressao::ui::DestinoImpressora destino(nullptr, QString());
        return laserDoCedente(destino, progresso);
    }
    Tiragem laserDoCedente(impressao::DestinoBoletos &destino, const impressao::ProgressoLaser &progresso = {})
    {
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        const auto titulos = impressao::SelecionaTitulos(impressao::MontaQuery(c, QDate(2026, 12, 12)));
        impressao::OpcoesLaser op;
        op.hoje = QDate(2026, 12, 12);
        return Tirada(impressao::ImprimeLaser(ced, titulos, op, destino, ImpressaoConfirmada(), progresso));
    }

private slots:
    void init()
    {
        iniciaImpressao();
        amb->instalaQuillet();
        for (const auto &[tipo, texto] : {std::pair{"A10", "MENSAGEM DO MODELO DEZ"}, std::pair{"A11", "RECIBO ONZE"},
                                          std::pair{"B11", "FICHA ONZE"}})
            insereLinha(QStringLiteral("TbMensagens"), {{"Tipo", tipo}, {"Mensagem", texto}});
    }
    void cleanup() { encerraImpressao(); }

    // The run asks before anything prints: no page, no number, no activity
    // row before the answer, nor after No.
    void perguntaAntesDeImprimir()
    {
        titulo(QStringLiteral("Q001"));
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("Q001"));
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        const auto titulos = impressao::SelecionaTitulos(impressao::MontaQuery(c, QDate(2026, 12, 12)));
        impressao::OpcoesLaser op;
        op.hoje = QDate(2026, 12, 12);
        DestinoTeste destino;
        const auto imprime = [&](const Respostas &r) { return impressao::ImprimeLaser(ced, titulos, op, destino, r); };
        ConferePerguntaRecusada(imprime, destino,
                                QStringLiteral("Atenção! Este processo pode demorar!\nConfirma impressão ?"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(estadoTitulo(ced, QStringLiteral("Q001")), antes);
        QVERIFY(atividades().isEmpty());
    }

    // The standard page, model 10 and model 11, each its own job; each title gets
    // the next nosso número and is written back as printed and open.
    void imprimeOsTresModelos()
    {
        titulo(QStringLiteral("A001"));
        titulo(QStringLiteral("A002"), [](titulos::Titulo &t) {
            t.modelo = QStringLiteral("10");
            t.valorDoc = Centavos(12345);
            t.valorDesc[0] = Centavos(1000);
            t.dtDesc[0] = QDate(2027, 1, 5);
            t.valorDesc[1] = Centavos(500);
            t.dtDesc[1] = QDate(2027, 1, 6);
            t.valorDesc[2] = Centavos(125);
            t.dtDesc[2] = QDate(2027, 1, 7);
        });
        titulo(QStringLiteral("A003"), [](titulos::Titulo &t) {
            t.modelo = QStringLiteral("11");
            t.valorDoc = Centavos(7700);
            t.opcVcto = titulos::kContraApresentacao;
        });
        impressao::ui::frmImpBloq *janela = abreJanela();
        amb->msg->respostas << true;
        controle<QPushButton>(janela, "cmdImprimir")->click();
        QCOMPARE(amb->msg->textos(), (QStringList{"Atenção! Este processo pode demorar!\nConfirma impressão ?",
                                                  "Final de impressão!\r3 boleto(s) gravado(s) em PDF na pasta " +
                                                      QDir::toNativeSeparators(amb->pastaPdf()) + "."}));
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), (QStringList{"Boleto-001.pdf", "Boleto-002.pdf", "Boleto-003.pdf"}));
        QVERIFY(!controle<QPushButton>(janela, "cmdImprimir")->isEnabled());

        // A001, the standard page: 50,00 due 10/01/2027 (factor 1687), nosso número 501,
        // carteira 2 digit, issuer 4: worked out by hand.
        const QString codigo1 = QStringLiteral("90792168700000050001234560000200040000005019");
        const QString texto1 = textoCorrido(pdf(1));
        for (const QString &esperado :
             {QStringLiteral("90791.23452 60000.200042 00000.050195 2 16870000005000"),
              QStringLiteral("24/000000000000501-4"), QStringLiteral("1234/123456-0"),
              QStringLiteral("MERCEARIA BOA ESPERANCA"), QStringLiteral("JOSEFINA LOJA"), QStringLiteral("50,00"),
              QStringLiteral("10/01/2027"), QStringLiteral("Rua das Flores, 10 - Centro"), QStringLiteral("Boa Vista"),
              QStringLiteral("PAGÁVEL EM QUALQUER BANCO")})
            QVERIFY2(texto1.contains(esperado), qPrintable(esperado));
        QCOMPARE(CodigoBarrasLido(pdf(1), amb->arquivo(QStringLiteral("p1"))), codigo1);
        QVERIFY(LinhaConfere(texto1, codigo1));

        // Models 10 and 11: their own pages, the bar code of the program.
        const QString texto2 = textoCorrido(pdf(2));
        for (const QString &esperado :
             {QStringLiteral("Recibo do Sacado"), QStringLiteral("Ficha de Compensação"), QStringLiteral("907-0"),
              QStringLiteral("MENSAGEM DO MODELO DEZ"), QStringLiteral("24/000000000000502-2"),
              QStringLiteral("123,45"), QStringLiteral("DESCONTO DE R$: 10,00 ATE : 05/01/2027"),
              QStringLiteral("DESCONTO DE R$: 5,00 ATE : 06/01/2027"),
              QStringLiteral("DESCONTO DE R$: 1,25 ATE : 07/01/2027"),
              QStringLiteral("JOSEFINA PAGADORA - 123.456.789-09"), QStringLiteral("CEP : 01310-100")})
            QVERIFY2(texto2.contains(esperado), qPrintable(esperado));
        // The nosso número in the receipt's box, written 13 mm right of and 3 mm below its label
        // "Nosso número" (96, 149 mm and 109, 152 mm on the page), and in the ficha's, 10 mm and
        // 2 mm from "Nosso Número" (150, 208 and 160, 210); not merely somewhere on the page.
        const QList<PalavraPdf> palavras = PalavrasPdf(pdf(2));
        const auto rotulo = [&palavras](const QString &segunda) {
            for (qsizetype i = 0; i + 1 < palavras.size(); ++i)
                if (palavras[i].texto == QLatin1String("Nosso") && palavras[i + 1].texto == segunda)
                    return palavras[i];
            return PalavraPdf{};
        };
        const PalavraPdf recibo = rotulo(QStringLiteral("número")), ficha = rotulo(QStringLiteral("Número"));
        QStringList caixas;
        for (const PalavraPdf &p : palavras) {
            if (p.texto != QLatin1String("24/000000000000502-2"))
                continue;
            const auto junto = [&p](const PalavraPdf &r, double dx, double dy) {
                return !r.texto.isEmpty() && qAbs(p.xMin - r.xMin - dx) < 0.5 && qAbs(p.yMin - r.yMin - dy) < 0.8;
            };
            caixas << (junto(recibo, 13, 3)  ? QStringLiteral("recibo")
                       : junto(ficha, 10, 2) ? QStringLiteral("ficha")
                                             : QStringLiteral("fora: %1, %2").arg(p.xMin).arg(p.yMin));
        }
        QCOMPARE(caixas, (QStringList{"recibo", "ficha"}));
        const QString codigo2 = QStringLiteral("90791168700000123451234560000200040000005027");
        QCOMPARE(CodigoBarrasLido(pdf(2), amb->arquivo(QStringLiteral("p2"))), codigo2);
        QVERIFY(LinhaConfere(texto2, codigo2));

        const QString texto3 = textoCorrido(pdf(3));
        for (const QString &esperado :
             {QStringLiteral("RECIBO ONZE"), QStringLiteral("FICHA ONZE"), QStringLiteral("Município"),
              QStringLiteral("Contra Apresentação"), QStringLiteral("24/000000000000503-0")})
            QVERIFY2(texto3.contains(esperado), qPrintable(esperado));
        const QString codigo3 = QStringLiteral("90791168700000077001234560000200040000005035");
        QCOMPARE(CodigoBarrasLido(pdf(3), amb->arquivo(QStringLiteral("p3"))), codigo3);
        QVERIFY(LinhaConfere(texto3, codigo3));

        const EstadoTitulo impresso{QStringLiteral("000000000000501"), true, false, true, 4};
        QCOMPARE(estadoTitulo(ced, QStringLiteral("A001")), impresso);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("A003")).nossoNumero, QStringLiteral("000000000000503"));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000503"));
        QCOMPARE(atividades(), (QStringList{"41", "41", "41"}));
    }

    // A registered title keeps btituFlagRem and btituFlagRet; a reprint writes nothing
    // and draws no number: a title without one is refused.
    void registradaEReimpressao()
    {
        titulo(QStringLiteral("R001"), [](titulos::Titulo &t) {
            t.tpCart = titulos::kRegistrada;
            t.nossoNumero = QStringLiteral("000000000000777");
            t.valorDoc = Centavos(123456);
        });
        impressao::ui::frmImpBloq *janela = abreJanela();
        controle<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(1);
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(estadoTitulo(ced, QStringLiteral("R001")),
                 (EstadoTitulo{QStringLiteral("000000000000777"), true, false, false, 4}));
        // The value reaches the library as "1.234,56" and is printed as that amount.
        const QString texto1 = textoCorrido(pdf(1));
        QVERIFY(texto1.contains(QStringLiteral("14/000000000000777-9")));
        QCOMPARE(texto1.count(QStringLiteral("1.234,56")), 2);

        // Open titles: R002 has its number, R003 has none.
        alteraTodosOsTitulos([](titulos::Titulo &t) { t.flagRet = true; });
        titulo(QStringLiteral("R002"), [](titulos::Titulo &t) {
            t.tpCart = titulos::kRegistrada;
            t.nossoNumero = QStringLiteral("000000000000888");
            t.flagImp = true;
            t.flagRet = true;
            t.impressao = 4;
        });
        titulo(QStringLiteral("R003"), [](titulos::Titulo &t) {
            t.tpCart = titulos::kRegistrada;
            t.flagRet = true;
            t.flagImp = true;
        });
        const EstadoTitulo antes2 = estadoTitulo(ced, QStringLiteral("R002"));
        const EstadoTitulo antes3 = estadoTitulo(ced, QStringLiteral("R003"));
        controle<QCheckBox>(janela, "chkReimprime")->setChecked(true);
        amb->msg->limpa();
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), (QStringList{"Boleto-001.pdf", "Boleto-002.pdf", "Boleto-003.pdf"}));
        QVERIFY(textoCorrido(pdf(3)).contains(QStringLiteral("14/000000000000888-0")));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("R002")), antes2);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("R003")), antes3);
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000500"));
        QVERIFY2(amb->msg->ultimo().contains(QStringLiteral("R003 - o título não tem nosso número")),
                 qPrintable(amb->msg->ultimo()));
    }

    // A page that fails (the chosen logo is gone; the PDF folder cannot be made)
    // is reported and leaves its title, and the number drawn for it, as they were.
    void paginaQueFalha()
    {
        titulo(QStringLiteral("F001"));
        titulo(QStringLiteral("F002"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        impressao::ui::frmImpBloq *janela = abreJanela();
        const QString logo = amb->arquivo(QStringLiteral("logo.png"));
        QImage imagem(96, 48, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(logo));
        amb->arquivos->respostas << logo;
        controle<QPushButton>(janela, "cmdlogo")->click();
        controle<QRadioButton>(janela, "Option1")->click();
        QVERIFY(janela->logoEscolhido());
        QFile::remove(logo); // the standard page can no longer read it

        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), QStringList{"Boleto-001.pdf"}); // F002 only
        QCOMPARE(estadoTitulo(ced, QStringLiteral("F001")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("F002")).nossoNumero, QStringLiteral("000000000000501"));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000501"));
        const QString aviso = amb->msg->ultimo();
        QVERIFY2(aviso.startsWith(QStringLiteral("1 boleto não foi impresso; seu título não foi alterado:")) &&
                     aviso.contains(QStringLiteral("F001 - Não foi possível ler a imagem do logotipo")),
                 qPrintable(aviso));
        QCOMPARE(atividades(), (QStringList{"41", "41"}));

        // A page of the program's own that cannot be written.
        qputenv("PRAXO_PDF_DIR", amb->arquivo(QStringLiteral("printer.dll/pdf")).toUtf8());
        titulo(QStringLiteral("F003"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("11"); });
        controle<QRadioButton>(janela, "Option1")->setChecked(false);
        amb->msg->limpa();
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(estadoTitulo(ced, QStringLiteral("F003")).impresso, false);
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000501"));
        QVERIFY2(amb->msg->ultimo().contains(QStringLiteral("F003 - Não foi possível criar o arquivo")),
                 qPrintable(amb->msg->ultimo()));
    }

    // Another workstation saves a title with a number it draws while a boleto
    // prints on the printer: it goes through at once, and the next boleto
    // draws after that number.
    void outraEstacaoGravaDuranteAImpressao()
    {
        titulo(QStringLiteral("E001"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        titulo(QStringLiteral("E002"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("11"); });
        OutraEstacao outra(dados::base().databaseName());
        auto impressora = std::make_shared<ImpressoraRoteiro>();
        bool gravou = false;
        impressora->aoAbrir = [&](int trabalho) {
            if (trabalho == 1)
                gravou = outraSorteia(outra, ced, 501);
        };
        setPrintSeam(impressora);
        const Tiragem r = laserDoCedente();
        QVERIFY(gravou);
        QCOMPARE(r.impressos, 2);
        QCOMPARE(impressora->trabalhos, 2);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("E001")),
                 (EstadoTitulo{QStringLiteral("000000000000501"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("OUTRA502")).nossoNumero, QStringLiteral("000000000000502"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("E002")).nossoNumero, QStringLiteral("000000000000503"));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000503"));
    }

    // A boleto that fails while another workstation works: its title gets back
    // the number drawn for it, and so does the cedente's sequence unless the
    // other workstation drew a later number meanwhile.
    void paginaQueFalhaComOutraEstacao_data()
    {
        QTest::addColumn<bool>("outraSorteia");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("outra estação grava um sacado") << false << "000000000000500";
        QTest::newRow("outra estação sorteia um número") << true << "000000000000502";
    }
    void paginaQueFalhaComOutraEstacao()
    {
        QFETCH(bool, outraSorteia);
        QFETCH(QString, ultimo);
        titulo(QStringLiteral("G001"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        OutraEstacao outra(dados::base().databaseName());
        DestinoTeste destino;
        destino.falha = 1;
        bool gravou = false;
        destino.durante = [&](int) { // another workstation's write: raw on purpose (the builder writes on this one)
            gravou = outraSorteia ? teste::outraSorteia(outra, ced, 501)
                                  : outra.executa(QStringLiteral("UPDATE tabSacado SET ssacaFone = '1130304050'"));
        };
        const Tiragem r = laserDoCedente(destino);
        QVERIFY(gravou);
        QCOMPARE(r.impressos, 0);
        QCOMPARE(r.falhas.size(), 1);
        QCOMPARE(r.falhas.first().motivo, QStringLiteral("Erro da impressora."));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("G001")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(ultimoNossoNumero(ced), ultimo);
    }

    // A title that another workstation changes or deletes while its boleto
    // prints is reported and keeps what that workstation wrote; so is one
    // changed between the selection and its turn, and that one is not printed.
    void tituloAlteradoPorOutraEstacao_data()
    {
        QTest::addColumn<bool>("duranteAImpressao");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("impresso");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QString>("ultimo");
        const QString alterado = QStringLiteral("alterado por outra estação durante a impressão");
        // Another workstation's statements, run on its own connection: raw on purpose.
        QTest::newRow("número trocado") << true << "UPDATE tabTitulos SET stituNossoNum = '000000000000900'" << alterado
                                        << "000000000000900" << false << 1 << "000000000000501";
        QTest::newRow("impresso pela outra") << true << "UPDATE tabTitulos SET btituFlagImp = 1" << alterado
                                             << "000000000000501" << true << 1 << "000000000000501";
        QTest::newRow("excluído") << true << "DELETE FROM tabTitulos"
                                  << "o título não foi encontrado"
                                  << "" << false << 1 << "000000000000501";
        QTest::newRow("numerado antes da vez") << false << "UPDATE tabTitulos SET stituNossoNum = '000000000000900'"
                                               << "alterado ou excluído por outra estação depois de selecionado"
                                               << "000000000000900" << false << 0 << "000000000000500";
    }
    void tituloAlteradoPorOutraEstacao()
    {
        QFETCH(bool, duranteAImpressao);
        QFETCH(QString, sql);
        QFETCH(QString, motivo);
        QFETCH(QString, numero);
        QFETCH(bool, impresso);
        QFETCH(int, paginas);
        QFETCH(QString, ultimo);
        titulo(QStringLiteral("M001"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        OutraEstacao outra(dados::base().databaseName());
        const QString comando = sql + QStringLiteral(" WHERE stituNumDoc = 'M001'");
        bool gravou = false;
        DestinoTeste destino;
        if (duranteAImpressao)
            destino.durante = [&](int) { gravou = outra.executa(comando); };
        const Tiragem r = laserDoCedente(destino, [&](int, int) {
            if (!duranteAImpressao)
                gravou = outra.executa(comando);
            return true;
        });
        QVERIFY(gravou);
        QCOMPARE(destino.paginas, paginas);
        QCOMPARE(r.impressos, 0);
        QCOMPARE(r.falhas.size(), 1);
        QVERIFY2(r.falhas.first().motivo.contains(motivo), qPrintable(r.falhas.first().motivo));
        const EstadoTitulo depois = estadoTitulo(ced, QStringLiteral("M001"));
        QCOMPARE(depois.nossoNumero, numero);
        QCOMPARE(depois.impresso, impresso);
        QCOMPARE(ultimoNossoNumero(ced), ultimo); // a number that printed is never given back
    }

    // Without the library the window says so once and still prints the generic models.
    void semQuillet()
    {
        QDir(amb->arquivo(QStringLiteral("plugins"))).removeRecursively();
        titulo(QStringLiteral("Q001"));
        titulo(QStringLiteral("Q002"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("11"); });
        impressao::ui::frmImpBloq *janela = abreJanela();
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QVERIFY(amb->msg->ultimo().contains(QStringLiteral("os modelos genéricos 10 e 11")));
        amb->msg->limpa();
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), QStringList{"Boleto-001.pdf"});
        QVERIFY(!estadoTitulo(ced, QStringLiteral("Q001")).impresso);
        QVERIFY(estadoTitulo(ced, QStringLiteral("Q002")).impresso);
        QVERIFY(amb->msg->ultimo().contains(QStringLiteral("Q001 - A biblioteca de impressão de boletos")));
    }

    // A run stopped between two pages leaves the titles not yet printed as they were.
    void execucaoInterrompida()
    {
        for (const char *seu : {"I001", "I002", "I003"})
            titulo(QString::fromLatin1(seu), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        const Tiragem r = laserDoCedente([](int k, int) { return k < 2; });
        QVERIFY(!r.completa);
        QCOMPARE(r.impressos, 1);
        QVERIFY(estadoTitulo(ced, QStringLiteral("I001")).impresso);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("I002")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QVERIFY(!estadoTitulo(ced, QStringLiteral("I003")).impresso);
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000501"));
    }

    // The mark of a boleto and the reservation of the next share one short
    // transaction, taken between the two pages: three boletos, four commits
    // of the main database (the first reservation, two shared, the last mark).
    // The activity log commits its three rows once, when the run ends (it
    // committed once a page before).
    void umaTransacaoEntreDuasPaginas()
    {
        for (const char *seu : {"T001", "T002", "T003"})
            titulo(QString::fromLatin1(seu), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        const auto c = ContaCommits([&](DestinoTeste &destino) { return laserDoCedente(destino); });
        QCOMPARE(c.tiragem.impressos, 3);
        QCOMPARE(c.commits, 4);
        QCOMPARE(c.durante, (QList<int>{1, 2, 3}));
        QCOMPARE(c.commitsRegistro, 1);
        QCOMPARE(c.registroDurante, (QList<int>{0, 0, 0}));
        QCOMPARE(atividades(), (QStringList{"41", "41", "41"}));
        for (const char *seu : {"T001", "T002", "T003"})
            QVERIFY(estadoTitulo(ced, QString::fromLatin1(seu)).impresso);
    }

    // Another workstation on the same activity log while the run prints: it
    // writes its own rows between two boletos; the run's rows reach the log a
    // few pages at a time (here all at the end, the run being short).
    void registroDeAtividadesLivreDuranteAExecucao()
    {
        for (const char *seu : {"W001", "W002", "W003"})
            titulo(QString::fromLatin1(seu), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        OutraEstacao outra(dados::principal().databaseName());
        QList<int> vistas;
        bool escreveu = true;
        const Tiragem r = laserDoCedente([&](int k, int) {
            escreveu = escreveu && outra.gravaAtividade();
            vistas << outra.atividades(QStringLiteral("41"));
            return k <= 3;
        });
        QCOMPARE(r.impressos, 3);
        QVERIFY(escreveu);
        QCOMPARE(vistas, (QList<int>{0, 0, 0}));
        QCOMPARE(outra.atividades(QStringLiteral("41")), 3);
        QCOMPARE(r.avisos, QStringList());
    }

    // An activity log held by another workstation for the whole run: every
    // boleto prints and is written back, and the run ends with a warning that
    // says so, in Portuguese, instead of failing.
    void registroDeAtividadesOcupado()
    {
        for (const char *seu : {"O001", "O002"})
            titulo(QString::fromLatin1(seu), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        OutraEstacao outra(dados::principal().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const Tiragem r = laserDoCedente();
        QCOMPARE(r.impressos, 2);
        QVERIFY(estadoTitulo(ced, QStringLiteral("O001")).impresso);
        QVERIFY(estadoTitulo(ced, QStringLiteral("O002")).impresso);
        QCOMPARE(r.avisos, QStringList{QStringLiteral("2 boleto(s) impresso(s) e gravado(s) como impresso(s). Não "
                                                      "repita a operação.\rO registro de atividades ficou sem as 2 "
                                                      "linhas desta operação: ") +
                                       kRegistroEmUsoPorOutra});
    }

    // The rows of the run are written a few pages at a time: a batch once its
    // oldest row is a second old, the rest when the run ends. Each row keeps
    // the time its page printed, in the order printed. A log taken by another
    // workstation from the third page on keeps the rows written before it; the
    // boletos stay printed and marked, and the notice says so.
    void registroDeAtividadesEmLotes_data()
    {
        QTest::addColumn<QTime>("inicio");
        QTest::addColumn<int>("passo");
        QTest::addColumn<bool>("ocupadoNaTerceira");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("commits");
        QTest::addColumn<QStringList>("avisos");
        const QString dia = QStringLiteral("2026-12-12|");
        QTest::newRow("menos de um segundo")
            << QTime(10, 0, 59, 500) << 200 << false
            << QStringList{dia + "10:00|41", dia + "10:00|41", dia + "10:01|41"} << 1 << QStringList();
        QTest::newRow("um segundo e meio")
            << QTime(10, 0, 57, 500) << 1500 << false
            << QStringList{dia + "10:00|41", dia + "10:01|41", dia + "10:01|41"} << 2 << QStringList();
        QTest::newRow("ocupado na terceira")
            << QTime(10, 0, 57, 500) << 1500 << true << QStringList{dia + "10:00|41", dia + "10:01|41"} << 1
            << QStringList{QStringLiteral("3 boleto(s) impresso(s) e gravado(s) como impresso(s). Não repita a "
                                          "operação.\rO registro de atividades ficou sem 1 das 3 linhas desta "
                                          "operação: ") +
                           kRegistroEmUsoPorOutra};
    }
    void registroDeAtividadesEmLotes()
    {
        QFETCH(QTime, inicio);
        QFETCH(int, passo);
        QFETCH(bool, ocupadoNaTerceira);
        QFETCH(QStringList, linhas);
        QFETCH(int, commits);
        QFETCH(QStringList, avisos);
        for (const char *seu : {"L001", "L002", "L003"})
            titulo(QString::fromLatin1(seu), [](titulos::Titulo &t) { t.modelo = QStringLiteral("10"); });
        OutraEstacao outra(dados::principal().databaseName());
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const QDateTime antes(QDate(2026, 12, 12), inicio);
        setRelogio(antes);
        const auto c = ContaCommits([&](DestinoTeste &destino) {
            const auto conta = destino.durante;
            destino.durante = [&, conta](int pagina) {
                conta(pagina);
                setRelogio(antes.addMSecs(qint64(passo) * pagina));
                if (ocupadoNaTerceira && pagina == 3)
                    QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
            };
            return laserDoCedente(destino);
        });
        QCOMPARE(c.tiragem.impressos, 3);
        QCOMPARE(c.tiragem.avisos, avisos);
        QCOMPARE(c.commitsRegistro, commits);
        if (ocupadoNaTerceira)
            QVERIFY(outra.executa(QStringLiteral("ROLLBACK")));
        QCOMPARE(linhasDeAtividade(
                     {QStringLiteral("DTATIVIDADE"), QStringLiteral("HRATIVIDADE"), QStringLiteral("NUATIVIDADE")}),
                 linhas);
        for (const char *seu : {"L001", "L002", "L003"})
            QVERIFY(estadoTitulo(ced, QString::fromLatin1(seu)).impresso);
    }

    // "Cancelar" of the progress window, pressed while the first boleto prints,
    // stops the run before the next one: the first is written back, the rest stay.
    void cancelarPelaJanela()
    {
        titulo(QStringLiteral("C001"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("11"); });
        titulo(QStringLiteral("C002"), [](titulos::Titulo &t) { t.modelo = QStringLiteral("11"); });
        impressao::ui::frmImpBloq *janela = abreJanela();
        auto impressora = std::make_shared<ImpressoraRoteiro>();
        bool comCancelar = false;
        impressora->aoAbrir = [&comCancelar](int trabalho) {
            FrmAnima *anima = FilhaAberta<FrmAnima>();
            if (trabalho == 1 && anima) {
                QPushButton *cancelar = controle<QPushButton>(anima, "cmdCancelar");
                comCancelar = cancelar->isVisible();
                cancelar->click();
            }
        };
        setPrintSeam(impressora);
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QVERIFY(comCancelar);
        QCOMPARE(impressora->trabalhos, 1);
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Impressão interrompida: 1 boleto(s) impresso(s). Os títulos que "
                                                    "faltavam não foram alterados."));
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), QStringList{"Boleto-001.pdf"});
        QVERIFY(estadoTitulo(ced, QStringLiteral("C001")).impresso);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("C002")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QVERIFY(!FilhaAberta<FrmAnima>());
        QVERIFY(controle<QPushButton>(janela, "cmdImprimir")->isEnabled());
    }

    // A cedente as the bank's cedente file stores it, each text filled with blanks to
    // its field: the boleto's address line joins its parts without the gaps.
    void cedenteDoArquivoSemBrancos()
    {
        Base().noCedente(ced).alteraCedente([](cedentes::Cedente &c) {
            c.nomeFantasia = QStringLiteral("PADARIA SÃO JOSÉ").leftJustified(40);
            c.endereco = QStringLiteral("RUA DAS FLORES 10").leftJustified(40);
            c.bairro = QStringLiteral("CENTRO").leftJustified(15);
            c.cidade = QStringLiteral("SAO PAULO").leftJustified(15);
        });
        const impressao::CedenteImpressao c = impressao::LeCedenteImpressao(ced);
        QCOMPARE((QStringList{c.nomeFantasia, c.endereco, c.bairro, c.cidade}),
                 (QStringList{"PADARIA SÃO JOSÉ", "RUA DAS FLORES 10", "CENTRO", "SAO PAULO"}));
    }

    // The preview lists the selection; an empty one says so.
    void visualizacao()
    {
        titulo(QStringLiteral("V001"), [](titulos::Titulo &t) { t.valorDoc = Centavos(123450); });
        titulo(QStringLiteral("V002"), [](titulos::Titulo &t) { t.opcVcto = titulos::kAVista; });
        impressao::ui::frmImpBloq *janela = abreJanela();
        janela->cmdVisualizar_Click();
        auto *grade = controle<QTableView>(janela, "grdTitulos");
        QCOMPARE(LinhasDaLista(grade), 2);
        QCOMPARE(TextoDaCelula(grade, 0, 1), QStringLiteral("JOSEFINA PAGADORA"));
        QCOMPARE(TextoDaCelula(grade, 0, 3), QStringLiteral("1.234,50"));
        QCOMPARE(TextoDaCelula(grade, 0, 4), QStringLiteral("10/01/2027"));
        QCOMPARE(TextoDaCelula(grade, 1, 4), QStringLiteral("A Vista"));
        QCOMPARE(CelulasCortadas(grade), QStringList()); // the dates and values whole
        QCOMPARE(controle<QPushButton>(janela, "cmdVisualizar")->text(), QStringLiteral("&Voltar"));
        janela->cmdVisualizar_Click();
        QCOMPARE(controle<QPushButton>(janela, "cmdVisualizar")->text(), QStringLiteral("&Visualizar"));
        controle<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(1);
        controle<QRadioButton>(janela, "optCodigo")->click();
        controle<QLineEdit>(janela, "txtCodInicial")->setText(QStringLiteral("S"));
        amb->msg->limpa();
        janela->cmdVisualizar_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Não há registros para esta consulta!"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(grade), 0);
        QVERIFY(controle<QLineEdit>(janela, "txtCodInicial")->text().isEmpty());
    }

    // A selection of no title, a machine without a printer: the refusals of the
    // selection and of the print's check, with their icon; nothing printed.
    void nadaAImprimir()
    {
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        const auto nada = impressao::TitulosSelecionados(c, QDate(2026, 12, 12), impressao::UsoSelecao::Impressao);
        QVERIFY(nada.recusa());
        QCOMPARE(nada.recusa()->mensagem, QStringLiteral("Não existem títulos a imprimir!"));
        QCOMPARE(nada.recusa()->icone, Icone::Informacao);
        impressao::ui::frmImpBloq *janela = abreJanela();
        janela->cmdImprimir_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Não existem títulos a imprimir!"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(QDir(amb->pastaPdf()).entryList(QDir::Files).isEmpty());

        titulo(QStringLiteral("N001"));
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("N001"));
        struct SemImpressora : PrintSeam {
            std::unique_ptr<QPrinter> abre(const QString &, QPageLayout::Orientation, bool) override { return {}; }
            bool existeImpressora() override { return false; }
        };
        setPrintSeam(std::make_shared<SemImpressora>());
        QVERIFY(ConfereImpressora().recusa());
        QCOMPARE(ConfereImpressora().recusa()->icone, Icone::Informacao);
        amb->msg->limpa();
        janela->cmdImprimir_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Não há nenhuma impressora instalada. Impressão cancelada!"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("N001")), antes);
        QVERIFY(QDir(amb->pastaPdf()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TstImpressaoLaser)
#include "tst_impressaolaser.moc"
