// Instructions to the bank: the checks of each instruction as a table, the
// columns each one writes read back, an instruction on a title deleted or
// remitted meanwhile (nothing written, no activity row), a log that fails
// after the instruction was committed (a warning), and the next remittance
// sending segment P with the instruction's movement and the fields it
// changed, composed by hand.
#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "dados/Base.h"
#include "manutencao/InstrucaoBanco.h"
#include "remessa/GeracaoRemessa.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Desfechos.h"
#include "support/Montagem.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::teste;
using manutencao::AlteracaoInstrucao;
using manutencao::FichaInstrucao;
using manutencao::Instrucao;

namespace {

// A fixed "today" passed to RegrasInstrucao, so the date rules do not depend on the clock: "06
// vencimento hoje" types exactly this day and is refused, while 13/12/2026 is accepted.
const QDate kHoje(2026, 12, 12);

// A title whose entry the bank confirmed and that is open at the bank: R$ 100,00
// due 31/12/2026, a first discount of R$ 5,00 until 20/12/2026, a fine of R$ 2,00
// from 01/01/2027, devolution after 99 days.
void Confirmado(titulos::Titulo &t)
{
    t.valorDoc = Centavos(10000);
    // Only the first of the three discount slots is filled; the empty second and third slots are
    // what the discount cases build on.
    t.valorDesc = {Centavos(500), Centavos(), Centavos()};
    t.dtDesc = {QDate(2026, 12, 20), QDate(), QDate()};
    t.valorMulta = Centavos(200);
    t.dtMulta = QDate(2027, 1, 1);
    entradaConfirmada(t);
}

// Builds in memory, without storing it, the A1 that the rule cases check against. It is due on a
// date (kVencimento) with a 99-day term, then gets Confirmado's amounts.
titulos::Titulo TituloConfirmado()
{
    titulos::Titulo t;
    t.seuNumero = QStringLiteral("A1");
    t.dtVcto = QDate(2026, 12, 31);
    t.opcVcto = titulos::kVencimento;
    t.pzProtDev = 99;
    Confirmado(t);
    return t;
}

// One instruction check: what the form holds, the refusal expected, and, for an accepted case, the
// fields the alteration must carry beyond its code.
struct Caso {
    const char *nome;
    Instrucao instrucao;
    // When empty, the form is checked as default-constructed, with only the instruction set.
    std::function<void(FichaInstrucao &)> digita;
    QString recusa; // "" when accepted
    // Applied to an alteration that holds only the code. regras calls it for every case with an
    // empty refusal, so each accepted case must set it.
    std::function<void(AlteracaoInstrucao &)> grava = {};
    std::function<void(titulos::Titulo &)> titulo = {};
    // True only where RegrasInstrucao must report the second discount's value box filled with
    // "0,00".
    bool desconto2Zerado = false;
    QString aviso = {}; // shown before the refusal
};

// A null date: an optional that holds it clears the column, while an optional left unset keeps the
// stored value, as Depois shows.
const QDate kNulo;

const std::vector<Caso> &Casos()
{
    using I = Instrucao;
    // Static, so the row indexes produced by the _data functions stay valid for the test functions
    // that read them.
    static const std::vector<Caso> casos = {
        {"02 pedido de baixa", I::PedidoBaixa, {}, {}, [](AlteracaoInstrucao &) {}},
        {"04 abatimento igual ao valor", I::ConcessaoAbatimento, [](FichaInstrucao &f) { f.abatimento = "100,00"; },
         "Valor do abatimento deve ser inferior a 100,00."},
        {"04 abatimento um centavo a menos",
         I::ConcessaoAbatimento,
         [](FichaInstrucao &f) { f.abatimento = "99,99"; },
         {},
         [](AlteracaoInstrucao &a) { a.abatimento = Centavos(9999); }},
        {"04 abatimento zero",
         I::ConcessaoAbatimento,
         [](FichaInstrucao &f) { f.abatimento = "0"; },
         {},
         [](AlteracaoInstrucao &a) { a.abatimento = Centavos(); }},
        {"04 abatimento em branco", I::ConcessaoAbatimento, [](FichaInstrucao &f) { f.abatimento = "  "; },
         "Valor do Abatimento deve ser preenchido."},
        {"04 abatimento negativo", I::ConcessaoAbatimento, [](FichaInstrucao &f) { f.abatimento = "-5,00"; },
         "Valor do abatimento não pode ser negativo."},
        {"04 abatimento que não é valor", I::ConcessaoAbatimento, [](FichaInstrucao &f) { f.abatimento = "1,2,3"; },
         "Valor do abatimento inválido. Digite o valor como 1.234,56."},
        {"05 cancelamento de abatimento", I::CancelamentoAbatimento, {}, {}, [](AlteracaoInstrucao &) {}},
        {"06 vencimento hoje", I::AlteracaoVencimento, [](FichaInstrucao &f) { f.novoVencimento = "12/12/2026"; },
         "Data de vencimento deve ser superior a de hoje."},
        {"06 vencimento em branco", I::AlteracaoVencimento, [](FichaInstrucao &f) { f.novoVencimento = "__/__/____"; },
         "Data de vencimento inválida."},
        {"06 só o vencimento: multa e descontos apagados",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             // Every mask is left blank, so the fine and all three discounts are cleared: dates
             // set to kNulo and values set to zero.
             f.novoVencimento = "13/12/2026";
             f.novaMulta = "__/__/____";
             f.novoDesconto = {"__/__/____", "__/__/____", "__/__/____"};
         },
         {},
         [](AlteracaoInstrucao &a) {
             a.vencimento = QDate(2026, 12, 13);
             a.dtMulta = kNulo;
             a.valorMulta = Centavos();
             a.dtDesc = {kNulo, kNulo, kNulo};
             a.valorDesc = {Centavos(), Centavos(), Centavos()};
         }},
        {"06 título à vista: passa a vencer na data nova",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             // A title at sight, with no due date, gets the new date; Depois also moves it to
             // kVencimento.
             f.novoVencimento = "20/12/2026";
             f.novaMulta = "__/__/____";
             f.novoDesconto = {"__/__/____", "__/__/____", "__/__/____"};
         },
         {},
         [](AlteracaoInstrucao &a) {
             a.vencimento = QDate(2026, 12, 20);
             a.dtMulta = kNulo;
             a.valorMulta = Centavos();
             a.dtDesc = {kNulo, kNulo, kNulo};
             a.valorDesc = {Centavos(), Centavos(), Centavos()};
         },
         [](titulos::Titulo &t) {
             t.opcVcto = titulos::kAVista;
             t.dtVcto = QDate();
         }},
        {"06 multa no vencimento e descontos em ordem",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             // A fine on the due day itself is accepted. The three discount dates lie strictly
             // before it, in increasing order.
             f.novoVencimento = "20/01/2027";
             f.novaMulta = "20/01/2027";
             f.novoDesconto = {"10/01/2027", "12/01/2027", "15/01/2027"};
         },
         {},
         [](AlteracaoInstrucao &a) {
             a.vencimento = QDate(2027, 1, 20);
             a.dtMulta = QDate(2027, 1, 20);
             a.dtDesc = {QDate(2027, 1, 10), QDate(2027, 1, 12), QDate(2027, 1, 15)};
         }},
        {"06 multa antes do vencimento", I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             // One day before the due date: refused.
             f.novoVencimento = "20/01/2027";
             f.novaMulta = "19/01/2027";
         },
         "Data da multa deve ser superior ou igual a do vencimento."},
        {"06 desconto 1 no vencimento", I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             f.novoVencimento = "20/01/2027";
             // A first discount on the due day is refused; it must fall strictly before.
             f.novoDesconto[0] = "20/01/2027";
         },
         "Data de desconto 1 deve ser inferior a do vencimento."},
        {"06 desconto 2 sem o 1", I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             f.novoVencimento = "20/01/2027";
             f.novoDesconto = {"__/__/____", "10/01/2027", "__/__/____"};
         },
         "Data de desconto 2 deve ser superior a data de desconto 1."},
        {"06 data impossível", I::AlteracaoVencimento, [](FichaInstrucao &f) { f.novoVencimento = "31/02/2027"; },
         "Data de vencimento inválida."},
        {"06 multa de 240 meses atrás",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             // The fine sits exactly 240 months before kHoje, the limit named in the warning. The
             // date is not after that limit, so the warning comes first and then the refusal.
             f.novoVencimento = "20/01/2027";
             f.novaMulta = "12/12/2006";
         },
         "Data da multa inválida.",
         {},
         {},
         false,
         "A data deve ser superior a 12/12/2006!"},
        {"07 descontos 1 e 2 iguais", I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             // Each later discount must be strictly smaller than the one before it, so two equal
             // values are refused.
             f.valorDesconto = {"10,00", "10,00", ""};
             f.dataDesconto = {"20/12/2026", "25/12/2026", "__/__/____"};
         },
         "Valor de desconto 2 deve ser inferior ao desconto 1."},
        {"07 desconto 2 em branco",
         I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             // A blank second value is accepted, reported back as "0,00" (desconto2Zerado), and
             // only the first discount is written.
             f.valorDesconto = {"10,00", "", ""};
             f.dataDesconto = {"31/12/2026", "__/__/____", "__/__/____"};
         },
         {},
         [](AlteracaoInstrucao &a) {
             a.valorDesc = {Centavos(1000), Centavos(), Centavos()};
             a.dtDesc = {QDate(2026, 12, 31), kNulo, kNulo};
         },
         {},
         true},
        {"07 três descontos",
         I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             f.valorDesconto = {"10,00", "5,00", "1,50"};
             f.dataDesconto = {"15/12/2026", "20/12/2026", "31/12/2026"};
         },
         {},
         [](AlteracaoInstrucao &a) {
             a.valorDesc = {Centavos(1000), Centavos(500), Centavos(150)};
             a.dtDesc = {QDate(2026, 12, 15), QDate(2026, 12, 20), QDate(2026, 12, 31)};
         }},
        {"07 terceiro sem segundo", I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             // The third discount is compared with the second, here "0,00", so 1,00 is refused
             // even though it is below the first.
             f.valorDesconto = {"10,00", "0,00", "1,00"};
             f.dataDesconto = {"15/12/2026", "__/__/____", "20/12/2026"};
         },
         "Valor de desconto 3 deve ser inferior ao desconto 2."},
        {"07 desconto igual ao valor", I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             // A discount equal to the title's value of 100,00 is refused; it must be below it.
             f.valorDesconto = {"100,00", "", ""};
             f.dataDesconto = {"15/12/2026", "__/__/____", "__/__/____"};
         },
         "O valor do desconto deve ser inferior a 100,00."},
        {"07 desconto negativo", I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             f.valorDesconto = {"-1,00", "", ""};
             f.dataDesconto = {"15/12/2026", "__/__/____", "__/__/____"};
         },
         "Valor de desconto 1 não pode ser negativo."},
        {"07 desconto depois do vencimento", I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             f.valorDesconto = {"1,00", "", ""};
             // 02/01/2027 falls after the due date of 31/12/2026.
             f.dataDesconto = {"02/01/2027", "__/__/____", "__/__/____"};
         },
         "Data de desconto 1 deve ser inferior ao vencimento título"},
        {"07 título à vista",
         I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             f.valorDesconto = {"1,00", "", ""};
             f.dataDesconto = {"15/12/2026", "__/__/____", "__/__/____"};
         },
         "Título sem data de vencimento (à vista ou contra apresentação): não é possível conceder desconto até "
         "uma data.",
         {},
         [](titulos::Titulo &t) {
             t.opcVcto = titulos::kAVista;
             t.dtVcto = QDate();
         }},
        {"08 cancelamento de desconto", I::CancelamentoDesconto, {}, {}, [](AlteracaoInstrucao &) {}},
        {"09 prazo 2",
         I::DevolucaoParaProtesto,
         [](FichaInstrucao &f) { f.prazoProtesto = "2"; },
         {},
         [](AlteracaoInstrucao &a) {
             // Terms 2 and "05" are accepted, and "05" is read as 5. Terms 1, 91 and blank are
             // refused.
             a.protesto = true;
             a.prazoProtDev = 2;
         }},
        {"09 prazo 05",
         I::DevolucaoParaProtesto,
         [](FichaInstrucao &f) { f.prazoProtesto = "05"; },
         {},
         [](AlteracaoInstrucao &a) {
             a.protesto = true;
             a.prazoProtDev = 5;
         }},
        {"09 prazo 1", I::DevolucaoParaProtesto, [](FichaInstrucao &f) { f.prazoProtesto = "1"; },
         "Prazo para protesto inválido."},
        {"09 prazo 91", I::DevolucaoParaProtesto, [](FichaInstrucao &f) { f.prazoProtesto = "91"; },
         "Prazo para protesto inválido."},
        {"09 prazo em branco", I::DevolucaoParaProtesto, [](FichaInstrucao &f) { f.prazoProtesto = ""; },
         "Prazo para protesto inválido."},
        {"09 título já com protesto",
         I::DevolucaoParaProtesto,
         [](FichaInstrucao &f) { f.prazoProtesto = "5"; },
         "Título já possui instrução de protesto.",
         {},
         [](titulos::Titulo &t) { t.protesto = true; }},
        {"10 prazo 90",
         I::ProtestoParaDevolucao,
         [](FichaInstrucao &f) { f.prazoDevolucao = "90"; },
         {},
         [](AlteracaoInstrucao &a) {
             // Needs a title that has a protest, so the case sets one; the next case uses the
             // default title, which has none, and is refused.
             a.protesto = false;
             a.prazoProtDev = 90;
         },
         [](titulos::Titulo &t) { t.protesto = true; }},
        {"10 título já com devolução", I::ProtestoParaDevolucao, [](FichaInstrucao &f) { f.prazoDevolucao = "30"; },
         "Título já possui instrução de devolução."},
        {"31 outros dados", I::OutrosDados, {}, {}, [](AlteracaoInstrucao &) {}},
    };
    return casos;
}

// The stored title as `antes` with the instruction's columns written over it.
titulos::Titulo Depois(titulos::Titulo t, const AlteracaoInstrucao &a)
{
    // Every instruction writes its code to codRem, marks the title printed, and clears the
    // remitted and open flags, whatever its own fields.
    t.codRem = a.codigo;
    t.flagImp = true;
    t.flagRem = false;
    t.flagRet = false;
    // Each optional overwrites its column only when set, so every column outside the alteration
    // keeps the stored value.
    if (a.abatimento)
        t.valorAbat = *a.abatimento;
    // A new due date also forces kVencimento, which is how a title at sight comes to be due on a
    // date.
    if (a.vencimento) {
        t.dtVcto = *a.vencimento;
        t.opcVcto = titulos::kVencimento;
    }
    if (a.dtMulta)
        t.dtMulta = *a.dtMulta;
    if (a.valorMulta)
        t.valorMulta = *a.valorMulta;
    // The three discount slots are written independently, so a case may clear one slot and set
    // another.
    for (size_t i = 0; i < 3; ++i) {
        if (a.dtDesc[i])
            t.dtDesc[i] = *a.dtDesc[i];
        if (a.valorDesc[i])
            t.valorDesc[i] = *a.valorDesc[i];
    }
    if (a.protesto)
        t.protesto = *a.protesto;
    if (a.prazoProtDev)
        t.pzProtDev = *a.prazoProtDev;
    return t;
}

// Segment P of the remittance for an instruction on a title of Confirmado
// ("A1", the lot's first record unless said), by the layout's table: what each
// instruction may change there.
struct SegmentoPInstrucao {
    // The only member without a default, so every case names it. The others default to what
    // Confirmado's A1 carries: due 31/12/2026, a 500-centavo discount until 20/12/2026, devolution
    // after 99 days.
    const char *movimento;               // 16-17
    const char *emissao = "2";           // 61
    const char *vencimento = "31122026"; // 78-85
    const char *codDesc = "1";           // 142
    const char *dataDesc = "20122026";   // 143-150
    qint64 desconto = 500;               // 151-165
    qint64 abatimento = 0;               // 181-195
    const char *protesto = "3";          // 221
    int prazoProtesto = 0;               // 222-223
    const char *baixa = "1";             // 224
    int prazoBaixa = 99;                 // 225-227
    // The second title in remessaEnviaAsInstrucoes uses 3, because the first title's P and Q take
    // 1 and 2.
    int sequencia = 1;                   // 9-13: the record's place in the lot
    const char *seu = "A1";              // 63-77 and 196-220
};

QString LinhaP(const SegmentoPInstrucao &e)
{
    // Composes the expected line field by field at the layout's positions, ending at column 240.
    // The case's values go where SegmentoPInstrucao's comments place them, the rest is fixed to
    // cedente 1 and A1, and 10000 at column 86 is the title's R$ 100,00.
    return Montagem()
        .t(1, 3, "907")
        .n(4, 4, 1)
        .t(8, 1, "3")
        .n(9, 5, e.sequencia)
        .t(14, 1, "P")
        .b(15, 1)
        .t(16, 2, e.movimento)
        .n(18, 6, "12345")
        .n(24, 6, "100001")
        .z(30, 11)
        .t(41, 17, "14000000000000123")
        .t(58, 1, "1")
        .t(59, 1, "1")
        .t(60, 1, "2")
        .t(61, 1, e.emissao)
        .t(62, 1, "0")
        .t(63, 15, e.seu)
        .t(78, 8, e.vencimento)
        .n(86, 15, 10000)
        .z(101, 5)
        .t(106, 1, "0")
        .t(107, 2, "02")
        .t(109, 1, "N")
        .t(110, 8, "01122026")
        .t(118, 1, "3")
        .z(119, 8)
        .z(127, 15)
        .t(142, 1, e.codDesc)
        .t(143, 8, e.dataDesc)
        .n(151, 15, e.desconto)
        .z(166, 15)
        .n(181, 15, e.abatimento)
        .t(196, 25, e.seu)
        .t(221, 1, e.protesto)
        .n(222, 2, e.prazoProtesto)
        .t(224, 1, e.baixa)
        .n(225, 3, e.prazoBaixa)
        .t(228, 2, "09")
        .z(230, 10)
        .b(240, 1)
        .linha();
}

// An accepted instruction, with what is typed and how the title is stored beforehand, and the
// segment P it must produce.
struct CasoRemessa {
    const char *nome;
    Instrucao instrucao;
    std::function<void(FichaInstrucao &)> digita;
    SegmentoPInstrucao p;
    std::function<void(titulos::Titulo &)> titulo = {};
};

const std::vector<CasoRemessa> &CasosRemessa()
{
    using I = Instrucao;
    static const std::vector<CasoRemessa> casos = {
        {"02 pedido de baixa", I::PedidoBaixa, {}, {"02"}},
        {"04 abatimento",
         I::ConcessaoAbatimento,
         [](FichaInstrucao &f) { f.abatimento = "99,99"; },
         {.movimento = "04", .abatimento = 9999}},
        {"05 cancelamento de abatimento",
         I::CancelamentoAbatimento,
         {},
         {.movimento = "05", .abatimento = 1500},
         [](titulos::Titulo &t) { t.valorAbat = Centavos(1500); }},
        {"06 vencimento e desconto novos",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             f.novoVencimento = "20/01/2027";
             f.novoDesconto[0] = "10/01/2027";
         },
         {.movimento = "06", .vencimento = "20012027", .dataDesc = "10012027"}},
        {"06 título à vista: o vencimento novo sai como data",
         I::AlteracaoVencimento,
         [](FichaInstrucao &f) {
             f.novoVencimento = "20/01/2027";
             f.novoDesconto[0] = "10/01/2027";
         },
         {.movimento = "06", .vencimento = "20012027", .dataDesc = "10012027"},
         [](titulos::Titulo &t) {
             t.opcVcto = titulos::kAVista;
             t.dtVcto = QDate();
         }},
        {"07 desconto",
         I::ConcessaoDesconto,
         [](FichaInstrucao &f) {
             f.valorDesconto = {"10,00", "", ""};
             f.dataDesconto = {"15/12/2026", "__/__/____", "__/__/____"};
         },
         {.movimento = "07", .dataDesc = "15122026", .desconto = 1000}},
        {"08 cancelamento de desconto", I::CancelamentoDesconto, {}, {"08"}},
        {"09 devolução para protesto",
         I::DevolucaoParaProtesto,
         [](FichaInstrucao &f) { f.prazoProtesto = "05"; },
         {.movimento = "09", .protesto = "1", .prazoProtesto = 5, .baixa = "2", .prazoBaixa = 0}},
        {"10 protesto para devolução",
         I::ProtestoParaDevolucao,
         [](FichaInstrucao &f) { f.prazoDevolucao = "30"; },
         {.movimento = "10", .prazoBaixa = 30},
         [](titulos::Titulo &t) {
             t.protesto = true;
             t.pzProtDev = 5;
         }},
        {"31 outros dados", I::OutrosDados, {}, {.movimento = "31", .emissao = "4"}},
    };
    return casos;
}

// The title chosen in the list (seu número, nosso número and modality as the
// list shows them) and the stored A1 of Confirmado as `titulo` leaves it.
struct CasoAbertura {
    const char *nome;
    QString seu;
    // The defaults are the nosso número and modality under which the list shows the stored A1, so
    // "pode" takes all of them.
    QString nosso = QStringLiteral("000000000000123");
    QString modalidade = QStringLiteral("Registrada");
    std::function<void(titulos::Titulo &)> titulo = {};
    QString recusa = {}; // "" when the window opens
};

const std::vector<CasoAbertura> &CasosAbertura()
{
    using T = titulos::Titulo;
    const QString n = QStringLiteral("000000000000123"), r = QStringLiteral("Registrada");
    const QString aguardando = QStringLiteral("Título aguardando confirmação de remessa. Não pode ser movimentado!");
    const QString naoRegistrada = QStringLiteral("Título não é de cobrança registrada. Não pode ser movimentado!");
    // Static, built once; n, r and the messages are read only on that first call.
    static const std::vector<CasoAbertura> casos = {
        {"sem seu número", "", n, r, {}, "Não existe título selecionado para movimentação."},
        {"não encontrado", "ZZ", n, r, {}, "Título não encontrado na base do sistema."},
        {"nosso curto", "A1", "0", r, {}, aguardando},
        {"padrão antigo",
         "A1",
         "123456789012345678-9",
         r,
         {},
         "O título não pode ser movimentado! Possui cadastramento antigo."},
        {"sem registro na lista", "A1", n, "Sem Registro", {}, naoRegistrada},
        {"outro nosso número", "A1", "000000000000999", r, {}, "Título não encontrado na base de dados do sistema."},
        {"carteira 1", "A1", n, r, [](T &t) { t.tpCart = titulos::kSemRegistro; }, naoRegistrada},
        {"liquidado", "A1", n, r, [](T &t) { t.codRet = titulos::kCodRetLiquidado; },
         "Título já Baixado ou Liquidado. Não pode ser movimentado!"},
        {"remetido", "A1", n, r, [](T &t) { t.flagRem = true; }, aguardando},
        {"não aberto", "A1", n, r, [](T &t) { t.flagRet = false; }, aguardando},
        {"pode", "A1"},
    };
    return casos;
}

// The case of that name.
const CasoRemessa &CasoRemessaChamado(const char *nome)
{
    // A search by exact name. A name that does not match stops the whole run through qFatal
    // instead of testing the wrong case.
    for (const CasoRemessa &c : CasosRemessa())
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    qFatal("no remittance case named %s", nome);
}

// The segments P of the cedente's next remittance, which must hold `titulos`
// titles; a line that says what failed otherwise.
QStringList SegmentosPDaRemessa(SeqCedente seq, int titulos)
{
    // Prepares the next remittance and then generates it with empty options. Either step failing
    // gives a one-line marker, so the comparison fails and shows why.
    const auto preparada = remessa::PreparaRemessa(seq);
    const remessa::ContextoRemessa *ctx = preparada.resultado();
    if (!ctx)
        return {QStringLiteral("<remessa não preparada>")};
    const auto gerada = remessa::GeraRemessa(*ctx, {});
    // A failed generation counts as zero titles.
    const qint64 enviados = gerada.resultado() ? gerada.resultado()->titulos : 0;
    if (enviados != titulos)
        return {QStringLiteral("<remessa: %1 títulos; %2>").arg(enviados).arg(TextoDoFim(gerada))};
    QStringList segmentosP;
    // A segment P has 'P' at index 13, which is column 14 in the layout's 1-based count, where
    // LinhaP writes it.
    for (const QString &linha : LinhasDoArquivo(ctx->arquivo))
        if (linha.size() > 14 && linha.at(13) == u'P')
            segmentosP << linha;
    return segmentosP;
}

// Counts the main base's activity rows of type "53", the ones the instructions write.
int Atividades53()
{
    return dados::escalar(dados::principal(),
                          QStringLiteral("SELECT COUNT(*) FROM tbatividades WHERE NUATIVIDADE = '53'"))
        .toInt();
}

} // namespace

class TstInstrucaoBanco : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // Rebuilt before every test function and data row by init; reset after each by cleanup.
    std::unique_ptr<Base> base;

    // Dereferences the read at once, so callers use it only for titles they have stored.
    titulos::Titulo le(const QString &seu) { return *titulos::RepositorioTitulos().le(base->seq(), seu); }
    // Stores title `seu` of Confirmado, then what `mais` changes.
    void guardaConfirmado(const QString &seu, const std::function<void(titulos::Titulo &)> &mais)
    {
        // Confirmado runs first and mais second, so the case's changes override the common fields.
        base->titulo(seu, Centavos(10000), [&](titulos::Titulo &t) {
            Confirmado(t);
            if (mais)
                mais(t);
        });
    }

private slots:
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    }
    void cleanup()
    {
        // The base goes first, then the environment it writes into.
        base.reset();
        amb.reset();
    }

    void regras_data() { LinhasDosCasos(Casos()); }
    // Checks the rules alone, on an in-memory title: nothing is stored and nothing is executed.
    void regras()
    {
        QFETCH(int, i);
        const Caso &c = Casos()[size_t(i)];
        titulos::Titulo t = TituloConfirmado();
        if (c.titulo)
            c.titulo(t);
        FichaInstrucao f;
        f.instrucao = c.instrucao;
        if (c.digita)
            c.digita(f);
        const auto r = manutencao::RegrasInstrucao(t, f, kHoje);
        // An accepted case compares empty strings on both lines, so it must produce neither a
        // refusal nor a warning.
        QCOMPARE(r.recusa ? r.recusa->mensagem : QString(), c.recusa);
        QCOMPARE(r.recusa ? r.recusa->aviso : QString(), c.aviso);
        using Padroes = CaixasPreenchidas<manutencao::CampoInstrucao>;
        const Padroes padroes = c.desconto2Zerado
                                    ? Padroes{{manutencao::CampoInstrucao::ValorDesconto2, QStringLiteral("0,00")}}
                                    : Padroes{};
        QCOMPARE(r.padroes, padroes);
        if (!c.recusa.isEmpty())
            return;
        AlteracaoInstrucao esperada;
        esperada.codigo = manutencao::CodigoInstrucao(c.instrucao);
        // The expected alteration is the instruction's code plus grava's fields. Compared whole,
        // any field set beyond those fails the case.
        c.grava(esperada);
        QCOMPARE(r.alteracao, esperada);
    }

    // Every accepted case, written over a stored title: the instruction's code
    // and columns, printed, neither remitted nor open; nosso número, state,
    // issuer digit and the rest as they were; one activity row "53", no text.
    void gravaCadaInstrucao_data()
    {
        // Only the rows with no refusal; the indexes still point into the full case list.
        LinhasDosCasos(Casos(), [](const Caso &c) { return c.recusa.isEmpty(); });
    }
    void gravaCadaInstrucao()
    {
        QFETCH(int, i);
        const Caso &c = Casos()[size_t(i)];
        guardaConfirmado(QStringLiteral("A1"), c.titulo);
        // Read back after storage, so `antes` holds the stored values, not the in-memory
        // TituloConfirmado.
        const titulos::Titulo antes = le(QStringLiteral("A1"));
        FichaInstrucao f;
        f.instrucao = c.instrucao;
        if (c.digita)
            c.digita(f);
        const auto r = manutencao::RegrasInstrucao(antes, f, kHoje);
        QVERIFY(!r.recusa);
        const auto e = manutencao::ExecutaInstrucao(antes, r.alteracao);
        QVERIFY(e.foiFeito());
        QCOMPARE(e.avisos(), QList<Aviso>{Aviso::informacao(QStringLiteral("Título movimentado com sucesso"))});
        const titulos::Titulo depois = le(QStringLiteral("A1"));
        // The title read back must equal `antes` with the alteration laid over it, so any column
        // written beyond the alteration fails here.
        QCOMPARE(depois, Depois(antes, r.alteracao));
        QCOMPARE(depois.codRet, titulos::kCodRetEntradaConfirmada);
        QCOMPARE(depois.codRem, manutencao::CodigoInstrucao(c.instrucao));
        QCOMPARE(Atividades53(), 1);
        // With exactly one row in the table, this reads that row's text, which must be empty.
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT OBATIVIDADE FROM tbatividades")).toString(),
                 QString());
    }

    // The window captured the title; another workstation deleted it before the
    // confirmation: nothing written, no activity row.
    void tituloExcluidoNoMeioTempo()
    {
        base->titulo(QStringLiteral("A1"), Centavos(10000), Confirmado);
        const titulos::Titulo capturado = le(QStringLiteral("A1"));
        // The title is deleted after capture; the captured copy still looks open and executable.
        QVERIFY(titulos::RepositorioTitulos().exclui(base->seq(), QStringLiteral("A1")));
        AlteracaoInstrucao a;
        a.codigo = QStringLiteral("02");
        const auto e = manutencao::ExecutaInstrucao(capturado, a);
        QVERIFY(e.recusa());
        QCOMPARE(e.recusa()->campo, manutencao::CampoInstrucao::Titulo);
        QCOMPARE(e.recusa()->icone, Icone::Exclamacao);
        QCOMPARE(Atividades53(), 0);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos")).toInt(), 0);
    }

    // ... or a remittance sent it meanwhile, or the bank liquidated it: the
    // conditions are repeated in the statement, the title stays as it is.
    void tituloQueDeixouDeEstarAberto_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        // Each row changes a different column of the stored title after capture; the lambda below
        // maps each column name to its field.
        QTest::newRow("remetido") << "btituFlagRem" << QVariant(1);
        QTest::newRow("não aberto") << "btituFlagRet" << QVariant(0);
        QTest::newRow("liquidado") << "stituCodRet" << QVariant("06");
    }
    void tituloQueDeixouDeEstarAberto()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        base->titulo(QStringLiteral("A1"), Centavos(10000), Confirmado);
        const titulos::Titulo capturado = le(QStringLiteral("A1"));
        base->alteraTituloInteiro(QStringLiteral("A1"), [&](titulos::Titulo &t) {
            if (coluna == QLatin1String("btituFlagRem"))
                t.flagRem = valor.toBool();
            else if (coluna == QLatin1String("btituFlagRet"))
                t.flagRet = valor.toBool();
            else
                t.codRet = valor.toString();
        });
        const titulos::Titulo mudado = le(QStringLiteral("A1"));
        AlteracaoInstrucao a;
        a.codigo = QStringLiteral("04");
        a.abatimento = Centavos(100);
        // The captured copy would pass, so the refusal has to come from the state stored now. The
        // stored title must match `mudado` exactly.
        QVERIFY(manutencao::ExecutaInstrucao(capturado, a).recusa());
        QCOMPARE(le(QStringLiteral("A1")), mudado);
        QCOMPARE(Atividades53(), 0);
    }

    // The activity row is written once the instruction is committed: a log
    // that refuses it leaves the instruction stored, and a warning says so.
    void logRecusadoInstrucaoMantida()
    {
        base->titulo(QStringLiteral("A1"), Centavos(10000), Confirmado);
        const titulos::Titulo antes = le(QStringLiteral("A1"));
        // Without the activity table, the log write fails after the instruction has already been
        // committed.
        dados::exec(dados::principal(), QStringLiteral("DROP TABLE tbatividades"));
        AlteracaoInstrucao a;
        a.codigo = QStringLiteral("02");
        const auto e = manutencao::ExecutaInstrucao(antes, a);
        QVERIFY(e.foiFeito());
        // The first warning announces the success; the second says that the instruction was stored
        // and that the log failed, with the database's error text.
        QCOMPARE(e.avisos().size(), 2);
        QCOMPARE(e.avisos()[0], Aviso::informacao(QStringLiteral("Título movimentado com sucesso")));
        QCOMPARE(e.avisos()[1].icone, Icone::Exclamacao);
        QCOMPARE(
            e.avisos()[1].texto,
            QStringLiteral("A instrução 02 do título A1 foi gravada. Não repita a operação.\rO registro de atividades "
                           "ficou sem a linha desta operação: o banco de usuários (bdprincipal.mdb) não "
                           "pôde ser gravado (no such table: tbatividades)."));
        QCOMPARE(le(QStringLiteral("A1")), Depois(antes, a));
    }

    // The title window's checks before the window opens, in their order.
    void abertura_data() { LinhasDosCasos(CasosAbertura()); }
    void abertura()
    {
        QFETCH(int, i);
        const CasoAbertura &c = CasosAbertura()[size_t(i)];
        guardaConfirmado(QStringLiteral("A1"), c.titulo);
        // An empty seu número skips the read. "ZZ" is read and comes back as nullopt.
        const auto titulo = c.seu.isEmpty() ? std::nullopt : titulos::RepositorioTitulos().le(base->seq(), c.seu);
        const auto aberta = manutencao::AberturaInstrucao({c.seu, c.nosso, c.modalidade}, titulo);
        QCOMPARE(aberta.recusa() ? aberta.recusa()->mensagem : QString(), c.recusa);
        // Every refusal uses the information icon. An opening returns the title, whose seu número
        // may be padded, hence the trimmed().
        if (const auto *r = aberta.recusa())
            QCOMPARE(r->icone, Icone::Informacao);
        else
            QCOMPARE(aberta.resultado()->seuNumero.trimmed(), c.seu);
    }

    // Each of the nine instructions, confirmed on a title open at the bank, goes
    // out in the next remittance: segment P carries its movement and the fields
    // it changed, the others as stored.
    void remessaDeCadaInstrucao_data() { LinhasDosCasos(CasosRemessa()); }
    void remessaDeCadaInstrucao()
    {
        QFETCH(int, i);
        const CasoRemessa &c = CasosRemessa()[size_t(i)];
        // QVERIFY inside confirma returns only from confirma, so the test checks for a failure
        // before going on to the remittance.
        confirma(c, QStringLiteral("A1"));
        if (QTest::currentTestFailed())
            return;
        // The remittance must hold exactly one title and one segment P, equal to the composed
        // line.
        QCOMPARE(SegmentosPDaRemessa(base->seq(), 1), QStringList{LinhaP(c.p)});
    }

    // Two instructions in one remittance: each title its segment P, numbered
    // in the lot after the other's P and Q, and both remitted again, waiting
    // for the bank's answer.
    void remessaEnviaAsInstrucoes()
    {
        // The names must match the CasosRemessa entries exactly, or the run stops.
        const CasoRemessa &vencimento = CasoRemessaChamado("06 título à vista: o vencimento novo sai como data");
        const CasoRemessa &abatimento = CasoRemessaChamado("04 abatimento");
        confirma(vencimento, QStringLiteral("A1"));
        confirma(abatimento, QStringLiteral("A2"));
        if (QTest::currentTestFailed())
            return;
        // A copy of the abatement's expected line, moved to sequence 3 after A1's P and Q, and
        // naming A2.
        SegmentoPInstrucao segundo = abatimento.p;
        segundo.sequencia = 3;
        segundo.seu = "A2";
        QCOMPARE(SegmentosPDaRemessa(base->seq(), 2), (QStringList{LinhaP(vencimento.p), LinhaP(segundo)}));
        // After generation, both titles are flagged remitted again, waiting for the bank's answer.
        QVERIFY(le(QStringLiteral("A1")).flagRem);
        QVERIFY(le(QStringLiteral("A2")).flagRem);
    }

private:
    // Title `seu` of Confirmado as the case leaves it, with the case's
    // instruction typed, passed and confirmed.
    void confirma(const CasoRemessa &c, const QString &seu)
    {
        // Stores the title, reads it back and passes the stored copy to the rules and to the
        // execution, as the window would.
        guardaConfirmado(seu, c.titulo);
        const titulos::Titulo t = le(seu);
        FichaInstrucao f;
        f.instrucao = c.instrucao;
        if (c.digita)
            c.digita(f);
        const auto r = manutencao::RegrasInstrucao(t, f, kHoje);
        // On a refusal, the failure shows the refusal's message.
        QVERIFY2(!r.recusa, qPrintable(r.recusa ? r.recusa->mensagem : QString()));
        QVERIFY(manutencao::ExecutaInstrucao(t, r.alteracao).foiFeito());
    }
};

QTEST_GUILESS_MAIN(TstInstrucaoBanco)
#include "tst_instrucaobanco.moc"
