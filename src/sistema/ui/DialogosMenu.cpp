/*
 * Turns three menu rules into plain yes/no answers: each runs its rule through Conduz and reports
 * whether that gave a value.
 */
#include "sistema/ui/DialogosMenu.h"

#include "comum/ui/Conduz.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"

namespace praxo::sistema::ui {

bool PermitidoAoPerfil(const QString &nomeMenu)
{
    return Conduz([&](const Respostas &) { return PermissaoDoPerfil(sessao().administrador(), nomeMenu); }).has_value();
}

bool PedeCodigoAcesso(const QString &prompt)
{
    QString resposta;
    do {
        // The default answer is one blank, so an untouched answer asks again; an emptied box
        // leaves the loop and goes to the rule.
        resposta = InputBox(prompt, kTituloAplicacao, QStringLiteral(" "));
    } while (resposta == QLatin1String(" "));
    return Conduz([&](const Respostas &) { return ConfereCodigoAcesso(resposta); }).has_value();
}

bool ClipLimpezaExiste()
{
    return Conduz([](const Respostas &) { return VerificaClipLimpeza(); }).has_value();
}

} // namespace praxo::sistema::ui
