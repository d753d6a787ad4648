/*
 * Implements the users-window rules on top of the usuarios repository. Each function checks its
 * inputs in a fixed order and stops at the first refusal. Only after every check passes does it
 * write the change and, where there is one, its activity row. Outcomes come from two local
 * helpers: Recusa builds a refusal with its message, focus field and icon, and Sucesso builds an
 * ok result with its text.
 */
#include "shell/CadUsuario.h"

#include "shared/Atividade.h"
#include "shared/TextoDigitado.h"

namespace praxo::cadusuario {

namespace {

// A refusal keeps ok at its false default; only the message, focus and icon are set.
Resultado Recusa(const QString &mensagem, Campo foco = Campo::Nenhum, Icone icone = Icone::Informacao)
{
    Resultado r;
    r.mensagem = mensagem;
    r.foco = foco;
    r.icone = icone;
    return r;
}

Resultado Sucesso(const QString &mensagem)
{
    Resultado r;
    r.ok = true;
    r.mensagem = mensagem;
    return r;
}

const QString kNaoCadastrado = QStringLiteral("Usuário não cadastrado no sistema.");

} // namespace

Resultado Confirma(const Edicao &e)
{
    // During an alteration the password is passed as an empty view, so only the id is checked; a
    // returned value pairs the message (first) with the field to focus (second).
    if (const auto r = RecusaControle<Campo>({{"Identificação", e.id, Campo::Id},
                                              {"Senha", e.inclusao ? QStringView(e.senha) : QStringView(), Campo::Senha}}))
        return Recusa(r->first, r->second);
    // Length is counted after trimming, so " abcd " (4 characters once trimmed) is refused.
    if (e.id.trimmed().size() < 5)
        return Recusa(QStringLiteral("O nome do usuário deve ter entre 5 e 10 caracteres."), Campo::Id);
    if (e.inclusao && e.senha.trimmed().size() < 4)
        return Recusa(QStringLiteral("A senha do usuário deve ter entre 4 e 8 caracteres."), Campo::Senha);
    // A taken id is refused unless it equals idInicial, so an alteration that keeps its id passes;
    // that comparison is case-sensitive.
    if (usuarios::ExisteUsuario(e.id) && e.id != e.idInicial)
        return Recusa(QStringLiteral("O nome do usuário já existe."), Campo::Id);

    if (e.inclusao) {
        usuarios::Inclui(e.id, e.senha, e.administrador, e.bloqueado);
        GravaAtividade(QStringLiteral("51"), QStringLiteral("Usuário %1 incluído no sistema").arg(e.id.toUpper()));
        // The success text shows name and password upper-cased, while Inclui receives the password
        // exactly as typed.
        return Sucesso(QStringLiteral("Usuário incluído com sucesso.\r\r\rAnote: \r\r       Nome:  %1\r       Senha: %2")
                           .arg(e.id.toUpper(), e.senha.toUpper()));
    }
    // Altera gives false when no row matched idInicial, for example a user deleted meanwhile; then
    // no activity row is written.
    if (!usuarios::Altera(e.idInicial, e.id, e.administrador, e.bloqueado))
        return Recusa(kNaoCadastrado);
    GravaAtividade(QStringLiteral("52"), QStringLiteral("Dados do usuário %1 alterados").arg(e.idInicial.toUpper()));
    return Sucesso(QStringLiteral("Dados do usuário alterados com sucesso."));
}

Resultado PodeAlterar(const QString &escolhido, const QString &usuarioLogado)
{
    if (escolhido.isEmpty())
        return Recusa(QStringLiteral("Você deve selecionar um usuário na lista."));
    // Case is ignored, so choosing "admin" while "ADMIN" is logged in is refused.
    if (escolhido.toUpper() == usuarioLogado.toUpper())
        return Recusa(QStringLiteral("Não é permitida a auto alteração de dados."));
    return Sucesso(QString());
}

Resultado PreparaExclusao(const QString &id, const QString &usuarioLogado)
{
    if (id.toUpper() == usuarioLogado.toUpper())
        return Recusa(QStringLiteral("Não é permitido a auto exclusão de usuário."));
    // A blank id gives a refusal with an empty message, which the window shows as nothing at all.
    if (id.trimmed().isEmpty())
        return Recusa(QString());
    // The question travels as an ok result with the Pergunta icon; the caller asks it and calls
    // Exclui only on Yes.
    Resultado r = Sucesso(kPerguntaExcluir);
    r.icone = Icone::Pergunta;
    return r;
}

Resultado Exclui(const QString &id)
{
    if (!usuarios::Exclui(id))
        return Recusa(kNaoCadastrado);
    GravaAtividade(QStringLiteral("53"), QStringLiteral("Usuário %1 excluído do sistema").arg(id.toUpper()));
    return Sucesso(QString());
}

Resultado TrocaPropriaSenha(const QString &usuario, const QString &atual, const QString &nova,
                            const QString &confirmacao)
{
    // The three emptiness checks run in screen order, so the first blank box gets the focus.
    if (atual.isEmpty())
        return Recusa(QStringLiteral("Digite a sua senha atual."), Campo::SenhaAtual, Icone::Exclamacao);
    if (nova.isEmpty())
        return Recusa(QStringLiteral("Digite a nova senha."), Campo::NovaSenha, Icone::Exclamacao);
    if (confirmacao.isEmpty())
        return Recusa(QStringLiteral("Redigite a nova senha."), Campo::Confirmacao, Icone::Exclamacao);
    if (const auto r = RecusaControle(QStringLiteral("Digite a nova senha"), nova))
        return Recusa(*r, Campo::NovaSenha, Icone::Exclamacao);
    // A short new password also empties both new-password boxes, so they are typed again.
    if (nova.trimmed().size() < 4) {
        Resultado r = Recusa(QStringLiteral("A nova senha deve ter entre 4 e 8 caracteres."), Campo::NovaSenha);
        r.limpaNovas = true;
        return r;
    }
    // The current password is checked against the stored hash only after the new one passed its
    // own checks.
    if (!usuarios::Autentica(usuario, atual))
        return Recusa(QStringLiteral("A senha atual não confere."), Campo::SenhaAtual);
    // A mismatch is found only after authentication, so a wrong current password is reported
    // first.
    if (nova != confirmacao) {
        Resultado r = Recusa(QStringLiteral("A nova senha e sua confirmação são diferentes."), Campo::NovaSenha);
        r.limpaNovas = true;
        return r;
    }
    usuarios::TrocaSenha(usuario, nova);
    // The activity text names the user as given, not upper-cased.
    GravaAtividade(QStringLiteral("52"), QStringLiteral("Alteração de senha do usuário corrente %1").arg(usuario));
    Resultado r = Sucesso(QStringLiteral("Senha alterada com sucesso."));
    r.foco = Campo::SenhaAtual;
    return r;
}

} // namespace praxo::cadusuario
