/*
 * Carries the users window's rules: each action reads its facts (FatosDe), judges them with
 * ordered rules that return the first refusal, and then writes through NoBancoDeUsuarios.
 * NoBancoDeUsuarios wraps the write and turns a busy or read-only users' base into a rule-9
 * refusal. GravaCadastroUsuario, ExcluiCadastroUsuario and AlteraPropriaSenha run the checks again
 * themselves before writing. Rule numbers are local to each rule set, so the same number means
 * different things in different sets.
 */
#include "sistema/CadUsuario.h"

#include "comum/Erro.h"
#include "comum/TextoDigitado.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/RepositorioUsuarios.h"

namespace praxo::sistema {

namespace {

using V = Veredito<Campo>;

// Builds a verdict that holds only a refusal, with no question; the last field of the Recusa is
// left empty.
V Recusada(int regra, const QString &mensagem, Campo campo = Campo::Nenhum, Icone icone = Icone::Informacao)
{
    V v;
    v.recusa = Recusa<Campo>{regra, mensagem, campo, icone, QString()};
    return v;
}

using D = Desfecho<Feito, Campo>;

// A success with a default Feito and a single information notice carrying `mensagem`.
D Feita(const QString &mensagem) { return D::feito({}, {Aviso::informacao(mensagem)}); }

// Reuses Recusada to build the Recusa, always with kMsgNaoCadastrado and the information icon.
D NaoCadastrado(int regra, Campo campo) { return D::recusado(*Recusada(regra, kMsgNaoCadastrado, campo).recusa); }

// The rule of a change the users' database refused whole.
constexpr int kRegraBancoDeUsuarios = 9;

// A change of the users' database and its activity row, written together
// (dados::GravaComAtividadeNoPrincipal): `grava` gives back the outcome. The
// file held by another workstation past the wait, or one this user may only
// read, refuses the whole change, nothing written: the refusal says what was
// not done, names the file and what to do, with the exclamation icon. Any
// other failure reaches the caller.
template <typename Grava>
D NoBancoDeUsuarios(const QString &naoFeito, Grava &&grava)
{
    try {
        // `grava` returns the outcome itself, so a refusal made inside it, such as NaoCadastrado,
        // passes through unchanged.
        return grava();
    } catch (const Erro &e) {
        QString conselho;
        // A base in use is tested before a read-only one; any other Erro is rethrown, and
        // exceptions of other types are not caught here.
        if (BaseEmUso(e))
            conselho = QStringLiteral("Aguarde alguns instantes e tente novamente.");
        else if (dados::BaseSoLeitura(e))
            conselho = QStringLiteral("Peça ao administrador do sistema que permita a gravação nesse arquivo e na sua "
                                      "pasta.");
        else
            throw;
        // The text reads "<naoFeito>: <reason>. <advice>", for example "O usuário ANA não foi
        // incluído: <reason>. Aguarde alguns instantes e tente novamente.".
        return D::recusado(
            *Recusada(kRegraBancoDeUsuarios,
                      QStringLiteral("%1: %2. %3").arg(naoFeito, dados::MotivoDoBancoDeUsuarios(e), conselho),
                      Campo::Nenhum, Icone::Exclamacao)
                 .recusa);
    }
}

} // namespace

// Records only whether the typed id exists; comparing it with the starting id is left to the
// rules.
FatosEdicao FatosDe(const Edicao &e) { return {sistema::ExisteUsuario(e.id)}; }

V RegrasEdicao(const Edicao &e, const FatosEdicao &fatos)
{
    // The password is checked for control characters only for a new user; an alteration passes an
    // empty view instead.
    if (auto r = RecusaControle<Campo>(kRegraControle,
                                       {{"Identificação", e.id, Campo::Id},
                                        {"Senha", e.inclusao ? QStringView(e.senha) : QStringView(), Campo::Senha}}))
        return {std::move(r), std::nullopt};
    // The length is counted on trimmed text, so "  abc  " counts 3 and is refused; only the lower
    // bound is tested here.
    if (e.id.trimmed().size() < 5)
        return Recusada(2, QStringLiteral("O nome do usuário deve ter entre 5 e 10 caracteres."), Campo::Id);
    if (e.inclusao && e.senha.trimmed().size() < 4)
        return Recusada(3, QStringLiteral("A senha do usuário deve ter entre 4 e 8 caracteres."), Campo::Senha);
    // The comparison with idInicial is exact, so an alteration that keeps its id passes, while
    // retyping it in other capitals is refused whenever idCadastrado is set.
    if (fatos.idCadastrado && e.id != e.idInicial)
        return Recusada(4, QStringLiteral("O nome do usuário já existe."), Campo::Id);
    return V::ok();
}

std::optional<Recusa<Campo>> VerificaEdicao(const Edicao &e) { return RegrasEdicao(e, FatosDe(e)).recusa; }

Desfecho<Feito, Campo> GravaCadastroUsuario(const Edicao &e)
{
    // The facts are read again here, so a save never relies on an earlier check.
    if (const auto recusa = VerificaEdicao(e))
        return D::recusado(*recusa);
    if (e.inclusao)
        return NoBancoDeUsuarios(QStringLiteral("O usuário %1 não foi incluído").arg(e.id.toUpper()), [&] {
            dados::GravaComAtividadeNoPrincipal(
                [&] {
                    sistema::InsereUsuario(e.id, e.senha, e.administrador, e.bloqueado);
                    // The insert callback always returns true, so the inclusion is never reported
                    // as a missing user.
                    return true;
                },
                QStringLiteral("51"), QStringLiteral("Usuário %1 incluído no sistema").arg(e.id.toUpper()));
            return Feita(
                QStringLiteral("Usuário incluído com sucesso.\r\r\rAnote: \r\r       Nome:  %1\r       Senha: %2")
                    .arg(e.id.toUpper(), e.senha.toUpper()));
        });
    return NoBancoDeUsuarios(
        QStringLiteral("Os dados do usuário %1 não foram alterados").arg(e.idInicial.toUpper()), [&] {
            // Altera's false, meaning no row has idInicial, comes back from
            // GravaComAtividadeNoPrincipal as false and is refused as rule 5.
            if (!dados::GravaComAtividadeNoPrincipal(
                    [&] { return sistema::Altera(e.idInicial, e.id, e.administrador, e.bloqueado); },
                    QStringLiteral("52"), QStringLiteral("Dados do usuário %1 alterados").arg(e.idInicial.toUpper())))
                return NaoCadastrado(5, Campo::Nenhum);
            return Feita(QStringLiteral("Dados do usuário alterados com sucesso."));
        });
}

V PodeBloquear(const QString &escolhido, const QString &usuarioLogado)
{
    // Unlike PodeAlterar and RegrasExclusao, this comparison is case-sensitive.
    if (escolhido == usuarioLogado)
        return Recusada(1, QStringLiteral("Usuário não pode se autobloquear."));
    return V::ok();
}

V PodeAlterar(const QString &escolhido, const QString &usuarioLogado)
{
    if (escolhido.isEmpty())
        return Recusada(1, QStringLiteral("Você deve selecionar um usuário na lista."));
    if (escolhido.toUpper() == usuarioLogado.toUpper())
        return Recusada(2, QStringLiteral("Não é permitida a auto alteração de dados."));
    return V::ok();
}

V RegrasExclusao(const QString &id, const QString &usuarioLogado, const Respostas &respostas)
{
    // Self-deletion is tested before emptiness; a blank id then gives rule 2 with an empty
    // message, a refusal that shows nothing.
    if (id.toUpper() == usuarioLogado.toUpper())
        return Recusada(1, QStringLiteral("Não é permitido a auto exclusão de usuário."));
    if (id.trimmed().isEmpty())
        return Recusada(2, QString());
    // Rule 3 is the question kPerguntaExcluir, answered through `respostas`.
    return V::confirma(respostas, 3, kPerguntaExcluir, Campo::Nenhum);
}

Desfecho<Feito, Campo> ExcluiCadastroUsuario(const QString &id, const QString &usuarioLogado,
                                             const Respostas &respostas)
{
    // Passes on whatever stops the run, a refusal or a pending question.
    if (const V v = RegrasExclusao(id, usuarioLogado, respostas); !v.segue())
        return D::doVeredito(v);
    return NoBancoDeUsuarios(QStringLiteral("O usuário %1 não foi excluído").arg(id.toUpper()), [&] {
        if (!dados::GravaComAtividadeNoPrincipal([&] { return sistema::ApagaUsuario(id); }, QStringLiteral("53"),
                                                 QStringLiteral("Usuário %1 excluído do sistema").arg(id.toUpper())))
            return NaoCadastrado(4, Campo::Lista);
        return D::feito();
    });
}

FatosSenha FatosDe(const QString &usuario, const SenhaDigitada &s)
{
    // Whether the typed current password authenticates this user; it is tried even when the box is
    // empty.
    return {sistema::Autentica(usuario, s.atual).has_value()};
}

V RegrasSenha(const SenhaDigitada &s, const FatosSenha &fatos)
{
    const Icone exc = Icone::Exclamacao;
    // Emptiness is tested on the raw text but length on trimmed text, so "    " passes rule 2 and
    // fails rule 5.
    if (s.atual.isEmpty())
        return Recusada(1, QStringLiteral("Digite a sua senha atual."), Campo::SenhaAtual, exc);
    if (s.nova.isEmpty())
        return Recusada(2, QStringLiteral("Digite a nova senha."), Campo::NovaSenha, exc);
    if (s.confirmacao.isEmpty())
        return Recusada(3, QStringLiteral("Redigite a nova senha."), Campo::Confirmacao, exc);
    if (const auto r = RecusaControle(QStringLiteral("Digite a nova senha"), s.nova))
        return Recusada(4, *r, Campo::NovaSenha, exc);
    if (s.nova.trimmed().size() < 4)
        return Recusada(5, QStringLiteral("A nova senha deve ter entre 4 e 8 caracteres."), Campo::NovasSenhas);
    // The current password is judged after the format rules, so a wrong current password together
    // with a short new one reports the length first.
    if (!fatos.atualConfere)
        return Recusada(6, QStringLiteral("A senha atual não confere."), Campo::SenhaAtual);
    if (s.nova != s.confirmacao)
        return Recusada(7, QStringLiteral("A nova senha e sua confirmação são diferentes."), Campo::NovasSenhas);
    return V::ok();
}

std::optional<Recusa<Campo>> VerificaSenha(const QString &usuario, const SenhaDigitada &s)
{
    return RegrasSenha(s, FatosDe(usuario, s)).recusa;
}

Desfecho<Feito, Campo> AlteraPropriaSenha(const QString &usuario, const SenhaDigitada &s)
{
    if (const auto recusa = VerificaSenha(usuario, s))
        return D::recusado(*recusa);
    return NoBancoDeUsuarios(QStringLiteral("A senha não foi alterada"), [&] {
        dados::GravaComAtividadeNoPrincipal(
            [&] {
                // The new password is stored as typed, not trimmed.
                sistema::TrocaSenha(usuario, s.nova);
                return true;
            },
            QStringLiteral("52"), QStringLiteral("Alteração de senha do usuário corrente %1").arg(usuario));
        return Feita(QStringLiteral("Senha alterada com sucesso."));
    });
}

} // namespace praxo::sistema
