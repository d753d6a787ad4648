/*
 * Builds and runs the SQL that chooses the titles to print, joined with their payers. Monta
 * assembles one statement: it always filters by cedente, print or reprint state, single-title flag
 * and carteira, adds at most one filter from the chosen criterion, and picks the order. It also
 * collects the bound values in the same order as their '?' marks. SelecionaTitulos reads full
 * title and payer rows; TitulosSelecionados adds MontaQuery's refusal and the empty-result
 * refusal. PercorrePrevia reads only the preview's columns and hands each row to a callback as it
 * is read.
 */
#include "impressao/ConsultasImpressao.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace praxo::impressao {

namespace {

using sacados::ColunasSacado;
using titulos::ColunasTitulo;

// A piece of the statement below, on the payers (s) and their titles (t).
QString comando(QStringView modelo) { return dados::Sql(modelo, ColunasTitulo(), ColunasSacado()); }

// The payer columns read after the title's.
const QString kColunasSacado =
    comando(u"s.{ssacaNome}, s.{ssacaNomFant}, s.{bsacaTpPessoa}, s.{ssacaCPFCNPJ}, s.{ssacaFone}, s.{ssacaEnd}, "
            u"s.{ssacaBairro}, s.{ssacaCidade}, s.{ssacaUF}, s.{ssacaCEP}");
// The join needs both the payer code and the cedente to match, so equal payer codes under
// different cedentes do not pair.
const QString kSacadosETitulos = comando(u" FROM {tabSacado} s INNER JOIN {tabTitulos} t ON s.{ssacaCodSacado} = "
                                         u"t.{ssacaCodSacado} AND s.{lcedeSeqCedente} = t.{lcedeSeqCedente}");
const QString kDoCedente = comando(u" WHERE t.{lcedeSeqCedente} = ?");
// A reprint takes only titles with btituFlagRet nonzero and stituCodRet other than '06' and '09';
// a first print takes only titles whose btituFlagImp is 0.
const QString kReimpressao =
    comando(u" AND t.{stituCodRet} <> '06' AND t.{stituCodRet} <> '09' AND t.{btituFlagRet} <> 0");
const QString kNaoImpressos = comando(u" AND t.{btituFlagImp} = 0");
const QString kUnicos = comando(u" AND t.{btituTpBloq} <> 0");
const QString kNaoUnicos = comando(u" AND t.{btituTpBloq} = 0");
const QString kSeuNumero = comando(u"t.{stituNumDoc}");
// In SQL this reads ESCAPE '\', the escape character padrao writes.
const QString kSeuNumeroComo = comando(u" AND t.{stituNumDoc} LIKE ? ESCAPE '\\'");
const QString kVencimento = comando(u"t.{ttituDtVcto}");
const QString kEmissao = comando(u"t.{ttituDtProc}");
const QString kDocumento = comando(u"t.{ttituDtDoc}");
const QString kDepoisSeuNumero = comando(u", t.{stituNumDoc}");
const QString kPorNome = comando(u"s.{ssacaNome} COLLATE ALFABETICA, t.{stituNumDoc}");
// The payer's name holds the text at its start (1: anywhere), as the order reads it (comum/OrdemAlfabetica.h).
const QString kNomeComo = comando(u" AND ACHA_ALFABETICA(s.{ssacaNome}, ?, ?)");
const QString kDoGrupo = comando(u" AND s.{ssacaCodGrupo} = ?");
const QString kPorCodigo = comando(u"t.{ssacaCodSacado}, t.{stituNumDoc}");
const QString kCodigoComo = comando(u" AND t.{ssacaCodSacado} LIKE ? ESCAPE '\\'");
const QString kDaCarteira = comando(u" AND t.{ytituTpCart} = ?");

// A LIKE pattern that matches `texto` literally, at the start or anywhere.
QString padrao(const QString &texto, bool inicio)
{
    QString t = texto;
    // The backslash is escaped first, so the ones added for '%' and '_' are not doubled again. For
    // example, "10%_a" becomes "10\%\_a%" when matching at the start, or "%10\%\_a%" when matching
    // anywhere.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return (inicio ? QString() : QStringLiteral("%")) + t + u'%';
}

// The statement of a selection and the values it binds, in order.
struct Instrucao {
    QString sql;
    // Must match the '?' marks of sql one for one, in order.
    QVariantList valores;
};

// The columns of the titles and payers the print reads.
const QString &ColunasImpressao()
{
    // Built on the first call and reused after it.
    static const QString c =
        titulos::RepositorioTitulos::colunasSelect(QStringLiteral("t")) + QStringLiteral(", ") + kColunasSacado;
    return c;
}

// Those the preview shows: the payer's name, the seu número, the value, the due date and its option.
const QString kColunasPrevia =
    comando(u"s.{ssacaNome}, t.{stituNumDoc}, t.{dtituValDoc}, t.{itituOpcVcto}, t.{ttituDtVcto}");

// The statement of a selection reading `colunas`.
Instrucao Monta(const SelecaoImpressao &s, const QString &colunas)
{
    using Criterio = CriteriosImpressao::Criterio;
    using TipoData = CriteriosImpressao::TipoData;
    Instrucao r;
    // The values are bound in clause order: the cedente first, then the criterion's values, and
    // the carteira last.
    QString onde = kDoCedente;
    r.valores << dados::grava(s.seqCedente);
    onde += s.reimpressao ? kReimpressao : kNaoImpressos;
    onde += s.unico ? kUnicos : kNaoUnicos;
    // Criteria that set no order keep the seu número order.
    QString ordem = kSeuNumero;

    switch (s.criterio) {
    case Criterio::SeuNumero:
        if (!s.texto.isEmpty()) {
            onde += kSeuNumeroComo;
            r.valores << padrao(s.texto, s.inicio);
        }
        break;
    case Criterio::Data: {
        QString coluna;
        // With no period, the date criterion adds no filter and keeps the seu número order.
        switch (s.periodo) {
        case TipoData::Vencimento: coluna = kVencimento; break;
        case TipoData::Emissao: coluna = kEmissao; break;
        case TipoData::Documento: coluna = kDocumento; break;
        case TipoData::Nenhum: break;
        }
        if (coluna.isEmpty())
            break;
        ordem = coluna + kDepoisSeuNumero;
        // The start date is always bound; the end date only when valid. So a due-date period with
        // no end adds only " AND t.ttituDtVcto >= ?" (column name as Sql resolves it).
        onde += QStringLiteral(" AND %1 >= ?").arg(coluna);
        r.valores << dados::dataIso(s.inicial);
        if (s.final.isValid()) {
            onde += QStringLiteral(" AND %1 <= ?").arg(coluna);
            r.valores << dados::dataIso(s.final);
        }
        break;
    }
    case Criterio::Nome:
        ordem = kPorNome;
        if (!s.texto.isEmpty()) {
            onde += kNomeComo;
            // Binds the searched text, then 0 to match at the start or 1 to match anywhere.
            r.valores << dados::procurado(s.texto) << (s.inicio ? 0 : 1);
        }
        break;
    case Criterio::Grupo:
        // A blank group adds no filter but still orders by payer name; the group is bound
        // untrimmed.
        ordem = kPorNome;
        if (!s.grupo.trimmed().isEmpty()) {
            onde += kDoGrupo;
            r.valores << s.grupo;
        }
        break;
    case Criterio::Codigo:
        // Without a code text, the order stays by seu número rather than by payer code.
        if (!s.texto.isEmpty()) {
            ordem = kPorCodigo;
            onde += kCodigoComo;
            r.valores << padrao(s.texto, s.inicio);
        }
        break;
    case Criterio::Todos: break;
    }
    onde += kDaCarteira;
    r.valores << s.carteira;

    // The result is "SELECT <columns> FROM ... WHERE ... ORDER BY ...".
    r.sql = QStringLiteral("SELECT ") + colunas + kSacadosETitulos + onde + QStringLiteral(" ORDER BY ") + ordem;
    return r;
}

// The payer a selected title is printed for.
SacadoImpressao sacadoDe(const sacados::Sacado &s)
{
    return {s.nome,   s.nomeFantasia, s.fisica, s.cpfCnpj.trimmed(), s.fone, s.endereco,
            s.bairro, s.cidade,       s.uf,     s.cep.trimmed()};
}

} // namespace

QList<TituloImpressao> SelecionaTitulos(const ConsultaImpressao &consulta)
{
    QList<TituloImpressao> titulos;
    // A refused query returns no titles and runs nothing.
    if (!consulta.resultado())
        return titulos;
    const Instrucao i = Monta(*consulta.resultado(), ColunasImpressao());
    QSqlQuery q = dados::exec(dados::base(), i.sql, i.valores);
    // Both read by their declared names, found once.
    const auto titulo = ColunasTitulo().leitor(q.record());
    const auto sacado = ColunasSacado().leitor(q.record());
    while (q.next())
        titulos.append({titulo.le(q), sacadoDe(sacado.le(q))});
    return titulos;
}

Desfecho<QList<TituloImpressao>, CampoImpressao> TitulosSelecionados(const CriteriosImpressao &criterios,
                                                                     const QDate &hoje, UsoSelecao uso)
{
    using D = Desfecho<QList<TituloImpressao>, CampoImpressao>;
    const ConsultaImpressao q = MontaQuery(criterios, hoje);
    // MontaQuery's refusal comes back unchanged before any statement runs.
    if (const auto *recusa = q.recusa())
        return D::recusado(*recusa);
    QList<TituloImpressao> titulos = SelecionaTitulos(q);
    // An empty selection is refused with kRegraNenhumTitulo, with the message depending on the use
    // and the focus left in place.
    if (titulos.isEmpty())
        return D::recusado({kRegraNenhumTitulo,
                            uso == UsoSelecao::Visualizacao ? QStringLiteral("Não há registros para esta consulta!")
                                                            : QStringLiteral("Não existem títulos a imprimir!"),
                            CampoImpressao::Nenhum, Icone::Informacao, QString()});
    return D::feito(std::move(titulos));
}

Desfecho<qsizetype, CampoImpressao>
PercorrePrevia(const CriteriosImpressao &criterios, const QDate &hoje,
               const std::function<void(const titulos::Titulo &titulo, const QString &sacado)> &titulo)
{
    using D = Desfecho<qsizetype, CampoImpressao>;
    const ConsultaImpressao q = MontaQuery(criterios, hoje);
    if (const auto *recusa = q.recusa())
        return D::recusado(*recusa);
    // Only the preview columns are read; the title reader fills just those members.
    const Instrucao i = Monta(*q.resultado(), kColunasPrevia);
    dados::Comando c(dados::base(), i.sql);
    c.executa(i.valores);
    // The title's columns read as every reader of titles reads them, found by name once.
    const auto leitor = ColunasTitulo().leitor(c);
    // The payer-name column is found once by its declared name and read as text for each row.
    const int nome = c.coluna(ColunasSacado().nome(u"ssacaNome"));
    qsizetype n = 0;
    while (c.proxima()) {
        titulo(leitor.le(c), c.texto(nome));
        ++n;
    }
    // An empty preview gets the same refusal as an empty selection for viewing.
    if (n == 0)
        return D::recusado({kRegraNenhumTitulo, QStringLiteral("Não há registros para esta consulta!"),
                            CampoImpressao::Nenhum, Icone::Informacao, QString()});
    return D::feito(n);
}

} // namespace praxo::impressao
