// The title lookup's search and the texts every title list shows.
#include "dados/Base.h"
#include "manutencao/ConsultasTitulos.h"
#include "sacados/RepositorioSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::manutencao;

namespace {

// Cedente 1: payers ANA (group G1), BRUNO (group G22) and CARLA (no group);
// cedente 2 holds a title "123" of its own that no search of cedente 1 lists.
void monta(Base &b)
{
    // Each title belongs to the payer declared last before it: 123 and 512 to ANA, 9_12 to BRUNO,
    // 700 and 800 to CARLA. The name and group cases below expect exactly that split.
    b.cedente(SeqCedente(1)).comParametros();
    b.sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
        s.nome = QStringLiteral("ANA");
        s.grupo = QStringLiteral("G1");
    });
    // Aberto: printed, not remitted, confirmed; issuer digit 4.
    b.titulo(QStringLiteral("123"), Centavos(1000), [](titulos::Titulo &t) {
        t.flagImp = true;
        t.impressao = 4;
        t.codRet = titulos::kCodRetEntradaConfirmada;
        // The 10th is the first day of the period case, so 123 showing up there proves the start
        // date is included.
        t.dtVcto = QDate(2026, 12, 10);
        t.nossoNumero = QStringLiteral("000000000000501");
    });
    // A Imprimir, due on presentation (no due date).
    b.titulo(QStringLiteral("512"), Centavos(2050), [](titulos::Titulo &t) {
        t.opcVcto = titulos::kContraApresentacao;
        // An invalid date leaves the title with no due date. With 9_12 it is one of the two titles
        // the due-date search lists when no period is typed.
        t.dtVcto = QDate();
        t.codRet = titulos::kCodRetEntradaConfirmada;
    });
    b.sacado(QStringLiteral("S2"), [](sacados::Sacado &s) {
        s.nome = QStringLiteral("BRUNO");
        s.grupo = QStringLiteral("G22");
    });
    // Remetido; à vista.
    b.titulo(QStringLiteral("9_12"), Centavos(123456), [](titulos::Titulo &t) {
        t.flagImp = true;
        t.flagRem = true;
        t.impressao = 4;
        t.codRet = titulos::kCodRetEntradaConfirmada;
        t.opcVcto = titulos::kAVista;
        t.dtVcto = QDate();
        t.nomeAval = QStringLiteral("AVALISTA UM");
    });
    b.sacado(QStringLiteral("S3"), [](sacados::Sacado &s) { s.nome = QStringLiteral("CARLA"); });
    // Paid, due in January.
    b.titulo(QStringLiteral("700"), Centavos(5), [](titulos::Titulo &t) {
        t.flagImp = true;
        t.impressao = 4;
        t.codRet = titulos::kCodRetLiquidado;
        t.dtVcto = QDate(2027, 1, 5);
    });
    // Printed by the bank (issuer digit 0), not remitted, confirmed: found as
    // "Aberto" and labelled "A Imprimir".
    b.titulo(QStringLiteral("800"), Centavos(100), [](titulos::Titulo &t) {
        t.flagImp = true;
        t.codRet = titulos::kCodRetEntradaConfirmada;
        // The 20th is the last day of the period case, so 800 proves the end date is included.
        t.dtVcto = QDate(2026, 12, 20);
    });
    // Cedente 2's "1234" both starts with and contains "12". It stays out of the "12" cases only
    // because every search is limited to cedente 1.
    b.cedente(SeqCedente(2)).comParametros().sacado(QStringLiteral("S1")).titulo(QStringLiteral("1234"), Centavos(1));
}

// Collects the seu número cell of each line in the list's own order, so comparing with a case's
// list checks the order as well as the members.
QStringList seusNumeros(const LinhasRelatorio &l)
{
    QStringList s;
    for (qsizetype i = 0; i < l.size(); ++i)
        s << l.celula(i, int(ColunaConsulta::SeuNumero));
    return s;
}

struct CasoBusca {
    const char *nome;
    ConsultaTitulos consulta;
    QStringList esperados; // in order
};

// Only the criterion is set here, and `f` fills the fields the case needs. Every other field keeps
// the value a default ConsultaTitulos has.
ConsultaTitulos por(CriterioConsulta c, std::function<void(ConsultaTitulos &)> f = {})
{
    ConsultaTitulos x;
    x.criterio = c;
    if (f)
        f(x);
    return x;
}

const std::vector<CasoBusca> &casos()
{
    using C = CriterioConsulta;
    // Each case's order is the order the search returns. By seu número it is text order, so "9_12"
    // comes after "800". By name or group it follows the payers, ANA, BRUNO, then CARLA.
    static const std::vector<CasoBusca> c = {
        {"seu numero vazio lista todos por seu numero", por(C::SeuNumero), {"123", "512", "700", "800", "9_12"}},
        {"seu numero inicio 12", por(C::SeuNumero, [](auto &x) { x.texto = " 12 "; }), {"123"}},
        {"seu numero qualquer parte 12",
         por(C::SeuNumero,
             [](auto &x) {
                 // The case before gives " 12 " with spaces and still finds 123, so the typed text
                 // is trimmed. Matching anywhere adds 512 and 9_12.
                 x.texto = "12";
                 x.qualquerParte = true;
             }),
         {"123", "512", "9_12"}},
        {"sublinhado digitado e literal",
         por(C::SeuNumero,
             [](auto &x) {
                 // Only 9_12 is found, so a typed underscore matches only itself. It does not
                 // stand for any single character, which would match all five titles.
                 x.texto = "_";
                 x.qualquerParte = true;
             }),
         {"9_12"}},
        {"vencimento sem datas: so os sem vencimento", por(C::Vencimento), {"512", "9_12"}},
        {"vencimento no periodo, dias incluidos",
         por(C::Vencimento,
             [](auto &x) {
                 // Both ends count: 123 (the 10th) and 800 (the 20th) are listed, while 700, due
                 // in January, is not.
                 x.inicial = QDate(2026, 12, 10);
                 x.final = QDate(2026, 12, 20);
             }),
         {"123", "800"}},
        {"nome do sacado pelo inicio", por(C::Sacado, [](auto &x) { x.texto = "an"; }), {"123", "512"}},
        {"nome vazio lista todos por nome", por(C::Sacado), {"123", "512", "9_12", "700", "800"}},
        {"grupo G1", por(C::Grupo, [](auto &x) { x.grupo = "G1"; }), {"123", "512"}},
        {"grupo nenhum lista todos", por(C::Grupo), {"123", "512", "9_12", "700", "800"}},
        {"situacao aberto", por(C::Situacao, [](auto &x) { x.situacao = SituacaoConsulta::Aberto; }), {"123", "800"}},
        {"situacao remetido", por(C::Situacao, [](auto &x) { x.situacao = SituacaoConsulta::Remetido; }), {"9_12"}},
        {"situacao a imprimir", por(C::Situacao, [](auto &x) { x.situacao = SituacaoConsulta::AImprimir; }), {"512"}},
    };
    return c;
}

} // namespace

class TstConsultasTitulos : public QObject {
    Q_OBJECT
private slots:
    // One row per case, each carrying its index `i` into casos().
    void busca_data() { LinhasDosCasos(casos()); }
    void busca()
    {
        QFETCH(int, i);
        // Every row gets a fresh program folder and base, so no row sees another row's titles.
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        monta(b);
        QCOMPARE(seusNumeros(ConsultaTitulosLista(SeqCedente(1), casos()[i].consulta)), casos()[i].esperados);
    }

    // Each column of a line, from the stored title.
    void linhas()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        monta(b);
        // Ordered by seu número, the lines are 123, 512, 700, 800, 9_12, which fixes the row
        // indices used below.
        const LinhasRelatorio l = ConsultaTitulosLista(SeqCedente(1), por(CriterioConsulta::SeuNumero));
        QCOMPARE(l.size(), 5);
        // The columns in the grid's order: payer, seu número, nosso número, value,
        // due date, situation, the one responsible.
        QCOMPARE(l.linha(0),
                 (QStringList{QStringLiteral("ANA"), QStringLiteral("123"), QStringLiteral("14/000000000000501"),
                              QStringLiteral("10,00"), QStringLiteral("10/12/2026"), QStringLiteral("Aberto"),
                              QStringLiteral(" ")}));
        // Reads one cell by column name rather than by a bare index.
        const auto celula = [&l](qsizetype linha, ColunaConsulta c) { return l.celula(linha, int(c)); };
        QCOMPARE(celula(1, ColunaConsulta::Vencimento), QStringLiteral("C/APRES."));
        QCOMPARE(celula(1, ColunaConsulta::Situacao), QStringLiteral("A Imprimir"));
        // 512 sets no nosso número. Its cell shows fifteen zeros after "14/", the same text as the
        // stored "0" row of nossoNumero.
        QCOMPARE(celula(1, ColunaConsulta::NossoNumero), QStringLiteral("14/000000000000000"));
        QCOMPARE(celula(2, ColunaConsulta::Situacao), QStringLiteral("Pago/Baixado"));
        // 800: found as "Aberto", labelled so.
        QCOMPARE(celula(3, ColunaConsulta::Situacao), QStringLiteral("A Imprimir"));
        // 9_12.
        QCOMPARE(celula(4, ColunaConsulta::Valor), QStringLiteral("1.234,56"));
        // 123456 centavos shows as 1.234,56, with a dot for thousands and a comma for decimals.
        QCOMPARE(celula(4, ColunaConsulta::Vencimento), QStringLiteral("À VISTA"));
        QCOMPARE(celula(4, ColunaConsulta::Situacao), QStringLiteral("Remetido"));
        QCOMPARE(celula(4, ColunaConsulta::Responsavel), QStringLiteral("AVALISTA UM"));
    }

    void situacao_data()
    {
        QTest::addColumn<QString>("codRet");
        QTest::addColumn<bool>("rem");
        QTest::addColumn<bool>("imp");
        QTest::addColumn<int>("impressao");
        QTest::addColumn<QString>("rotulo");
        // The rows show which label wins. Codes 03 and 25 get their own label whatever the flags
        // are. 06 and 09 both read Pago/Baixado, even unprinted. 02 with a remittance reads
        // Remetido even with digit 0. A remitted but unprinted title gets no label.
        QTest::newRow("rejeitado antes de tudo") << "03" << false << true << 4 << "Rejeitado";
        QTest::newRow("protestado") << "25" << true << true << 4 << "Protestado";
        QTest::newRow("pago") << "06" << true << true << 4 << "Pago/Baixado";
        QTest::newRow("baixado") << "09" << false << false << 0 << "Pago/Baixado";
        QTest::newRow("remetido") << "02" << true << true << 0 << "Remetido";
        QTest::newRow("aberto") << "02" << false << true << 4 << "Aberto";
        QTest::newRow("a imprimir") << "" << false << false << 0 << "A Imprimir";
        QTest::newRow("remetido sem impressao: nenhum") << "02" << true << false << 4 << "";
    }
    void situacao()
    {
        QFETCH(QString, codRet);
        QFETCH(bool, rem);
        QFETCH(bool, imp);
        QFETCH(int, impressao);
        QFETCH(QString, rotulo);
        QCOMPARE(SituacaoTitulo(codRet, rem, imp, impressao), rotulo);
    }

    void nossoNumero_data()
    {
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<int>("cart"); // -1: Null
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QString>("exibido");
        // The prefix comes from the two numbers. Carteira 2 with delivery 0 gives 14. Carteira 2
        // with delivery 1 or Null, or carteira 3, gives 11. Carteira 1 or Null gives 24. The
        // stored number is left-padded to fifteen digits, so "7" becomes 000000000000007. A
        // nineteen-digit old-pattern number gets no prefix and shows its last digit after a
        // hyphen.
        QTest::newRow("registrada pelo cedente") << "000000000000501" << 2 << 0 << "14/000000000000501";
        QTest::newRow("registrada pelo banco") << "000000000000501" << 2 << 1 << "11/000000000000501";
        QTest::newRow("sem registro pelo cedente") << "000000000000501" << 1 << 0 << "24/000000000000501";
        QTest::newRow("carteira 3") << "7" << 3 << 2 << "11/000000000000007";
        QTest::newRow("entrega nula") << "7" << 2 << -1 << "11/000000000000007";
        QTest::newRow("carteira nula") << "7" << -1 << 0 << "24/000000000000007";
        QTest::newRow("sem numero") << "0" << 2 << 0 << "14/000000000000000";
        QTest::newRow("padrao antigo") << "1234567890123456785" << 2 << 0 << "123456789012345678-5";
    }
    void nossoNumero()
    {
        QFETCH(QString, armazenado);
        QFETCH(int, cart);
        QFETCH(int, entrega);
        QFETCH(QString, exibido);
        // Turns -1 into an empty optional, the Null of the data rows.
        const auto opc = [](int v) { return v < 0 ? std::optional<int>() : std::optional<int>(v); };
        QCOMPARE(NossoNumeroExibido(armazenado, opc(cart), opc(entrega)), exibido);
    }

    void periodo_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("regra"); // 0: accepted
        // Rule 1 is the initial date missing while the final one is given, or invalid. Rule 2 is
        // only the initial date given. Rule 3 is a final date before the initial one. Two empty or
        // two equal dates are accepted.
        QTest::newRow("ambas vazias") << "__/__/____"
                                      << "__/__/____" << 0;
        QTest::newRow("so a final") << "__/__/____"
                                    << "10/12/2026" << 1;
        QTest::newRow("so a inicial") << "10/12/2026"
                                      << "__/__/____" << 2;
        QTest::newRow("final antes da inicial") << "10/12/2026"
                                                << "09/12/2026" << 3;
        QTest::newRow("iguais") << "10/12/2026"
                                << "10/12/2026" << 0;
        // The text is read day first, so month 13 makes the initial date invalid, which is rule 1.
        QTest::newRow("mes 13") << "10/13/2026"
                                << "10/12/2026" << 1;
    }
    void periodo()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(int, regra);
        const auto r = ValidaPeriodoConsulta(inicial, final, QDate(2026, 12, 12));
        // An empty result means accepted, here counted as rule 0. Only rule 2's message is
        // checked.
        QCOMPARE(r ? r->regra : 0, regra);
        if (regra == 2)
            QCOMPARE(r->mensagem, QStringLiteral("Data final inválida."));
    }

    // A date 240 months old or older: the date check's notice, then the box's message.
    void periodoAntigo()
    {
        // 12/12/2006 is exactly 240 months before the given today, and it is already refused.
        const auto r =
            ValidaPeriodoConsulta(QStringLiteral("12/12/2006"), QStringLiteral("10/12/2026"), QDate(2026, 12, 12));
        QVERIFY(r);
        QCOMPARE(r->mensagem, QStringLiteral("Data Inicial inválida."));
        // The notice quotes that same date as the bound the date must be after.
        QCOMPARE(r->aviso, QStringLiteral("A data deve ser superior a 12/12/2006!"));
    }
};

// Runs the slots without a widget application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstConsultasTitulos)
#include "tst_consultastitulos.moc"
