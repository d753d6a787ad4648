/*
 * Records a manual entry, liquidation or write-off on a title, locally. QuadroDoTitulo and
 * EscolheMovimento fill the window from a stored title and the chosen movement. MovimentaTitulo
 * reads the facts, runs RegrasMovimentacao, and writes with ExecutaMovimentacao only once every
 * check passes and every question is answered Yes. Until then, a refusal or a pending question is
 * returned instead.
 */
#include "manutencao/MovimentacaoManual.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"

namespace praxo::manutencao {

namespace {

using C = CampoMovimentacao;
const QString kEntrada = titulos::kCodRetEntradaConfirmada;
const QString kLiquidacao = titulos::kCodRetLiquidado;
const QString kBaixa = titulos::kCodRetBaixado;
const QString kQuinzeZeros = QString(15, u'0');

using D = Desfecho<MovimentoManual, CampoMovimentacao>;

// Same shape as the instruction checks: the rule number, the message, the box to focus, the
// information icon and an optional date notice.
D Recusada(int regra, const QString &mensagem, CampoMovimentacao campo, const QString &aviso = QString())
{
    return D::recusado(Recusa<CampoMovimentacao>{regra, mensagem, campo, Icone::Informacao, aviso});
}

// A Yes/No question of the save: nullopt once answered Yes; answered No, the
// refusal with `seNao` ("" for none).
std::optional<D> Confirma(const Respostas &respostas, int regra, const QString &texto, BotaoPadrao padrao,
                          const QString &seNao = QString())
{
    // Answers are keyed by the question text, so a changed text counts as a new, unanswered
    // question.
    const std::optional<bool> sim = respostas.resposta(texto);
    if (sim && *sim)
        return std::nullopt;
    if (sim)
        return Recusada(regra, seNao, C::Movimento);
    // Unanswered: the question is returned with the default button given, and the save stops
    // there.
    return D::perguntando(Pergunta<CampoMovimentacao>{texto, C::Movimento, QString(), Icone::Pergunta, padrao});
}

QString Situacao(const titulos::Titulo &t)
{
    QString s;
    // The remittance flags set a first status. A liquidation or write-off return code then
    // overrides it with "Pago/Baixado", and the protest code with "Protestado/Baixado".
    if (t.flagRem && !t.flagRet)
        s = QStringLiteral("Remetido");
    else if (!t.flagImp && !t.flagRem && !t.flagRet)
        s = QStringLiteral("A Imprimir");
    else
        s = QStringLiteral("Aberto");
    const QString codigo = t.codRet.trimmed();
    if (codigo == kLiquidacao || codigo == kBaixa)
        s = QStringLiteral("Pago/Baixado");
    else if (codigo == titulos::kCodRetProtestado)
        s = QStringLiteral("Protestado/Baixado");
    return s;
}

} // namespace

const QStringList &ItensMovimentacao()
{
    static const QStringList itens = {QStringLiteral("02-Entrada Confirmada"), QStringLiteral("06-Liquidação"),
                                      QStringLiteral("09-Baixa")};
    return itens;
}

QuadroMovimentacao QuadroDoTitulo(const titulos::Titulo &t, const QDate &hoje)
{
    QuadroMovimentacao q;
    q.seuNumero = t.seuNumero;
    q.valor = FormataValor(t.valorDoc);
    const Centavos valor = t.valorDoc.absoluto();
    // Three cases. With no due date, interest is zero and the fine is added. With a due date after
    // today, discount 1 is subtracted. Otherwise the fine and daily interest are added.
    if (!t.dtVcto.isValid()) {
        q.juros = FormataValor(Centavos());
        q.multa = FormataValor(t.valorMulta);
        q.total = FormataValor(valor + t.valorMulta.absoluto());
    } else if (t.dtVcto > hoje) {
        q.vencimento = FormataData(t.dtVcto);
        q.desconto = FormataValor(t.valorDesc[0]);
        q.total = FormataValor(valor - t.valorDesc[0].absoluto());
    } else {
        q.vencimento = FormataData(t.dtVcto);
        // Interest is the daily rate times the days overdue. For example, 0,50 over 3 days gives
        // 1,50, so value 100,00 with fine 2,00 totals 103,50. A title due today counts 0 days but
        // still gets the fine.
        const Centavos juros = t.valorJuros * t.dtVcto.daysTo(hoje);
        q.juros = FormataValor(juros);
        q.multa = FormataValor(t.valorMulta);
        q.total = FormataValor(valor + t.valorMulta.absoluto() + juros.absoluto());
    }
    q.situacao = Situacao(t);

    const QString armazenado = t.nossoNumero.trimmed();
    q.nossoNumeroDigitavel = !t.temNossoNumero();
    // A 19-character number is shown as an old registration and returned at once, with no
    // portfolio or issuer added.
    if (armazenado.size() == 19) {
        q.antigo = true;
        q.nossoNumeroAntigo = armazenado;
        q.nossoNumero = armazenado;
        return q;
    }
    // An empty number shows as fifteen zeros, and an all-digit one is left-padded, so "12345"
    // becomes "000000000012345". Any other text is kept as stored.
    q.nosso15 = armazenado.isEmpty()       ? kQuinzeZeros
                : SoAlgarismos(armazenado) ? armazenado.rightJustified(15, u'0')
                                           : armazenado;
    const int carteira = t.tpCart.value_or(0);
    q.carteira = carteira == titulos::kSemRegistro ? QStringLiteral("2") : QStringLiteral("1");
    // A nonzero print setting gives the issuer digit directly. Otherwise portfolio 3 gives "3",
    // portfolio 4 gives "2", and anything else gives "1".
    q.emissor = t.impressao != 0 ? QString::number(t.impressao)
                : carteira == 3  ? QStringLiteral("3")
                : carteira == 4  ? QStringLiteral("2")
                                 : QStringLiteral("1");
    q.nossoNumero = q.carteira + q.emissor + q.nosso15;
    return q;
}

EscolhaMovimento EscolheMovimento(const QString &codigo, const QString &nossoNumero)
{
    EscolhaMovimento e;
    e.valorPagoHabilitado = codigo == kLiquidacao;
    // A 17-character number splits into a 1-character portfolio, a 1-character issuer and the
    // 15-digit part. Any other non-empty text is treated as an old number, which stays editable
    // unless the movement is a write-off.
    if (nossoNumero.size() == 17) {
        e.carteira = nossoNumero.mid(0, 1);
        e.emissor = nossoNumero.mid(1, 1);
        e.nosso15 = nossoNumero.mid(2, 15);
    } else if (!nossoNumero.isEmpty()) {
        e.antigo = nossoNumero;
        e.antigoHabilitado = codigo != kBaixa;
    }
    // Entry confirmed on a number whose 15-digit part is all zeros makes both number boxes
    // editable.
    if (codigo == kEntrada && nossoNumero.mid(2, 15) == kQuinzeZeros) {
        e.nossoHabilitado = true;
        e.antigoHabilitado = true;
    }
    return e;
}

FatosMovimentacao FatosDaMovimentacao(SeqCedente seq, const FichaMovimentacao &ficha)
{
    FatosMovimentacao f;
    const QString seu = ficha.seuNumero.trimmed();
    if (seu.isEmpty())
        return f;
    titulos::RepositorioTitulos repositorio;
    f.titulo = repositorio.le(seq, seu);
    const QString nosso = ficha.nosso15.trimmed();
    // The duplicate check runs only for an entry using the 15-digit form, on a title that was
    // found. It passes the title's own seu número, so another title's use of the number can be
    // told apart.
    if (f.titulo && ficha.movimento == kEntrada && !ficha.antigoVisivel && nosso.size() == 15 && SoAlgarismos(nosso))
        f.nossoNumeroDeOutro = repositorio.nossoNumeroEmUso(seq, nosso, f.titulo->seuNumero);
    return f;
}

Desfecho<MovimentoManual, CampoMovimentacao> RegrasMovimentacao(const FichaMovimentacao &ficha,
                                                                const FatosMovimentacao &fatos,
                                                                const Respostas &respostas, const QDate &hoje)
{
    const QString seu = ficha.seuNumero.trimmed();
    if (seu.isEmpty())
        return Recusada(1, QStringLiteral("Um título deve ser selecionado."), C::SeuNumero);
    if (!fatos.titulo)
        return Recusada(2, QStringLiteral("Não foi encontrado o título na base de dados."), C::SeuNumero);
    const titulos::Titulo &t = *fatos.titulo;
    const QString mov = ficha.movimento;
    if (mov != kEntrada && mov != kLiquidacao && mov != kBaixa)
        return Recusada(3, QStringLiteral("Selecione o tipo de movimentação."), C::Movimento);
    // Only the digits of the old box are counted, so a masked number must still yield 19 digits.
    const QString antigo = Algarismos(ficha.antigo);
    const QString nosso = ficha.nosso15.trimmed();
    if (ficha.antigoVisivel && antigo.size() != 19)
        return Recusada(4, QStringLiteral("Nosso Número inválido."), C::NossoNumeroAntigo);
    if (ficha.antigoVisivel && mov == kEntrada)
        return Recusada(5, QStringLiteral("Não é permitido entrada confirmada para este título."), C::Movimento);
    if (!ficha.antigoVisivel && (nosso.size() != 15 || !SoAlgarismos(nosso)))
        return Recusada(6, QStringLiteral("O nosso número deve ter 15 dígitos."), C::NossoNumero);
    QString aviso;
    const QDate ocorrencia = LeData(ficha.ocorrencia);
    if (!ValidaData(ocorrencia, hoje, &aviso))
        return Recusada(7, QStringLiteral("A data da ocorrência deve ser válida!"), C::Ocorrencia, aviso);
    const QString inicio = ficha.antigo.left(5);
    // The raw old box is tested on its first five characters, either zeros or the mask's
    // underscores. The 15-digit box is tested for being all zeros.
    if ((ficha.antigoVisivel && (inicio == QLatin1String("00000") || inicio == QLatin1String("_____"))) ||
        (!ficha.antigoVisivel && SoZeros(nosso)))
        return Recusada(8, QStringLiteral("Para efetuar a movimentação é necessário que o título possua Nosso Número."),
                        ficha.antigoVisivel ? C::NossoNumeroAntigo : C::NossoNumero);
    if (mov == kEntrada && fatos.nossoNumeroDeOutro)
        return Recusada(9, QStringLiteral("Nosso Número já cadastrado para o cedente."), C::NossoNumero);
    std::optional<Centavos> pago;
    if (mov == kLiquidacao) {
        if (EmBranco(ficha.valorPago))
            return Recusada(10, QStringLiteral("Valor de pagamento deve ser preenchido."), C::ValorPago);
        pago = LeValorDigitado(ficha.valorPago);
        if (!pago || pago->negativo())
            return Recusada(10, QStringLiteral("Valor de pagamento inválido. Digite o valor pago como 1.234,56."),
                            C::ValorPago);
    }
    // A settled title refuses another liquidation or write-off. It can take an entry only when its
    // movimenta flag is set, and that path asks question 15.
    if (t.quitado() && (mov == kLiquidacao || mov == kBaixa))
        return Recusada(11, QStringLiteral("Título já Baixado ou Liquidado."), C::Movimento);
    if (t.quitado() && mov == kEntrada && !t.movimenta)
        return Recusada(12, QStringLiteral("Título já Baixado ou Liquidado."), C::Movimento);

    std::optional<D> pergunta;
    // A title with no portfolio stored also takes this path, since an absent optional never equals
    // kSemRegistro. Question 14 is asked only after question 13 is answered Yes, and both default
    // to No.
    if (mov != kEntrada && t.tpCart != titulos::kSemRegistro) {
        pergunta =
            Confirma(respostas, 13,
                     QStringLiteral("Esta ação ocorre apenas na base local. Caso o título tenha sido transmitido "
                                    "com instrução de Protesto, será protestado normalmente. \r"
                                    "Este título já foi baixado na base da TALVO ?"),
                     BotaoPadrao::Nao,
                     QStringLiteral("Realizar a baixa na base da TALVO através da opção Movimentar do Cadastro "
                                    "de Títulos e enviar remessa."));
        if (!pergunta)
            pergunta = Confirma(respostas, 14, QStringLiteral("Confirma a Baixa ou Liquidação apenas na base local?"),
                                BotaoPadrao::Nao);
    } else if (mov == kEntrada && t.movimenta) {
        pergunta = Confirma(respostas, 15, QStringLiteral("Título Baixado ou Liquidado, confirma Entrada Confirmada ?"),
                            BotaoPadrao::Nao);
    } else {
        pergunta = Confirma(respostas, 16, QStringLiteral("Confirma a movimentação do título %1 ?").arg(seu),
                            BotaoPadrao::Sim);
    }
    if (pergunta)
        return *pergunta;

    MovimentoManual m;
    m.codigo = mov;
    m.ocorrencia = ocorrencia;
    // The stored number is the old number's digits or the 15-digit text, whichever form the window
    // showed.
    m.nossoNumero = ficha.antigoVisivel ? antigo : nosso;
    m.valorPago = pago;
    return D::feito(m);
}

Desfecho<Feito, CampoMovimentacao> ExecutaMovimentacao(const titulos::Titulo &lido, const MovimentoManual &movimento)
{
    using F = Desfecho<Feito, CampoMovimentacao>;
    const QString seu = lido.seuNumero.trimmed();
    // The store and its activity row go through GravaComAtividade, with the seu número in the
    // row's detail. When the store reports nothing done, the call is refused with no box to focus.
    const dados::GravadoComAtividade u = dados::GravaComAtividade(
        [&] { return GravaMovimentoManual(lido, movimento); }, QStringLiteral("62"),
        QStringLiteral("Mov. Manual:") + seu,
        QStringLiteral("A movimentação %1 do título %2 foi gravada.").arg(movimento.codigo, seu));
    if (!u.feito)
        return F::recusado(MensagemMovimentacaoIndisponivel(lido.seuNumero), C::Nenhum, Icone::Exclamacao);
    F f = F::feito({}, {Aviso::informacao(MensagemMovimentacaoFeita(movimento.codigo))});
    if (!u.aviso.isEmpty())
        f.avisa(Aviso::exclamacao(u.aviso));
    return f;
}

Desfecho<Feito, CampoMovimentacao> MovimentaTitulo(SeqCedente seq, const FichaMovimentacao &ficha,
                                                   const Respostas &respostas, const QDate &hoje)
{
    const FatosMovimentacao fatos = FatosDaMovimentacao(seq, ficha);
    const D r = RegrasMovimentacao(ficha, fatos, respostas, hoje);
    // Only a finished check result is written, using the title read for these same checks. A
    // refusal or a pending question is passed on with its result type changed.
    if (const MovimentoManual *m = r.resultado())
        return ExecutaMovimentacao(*fatos.titulo, *m);
    return r.transforma([](const MovimentoManual &) { return Feito{}; });
}

QString MensagemMovimentacaoFeita(const QString &codigo)
{
    if (codigo == kEntrada)
        return QStringLiteral("Entrada Efetuada !");
    if (codigo == kLiquidacao)
        return QStringLiteral("Liquidação Efetuada !");
    // Any code other than entry or liquidation is reported as a write-off.
    return QStringLiteral("Baixa Efetuada !");
}

QString MensagemMovimentacaoIndisponivel(const QString &seuNumero)
{
    return QStringLiteral("O título %1 não foi movimentado: foi excluído, ou alterado por outra estação, desde que "
                          "foi lido. Nada foi gravado; selecione o título novamente.")
        .arg(seuNumero.trimmed());
}

} // namespace praxo::manutencao
