/*
 * Reads a sponsor's titles for three screens: a lookup list, a report streamed row by row to a
 * callback, and the list offered for multiple deletion. Each query function builds a WHERE text
 * and a QVariantList of bound values side by side, so every '?' appended must be matched by a
 * value appended in the same order. Typed text used in LIKE goes through padraoLike. The
 * formatting helpers SituacaoTitulo and NossoNumeroExibido turn each row's raw columns into
 * display text for all three screens.
 */
#include "title_maintenance/ConsultasTitulos.h"

#include "shared/Banco.h"
#include "shared/Dinheiro.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"
#include "shared/Validacao.h"
#include "titulos/CadTitulos.h"

namespace praxo::manutencao {

using titulos::Titulo;

// The return code is tested before the flags, so a rejected, protested, paid or written-off title
// gets that label whatever its flags. Among the rest, remitted needs both flags; otherwise, with
// no remittance, a nonzero print count gives "Aberto" and zero gives "A Imprimir". A remitted
// title without the print flag and with no matching code gets an empty string.
QString SituacaoTitulo(const QString &codRet, bool flagRem, bool flagImp, int impressao)
{
    // Trimmed so padded codes still compare equal to the constants.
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

QString SituacaoTitulo(const Titulo &t) { return SituacaoTitulo(t.codRet, t.flagRem, t.flagImp, t.impressao); }

QString NossoNumeroExibido(const QString &armazenado, std::optional<int> tpCart, std::optional<int> tpFEnt)
{
    const QString n = armazenado.trimmed();
    // Longer than 15 characters is shown as the stored digits with a dash before the last one:
    // "1234567890123456789" becomes "123456789012345678-9".
    if (n.size() > 15)
        return n.left(n.size() - 1) + u'-' + n.right(1);
    // An absent carteira type counts as kSemRegistro, giving modality 0; delivery is 0 only when
    // the type is present and equals kEntregaCedente. The stored number is zero-padded to 15, so
    // "42" becomes the prefix, "/" and "000000000000042".
    const int modalidade = tpCart.value_or(titulos::kSemRegistro) == titulos::kSemRegistro ? 0 : 1;
    const int entrega = tpFEnt.has_value() && *tpFEnt == titulos::kEntregaCedente ? 0 : 1;
    return cadtitulos::PrefixoNossoNumero(modalidade, entrega) + u'/' + n.rightJustified(15, u'0');
}

QString VencimentoConsulta(std::optional<int> opcVcto, const QDate &vencimento)
{
    // An absent option is read as 0 and goes through the same switch; any value other than the two
    // cases shows "C/APRES.".
    switch (opcVcto.value_or(0)) {
    case titulos::kVencimento:
        return FormataData(vencimento);
    case titulos::kAVista:
        return QStringLiteral("À VISTA");
    default:
        return QStringLiteral("C/APRES.");
    }
}

std::optional<Recusa<CampoConsulta>> ValidaPeriodoConsulta(const QString &inicial, const QString &final)
{
    // A period with no digit in either field means no period and is accepted.
    if (!TemAlgarismo(inicial) && !TemAlgarismo(final))
        return std::nullopt;
    using R = Recusa<CampoConsulta>;
    QString aviso;
    // Each date is checked against today's date, and the checker's warning text travels in the
    // refusal; codes 1 to 3 tell which test failed.
    if (!ValidaData(inicial, Hoje(), &aviso))
        return R{1, QStringLiteral("Data Inicial inválida."), CampoConsulta::VencimentoInicial, Icone::Informacao,
                 aviso};
    if (!ValidaData(final, Hoje(), &aviso))
        return R{2, QStringLiteral("Data final inválida."), CampoConsulta::VencimentoFinal, Icone::Informacao, aviso};
    // Equal dates pass; only a final date earlier than the initial one is refused.
    if (LeData(final) < LeData(inicial))
        return R{3, QStringLiteral("Data final deve ser superior ou igual a inicial."), CampoConsulta::VencimentoFinal,
                 Icone::Informacao, {}};
    return std::nullopt;
}

namespace {

// A LIKE pattern that finds `texto` literally ("%" and "_" typed are no wildcards),
// at the start or anywhere; used with ESCAPE '\'.
QString padraoLike(const QString &texto, bool qualquerParte)
{
    QString literal = texto;
    // The backslash is escaped first so the backslashes added for "%" and "_" are not doubled:
    // "10%_a" becomes "10\%\_a%", or "%10\%\_a%" when any part may match.
    literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return (qualquerParte ? QStringLiteral("%") : QString()) + literal + u'%';
}

// The columns of the lookup, in the order of the enum below.
const QString kColunasConsulta = QStringLiteral(
    "s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, t.itituOpcVcto, "
    "t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, t.ytituImpressao, t.stituNomeAval");
// These indices are the select positions, so a column added to kColunasConsulta must be added here
// at the same place.
enum ColunaConsulta {
    cNome, cSeuNumero, cNossoNumero, cTpCart, cTpFEnt, cValor, cOpcVcto, cVcto, cCodRet, cFlagRem, cFlagImp,
    cImpressao, cAval
};

std::optional<int> inteiroOpcional(const db::Comando &c, int coluna)
{
    // A NULL or blank column reads as absent instead of as zero.
    if (c.nulo(coluna) || c.texto(coluna).trimmed().isEmpty())
        return std::nullopt;
    return int(c.inteiro(coluna));
}

} // namespace

// Each criterion picks the sort keys and at most a few filters; blank text or group for number and
// group returns every title of the sponsor.
QList<LinhaConsulta> ConsultaTitulosLista(qint64 seqCedente, const ConsultaTitulos &c)
{
    QString onde = QStringLiteral(" WHERE t.lcedeSeqCedente = ?");
    QVariantList valores{seqCedente};
    QString ordem;
    switch (c.criterio) {
    case CriterioConsulta::SeuNumero:
        ordem = QStringLiteral("t.stituNumDoc");
        if (!c.texto.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND t.stituNumDoc LIKE ? ESCAPE '\\'");
            valores << padraoLike(c.texto.trimmed(), c.qualquerParte);
        }
        break;
    case CriterioConsulta::Vencimento:
        ordem = QStringLiteral("t.ttituDtVcto, t.stituNumDoc");
        // With neither date valid, only titles whose due date is NULL are listed; a title stored
        // with an empty date does not match IS NULL.
        if (!c.inicial.isValid() && !c.final.isValid()) {
            onde += QStringLiteral(" AND t.ttituDtVcto IS NULL");
        } else {
            onde += QStringLiteral(" AND t.ttituDtVcto >= ? AND t.ttituDtVcto <= ?");
            valores << db::dataIso(c.inicial) << db::dataIso(c.final);
        }
        break;
    case CriterioConsulta::Sacado:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        onde += QStringLiteral(" AND s.ssacaNome LIKE ? ESCAPE '\\'");
        // A blank name still filters, with the pattern "%", which matches every non-NULL name.
        valores << padraoLike(c.texto.trimmed(), false);
        break;
    case CriterioConsulta::Grupo:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        if (!c.grupo.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaCodGrupo = ?");
            valores << c.grupo;
        }
        break;
    case CriterioConsulta::Situacao:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        switch (c.situacao) {
        case SituacaoConsulta::Aberto:
            onde += QStringLiteral(" AND IFNULL(t.btituFlagRem, 0) = 0 AND IFNULL(t.btituFlagImp, 0) <> 0");
            break;
        case SituacaoConsulta::Remetido:
            onde += QStringLiteral(" AND IFNULL(t.btituFlagRem, 0) <> 0 AND IFNULL(t.btituFlagImp, 0) <> 0");
            break;
        case SituacaoConsulta::AImprimir:
            onde += QStringLiteral(" AND IFNULL(t.btituFlagRem, 0) = 0 AND IFNULL(t.btituFlagImp, 0) = 0");
            break;
        case SituacaoConsulta::Nenhuma:
            break;
        }
        // Any chosen situation also requires the return code kCodRetEntradaConfirmada, on top of
        // the flag tests above.
        if (c.situacao != SituacaoConsulta::Nenhuma) {
            onde += QStringLiteral(" AND t.stituCodRet = ?");
            valores << titulos::kCodRetEntradaConfirmada;
        }
        break;
    }
    // The join matches both the drawee code and the sponsor, so a drawee code shared by two
    // sponsors never crosses over.
    db::Comando q(db::banco(), QStringLiteral("SELECT ") + kColunasConsulta +
                                   QStringLiteral(" FROM tabSacado s INNER JOIN tabTitulos t "
                                                  "ON s.ssacaCodSacado = t.ssacaCodSacado "
                                                  "AND s.lcedeSeqCedente = t.lcedeSeqCedente") +
                                   onde + QStringLiteral(" ORDER BY ") + ordem);
    q.executa(valores);
    QList<LinhaConsulta> linhas;
    while (q.proxima()) {
        LinhaConsulta l;
        l.nomeSacado = q.texto(cNome);
        l.seuNumero = q.texto(cSeuNumero);
        l.nossoNumero = NossoNumeroExibido(q.texto(cNossoNumero), inteiroOpcional(q, cTpCart), inteiroOpcional(q, cTpFEnt));
        l.valor = FormataValor(q.centavos(cValor));
        l.vencimento = VencimentoConsulta(inteiroOpcional(q, cOpcVcto), db::data(q.valor(cVcto)));
        l.situacao = SituacaoTitulo(q.texto(cCodRet), q.inteiro(cFlagRem) != 0, q.inteiro(cFlagImp) != 0,
                                    int(q.inteiro(cImpressao)));
        // A NULL guarantor shows as a single space, not as an empty string.
        l.responsavel = q.nulo(cAval) ? QStringLiteral(" ") : q.texto(cAval);
        linhas << l;
    }
    return linhas;
}

// ---- the title report ------------------------------------------------------------------------

namespace {

const QString kColunasRelatorio = QStringLiteral(
    "s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, t.dtituValPgto, "
    "t.itituOpcVcto, t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, t.ytituImpressao, t.ttituDtOco");
enum ColunaRelatorio {
    rNome, rSeuNumero, rNossoNumero, rTpCart, rTpFEnt, rValor, rValorPago, rOpcVcto, rVcto, rCodRet, rFlagRem,
    rFlagImp, rImpressao, rOcorrencia
};

// The situation label as the statement computes it, for the order by situation.
const QString kSituacaoSql = QStringLiteral(
    "CASE WHEN trim(IFNULL(t.stituCodRet, '')) = '03' THEN 'Rejeitado' "
    "WHEN trim(IFNULL(t.stituCodRet, '')) = '25' THEN 'Protestado' "
    "WHEN trim(IFNULL(t.stituCodRet, '')) IN ('06', '09') THEN 'Pago/Baixado' "
    "WHEN IFNULL(t.btituFlagRem, 0) <> 0 AND IFNULL(t.btituFlagImp, 0) <> 0 THEN 'Remetido' "
    "WHEN IFNULL(t.btituFlagRem, 0) = 0 AND IFNULL(t.ytituImpressao, 0) <> 0 THEN 'Aberto' "
    "WHEN IFNULL(t.btituFlagRem, 0) = 0 THEN 'A Imprimir' ELSE '' END");

QString sentido(const CriteriosRelatorio &c) { return c.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"); }

// The chosen key gets the direction, and t.stituNumDoc always follows as an ascending tie-breaker.
QString ordemRelatorio(const CriteriosRelatorio &c)
{
    QString chave;
    switch (c.ordem) {
    case OrdemRelatorio::NomeSacado:
        chave = QStringLiteral("s.ssacaNome");
        break;
    case OrdemRelatorio::SeuNumero:
        chave = QStringLiteral("t.stituNumDoc");
        break;
    case OrdemRelatorio::NossoNumero:
        // By value; a 19-digit number of the old standard is wider than a REAL
        // holds exactly, so numbers of one value as REAL go on by their digits.
        chave = QStringLiteral("CAST(IFNULL(t.stituNossoNum, 0) AS REAL)") + sentido(c) +
                QStringLiteral(", length(ltrim(IFNULL(t.stituNossoNum, ''), ' 0'))") + sentido(c) +
                QStringLiteral(", ltrim(IFNULL(t.stituNossoNum, ''), ' 0')");
        break;
    case OrdemRelatorio::Valor:
        chave = QStringLiteral("t.dtituValDoc");
        break;
    case OrdemRelatorio::ValorPago:
        chave = QStringLiteral("t.dtituValPgto");
        break;
    case OrdemRelatorio::Vencimento:
        // Dated titles by date (ISO text), then à vista, then on presentation.
        chave = QStringLiteral("CASE t.itituOpcVcto WHEN 1 THEN IFNULL(t.ttituDtVcto, '') WHEN 2 THEN 'A Vista' "
                               "WHEN 3 THEN 'Contra Apr.' END");
        break;
    case OrdemRelatorio::Situacao:
        // Paid titles all carry one label, so they are ordered by occurrence date instead.
        chave = c.estado == EstadoRelatorio::Pagos ? QStringLiteral("t.ttituDtOco") : kSituacaoSql;
        break;
    }
    return QStringLiteral(" ORDER BY ") + chave + sentido(c) + QStringLiteral(", t.stituNumDoc");
}

} // namespace

// Filters are added in a fixed order (state, seu número, period, drawee) with their values bound
// alongside. The callback runs once per row and the count of rows is returned.
qsizetype LeTitulosRelatorio(qint64 seqCedente, const CriteriosRelatorio &c,
                             const std::function<void(const LinhaRelatorioTitulo &)> &linha)
{
    QString onde = QStringLiteral(" WHERE t.lcedeSeqCedente = ?");
    QVariantList valores{seqCedente};
    const auto e = c.estado;

    switch (e) {
    case EstadoRelatorio::Todos:
        break;
    case EstadoRelatorio::Aberto:
        // Open needs no remittance, the return and print flags set, and a code outside the three
        // given; IFNULL keeps a title with a NULL code.
        onde += QStringLiteral(" AND IFNULL(t.btituFlagRem, 0) = 0 AND IFNULL(t.btituFlagRet, 0) <> 0 "
                               "AND IFNULL(t.btituFlagImp, 0) <> 0 AND IFNULL(t.stituCodRet, '') NOT IN (?, ?, ?)");
        valores << titulos::kCodRetBaixado << titulos::kCodRetLiquidado << titulos::kCodRetRejeitado;
        break;
    case EstadoRelatorio::Pagos:
    case EstadoRelatorio::Baixados:
    case EstadoRelatorio::Rejeitado:
    case EstadoRelatorio::Cartorio:
        onde += QStringLiteral(" AND t.stituCodRet = ?");
        valores << (e == EstadoRelatorio::Pagos      ? titulos::kCodRetLiquidado
                    : e == EstadoRelatorio::Baixados ? titulos::kCodRetBaixado
                    : e == EstadoRelatorio::Rejeitado ? titulos::kCodRetRejeitado
                                                      : titulos::kCodRetProtestado);
        break;
    }

    // Seu número: from the initial one (its start) or a text range.
    const QString snIni = c.seuNumeroInicial.trimmed();
    const QString snFin = c.seuNumeroFinal.trimmed();
    // Initial number alone matches by prefix; both give an inclusive text range, where "10" sorts
    // before "9"; a final number alone adds no filter.
    if (!snIni.isEmpty() && snFin.isEmpty()) {
        onde += QStringLiteral(" AND t.stituNumDoc LIKE ? ESCAPE '\\'");
        valores << padraoLike(snIni, false);
    } else if (!snIni.isEmpty()) {
        onde += QStringLiteral(" AND t.stituNumDoc >= ? AND t.stituNumDoc <= ?");
        valores << snIni << snFin;
    }

    // Period: the occurrence date of paid and written-off titles, else the due
    // date (titles without one always pass). Only the final date: no period.
    if (TemAlgarismo(c.dataInicial)) {
        const QVariant ini = db::dataIso(LeData(c.dataInicial));
        const bool ambas = TemAlgarismo(c.dataFinal);
        // The final date is read even when empty, but it is bound only when it has digits.
        const QVariant fin = db::dataIso(LeData(c.dataFinal));
        // Paid and written-off titles filter by occurrence date, so those without one are left
        // out, unlike the due-date branch.
        if (e == EstadoRelatorio::Pagos || e == EstadoRelatorio::Baixados) {
            onde += QStringLiteral(" AND t.ttituDtOco >= ?");
            valores << ini;
            if (ambas) {
                onde += QStringLiteral(" AND t.ttituDtOco <= ?");
                valores << fin;
            }
        } else if (ambas) {
            onde += QStringLiteral(" AND ((t.ttituDtVcto >= ? AND t.ttituDtVcto <= ?) OR t.ttituDtVcto IS NULL)");
            valores << ini << fin;
        } else {
            onde += QStringLiteral(" AND (t.ttituDtVcto >= ? OR t.ttituDtVcto IS NULL)");
            valores << ini;
        }
    }

    switch (c.sacado) {
    case SacadoRelatorio::Todos:
        break;
    case SacadoRelatorio::Nome:
        onde += QStringLiteral(" AND s.ssacaNome LIKE ? ESCAPE '\\'");
        valores << padraoLike(c.nome.trimmed(), false);
        break;
    case SacadoRelatorio::Grupo:
        if (!c.grupo.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaCodGrupo = ?");
            valores << c.grupo;
        }
        break;
    case SacadoRelatorio::Codigo:
        if (!c.codigo.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND t.ssacaCodSacado LIKE ? ESCAPE '\\'");
            valores << padraoLike(c.codigo.trimmed(), c.codigoQualquerParte);
        }
        break;
    case SacadoRelatorio::NossoNumero: {
        // 17 digits: carteira and issuer digits, then the 15 stored ones; 18: the old
        // standard without its check digit. Compared as text.
        const QString ini = c.nossoNumeroInicial.trimmed();
        const QString fin = c.nossoNumeroFinal.trimmed();
        // The width comes from the initial number only: 17 characters compare the first 15 stored
        // characters with the last 15 typed, and any other length uses 18 for both bounds.
        const int n = ini.size() == 17 ? 15 : 18;
        onde += QStringLiteral(" AND substr(t.stituNossoNum, 1, %1) >= ? AND substr(t.stituNossoNum, 1, %1) <= ?")
                    .arg(n);
        valores << ini.right(n) << fin.right(n);
        break;
    }
    }

    db::Comando q(db::banco(), QStringLiteral("SELECT ") + kColunasRelatorio +
                                   QStringLiteral(" FROM tabSacado s INNER JOIN tabTitulos t "
                                                  "ON s.ssacaCodSacado = t.ssacaCodSacado "
                                                  "AND s.lcedeSeqCedente = t.lcedeSeqCedente") +
                                   onde + ordemRelatorio(c));
    q.executa(valores);
    qsizetype lidas = 0;
    // One row object is reused, and every field is reassigned on each row; the callback must copy
    // it if it keeps it past the call.
    LinhaRelatorioTitulo l;
    while (q.proxima()) {
        l.nomeSacado = q.texto(rNome);
        l.seuNumero = q.texto(rSeuNumero);
        l.nossoNumero = NossoNumeroExibido(q.texto(rNossoNumero), inteiroOpcional(q, rTpCart), inteiroOpcional(q, rTpFEnt));
        l.valor = q.centavos(rValor);
        l.valorPago = q.centavos(rValorPago);
        const QDate vencimento = db::data(q.valor(rVcto));
        // These texts match the ones ordemRelatorio sorts on, not those of VencimentoConsulta; an
        // unknown or absent option leaves the due date blank.
        switch (inteiroOpcional(q, rOpcVcto).value_or(0)) {
        case titulos::kVencimento:
            l.vencimento = FormataData(vencimento);
            break;
        case titulos::kAVista:
            l.vencimento = QStringLiteral("A Vista");
            break;
        case titulos::kContraApresentacao:
            l.vencimento = QStringLiteral("Contra Apr.");
            break;
        default:
            l.vencimento.clear();
        }
        l.situacao = SituacaoTitulo(q.texto(rCodRet), q.inteiro(rFlagRem) != 0, q.inteiro(rFlagImp) != 0,
                                    int(q.inteiro(rImpressao)));
        l.ocorrencia = db::data(q.valor(rOcorrencia));
        linha(l);
        ++lidas;
    }
    return lidas;
}

// ---- the multiple deletion's list ------------------------------------------------------------

QString LinhaDoTitulo(const QString &seuNumero, const QString &nossoNumero, std::optional<int> tpCart,
                      std::optional<int> tpFEnt, const QDate &data, Centavos valor)
{
    // Builds one fixed-width line: seu número cut or padded to 15, the shown number, the date or
    // 10 spaces, and the value right-aligned in 14, joined by " | ".
    const QString nn = nossoNumero.trimmed();
    QString exibido;
    if (nn.size() == 15) {
        exibido = NossoNumeroExibido(nn, tpCart, tpFEnt);
    } else {
        // The old standard: 18 digits, "/", the check digit.
        const QString n = Algarismos(nn).right(19).rightJustified(19, u'0');
        exibido = n.left(18) + u'/' + n.right(1);
    }
    return seuNumero.left(15).leftJustified(15) + QStringLiteral(" | ") + exibido + QStringLiteral(" | ") +
           (data.isValid() ? FormataData(data) : QString(10, u' ')) + QStringLiteral(" | ") +
           FormataValor(valor).rightJustified(14);
}

QList<LinhaExclusao> TitulosParaExclusao(qint64 seqCedente, const SelecaoExclusao &s)
{
    QString sql = QStringLiteral("SELECT stituNumDoc, stituNossoNum, ytituTpCart, yTituTpFEnt, ttituDtVcto, "
                                 "ttituDtOco, dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ?");
    QVariantList valores{seqCedente};
    QString colunaData = QStringLiteral("ttituDtVcto");
    switch (s.estado) {
    // No state and open both drop liquidated and written-off titles; IFNULL keeps titles with a
    // NULL code.
    case EstadoExclusao::Nenhum:
    case EstadoExclusao::Aberto:
        sql += QStringLiteral(" AND IFNULL(stituCodRet, '') NOT IN (?, ?)");
        valores << titulos::kCodRetLiquidado << titulos::kCodRetBaixado;
        break;
    case EstadoExclusao::Rejeitado:
        sql += QStringLiteral(" AND stituCodRet = ?");
        valores << titulos::kCodRetRejeitado;
        colunaData = QStringLiteral("ttituDtOco");
        break;
    case EstadoExclusao::Pago:
        sql += QStringLiteral(" AND stituCodRet IN (?, ?)");
        valores << titulos::kCodRetLiquidado << titulos::kCodRetBaixado;
        colunaData = QStringLiteral("ttituDtOco");
        break;
    }
    const QDate ini = LeData(s.dataInicial);
    // The period applies only when the initial date parses, and then the final date is bound as
    // well.
    if (ini.isValid()) {
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(colunaData);
        valores << db::dataIso(ini) << db::dataIso(LeData(s.dataFinal));
    }
    // 17 digits: carteira and issuer digits, then the 15 stored; 18: the old
    // standard's first 18 characters. Compared as text.
    const QString nIni = s.numeroInicial.trimmed(), nFin = s.numeroFinal.trimmed();
    // A number range is added only when the initial number has 17 or 18 characters; other lengths
    // ignore both numbers.
    if (nIni.size() == 17 || nIni.size() == 18) {
        const int n = nIni.size() == 17 ? 15 : 18;
        sql += QStringLiteral(" AND substr(stituNossoNum, 1, %1) >= ? AND substr(stituNossoNum, 1, %1) <= ?").arg(n);
        valores << nIni.right(n) << nFin.right(n);
    }
    // Rows come in table insertion order, not by number or date.
    sql += QStringLiteral(" ORDER BY rowid");
    db::Comando q(db::banco(), sql);
    q.executa(valores);
    const auto opcional = [&q](int c) {
        return q.nulo(c) || q.texto(c).trimmed().isEmpty() ? std::optional<int>() : std::optional<int>(int(q.inteiro(c)));
    };
    const int seuNumero = q.coluna(QStringLiteral("stituNumDoc"));
    const int nossoNumero = q.coluna(QStringLiteral("stituNossoNum"));
    const int carteira = q.coluna(QStringLiteral("ytituTpCart"));
    const int entrega = q.coluna(QStringLiteral("yTituTpFEnt"));
    // The date shown: the occurrence's for paid titles, the due date for the others.
    const int data = q.coluna(s.estado == EstadoExclusao::Pago ? QStringLiteral("ttituDtOco") : QStringLiteral("ttituDtVcto"));
    const int valor = q.coluna(QStringLiteral("dtituValDoc"));
    QList<LinhaExclusao> linhas;
    while (q.proxima()) {
        // The first field keeps the raw seu número; the second is the formatted display line.
        linhas << LinhaExclusao{q.texto(seuNumero),
                                LinhaDoTitulo(q.texto(seuNumero), q.texto(nossoNumero), opcional(carteira),
                                              opcional(entrega), db::data(q.valor(data)), q.centavos(valor))};
    }
    return linhas;
}

} // namespace praxo::manutencao
