/*
 * Builds the period statement in two passes through a work table. MontaExtrato reads the period's
 * stored return lines, pairs each T segment line with the U line after it, and writes credit and
 * tariff-debit movements through GravacaoExtrato in one transaction, followed by the manual
 * payments and write-offs. ExibeExtrato reads the entries back and lays out a report with a totals
 * block after each effective date and a general block, keyed by channel-and-form text. Extrato
 * chains the two; ExtratoDoPeriodo first validates the typed period and turns unreadable channel
 * or form names into notices.
 */
#include "retorno/Extrato.h"

#include "comum/Dinheiro.h"
#include "comum/TabelasConfig.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "registro/Registro.h"
#include "retorno/ConsultasRetorno.h"
#include "retorno/RepositorioRetorno.h"

#include <QCollator>
#include <QHash>
#include <map>

namespace praxo::retorno {

using registro::Colunas;

namespace {

// A DDMMYYYY date of a stored line; 11/11/1111 for zeros, blanks or no date.
QDate dataDaLinha(const QString &d)
{
    // Any text that does not parse as ddMMyyyy, blanks and zeros included, falls back to kSemData,
    // so every movement still gets a date.
    const QDate data = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    return data.isValid() ? data : kSemData;
}

// One stored pair: the T line and its U line ("" when it has none).
struct Par {
    QString t, u;
};

} // namespace

std::optional<Recusa<CampoPeriodo>> ValidaPeriodo(const QString &inicial, const QString &final, const QDate &hoje)
{
    using C = CampoPeriodo;
    // Both boxes are read against hoje before any check, so the blank checks below can look at
    // each one.
    const Ponta<QDate> de = PontaData(inicial, hoje), ate = PontaData(final, hoje);
    const auto recusa = [](int regra, const QString &mensagem, C campo) {
        return Recusa<C>{regra, mensagem, campo, Icone::Informacao, {}, kTituloExtrato};
    };
    // Both required-date checks come before any validity check. A blank initial date is therefore
    // reported before a bad final one.
    if (de.caixa.emBranco())
        return recusa(1, QStringLiteral("Obrigatório digitar a data inicial."), C::Inicial);
    if (ate.caixa.emBranco())
        return recusa(2, QStringLiteral("Obrigatório digitar a data final."), C::Final);
    const FalasIntervalo<C> falas{C::Inicial, QStringLiteral("Data inicial inválida."),
                                  C::Final,   QStringLiteral("Data final inválida."),
                                  C::Final,   QStringLiteral("Data inicial não pode ser maior que a data final."),
                                  3};
    // A refusal from the range check gets the statement title too, like the two built here.
    auto r = RecusaIntervalo(de, ate, falas);
    if (r)
        r->titulo = kTituloExtrato;
    return r;
}

bool MontaExtrato(SeqCedente seqCedente, const QDate &inicial, const QDate &final, QList<Erro> *errosNomes)
{
    // When there is nothing to show, the function returns before the transaction, so the work
    // table is left as it was.
    if (!HaMovimentoNoPeriodo(seqCedente, inicial, final))
        return false;

    dados::Transacao transacao(dados::base());
    GravacaoExtrato extrato;
    const auto grava = [&](const QDate &efetiva, const QString &bcoAgen, const QString &nosso, Centavos valor,
                           const QString &dc, const QString &canalForma, const QString &forma, const QString &flot,
                           const QDate &ocorrencia, const QString &historico) {
        extrato.inclui({efetiva, bcoAgen, nosso, valor, dc, canalForma, forma, flot, ocorrencia, historico});
    };

    // The descriptions are loaded once per run. NomesCanalForma collects the errors of the names
    // it fails to read, handed out at the end.
    const QHash<QString, QString> ocorrencias = DescricoesOcorrencia();
    NomesCanalForma nomes;
    const auto trataPar = [&](const Par &p) {
        const QString codigo = Colunas(p.t, 16, 17);
        const auto d = ocorrencias.constFind(codigo.trimmed());
        // The history is the code alone when it has no description, else the code, "-", and at
        // most 15 characters of the description (for example "06-" followed by the description).
        const QString historico = d == ocorrencias.cend() ? codigo : codigo + u'-' + d->left(15);
        const QString nosso = Colunas(p.t, 39, 57).trimmed();
        // A credit is written only when the pair has a U line and the code is 06, 09 or 17. Its
        // value, effective date and occurrence date come from the U line.
        if (!p.u.isEmpty() &&
            (codigo == QLatin1String("06") || codigo == QLatin1String("09") || codigo == QLatin1String("17"))) {
            // The bank/agency field is shown as its first five characters, a slash, and its last
            // four.
            const QString bcoAgen = Colunas(p.t, 97, 105);
            grava(dataDaLinha(Colunas(p.u, 146, 153)), bcoAgen.left(5) + u'/' + bcoAgen.right(4), nosso,
                  CentavosDoCampo(Colunas(p.u, 93, 107)), QStringLiteral("C"),
                  nomes.canal(Colunas(p.t, 214, 215)) + u'-' + nomes.forma(Colunas(p.t, 216, 217)),
                  Colunas(p.t, 216, 217), Colunas(p.t, 218, 219), dataDaLinha(Colunas(p.u, 138, 145)), historico);
        }
        // The tariff is debited whenever it is positive, whatever the code. Without a U line, both
        // of its dates are kSemData.
        const Centavos tarifa = CentavosDoCampo(Colunas(p.t, 199, 213));
        if (tarifa.positivo())
            grava(p.u.isEmpty() ? kSemData : dataDaLinha(Colunas(p.u, 158, 165)), QStringLiteral(" "), nosso, tarifa,
                  QStringLiteral("D"), QString(), QString(), QString(),
                  p.u.isEmpty() ? kSemData : dataDaLinha(Colunas(p.u, 138, 145)), historico);
    };

    // The stored lines in pairs: a T line and the U line that carries its pair id.
    Par par;
    qint64 idPar = -1;
    PercorreLinhasDoPeriodo(seqCedente, inicial, final, [&](const LinhaDoRetorno &linha) {
        const QString &l = linha.detalhe;
        // The segment letter is the 14th character; a shorter line counts as neither T nor U.
        const QChar segmento = l.size() > 13 ? l.at(13) : QChar();
        if (segmento == u'T') {
            // A new T line closes the open pair, so each pair is handled when the next T arrives,
            // or after the loop for the last one.
            if (idPar >= 0)
                trataPar(par);
            par = Par{l, QString()};
            idPar = linha.ordem;
        } else if (segmento == u'U' && idPar >= 0 && par.u.isEmpty() && (!linha.par || *linha.par == idPar)) {
            par.u = l;
        }
    });
    if (idPar >= 0)
        trataPar(par);

    // Titles paid or written off by hand.
    for (const BaixaManual &m : BaixasManuais(seqCedente, inicial, final)) {
        // A 19-character number is kept as is. Otherwise it becomes "2" for carteira 1 (else "1"),
        // then impressao, then the number zero-filled to 15. For example, carteira 1, impressao 3,
        // number "123" gives the 17 characters "23000000000000000123", which mostraNosso shows as
        // "23/000000000000123".
        const QString nosso = m.nossoNumero.size() == 19
                                  ? m.nossoNumero
                                  : (m.carteira == 1 ? QStringLiteral("2") : QStringLiteral("1")) +
                                        QString::number(m.impressao) + m.nossoNumero.rightJustified(15, u'0');
        grava(m.ocorrencia, QStringLiteral("000/0000"), nosso, m.valorPago, QStringLiteral("C"), QString(), QString(),
              QString(), m.ocorrencia,
              m.codRet == QLatin1String("06") ? QStringLiteral("06 - Liquidação*") : QStringLiteral("09 - Baixa *"));
    }
    // Committed before the name errors are handed out, so a commit that throws leaves errosNomes
    // untouched.
    transacao.commit();
    if (errosNomes)
        *errosNomes = nomes.erros();
    return true;
}

std::optional<Relatorio> ExibeExtrato(const QString &periodo, const QString &cedente)
{
    const QList<EntradaExtrato> entradas = EntradasExtrato();
    if (entradas.isEmpty())
        return std::nullopt;

    Relatorio r;
    r.titulo = QStringLiteral("Relatório de Extrato");
    r.legenda = QStringLiteral("Visualização de Relatório de Extrato");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = cedente.left(45);
    r.subTitulo2 = periodo;
    r.corTexto = CorTextoRelatorio();
    r.colunas = {
        {QStringLiteral("Data efetiva"), 1000, 12, {}},  {QStringLiteral("Banco/Agência"), 1200, 13, {}},
        {QStringLiteral("Nosso Número"), 2000, 20, {}},  {QString(14, u' ') + QStringLiteral("Valor"), 1500, 21, {}},
        {QStringLiteral("CANAL/FORMA"), 2300, 25, {}},   {QStringLiteral("FLOAT"), 700, 5, {}},
        {QStringLiteral("DT Ocorrência"), 1200, 13, {}}, {QStringLiteral("Histórico"), 1900, 15, {}}};

    // Totals of a date and of the statement: a credit entry per channel-and-form
    // text, one debit entry; credits first, keys in alphabetical order.
    struct Totais {
        Centavos credito, debito;
    };
    using Lista = std::map<std::pair<QChar, QString>, Totais>;
    // porData is emptied by each date block; geral keeps everything for the final block.
    Lista porData, geral;
    QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    // Every debit shares this one key, so each block has at most one debit row.
    const QString chaveDebito = QStringLiteral("TOTAL DE DÉBITO").leftJustified(25);
    const auto valor = [](Centavos c, const QString &dc) {
        return FormataValor(c).rightJustified(17).right(17) + u' ' + dc;
    };
    const auto acumula = [&](const QString &canalForma, const QString &dc, Centavos c) {
        for (Lista *l : {&porData, &geral}) {
            // Any flag other than "D" counts as a credit under its channel-and-form text, cut or
            // padded to 25.
            Totais &t = (*l)[{dc == QLatin1String("D") ? u'D' : u'C',
                              dc == QLatin1String("D") ? chaveDebito : canalForma.left(25).leftJustified(25)}];
            (dc == QLatin1String("D") ? t.debito : t.credito) += c;
        }
    };
    const auto bloco = [&](Lista &l, const QString &primeira) {
        std::vector<std::pair<std::pair<QChar, QString>, Totais>> entradas(l.begin(), l.end());
        // The map orders keys by code units, so the entries are re-sorted: credits ('C') before
        // the debit ('D'), then the texts in case-insensitive Brazilian Portuguese collation.
        std::stable_sort(entradas.begin(), entradas.end(), [&](const auto &a, const auto &b) {
            if (a.first.first != b.first.first)
                return a.first.first < b.first.first;
            return ordem.compare(a.first.second, b.first.second) < 0;
        });
        // Each block opens with an empty line. Only its first row carries the label.
        r.linhas.inclui(QStringList{});
        bool inicio = true;
        for (const auto &[chave, t] : entradas) {
            const bool debito = chave.first == u'D';
            r.linhas.inclui({QString(), QString(), inicio ? primeira : QString(),
                             valor(debito ? t.debito : t.credito, debito ? QStringLiteral("D") : QStringLiteral("C")),
                             chave.second});
            inicio = false;
        }
        l.clear();
    };
    // 19 characters show the last one after a dash, 17 characters split as 2 + "/" + 15, and any
    // other length is shown blank.
    const auto mostraNosso = [](const QString &n) {
        const QString t = n.trimmed();
        if (t.size() == 19)
            return t.left(18) + u'-' + t.right(1);
        if (t.size() == 17)
            return t.left(2) + u'/' + t.right(15);
        return QString();
    };

    QDate anterior;
    for (const EntradaExtrato &e : entradas) {
        // A date's totals are emitted when the effective date changes, before the first movement
        // of the new date.
        if (anterior.isValid() && e.efetiva != anterior && !porData.empty())
            bloco(porData, QStringLiteral("TOTAL em: ") + anterior.toString(QStringLiteral("dd/MM/yyyy")));
        const QString dc = e.debCred.trimmed();
        r.linhas.inclui({e.efetiva.toString(QStringLiteral("dd/MM/yyyy")), e.bcoAgen.trimmed(),
                         mostraNosso(e.nossoNumero), valor(e.valor, dc), e.canalForma.left(25), e.flot,
                         e.ocorrencia.toString(QStringLiteral("dd/MM/yyyy")), e.historico.trimmed()});
        acumula(e.canalForma, dc, e.valor);
        anterior = e.efetiva;
    }
    // The loop closes no block after the last date, so its totals and then the general totals are
    // added here.
    bloco(porData, QStringLiteral("TOTAL em: ") + anterior.toString(QStringLiteral("dd/MM/yyyy")));
    bloco(geral, QStringLiteral("TOTAL GERAL"));
    return r;
}

std::optional<Relatorio> Extrato(SeqCedente seqCedente, const QString &inicial, const QString &final,
                                 const QString &cedente, QList<Erro> *errosNomes)
{
    const QDate a = LeData(inicial);
    const QDate b = LeData(final);
    if (!MontaExtrato(seqCedente, a, b, errosNomes))
        return std::nullopt;
    return ExibeExtrato(QStringLiteral("De :") + inicial + QStringLiteral(" Até ") + final, cedente);
}

Desfecho<Relatorio, CampoPeriodo> ExtratoDoPeriodo(SeqCedente seqCedente, const QString &inicial, const QString &final,
                                                   const QString &cedente, const QDate &hoje)
{
    using D = Desfecho<Relatorio, CampoPeriodo>;
    if (const auto falha = ValidaPeriodo(inicial, final, hoje))
        return D::recusado(*falha);
    QList<Erro> errosNomes;
    auto relatorio = Extrato(seqCedente, inicial, final, cedente, &errosNomes);
    QList<Aviso> avisos;
    // Every name error becomes a notice, and the notices go along even when the period is refused.
    for (const Erro &e : std::as_const(errosNomes))
        avisos << AvisoDoErro(e, TextoErroCentralAtendimento);
    // Refused as rule 0 with no box to focus.
    if (!relatorio)
        return D::recusado(Recusa<CampoPeriodo>{0, QStringLiteral("Não existem dados para a consulta."),
                                                CampoPeriodo::Nenhum, Icone::Informacao, QString()},
                           std::move(avisos));
    return D::feito(std::move(*relatorio), std::move(avisos));
}

} // namespace praxo::retorno
