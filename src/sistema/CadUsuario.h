#pragma once
// The rules of the users window without the window: adding and altering a
// user, deleting one and the logged-in user's own password. Each goes in three
// steps: the facts the rules need are read from the base, pure rules judge
// the typed values and return the first refusal or a question
// (comum/Recusa.h), and the run writes (comum/Desfecho.h). Nothing here shows
// anything: the window runs them through Conduz.
//
// The users and the activity log share one file (bdprincipal.mdb): each change
// is written with its activity row in one transaction of it
// (dados::GravaComAtividadeNoPrincipal), both kept or neither. A file held by
// another workstation past the wait, or one this user may only read, refuses
// the whole change, nothing written, with the exclamation icon: what was not
// done, the file and what to do ("O usuário MARIA não foi incluído: o banco de
// usuários (bdprincipal.mdb) está em uso por outra estação e não foi liberado a
// tempo. Aguarde alguns instantes e tente novamente.", "… não pode ser gravado,
// porque o arquivo ou a sua pasta só permitem leitura. Peça ao administrador do
// sistema que permita a gravação nesse arquivo e na sua pasta.").
#include "comum/Desfecho.h"
#include "comum/Recusa.h"

#include <QString>
#include <optional>

namespace praxo::sistema {

// The boxes a refusal points at (the window maps each to its box).
// NovasSenhas is the new password with its confirmation: both are emptied and
// the first gets the focus. Lista: the list of users, read again (the user
// was deleted meanwhile).
enum class Campo { Nenhum, Id, Senha, SenhaAtual, NovaSenha, NovasSenhas, Confirmacao, Lista };
inline const QString kMsgNaoCadastrado = QStringLiteral("Usuário não cadastrado no sistema.");

// ---- "Confirmar": a new user, or the alteration of the one chosen ----------------
struct Edicao {
    bool inclusao = true;      // "Incluir" (else "Alterar")
    QString id;                // the id as typed
    QString senha;             // the password as typed (a new user only)
    bool administrador = true; // "Administrador" (else "Operador")
    bool bloqueado = false;    // "Bloqueado" (else "Liberado")
    QString idInicial;         // the id the alteration started from ("" for a new user)
};

// What the rules of an edit need from the base.
struct FatosEdicao {
    bool idCadastrado = false; // a user has the typed id (any capitals)
};
FatosEdicao FatosDe(const Edicao &e);

// The rules in their order, all shown with the information icon: no control
// character in the id or (a new user) the password, id of 5 to 10
// characters, password of 4 to 8 for a new user, id not taken (the id the
// alteration started from, retyped exactly, is not taken).
constexpr int kRegraControle = 1;
Veredito<Campo> RegrasEdicao(const Edicao &e, const FatosEdicao &fatos);
// The facts and the rules: the first refusal, nullopt when the user may be saved.
std::optional<Recusa<Campo>> VerificaEdicao(const Edicao &e);

// The save: the check's refusal; then the user is written and its activity
// row ("51" or "52"), and the notice says what was done (a new user: its id
// and password to note). An alteration changes id, profile and situation,
// never the password; when the user is gone meanwhile nothing is written and
// the refusal says so.
Desfecho<Feito, Campo> GravaCadastroUsuario(const Edicao &e);

// "Bloqueado" marked on the entry `escolhido` by the logged-in user: oneself
// is refused with "Usuário não pode se autobloquear." (information icon).
Veredito<Campo> PodeBloquear(const QString &escolhido, const QString &usuarioLogado);

// ---- "Alterar" and "Excluir" -------------------------------------------------------------
// "Alterar" on the entry `escolhido` ("" for none) by the logged-in user.
Veredito<Campo> PodeAlterar(const QString &escolhido, const QString &usuarioLogado);

// "Excluir" on `id` by the logged-in user: oneself is refused, no entry chosen
// is refused without a message, then kPerguntaExcluir is asked; No refuses
// without a message.
Veredito<Campo> RegrasExclusao(const QString &id, const QString &usuarioLogado, const Respostas &respostas);
inline const QString kPerguntaExcluir = QStringLiteral("Confirma exclusão do usuário informado?");
// The deletion: the rules (RegrasExclusao); then the row goes and activity
// "53" is written. A user gone meanwhile is refused with kMsgNaoCadastrado,
// the list to be read again (Campo::Lista).
Desfecho<Feito, Campo> ExcluiCadastroUsuario(const QString &id, const QString &usuarioLogado,
                                             const Respostas &respostas);

// ---- "OK" of the own-password tab ------------------------------------------------------------
struct SenhaDigitada {
    QString atual;       // txtSenhaAtual
    QString nova;        // txtNovaSenha
    QString confirmacao; // txtReNovaSenha
};
struct FatosSenha {
    bool atualConfere = false; // the current password is the logged-in user's
};
FatosSenha FatosDe(const QString &usuario, const SenhaDigitada &s);

// The rules in their order: the three boxes filled, no control character in
// the new password (these four with the exclamation icon), then the new one of
// 4 to 8 characters, the current one right, the confirmation equal (the
// information icon).
Veredito<Campo> RegrasSenha(const SenhaDigitada &s, const FatosSenha &fatos);
std::optional<Recusa<Campo>> VerificaSenha(const QString &usuario, const SenhaDigitada &s);

// The change: the check's refusal; then the new password as typed and
// activity "52", and the notice "Senha alterada com sucesso.".
Desfecho<Feito, Campo> AlteraPropriaSenha(const QString &usuario, const SenhaDigitada &s);

} // namespace praxo::sistema
