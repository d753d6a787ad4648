#pragma once
// What every run gives back, whatever it does (a save, a file, a batch):
//  - done, with what it did;
//  - refused: the first rule that refused, nothing written;
//  - questions still to answer: nothing written; run it again with the answers;
//  - failed: the database or the disk failed; what was kept, if anything, is
//    in the failure's text (a batch undoes itself, so as a rule nothing is);
// and, whatever the end, the notices it gave on its way, in order (and the
// boxes it filled in, when its window takes them back that way).
//
// A run opens no window and asks nothing: the window runs it through
// `Conduz` (comum/ui/Conduz.h), which shows the notices, asks the questions and
// runs it again with the answers, shows the refusal or the failure, and hands
// back what was done:
//     const auto feito = Conduz([&](const Respostas &r) { return GravaCoisa(ficha, r); },
//                               [this](Campo c) { foca(c); });
//     if (feito) ... // clear the boxes, refresh the list
// Work committed before a lesser failure (the activity row, a kept copy) is
// done: the lesser failure is a notice with the exclamation icon that says what
// was kept.
#include "comum/Erro.h"
#include "comum/Icone.h"
#include "comum/Recusa.h"

#include <QList>
#include <QString>
#include <utility>
#include <variant>

namespace praxo::inline comum {

// A notice a run gives on its way, shown in order in a message box with its
// icon. `tipo` names a notice that the window shows its own way (the title
// window's alert about discounts on pre-printed boletos); "" is a plain box.
// `titulo`: the box's title ("": the program's own).
struct Aviso {
    QString texto;
    Icone icone = Icone::Informacao;
    QString tipo;
    QString titulo = {};

    static Aviso informacao(const QString &texto) { return {texto, Icone::Informacao, {}}; }
    static Aviso exclamacao(const QString &texto) { return {texto, Icone::Exclamacao, {}}; }
    static Aviso critico(const QString &texto) { return {texto, Icone::Critico, {}}; }
    bool operator==(const Aviso &) const = default;
};

// The notice of a failure that stopped a run, in the box `texto` words
// (TextoTrataErro, the standard one; TextoErroNaoPrevisto...): a message of its
// own (a lock past its wait, a file not written) alone with the exclamation
// icon, any other in that box with the critical icon.
inline Aviso AvisoDoErro(const Erro &e, QString (*texto)(double, const QString &) = TextoTrataErro)
{
    return {texto(e.numero(), e.descricao()), IconeDaFalha(e), {}};
}

// The `tipo` of a notice that is one line of a batch's log (a title whose work
// failed, a title without the data to delete): the window gathers such lines
// into its message window.
inline const QString kAvisoLinhaLog = QStringLiteral("log");

// The field of a run whose refusals and questions name no box.
enum class SemCampo { Nenhum };

// Nothing to hand back but that the run was done.
struct Feito {};

template <typename Resultado = Feito, typename Campo = SemCampo>
class Desfecho {
public:
    using TipoResultado = Resultado;
    using TipoCampo = Campo;

    static Desfecho feito(Resultado r = {}, QList<Aviso> avisos = {})
    {
        return Desfecho(std::in_place_index<0>, std::move(r), std::move(avisos));
    }
    static Desfecho recusado(Recusa<Campo> r, QList<Aviso> avisos = {})
    {
        return Desfecho(std::in_place_index<1>, std::move(r), std::move(avisos));
    }
    // A refusal named by its message and field (rule 0: a run's own check).
    static Desfecho recusado(const QString &mensagem, Campo campo = Campo{}, Icone icone = Icone::Exclamacao)
    {
        return recusado(Recusa<Campo>{0, mensagem, campo, icone, QString()});
    }
    static Desfecho perguntando(QList<Pergunta<Campo>> perguntas, QList<Aviso> avisos = {})
    {
        return Desfecho(std::in_place_index<2>, std::move(perguntas), std::move(avisos));
    }
    static Desfecho perguntando(Pergunta<Campo> pergunta, QList<Aviso> avisos = {})
    {
        return perguntando(QList<Pergunta<Campo>>{std::move(pergunta)}, std::move(avisos));
    }
    static Desfecho falhou(Erro erro, QList<Aviso> avisos = {})
    {
        return Desfecho(std::in_place_index<3>, std::move(erro), std::move(avisos));
    }
    // A rule's verdict that does not go on: its refusal or its question.
    static Desfecho doVeredito(const Veredito<Campo> &v, QList<Aviso> avisos = {})
    {
        if (v.pergunta)
            return perguntando(*v.pergunta, std::move(avisos));
        return recusado(*v.recusa, std::move(avisos));
    }

    // What was done, or nullptr when the run ended otherwise.
    const Resultado *resultado() const { return std::get_if<0>(&m_fim); }
    Resultado *resultado() { return std::get_if<0>(&m_fim); }
    const Recusa<Campo> *recusa() const { return std::get_if<1>(&m_fim); }
    // The questions to answer (empty when none).
    QList<Pergunta<Campo>> perguntas() const
    {
        const auto *p = std::get_if<2>(&m_fim);
        return p ? *p : QList<Pergunta<Campo>>{};
    }
    const Erro *falha() const { return std::get_if<3>(&m_fim); }
    bool foiFeito() const { return m_fim.index() == 0; }

    const QList<Aviso> &avisos() const { return m_avisos; }
    Desfecho &avisa(Aviso a)
    {
        m_avisos.append(std::move(a));
        return *this;
    }

    // The boxes the run filled in, whatever its end (a refused title still
    // shows what its rules completed): the window puts them into its boxes
    // (MostraPadroes) before it shows the outcome. None with a question.
    const CaixasPreenchidas<Campo> &padroes() const { return m_padroes; }
    Desfecho &preenche(CaixasPreenchidas<Campo> padroes)
    {
        m_padroes = std::move(padroes);
        return *this;
    }

    // The same end with another result type: a refusal, a question or a
    // failure passes through unchanged, a done run's result goes through `f`.
    template <typename F>
    auto transforma(F &&f) const -> Desfecho<decltype(f(std::declval<const Resultado &>())), Campo>
    {
        using Outro = Desfecho<decltype(f(std::declval<const Resultado &>())), Campo>;
        if (const Resultado *r = resultado())
            return Outro::feito(f(*r), m_avisos).preenche(m_padroes);
        if (const Recusa<Campo> *r = recusa())
            return Outro::recusado(*r, m_avisos).preenche(m_padroes);
        if (const Erro *e = falha())
            return Outro::falhou(*e, m_avisos).preenche(m_padroes);
        return Outro::perguntando(perguntas(), m_avisos);
    }

private:
    template <std::size_t I, typename T>
    Desfecho(std::in_place_index_t<I> i, T &&fim, QList<Aviso> avisos)
        : m_fim(i, std::forward<T>(fim)), m_avisos(std::move(avisos))
    {
    }

    std::variant<Resultado, Recusa<Campo>, QList<Pergunta<Campo>>, Erro> m_fim;
    QList<Aviso> m_avisos;
    CaixasPreenchidas<Campo> m_padroes;
};

} // namespace praxo::inline comum
