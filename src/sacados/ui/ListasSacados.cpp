#include "sacados/ui/ListasSacados.h"

#include "comum/ui/MolduraRelatorio.h"

namespace praxo::sacados::ui {

Relatorio RelacaoSacados(const QList<sacados::LinhaSacado> &sacados, const QString &subTitulo1,
                         const QString &subTitulo2)
{
    Relatorio r;
    r.titulo = QStringLiteral("Relação de Sacados");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = subTitulo1;
    r.subTitulo2 = subTitulo2;
    r.corTexto = CorTextoRelatorio();
    r.larguraColuna0 = 300;
    r.numeraLinhas = true;
    r.colunas = {{QStringLiteral("Código"), 1500, 15, {}},   {QStringLiteral("Nome"), 3000, 26, {}},
                 {QStringLiteral("Endereço"), 4000, 27, {}}, {QStringLiteral("CPF/CNPJ"), 2000, 19, QString(19, u'@')},
                 {QStringLiteral("Cidade"), 2000, 15, {}},   {QStringLiteral("CEP"), 1000, 10, QString(8, u'@')}};
    for (const sacados::LinhaSacado &s : sacados)
        r.linhas << QStringList{s.codigo,   s.nome,
                                s.endereco, FormataCPFCNPJ(s.cpfCnpj, s.fisica),
                                s.cidade,   s.cep.isEmpty() ? QString() : FormataArroba(s.cep, kPadraoCEP)};
    return r;
}

Relatorio RelacaoResponsaveis(const QList<sacados::Avalista> &avalistas, const QString &subTitulo1,
                              const QString &subTitulo2)
{
    Relatorio r;
    r.titulo = QStringLiteral("Relação de Responsáveis");
    r.retrato = true;
    r.moldura = true;
    r.subTitulo1 = subTitulo1.left(42);
    r.subTitulo2 = subTitulo2;
    r.corTexto = CorTextoRelatorio();
    r.larguraColuna0 = 300;
    r.numeraLinhas = true;
    r.colunas = {{QStringLiteral("Nome"), 3000, 26, {}},
                 {QStringLiteral("Endereço"), 3000, 26, {}},
                 {QStringLiteral("CPF/CNPJ"), 2000, 19, QString(19, u'@')}};
    for (const sacados::Avalista &a : avalistas)
        r.linhas << QStringList{a.nome, a.endereco, FormataCPFCNPJ(a.cpfCnpj, a.fisica)};
    return r;
}

void IncluiAvalista(LinhasRelatorio &linhas, const sacados::LinhaAvalista &a)
{
    linhas.inclui({a.nome, FormataCPFCNPJ(a.cpfCnpj, a.fisica)});
}

} // namespace praxo::sacados::ui
