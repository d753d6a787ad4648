/*
 * Checks a title typed in its register, rule by rule, and builds the stored Titulo from the
 * checked form. RegrasTitulo runs the groups in a fixed order on its own copy of the form. Each
 * group returns a verdict that lets the next group run, refuses with a rule number and a field, or
 * asks a question through `respostas`. Several groups also rewrite the form (the stored nosso
 * número, the moved dates, blank message lines), and the form returned with the verdict carries
 * those changes. MontaTitulo then turns dates and amounts into the record and throws on an invalid
 * date it needs.
 */
#include "titulos/RegrasTitulo.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "modelos/ModelosBoleto.h"
#include "titulos/NossoNumero.h"

namespace praxo::titulos {

namespace {

using V = Veredito<CampoTitulo>;
using C = CampoTitulo;

constexpr Centavos kLimiteDezDigitos(10000000000LL); // 10 digits of cents: up to 99.999.999,99
constexpr double kTipoIncompativel = 13;

const DataDigitada kSemData{};

// The models delivered only by mail or at the agency.
bool EntregaRestrita(int modelo)
{
    // An unknown model code gives null, which counts as not restricted.
    const modelos::Modelo *m = modelos::ModeloDoCodigo(modelo);
    return m && m->entregaRestrita;
}

// 2 to 4: delivery, modality and model against the payer.
V RegrasSacado(const FichaTitulo &f, const FatosTitulo &fatos)
{
    // The missing payer is checked before the payer's e-mail and CPF/CNPJ, which are read only
    // once it is found.
    if (!fatos.sacadoEncontrado)
        return V::recusada(1, QStringLiteral("O sacado não foi encontrado na base do sistema!"), C::PesqSacado);
    if (f.entrega == kEntregaEmail && fatos.sacadoSemEmail)
        return V::recusada(2, QStringLiteral("O Sacado não possui e-mail cadastrado, a opção de entrega via e-mail "
                                             "exige essa informação!"));
    if (f.modalidade == Modalidade::Registrada && fatos.sacadoSemCpfCnpj)
        return V::recusada(3, QStringLiteral("O Sacado não possui CPF/CNPJ cadastrado, a modalidade Registrada "
                                             "exige essa informação!"));
    if (EntregaRestrita(f.modelo) && f.entrega != kEntregaCorreio && f.entrega != kEntregaAgencia)
        return V::recusada(4, QStringLiteral("Para cadastrar um modelo de bloqueto diferente do PADRÃO TALVO, o "
                                             "campo emissão/entrega deve estar selecionado na opção TALVO VIA "
                                             "CORREIO OU TALVO VIA AGÊNCIA."));
    return V::ok();
}

// 5 and 6: the nosso número, kept in its one stored form so that "501" and
// "0501" are the number another title holds as 000000000000501.
V RegrasNossoNumero(FichaTitulo &f, const FatosTitulo &fatos)
{
    // Any text over 15 characters after trimming is refused here as rule 5, before
    // NossoNumeroArmazenado could keep a 19-character number.
    if (f.nossoNumero.trimmed().size() > 15)
        return V::recusada(5, QStringLiteral("Não é permitido a alteração para o registro com nosso número antigo !"));
    const auto armazenado = NossoNumeroAConsultar(f.nossoNumero);
    // Blank or all-zero input means no number yet: the form stores "0" and the rule passes without
    // the in-use check.
    if (!armazenado) {
        f.nossoNumero = QStringLiteral("0");
        return V::ok();
    }
    // An empty stored form means the text was not plain digits, such as "1,5".
    if (armazenado->isEmpty())
        return V::recusada(6, QStringLiteral("Nosso Número inválido! Informe somente os algarismos."), C::NossoNumero);
    // The clash with another title comes in `fatos`, decided before these rules run; here only the
    // text's form is judged.
    if (fatos.nossoNumeroEmUso)
        return V::recusada(6, QStringLiteral("Já existe este nosso número cadastrado para este cedente!"),
                           C::NossoNumero);
    f.nossoNumero = *armazenado;
    return V::ok();
}

// 8 and 9: document date, and due date against it.
V RegrasDatasDocumento(const FichaTitulo &f, const QDate &hoje)
{
    if (f.dataDoc.vazia)
        return V::recusada(8, QStringLiteral("Data do Documento deve ser preenchida."), C::DataDoc);
    // RegraData also refuses a date that ValidaData rejects against today, and carries its notice
    // in the refusal.
    if (V r = RegraData(f.dataDoc, hoje, 8, QStringLiteral("Data do Documento inválida!"), C::DataDoc); !r.segue())
        return r;
    if (!f.vencimento.vazia) {
        if (V r = RegraData(f.vencimento, hoje, 9, QStringLiteral("Data do Vencimento inválida!"), C::DtVcto);
            !r.segue())
            return r;
        // Equal dates pass. Only a due date before the document date is refused, and the focus
        // goes to the document date.
        if (f.vencimento.data < f.dataDoc.data)
            return V::recusada(9, QStringLiteral("Data do Documento deve ser menor ou igual a Data de Vencimento."),
                               C::DataDoc);
    }
    return V::ok();
}

void MoveDatas(FichaTitulo &f)
{
    // Each discount date is the due date minus its days, and the fine date is the due date plus
    // its days.
    const DatasMoveis m = DatasDoVencimento(f.vencimento.data, f.diasDesconto, f.diasMulta);
    f.dataDesc = m.desconto;
    f.dataMulta = m.multa;
}

// 10: due-date option, value and due date, with the questions that confirm a
// title without value, without due date, already due or far ahead.
V RegrasVencimento(FichaTitulo &f, const FatosTitulo &fatos, const Respostas &respostas)
{
    const Centavos valor = f.valorDoc.value_or(Centavos());
    const bool carne = EhCarne(f.modo);
    // An on-sight or on-presentation title gets a due date fifteen days after `fatos.hoje` and
    // skips every other check of this rule, the registered-modality one included.
    if (f.aVista || f.cApres) {
        // The new due date moves the discount and fine dates, as typing it would.
        f.vencimento = DataDigitada::de(fatos.hoje.addDays(15));
        MoveDatas(f);
        return V::ok();
    }
    if (carne) {
        // In a carnê only the first instalment is checked here: a missing due date is refused
        // outright, and a zero value asks.
        if (f.prestacao == 1) {
            if (f.vencimento.vazia)
                return V::recusada(10, QStringLiteral("Data de Vencimento inválida."));
            if (valor.zero())
                if (V r = V::confirma(respostas, 10, QStringLiteral("Deseja realmente gerar título sem valor?"),
                                      C::ValDoc);
                    !r.segue())
                    return r;
        }
    } else if (valor.zero() || f.vencimento.vazia) {
        const bool semData = f.vencimento.vazia;
        // The question names what is missing: both, only the due date, or only the value. The
        // focus goes to the due date whenever it is empty.
        const QString pergunta =
            valor.zero() && semData
                ? QStringLiteral("Deseja realmente gerar título sem valor e sem data de vencimento?")
            : semData ? QStringLiteral("Deseja realmente gerar título sem data de vencimento?")
                      : QStringLiteral("Deseja realmente gerar título sem valor?");
        if (V r = V::confirma(respostas, 10, pergunta, semData ? C::DtVcto : C::ValDoc); !r.segue())
            return r;
    }
    // Even after a Yes above, a registered title without a value or a due date is refused.
    if (f.modalidade == Modalidade::Registrada && (valor.zero() || f.vencimento.vazia))
        return V::recusada(10, QStringLiteral("Não é permitida a geração de títulos sem data de vencimento \n"
                                              "ou valor para modalidade registrada."));
    if (!f.vencimento.vazia) {
        if (V r = RegraData(f.vencimento, fatos.hoje, 10, QStringLiteral("Data de vencimento inválida!"), C::DtVcto);
            !r.segue())
            return r;
        const QDate vcto = f.vencimento.data;
        const QDate &hoje = fatos.hoje;
        // Months are counted by calendar month alone, ignoring days. Example: a due date in month
        // 3, two years after today's month 3, gives 24, which asks.
        const int meses = (vcto.year() * 12 + vcto.month()) - (hoje.year() * 12 + hoje.month());
        // A past due date asks and ends the rule there, so the 24-month question never comes with
        // it.
        if (vcto < hoje)
            return V::confirma(respostas, 10, QStringLiteral("Data já vencida. Confirma geração do título?"),
                               C::DtVcto);
        if (meses >= 24 && !carne)
            return V::confirma(respostas, 10, QStringLiteral("Confirma data de vencimento superior a 24 meses."),
                               C::DtVcto);
        return V::ok();
    }
    // A title without due date has no discounts, fine, interest or abatement.
    f.valorDesc = {};
    f.valorMulta.reset();
    f.juros.reset();
    f.abatimento.reset();
    f.dataDesc = {};
    f.dataMulta = kSemData;
    // `dias` becomes 99, which RegraDias accepts only under devolução; under protest, whose range
    // is 2 to 90, it is refused as rule 17.
    f.dias = 99;
    return V::ok();
}

// 13: the discounts (every discount above zero, however small).
V RegrasDescontos(FichaTitulo &f, Centavos valor, const QDate &hoje)
{
    const QDate vcto = f.vencimento.data;
    std::array<Centavos, 3> desc;
    for (size_t i = 0; i < 3; ++i)
        desc[i] = f.valorDesc[i].value_or(Centavos());
    // With no discount above zero, the first discount date takes the due date and the group's
    // other checks are skipped.
    if (!desc[0].positivo() && !desc[1].positivo() && !desc[2].positivo()) {
        f.dataDesc[0] = f.vencimento;
        return V::ok();
    }
    if (MaisDeDezDigitos(desc[0]) || MaisDeDezDigitos(desc[1]) || MaisDeDezDigitos(desc[2]))
        return V::recusada(13,
                           QStringLiteral("O valor do(s) desconto(s) não pode ser superior a 10 dígitos "
                                          "(##.###.###,##)."),
                           C::ValDesc1);
    // Only an empty first discount is refused here; a typed zero passes on to the checks below.
    if (!f.valorDesc[0])
        return V::recusada(13, QStringLiteral("Informe o valor do primeiro desconto."), C::ValDesc1);
    // Example: a value of 100,00 with a first discount of 100,00 is refused, while a zero first
    // discount on a zero-value title passes.
    if (desc[0] >= valor && !(desc[0].zero() && valor.zero()))
        return V::recusada(13, QStringLiteral("O valor do desconto deve ser menor ao valor do título!"), C::ValDesc1);
    // Without a first discount date the group passes here, before the loop over the second and
    // third discounts.
    if (f.dataDesc[0].vazia)
        return V::ok();
    if (V r = RegraData(f.dataDesc[0], hoje, 13, QStringLiteral("A data de desconto é inválida!"), C::DtDesc1);
        !r.segue())
        return r;
    const QString depoisDoVencimento = QStringLiteral("A data de desconto não deve ser superior ao vencimento!");
    if (vcto.isValid() && f.dataDesc[0].data > vcto)
        return V::recusada(13, depoisDoVencimento, C::DtDesc1);
    // The second and the third discount: each below the one before it, on a later
    // date that is not after the due date; without one, its date is cleared.
    struct Seguinte {
        CampoTitulo valor, data;
        const char *abaixo, *invalida, *depois;
    };
    // Entry n-1 holds the fields and messages of discount n+1.
    static constexpr Seguinte seguintes[] = {
        {C::ValDesc2, C::DtDesc2, "O valor do segundo desconto deve ser inferior ao valor do primeiro.",
         "A segunda data de desconto é inválida.", "A segunda data de desconto deve ser superior a primeira."},
        {C::ValDesc3, C::DtDesc3, "O valor do terceiro desconto deve ser inferior ao valor do segundo.",
         "A terceira data de desconto é inválida.", "A terceira data de desconto deve ser superior a segunda."},
    };
    for (size_t n = 1; n <= 2; ++n) {
        const Seguinte &s = seguintes[n - 1];
        // A discount not above zero clears its date and lets the next one still be checked.
        if (!desc[n].positivo()) {
            f.dataDesc[n] = kSemData;
            continue;
        }
        // Only the third discount needs the second one typed; the second is compared with the
        // first below.
        if (n == 2 && !f.valorDesc[1])
            return V::recusada(13, QStringLiteral("É necessário o preenchimento do segundo valor de desconto."),
                               C::ValDesc2);
        // Each discount must be strictly below the one before it, so 10,00 followed by 10,00 is
        // refused.
        if (desc[n] >= desc[n - 1])
            return V::recusada(13, QString::fromUtf8(s.abaixo), s.valor);
        if (V r = RegraData(f.dataDesc[n], hoje, 13, QString::fromUtf8(s.invalida), s.data); !r.segue())
            return r;
        const QDate dt = f.dataDesc[n].data;
        // Dates must rise strictly: a discount dated the same day as the previous one is refused.
        if (dt <= f.dataDesc[n - 1].data)
            return V::recusada(13, QString::fromUtf8(s.depois), s.data);
        if (vcto.isValid() && dt > vcto)
            return V::recusada(13, depoisDoVencimento, s.data);
    }
    return V::ok();
}

// 14 to 16: fine, abatement and interest against the document value.
V RegrasAcrescimos(FichaTitulo &f, Centavos valor, const QDate &hoje)
{
    const Centavos multa = f.valorMulta.value_or(Centavos());
    if (!multa.positivo()) {
        f.dataMulta = f.vencimento;
    } else {
        if (MaisDeDezDigitos(multa))
            return V::recusada(14,
                               QStringLiteral("O valor da multa não pode ser superior a 10 dígitos "
                                              "(##.###.###,##)."),
                               C::ValMulta);
        // A fine equal to the document value passes, unlike a discount or an abatement, which must
        // be below it.
        if (multa > valor)
            return V::recusada(14, QStringLiteral("O valor da multa deve ser menor ao valor do título!"), C::ValMulta);
        if (!f.vencimento.vazia) {
            if (V r = RegraData(f.dataMulta, hoje, 14, QStringLiteral("A data da multa deve ser válida!"), C::DtMulta);
                !r.segue())
                return r;
            if (f.dataMulta.data < f.vencimento.data)
                return V::recusada(14, QStringLiteral("A data da multa deve ser maior que o vencimento!"), C::DtMulta);
        }
    }
    const Centavos abatimento = f.abatimento.value_or(Centavos());
    if (abatimento.positivo()) {
        if (MaisDeDezDigitos(abatimento))
            return V::recusada(15,
                               QStringLiteral("O valor do abatimento não pode ser superior a 10 dígitos "
                                              "(##.###.###,##)."),
                               C::Abatimento);
        if (abatimento >= valor)
            return V::recusada(15, QStringLiteral("O abatimento deve ser menor que o valor do título!"), C::Abatimento);
    }
    const Centavos juros = f.juros.value_or(Centavos());
    if (juros.positivo()) {
        if (MaisDeDezDigitos(juros))
            return V::recusada(16,
                               QStringLiteral("O valor do juros não pode ser superior a 10 dígitos "
                                              "(##.###.###,##)."),
                               C::Juros);
        if (juros > valor)
            return V::recusada(16, QStringLiteral("O valor dos juros deve ser menor que o valor do título!"), C::Juros);
    }
    return V::ok();
}

// 17: days of the devolução (5 to 120, or 99: no instruction) or of the protest (2 to 90).
V RegraDias(const FichaTitulo &f, const FatosTitulo &fatos)
{
    const QString invalido = QStringLiteral("O número de dias é inválido.");
    // Under devolução the CPF/CNPJ check below never runs.
    if (f.protesto == Instrucao::Devolucao)
        return f.dias < 5 || f.dias > 120 ? V::recusada(17, invalido, C::Dias) : V::ok();
    // The CPF/CNPJ check applies only to individual entry; other modes go straight to the day
    // range.
    if (f.modo == ModoEntrada::Individual && fatos.sacadoSemCpfCnpj)
        return V::recusada(17, QStringLiteral("Para opção de protesto é necessário que o sacado possua CPF/CNPJ."));
    return f.dias < 2 || f.dias > 90 ? V::recusada(17, invalido, C::Dias) : V::ok();
}

// 19 to 22: the lists.
V RegrasListas(const FichaTitulo &f)
{
    if (f.modalidade == Modalidade::Nenhuma)
        return V::recusada(19, QStringLiteral("Informar Modalidade."), C::Modalidade);
    // A negative delivery means none was chosen.
    if (f.entrega < 0)
        return V::recusada(19, QStringLiteral("Informar Forma de Entrega."), C::Entrega);
    if (f.modalidade == Modalidade::SemRegistro && f.entrega == kEntregaEmail)
        return V::recusada(20, QStringLiteral("Não é permitido a criação de Sem Registro via email."));
    if (EntregaRestrita(f.modelo) && (f.entrega < 1 || f.entrega > 2))
        return V::recusada(21, QStringLiteral("Não é permitida esta forma de entrega para este modelo."), C::Entrega);
    if (f.protesto == Instrucao::Nenhuma)
        return V::recusada(22, QStringLiteral("Informar Tipo de solicitação."), C::Protesto);
    return V::ok();
}

} // namespace

// The magnitude is compared, so a negative amount of ten or more digits is refused too.
bool MaisDeDezDigitos(Centavos valor) { return valor.absoluto() >= kLimiteDezDigitos; }

V RegraData(const DataDigitada &data, const QDate &hoje, int regra, const QString &mensagem, CampoTitulo campo)
{
    QString aviso;
    // An empty date never passes; it is refused with an empty notice, since ValidaData is not
    // called.
    if (!data.vazia && ValidaData(data.data, hoje, &aviso))
        return V::ok();
    V v = V::recusada(regra, mensagem, campo);
    v.recusa->aviso = aviso;
    return v;
}

DatasMoveis DatasDoVencimento(const QDate &vcto, const std::array<int, 3> &diasDesconto, int diasMulta)
{
    DatasMoveis m;
    for (size_t i = 0; i < 3; ++i)
        m.desconto[i] = DataDigitada::de(vcto.addDays(-diasDesconto[i]));
    // Example: days 5, 5, 5 give three equal dates. The third is compared first and cleared, then
    // the second, leaving only the first.
    if (m.desconto[2] == m.desconto[1])
        m.desconto[2] = kSemData;
    if (m.desconto[1] == m.desconto[0])
        m.desconto[1] = kSemData;
    m.multa = DataDigitada::de(vcto.addDays(diasMulta));
    return m;
}

std::optional<QString> NossoNumeroAConsultar(const QString &digitado)
{
    // Blank text or all zeros gives nullopt, meaning no number yet. Any other text gives its
    // stored form, which is "" when the text is no nosso número.
    if (EmBranco(digitado) || SoZeros(digitado.trimmed()))
        return std::nullopt;
    return NossoNumeroArmazenado(digitado);
}

DesfechoTitulo RegrasTitulo(FichaTitulo f, const FatosTitulo &fatos, const Respostas &respostas)
{
    DesfechoTitulo d;
    // Every group's verdict passes through here. It records the verdict and the form as changed so
    // far, and returns true to stop.
    auto para = [&](V v) {
        d.veredito = std::move(v);
        // The title register shows every refusal of its rules with the information icon.
        if (d.veredito.recusa)
            d.veredito.recusa->icone = Icone::Informacao;
        // Copying `f` at each call makes the returned form carry the rewrites of the groups that
        // ran, including the one that refused.
        d.ficha = f;
        return !d.veredito.segue();
    };
    if (para(RegrasSacado(f, fatos)) || para(RegrasNossoNumero(f, fatos)))
        return d;
    // The && runs `para` only when the document number is blank, so a filled number records
    // nothing.
    if (EmBranco(f.numDoc) &&
        para(V::recusada(7, QStringLiteral("Número do documento deve ser preenchido."), C::NumDoc)))
        return d;
    if (para(RegrasDatasDocumento(f, fatos.hoje)) || para(RegrasVencimento(f, fatos, respostas)))
        return d;
    // 11. A carnê needs a due date.
    if (EhCarne(f.modo) && f.vencimento.vazia &&
        para(V::recusada(11, QStringLiteral("O campo data de vencimento deve ser numérico!"), C::DtVcto)))
        return d;
    // 12. The document value.
    const Centavos valor = f.valorDoc.value_or(Centavos());
    if (MaisDeDezDigitos(valor) &&
        para(V::recusada(12,
                         QStringLiteral("O valor do documento não pode ser superior a 10 dígitos "
                                        "(##.###.###,##)."),
                         C::ValDoc)))
        return d;
    if (para(RegrasDescontos(f, valor, fatos.hoje)) || para(RegrasAcrescimos(f, valor, fatos.hoje)) ||
        para(RegraDias(f, fatos)))
        return d;
    // 18. Empty message lines are stored as one blank.
    for (QString &m : f.mensRec)
        if (EmBranco(m))
            m = QStringLiteral(" ");
    for (QString &m : f.mensFicha)
        if (EmBranco(m))
            m = QStringLiteral(" ");
    // The lists are checked after the message lines are filled, so a refusal here still returns
    // them filled.
    if (para(RegrasListas(f)))
        return d;
    // Discounts 2 and 3 do not reach pre-printed dot-matrix boletos.
    d.avisaDescontos = f.valorDesc[1].value_or(Centavos()).positivo();
    return d;
}

Titulo MontaTitulo(const FichaTitulo &f, SeqCedente seq, const QString &codSacado, const QString &seuNumero,
                   const std::optional<std::pair<bool, QString>> &avalista)
{
    // Any date that MontaTitulo needs but cannot read throws Erro with the field's name, which
    // stops the build.
    auto data = [](const DataDigitada &x, const char *nome) {
        if (!x.data.isValid())
            throw Erro(kTipoIncompativel, QStringLiteral("%1 inválida.").arg(QString::fromUtf8(nome)));
        return x.data;
    };
    // An amount and its date: both when the amount is above zero and a date is typed.
    auto par = [&data](const std::optional<Centavos> &valor, const DataDigitada &dt, Centavos &v, QDate &d,
                       const char *nome) {
        const Centavos x = valor.value_or(Centavos());
        // Example: a fine of 2,00 with an empty date stores 0 and no date, and so does a date with
        // a zero fine.
        const bool com = x.positivo() && !dt.vazia;
        v = com ? x : Centavos();
        d = com ? data(dt, nome) : QDate();
    };

    Titulo t;
    t.seqCedente = seq;
    t.seuNumero = seuNumero.trimmed();
    t.codSacado = codSacado;
    // An empty due date stores a null QDate, whereas the document and processing dates must be
    // valid.
    t.dtVcto = f.vencimento.vazia ? QDate() : data(f.vencimento, "Data de vencimento");
    t.dtDoc = data(f.dataDoc, "Data do documento");
    t.especie = f.especie;
    t.aceite = f.aceite;
    t.dtProc = data(f.dataProc, "Data de processamento");
    t.nossoNumero = f.nossoNumero;
    // The portfolio type is the modality's enum position plus one.
    t.tpCart = int(f.modalidade) + 1;
    t.moeda = QStringLiteral("09");
    t.qtdMoeda = 0;
    t.valorDoc = f.valorDoc.value_or(Centavos());
    par(f.valorMulta, f.dataMulta, t.valorMulta, t.dtMulta, "Data da multa");
    for (size_t i = 0; i < 3; ++i)
        par(f.valorDesc[i], f.dataDesc[i], t.valorDesc[i], t.dtDesc[i], "Data de desconto");
    t.valorJuros = f.juros.value_or(Centavos());
    t.valorAbat = f.abatimento.value_or(Centavos());
    t.acrescimos = f.outros.value_or(Centavos());
    t.protesto = f.protesto == Instrucao::Protesto;
    t.pzProtDev = int(f.dias);
    t.mensRec = f.mensRec;
    t.fichaComp = f.mensFicha;
    t.flagImp = f.entrega != kEntregaCedente;
    // A blank avalista name is stored as one space, and a longer name is cut to 30 characters.
    t.nomeAval = EmBranco(f.avalista) ? QStringLiteral(" ") : f.avalista.left(30);
    t.tpAval = avalista ? avalista->first : false;
    t.cpfCnpjAval = avalista ? avalista->second : QStringLiteral(" ");
    t.boletoUnico = !EhCarne(f.modo);
    t.totParcelas = f.nParc;
    t.codRem = kCodRemEntrada;
    t.impressao = 0;
    // On-sight wins over on-presentation when both are set.
    t.opcVcto = f.aVista ? kAVista : f.cApres ? kContraApresentacao : kVencimento;
    t.codRet = kCodRetEntradaConfirmada;
    // Example: model 7 stores "07", and zero or below stores an empty text.
    t.modelo = f.modelo > 0 ? QString::number(f.modelo).rightJustified(2, u'0') : QString();
    t.tpFEnt = f.entrega;
    return t;
}

} // namespace praxo::titulos
