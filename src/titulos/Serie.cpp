/*
 * Checks and runs a series generation: the window's typed texts are read into a FichaSerie
 * (LeFichaSerie), the rules check it in a fixed order (RegrasSerie), and Verifica chains the two
 * and passes back the boxes the rules rewrote. PreparaSerie then selects the payers and reads the
 * cedente's parameters, GeraTitulos writes one title per confirmed payer inside a single
 * transaction, and the activity log is written only after the commit. The review helpers build the
 * protest review list and read back which of its rows have a CPF/CNPJ.
 */
#include "titulos/Serie.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/CadTitulos.h"
#include "titulos/DatasCarne.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::titulos {

namespace {

constexpr double kErroSemRegistro = 3021;
constexpr double kTipoIncompativel = 13;

using V = Veredito<CampoSerie>;

// Every refusal of the rules goes through here, so each one carries the information icon; `aviso`
// is filled only by rule 5.
V Recusada(int regra, const QString &mensagem, CampoSerie campo, const QString &aviso = QString())
{
    V v;
    v.recusa = Recusa<CampoSerie>{regra, mensagem, campo, Icone::Informacao, aviso};
    return v;
}

// Month and year of the month/year box; nullopt when they are not numbers.
std::optional<std::pair<int, int>> MesAno(const QString &texto)
{
    // The box holds "mm/yyyy": "02/2027" gives (2, 2027). The mask's "__/____" fails both
    // conversions. The month is not range-checked here: a month of 13 passes and rule 4 refuses it
    // later, through the invalid QDate it builds.
    bool okMes = false, okAno = false;
    const int mes = texto.left(2).toInt(&okMes);
    const int ano = texto.mid(3, 4).toInt(&okAno);
    if (!okMes || !okAno || texto.mid(3, 4).size() != 4)
        return std::nullopt;
    return std::pair{mes, ano};
}

// The month/year as the box shows it ("02/2027").
QString TextoMesAno(const FichaSerie &f)
{
    // Both parts are zero-padded, so (2, 2027) gives "02/2027", as the box shows it; used only in
    // the message for an impossible due date.
    return QStringLiteral("%1/%2")
        .arg(f.mesAno.valor.first, 2, 10, QLatin1Char('0'))
        .arg(f.mesAno.valor.second, 4, 10, QLatin1Char('0'));
}

std::optional<int> Inteiro(const QString &texto)
{
    bool ok = false;
    // Blanks around the digits are allowed, so " 15 " reads 15; "1a" gives nullopt.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

LeituraSerie LeFichaSerie(const DadosSerie &d)
{
    LeituraSerie l;
    // Checked before anything else is read: the first typed text holding a control character, or a
    // character the bank's set lacks, refuses the whole read and leaves the ficha empty. The
    // month/year box is not among the texts checked.
    l.recusa = RecusaTexto<CampoSerie>(kRegraControleSerie, {{"Código", d.codSerie, CampoSerie::CodSerie},
                                                             {"Dia", d.dia, CampoSerie::Nenhum},
                                                             {"Valor", d.valor, CampoSerie::Nenhum},
                                                             {"Seu Número", d.seuNumero, CampoSerie::SeuNumero},
                                                             {"Atualização", d.atualizacao, CampoSerie::Nenhum}});
    if (l.recusa)
        return l;
    FichaSerie &f = l.ficha;
    if (!EmBranco(d.codSerie))
        f.codSerie = d.codSerie.trimmed().toInt();
    f.dia = CaixaLida<int>::de(EmBranco(d.dia), Inteiro(d.dia));
    f.valor = CaixaLida<Centavos>::de(EmBranco(d.valor), LeValorDigitado(d.valor));
    // Kept as typed so that the refusal here, and SelecionaSacados later, can quote the unreadable
    // text.
    f.valorDigitado = d.valor;
    f.seuNumero = d.seuNumero;
    f.atualizacao = CaixaLida<Percentual>::de(EmBranco(d.atualizacao), LePercentualDigitado(d.atualizacao));
    // The box counts as blank only while it holds no digit, so "__/____" is blank but "0_/____" is
    // unreadable.
    f.mesAno = CaixaLida<std::pair<int, int>>::de(!TemAlgarismo(d.mesAno), MesAno(d.mesAno));
    f.proximo = d.proximo;
    // Only the value filter has a refusal at read time; an unreadable day or month/year is left to
    // rule 4. The refusal still returns the ficha filled.
    if (f.valor.ilegivel())
        l.recusa = Recusa<CampoSerie>{kRegraLeituraSerie, MsgValorIlegivel(d.valor), CampoSerie::Valor,
                                      Icone::Informacao, QString()};
    return l;
}

V RegrasSerie(FichaSerie &f, const Respostas &respostas, const QDate &hoje)
{
    // Rule 1 needs at least one filter. A code that was typed, even one read as 0, is enough on
    // its own.
    if (!f.codSerie && f.dia.emBranco() && f.valor.emBranco())
        return Recusada(1, QStringLiteral("Um dos campos código, dia e valor deve ser preenchido!"),
                        CampoSerie::CodSerie);
    f.seuNumero = f.seuNumero.trimmed();
    // Recorded before the emptiness check, so the trimmed base is written back to its box even
    // when rule 2 refuses it.
    f.padroes.append({CampoSerie::SeuNumero, f.seuNumero});
    if (f.seuNumero.isEmpty())
        return Recusada(2, QStringLiteral("Campo seu número deve ser preenchido!"), CampoSerie::SeuNumero);
    if (f.mesAno.emBranco())
        return Recusada(3, QStringLiteral("Campo mês/ano deve ser preenchido!"), CampoSerie::MesAno);
    // Past rule 3, a blank or unreadable percentage becomes 0 and its box is made to show "0", so
    // GeraTitulos can always use its value.
    if (f.atualizacao.estado != CaixaLida<Percentual>::Estado::Lida) {
        f.atualizacao = CaixaLida<Percentual>::lida(Percentual());
        f.padroes.append({CampoSerie::Atualizacao, QStringLiteral("0")});
    }

    // 4-5. the due date of the first payer: the typed day (else the 1st) of that month
    const QString invalido = QStringLiteral("Campo mês/ano inválido!");
    const bool comDia = !f.dia.emBranco();
    // With an unreadable day or month/year, the null QDate makes rule 4 refuse. For example, day
    // 30 with (2, 2027) builds 30 Feb 2027, which is invalid, so rule 4 refuses.
    const QDate data = !f.mesAno.ilegivel() && !f.dia.ilegivel()
                           ? QDate(f.mesAno.valor.second, f.mesAno.valor.first, comDia ? f.dia.valor : 1)
                           : QDate();
    if (!data.isValid())
        return Recusada(4, invalido, CampoSerie::MesAno);
    QString aviso;
    if (!ValidaData(data, hoje, &aviso))
        return Recusada(5, invalido, CampoSerie::MesAno, aviso);
    // Only a typed day asks the question. With no day the 1st is used, and a 1st earlier than
    // today asks nothing.
    if (comDia && data < hoje)
        return V::confirma(respostas, 6, kPerguntaMesPassado, CampoSerie::MesAno);
    return V::ok();
}

Desfecho<FichaSerie, CampoSerie> Verifica(const DadosSerie &d, const Respostas &respostas, const QDate &hoje)
{
    using D = Desfecho<FichaSerie, CampoSerie>;
    LeituraSerie l = LeFichaSerie(d);
    // A read refusal comes before any rule, so its list of rewritten boxes is still empty.
    if (l.recusa)
        return D::recusado(*l.recusa).preenche(l.ficha.padroes);
    const V r = RegrasSerie(l.ficha, respostas, hoje);
    // A question is returned without the rewritten boxes; they are passed back on the run that
    // follows the answer.
    if (r.pergunta)
        return D::perguntando(*r.pergunta);
    D v = r.recusa ? D::recusado(*r.recusa) : D::feito(l.ficha);
    return v.preenche(l.ficha.padroes);
}

QList<sacados::Sacado> SelecionaSacados(SeqCedente seq, const FichaSerie &f)
{
    // Filters left empty stay nullopt and select every payer. A checked ficha has a readable day,
    // since rule 4 refuses an unreadable one.
    std::optional<int> dia;
    std::optional<Centavos> valor;
    if (!f.dia.emBranco())
        dia = f.dia.valor;
    if (f.valor.ilegivel())
        throw Erro(kTipoIncompativel, MsgValorIlegivel(f.valorDigitado));
    if (!f.valor.emBranco())
        valor = f.valor.valor;
    return sacados::SacadosDaSerie(seq, f.codSerie, dia, valor);
}

Desfecho<SeriePreparada, CampoSerie> PreparaSerie(SeqCedente seq, const FichaSerie &f)
{
    using D = Desfecho<SeriePreparada, CampoSerie>;
    // Any Erro thrown by SelecionaSacados propagates to the caller and is not turned into a
    // refusal.
    QList<sacados::Sacado> sacados = SelecionaSacados(seq, f);
    if (sacados.isEmpty())
        return D::recusado(QStringLiteral("Não exitem sacados para a pesquisa realizada!"), CampoSerie::CodSerie,
                           Icone::Informacao);
    const auto parametros = LeParametrosTitulo(seq);
    if (!parametros)
        return D::recusado(QStringLiteral("Parâmetro do cedente não encontrado!"), CampoSerie::Nenhum,
                           Icone::Informacao);
    return D::feito({std::move(sacados), *parametros});
}

QString SeuNumeroSerie(const QString &base, int contador)
{
    // For example, ("AB", 7) gives "ABS007". rightJustified does not cut longer numbers, so 1234
    // gives "ABS1234".
    return base + u'S' + QString::number(contador).rightJustified(3, u'0');
}

// Only the base and n, with no "S" or padding: ("AB", 3) gives "AB3", while the title later
// written for that payer is numbered by SeuNumeroSerie.
QString PreviaRevisao(const QString &base, int n) { return base + QString::number(n); }

QString TextoFalhaSerie(double numero, const QString &descricao)
{
    // A message of its own (a lock past its wait, a file not written) is the
    // clerk's whole message, as in every error box.
    if (MensagemPropria(numero, descricao))
        return descricao;
    // The lines are separated by '\r'; NumeroErro turns the number into the text the box shows
    // before the description.
    return QStringLiteral("Erro não previsto! Rotina: Grava_dados frmseriada\r"
                          "Caso o problema persista, entre em contato com a área de suporte ao sistema. \r"
                          "%1 - %2")
        .arg(NumeroErro(numero), descricao);
}

Desfecho<QList<TituloGerado>> GeraTitulos(SeqCedente seq, const QStringList &codSacados, const FichaSerie &f,
                                          const std::function<void(int, int)> &progresso)
{
    using D = Desfecho<QList<TituloGerado>>;
    // The parameters are read again here, independently of PreparaSerie, so a run fails if they
    // have gone since the preparation.
    const auto lidos = titulos::LeParametrosTitulo(seq);
    if (!lidos)
        return D::falhou(Erro(kErroSemRegistro, QStringLiteral("Parâmetro do cedente não encontrado!")));
    const titulos::ParametrosTitulo &p = *lidos;
    // With the month/year unread, every payer gets a null due date and the first payer already
    // throws, rolling the run back.
    const bool comMesAno = f.mesAno.estado == CaixaLida<std::pair<int, int>>::Estado::Lida;
    const auto [mes, ano] = f.mesAno.valor;
    const Percentual atualizacao = f.atualizacao.valor;

    QList<TituloGerado> gerados;
    titulos::RepositorioTitulos repo;
    sacados::LeituraSacados leitura;
    // A single transaction spans every payer. It is committed only after the last one; an early
    // return leaves it uncommitted.
    dados::Transacao transacao(dados::base());
    int n = 0;
    for (const QString &codigo : codSacados) {
        ++n;
        // Called before the payer's work, with its 1-based position and the total count.
        if (progresso)
            progresso(n, int(codSacados.size()));
        QString seuNumero;
        try {
            const auto sacado = leitura.le(seq, codigo);
            if (!sacado)
                throw Erro(kErroSemRegistro, QStringLiteral("Sacado %1 não encontrado.").arg(codigo));
            // The n-th payer first tries counter n. If that number is taken, counters from 1
            // upward are tried until the repository reports a free one.
            seuNumero = SeuNumeroSerie(f.seuNumero, n);
            for (int k = 1; repo.existe(seq, seuNumero); ++k)
                seuNumero = SeuNumeroSerie(f.seuNumero, k);
            // Each payer's own day placed in the typed month, with `proximo` passed on to
            // VencimentoSerie.
            const QDate vencimento = comMesAno ? titulos::VencimentoSerie(sacado->dia, mes, ano, f.proximo) : QDate();
            if (!vencimento.isValid())
                throw Erro(
                    kTipoIncompativel,
                    QStringLiteral("Data de vencimento inválida: dia %1 de %2.").arg(sacado->dia).arg(TextoMesAno(f)));

            const Centavos valor = sacado->valor;
            titulos::Titulo t;
            t.seqCedente = seq;
            t.seuNumero = seuNumero;
            t.codSacado = sacado->codigo;
            t.dtVcto = vencimento;
            t.dtDoc = Hoje();
            t.especie = p.especie;
            t.aceite = true;
            t.dtProc = Hoje();
            t.nossoNumero = QStringLiteral("0");
            t.tpCart = p.tpCart;
            t.moeda = QStringLiteral("09");
            // The series value raised by the percentage, rounded: 150,00 with 10% gives 150,00 +
            // 15,00 = 165,00. Discounts, fine and interest below are taken from the unraised
            // value.
            t.valorDoc = valor + atualizacao.aplicaArredondando(valor);
            for (size_t i = 0; i < 3; ++i) {
                t.valorDesc[i] = p.percDesconto[i].aplicaArredondando(valor);
                // Each discount date lies that many days before the due date; the fine date lies
                // `diasMulta` days after it.
                t.dtDesc[i] = vencimento.addDays(-p.diasDesconto[i]);
            }
            t.valorMulta = p.percMulta.aplicaArredondando(valor);
            t.dtMulta = vencimento.addDays(p.diasMulta);
            t.valorJuros = p.percJuros.aplicaArredondando(valor);
            t.protesto = false; // series titles always carry the devolução instruction
            t.pzProtDev = p.pzRec;
            t.mensRec = p.mensRec;
            t.fichaComp = p.mensFicha;
            t.nomeAval = QStringLiteral(" ");
            t.tpAval = false;
            t.cpfCnpjAval = QStringLiteral(" ");
            // A missing delivery code reads as 0. The title is marked for printing unless its
            // delivery is kEntregaCedente.
            t.flagImp = p.tpFEnt.value_or(0) != titulos::kEntregaCedente;
            t.boletoUnico = true;
            t.tpFEnt = p.tpFEnt;
            t.modelo = QStringLiteral("02");
            t.totParcelas = 0;
            t.codRem = titulos::kCodRemEntrada;
            t.opcVcto = titulos::kVencimento;
            t.codRet = titulos::kCodRetEntradaConfirmada;
            t.impressao = 0;
            repo.insere(t);
            // Only Erro is caught here: the payer's code names the failure until its seu número
            // has been chosen.
            gerados.append({seuNumero, sacado->codigo, t.valorDoc, vencimento});
        } catch (const Erro &erro) {
            // The transaction is undone as it goes out of scope.
            return D::recusado(MensagemFalha(seuNumero.isEmpty() ? codigo : seuNumero), SemCampo::Nenhum,
                               Icone::Informacao)
                .avisa(comum::AvisoDoErro(erro, TextoFalhaSerie));
        }
    }
    transacao.commit();
    QStringList atividades;
    atividades.reserve(gerados.size());
    for (const TituloGerado &g : std::as_const(gerados))
        atividades << QStringLiteral("Geração por série") + g.seuNumero;
    const QString falhou = dados::GravaAtividadesDepois(
        QStringLiteral("60"), atividades, QStringLiteral("Os %1 títulos da série foram gravados.").arg(gerados.size()));
    D feito = D::feito(gerados);
    // The activity log is written after the commit, so its failure only adds an exclamation
    // notice: the titles stay written and the run remains done.
    if (!falhou.isEmpty())
        feito.avisa(comum::Aviso::exclamacao(falhou));
    return feito;
}

QList<titulos::LinhaRevisao> LinhasRevisao(const QList<sacados::Sacado> &sacados, const FichaSerie &f)
{
    QList<titulos::LinhaRevisao> linhas;
    int n = 0;
    for (const sacados::Sacado &s : sacados)
        linhas.append({s.nome, s.codigo, PreviaRevisao(f.seuNumero, ++n), s.cpfCnpj, titulos::SemCpfCnpj(s.cpfCnpj)});
    return linhas;
}

QStringList ConfirmadosDaRevisao(const QList<titulos::LinhaRevisao> &linhas)
{
    QStringList r;
    for (const titulos::LinhaRevisao &l : linhas)
        if (!titulos::SemCpfCnpj(l.cpfCnpj))
            r << l.codigo;
    return r;
}

} // namespace praxo::titulos
