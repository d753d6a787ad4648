#include "cedentes/CadCedente.h"

#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/RepositorioUF.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"

namespace praxo::cadcedente {

namespace {

int ValorDigito(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

ValidacaoCedente Recusa(int regra, const QString &mensagem, Campo foco, Icone icone = Icone::Informacao)
{
    ValidacaoCedente v;
    v.regra = regra;
    v.mensagem = mensagem;
    v.foco = foco;
    v.icone = icone;
    return v;
}

// The cedente as the register stores it: blanks and zeros where a box is empty.
Cedente CedenteDe(const DadosCedente &d)
{
    Cedente c;
    c.codigo = FormataCodigo(d.codigo);
    c.pv = d.pv;
    c.pessoaFisica = d.fisica;
    c.cpfCnpj = d.fisica ? d.cpf.rightJustified(11, u'0') : d.cnpj.rightJustified(14, u'0');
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
    c.ddd = EmBranco(d.ddd) ? QStringLiteral("000") : QStringLiteral("0") + d.ddd.trimmed();
    c.fone = EmBranco(d.telefone) ? QStringLiteral("0000000000") : d.telefone.trimmed().rightJustified(10, u'0');
    return c;
}

} // namespace

QString FormataCodigo(const QString &codigo)
{
    return SoAlgarismos(codigo.trimmed()) ? codigo.trimmed().rightJustified(6, u'0') : codigo;
}

ValidacaoCedente ValidaCedente(const DadosCedente &d)
{
    const QSqlDatabase b = db::banco();
    if (const auto r = RecusaControle<Campo>({{"Cód. do Cedente", d.codigo, Campo::Codigo},
                                              {"Nome/Razão Social", d.nome, Campo::Nome},
                                              {"Nome Fantasia", d.nomeFantasia, Campo::NomeFantasia},
                                              {"Endereço", d.endereco, Campo::Endereco},
                                              {"Bairro", d.bairro, Campo::Bairro},
                                              {"Cidade", d.cidade, Campo::Cidade},
                                              {"Correio Eletrônico", d.email, Campo::Nenhum},
                                              {"VAN", d.van, Campo::VAN},
                                              {"Telefone", d.ddd, Campo::DDD},
                                              {"Telefone", d.telefone, Campo::Telefone}}))
        return Recusa(kRegraControle, r->first, r->second);
    if (EmBranco(d.codigo))
        return Recusa(1, QStringLiteral("Código do cedente deve ser preenchido!"), Campo::Codigo);
    if (EmBranco(d.pv))
        return Recusa(2, QStringLiteral("Código do PV deve ser preenchido!"), Campo::PV);
    // The fifth digit against the modulo-11 digit of the first four; a
    // missing character counts as 0.
    const int quinto = d.pv.size() >= 5 ? ValorDigito(d.pv.at(4)) : 0;
    if (quinto != CalculaModulo11(d.pv.left(4)).value_or(0))
        return Recusa(3, QStringLiteral("Dígito verificador da agência não confere!"), Campo::PV);
    if (d.fisica && EmBranco(d.cpf))
        return Recusa(4, QStringLiteral("CPF deve ser preenchido!"), Campo::CPF);
    if (d.fisica && !ValidaCPF(d.cpf))
        return Recusa(5, QStringLiteral("O CPF não é válido!"), Campo::CPF);
    if (!d.fisica && EmBranco(d.cnpj))
        return Recusa(6, QStringLiteral("O CNPJ deve ser preenchido!"), Campo::CNPJ);
    if (!d.fisica && !ValidaCNPJ(d.cnpj))
        return Recusa(7, QStringLiteral("O CNPJ não é válido!"), Campo::CNPJ);
    if (EmBranco(d.nome))
        return Recusa(8, QStringLiteral("Nome/Razão Social deve ser preenchido!"), Campo::Nome);
    if (EmBranco(d.nomeFantasia))
        return Recusa(9, QStringLiteral("Nome fantasia deve ser preenchido!"), Campo::NomeFantasia);
    if (EmBranco(d.endereco))
        return Recusa(10, QStringLiteral("O Endereço deve ser preenchido!"), Campo::Endereco);
    if (EmBranco(d.bairro))
        return Recusa(11, QStringLiteral("O Bairro deve ser preenchido!"), Campo::Bairro);
    if (EmBranco(d.cidade))
        return Recusa(12, QStringLiteral("A Cidade deve ser preenchida!"), Campo::Cidade);
    if (d.uf.isEmpty())
        return Recusa(13, QStringLiteral("A Unidade da Federação deve ser preenchida!"), Campo::UF);
    // The CEP compared as text with the state's ranges.
    if (!ufs::CEPNaFaixa(d.uf, d.cep))
        return Recusa(14, QStringLiteral("UF digitada incorretamente ou CEP fora da faixa do estado!"), Campo::Nenhum);
    if (d.cep.size() < 8)
        return Recusa(15, QStringLiteral("O CEP deve ser preenchido (8 dígitos)!"), Campo::CEP);

    const bool emailEmBranco = EmBranco(d.email);
    auto comEmail = [&](ValidacaoCedente v) {
        v.emailEmBranco = emailEmBranco;
        return v;
    };

    if (d.centralizador && d.convencional && EmBranco(d.van))
        return comEmail(Recusa(16, QStringLiteral("O campo VAN deve ser preenchido!"), Campo::VAN));
    if (d.centralizador) {
        const QString atual = CodigoCentralizador();
        if (!atual.isEmpty() && atual != FormataCodigo(d.codigo)) {
            ValidacaoCedente v = Recusa(kOutroCentralizador,
                                        QStringLiteral("Já existe um cedente cadastrado com centralizador!"),
                                        Campo::Nenhum);
            v.passaParaNao = true;
            return comEmail(v);
        }
    }
    if (!d.ddd.isEmpty() && d.ddd.trimmed().size() != 0 && d.ddd.trimmed().size() != 2)
        return comEmail(Recusa(17, QStringLiteral("O campo DDD deve ter obrigatóriamente dois digítos!"), Campo::DDD,
                               Icone::Exclamacao));
    if (!d.telefone.isEmpty() && d.ddd.isEmpty())
        return comEmail(Recusa(18, QStringLiteral("O campo DDD deve ser preenchido."), Campo::DDD));
    if (!d.ddd.isEmpty() && d.telefone.isEmpty())
        return comEmail(Recusa(19, QStringLiteral("O campo telefone deve ser preenchido."), Campo::Telefone));
    if (!d.ddd.isEmpty() && !SoAlgarismos(d.ddd.trimmed())) {
        ValidacaoCedente v = Recusa(20, QStringLiteral("Campo DDD aceita apenas NÚMEROS."), Campo::DDD);
        v.limpaFoco = true;
        return comEmail(v);
    }
    if (!d.telefone.isEmpty() && !SoAlgarismos(d.telefone.trimmed())) {
        ValidacaoCedente v = Recusa(21, QStringLiteral("Campo telefone aceita apenas NÚMEROS."), Campo::Telefone);
        v.limpaFoco = true;
        return comEmail(v);
    }
    return comEmail(ValidacaoCedente{});
}

PreparoGravacao PreparaGravacao(const DadosCedente &d)
{
    PreparoGravacao p;
    p.gravado = cedentes::CedentePorCodigo(FormataCodigo(d.codigo));
    if (p.gravado)
        p.pergunta = p.gravado->centralizador ? QStringLiteral("Cedente já cadastrado no sistema. \rTrata-se de um "
                                                               "CEDENTE CENTRALIZADOR. Deseja alterar?")
                                              : QStringLiteral("Cedente já cadastrado no sistema. Deseja alterar?");
    return p;
}

void GravaCedente(const DadosCedente &d, const PreparoGravacao &preparo)
{
    Cedente c = CedenteDe(d);
    if (!preparo.gravado) {
        // The centralizer mark is written only here, when the cedente is new.
        cedentes::InsereCedente(c);
        return;
    }
    c.seq = preparo.gravado->seq;
    cedentes::AlteraCadastro(c);
}

namespace {
const QString kCodigoInvalido = QStringLiteral("O Código de cedente informado é invalido!");

Exclusao Situacao(Exclusao::Situacao s, const QString &mensagem = QString()) { return {s, mensagem}; }
} // namespace

Exclusao PreparaExclusao(const QString &codigo)
{
    if (codigo.isEmpty())
        return Situacao(Exclusao::Situacao::SemCodigo, QStringLiteral("Digite o código do cedente!"));
    // The code as stored: a code typed without its zeros names the same cedente.
    if (!cedentes::NumeroDoCodigo(FormataCodigo(codigo)))
        return Situacao(Exclusao::Situacao::CodigoInvalido, kCodigoInvalido);
    return Situacao(Exclusao::Situacao::Pergunta, QStringLiteral("Confirma a exclusão do cedente %1?").arg(codigo));
}

Exclusao ExcluiCedente(const QString &codigo)
{
    {
        db::Transacao t(db::banco());
        // Read again: the answer may have taken a while.
        const auto cedente = cedentes::CedentePorCodigo(FormataCodigo(codigo));
        if (!cedente)
            return Situacao(Exclusao::Situacao::CodigoInvalido, kCodigoInvalido);
        if (cedente->centralizador && cedentes::ExisteNaoCentralizador())
            return Situacao(Exclusao::Situacao::Recusado,
                            QStringLiteral("O cedente possui cedentes vinculados cadastrados.\r\nÉ necessário excluí-los antes."));
        const cedentes::Dependentes dependentes = cedentes::DependentesDe(cedente->seq);
        if (dependentes.sacados)
            return Situacao(Exclusao::Situacao::Recusado,
                            QStringLiteral("Existem sacados cadastrados para o cedente.\rNão será possível a sua exclusão!"));
        if (dependentes.bancoSacados)
            return Situacao(Exclusao::Situacao::Recusado,
                            QStringLiteral("Existem bancos de sacados cadastrados para o cedente.\rNão será possível a "
                                           "sua exclusão!"));
        cedentes::ExcluiCedente(cedente->seq);
        t.commit();
    }
    GravaAtividade(QStringLiteral("03"), codigo);
    return Situacao(Exclusao::Situacao::Excluido);
}

std::optional<qint64> CedenteDoCodigo(const QString &codigo) { return cedentes::NumeroDoCodigo(FormataCodigo(codigo)); }

bool EhCentralizador(const QString &codigo)
{
    const auto c = cedentes::CedentePorCodigo(FormataCodigo(codigo));
    return c && c->centralizador;
}

} // namespace praxo::cadcedente
