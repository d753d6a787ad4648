/*
 * Builds the printed payer and guarantor lists as Relatorio values for the report window, and
 * builds the guarantor grid. The grid keeps each CPF/CNPJ as one text with a person-type letter in
 * front ('F' or 'J'). IncluiAvalista writes that form, and the display function set by
 * ListaDeAvalistas splits it back and masks it, so the two must agree on the prefix.
 */
#include "sacados/ui/ListasSacados.h"

#include "comum/ui/MolduraRelatorio.h"

#include <QVarLengthArray>
#include <type_traits>

namespace praxo::sacados::ui {

Relatorio RelacaoSacados(const QList<sacados::LinhaSacado> &sacados, const QString &subTitulo1,
                         const QString &subTitulo2)
{
    Relatorio r;
    r.titulo = QStringLiteral("Relação de Sacados");
    // Landscape; the guarantor list, with three columns, is portrait.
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

namespace {
// A guarantor's CPF/CNPJ as its list keeps it: 'F' (a person) or 'J', then the number as stored.
constexpr char kFisica = 'F', kJuridica = 'J';
} // namespace

ModeloLista *ListaDeAvalistas(QTableView *grade, int larguraCPFCNPJ)
{
    ModeloLista *lista = ListaDeEscolha(grade, {{QString(), 600},
                                                {QStringLiteral("Nome do Responsável"), 2700},
                                                {QStringLiteral("CPF/CNPJ"), larguraCPFCNPJ}});
    lista->exibe(2, [](QStringView guardado) {
        // Drops the leading type letter and masks the rest as a CPF when the letter was 'F', else
        // as a CNPJ: "F12345678901" shows as a masked 11-digit CPF.
        return FormataCPFCNPJ(guardado.mid(1).toString(), guardado.startsWith(QLatin1Char(kFisica)));
    });
    return lista;
}

void IncluiAvalista(LinhasRelatorio &linhas, const sacados::LinhaAvalista &a)
{
    // The number kept as it is read, with the person type in front; masked as it is shown.
    const char tipo = a.fisica ? kFisica : kJuridica;
    // The text as read may be UTF-16 or 8-bit, and each branch adds the type letter without
    // converting the encoding it came in.
    a.cpfCnpj.visit([&](auto numero) {
        using Texto = decltype(numero);
        if constexpr (std::is_same_v<Texto, QStringView>) {
            linhas.inclui({a.nome, QLatin1Char(tipo) + numero.toString()});
        } else {
            // In the 8-bit case the letter and the number are put together in a stack buffer of up
            // to 32 characters, and a view of the same kind over that buffer is handed on.
            QVarLengthArray<char, 32> guardado;
            guardado.append(tipo);
            guardado.append(numero.data(), numero.size());
            linhas.inclui({a.nome, Texto(guardado.constData(), guardado.size())});
        }
    });
}

} // namespace praxo::sacados::ui
