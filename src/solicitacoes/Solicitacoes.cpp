/*
 * Reads, checks, stores and deletes a cedente's requests to the bank. LeFicha turns the window's
 * typed texts (DadosSolicitacao) into a FichaSolicitacao of read boxes, first refusing control
 * characters in the chosen type's texts and, after reading, payer-bank amounts too long for their
 * record fields. RegrasSolicitacao then runs the chosen type's rules, each returning the first
 * refusal with its rule number and the box to focus; ValidaSolicitacao supplies today and, for
 * e-mail delivery, whether the payer bank has a member without e-mail. GravaSolicitacao runs
 * reading, rules and RepositorioSolicitacoes::grava in that order and logs an activity;
 * ExcluiSolicitacao asks confirmation before deleting. TextoCodigo and TextoSituacao give the
 * list's texts.
 */
#include "solicitacoes/Solicitacoes.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "solicitacoes/Valores.h"

namespace praxo::solicitacoes {

using namespace praxo::solicitacoes;

// Each TipoSolicitacao's integer must be its index here, since CodigoTipo reads the code at that
// index.
const QStringList &ItensTipo()
{
    static const QStringList itens = {
        QStringLiteral("00 - Solicitações Existentes"),
        QStringLiteral("02 - Redisponibilização de Retorno"),
        QStringLiteral("03 - Bloqueto Pré-Impresso Matricial"),
        QStringLiteral("05 - 2ª Via de Extrato de Cobrança"),
        QStringLiteral("06 - Emissão de Títulos de Banco de Sacados"),
        QStringLiteral("07 - Agendamento de Banco de Sacados"),
        QStringLiteral("09 - 2ª Via de Extrato de Rateio"),
        QStringLiteral("11 - Bloqueto Pré-Impresso Laser"),
    };
    return itens;
}

// The first two characters as a number: the item "06 - Emissão de Títulos de Banco de Sacados"
// gives 6.
int CodigoTipo(TipoSolicitacao tipo) { return ItensTipo().at(int(tipo)).left(2).toInt(); }

bool EhBancoSacados(TipoSolicitacao t)
{
    return t == TipoSolicitacao::EmissaoBanco || t == TipoSolicitacao::AgendamentoBanco;
}
bool EhPreImpresso(TipoSolicitacao t) { return t == TipoSolicitacao::PreMatricial || t == TipoSolicitacao::PreLaser; }
bool EhExtrato(TipoSolicitacao t)
{
    return t == TipoSolicitacao::ExtratoCobranca || t == TipoSolicitacao::ExtratoRateio;
}

namespace {

using V = Veredito<CampoSolicitacao>;

// Every refusal from the rules carries the Informacao icon; aviso holds ValidaData's extra text
// when there is one.
V Recusado(int regra, const QString &mensagem, CampoSolicitacao campo, const QString &aviso = QString())
{
    V v;
    v.recusa = praxo::Recusa<CampoSolicitacao>{regra, mensagem, campo, Icone::Informacao, aviso};
    return v;
}

// The date check of the windows: a valid date later than 240 months before today.
bool DataAceita(const CaixaLida<QDate> &data, const QDate &hoje, QString *aviso)
{
    // A blank box is passed as an invalid QDate, so ValidaData refuses it.
    return ValidaData(data.emBranco() ? QDate() : data.valor, hoje, aviso);
}

V ValidaRetorno(const FichaSolicitacao &f, const FatosSolicitacao &fatos)
{
    const bool semData = f.dataRetorno.emBranco();
    const qulonglong numero = f.numeroRetorno;
    // With no date and a typed number reading 0, rule 1 fires first; rule 2 catches the remaining
    // zero-number cases with no date.
    if (!f.numeroRetornoEmBranco && numero == 0 && semData)
        return Recusado(1, QStringLiteral("Informe número do retorno diferente de zeros!"),
                        CampoSolicitacao::NumeroRetorno);
    if (semData && numero == 0)
        return Recusado(2, QStringLiteral("Informe a data de movimento ou o número do retorno!"),
                        CampoSolicitacao::DataRetorno);
    // Exactly one of date or number: both given is rule 3.
    if (!semData && numero > 0)
        return Recusado(3, QStringLiteral("Informe somente um dos campos de pesquisa!"), CampoSolicitacao::DataRetorno);
    // Only the number was given, so no date check applies.
    if (semData)
        return V::ok();
    QString aviso;
    if (!DataAceita(f.dataRetorno, fatos.hoje, &aviso))
        return Recusado(5, QStringLiteral("A data de movimento é invalida!"), CampoSolicitacao::DataRetorno, aviso);
    // A valid date can still be in the future; today itself passes.
    if (f.dataRetorno.valor > fatos.hoje)
        return Recusado(6, QStringLiteral("A data de movimento é maior que a data de hoje!"),
                        CampoSolicitacao::DataRetorno);
    return V::ok();
}

// Whatever the box holds, at most this many forms: the four places of the box.
constexpr int kQuantidadeMaxima = 9999;

V ValidaPreImpresso(const FichaSolicitacao &f)
{
    // Quantity checks in order: blank, unreadable, zero, above 9999; the first that fails is
    // returned.
    if (f.quantidade.emBranco())
        return Recusado(1, QStringLiteral("A quantidade é obrigatória!"), CampoSolicitacao::Quantidade);
    if (f.quantidade.ilegivel())
        return Recusado(2, QStringLiteral("A quantidade informada é inválida!"), CampoSolicitacao::Quantidade);
    if (f.quantidade.valor == 0)
        return Recusado(3, QStringLiteral("Não é permitido quantidade zerada."), CampoSolicitacao::Quantidade);
    if (f.quantidade.valor > kQuantidadeMaxima)
        return Recusado(4, QStringLiteral("Quantidade máxima permitida é 9.999."), CampoSolicitacao::Quantidade);
    // The nosso número part is optional: both boxes blank skips the rest.
    if (f.nossoNumero.isEmpty() && f.modalidade.isEmpty())
        return V::ok();
    // Any modalidade but "1" or "2", such as "3", is rule 6.
    if (f.modalidade != QLatin1String("1") && f.modalidade != QLatin1String("2"))
        return Recusado(6, QStringLiteral("Modalidade deve ser '1' - Registrada ou '2' - Sem Registro."),
                        CampoSolicitacao::Modalidade);
    if (!SoAlgarismos(f.nossoNumero))
        return Recusado(7, QStringLiteral("O campo nosso número deve ser numérico."), CampoSolicitacao::Nenhum);
    return V::ok();
}

V ValidaExtrato(const FichaSolicitacao &f, const FatosSolicitacao &fatos)
{
    // Both dates are required before either is checked.
    if (f.periodoInicial.emBranco())
        return Recusado(1, QStringLiteral("A data inicial é obrigatória!"), CampoSolicitacao::PeriodoInicial);
    if (f.periodoFinal.emBranco())
        return Recusado(2, QStringLiteral("A data final é obrigatória!"), CampoSolicitacao::PeriodoFinal);
    QString aviso;
    if (!DataAceita(f.periodoInicial, fatos.hoje, &aviso))
        return Recusado(3, QStringLiteral("A data inicial é invalida!"), CampoSolicitacao::PeriodoInicial, aviso);
    const QDate inicial = f.periodoInicial.valor;
    // A start exactly 60 days back passes; 61 days back is rule 4.
    if (inicial < fatos.hoje.addDays(-60))
        return Recusado(4, QStringLiteral("A data inicial não deve ser inferior aos últimos 60 dias."),
                        CampoSolicitacao::PeriodoInicial);
    if (!DataAceita(f.periodoFinal, fatos.hoje, &aviso))
        return Recusado(5, QStringLiteral("A data final é invalida!"), CampoSolicitacao::PeriodoFinal, aviso);
    const QDate final_ = f.periodoFinal.valor;
    if (final_ > fatos.hoje)
        return Recusado(6, QStringLiteral("A data final deve ser inferior ou igual a atual."),
                        CampoSolicitacao::PeriodoFinal);
    // Equal start and end dates pass; only a start after the end is refused.
    if (inicial > final_)
        return Recusado(7, QStringLiteral("A data final deve ser maior que a data inicial!"),
                        CampoSolicitacao::PeriodoInicial);
    return V::ok();
}

// The discount checks of the payer-bank request, numbered 131 to 139 (a to i);
// before them, a discount box holding text that is no amount.
V ValidaDescontos(const FichaSolicitacao &f, qint64 valorTitulo)
{
    const CampoSolicitacao campoVal[3] = {CampoSolicitacao::ValDesc1, CampoSolicitacao::ValDesc2,
                                          CampoSolicitacao::ValDesc3};
    const CampoSolicitacao campoPerc[3] = {CampoSolicitacao::PercDesc1, CampoSolicitacao::PercDesc2,
                                           CampoSolicitacao::PercDesc3};
    for (int i = 0; i < 3; ++i) {
        // Unreadable boxes of all three slots are refused first, values and percentages alike,
        // whichever kind descontoValor picks.
        if (f.valDesc[i].ilegivel())
            return Recusado(kRegraValorIlegivel, QStringLiteral("O valor do desconto %1 deve ser numérico.").arg(i + 1),
                            campoVal[i]);
        if (f.percDesc[i].ilegivel())
            return Recusado(kRegraValorIlegivel,
                            QStringLiteral("O percentual do desconto %1 deve ser numérico.").arg(i + 1), campoPerc[i]);
    }
    // Amounts in cents and percentages in hundredths, compared in the same ladder.
    std::array<qint64, 3> D{};
    for (int i = 0; i < 3; ++i)
        D[i] = (f.descontoValor ? f.valDesc[i] : f.percDesc[i]).valor.absoluto().centavos();
    const CampoSolicitacao *campoD = f.descontoValor ? campoVal : campoPerc;
    const QString msgPrazo[3] = {QStringLiteral("Prazo do desconto 1 é inválido."),
                                 QStringLiteral("Prazo do desconto 2 é inválido."),
                                 QStringLiteral("Prazo de desconto 3 é inválido.")};
    const CampoSolicitacao campoP[3] = {CampoSolicitacao::PrazoDesc1, CampoSolicitacao::PrazoDesc2,
                                        CampoSolicitacao::PrazoDesc3};
    // An unreadable term takes the same rule number as that slot's over-99 check.
    const int regraP[3] = {133, 135, 138};
    // A term is a whole number of days (or nothing).
    std::array<int, 3> P{};
    for (int i = 0; i < 3; ++i) {
        if (f.prazoDesc[i].ilegivel())
            return Recusado(regraP[i], msgPrazo[i], campoP[i]);
        P[i] = f.prazoDesc[i].valor;
    }

    // The first discount must stay below the title's value: with a title of 100,00 (10000), a
    // discount of 100,00 is rule 131 and 99,99 passes; a zero discount skips the check.
    if (f.descontoValor && D[0] != 0 && D[0] >= valorTitulo)
        return Recusado(131, QStringLiteral("Valor do desconto deve ser inferior ao valor do título."),
                        CampoSolicitacao::ValDesc1);
    // 100% is 10000 hundredths, so 100,00 is refused and 99,99 passes.
    if (!f.descontoValor && D[0] != 0 && D[0] >= 10000)
        return Recusado(132, QStringLiteral("Valor do desconto deve ser inferior a 100%."),
                        CampoSolicitacao::PercDesc1);
    // A term above 99 days is checked only when its discount is set.
    if (D[0] != 0 && P[0] > 99)
        return Recusado(133, msgPrazo[0], CampoSolicitacao::PrazoDesc1);
    // Each set discount must be strictly below the one before and its term strictly shorter: D1
    // 500 with term 10 and D2 300 with term 10 is rule 136. A second discount after a blank first
    // is rule 134, since anything set is at least 0.
    if (D[1] != 0 && D[1] >= D[0])
        return Recusado(134, QStringLiteral("Valor do desconto 2 deve ser inferior ao valor do desconto 1."),
                        campoD[1]);
    if (D[1] != 0 && P[1] > 99)
        return Recusado(135, msgPrazo[1], CampoSolicitacao::PrazoDesc2);
    if (D[1] != 0 && !(P[0] > P[1]))
        return Recusado(136, QStringLiteral("Prazo do desconto 2 deve ser inferior ao desconto 1."),
                        CampoSolicitacao::PrazoDesc2);
    // A blank third slot ends the checks; a set third after a blank second is rule 137 the same
    // way.
    if (D[2] == 0)
        return V::ok();
    if (D[2] >= D[1])
        return Recusado(137, QStringLiteral("Valor do desconto 3 deve ser inferior ao do desconto 2."), campoD[2]);
    if (P[2] > 99)
        return Recusado(138, msgPrazo[2], CampoSolicitacao::PrazoDesc3);
    if (!(P[1] > P[2]))
        return Recusado(139, QStringLiteral("Prazo de desconto 3 deve ser inferior ao do desconto 2."),
                        CampoSolicitacao::PrazoDesc3);
    return V::ok();
}

V ValidaAgendamento(const FichaSolicitacao &f, const FatosSolicitacao &fatos)
{
    if (f.banco.emBranco())
        return Recusado(1, QStringLiteral("O código do banco é obrigatório."), CampoSolicitacao::Banco);
    // registrada is nullopt when the window had no choice (LeFicha leaves it unset for a negative
    // registro).
    if (!f.registrada)
        return Recusado(2, QStringLiteral("O tipo do registro deve ser selecionado."), CampoSolicitacao::Registro);
    if (f.valor.emBranco())
        return Recusado(3, QStringLiteral("O valor do banco deve ser preenchido."), CampoSolicitacao::Valor);
    if (f.valor.ilegivel())
        return Recusado(4, QStringLiteral("O valor do banco deve ser numérico."), CampoSolicitacao::Valor);
    const qint64 valorTitulo = f.valor.valor.absoluto().centavos();
    // A zero value is allowed only when registrada is false.
    if (valorTitulo == 0 && *f.registrada)
        return Recusado(5, QStringLiteral("Não é permitido a solicitação com valor zerado."), CampoSolicitacao::Valor);
    QString aviso;
    if (!DataAceita(f.vencimento, fatos.hoje, &aviso))
        return Recusado(6, QStringLiteral("Data de vencimento inválida."), CampoSolicitacao::Vencimento, aviso);
    // Today itself is refused; the due date must be at least tomorrow.
    if (f.vencimento.valor <= fatos.hoje)
        return Recusado(7, QStringLiteral("Data de Vencimento deve ser superior a atual."),
                        CampoSolicitacao::Vencimento);
    if (f.diaEmissao.emBranco())
        return Recusado(8, QStringLiteral("O dia de emissão deve ser preenchido."), CampoSolicitacao::DiaEmissao);
    // An unreadable day falls in the same rule as one outside 1 to 31.
    if (f.diaEmissao.ilegivel() || f.diaEmissao.valor < 1 || f.diaEmissao.valor > 31)
        return Recusado(9, QStringLiteral("O dia de vencimento deve estar entre 1 e 31."),
                        CampoSolicitacao::DiaEmissao);
    if (f.prazo.emBranco())
        return Recusado(10, QStringLiteral("O prazo para instrução deve ser preenchido."), CampoSolicitacao::Prazo);
    const int prazo = f.prazo.valor;
    // Protest terms run 2 to 90 and return terms 5 to 120; with Nenhuma the term is required (rule
    // 10) but its range is not checked.
    if (f.instrucao == InstrucaoBanco::Protestar && (f.prazo.ilegivel() || prazo < 2 || prazo > 90))
        return Recusado(11, QStringLiteral("Prazo não permitido para protesto."), CampoSolicitacao::Prazo);
    if (f.instrucao == InstrucaoBanco::Devolver && (f.prazo.ilegivel() || prazo < 5 || prazo > 120))
        return Recusado(12, QStringLiteral("Prazo não permitido para devolução."), CampoSolicitacao::Prazo);
    // The discount ladder's refusal is passed on unchanged.
    if (const V r = ValidaDescontos(f, valorTitulo); !r.segue())
        return r;
    // A fine term with both fine boxes blank is rule 14; the box focused follows descontoValor.
    if (!f.prazoMulta.emBranco() && f.valMulta.emBranco() && f.percMulta.emBranco())
        return Recusado(14, QStringLiteral("Deve ser informado valor para multa."),
                        f.descontoValor ? CampoSolicitacao::ValMulta : CampoSolicitacao::PercMulta);
    const QString msgPrazoMulta = QStringLiteral("Deve ser informado prazo para multa diferente de zero.");
    if (f.prazoMulta.ilegivel())
        return Recusado(15, msgPrazoMulta, CampoSolicitacao::PrazoMulta);
    // A fine amount or percentage with a blank term, whose value is 0, or a term of 0 is rule 15.
    if ((!f.valMulta.emBranco() || !f.percMulta.emBranco()) && f.prazoMulta.valor == 0)
        return Recusado(15, msgPrazoMulta, CampoSolicitacao::PrazoMulta);
    // fatos.bancoComSacadoSemEmail is filled by ValidaSolicitacao only for this case.
    if (f.entrega == EntregaBanco::Email && fatos.bancoComSacadoSemEmail)
        return Recusado(16,
                        QStringLiteral("O Banco de Sacados escolhido possui sacado(s) sem e-mail. A opção de "
                                       "entrega selecionada exige essa informação.\r\nAtualize as informações "
                                       "do(s) sacado(s) para continuar essa operação."),
                        CampoSolicitacao::Banco);
    // The interest and the fine are stored as numbers.
    if (f.juros.ilegivel())
        return Recusado(kRegraValorIlegivel, QStringLiteral("O percentual de juros deve ser numérico."),
                        CampoSolicitacao::Juros);
    // Refusing these here keeps ValorDaCaixa in grava from throwing for them.
    if (f.valMulta.ilegivel())
        return Recusado(kRegraValorIlegivel, QStringLiteral("O valor da multa deve ser numérico."),
                        CampoSolicitacao::ValMulta);
    if (f.percMulta.ilegivel())
        return Recusado(kRegraValorIlegivel, QStringLiteral("O percentual da multa deve ser numérico."),
                        CampoSolicitacao::PercMulta);
    return V::ok();
}

// The typed texts of the chosen type: none may hold a control character (pasted).
std::optional<std::pair<QString, CampoSolicitacao>> ControleNoTipo(const DadosSolicitacao &d)
{
    // Only the texts of the chosen type are checked, so a control character left in another type's
    // box does not block this one.
    switch (d.tipo) {
    case TipoSolicitacao::Existentes: return std::nullopt;
    case TipoSolicitacao::Retorno:
        return RecusaTexto<CampoSolicitacao>({{"Número do Retorno", d.numeroRetorno, CampoSolicitacao::NumeroRetorno}});
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser:
        return RecusaTexto<CampoSolicitacao>({{"Quantidade", d.quantidade, CampoSolicitacao::Quantidade},
                                              {"Mod.", d.modalidade, CampoSolicitacao::Modalidade},
                                              {"Nosso Número", d.segundoDigito, CampoSolicitacao::Nenhum}});
    case TipoSolicitacao::ExtratoCobranca:
    // No typed text of the statement types is listed here.
    case TipoSolicitacao::ExtratoRateio: return std::nullopt;
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco:
        return RecusaTexto<CampoSolicitacao>({{"Banco", d.banco, CampoSolicitacao::Banco},
                                              {"Emissão", d.diaEmissao, CampoSolicitacao::DiaEmissao},
                                              {"Prazo", d.prazo, CampoSolicitacao::Prazo},
                                              {"Prazo 1", d.prazoDesc[0], CampoSolicitacao::PrazoDesc1},
                                              {"Prazo 2", d.prazoDesc[1], CampoSolicitacao::PrazoDesc2},
                                              {"Prazo 3", d.prazoDesc[2], CampoSolicitacao::PrazoDesc3},
                                              {"Prazo da multa", d.prazoMulta, CampoSolicitacao::PrazoMulta}});
    }
    // Reached only for a value outside the enum's cases.
    return std::nullopt;
}

CaixaLida<QDate> DataDaCaixa(const QString &textoMascara)
{
    // A box is blank when its masked text reads as empty; otherwise LeData's result is carried.
    return CaixaLida<QDate>::de(DataVazia(textoMascara), LeData(textoMascara));
}

CaixaLida<Centavos> ValorLido(const QString &texto)
{
    return CaixaLida<Centavos>::de(EmBranco(texto), LeCentavos(texto));
}

// 99999 unless a caller gives more; LeFicha passes 99999999 for the quantity.
CaixaLida<int> InteiroLido(const QString &texto, int maximo = 99999)
{
    return CaixaLida<int>::de(EmBranco(texto), LeInteiro(texto, maximo));
}

} // namespace

LeituraSolicitacao LeFicha(const DadosSolicitacao &d)
{
    LeituraSolicitacao l;
    // The control-character refusal comes before any box is read.
    if (const auto r = ControleNoTipo(d)) {
        l.recusa =
            Recusa<CampoSolicitacao>{kRegraControleSolicitacao, r->first, r->second, Icone::Informacao, QString()};
        return l;
    }
    FichaSolicitacao &f = l.ficha;
    // Every box is read whatever the type; the type's rules decide which ones matter.
    f.tipo = d.tipo;
    f.numeroRetornoEmBranco = EmBranco(d.numeroRetorno);
    f.numeroRetorno = ValorNumerico(d.numeroRetorno);
    f.dataRetorno = DataDaCaixa(d.dataRetorno);
    f.quantidade = InteiroLido(d.quantidade, 99999999);
    f.modalidade = d.modalidade.trimmed();
    f.segundoDigito = d.segundoDigito.trimmed();
    f.nossoNumero = TextoDigitado(d.nossoNumero);
    f.preCedente = d.preCedente;
    f.periodoInicial = DataDaCaixa(d.periodoInicial);
    f.periodoFinal = DataDaCaixa(d.periodoFinal);
    f.extCedente = d.extCedente;
    f.banco = InteiroLido(d.banco);
    // A negative registro leaves registrada unset; 0 means registered, any other value not
    // registered.
    if (d.registro >= 0)
        f.registrada = d.registro == 0;
    f.valor = ValorLido(d.valor);
    f.aceite = d.aceite == 1;
    f.vencimento = DataDaCaixa(d.vencimento);
    // Only the first character of ajuste and the first two of especie are kept.
    f.ajuste = d.ajuste.left(1);
    f.diaEmissao = InteiroLido(d.diaEmissao);
    f.especie = d.especie.left(2);
    // 2 is e-mail, 1 branch, anything else post.
    f.entrega = d.entrega == 2 ? EntregaBanco::Email : d.entrega == 1 ? EntregaBanco::Agencia : EntregaBanco::Correio;
    f.endosso = d.endosso == 1;
    // 0 protest, 1 return, anything else no instruction.
    f.instrucao = d.protDev == 0   ? InstrucaoBanco::Protestar
                  : d.protDev == 1 ? InstrucaoBanco::Devolver
                                   : InstrucaoBanco::Nenhuma;
    f.prazo = InteiroLido(d.prazo);
    f.juros = ValorLido(d.juros);
    f.descontoValor = d.descontoValor;
    for (size_t i = 0; i < 3; ++i) {
        f.valDesc[i] = ValorLido(d.valDesc[i]);
        f.percDesc[i] = ValorLido(d.percDesc[i]);
        f.prazoDesc[i] = InteiroLido(d.prazoDesc[i]);
    }
    f.valMulta = ValorLido(d.valMulta);
    f.percMulta = ValorLido(d.percMulta);
    f.prazoMulta = InteiroLido(d.prazoMulta);
    // The payer bank's amounts and percentages as its record carries them (the
    // digits of their cents): none below zero, none longer than its field. One
    // that is no amount is the rules' to refuse.
    if (f.tipo == TipoSolicitacao::EmissaoBanco || f.tipo == TipoSolicitacao::AgendamentoBanco) {
        // Each amount with its label, the digits its record field holds and the box to focus.
        const struct {
            const CaixaLida<Centavos> &caixa;
            const char *rotulo;
            int algarismos;
            CampoSolicitacao campo;
        } quantias[] = {{f.valor, "Valor", 16, CampoSolicitacao::Valor},
                        {f.juros, "% de Juros diários", 5, CampoSolicitacao::Juros},
                        {f.valDesc[0], "Desconto 1", 15, CampoSolicitacao::ValDesc1},
                        {f.valDesc[1], "Desconto 2", 15, CampoSolicitacao::ValDesc2},
                        {f.valDesc[2], "Desconto 3", 15, CampoSolicitacao::ValDesc3},
                        {f.percDesc[0], "% Desc 1", 5, CampoSolicitacao::PercDesc1},
                        {f.percDesc[1], "% Desc 2", 5, CampoSolicitacao::PercDesc2},
                        {f.percDesc[2], "% Desc 3", 5, CampoSolicitacao::PercDesc3},
                        {f.valMulta, "Multa", 15, CampoSolicitacao::ValMulta},
                        {f.percMulta, "% Multa", 5, CampoSolicitacao::PercMulta}};
        // Blank and unreadable boxes are left to the rules; the first box in table order that
        // RecusaValor refuses wins. A percentage of 100,00 is 10000 cents, five digits, and fits a
        // 5-digit field; 1000,00 is 100000, six digits, and is refused.
        for (const auto &q : quantias)
            if (!q.caixa.emBranco() && !q.caixa.ilegivel())
                if (const auto m = RecusaValor(QString::fromUtf8(q.rotulo), q.caixa.valor, q.algarismos)) {
                    l.recusa = Recusa<CampoSolicitacao>{kRegraValorDoBanco, *m, q.campo, Icone::Informacao, QString()};
                    return l;
                }
    }
    return l;
}

Veredito<CampoSolicitacao> RegrasSolicitacao(const FichaSolicitacao &f, const FatosSolicitacao &fatos)
{
    switch (f.tipo) {
    // The list mode always refuses, with rule 0 and no message, so it never reaches grava.
    case TipoSolicitacao::Existentes: return Recusado(0, QString(), CampoSolicitacao::Nenhum);
    case TipoSolicitacao::Retorno: return ValidaRetorno(f, fatos);
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser: return ValidaPreImpresso(f);
    case TipoSolicitacao::ExtratoCobranca:
    case TipoSolicitacao::ExtratoRateio: return ValidaExtrato(f, fatos);
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco: return ValidaAgendamento(f, fatos);
    }
    return Recusado(0, QString(), CampoSolicitacao::Nenhum);
}

Veredito<CampoSolicitacao> ValidaSolicitacao(const FichaSolicitacao &f, SeqCedente seqCedente)
{
    FatosSolicitacao fatos;
    fatos.hoje = Hoje();
    // The members are read only for an e-mail payer-bank request with a readable bank code;
    // otherwise the flag keeps FatosSolicitacao's default.
    if (EhBancoSacados(f.tipo) && f.entrega == EntregaBanco::Email && !f.banco.emBranco() && !f.banco.ilegivel())
        fatos.bancoComSacadoSemEmail = !RepositorioBancoSacados(seqCedente).membrosSemEmail(f.banco.valor).isEmpty();
    return RegrasSolicitacao(f, fatos);
}

Veredito<CampoSolicitacao> ValidaSolicitacao(const DadosSolicitacao &d, SeqCedente seqCedente)
{
    const LeituraSolicitacao l = LeFicha(d);
    // A reading refusal is returned as a veredito without running the rules.
    if (l.recusa) {
        Veredito<CampoSolicitacao> v;
        v.recusa = l.recusa;
        return v;
    }
    return ValidaSolicitacao(l.ficha, seqCedente);
}

Desfecho<Feito, CampoSolicitacao> GravaSolicitacao(const DadosSolicitacao &d, SeqCedente seqCedente,
                                                   const QString &acao)
{
    using D = Desfecho<Feito, CampoSolicitacao>;
    const LeituraSolicitacao l = LeFicha(d);
    if (l.recusa)
        return D::recusado(*l.recusa);
    // The rules run again on the read ficha before grava, since grava throws on values they would
    // refuse.
    if (const Veredito<CampoSolicitacao> v = ValidaSolicitacao(l.ficha, seqCedente); !v.segue())
        return D::doVeredito(v);
    // An Erro thrown by grava leaves this function; nothing is logged then.
    RepositorioSolicitacoes(seqCedente).grava(l.ficha);
    D r = D::feito({}, {Aviso::informacao(QStringLiteral("Registro atualizado com sucesso!"))});
    // The request is already committed; a failed activity log only adds an exclamation warning.
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("70"), {acao}, QStringLiteral("A solicitação foi gravada."));
        !aviso.isEmpty())
        r.avisa(Aviso::exclamacao(aviso));
    return r;
}

Desfecho<Feito, CampoSolicitacao> ExcluiSolicitacao(SeqCedente seqCedente, const std::optional<QString> &chave,
                                                    const QString &acao, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoSolicitacao>;
    // Confirmation (answer 1) comes before the key is checked, so the question is asked even with
    // nothing selected.
    const auto v = Veredito<CampoSolicitacao>::confirma(
        respostas, 1, QStringLiteral("Confirma a exclusão da solicitação ao banco?"), CampoSolicitacao::Nenhum);
    if (!v.segue())
        return D::doVeredito(v);
    if (!chave)
        return D::recusado(QStringLiteral("Selecione o item a ser excluído!"), CampoSolicitacao::Nenhum,
                           Icone::Informacao);
    // A request deleted elsewhere is reported as done with an information notice, not as a
    // refusal.
    if (!RepositorioSolicitacoes(seqCedente).exclui(*chave))
        return D::feito({}, {Aviso::informacao(QStringLiteral(
                                "A solicitação selecionada não existe mais. Nenhum registro foi excluído."))});
    D r = D::feito({}, {Aviso::informacao(QStringLiteral("Registro excluído com sucesso!"))});
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("71"), {acao}, QStringLiteral("A solicitação foi excluída."));
        !aviso.isEmpty())
        r.avisa(Aviso::exclamacao(aviso));
    return r;
}

Desfecho<QString, CampoSolicitacao> DescricaoDoBanco(SeqCedente seqCedente, const QString &texto)
{
    using D = Desfecho<QString, CampoSolicitacao>;
    // Codes up to 999, as a bank code runs 1 to 999; a code that is no number or a bank marked for
    // exclusion gives the same refusal.
    const std::optional<int> codigo = LeInteiro(texto.trimmed(), 999);
    const auto banco = codigo ? RepositorioBancoSacados(seqCedente).bancoAtivo(*codigo) : std::nullopt;
    if (!banco)
        return D::recusado(QStringLiteral("O Código de banco de sacados não existe!"), CampoSolicitacao::Banco,
                           Icone::Informacao);
    return D::feito(banco->descricao);
}

QString TextoCodigo(int codigo)
{
    // The list texts for the codes of ItensTipo other than 0; any other code gives an empty text.
    switch (codigo) {
    case 2: return QStringLiteral("Redisp. Arq. Retorno");
    case 3: return QStringLiteral("Bloqueto Matricial");
    case 5: return QStringLiteral("Solicit. 2ª via Extrato");
    case 6: return QStringLiteral("Emissão Bco Sacados");
    case 7: return QStringLiteral("Agendamento Bco Sacados");
    case 9: return QStringLiteral("2 Via de Extrato de Rateio");
    case 11: return QStringLiteral("Bloqueto Laser");
    default: return QString();
    }
}

QString TextoSituacao(const SolicitacaoGravada &s)
{
    // A NULL remittance mark shows nothing; false shows "A remeter"; once remitted, a NULL return
    // mark shows nothing, true "Atendida" and false "Remetida".
    if (!s.flagRem)
        return QString();
    if (!*s.flagRem)
        return QStringLiteral("A remeter");
    if (!s.flagRet)
        return QString();
    return *s.flagRet ? QStringLiteral("Atendida") : QStringLiteral("Remetida");
}

} // namespace praxo::solicitacoes
