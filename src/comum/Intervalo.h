#pragma once
// Two boxes that bound a choice, from ... to ... (dates, numbers), and the one
// ladder that judges them: the initial end readable, the final end readable,
// the initial not after the final. Each window reads its boxes its own way
// (what counts as blank, what as a value) and words its own refusals; the
// order of the checks is this one.
//
//     const Ponta<QDate> de = PontaData(caixaDe, hoje), ate = PontaData(caixaAte, hoje);
//     if (auto r = RecusaIntervalo(de, ate, falas)) { show r->aviso, r->mensagem; focus r->campo }
//     ... LeData(caixaDe), LeData(caixaAte)
#include "comum/CaixaLida.h"
#include "comum/Desfecho.h"
#include "comum/Recusa.h"

#include <QDate>
#include <QString>
#include <optional>

namespace praxo::inline comum {

// One end as read: blank, unreadable or read, and the notice its reader gives
// with an unreadable one ("" for none; a date too old says which dates are
// accepted).
template <typename T>
struct Ponta {
    CaixaLida<T> caixa;
    QString aviso;
    bool lida() const { return caixa.estado == CaixaLida<T>::Estado::Lida; }
};

// A date box as the date check reads it (comum/Validacao.h ValidaData): blank
// when it holds no digit; read when it is dd/mm/yyyy (blanks around allowed)
// after the day 240 months before `hoje`; otherwise unreadable, with the date
// check's notice.
Ponta<QDate> PontaData(const QString &texto, const QDate &hoje);

// The boxes of a period of two dates, for the windows that have no other box
// to point at. Nenhum: the focus stays where it is.
enum class CampoPeriodo { Nenhum, Inicial, Final };

// How a window words the refusals of one interval: the box and the message of
// each end that cannot be read and of an initial end after the final one (an
// empty `invertido`: the order is not checked), the rule number of the first
// of the three (the others follow) and the icon.
template <typename Campo>
struct FalasIntervalo {
    Campo campoInicial{};
    QString inicialInvalida;
    Campo campoFinal{};
    QString finalInvalida;
    Campo campoInvertido{};
    QString invertido;
    int regra = 1;
    Icone icone = Icone::Informacao;
};

// What a blank end means to a window.
enum class PontaEmBranco {
    Recusada, // refused as unreadable
    Livre,    // no bound on that side: it is not checked, nor is the order
};

// The first refusal of the ladder, nullopt when the interval passes.
template <typename T, typename Campo>
std::optional<Recusa<Campo>> RecusaIntervalo(const Ponta<T> &inicial, const Ponta<T> &final,
                                             const FalasIntervalo<Campo> &falas,
                                             PontaEmBranco emBranco = PontaEmBranco::Recusada)
{
    const auto confere = [emBranco](const Ponta<T> &p) {
        return p.lida() || (emBranco == PontaEmBranco::Livre && p.caixa.emBranco());
    };
    if (!confere(inicial))
        return Recusa<Campo>{falas.regra, falas.inicialInvalida, falas.campoInicial, falas.icone, inicial.aviso};
    if (!confere(final))
        return Recusa<Campo>{falas.regra + 1, falas.finalInvalida, falas.campoFinal, falas.icone, final.aviso};
    if (!falas.invertido.isEmpty() && inicial.lida() && final.lida() && final.caixa.valor < inicial.caixa.valor)
        return Recusa<Campo>{falas.regra + 2, falas.invertido, falas.campoInvertido, falas.icone, QString()};
    return std::nullopt;
}

// ---- a choice of stored files by dates and/or numbers ----------------------------------------
// Either pair of boxes may be left blank, not both, and not one box of a pair;
// then each pair is an interval (no bound where blank). The window reads its
// boxes; the rule numbers 2 to 11 are these checks in order (1 is left to the
// window's own check before them).
// `Nenhum`: a refusal that sends the focus nowhere (nothing found).
enum class CampoSelecao { Tipo, DataInicial, DataFinal, NumeroInicial, NumeroFinal, Nenhum };
struct SelecaoDatasNumeros {
    Ponta<QDate> dataInicial, dataFinal;
    Ponta<qint64> numeroInicial, numeroFinal;
};
// `numero`: how the window names its numbers in the messages ("Número",
// "Número de Remessa"). A date that cannot be read is "Data inválida.".
std::optional<Recusa<CampoSelecao>> RecusaSelecao(const SelecaoDatasNumeros &s, const QString &numero);

// A choice that passed, met by nothing stored: "Não foram encontrados
// registros para esta seleção.", information icon, the focus left where it is.
constexpr int kRegraSelecaoVazia = 13;
Recusa<CampoSelecao> RecusaSelecaoVazia();
// Whether a selection's criteria passed (what it found, or nothing stored):
// the window's list is emptied then, whatever the selection found.
template <typename D>
bool SelecaoPassou(const D &desfecho)
{
    return desfecho.resultado() || (desfecho.recusa() && desfecho.recusa()->regra == kRegraSelecaoVazia);
}

// One box left (its text as read): a date box with a digit that names no day
// ("Data Inicial inválida." / "Data Final inválida."), a number box not blank
// and not of digits ("Número Inicial inválido." / "Número Final inválido."),
// refused with the information icon and the focus back on the box.
Desfecho<Feito, CampoSelecao> ConfereCaixaSelecao(CampoSelecao campo, const QString &texto);

} // namespace praxo::inline comum
