/*
 * Builds the cedente's portfolio reports: the cash flow and the portfolio summary over a due-date
 * period, and the position of one payer. Period boxes are checked by ValidaPeriodoVencimento, and
 * PeriodoDeVencimento turns them into dates. FluxoCaixa and ResumoCarteira read sums grouped by
 * due date and hand them to RelatorioFluxoCaixa and RelatorioResumoCarteira, which only lay out
 * the data they are given. A payer's position is accumulated one title at a time in a
 * PosicaoCarteira through IncluiNaPosicao, then printed by RelatorioPosicao with the summary rows
 * appended. PosicaoDoSacado and PedeResumoCarteira turn an empty result into a refusal with the
 * information icon.
 */
#include "manutencao/RelatoriosCarteira.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"

namespace praxo::manutencao {

namespace {

QString arrobas(int n) { return QString(n, u'@'); }
QString numero(qint64 n) { return QString::number(n); }
QString subTituloPeriodo(const QDate &inicial, const QDate &final)
{
    return QStringLiteral("de: ") + FormataData(inicial) + QStringLiteral(" até: ") + FormataData(final);
}

// The frame of the two period reports: portrait, boxed sub-titles, dark blue lines.
Relatorio relatorioDoPeriodo(const QString &titulo, const QDate &inicial, const QDate &final, const QString &painel)
{
    Relatorio r;
    r.titulo = titulo;
    r.retrato = true;
    r.moldura = true;
    // Only the first 42 characters of the cedente panel text fit the boxed sub-title.
    r.subTitulo1 = painel.left(42);
    r.subTitulo2 = subTituloPeriodo(inicial, final);
    r.corTexto = CorTextoRelatorio();
    return r;
}

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

// ---- period ---------------------------------------------------------------------------------------

std::optional<Recusa<CampoPeriodo>> ValidaPeriodoVencimento(const QString &inicial, const QString &final,
                                                            const QDate &hoje)
{
    using C = CampoPeriodo;
    // A period whose dates are out of order leaves the focus where it is (Nenhum), while an
    // invalid date points at its own box.
    const FalasIntervalo<C> falas{C::Inicial, QStringLiteral("Data inicial do período inválida!"),
                                  C::Final,   QStringLiteral("Data final do período inválida!"),
                                  C::Nenhum,  QStringLiteral("Data final deve ser igual ou superior a inicial.")};
    return RecusaIntervalo(PontaData(inicial, hoje), PontaData(final, hoje), falas);
}

Desfecho<std::pair<QDate, QDate>, CampoPeriodo> PeriodoDeVencimento(const QString &inicial, const QString &final,
                                                                    const QDate &hoje)
{
    using D = Desfecho<std::pair<QDate, QDate>, CampoPeriodo>;
    if (const auto recusa = ValidaPeriodoVencimento(inicial, final, hoje))
        return D::recusado(*recusa);
    // This is reached only after both boxes passed the check, so LeData reads two valid dates
    // here.
    return D::feito({LeData(inicial), LeData(final)});
}

// ---- cash flow ----------------------------------------------------------------------------------

Relatorio RelatorioFluxoCaixa(const SomaTitulos &anterior, const QList<GrupoVencimento> &dias, const QDate &inicial,
                              const QDate &final, const QString &painelCedente)
{
    Relatorio r = relatorioDoPeriodo(QStringLiteral("Relatório de Fluxo de Caixa"), inicial, final, painelCedente);
    r.colunas = {{QStringLiteral("Data"), 1400, 15, arrobas(15), kEsquerda, kEsquerda},
                 {QStringLiteral("Total do Dia"), 2500, 25, arrobas(25), Qt::AlignRight | Qt::AlignTop, kDireita},
                 {QStringLiteral("Quantidade"), 1500, 10, arrobas(9), Qt::AlignHCenter | Qt::AlignVCenter, kDireita},
                 {QStringLiteral("Saldo"), 2500, 25, arrobas(25), Qt::AlignRight | Qt::AlignTop, kDireita}};
    // The report has one line per day, plus the opening line and the Total line.
    r.linhas.reserve(dias.size() + 2);
    // The running balance starts from the sums read before the period. Example: opening sums of
    // 100,00 for 2 titles, then days of 50,00 for 1 and 30,00 for 3, give balances 150,00 and
    // 180,00 and a Total line of 6 titles and 180,00.
    Centavos saldo = anterior.total;
    qint64 quantidade = anterior.quantidade;
    // The opening line's balance cell is a single space rather than an empty string.
    r.linhas.inclui({QStringLiteral("Anterior Data"), FormataValor(anterior.total), numero(anterior.quantidade),
                     QStringLiteral(" ")});
    for (const GrupoVencimento &g : dias) {
        saldo += g.soma.total;
        quantidade += g.soma.quantidade;
        r.linhas.inclui(
            {FormataData(g.vencimento), FormataValor(g.soma.total), numero(g.soma.quantidade), FormataValor(saldo)});
    }
    // The Total line leaves the day-total cell blank; its count and balance include the opening
    // sums.
    r.linhas.inclui({QStringLiteral("Total:"), QString(), numero(quantidade), FormataValor(saldo)});
    return r;
}

Relatorio FluxoCaixa(SeqCedente seqCedente, const QDate &inicial, const QDate &final, const QString &painelCedente)
{
    const SomaTitulos anterior = FluxoAnterior(seqCedente, inicial);
    return RelatorioFluxoCaixa(anterior, FluxoDoPeriodo(seqCedente, inicial, final), inicial, final, painelCedente);
}

// ---- portfolio summary ------------------------------------------------------------------------------

Faixa FaixaDoVencimento(const QDate &vencimento, const QDate &hoje)
{
    // daysTo is positive when the due date is after hoje. A title due today gives 0 and falls in
    // Vencido15. For example, 16 days overdue gives Vencido30, due in 90 days gives AVencer90, and
    // due in 91 days gives AVencerMais90.
    const qint64 dias = hoje.daysTo(vencimento);
    if (dias <= 0) {
        const qint64 atraso = -dias;
        return atraso <= 15   ? Faixa::Vencido15
               : atraso <= 30 ? Faixa::Vencido30
               : atraso <= 60 ? Faixa::Vencido60
                              : Faixa::VencidoMais60;
    }
    return dias <= 15   ? Faixa::AVencer15
           : dias <= 30 ? Faixa::AVencer30
           : dias <= 60 ? Faixa::AVencer60
           : dias <= 90 ? Faixa::AVencer90
                        : Faixa::AVencerMais90;
}

// An overdue band and a not-yet-due band of the same width share a label; the "Vencidos" and "A
// Vencer" header lines of the summary tell them apart.
QString RotuloFaixa(Faixa f)
{
    switch (f) {
    case Faixa::Vencido15:
    case Faixa::AVencer15: return QStringLiteral("A 15 dias");
    case Faixa::Vencido30:
    case Faixa::AVencer30: return QStringLiteral("16 a 30 dias");
    case Faixa::Vencido60:
    case Faixa::AVencer60: return QStringLiteral("31 a 60 dias");
    case Faixa::VencidoMais60: return QStringLiteral("Mais 60 dias");
    case Faixa::AVencer90: return QStringLiteral("61 a 90 dias");
    case Faixa::AVencerMais90: return QStringLiteral("Mais 90 dias");
    }
    return {};
}

std::optional<Relatorio> RelatorioResumoCarteira(const QList<GrupoVencimento> &grupos, const SomaTitulos &semVencimento,
                                                 const QDate &hoje, const QDate &inicial, const QDate &final,
                                                 const QString &painelCedente)
{
    if (grupos.isEmpty())
        return std::nullopt;
    // Holds one sum per band, indexed by the enum's value, so kFaixas must exceed every band's
    // value.
    std::array<SomaTitulos, kFaixas> faixas{};
    SomaTitulos vencidos, aVencer;
    for (const GrupoVencimento &g : grupos) {
        const Faixa f = FaixaDoVencimento(g.vencimento, hoje);
        // A band counts as overdue when it is declared up to VencidoMais60, so the enum's order
        // decides which section each band joins.
        SomaTitulos &secao = f <= Faixa::VencidoMais60 ? vencidos : aVencer;
        // Each group is added both to its band and to its section, so each section total equals
        // the sum of its bands.
        for (SomaTitulos *s : {&faixas[size_t(f)], &secao}) {
            s->total += g.soma.total;
            s->quantidade += g.soma.quantidade;
        }
    }
    // Without a due date: to fall due within 15 days.
    for (SomaTitulos *s : {&faixas[size_t(Faixa::AVencer15)], &aVencer}) {
        s->total += semVencimento.total;
        s->quantidade += semVencimento.quantidade;
    }
    // The balance covers every group plus the titles without a due date, which were added to the
    // not-yet-due section above.
    const SomaTitulos saldo{vencidos.total + aVencer.total, vencidos.quantidade + aVencer.quantidade};

    Relatorio r = relatorioDoPeriodo(QStringLiteral("Relatório de Resumo de Carteira"), inicial, final, painelCedente);
    r.colunas = {{QString(), 1600, 15, arrobas(15), kEsquerda, kEsquerda},
                 {QStringLiteral("R$"), 2500, 25, arrobas(25), Qt::AlignHCenter | Qt::AlignVCenter, kDireita},
                 {QStringLiteral("%"), 1500, 15, arrobas(14), Qt::AlignHCenter | Qt::AlignVCenter, kDireita},
                 {QStringLiteral("Qtde"), 1500, 20, arrobas(9), Qt::AlignRight | Qt::AlignTop, kDireita}};
    // The percentage is a share of the title count, not of the amount. For example, 3 titles out
    // of 12 make 25%.
    const auto linha = [&](const QString &rotulo, const SomaTitulos &s) {
        r.linhas.inclui({rotulo, FormataValor(s.total),
                         FormataPercentual(praxo::Percentual::daParte(s.quantidade, saldo.quantidade)),
                         numero(s.quantidade)});
    };
    // The balance line's percentage is fixed text rather than computed: "100,00" when any title
    // was counted, "0,00" otherwise.
    r.linhas.inclui({QStringLiteral("Saldo Atual:"), FormataValor(saldo.total),
                     saldo.quantidade > 0 ? QStringLiteral("100,00") : QStringLiteral("0,00"),
                     numero(saldo.quantidade)});
    // This line is printed from an empty sum, so its amount and count show zero.
    linha(QStringLiteral("Posiçao Dia:"), {});
    linha(QStringLiteral("Vencidos   :"), vencidos);
    linha(QStringLiteral("A vencer   :"), aVencer);
    // The section header lines carry a label and three empty cells.
    r.linhas.inclui({QStringLiteral("Vencidos"), QString(), QString(), QString()});
    for (Faixa f : {Faixa::Vencido15, Faixa::Vencido30, Faixa::Vencido60, Faixa::VencidoMais60})
        linha(RotuloFaixa(f), faixas[size_t(f)]);
    r.linhas.inclui({QStringLiteral("A Vencer"), QString(), QString(), QString()});
    for (Faixa f : {Faixa::AVencer15, Faixa::AVencer30, Faixa::AVencer60, Faixa::AVencer90, Faixa::AVencerMais90})
        linha(RotuloFaixa(f), faixas[size_t(f)]);
    return r;
}

std::optional<Relatorio> ResumoCarteira(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                                        const QDate &hoje, const QString &painelCedente)
{
    // Without any dated group in the period there is no summary, even if titles without a due date
    // exist; those are read only after this test.
    const QList<GrupoVencimento> grupos = ResumoDoPeriodo(seqCedente, inicial, final);
    if (grupos.isEmpty())
        return std::nullopt;
    return RelatorioResumoCarteira(grupos, ResumoSemVencimento(seqCedente), hoje, inicial, final, painelCedente);
}

// ---- payer position -------------------------------------------------------------------------------

QString CpfCnpjComMascara(bool fisica, const QString &algarismos)
{
    // The person mask holds 11 digits and the company mask holds 14.
    const QString mascara = fisica ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    const QString d = Algarismos(algarismos);
    QString r;
    qsizetype i = 0;
    // Each '#' takes the next digit; missing digits become spaces and surplus digits are dropped.
    // For example, "1234" as a person gives "123.4  .   -  ".
    for (QChar m : mascara) {
        if (m == u'#')
            r += i < d.size() ? d.at(i++) : QChar(u' ');
        else
            r += m;
    }
    return r;
}

namespace {

QString digitoCarteira(const titulos::Titulo &t)
{
    // Titles of type kSemRegistro get carteira digit 2; any other type gets 1.
    return t.tpCart == titulos::kSemRegistro ? QStringLiteral("2") : QStringLiteral("1");
}
// The 15 digits of a number given, fifteen zeros for one not given yet.
QString quinzeAlgarismos(const QString &armazenado)
{
    const QString n = armazenado.trimmed();
    // For example, "123" gives "000000000000123", and a blank number gives fifteen zeros.
    return (n.isEmpty() ? QStringLiteral("0") : n).rightJustified(15, u'0');
}
// An old 19-character number: its first 18 characters, "-", its last.
QString antigo(const QString &armazenado)
{
    const QString n = armazenado.trimmed();
    // For example, "1234567890123456789" gives "123456789012345678-9".
    return n.left(n.size() - 1) + u'-' + n.right(1);
}

} // namespace

QString NossoNumeroPosicao(const titulos::Titulo &t)
{
    // A number longer than 15 characters after trimming is taken as the old form. Otherwise the
    // result is the carteira digit, then 4 when the cedente delivers or 1 otherwise, then "/",
    // then the 15 digits. For example, a registered title delivered by the cedente with number 123
    // gives "14/000000000000123".
    if (t.nossoNumero.trimmed().size() > 15)
        return antigo(t.nossoNumero);
    return digitoCarteira(t) + (t.tpFEnt == titulos::kEntregaCedente ? u'4' : u'1') + u'/' +
           quinzeAlgarismos(t.nossoNumero);
}

QString NossoNumeroPosicaoImpressa(const titulos::Titulo &t)
{
    if (t.nossoNumero.trimmed().size() > 15)
        return antigo(t.nossoNumero);
    const QString carteira = digitoCarteira(t);
    const QString numero15 = quinzeAlgarismos(t.nossoNumero);
    // Printing code 0 shows X in place of both the issuer digit and the check digit. Otherwise the
    // issuer is the printing code in decimal, and the check digit is the modulo 11 of carteira,
    // issuer and the 15 digits, or 0 when none is computed.
    if (t.impressao == 0)
        return carteira + QStringLiteral("X/") + numero15 + QStringLiteral("-X");
    const QString emissor = QString::number(t.impressao);
    return carteira + emissor + u'/' + numero15 + u'-' +
           QString::number(CalculaModulo11(carteira + emissor + numero15).value_or(0));
}

QList<QStringList> PosicaoCarteira::resumo() const
{
    // Each row leaves the first cell empty and places its label and value in the next two columns.
    // The labels are padded to the same width.
    return {{QString(), QStringLiteral("Qtde de Titulos"), numero(quantidade)},
            {QString(), QStringLiteral("Valor Total    "), FormataValor(total)},
            {QString(), QStringLiteral("Valor A Vencer "), FormataValor(aVencer)},
            {QString(), QStringLiteral("Valor Vencido  "), FormataValor(vencido)}};
}

LinhasRelatorio PosicaoCarteira::linhasComResumo() const
{
    // The summary is added to a copy, so the position keeps its own lines and repeated calls do
    // not add the summary twice.
    LinhasRelatorio r = linhas;
    for (const QStringList &l : resumo())
        r.inclui(l);
    return r;
}

namespace {

// A title's line and amounts added to a position.
void IncluiNaPosicao(PosicaoCarteira &p, const titulos::Titulo &t, const QDate &hoje, bool impressa)
{
    // Each title adds to the count and the total. Only a valid due date sends its amount to
    // aVencer or vencido, so titles without a due date make the total exceed the sum of those two
    // and leave the position and days cells empty.
    ++p.quantidade;
    p.total += t.valorDoc;
    QLatin1StringView posicao;
    QString dias;
    if (t.dtVcto.isValid()) {
        // A title due today counts as Vencido with 0 days, which matches FaixaDoVencimento.
        if (t.dtVcto > hoje) {
            posicao = QLatin1StringView("A vencer");
            p.aVencer += t.valorDoc;
        } else {
            posicao = QLatin1StringView("Vencido");
            dias = numero(t.dtVcto.daysTo(hoje));
            p.vencido += t.valorDoc;
        }
    }
    p.linhas.inclui({t.seuNumero, impressa ? NossoNumeroPosicaoImpressa(t) : NossoNumeroPosicao(t),
                     FormataValor(t.valorDoc), FormataData(t.dtVcto), posicao, dias});
}

} // namespace

PosicaoCarteira MontaPosicao(const QList<titulos::Titulo> &titulos, const QDate &hoje, bool impressa)
{
    PosicaoCarteira p;
    for (const titulos::Titulo &t : titulos)
        IncluiNaPosicao(p, t, hoje, impressa);
    return p;
}

Desfecho<PosicaoCarteira> PosicaoDoSacado(SeqCedente seq, const QString &codigo, const QDate &hoje)
{
    // The titles added as they are read: a payer's titles are never held whole.
    PosicaoCarteira p;
    titulos::RepositorioTitulos().percorrePosicaoEmCarteira(
        seq, codigo, [&](const titulos::Titulo &t) { IncluiNaPosicao(p, t, hoje, false); });
    // A payer with no title read gets a refusal with the information icon instead of an empty
    // report.
    if (p.quantidade == 0)
        return Desfecho<PosicaoCarteira>::recusado(QStringLiteral("Não existem títulos para o sacado!"),
                                                   SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<PosicaoCarteira>::feito(std::move(p));
}

Relatorio RelatorioPosicao(const PosicaoCarteira &posicao, const IdentificacaoSacado &sacado)
{
    Relatorio r;
    r.titulo = QStringLiteral("Posição de Carteira");
    r.retrato = true;
    r.moldura = true;
    r.subTitulo1 = sacado.nome;
    r.subTitulo2 = QStringLiteral("CPF/CNPJ: ") + sacado.cpfCnpj;
    r.corTexto = CorTextoRelatorio();
    r.colunas = {{QStringLiteral("Seu número"), 1500, 18, arrobas(15), kEsquerda, kEsquerda},
                 {QStringLiteral("Nosso número"), 2500, 20, arrobas(19), kEsquerda, kEsquerda},
                 {QStringLiteral("Valor"), 1500, 15, arrobas(15), kEsquerda, kDireita},
                 {QStringLiteral("Vencimento"), 1300, 11, {}, kEsquerda, kEsquerda},
                 {QStringLiteral("Posição"), 1700, 9, {}, kEsquerda, kEsquerda},
                 {QStringLiteral("Dias"), 600, 4, arrobas(4), kEsquerda, kDireita}};
    // The position's lines are followed by its four summary rows.
    r.linhas = posicao.linhasComResumo();
    return r;
}

Desfecho<Relatorio> PedeResumoCarteira(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                                       const QDate &hoje, const QString &painelCedente)
{
    auto relatorio = ResumoCarteira(seqCedente, inicial, final, hoje, painelCedente);
    // As ResumoCarteira decides, this refusal also covers a period with no dated titles even when
    // undated ones exist.
    if (!relatorio)
        return Desfecho<Relatorio>::recusado(kMsgSemTitulosResumo, SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<Relatorio>::feito(std::move(*relatorio));
}

} // namespace praxo::manutencao
