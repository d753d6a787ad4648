/*
 * Turns the payer window's typed values into a ficha, checks it and writes it for a cedente.
 * VerificaSacado first reads the values with LeFichaSacado, which refuses control characters and
 * non-digit phones. It then reads from the base whether the group exists and whether the CEP is in
 * the state's range, and runs RegrasSacado. RegrasSacado applies numbered rules and turns blanks
 * into their stored form, listing each filled box in padroes. GravaCadastroSacado converts the
 * checked ficha with ParaGravarSacado, then inserts it or replaces it after a confirmation.
 * Loading one payer, the lookup, and the check of a picked payer sit beside these.
 */
#include "sacados/CadSacado.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/RepositorioUF.h"

#include <tuple>
#include <utility>

namespace praxo::sacados {

namespace {

using V = Veredito<CampoSacado>;

// The message arrives as a UTF-8 C string and is converted. Every refusal built here uses the
// information icon.
V Recusada(int regra, const char *mensagem, CampoSacado foco)
{
    V v;
    v.recusa = Recusa<CampoSacado>{regra, QString::fromUtf8(mensagem), foco, Icone::Informacao, QString()};
    return v;
}

// One blank stands for an empty text in several stored columns and in the boxes that show them.
const QString kUmBranco = QStringLiteral(" ");

// A text stored as one blank when empty; its box shows that blank.
void UmBrancoSeVazio(FichaSacado &f, QString &texto, CampoSacado campo)
{
    // padroes records the box so the window can show the blank it now holds.
    if (EmBranco(texto)) {
        texto = kUmBranco;
        f.padroes.append({campo, kUmBranco});
    }
}

// The series day as typed: 0 when empty, 99 when it is not a day of at most two digits.
int DiaDigitado(const QString &texto)
{
    // Examples: " 7 " gives 7; "" gives 0; "123" and "3a" give 99. Since 99 lies outside 1..31,
    // rule 17 refuses it when the series is on.
    const QString dia = texto.trimmed();
    if (dia.isEmpty())
        return 0;
    return SoAlgarismos(dia) && dia.size() <= 2 ? dia.toInt() : 99;
}

// The series code as typed, and its number when it is one.
std::pair<LeituraSerie, int> SerieDigitada(const QString &texto)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return {LeituraSerie::Vazia, 0};
    // The length is taken on the untrimmed text, so blanks count. "  123 " has six characters and
    // reads as Longa although its digits would fit.
    if (texto.size() > 5)
        return {LeituraSerie::Longa, 0};
    // Whole numbers only: a comma would reach the stored number.
    if (!SoAlgarismos(codigo))
        return {LeituraSerie::NaoNumerica, 0};
    // Example: "00012" reads as Numero with 12.
    return {LeituraSerie::Numero, codigo.toInt()};
}

// The digits of a document of its kind, zeros when none was typed.
QString DocumentoGravado(const QString &digitos, bool fisica)
{
    // A physical person with no digits gets eleven zeros and a legal one gets fourteen. These are
    // the all-zero values RegrasSacado lets through without validation.
    return digitos.isEmpty() ? QString(fisica ? 11 : 14, u'0') : digitos;
}

} // namespace

LeituraSacado LeFichaSacado(const DadosSacado &d)
{
    LeituraSacado l;
    // Boxes are checked in this order and the first offender wins. The two phone parts carry
    // Nenhum, so their refusal focuses no box; r->first is the message and r->second the box.
    if (const auto r = RecusaTexto<CampoSacado>({{"Código", d.codigo, CampoSacado::Codigo},
                                                 {"Grupo", d.grupo, CampoSacado::Grupo},
                                                 {"Nome/Razão Social", d.nome, CampoSacado::Nome},
                                                 {"Nome Fantasia", d.nomeFantasia, CampoSacado::NomeFantasia},
                                                 {"Endereço", d.endereco, CampoSacado::Endereco},
                                                 {"Bairro", d.bairro, CampoSacado::Bairro},
                                                 {"Cidade", d.cidade, CampoSacado::Cidade},
                                                 {"Telefone", d.ddd, CampoSacado::Nenhum},
                                                 {"Telefone", d.fone, CampoSacado::Nenhum},
                                                 {"Correio Eletrônico", d.email, CampoSacado::Email},
                                                 {"Nome do responsável", d.nomeAval, CampoSacado::Nenhum},
                                                 {"Código de Série", d.codSerie, CampoSacado::CodSerie},
                                                 {"Vencimento", d.dia, CampoSacado::Dia},
                                                 {"Valor", d.valor, CampoSacado::Valor}})) {
        l.recusa = Recusa<CampoSacado>{kRegraControleSacado, r->first, r->second, Icone::Informacao, QString()};
        return l;
    }
    // The phone reaches the bank as a number (the generic models' Y record):
    // letters pasted into its boxes would go as zeros.
    for (const auto &[rotulo, texto, algarismos, campo] :
         {std::tuple{"DDD do telefone", &d.ddd, 3, CampoSacado::DDD},
          std::tuple{"Número do telefone", &d.fone, 10, CampoSacado::Fone}})
        if (const auto m = RecusaNumero(QString::fromUtf8(rotulo), *texto, algarismos)) {
            l.recusa = Recusa<CampoSacado>{kRegraNumeroSacado, *m, campo, Icone::Informacao, QString()};
            return l;
        }
    FichaSacado &f = l.ficha;
    f.codigo = d.codigo;
    f.grupo = d.grupo;
    f.fisica = d.fisica;
    // Only the document of the chosen kind is kept; the other box is ignored.
    f.cpfCnpj = d.fisica ? d.cpf : d.cnpj;
    f.nome = d.nome;
    f.nomeFantasia = d.nomeFantasia;
    f.endereco = d.endereco;
    f.bairro = d.bairro;
    f.cidade = d.cidade;
    f.uf = d.uf;
    f.cep = d.cep;
    f.ddd = d.ddd;
    f.fone = d.fone;
    f.email = d.email;
    f.nomeAval = d.nomeAval;
    f.avalFisica = d.avalFisica;
    f.cpfCnpjAval = d.avalFisica ? d.avalCpf : d.avalCnpj;
    f.serie = d.serie;
    // The series code and day are read even with the series off; the rules decide what counts.
    std::tie(f.leituraSerie, f.codSerie) = SerieDigitada(d.codSerie);
    f.dia = DiaDigitado(d.dia);
    // A blank box leaves nullopt and an unreadable one gives 0 cents. With the series on, rule 18
    // refuses both.
    if (!EmBranco(d.valor))
        f.valor = LeValorDigitado(d.valor).value_or(Centavos());
    return l;
}

V RegrasSacado(FichaSacado &f, const FatosSacado &fatos)
{
    // Each rule returns at its first failure. Boxes filled by earlier steps stay listed in padroes
    // even when a later rule refuses.
    if (EmBranco(f.codigo))
        return Recusada(1, "Código do sacado deve ser preenchido!", CampoSacado::Codigo);
    // A blank group becomes one blank without any lookup; only a typed group must exist.
    if (EmBranco(f.grupo))
        UmBrancoSeVazio(f, f.grupo, CampoSacado::Grupo);
    else if (!fatos.grupoExiste)
        return Recusada(2, "Código do grupo não encontrado na tabela de grupos.", CampoSacado::Grupo);
    if (f.fisica) {
        // The all-zero document is accepted like an empty one and skips validation.
        if (!f.cpfCnpj.isEmpty() && f.cpfCnpj != QLatin1String("00000000000") && !ValidaCPF(f.cpfCnpj))
            return Recusada(3, "O CPF não é válido!", CampoSacado::CPF);
    } else if (!f.cpfCnpj.isEmpty() && f.cpfCnpj != QLatin1String("00000000000000") && !ValidaCNPJ(f.cpfCnpj)) {
        return Recusada(3, "O CNPJ não é válido!", CampoSacado::CNPJ);
    }
    if (EmBranco(f.nome))
        return Recusada(4, "Nome/Razão Social deve ser preenchido!", CampoSacado::Nome);
    if (EmBranco(f.nomeFantasia))
        return Recusada(5, "Nome fantasia deve ser preenchido!", CampoSacado::NomeFantasia);
    if (EmBranco(f.endereco))
        return Recusada(6, "Endereço deve ser preenchido!", CampoSacado::Endereco);
    if (EmBranco(f.bairro))
        return Recusada(7, "Bairro deve ser preenchido!", CampoSacado::Bairro);
    if (EmBranco(f.cidade))
        return Recusada(8, "Cidade deve ser preenchido!", CampoSacado::Cidade);
    // The state uses isEmpty because the combo gives "" when none is selected.
    if (f.uf.isEmpty())
        return Recusada(9, "UF deve ser preenchido!", CampoSacado::UF);
    // Rule 10 runs before the CEP's presence and length rules, so its message depends only on the
    // fact the caller read. With no state selected, rule 9 has already returned.
    if (!fatos.cepNaFaixa)
        return Recusada(10, "UF digitada incorretamente ou CEP fora da faixa do estado!", CampoSacado::Nenhum);
    if (f.cep.isEmpty())
        return Recusada(11, "CEP deve ser preenchido!", CampoSacado::CEP);
    if (f.cep.size() != 8)
        return Recusada(12, "CEP inválido!", CampoSacado::CEP);
    // The area code and number are always filled when blank. The e-mail is filled only when blank,
    // and otherwise needs nothing but an '@'.
    UmBrancoSeVazio(f, f.fone, CampoSacado::Fone);
    UmBrancoSeVazio(f, f.ddd, CampoSacado::DDD);
    if (EmBranco(f.email))
        UmBrancoSeVazio(f, f.email, CampoSacado::Email);
    else if (!f.email.contains(u'@'))
        return Recusada(13, "E-mail inválido!", CampoSacado::Email);

    if (f.serie) {
        // With the series on, the code must read as Numero, the day must be 1 to 31 and the value
        // above zero.
        switch (f.leituraSerie) {
        case LeituraSerie::Vazia: return Recusada(14, "Código da série deve ser preenchido!", CampoSacado::CodSerie);
        case LeituraSerie::Longa: return Recusada(15, "O campo deve conter apenas 5 posições.", CampoSacado::CodSerie);
        case LeituraSerie::NaoNumerica:
            return Recusada(16, "Código de série deve ser numérico!", CampoSacado::CodSerie);
        case LeituraSerie::Numero: break;
        }
        if (f.dia < 1 || f.dia > 31)
            return Recusada(17, "Dia de vencimento deve estar entre 1 e 31!", CampoSacado::Dia);
        // A value left nullopt is compared as zero, so a blank box is refused here.
        if (f.valor.value_or(Centavos()) <= Centavos())
            return Recusada(18, "Valor deve ser maior que zero!", CampoSacado::Valor);
    }

    // The guarantor name is filled only once every rule has passed.
    UmBrancoSeVazio(f, f.nomeAval, CampoSacado::NomeAval);
    // With the series off, all three fields are zeroed. padroes lists only the boxes left blank,
    // so a typed day such as 15 becomes 0 in the ficha without being listed.
    if (!f.serie) {
        // The series boxes left blank show what is stored for them.
        if (f.leituraSerie == LeituraSerie::Vazia)
            f.padroes.append({CampoSacado::CodSerie, QStringLiteral("0")});
        if (f.dia == 0)
            f.padroes.append({CampoSacado::Dia, QStringLiteral("0")});
        if (!f.valor)
            f.padroes.append({CampoSacado::Valor, FormataValor(Centavos())});
        f.codSerie = 0;
        f.dia = 0;
        f.valor = Centavos();
    }
    return V::ok();
}

VerificacaoSacado VerificaSacado(SeqCedente seq, const DadosSacado &d)
{
    const LeituraSacado l = LeFichaSacado(d);
    // On a read refusal, the ficha is returned as read and the base is not queried.
    VerificacaoSacado v{l.ficha, l.recusa};
    if (v.recusa)
        return v;
    FatosSacado fatos;
    fatos.grupoExiste = !EmBranco(d.grupo) && sacados::LeGrupo(seq, d.grupo).has_value();
    // With no state selected, CEPNaFaixa is not called and the fact is false.
    fatos.cepNaFaixa = !d.uf.isEmpty() && dados::CEPNaFaixa(d.uf, d.cep);
    // The rules change v.ficha in place, so the returned ficha holds their fills.
    v.recusa = RegrasSacado(v.ficha, fatos).recusa;
    return v;
}

sacados::Sacado ParaGravarSacado(const FichaSacado &f)
{
    sacados::Sacado s;
    s.codigo = sacados::Codigo(f.codigo);
    s.grupo = sacados::Codigo(f.grupo);
    s.fisica = f.fisica;
    s.cpfCnpj = DocumentoGravado(f.cpfCnpj, f.fisica);
    s.nome = f.nome;
    s.nomeFantasia = f.nomeFantasia;
    s.endereco = f.endereco;
    s.bairro = f.bairro;
    s.cidade = f.cidade;
    s.uf = f.uf;
    s.cep = f.cep;
    // Area code to 3 and number to 10 digits; an empty part is one blank.
    const QString ddd = f.ddd.trimmed();
    const QString fone = f.fone.trimmed();
    // Example: area code "11" and number "12345678" give "011" + "0012345678". An empty area code
    // gives one blank followed by the ten-digit number.
    s.fone = (ddd.isEmpty() ? kUmBranco : ddd.rightJustified(3, u'0')) +
             (fone.isEmpty() ? kUmBranco : fone.rightJustified(10, u'0'));
    s.email = EmBranco(f.email) ? kUmBranco : f.email;
    s.codSerie = f.codSerie;
    s.dia = f.dia;
    // A ficha without a value stores 0 cents.
    s.valor = f.valor.value_or(Centavos());
    const QString aval = f.nomeAval.trimmed();
    s.nomeAval = aval.isEmpty() ? kUmBranco : aval;
    s.avalFisica = f.avalFisica;
    s.cpfCnpjAval = DocumentoGravado(f.cpfCnpjAval, f.avalFisica);
    return s;
}

Desfecho<Feito, CampoSacado> GravaCadastroSacado(SeqCedente seq, const VerificacaoSacado &v, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoSacado>;
    // A refused check is handed back unchanged and nothing is written.
    if (v.recusa)
        return D::recusado(*v.recusa);
    const sacados::Sacado s = ParaGravarSacado(v.ficha);
    const QString pergunta = QString::fromUtf8(kPerguntaAlterar);
    // Not asked yet: a new code is inserted; one stored meanwhile brings the question.
    if (respostas.resposta(pergunta) || !sacados::IncluiSacadoNovo(seq, s)) {
        const V alterar = V::confirma(respostas, kRegraAlterar, pergunta, CampoSacado::Nenhum);
        if (!alterar.segue())
            return D::doVeredito(alterar);
        sacados::GravaSacado(seq, s);
    }
    // This is reached both after a fresh insert and after a confirmed replacement.
    D feito = D::feito({}, {Aviso::informacao(kMsgGravado)});
    if (const QString aviso = dados::GravaAtividadesDepois(QStringLiteral("10"), {sacados::Codigo(v.ficha.codigo)},
                                                           QStringLiteral("O sacado foi gravado."));
        !aviso.isEmpty())
        feito.avisa(Aviso::exclamacao(aviso));
    return feito;
}

Desfecho<Sacado, CampoSacado> CarregaSacado(SeqCedente seq, const QString &codigo)
{
    using D = Desfecho<Sacado, CampoSacado>;
    auto lido = LeSacado(seq, codigo);
    // The refusal names no box, so the focus stays where it is.
    if (!lido)
        return D::recusado(QStringLiteral("Sacado não encontrado na base de dados."), CampoSacado::Nenhum,
                           Icone::Informacao);
    return D::feito(std::move(*lido));
}

Desfecho<qsizetype> PesquisaSacados(SeqCedente seq, const Selecao &s, bool grupoEscolhido,
                                    const std::function<void(const LinhaSacado &)> &linha)
{
    using D = Desfecho<qsizetype>;
    qsizetype achados = 0;
    // A group criterion without a chosen group skips the read entirely, leaving the count at 0.
    if (s.criterio != Criterio::Grupo || grupoEscolhido)
        achados = PercorreSacados(seq, s, linha);
    // Both a skipped read and a read that found nothing end in this refusal.
    if (achados == 0)
        return D::recusado(QStringLiteral("Não há registros para esta seleção!"), SemCampo::Nenhum, Icone::Informacao);
    return D::feito(achados);
}

Desfecho<> ConfereSacadoEscolhido(const QString &endereco, bool exigeEndereco)
{
    // This is checked only when the caller needs the address. An address of blanks alone counts as
    // missing.
    if (exigeEndereco && endereco.trimmed().isEmpty())
        return Desfecho<>::recusado(QStringLiteral("Para selecionar esse Sacado é necessário atualizar o seu cadastro "
                                                   "pois os seus dados estão incompletos! "));
    return Desfecho<>::feito();
}

} // namespace praxo::sacados
