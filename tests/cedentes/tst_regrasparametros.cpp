// The collection parameters' rules on typed values: which rule refuses, with
// which text and field; what a blank box becomes; unreadable percentages
// refused in the ladder's order. No database, no window.
#include "cedentes/ParCedente.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>
#include <vector>

using namespace praxo;
using namespace praxo::cedentes;

namespace {

// A readable percentage given in hundredths of a percent: lido(500) is 5,00 % and lido(-10001) is
// -100,01 %.
PercentualLido lido(qint64 centesimos) { return PercentualLido::lida(Percentual::deCentesimos(centesimos)); }
// An unreadable box: the Ilegivel state with a default value. The rules refuse it by its state,
// not by its number.
const PercentualLido kIlegivel{PercentualLido::Estado::Ilegivel, Percentual()};
// The default state, which leitura expects for a discount box holding only a blank.
const PercentualLido kEmBranco{};

// Valid parameters with no discount, every days box typed.
FichaParametros valida()
{
    // Every box is readable and in range, so the row "valid" is accepted and every other row
    // changes one thing from here.
    FichaParametros f;
    f.nRemessa = QStringLiteral("000010");
    f.retorno = QStringLiteral("000020");
    f.nossoNumero = QStringLiteral("100000000000000");
    f.seuNum = QStringLiteral("00000000001");
    f.especie = QStringLiteral("02");
    f.cidade = QStringLiteral("Recife");
    f.uf = QStringLiteral("PE");
    // A delivery is chosen. Option 3 also requires the Registrada modality, as the last two rows
    // show.
    f.entrega = 0;
    // Zero discount with zero days is accepted. A row that types 10 days for discount 1 with this
    // 0 % still stops first at a later box's unreadable percentage.
    f.percDesconto = {lido(0), lido(0), lido(0)};
    f.diasDesconto = {0, 0, 0};
    // Interest 5,00 % and fine 2,00 %. Both are filled so that rules 23 to 27 pass.
    f.percJuros = lido(500);
    f.percMulta = lido(200);
    f.diasMulta = 0;
    // The protest term 2 sits on the low end of the 2 to 90 day range named by rule 30. The row
    // with 91 is refused.
    f.prazoDevolucao = 5;
    f.prazoProtesto = 2;
    // Every message line is typed, so none of them takes a default here. padroes blanks one to see
    // its default.
    f.mensRecSac = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    f.mensFicComp = {QStringLiteral("e"), QStringLiteral("f")};
    return f;
}

struct Caso {
    const char *nome;
    std::function<void(FichaParametros &)> muda;
    int regra; // 0: accepted
    QString mensagem;
    CampoParametros campo;
    // No row sets this, so every refusal in the table is expected to be informative.
    Icone icone = Icone::Informacao; // of a refusal
};

// Built once at start-up. Both _data slots filter this same vector, and the test slots read
// kCasos[i], so a row's index must stay the same between the two.
const std::vector<Caso> kCasos = {
    {"valid", [](FichaParametros &) {}, 0, "", CampoParametros::Nenhum},
    {"remittance of 7 characters", [](FichaParametros &f) { f.nRemessa = QStringLiteral("0000010"); }, 2,
     "O campo número de remessa tem que ter 6 posições!", CampoParametros::NRemessa},
    {"nosso número blank before a bad discount",
     [](FichaParametros &f) {
         // Rule 6 refuses before the unreadable discount's rule 10 is reached: the ladder stops at
         // the first refusal.
         f.nossoNumero = QStringLiteral(" ");
         f.percDesconto[0] = kIlegivel;
     },
     6, "O campo Nosso Número deve ser preenchido!", CampoParametros::NossoNumero},
    {"discount 1 unreadable", [](FichaParametros &f) { f.percDesconto[0] = kIlegivel; }, 10,
     "Campo Desconto 1 aceita somente números!", CampoParametros::PercDesconto1},
    {"discount 3 unreadable, days of discount 1 without percentage",
     [](FichaParametros &f) {
         // Rule 10 for discount 3 still comes before any complaint about discount 1's days without
         // a percentage.
         f.percDesconto[2] = kIlegivel;
         f.diasDesconto[0] = 10;
     },
     10, "Campo Desconto 3 aceita somente números!", CampoParametros::PercDesconto3},
    {"negative discount 1 counts by its size",
     [](FichaParametros &f) {
         // -10050 hundredths is -100,50 %. Its size 100,50 is above 100, so the 0 to 100 range of
         // rule 16 refuses it despite the minus sign.
         f.percDesconto[0] = lido(-10050);
         f.diasDesconto[0] = 10;
     },
     16, "O campo deve estar entre 0 e 100!", CampoParametros::PercDesconto1},
    {"interest unreadable", [](FichaParametros &f) { f.percJuros = kIlegivel; }, 24,
     "Campo Juros aceita somente números!", CampoParametros::PercJuros},
    {"interest unreadable, charged by the bank",
     [](FichaParametros &f) {
         // When the bank charges the interest, an unreadable interest box is expected to pass.
         f.percJuros = kIlegivel;
         f.jurosBanco = true;
     },
     0, "", CampoParametros::Nenhum},
    {"interest blank", [](FichaParametros &f) { f.percJuros = kEmBranco; }, 23, "Campo Juros deve ser preenchido!",
     CampoParametros::PercJuros},
    {"interest 100 %", [](FichaParametros &f) { f.percJuros = lido(10000); }, 0, "", CampoParametros::Nenhum},
    {"fine unreadable", [](FichaParametros &f) { f.percMulta = kIlegivel; }, 26, "Campo Multa aceita somente números!",
     CampoParametros::PercMulta},
    {"fine -100,01 %", [](FichaParametros &f) { f.percMulta = lido(-10001); }, 27, "Percentual da multa é até 100 %!",
     CampoParametros::PercMulta},
    {"no instruction", [](FichaParametros &f) { f.instrucao = Instrucao::Nenhuma; }, 28,
     "Tipo de instrução deve ser selecionado.", CampoParametros::Instrucao},
    {"protest 91 days", [](FichaParametros &f) { f.prazoProtesto = 91; }, 30,
     "Prazo fora da faixa de 2 a 90 dias para protesto.", CampoParametros::PrazoProtesto},
    {"no delivery", [](FichaParametros &f) { f.entrega.reset(); }, 31, "Forma de entrega deve ser selecionada.",
     CampoParametros::Entrega},
    {"e-mail delivery, not registered", [](FichaParametros &f) { f.entrega = 3; }, 32,
     "Não é permitida esta forma de entrega.", CampoParametros::Nenhum},
    {"e-mail delivery, registered",
     [](FichaParametros &f) {
         // E-mail delivery is refused (rule 32) unless the modality is Registrada, as here.
         f.entrega = 3;
         f.modalidade = Modalidade::Registrada;
     },
     0, "", CampoParametros::Nenhum},
};

} // namespace

class TstRegrasParametros : public QObject {
    Q_OBJECT
private slots:
    void recusas_data()
    {
        // Only refusing rows. The helper compares the verdict with the row's rule, text and field.
        teste::LinhasDosCasos(kCasos, [](const Caso &c) { return c.regra != 0; });
    }
    void recusas()
    {
        // The parameters have no facts from the database, so the callable takes only the ficha.
        teste::ConfereCasoDeRecusa(kCasos, valida(), [](FichaParametros &f) { return RegrasParametros(f); });
    }

    void aceitas_data()
    {
        // Only the rows marked 0, which must pass without refusal or question.
        teste::LinhasDosCasos(kCasos, [](const Caso &c) { return c.regra == 0; });
    }
    void aceitas()
    {
        QFETCH(int, i);
        FichaParametros f = valida();
        // The row's change, applied to a fresh valid ficha.
        kCasos[i].muda(f);
        const Veredito<CampoParametros> v = RegrasParametros(f);
        // On failure, the refusal's text is printed with the check.
        QVERIFY2(!v.recusa, qPrintable(v.recusa ? v.recusa->mensagem : QString()));
        // An accepted ficha must not stop on a confirmation either.
        QVERIFY(!v.pergunta);
    }

    // Blank boxes get their defaults in the ladder's order; those of the
    // discounts and the fine only once the rules before them passed.
    void padroes()
    {
        FichaParametros f = valida();
        f.diasMulta.reset();
        f.mensRecSac[1] = QStringLiteral("  ");
        f.mensFicComp[0].clear();
        f.seuNum.clear();
        f.percDesconto[2] = kEmBranco;
        f.diasDesconto[1].reset();
        f.percMulta = kEmBranco;
        // The rules pass and record, in f.padroes, each box they filled with the text it receives.
        QVERIFY(RegrasParametros(f).segue());
        using P = QList<std::pair<CampoParametros, QString>>;
        // The order is the ladder's, not the order the boxes were blanked above: the fine's days
        // come first, and the discount 3 percentage and the fine come last. Note "0,00" for a
        // discount against "0" for the fine.
        QCOMPARE(f.padroes, (P{{CampoParametros::DiasMulta, "0"},
                               {CampoParametros::MensRecSac2, " "},
                               {CampoParametros::MensFicComp1, " "},
                               {CampoParametros::SeuNum, "00000000000"},
                               {CampoParametros::DiasDesconto2, "0"},
                               {CampoParametros::PercDesconto3, "0,00"},
                               {CampoParametros::PercMulta, "0"}}));
        // The defaults are written into the ficha's own values as well as listed.
        QCOMPARE(f.diasMulta, std::optional<int>(0));
        QCOMPARE(f.diasDesconto[1], std::optional<int>(0));
        QCOMPARE(f.mensRecSac[1], QStringLiteral(" "));
        QCOMPARE(f.percMulta, lido(0));

        // The same blanks on a refused ficha. The city's rule refuses after the default of seuNum
        // but before that of discount 1, so only seuNum is filled.
        FichaParametros recusada = valida();
        recusada.seuNum.clear();
        recusada.percDesconto[0] = kEmBranco;
        recusada.cidade = QStringLiteral(" ");
        QCOMPARE(RegrasParametros(recusada).recusa->campo, CampoParametros::Cidade);
        QCOMPARE(recusada.padroes, (P{{CampoParametros::SeuNum, "00000000000"}}));
    }

    // The read: what a blank, an unreadable and a typed box become.
    void leitura()
    {
        DadosParametros d;
        // A blank, a malformed number and five decimals. "5,12345" is kept to four decimals, which
        // the test expects as 51235 ten-thousandths.
        d.percDesconto = {QStringLiteral(" "), QStringLiteral("1,,2"), QStringLiteral("5,12345")};
        // No text gives no value, "12x" gives 12 and "x" gives 0.
        d.diasDesconto = {QString(), QStringLiteral("12x"), QStringLiteral("x")};
        d.percJuros = QStringLiteral("  ");
        d.percMulta = QString();
        // -1 is expected to read as no instruction chosen.
        d.protDev = -1;
        // 1 is expected to read as the Registrada modality.
        d.modalidade = 1;
        // The leading blank of " 3" is dropped, giving delivery 3.
        d.entrega = QStringLiteral(" 3");
        // "15 dias" gives the return term 15.
        d.pzRec = QStringLiteral("15 dias");
        // Only the leading code "02" of "02-DM" is kept.
        d.especie = QStringLiteral("02-DM");
        const LeituraParametros l = LeFichaParametros(d);
        QVERIFY(!l.recusa);
        const FichaParametros &f = l.ficha;
        QCOMPARE(f.percDesconto[0], kEmBranco);
        QCOMPARE(f.percDesconto[1], kIlegivel);
        QCOMPARE(f.percDesconto[2].valor, Percentual::deDezMilesimos(51235));
        QCOMPARE(f.diasDesconto[0], std::optional<int>());
        QCOMPARE(f.diasDesconto[1], std::optional<int>(12));
        QCOMPARE(f.diasDesconto[2], std::optional<int>(0));
        QCOMPARE(f.percJuros, kIlegivel); // blanks typed in the interest are no number
        QCOMPARE(f.percMulta, kEmBranco);
        QCOMPARE(f.instrucao, Instrucao::Nenhuma);
        QCOMPARE(f.modalidade, Modalidade::Registrada);
        QCOMPARE(f.entrega, std::optional<int>(3));
        QCOMPARE(f.prazoDevolucao, 15);
        QCOMPARE(f.especie, QStringLiteral("02"));
        // The read fills no defaults; those come only from the rules.
        QVERIFY(f.padroes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRegrasParametros)
#include "tst_regrasparametros.moc"
