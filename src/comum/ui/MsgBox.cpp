/*
 * Routes every message, question and input box through one replaceable seam object. Two
 * function-local pointers hold the default seam and the seam in use; the one in use starts as the
 * default. All the Msg functions and InputBox call through the seam in use. Both setters turn a
 * null pointer into a working seam, so msgBoxSeam never dereferences null.
 */
#include "comum/ui/MsgBox.h"

#include <cstdio>

namespace praxo::inline comum::inline ui {
namespace {

// Without a window layer (batch tools) nothing can be shown: the text goes to
// the error stream and every question is answered No.
class SemJanelas final : public MsgBoxSeam {
public:
    void mostra(Icone, const QString &texto, const QString &titulo) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    }
    bool pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao) override
    {
        mostra(icone, texto, titulo);
        // No one can answer, so each question counts as No, and its text still goes to the error
        // stream.
        return false;
    }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
};

std::shared_ptr<MsgBoxSeam> &padrao()
{
    static std::shared_ptr<MsgBoxSeam> seam = std::make_shared<SemJanelas>();
    return seam;
}

std::shared_ptr<MsgBoxSeam> &current()
{
    // Initialised from padrao on first use, so both pointers start on the same SemJanelas.
    static std::shared_ptr<MsgBoxSeam> seam = padrao();
    return seam;
}

} // namespace

void setMsgBoxPadrao(std::shared_ptr<MsgBoxSeam> seam)
{
    // If the seam in use was the default, it follows the new default; a seam installed with
    // setMsgBoxSeam stays in use.
    const bool eraPadrao = current() == padrao();
    padrao() = seam ? std::move(seam) : std::make_shared<SemJanelas>();
    if (eraPadrao)
        current() = padrao();
}

void setMsgBoxSeam(std::shared_ptr<MsgBoxSeam> seam) { current() = seam ? std::move(seam) : padrao(); }

MsgBoxSeam &msgBoxSeam() { return *current(); }

void MsgInfo(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Informacao, texto, titulo); }
void MsgExclamacao(const QString &texto, const QString &titulo)
{
    msgBoxSeam().mostra(Icone::Exclamacao, texto, titulo);
}
void MsgCritico(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Critico, texto, titulo); }
void MsgSemIcone(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Nenhum, texto, titulo); }
bool MsgSimNao(const QString &texto, const QString &titulo)
{
    return msgBoxSeam().pergunta(texto, titulo, Icone::Pergunta, BotaoPadrao::Sim);
}
bool MsgSimNaoAviso(const QString &texto, const QString &titulo)
{
    return msgBoxSeam().pergunta(texto, titulo, Icone::Exclamacao, BotaoPadrao::Sim);
}
bool MsgPergunta(const QString &texto, Icone icone, BotaoPadrao padrao, const QString &titulo)
{
    return msgBoxSeam().pergunta(texto, titulo, icone, padrao);
}

QString InputBox(const QString &prompt, const QString &titulo, const QString &padrao, bool senha)
{
    // A cancelled box and an empty entry both give "".
    return msgBoxSeam().entrada(prompt, titulo, padrao, senha).value_or(QString());
}

} // namespace praxo::inline comum::inline ui
