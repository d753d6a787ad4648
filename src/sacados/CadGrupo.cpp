/*
 * Saves, deletes and checks the groups of payers of one cedente, and moves payers between groups.
 * Each entry point returns a Desfecho: checks run in a fixed order and the first refusal ends the
 * run. Questions go through Respostas, and the run stops at a question until it holds the answer.
 * After a write, the activity row is logged, and a log that refuses its row only adds a warning;
 * the write already made stays.
 */
#include "sacados/CadGrupo.h"

#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "dados/Atividade.h"

namespace praxo::sacados {

namespace {

// Builds a verdict that holds only a refusal: the rule, the message, the box to focus, the
// information icon and an empty last text.
Veredito<CampoGrupo> Recusada(int regra, const QString &mensagem, CampoGrupo campo)
{
    Veredito<CampoGrupo> v;
    v.recusa = Recusa<CampoGrupo>{regra, mensagem, campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

Veredito<CampoGrupo> RegrasGrupo(const QString &codigo, const QString &descricao)
{
    Veredito<CampoGrupo> v;
    // The control-character check covers both boxes and runs before the blank checks. A code with
    // a pasted control character is refused under kRegraControleGrupo even when the description is
    // also blank.
    v.recusa = RecusaTexto<CampoGrupo>(
        kRegraControleGrupo, {{"Código", codigo, CampoGrupo::Codigo}, {"Descrição", descricao, CampoGrupo::Descricao}});
    if (v.recusa)
        return v;
    // Rule 1 comes before rule 2, so with both boxes blank the focus goes to the code.
    if (EmBranco(codigo))
        return Recusada(1, QStringLiteral("O campo código do grupo deve ser preenchido!"), CampoGrupo::Codigo);
    if (EmBranco(descricao))
        return Recusada(2, QStringLiteral("O campo descrição deve ser preenchido!"), CampoGrupo::Descricao);
    return Veredito<CampoGrupo>::ok();
}

sacados::GrupoSacado ParaGravarGrupo(const QString &codigo, const QString &descricao)
{
    // Only the code goes through sacados::Codigo; the description is kept as typed.
    return {sacados::Codigo(codigo), descricao};
}

namespace {

using D = Desfecho<Feito, CampoGrupo>;

// Done: its notice, then the activity row (a log that refuses it: a warning).
D Concluido(const QString &mensagem, const QString &atividade, const QString &texto, const QString &feito)
{
    // The notice comes first. A non-empty text from GravaAtividadesDepois means the log refused
    // its row, and it is added after the notice as an exclamation warning.
    D d = D::feito({}, {Aviso::informacao(mensagem)});
    if (const QString aviso = dados::GravaAtividadesDepois(atividade, {texto}, feito); !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

} // namespace

Desfecho<Feito, CampoGrupo> GravaCadastroGrupo(SeqCedente seq, const QString &codigo, const QString &descricao,
                                               const Respostas &respostas)
{
    const Veredito<CampoGrupo> v = RegrasGrupo(codigo, descricao);
    // Checks run before any read, so a refused entry never reaches the base.
    if (!v.segue())
        return D::doVeredito(v);
    const sacados::GrupoSacado g = ParaGravarGrupo(codigo, descricao);
    // The lookup uses the converted code g.codigo, the form that is written, not the raw text.
    if (sacados::LeGrupo(seq, g.codigo)) {
        // Unless respostas already holds the answer, the run stops here with the question under
        // kRegraAlterarGrupo. Both a new code and a confirmed existing one reach the write below.
        const Veredito<CampoGrupo> alterar = Veredito<CampoGrupo>::confirma(
            respostas, kRegraAlterarGrupo, QStringLiteral("O grupo já existe. Confirma a alteração?"),
            CampoGrupo::Nenhum);
        if (!alterar.segue())
            return D::doVeredito(alterar);
    }
    sacados::GravaGrupo(seq, g);
    // Activity "30" carries "Grupo:" followed by the stored code.
    return Concluido(QStringLiteral("Grupo gravado com sucesso!"), QStringLiteral("30"),
                     QStringLiteral("Grupo:") + g.codigo, QStringLiteral("O grupo foi gravado."));
}

Desfecho<Feito, CampoGrupo> ExcluiCadastroGrupo(SeqCedente seq, const QString &codigo, const Respostas &respostas)
{
    // This uses isEmpty, not a blank check, so a code made only of blanks passes here and meets
    // the lookup instead.
    if (codigo.isEmpty())
        return D::recusado(QStringLiteral("Informe o código do grupo de sacados!"), CampoGrupo::Codigo,
                           Icone::Informacao);
    if (!sacados::LeGrupo(seq, codigo))
        return D::recusado(QStringLiteral("O código do grupo informado não existe!"), CampoGrupo::Codigo,
                           Icone::Informacao);
    const Veredito<CampoGrupo> sim = Veredito<CampoGrupo>::confirma(
        respostas, 0, QStringLiteral("Confirma a exclusão do grupo?"), CampoGrupo::Nenhum);
    if (!sim.segue())
        return D::doVeredito(sim);
    // A false result from ExcluiGrupo is reported as payers still linked to the group.
    if (!sacados::ExcluiGrupo(seq, codigo))
        return D::recusado(QStringLiteral("O grupo não pode ser excluído pois existem sacados vinculados!"),
                           CampoGrupo::Nenhum, Icone::Informacao);
    // The deletion used the raw code, while the log carries the converted one.
    const QString grupo = sacados::Codigo(codigo);
    return Concluido(QStringLiteral("Exclusão efetuada com sucesso!"), QStringLiteral("31"), grupo,
                     QStringLiteral("O grupo %1 foi excluído.").arg(grupo));
}

Desfecho<> TransfereEntreGrupos(SeqCedente seq, const Transferencia &t)
{
    // The groups are checked before the moved flag, so a missing group is reported even when
    // nothing was moved.
    if (!t.grupoInicial || !t.grupoFinal)
        return Desfecho<>::recusado(QStringLiteral("Para transferir Sacados entre Grupos de Sacados o Grupo Inicial e "
                                                   "Grupo Final devem estar selecionados."),
                                    SemCampo::Nenhum, Icone::Informacao);
    if (!t.alterada)
        return Desfecho<>::recusado(
            QStringLiteral("Nenhum Sacado foi selecionado e transferido. Gravação não realizada"), SemCampo::Nenhum,
            Icone::Informacao);
    sacados::TransfereSacados(seq, t.codigoGrupo);
    // This repeats Concluido's notice-then-log steps inline, because this run's Desfecho type has
    // no field.
    Desfecho<> feito = Desfecho<>::feito({}, {Aviso::informacao(QStringLiteral("Transferência concluída com êxito!"))});
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("10"), {QStringLiteral("Alteração de por tranf. de grupo")},
                                         QStringLiteral("A transferência foi gravada."));
        !aviso.isEmpty())
        feito.avisa(Aviso::exclamacao(aviso));
    return feito;
}

} // namespace praxo::sacados
