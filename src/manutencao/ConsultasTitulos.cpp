/*
 * Builds a cedente's title lookups and reports: the situation label and the nosso número and due
 * date as shown, the lookup list, the filtered and ordered title report, and the list for multiple
 * deletion. Each query starts from kDoCedente with the cedente bound. It appends SQL pieces
 * composed once by comando or dados::Sql, and appends the matching values to a QVariantList in the
 * same order as their placeholders. Rows are read through dados::Comando with column positions
 * found by name. The texts shown are composed row by row, some into a reused Composto buffer.
 */
#include "manutencao/ConsultasTitulos.h"

#include "comum/Dinheiro.h"
#include "comum/Intervalo.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/PercorreLinhas.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/CadTitulos.h"

#include <QVarLengthArray>

namespace praxo::manutencao {

using titulos::Titulo;

// Code checks come before the flags, so a title with one of these state codes shows that label
// whatever its flags say. Otherwise, remitted and printed gives Remetido, and not remitted with a
// nonzero impressao gives Aberto. Not remitted with zero gives A Imprimir, and remitted but not
// printed falls through to an empty label. kSituacaoSql repeats these rules in SQL for the order
// by situation, so both must change together.
QString SituacaoTitulo(const QString &codRet, bool flagRem, bool flagImp, int impressao)
{
    const QString c = codRet.trimmed();
    if (c == titulos::kCodRetRejeitado)
        return QStringLiteral("Rejeitado");
    if (c == titulos::kCodRetProtestado)
        return QStringLiteral("Protestado");
    if (c == titulos::kCodRetLiquidado || c == titulos::kCodRetBaixado)
        return QStringLiteral("Pago/Baixado");
    if (flagRem && flagImp)
        return QStringLiteral("Remetido");
    if (!flagRem && impressao != 0)
        return QStringLiteral("Aberto");
    if (!flagRem)
        return QStringLiteral("A Imprimir");
    return QString();
}

// Reads the four fields the label depends on from a loaded Titulo.
QString SituacaoTitulo(const Titulo &t) { return SituacaoTitulo(t.codRet, t.flagRem, t.flagImp, t.impressao); }

namespace {

// A cell composed in place: a list writes several for each title it reads.
using Composto = QVarLengthArray<QChar, 48>;

// The nosso número as the lists show it (NossoNumeroExibido), composed in `s`.
QStringView nossoNumeroEm(QStringView armazenado, std::optional<int> tpCart, std::optional<int> tpFEnt, Composto &s)
{
    // Over 15 characters after trimming, the text is shown as it is with a '-' before its last
    // character: 18 characters become the first 17, '-', and the last one.
    const QStringView n = armazenado.trimmed();
    s.clear();
    if (n.size() > 15) {
        s.append(n.data(), n.size() - 1);
        s.append(QChar(u'-'));
        s.append(n.back());
        return QStringView(s.constData(), s.size());
    }
    // The four prefixes, as the titles' rule writes them.
    static const QString prefixos[2][2] = {{titulos::PrefixoNossoNumero(0, 0), titulos::PrefixoNossoNumero(0, 1)},
                                           {titulos::PrefixoNossoNumero(1, 0), titulos::PrefixoNossoNumero(1, 1)}};
    // An absent carteira type counts as kSemRegistro (row 0), and an absent delivery type counts
    // as not kEntregaCedente (column 1).
    const int modalidade = tpCart.value_or(titulos::kSemRegistro) == titulos::kSemRegistro ? 0 : 1;
    const int entrega = tpFEnt.has_value() && *tpFEnt == titulos::kEntregaCedente ? 0 : 1;
    const QString &prefixo = prefixos[modalidade][entrega];
    s.append(prefixo.constData(), prefixo.size());
    s.append(QChar(u'/'));
    // Pads with zeros to 15 digits: a stored '123' becomes the prefix, '/', twelve zeros and
    // '123'.
    for (qsizetype i = n.size(); i < 15; ++i)
        s.append(QChar(u'0'));
    s.append(n.data(), n.size());
    // The view points into `s`, so it is valid only until `s` is next changed or destroyed;
    // callers use it before composing the next title.
    return QStringView(s.constData(), s.size());
}

} // namespace

QString NossoNumeroExibido(const QString &armazenado, std::optional<int> tpCart, std::optional<int> tpFEnt)
{
    Composto s;
    // The view is turned into its own QString before the local buffer goes away.
    return nossoNumeroEm(armazenado, tpCart, tpFEnt, s).toString();
}

QString VencimentoConsulta(std::optional<int> opcVcto, const QDate &vencimento)
{
    // An absent option is read as 0, and any value other than the two named ones is shown as on
    // presentation.
    switch (opcVcto.value_or(0)) {
    case titulos::kVencimento: return FormataData(vencimento);
    case titulos::kAVista: return QStringLiteral("À VISTA");
    default: return QStringLiteral("C/APRES.");
    }
}

std::optional<Recusa<CampoConsulta>> ValidaPeriodoConsulta(const QString &inicial, const QString &final,
                                                           const QDate &hoje)
{
    const Ponta<QDate> de = PontaData(inicial, hoje), ate = PontaData(final, hoje);
    // With both dates blank there is no period and nothing to refuse; otherwise RecusaIntervalo
    // checks each end and their order, naming the field each message belongs to.
    if (de.caixa.emBranco() && ate.caixa.emBranco())
        return std::nullopt;
    using C = CampoConsulta;
    const FalasIntervalo<C> falas{
        C::VencimentoInicial, QStringLiteral("Data Inicial inválida."),
        C::VencimentoFinal,   QStringLiteral("Data final inválida."),
        C::VencimentoFinal,   QStringLiteral("Data final deve ser superior ou igual a inicial.")};
    return RecusaIntervalo(de, ate, falas);
}

Desfecho<std::pair<QDate, QDate>, CampoConsulta> PeriodoDaConsulta(const QString &inicial, const QString &final,
                                                                   const QDate &hoje)
{
    using D = Desfecho<std::pair<QDate, QDate>, CampoConsulta>;
    // Refused texts never reach LeData. With both texts blank, the pair is whatever LeData gives
    // for blank text; ConsultaTitulosLista searches titles without a due date only when both dates
    // are invalid.
    if (const auto recusa = ValidaPeriodoConsulta(inicial, final, hoje))
        return D::recusado(*recusa);
    return D::feito({LeData(inicial), LeData(final)});
}

namespace {

// A LIKE pattern that finds `texto` literally ("%" and "_" typed are no wildcards),
// at the start or anywhere; used with ESCAPE '\'.
QString padraoLike(const QString &texto, bool qualquerParte)
{
    // The backslash is doubled first, so the escapes added for '%' and '_' are not escaped again.
    // Example: '10_%' becomes '10\_\%%', or '%10\_\%%' when any part may match.
    QString literal = texto;
    literal.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return (qualquerParte ? QStringLiteral("%") : QString()) + literal + u'%';
}

using titulos::ColunasTitulo;

// A piece of the statements below, on the payers (s) and their titles (t).
QString comando(QStringView modelo) { return dados::Sql(modelo, ColunasTitulo(), sacados::ColunasSacado()); }

// The payers joined with their titles.
const QString kSacadosETitulos = comando(u" FROM {tabSacado} s INNER JOIN {tabTitulos} t "
                                         u"ON s.{ssacaCodSacado} = t.{ssacaCodSacado} "
                                         u"AND s.{lcedeSeqCedente} = t.{lcedeSeqCedente}");
// comando fills the {names} of both the titles' and the payers' columns, so each piece can use t.
// and s. columns. Every query starts from this piece, and the others are appended after it as AND
// clauses, each followed by its values in placeholder order.
const QString kDoCedente = comando(u" WHERE t.{lcedeSeqCedente} = ?");
const QString kSeuNumeroComo = comando(u" AND t.{stituNumDoc} LIKE ? ESCAPE '\\'");
// The payer's name begins with the text, as the order reads it (comum/OrdemAlfabetica.h).
const QString kNomeComo = comando(u" AND ACHA_ALFABETICA(s.{ssacaNome}, ?, 0)");
const QString kDoGrupo = comando(u" AND s.{ssacaCodGrupo} = ?");
const QString kCodRetIgual = comando(u" AND t.{stituCodRet} = ?");
const QString kPorSeuNumero = comando(u"t.{stituNumDoc}");
const QString kPorNome = comando(u"s.{ssacaNome} COLLATE ALFABETICA, t.{stituNumDoc}");
// The nosso número's first 15 (or 18) stored characters within a range, compared as text.
const QString kPorVencimento = comando(u"t.{ttituDtVcto}, t.{stituNumDoc}");
const QString kSemVencimento = comando(u" AND t.{ttituDtVcto} IS NULL");
const QString kVencimentoEntre = comando(u" AND t.{ttituDtVcto} >= ? AND t.{ttituDtVcto} <= ?");
// In each of the three selections a null flag counts as 0.
const QString kAbertos = comando(u" AND IFNULL(t.{btituFlagRem}, 0) = 0 AND IFNULL(t.{btituFlagImp}, 0) <> 0");
const QString kRemetidos = comando(u" AND IFNULL(t.{btituFlagRem}, 0) <> 0 AND IFNULL(t.{btituFlagImp}, 0) <> 0");
const QString kAImprimir = comando(u" AND IFNULL(t.{btituFlagRem}, 0) = 0 AND IFNULL(t.{btituFlagImp}, 0) = 0");
// arg fills %1 with 15 or 18, so that many leading characters of the stored number are compared as
// text with the bound ends.
const QString kNossoNumeroEntre =
    comando(u" AND substr(t.{stituNossoNum}, 1, %1) >= ? AND substr(t.{stituNossoNum}, 1, %1) <= ?");

// The lookup's and the report's columns, by their declared names.
const QString kNome = sacados::ColunasSacado().nome(u"ssacaNome");
const QString kSeuNumero = ColunasTitulo().nome(u"stituNumDoc");
const QString kNossoNumero = ColunasTitulo().nome(u"stituNossoNum");
const QString kTpCart = ColunasTitulo().nome(u"ytituTpCart");
const QString kTpFEnt = ColunasTitulo().nome(u"yTituTpFEnt");
const QString kValor = ColunasTitulo().nome(u"dtituValDoc");
const QString kValorPago = ColunasTitulo().nome(u"dtituValPgto");
const QString kOpcVcto = ColunasTitulo().nome(u"itituOpcVcto");
const QString kVcto = ColunasTitulo().nome(u"ttituDtVcto");
const QString kCodRet = ColunasTitulo().nome(u"stituCodRet");
const QString kFlagRem = ColunasTitulo().nome(u"btituFlagRem");
const QString kFlagImp = ColunasTitulo().nome(u"btituFlagImp");
const QString kImpressao = ColunasTitulo().nome(u"ytituImpressao");
const QString kAval = ColunasTitulo().nome(u"stituNomeAval");
const QString kOcorrencia = ColunasTitulo().nome(u"ttituDtOco");

// These are the columns Posicoes expects, plus the guarantor's name, which only the lookup reads.
const QString kColunasConsulta = comando(
    u"s.{ssacaNome}, t.{stituNumDoc}, t.{stituNossoNum}, t.{ytituTpCart}, t.{yTituTpFEnt}, t.{dtituValDoc}, "
    u"t.{itituOpcVcto}, t.{ttituDtVcto}, t.{stituCodRet}, t.{btituFlagRem}, t.{btituFlagImp}, t.{ytituImpressao}, "
    u"t.{stituNomeAval}");

// Where a result gives the columns both lists show, found by name once.
struct Posicoes {
    int nome, seuNumero, nossoNumero, tpCart, tpFEnt, valor, opcVcto, vcto, codRet, flagRem, flagImp, impressao;
    // Resolves each name once after the statement runs, so the row loops read by index.
    explicit Posicoes(const dados::Comando &q)
        : nome(q.coluna(kNome)), seuNumero(q.coluna(kSeuNumero)), nossoNumero(q.coluna(kNossoNumero)),
          tpCart(q.coluna(kTpCart)), tpFEnt(q.coluna(kTpFEnt)), valor(q.coluna(kValor)), opcVcto(q.coluna(kOpcVcto)),
          vcto(q.coluna(kVcto)), codRet(q.coluna(kCodRet)), flagRem(q.coluna(kFlagRem)), flagImp(q.coluna(kFlagImp)),
          impressao(q.coluna(kImpressao))
    {
    }
};

std::optional<int> inteiroOpcional(const dados::Comando &c, int coluna)
{
    const std::optional<qint64> v = c.inteiroOpcional(coluna);
    // Keeps a null as absent and narrows a present value to int.
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

} // namespace

LinhasRelatorio ConsultaTitulosLista(SeqCedente seqCedente, const ConsultaTitulos &c)
{
    // The WHERE text and `valores` grow together: every piece appended with a '?' is followed by
    // its value, in the same order.
    QString onde = kDoCedente;
    QVariantList valores{dados::grava(seqCedente)};
    QString ordem;
    switch (c.criterio) {
    case CriterioConsulta::SeuNumero:
        ordem = kPorSeuNumero;
        // A blank text adds no filter, so the result is all the cedente's titles, ordered by seu
        // número.
        if (!c.texto.trimmed().isEmpty()) {
            onde += kSeuNumeroComo;
            valores << padraoLike(c.texto.trimmed(), c.qualquerParte);
        }
        break;
    case CriterioConsulta::Vencimento:
        ordem = kPorVencimento;
        // When neither date is valid, only titles whose due date is null are searched.
        if (!c.inicial.isValid() && !c.final.isValid()) {
            onde += kSemVencimento;
        } else {
            onde += kVencimentoEntre;
            valores << dados::dataIso(c.inicial) << dados::dataIso(c.final);
        }
        break;
    case CriterioConsulta::Sacado:
        ordem = kPorNome;
        onde += kNomeComo;
        // There is no blank check here: the trimmed text goes to ACHA_ALFABETICA through
        // dados::procurado even when empty.
        valores << dados::procurado(c.texto.trimmed());
        break;
    case CriterioConsulta::Grupo:
        ordem = kPorNome;
        if (!c.grupo.trimmed().isEmpty()) {
            onde += kDoGrupo;
            valores << c.grupo;
        }
        break;
    case CriterioConsulta::Situacao:
        ordem = kPorNome;
        switch (c.situacao) {
        case SituacaoConsulta::Aberto: onde += kAbertos; break;
        case SituacaoConsulta::Remetido: onde += kRemetidos; break;
        case SituacaoConsulta::AImprimir: onde += kAImprimir; break;
        case SituacaoConsulta::Nenhuma: break;
        }
        // Each of the three situations also requires the confirmed-entry state code; Nenhuma adds
        // no filter at all.
        if (c.situacao != SituacaoConsulta::Nenhuma) {
            onde += kCodRetIgual;
            valores << titulos::kCodRetEntradaConfirmada;
        }
        break;
    }
    dados::Comando q(dados::base(), QStringLiteral("SELECT ") + kColunasConsulta + kSacadosETitulos + onde +
                                        QStringLiteral(" ORDER BY ") + ordem);
    q.executa(valores);
    const Posicoes p(q);
    // Only this lookup reads the guarantor, so its position is found apart from Posicoes.
    const int aval = q.coluna(kAval);
    // Each title's texts go straight into the lines' one block: a large lookup
    // keeps no text of its own for each cell.
    LinhasRelatorio linhas;
    Composto nossoNumero;
    // A null guarantor is shown as one space.
    const QString semResponsavel = QStringLiteral(" ");
    while (q.proxima()) {
        // inclui consumes the nosso número view before the next row composes into the same buffer.
        linhas.inclui({q.texto(p.nome), q.texto(p.seuNumero),
                       nossoNumeroEm(q.texto(p.nossoNumero), inteiroOpcional(q, p.tpCart), inteiroOpcional(q, p.tpFEnt),
                                     nossoNumero),
                       FormataValor(q.centavos(p.valor)),
                       VencimentoConsulta(inteiroOpcional(q, p.opcVcto), q.data(p.vcto)),
                       SituacaoTitulo(q.texto(p.codRet), q.inteiro(p.flagRem) != 0, q.inteiro(p.flagImp) != 0,
                                      int(q.inteiro(p.impressao))),
                       q.nulo(aval) ? semResponsavel : q.texto(aval)});
    }
    return linhas;
}

Desfecho<LinhasRelatorio> PedeConsultaTitulos(SeqCedente seqCedente, const ConsultaTitulos &c)
{
    LinhasRelatorio linhas = ConsultaTitulosLista(seqCedente, c);
    // An empty result becomes an informative refusal carrying kMsgSemRegistrosConsulta instead of
    // an empty report.
    if (linhas.isEmpty())
        return Desfecho<LinhasRelatorio>::recusado(kMsgSemRegistrosConsulta, SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<LinhasRelatorio>::feito(std::move(linhas));
}

// ---- the title report ------------------------------------------------------------------------

namespace {

const QString kColunasRelatorio = comando(
    u"s.{ssacaNome}, t.{stituNumDoc}, t.{stituNossoNum}, t.{ytituTpCart}, t.{yTituTpFEnt}, t.{dtituValDoc}, "
    u"t.{dtituValPgto}, t.{itituOpcVcto}, t.{ttituDtVcto}, t.{stituCodRet}, t.{btituFlagRem}, t.{btituFlagImp}, "
    u"t.{ytituImpressao}, t.{ttituDtOco}");

// The situation label as the statement computes it, for the order by situation.
const QString kSituacaoSql =
    comando(u"CASE WHEN trim(IFNULL(t.{stituCodRet}, '')) = '03' THEN 'Rejeitado' "
            u"WHEN trim(IFNULL(t.{stituCodRet}, '')) = '25' THEN 'Protestado' "
            u"WHEN trim(IFNULL(t.{stituCodRet}, '')) IN ('06', '09') THEN 'Pago/Baixado' "
            u"WHEN IFNULL(t.{btituFlagRem}, 0) <> 0 AND IFNULL(t.{btituFlagImp}, 0) <> 0 THEN 'Remetido' "
            u"WHEN IFNULL(t.{btituFlagRem}, 0) = 0 AND IFNULL(t.{ytituImpressao}, 0) <> 0 THEN 'Aberto' "
            u"WHEN IFNULL(t.{btituFlagRem}, 0) = 0 THEN 'A Imprimir' ELSE '' END");
// The report's orders: by value, a 19-digit number of the old standard is
// wider than a REAL holds exactly, so numbers of one value as REAL go on by
// their digits (%1: the direction); dated titles by date (ISO text), then
// à vista, then on presentation.
const QString kPorNossoNumero = comando(u"CAST(IFNULL(t.{stituNossoNum}, 0) AS REAL)%1, "
                                        u"length(ltrim(IFNULL(t.{stituNossoNum}, ''), ' 0'))%1, "
                                        u"ltrim(IFNULL(t.{stituNossoNum}, ''), ' 0')");
const QString kPorValor = comando(u"t.{dtituValDoc}");
const QString kPorValorPago = comando(u"t.{dtituValPgto}");
// A date sorts as its ISO text; an option other than 1, 2 or 3 gives NULL.
const QString kPorVencimentoRelatorio = comando(u"CASE t.{itituOpcVcto} WHEN 1 THEN IFNULL(t.{ttituDtVcto}, '') "
                                                u"WHEN 2 THEN 'A Vista' WHEN 3 THEN 'Contra Apr.' END");
const QString kPorOcorrencia = comando(u"t.{ttituDtOco}");
// Ties always fall back to seu número, ascending whatever the chosen direction.
const QString kDesempate = comando(u", t.{stituNumDoc}");
const QString kNomeSacado = comando(u"s.{ssacaNome} COLLATE ALFABETICA");

// The report's selections.
const QString kAbertosRelatorio =
    comando(u" AND IFNULL(t.{btituFlagRem}, 0) = 0 AND IFNULL(t.{btituFlagRet}, 0) <> 0 "
            u"AND IFNULL(t.{btituFlagImp}, 0) <> 0 AND IFNULL(t.{stituCodRet}, '') NOT IN (?, ?, ?)");
const QString kSeuNumeroEntre = comando(u" AND t.{stituNumDoc} >= ? AND t.{stituNumDoc} <= ?");
const QString kOcorrenciaDesde = comando(u" AND t.{ttituDtOco} >= ?");
const QString kOcorrenciaAte = comando(u" AND t.{ttituDtOco} <= ?");
const QString kVencimentoEntreOuSem =
    comando(u" AND ((t.{ttituDtVcto} >= ? AND t.{ttituDtVcto} <= ?) OR t.{ttituDtVcto} IS NULL)");
const QString kVencimentoDesdeOuSem = comando(u" AND (t.{ttituDtVcto} >= ? OR t.{ttituDtVcto} IS NULL)");
const QString kCodigoComo = comando(u" AND t.{ssacaCodSacado} LIKE ? ESCAPE '\\'");

QString sentido(const CriteriosRelatorio &c)
{
    return c.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

QString ordemRelatorio(const CriteriosRelatorio &c)
{
    QString chave;
    switch (c.ordem) {
    case OrdemRelatorio::NomeSacado: chave = kNomeSacado; break;
    case OrdemRelatorio::SeuNumero: chave = kPorSeuNumero; break;
    // The first two parts of this key take the direction through %1, and the last part gets it
    // from the suffix appended below. Example: '000123' and '123' tie on value, digit length and
    // digits, so they fall to the seu número tie-break.
    case OrdemRelatorio::NossoNumero: chave = kPorNossoNumero.arg(sentido(c)); break;
    case OrdemRelatorio::Valor: chave = kPorValor; break;
    case OrdemRelatorio::ValorPago: chave = kPorValorPago; break;
    case OrdemRelatorio::Vencimento: chave = kPorVencimentoRelatorio; break;
    // Ordered by situation, paid titles sort by their occurrence date instead of by the computed
    // label.
    case OrdemRelatorio::Situacao: chave = c.estado == EstadoRelatorio::Pagos ? kPorOcorrencia : kSituacaoSql; break;
    }
    return QStringLiteral(" ORDER BY ") + chave + sentido(c) + kDesempate;
}

} // namespace

qsizetype LeTitulosRelatorio(SeqCedente seqCedente, const CriteriosRelatorio &c,
                             const std::function<void(const LinhaRelatorioTitulo &)> &linha)
{
    // Clauses are appended in a fixed order (state, seu número, period, payer), each with its
    // values in placeholder order.
    QString onde = kDoCedente;
    QVariantList valores{dados::grava(seqCedente)};
    const auto e = c.estado;

    switch (e) {
    case EstadoRelatorio::Todos: break;
    case EstadoRelatorio::Aberto:
        onde += kAbertosRelatorio;
        // The three codes fill the NOT IN placeholders of kAbertosRelatorio, in that order.
        valores << titulos::kCodRetBaixado << titulos::kCodRetLiquidado << titulos::kCodRetRejeitado;
        break;
    case EstadoRelatorio::Pagos:
    case EstadoRelatorio::Baixados:
    case EstadoRelatorio::Rejeitado:
    case EstadoRelatorio::Cartorio:
        onde += kCodRetIgual;
        // Each of the four remaining states selects exactly one state code.
        valores << (e == EstadoRelatorio::Pagos       ? titulos::kCodRetLiquidado
                    : e == EstadoRelatorio::Baixados  ? titulos::kCodRetBaixado
                    : e == EstadoRelatorio::Rejeitado ? titulos::kCodRetRejeitado
                                                      : titulos::kCodRetProtestado);
        break;
    }

    // Seu número: from the initial one (its start) or a text range.
    const QString snIni = c.seuNumeroInicial.trimmed();
    const QString snFin = c.seuNumeroFinal.trimmed();
    // With only an initial seu número, titles whose seu número begins with it are selected. With
    // both, a text range is used, so '10' to '2' also takes '100'. With only a final one, there is
    // no filter.
    if (!snIni.isEmpty() && snFin.isEmpty()) {
        onde += kSeuNumeroComo;
        valores << padraoLike(snIni, false);
    } else if (!snIni.isEmpty()) {
        onde += kSeuNumeroEntre;
        valores << snIni << snFin;
    }

    // Period: the occurrence date of paid and written-off titles, else the due
    // date (titles without one always pass). Only the final date: no period.
    if (TemAlgarismo(c.dataInicial)) {
        const QVariant ini = dados::dataIso(LeData(c.dataInicial));
        // The final date is read even when it has no digit, but it is bound only when both dates
        // have digits.
        const bool ambas = TemAlgarismo(c.dataFinal);
        const QVariant fin = dados::dataIso(LeData(c.dataFinal));
        // For these two states the occurrence date is compared, so a title without one fails the
        // comparison and is left out.
        if (e == EstadoRelatorio::Pagos || e == EstadoRelatorio::Baixados) {
            onde += kOcorrenciaDesde;
            valores << ini;
            if (ambas) {
                onde += kOcorrenciaAte;
                valores << fin;
            }
        } else if (ambas) {
            onde += kVencimentoEntreOuSem;
            valores << ini << fin;
        } else {
            onde += kVencimentoDesdeOuSem;
            valores << ini;
        }
    }

    switch (c.sacado) {
    case SacadoRelatorio::Todos: break;
    case SacadoRelatorio::Nome:
        onde += kNomeComo;
        // As in the lookup, the trimmed name goes to ACHA_ALFABETICA even when empty.
        valores << dados::procurado(c.nome.trimmed());
        break;
    case SacadoRelatorio::Grupo:
        if (!c.grupo.trimmed().isEmpty()) {
            onde += kDoGrupo;
            valores << c.grupo;
        }
        break;
    case SacadoRelatorio::Codigo:
        if (!c.codigo.trimmed().isEmpty()) {
            onde += kCodigoComo;
            valores << padraoLike(c.codigo.trimmed(), c.codigoQualquerParte);
        }
        break;
    case SacadoRelatorio::NossoNumero: {
        // 17 digits: carteira and issuer digits, then the 15 stored ones; 18: the old
        // standard without its check digit. Compared as text.
        const QString ini = c.nossoNumeroInicial.trimmed();
        const QString fin = c.nossoNumeroFinal.trimmed();
        // Any initial length other than 17 compares 18 characters. Example: a 17-character initial
        // keeps its last 15 characters, which are compared with the stored number's first 15, and
        // the final end is cut to the same count.
        const int n = ini.size() == 17 ? 15 : 18;
        onde += kNossoNumeroEntre.arg(n);
        valores << ini.right(n) << fin.right(n);
        break;
    }
    }

    // ordemRelatorio adds the ORDER BY, the key with its direction, and the tie-break.
    dados::Comando q(dados::base(),
                     QStringLiteral("SELECT ") + kColunasRelatorio + kSacadosETitulos + onde + ordemRelatorio(c));
    q.executa(valores);
    const Posicoes p(q);
    const int valorPago = q.coluna(kValorPago);
    const int ocorrencia = q.coluna(kOcorrencia);
    qsizetype lidas = 0;
    // One line object serves every row, so its strings keep their room. `linha` gets a reference
    // that the next row overwrites, so it must copy what it keeps.
    LinhaRelatorioTitulo l;
    Composto nossoNumero;
    while (q.proxima()) {
        l.nomeSacado = q.texto(p.nome);
        l.seuNumero = q.texto(p.seuNumero);
        // Composed in the room of the previous title's.
        l.nossoNumero.resize(0);
        l.nossoNumero.append(nossoNumeroEm(q.texto(p.nossoNumero), inteiroOpcional(q, p.tpCart),
                                           inteiroOpcional(q, p.tpFEnt), nossoNumero));
        l.valor = q.centavos(p.valor);
        l.valorPago = q.centavos(valorPago);
        const QDate vencimento = q.data(p.vcto);
        // These are the same options as in VencimentoConsulta but with the report's own labels,
        // and an unknown option leaves the cell empty.
        switch (inteiroOpcional(q, p.opcVcto).value_or(0)) {
        case titulos::kVencimento: l.vencimento = FormataData(vencimento); break;
        case titulos::kAVista: l.vencimento = QStringLiteral("A Vista"); break;
        case titulos::kContraApresentacao: l.vencimento = QStringLiteral("Contra Apr."); break;
        default: l.vencimento.clear();
        }
        l.situacao = SituacaoTitulo(q.texto(p.codRet), q.inteiro(p.flagRem) != 0, q.inteiro(p.flagImp) != 0,
                                    int(q.inteiro(p.impressao)));
        l.ocorrencia = q.data(ocorrencia);
        linha(l);
        ++lidas;
    }
    // The count of rows passed to `linha`.
    return lidas;
}

// ---- the multiple deletion's list ------------------------------------------------------------

QString LinhaDoTitulo(const QString &seuNumero, const QString &nossoNumero, std::optional<int> tpCart,
                      std::optional<int> tpFEnt, const QDate &data, Centavos valor)
{
    // Exactly 15 characters after trimming takes the current display; any other length goes the
    // old standard's way.
    const QString nn = nossoNumero.trimmed();
    QString exibido;
    if (nn.size() == 15) {
        exibido = NossoNumeroExibido(nn, tpCart, tpFEnt);
    } else {
        // The old standard: 18 digits, "/", the check digit.
        const QString n = Algarismos(nn).right(19).rightJustified(19, u'0');
        exibido = n.left(18) + u'/' + n.right(1);
    }
    // Fixed widths keep the columns aligned: seu número is cut or padded to 15, a missing date
    // becomes 10 spaces, and the value is right-justified to 14.
    return seuNumero.left(15).leftJustified(15) + QStringLiteral(" | ") + exibido + QStringLiteral(" | ") +
           (data.isValid() ? FormataData(data) : QString(10, u' ')) + QStringLiteral(" | ") +
           FormataValor(valor).rightJustified(14);
}

namespace {
// The deletion's list: the cedente's titles, of a state, within a period of
// `%1` and a range of nosso números.
const QString kParaExclusao = dados::Sql(u"SELECT {stituNumDoc}, {stituNossoNum}, {ytituTpCart}, {yTituTpFEnt}, "
                                         u"{ttituDtVcto}, {ttituDtOco}, {dtituValDoc} FROM {tabTitulos} "
                                         u"WHERE {lcedeSeqCedente} = ?",
                                         ColunasTitulo());
const QString kExclusaoAbertos = dados::Sql(u" AND IFNULL({stituCodRet}, '') NOT IN (?, ?)", ColunasTitulo());
const QString kExclusaoRejeitados = dados::Sql(u" AND {stituCodRet} = ?", ColunasTitulo());
const QString kExclusaoPagos = dados::Sql(u" AND {stituCodRet} IN (?, ?)", ColunasTitulo());
const QString kExclusaoNossoNumero =
    dados::Sql(u" AND substr({stituNossoNum}, 1, %1) >= ? AND substr({stituNossoNum}, 1, %1) <= ?", ColunasTitulo());
} // namespace

qsizetype PercorreTitulosParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s,
                                      const std::function<void(const LinhaExclusao &)> &linha)
{
    QString sql = kParaExclusao;
    QVariantList valores{dados::grava(seqCedente)};
    QString colunaData = kVcto;
    // Nenhum selects like Aberto: every code but the two paid ones, with a null code counting as
    // ''. Rejeitado and Pago filter by occurrence date instead of due date.
    switch (s.estado) {
    case EstadoExclusao::Nenhum:
    case EstadoExclusao::Aberto:
        sql += kExclusaoAbertos;
        valores << titulos::kCodRetLiquidado << titulos::kCodRetBaixado;
        break;
    case EstadoExclusao::Rejeitado:
        sql += kExclusaoRejeitados;
        valores << titulos::kCodRetRejeitado;
        colunaData = kOcorrencia;
        break;
    case EstadoExclusao::Pago:
        sql += kExclusaoPagos;
        valores << titulos::kCodRetLiquidado << titulos::kCodRetBaixado;
        colunaData = kOcorrencia;
        break;
    }
    const QDate ini = LeData(s.dataInicial);
    // Only a valid initial date adds the period, and the final date is bound as LeData reads it.
    if (ini.isValid()) {
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(colunaData);
        valores << dados::dataIso(ini) << dados::dataIso(LeData(s.dataFinal));
    }
    // 17 digits: carteira and issuer digits, then the 15 stored; 18: the old
    // standard's first 18 characters. Compared as text.
    const QString nIni = s.numeroInicial.trimmed(), nFin = s.numeroFinal.trimmed();
    // Any other length of the initial number adds no range.
    if (nIni.size() == 17 || nIni.size() == 18) {
        const int n = nIni.size() == 17 ? 15 : 18;
        sql += kExclusaoNossoNumero.arg(n);
        valores << nIni.right(n) << nFin.right(n);
    }
    // rowid keeps the table's row order.
    sql += QStringLiteral(" ORDER BY rowid");
    dados::Comando q(dados::base(), sql);
    q.executa(valores);
    // Unlike inteiroOpcional, this also counts a blank text as absent.
    const auto opcional = [&q](int c) {
        return q.nulo(c) || q.texto(c).trimmed().isEmpty() ? std::optional<int>()
                                                           : std::optional<int>(int(q.inteiro(c)));
    };
    const int seuNumero = q.coluna(kSeuNumero);
    const int nossoNumero = q.coluna(kNossoNumero);
    const int carteira = q.coluna(kTpCart);
    const int entrega = q.coluna(kTpFEnt);
    // The date shown: the occurrence's for paid titles, the due date for the others.
    const int data = q.coluna(s.estado == EstadoExclusao::Pago ? kOcorrencia : kVcto);
    const int valor = q.coluna(kValor);
    qsizetype n = 0;
    // The same object is reused for every row, so `linha` must copy what it keeps.
    LinhaExclusao l;
    while (q.proxima()) {
        l.seuNumero = q.texto(seuNumero);
        l.texto = LinhaDoTitulo(l.seuNumero, q.texto(nossoNumero), opcional(carteira), opcional(entrega), q.data(data),
                                q.centavos(valor));
        linha(l);
        ++n;
    }
    return n;
}

QList<LinhaExclusao> TitulosParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s)
{
    // Collects the walk's rows into a list through dados::TodasAsLinhas.
    return dados::TodasAsLinhas<LinhaExclusao>(
        [&](const auto &linha) { PercorreTitulosParaExclusao(seqCedente, s, linha); });
}

} // namespace praxo::manutencao
