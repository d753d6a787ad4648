/*
 * Takes a cedente typed on the register form through three steps, each feeding the next:
 * LeFichaCedente checks the raw text of the boxes and copies them into a FichaCedente,
 * VerificaCedente gathers the database facts and runs RegrasCedente, and GravaCedente turns the
 * checked ficha into a stored Cedente and inserts or updates it inside a transaction. Rules may
 * change the ficha itself and list in its padroes the values the boxes should then show. Deletion,
 * the centralizer change and a few lookups share FormataCodigo, so a code typed without its
 * leading zeros finds the stored one. Questions are answered through Respostas, and a verdict that
 * has no yes yet stops the operation before it changes anything.
 */
#include "cedentes/CadCedente.h"

#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/RepositorioUF.h"

namespace praxo::cedentes {

namespace {

// Any non-digit counts as 0, so 'X' gives 0, the same as '0'.
int ValorDigito(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

using V = Veredito<CampoCedente>;

// Builds a verdict whose refusal carries the rule number, the message, the box to focus and the
// icon, with an empty last text.
V Recusada(int regra, const char *mensagem, CampoCedente foco, Icone icone = Icone::Informacao)
{
    V v;
    v.recusa = praxo::Recusa<CampoCedente>{regra, QString::fromUtf8(mensagem), foco, icone, QString()};
    return v;
}

// The cedente as the register stores it: blanks and zeros where a box is empty.
Cedente CedenteDe(const FichaCedente &d)
{
    Cedente c;
    c.codigo = FormataCodigo(d.codigo);
    c.pv = d.pv;
    c.pessoaFisica = d.fisica;
    // rightJustified pads but never cuts: a física "123" becomes "00000000123"; a longer value
    // stays as it is.
    c.cpfCnpj = d.cpfCnpj.rightJustified(d.fisica ? 11 : 14, u'0');
    c.nome = d.nome;
    c.nomeFantasia = d.nomeFantasia;
    c.endereco = d.endereco;
    c.bairro = d.bairro;
    c.cidade = d.cidade;
    c.uf = d.uf;
    c.cep = d.cep;
    c.email = d.email;
    c.centralizador = d.centralizador;
    c.tipoAcesso = d.convencional;
    c.apliVan = EmBranco(d.van) ? QStringLiteral("  ") : d.van;
    // The stored DDD carries a leading zero: "11" becomes "011", and a blank one becomes "000".
    c.ddd = EmBranco(d.ddd) ? QStringLiteral("000") : QStringLiteral("0") + d.ddd.trimmed();
    // "12345678" becomes "0012345678"; a blank phone is stored as ten zeros.
    c.fone = EmBranco(d.telefone) ? QStringLiteral("0000000000") : d.telefone.trimmed().rightJustified(10, u'0');
    return c;
}

} // namespace

// Only a code that is all digits once trimmed is padded to 6, as " 42" to "000042". Any other code
// comes back untouched, blanks included.
QString FormataCodigo(const QString &codigo)
{
    return SoAlgarismos(codigo.trimmed()) ? codigo.trimmed().rightJustified(6, u'0') : codigo;
}

LeituraCedente LeFichaCedente(const DadosCedente &d)
{
    LeituraCedente l;
    // The text of every box is checked before anything is copied; both phone parts report as
    // "Telefone", and the e-mail focuses no box. A refusal returns with the ficha left empty.
    l.recusa =
        RecusaTexto<CampoCedente>(kRegraControleCedente, {{"Cód. do Cedente", d.codigo, CampoCedente::Codigo},
                                                          {"Nome/Razão Social", d.nome, CampoCedente::Nome},
                                                          {"Nome Fantasia", d.nomeFantasia, CampoCedente::NomeFantasia},
                                                          {"Endereço", d.endereco, CampoCedente::Endereco},
                                                          {"Bairro", d.bairro, CampoCedente::Bairro},
                                                          {"Cidade", d.cidade, CampoCedente::Cidade},
                                                          {"Correio Eletrônico", d.email, CampoCedente::Nenhum},
                                                          {"VAN", d.van, CampoCedente::VAN},
                                                          {"Telefone", d.ddd, CampoCedente::DDD},
                                                          {"Telefone", d.telefone, CampoCedente::Telefone}});
    if (l.recusa)
        return l;
    FichaCedente &f = l.ficha;
    f.codigo = d.codigo;
    f.pv = d.pv;
    f.fisica = d.fisica;
    // Only the document that matches the person type is kept.
    f.cpfCnpj = d.fisica ? d.cpf : d.cnpj;
    f.nome = d.nome;
    f.nomeFantasia = d.nomeFantasia;
    f.endereco = d.endereco;
    f.bairro = d.bairro;
    f.cidade = d.cidade;
    f.uf = d.uf;
    f.cep = d.cep;
    // A blank e-mail becomes empty here; RegrasCedente later stores it as a single space.
    f.email = EmBranco(d.email) ? QString() : d.email;
    f.centralizador = d.centralizador;
    f.convencional = d.convencional;
    f.van = d.van;
    f.ddd = d.ddd;
    f.telefone = d.telefone;
    return l;
}

// Runs the rules in a fixed order and returns the first that fails. It may change `f` on the way
// and append each changed box to f.padroes.
V RegrasCedente(FichaCedente &f, const FatosCedente &fatos)
{
    if (EmBranco(f.codigo))
        return Recusada(1, "Código do cedente deve ser preenchido!", CampoCedente::Codigo);
    if (EmBranco(f.pv))
        return Recusada(2, "Código do PV deve ser preenchido!", CampoCedente::PV);
    // The fifth digit against the modulo-11 digit of the first four; a
    // missing character counts as 0.
    const int quinto = f.pv.size() >= 5 ? ValorDigito(f.pv.at(4)) : 0;
    if (quinto != CalculaModulo11(f.pv.left(4)).value_or(0))
        return Recusada(3, "Dígito verificador da agência não confere!", CampoCedente::PV);
    if (f.fisica && EmBranco(f.cpfCnpj))
        return Recusada(4, "CPF deve ser preenchido!", CampoCedente::CPF);
    if (f.fisica && !ValidaCPF(f.cpfCnpj))
        return Recusada(5, "O CPF não é válido!", CampoCedente::CPF);
    if (!f.fisica && EmBranco(f.cpfCnpj))
        return Recusada(6, "O CNPJ deve ser preenchido!", CampoCedente::CNPJ);
    if (!f.fisica && !ValidaCNPJ(f.cpfCnpj))
        return Recusada(7, "O CNPJ não é válido!", CampoCedente::CNPJ);
    if (EmBranco(f.nome))
        return Recusada(8, "Nome/Razão Social deve ser preenchido!", CampoCedente::Nome);
    if (EmBranco(f.nomeFantasia))
        return Recusada(9, "Nome fantasia deve ser preenchido!", CampoCedente::NomeFantasia);
    if (EmBranco(f.endereco))
        return Recusada(10, "O Endereço deve ser preenchido!", CampoCedente::Endereco);
    if (EmBranco(f.bairro))
        return Recusada(11, "O Bairro deve ser preenchido!", CampoCedente::Bairro);
    if (EmBranco(f.cidade))
        return Recusada(12, "A Cidade deve ser preenchida!", CampoCedente::Cidade);
    if (f.uf.isEmpty())
        return Recusada(13, "A Unidade da Federação deve ser preenchida!", CampoCedente::UF);
    // cepNaFaixa comes from the caller and is checked before the CEP length, so both a wrong UF
    // and an out-of-range CEP stop here.
    if (!fatos.cepNaFaixa)
        return Recusada(14, "UF digitada incorretamente ou CEP fora da faixa do estado!", CampoCedente::Nenhum);
    if (f.cep.size() < 8)
        return Recusada(15, "O CEP deve ser preenchido (8 dígitos)!", CampoCedente::CEP);

    // Reached only after rules 1 to 15 pass: the empty e-mail is stored as one space, and the box
    // is told to show it.
    if (f.email.isEmpty()) {
        f.email = QStringLiteral(" ");
        f.padroes.append({CampoCedente::Email, f.email});
    }
    if (f.centralizador && f.convencional && EmBranco(f.van))
        return Recusada(16, "O campo VAN deve ser preenchido!", CampoCedente::VAN);
    // An empty codigoCentralizador means no centralizer is stored, and it passes. When another
    // code holds the mark, the ficha's mark is cleared and its box set to "Não" before the
    // refusal.
    if (f.centralizador && !fatos.codigoCentralizador.isEmpty() &&
        fatos.codigoCentralizador != FormataCodigo(f.codigo)) {
        f.centralizador = false;
        f.padroes.append({CampoCedente::Centralizador, QStringLiteral("Não")});
        return Recusada(kOutroCentralizador, "Já existe um cedente cadastrado com centralizador!",
                        CampoCedente::Nenhum);
    }
    // A DDD of blanks only passes; "1" or "011" fails, since its trimmed size is not 2.
    if (!f.ddd.isEmpty() && f.ddd.trimmed().size() != 0 && f.ddd.trimmed().size() != 2)
        return Recusada(17, "O campo DDD deve ter obrigatóriamente dois digítos!", CampoCedente::DDD,
                        Icone::Exclamacao);
    if (!f.telefone.isEmpty() && f.ddd.isEmpty())
        return Recusada(18, "O campo DDD deve ser preenchido.", CampoCedente::DDD);
    if (!f.ddd.isEmpty() && f.telefone.isEmpty())
        return Recusada(19, "O campo telefone deve ser preenchido.", CampoCedente::Telefone);
    // A DDD with other characters is cleared both in the ficha and in its box before the refusal;
    // the phone below is handled the same way.
    if (!f.ddd.isEmpty() && !SoAlgarismos(f.ddd.trimmed())) {
        f.ddd.clear();
        f.padroes.append({CampoCedente::DDD, QString()});
        return Recusada(20, "Campo DDD aceita apenas NÚMEROS.", CampoCedente::DDD);
    }
    if (!f.telefone.isEmpty() && !SoAlgarismos(f.telefone.trimmed())) {
        f.telefone.clear();
        f.padroes.append({CampoCedente::Telefone, QString()});
        return Recusada(21, "Campo telefone aceita apenas NÚMEROS.", CampoCedente::Telefone);
    }
    return V::ok();
}

// The ficha goes back even when refused, carrying any changes the rules made. cepNaFaixa is false
// for an empty UF, and the centralizer code is read only when the cedente asks to be one.
VerificacaoCedente VerificaCedente(const DadosCedente &d)
{
    const LeituraCedente l = LeFichaCedente(d);
    VerificacaoCedente v{l.ficha, l.recusa};
    if (v.recusa)
        return v;
    FatosCedente fatos;
    fatos.cepNaFaixa = !d.uf.isEmpty() && dados::CEPNaFaixa(d.uf, d.cep);
    if (d.centralizador)
        fatos.codigoCentralizador = CodigoCentralizador();
    v.recusa = RegrasCedente(v.ficha, fatos).recusa;
    return v;
}

// A refused verification is returned unchanged. The stored row is looked up by the padded code,
// and an existing one is changed only after a yes to the question, which differs for a
// centralizer.
Desfecho<Feito, CampoCedente> GravaCedente(const VerificacaoCedente &v, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoCedente>;
    if (v.recusa)
        return D::recusado(*v.recusa);
    Cedente c = CedenteDe(v.ficha);
    dados::Transacao t(dados::base());
    // Read in the transaction: another workstation may have saved or deleted
    // that code since the question was answered.
    const std::optional<Cedente> gravado = cedentes::CedentePorCodigo(c.codigo);
    if (!gravado) {
        // The centralizer mark is written only here, when the cedente is new.
        cedentes::InsereCedente(c);
    } else {
        const V alterar =
            V::confirma(respostas, kRegraAltera,
                        gravado->centralizador ? kPerguntaAlteraCentralizador : kPerguntaAltera, CampoCedente::Nenhum);
        if (!alterar.segue())
            return D::doVeredito(alterar);
        // Keeps the stored seq so the update hits the same row.
        c.seq = gravado->seq;
        cedentes::AlteraCadastro(c);
    }
    t.commit();
    // The cedente stays saved when the activity log cannot take its row.
    D feito = D::feito({}, {Aviso::informacao(QStringLiteral("Gravação efetuada com sucesso!"))});
    // Logged with activity "01" after the commit, under the code as typed rather than the padded
    // one.
    if (const QString aviso = dados::GravaAtividadesDepois(QStringLiteral("01"), {v.ficha.codigo},
                                                           QStringLiteral("O cedente foi gravado."));
        !aviso.isEmpty())
        feito.avisa(Aviso::exclamacao(aviso));
    return feito;
}

// Checks run in order: empty code, unknown code, the confirmation, then the links. The question is
// asked before any link is looked at, and the caller supplies the dependents of a seq.
Desfecho<Feito, CampoCedente> ExcluiCedente(const QString &codigo, const Respostas &respostas,
                                            const std::function<Dependentes(SeqCedente seq)> &dependentesDe)
{
    using D = Desfecho<Feito, CampoCedente>;
    const auto recusada = [](const QString &mensagem, CampoCedente campo = CampoCedente::Nenhum) {
        return D::recusado(mensagem, campo, Icone::Informacao);
    };
    if (codigo.isEmpty())
        return recusada(QStringLiteral("Digite o código do cedente!"), CampoCedente::Codigo);
    {
        dados::Transacao t(dados::base());
        // The code as stored: a code typed without its zeros names the same cedente.
        const auto cedente = cedentes::CedentePorCodigo(FormataCodigo(codigo));
        if (!cedente)
            return recusada(QStringLiteral("O Código de cedente informado é invalido!"), CampoCedente::Codigo);
        const V sim = V::confirma(respostas, 0, QStringLiteral("Confirma a exclusão do cedente %1?").arg(codigo),
                                  CampoCedente::Nenhum);
        if (!sim.segue())
            return D::doVeredito(sim);
        // A centralizer cannot be deleted while any non-centralizer cedente exists.
        if (cedente->centralizador && cedentes::ExisteNaoCentralizador())
            return recusada(
                QStringLiteral("O cedente possui cedentes vinculados cadastrados.\r\nÉ necessário excluí-los antes."));
        const cedentes::Dependentes dependentes = dependentesDe(cedente->seq);
        if (dependentes.sacados)
            return recusada(
                QStringLiteral("Existem sacados cadastrados para o cedente.\rNão será possível a sua exclusão!"));
        if (dependentes.bancoSacados)
            return recusada(QStringLiteral("Existem bancos de sacados cadastrados para o cedente.\rNão será possível a "
                                           "sua exclusão!"));
        cedentes::ApagaCedente(cedente->seq);
        t.commit();
    }
    D feito = D::feito();
    // The transaction's scope has closed, so the deletion is committed before activity "03" is
    // logged under the code as typed.
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("03"), {codigo}, QStringLiteral("O cedente foi excluído."));
        !aviso.isEmpty())
        feito.avisa(Aviso::exclamacao(aviso));
    return feito;
}

// Empty text passes. A comma or a dot is refused, while blanks around the digits pass once
// trimmed: " 12 " is accepted, "1.2" is not.
Desfecho<Feito, CampoCedente> ConfereSoNumeros(const QString &texto)
{
    using D = Desfecho<Feito, CampoCedente>;
    if (!texto.isEmpty() && (texto.contains(u',') || texto.contains(u'.') || !SoAlgarismos(texto.trimmed())))
        return D::recusado(QStringLiteral("Campo aceita somente NÚMEROS."), CampoCedente{}, Icone::Informacao);
    return D::feito();
}

// The code is padded first, so "42" finds "000042". No match gives the kMsgSemCedenteDoCodigo
// refusal.
Desfecho<SeqCedente> CedenteDoCodigo(const QString &codigo)
{
    if (const std::optional<SeqCedente> seq = cedentes::NumeroDoCodigo(FormataCodigo(codigo)))
        return Desfecho<SeqCedente>::feito(*seq);
    return Desfecho<SeqCedente>::recusado(kMsgSemCedenteDoCodigo, SemCampo::Nenhum, Icone::Informacao);
}

// False when no cedente has that code.
bool EhCentralizador(const QString &codigo)
{
    const auto c = cedentes::CedentePorCodigo(FormataCodigo(codigo));
    return c && c->centralizador;
}

// A blank code or a non-centralizer passes without a question; otherwise question 1 must be
// answered yes.
Desfecho<> ConfirmaNaoCentralizador(const QString &codigo, const Respostas &respostas)
{
    if (EmBranco(codigo) || !EhCentralizador(codigo))
        return Desfecho<>::feito();
    const auto v = Veredito<SemCampo>::confirma(
        respostas, 1, QStringLiteral("O cedente já está cadastrado como centralizador.\rConfirma alteração para NÃO ?"),
        SemCampo::Nenhum);
    return v.segue() ? Desfecho<>::feito() : Desfecho<>::doVeredito(v);
}

// A missing selection is refused before any question. When AlteraCentralizador returns false, the
// selected cedente is no longer stored and the list box takes the focus.
Desfecho<Feito, CampoCentralizador> TrocaCentralizador(std::optional<SeqCedente> seq, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoCentralizador>;
    using C = CampoCentralizador;
    if (!seq)
        return D::recusado(QStringLiteral("Selecione na lista o cedente que será o centralizador."), C::Nenhum,
                           Icone::Informacao);
    const auto sim = Veredito<C>::confirma(
        respostas, 0, QStringLiteral("Confirma a alteração do cedente centralizador ?"), C::Nenhum);
    if (!sim.segue())
        return D::doVeredito(sim);
    if (!cedentes::AlteraCentralizador(*seq))
        return D::recusado(QStringLiteral("O cedente selecionado não está mais cadastrado."), C::Lista,
                           Icone::Informacao);
    return D::feito({}, {Aviso::informacao(QStringLiteral("Alteração de centralizador efetuada!\nVerifique os números "
                                                          "de remessa e retorno.\nDeve ser selecionado novamente o "
                                                          "cedente de trabalho!"))});
}

} // namespace praxo::cedentes
