#include "sacados/CadAvalista.h"

#include "shared/RepositorioUF.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"

namespace praxo::cadavalista {

namespace {

using V = Veredito<Campo>;

V Recusada(int regra, const char *mensagem, Campo campo)
{
    V v;
    v.recusa = Recusa<Campo>{regra, QString::fromUtf8(mensagem), campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

LeituraAvalista LeFicha(const DadosAvalista &d)
{
    LeituraAvalista l;
    l.recusa = RecusaTexto<Campo>(kRegraControle, {{"Nome", d.nome, Campo::Nome},
                                                      {"Endereço", d.endereco, Campo::Endereco},
                                                      {"Bairro", d.bairro, Campo::Bairro},
                                                      {"Cidade", d.cidade, Campo::Cidade}});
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
    f.cpfCnpj = d.fisica ? d.cpf : d.cnpj;
    return l;
}

FatosAvalista FatosDe(const FichaAvalista &f) { return {ufs::CEPNaFaixa(f.uf, f.cep)}; }

V RegrasAvalista(const FichaAvalista &f, const FatosAvalista &fatos)
{
    if (EmBranco(f.nome))
        return Recusada(1, "O nome do responsável deve ser preenchido!", Campo::Nome);
    if (EmBranco(f.endereco))
        return Recusada(2, "O endereço do responsável deve ser preenchido!", Campo::Endereco);
    if (EmBranco(f.cidade))
        return Recusada(3, "A cidade deve ser preenchida!", Campo::Cidade);
    if (EmBranco(f.bairro))
        return Recusada(4, "O Bairro deve ser preenchido!", Campo::Bairro);
    if (f.fisica && !ValidaCPF(f.cpfCnpj))
        return Recusada(5, "CPF é inválido!", Campo::CPF);
    if (!f.fisica && (f.cpfCnpj.isEmpty() || !ValidaCNPJ(f.cpfCnpj)))
        return Recusada(6, "CNPJ é inválido!", Campo::CNPJ);
    if (f.cep.trimmed().isEmpty())
        return Recusada(7, "CEP deve ser preenchido!", Campo::CEP);
    if (f.cep.size() != 8)
        return Recusada(8, "CEP inválido!", Campo::CEP);
    if (!fatos.cepNaFaixa)
        return Recusada(9, "CEP fora da faixa do estado!", Campo::Nenhum);
    return V::ok();
}

Verificacao Verifica(const DadosAvalista &d)
{
    const LeituraAvalista l = LeFicha(d);
    Verificacao v{l.ficha, l.recusa};
    if (!v.recusa)
        v.recusa = RegrasAvalista(v.ficha, FatosDe(v.ficha)).recusa;
    return v;
}

sacados::Avalista ParaGravar(const FichaAvalista &f)
{
    sacados::Avalista a;
    a.nome = f.nome.trimmed();
    a.endereco = f.endereco;
    a.cidade = f.cidade;
    a.bairro = f.bairro;
    a.uf = f.uf.left(2);
    a.cep = f.cep;
    a.fisica = f.fisica;
    a.cpfCnpj = f.cpfCnpj.rightJustified(f.fisica ? 11 : 14, u'0');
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
