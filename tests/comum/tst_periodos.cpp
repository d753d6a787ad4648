// The period checks of the windows that choose by dates (and numbers): for each
// window, what the clerk typed, the boxes shown in order (the notice of a date
// too old, then the message) and the box the focus goes to. Each check is given
// today, 13/12/2026, so a date on or before 13/12/2006 is too old.
#include "comum/Intervalo.h"
#include "comum/Sistema.h"
#include "impressao/TitulosImpressao.h"
#include "manutencao/ConsultasTitulos.h"
#include "manutencao/LimpezaTitulos.h"
#include "manutencao/RelatorioTitulos.h"
#include "manutencao/RelatoriosCarteira.h"
#include "remessa/EscolhaLiberacao.h"
#include "remessa/GeracaoRemessa.h"
#include "retorno/ExclusaoRemRet.h"
#include "retorno/Extrato.h"
#include "sistema/RegistroAtividades.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Every check below that judges a floor is handed this day as an argument, so the cases hold
// whatever the clock says. initTestCase sets the clock to a day in 2031, and a check that read the
// clock would move the floor and break the "antiga" rows.
const QDate kHoje(2026, 12, 13);
// The text of an untouched date box, underscores standing for every digit; rows use it where the
// clerk left a date blank, as opposed to "" or spaces.
const char *const kVazia = "__/__/____";
const char *const kAntiga = "A data deve ser superior a 13/12/2006!";

// The window whose check a case runs.
enum class Janela {
    Liberacao,       // release of remittances: dates and/or numbers
    Exclusao,        // deletion of remittances and returns: kinds, dates and/or numbers
    Vencimento,      // cash flow and portfolio summary
    Atividades,      // activity log
    Extrato,         // return statement
    Remessa,         // remittance generation, the dates compared
    RemessaSemOrdem, // ... the dates not compared
    Consulta,        // title lookup
    RelatorioVenc,   // title report of due dates
    RelatorioPag,    // ... of payment dates
    Impressao,       // printing by date
    ImpressaoTodos,  // printing without the date criterion
    Limite,          // purge of old titles: one date
};

// One row of kCasos. The trailing fields default, so a row that should pass names only its window
// and dates, as {"lib data antiga aceita", J::Liberacao, "01/01/1900", "01/12/2026"} does. An
// empty mostra means the check must pass.
struct Caso {
    const char *nome;
    Janela janela;
    // The first date box; for Janela::Limite it is the only date read.
    const char *inicial;
    // Left "" by windows with a single date box.
    const char *final = "";
    // Read only by the Liberacao and Exclusao checks, which take numbers as well as dates.
    const char *numeroInicial = "";
    const char *numeroFinal = "";
    // The boxes shown ("" for none), joined by " | ", and the box focused.
    const char *mostra = "";
    // Names as avalia produces them: a CampoSelecao through nome(), a period field through
    // nomeDoPeriodo(), or "inicial", "final" and "limite". Compared only when mostra is not empty.
    const char *foco = "";
    // Inverted into the first flag of the deletion check's input, so the default false means a
    // kind is ticked.
    bool semTipo = false; // deletion: neither remittance nor return ticked
};

// What a check gives, in the terms of the table.
struct Exibido {
    QStringList mostra;
    QString foco;
};

// The notice goes first and only when present, then the message always. A date that is too old and
// also refused shows two boxes, e.g. aviso "A data deve ser superior a 13/12/2006!" and mensagem
// "Data inválida." join in casos() to "A data deve ser superior a 13/12/2006! | Data inválida.".
Exibido desfecho(const QString &aviso, const QString &mensagem, const QString &foco)
{
    Exibido d;
    if (!aviso.isEmpty())
        d.mostra << aviso;
    d.mostra << mensagem;
    d.foco = foco;
    return d;
}

// Maps the field of the release and deletion refusals to the focus strings of the table. The empty
// return after the switch is reached only by a value outside the listed enumerators.
QString nome(CampoSelecao c)
{
    using C = CampoSelecao;
    switch (c) {
    case C::Tipo: return QStringLiteral("tipo");
    case C::DataInicial: return QStringLiteral("dataInicial");
    case C::DataFinal: return QStringLiteral("dataFinal");
    case C::NumeroInicial: return QStringLiteral("numeroInicial");
    case C::NumeroFinal: return QStringLiteral("numeroFinal");
    case C::Nenhum: return QStringLiteral("nenhum");
    }
    return {};
}

// Inicial/Final/Nenhum of the period enums.
template <typename C>
QString nomeDoPeriodo(C c)
{
    if (c == C::Inicial)
        return QStringLiteral("inicial");
    if (c == C::Final)
        return QStringLiteral("final");
    return QStringLiteral("nenhum");
}

// Converts the row's UTF-8 texts, runs the check of the row's window, and turns its refusal, if
// any, into the boxes shown and the focus. Each window's check has its own input and refusal type,
// so each branch maps its own field enum onto the table's focus names.
Exibido avalia(const Caso &c)
{
    const QString a = QString::fromUtf8(c.inicial), b = QString::fromUtf8(c.final);
    const QString ni = QString::fromUtf8(c.numeroInicial), nf = QString::fromUtf8(c.numeroFinal);
    switch (c.janela) {
    case Janela::Liberacao:
        // The release check takes the two dates, then the two numbers, and no day. Its only floor
        // is the year 1900, as "lib 1899" and "lib data antiga aceita" show. It gives no notice,
        // so desfecho gets an empty one.
        if (const auto f = remessa::ValidaCriterios({a, b, ni, nf}))
            return desfecho({}, f->mensagem, nome(f->campo));
        return {};
    case Janela::Exclusao:
        // The second flag is false in every row here. The dates and numbers follow the two flags
        // in the same order as for release.
        if (const auto f = retorno::ValidaSelecaoRemRet({!c.semTipo, false, a, b, ni, nf}))
            return desfecho({}, f->mensagem, nome(f->campo));
        return {};
    case Janela::Vencimento:
        if (const auto f = manutencao::ValidaPeriodoVencimento(a, b, kHoje))
            return desfecho(f->aviso, f->mensagem, nomeDoPeriodo(f->campo));
        return {};
    case Janela::Atividades:
        if (const auto f = sistema::ValidaPeriodo(a, b, kHoje))
            return desfecho(f->aviso, f->mensagem, nomeDoPeriodo(f->campo));
        return {};
    case Janela::Extrato:
        if (const auto f = retorno::ValidaPeriodo(a, b, kHoje))
            return desfecho(f->aviso, f->mensagem, nomeDoPeriodo(f->campo));
        return {};
    case Janela::Remessa:
    case Janela::RemessaSemOrdem: {
        // The last argument is true only for Janela::Remessa. RemessaSemOrdem therefore lets
        // inverted dates through, while an unreadable date is still refused, as "rem ruim sem
        // comparar" expects. The result holds an optional refusal rather than being one.
        const remessa::Intervalo i = remessa::ValidaIntervalo(a, b, kHoje, c.janela == Janela::Remessa);
        if (!i.recusa)
            return {};
        return desfecho(i.recusa->aviso, i.recusa->mensagem, nomeDoPeriodo(i.recusa->campo));
    }
    case Janela::Consulta:
        // Only VencimentoInicial focuses "inicial"; any other field of the refusal is reported as
        // "final".
        if (const auto r = manutencao::ValidaPeriodoConsulta(a, b, kHoje))
            return desfecho(r->aviso, r->mensagem,
                            r->campo == manutencao::CampoConsulta::VencimentoInicial ? QStringLiteral("inicial")
                                                                                     : QStringLiteral("final"));
        return {};
    case Janela::RelatorioVenc:
    case Janela::RelatorioPag: {
        // The report's state picks the wording: Pagos yields the "de Pagamento" messages and
        // Aberto the "de Vencimento" ones, as the RelatorioPag and RelatorioVenc rows show.
        manutencao::CriteriosRelatorio cr;
        cr.estado =
            c.janela == Janela::RelatorioPag ? manutencao::EstadoRelatorio::Pagos : manutencao::EstadoRelatorio::Aberto;
        cr.dataInicial = a;
        cr.dataFinal = b;
        if (const auto r = manutencao::ValidaCriterios(cr, kHoje))
            return desfecho(r->aviso, r->mensagem,
                            r->campo == manutencao::CampoRelatorio::DataInicial ? QStringLiteral("inicial")
                                                                                : QStringLiteral("final"));
        return {};
    }
    case Janela::Impressao:
    case Janela::ImpressaoTodos: {
        impressao::CriteriosImpressao ci;
        // Cedente 1 is set only to fill the criteria; no base is opened here, and the test reads
        // nothing but the refusal carried by the built query.
        ci.seqCedente = SeqCedente(1);
        ci.criterio = c.janela == Janela::Impressao ? impressao::CriteriosImpressao::Criterio::Data
                                                    : impressao::CriteriosImpressao::Criterio::Todos;
        ci.tipoData = impressao::CriteriosImpressao::TipoData::Vencimento;
        ci.dataInicial = a;
        ci.dataFinal = b;
        // The refusal travels inside the query that MontaQuery builds; recusa() gives a pointer
        // that is null when the query was accepted.
        const impressao::ConsultaImpressao q = impressao::MontaQuery(ci, kHoje);
        const auto *recusa = q.recusa();
        if (!recusa)
            return {};
        return desfecho(recusa->aviso, recusa->mensagem,
                        recusa->campo == impressao::CampoImpressao::DataInicial ? QStringLiteral("inicial")
                                                                                : QStringLiteral("final"));
    }
    case Janela::Limite:
        // A single date with a fixed focus. Today and later days pass, as the "lim hoje" and "lim
        // amanhã" rows show; only the floor and unreadable dates are refused.
        if (const auto r = manutencao::ValidaLimite(a, kHoje))
            return desfecho(r->aviso, r->mensagem, QStringLiteral("limite"));
        return {};
    }
    // Reached only by a value outside the enumerators, which no row uses.
    return {};
}

using J = Janela;
// casos() picks a row by the index i that casos_data provides, so each test row is a position in
// this vector.
const std::vector<Caso> kCasos = {
    // ---- release: dates and/or numbers; a date is dd/mm/yyyy from 1900, no floor
    {"lib nada", J::Liberacao, kVazia, kVazia, "", "", "Preencher campos Data e/ou Número de Remessa.", "dataInicial"},
    {"lib brancos", J::Liberacao, "  /  /    ", "", " ", "", "Preencher campos Data e/ou Número de Remessa.",
     "dataInicial"},
    {"lib só data inicial", J::Liberacao, "01/12/2026", kVazia, "", "", "Data Final deve ser preenchida.", "dataFinal"},
    {"lib só data final", J::Liberacao, kVazia, "01/12/2026", "", "", "Data Inicial deve ser preenchida.",
     "dataInicial"},
    {"lib só número inicial", J::Liberacao, kVazia, kVazia, "1", "", "Número de Remessa Final deve ser preenchido.",
     "numeroFinal"},
    {"lib só número final", J::Liberacao, kVazia, kVazia, "", "1", "Número de Remessa Inicial deve ser preenchido.",
     "numeroInicial"},
    {"lib números faltam antes da data ruim", J::Liberacao, "99/99/9999", "01/12/2026", "5", "",
     "Número de Remessa Final deve ser preenchido.", "numeroFinal"},
    {"lib data incompleta", J::Liberacao, "01/1_/____", "01/12/2026", "", "", "Data inválida.", "dataInicial"},
    {"lib 1899", J::Liberacao, "31/12/1899", "01/12/2026", "", "", "Data inválida.", "dataInicial"},
    {"lib 31/02 final", J::Liberacao, "01/12/2026", "31/02/2026", "", "", "Data inválida.", "dataFinal"},
    {"lib data antiga aceita", J::Liberacao, "01/01/1900", "01/12/2026"},
    {"lib data com brancos", J::Liberacao, " 01/12/2026 ", "01/12/2026"},
    {"lib datas invertidas", J::Liberacao, "02/12/2026", "01/12/2026", "", "",
     "Data Final deve ser igual ou maior que Data Inicial.", "dataFinal"},
    {"lib data ruim antes do número ruim", J::Liberacao, "01/13/2026", "01/12/2026", "x", "1", "Data inválida.",
     "dataInicial"},
    {"lib número inicial inválido", J::Liberacao, kVazia, kVazia, "1a", "12", "Número Inicial inválido.",
     "numeroInicial"},
    {"lib número final inválido", J::Liberacao, kVazia, kVazia, "5", "-6", "Número Final inválido.", "numeroFinal"},
    {"lib números com brancos", J::Liberacao, kVazia, kVazia, " 12 ", "12"},
    {"lib números invertidos", J::Liberacao, kVazia, kVazia, "5", "4",
     "Número de Remessa Final deve ser igual ou maior ao Número de Remessa Inicial.", "numeroFinal"},
    {"lib números iguais", J::Liberacao, kVazia, kVazia, "000005", "5"},
    {"lib datas e números", J::Liberacao, "01/12/2026", "01/12/2026", "1", "9"},

    // ---- deletion: the kinds first; the box as shown, ten characters
    {"exc sem tipo", J::Exclusao, kVazia, kVazia, "", "", "Selecione uma opção de consulta.", "tipo", true},
    {"exc nada", J::Exclusao, kVazia, kVazia, "", "", "Preencher campos Data e/ou Número.", "dataInicial"},
    {"exc só data inicial", J::Exclusao, "01/12/2026", kVazia, "", "", "Data Final deve ser preenchida.", "dataFinal"},
    {"exc só data final", J::Exclusao, kVazia, "01/12/2026", "", "", "Data Inicial deve ser preenchida.",
     "dataInicial"},
    {"exc só número inicial", J::Exclusao, kVazia, kVazia, "12", "", "Número Final deve ser preenchido.",
     "numeroFinal"},
    {"exc só número final", J::Exclusao, kVazia, kVazia, "", "12", "Número Inicial deve ser preenchido.",
     "numeroInicial"},
    {"exc branco conta como número", J::Exclusao, kVazia, kVazia, " ", "", "Número Final deve ser preenchido.",
     "numeroFinal"},
    {"exc 1899", J::Exclusao, "01/01/1899", "01/01/2026", "", "", "Data inválida.", "dataInicial"},
    {"exc 31/02", J::Exclusao, "31/02/2024", "01/01/2026", "", "", "Data inválida.", "dataInicial"},
    {"exc final ruim", J::Exclusao, "01/12/2026", "01/13/2026", "", "", "Data inválida.", "dataFinal"},
    {"exc data com branco", J::Exclusao, " 01/12/2026", "01/12/2026", "", "", "Data inválida.", "dataInicial"},
    {"exc data antiga aceita", J::Exclusao, "01/01/1900", "01/12/2026"},
    {"exc datas invertidas", J::Exclusao, "02/12/2026", "01/12/2026", "", "",
     "Data Final deve ser igual ou maior que Data Inicial.", "dataFinal"},
    {"exc número com branco", J::Exclusao, kVazia, kVazia, " 12", "12", "Número Inicial inválido.", "numeroInicial"},
    {"exc número final inválido", J::Exclusao, kVazia, kVazia, "12", "1.2", "Número Final inválido.", "numeroFinal"},
    {"exc números invertidos", J::Exclusao, kVazia, kVazia, "13", "000012",
     "Número Final deve ser igual ou maior ao Número Inicial.", "numeroFinal"},
    {"exc iguais", J::Exclusao, "01/12/2026", "01/12/2026", "000012", "12"},

    // ---- due-date period of the portfolio reports: both dates always
    {"venc vazia", J::Vencimento, kVazia, "01/12/2026", "", "", "Data inicial do período inválida!", "inicial"},
    {"venc antiga", J::Vencimento, "13/12/2006", "01/12/2026", "", "",
     "A data deve ser superior a 13/12/2006! | Data inicial do período inválida!", "inicial"},
    {"venc um dia depois do piso", J::Vencimento, "14/12/2006", "14/12/2006"},
    {"venc sem dois dígitos", J::Vencimento, "1/12/2026", "01/12/2026", "", "", "Data inicial do período inválida!",
     "inicial"},
    {"venc final ruim", J::Vencimento, "01/12/2026", "31/11/2026", "", "", "Data final do período inválida!", "final"},
    {"venc final antiga", J::Vencimento, "01/12/2026", "01/01/2000", "", "",
     "A data deve ser superior a 13/12/2006! | Data final do período inválida!", "final"},
    {"venc invertidas", J::Vencimento, "02/12/2026", "01/12/2026", "", "",
     "Data final deve ser igual ou superior a inicial.", "nenhum"},
    {"venc com brancos", J::Vencimento, " 01/12/2026 ", "01/12/2026"},
    {"venc futuro", J::Vencimento, "01/12/2026", "31/12/2030"},

    // ---- activity log
    {"ativ vazia", J::Atividades, kVazia, "01/12/2026", "", "", "Data inválida.", "inicial"},
    {"ativ antiga", J::Atividades, "01/01/2006", "01/12/2026", "", "",
     "A data deve ser superior a 13/12/2006! | Data inválida.", "inicial"},
    {"ativ final ruim", J::Atividades, "01/12/2026", "00/12/2026", "", "", "Data inválida.", "final"},
    {"ativ final vazia", J::Atividades, "01/12/2026", kVazia, "", "", "Data inválida.", "final"},
    {"ativ invertidas", J::Atividades, "13/12/2026", "12/12/2026", "", "",
     "Data final deve ser igual ou superior a inicial.", "nenhum"},
    {"ativ um dia", J::Atividades, "13/12/2026", "13/12/2026"},

    // ---- return statement: both dates required
    {"ext sem inicial", J::Extrato, kVazia, kVazia, "", "", "Obrigatório digitar a data inicial.", "inicial"},
    {"ext sem final", J::Extrato, "01/12/2026", kVazia, "", "", "Obrigatório digitar a data final.", "final"},
    {"ext inicial ruim", J::Extrato, "32/12/2026", "01/12/2026", "", "", "Data inicial inválida.", "inicial"},
    {"ext inicial incompleta", J::Extrato, "1_/12/2026", "01/12/2026", "", "", "Data inicial inválida.", "inicial"},
    {"ext inicial antiga", J::Extrato, "10/10/2000", "01/12/2026", "", "",
     "A data deve ser superior a 13/12/2006! | Data inicial inválida.", "inicial"},
    {"ext final ruim", J::Extrato, "01/12/2026", "01/13/2026", "", "", "Data final inválida.", "final"},
    {"ext invertidas", J::Extrato, "02/12/2026", "01/12/2026", "", "",
     "Data inicial não pode ser maior que a data final.", "final"},
    {"ext iguais", J::Extrato, "01/12/2026", "01/12/2026"},

    // ---- remittance generation: an interval only when both dates hold digits
    {"rem vazio", J::Remessa, kVazia, kVazia},
    {"rem só inicial", J::Remessa, "31/02/2026", kVazia},
    {"rem só final", J::Remessa, kVazia, "31/02/2026"},
    {"rem inicial ruim", J::Remessa, "31/02/2026", "20/12/2026", "", "", "Data Inicial inválida!", "inicial"},
    {"rem final ruim", J::Remessa, "01/12/2026", "32/12/2026", "", "", "Data Final inválida!", "final"},
    {"rem antiga", J::Remessa, "01/12/2006", "20/12/2026", "", "",
     "A data deve ser superior a 13/12/2006! | Data Inicial inválida!", "inicial"},
    {"rem invertidas", J::Remessa, "21/12/2026", "20/12/2026", "", "", "Data inicial maior que a data final!",
     "inicial"},
    {"rem iguais", J::Remessa, "20/12/2026", "20/12/2026"},
    {"rem invertidas sem comparar", J::RemessaSemOrdem, "21/12/2026", "20/12/2026"},
    {"rem ruim sem comparar", J::RemessaSemOrdem, "21/12/2026", "20/20/2026", "", "", "Data Final inválida!", "final"},

    // ---- title lookup: the period when either box holds digits
    {"cons vazio", J::Consulta, kVazia, kVazia},
    {"cons só inicial", J::Consulta, "01/12/2026", kVazia, "", "", "Data final inválida.", "final"},
    {"cons só final", J::Consulta, kVazia, "01/12/2026", "", "", "Data Inicial inválida.", "inicial"},
    {"cons antiga", J::Consulta, "12/12/2006", "10/12/2026", "", "",
     "A data deve ser superior a 13/12/2006! | Data Inicial inválida.", "inicial"},
    {"cons invertidas", J::Consulta, "11/12/2026", "10/12/2026", "", "",
     "Data final deve ser superior ou igual a inicial.", "final"},
    {"cons iguais", J::Consulta, "10/12/2026", "10/12/2026"},

    // ---- title report: each date when typed; both typed: their order
    {"rel vazio", J::RelatorioVenc, kVazia, kVazia},
    {"rel só inicial", J::RelatorioVenc, "01/12/2026", kVazia},
    {"rel só final ruim", J::RelatorioVenc, kVazia, "31/04/2026", "", "", "A data final de Vencimento é inválida!",
     "final"},
    {"rel inicial ruim", J::RelatorioVenc, "31/04/2026", "01/05/2026", "", "",
     "A data inicial de Vencimento é inválida!", "inicial"},
    {"rel inicial antiga", J::RelatorioVenc, "01/01/1990", kVazia, "", "",
     "A data deve ser superior a 13/12/2006! | A data inicial de Vencimento é inválida!", "inicial"},
    {"rel invertidas", J::RelatorioVenc, "02/05/2026", "01/05/2026", "", "",
     "A data inicial deve ser inferior a data final de vencimento!", "inicial"},
    {"rel iguais", J::RelatorioVenc, "01/05/2026", "01/05/2026"},
    {"rel pag inicial ruim", J::RelatorioPag, "00/05/2026", kVazia, "", "", "A data inicial de Pagamento é inválida!",
     "inicial"},
    {"rel pag final ruim", J::RelatorioPag, "01/05/2026", "1/05/2026", "", "", "A data final de Pagamento é inválida!",
     "final"},
    {"rel pag invertidas", J::RelatorioPag, "02/05/2026", "01/05/2026", "", "",
     "A data inicial deve ser inferior a data final do pagamento!", "inicial"},

    // ---- printing by date: each date when typed; both typed: their order
    {"imp vazio", J::Impressao, kVazia, kVazia},
    {"imp só final", J::Impressao, kVazia, "01/12/2026"},
    {"imp inicial ruim", J::Impressao, "31/06/2026", kVazia, "", "", "A data inicial é inválida!", "inicial"},
    {"imp final ruim", J::Impressao, "01/06/2026", "31/06/2026", "", "", "A data final é inválida!", "final"},
    {"imp final antiga", J::Impressao, kVazia, "13/12/2006", "", "",
     "A data deve ser superior a 13/12/2006! | A data final é inválida!", "final"},
    {"imp invertidas", J::Impressao, "02/06/2026", "01/06/2026", "", "",
     "A data inicial deve ser inferior a data final!", "inicial"},
    {"imp iguais", J::Impressao, "01/06/2026", "01/06/2026"},
    {"imp outro critério", J::ImpressaoTodos, "31/06/2026", "99/99/9999"},

    // ---- purge limit: one date, after today too
    {"lim vazia", J::Limite, kVazia, "", "", "", "Data limite para exclusão inválida!", "limite"},
    {"lim antiga", J::Limite, "13/12/2006", "", "", "",
     "A data deve ser superior a 13/12/2006! | Data limite para exclusão inválida!", "limite"},
    {"lim amanhã", J::Limite, "14/12/2026"},
    {"lim hoje", J::Limite, "13/12/2026"},
};

// The interval rule itself, on numbers: a blank end (b), an unreadable one with
// its notice (x) or a value.
Ponta<int> ponta(const char *t)
{
    // Only the first character decides the kind of end. "b" is blank, an empty Ponta. "x1" is an
    // unreadable box carrying the notice "aviso de x1", the whole text appended. Any other text is
    // a value read by toInt, e.g. "5" gives 5 with no notice.
    if (*t == 'b')
        return {};
    if (*t == 'x')
        return {CaixaLida<int>::de(false, std::nullopt), QStringLiteral("aviso de %1").arg(QLatin1String(t))};
    return {CaixaLida<int>::lida(QByteArray(t).toInt()), {}};
}
// regra is the number of the refusal RecusaIntervalo gives, or 0 when it passes. Since the falas
// in regra() number from 7: 7 is the start box, 8 the end box and 9 the order.
struct CasoRegra {
    const char *nome;
    const char *inicial, *final;
    bool livre;        // a blank end bounds nothing
    bool semOrdem;     // the window does not compare the ends
    int regra;         // 0: passes
    const char *aviso; // of the refusal
};
// The order of rules shows in the rows. "as duas ilegíveis" refuses the start first (7). "livre:
// ilegível ainda recusada" shows that Livre excuses only a blank end, not an unreadable one.
const std::vector<CasoRegra> kRegras = {
    {"inicial ilegível", "x1", "5", false, false, 7, "aviso de x1"},
    {"final ilegível", "1", "x2", false, false, 8, "aviso de x2"},
    {"as duas ilegíveis: a inicial", "x1", "x2", false, false, 7, "aviso de x1"},
    {"inicial em branco recusada", "b", "5", false, false, 7, ""},
    {"final em branco recusada", "5", "b", false, false, 8, ""},
    {"invertidas", "6", "5", false, false, 9, ""},
    {"iguais", "5", "5", false, false, 0, ""},
    {"invertidas sem ordem", "6", "5", false, true, 0, ""},
    {"livre: em branco passa", "b", "5", true, false, 0, ""},
    {"livre: as duas em branco", "b", "b", true, false, 0, ""},
    {"livre: ilegível ainda recusada", "b", "x2", true, false, 8, "aviso de x2"},
};

} // namespace

// Two table-driven tests. casos runs each window's check on typed texts, and regra runs the shared
// interval rule on numbers built by ponta().
class TstPeriodos : public QObject {
    Q_OBJECT
private slots:
    // The clock shows another day: the checks judge against the day they are given.
    void initTestCase() { setRelogio(QDateTime(QDate(2031, 6, 1), QTime(10, 0))); }
    // Hands setRelogio an empty date-time once all tests have run, after the clock set to 2031 in
    // initTestCase.
    void cleanupTestCase() { setRelogio({}); }

    // LinhasDosCasos makes one row per entry of kCasos with the int column i that casos() fetches.
    void casos_data() { LinhasDosCasos(kCasos); }
    void casos()
    {
        QFETCH(int, i);
        const Caso &c = kCasos[i];
        // The boxes are compared as one " | "-joined string, so both their order and their count
        // matter.
        const Exibido d = avalia(c);
        const QString mostra = QString::fromUtf8(c.mostra);
        QCOMPARE(d.mostra.join(QStringLiteral(" | ")), mostra);
        // When nothing should be shown, the focus must be the null string of a passing check,
        // whatever the row's foco says.
        QCOMPARE(d.foco, mostra.isEmpty() ? QString() : QString::fromUtf8(c.foco));
    }

    // Numbered from the window's first rule; each refusal points at its own box.
    void regra_data() { LinhasDosCasos(kRegras); }
    void regra()
    {
        QFETCH(int, i);
        const CasoRegra &c = kRegras[i];
        enum class Caixa { Nenhuma, De, Ate, Ordem };
        // Pairs each box with a message, for the start, the end and the order. The order message
        // is left empty when semOrdem is set, and "invertidas sem ordem" then passes with 6 before
        // 5. The 7 is the number the first rule takes, and the icon is expected back on every
        // refusal.
        const FalasIntervalo<Caixa> falas{Caixa::De,
                                          QStringLiteral("de"),
                                          Caixa::Ate,
                                          QStringLiteral("até"),
                                          Caixa::Ordem,
                                          c.semOrdem ? QString() : QStringLiteral("ordem"),
                                          7,
                                          Icone::Exclamacao};
        // Livre lets a blank end bound nothing, and Recusada refuses it with the rule of its box.
        // Either way an unreadable end is refused.
        const auto r = RecusaIntervalo(ponta(c.inicial), ponta(c.final), falas,
                                       c.livre ? PontaEmBranco::Livre : PontaEmBranco::Recusada);
        // A missing refusal counts as rule 0, so passing rows compare 0 with 0 and stop here.
        QCOMPARE(r ? r->regra : 0, c.regra);
        if (!r)
            return;
        const Caixa caixas[] = {Caixa::De, Caixa::Ate, Caixa::Ordem};
        const QString mensagens[] = {QStringLiteral("de"), QStringLiteral("até"), QStringLiteral("ordem")};
        // Only refused rows get here, so c.regra - 7 is 0, 1 or 2. Rule 8, for example, indexes
        // Caixa::Ate and the message "até".
        QCOMPARE(r->campo, caixas[c.regra - 7]);
        QCOMPARE(r->mensagem, mensagens[c.regra - 7]);
        // Only unreadable ends bring a notice. Blank ends and the order refusal carry an empty
        // one, as the rows with "" show.
        QCOMPARE(r->aviso, QString::fromUtf8(c.aviso));
        QCOMPARE(r->icone, Icone::Exclamacao);
    }
};

// Builds a main that runs the slots above without a GUI application, since no window is opened.
QTEST_GUILESS_MAIN(TstPeriodos)
#include "tst_periodos.moc"
