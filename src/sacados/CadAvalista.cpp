#include "sacados/CadAvalista.h"

#include "shared/RepositorioUF.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"

namespace praxo::cadavalista {

namespace {

ValidacaoAvalista Recusa(int regra, const char *mensagem, Campo foco)
{
    return ValidacaoAvalista{regra, QString::fromUtf8(mensagem), foco};
}

} // namespace

ValidacaoAvalista ValidaAvalista(const DadosAvalista &d)
{
    if (const auto r = RecusaControle<Campo>({{"Nome", d.nome, Campo::Nome},
                                              {"Endereço", d.endereco, Campo::Endereco},
                                              {"Bairro", d.bairro, Campo::Bairro},
                                              {"Cidade", d.cidade, Campo::Cidade}}))
        return ValidacaoAvalista{kRegraControle, r->first, r->second};
    if (EmBranco(d.nome))
        return Recusa(1, "O nome do responsável deve ser preenchido!", Campo::Nome);
    if (EmBranco(d.endereco))
        return Recusa(2, "O endereço do responsável deve ser preenchido!", Campo::Endereco);
    if (EmBranco(d.cidade))
        return Recusa(3, "A cidade deve ser preenchida!", Campo::Cidade);
    if (EmBranco(d.bairro))
        return Recusa(4, "O Bairro deve ser preenchido!", Campo::Bairro);
    if (d.fisica && !ValidaCPF(d.cpf))
        return Recusa(5, "CPF é inválido!", Campo::CPF);
    if (!d.fisica && (d.cnpj.isEmpty() || !ValidaCNPJ(d.cnpj)))
        return Recusa(6, "CNPJ é inválido!", Campo::CNPJ);
    if (d.cep.trimmed().isEmpty())
        return Recusa(7, "CEP deve ser preenchido!", Campo::CEP);
    if (d.cep.size() != 8)
        return Recusa(8, "CEP inválido!", Campo::CEP);
    if (!ufs::CEPNaFaixa(d.uf, d.cep))
        return Recusa(9, "CEP fora da faixa do estado!", Campo::Nenhum);
    return {};
}

sacados::Avalista ParaGravar(const DadosAvalista &d)
{
    sacados::Avalista a;
    a.nome = d.nome.trimmed();
    a.endereco = d.endereco;
    a.cidade = d.cidade;
    a.bairro = d.bairro;
    a.uf = d.uf.left(2);
    a.cep = d.cep;
    a.fisica = d.fisica;
    a.cpfCnpj = d.fisica ? d.cpf.rightJustified(11, u'0') : d.cnpj.rightJustified(14, u'0');
    return a;
}

QString MotivoVinculo(const QList<std::pair<QString, QString>> &sacados)
{
    const QString retire = QStringLiteral("Retire a vinculação do Responsável para efetuar sua exclusão!");
    if (sacados.isEmpty())
        return {};
    if (sacados.size() == 1)
        return QStringLiteral("O Responsável está vinculado ao Sacado %1 - %2\r%3")
            .arg(sacados.first().first, sacados.first().second, retire);
    return QStringLiteral("O Responsável possui Sacados vinculados.\r") + retire;
}

} // namespace praxo::cadavalista
