// The request register's rules on the form's values with today and the payer
// bank's e-mail fact handed in: no database, no clock, no window. Each case
// changes one thing in a valid request of its type and expects the first rule
// that refuses, its message and the field the focus goes to.
#include "solicitacoes/Solicitacoes.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::solicitacoes;

namespace {

// Runs the request rules on fixed inputs, with no database or window behind them. Today is always
// kHoje (10/03/2026), and valida gives, per type, form texts that every rule accepts. Each row of
// casos makes one change to those texts or to the e-mail fact, and names the rule, message and
// focus field it expects. The data slot turns the table into rows. The test slot first proves the
// untouched request passes, then has the shared checker judge the changed one. dataMuitoAntiga
// checks both sides of the date floor.
const QDate kHoje(2026, 3, 10);

// The masked date and the all-underscore number count as empty, so a Retorno searches by number 12
// alone and clears rule 3. The period 01/03 to 09/03 ends before kHoje and starts well inside 60
// days. Vencimento 10/04 is after today. protDev 1 with prazo 10 is a return term that the prazo
// case breaks by setting 4.
DadosSolicitacao valida(TipoSolicitacao tipo)
{
    DadosSolicitacao d;
    d.tipo = tipo;
    d.dataRetorno = QStringLiteral("__/__/____");
    d.numeroRetorno = QStringLiteral("12");
    d.quantidade = QStringLiteral("100");
    d.nossoNumero = QStringLiteral("___________");
    d.periodoInicial = QStringLiteral("01/03/2026");
    d.periodoFinal = QStringLiteral("09/03/2026");
    d.banco = QStringLiteral("7");
    d.registro = 0;
    d.valor = QStringLiteral("150,00");
    d.vencimento = QStringLiteral("10/04/2026");
    d.diaEmissao = QStringLiteral("5");
    d.prazo = QStringLiteral("10");
    d.protDev = 1;
    return d;
}

// LeFicha can refuse before any rule runs. qFatal stops the whole run with that message rather
// than handing an empty record to the rules, which would hide the rule under test.
FichaSolicitacao ficha(const DadosSolicitacao &d)
{
    const LeituraSolicitacao l = LeFicha(d);
    if (l.recusa)
        qFatal("refused: %s", qPrintable(l.recusa->mensagem));
    return l.ficha;
}

// The change gets both the texts and the facts, so a row can flip bancoComSacadoSemEmail as well
// as edit a field. regra, mensagem and campo describe the first refusal expected.
struct Caso {
    const char *nome;
    TipoSolicitacao tipo;
    std::function<void(DadosSolicitacao &, FatosSolicitacao &)> muda;
    int regra;
    QString mensagem;
    CampoSolicitacao campo;
};

// The list is built once in a function-local static, so the data slot and every test row see the
// same list. The test slot looks its row up here by the index i it fetches.
const QList<Caso> &casos()
{
    using D = DadosSolicitacao;
    using X = FatosSolicitacao;
    using T = TipoSolicitacao;
    static const QList<Caso> c = {
        {"retorno zero", T::Retorno, [](D &d, X &) { d.numeroRetorno = QStringLiteral("000"); }, 1,
         "Informe número do retorno diferente de zeros!", CampoSolicitacao::NumeroRetorno},
        {"retorno sem nada", T::Retorno, [](D &d, X &) { d.numeroRetorno.clear(); }, 2,
         "Informe a data de movimento ou o número do retorno!", CampoSolicitacao::DataRetorno},
        {"retorno com os dois", T::Retorno, [](D &d, X &) { d.dataRetorno = QStringLiteral("09/03/2026"); }, 3,
         "Informe somente um dos campos de pesquisa!", CampoSolicitacao::DataRetorno},
        {"retorno de amanhã", T::Retorno,
         [](D &d, X &) {
             // Clearing the number leaves the date as the only search field. 11/03 is one day
             // after kHoje, so the first refusal is rule 6.
             d.numeroRetorno.clear();
             d.dataRetorno = QStringLiteral("11/03/2026");
         },
         6, "A data de movimento é maior que a data de hoje!", CampoSolicitacao::DataRetorno},
        {"sem quantidade", T::PreLaser, [](D &d, X &) { d.quantidade.clear(); }, 1, "A quantidade é obrigatória!",
         CampoSolicitacao::Quantidade},
        {"quantidade zero", T::PreMatricial, [](D &d, X &) { d.quantidade = QStringLiteral("0"); }, 3,
         "Não é permitido quantidade zerada.", CampoSolicitacao::Quantidade},
        {"modalidade 3", T::PreLaser, [](D &d, X &) { d.modalidade = QStringLiteral("3"); }, 6,
         "Modalidade deve ser '1' - Registrada ou '2' - Sem Registro.", CampoSolicitacao::Modalidade},
        {"extrato antigo", T::ExtratoCobranca, [](D &d, X &) { d.periodoInicial = QStringLiteral("01/01/2026"); }, 4,
         "A data inicial não deve ser inferior aos últimos 60 dias.", CampoSolicitacao::PeriodoInicial},
        {"extrato até amanhã", T::ExtratoRateio, [](D &d, X &) { d.periodoFinal = QStringLiteral("11/03/2026"); }, 6,
         "A data final deve ser inferior ou igual a atual.", CampoSolicitacao::PeriodoFinal},
        {"sem banco", T::AgendamentoBanco, [](D &d, X &) { d.banco.clear(); }, 1, "O código do banco é obrigatório.",
         CampoSolicitacao::Banco},
        {"vencimento hoje", T::EmissaoBanco, [](D &d, X &) { d.vencimento = QStringLiteral("10/03/2026"); }, 7,
         "Data de Vencimento deve ser superior a atual.", CampoSolicitacao::Vencimento},
        {"prazo de devolução", T::EmissaoBanco, [](D &d, X &) { d.prazo = QStringLiteral("4"); }, 12,
         "Prazo não permitido para devolução.", CampoSolicitacao::Prazo},
        {"sacado sem e-mail", T::AgendamentoBanco,
         [](D &d, X &x) {
             // Delivery 2 needs e-mail, and the fact says the chosen bank has a payer without one.
             // With both set, rule 16 refuses with focus on Banco.
             d.entrega = 2;
             x.bancoComSacadoSemEmail = true;
         },
         16,
         "O Banco de Sacados escolhido possui sacado(s) sem e-mail. A opção de entrega selecionada exige essa "
         "informação.\r\nAtualize as informações do(s) sacado(s) para continuar essa operação.",
         CampoSolicitacao::Banco},
    };
    return c;
}

} // namespace

class TstRegrasSolicitacao : public QObject {
    Q_OBJECT

private slots:
    void recusas_data() { teste::LinhasDosCasos(casos()); }
    void recusas()
    {
        QFETCH(int, i);
        const DadosSolicitacao d = valida(casos()[i].tipo);
        // The bank has no payer without e-mail here; only the last row flips that fact.
        const FatosSolicitacao x{kHoje, false};
        // The baseline must pass first, so that a refusal in a row comes from its one change and
        // not from the fixture.
        QVERIFY(RegrasSolicitacao(ficha(d), x).segue());
        // The checker gets the untouched pair and a lambda that judges a changed pair. The lambda
        // reads the changed texts through ficha, just as the baseline was read.
        teste::ConfereCasoDeRecusa(casos(), d, x, [](const DadosSolicitacao &mudados, const FatosSolicitacao &fatos) {
            return RegrasSolicitacao(ficha(mudados), fatos);
        });
    }

    // A date older than 240 months before the day handed in: refused with the notice naming the floor.
    void dataMuitoAntiga()
    {
        DadosSolicitacao d = valida(TipoSolicitacao::Retorno);
        d.numeroRetorno.clear();
        // Exactly 240 months before kHoje is refused by rule 5, and the notice names that same
        // date. One day later, 11/03/2006, passes, so the floor date itself is excluded.
        d.dataRetorno = QStringLiteral("10/03/2006");
        const Veredito<CampoSolicitacao> v = RegrasSolicitacao(ficha(d), {kHoje, false});
        QCOMPARE(v.recusa->regra, 5);
        QCOMPARE(v.recusa->aviso, QStringLiteral("A data deve ser superior a 10/03/2006!"));
        d.dataRetorno = QStringLiteral("11/03/2006");
        QVERIFY(RegrasSolicitacao(ficha(d), {kHoje, false}).segue());
    }
};

QTEST_GUILESS_MAIN(TstRegrasSolicitacao)
#include "tst_regrassolicitacao.moc"
