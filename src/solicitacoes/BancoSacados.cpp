/*
 * Holds the rules and writes behind the payer-bank screens, each split into a facts read, a rule
 * step and a write. For a bank, FatosDoBanco checks existence, RegrasBanco validates and may ask
 * before altering, GravaBanco inserts or alters, and SalvaBanco chains them and logs activity 40.
 * Members follow the same path through FatosDoMembro, RegrasMembro, GravaMembro and SalvaMembro.
 * Exclusion runs all marked members in one transaction that is committed only when none failed. It
 * returns the per-member errors, which EntradaErroExclusao formats from LinhaMembro rows.
 */
#include "solicitacoes/BancoSacados.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "dados/Atividade.h"
#include "dados/Base.h" // Transacao
#include "solicitacoes/Valores.h"

namespace praxo::solicitacoes {

using namespace praxo::solicitacoes;

namespace {

using V = Veredito<CampoBancoSacados>;
using D = Desfecho<Feito, CampoBancoSacados>;

// The windows show these refusals as information.
V Recusado(int regra, const QString &mensagem, CampoBancoSacados campo)
{
    V v;
    v.recusa = praxo::Recusa<CampoBancoSacados>{regra, mensagem, campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

int CodigoBanco(const QString &texto)
{
    // 0 stands for no code: ValidaBanco refuses it and FatosDoBanco never looks it up.
    const std::optional<int> v = LeInteiro(texto, 999);
    return v.value_or(0);
}

// Pads to three digits, so 7 gives "007"; a code above 999 keeps its full length.
QString CodigoBancoTexto(int codigo) { return QString::number(codigo).rightJustified(3, u'0'); }

// ---- the bank view's "Gravar"

V ValidaBanco(const QString &codigo, const QString &descricao)
{
    // RecusaTexto checks both fields before the blank checks run, and its refusal carries
    // kRegraControleBancoSacados as the rule number.
    if (const auto r = RecusaTexto<CampoBancoSacados>(
            {{"Código", codigo, CampoBancoSacados::CodBanco}, {"Descrição", descricao, CampoBancoSacados::DescrBanco}}))
        return Recusado(kRegraControleBancoSacados, r->first, r->second);
    if (codigo.trimmed().isEmpty())
        return Recusado(1, QStringLiteral("Informe o código do Banco de sacados!"), CampoBancoSacados::CodBanco);
    // A non-blank code that reads as 0, such as letters, is refused as invalid.
    if (CodigoBanco(codigo) == 0)
        return Recusado(2, QStringLiteral("Código inválido."), CampoBancoSacados::CodBanco);
    if (descricao.trimmed().isEmpty())
        return Recusado(3, QStringLiteral("Informe a descrição do Banco de sacados!"), CampoBancoSacados::DescrBanco);
    return V::ok();
}

FatosBanco FatosDoBanco(const RepositorioBancoSacados &repo, const QString &codigo)
{
    const int numero = CodigoBanco(codigo);
    // Code 0 counts as absent without any repository read.
    return FatosBanco{numero != 0 && repo.banco(numero).has_value()};
}

V RegrasBanco(const QString &codigo, const QString &descricao, const FatosBanco &fatos, const Respostas &respostas)
{
    // A validation refusal ends the rule before the existence question is reached.
    if (V v = ValidaBanco(codigo, descricao); !v.segue())
        return v;
    // An existing bank goes through confirmation 4; a new bank passes straight through.
    if (fatos.existe)
        return V::confirma(respostas, 4, QStringLiteral("Banco de Sacado já cadastrado. Deseja alterar ?"),
                           CampoBancoSacados::Nenhum);
    return V::ok();
}

void GravaBanco(RepositorioBancoSacados &repo, int codigo, const QString &descricao, const FatosBanco &fatos)
{
    if (!fatos.existe)
        repo.insereBanco(codigo, descricao);
    else
        repo.alteraBanco(codigo, descricao);
}

Desfecho<Feito, CampoBancoSacados> SalvaBanco(RepositorioBancoSacados &repo, const QString &codigo,
                                              const QString &descricao, const Respostas &respostas)
{
    // The facts are read once, and the same value decides both the rules and insert-versus-alter
    // in GravaBanco.
    const FatosBanco fatos = FatosDoBanco(repo, codigo);
    if (const V v = RegrasBanco(codigo, descricao, fatos, respostas); !v.segue())
        return D::doVeredito(v);
    // The code is parsed again from the text, which gives the same number FatosDoBanco used.
    GravaBanco(repo, CodigoBanco(codigo), descricao, fatos);
    D d = D::feito({}, {Aviso::informacao(QStringLiteral("Gravação efetuada com sucesso!"))});
    // Logs activity 40 with a text such as "Gravação banco de sacado: 045 - Centro" for code 45. A
    // non-empty return adds an exclamation notice after the success notice.
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("40"), {TextoAtividadeBanco(CodigoBanco(codigo), descricao)},
                                         QStringLiteral("O banco de sacados foi gravado."));
        !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

Desfecho<Feito, CampoBancoSacados> AbreMembros(const RepositorioBancoSacados &repo, const QString &codigo)
{
    // A blank code is refused with the focus on CodBanco; an unknown bank is refused without a
    // field.
    if (codigo.trimmed().isEmpty())
        return D::recusado(QStringLiteral("Informe o código do Banco de sacados!"), CampoBancoSacados::CodBanco,
                           Icone::Informacao);
    if (!repo.banco(CodigoBanco(codigo)))
        return D::recusado(QStringLiteral("É necessario incluir o banco de sacados primeiro!"),
                           CampoBancoSacados::Nenhum, Icone::Informacao);
    return D::feito();
}

Desfecho<QList<BancoSacado>, CampoBancoSacados> BancosParaEscolha(const RepositorioBancoSacados &repo)
{
    using Lista = Desfecho<QList<BancoSacado>, CampoBancoSacados>;
    // Only active banks are offered; an empty list is turned into a refusal.
    QList<BancoSacado> bancos = repo.bancosAtivos();
    if (bancos.isEmpty())
        return Lista::recusado(QStringLiteral("Não há banco de sacados cadastrado para o cedente!"),
                               CampoBancoSacados::Nenhum, Icone::Informacao);
    return Lista::feito(std::move(bancos));
}

QString TextoAtividadeBanco(int codigo, const QString &descricao)
{
    return QStringLiteral("Gravação banco de sacado: ") + CodigoBancoTexto(codigo) + QStringLiteral(" - ") +
           descricao.trimmed();
}

// ---- the member view's "Gravar"

FatosMembro FatosDoMembro(const RepositorioBancoSacados &repo, int banco, const QString &codSacado)
{
    FatosMembro f;
    const QString codigo = codSacado.trimmed();
    // A blank code leaves both facts empty without any repository read.
    if (codigo.isEmpty())
        return f;
    f.sacado = repo.sacado(codigo);
    // The membership is looked up only when the payer exists, so an empty atual alone does not
    // prove the payer is known; RegrasMembro checks sacado first.
    if (f.sacado)
        f.atual = repo.membro(banco, codigo);
    return f;
}

Desfecho<GravacaoMembro, CampoBancoSacados> RegrasMembro(const QString &codSacado, const QString &valor,
                                                         const FatosMembro &fatos, const Respostas &respostas)
{
    using M = Desfecho<GravacaoMembro, CampoBancoSacados>;
    GravacaoMembro d;
    const auto recusa = [](const V &v) { return M::doVeredito(v); };
    // The checks run in order: text controls, blank code, unknown payer, payer whose CPF/CNPJ is
    // all zeros, then the amount. The first failure is the answer.
    if (const auto c = RecusaTexto<CampoBancoSacados>({{"Código do sacado", codSacado, CampoBancoSacados::CodSacado},
                                                       {"Valor Sacado", valor, CampoBancoSacados::ValSacado}}))
        return recusa(Recusado(kRegraControleBancoSacados, c->first, c->second));
    if (codSacado.trimmed().isEmpty())
        return recusa(Recusado(1, QStringLiteral("Informe o código do Sacado!"), CampoBancoSacados::CodSacado));
    if (!fatos.sacado)
        return recusa(
            Recusado(2, QStringLiteral("Sacado não encontrado na base de dados."), CampoBancoSacados::CodSacado));
    if (SoZeros(fatos.sacado->cpfCnpj.trimmed()))
        return recusa(Recusado(3, QStringLiteral("O sacado deve ter CPF/CNPJ."), CampoBancoSacados::CodSacado));
    // A failed read and a value that RecusaValor refuses both end as rule 4 on ValSacado.
    const std::optional<Centavos> centavos = LeCentavosOuZero(valor);
    if (!centavos)
        return recusa(Recusado(4, QStringLiteral("O valor informado é invalido!"), CampoBancoSacados::ValSacado));
    if (const auto m = RecusaValor(QStringLiteral("Valor Sacado"), *centavos))
        return recusa(Recusado(4, *m, CampoBancoSacados::ValSacado));
    d.valor = *centavos;

    const std::optional<MembroBanco> &atual = fatos.atual;
    // No membership yet means a plain inclusion with movement kInclusao and no confirmation.
    if (!atual) {
        d.inclui = true;
        d.movimento = kInclusao;
        return M::feito(d);
    }
    // Any existing membership goes through confirmation 5 before its movement is looked at.
    if (V v = V::confirma(respostas, 5,
                          QStringLiteral("Sacado já cadastrado para este banco \rde sacados.Deseja alterar?"),
                          CampoBancoSacados::Nenhum);
        !v.segue())
        return recusa(v);
    // A sent exclusion is refused outright by rule 6, while an unsent one only needs confirmation
    // 7.
    if (atual->tipoMvto == kExclusao && atual->flagRem)
        return recusa(Recusado(6,
                               QStringLiteral("O sacado consta como excluído e já foi remetido.\r"
                                              "É necessário aguardar o retorno para nova inclusão!"),
                               CampoBancoSacados::Nenhum));
    if (atual->tipoMvto == kExclusao) {
        if (V v = V::confirma(respostas, 7,
                              QStringLiteral("Sacado consta como excluído do banco\rde sacados. Deseja alterar?"),
                              CampoBancoSacados::Nenhum);
            !v.segue())
            return recusa(v);
    }
    // An inclusion not sent yet stays an inclusion; anything else becomes an alteration.
    const bool inclusaoPendente = atual->tipoMvto == kInclusao && !atual->flagRem;
    // Worked cases: an unsent kInclusao stays kInclusao; a sent kInclusao, any kAlteracao, or an
    // unsent kExclusao confirmed at 7 becomes kAlteracao.
    d.movimento = inclusaoPendente ? kInclusao : kAlteracao;
    return M::feito(d);
}

void GravaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado, const GravacaoMembro &g)
{
    // An inclusion passes no movement, while an alteration passes the one RegrasMembro chose; the
    // code is trimmed in both cases.
    if (g.inclui)
        repo.insereMembro(banco, codSacado.trimmed(), g.valor);
    else
        repo.alteraMembro(banco, codSacado.trimmed(), g.valor, g.movimento);
}

Desfecho<Feito, CampoBancoSacados> SalvaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado,
                                               const QString &valor, const Respostas &respostas)
{
    // The facts and rules run before any write.
    const auto r = RegrasMembro(codSacado, valor, FatosDoMembro(repo, banco, codSacado), respostas);
    const GravacaoMembro *g = r.resultado();
    if (!g)
        return r.transforma([](const GravacaoMembro &) { return Feito{}; });
    GravaMembro(repo, banco, codSacado, *g);
    // Unlike SalvaBanco, no activity is logged for a member write.
    return D::feito({}, {Aviso::informacao(QStringLiteral("Sacado atualizado no Banco de Sacados com sucesso!"))});
}

// ---- lists and the exclusion of members

QString LinhaMembro(const MembroBanco &m)
{
    // The columns are fixed: the code in 15 characters (cut if longer), '-', the name in 28, '-',
    // the value right-aligned in 14, '-', then the date as dd/MM/yyyy or 10 blanks. A payer not
    // found shows 28 blanks as its name, and a missing value shows "0".
    const QString nome =
        m.sacadoEncontrado ? m.nomeSacado.left(28).trimmed().leftJustified(28, u' ') : QString(28, u' ');
    const QString valor = m.valor ? FormataValor(*m.valor) : QStringLiteral("0");
    const QString vencimento =
        m.vencimento.isValid() ? m.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' ');
    return m.codSacado.leftJustified(15, u' ', true) + u'-' + nome + u'-' + valor.rightJustified(14, u' ') + u'-' +
           vencimento;
}

// Sorts an error number into one of three texts: exclusive lock, internal syntax error, or generic
// internal error.
QString DescricaoErroExclusao(qint64 numero, const QString &descricao)
{
    // The engine's "table locked by another user" and "syntax error" codes, and
    // the same conditions as SQLite reports them (a lock past the wait, generic error).
    if (numero == -2147467259LL || BaseEmUso(double(numero), descricao))
        return QStringLiteral("Não é possível fazer a alteração. A tabela está sendo usada em modo exclusivo por outro "
                              "usuário.");
    if (numero == -2147217900LL || numero == 1)
        return QStringLiteral("Ocorreu um erro interno de sintaxe. Favor contactar a central de atendimento TALVO, "
                              "informando o código e a descrição do erro.");
    return QStringLiteral(
        "Ocorreu um erro interno. Favor contactar a central de atendimento TALVO, informando o código "
        "e a descrição do erro.");
}

QStringList EntradaErroExclusao(const QString &linhaLista, qint64 numero, const QString &descricao)
{
    // Reads back a LinhaMembro row: the text before the first '-' is the code, padding included,
    // and the next 28 characters are the name. A row with no '-' is taken as all code.
    const qsizetype traco = linhaLista.indexOf(u'-');
    const QString codigo = traco < 0 ? linhaLista : linhaLista.left(traco);
    const QString nome = traco < 0 ? QString() : linhaLista.mid(traco + 1, 28);
    return {QStringLiteral("Código do Sacado: ") + codigo, QStringLiteral("Nome do Sacado: ") + nome,
            QStringLiteral("Código do Erro: ") + QString::number(numero),
            QStringLiteral("Descrição do Erro: ") + descricao};
}

Desfecho<> VerificaExclusaoSacado(SeqCedente seq, const QString &codigo)
{
    // A pending movement returned by the repository blocks the deletion; the message names its
    // kind, its raw code and the bank padded to three digits.
    const auto m = RepositorioBancoSacados(seq).movimentoPendente(codigo);
    if (!m)
        return Desfecho<>::feito();
    // Any movement that is neither kInclusao nor kAlteracao is called exclusão.
    const QString nome = m->tipoMvto == kInclusao    ? QStringLiteral("inclusão")
                         : m->tipoMvto == kAlteracao ? QStringLiteral("alteração")
                                                     : QStringLiteral("exclusão");
    return Desfecho<>::recusado(
        QStringLiteral("O sacado %1 não pode ser excluído: a %2 (%3) no banco de sacados %4 ainda não foi enviada "
                       "ao banco. Gere a remessa ou exclua o sacado do banco de sacados antes.")
            .arg(codigo.trimmed(), nome, m->tipoMvto, CodigoBancoTexto(m->banco)),
        SemCampo::Nenhum, Icone::Informacao);
}

// Returns one ErroExclusao per failed code, indexed by the code's position in codigos.
QList<ErroExclusao> ExcluiMembros(RepositorioBancoSacados &repo, int banco, const QStringList &codigos)
{
    QList<ErroExclusao> erros;
    // One transaction spans every code, and it is committed only if the error list stays empty.
    dados::Transacao t(dados::base());
    for (int i = 0; i < codigos.size(); ++i) {
        const QString &codigo = codigos.at(i);
        const std::optional<MembroBanco> antes = repo.membro(banco, codigo);
        // A membership is removed outright only when it was never sent and its payer is missing.
        // Every other code is marked for exclusion, including one with no membership row.
        const bool descarta = antes && !antes->flagRem && !antes->sacadoEncontrado;
        auto excluido = [&] {
            const std::optional<MembroBanco> m = repo.membro(banco, codigo);
            // A fresh read decides success: a discarded member must be gone, and a marked one must
            // now read as an unsent kExclusao.
            return descarta ? !m : m && m->tipoMvto == kExclusao && !m->flagRem;
        };
        try {
            descarta ? repo.descartaMembro(banco, codigo) : repo.marcaExclusao(banco, codigo);
            // A write that raised no error but did not take effect is recorded with code 100.
            if (!excluido())
                erros << ErroExclusao{i, 100, QStringLiteral("Registro não excluído")};
        } catch (const Erro &e) {
            // A raised error is dropped when the re-read shows the member excluded anyway.
            // Otherwise its number and the text from DescricaoErroExclusao are recorded under the
            // row index i.
            bool confirmado = false;
            try {
                confirmado = excluido();
            } catch (const Erro &) {
                // The fresh read failed as well: the member counts as not excluded.
            }
            if (!confirmado) {
                const qint64 numero = qint64(e.numero());
                erros << ErroExclusao{i, numero, DescricaoErroExclusao(numero, e.descricao())};
            }
        }
    }
    if (erros.isEmpty())
        t.commit();
    return erros;
}

Desfecho<QList<ErroExclusao>, CampoBancoSacados>
ExcluiMembrosMarcados(RepositorioBancoSacados &repo, int banco, const QStringList &codigos, const Respostas &respostas)
{
    using E = Desfecho<QList<ErroExclusao>, CampoBancoSacados>;
    // An empty selection is refused before confirmation 1 is asked.
    if (codigos.isEmpty())
        return E::recusado(QStringLiteral("Nenhum Sacado foi selecionado."), CampoBancoSacados::Nenhum,
                           Icone::Informacao);
    const V v = V::confirma(respostas, 1,
                            QStringLiteral("Confirma a exclusão do(s) sacado(s) selecionado(s) do banco de sacados?"),
                            CampoBancoSacados::Nenhum);
    if (!v.segue())
        return E::doVeredito(v);
    QList<ErroExclusao> erros = ExcluiMembros(repo, banco, codigos);
    // When there is any error the transaction was not committed, hence the "none excluded" notice;
    // the errors are returned with it for the error list.
    const QString aviso = erros.isEmpty() ? QStringLiteral("Exclusão concluída com sucesso.")
                                          : QStringLiteral("Nenhum sacado foi excluído.");
    return E::feito(std::move(erros), {Aviso::informacao(aviso)});
}

} // namespace praxo::solicitacoes
