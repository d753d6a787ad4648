#pragma once
// How a window runs a run (comum/Desfecho.h) and shows its outcome: the one
// way, for every window.
#include "comum/Desfecho.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/MsgBox.h"

#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace praxo::inline comum::inline ui {

// A notice in a message box with its own icon and title.
void Mostra(const Aviso &aviso);

// A refusal: its notice first, when it has one (a date too old says which
// dates are accepted: the shared date check's box, under the program's title),
// then its message with the refusal's own icon and title. A refusal without a
// message (a question answered No) shows nothing.
template <typename Campo>
void Mostra(const Recusa<Campo> &recusa)
{
    if (!recusa.aviso.isEmpty())
        ui::Mostra(Aviso::informacao(recusa.aviso));
    if (!recusa.mensagem.isEmpty())
        ui::Mostra(Aviso{recusa.mensagem, recusa.icone, {}, recusa.titulo});
}

// A box a register's rules filled in takes its text: a line edit or an
// editable combo shows it; an option button is selected (its text is not
// read). nullptr (a field without a box) is passed over.
void Preenche(QWidget *caixa, const QString &texto);

// The boxes the rules filled in (the ficha's `padroes`), each put into the
// widget the window's one switch `campo` gives for its field.
template <typename Campo, typename Caixa>
void MostraPadroes(const CaixasPreenchidas<Campo> &padroes, Caixa &&campo)
{
    for (const auto &[c, texto] : padroes)
        ui::Preenche(campo(c), texto);
}

namespace detalhe {
struct SemFoco {
    template <typename Campo>
    void operator()(Campo) const
    {
    }
};
struct AvisoEmCaixa {
    void operator()(const Aviso &a) const { ui::Mostra(a); }
};
} // namespace detalhe

// Runs `executa` (a callable taking the answers so far, `const Respostas &`,
// and giving a Desfecho) until it asks nothing more:
//  - its notices are shown in order, each once (a run asked again gives again,
//    first, the notices it gave before its question), through `mostra`, which
//    shows a plain box unless the window has a way of its own for a notice;
//  - its questions are asked (Yes/No) and the run goes again with the answers;
//  - its refusal is shown with its own icon and its field handed to `foca`;
//  - its failure is shown in the standard error box.
// Gives back what was done, or nullopt. An Erro thrown by the run is shown in
// the standard error box too (the run's last line of defence, as `Protegido`).
template <typename Executa, typename Foca = detalhe::SemFoco, typename MostraAviso = detalhe::AvisoEmCaixa>
auto Conduz(Executa &&executa, Foca &&foca = {}, MostraAviso &&mostra = {})
    -> std::optional<typename std::invoke_result_t<Executa &, const Respostas &>::TipoResultado>
{
    using D = std::invoke_result_t<Executa &, const Respostas &>;
    Respostas respostas;
    qsizetype vistos = 0;
    for (;;) {
        std::optional<D> d;
        if (!Protegido([&] { d.emplace(executa(respostas)); }))
            return std::nullopt;
        for (qsizetype i = vistos; i < d->avisos().size(); ++i)
            mostra(d->avisos()[i]);
        vistos = std::max(vistos, d->avisos().size());
        const auto perguntas = d->perguntas();
        if (!perguntas.isEmpty()) {
            for (const auto &p : perguntas)
                respostas.responde(p, MsgPergunta(p.texto, p.icone, p.padrao));
            continue;
        }
        if (const auto *r = d->recusa()) {
            ui::Mostra(*r);
            foca(r->campo);
            return std::nullopt;
        }
        if (const Erro *e = d->falha()) {
            ui::TrataErro(*e);
            return std::nullopt;
        }
        return std::move(*d->resultado());
    }
}

} // namespace praxo::inline comum::inline ui
