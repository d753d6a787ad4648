#pragma once
// The rules of the users window without the window: adding and altering a
// user, deleting one and the logged-in user's own password. They show nothing:
// each returns what the window tells (a refusal, or the success text) and the
// box that gets the focus; a question is a "prepare, then confirm" pair.
#include "shared/Icone.h"
#include "shell/RepositorioUsuarios.h"

#include <QString>

namespace praxo::cadusuario {

enum class Campo { Nenhum, Id, Senha, SenhaAtual, NovaSenha, Confirmacao };

struct Resultado {
    bool ok = false;
    QString mensagem; // what the window shows ("" for nothing)
    Icone icone = Icone::Informacao;
    Campo foco = Campo::Nenhum;
    bool limpaNovas = false; // own password: the new password and its confirmation are emptied
};

// "Confirmar": a new user, or the alteration of the one chosen.
struct Edicao {
    bool inclusao = true;      // "Incluir" (else "Alterar")
    QString id;                // the id as typed
    QString senha;             // the password as typed (a new user only)
    bool administrador = true; // "Administrador" (else "Operador")
    bool bloqueado = false;    // "Bloqueado" (else "Liberado")
    QString idInicial;         // the id the alteration started from ("" for a new user)
};
// The checks in order (id of 5 to 10 characters, password of 4 to 8 for a new
// user, id not taken), then the save and its activity row ("51" or "52"). An
// alteration changes id, profile and situation, never the password; when the
// user is gone meanwhile nothing is written and the outcome says so.
Resultado Confirma(const Edicao &e);

// "Alterar" on the entry `escolhido` ("" for none) by the logged-in user.
Resultado PodeAlterar(const QString &escolhido, const QString &usuarioLogado);

// "Excluir": ok with the question, a refusal, or nothing at all (no entry chosen:
// not ok and no message).
Resultado PreparaExclusao(const QString &id, const QString &usuarioLogado);
inline const QString kPerguntaExcluir = QStringLiteral("Confirma exclusão do usuário informado?");
// After Yes: the row goes and activity "53" is written; a user gone meanwhile
// gives "Usuário não cadastrado no sistema.".
Resultado Exclui(const QString &id);

// "OK" of the own-password tab: the checks in order, then the new password as
// typed and activity "52".
Resultado TrocaPropriaSenha(const QString &usuario, const QString &atual, const QString &nova,
                            const QString &confirmacao);

} // namespace praxo::cadusuario
