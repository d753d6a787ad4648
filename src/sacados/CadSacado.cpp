#include "sacados/CadSacado.h"

#include "shared/Dinheiro.h"
#include "shared/RepositorioUF.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"


namespace praxo::cadsacado {

namespace {

ValidacaoSacado Recusa(int regra, const char *mensagem, Campo foco)
{
    return ValidacaoSacado{regra, QString::fromUtf8(mensagem), foco};
}

const QString kUmBranco = QStringLiteral(" ");

} // namespace

ValidacaoSacado ValidaSacado(int seq, DadosSacado &d)
{
    if (const auto r = RecusaControle<Campo>({{"Código", d.codigo, Campo::Codigo},
                                              {"Grupo", d.grupo, Campo::Grupo},
                                              {"Nome/Razão Social", d.nome, Campo::Nome},
                                              {"Nome Fantasia", d.nomeFantasia, Campo::NomeFantasia},
                                              {"Endereço", d.endereco, Campo::Endereco},
                                              {"Bairro", d.bairro, Campo::Bairro},
                                              {"Cidade", d.cidade, Campo::Cidade},
                                              {"Telefone", d.ddd, Campo::Nenhum},
                                              {"Telefone", d.fone, Campo::Nenhum},
                                              {"Correio Eletrônico", d.email, Campo::Email},
                                              {"Nome do responsável", d.nomeAval, Campo::Nenhum},
                                              {"Código de Série", d.codSerie, Campo::CodSerie},
                                              {"Vencimento", d.dia, Campo::Dia},
                                              {"Valor", d.valor, Campo::Valor}}))
        return ValidacaoSacado{kRegraControle, r->first, r->second};
    if (EmBranco(d.codigo))
        return Recusa(1, "Código do sacado deve ser preenchido!", Campo::Codigo);
    if (EmBranco(d.grupo))
        d.grupo = kUmBranco;
    else if (!sacados::LeGrupo(seq, d.grupo))
        return Recusa(2, "Código do grupo não encontrado na tabela de grupos.", Campo::Grupo);
    if (d.fisica) {
        if (!d.cpf.isEmpty() && d.cpf != QLatin1String("00000000000") && !ValidaCPF(d.cpf))
            return Recusa(3, "O CPF não é válido!", Campo::CPF);
    } else if (!d.cnpj.isEmpty() && d.cnpj != QLatin1String("00000000000000") && !ValidaCNPJ(d.cnpj)) {
        return Recusa(3, "O CNPJ não é válido!", Campo::CNPJ);
    }
    if (EmBranco(d.nome))
        return Recusa(4, "Nome/Razão Social deve ser preenchido!", Campo::Nome);
    if (EmBranco(d.nomeFantasia))
        return Recusa(5, "Nome fantasia deve ser preenchido!", Campo::NomeFantasia);
    if (EmBranco(d.endereco))
        return Recusa(6, "Endereço deve ser preenchido!", Campo::Endereco);
    if (EmBranco(d.bairro))
        return Recusa(7, "Bairro deve ser preenchido!", Campo::Bairro);
    if (EmBranco(d.cidade))
        return Recusa(8, "Cidade deve ser preenchido!", Campo::Cidade);
    if (d.uf.isEmpty())
        return Recusa(9, "UF deve ser preenchido!", Campo::UF);
    if (!ufs::CEPNaFaixa(d.uf, d.cep))
        return Recusa(10, "UF digitada incorretamente ou CEP fora da faixa do estado!", Campo::Nenhum);
    if (d.cep.isEmpty())
        return Recusa(11, "CEP deve ser preenchido!", Campo::CEP);
    if (d.cep.size() != 8)
        return Recusa(12, "CEP inválido!", Campo::CEP);
    if (EmBranco(d.fone))
        d.fone = kUmBranco;
    if (EmBranco(d.ddd))
        d.ddd = kUmBranco;
    if (EmBranco(d.email))
        d.email = kUmBranco;
    else if (!d.email.contains(u'@'))
        return Recusa(13, "E-mail inválido!", Campo::Email);

    if (d.serie) {
        const QString codigo = d.codSerie.trimmed();
        if (codigo.isEmpty())
            return Recusa(14, "Código da série deve ser preenchido!", Campo::CodSerie);
        if (d.codSerie.size() > 5)
            return Recusa(15, "O campo deve conter apenas 5 posições.", Campo::CodSerie);
        // Whole numbers only: a comma would reach the stored number.
        if (!SoAlgarismos(codigo))
            return Recusa(16, "Código de série deve ser numérico!", Campo::CodSerie);
        const QString dia = d.dia.trimmed();
        if (!dia.isEmpty() && !SoAlgarismos(dia))
            return Recusa(17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        const int n = dia.isEmpty() ? 0 : (dia.size() > 2 ? 99 : dia.toInt());
        if (n < 1 || n > 31)
            return Recusa(17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        if (LeValorDigitado(d.valor).value_or(Centavos()) <= Centavos())
            return Recusa(18, "Valor deve ser maior que zero!", Campo::Valor);
    }

    if (EmBranco(d.nomeAval))
        d.nomeAval = kUmBranco;
    if (EmBranco(d.codSerie))
        d.codSerie = QStringLiteral("0");
    if (EmBranco(d.dia))
        d.dia = QStringLiteral("0");
    if (EmBranco(d.valor))
        d.valor = QStringLiteral("0,00");
    return {};
}

sacados::Sacado ParaGravar(const DadosSacado &d)
{
    sacados::Sacado s;
    s.codigo = sacados::Codigo(d.codigo);
    s.grupo = sacados::Codigo(d.grupo);
    s.fisica = d.fisica;
    if (d.fisica)
        s.cpfCnpj = d.cpf.isEmpty() ? QStringLiteral("00000000000") : d.cpf;
    else
        s.cpfCnpj = d.cnpj.isEmpty() ? QStringLiteral("00000000000000") : d.cnpj;
    s.nome = d.nome;
    s.nomeFantasia = d.nomeFantasia;
    s.endereco = d.endereco;
    s.bairro = d.bairro;
    s.cidade = d.cidade;
    s.uf = d.uf;
    s.cep = d.cep;
    // Area code to 3 and number to 10 digits; an empty part is one blank.
    const QString ddd = d.ddd.trimmed();
    const QString fone = d.fone.trimmed();
    s.fone = (ddd.isEmpty() ? kUmBranco : ddd.rightJustified(3, u'0')) +
             (fone.isEmpty() ? kUmBranco : fone.rightJustified(10, u'0'));
    s.email = EmBranco(d.email) ? kUmBranco : d.email;
    if (d.serie) {
        s.valor = LeValorDigitado(d.valor).value_or(Centavos()).absoluto();
        s.dia = d.dia.trimmed().toInt();
        s.codSerie = d.codSerie.trimmed().toInt();
    }
    const QString aval = d.nomeAval.trimmed();
    s.nomeAval = aval.isEmpty() ? kUmBranco : aval;
    s.avalFisica = d.avalFisica;
    if (d.avalFisica)
        s.cpfCnpjAval = d.avalCpf.isEmpty() ? QStringLiteral("00000000000") : d.avalCpf;
    else
        s.cpfCnpjAval = d.avalCnpj.isEmpty() ? QStringLiteral("00000000000000") : d.avalCnpj;
    return s;
}

} // namespace praxo::cadsacado
