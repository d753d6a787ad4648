#include "sistema/ui/DialogosMenu.h"

#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"

namespace praxo::sistema::ui {

bool PermitidoAoPerfil(const QString &nomeMenu)
{
    if (sessao().administrador())
        return true;
    const QString recusa = MensagemPerfilOperador(nomeMenu);
    if (recusa.isEmpty())
        return true;
    MsgInfo(recusa);
    return false;
}

bool PedeCodigoAcesso(const QString &prompt)
{
    QString resposta;
    do {
        resposta = InputBox(prompt, kTituloAplicacao, QStringLiteral(" "));
    } while (resposta == QLatin1String(" "));
    switch (ConfereCodigoAcesso(resposta)) {
    case CodigoAcesso::Vazio: return false;
    case CodigoAcesso::Invalido: MsgInfo(QStringLiteral("Senha inválida.")); return false;
    case CodigoAcesso::Aceito: break;
    }
    return true;
}

bool ClipLimpezaExiste()
{
    if (ExisteClipLimpeza())
        return true;
    MsgInfo(kMsgSemClipLimpeza);
    return false;
}

} // namespace praxo::sistema::ui
