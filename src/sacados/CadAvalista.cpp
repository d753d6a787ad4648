/*
 * Holds the guarantor register's logic apart from its window. Verifica chains three steps and
 * stops at the first refusal: LeFichaAvalista checks the typed texts and copies them into a ficha,
 * FatosDe looks up the CEP range, and RegrasAvalista applies the rules. GravaCadastroAvalista
 * takes that verification and asks before overwriting a stored name. ExcluiCadastroAvalista checks
 * the name and its payer links both before and after its confirmation. Both end in Concluido,
 * which adds the notice and writes the activity row.
 */
#include "sacados/CadAvalista.h"

#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/RepositorioUF.h"

namespace praxo::sacados {

namespace {

using V = Veredito<CampoAvalista>;

// Every refusal in RegrasAvalista goes through here, so all of them carry the information icon and
// no extra text.
V Recusada(int regra, const char *mensagem, CampoAvalista campo)
{
    V v;
    v.recusa = Recusa<CampoAvalista>{regra, QString::fromUtf8(mensagem), campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

LeituraAvalista LeFichaAvalista(const DadosAvalista &d)
{
    LeituraAvalista l;
    // Only the four free texts are checked here; UF, CEP and the documents go to the rules.
    l.recusa = RecusaTexto<CampoAvalista>(kRegraControleAvalista, {{"Nome", d.nome, CampoAvalista::Nome},
                                                                   {"Endereço", d.endereco, CampoAvalista::Endereco},
                                                                   {"Bairro", d.bairro, CampoAvalista::Bairro},
                                                                   {"Cidade", d.cidade, CampoAvalista::Cidade}});
    if (l.recusa)
        return l;
    FichaAvalista &f = l.ficha;
    f.nome = d.nome;
    f.endereco = d.endereco;
    f.bairro = d.bairro;
    f.cidade = d.cidade;
    f.uf = d.uf;
    f.cep = d.cep;
    f.fisica = d.fisica;
    // Only the document of the chosen kind is kept: for a natural person the typed CNPJ is
    // dropped, and the reverse.
    f.cpfCnpj = d.fisica ? d.cpf : d.cnpj;
    return l;
}

FatosAvalista FatosDe(const FichaAvalista &f) { return {dados::CEPNaFaixa(f.uf, f.cep)}; }

V RegrasAvalista(const FichaAvalista &f, const FatosAvalista &fatos)
{
    // The first rule that fails decides: a blank name with a bad CPF reports only rule 1.
    if (EmBranco(f.nome))
        return Recusada(1, "O nome do responsável deve ser preenchido!", CampoAvalista::Nome);
    if (EmBranco(f.endereco))
        return Recusada(2, "O endereço do responsável deve ser preenchido!", CampoAvalista::Endereco);
    if (EmBranco(f.cidade))
        return Recusada(3, "A cidade deve ser preenchida!", CampoAvalista::Cidade);
    if (EmBranco(f.bairro))
        return Recusada(4, "O Bairro deve ser preenchido!", CampoAvalista::Bairro);
    if (f.fisica && !ValidaCPF(f.cpfCnpj))
        return Recusada(5, "CPF é inválido!", CampoAvalista::CPF);
    // An empty CNPJ is refused before ValidaCNPJ runs; an empty CPF is left to ValidaCPF.
    if (!f.fisica && (f.cpfCnpj.isEmpty() || !ValidaCNPJ(f.cpfCnpj)))
        return Recusada(6, "CNPJ é inválido!", CampoAvalista::CNPJ);
    if (f.cep.trimmed().isEmpty())
        return Recusada(7, "CEP deve ser preenchido!", CampoAvalista::CEP);
    // The CEP needs exactly 8 characters: "1234567" fails with rule 8.
    if (f.cep.size() != 8)
        return Recusada(8, "CEP inválido!", CampoAvalista::CEP);
    // The refusal names no field, so no control takes the focus.
    if (!fatos.cepNaFaixa)
        return Recusada(9, "CEP fora da faixa do estado!", CampoAvalista::Nenhum);
    return V::ok();
}

VerificacaoAvalista Verifica(const DadosAvalista &d)
{
    const LeituraAvalista l = LeFichaAvalista(d);
    // The ficha is kept even when the read refused it.
    VerificacaoAvalista v{l.ficha, l.recusa};
    // The rules and the CEP lookup run only after the read has passed.
    if (!v.recusa)
        v.recusa = RegrasAvalista(v.ficha, FatosDe(v.ficha)).recusa;
    return v;
}

sacados::Avalista ParaGravarAvalista(const FichaAvalista &f)
{
    sacados::Avalista a;
    a.nome = f.nome.trimmed();
    a.endereco = f.endereco;
    a.cidade = f.cidade;
    a.bairro = f.bairro;
    // The UF is cut to at most 2 characters.
    a.uf = f.uf.left(2);
    a.cep = f.cep;
    a.fisica = f.fisica;
    // Left-padded with zeros and never cut: the CPF "1234567890" is stored as "01234567890".
    a.cpfCnpj = f.cpfCnpj.rightJustified(f.fisica ? 11 : 14, u'0');
    return a;
}

QString MotivoVinculo(const QList<std::pair<QString, QString>> &sacados)
{
    const QString retire = QStringLiteral("Retire a vinculação do Responsável para efetuar sua exclusão!");
    // "\r" separates the lines of the text shown; one payer gives "O Responsável está vinculado ao
    // Sacado A - B" followed by the retire line.
    if (sacados.isEmpty())
        return {};
    if (sacados.size() == 1)
        return QStringLiteral("O Responsável está vinculado ao Sacado %1 - %2\r%3")
            .arg(sacados.first().first, sacados.first().second, retire);
    return QStringLiteral("O Responsável possui Sacados vinculados.\r") + retire;
}

namespace {

using D = Desfecho<Feito, CampoAvalista>;

// Done: its notice, then the activity row (a log that refuses it: a warning).
D Concluido(const QString &mensagem, const QString &atividade, const QString &feito)
{
    // The save is done from here on; the log below can add a warning but never undoes it.
    D d = D::feito({}, {Aviso::informacao(mensagem)});
    // A non-empty return from the log means it refused the row; that return becomes an exclamation
    // warning.
    if (const QString aviso = dados::GravaAtividadesDepois(atividade, {QString()}, feito); !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

} // namespace

Desfecho<Feito, CampoAvalista> GravaCadastroAvalista(SeqCedente seq, const VerificacaoAvalista &v,
                                                     const Respostas &respostas)
{
    if (v.recusa)
        return D::recusado(*v.recusa);
    // Only a name already stored reaches the question; a new guarantor is written without asking.
    if (sacados::LeAvalista(seq, v.ficha.nome)) {
        const V alterar = V::confirma(respostas, kRegraAlterarAvalista,
                                      QStringLiteral("O responsável já existe deseja alterar?"), CampoAvalista::Nenhum);
        if (!alterar.segue())
            return D::doVeredito(alterar);
    }
    // Reached only when the question was not needed or was answered Yes.
    sacados::GravaAvalista(seq, ParaGravarAvalista(v.ficha));
    return Concluido(QStringLiteral("Gravação efetuada com sucesso!"), QStringLiteral("20"),
                     QStringLiteral("O responsável foi gravado."));
}

Desfecho<Feito, CampoAvalista> ExcluiCadastroAvalista(SeqCedente seq, const QString &nome, const Respostas &respostas)
{
    const auto recusada = [](const QString &mensagem, CampoAvalista campo = CampoAvalista::Nenhum) {
        return D::recusado(mensagem, campo, Icone::Informacao);
    };
    if (nome.trimmed().isEmpty())
        return recusada(QStringLiteral("O nome do responsável deve ser preenchido!"), CampoAvalista::Nome);
    if (!sacados::LeAvalista(seq, nome))
        return recusada(QStringLiteral("O responsável não está cadastrado!"), CampoAvalista::Nome);
    if (const QString motivo = MotivoVinculo(sacados::SacadosDoAvalista(seq, nome)); !motivo.isEmpty())
        return recusada(motivo);
    // The confirmation uses rule 0.
    const V sim =
        V::confirma(respostas, 0, QStringLiteral("Confirma exclusão do responsável atual?"), CampoAvalista::Nenhum);
    if (!sim.segue())
        return D::doVeredito(sim);
    // A payer may have taken the guarantor while the question was open.
    if (!sacados::ExcluiAvalista(seq, nome))
        return recusada(MotivoVinculo(sacados::SacadosDoAvalista(seq, nome)));
    return Concluido(QStringLiteral("Responsável excluído com sucesso!"), QStringLiteral("21"),
                     QStringLiteral("O responsável foi excluído."));
}

Desfecho<qsizetype> PesquisaAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto,
                                      const std::function<void(const LinhaAvalista &)> &linha)
{
    using D = Desfecho<qsizetype>;
    // `linha` is called for each guarantor while the walk runs; the count comes back when it ends.
    const qsizetype achados = PercorreAvalistas(seq, c, texto, linha);
    if (achados == 0)
        return D::recusado(QStringLiteral("Não há responsáveis para esta seleção!"), SemCampo::Nenhum,
                           Icone::Informacao);
    // Any count above zero is returned as done.
    return D::feito(achados);
}

} // namespace praxo::sacados
