// The title report: its selection by criteria, its checks, its criteria line,
// and its lines and totals.
#include "dados/Base.h"
#include "manutencao/RelatorioTitulos.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::manutencao;

namespace {

using T = titulos::Titulo;

// Cedente 1: ANA (S1, group G1), BRUNO (X12, group G22), CARLA (S3); a title
// whose payer is gone; cedente 2 with a title of its own.
void monta()
{
    // Base writes into the databases that AmbienteNucleo::abreBases opened beforehand.
    Base b;
    b.cedente(SeqCedente(1)).comParametros();
    // As the expected selections show, each title belongs to the payer declared just before it. 10
    // and 100 belong to ANA, 2 and 9 to BRUNO, and 55, 56 and OLD to CARLA.
    b.sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
        s.nome = QStringLiteral("ANA");
        s.grupo = QStringLiteral("G1");
    });
    // Printed, returned, codRet 02: the only title that the Aberto state selects.
    b.titulo(QStringLiteral("10"), Centavos(1000), [](T &t) { // open at the bank
        t.flagImp = t.flagRet = true;
        t.impressao = 4;
        t.codRet = QStringLiteral("02");
        t.dtVcto = QDate(2026, 12, 10);
        t.nossoNumero = QStringLiteral("000000000000501");
    });
    // Paid on 15/03/2020 with 20,50, the only title with a paid amount. Pagos selects it by that
    // date.
    b.titulo(QStringLiteral("100"), Centavos(2050), [](T &t) { // paid in March 2020
        t.flagImp = t.flagRem = true;
        t.codRet = QStringLiteral("06");
        t.dtOco = QDate(2020, 3, 15);
        t.dtVcto = QDate(2020, 3, 10);
        t.valorPgto = Centavos(2050);
        t.nossoNumero = QStringLiteral("000000000000777");
        t.tpFEnt = titulos::kEntregaCorreio;
    });
    b.sacado(QStringLiteral("X12"), [](sacados::Sacado &s) {
        s.nome = QStringLiteral("BRUNO");
        s.grupo = QStringLiteral("G22");
    });
    // Written off on 31/03/2020, the last day of the Baixados case's period, which is therefore
    // inclusive.
    b.titulo(QStringLiteral("2"), Centavos(0), [](T &t) { // written off on 31/03/2020
        t.codRet = QStringLiteral("09");
        t.dtOco = QDate(2020, 3, 31);
        t.dtVcto = QDate(2020, 2, 1);
    });
    b.titulo(QStringLiteral("9"), Centavos(500), [](T &t) { // rejected
        t.codRet = QStringLiteral("03");
        t.impressao = 4;
        t.dtVcto = QDate(2026, 12, 20);
    });
    b.sacado(QStringLiteral("S3"), [](sacados::Sacado &s) { s.nome = QStringLiteral("CARLA"); });
    // Protested with no date, à vista. It is the only Cartorio title and sorts after every dated
    // one.
    b.titulo(QStringLiteral("55"), Centavos(100), [](T &t) { // protested, à vista
        t.codRet = QStringLiteral("25");
        t.opcVcto = titulos::kAVista;
        t.dtVcto = QDate();
    });
    // Contra apresentação with no date. By due date it sorts after 55.
    b.titulo(QStringLiteral("56"), Centavos(300), [](T &t) { // to print, on presentation
        t.opcVcto = titulos::kContraApresentacao;
        t.dtVcto = QDate();
    });
    // A 19-character nosso número. Nosso-número searches compare its first 18 characters.
    b.titulo(QStringLiteral("OLD"), Centavos(700), [](T &t) { // remitted, old-standard number
        t.flagImp = t.flagRem = true;
        t.codRet = QStringLiteral("02");
        t.dtVcto = QDate(2027, 1, 1);
        t.nossoNumero = QStringLiteral("1234567890123456785");
    });
    b.titulo(QStringLiteral("77"), Centavos(9900), [](T &t) { t.codSacado = QStringLiteral("GONE"); });
    // Cedente 2 reuses seu número 10. selecionados reads cedente 1 only, so this title never
    // appears.
    b.cedente(SeqCedente(2)).comParametros().sacado(QStringLiteral("S1")).titulo(QStringLiteral("10"), Centavos(1));
}

// Collects the seu números in the order LeTitulosRelatorio delivers them. The comparisons
// therefore check order as well as membership.
QStringList selecionados(const CriteriosRelatorio &c)
{
    QStringList s;
    LeTitulosRelatorio(SeqCedente(1), c, [&](const LinhaRelatorioTitulo &l) { s << l.seuNumero; });
    return s;
}

// A named criteria setter with the seu números it must select, in order.
struct Caso {
    const char *nome;
    std::function<void(CriteriosRelatorio &)> criterios;
    QStringList esperados;
};

const std::vector<Caso> &casos()
{
    using E = EstadoRelatorio;
    using O = OrdemRelatorio;
    using S = SacadoRelatorio;
    // Built once and shared by selecao_data and selecao, so indices stay stable between the two.
    static const std::vector<Caso> c = {
        {"todos por nome", [](auto &) {}, {"10", "100", "2", "9", "55", "56", "OLD"}},
        {"aberto", [](auto &c) { c.estado = E::Aberto; }, {"10"}},
        {"pagos em marco",
         [](auto &c) {
             c.estado = E::Pagos;
             c.dataInicial = "01/03/2020";
             c.dataFinal = "31/03/2020";
         },
         {"100"}},
        {"pagos a partir de 16/03",
         [](auto &c) {
             // An initial date alone opens the period to the right. 15/03/2020 is before the 16th,
             // so nothing is left.
             c.estado = E::Pagos;
             c.dataInicial = "16/03/2020";
         },
         {}},
        {"baixados ate o ultimo dia incluido",
         [](auto &c) {
             c.estado = E::Baixados;
             c.dataInicial = "01/03/2020";
             c.dataFinal = "31/03/2020";
         },
         {"2"}},
        {"rejeitado", [](auto &c) { c.estado = E::Rejeitado; }, {"9"}},
        {"cartorio", [](auto &c) { c.estado = E::Cartorio; }, {"55"}},
        {"so a data final: sem periodo",
         [](auto &c) { c.dataFinal = "01/01/2000"; },
         {"10", "100", "2", "9", "55", "56", "OLD"}},
        {"periodo de vencimento: sem vencimento sempre passa",
         [](auto &c) {
             // 10 (10/12) is inside and 9 (20/12) outside. Undated 55 and 56 always pass a
             // due-date period.
             c.dataInicial = "01/12/2026";
             c.dataFinal = "15/12/2026";
         },
         {"10", "55", "56"}},
        {"vencimento a partir de", [](auto &c) { c.dataInicial = "15/12/2026"; }, {"9", "55", "56", "OLD"}},
        {"seu numero que comeca com 10", [](auto &c) { c.seuNumeroInicial = " 10 "; }, {"10", "100"}},
        {"seu numero de 10 a 9 como texto",
         [](auto &c) {
             // The comparison is textual. "2", "55" and "56" fall between "10" and "9", while
             // "OLD" is above "9" because letters sort after digits.
             c.seuNumeroInicial = "10";
             c.seuNumeroFinal = "9";
         },
         {"10", "100", "2", "9", "55", "56"}},
        {"so o seu numero final: nada",
         [](auto &c) { c.seuNumeroFinal = "2"; },
         {"10", "100", "2", "9", "55", "56", "OLD"}},
        {"nome",
         [](auto &c) {
             c.sacado = S::Nome;
             // Lower-case "br" still matches BRUNO.
             c.nome = "br";
         },
         {"2", "9"}},
        {"grupo",
         [](auto &c) {
             c.sacado = S::Grupo;
             c.grupo = "G1";
         },
         {"10", "100"}},
        {"grupo nenhum", [](auto &c) { c.sacado = S::Grupo; }, {"10", "100", "2", "9", "55", "56", "OLD"}},
        {"codigo no inicio",
         [](auto &c) {
             c.sacado = S::Codigo;
             // X1 matches from the start of X12, so BRUNO's titles are selected.
             c.codigo = "X1";
         },
         {"2", "9"}},
        {"codigo em qualquer parte",
         [](auto &c) {
             c.sacado = S::Codigo;
             // With codigoQualquerParte, "1" matches S1 and X12 but not S3.
             c.codigo = "1";
             c.codigoQualquerParte = true;
         },
         {"10", "100", "2", "9"}},
        {"nosso numero de 17",
         [](auto &c) {
             c.sacado = S::NossoNumero;
             // Compared whole, 99… would exceed 00… and select nothing. The result 10 and 100
             // (…501 and …777) shows the first two characters take no part.
             c.nossoNumeroInicial = "99000000000000500";
             c.nossoNumeroFinal = "00000000000000777";
         },
         {"10", "100"}},
        {"nosso numero de 18 compara 18 caracteres",
         [](auto &c) {
             c.sacado = S::NossoNumero;
             // OLD's 19-digit number shares these first 18 characters, so it falls in a range of a
             // single value.
             c.nossoNumeroInicial = "123456789012345678";
             c.nossoNumeroFinal = "123456789012345678";
         },
         {"OLD"}},
        {"valor descendente",
         [](auto &c) {
             c.ordem = O::Valor;
             c.descendente = true;
         },
         {"100", "10", "OLD", "9", "56", "55", "2"}},
        {"valor pago",
         [](auto &c) {
             c.ordem = O::ValorPago;
             c.descendente = true;
         },
         {"100", "10", "2", "55", "56", "9", "OLD"}},
        {"seu numero", [](auto &c) { c.ordem = O::SeuNumero; }, {"10", "100", "2", "55", "56", "9", "OLD"}},
        {"vencimento: datas, a vista, contra apresentacao",
         [](auto &c) { c.ordem = O::Vencimento; },
         {"2", "100", "10", "9", "OLD", "55", "56"}},
        {"situacao pelo rotulo mostrado",
         [](auto &c) { c.ordem = O::Situacao; },
         {"56", "10", "100", "2", "55", "9", "OLD"}},
        {"situacao dos pagos: data da ocorrencia",
         [](auto &c) {
             c.ordem = O::Situacao;
             c.estado = E::Pagos;
         },
         {"100"}},
        {"nosso numero pelo valor",
         [](auto &c) { c.ordem = O::NossoNumero; },
         {"2", "55", "56", "9", "10", "100", "OLD"}},
    };
    return c;
}

// April 2027 and the days around it: a title due on each limit day and on the
// days just outside; titles paid or written off on the limit days whose due
// dates fall in other months, and titles due in April paid outside it.
void montaLimites()
{
    // Every title here belongs to cedente 1 and payer S1.
    Base b;
    b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    // Returns an adjustment that only sets the due date.
    const auto vence = [](QDate d) { return [d](T &t) { t.dtVcto = d; }; };
    // Marks a title printed and remitted with the given return code, due date, occurrence date and
    // paid amount.
    const auto quitado = [](const char *cod, QDate vcto, QDate oco, Centavos pago) {
        return [=](T &t) {
            t.flagImp = t.flagRem = true;
            t.codRet = QString::fromLatin1(cod);
            t.dtVcto = vcto;
            t.dtOco = oco;
            t.valorPgto = pago;
        };
    };
    // Amounts are distinct powers of ten in cents, so each total reveals which titles were
    // counted. For April by due date, 0,10 + 2,00 + 0,07 + 0,08 = 2,25, of which 0,07 + 0,08 =
    // 0,15 was paid.
    b.titulo(QStringLiteral("V1-ANTES"), Centavos(1), vence(QDate(2027, 3, 31)));
    b.titulo(QStringLiteral("V2-PRIMEIRO"), Centavos(10), vence(QDate(2027, 4, 1)));
    b.titulo(QStringLiteral("V3-ULTIMO"), Centavos(200), vence(QDate(2027, 4, 30)));
    b.titulo(QStringLiteral("V4-DEPOIS"), Centavos(3000), vence(QDate(2027, 5, 1)));
    // Due in March and paid on 01/04: Pagos in April takes it by the payment day.
    b.titulo(QStringLiteral("P1-VMAR-PABR1"), Centavos(40000),
             quitado("06", QDate(2027, 3, 20), QDate(2027, 4, 1), Centavos(40001)));
    b.titulo(QStringLiteral("P2-VMAI-PABR30"), Centavos(500000),
             quitado("06", QDate(2027, 5, 10), QDate(2027, 4, 30), Centavos(500002)));
    // Due in April but paid on 01/05. It is absent from Pagos in April, yet present when April is
    // read by due date.
    b.titulo(QStringLiteral("P3-VABR-PMAI"), Centavos(7),
             quitado("06", QDate(2027, 4, 15), QDate(2027, 5, 1), Centavos(7)));
    b.titulo(QStringLiteral("P4-VABR-PMAR"), Centavos(8),
             quitado("06", QDate(2027, 4, 20), QDate(2027, 3, 31), Centavos(8)));
    // Due in February and written off on 30/04: Baixados on that day takes it.
    b.titulo(QStringLiteral("B1-VFEV-BABR30"), Centavos(90),
             quitado("09", QDate(2027, 2, 1), QDate(2027, 4, 30), Centavos()));
}

// One period case: the state, the typed dates, the seu números expected in seu-número order and
// the exact totals line.
struct CasoLimite {
    const char *nome;
    EstadoRelatorio estado;
    const char *inicial, *final;
    // The totals line reads label, blank, count, sum of amounts and sum of paid amounts.
    QStringList titulos; // in seu-número order
    QStringList totais;  // the totals line
};

const std::vector<CasoLimite> &limites()
{
    using E = EstadoRelatorio;
    static const std::vector<CasoLimite> c = {
        {"vencimento em abril",
         E::Todos,
         "01/04/2027",
         "30/04/2027",
         {"P3-VABR-PMAI", "P4-VABR-PMAR", "V2-PRIMEIRO", "V3-ULTIMO"},
         {"Totais::::>", "", "4", "2,25", "0,15"}},
        {"vencimento no ultimo dia",
         E::Todos,
         "30/04/2027",
         "30/04/2027",
         {"V3-ULTIMO"},
         {"Totais::::>", "", "1", "2,00", "0,00"}},
        {"vencimento no primeiro dia",
         E::Todos,
         "01/04/2027",
         "01/04/2027",
         {"V2-PRIMEIRO"},
         {"Totais::::>", "", "1", "0,10", "0,00"}},
        {"pagos em abril pela data do pagamento",
         E::Pagos,
         "01/04/2027",
         "30/04/2027",
         {"P1-VMAR-PABR1", "P2-VMAI-PABR30"},
         {"Totais::::>", "", "2", "5.400,00", "5.400,03"}},
        {"pagos no ultimo dia",
         E::Pagos,
         "30/04/2027",
         "30/04/2027",
         {"P2-VMAI-PABR30"},
         {"Totais::::>", "", "1", "5.000,00", "5.000,02"}},
        {"baixados no ultimo dia",
         E::Baixados,
         "30/04/2027",
         "30/04/2027",
         {"B1-VFEV-BABR30"},
         {"Totais::::>", "", "1", "0,90", "0,00"}},
    };
    return c;
}

struct CasoRecusa {
    const char *nome;
    std::function<void(CriteriosRelatorio &)> criterios;
    // 1 is a bad initial date, 2 a bad final date, 3 dates in the wrong order and 4 a bad
    // nosso-número length.
    int regra; // 0: accepted
    QString mensagem;
};

const std::vector<CasoRecusa> &recusas()
{
    using E = EstadoRelatorio;
    using S = SacadoRelatorio;
    static const std::vector<CasoRecusa> c = {
        {"nada digitado",
         [](auto &c) {
             // Fully blank masks are accepted: no period at all.
             c.dataInicial = "__/__/____";
             c.dataFinal = "__/__/____";
         },
         0,
         {}},
        {"inicial invalida", [](auto &c) { c.dataInicial = "31/02/2026"; }, 1,
         "A data inicial de Vencimento é inválida!"},
        {"inicial invalida dos pagos",
         [](auto &c) {
             c.estado = E::Pagos;
             c.dataInicial = "1_/__/____";
         },
         1, "A data inicial de Pagamento é inválida!"},
        {"final invalida dos baixados",
         [](auto &c) {
             c.estado = E::Baixados;
             c.dataFinal = "10/13/2026";
         },
         2, "A data final de Vencimento é inválida!"},
        {"inicial depois da final",
         [](auto &c) {
             c.dataInicial = "02/12/2026";
             c.dataFinal = "01/12/2026";
         },
         3, "A data inicial deve ser inferior a data final de vencimento!"},
        {"inicial depois da final dos pagos",
         [](auto &c) {
             c.estado = E::Pagos;
             c.dataInicial = "02/12/2026";
             c.dataFinal = "01/12/2026";
         },
         3, "A data inicial deve ser inferior a data final do pagamento!"},
        {"datas iguais",
         [](auto &c) {
             // Equal dates pass. Only an initial date after the final one is refused.
             c.dataInicial = "02/12/2026";
             c.dataFinal = "02/12/2026";
         },
         0,
         {}},
        {"nosso numero 17 e 18",
         [](auto &c) {
             c.sacado = S::NossoNumero;
             c.nossoNumeroInicial = "12345678901234567";
             // Mixed lengths, 17 and 18, are refused. Both ends must share one of the two lengths.
             c.nossoNumeroFinal = "123456789012345678";
         },
         4, "Pesquisa somente é válida para nosso número com 17 ou 18 posições."},
        {"nosso numero vazio",
         [](auto &c) {
             c.sacado = S::NossoNumero;
             // A missing final number is refused by the same rule.
             c.nossoNumeroInicial = "12345678901234567";
         },
         4, "Pesquisa somente é válida para nosso número com 17 ou 18 posições."},
        {"nosso numero 17 e 17",
         [](auto &c) {
             c.sacado = S::NossoNumero;
             c.nossoNumeroInicial = "12345678901234567";
             c.nossoNumeroFinal = "12345678901234569";
         },
         0,
         {}},
    };
    return c;
}

} // namespace

class TstRelatorioTitulos : public QObject {
    Q_OBJECT
private slots:
    void selecao_data() { LinhasDosCasos(casos()); }
    void selecao()
    {
        QFETCH(int, i);
        // Each case opens fresh bases and rebuilds the data, so no selection depends on an earlier
        // one.
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        CriteriosRelatorio c;
        casos()[i].criterios(c);
        QCOMPARE(selecionados(c), casos()[i].esperados);
    }

    // A period's first and last days are inside the report and its totals; paid
    // and written-off titles go by the day of the payment, not the due date.
    void limitesDoPeriodo_data() { LinhasDosCasos(limites()); }
    void limitesDoPeriodo()
    {
        QFETCH(int, i);
        const CasoLimite &caso = limites()[i];
        AmbienteNucleo amb;
        amb.abreBases();
        montaLimites();
        CriteriosRelatorio c;
        c.estado = caso.estado;
        c.ordem = OrdemRelatorio::SeuNumero;
        c.dataInicial = QString::fromLatin1(caso.inicial);
        c.dataFinal = QString::fromLatin1(caso.final);
        // The criteria must pass validation against 12/12/2026 before the report is built.
        QVERIFY(!ValidaCriterios(c, QDate(2026, 12, 12)));
        // An empty optional would mean no titles were selected.
        const auto r = RelatorioTitulos(SeqCedente(1), c, QString());
        QVERIFY(r);
        QStringList seus;
        // The last two lines are the empty separator and the totals, so they are skipped when
        // collecting seu números.
        for (int l = 0; l + 2 < r->linhas.size(); ++l)
            seus << r->linhas[l].at(1);
        QCOMPARE(seus, caso.titulos);
        QCOMPARE(r->linhas[r->linhas.size() - 1], caso.totais);
    }

    // Two old-standard numbers that differ in their last digit are one and the
    // same value as a REAL: the order by nosso número still follows the digits,
    // whichever seu número comes first.
    void nossoNumeroDe19AlgarismosEmOrdem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        const auto numero = [](const char *nn) { return [nn](T &t) { t.nossoNumero = QString::fromLatin1(nn); }; };
        // A and B differ only in their last digit. C has fifteen digits and is the smallest value.
        b.titulo(QStringLiteral("A"), Centavos(100), numero("1234567890123456785"));
        b.titulo(QStringLiteral("B"), Centavos(100), numero("1234567890123456780"));
        b.titulo(QStringLiteral("C"), Centavos(100), numero("000000000000009"));
        CriteriosRelatorio c;
        c.ordem = OrdemRelatorio::NossoNumero;
        // B (…780) precedes A (…785) in ascending order, and descending reverses all three.
        QCOMPARE(selecionados(c), (QStringList{"C", "B", "A"}));
        c.descendente = true;
        QCOMPARE(selecionados(c), (QStringList{"A", "B", "C"}));
    }

    void recusa_data() { LinhasDosCasos(recusas()); }
    void recusa()
    {
        QFETCH(int, i);
        CriteriosRelatorio c;
        recusas()[i].criterios(c);
        const auto r = ValidaCriterios(c, QDate(2026, 12, 12));
        // An accepted set of criteria counts as rule 0.
        QCOMPARE(r ? r->regra : 0, recusas()[i].regra);
        if (r)
            QCOMPARE(r->mensagem, recusas()[i].mensagem);
    }

    void subTitulo()
    {
        CriteriosRelatorio c;
        // With default criteria the subtitle names all titles and all payers.
        QCOMPARE(SubTituloCriterios(c), QStringLiteral("Todos os Títulos - Todos os sacados"));
        c.estado = EstadoRelatorio::Pagos;
        c.dataInicial = QStringLiteral("01/03/2020");
        c.dataFinal = QStringLiteral("31/03/2020");
        // With a full period, the Pagos subtitle uses lower-case "de" before the dates.
        QCOMPARE(SubTituloCriterios(c), QStringLiteral("Títulos Pagos de 01/03/2020 até 31/03/2020- Todos os sacados"));
        c.dataFinal = QStringLiteral("__/__/____");
        // A masked blank final date turns the text into "a partir de".
        QCOMPARE(SubTituloCriterios(c), QStringLiteral("Títulos Pagos a partir de 01/03/2020- Todos os sacados"));
        c.estado = EstadoRelatorio::Aberto;
        QCOMPARE(SubTituloCriterios(c), QStringLiteral("Títulos em Aberto - Todos os sacados"));
        c.dataFinal = QStringLiteral("31/03/2020");
        c.sacado = SacadoRelatorio::Grupo;
        // With a group chosen but none typed, the label ends with nothing after the colon.
        QCOMPARE(SubTituloCriterios(c),
                 QStringLiteral("Títulos em Aberto De 01/03/2020 até 31/03/2020- Grupo de Sacado: "));
        c.estado = EstadoRelatorio::Cartorio;
        c.sacado = SacadoRelatorio::Nome;
        c.nome = QStringLiteral(" AN ");
        // The typed name appears trimmed: " AN " becomes AN.
        QCOMPARE(SubTituloCriterios(c),
                 QStringLiteral("Títulos Enviados p/ Cartório De 01/03/2020 até 31/03/2020- Nome de Sacado: AN"));
    }

    // Three titles of 10,00, 20,50 and 0,00 (paid 0,00, 20,50, 0,00): their
    // lines, an empty line and the totals.
    void linhasETotais()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        // Rejected (codRet 03): its situation column reads Rejeitado.
        b.titulo(QStringLiteral("A"), Centavos(1000), [](T &t) {
            t.nossoNumero = QStringLiteral("000000000000501");
            t.codRet = QStringLiteral("03");
        });
        // The 19-digit number prints as 18 digits, a dash and the last digit.
        b.titulo(QStringLiteral("B"), Centavos(2050), [](T &t) {
            t.valorPgto = Centavos(2050);
            t.tpFEnt = std::nullopt;
            t.nossoNumero = QStringLiteral("1234567890123456785");
        });
        // Sem registro gives the 24 prefix seen in its nosso-número column.
        b.titulo(QStringLiteral("C"), Centavos(0), [](T &t) {
            t.flagRem = true; // remitted, not printed: no label
            t.tpCart = titulos::kSemRegistro;
        });
        CriteriosRelatorio c;
        c.ordem = OrdemRelatorio::SeuNumero;
        const auto r = RelatorioTitulos(SeqCedente(1), c,
                                        QStringLiteral("000001 - UM CEDENTE COM NOME MUITO LONGO QUE PASSA DOS 45"));
        QVERIFY(r);
        QCOMPARE(r->titulo, QStringLiteral("Relatório de Títulos"));
        QCOMPARE(r->legenda, QStringLiteral("Visualização de relatório de títulos"));
        QVERIFY(!r->retrato);
        QVERIFY(r->moldura);
        QCOMPARE(r->subTitulo1, QStringLiteral("000001 - UM CEDENTE COM NOME MUITO LONGO QUE ")); // 45 characters
        QCOMPARE(r->subTitulo2, QStringLiteral("Todos os Títulos - Todos os sacados"));
        QCOMPARE(r->colunas.size(), 7);
        QCOMPARE(r->colunas[6].titulo, QStringLiteral("Situação"));
        // Three title lines, one empty line and the totals line.
        QCOMPARE(r->linhas.size(), 5);
        QCOMPARE(r->linhas[0],
                 (QStringList{"SACADO S1", "A", "14/000000000000501", "10,00", "0,00", "31/12/2026", "Rejeitado"}));
        QCOMPARE(r->linhas[1],
                 (QStringList{"SACADO S1", "B", "123456789012345678-5", "20,50", "20,50", "31/12/2026", "A Imprimir"}));
        // The 31/12/2026 due dates are the builder's default, since none is set here.
        QCOMPARE(r->linhas[2], (QStringList{"SACADO S1", "C", "24/000000000000000", "0,00", "0,00", "31/12/2026", ""}));
        QCOMPARE(r->linhas[3].join(QString()), QString());
        // 10,00 + 20,50 + 0,00 = 30,50 in amount, and only B's 20,50 was paid.
        QCOMPARE(r->linhas[4], (QStringList{"Totais::::>", "", "3", "30,50", "20,50"}));

        // With "Pagos" the last column is the occurrence date.
        for (const char *seu : {"A", "B", "C"})
            b.alteraTituloInteiro(QString::fromLatin1(seu), [](T &t) {
                // All three become liquidated on 15/03/2020, so Pagos with no period selects every
                // one.
                t.codRet = titulos::kCodRetLiquidado;
                t.dtOco = QDate(2020, 3, 15);
            });
        c.estado = EstadoRelatorio::Pagos;
        const auto p = RelatorioTitulos(SeqCedente(1), c, QString());
        QVERIFY(p);
        QCOMPARE(p->colunas[6].titulo, QStringLiteral("Ocorrência"));
        QCOMPARE(p->linhas[0].at(6), QStringLiteral("15/03/2020"));

        c.estado = EstadoRelatorio::Rejeitado;
        // After the change no title is rejected, and the report comes back empty.
        QVERIFY(!RelatorioTitulos(SeqCedente(1), c, QString()));
    }

    // The totals line equals a count and a sum made apart, over amounts whose
    // floating-point sum would drift.
    void totaisConferem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        for (int i = 0; i < 300; ++i)
            b.titulo(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), Centavos(10 + (i % 7) * 20), [i](T &t) {
                t.valorPgto = Centavos(i % 3 == 0 ? 1 : 0);
                if (i % 5 == 0)
                    t.codRet = QStringLiteral("06");
            });
        CriteriosRelatorio c;
        c.estado = EstadoRelatorio::Pagos;
        const auto r = RelatorioTitulos(SeqCedente(1), c, QString());
        QVERIFY(r);
        // Apart: count and sum in whole cents, by the titles' own numbers.
        qint64 n = 0, soma = 0, somaPaga = 0;
        // Only multiples of five are paid, giving 60 titles.
        for (int i = 0; i < 300; i += 5) {
            ++n;
            soma += 10 + (i % 7) * 20;
            somaPaga += i % 3 == 0 ? 1 : 0;
        }
        // Formats whole cents with no thousands separator. At most 60 × 1,30 = 78,00, so none is
        // needed.
        const auto reais = [](qint64 c) {
            return QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
        };
        // The title lines, then the empty line and the totals line.
        QCOMPARE(r->linhas.size(), n + 2);
        QCOMPARE(r->linhas[n + 1], (QStringList{"Totais::::>", "", QString::number(n), reais(soma), reais(somaPaga)}));
    }

    // A Null in a text or amount column prints empty (0,00 for an amount).
    void nulos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        b.titulo(QStringLiteral("N"), Centavos(100));
        // Nulls no save of the program writes (an earlier version's rows).
        dados::exec(dados::base(),
                    "UPDATE tabTitulos SET dtituValDoc = NULL, dtituValPgto = NULL, itituOpcVcto = NULL");
        dados::exec(dados::base(), "UPDATE tabSacado SET ssacaNome = NULL");
        const auto r = RelatorioTitulos(SeqCedente(1), CriteriosRelatorio{}, QString());
        QVERIFY(r);
        // The null payer name prints empty, the amounts print 0,00, and the due date stays blank
        // once the due option is null.
        QCOMPARE(r->linhas[0], (QStringList{"", "N", "14/000000000000000", "0,00", "0,00", "", "A Imprimir"}));
        QCOMPARE(r->linhas[2], (QStringList{"Totais::::>", "", "1", "0,00", "0,00"}));
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstRelatorioTitulos)
#include "tst_relatoriotitulos.moc"
