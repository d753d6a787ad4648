// The text import and export windows: a payer import and a title import
// through their windows (file chosen, question answered, summary shown,
// activity row written), a start box left empty, and the payer export with its
// layout sheet.
#include "comum/Cp1252.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Montagem.h"
#include "support/Teclado.h"
#include "troca/ExportacaoSacados.h"
#include "troca/ImportacaoSacados.h"
#include "troca/ImportacaoTitulos.h"
#include "troca/ui/frmImportacaoTexto.h"
#include "troca/ui/frmUtilExpSacados.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A payer line of the import layout, field by field from its table.
QString LinhaImportacao(const QString &codigo, const QString &nome)
{
    // Each call's first number is a 1-based start column, and each start equals the previous start
    // plus the previous call's second number (8 = 1 + 7, 23 = 8 + 15, … 286 = 284 + 2). The last
    // field, 286 plus 10, therefore ends at column 295, the length given to Montagem.
    return Montagem(295)
        .b(1, 7)
        .t(8, 15, codigo)
        .b(23, 15)
        .t(38, 1, QStringLiteral("F"))
        .t(39, 15, QStringLiteral("52998224725"))
        .t(54, 40, nome)
        .b(94, 40)
        .t(134, 40, QStringLiteral("RUA DAS FLORES 10"))
        .t(174, 15, QStringLiteral("CENTRO"))
        .t(189, 15, QStringLiteral("RECIFE"))
        .t(204, 2, QStringLiteral("PE"))
        .t(206, 8, QStringLiteral("50030230"))
        .b(214, 20)
        .b(234, 45)
        .z(279, 5)
        .z(284, 2)
        .z(286, 10);
}

// Counts the activity rows with NUATIVIDADE '90' in the main base. The tests below expect one such
// row for each import run that finishes and none when the run is declined.
int Atividades90()
{
    return dados::escalar(dados::principal(),
                          QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '90'"))
        .toInt();
}

} // namespace

class TstJanelasTexto : public QObject {
    Q_OBJECT
private slots:
    // The payers exported through their window; then a file composed by hand
    // imported under another cedente through the import window.
    void exportaEImportaSacados()
    {
        Ambiente amb;
        amb.abreBases();
        Base base;
        // Cedente 1 holds the two payers the export writes. Cedente 2 starts with none, so its
        // payer count after the import shows only what the import added.
        base.cedente(SeqCedente(1)).comParametros().sacado("S1").sacado("S2");
        base.cedente(SeqCedente(2)).comParametros();
        sistema::sessao().cedente().defineSeq(SeqCedente(1));

        auto *exp = Filha<troca::ui::frmUtilExpSacados>();
        const QString arquivo = amb.arquivo(QStringLiteral("SACADOS.TXT"));
        // The answer is queued before the click because cmdPesDir asks for the path at once,
        // inside its click.
        amb.arquivos->respostas.enqueue(arquivo);
        controle<QPushButton>(exp, "cmdPesDir")->click();
        controle<QPushButton>(exp, "cmdGerar")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Arquivo gerado com sucesso!"));
        // Two payers of cedente 1 at 301 bytes each; a missing or extra record changes this size.
        QCOMPARE(QFileInfo(arquivo).size(), qint64(2 * 301));

        controle<QPushButton>(exp, "cmdParametros")->click();
        auto *folha = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(folha);
        QCOMPARE(folha->Titulo(), QStringLiteral("Layout de exportação de sacados"));
        // 18 grid rows; row 17, the last, holds the final layout field in column 1.
        QCOMPARE(folha->LinhasGrade(), qsizetype(18));
        QCOMPARE(folha->TextoGrade(17, 1), QStringLiteral("Valor (série)"));
        folha->close();
        exp->close();

        // The import runs under cedente 2, so S1 and S2 are new to it and both count as included.
        sistema::sessao().cedente().defineSeq(SeqCedente(2));
        amb.msg->limpa();
        const QString entrada = amb.arquivo(QStringLiteral("IMPORTA.TXT"));
        // Two lines in the import layout, with payer codes S1 and S2 and names UM and DOIS.
        QVERIFY(
            EscreveArquivo(entrada, ArquivoDeLinhas({LinhaImportacao(QStringLiteral("S1"), QStringLiteral("UM")),
                                                     LinhaImportacao(QStringLiteral("S2"), QStringLiteral("DOIS"))})));
        auto *imp = Filha<troca::ui::frmArqTexto>();
        amb.arquivos->respostas.enqueue(entrada);
        controle<QPushButton>(imp, "cmdArquivo")->click();
        // True accepts the warning; caixaVaziaENao shows that a false answer stops the run.
        amb.msg->respostas.enqueue(true); // "Atencão este processo pode demorar!"
        controle<QPushButton>(imp, "cmdok")->click();
        // The warning is the first message shown and the summary the last. The counts 2, 2 and 0
        // match the two lines written, both new to cedente 2.
        QCOMPARE(amb.msg->textos().value(0), QStringLiteral("Atencão este processo pode demorar!"));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Foram tratados 2 sacados deste arquivo.\nForam incluídos 2 no "
                                                   "banco de sacados.\nForam rejeitados 0 registros deste arquivo.\n\n"
                                                   "Verifique o arquivo LogConvSac.TXT para mairores informações."));
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabSacado WHERE lcedeSeqCedente = 2"))
                .toInt(),
            2);
        // The finished run wrote exactly one activity row.
        QCOMPARE(Atividades90(), 1);
    }

    // The start boxes take digits: a letter is refused with its message.
    void regraDasTeclas()
    {
        Ambiente amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1)).comParametros();
        sistema::sessao().cedente().defineSeq(SeqCedente(1));
        auto *sac = Filha<troca::ui::frmArqTexto>();
        // The box is reached through its field in the payer import layout, not through an object
        // name.
        QLineEdit *nome = sac->caixa(troca::LayoutImportacaoSacados().Nome);
        nome->clear();
        // Of the keys 7 and a, only the digit reaches the box; the refusal is read through
        // AvisoDeTecla.
        QTest::keyClicks(nome, QStringLiteral("7a"));
        QCOMPARE(nome->text(), QStringLiteral("7"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        auto *tit = Filha<troca::ui::frmImpTitulos>();
        QLineEdit *vcto = tit->caixa(troca::LayoutImportacaoTitulos().DtVcto);
        vcto->clear();
        // The x between the two digits is dropped, leaving 31.
        QTest::keyClicks(vcto, QStringLiteral("3x1"));
        QCOMPARE(vcto->text(), QStringLiteral("31"));
        // The carteira's box takes any key; the run's check refuses it.
        QLineEdit *cart = tit->caixa(troca::LayoutImportacaoTitulos().Cart);
        cart->clear();
        QTest::keyClicks(cart, QStringLiteral("9a"));
        QCOMPARE(cart->text(), QStringLiteral("9a"));
        // The delivery box says what its codes mean.
        QCOMPARE(tit->caixa(troca::LayoutImportacaoTitulos().TpFEnt)->toolTip(),
                 QStringLiteral("0-Cedente; 1- TALVO via Correio; 2-TALVO via Cedente; 3-TALVO via email"));
    }

    // A start box left empty stops the run before anything is read; "No" to
    // the question imports nothing and logs no activity.
    void caixaVaziaENao()
    {
        Ambiente amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1)).comParametros().sacado("S1");
        sistema::sessao().cedente().defineSeq(SeqCedente(1));
        auto *imp = Filha<troca::ui::frmImpTitulos>();
        // One line holding only X, which the title import later refuses.
        QVERIFY(EscreveArquivo(amb.arquivo(QStringLiteral("T.TXT")), "X\r\n"));
        amb.arquivos->respostas.enqueue(amb.arquivo(QStringLiteral("T.TXT")));
        controle<QPushButton>(imp, "cmdArquivo")->click();
        // Choosing the file fills the start boxes; NumDoc shows 01.
        QCOMPARE(imp->caixa(troca::LayoutImportacaoTitulos().NumDoc)->text(), QStringLiteral("01"));
        imp->caixa(troca::LayoutImportacaoTitulos().DtVcto)->clear();
        // With DtVcto empty, the run is refused before the file is read or the question asked.
        controle<QPushButton>(imp, "cmdok")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Parâmetro deve ser informado."));
        imp->caixa(troca::LayoutImportacaoTitulos().DtVcto)->setText(QStringLiteral("31"));
        amb.msg->limpa();
        // False answers the warning, so the run stops with only that message shown and no activity
        // row.
        amb.msg->respostas.enqueue(false);
        controle<QPushButton>(imp, "cmdok")->click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Atencão este processo pode demorar!")});
        QCOMPARE(Atividades90(), 0);
        // The title import: a refused line, summary and log.
        amb.arquivos->respostas.enqueue(amb.arquivo(QStringLiteral("T.TXT")));
        controle<QPushButton>(imp, "cmdArquivo")->click();
        amb.msg->limpa();
        amb.msg->respostas.enqueue(true);
        controle<QPushButton>(imp, "cmdok")->click();
        // The X line is refused, so the summary counts one rejected title, shown under the title
        // CobTalvo.
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("Foram rejeitados 1 títulos")));
        QCOMPARE(amb.msg->mostradas.last().titulo, QStringLiteral("CobTalvo"));
        QCOMPARE(Atividades90(), 1);
        // After the finished run the file-name box is empty.
        QVERIFY(controle<QLineEdit>(imp, "txtNomeArq")->text().isEmpty());
    }
};

QTEST_MAIN(TstJanelasTexto)
#include "tst_janelastexto.moc"
