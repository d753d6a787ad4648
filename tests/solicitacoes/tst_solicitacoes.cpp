// Requests to the bank: the checks of each type with their messages and fields,
// the rows each type stores (the payer-bank ones with their detail row, both or
// none), the list and its deletion, and the request window from its menu entry.
#include "app/mdiPraxoCliente.h"
#include "comum/Erro.h"
#include "comum/ui/Janelas.h"
#include "remessa/RepositorioRemessa.h"
#include "sistema/Sessao.h"
#include "solicitacoes/BaseSolicitacoes.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"
#include "solicitacoes/ui/frmSolicitacoes.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/Teclado.h"
#include "support/ValoresGuardados.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using Campo = solicitacoes::CampoSolicitacao;

// Exercises requests to the bank from end to end against a test database. It checks validation of
// form texts with ValidaSolicitacao, and saving through RepositorioSolicitacoes. A save writes a
// tabSolicita row, and for the payer-bank types also a TbSolBanco row that shares the timestamp
// code. It then covers deletion of both rows, and the frmSolicitacoes window opened from the main
// menu. Each test builds an Ambiente, opens its bases and prepares a cedente first, because
// validation, the repository and the window all read the session's seqCedente. valida and com
// supply accepted requests, ficha turns texts into the record a save takes, and responde queues
// message-box answers before a window asks.
Q_DECLARE_METATYPE(solicitacoes::DadosSolicitacao)

namespace {

// Only deferred deletes are delivered, so a window closed through deleteLater is gone before the
// next check while other posted events stay queued.
void processaFechamentos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A request of each kind that every check accepts (today is 12/12/2026).
solicitacoes::DadosSolicitacao valida(solicitacoes::TipoSolicitacao tipo)
{
    // Derived values against today's 12/12/2026: the period 02/12 to 12/12 ends today and lies
    // inside 60 days, and vencimento 13/12 is one day later. Number 123 is stored padded as
    // 000123. Prazo 5 is the lowest return term the table accepts, since 4 is refused. The masked
    // date and the underscore-only nosso número count as empty.
    solicitacoes::DadosSolicitacao d;
    d.tipo = tipo;
    d.dataRetorno = QStringLiteral("__/__/____");
    d.numeroRetorno = QStringLiteral("123");
    d.quantidade = QStringLiteral("10");
    d.nossoNumero = QStringLiteral("_______________");
    d.periodoInicial = QStringLiteral("02/12/2026");
    d.periodoFinal = QStringLiteral("12/12/2026");
    d.banco = QStringLiteral("007");
    d.valor = QStringLiteral("100,00");
    d.vencimento = QStringLiteral("13/12/2026");
    d.ajuste = QStringLiteral("3 - Não ajustar");
    d.diaEmissao = QStringLiteral("10");
    d.especie = QStringLiteral("02 - DM - Duplicata Mercantil");
    d.prazo = QStringLiteral("5");
    return d;
}

template <typename F>
solicitacoes::DadosSolicitacao com(solicitacoes::TipoSolicitacao tipo, F muda)
{
    // Starting from the accepted request means a refusal row differs from a passing one only by
    // the change it applies.
    solicitacoes::DadosSolicitacao d = valida(tipo);
    muda(d);
    return d;
}

QSqlRecord solicitacao(const QString &chave)
{
    // The optional record is dereferenced directly. Every call passes a key that grava has just
    // returned.
    return *dados::registro(dados::base(), "SELECT * FROM tabSolicita WHERE CodSeqCed = ?", {chave});
}

QStringList linhaGrade(QTableView *g, int linha) { return TextosDaLinha(g, linha); }

// The request as a save reads it from the window's texts.
solicitacoes::FichaSolicitacao ficha(const solicitacoes::DadosSolicitacao &d)
{
    // If reading alone refuses, the run stops with the message rather than saving an empty record.
    const solicitacoes::LeituraSolicitacao l = solicitacoes::LeFicha(d);
    if (l.recusa)
        qFatal("refused: %s", qPrintable(l.recusa->mensagem));
    return l.ficha;
}

void responde(Ambiente &amb, std::initializer_list<bool> respostas)
{
    // Answers are dequeued one per question, in the order the window asks them, so a list's order
    // must match the order of the prompts.
    for (bool r : respostas)
        amb.msg->respostas.enqueue(r);
}

} // namespace

class TstSolicitacoes : public QObject {
    Q_OBJECT
private slots:
    void validacao_data();
    void validacao();
    void valorIlegivelEhRecusa_data();
    void valorIlegivelEhRecusa();
    void regraDoEmail();
    void gravaRetorno();
    void gravaPreImpressoEExtrato();
    void gravaBancoSacadosComDetalhe();
    void terceiraDecimalCinco();
    void codSeqUnicoNoMesmoSegundo();
    void falhaDoDetalheNaoDeixaNada();
    void excluiComDetalhe();
    void janelaPeloMenu();
    void janelaListaEExclui();
    void janelaPadroesSemParametros();
    void filtrosDeTeclas();
};

void TstSolicitacoes::validacao_data()
{
    // Columns are the request, the expected rule (0 when it passes), the message, the focus field
    // as an int and the extra notice. Rows are grouped by type code.
    QTest::addColumn<solicitacoes::DadosSolicitacao>("dados");
    QTest::addColumn<int>("regra");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("aviso");
    // The field travels as an int, so the enum needs no metatype. Passing rows expect Nenhum.
    const int nenhum = int(Campo::Nenhum);
    using T = solicitacoes::TipoSolicitacao;
    auto ok = [&](const char *nome, const solicitacoes::DadosSolicitacao &d) {
        QTest::newRow(nome) << d << 0 << QString() << nenhum << QString();
    };
    // aviso defaults to empty. Only the 240-month row below fills it.
    auto nao = [&](const char *nome, const solicitacoes::DadosSolicitacao &d, int regra, const char *msg, Campo campo,
                   const QString &aviso = QString()) {
        QTest::newRow(nome) << d << regra << QString::fromUtf8(msg) << int(campo) << aviso;
    };

    // 02 return file again
    ok("02 só número", valida(T::Retorno));
    // Today's own date is accepted as a movement date. Rule 6 refuses 13/12, one day later.
    ok("02 só data de hoje", com(T::Retorno, [](auto &d) {
           d.numeroRetorno = "";
           d.dataRetorno = "12/12/2026";
       }));
    // All zeros is refused as rule 1, before presence is judged, with focus on the number box.
    nao("02 zeros", com(T::Retorno, [](auto &d) { d.numeroRetorno = "000"; }), 1,
        "Informe número do retorno diferente de zeros!", Campo::NumeroRetorno);
    // A single space counts as no number. With the masked date also empty, rule 2 fires and focus
    // goes to the date.
    nao("02 nada", com(T::Retorno, [](auto &d) { d.numeroRetorno = " "; }), 2,
        "Informe a data de movimento ou o número do retorno!", Campo::DataRetorno);
    nao("02 ambos", com(T::Retorno, [](auto &d) { d.dataRetorno = "12/12/2026"; }), 3,
        "Informe somente um dos campos de pesquisa!", Campo::DataRetorno);
    // 31/02 is not a date and gets rule 5 with no notice. The next row shares the rule and message
    // and adds a notice naming 12/12/2006, exactly 240 months before today.
    nao("02 data impossível",
        com(T::Retorno,
            [](auto &d) {
                d.numeroRetorno = "";
                d.dataRetorno = "31/02/2026";
            }),
        5, "A data de movimento é invalida!", Campo::DataRetorno);
    nao("02 data de 240 meses",
        com(T::Retorno,
            [](auto &d) {
                d.numeroRetorno = "";
                d.dataRetorno = "12/12/2006";
            }),
        5, "A data de movimento é invalida!", Campo::DataRetorno, "A data deve ser superior a 12/12/2006!");
    nao("02 amanhã",
        com(T::Retorno,
            [](auto &d) {
                d.numeroRetorno = "";
                d.dataRetorno = "13/12/2026";
            }),
        6, "A data de movimento é maior que a data de hoje!", Campo::DataRetorno);

    // 03 and 11 pre-printed forms
    ok("03 sem nosso número", valida(T::PreMatricial));
    // 9999 is the largest quantity, since 10000 is rule 4. The underscores after 1234 are the
    // mask's empty places, and with modalidade 2 the number passes.
    ok("11 quantidade 9999 e nosso número", com(T::PreLaser, [](auto &d) {
           d.quantidade = "9999";
           d.modalidade = "2";
           d.nossoNumero = "1234___________";
       }));
    nao("03 sem quantidade", com(T::PreMatricial, [](auto &d) { d.quantidade = "  "; }), 1,
        "A quantidade é obrigatória!", Campo::Quantidade);
    // '10-5' and '12,5' do not read as whole numbers, so rule 2 fires before zero and the maximum
    // are checked.
    nao("03 quantidade 10-5", com(T::PreMatricial, [](auto &d) { d.quantidade = "10-5"; }), 2,
        "A quantidade informada é inválida!", Campo::Quantidade);
    nao("11 quantidade 12,5", com(T::PreLaser, [](auto &d) { d.quantidade = "12,5"; }), 2,
        "A quantidade informada é inválida!", Campo::Quantidade);
    nao("03 quantidade zero", com(T::PreMatricial, [](auto &d) { d.quantidade = "0"; }), 3,
        "Não é permitido quantidade zerada.", Campo::Quantidade);
    nao("03 acima do que a caixa guarda", com(T::PreMatricial, [](auto &d) { d.quantidade = "10000"; }), 4,
        "Quantidade máxima permitida é 9.999.", Campo::Quantidade);
    // A number with no modalidade falls to rule 6, the same as modalidade 3. The reverse,
    // modalidade 1 with no number, is rule 7 and sets no focus field.
    nao("03 número sem modalidade", com(T::PreMatricial, [](auto &d) { d.nossoNumero = "1234___________"; }), 6,
        "Modalidade deve ser '1' - Registrada ou '2' - Sem Registro.", Campo::Modalidade);
    nao("11 modalidade 3",
        com(T::PreLaser,
            [](auto &d) {
                d.modalidade = "3";
                d.nossoNumero = "1______________";
            }),
        6, "Modalidade deve ser '1' - Registrada ou '2' - Sem Registro.", Campo::Modalidade);
    nao("03 modalidade sem número", com(T::PreMatricial, [](auto &d) { d.modalidade = "1"; }), 7,
        "O campo nosso número deve ser numérico.", Campo::Nenhum);

    // 05 and 09 statement copies
    ok("05 sessenta dias", com(T::ExtratoCobranca, [](auto &d) { d.periodoInicial = "13/10/2026"; }));
    // A start equal to the end is allowed. Rule 7 refuses only an end before the start, and it
    // puts the focus on the start date.
    ok("09 um só dia", com(T::ExtratoRateio, [](auto &d) { d.periodoInicial = "12/12/2026"; }));
    nao("05 sem inicial", com(T::ExtratoCobranca, [](auto &d) { d.periodoInicial = "__/__/____"; }), 1,
        "A data inicial é obrigatória!", Campo::PeriodoInicial);
    nao("09 sem final", com(T::ExtratoRateio, [](auto &d) { d.periodoFinal = "__/__/____"; }), 2,
        "A data final é obrigatória!", Campo::PeriodoFinal);
    // '32/11' and '12/13' are not dates; an impossible start is rule 3 and an impossible end is
    // rule 5.
    nao("05 inicial impossível", com(T::ExtratoCobranca, [](auto &d) { d.periodoInicial = "32/11/2026"; }), 3,
        "A data inicial é invalida!", Campo::PeriodoInicial);
    nao("05 sessenta e um dias", com(T::ExtratoCobranca, [](auto &d) { d.periodoInicial = "12/10/2026"; }), 4,
        "A data inicial não deve ser inferior aos últimos 60 dias.", Campo::PeriodoInicial);
    nao("05 final impossível", com(T::ExtratoCobranca, [](auto &d) { d.periodoFinal = "12/13/2026"; }), 5,
        "A data final é invalida!", Campo::PeriodoFinal);
    nao("05 final amanhã", com(T::ExtratoCobranca, [](auto &d) { d.periodoFinal = "13/12/2026"; }), 6,
        "A data final deve ser inferior ou igual a atual.", Campo::PeriodoFinal);
    nao("09 final antes da inicial",
        com(T::ExtratoRateio,
            [](auto &d) {
                d.periodoInicial = "12/12/2026";
                d.periodoFinal = "11/12/2026";
            }),
        7, "A data final deve ser maior que a data inicial!", Campo::PeriodoInicial);

    // 06 and 07 payer bank
    ok("06 válida", valida(T::EmissaoBanco));
    // Valor 0 passes with registro 1, while '0,00' with the registro valida leaves is rule 5.
    // Whether a zero amount is refused therefore depends on registro.
    ok("07 valor zero sem registro", com(T::AgendamentoBanco, [](auto &d) {
           d.valor = "0";
           d.registro = 1;
       }));
    // With protDev 0 the term is a protest term: 90 passes, and 1 and 91 are rule 11. For return
    // terms 5 and 120 pass, while 4, 121 and '12,5' are rule 12.
    ok("06 protesto em 2 e 90 dias", com(T::EmissaoBanco, [](auto &d) {
           d.protDev = 0;
           d.prazo = "90";
       }));
    // 31 is the top of the 1 to 31 range for the emission day.
    ok("06 devolução em 120 dias, dia 31", com(T::EmissaoBanco, [](auto &d) {
           d.prazo = "120";
           d.diaEmissao = "31";
       }));
    // Three discounts pass when both percents and terms strictly decrease: 10 > 5 > 2,5 and 10 > 5
    // > 2.
    ok("06 três descontos decrescentes", com(T::EmissaoBanco, [](auto &d) {
           d.percDesc = {"10", "5", "2,5"};
           d.prazoDesc = {"10", "5", "2"};
       }));
    ok("06 multa com prazo", com(T::EmissaoBanco, [](auto &d) {
           d.percMulta = "2";
           d.prazoMulta = "3";
       }));
    nao("06 sem banco", com(T::EmissaoBanco, [](auto &d) { d.banco = " "; }), 1, "O código do banco é obrigatório.",
        Campo::Banco);
    // A registro of -1 stands for no choice in the combo and gives rule 2.
    nao("06 sem registro", com(T::EmissaoBanco, [](auto &d) { d.registro = -1; }), 2,
        "O tipo do registro deve ser selecionado.", Campo::Registro);
    nao("06 sem valor", com(T::EmissaoBanco, [](auto &d) { d.valor = ""; }), 3, "O valor do banco deve ser preenchido.",
        Campo::Valor);
    // '12a' in the bank amount is rule 4. Discount, interest and fine boxes holding such text get
    // the unreadable-value rule tested further down instead.
    nao("06 valor com letras", com(T::EmissaoBanco, [](auto &d) { d.valor = "12a"; }), 4,
        "O valor do banco deve ser numérico.", Campo::Valor);
    nao("07 valor zero registrado", com(T::AgendamentoBanco, [](auto &d) { d.valor = "0,00"; }), 5,
        "Não é permitido a solicitação com valor zerado.", Campo::Valor);
    // The bare mask gives rule 6's message for an invalid vencimento. A real date equal to today
    // gives rule 7.
    nao("06 sem vencimento", com(T::EmissaoBanco, [](auto &d) { d.vencimento = "__/__/____"; }), 6,
        "Data de vencimento inválida.", Campo::Vencimento);
    nao("06 vencimento hoje", com(T::EmissaoBanco, [](auto &d) { d.vencimento = "12/12/2026"; }), 7,
        "Data de Vencimento deve ser superior a atual.", Campo::Vencimento);
    nao("06 sem dia de emissão", com(T::EmissaoBanco, [](auto &d) { d.diaEmissao = ""; }), 8,
        "O dia de emissão deve ser preenchido.", Campo::DiaEmissao);
    // 0, 32, '10-5' and '5x' all give rule 9, so a text that does not read as a whole day shares
    // the range message.
    nao("06 dia 0", com(T::EmissaoBanco, [](auto &d) { d.diaEmissao = "0"; }), 9,
        "O dia de vencimento deve estar entre 1 e 31.", Campo::DiaEmissao);
    nao("06 dia 32", com(T::EmissaoBanco, [](auto &d) { d.diaEmissao = "32"; }), 9,
        "O dia de vencimento deve estar entre 1 e 31.", Campo::DiaEmissao);
    nao("06 dia 10-5", com(T::EmissaoBanco, [](auto &d) { d.diaEmissao = "10-5"; }), 9,
        "O dia de vencimento deve estar entre 1 e 31.", Campo::DiaEmissao);
    nao("06 dia 5x", com(T::EmissaoBanco, [](auto &d) { d.diaEmissao = "5x"; }), 9,
        "O dia de vencimento deve estar entre 1 e 31.", Campo::DiaEmissao);
    nao("06 sem prazo", com(T::EmissaoBanco, [](auto &d) { d.prazo = ""; }), 10,
        "O prazo para instrução deve ser preenchido.", Campo::Prazo);
    nao("06 protesto em 1 dia",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.protDev = 0;
                d.prazo = "1";
            }),
        11, "Prazo não permitido para protesto.", Campo::Prazo);
    nao("06 protesto em 91 dias",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.protDev = 0;
                d.prazo = "91";
            }),
        11, "Prazo não permitido para protesto.", Campo::Prazo);
    nao("06 devolução em 4 dias", com(T::EmissaoBanco, [](auto &d) { d.prazo = "4"; }), 12,
        "Prazo não permitido para devolução.", Campo::Prazo);
    nao("06 devolução em 121 dias", com(T::EmissaoBanco, [](auto &d) { d.prazo = "121"; }), 12,
        "Prazo não permitido para devolução.", Campo::Prazo);
    nao("06 prazo 12,5", com(T::EmissaoBanco, [](auto &d) { d.prazo = "12,5"; }), 12,
        "Prazo não permitido para devolução.", Campo::Prazo);
    // descontoValor switches discounts from percents to amounts. An amount equal to the 100,00
    // título is 131 and a percent of 100 is 132, so each must be strictly below its limit.
    nao("06 desconto de valor igual ao título",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.descontoValor = true;
                d.valDesc[0] = "100,00";
            }),
        131, "Valor do desconto deve ser inferior ao valor do título.", Campo::ValDesc1);
    nao("06 desconto de 100%", com(T::EmissaoBanco, [](auto &d) { d.percDesc[0] = "100"; }), 132,
        "Valor do desconto deve ser inferior a 100%.", Campo::PercDesc1);
    // The discount term must be a whole number no larger than 99, so 100 and '1,5' both give 133.
    // The 1,5 row sets no percent, so the term is judged even without a discount.
    nao("06 prazo do desconto 1 acima de 99",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.percDesc[0] = "5";
                d.prazoDesc[0] = "100";
            }),
        133, "Prazo do desconto 1 é inválido.", Campo::PrazoDesc1);
    nao("06 prazo do desconto 1 de 1,5", com(T::EmissaoBanco, [](auto &d) { d.prazoDesc[0] = "1,5"; }), 133,
        "Prazo do desconto 1 é inválido.", Campo::PrazoDesc1);
    // Discount 2 with no discount 1 counts as not below discount 1 and gives 134. The focus goes
    // to the percent box or the amount box, whichever descontoValor selects.
    nao("06 desconto 2 sem desconto 1", com(T::EmissaoBanco, [](auto &d) { d.percDesc[1] = "5"; }), 134,
        "Valor do desconto 2 deve ser inferior ao valor do desconto 1.", Campo::PercDesc2);
    nao("06 desconto 2 de valor maior",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.descontoValor = true;
                d.valDesc = {"5", "6", ""};
            }),
        134, "Valor do desconto 2 deve ser inferior ao valor do desconto 1.", Campo::ValDesc2);
    // Equal terms are refused: each later discount's term must be strictly lower than the one
    // before, which gives 136 for the second and 139 for the third.
    nao("06 prazos 1 e 2 iguais",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.percDesc = {"10", "5", ""};
                d.prazoDesc = {"5", "5", ""};
            }),
        136, "Prazo do desconto 2 deve ser inferior ao desconto 1.", Campo::PrazoDesc2);
    // Discount 3 with discount 2 empty is 137, with focus on the third percent.
    nao("06 desconto 3 sem desconto 2",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.percDesc = {"10", "", "1"};
                d.prazoDesc = {"10", "", ""};
            }),
        137, "Valor do desconto 3 deve ser inferior ao do desconto 2.", Campo::PercDesc3);
    nao("06 prazos 2 e 3 iguais",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.percDesc = {"10", "5", "2"};
                d.prazoDesc = {"10", "5", "5"};
            }),
        139, "Prazo de desconto 3 deve ser inferior ao do desconto 2.", Campo::PrazoDesc3);
    // A fine term with no fine amount is rule 14. The focus follows descontoValor, onto the
    // percent box or the amount box.
    nao("06 prazo de multa sem valor", com(T::EmissaoBanco, [](auto &d) { d.prazoMulta = "5"; }), 14,
        "Deve ser informado valor para multa.", Campo::PercMulta);
    nao("06 prazo de multa sem valor, em valores",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.descontoValor = true;
                d.prazoMulta = "5";
            }),
        14, "Deve ser informado valor para multa.", Campo::ValMulta);
    // A fine amount with no term, or with the term '1,5', is rule 15 on the term box.
    nao("06 multa sem prazo", com(T::EmissaoBanco, [](auto &d) { d.valMulta = "2,00"; }), 15,
        "Deve ser informado prazo para multa diferente de zero.", Campo::PrazoMulta);
    nao("06 multa com prazo 1,5",
        com(T::EmissaoBanco,
            [](auto &d) {
                d.percMulta = "2";
                d.prazoMulta = "1,5";
            }),
        15, "Deve ser informado prazo para multa diferente de zero.", Campo::PrazoMulta);
}

void TstSolicitacoes::validacao()
{
    QFETCH(solicitacoes::DadosSolicitacao, dados);
    QFETCH(int, regra);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    QFETCH(QString, aviso);
    Ambiente amb;
    amb.abreBases();
    preparaCedente();
    const Veredito<Campo> v = solicitacoes::ValidaSolicitacao(dados, sistema::sessao().seqCedente());
    // An accepted request carries no recusa. value_or supplies a default one, so passing rows must
    // match it with rule 0, empty texts and Nenhum.
    const Recusa<Campo> r = v.recusa.value_or(Recusa<Campo>{});
    QCOMPARE(r.regra, regra);
    QCOMPARE(r.mensagem, mensagem);
    QCOMPARE(int(r.campo), campo);
    QCOMPARE(r.aviso, aviso);
    QCOMPARE(v.segue(), regra == 0);
    // Validation only returns its verdict; it shows no message box of its own.
    QVERIFY(amb.msg->mostradas.isEmpty());
}

// A discount, interest or fine box holding text that is no amount is refused
// with the focus on it, not thrown as an error; nothing is stored.
void TstSolicitacoes::valorIlegivelEhRecusa_data()
{
    QTest::addColumn<solicitacoes::DadosSolicitacao>("dados");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("campo");
    using T = solicitacoes::TipoSolicitacao;
    // '1,2,3' has two commas and does not read as an amount.
    QTest::newRow("valor do desconto 2") << com(T::EmissaoBanco, [](auto &d) { d.valDesc[1] = "1,2,3"; })
                                         << "O valor do desconto 2 deve ser numérico." << int(Campo::ValDesc2);
    // Before the terms of the discounts are judged.
    QTest::newRow("percentual do desconto 1")
        << com(T::AgendamentoBanco,
               [](auto &d) {
                   // '1,5' alone would trip rule 133. The unreadable percent is reported instead,
                   // so readability is judged first.
                   d.percDesc[0] = "5a";
                   d.prazoDesc[0] = "1,5";
               })
        << "O percentual do desconto 1 deve ser numérico." << int(Campo::PercDesc1);
    QTest::newRow("juros") << com(T::EmissaoBanco, [](auto &d) { d.juros = "1,,5"; })
                           << "O percentual de juros deve ser numérico." << int(Campo::Juros);
    QTest::newRow("valor da multa") << com(T::EmissaoBanco,
                                           [](auto &d) {
                                               d.valMulta = "2a";
                                               d.prazoMulta = "3";
                                           })
                                    << "O valor da multa deve ser numérico." << int(Campo::ValMulta);
}

void TstSolicitacoes::valorIlegivelEhRecusa()
{
    QFETCH(solicitacoes::DadosSolicitacao, dados);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    Ambiente amb;
    amb.abreBases();
    preparaCedente();
    const Veredito<Campo> v = solicitacoes::ValidaSolicitacao(dados, sistema::sessao().seqCedente());
    QVERIFY(v.recusa);
    // All four boxes share one rule number and differ only in message and field.
    QCOMPARE(v.recusa->regra, solicitacoes::kRegraValorIlegivel);
    QCOMPARE(v.recusa->mensagem, mensagem);
    QCOMPARE(int(v.recusa->campo), campo);
    // Nothing is a request for the list.
    const Veredito<Campo> lista =
        solicitacoes::ValidaSolicitacao(solicitacoes::DadosSolicitacao{}, sistema::sessao().seqCedente());
    // A default request is refused with an empty message, so showing it displays nothing.
    QVERIFY(lista.recusa);
    QVERIFY(lista.recusa->mensagem.isEmpty());
}

void TstSolicitacoes::regraDoEmail()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    // Bank 7 holds only a payer with an e-mail. Bank 8 adds one whose e-mail is only spaces, so
    // blanks count as missing. Bank 9 holds one with a null e-mail. Bank 12 has no members, and an
    // empty bank passes.
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana", [](sacados::Sacado &s) { s.email = QStringLiteral("pagador@exemplo.com.br"); })
        .sacado("SAC2", "Bruno", [](sacados::Sacado &s) { s.email = QStringLiteral("   "); })
        .sacado("SAC3", "Carla", [](sacados::Sacado &s) { s.email = QString(); }) // Null
        .bancoSacados(7, "Com e-mail")
        .bancoSacados(8, "Excluído sem e-mail")
        .bancoSacados(9, "Nulo")
        .bancoSacados(12, "Vazio")
        .membroBanco(7, "SAC1", Centavos(100))
        .membroBanco(8, "SAC1", Centavos(100))
        .membroBanco(8, "SAC2", Centavos(100), "38", true) // every member counts, whatever its movement
        .membroBanco(9, "SAC3", Centavos(100), "37");
    // Another cedente's payer of the same code has no e-mail: not a member of this bank.
    Base().noCedente(SeqCedente(seq.valor() + 1)).sacado("SAC1", "Outro", [](sacados::Sacado &s) {
        s.email = QStringLiteral("");
    });

    const QString mensagem = QStringLiteral(
        "O Banco de Sacados escolhido possui sacado(s) sem e-mail. A opção de entrega selecionada exige essa "
        "informação.\r\nAtualize as informações do(s) sacado(s) para continuar essa operação.");
    // Each call validates an AgendamentoBanco request with the bank code text and delivery given,
    // against the session's cedente.
    auto valida = [](const QString &banco, int entrega) {
        return solicitacoes::ValidaSolicitacao(com(solicitacoes::TipoSolicitacao::AgendamentoBanco,
                                                   [&](auto &d) {
                                                       d.banco = banco;
                                                       d.entrega = entrega;
                                                   }),
                                               sistema::sessao().seqCedente());
    };
    QVERIFY(valida("007", 2).segue());
    QVERIFY(valida("012", 2).segue());
    // Banks 8 and 9 both refuse with rule 16 on Banco for delivery 2. Bank 7 passes even though
    // another cedente's SAC1 has no e-mail, so the member lookup stays within this cedente.
    QCOMPARE(valida("008", 2).recusa->mensagem, mensagem);
    QCOMPARE(int(valida("008", 2).recusa->campo), int(Campo::Banco));
    QCOMPARE(valida("009", 2).recusa->regra, 16);
    QVERIFY(valida("009", 0).segue()); // by mail no e-mail is needed
}

void TstSolicitacoes::gravaRetorno()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    solicitacoes::RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    // Keys are the cedente's sequence as text, starting at 1 on an empty table and rising with
    // each save.
    const QString porData = repo.grava(ficha(com(solicitacoes::TipoSolicitacao::Retorno, [](auto &d) {
        d.numeroRetorno = "";
        d.dataRetorno = "05/03/2026";
    })));
    const QString porNumero = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::Retorno)));
    QCOMPARE(porData, QStringLiteral("1"));
    QCOMPARE(porNumero, QStringLiteral("2"));

    // A date search stores type 2, lote 0, the date in ISO form, no end date and '000000' as the
    // number. A number search leaves the date null and pads the number to six digits, so '123'
    // becomes '000123'.
    QSqlRecord r = solicitacao(porData);
    QCOMPARE(dados::seqCedente(r.value("lcedeSeqCedente")), seq);
    QCOMPARE(r.value("ysoliCodSolicita").toInt(), 2);
    QCOMPARE(r.value("isoliNumLote").toInt(), 0);
    QCOMPARE(r.value("tsoliDataIni").toString(), QStringLiteral("2026-03-05"));
    QVERIFY(r.value("tsoliDataFin").isNull());
    QCOMPARE(r.value("ssoliNossoNum").toString(), QStringLiteral("000000"));
    QCOMPARE(r.value("bsoliEntregaRelatorio").toInt(), 0);
    QCOMPARE(r.value("isoliQtdBloq").toInt(), 0);
    QCOMPARE(r.value("isoliBancoSacados").toInt(), 0);
    QCOMPARE(r.value("bsoliFlagRem").toInt(), 0);
    QCOMPARE(r.value("bsoliFlagRet").toInt(), 0);
    r = solicitacao(porNumero);
    QVERIFY(r.value("tsoliDataIni").isNull());
    QCOMPARE(r.value("ssoliNossoNum").toString(), QStringLiteral("000123"));
    // A return request writes no detail row.
    QCOMPARE(conta("TbSolBanco"), 0);
}

void TstSolicitacoes::gravaPreImpressoEExtrato()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    solicitacoes::RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    // With modalidade and number given, ssoliNossoNum holds the composed value checked below. With
    // no number, as in the laser request, the column stays null instead of a zero string.
    const QString comNumero = repo.grava(ficha(com(solicitacoes::TipoSolicitacao::PreMatricial, [](auto &d) {
        d.modalidade = "1";
        d.nossoNumero = "1234___________";
        d.quantidade = "250";
    })));
    const QString semNumero = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::PreLaser)));
    const QString extrato = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::ExtratoRateio)));

    QSqlRecord r = solicitacao(comNumero);
    QCOMPARE(dados::seqCedente(r.value("lcedeSeqCedente")), seq);
    QCOMPARE(r.value("ysoliCodSolicita").toInt(), 3);
    QCOMPARE(r.value("isoliNumLote").toInt(), 0);
    QCOMPARE(r.value("ssoliNossoNum").toString(), QStringLiteral("14000000000001234"));
    // The quantity goes to isoliQtdBloq: 250 here and valida's 10 for the laser request. The
    // statement stores its two dates in ISO form and a quantity of 0.
    QCOMPARE(r.value("isoliQtdBloq").toInt(), 250);
    QCOMPARE(r.value("bsoliEntregaRelatorio").toInt(), 0);
    QVERIFY(r.value("tsoliDataIni").isNull());
    QVERIFY(r.value("tsoliDataFin").isNull());
    QCOMPARE(r.value("isoliBancoSacados").toInt(), 0);
    r = solicitacao(semNumero);
    QCOMPARE(r.value("ysoliCodSolicita").toInt(), 11);
    QVERIFY(r.value("ssoliNossoNum").isNull());
    QCOMPARE(r.value("isoliQtdBloq").toInt(), 10);
    r = solicitacao(extrato);
    QCOMPARE(r.value("ysoliCodSolicita").toInt(), 9);
    QCOMPARE(r.value("isoliNumLote").toInt(), 0);
    QCOMPARE(r.value("tsoliDataIni").toString(), QStringLiteral("2026-12-02"));
    QCOMPARE(r.value("tsoliDataFin").toString(), QStringLiteral("2026-12-12"));
    QVERIFY(r.value("ssoliNossoNum").isNull());
    QCOMPARE(r.value("bsoliEntregaRelatorio").toInt(), 0);
    QCOMPARE(r.value("isoliQtdBloq").toInt(), 0);
    QCOMPARE(r.value("bsoliFlagRem").toInt(), 0);
}

void TstSolicitacoes::gravaBancoSacadosComDetalhe()
{
    // The clock is fixed at 25/12/2005 14:30:59. The code shared by ssoliNossoNum and the detail
    // row is the day, month and year, a point, then hours, minutes and seconds: '25122005.143059'.
    Ambiente amb(QDateTime(QDate(2005, 12, 25), QTime(14, 30, 59)));
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    solicitacoes::DadosSolicitacao d = valida(solicitacoes::TipoSolicitacao::EmissaoBanco);
    d.registro = 1;
    d.valor = "1.234,56";
    d.aceite = 1;
    d.vencimento = "10/01/2006";
    d.ajuste = "2 - Prorrogar para o dia útil seguinte";
    d.diaEmissao = "15";
    d.especie = "03 - DMI";
    d.entrega = 2;
    d.protDev = 0;
    d.prazo = "30";
    d.juros = "0,33";
    d.descontoValor = true;
    d.valDesc = {"100,00", "50", ""};
    d.percDesc = {"5,5", "", ""};
    d.prazoDesc = {"10", "5", ""};
    d.valMulta = "20,00";
    d.percMulta = "2";
    d.prazoMulta = "3";
    // The repository is built, used for one save and dropped; the rows written stay in the base.
    const QString chave = solicitacoes::RepositorioSolicitacoes(sistema::sessao().seqCedente()).grava(ficha(d));

    const QSqlRecord s = solicitacao(chave);
    QCOMPARE(dados::seqCedente(s.value("lcedeSeqCedente")), seq);
    QCOMPARE(s.value("ysoliCodSolicita").toInt(), 6);
    QCOMPARE(s.value("ssoliNossoNum").toString(), QStringLiteral("25122005.143059"));
    QCOMPARE(s.value("isoliBancoSacados").toInt(), 7);
    QCOMPARE(s.value("isoliNumLote").toInt(), 0);
    QCOMPARE(s.value("isoliQtdBloq").toInt(), 0);
    QVERIFY(s.value("tsoliDataIni").isNull());
    QCOMPARE(s.value("bsoliFlagRem").toInt(), 0);

    const QSqlRecord b = *dados::registro(dados::base(), "SELECT * FROM TbSolBanco");
    // The expected values follow the TbSolBanco columns in table order. Amounts become plain
    // decimals, so '1.234,56' becomes 1234.56, and the date is in ISO form. The combo texts keep
    // only their leading codes: '2 - Prorrogar…' becomes '2' and '03 - DMI' becomes '03'. Boxes
    // left empty are stored as 0.
    const QVariantList esperado = {"25122005.143059",
                                   7,
                                   0,
                                   1234.56,
                                   1,
                                   "2006-01-10",
                                   "2",
                                   15,
                                   "03",
                                   0,
                                   0,
                                   30,
                                   0.33,
                                   100.0,
                                   10,
                                   5.5,
                                   50.0,
                                   5,
                                   0.0,
                                   0.0,
                                   0,
                                   0.0,
                                   20.0,
                                   3,
                                   2.0,
                                   0,
                                   "3"};
    QCOMPARE(b.count(), esperado.size());
    // Each value is compared as text with its column name attached, so a mismatch names the
    // column.
    for (int i = 0; i < b.count(); ++i)
        QCOMPARE(b.value(i).toString() + " " + b.fieldName(i), esperado.at(i).toString() + " " + b.fieldName(i));
}

void TstSolicitacoes::terceiraDecimalCinco()
{
    // Amounts typed with a third decimal of 5 keep the cent rounded up, also where
    // a double times 100 lies just below the half cent (0,285 and 1,005).
    Ambiente amb(QDateTime(QDate(2005, 12, 25), QTime(14, 30, 59)));
    amb.abreBases();
    preparaCedente();
    solicitacoes::DadosSolicitacao d = valida(solicitacoes::TipoSolicitacao::EmissaoBanco);
    d.valor = "1.234,565";
    d.vencimento = "10/01/2006";
    d.juros = "0,285";
    d.descontoValor = true;
    d.valDesc = {"100,005", "50,015", "1,005"};
    d.prazoDesc = {"10", "5", "2"};
    d.valMulta = "20,125";
    d.percMulta = "2,345";
    d.prazoMulta = "3";
    solicitacoes::RepositorioSolicitacoes(sistema::sessao().seqCedente()).grava(ficha(d));
    const QSqlRecord b =
        *dados::registro(dados::base(), "SELECT Valor, ValJuros, ValDesc1, ValDesc2, ValDesc3, ValMulta, "
                                        "PercMulta FROM TbSolBanco");
    // Traced: 1.234,565 gives 123457 cents, 0,285 gives 29, 100,005 gives 10001, 50,015 gives
    // 5002, 1,005 gives 101 and 20,125 gives 2013. The fine percent 2,345 gives 235 hundredths.
    const QList<qint64> esperado = {123457, 29, 10001, 5002, 101, 2013, 235};
    // Amounts in cents, the percentage in hundredths of a percent.
    const auto lido = [&b](int i) {
        // PercMulta is read back as a percentage and the other columns as amounts, so each is
        // checked in its own unit. A column that does not read shows as a marker in the compared
        // text.
        if (b.fieldName(i) == QLatin1String("PercMulta")) {
            const std::optional<Percentual> p = PercentualGuardado(b.value(i));
            return p ? QString::number(p->centesimos()) : QStringLiteral("<sem percentual>");
        }
        const std::optional<Centavos> v = ValorGuardado(b.value(i));
        return v ? QString::number(v->centavos()) : QStringLiteral("<sem valor>");
    };
    for (int i = 0; i < b.count(); ++i)
        QCOMPARE(QStringLiteral("%1 %2").arg(b.fieldName(i), lido(i)),
                 QStringLiteral("%1 %2").arg(b.fieldName(i)).arg(esperado.at(i)));
}

void TstSolicitacoes::codSeqUnicoNoMesmoSegundo()
{
    // The clock is one second before midnight and both saves fall in that second. The second save
    // gets the following second, which crosses into 13/12/2026, so the two codes differ in both
    // tables.
    Ambiente amb(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    amb.abreBases();
    preparaCedente();
    solicitacoes::RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    const QString a = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::EmissaoBanco)));
    const QString b = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::AgendamentoBanco)));
    QCOMPARE(solicitacao(a).value("ssoliNossoNum").toString(), QStringLiteral("12122026.235959"));
    QCOMPARE(solicitacao(b).value("ssoliNossoNum").toString(), QStringLiteral("13122026.000000"));
    QCOMPARE(dados::escalar(dados::base(), "SELECT group_concat(CodSeq, ' ') FROM TbSolBanco").toString(),
             QStringLiteral("12122026.235959 13122026.000000"));
}

void TstSolicitacoes::falhaDoDetalheNaoDeixaNada()
{
    Ambiente amb;
    amb.abreBases();
    preparaCedente();
    // The trigger aborts every detail insert. Both counts must then be 0, so the tabSolicita row
    // of the same save does not survive the failure.
    dados::exec(dados::base(),
                "CREATE TRIGGER recusa BEFORE INSERT ON TbSolBanco BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    QVERIFY_THROWS_EXCEPTION(Erro, solicitacoes::RepositorioSolicitacoes(sistema::sessao().seqCedente())
                                       .grava(ficha(valida(solicitacoes::TipoSolicitacao::EmissaoBanco))));
    QCOMPARE(conta("tabSolicita"), 0);
    QCOMPARE(conta("TbSolBanco"), 0);

    // Through the window: the error box, no success message, no activity, fields kept.
    solicitacoes::ui::frmSolicitacoes janela;
    // Index 4 of cmbacao is the payer-bank emission request, as janelaPeloMenu shows by its frame
    // title.
    controle<QComboBox>(&janela, "cmbacao")->setCurrentIndex(4);
    // Bank 7 does not exist yet, so CargaBanco leaves the code box empty. Once the bank is added,
    // the same call fills in '007'.
    janela.CargaBanco("7");
    QVERIFY(controle<QLineEdit>(&janela, "txtBanco19")->text().isEmpty()); // no bank 7 yet
    Base().noCedente(sistema::sessao().seqCedente()).bancoSacados(7, "Sete");
    janela.CargaBanco("7");
    controle<QLineEdit>(&janela, "mskValBanco")->setText("10");
    // The mask takes digits only: 13122026 is 13/12/2026, one day after today, so validation
    // passes and the failure comes from the trigger.
    controle<QLineEdit>(&janela, "mskVencimento")->setText("13122026");
    controle<QLineEdit>(&janela, "txtDiaEmissao")->setText("10");
    controle<QLineEdit>(&janela, "txtPrazo")->setText("5");
    amb.msg->limpa();
    // The trigger's error is shown once as a critical box. No success message follows, no activity
    // is logged, and the bank code is still in its box.
    janela.Gravar();
    QCOMPARE(amb.msg->mostradas.size(), 1);
    QCOMPARE(amb.msg->mostradas.first().icone, Icone::Critico);
    QVERIFY(amb.msg->ultimo().contains("recusado"));
    QCOMPARE(conta("tabSolicita"), 0);
    QVERIFY(atividadesComTexto().isEmpty());
    QCOMPARE(controle<QLineEdit>(&janela, "txtBanco19")->text(), QStringLiteral("007"));
}

void TstSolicitacoes::excluiComDetalhe()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    solicitacoes::RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    const QString retorno = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::Retorno)));
    const QString banco = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::EmissaoBanco)));
    const QString outroBanco = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::AgendamentoBanco)));
    QCOMPARE(conta("TbSolBanco"), 2);
    // Deleting a payer-bank request also removes its detail row, matched through the shared code,
    // and leaves the other request's detail row in place.
    QVERIFY(repo.exclui(banco));
    QCOMPARE(conta("TbSolBanco"), 1);
    QCOMPARE(dados::escalar(dados::base(), "SELECT CodSeq FROM TbSolBanco").toString(),
             solicitacao(outroBanco).value("ssoliNossoNum").toString());
    // A key already deleted returns false.
    QVERIFY(!repo.exclui(banco));
    // Another cedente's list does not reach this cedente's requests.
    QVERIFY(!solicitacoes::RepositorioSolicitacoes(SeqCedente(seq.valor() + 1)).exclui(retorno));
    QVERIFY(repo.exclui(retorno));
    QCOMPARE(conta("tabSolicita"), 1);
    // Keys are not reused while higher ones remain.
    QCOMPARE(repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::Retorno))), QStringLiteral("4"));
}

void TstSolicitacoes::janelaPeloMenu()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente(1);
    // Bank 8 is marked for exclusion. The pick list shows only bank 7, and CargaBanco refuses 8.
    Base().noCedente(seq).bancoSacados(7, "Banco Sete").bancoSacados(8, "Marcado", marcadoParaExclusao);
    app::mdiPraxoCliente principal;
    // The request entry stays enabled even with all four flags false.
    principal.habilitaMenusCedente({false, false, false, false});
    QVERIFY(principal.acao("mnuSolicita")->isEnabled());
    principal.acao("mnuSolicita")->trigger();
    auto *janela = FilhaAberta<solicitacoes::ui::frmSolicitacoes>();
    QVERIFY(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Solicitações ao Banco"));
    auto *tipo = controle<QComboBox>(janela, "cmbacao");
    // There are eight request types, and the window opens on index 0, the list of existing
    // requests, where Excluir is enabled.
    QCOMPARE(tipo->count(), 8);
    QCOMPARE(tipo->currentIndex(), 0);
    QVERIFY(controle<QGroupBox>(janela, "frapendencias")->isVisibleTo(janela));
    QVERIFY(controle<QPushButton>(janela, "cmdExcluir")->isEnabled());
    QCOMPARE(controle<QComboBox>(janela, "cmbAjuste")->currentText(), QStringLiteral("3 - Não ajustar"));
    QCOMPARE(controle<QComboBox>(janela, "cmbEspecie")->currentIndex(), 0);
    QCOMPARE(controle<QComboBox>(janela, "cmbProtDev")->currentText(), QStringLiteral("Devolver após"));

    tipo->setCurrentIndex(4);
    auto *agenda = controle<QGroupBox>(janela, "fraAgenda");
    QVERIFY(agenda->isVisibleTo(janela));
    QVERIFY(!controle<QGroupBox>(janela, "frapendencias")->isVisibleTo(janela));
    QCOMPARE(agenda->title(), QStringLiteral("Emissão de Banco de Sacados"));
    // The chosen adjustment and species show whole, whichever is chosen.
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    for (const char *nome : {"cmbAjuste", "cmbEspecie"})
        QCOMPARE(ItensCortados(controle<QComboBox>(janela, nome)), QStringList());
    // Each field sits next to its label, whichever request the window shows, however
    // wide its frame is.
    const std::pair<const char *, const char *> pares[] = {
        {"lblTipo", "cmbacao"},         {"lblBanco19", "txtBanco19"},       {"lblRegistro", "cmbRegistro"},
        {"lblPerJuros", "mskPerJuros"}, {"lblValDesc1", "mskValDesc1"},     {"lblPerDesc1", "mskPerDesc1"},
        {"lblPerMulta", "mskPerMulta"}, {"lblPrazoDesc1", "txtPrazoDesc1"}, {"lblPrazoMulta", "txtPrazoMulta"},
        {"lblRetData", "mskRetData"},   {"lblPreQuant", "txtPreQuant"}};
    for (int i = 0; i < tipo->count(); ++i) {
        tipo->setCurrentIndex(i);
        QCoreApplication::processEvents();
        (void)janela->grab(); // laid out as it is drawn
        GuardaImagem(janela->parentWidget(), QStringLiteral("frmSolicitacoes-%1").arg(i));
        for (const auto &[rotulo, campo] : pares) {
            auto *l = controle<QLabel>(janela, rotulo);
            auto *c = controle<QWidget>(janela, campo);
            if (!l->isVisible() || !c->isVisible())
                continue;
            // The frame holding them laid out 900 pixels wide.
            QWidget *quadro = l->parentWidget();
            // The label's frame is widened to 900 px and laid out again, so that a layout which
            // spreads its columns would open a gap here.
            quadro->resize(900, quadro->height());
            quadro->layout()->invalidate();
            quadro->layout()->activate();
            // The text ends at the label's x plus its content margin plus the text's advance, and
            // the field must start within 30 px of that. The layout is invalidated again
            // afterwards for the next type.
            const int fimDoTexto = l->x() + l->contentsRect().left() + l->fontMetrics().horizontalAdvance(l->text());
            const int distancia = c->mapTo(quadro, QPoint(0, 0)).x() - fimDoTexto;
            quadro->layout()->invalidate();
            QVERIFY2(
                distancia <= 30,
                qPrintable(QStringLiteral("tipo %1: %2 a %3 px de %4").arg(i).arg(campo).arg(distancia).arg(rotulo)));
        }
    }
    tipo->setCurrentIndex(4);
    QVERIFY(!controle<QPushButton>(janela, "cmdExcluir")->isEnabled());
    // Registro shows 'Não' here, while janelaPadroesSemParametros, with no parameter row, shows
    // 'Sim'. The default therefore comes from the cedente's parameters.
    QCOMPARE(controle<QComboBox>(janela, "cmbRegistro")->currentText(), QStringLiteral("Não"));
    QVERIFY(controle<QGroupBox>(janela, "fraDescPerc")->isVisibleTo(janela));
    QVERIFY(!controle<QGroupBox>(janela, "fraDescValor")->isVisibleTo(janela));
    // Row 1 of LSTTPDESC switches discounts to amounts and shows the amount frame.
    controle<QListWidget>(janela, "LSTTPDESC")->setCurrentRow(1);
    QVERIFY(controle<QGroupBox>(janela, "fraDescValor")->isVisibleTo(janela));
    // Index 5 reuses the same frame with the Agendamento title.
    tipo->setCurrentIndex(5);
    QCOMPARE(agenda->title(), QStringLiteral("Agendamento de Banco de Sacados"));

    // The payer bank comes from the pick list; a bank marked for exclusion is refused.
    janela->PesquisaBanco();
    auto *lista = FilhaAberta<solicitacoes::ui::frmPesqBcoSac>();
    QVERIFY(lista);
    // Only bank 7 is listed, because bank 8 is marked for exclusion.
    QCOMPARE(LinhasDaLista(controle<QTableView>(lista, "grdBanco")), 1);
    lista->Acessar();
    // Acessar closes the pick list; the deferred delete is delivered before the boxes are read.
    processaFechamentos();
    auto *banco = controle<QLineEdit>(janela, "txtBanco19");
    QCOMPARE(banco->text(), QStringLiteral("007"));
    QCOMPARE(controle<QLineEdit>(janela, "txtDescr19")->text(), QStringLiteral("Banco Sete"));
    // The refused code stays in its box as '008', but the description keeps bank 7's text.
    janela->CargaBanco("8");
    QCOMPARE(banco->text(), QStringLiteral("008"));
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("O Código de banco de sacados não existe!"));
    QCOMPARE(controle<QLineEdit>(janela, "txtDescr19")->text(), QStringLiteral("Banco Sete"));
    janela->CargaBanco("7");

    // A refusal names its field and gives it the focus.
    controle<QLineEdit>(janela, "mskValBanco")->setText("150");
    // The mask reads 12122026 as today, so rule 7 refuses. The focus lands on the vencimento box
    // and nothing is written.
    controle<QLineEdit>(janela, "mskVencimento")->setText("12122026");
    amb.msg->limpa();
    janela->Gravar();
    QCOMPARE(amb.msg->textos(), QStringList({"Data de Vencimento deve ser superior a atual."}));
    QCOMPARE(janela->focusWidget(), controle<QLineEdit>(janela, "mskVencimento"));
    QCOMPARE(conta("tabSolicita"), 0);

    controle<QLineEdit>(janela, "mskVencimento")->setText("20122026");
    controle<QLineEdit>(janela, "txtDiaEmissao")->setText("20");
    controle<QLineEdit>(janela, "txtPrazo")->setText("10");
    controle<QLineEdit>(janela, "mskValDesc1")->setText("15");
    controle<QLineEdit>(janela, "txtPrazoDesc1")->setText("3");
    amb.msg->limpa();
    janela->Gravar();
    QCOMPARE(amb.msg->textos(), QStringList({"Registro atualizado com sucesso!"}));
    // One activity entry is logged with the type's text, compared as the logger writes it.
    QCOMPARE(atividadesComTexto(), QStringList({"70|07 - Agendamento de Banco de Sacados"}));
    const QSqlRecord s = *dados::registro(dados::base(), "SELECT * FROM tabSolicita");
    QCOMPARE(s.value("ysoliCodSolicita").toInt(), 7);
    QCOMPARE(s.value("isoliBancoSacados").toInt(), 7);
    const QSqlRecord b = *dados::registro(dados::base(), "SELECT * FROM TbSolBanco");
    // The window's defaults are saved: Registro 'Não' as 0, 150 as 15000 cents, ajuste '3', the
    // first species as '01', 'Devolver após' as Instrucao 1 and delivery as '1'.
    QCOMPARE(b.value("Registro").toInt(), 0);
    QCOMPARE(ValorGuardado(b.value("Valor")), std::optional(Centavos(15000)));
    QCOMPARE(b.value("Vencimento").toString(), QStringLiteral("2026-12-20"));
    QCOMPARE(b.value("Ajuste").toString(), QStringLiteral("3"));
    QCOMPARE(b.value("Especie").toString(), QStringLiteral("01"));
    QCOMPARE(b.value("Instrucao").toInt(), 1);
    QCOMPARE(ValorGuardado(b.value("ValDesc1")), std::optional(Centavos(1500)));
    QCOMPARE(b.value("PrazoDesc1").toInt(), 3);
    QCOMPARE(b.value("Entrega").toString(), QStringLiteral("1"));
    // Cleared for the next request of the same type, defaults from the parameters.
    QCOMPARE(tipo->currentIndex(), 5);
    QVERIFY(banco->text().isEmpty());
    QCOMPARE(controle<QLineEdit>(janela, "mskVencimento")->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(controle<QComboBox>(janela, "cmbRegistro")->currentText(), QStringLiteral("Não"));
    QCOMPARE(controle<QComboBox>(janela, "cmbProtDev")->currentText(), QStringLiteral("Devolver após"));
    QCOMPARE(controle<QListWidget>(janela, "LSTTPDESC")->currentItem()->text(), QStringLiteral("PERCENTUAL"));

    // The list is only a list: Gravar there does nothing.
    tipo->setCurrentIndex(0);
    amb.msg->limpa();
    janela->Gravar();
    QVERIFY(amb.msg->mostradas.isEmpty());
}

void TstSolicitacoes::janelaListaEExclui()
{
    Ambiente amb;
    amb.abreBases();
    preparaCedente();
    solicitacoes::RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    // Saves here get keys 1, 2 and 3 in order, and the direct insert adds key '9' with type 4 and
    // both flags set.
    repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::Retorno)));
    const QString banco = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::EmissaoBanco)));
    const QString pre = repo.grava(ficha(valida(solicitacoes::TipoSolicitacao::PreLaser)));
    // A request of a kind the program no longer offers (code 4), sent and
    // answered: a row an earlier version left.
    dados::exec(dados::base(),
                "INSERT INTO tabSolicita (CodSeqCed, lcedeSeqCedente, ysoliCodSolicita, bsoliFlagRem, "
                "bsoliFlagRet) VALUES ('9', ?, 4, 1, 1)",
                {dados::grava(sistema::sessao().seqCedente())});
    // The pre-printed request goes in a remittance.
    {
        // Marking the pre-printed request in remittance 1 makes the list show it as 'Remetida'.
        remessa::RepositorioRemessa remessas;
        for (const remessa::SolicitacaoRemessa &s : remessas.solicitacoesPendentes())
            if (s.codigo == pre)
                remessas.marcaSolicitacao(s, 1);
    }

    app::mdiPraxoCliente principal;
    principal.acao("mnuSolicita")->trigger();
    auto *janela = FilhaAberta<solicitacoes::ui::frmSolicitacoes>();
    auto *grade = controle<QTableView>(janela, "grdPendencias");
    // The first column numbers the rows and the hidden second holds the key. Type 4 has no
    // description in the list. A row with both flags set shows 'Atendida'.
    QCOMPARE(LinhasDaLista(grade), 4);
    QCOMPARE(linhaGrade(grade, 0), QStringList({"0001", "1", "Redisp. Arq. Retorno", "", "A remeter"}));
    QCOMPARE(linhaGrade(grade, 1), QStringList({"0002", "9", "", "", "Atendida"}));
    QCOMPARE(linhaGrade(grade, 2), QStringList({"0003", banco, "Emissão Bco Sacados", "007", "A remeter"}));
    QCOMPARE(linhaGrade(grade, 3), QStringList({"0004", pre, "Bloqueto Laser", "", "Remetida"}));
    QVERIFY(grade->isColumnHidden(1));

    // Before a click: the question, then the refusal; No changes nothing.
    responde(amb, {true, false});
    janela->Excluir();
    QCOMPARE(amb.msg->textos(),
             QStringList({"Confirma a exclusão da solicitação ao banco?", "Selecione o item a ser excluído!"}));
    janela->SelecionaPendencia(2);
    janela->Excluir();
    QCOMPARE(conta("tabSolicita"), 4);

    // Limpar hides the list but the row picked before is still the one deleted.
    janela->LimpaSolicitacao();
    QVERIFY(!controle<QGroupBox>(janela, "frapendencias")->isVisibleTo(janela));
    amb.msg->limpa();
    responde(amb, {true});
    // This deletes the payer-bank request picked earlier together with its detail row, logs one
    // activity and refreshes the grid to three rows.
    janela->Excluir();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Registro excluído com sucesso!"));
    QCOMPARE(atividadesComTexto(), QStringList({"71|00 - Solicitações Existentes"}));
    QCOMPARE(conta("tabSolicita"), 3);
    QCOMPARE(conta("TbSolBanco"), 0);
    QCOMPARE(LinhasDaLista(grade), 3);

    // The flag went back to 0: a second Excluir asks for a row again.
    amb.msg->limpa();
    responde(amb, {true});
    janela->Excluir();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Selecione o item a ser excluído!"));

    // A row that went meanwhile: said so, nothing logged.
    janela->SelecionaPendencia(0);
    // The row is deleted underneath the window after it was picked.
    dados::exec(dados::base(), "DELETE FROM tabSolicita WHERE CodSeqCed = '1'");
    amb.msg->limpa();
    responde(amb, {true});
    janela->Excluir();
    QCOMPARE(amb.msg->ultimo(),
             QStringLiteral("A solicitação selecionada não existe mais. Nenhum registro foi excluído."));
    // The activity count stays at 1 and the grid reloads to the two rows that remain.
    QCOMPARE(atividadesComTexto().size(), 1);
    QCOMPARE(LinhasDaLista(grade), 2);
}

void TstSolicitacoes::janelaPadroesSemParametros()
{
    Ambiente amb;
    amb.abreBases();
    // The cedente is inserted and set in the session by hand, without preparaCedente, so no
    // parameter row exists.
    const SeqCedente seq = insereCedente({});
    sistema::sessao().cedente().defineSeq(seq);
    solicitacoes::ui::frmSolicitacoes janela;
    controle<QComboBox>(&janela, "cmbacao")->setCurrentIndex(4);
    // Without a parameter row the load defaults stay.
    QCOMPARE(controle<QComboBox>(&janela, "cmbRegistro")->currentText(), QStringLiteral("Sim"));
    QCOMPARE(controle<QComboBox>(&janela, "cmbProtDev")->currentText(), QStringLiteral("Devolver após"));
    controle<QComboBox>(&janela, "cmbEntrega")->setCurrentIndex(2);
    // LimpaSolicitacao resets delivery to index 0 and ajuste to index 2. cmbProtDev moves to
    // 'Protestar após', although the load showed 'Devolver após'.
    janela.LimpaSolicitacao();
    QCOMPARE(controle<QComboBox>(&janela, "cmbRegistro")->currentText(), QStringLiteral("Sim"));
    QCOMPARE(controle<QComboBox>(&janela, "cmbProtDev")->currentText(), QStringLiteral("Protestar após"));
    QCOMPARE(controle<QComboBox>(&janela, "cmbEntrega")->currentIndex(), 0);
    QCOMPARE(controle<QComboBox>(&janela, "cmbAjuste")->currentIndex(), 2);
}

void TstSolicitacoes::filtrosDeTeclas()
{
    Ambiente amb;
    amb.abreBases();
    preparaCedente();
    solicitacoes::ui::frmSolicitacoes janela;
    controle<QComboBox>(&janela, "cmbacao")->setCurrentIndex(4);
    auto *prazo = controle<QLineEdit>(&janela, "txtPrazoDesc1");
    // The letter is dropped with the numbers-only notice and the quote with the invalid-character
    // notice, so only '1' remains.
    QTest::keyClicks(prazo, "1a");
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
    QTest::keyClicks(prazo, "'");
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
    QCOMPARE(prazo->text(), QStringLiteral("1"));
    auto *dia = controle<QLineEdit>(&janela, "txtDiaEmissao");
    EscondeAvisoDeTecla();
    // The emission-day box lets 'x' through and drops the comma. '5x' is then left to rule 9 at
    // save time.
    QTest::keyClicks(dia, "5x,");
    QCOMPARE(dia->text(), QStringLiteral("5x"));
    QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
    // These notices are key notices, not message boxes.
    QVERIFY(amb.msg->mostradas.isEmpty());
    auto *valor = controle<QLineEdit>(&janela, "mskValBanco");
    QTest::keyClicks(valor, "1234,5");
    // Finishing the edit formats the amount with a thousands point and two decimals: 1234,5
    // becomes 1.234,50.
    emit valor->editingFinished();
    QCOMPARE(valor->text(), QStringLiteral("1.234,50"));
    // The amount takes the point between thousands, as it is shown.
    valor->clear();
    QTest::keyClicks(valor, "12.345,6");
    QCOMPARE(valor->text(), QStringLiteral("12.345,6"));
}

QTEST_MAIN(TstSolicitacoes)
#include "tst_solicitacoes.moc"
