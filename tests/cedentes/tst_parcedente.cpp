// Collection parameters: the validation ladder, save and delete, the window's
// load and its forced mode.
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/JanelaParCedente.h"
#include "cedentes/ParCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/OutraEstacao.h"
#include "support/Teclado.h"
#include "support/ValoresGuardados.h"

#include <QtTest>
#include <QtWidgets>

using namespace praxo;
using namespace praxo::teste;
using cedentes::DadosParametros;
using CampoPar = cedentes::CampoParametros;
// Registers the field enum with Qt's type system so it can be a QTest data column and be read back
// with QFETCH in the data-driven checks below.
Q_DECLARE_METATYPE(CampoPar)

namespace {

// Contents that pass every rule of VerificaParametros. Each data row starts from these and changes
// only the fields it names, so a refusal can be pinned on that change. Remittance and return have
// six digits, nosso número fifteen, seu número eleven. Percentages use a decimal comma. Return
// days 5 and protest days 2 sit on the lower ends of the 5–120 and 2–90 ranges that the rows below
// probe.
DadosParametros valido()
{
    DadosParametros d;
    d.nRemessa = QStringLiteral("000010");
    d.retorno = QStringLiteral("000020");
    d.nossoNumero = QStringLiteral("100000000000000");
    d.seuNum = QStringLiteral("00000000001");
    d.especie = QStringLiteral("02");
    d.cidade = QStringLiteral("Recife");
    d.uf = QStringLiteral("PE");
    d.moeda = QStringLiteral("09");
    d.entrega = QStringLiteral("0");
    d.percJuros = QStringLiteral("5,00");
    d.percMulta = QStringLiteral("2,00");
    d.pzRec = QStringLiteral("5");
    d.pzProtesto = QStringLiteral("2");
    return d;
}

// "campo=valor;campo=valor" applied over the valid contents.
void aplica(DadosParametros &d, const QString &mudancas)
{
    // Empty parts are skipped, so "" changes nothing. section(0,0) takes the text before the first
    // '=' and section(1) takes everything after it, so "juros=" empties the field. The flags
    // livre, banco and registrada ignore their value: "livre=0" still turns off the sequential
    // mode. For p1..p3 and d1..d3 the digit picks the slot: "p2" gives 2-1, index 1. Any other
    // name stops the run with qFatal, so a mistyped row cannot pass unnoticed.
    for (const QString &par : mudancas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString campo = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (campo == QLatin1String("rem"))
            d.nRemessa = valor;
        else if (campo == QLatin1String("ret"))
            d.retorno = valor;
        else if (campo == QLatin1String("nosso"))
            d.nossoNumero = valor;
        else if (campo == QLatin1String("seu"))
            d.seuNum = valor;
        else if (campo == QLatin1String("livre"))
            d.seuNumSequencial = false;
        else if (campo == QLatin1String("cidade"))
            d.cidade = valor;
        else if (campo == QLatin1String("banco"))
            d.jurosBanco = true;
        else if (campo == QLatin1String("juros"))
            d.percJuros = valor;
        else if (campo == QLatin1String("multa"))
            d.percMulta = valor;
        else if (campo == QLatin1String("instr"))
            d.protDev = valor.toInt();
        else if (campo == QLatin1String("rec"))
            d.pzRec = valor;
        else if (campo == QLatin1String("prot"))
            d.pzProtesto = valor;
        else if (campo == QLatin1String("entrega"))
            d.entrega = valor;
        else if (campo == QLatin1String("registrada"))
            d.modalidade = 1;
        else if (QStringList{"p1", "p2", "p3"}.contains(campo))
            d.percDesconto[campo.mid(1).toInt() - 1] = valor;
        else if (QStringList{"d1", "d2", "d3"}.contains(campo))
            d.diasDesconto[campo.mid(1).toInt() - 1] = valor;
        else
            qFatal("unknown field %s", qPrintable(campo));
    }
}

// The typed parameters of valid contents, as a save passes them on.
cedentes::FichaParametros ficha(const DadosParametros &d)
{
    // Runs the real rules and aborts the run on a refusal. Save checks therefore always start from
    // contents the rules accept, including the defaults the rules fill in.
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(d);
    if (v.recusa)
        qFatal("refused: %s", qPrintable(v.recusa->mensagem));
    return v.ficha;
}

// Saves `f` as the window does once its checks passed, every question answered Yes.
Desfecho<Feito, cedentes::CampoParametros> grava(SeqCedente seq, const cedentes::FichaParametros &f,
                                                 const std::optional<cedentes::Contadores> &carregados)
{
    // Wraps the ficha as a verification with no refusal, as the window hands it on after its own
    // checks. Each round calls GravaParametros with the answers gathered so far. Every question it
    // returns is answered Yes, and the call is repeated until an outcome comes back with no
    // questions. That outcome is either done or refused.
    const cedentes::VerificacaoParametros v{f, std::nullopt};
    Respostas sim;
    for (;;) {
        const auto d = cedentes::GravaParametros(seq, v, carregados, sim);
        if (d.perguntas().isEmpty())
            return d;
        for (const auto &p : d.perguntas())
            sim.responde(p, true);
    }
}

// Reads one column of the cedente's parameter row straight from the base, past the parameter
// layer, so checks see exactly what was written. The column name is put into the SQL text and the
// seq is bound as a parameter.
QVariant coluna(const QString &nome, SeqCedente seq)
{
    return dados::escalar(dados::base(),
                          QStringLiteral("SELECT %1 FROM tabParCedente WHERE lcedeSeqCedente = ?").arg(nome),
                          {dados::grava(seq)});
}

} // namespace

// QtTest runs the private slots in declaration order, each in a fresh Ambiente. A slot with a
// _data companion runs once per data row.
class TstParCedente : public QObject {
    Q_OBJECT
private slots:
    void validacao_data();
    void validacao();
    void validacaoEscreveValoresPadrao();
    void percentualIlegivelEhRecusa();
    void gravaLinhaNova();
    void gravaLinhaExistente();
    void contadores_data();
    void contadores();
    void virgulaNoNossoNumero();
    void gravacaoComFalhaNaoDeixaLinha();
    void exclusao();
    void registroOcupadoMantemExclusao();
    void janelaCarregaLinhaAntiga();
    void janelaEditaCedenteParaQueFoiAberta();
    void modoForcado();
    void senhaDosNumeros();
    void rotulosDesbloqueiamNumeros();
    void avisoDosDescontosNaJanela();
    void teclas();
};

// Each row holds the changes applied over valido(), the expected refusal message, the field that
// gets the focus, and whether the discount notice comes up. The notice is only compared for rows
// the rules accept.
void TstParCedente::validacao_data()
{
    QTest::addColumn<QString>("mudancas");
    QTest::addColumn<QString>("mensagem"); // "" = accepted
    QTest::addColumn<CampoPar>("campo");
    QTest::addColumn<bool>("aviso");

    // Messages shared by several rows, so each boundary pair checks the same text.
    const QString seis = QStringLiteral("O campo número de remessa tem que ter 6 posições!");
    const QString semPerc = QStringLiteral("Não é permitido prazo sem percentual.");
    const QString faixa = QStringLiteral("O campo deve estar entre 0 e 100!");
    const QString seg = QStringLiteral("O valor do segundo desconto deve ser inferior ao primeiro.");
    const QString rec = QStringLiteral("Prazo fora da faixa de 5 a 120 dias para devolução.");
    const QString prot = QStringLiteral("Prazo fora da faixa de 2 a 90 dias para protesto.");
    // Unchanged valid contents: accepted, no field, no notice.
    QTest::newRow("valid") << ""
                           << "" << CampoPar::Nenhum << false;
    // "12345" fails on length first. "12,345" in the next row has six characters, so it passes the
    // length check and fails as non-numeric.
    QTest::newRow("remittance 5 digits") << "rem=12345" << seis << CampoPar::NRemessa << false;
    QTest::newRow("remittance not a number")
        << "rem=12,345"
        << "O campo número da remessa deve ser numérico." << CampoPar::NRemessa << false;
    QTest::newRow("return 5 digits") << "ret=12345"
                                     << "O campo número de retorno tem que ter 6 posições!" << CampoPar::Retorno
                                     << false;
    QTest::newRow("return not a number") << "ret=1234x6"
                                         << "O campo número de retorno deve ser numérico!" << CampoPar::Retorno
                                         << false;
    // Three spaces count as not filled in.
    QTest::newRow("nosso número blank") << "nosso=   "
                                        << "O campo Nosso Número deve ser preenchido!" << CampoPar::NossoNumero
                                        << false;
    QTest::newRow("nosso número with a comma")
        << "nosso=12,3"
        << "O campo Nosso Número deve ser numérico!" << CampoPar::NossoNumero << false;
    // Sixteen digits are refused with the numeric message, not a length message. Fifteen, as in
    // valido(), is accepted.
    QTest::newRow("nosso número of 16 digits")
        << "nosso=1234567890123456"
        << "O campo Nosso Número deve ser numérico!" << CampoPar::NossoNumero << false;
    // Letters in seu número are refused only in the sequential mode. The next row turns on the
    // free mode and the same "12A" passes.
    QTest::newRow("seu número letters, sequential")
        << "seu=12A"
        << "O Campo seu número deve ser numérico!" << CampoPar::SeuNum << false;
    QTest::newRow("seu número letters, free") << "seu=12A;livre=1"
                                              << "" << CampoPar::Nenhum << false;
    QTest::newRow("city blank") << "cidade= "
                                << "O campo cidade deve ser preenchido!" << CampoPar::Cidade << false;
    // A single discount may have zero days. The next row shows that zero days for the first
    // discount are refused once a second discount exists. That refusal names no field, so no box
    // takes the focus.
    QTest::newRow("one discount, 0 days") << "p1=5,00;d1=0"
                                          << "" << CampoPar::Nenhum << false;
    QTest::newRow("days 1 zero with discount 2") << "p1=5,00;d1=0;p2=2,00"
                                                 << "Não é permitido o prazo 1 zerado." << CampoPar::Nenhum << false;
    // Days typed without a percentage are refused.
    QTest::newRow("days without percentage") << "d1=10" << semPerc << CampoPar::Nenhum << false;
    // With no first discount, a second one of 3,00 is not below the first and is refused with the
    // same message as equal percentages.
    QTest::newRow("discount 2 without 1") << "p2=3,00;d2=5" << seg << CampoPar::PercDesconto2 << false;
    QTest::newRow("equal percentages") << "p1=5,00;d1=10;p2=5,00;d2=5" << seg << CampoPar::PercDesconto2 << false;
    // Equal days are refused on the days box. The aviso value is not compared here because the row
    // is refused.
    QTest::newRow("equal days") << "p1=5,00;d1=10;p2=3,00;d2=10"
                                << "Prazo para o segundo desconto deve ser inferior ao primeiro."
                                << CampoPar::DiasDesconto2 << true;
    // The same zero-days rule as for the first discount, moved one step up.
    QTest::newRow("days 2 zero with discount 3") << "p1=5,00;d1=10;p2=3,00;d2=0;p3=1,00"
                                                 << "Não é permitido o prazo 2 zerado." << CampoPar::Nenhum << false;
    QTest::newRow("days 3 without percentage")
        << "p1=5,00;d1=10;p2=3,00;d2=5;d3=2"
        << "Não é permitido prazo sem valor para desconto 3." << CampoPar::Nenhum << false;
    QTest::newRow("third not below second")
        << "p1=5,00;d1=10;p2=3,00;d2=5;p3=3,00;d3=2"
        << "O valor do terceiro desconto deve ser inferior ao segundo." << CampoPar::PercDesconto3 << false;
    QTest::newRow("third days not below second")
        << "p1=5,00;d1=10;p2=3,00;d2=5;p3=1,00;d3=5"
        << "Prazo para o terceiro desconto deve ser inferior ao segundo." << CampoPar::DiasDesconto3 << false;
    // Three strictly decreasing discounts pass, and the notice comes up because a second discount
    // is present.
    QTest::newRow("three discounts") << "p1=5,00;d1=10;p2=3,00;d2=5;p3=1,00;d3=2"
                                     << "" << CampoPar::Nenhum << true;
    // 100 is the top of the accepted range for a discount percentage. 100,5 in the next row is
    // just over it.
    QTest::newRow("percentage 100") << "p1=100"
                                    << "" << CampoPar::Nenhum << false;
    QTest::newRow("percentage 100,5") << "p1=100,5" << faixa << CampoPar::PercDesconto1 << false;
    // With the bank's interest chosen, the empty interest box is not checked. Without it, the next
    // row refuses the empty box.
    QTest::newRow("bank interest, box empty") << "banco=1;juros="
                                              << "" << CampoPar::Nenhum << false;
    QTest::newRow("interest empty") << "juros="
                                    << "Campo Juros deve ser preenchido!" << CampoPar::PercJuros << false;
    QTest::newRow("interest not a number") << "juros=1,,2"
                                           << "Campo Juros aceita somente números!" << CampoPar::PercJuros << false;
    // What the C library also reads as a number is no percentage: "nan" would pass every check.
    QTest::newRow("interest nan") << "juros=nan"
                                  << "Campo Juros aceita somente números!" << CampoPar::PercJuros << false;
    // Exponent notation is refused as well, even though a C conversion would read it as 10.
    QTest::newRow("interest with exponent") << "juros=1e1"
                                            << "Campo Juros aceita somente números!" << CampoPar::PercJuros << false;
    // Interest and fine each have their own over-100 message, separate from the discount range
    // message.
    QTest::newRow("interest 100,5") << "juros=100,5"
                                    << "O juros máximo permitido é de até 100% !" << CampoPar::PercJuros << false;
    QTest::newRow("fine 100,5") << "multa=100,5"
                                << "Percentual da multa é até 100 %!" << CampoPar::PercMulta << false;
    // A protDev of -1 stands for no choice in the instruction list.
    QTest::newRow("no instruction") << "instr=-1"
                                    << "Tipo de instrução deve ser selecionado." << CampoPar::Instrucao << false;
    // Return days 4 and 121 fall outside the range. 120 in the row after next is the accepted top.
    QTest::newRow("return days 4") << "rec=4" << rec << CampoPar::PrazoDevolucao << false;
    QTest::newRow("return days 121") << "rec=121" << rec << CampoPar::PrazoDevolucao << false;
    QTest::newRow("return days 120") << "rec=120"
                                     << "" << CampoPar::Nenhum << false;
    // Protest days 1, 91 and empty all give the range message. 90 is accepted.
    QTest::newRow("protest days 1") << "prot=1" << prot << CampoPar::PrazoProtesto << false;
    QTest::newRow("protest days 91") << "prot=91" << prot << CampoPar::PrazoProtesto << false;
    QTest::newRow("protest days empty") << "prot=" << prot << CampoPar::PrazoProtesto << false;
    QTest::newRow("protest days 90") << "prot=90"
                                     << "" << CampoPar::Nenhum << false;
    // An empty delivery form is refused on its list.
    QTest::newRow("no delivery") << "entrega="
                                 << "Forma de entrega deve ser selecionada." << CampoPar::Entrega << false;
    // Delivery form 3 is refused on its own. The next row shows it is allowed once the modality is
    // set to 1.
    QTest::newRow("e-mail without registration")
        << "entrega=3"
        << "Não é permitida esta forma de entrega." << CampoPar::Nenhum << false;
    QTest::newRow("e-mail registered") << "entrega=3;registrada=1"
                                       << "" << CampoPar::Nenhum << false;
    // Even a small second discount of 0,50 brings up the notice. The notice follows whether a
    // second discount is present, not its size.
    QTest::newRow("discount 2 of 0,50: notice") << "p1=5,00;d1=10;p2=0,50;d2=5"
                                                << "" << CampoPar::Nenhum << true;
}

// Applies the row's changes, runs the rules, and checks the refusal's presence, text and field.
void TstParCedente::validacao()
{
    QFETCH(QString, mudancas);
    QFETCH(QString, mensagem);
    QFETCH(CampoPar, campo);
    QFETCH(bool, aviso);
    Ambiente amb;
    DadosParametros d = valido();
    aplica(d, mudancas);
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(d);
    // An absent refusal must match an empty expected message, so an accepted row cannot hide
    // behind a message check.
    QCOMPARE(!v.recusa, mensagem.isEmpty());
    QCOMPARE(v.recusa ? v.recusa->mensagem : QString(), mensagem);
    QCOMPARE(v.recusa ? v.recusa->campo : CampoPar::Nenhum, campo);
    // The ficha only carries meaning when the contents were accepted, so the notice is checked
    // only then.
    if (mensagem.isEmpty())
        QCOMPARE(cedentes::AvisaDescontos(v.ficha), aviso);
    // The window shows the outcome; the rule shows nothing.
    QVERIFY(amb.msg->mostradas.isEmpty());
}

// Blank or empty boxes come back as defaults in ficha.padroes, which is a list of field and text
// pairs for the window to write back into its boxes.
void TstParCedente::validacaoEscreveValoresPadrao()
{
    Ambiente amb;
    DadosParametros d = valido();
    d.seuNum = QStringLiteral("   ");
    d.mensRecSac[2] = QString();
    d.percMulta.clear();
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(d);
    QVERIFY(!v.recusa);
    // What the boxes show from then on, by field.
    const auto mostra = [&v](CampoPar c) {
        for (const auto &[campo, texto] : v.ficha.padroes)
            if (campo == c)
                return texto;
        return QStringLiteral("(kept)");
    };
    // A seu número of three spaces becomes eleven zeros, and the typed ficha carries the same
    // value.
    QCOMPARE(mostra(CampoPar::SeuNum), QStringLiteral("00000000000"));
    // An emptied message line, and one valido() never filled, both come back as a single space.
    QCOMPARE(mostra(CampoPar::MensRecSac3), QStringLiteral(" "));
    QCOMPARE(mostra(CampoPar::MensFicComp2), QStringLiteral(" "));
    QCOMPARE(mostra(CampoPar::DiasMulta), QStringLiteral("0"));
    // Defaults differ in format: discount 1 shows "0,00" while the fine shows "0".
    QCOMPARE(mostra(CampoPar::PercDesconto1), QStringLiteral("0,00"));
    QCOMPARE(mostra(CampoPar::DiasDesconto3), QStringLiteral("0"));
    QCOMPARE(mostra(CampoPar::PercMulta), QStringLiteral("0"));
    // The city is filled in, so it gets no default.
    QCOMPARE(mostra(CampoPar::Cidade), QStringLiteral("(kept)"));
    QCOMPARE(v.ficha.seuNum, QStringLiteral("00000000000"));
    QCOMPARE(v.ficha.diasMulta, std::optional<int>(0));
}

// A percentage that is no number is refused with the focus on its box, not
// thrown as an error.
void TstParCedente::percentualIlegivelEhRecusa()
{
    // The second discount gets "1,,2". The rules name that box instead of throwing, and nothing is
    // shown, because showing the refusal is the window's job.
    Ambiente amb;
    DadosParametros d = valido();
    d.percDesconto[1] = QStringLiteral("1,,2");
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(d);
    QVERIFY(v.recusa);
    QCOMPARE(v.recusa->mensagem, QStringLiteral("Campo Desconto 2 aceita somente números!"));
    QCOMPARE(v.recusa->campo, CampoPar::PercDesconto2);
    QVERIFY(amb.msg->mostradas.isEmpty());
}

// Writes a new row and checks how each box is stored in its column.
void TstParCedente::gravaLinhaNova()
{
    Ambiente amb;
    amb.abreBases();
    // A cedente with no parameter row yet.
    const SeqCedente seq = insereCedente({});
    DadosParametros d = valido();
    // The short nosso número is left-padded to fifteen digits: "123" is stored as
    // "000000000000123".
    d.nossoNumero = QStringLiteral("123");
    d.seuNumSequencial = false;
    // The currency column reads back "09" further down, whatever this field holds.
    d.moeda = QStringLiteral("02");
    d.jurosBanco = true;
    // Bank interest with a cleared box is stored as a zero percentage.
    d.percJuros.clear();
    d.protDev = 1;
    d.modalidade = 1;
    d.entrega = QStringLiteral("3");
    // Percentages are stored in ten-thousandths, rounded. 5,12345 gives 51234.5, stored as 51235.
    // "3,5" gives 35000. The empty third discount is left out.
    d.percDesconto = {QStringLiteral("5,12345"), QStringLiteral("3,5"), QString()};
    d.diasDesconto = {QStringLiteral("10"), QStringLiteral("5"), QString()};
    d.pzProtesto = QStringLiteral("15");
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(d);
    QVERIFY(!v.recusa);
    QVERIFY(cedentes::AvisaDescontos(v.ficha));
    // No row exists, so the window would ask no overwrite question. The save goes through in the
    // first call of grava's loop.
    QVERIFY(!cedentes::ExistemParametros(seq)); // no question
    // No counters were loaded, because the window would have opened on an empty row.
    const auto g = grava(seq, v.ficha, std::nullopt);
    QVERIFY(g.foiFeito());
    // The outcome carries the discount notice tagged with kTipoAvisoDescontos, then the success
    // message. Both are returned, not shown.
    QCOMPARE(
        g.avisos(),
        (QList<Aviso>{{QStringLiteral("Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos "
                                      "Pré-Impressos Matriciais."),
                       Icone::Exclamacao, cedentes::kTipoAvisoDescontos},
                      Aviso::informacao(QStringLiteral("Parâmetro incluído/alterado com sucesso!"))}));
    QVERIFY(amb.msg->mostradas.isEmpty());
    QCOMPARE(coluna(QStringLiteral("spaceUltNossoNum"), seq).toString(), QStringLiteral("000000000000123"));
    QCOMPARE(coluna(QStringLiteral("spaceTpMoeda"), seq).toString(), QStringLiteral("09"));
    // Free seu número is stored as mode 4. The old-row check below shows the sequential mode
    // stored as 1.
    QCOMPARE(coluna(QStringLiteral("ypaceTpSeuNum"), seq).toInt(), 4);
    QCOMPARE(coluna(QStringLiteral("bpaceTPJuros"), seq).toInt(), 1);
    QCOMPARE(PercentualGuardado(coluna(QStringLiteral("fpacePorcJuros"), seq)),
             std::optional(Percentual::deDezMilesimos(0)));
    QCOMPARE(coluna(QStringLiteral("BpaceProtDev"), seq).toInt(), 1);
    // Modality 1 is stored as 2 in SpaceTpCart. Delivery form "3" is stored as 3.
    QCOMPARE(coluna(QStringLiteral("SpaceTpCart"), seq).toInt(), 2);
    QCOMPARE(coluna(QStringLiteral("SpaceTpFEnt"), seq).toInt(), 3);
    QCOMPARE(coluna(QStringLiteral("SpacePzProt"), seq).toInt(), 15);
    QCOMPARE(PercentualGuardado(coluna(QStringLiteral("fpaceDesconto"), seq)),
             std::optional(Percentual::deDezMilesimos(51235)));
    QCOMPARE(PercentualGuardado(coluna(QStringLiteral("fpaceDesconto2"), seq)),
             std::optional(Percentual::deDezMilesimos(35000)));
    QCOMPARE(coluna(QStringLiteral("ypaceNDiasDesc"), seq).toInt(), 10);
    QCOMPARE(coluna(QStringLiteral("ypaceNDiasDesc2"), seq).toInt(), 5);
    // The remittance text "000010" is stored as the number 10.
    QCOMPARE(coluna(QStringLiteral("lpaceUltNumRem"), seq).toInt(), 10);
    // The empty first message line is stored as a single space.
    QCOMPARE(coluna(QStringLiteral("spaceMensRecSac1"), seq).toString(), QStringLiteral(" "));
    QCOMPARE(coluna(QStringLiteral("spaceTpCob"), seq).toString(), QStringLiteral("1"));
    // Status 0, because producao was never set.
    QCOMPARE(coluna(QStringLiteral("bpaceStatus"), seq).toInt(), 0);
    // One activity-log entry with code "02" for the inclusion or alteration. Deletion logs "04".
    QCOMPARE(atividades(), QStringList{QStringLiteral("02")});
}

void TstParCedente::gravaLinhaExistente()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = insereCedente({});
    // Creates the parameter row, so the window would ask before overwriting it.
    insereParametros(seq);
    QVERIFY(cedentes::ExistemParametros(seq)); // the window asks first
    // The counters as loaded. They are the baseline for spotting counters changed by someone else
    // while the window is open.
    const auto carregados = cedentes::ContadoresDe(*cedentes::LeParametros(seq));
    DadosParametros d = valido();
    // The row holds remittance 5 and return 6, so these values match what was loaded and count as
    // unchanged.
    d.nRemessa = QStringLiteral("000005");
    d.retorno = QStringLiteral("000006");
    d.cidade = QStringLiteral("Olinda");
    const auto g1 = grava(seq, ficha(d), carregados);
    QVERIFY2(g1.foiFeito(), qPrintable(g1.recusa() ? g1.recusa()->mensagem : QString()));
    QCOMPARE(coluna(QStringLiteral("spaceCidade"), seq).toString(), QStringLiteral("Olinda"));
    // Still a single row: the save updated it in place.
    QCOMPARE(conta(QStringLiteral("tabParCedente")), 1);

    // A cedente in production stays there when a cleared window (showing "Teste") saves.
    Base().noCedente(seq).alteraParametros([](cedentes::ParametrosCedente &p) { p.producao = true; });
    d.producao = false;
    // Fresh counters, so the only difference is the status, which the save must keep.
    QVERIFY(grava(seq, ficha(d), cedentes::ContadoresDe(*cedentes::LeParametros(seq))).foiFeito());
    QCOMPARE(coluna(QStringLiteral("bpaceStatus"), seq).toInt(), 1);

    // A window opened before the row existed does not overwrite a row made meanwhile.
    const auto g = grava(seq, ficha(d), std::nullopt);
    QVERIFY(!g.foiFeito());
    QVERIFY(
        g.recusa()->mensagem.startsWith(QStringLiteral("Os parâmetros do cedente foram gravados enquanto a janela")));
}

// The counters the window loaded are written back only when the user changed
// them, and then only while the row still holds the loaded value.
void TstParCedente::contadores_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mudanca"); // the user's edit in the window ("" none)
    QTest::addColumn<QVariant>("outro");  // what another part of the program wrote meanwhile
    QTest::addColumn<QString>("campo");   // the box of the refusal ("" saved)
    QTest::addColumn<QVariant>("final");

    // The row holds remittance 5, return 6, nosso número 100000000000000, seu número 00000000000.
    QTest::newRow("remittance given meanwhile, untouched") << "lpaceUltNumRem"
                                                           << "" << QVariant(6) << "" << QVariant(6);
    QTest::newRow("return read meanwhile, untouched") << "lpaceUltNumRet"
                                                      << "" << QVariant(7) << "" << QVariant(7);
    QTest::newRow("nosso número given meanwhile, untouched")
        << "spaceUltNossoNum"
        << "" << QVariant("100000000000009") << "" << QVariant("100000000000009");
    QTest::newRow("seu número given meanwhile, untouched")
        << "spaceUltSeuNum"
        << "" << QVariant("00000000004") << "" << QVariant("00000000004");
    // A user's change with no other writer is saved. "200" is padded to fifteen digits in that
    // row.
    QTest::newRow("remittance changed by the user") << "lpaceUltNumRem"
                                                    << "rem=000020" << QVariant() << "" << QVariant(20);
    QTest::newRow("nosso número changed by the user") << "spaceUltNossoNum"
                                                      << "nosso=200" << QVariant() << "" << QVariant("000000000000200");
    // When both the user and another writer changed a counter, the save is refused. The focus goes
    // to that counter's box and the other writer's value stays.
    QTest::newRow("remittance changed by both") << "lpaceUltNumRem"
                                                << "rem=000020" << QVariant(6) << "txtNRemessa" << QVariant(6);
    QTest::newRow("return changed by both") << "lpaceUltNumRet"
                                            << "ret=000020" << QVariant(7) << "txtRetorno" << QVariant(7);
    QTest::newRow("nosso número changed by both")
        << "spaceUltNossoNum"
        << "nosso=200" << QVariant("100000000000009") << "NossoNumero" << QVariant("100000000000009");
    QTest::newRow("seu número changed by both")
        << "spaceUltSeuNum"
        << "seu=00000000050" << QVariant("00000000004") << "txtSeuNum" << QVariant("00000000004");
}

// Opens the window on the row, edits it, optionally writes a counter elsewhere, then saves through
// the window.
void TstParCedente::contadores()
{
    QFETCH(QString, nome);
    QFETCH(QString, mudanca);
    QFETCH(QVariant, outro);
    QFETCH(QString, campo);
    QFETCH(QVariant, final);
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    // The window for this cedente, filled from its row.
    auto *w = ParametrosDe(seq);
    w->activateWindow();
    for (const char *numero : {"txtNRemessa", "txtRetorno"}) // as the access code unlocks them
        controle<QLineEdit>(w, numero)->setEnabled(true);
    // Starts from exactly what the window loaded. The city change then shows whether the save
    // wrote anything at all.
    DadosParametros d = w->dados();
    d.cidade = QStringLiteral("Olinda");
    aplica(d, mudanca);
    w->poeDados(d);
    if (outro.isValid()) // another run numbers while the window is open
        Base().noCedente(seq).alteraParametros([&](cedentes::ParametrosCedente &p) {
            if (nome == QLatin1String("lpaceUltNumRem"))
                p.ultRemessa = outro.toLongLong();
            else if (nome == QLatin1String("lpaceUltNumRet"))
                p.ultRetorno = outro.toLongLong();
            else if (nome == QLatin1String("spaceUltNossoNum"))
                p.ultNossoNumero = outro.toString();
            else
                p.ultSeuNumero = outro.toString();
        });
    amb.msg->respostas.enqueue(true); // "Parâmetro já cadastrado. Deseja alterar?"
    const bool gravou = w->Gravar();
    // The save succeeds only in rows that expect no refusal field.
    QCOMPARE(gravou, campo.isEmpty());
    QCOMPARE(coluna(nome, seq), final);
    // Nothing of a refused save is kept.
    QCOMPARE(coluna(QStringLiteral("spaceCidade"), seq).toString(),
             campo.isEmpty() ? QStringLiteral("Olinda") : QStringLiteral("Recife"));
    if (!campo.isEmpty()) {
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("foi alterado enquanto a janela estava aberta")));
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), campo);
        // A refused save writes no activity line.
        QVERIFY(atividades().isEmpty());
        // A refused save leaves the window open, so it is closed here.
        w->close();
    } else {
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Parâmetro incluído/alterado com sucesso!"));
    }
}

// LeFichaParametros reads the boxes without the rules, so the comma reaches the ficha. The save
// throws Erro and leaves no row behind.
void TstParCedente::gravacaoComFalhaNaoDeixaLinha()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = insereCedente({});
    DadosParametros d = valido();
    d.nossoNumero = QStringLiteral("12,3");
    // A ficha the rules did not pass.
    QVERIFY_THROWS_EXCEPTION(Erro, grava(seq, cedentes::LeFichaParametros(d).ficha, std::nullopt));
    QCOMPARE(conta(QStringLiteral("tabParCedente")), 0);
}

void TstParCedente::exclusao()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    auto *w = ParametrosDe(seq);
    // Without a row, Excluir refuses with a message and asks nothing.
    QVERIFY(!w->Excluir());
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Não existem parâmetros cadastrados para o cedente!"));
    insereParametros(seq);
    // Loads the working cedente so its state can be checked after the deletion.
    QVERIFY(sistema::sessao().cedente().carrega(seq));
    // Answering No keeps the row.
    amb.msg->respostas.enqueue(false);
    QVERIFY(!w->Excluir());
    QCOMPARE(conta(QStringLiteral("tabParCedente")), 1);
    amb.msg->respostas.enqueue(true);
    // Answering Yes deletes it. The last message is the confirmation question, because a
    // successful deletion shows nothing after it.
    QVERIFY(w->Excluir());
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Confirma a exclusão dos dados de parâmetros de cedente?"));
    QCOMPARE(conta(QStringLiteral("tabParCedente")), 0);
    // The deletion logs activity "04".
    QCOMPARE(atividades(), QStringList{QStringLiteral("04")});
    // The working cedente no longer holds the deleted row.
    QCOMPARE(sistema::sessao().cedente().seq(), seq);
    QVERIFY(sistema::sessao().cedente().cedente());
    QVERIFY(!sistema::sessao().cedente().parametros());
    w->close();
}

// The activity log held by another workstation: the parameters stay deleted
// and the warning says so and why the row was not written.
void TstParCedente::registroOcupadoMantemExclusao()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    // A second connection to the principal database's file.
    OutraEstacao outra(dados::principal().databaseName());
    // BEGIN EXCLUSIVE holds the file's lock, so writes from the program's own connection wait.
    QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
    // A busy timeout of 20 ms makes that wait give up quickly instead of stalling the run.
    dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
    Respostas sim;
    // The confirmation is answered Yes in advance, so ExcluiParametros goes through in one call.
    sim.responde(
        Pergunta<cedentes::CampoParametros>{
            QStringLiteral("Confirma a exclusão dos dados de parâmetros de cedente?"), {}, {}},
        true);
    const auto excluidos = cedentes::ExcluiParametros(seq, sim);
    QVERIFY(excluidos.foiFeito());
    QCOMPARE(
        excluidos.avisos(),
        QList<Aviso>{Aviso::exclamacao(
            QStringLiteral("Os parâmetros do cedente foram excluídos. Não repita a operação.\rO registro de atividades "
                           "ficou sem a linha desta operação: ") +
            kRegistroEmUsoPorOutra)});
    // The lock is released before counting rows.
    outra.executa(QStringLiteral("ROLLBACK"));
    QCOMPARE(conta(QStringLiteral("tabParCedente")), 0);
    QVERIFY(atividades().isEmpty());
}

void TstParCedente::janelaCarregaLinhaAntiga()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    // A row from before the upgrade: the added columns are Null; retired seu-número mode.
    dados::exec(dados::base(),
                QStringLiteral("UPDATE tabParCedente SET SpaceTpCart = NULL, SpaceTpFEnt = NULL, BpaceProtDev = NULL, "
                               "SpacePzProt = NULL, ypaceNDiasDesc2 = NULL, fpaceDesconto2 = NULL, ypaceTpSeuNum = 2, "
                               "spaceUltSeuNum = '123456789012', spaceEspTit = 'XX', bpaceTPJuros = 1, "
                               "fpacePorcJuros = 2.5"));
    auto *w = ParametrosDe(seq);
    // A null modality shows "Sem Registro". A null delivery form shows the first item.
    QCOMPARE(controle<QComboBox>(w, "CmbParCed_0")->currentText(), QStringLiteral("Sem Registro"));
    QCOMPARE(controle<QComboBox>(w, "CmbParCed_1")->currentIndex(), 0);
    // Null discount-2 columns show "0". Null protest days show 90. A null instruction shows
    // "Devolução" and locks the list.
    QCOMPARE(controle<QLineEdit>(w, "mskPercentVD2")->text(), QStringLiteral("0"));
    QCOMPARE(controle<QLineEdit>(w, "txtNDiasVD2")->text(), QStringLiteral("0"));
    QCOMPARE(controle<QLineEdit>(w, "txtProtesto")->text(), QStringLiteral("90"));
    QCOMPARE(controle<QComboBox>(w, "cmbProtDev")->currentText(), QStringLiteral("Devolução"));
    QVERIFY(!controle<QComboBox>(w, "cmbProtDev")->isEnabled());
    // Mode 2 falls back to sequential. The seu número box is emptied and enabled, and each of
    // these changes brings up one of the two messages checked below.
    QVERIFY(controle<QRadioButton>(w, "optSeq")->isChecked());
    QVERIFY(controle<QLineEdit>(w, "txtSeuNum")->isEnabled());
    QVERIFY(controle<QLineEdit>(w, "txtSeuNum")->text().isEmpty());
    // The unknown species falls back to the first item.
    QCOMPARE(controle<QComboBox>(w, "cmbEspTitulo")->currentIndex(), 0);
    QVERIFY(controle<QCheckBox>(w, "chkBanco")->isChecked());
    // The interest box is locked by the bank option but still shows 2.5 as "2,50".
    QVERIFY(!controle<QLineEdit>(w, "mskPercentJuros")->isEnabled());
    QCOMPARE(controle<QLineEdit>(w, "mskPercentJuros")->text(), QStringLiteral("2,50"));
    QCOMPARE(controle<QLineEdit>(w, "NossoNumero")->text(), QStringLiteral("100000000000000"));
    // The remittance shows six digits and stays locked until the access code is given.
    QCOMPARE(controle<QLineEdit>(w, "txtNRemessa")->text(), QStringLiteral("000005"));
    QVERIFY(!controle<QLineEdit>(w, "txtNRemessa")->isEnabled());
    QVERIFY(!controle<QGroupBox>(w, "fraAmbiente")->isEnabled()); // not the centralizer
    QCOMPARE(amb.msg->textos(),
             (QStringList{"Não existe mais a opção de Seu Número por código do sacado\nFavor selecionar novo modo.",
                          "Alterado o tamanho do campo Seu Número, favor informar novamente."}));
    // Saved back, the bank's interest keeps its percentage.
    amb.msg->respostas.enqueue(true);
    // Gives the emptied seu número an eleven-digit value before saving.
    controle<QLineEdit>(w, "txtSeuNum")->setText(QStringLiteral("00000000007"));
    QVERIFY(w->Gravar());
    // 2,50 is stored as 25000 ten-thousandths even though its box was disabled.
    QCOMPARE(PercentualGuardado(coluna(QStringLiteral("fpacePorcJuros"), seq)),
             std::optional(Percentual::deDezMilesimos(25000)));
    // The sequential mode is stored as 1, and the shown 90 protest days are written back.
    QCOMPARE(coluna(QStringLiteral("ypaceTpSeuNum"), seq).toInt(), 1);
    QCOMPARE(coluna(QStringLiteral("SpacePzProt"), seq).toInt(), 90);
    // deleteLater only destroys a window once DeferredDelete events are handled, so they are
    // flushed before checking that no child window remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
}

void TstParCedente::janelaEditaCedenteParaQueFoiAberta()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente trabalho = insereCedente({});
    const SeqCedente outro = insereCedente({.codigo = QStringLiteral("000002"), .nome = QStringLiteral("Dois")});
    insereParametros(trabalho);
    // The session's working cedente is a different one from the cedente the window edits.
    QVERIFY(sistema::sessao().cedente().carrega(trabalho));
    auto *w = ParametrosDe(outro);
    QCOMPARE(w->lcedeSeqCedente(), outro);
    // Opened without a row: list defaults and no delivery form.
    QCOMPARE(controle<QComboBox>(w, "CmbParCed_1")->currentIndex(), -1);
    QVERIFY(controle<QLineEdit>(w, "NossoNumero")->text().isEmpty());
    DadosParametros d = valido();
    d.entrega = QStringLiteral("1");
    w->poeDados(d);
    // Saving writes the row of the window's cedente, while the session stays on its working
    // cedente and that cedente's parameters.
    QVERIFY(w->Gravar());
    QVERIFY(cedentes::LeParametros(outro));
    QCOMPARE(sistema::sessao().seqCedente(), trabalho);
    QCOMPARE(sistema::sessao().cedente().parametros()->seq, trabalho);
    // A number the cedente cannot have: the overflow error; the open window stays
    // on its cedente, and no window is left behind when none was open.
    QVERIFY_THROWS_EXCEPTION(Erro, ParametrosDe(SeqCedente(256)));
    QCOMPARE(w->lcedeSeqCedente(), outro);
    // In the normal mode closing is allowed, unlike the forced mode below.
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
    // With no window open, the throw leaves no window behind either.
    QVERIFY_THROWS_EXCEPTION(Erro, ParametrosDe(SeqCedente(256)));
    QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
}

void TstParCedente::modoForcado()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    // A parameter row built with a second argument, for the forced load below.
    insereParametros(seq, QStringLiteral("12345678901234"));
    QVERIFY(sistema::sessao().cedente().carrega(seq));
    // Marks the session as having parameters pending, as the forced mode expects.
    sistema::sessao().defineParametrosPendentes(true);
    // Creates the child window through a loader that calls CarregaForcado instead of the normal
    // load.
    auto *w = FilhaCarregada<cedentes::ui::frmCadParCedente>(
        [&](cedentes::ui::frmCadParCedente *j) { j->CarregaForcado(seq); });
    // The nosso-número box starts empty so a new one must be typed. Clear, delete and close are
    // disabled, while the other boxes, such as the city, still come from the row.
    QVERIFY(controle<QLineEdit>(w, "NossoNumero")->text().isEmpty());
    QVERIFY(!controle<QPushButton>(w, "cmdLimpar")->isEnabled());
    QVERIFY(!controle<QPushButton>(w, "cmdExcluir")->isEnabled());
    QVERIFY(!controle<QPushButton>(w, "cmdFechar")->isEnabled());
    QCOMPARE(controle<QLineEdit>(w, "txtCidade")->text(), QStringLiteral("Recife"));

    // Closing is refused with an information message and the window stays visible.
    QVERIFY(!w->close());
    QCOMPARE(amb.msg->ultimo(),
             QStringLiteral("Não pode encerrar o formulário é necessário informar novo NOSSO NÚMERO !"));
    QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
    QVERIFY(w->isVisible());
    // The register's Parâmetros does not move it to another cedente meanwhile.
    const SeqCedente outro = insereCedente({.codigo = QStringLiteral("000002")});
    // Asking for another cedente's parameters returns the same forced window and leaves it on its
    // cedente.
    QCOMPARE(ParametrosDe(outro), w);
    QCOMPARE(w->lcedeSeqCedente(), seq);

    controle<QLineEdit>(w, "NossoNumero")->setText(QStringLiteral("123"));
    amb.msg->respostas.enqueue(true);
    // The save clears the pending flag, stores the padded number, updates the session's
    // parameters, and lets the window close.
    QVERIFY(w->Gravar());
    QVERIFY(!sistema::sessao().parametrosPendentes());
    QCOMPARE(coluna(QStringLiteral("spaceUltNossoNum"), seq).toString(), QStringLiteral("000000000000123"));
    QCOMPARE(sistema::sessao().cedente().parametros()->ultNossoNumero, QStringLiteral("000000000000123"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
}

// A comma pasted into the nosso-número box is refused by the validation, with
// the focus on the box; nothing is written and no error box comes up. A box of
// the other tab that is refused brings its tab to the front.
void TstParCedente::virgulaNoNossoNumero()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    auto *w = ParametrosDe(seq);
    w->activateWindow();
    controle<QLineEdit>(w, "NossoNumero")->setText(QStringLiteral("12,5"));
    // The save fails on the comma: one information message, the focus on the box, and the stored
    // value unchanged.
    QVERIFY(!w->Gravar());
    QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("O campo Nosso Número deve ser numérico!")});
    QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
    QCOMPARE(w->focusWidget(), controle<QLineEdit>(w, "NossoNumero"));
    QCOMPARE(coluna(QStringLiteral("spaceUltNossoNum"), seq).toString(), QStringLiteral("100000000000000"));

    // A box refused on the other tab: that tab comes to the front with the focus on it.
    amb.msg->limpa();
    // A valid fifteen-digit number, so the emptied interest box is the first refusal.
    controle<QLineEdit>(w, "NossoNumero")->setText(QStringLiteral("000000000000100"));
    controle<QLineEdit>(w, "mskPercentJuros")->clear();
    // The first tab is in front before the save.
    QCOMPARE(controle<QTabWidget>(w, "sstParametros")->currentIndex(), 0);
    QVERIFY(!w->Gravar());
    QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Campo Juros deve ser preenchido!")});
    QCOMPARE(controle<QTabWidget>(w, "sstParametros")->currentIndex(), 1);
    QCOMPARE(w->focusWidget(), controle<QLineEdit>(w, "mskPercentJuros"));
    w->close();
}

void TstParCedente::senhaDosNumeros()
{
    // What the answer gives: "aceita", or the refusal's message, its field
    // (0 none, 1 asked again, 2 the box stays locked) and its icon.
    const auto confere = [](const QString &resposta) {
        // 4321 stands for the expected code. The answer's own field number tells the window
        // whether to ask again or keep the box locked.
        const auto d = cedentes::ConfereSenhaCampo(resposta, 4321);
        if (d.foiFeito())
            return QStringLiteral("aceita");
        return QStringLiteral("%1|%2|%3")
            .arg(d.recusa()->mensagem)
            .arg(int(d.recusa()->campo))
            .arg(d.recusa()->icone == Icone::Informacao ? QStringLiteral("i") : QStringLiteral("?"));
    };
    // Blank and null answers are a cancel: empty message, field 0.
    QCOMPARE(confere(QStringLiteral("  ")), QStringLiteral("|0|i"));
    QCOMPARE(confere(QString()), QStringLiteral("|0|i"));
    QCOMPARE(confere(QStringLiteral("12a")), QStringLiteral("Digite apenas números.|1|i"));
    QCOMPARE(confere(QStringLiteral("1234")), QStringLiteral("Senha inválida.|2|i"));
    // Leading zeros are accepted, so "004321" matches 4321.
    QCOMPARE(confere(QStringLiteral("004321")), QStringLiteral("aceita"));
    // Twenty digits give a wrong-password refusal, not a numeric refusal and not an error.
    QCOMPARE(confere(QStringLiteral("99999999999999999999")), QStringLiteral("Senha inválida.|2|i"));
}

void TstParCedente::rotulosDesbloqueiamNumeros()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    auto *w = ParametrosDe(seq);
    auto *remessa = controle<QLineEdit>(w, "txtNRemessa");
    // An empty answer to the prompt leaves the remittance box locked.
    amb.msg->entradas.enqueue(QString());
    QTest::mouseClick(controle<QLabel>(w, "lblRemessa"), Qt::LeftButton);
    QVERIFY(!remessa->isEnabled());
    // A letter asks again; a wrong number locks.
    amb.msg->entradas.enqueue(QString("12a"));
    // Today's code plus one can never match, so the second answer is a wrong number.
    amb.msg->entradas.enqueue(QString::number(sistema::CodigoAcessoDoDia(Hoje()) + 1));
    amb.msg->limpa();
    QTest::mouseClick(controle<QLabel>(w, "lblRemessa"), Qt::LeftButton);
    // The prompt comes again after the letters, and the wrong number ends the attempt with the
    // lock kept.
    QCOMPARE(amb.msg->textos(), (QStringList{QStringLiteral("Informe a senha para alteração do campo."),
                                             QStringLiteral("Digite apenas números."),
                                             QStringLiteral("Informe a senha para alteração do campo."),
                                             QStringLiteral("Senha inválida.")}));
    QVERIFY(!remessa->isEnabled());
    // Today's code unlocks only the remittance. The return box needs its own label click and code.
    amb.msg->entradas.enqueue(QString::number(sistema::CodigoAcessoDoDia(Hoje())));
    QTest::mouseClick(controle<QLabel>(w, "lblRemessa"), Qt::LeftButton);
    QVERIFY(remessa->isEnabled());
    QVERIFY(!controle<QLineEdit>(w, "txtRetorno")->isEnabled());
    amb.msg->entradas.enqueue(QString::number(sistema::CodigoAcessoDoDia(Hoje())));
    QTest::mouseClick(controle<QLabel>(w, "lblRetorno"), Qt::LeftButton);
    QVERIFY(controle<QLineEdit>(w, "txtRetorno")->isEnabled());
    w->close();
}

void TstParCedente::avisoDosDescontosNaJanela()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    // Opens the window with a second discount already filled in.
    auto *w = ParametrosComDesconto2(seq);
    QString aviso;
    bool marcaVisivel = true;
    // Handles the next modal dialog. It is shown so visibility can be read, its label and checkbox
    // are read, and it is closed with its result returned.
    amb.modais->respostas.enqueue([&](QDialog &modal) {
        modal.show();
        aviso = modal.findChild<QLabel *>(QStringLiteral("lblMensagem"))->text();
        marcaVisivel = modal.findChild<QCheckBox *>(QStringLiteral("chkMensagem"))->isVisible();
        modal.close();
        return modal.result();
    });
    // Yes to the overwrite question that follows the notice.
    amb.msg->respostas.enqueue(true);
    // Enter on the focused Gravar presses it.
    QTest::keyClick(controle<QPushButton>(w, "cmdGravar"), Qt::Key_Return);
    QCOMPARE(aviso, QStringLiteral("Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos "
                                   "Pré-Impressos Matriciais."));
    // The notice's checkbox stays hidden in this dialog.
    QVERIFY(!marcaVisivel);
    // The second discount is stored as 5000 ten-thousandths, that is 0,50.
    QCOMPARE(PercentualGuardado(coluna(QStringLiteral("fpaceDesconto2"), seq)),
             std::optional(Percentual::deDezMilesimos(5000)));
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Parâmetro incluído/alterado com sucesso!"));
}

void TstParCedente::teclas()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const SeqCedente seq = insereCedente({});
    insereParametros(seq);
    auto *w = ParametrosDe(seq);
    w->activateWindow();
    // Enter in the return number goes to the nosso número, Enter there to "Sequencial".
    auto *retorno = controle<QLineEdit>(w, "txtRetorno");
    // The return box is locked on load, so it is enabled here to take the focus.
    retorno->setEnabled(true);
    retorno->setFocus();
    QTest::keyClick(retorno, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), controle<QLineEdit>(w, "NossoNumero"));
    QTest::keyClick(controle<QLineEdit>(w, "NossoNumero"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), controle<QRadioButton>(w, "optSeq"));
    // A comma passes the number filter; a letter does not.
    auto *dias = controle<QLineEdit>(w, "txtNDiasVD");
    dias->clear();
    // In the days box the comma is kept, and the letter is dropped with a warning.
    QTest::keyClicks(dias, QStringLiteral("1,a"));
    QCOMPARE(dias->text(), QStringLiteral("1,"));
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
    // A percentage takes at most five characters.
    auto *juros = controle<QLineEdit>(w, "mskPercentJuros");
    juros->clear();
    // "100,55" has six characters, so the last one is dropped.
    QTest::keyClicks(juros, QStringLiteral("100,55"));
    QCOMPARE(juros->text(), QStringLiteral("100,5"));
    // The nosso número refuses the letter with its own text.
    auto *nosso = controle<QLineEdit>(w, "NossoNumero");
    nosso->clear();
    QTest::keyClicks(nosso, QStringLiteral("12x"));
    QCOMPARE(nosso->text(), QStringLiteral("12"));
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido!"));
    // Nor does it take the comma that the other number boxes take.
    EscondeAvisoDeTecla();
    // The comma is dropped with the same warning and the 3 is kept, giving "123".
    QTest::keyClicks(nosso, QStringLiteral(",3"));
    QCOMPARE(nosso->text(), QStringLiteral("123"));
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido!"));
    // Free text refuses the quote.
    auto *cidade = controle<QLineEdit>(w, "txtCidade");
    cidade->clear();
    // The quote is dropped from free text with a warning that has a space before "!".
    QTest::keyClicks(cidade, QStringLiteral("Ab'"));
    QCOMPARE(cidade->text(), QStringLiteral("Ab"));
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
    // Enter on a verso option opens the second tab.
    controle<QRadioButton>(w, "optVersoNao")->setFocus();
    QTest::keyClick(controle<QRadioButton>(w, "optVersoNao"), Qt::Key_Return);
    QCOMPARE(controle<QTabWidget>(w, "sstParametros")->currentIndex(), 1);
    w->close();
}

// Builds the application and runs the slots. The moc include is needed because a Q_OBJECT class is
// defined in this .cpp.
QTEST_MAIN(TstParCedente)
#include "tst_parcedente.moc"
