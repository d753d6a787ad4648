#pragma once
// The one seam through which the windows talk to the user in message and
// input boxes. Windows call the free functions below; the real implementation
// shows QMessageBox/QInputDialog (DialogosPadrao), tests install a scripted one.
// The core never shows a box: it returns its outcome and the window shows it.
#include "comum/Icone.h"

#include <QString>
#include <memory>
#include <optional>

namespace praxo::inline comum::inline ui {

class MsgBoxSeam {
public:
    virtual ~MsgBoxSeam() = default;
    virtual void mostra(Icone icone, const QString &texto, const QString &titulo) = 0;
    // Yes/No question with its icon and its default button; true for Yes.
    virtual bool pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao) = 0;
    // Input box; std::nullopt when cancelled.
    virtual std::optional<QString> entrada(const QString &prompt, const QString &titulo, const QString &padrao,
                                           bool senha) = 0;
};

// Installs the seam used from now on (nullptr restores the default one).
void setMsgBoxSeam(std::shared_ptr<MsgBoxSeam> seam);
// The default seam: the window layer installs the real boxes at start-up
// (InstalaDialogosPadrao); without it, texts go to the error stream.
void setMsgBoxPadrao(std::shared_ptr<MsgBoxSeam> seam);
MsgBoxSeam &msgBoxSeam();

void MsgInfo(const QString &texto, const QString &titulo = kTituloAplicacao);
void MsgExclamacao(const QString &texto, const QString &titulo = kTituloAplicacao);
void MsgCritico(const QString &texto, const QString &titulo = kTituloAplicacao);
void MsgSemIcone(const QString &texto, const QString &titulo = kTituloAplicacao);
bool MsgSimNao(const QString &texto, const QString &titulo = kTituloAplicacao);
// A Yes/No question shown with the exclamation icon.
bool MsgSimNaoAviso(const QString &texto, const QString &titulo = kTituloAplicacao);
// A Yes/No question with any icon and either default button.
bool MsgPergunta(const QString &texto, Icone icone, BotaoPadrao padrao, const QString &titulo = kTituloAplicacao);
// A refusal is shown by Mostra(Recusa) or Conduz (comum/ui/Conduz.h), with its own icon.
// Input box: the text typed, or "" when cancelled (as the user sees it).
QString InputBox(const QString &prompt, const QString &titulo = kTituloAplicacao, const QString &padrao = QString(),
                 bool senha = false);

} // namespace praxo::inline comum::inline ui
