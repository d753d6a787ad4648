#pragma once
// The standard error boxes of the windows, and the guard of an event handler.
#include "comum/Erro.h"

#include <exception>

namespace praxo::inline comum::inline ui {

// The standard error box of the windows' error handlers. In it and in the two
// boxes below, a message of its own (a file that could not be written, the
// database held by another workstation past the wait: comum::MensagemPropria)
// is shown alone, with the exclamation icon.
void TrataErro(double numero, const QString &descricao);
void TrataErro(const Erro &erro);
// "Erro não previsto! ..." box of the validations.
void ErroNaoPrevisto(double numero, const QString &descricao);
// "Erro! Favor contactar..." box of the key filters and the channel/form look-ups.
void ErroCentralAtendimento(double numero, const QString &descricao);
void ErroCentralAtendimento(const Erro &erro);

// The activity row of work already committed and told to the clerk. A log that
// refuses it (busy, full) does not undo that work: a warning says `feito` (what
// was kept) and why the row was not written, and the window goes on with what
// follows the save (clearing its boxes, refreshing its lists).
void AtividadeDepois(const QString &codigo, const QString &texto, const QString &feito);

// Runs an event handler's body. An Erro or any other exception is shown in the
// standard error box and false is returned.
template <typename F>
bool Protegido(F &&corpo)
{
    try {
        corpo();
        return true;
    } catch (const Erro &e) {
        ui::TrataErro(e);
    } catch (const std::exception &e) {
        ui::TrataErro(0, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace praxo::inline comum::inline ui
