#pragma once
// What a register's rules give back, and how they ask.
//
// A register is saved in three steps: the window's texts are read into typed
// values, pure rules judge those values, and the caller writes. The rules open
// no window: they return the first refusal, or a question to confirm. The
// caller asks it and runs the rules again with the answer; rules are pure, so
// the second run reaches the same question and goes past it:
//     Respostas respostas;
//     for (;;) {
//         const auto r = RegrasDoCadastro(ficha, fatos, respostas);
//         if (!r.pergunta) { ... r.recusa or saved ... break; }
//         respostas.responde(*r.pergunta, ui.pergunta(r.pergunta->texto));
//     }
// A refusal names its field by the register's own enum; the window maps that
// enum to its widgets (one switch), so a renamed widget fails to compile.
#include "comum/Icone.h" // Icone

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace praxo::inline comum {

// The first rule that refused: its number in the register's ladder, the text
// the user sees ("" when the user answered No to a question: nothing more is
// shown), the field the focus goes to, a notice shown before it ("" for
// none; a date too far in the past says which dates are accepted), and the
// title of its box ("": the program's own).
template <typename Campo>
struct Recusa {
    int regra = 0;
    QString mensagem;
    Campo campo{};
    Icone icone = Icone::Exclamacao;
    QString aviso;
    QString titulo = {};
};

// What a register's read step gives back: the typed values, or the refusal of
// a box it cannot take (a pasted control character, say).
template <typename Ficha, typename Campo>
struct Leitura {
    Ficha ficha;
    std::optional<Recusa<Campo>> recusa;
};

// The boxes a register's rules filled in (a blank box that takes its stored
// form, a default, a value the rules turned round), in their order: the field
// and what its box shows from then on. The rules list them in the ficha, also
// when a later rule refuses; the window puts them into its boxes in one step
// (MostraPadroes, comum/ui/Conduz.h) before it shows the outcome.
template <typename Campo>
using CaixasPreenchidas = QList<std::pair<Campo, QString>>;

// A question the rules need answered before they go on (Yes/No). `campo`:
// where the focus goes when the answer is No. `chave`: what the answer is kept
// under when one run asks the same text about several rows ("": the text).
// `icone` and `padrao`: the box's icon and the button Enter presses.
template <typename Campo>
struct Pergunta {
    QString texto;
    Campo campo{};
    QString chave = {};
    Icone icone = Icone::Pergunta;
    BotaoPadrao padrao = BotaoPadrao::Sim;
};

// The answers given so far in one save, by question text (or key).
class Respostas {
public:
    // The answer to that question, nullopt when it was not asked yet.
    std::optional<bool> resposta(const QString &textoOuChave) const
    {
        const auto i = m_respostas.constFind(textoOuChave);
        return i == m_respostas.cend() ? std::nullopt : std::optional<bool>(*i);
    }
    template <typename Campo>
    void responde(const Pergunta<Campo> &pergunta, bool sim)
    {
        m_respostas.insert(pergunta.chave.isEmpty() ? pergunta.texto : pergunta.chave, sim);
    }

private:
    QHash<QString, bool> m_respostas;
};

// A rule's verdict: nothing (go on), a refusal, or a question still to ask.
template <typename Campo>
struct Veredito {
    std::optional<Recusa<Campo>> recusa;
    std::optional<Pergunta<Campo>> pergunta;
    bool segue() const { return !recusa && !pergunta; }
    static Veredito ok() { return {}; }
    static Veredito recusada(int regra, const QString &mensagem, Campo campo = Campo{})
    {
        Veredito v;
        v.recusa = Recusa<Campo>{regra, mensagem, campo, Icone::Exclamacao, QString()};
        return v;
    }
    // A question that rule `regra` asks: answered Yes it passes, answered No it
    // refuses without a message, with the focus on `campo`.
    static Veredito confirma(const Respostas &respostas, int regra, const QString &texto, Campo campo)
    {
        const std::optional<bool> sim = respostas.resposta(texto);
        Veredito v;
        if (!sim)
            v.pergunta = Pergunta<Campo>{texto, campo, QString()};
        else if (!*sim)
            v.recusa = Recusa<Campo>{regra, QString(), campo, Icone::Exclamacao, QString()};
        return v;
    }
};

} // namespace praxo::inline comum
