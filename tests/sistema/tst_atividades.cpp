// The activity-log viewer: period checks, the listing and its printed report.
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "sistema/RegistroAtividades.h"
#include "sistema/ui/frmAtividades.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Pdf.h"
#include "support/Teclado.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using Campo = CampoPeriodo;

namespace {

// Writes one row of the activity log. A default QVariant leaves that column without a value, and
// the report shows it as an empty cell (see the 03/12 row) or, for the code, as "(sem código)".
void atividade(const char *data, const char *hora, const QVariant &codigo, const QVariant &usuario,
               const QVariant &texto)
{
    dados::exec(dados::principal(),
                QStringLiteral("INSERT INTO tbatividades (DTATIVIDADE,HRATIVIDADE,NUATIVIDADE,IDUSUARIO,OBATIVIDADE) "
                               "VALUES (?,?,?,?,?)"),
                {data, hora, codigo, usuario, texto});
}

// Gives code descriptions only to 84 and 81, so code 00 stays undescribed. Of the six rows, the
// two marked "fora" fall just outside 1–12/12/2026 on each side, and 03/12 is written after 05/12,
// so order as written differs from date order.
void registroDeTeste()
{
    dados::exec(dados::principal(), QStringLiteral("DELETE FROM TbDescrAtiv"));
    dados::exec(dados::principal(), QStringLiteral("INSERT INTO TbDescrAtiv (NUATIVIDADE, DEATIVIDADE) VALUES "
                                                   "('84', 'Exclusão de Título'), ('81', 'Tratamento de Retorno')"));
    // Last minute of the day before the period starts; it must not appear in a report that begins
    // on 01/12.
    atividade("2026-11-30", "23:59", "84", "ANTES", "fora");
    atividade("2026-12-01", "08:00", "00", "MARIA", "");
    atividade("2026-12-05", "09:15", "84", "JOSE", "Exclusão de Título: 000123");
    // Written after the 05/12 row; the report keeps that order and does not sort by date.
    atividade("2026-12-03", "10:00", "81", QVariant(), QVariant());
    atividade("2026-12-12", "18:40", "81", "MARIA", "RET00012.RET");
    atividade("2026-12-13", "07:00", "84", "DEPOIS", "fora");
}

} // namespace

class TstAtividades : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two typed dates, the texts expected (warning first, then message), the
    // field that takes focus and whether the period passes. periodo takes "today" as 12/12/2026,
    // so 12/12/2006 is exactly 240 months back and refused, while 13/12/2006 passes.
    void periodo_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("foco");
        QTest::addColumn<bool>("valido");
        const QString invalida = QStringLiteral("Data inválida.");
        QTest::newRow("intocadas") << "__/__/____"
                                   << "__/__/____" << QStringList{invalida} << int(Campo::Inicial) << false;
        QTest::newRow("meio preenchida") << "12/12/____"
                                         << "12/12/2026" << QStringList{invalida} << int(Campo::Inicial) << false;
        QTest::newRow("mês 13") << "01/13/2026"
                                << "12/12/2026" << QStringList{invalida} << int(Campo::Inicial) << false;
        QTest::newRow("final intocada") << "01/12/2026"
                                        << "__/__/____" << QStringList{invalida} << int(Campo::Final) << false;
        QTest::newRow("240 meses") << "12/12/2006"
                                   << "12/12/2026"
                                   << QStringList{QStringLiteral("A data deve ser superior a 12/12/2006!"), invalida}
                                   << int(Campo::Inicial) << false;
        QTest::newRow("invertidas") << "02/12/2026"
                                    << "01/12/2026"
                                    << QStringList{QStringLiteral("Data final deve ser igual ou superior a inicial.")}
                                    << int(Campo::Nenhum) << false;
        QTest::newRow("um dia") << "12/12/2026"
                                << "12/12/2026" << QStringList{} << int(Campo::Nenhum) << true;
        QTest::newRow("13/12/2006") << "13/12/2006"
                                    << "01/01/2027" << QStringList{} << int(Campo::Nenhum) << true;
    }
    void periodo()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QStringList, mensagens);
        QFETCH(int, foco);
        QFETCH(bool, valido);
        Ambiente amb;
        // An empty result means the period is valid; otherwise it carries the message, an optional
        // warning and the field to focus.
        const auto r = sistema::ValidaPeriodo(inicial, final, QDate(2026, 12, 12));
        QStringList mostradas;
        if (r && !r->aviso.isEmpty())
            mostradas << r->aviso;
        if (r)
            mostradas << r->mensagem;
        QCOMPARE(mostradas, mensagens);
        QCOMPARE(int(r ? r->campo : Campo::Nenhum), foco);
        // Validity is exactly the absence of a result, so a valid period must also give no texts
        // and no focus.
        QCOMPARE(!r, valido);
        // ValidaPeriodo only returns the texts; any text shown during the call would come from
        // somewhere else.
        QVERIFY(amb.msg->mostradas.isEmpty()); // the window shows them
    }

    // Builds the report for 1–12/12 straight from the function. The extra 18:41 row on the last
    // day checks that the final day is included and that a row without a code still gets an
    // activity text.
    void relatorio()
    {
        Ambiente amb;
        amb.abreBases();
        registroDeTeste();
        atividade("2026-12-12", "18:41", QVariant(), "ANA", "sem código");
        const auto r = sistema::MontaRelatorioAtividades(QDate(2026, 12, 1), QDate(2026, 12, 12), "01/12/2026",
                                                         "12/12/2026", "000777 - CEDENTE SETE");
        QVERIFY(r);
        QCOMPARE(r->titulo, QStringLiteral("Registro de Atividades"));
        QCOMPARE(r->legenda, QStringLiteral("Visualização do registro de atividades"));
        // Landscape, with a frame; each line carries six cells, the last always empty here.
        QVERIFY(!r->retrato);
        QVERIFY(r->moldura);
        QCOMPARE(r->subTitulo1, QStringLiteral("000777 - CEDENTE SETE"));
        QCOMPARE(r->subTitulo2, QStringLiteral("Período: 01/12/2026  até  12/12/2026"));
        // Lines in the order written; a code without a description row shows
        // itself, a row without a code says so: the activity is never blank.
        QCOMPARE(r->linhas.size(), 5);
        const QList<QStringList> esperadas{
            {"01/12/2026", "08:00", "00", "MARIA", "", ""},
            {"05/12/2026", "09:15", "84-Exclusão de Título", "JOSE", "Exclusão de Título: 000123", ""},
            {"03/12/2026", "10:00", "81-Tratamento de Retorno", "", "", ""},
            {"12/12/2026", "18:40", "81-Tratamento de Retorno", "MARIA", "RET00012.RET", ""},
            {"12/12/2026", "18:41", "(sem código)", "ANA", "sem código", ""}};
        for (int i = 0; i < esperadas.size(); ++i)
            QCOMPARE(r->linhaMostrada(i), esperadas[i]);
        // Once the code table describes the code, its rows show the description.
        dados::exec(dados::principal(), QStringLiteral("INSERT INTO TbDescrAtiv (NUATIVIDADE, DEATIVIDADE) VALUES "
                                                       "('00', 'Acesso ao Sistema')"));
        const auto depois = sistema::MontaRelatorioAtividades(QDate(2026, 12, 1), QDate(2026, 12, 1), "", "", "");
        QVERIFY(depois);
        QCOMPARE(depois->texto(0, 2), QStringLiteral("00-Acesso ao Sistema"));
        // 14–31/12 holds no rows (the 13/12 row falls before it), so no report is built at all.
        QVERIFY(!sistema::MontaRelatorioAtividades(QDate(2026, 12, 14), QDate(2026, 12, 31), "", "", ""));
    }

    void muitasLinhas()
    {
        Ambiente amb;
        amb.abreBases();
        {
            // All inserts go in one transaction, committed before the report reads them.
            dados::Transacao t(dados::principal());
            for (int i = 0; i < 33000; ++i)
                atividade("2026-12-10", "10:00", "00", "MARIA", QVariant(QString::number(i)));
            t.commit();
        }
        const auto r = sistema::MontaRelatorioAtividades(QDate(2026, 12, 10), QDate(2026, 12, 10), "", "", "");
        QVERIFY(r);
        QCOMPARE(r->linhas.size(), 33000);
        QCOMPARE(r->texto(32999, 4), QStringLiteral("32999"));
    }

    // Drives the real window: keys in the masked date boxes, the "no rows" message, then the
    // viewer and its PDF.
    void janela()
    {
        Ambiente amb;
        amb.abreBases();
        registroDeTeste();
        sistema::ui::frmAtividades *w = Filha<sistema::ui::frmAtividades>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta Registro de Atividades"));
        auto *mskPerInicial = controle<QLineEdit>(w, "mskPerInicial");
        auto *mskPerFinal = controle<QLineEdit>(w, "mskPerFinal");
        auto *cmdImprimir = controle<QPushButton>(w, "cmdImprimir");
        QCOMPARE(mskPerInicial->displayText(), QStringLiteral("__/__/____"));
        QApplication::setActiveWindow(w);
        mskPerInicial->setFocus();
        // Return in the initial box moves focus on to the final box instead of acting.
        QTest::keyClick(mskPerInicial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), mskPerFinal);

        // Letters: a message in the initial box, silently refused by the final box's mask.
        QTest::keyClicks(mskPerInicial, QStringLiteral("a"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        QTest::keyClicks(mskPerInicial, QStringLiteral("'"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
        QVERIFY(amb.msg->mostradas.isEmpty());
        EscondeAvisoDeTecla();
        // The final box gives no key warning: its mask alone drops the letter, and the box stays
        // blank.
        QTest::keyClicks(mskPerFinal, QStringLiteral("x"));
        QCOMPARE(AvisoDeTecla(), QString());
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(mskPerFinal->displayText(), QStringLiteral("__/__/____"));

        // A period without rows.
        QTest::keyClicks(mskPerInicial, QStringLiteral("14122026"));
        QTest::keyClicks(mskPerFinal, QStringLiteral("31122026"));
        cmdImprimir->click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não existem atividades para o período selecionado.")});
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
        amb.msg->limpa();

        // Both boxes are cleared first; otherwise the new digits would be typed into the dates
        // already there.
        mskPerInicial->clear();
        mskPerFinal->clear();
        QTest::keyClicks(mskPerInicial, QStringLiteral("01122026"));
        QTest::keyClicks(mskPerFinal, QStringLiteral("12122026"));
        cmdImprimir->click();
        QVERIFY(amb.msg->mostradas.isEmpty());
        frmVisualizaRelatorio *rel = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(rel);
        QCOMPARE(rel->windowTitle(), QStringLiteral("Visualização do registro de atividades"));
        QCOMPARE(rel->Titulo(), QStringLiteral("Registro de Atividades"));
        // A header row plus the four activities of 1–12/12. Column 0 numbers them, so row 4 reads
        // "4", and row 1 (MARIA's) holds code 00 in column 3.
        QCOMPARE(rel->LinhasGrade(), 5);
        QCOMPARE(rel->TextoGrade(4, 0), QStringLiteral("4"));
        QCOMPARE(rel->TextoGrade(1, 3), QStringLiteral("00"));
        QVERIFY(FilhaAberta<sistema::ui::frmAtividades>()); // the period window stays open

        // Writes the report as a PDF into the environment's folder, which LinhasPdf reads back
        // line by line.
        rel->cmdExcluir_Click();
        const QStringList l = LinhasPdf(amb.pastaPdf());
        QVERIFY2(l.contains(QStringLiteral("Período: 01/12/2026  até  12/12/2026")), qPrintable(l.join('\n')));
        const int t = l.indexOf(
            QStringLiteral("Data       Hora    Atividade                           Usuário         Comentário"));
        QVERIFY2(t >= 0, qPrintable(l.join('\n')));
        // The line after the header is the 01/12 row, so t + 2 is the 05/12 row, with its
        // description joined to the code.
        QCOMPARE(
            l[t + 2],
            QStringLiteral(
                "05/12/2026 09:15   84-Exclusão de Título               JOSE            Exclusão de Título: 000123"));
        // The four activities follow the header, and nothing comes after them.
        QCOMPARE(l.size(), t + 5);
        w->close();
    }
};

QTEST_MAIN(TstAtividades)
#include "tst_atividades.moc"
