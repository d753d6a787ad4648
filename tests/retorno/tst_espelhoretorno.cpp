// The mirror of a processed return: its rows cut from the stored lines, paired
// by their pair id, the totals, the window that lists the returns, and the
// mirror print read back from the PDF.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "retorno/BaseRetorno.h"
#include "retorno/EspelhoRetorno.h"
#include "retorno/TratamentoRetorno.h"
#include "retorno/ui/frmEspRetorno.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/Pdf.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

using namespace praxo;
using namespace praxo::teste;

class TstEspelhoRetorno : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    SeqCedente ced1, ced2;

    // Return `numero` of cedente 1, with `pares` liquidations (or occurrences of
    // `movimento`), a T without its U, and a lot of cedente 2.
    void processa(int numero, int pares, const QString &movimento = QStringLiteral("06"))
    {
        ArquivoRetorno a;
        a.header(QStringLiteral("123456"), QStringLiteral("12345"), numero).lote(QStringLiteral("123456"));
        for (int i = 0; i < pares; ++i) {
            ParRetorno p;
            p.movimento = movimento;
            p.nosso = QStringLiteral("%1").arg(101 + i, 15, 10, QLatin1Char('0'));
            p.seu = QStringLiteral("A%1").arg(i + 1);
            p.tarifa = 150;
            p.canal = QStringLiteral("03");
            p.forma = QStringLiteral("01");
            p.flot = QStringLiteral("02");
            p.pago = i == 0 ? 123456 : 0;
            p.creditado = 9850;
            p.ocorrencia = QStringLiteral("10122026");
            p.credito = QStringLiteral("11122026");
            p.dataTarifa = QStringLiteral("11122026");
            a.par(p);
        }
        ParRetorno sozinho;
        sozinho.nossoAntigo = QStringLiteral("123456789012345678");
        sozinho.vencimento = QStringLiteral("11111111");
        sozinho.comU = false;
        sozinho.movimento = QStringLiteral("99");
        a.par(sozinho);
        a.fechaLote().lote(QStringLiteral("654321"));
        a.par(ParRetorno{});
        a.fechaLote().trailer();
        const QString arquivo = amb->arquivo(QStringLiteral("Retorno/R%1.RET").arg(numero));
        a.grava(arquivo);
        const Tratado r = trata(arquivo);
        QCOMPARE(r.fim, Fim::Tratado);
    }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        ced1 = insereCedente({.codigo = QStringLiteral("123456"),
                              .nome = QStringLiteral("Cedente Centralizador"),
                              .centralizador = true,
                              .pv = QStringLiteral("12345")});
        ced2 = insereCedente({.codigo = QStringLiteral("654321"),
                              .nome = QStringLiteral("Outro Cedente"),
                              .centralizador = false,
                              .pv = QStringLiteral("12345")});
        insereParametros(ced1, QStringLiteral("000000000000500"), false, true, 41, 4);
        insereParametros(ced2, QStringLiteral("000000000000900"), false, true, 3, 9);
        Base().noCedente(ced1).sacado(QStringLiteral("S1"), QStringLiteral("JOAO"), [](sacados::Sacado &s) {
            s.nomeFantasia = QStringLiteral("PADARIA DO JOAO LTDA");
        });
        tituloRemetido(ced1, QStringLiteral("A1"), QStringLiteral("000000000000101"));
        QDir().mkpath(amb->arquivo(QStringLiteral("Retorno")));
        sistema::sessao().cedente().defineSeq(ced1);
    }

    void cleanup() { amb.reset(); }

    void linhasETotais()
    {
        processa(5, 2);
        const QList<retorno::RetornoTratado> lista = retorno::RetornosTratados(ced1);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().numero, QStringLiteral("000005"));
        QCOMPARE(lista.first().hora, QStringLiteral("10:30:00"));
        const auto espelho = retorno::EspelhoRetorno(ced1, lista.first(), QStringLiteral("123456 - Cedente"));
        QVERIFY(espelho);
        QCOMPARE(espelho->subTitulo2, QStringLiteral("Retorno: 000005 - Data: 12/12/2026"));
        QCOMPARE(espelho->linhas.size(), 6);
        // A1: title found (its seu número and payer), liquidation with tariff.
        QCOMPARE(espelho->linhas.linha(0),
                 QStringList({"A1", "907/12345-0", "14/000000000000101", "20/12/2026", "100,00", "10/12/2026",
                              "06 - Liquidação", "1.234,56", "11/12/2026", "98,50", "11/12/2026", "1,50",
                              "TALVO/Dinheiro", "02", "PADARIA DO JOAO LTDA"}));
        // A2: no such title; a paid value of zero shows blanks.
        QCOMPARE(espelho->linhas.celula(1, 0), QStringView());
        QCOMPARE(espelho->linhas.celula(1, 7), QStringView(u"  "));
        // The T line without its U, in the earlier nosso-número layout, at sight.
        QCOMPARE(espelho->linhas.linha(2).mid(1, 10),
                 QStringList({"907/12345-0", "123456789012345678-9", "A Vista", "100,00", "  /  /    ", "99", "0,00",
                              "  /  /    ", "0,00", "  /  /    "}));
        QCOMPARE(espelho->linhas.linha(3).mid(0, 5), QStringList({"Qtde de Registros", "", "", "", "3"}));
        QCOMPARE(espelho->linhas.celula(4, 4), QStringView(u"300,00"));
        QCOMPARE(espelho->linhas.celula(5, 4), QStringView(u"1.234,56"));
        // The other cedente's lot is its own mirror.
        QCOMPARE(retorno::EspelhoRetorno(ced2, retorno::RetornosTratados(ced2).first(), {})->linhas.size(), 4);
    }

    void paginas_data()
    {
        QTest::addColumn<int>("entradas");
        QTest::addColumn<int>("paginas");
        QTest::newRow("15") << 15 << 1;
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("3") << 3 << 1;
    }

    void paginas()
    {
        QFETCH(int, entradas);
        QFETCH(int, paginas);
        QCOMPARE(retorno::PaginasEspelhoRetorno(entradas), paginas);
    }

    void janelaEImpressao()
    {
        processa(5, 13); // 13 titles, one without its U, 3 totals: 17 entries, two pages
        retorno::ui::frmEspRetorno *janela = Filha<retorno::ui::frmEspRetorno>();
        janela->CarregaRetornos();
        auto *lista = janela->findChild<QTableView *>(QStringLiteral("grdRetornos"));
        QCOMPARE(LinhasDaLista(lista), 1);
        QCOMPARE(TextoDaCelula(lista, 0, 3), QStringLiteral("000005"));
        janela->cmdAbrir_Click();
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        QCOMPARE(relatorio->LegendaImpressao(), QStringLiteral("&Imp. Espelho"));
        QCOMPARE(relatorio->PaginaFinal(), QStringLiteral("2"));
        relatorio->cmdExcluir_Click();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Relatório Impresso."));
        const QStringList paginas = PaginasPdf(amb->pastaPdf());
        QCOMPARE(paginas.size(), 2);
        QVERIFY(paginas[0].contains(QStringLiteral("Espelho de Retorno")));
        QVERIFY(paginas[0].contains(QStringLiteral("Pág.: 01 de 02")));
        QVERIFY(paginas[0].contains(QStringLiteral("Vl. Pgto/Tarifa")));
        // Entry 1 on two lines: the trade name cut to 15 under the seu número.
        QVERIFY(paginas[0].contains(QRegularExpression(QStringLiteral(
            "A1 +907/12345-0 +14/000000000000101 +20/12/2026 +100,00 +10/12/2026 +06 - Liquidação +1.234,56"))));
        QVERIFY(paginas[0].contains(QRegularExpression(
            QStringLiteral("PADARIA DO JOAO +TALVO/Dinheiro +11/12/2026 +98,50 +11/12/2026 +02 +1,50"))));
        QVERIFY(paginas[0].contains(QRegularExpression(QStringLiteral("Qtde de Registros +14"))));
        QVERIFY(!paginas[1].contains(QStringLiteral("Qtde de Registros")));
        QVERIFY(paginas[1].contains(QStringLiteral("Pág.: 02 de 02")));
        QVERIFY(paginas[1].contains(QRegularExpression(QStringLiteral("Valor Pago +1.234,56"))));
        relatorio->close();
        janela->close();
    }

    // COB_FORMA.TXT cannot be read: the mirror is shown with the form left
    // out, after one help-desk error box, and the core shows nothing itself.
    void formaIlegivel()
    {
        processa(5, 2);
        QVERIFY(QDir(amb->pasta()).mkdir(QStringLiteral("COB_FORMA.TXT"))); // a folder where the file should be
        QList<Erro> erros;
        const auto espelho = retorno::EspelhoRetorno(ced1, retorno::RetornosTratados(ced1).first(), {}, &erros);
        QVERIFY(espelho);
        QCOMPARE(espelho->linhas.celula(0, 12), QStringView(u"TALVO/"));
        QCOMPARE(erros.size(), 1);
        QCOMPARE(erros[0].numero(), comum::PermissaoNegada);
        QVERIFY(amb->msg->mostradas.isEmpty());

        retorno::ui::frmEspRetorno *janela = Filha<retorno::ui::frmEspRetorno>();
        janela->CarregaRetornos();
        janela->cmdAbrir_Click();
        QCOMPARE(amb->msg->mostradas.size(), 1);
        QCOMPARE(amb->msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(amb->msg->mostradas[0].texto.startsWith(
            "Erro! Favor contactar a central de atendimento TALVO, informando o código e a descrição abaixo. \r70 - "));
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        QCOMPARE(relatorio->RelatorioAtual().linhas.celula(0, 12), QStringView(u"TALVO/"));
        relatorio->close();
        janela->close();
    }

    // A long occurrence text is printed narrower, inside its column: it ends before
    // the paid amount of its line and inside the page's frame.
    void ocorrenciaLongaNaSuaColuna()
    {
        processa(5, 1, QStringLiteral("17"));
        retorno::ui::frmEspRetorno *janela = Filha<retorno::ui::frmEspRetorno>();
        janela->CarregaRetornos();
        janela->cmdAbrir_Click();
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        relatorio->cmdExcluir_Click();
        const QStringList pdfs = ArquivosPdf(amb->pastaPdf());
        QCOMPARE(pdfs.size(), 1);
        const QList<PalavraPdf> palavras = PalavrasPdf(QDir(amb->pastaPdf()).filePath(pdfs.first()));
        const auto acha = [&](const QString &texto) {
            for (const PalavraPdf &p : palavras)
                if (p.texto == texto)
                    return p;
            return PalavraPdf{};
        };
        // The line of the entry: its occurrence code under the column's title, and the
        // paid amount after it on the same line.
        const PalavraPdf titulo = acha(QStringLiteral("Ocorrência"));
        const PalavraPdf codigo = acha(QStringLiteral("17"));
        QVERIFY(!titulo.texto.isEmpty() && !codigo.texto.isEmpty());
        QVERIFY(qAbs(codigo.xMin - titulo.xMin) < 0.5);
        QStringList ocorrencia;
        double fim = 0;
        PalavraPdf pago;
        for (const PalavraPdf &p : palavras) {
            if (qAbs(p.yMin - codigo.yMin) > 0.5 || p.xMin < codigo.xMin)
                continue;
            if (p.texto == QLatin1String("1.234,56")) {
                pago = p;
                continue;
            }
            ocorrencia << p.texto;
            fim = std::max(fim, p.xMax);
        }
        QCOMPARE(ocorrencia.join(u' '),
                 QStringLiteral("17 - Liquidação Após Baixa ou Liquidação Título Não Registrado"));
        QVERIFY(!pago.texto.isEmpty());
        // The paid amount's column starts 18 characters (of 1/12 inch) after the occurrence's.
        const double colunaPago = codigo.xMin + 18 * 25.4 / 12;
        QVERIFY2(
            fim < colunaPago,
            qPrintable(QStringLiteral("termina em %1 mm, a coluna seguinte começa em %2 mm").arg(fim).arg(colunaPago)));
        QVERIFY(fim < pago.xMin);
        relatorio->close();
        janela->close();
    }

    void pelaEntradaDeMenu()
    {
        // Consultas/Relatórios > Espelho do Retorno: the window lists the returns
        // as it opens in the main window, and again each time the clerk comes back to it.
        processa(5, 1);
        app::mdiPraxoCliente principal;
        principal.show();
        principal.habilitaMenusCedente({false, true, true, true});
        principal.acao(QStringLiteral("mnuConsEspRet"))->trigger();
        retorno::ui::frmEspRetorno *janela = FilhaAberta<retorno::ui::frmEspRetorno>();
        QVERIFY(janela);
        auto *lista = janela->findChild<QTableView *>(QStringLiteral("grdRetornos"));
        QCOMPARE(LinhasDaLista(lista), 1);
        QCOMPARE(TextoDaCelula(lista, 0, 3), QStringLiteral("000005"));
        processa(6, 1);
        principal.acao(QStringLiteral("emuestrato"))->trigger();
        principal.acao(QStringLiteral("mnuConsEspRet"))->trigger();
        QCOMPARE(LinhasDaLista(lista), 2);
        QCOMPARE(TextoDaCelula(lista, 1, 3), QStringLiteral("000006"));
        QCOMPARE(CelulasCortadas(lista), QStringList());
        // Every column in sight, from the first one: the last row is the current one,
        // not the last column.
        QCoreApplication::processEvents();
        QCOMPARE(ColunasForaDeVista(lista), QString());
        QVERIFY(amb->msg->textos().isEmpty());

        // The mirror itself, in the report window: its fourteen columns, wider than the
        // window, each as wide as its texts, none cut, from the first one.
        principal.resize(1024, 768);
        QCoreApplication::processEvents();
        janela->cmdAbrir_Click();
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        auto *grade = const_cast<QTableView *>(relatorio->Grade());
        QCoreApplication::processEvents();
        (void)relatorio->grab();
        GuardaImagem(relatorio->parentWidget(), QStringLiteral("espelho-retorno"));
        QCOMPARE(CelulasCortadas(grade), QStringList());
        QCOMPARE(grade->horizontalScrollBar()->value(), 0);
        QCOMPARE(ColunasLargas(grade), QStringList());
        QVERIFY(principal.areaMdi()->viewport()->rect().contains(relatorio->parentWidget()->geometry()));
    }

    void semRetorno()
    {
        retorno::ui::frmEspRetorno *janela = Filha<retorno::ui::frmEspRetorno>();
        janela->CarregaRetornos();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Não existe retorno para o cedente!"));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Informacao);
    }
};

QTEST_MAIN(TstEspelhoRetorno)
#include "tst_espelhoretorno.moc"
