/*
 * Checks and applies a bank instruction on one title. AberturaInstrucao decides whether the
 * instruction window may open. RegrasInstrucao then sends the typed boxes to one checker per
 * instruction (Abatimento, Vencimento, Desconto, or the inline protest and devolution checks).
 * Each checker returns at its first refusal, or with the columns to write. Instrui passes a
 * refusal on unchanged, or hands the columns to ExecutaInstrucao. That call stores them together
 * with an activity row.
 */
#include "manutencao/InstrucaoBanco.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"

namespace praxo::manutencao {

namespace {

using C = CampoInstrucao;

// Two checks in AberturaInstrucao refuse with this text: a nosso número shorter than 15
// characters, and a title still flagged as remitted or not yet returned.
const QString kAguardandoRemessa =
    QStringLiteral("Título aguardando confirmação de remessa. Não pode ser movimentado!");
// Two checks share this text: a modality other than "Registrada" in the window, and a title stored
// in the unregistered portfolio.
const QString kNaoRegistrada = QStringLiteral("Título não é de cobrança registrada. Não pode ser movimentado!");

// Builds a verdict that holds only the refusal, always with the information icon. Its alteracao
// and padroes stay default, so nothing filled in earlier travels with it.
VerificacaoInstrucao Recusada(int regra, const QString &mensagem, CampoInstrucao campo,
                              const QString &aviso = QString())
{
    VerificacaoInstrucao r;
    r.recusa = Recusa<CampoInstrucao>{regra, mensagem, campo, Icone::Informacao, aviso};
    return r;
}

// A date box: blank (no digit typed), or what it holds and whether that passes
// the date check (with the notice of a date too far in the past).
struct Dia {
    bool branco = true;
    bool valida = false;
    QDate data;
    QString aviso;
};
// A box with no digit counts as blank. It is not parsed, and `valida` stays false. Callers that
// require a date therefore refuse a blank box as invalid unless they test `branco` first.
Dia LeDia(const QString &texto, const QDate &hoje)
{
    Dia d;
    d.branco = !TemAlgarismo(texto);
    if (!d.branco) {
        d.data = LeData(texto);
        d.valida = ValidaData(d.data, hoje, &d.aviso);
    }
    return d;
}

// An amount box: blank, an amount, or a text that is no amount.
struct Quantia {
    bool branco = true;
    std::optional<Centavos> valor;
};
// `valor` stays nullopt both for a blank box and for text that LeValorDigitado cannot read.
// `branco` is what tells the two apart.
Quantia LeQuantia(const QString &texto)
{
    Quantia q;
    q.branco = EmBranco(texto);
    if (!q.branco)
        q.valor = LeValorDigitado(texto);
    return q;
}

// The refusal of an amount that is no amount or is negative, or nullopt.
std::optional<VerificacaoInstrucao> RecusaQuantia(int regra, const Quantia &q, const QString &nome,
                                                  CampoInstrucao campo)
{
    // A blank box passes here. Each caller decides for itself whether blank is allowed.
    if (q.branco)
        return std::nullopt;
    if (!q.valor)
        return Recusada(regra, QStringLiteral("%1 inválido. Digite o valor como 1.234,56.").arg(nome), campo);
    if (q.valor->negativo())
        return Recusada(regra, QStringLiteral("%1 não pode ser negativo.").arg(nome), campo);
    return std::nullopt;
}

// 2 to 90 days, read as the number at the start of the box.
std::optional<int> Prazo(const QString &texto)
{
    // Only 2 to 90 passes: 1 and 91 are refused, while 2 and 90 are accepted. A box whose leading
    // number reads as 0 is refused too.
    const qulonglong n = ValorNumerico(texto);
    if (n < 2 || n > 90)
        return std::nullopt;
    return int(n);
}

// Rule 1 refuses a blank box, rule 2 a bad or negative amount, and rule 3 an amount not below the
// document value. With valorDoc 500,00, an abatement of 500,00 is refused and 499,99 passes.
VerificacaoInstrucao Abatimento(const titulos::Titulo &t, const FichaInstrucao &f)
{
    const Quantia q = LeQuantia(f.abatimento);
    if (q.branco)
        return Recusada(1, QStringLiteral("Valor do Abatimento deve ser preenchido."), C::Abatimento);
    if (auto r = RecusaQuantia(2, q, QStringLiteral("Valor do abatimento"), C::Abatimento))
        return *r;
    // Reaching this line means q.valor holds a value, because RecusaQuantia already refused both
    // blank and unreadable boxes.
    if (t.valorDoc <= *q.valor)
        return Recusada(3, QStringLiteral("Valor do abatimento deve ser inferior a %1.").arg(FormataValor(t.valorDoc)),
                        C::Abatimento);
    VerificacaoInstrucao r;
    r.alteracao.abatimento = *q.valor;
    return r;
}

// Checks the new due date, then the fine date, then three discount dates, in that order. The rule
// numbers follow the same order: 1 and 2 for the due date, 3 and 4 for the fine date, then a pair
// per discount.
VerificacaoInstrucao Vencimento(const FichaInstrucao &f, const QDate &hoje)
{
    VerificacaoInstrucao r;
    AlteracaoInstrucao &a = r.alteracao;
    const Dia vcto = LeDia(f.novoVencimento, hoje);
    // A blank due date also lands here, because LeDia leaves `valida` false for a blank box.
    if (!vcto.valida)
        return Recusada(1, QStringLiteral("Data de vencimento inválida."), C::NovoVencimento, vcto.aviso);
    if (vcto.data <= hoje)
        return Recusada(2, QStringLiteral("Data de vencimento deve ser superior a de hoje."), C::NovoVencimento);
    a.vencimento = vcto.data;

    const Dia multa = LeDia(f.novaMulta, hoje);
    // A blank fine date clears both the fine date and the fine value. A fine date that is filled
    // in sets only the date.
    if (multa.branco) {
        a.dtMulta = QDate();
        a.valorMulta = Centavos();
    } else if (!multa.valida) {
        return Recusada(3, QStringLiteral("Data da multa inválida."), C::NovaMulta, multa.aviso);
    } else if (multa.data < vcto.data) {
        return Recusada(4, QStringLiteral("Data da multa deve ser superior ou igual a do vencimento."), C::NovaMulta);
    } else {
        a.dtMulta = multa.data;
    }

    const C campos[] = {C::NovoDesconto1, C::NovoDesconto2, C::NovoDesconto3};
    std::array<Dia, 3> desc;
    for (int i = 0; i < 3; ++i) {
        // Each discount gets two rule numbers: 5/6 for the first, 7/8 for the second, 9/10 for the
        // third. For example, i = 2 gives rule 9 for an invalid date and 10 for a bad order.
        const int regra = 5 + 2 * i;
        desc[i] = LeDia(f.novoDesconto[i], hoje);
        const Dia &d = desc[i];
        // A blank discount clears its date and value and is skipped. A later discount still checks
        // against it, so a filled discount 2 after a blank discount 1 is refused.
        if (d.branco) {
            a.dtDesc[i] = QDate();
            a.valorDesc[i] = Centavos();
            continue;
        }
        if (!d.valida)
            return Recusada(regra, QStringLiteral("Data de desconto %1 inválida.").arg(i + 1), campos[i], d.aviso);
        // Discount 1 must come strictly before the new due date.
        if (i == 0 && d.data >= vcto.data)
            return Recusada(regra + 1, QStringLiteral("Data de desconto 1 deve ser inferior a do vencimento."),
                            campos[i]);
        // Discount 2 and 3 must each fall strictly after the one before them, and that earlier one
        // must not be blank.
        if (i > 0 && (desc[i - 1].branco || d.data <= desc[i - 1].data))
            return Recusada(
                regra + 1,
                QStringLiteral("Data de desconto %1 deve ser superior a data de desconto %2.").arg(i + 1).arg(i),
                campos[i]);
        a.dtDesc[i] = d.data;
    }
    return r;
}

// Discount 1 is mandatory: a non-negative value below the document value, and a valid date no
// later than the title's due date. Discounts 2 and 3 are optional. When given, each value must
// fall strictly below the previous one, with a date strictly after the previous date and no later
// than the due date.
VerificacaoInstrucao Desconto(const titulos::Titulo &t, const FichaInstrucao &f, const QDate &hoje)
{
    VerificacaoInstrucao r;
    AlteracaoInstrucao &a = r.alteracao;
    const C valores[] = {C::ValorDesconto1, C::ValorDesconto2, C::ValorDesconto3};
    const C datas[] = {C::DataDesconto1, C::DataDesconto2, C::DataDesconto3};
    std::array<Quantia, 3> q;
    for (int i = 0; i < 3; ++i)
        q[i] = LeQuantia(f.valorDesconto[i]);

    if (q[0].branco)
        return Recusada(1, QStringLiteral("É necessário o cadastramento do valor do desconto."), C::ValorDesconto1);
    if (auto recusa = RecusaQuantia(1, q[0], QStringLiteral("Valor de desconto 1"), C::ValorDesconto1))
        return *recusa;
    if (t.valorDoc <= *q[0].valor)
        return Recusada(2, QStringLiteral("O valor do desconto deve ser inferior a %1.").arg(FormataValor(t.valorDoc)),
                        C::ValorDesconto1);
    const Dia d1 = LeDia(f.dataDesconto[0], hoje);
    if (d1.branco)
        return Recusada(3, QStringLiteral("A data do desconto 1 deve ser preenchida."), C::DataDesconto1);
    if (!d1.valida)
        return Recusada(4, QStringLiteral("Data de desconto inválida."), C::DataDesconto1, d1.aviso);
    // A title at sight or on presentation has no date the discount could run to.
    const bool temVencimento = t.opcVcto.value_or(titulos::kVencimento) == titulos::kVencimento && t.dtVcto.isValid();
    if (!temVencimento)
        return Recusada(5,
                        QStringLiteral("Título sem data de vencimento (à vista ou contra apresentação): "
                                       "não é possível conceder desconto até uma data."),
                        C::ValorDesconto1);
    if (d1.data > t.dtVcto)
        return Recusada(5, QStringLiteral("Data de desconto 1 deve ser inferior ao vencimento título"),
                        C::DataDesconto1);
    a.valorDesc[0] = *q[0].valor;
    a.dtDesc[0] = d1.data;

    std::array<Dia, 3> dia{d1, Dia(), Dia()};
    for (int i = 1; i < 3; ++i) {
        // The rule for each later discount is also used for its value and date refusals. The only
        // separate number is regra + 1, for a stored date that is not a date.
        const int regra = 4 + 2 * i; // 6 and 8
        const QString n = QString::number(i + 1);
        if (auto recusa = RecusaQuantia(regra, q[i], QStringLiteral("Valor de desconto %1").arg(n), valores[i]))
            return *recusa;
        // A blank second value puts a zero amount on the padroes list for the ValorDesconto2 box.
        // The window shows those filled boxes to the clerk.
        if (i == 1 && q[i].branco)
            r.padroes.append({C::ValorDesconto2, FormataValor(Centavos())});
        dia[i] = LeDia(f.dataDesconto[i], hoje);
        const Dia &d = dia[i];
        const Centavos valor = q[i].valor.value_or(Centavos());
        if (!valor.zero()) {
            // A blank earlier value counts as zero, so any non-zero value after it is refused.
            // Equal values are refused too: 100,00 after 100,00 fails, while 99,99 after 100,00
            // passes.
            if (q[i - 1].valor.value_or(Centavos()) <= valor)
                return Recusada(regra,
                                QStringLiteral("Valor de desconto %1 deve ser inferior ao desconto %2.").arg(n).arg(i),
                                valores[i]);
            if (d.branco)
                return Recusada(regra, QStringLiteral("Data de desconto %1 deve ser preenchida.").arg(n), datas[i]);
            if (!d.valida)
                return Recusada(regra, QStringLiteral("Data de desconto %1 é inválida.").arg(n), datas[i], d.aviso);
            if (d.data <= dia[i - 1].data)
                return Recusada(
                    regra, QStringLiteral("Data de desconto %1 deve ser superior a data de desconto %2").arg(n).arg(i),
                    datas[i]);
            if (d.data > t.dtVcto)
                return Recusada(regra,
                                QStringLiteral("Data de desconto %1 deve ser inferior ao vencimento título").arg(n),
                                datas[i]);
        } else if (!d.branco && !d.data.isValid()) {
            // A date kept beside a zero discount is stored as typed: it must be a date.
            return Recusada(regra + 1, QStringLiteral("Data de desconto %1 é inválida.").arg(n), datas[i]);
        }
        // A filled date is kept even beside a zero value. A blank date clears the value as well.
        a.dtDesc[i] = d.branco ? QDate() : d.data;
        a.valorDesc[i] = d.branco ? Centavos() : valor;
    }
    return r;
}

} // namespace

// Built once and then shared. Some items end with a space, and that space belongs to the exact
// text InstrucaoDoItem compares against.
const QStringList &ItensInstrucao()
{
    static const QStringList itens = {
        QStringLiteral("02-Pedido de Baixa"),
        QStringLiteral("04-Concessão de Abatimento"),
        QStringLiteral("05-Cancelamento de Abatimento"),
        QStringLiteral("06-Alteração de Vencimento"),
        QStringLiteral("07-Concessão de Desconto "),
        QStringLiteral("08-Cancelamento do Desconto"),
        QStringLiteral("09-Transferir Título de Devolução para Protesto "),
        QStringLiteral("10-Transferir Título de Protesto para Devolução "),
        QStringLiteral("31-Alteração de outros dados"),
    };
    return itens;
}

std::optional<Instrucao> InstrucaoDoItem(const QString &item)
{
    if (!ItensInstrucao().contains(item))
        return std::nullopt;
    // Only an exact item of the list gets this far. Its first two characters give the code, so
    // "06-Alteração de Vencimento" becomes 6, AlteracaoVencimento.
    return Instrucao(item.left(2).toInt());
}

QString CodigoInstrucao(Instrucao instrucao)
{
    // Pads to two digits with zeros: 9 gives "09", 31 gives "31".
    return QStringLiteral("%1").arg(int(instrucao), 2, 10, QLatin1Char('0'));
}

// The checks run in the title window's order, and the first failure wins. First come the selection
// and the lookup. Next the nosso número must be exactly 15 characters, the modality registered,
// and the stored nosso número equal to the typed one. Last, the title must be registered, with
// entry confirmed, and no longer waiting for a remittance.
Desfecho<titulos::Titulo> AberturaInstrucao(const PedidoInstrucao &pedido, const std::optional<titulos::Titulo> &titulo)
{
    const auto recusa = [](const QString &mensagem) {
        return Desfecho<titulos::Titulo>::recusado(mensagem, SemCampo::Nenhum, Icone::Informacao);
    };
    if (pedido.seuNumero.trimmed().isEmpty())
        return recusa(QStringLiteral("Não existe título selecionado para movimentação."));
    if (!titulo)
        return recusa(QStringLiteral("Título não encontrado na base do sistema."));
    const QString nosso = pedido.nossoNumero.trimmed();
    if (nosso.size() < 15)
        return recusa(kAguardandoRemessa);
    if (nosso.size() > 15)
        return recusa(QStringLiteral("O título não pode ser movimentado! Possui cadastramento antigo."));
    if (pedido.modalidade != QLatin1String("Registrada"))
        return recusa(kNaoRegistrada);
    if (titulo->nossoNumero.trimmed() != nosso)
        return recusa(QStringLiteral("Título não encontrado na base de dados do sistema."));
    if (titulo->tpCart == titulos::kSemRegistro)
        return recusa(kNaoRegistrada);
    if (titulo->codRet.trimmed() != titulos::kCodRetEntradaConfirmada)
        return recusa(QStringLiteral("Título já Baixado ou Liquidado. Não pode ser movimentado!"));
    if (titulo->flagRem || !titulo->flagRet)
        return recusa(kAguardandoRemessa);
    return Desfecho<titulos::Titulo>::feito(*titulo);
}

VerificacaoInstrucao RegrasInstrucao(const titulos::Titulo &titulo, const FichaInstrucao &ficha, const QDate &hoje)
{
    VerificacaoInstrucao r;
    // Instructions with no boxes to check (write-off, the two cancellations, other data) fall
    // through with an empty alteração and get only their code.
    switch (ficha.instrucao) {
    case Instrucao::ConcessaoAbatimento: r = Abatimento(titulo, ficha); break;
    case Instrucao::AlteracaoVencimento: r = Vencimento(ficha, hoje); break;
    case Instrucao::ConcessaoDesconto: r = Desconto(titulo, ficha, hoje); break;
    case Instrucao::DevolucaoParaProtesto: {
        // A title already marked for protest cannot be moved to protest again. The devolution case
        // below mirrors this check.
        if (titulo.protesto)
            return Recusada(1, QStringLiteral("Título já possui instrução de protesto."), C::PrazoProtesto);
        const auto prazo = Prazo(ficha.prazoProtesto);
        if (!prazo)
            return Recusada(2, QStringLiteral("Prazo para protesto inválido."), C::PrazoProtesto);
        r.alteracao.protesto = true;
        r.alteracao.prazoProtDev = *prazo;
        break;
    }
    case Instrucao::ProtestoParaDevolucao: {
        if (!titulo.protesto)
            return Recusada(1, QStringLiteral("Título já possui instrução de devolução."), C::PrazoDevolucao);
        const auto prazo = Prazo(ficha.prazoDevolucao);
        if (!prazo)
            return Recusada(2, QStringLiteral("Prazo para devolução inválido."), C::PrazoDevolucao);
        r.alteracao.protesto = false;
        r.alteracao.prazoProtDev = *prazo;
        break;
    }
    case Instrucao::PedidoBaixa:
    case Instrucao::CancelamentoAbatimento:
    case Instrucao::CancelamentoDesconto:
    case Instrucao::OutrosDados: break;
    }
    // The code is set only when nothing was refused, so a refused verdict carries no instruction
    // to store.
    if (!r.recusa)
        r.alteracao.codigo = CodigoInstrucao(ficha.instrucao);
    return r;
}

QString MensagemTituloIndisponivel(const QString &seuNumero)
{
    return QStringLiteral("O título %1 não foi movimentado: foi excluído, ou alterado por outra estação, desde que "
                          "esta janela foi aberta e não está mais com a entrada confirmada e em aberto no banco. "
                          "Nada foi gravado.")
        .arg(seuNumero.trimmed());
}

// GravaComAtividade runs the store, and with the activity code and message given here it also
// writes the activity row. When the store reports that nothing was done, the call is refused on
// the Titulo box. Otherwise the success notice comes first, followed by any warning the activity
// writer returned.
Desfecho<Feito, CampoInstrucao> ExecutaInstrucao(const titulos::Titulo &titulo, const AlteracaoInstrucao &alteracao)
{
    using D = Desfecho<Feito, CampoInstrucao>;
    const dados::GravadoComAtividade u = dados::GravaComAtividade(
        [&] { return GravaInstrucao(titulo.seqCedente, titulo.seuNumero, alteracao); }, QStringLiteral("53"), QString(),
        QStringLiteral("A instrução %1 do título %2 foi gravada.").arg(alteracao.codigo, titulo.seuNumero.trimmed()));
    if (!u.feito)
        return D::recusado(MensagemTituloIndisponivel(titulo.seuNumero), C::Titulo, Icone::Exclamacao);
    D d = D::feito({}, {Aviso::informacao(kTituloMovimentado)});
    if (!u.aviso.isEmpty())
        d.avisa(Aviso::exclamacao(u.aviso));
    return d;
}

Desfecho<Feito, CampoInstrucao> Instrui(const titulos::Titulo &titulo, const VerificacaoInstrucao &verificacao)
{
    // A refusal from the checks goes back unchanged, with its own box and icon, and nothing is
    // written.
    if (verificacao.recusa)
        return Desfecho<Feito, CampoInstrucao>::recusado(*verificacao.recusa);
    return ExecutaInstrucao(titulo, verificacao.alteracao);
}

} // namespace praxo::manutencao
