// The multiple deletion of titles: the choice's checks, the list, and the run
// with its log and activity rows, written only once the deletion is committed.
#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "dados/Base.h"
#include "manutencao/ExclusaoTitulos.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/TabelaDeCasos.h"
#include "titulos/RepositorioTitulos.h"

#include <QFile>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::manutencao;

namespace {

using T = titulos::Titulo;

// Two cedentes share one fixture. Cedente 1 has A1, R1, P1 and B1, which differ in return code,
// due date and occurrence date; cedente 2 also holds a title A1 with the same nosso número as
// cedente 1's A1, so a deletion that drifts across cedentes would show up as a missing title.
void monta()
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    b.titulo(QStringLiteral("A1"), Centavos(123456), [](T &t) { // open
        t.nossoNumero = QStringLiteral("000000000000501");
        t.codRet = QStringLiteral("02");
        t.dtVcto = QDate(2026, 12, 10);
    });
    // R1 is the only title built with tpFEnt set; in the list its expected nosso-número prefix
    // differs from B1's.
    b.titulo(QStringLiteral("R1"), Centavos(50), [](T &t) { // rejected on 05/12
        t.nossoNumero = QStringLiteral("000000000000502");
        t.codRet = QStringLiteral("03");
        t.dtVcto = QDate(2026, 12, 20);
        t.dtOco = QDate(2026, 12, 5);
        t.tpFEnt = titulos::kEntregaCorreio;
    });
    b.sacado(QStringLiteral("S2"));
    // The nosso número here has 19 digits, unlike the 15 of the others; the list shows it as its
    // first 18 digits, a slash and the last digit.
    b.titulo(QStringLiteral("P1"), Centavos(700), [](T &t) { // paid on 06/12, old-standard number
        t.nossoNumero = QStringLiteral("1234567890123456785");
        t.codRet = QStringLiteral("06");
        t.dtVcto = QDate(2026, 12, 1);
        t.dtOco = QDate(2026, 12, 6);
    });
    // 100000000 centavos shows in the list as "1.000.000,00", filling the 14-character value
    // column with no leading space.
    b.titulo(QStringLiteral("B1"), Centavos(100000000), [](T &t) { // written off, no dates
        t.nossoNumero = QStringLiteral("000000000000503");
        t.codRet = QStringLiteral("09");
        t.dtVcto = QDate();
        t.opcVcto = titulos::kAVista;
    });
    // Cedente 2's A1 must survive every deletion made under cedente 1; exclui checks this at its
    // end.
    b.cedente(SeqCedente(2))
        .comParametros()
        .sacado(QStringLiteral("S1"))
        .titulo(QStringLiteral("A1"), Centavos(1), [](T &t) { t.nossoNumero = QStringLiteral("000000000000501"); });
}

// The number bounds default to empty strings, not to the mask text, so a case can leave them out.
SelecaoExclusao selecao(EstadoExclusao e, const QString &di, const QString &df, const QString &ni = {},
                        const QString &nf = {})
{
    return SelecaoExclusao{e, di, df, ni, nf};
}

// An unfilled date mask reaches the validation as this text, so an empty date is tested with
// kVazia and not with an empty string.
const QString kVazia = QStringLiteral("__/__/____");

// One row of the validation table: nome names the data row, s is the choice, and regra is the
// expected rule number, where 0 means the choice passes.
struct CasoRegra {
    const char *nome;
    SelecaoExclusao s;
    int regra;
};

const std::vector<CasoRegra> &regras()
{
    using E = EstadoExclusao;
    // Because the vector is static, regra_data and regra index the same table.
    static const std::vector<CasoRegra> c = {
        {"sem estado", selecao(E::Nenhum, kVazia, kVazia), 1},
        {"sem criterio", selecao(E::Aberto, kVazia, kVazia), 2},
        {"so a data inicial", selecao(E::Aberto, "01/12/2026", kVazia), 3},
        {"so a data final", selecao(E::Aberto, kVazia, "01/12/2026"), 4},
        {"so o numero inicial", selecao(E::Aberto, kVazia, kVazia, "12345678901234567"), 5},
        {"so o numero final", selecao(E::Aberto, kVazia, kVazia, "", "12345678901234567"), 6},
        {"data incompleta", selecao(E::Aberto, "01/12/20__", "01/12/2026"), 7},
        {"dia 31 de fevereiro", selecao(E::Aberto, "01/12/2026", "31/02/2027"), 7},
        {"ano antes de 1900", selecao(E::Aberto, "01/12/1899", "01/12/2026"), 7},
        {"final antes da inicial", selecao(E::Aberto, "02/12/2026", "01/12/2026"), 8},
        {"datas iguais", selecao(E::Pago, "02/12/2026", "02/12/2026"), 0},
        {"numero final menor", selecao(E::Aberto, kVazia, kVazia, "12345678901234567", "12345678901234566"), 10},
        {"numero de 16", selecao(E::Aberto, kVazia, kVazia, "1234567890123456", "1234567890123457"), 11},
        {"final de 19", selecao(E::Aberto, kVazia, kVazia, "12345678901234567", "1234567890123456789"), 12},
        {"tamanhos diferentes", selecao(E::Aberto, kVazia, kVazia, "02345678901234567", "123456789012345678"), 13},
        {"17 e 17", selecao(E::Aberto, kVazia, kVazia, "14000000000000501", "14000000000000502"), 0},
    };
    return c;
}

// Keeps the order of the lines, so each comparison also checks the order TitulosParaExclusao
// returns.
QStringList seus(const QList<LinhaExclusao> &l)
{
    QStringList s;
    for (const LinhaExclusao &x : l)
        s << x.seuNumero;
    return s;
}

// Counts rows in the principal database, while titles live in dados::base(). This lets a test see
// whether activity rows were written apart from the deletion itself.
int contaAtividades()
{
    return dados::escalar(dados::principal(), QStringLiteral("SELECT COUNT(*) FROM tbatividades")).toInt();
}

} // namespace

class TstExclusaoTitulos : public QObject {
    Q_OBJECT
private slots:
    // regra reads each row's i as an index back into regras().
    void regra_data() { LinhasDosCasos(regras()); }
    void regra()
    {
        QFETCH(int, i);
        // An empty result means no rule was broken, so it is compared as 0. For example, "datas
        // iguais" (02/12/2026 to 02/12/2026) passes, while "final antes da inicial" stops at rule
        // 8.
        const auto r = ValidaSelecaoTitulos(regras()[i].s);
        QCOMPARE(r ? r->regra : 0, regras()[i].regra);
    }

    void mensagens()
    {
        using E = EstadoExclusao;
        // Each message is checked alongside the rule it belongs to. When only the start date is
        // given, the result also names DataFinal as the field that needs filling.
        QCOMPARE(ValidaSelecaoTitulos(selecao(E::Aberto, kVazia, kVazia))->mensagem,
                 QStringLiteral("Campos Data e/ou Nosso Número devem ser preenchidos."));
        const auto r = ValidaSelecaoTitulos(selecao(E::Aberto, "01/12/2026", kVazia));
        QCOMPARE(r->mensagem, QStringLiteral("Data Final deve ser preenchida."));
        QCOMPARE(r->campo, CampoExclusao::DataFinal);
        // One-digit bounds fail on length, with the same message that frmconstitulo shows for an
        // empty nosso-número search.
        QCOMPARE(ValidaSelecaoTitulos(selecao(E::Aberto, kVazia, kVazia, "1", "2"))->mensagem,
                 QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."));
    }

    // The lines of each state: the state's date column chooses, the shown date follows the table.
    void lista()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        using E = EstadoExclusao;
        // The rejected state selects by dtOco, so R1, which occurred on 05/12, is chosen by a
        // one-day range. The date shown is still its due date, 20/12/2026.
        const auto rejeitados = TitulosParaExclusao(SeqCedente(1), selecao(E::Rejeitado, "05/12/2026", "05/12/2026"));
        QCOMPARE(seus(rejeitados), QStringList{QStringLiteral("R1")});
        // seu número 15 | nosso número | due date | value in 14
        QCOMPARE(rejeitados[0].texto,
                 QStringLiteral("R1              | 11/000000000000502 | 20/12/2026 |           0,50"));
        // P1 is due 01/12 and paid 06/12. The date shown for a paid title is 06/12/2026, the
        // occurrence date.
        const auto pagos = TitulosParaExclusao(SeqCedente(1), selecao(E::Pago, "01/12/2026", "31/12/2026"));
        QCOMPARE(seus(pagos), QStringList{QStringLiteral("P1")});
        QCOMPARE(pagos[0].texto,
                 QStringLiteral("P1              | 123456789012345678/5 | 06/12/2026 |           7,00"));
        // B1 has no dates at all, so only a number range can reach it; its date column stays
        // blank.
        const auto semData = TitulosParaExclusao(
            SeqCedente(1), selecao(E::Pago, kVazia, kVazia, "14000000000000503", "14000000000000503"));
        QCOMPARE(seus(semData), QStringList{QStringLiteral("B1")});
        QCOMPARE(semData[0].texto,
                 QStringLiteral("B1              | 14/000000000000503 |            |   1.000.000,00"));
        // Open titles by due date: neither paid nor written off.
        QCOMPARE(seus(TitulosParaExclusao(SeqCedente(1), selecao(E::Aberto, "01/12/2026", "31/12/2026"))),
                 (QStringList{QStringLiteral("A1"), QStringLiteral("R1")}));
        // 17 digits: the last 15 against the first 15 stored, the first two playing no part.
        QCOMPARE(seus(TitulosParaExclusao(
                     SeqCedente(1), selecao(E::Aberto, kVazia, kVazia, "99000000000000501", "99000000000000502"))),
                 (QStringList{QStringLiteral("A1"), QStringLiteral("R1")}));
        // 18 digits: the first 18 stored characters, as text.
        QCOMPARE(seus(TitulosParaExclusao(
                     SeqCedente(1), selecao(E::Pago, kVazia, kVazia, "123456789012345678", "123456789012345678"))),
                 QStringList{QStringLiteral("P1")});
        // The start bound already lies above P1's first 18 characters, so the range is empty.
        QCOMPARE(seus(TitulosParaExclusao(
                     SeqCedente(1), selecao(E::Pago, kVazia, kVazia, "123456789012345679", "999999999999999999"))),
                 QStringList{});
    }

    // The choice of paid titles goes by the day of the payment, its first and
    // last days included, whatever month the titles were due in; the open
    // titles go by the due date, its limit days included too.
    void limitesDoPeriodo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        // A paid or written-off title whose due month and payment month can differ.
        const auto quitado = [](const char *cod, QDate vcto, QDate oco) {
            return [=](T &t) {
                t.codRet = QString::fromLatin1(cod);
                t.dtVcto = vcto;
                t.dtOco = oco;
            };
        };
        const auto aberto = [](QDate vcto) {
            return [=](T &t) {
                t.codRet = QStringLiteral("02");
                t.dtVcto = vcto;
            };
        };
        // P1 is due in March and paid on the first day of April.
        b.titulo(QStringLiteral("P1"), Centavos(100), quitado("06", QDate(2027, 3, 20), QDate(2027, 4, 1)));
        // P2 is due in May and paid on the last day of April.
        b.titulo(QStringLiteral("P2"), Centavos(200), quitado("06", QDate(2027, 5, 10), QDate(2027, 4, 30)));
        // B1 uses code 09; the test expects it in the paid selection alongside the 06 titles.
        b.titulo(QStringLiteral("B1"), Centavos(300), quitado("09", QDate(2027, 2, 1), QDate(2027, 4, 30)));
        // P3 (paid 01/05) and P4 (paid 31/03) fall one day outside April on either side.
        b.titulo(QStringLiteral("P3"), Centavos(400), quitado("06", QDate(2027, 4, 15), QDate(2027, 5, 1)));
        b.titulo(QStringLiteral("P4"), Centavos(500), quitado("06", QDate(2027, 4, 20), QDate(2027, 3, 31)));
        // A1 and A2 are due on April's limit days and A3 on 01/05. The expected order A1, A2 puts
        // the later due date first, so results are not sorted by date.
        b.titulo(QStringLiteral("A1"), Centavos(600), aberto(QDate(2027, 4, 30)));
        b.titulo(QStringLiteral("A2"), Centavos(700), aberto(QDate(2027, 4, 1)));
        b.titulo(QStringLiteral("A3"), Centavos(800), aberto(QDate(2027, 5, 1)));

        using E = EstadoExclusao;
        const auto pagos = TitulosParaExclusao(SeqCedente(1), selecao(E::Pago, "01/04/2027", "30/04/2027"));
        QCOMPARE(seus(pagos), (QStringList{"P1", "P2", "B1"}));
        // The date shown is the payment's.
        QVERIFY2(pagos[0].texto.contains(QStringLiteral(" | 01/04/2027 | ")), qPrintable(pagos[0].texto));
        QVERIFY2(pagos[1].texto.contains(QStringLiteral(" | 30/04/2027 | ")), qPrintable(pagos[1].texto));
        // A one-day range on 30/04 keeps P2 and B1 and drops P1.
        QCOMPARE(seus(TitulosParaExclusao(SeqCedente(1), selecao(E::Pago, "30/04/2027", "30/04/2027"))),
                 (QStringList{"P2", "B1"}));
        QCOMPARE(seus(TitulosParaExclusao(SeqCedente(1), selecao(E::Aberto, "01/04/2027", "30/04/2027"))),
                 (QStringList{"A1", "A2"}));

        // excluidos holds indices into the list that was passed in, here all three lines.
        const auto r = ExcluiTitulos(SeqCedente(1), pagos, QStringLiteral("ANA"));
        QCOMPARE(r.resultado()->excluidos, (QList<int>{0, 1, 2}));
        titulos::RepositorioTitulos repo;
        for (const char *fica : {"P3", "P4", "A1", "A2", "A3"})
            QVERIFY2(repo.existe(SeqCedente(1), QString::fromLatin1(fica)), fica);
        for (const char *vai : {"P1", "P2", "B1"})
            QVERIFY2(!repo.existe(SeqCedente(1), QString::fromLatin1(vai)), vai);
    }

    // Two titles deleted, one gone meanwhile skipped: the rows (with the
    // special-model row), the log's bytes and the activity rows.
    void exclui()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        // A row in the special-model table for A1; its deletion must go with the title's, as the
        // count of 0 below checks.
        const QString tabelaModelo = titulos::TabelasModeloEspecial().first();
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO %1 (CodCedente, SeuNumero) VALUES (1, 'A1')").arg(tabelaModelo));
        const auto linhas =
            TitulosParaExclusao(SeqCedente(1), selecao(EstadoExclusao::Aberto, "01/12/2026", "31/12/2026"));
        QCOMPARE(linhas.size(), 2);
        QList<LinhaExclusao> marcadas = linhas;
        // A line whose title does not exist is skipped, and its index 1 is left out of excluidos,
        // giving {0, 2}.
        marcadas.insert(1, LinhaExclusao{QStringLiteral("GONE"), QStringLiteral("GONE           | x")});
        // The user is passed in lowercase; the log stores it in uppercase.
        const auto d = ExcluiTitulos(SeqCedente(1), marcadas, QStringLiteral("ana"));
        const TitulosExcluidos &r = *d.resultado();
        QCOMPARE(r.excluidos, (QList<int>{0, 2}));
        // The log name comes from the run's day, 12/12/2026, giving TIT121226. falhaNaoDeixaRastro
        // builds the same path with CaminhoLogExclusaoTitulos.
        QCOMPARE(r.caminhoLog, amb.arquivo(QStringLiteral("Seguranc/TIT121226.log")));
        // The count and the log, and no warning.
        QCOMPARE(d.avisos(),
                 QList<Aviso>{Aviso::informacao(QStringLiteral("Total de Títulos Excluídos: 2\rLog de exclusão de "
                                                               "registros: ") +
                                                amb.arquivo(QStringLiteral("Seguranc/TIT121226.log")))});
        titulos::RepositorioTitulos repo;
        QVERIFY(!repo.existe(SeqCedente(1), QStringLiteral("A1")));
        QVERIFY(!repo.existe(SeqCedente(1), QStringLiteral("R1")));
        QVERIFY(repo.existe(SeqCedente(1), QStringLiteral("P1")));
        QVERIFY(repo.existe(SeqCedente(2), QStringLiteral("A1")));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelaModelo)).toInt(), 0);

        // The log is compared byte by byte after comum::codifica, so its encoding and its \r\n
        // line ends are both part of the expected result. Values use the 14-character column, for
        // example "      1.234,56" (6 spaces and 8 characters). "ANA" is padded with three spaces.
        const QByteArray esperado = comum::codifica(
            QStringLiteral("Titulo excluído em 12/12/2026 10:30:00 - Cedente:001| Seu Número:A1             "
                           "             | Código do Sacado:S1 | Data de Vencimento:10/12/2026 || Valor:      1.234,56"
                           "| Usuário:ANA   \r\n"
                           "Titulo excluído em 12/12/2026 10:30:00 - Cedente:001| Seu Número:R1             "
                           "             | Código do Sacado:S1 | Data de Vencimento:20/12/2026 || Valor:          0,50"
                           "| Usuário:ANA   \r\n"));
        QCOMPARE(ConteudoDoArquivo(r.caminhoLog), esperado);

        // Ordering by rowid checks that the activity rows follow the order of deletion.
        QSqlQuery q = dados::exec(dados::principal(),
                                  QStringLiteral("SELECT NUATIVIDADE, OBATIVIDADE FROM tbatividades ORDER BY rowid"));
        QStringList atividades;
        while (q.next())
            atividades << q.value(0).toString() + u'|' + q.value(1).toString();
        QCOMPARE(atividades, (QStringList{QStringLiteral("84|Exclusão de Título: A1             "),
                                          QStringLiteral("84|Exclusão de Título: R1             ")}));

        // A second run of the day appends to the same file.
        ExcluiTitulos(SeqCedente(1),
                      TitulosParaExclusao(SeqCedente(1), selecao(EstadoExclusao::Pago, "01/12/2026", "31/12/2026")),
                      QStringLiteral("maria.jose"));
        const QStringList linhasLog = LinhasDoArquivo(r.caminhoLog);
        QCOMPARE(linhasLog.size(), 3);
        // P1's line leaves the due-date field empty and carries 06/12/2026 after it. A user longer
        // than ANA gets no trailing padding.
        QVERIFY(linhasLog[2].contains(QStringLiteral("| Data de Vencimento:| 06/12/2026| Valor:")));
        QVERIFY(linhasLog[2].endsWith(QStringLiteral("| Usuário:MARIA.JOSE")));
    }

    // A deletion that fails half-way keeps every title, writes no log line and no activity row.
    void falhaNaoDeixaRastro()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        // The trigger aborts only on R1, which comes after A1 in the list. A1 still existing
        // afterwards shows that the whole deletion was rolled back together.
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON tabTitulos WHEN old.stituNumDoc = 'R1' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END"));
        const auto linhas =
            TitulosParaExclusao(SeqCedente(1), selecao(EstadoExclusao::Aberto, "01/12/2026", "31/12/2026"));
        QCOMPARE(seus(linhas), (QStringList{QStringLiteral("A1"), QStringLiteral("R1")}));
        bool falhou = false;
        try {
            // The failure surfaces as Erro; no result is returned.
            ExcluiTitulos(SeqCedente(1), linhas, QStringLiteral("ANA"));
        } catch (const Erro &) {
            falhou = true;
        }
        QVERIFY(falhou);
        titulos::RepositorioTitulos repo;
        QVERIFY(repo.existe(SeqCedente(1), QStringLiteral("A1")));
        QVERIFY(repo.existe(SeqCedente(1), QStringLiteral("R1")));
        QVERIFY(!QFile::exists(CaminhoLogExclusaoTitulos(QDate(2026, 12, 12))));
        QCOMPARE(contaAtividades(), 0);
    }

    // The log cannot be written: the titles stay deleted, the activity rows are
    // written, and the warning says so.
    void logQueNaoGrava()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        // Makes the log write fail for lack of space while the deletion itself goes ahead.
        setEspacoEmDiscoSimulado(0);
        const auto r = ExcluiTitulos(
            SeqCedente(1),
            TitulosParaExclusao(SeqCedente(1), selecao(EstadoExclusao::Rejeitado, "05/12/2026", "05/12/2026")),
            QStringLiteral("ANA"));
        // Set back before any QCOMPARE, because a failing check returns from the slot and would
        // leave the simulated space in place for later tests.
        setEspacoEmDiscoSimulado(-1);
        QCOMPARE(r.resultado()->excluidos.size(), 1);
        // The first warning is the count; the second, with the exclamation icon, names the log
        // file and how many titles were deleted.
        QCOMPARE(r.avisos().size(), 2);
        const Aviso aviso = r.avisos()[1];
        QCOMPARE(aviso.icone, Icone::Exclamacao);
        QVERIFY2(aviso.texto.contains(QStringLiteral("TIT121226.log")), qPrintable(aviso.texto));
        QVERIFY2(aviso.texto.contains(QStringLiteral("1 título(s) excluído(s).")), qPrintable(aviso.texto));
        QVERIFY(!titulos::RepositorioTitulos().existe(SeqCedente(1), QStringLiteral("R1")));
        QCOMPARE(contaAtividades(), 1);
    }

    // Nothing ticked still there: the count 0 and no log line.
    void nadaAExcluir()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        // The only line names a title that is gone, so nothing is deleted.
        const auto r = ExcluiTitulos(SeqCedente(1), {LinhaExclusao{QStringLiteral("GONE"), QStringLiteral("GONE")}},
                                     QStringLiteral("ANA"));
        QVERIFY(r.resultado()->excluidos.isEmpty());
        QCOMPARE(r.avisos().size(), 1);
        QVERIFY(r.avisos()[0].texto.startsWith(QStringLiteral("Total de Títulos Excluídos: 0\r")));
        // caminhoLog is still filled in, but with no title deleted the file is never created.
        QVERIFY(!QFile::exists(r.resultado()->caminhoLog));
        QCOMPARE(contaAtividades(), 0);
    }
};

QTEST_GUILESS_MAIN(TstExclusaoTitulos)
#include "tst_exclusaotitulos.moc"
