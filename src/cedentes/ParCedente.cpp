/*
 * Turns the cedente parameters window's box texts into typed values, checks them against numbered
 * rules in a fixed order, and loads, saves or deletes the cedente's parameters row. LeRegistro
 * fills DadosParametros from a stored row. VerificaParametros runs LeFichaParametros and then,
 * only if the read passed, RegrasParametros, which fills defaults into the ficha and stops at the
 * first refusal. GravaParametros takes that result, may ask for confirmation, and hands the ficha
 * to Escreve, which builds the row with Registro and writes it in one transaction. Escreve checks
 * the counters against the Contadores the window loaded, and Concluido adds the closing notices
 * and logs the activity.
 */
#include "cedentes/ParCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/RepositorioUF.h"
#include "dados/TabelasCodigo.h"

#include <QRegularExpression>

namespace praxo::cedentes {

namespace {

// The message of Erro 13, which Registro throws for a value that cannot be stored.
const QString kTipoIncompativel = QStringLiteral("Type mismatch");

using V = Veredito<CampoParametros>;

// Refusals of this register are shown with the information icon.
V Recusada(int regra, const QString &mensagem, CampoParametros campo = CampoParametros::Nenhum)
{
    // Without a field the refusal points at no box; the pair rules 11 to 15 and rule 32 rely on
    // that.
    V v;
    v.recusa = praxo::Recusa<CampoParametros>{regra, mensagem, campo, Icone::Informacao, QString()};
    return v;
}

// A percentage box; `vazio`: what counts as left blank.
PercentualLido LePercentualBox(const QString &texto, bool vazio)
{
    // A blank box is never parsed: PercentualLido::de gets the blank flag with no value, so
    // nothing typed in it is read.
    return PercentualLido::de(vazio, vazio ? std::nullopt : LePercentualDecimal(texto));
}

std::optional<int> DiasBox(const QString &texto)
{
    // A blank box gives nullopt, so the rules can default it to 0 and list it in padroes. A text
    // with no leading digits gives 0, not nullopt (for example "abc" reads 0).
    return EmBranco(texto) ? std::nullopt : std::optional<int>(Dias(texto));
}

// Index i names the field of discount i, for refusals and defaults; the order must match
// percDesconto and diasDesconto.
constexpr CampoParametros kCamposPerc[3] = {CampoParametros::PercDesconto1, CampoParametros::PercDesconto2,
                                            CampoParametros::PercDesconto3};
constexpr CampoParametros kCamposDias[3] = {CampoParametros::DiasDesconto1, CampoParametros::DiasDesconto2,
                                            CampoParametros::DiasDesconto3};

} // namespace

int Dias(const QString &texto)
{
    // Leading whitespace is allowed, then the first run of digits is captured; anything after it
    // is ignored. The static compiles the pattern once.
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]+)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    // At most nine digits are kept, so the number always fits an int. For example " 15 dias" reads
    // 15, and "1234567890" reads 123456789.
    const long long n = m.captured(1).left(9).toLongLong(&ok);
    return ok ? static_cast<int>(n) : 0;
}

// ------------------------------------------------------------------------------------------
QList<Aviso> LeRegistro(const cedentes::ParametrosCedente &r, DadosParametros &d, bool pendentes)
{
    QList<Aviso> avisos;
    // Zero-pads to six digits, for example 42 gives "000042". The width is a minimum, so a
    // seven-digit counter stays seven digits and rule 2 or 4 refuses it at save.
    const auto seis = [](qint64 n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };

    d.producao = r.producao;
    d.nRemessa = seis(r.ultRemessa);
    d.retorno = seis(r.ultRetorno);
    // While pendentes the window keeps its own nosso número, because a new one is being asked for.
    if (!pendentes)
        d.nossoNumero = r.ultNossoNumero;

    // Only stored 2 shows as index 1 "Registrada"; 1, any other value or none shows as 0. This
    // mirrors Registro, which writes 2 or 1.
    d.modalidade = r.modalidade.value_or(0) == 2 ? 1 : 0;
    // With no stored delivery the text is "". LeFichaParametros then leaves entrega at nullopt,
    // and rule 31 refuses it.
    d.entrega = r.entrega ? QString::number(*r.entrega) : QString();

    d.logotipo = r.logotipo;

    // Modes 2 and 3 are shown as sequential with a notice, and 4 as free. An unknown or missing
    // mode leaves d.seuNumSequencial untouched.
    switch (r.tpSeuNumero.value_or(0)) {
    case 1: d.seuNumSequencial = true; break;
    case 2:
    case 3:
        avisos << Aviso::informacao(kMsgModoRetirado);
        d.seuNumSequencial = true;
        break;
    case 4: d.seuNumSequencial = false; break;
    default: break;
    }

    d.especie = r.especie;
    // The length is measured after trimming, so 12 characters clear the box. At save, the rules
    // then fill it with eleven zeros.
    if (r.ultSeuNumero.trimmed().size() > 11) {
        avisos << Aviso::informacao(kMsgSeuNumLongo);
        d.seuNum.clear();
    } else {
        d.seuNum = r.ultSeuNumero;
    }
    d.emissaoCedente = r.emissaoCedente;
    d.cidade = r.cidade;
    d.uf = r.uf;
    d.moeda = r.moeda;

    for (int i = 0; i < 3; ++i) {
        const auto &p = r.desconto[size_t(i)];
        // A missing discount shows "0", and missing days show "0" too.
        d.percDesconto[size_t(i)] = p ? FormataPercentual(*p) : QStringLiteral("0");
        d.diasDesconto[size_t(i)] = QString::number(r.diasDesconto[size_t(i)].value_or(0));
    }
    d.jurosBanco = r.jurosBanco;
    // A loaded row never selects -1 (no instruction): it gives 1 "Protesto" or 0 "Devolução".
    d.protDev = r.protesto ? 1 : 0;
    d.percJuros = FormataPercentual(r.juros);
    d.percMulta = FormataPercentual(r.multa);
    d.diasMulta = QString::number(r.diasMulta);
    d.pzRec = QString::number(r.prazoDevolucao);
    // A missing protest period shows 90, the top of the 2 to 90 range that rule 30 accepts.
    d.pzProtesto = r.prazoProtesto ? QString::number(*r.prazoProtesto) : QStringLiteral("90");
    for (int i = 0; i < 4; ++i)
        d.mensRecSac[size_t(i)] = r.mensRecibo[size_t(i)].trimmed();
    for (int i = 0; i < 2; ++i)
        d.mensFicComp[size_t(i)] = r.mensFicha[size_t(i)].trimmed();
    d.mensVerso = r.mensVerso;
    d.bcoSacados = r.bcoSacados;
    return avisos;
}

// ------------------------------------------------------------------------------------------
LeituraParametros LeFichaParametros(const DadosParametros &d)
{
    LeituraParametros l;
    // The pair RecusaTexto returns (message, field) becomes a refusal under
    // kRegraControleParametros. Both returns here come before any field of l.ficha is filled, so a
    // refused read carries a default ficha.
    if (const auto r = RecusaTexto<CampoParametros>(
            {{"Nº Remessa", d.nRemessa, CampoParametros::NRemessa},
             {"Ult. Retorno", d.retorno, CampoParametros::Retorno},
             {"Nosso Número", d.nossoNumero, CampoParametros::NossoNumero},
             {"Seu Número", d.seuNum, CampoParametros::SeuNum},
             {"Cidade", d.cidade, CampoParametros::Cidade},
             {"Código Personalizado", d.logotipo, CampoParametros::Logotipo},
             {"Prazo 1", d.diasDesconto[0], CampoParametros::DiasDesconto1},
             {"Prazo 2", d.diasDesconto[1], CampoParametros::DiasDesconto2},
             {"Prazo 3", d.diasDesconto[2], CampoParametros::DiasDesconto3},
             {"Nº dias", d.diasMulta, CampoParametros::DiasMulta},
             {"Devolução", d.pzRec, CampoParametros::PrazoDevolucao},
             {"Protesto", d.pzProtesto, CampoParametros::PrazoProtesto},
             {"Instruções Recibo do Sacado (1ª linha)", d.mensRecSac[0], CampoParametros::MensRecSac1},
             {"Instruções Recibo do Sacado (2ª linha)", d.mensRecSac[1], CampoParametros::MensRecSac2},
             {"Instruções Recibo do Sacado (3ª linha)", d.mensRecSac[2], CampoParametros::MensRecSac3},
             {"Instruções Recibo do Sacado (4ª linha)", d.mensRecSac[3], CampoParametros::MensRecSac4},
             {"Instruções Ficha de Compensação (1ª linha)", d.mensFicComp[0], CampoParametros::MensFicComp1},
             {"Instruções Ficha de Compensação (2ª linha)", d.mensFicComp[1], CampoParametros::MensFicComp2}})) {
        l.recusa = Recusa<CampoParametros>{kRegraControleParametros, r->first, r->second, Icone::Informacao, QString()};
        return l;
    }
    // The personalized code goes to the bank's lot header as a number.
    if (const auto m = RecusaNumero(QStringLiteral("Código Personalizado"), d.logotipo, 7)) {
        l.recusa = Recusa<CampoParametros>{kRegraNumero, *m, CampoParametros::Logotipo, Icone::Informacao, QString()};
        return l;
    }
    FichaParametros &f = l.ficha;
    f.producao = d.producao;
    f.nRemessa = d.nRemessa;
    f.retorno = d.retorno;
    f.nossoNumero = d.nossoNumero;
    f.seuNumSequencial = d.seuNumSequencial;
    f.seuNum = d.seuNum;
    // Only the first two characters of the species and UF codes are kept.
    f.especie = d.especie.left(2);
    f.cidade = d.cidade;
    f.uf = d.uf.left(2);
    f.moeda = d.moeda;
    // Any index but 1 is read as SemRegistro.
    f.modalidade = d.modalidade == 1 ? Modalidade::Registrada : Modalidade::SemRegistro;
    bool ok = false;
    // The text is trimmed, so " 3 " reads 3. An empty or non-numeric text fails toInt and leaves
    // entrega at nullopt.
    const int entrega = d.entrega.trimmed().toInt(&ok);
    if (ok)
        f.entrega = entrega;
    f.logotipo = d.logotipo;
    f.emissaoCedente = d.emissaoCedente;
    f.bcoSacados = d.bcoSacados;
    f.mensVerso = d.mensVerso;
    for (size_t i = 0; i < 3; ++i) {
        // Discount boxes count as blank by EmBranco, so a box of spaces is blank here, unlike the
        // interest box.
        f.percDesconto[i] = LePercentualBox(d.percDesconto[i], EmBranco(d.percDesconto[i]));
        f.diasDesconto[i] = DiasBox(d.diasDesconto[i]);
    }
    f.jurosBanco = d.jurosBanco;
    // Interest: only an empty box is blank (blanks typed are no number).
    f.percJuros = LePercentualBox(d.percJuros, d.percJuros.isEmpty());
    f.percMulta = LePercentualBox(d.percMulta, EmBranco(d.percMulta));
    f.diasMulta = DiasBox(d.diasMulta);
    // -1 gives Nenhuma, which rule 28 refuses, and 1 gives Protesto. Any other index, including 0,
    // gives Devolucao.
    f.instrucao = d.protDev < 0 ? Instrucao::Nenhuma : d.protDev == 1 ? Instrucao::Protesto : Instrucao::Devolucao;
    // A blank or non-numeric period reads 0, and rules 29 and 30 then refuse it as out of range.
    f.prazoDevolucao = Dias(d.pzRec);
    f.prazoProtesto = Dias(d.pzProtesto);
    f.mensRecSac = d.mensRecSac;
    f.mensFicComp = d.mensFicComp;
    return l;
}

V RegrasParametros(FichaParametros &f)
{
    // Each default is appended in the order the rules reach it, with the text its box should show
    // from then on.
    const auto padrao = [&f](CampoParametros campo, const QString &texto) { f.padroes.append({campo, texto}); };

    // 1. defaults of blank boxes
    if (!f.diasMulta) {
        // Only a blank box (nullopt) gets this default. A box with no leading digits already reads
        // 0 and is not listed.
        f.diasMulta = 0;
        padrao(CampoParametros::DiasMulta, QStringLiteral("0"));
    }
    constexpr CampoParametros recibo[4] = {CampoParametros::MensRecSac1, CampoParametros::MensRecSac2,
                                           CampoParametros::MensRecSac3, CampoParametros::MensRecSac4};
    for (size_t i = 0; i < 4; ++i)
        if (EmBranco(f.mensRecSac[i])) {
            // A blank message line becomes a single space, and that space is also the text listed
            // for its box.
            f.mensRecSac[i] = QStringLiteral(" ");
            padrao(recibo[i], f.mensRecSac[i]);
        }
    constexpr CampoParametros ficha[2] = {CampoParametros::MensFicComp1, CampoParametros::MensFicComp2};
    for (size_t i = 0; i < 2; ++i)
        if (EmBranco(f.mensFicComp[i])) {
            f.mensFicComp[i] = QStringLiteral(" ");
            padrao(ficha[i], f.mensFicComp[i]);
        }
    // Eleven zeros pass rule 8's digit test, so a blank seu número is accepted in sequential mode
    // too.
    if (EmBranco(f.seuNum)) {
        f.seuNum = QStringLiteral("00000000000"); // the column holds 11 characters
        padrao(CampoParametros::SeuNum, f.seuNum);
    }

    // 2-3. remittance and return numbers: six digits
    if (f.nRemessa.size() != 6)
        return Recusada(2, QStringLiteral("O campo número de remessa tem que ter 6 posições!"),
                        CampoParametros::NRemessa);
    // Length is checked before digits, so "12345" gets rule 2 and "12345a" gets rule 3. The return
    // number follows the same order with rules 4 and 5.
    if (!SoAlgarismos(f.nRemessa))
        return Recusada(3, QStringLiteral("O campo número da remessa deve ser numérico."), CampoParametros::NRemessa);
    if (f.retorno.size() != 6)
        return Recusada(4, QStringLiteral("O campo número de retorno tem que ter 6 posições!"),
                        CampoParametros::Retorno);
    if (!SoAlgarismos(f.retorno))
        return Recusada(5, QStringLiteral("O campo número de retorno deve ser numérico!"), CampoParametros::Retorno);

    // 4-6
    if (EmBranco(f.nossoNumero))
        return Recusada(6, QStringLiteral("O campo Nosso Número deve ser preenchido!"), CampoParametros::NossoNumero);
    // Digits only (a pasted comma, say): the stored number is 15 digits.
    if (!SoAlgarismos(f.nossoNumero.trimmed()) || f.nossoNumero.trimmed().size() > 15)
        return Recusada(7, kMsgNossoNumeroNaoNumerico, CampoParametros::NossoNumero);
    // Free mode accepts any seu número; only sequential mode requires digits.
    if (f.seuNumSequencial && !SoAlgarismos(f.seuNum.trimmed()))
        return Recusada(8, QStringLiteral("O Campo seu número deve ser numérico!"), CampoParametros::SeuNum);
    if (EmBranco(f.cidade))
        return Recusada(9, QStringLiteral("O campo cidade deve ser preenchido!"), CampoParametros::Cidade);

    // 7-8. blank discounts; a percentage that is no number is refused here
    for (size_t i = 0; i < 3; ++i) {
        // A blank discount becomes a read zero, and its box shows "0,00".
        if (f.percDesconto[i].estado == PercentualLido::Estado::EmBranco) {
            f.percDesconto[i] = PercentualLido::lida(praxo::Percentual());
            padrao(kCamposPerc[i], QStringLiteral("0,00"));
        }
        if (!f.diasDesconto[i]) {
            f.diasDesconto[i] = 0;
            padrao(kCamposDias[i], QStringLiteral("0"));
        }
    }
    // This runs after the default loop, so all three blank discounts are filled and listed even
    // when this check refuses.
    for (size_t i = 0; i < 3; ++i)
        if (f.percDesconto[i].estado == PercentualLido::Estado::Ilegivel)
            return Recusada(10, QStringLiteral("Campo Desconto %1 aceita somente números!").arg(i + 1), kCamposPerc[i]);
    using praxo::Percentual;
    const Percentual zero;
    // 10000 hundredths is 100%, the upper bound for discounts, interest and fine.
    const Percentual cem = Percentual::deCentesimos(10000);
    Percentual p[3];
    int dd[3];
    for (size_t i = 0; i < 3; ++i) {
        // Comparisons use absolute values, so a typed -5 is judged as 5. The dereference is sound
        // because the loop above replaced every nullopt day count.
        p[i] = f.percDesconto[i].valor.absoluto();
        dd[i] = *f.diasDesconto[i];
    }

    // 9. percentages and days in pairs
    const QString semPercentual = QStringLiteral("Não é permitido prazo sem percentual.");
    // Worked cases: discount 1 at 0% with 10 days gives rule 11. 5% with 0 days and no discount 2
    // passes; adding discount 2 then gives rule 12.
    if (p[0] == zero && dd[0] > 0)
        return Recusada(11, semPercentual);
    if (p[0] > zero && dd[0] == 0 && (p[1] > zero || dd[1] > 0))
        return Recusada(12, QStringLiteral("Não é permitido o prazo 1 zerado."));
    if (p[1] == zero && dd[1] > 0)
        return Recusada(13, semPercentual);
    if (p[1] > zero && dd[1] == 0 && (p[2] > zero || dd[2] > 0))
        return Recusada(14, QStringLiteral("Não é permitido o prazo 2 zerado."));
    if (p[2] == zero && dd[2] > 0)
        return Recusada(15, QStringLiteral("Não é permitido prazo sem valor para desconto 3."));

    // 10. ranges and order of the percentages
    const QString faixa = QStringLiteral("O campo deve estar entre 0 e 100!");
    if (p[0] > cem)
        return Recusada(16, faixa, kCamposPerc[0]);
    if (p[1] > cem)
        return Recusada(17, faixa, kCamposPerc[1]);
    // Percentages must strictly decrease: 5 then 5 gives rule 18, and 5 then 3 passes. A zero
    // second discount skips this check.
    if (p[1] > zero && !(p[0] > p[1]))
        return Recusada(18, QStringLiteral("O valor do segundo desconto deve ser inferior ao primeiro."),
                        kCamposPerc[1]);
    if (p[2] > cem)
        return Recusada(19, faixa, kCamposPerc[2]);
    if (p[2] > zero && !(p[1] > p[2]))
        return Recusada(20, QStringLiteral("O valor do terceiro desconto deve ser inferior ao segundo."),
                        kCamposPerc[2]);

    // 11. order of the days
    if (dd[1] > 0 && !(dd[0] > dd[1]))
        return Recusada(21, QStringLiteral("Prazo para o segundo desconto deve ser inferior ao primeiro."),
                        CampoParametros::DiasDesconto2);
    // As with rule 21, a later day count of 0 skips the check. Days 10, 5, 5 are refused here,
    // while 10, 5, 0 pass.
    if (dd[2] > 0 && !(dd[1] > dd[2]))
        return Recusada(22, QStringLiteral("Prazo para o terceiro desconto deve ser inferior ao segundo."),
                        CampoParametros::DiasDesconto3);

    // 12. interest, unless the bank charges its own
    if (!f.jurosBanco) {
        // When the bank charges its own interest, the interest box is not checked at all, whatever
        // it holds.
        if (f.percJuros.estado == PercentualLido::Estado::EmBranco)
            return Recusada(23, QStringLiteral("Campo Juros deve ser preenchido!"), CampoParametros::PercJuros);
        if (f.percJuros.estado == PercentualLido::Estado::Ilegivel)
            return Recusada(24, QStringLiteral("Campo Juros aceita somente números!"), CampoParametros::PercJuros);
        if (f.percJuros.valor > cem)
            return Recusada(25, QStringLiteral("O juros máximo permitido é de até 100% !"), CampoParametros::PercJuros);
    }

    // 13. fine
    if (f.percMulta.estado == PercentualLido::Estado::EmBranco) {
        // Only the state changes; the value stays as the read left it for a blank box. The box is
        // listed with "0", whereas discounts get "0,00".
        f.percMulta.estado = PercentualLido::Estado::Lida;
        padrao(CampoParametros::PercMulta, QStringLiteral("0"));
    }
    if (f.percMulta.estado == PercentualLido::Estado::Ilegivel)
        return Recusada(26, QStringLiteral("Campo Multa aceita somente números!"), CampoParametros::PercMulta);
    if (f.percMulta.valor.absoluto() > cem)
        return Recusada(27, QStringLiteral("Percentual da multa é até 100 %!"), CampoParametros::PercMulta);

    // 14-18
    if (f.instrucao == Instrucao::Nenhuma)
        return Recusada(28, QStringLiteral("Tipo de instrução deve ser selecionado."), CampoParametros::Instrucao);
    // Both bounds are inclusive, so 5 and 120 pass and 4 does not. Both periods are checked
    // whichever instruction is chosen.
    if (f.prazoDevolucao < 5 || f.prazoDevolucao > 120)
        return Recusada(29, QStringLiteral("Prazo fora da faixa de 5 a 120 dias para devolução."),
                        CampoParametros::PrazoDevolucao);
    if (f.prazoProtesto < 2 || f.prazoProtesto > 90)
        return Recusada(30, QStringLiteral("Prazo fora da faixa de 2 a 90 dias para protesto."),
                        CampoParametros::PrazoProtesto);
    if (!f.entrega)
        return Recusada(31, QStringLiteral("Forma de entrega deve ser selecionada."), CampoParametros::Entrega);
    // Delivery code 3 is refused only without registration; this refusal points at no box.
    if (f.modalidade == Modalidade::SemRegistro && *f.entrega == 3)
        return Recusada(32, QStringLiteral("Não é permitida esta forma de entrega."));
    return V::ok();
}

VerificacaoParametros VerificaParametros(const DadosParametros &d)
{
    // When the read refuses, the rules never run and the ficha stays as the read left it.
    const LeituraParametros l = LeFichaParametros(d);
    VerificacaoParametros v{l.ficha, l.recusa};
    if (!v.recusa)
        v.recusa = RegrasParametros(v.ficha).recusa;
    return v;
}

// This reads the signed value of discount 2, not its absolute.
bool AvisaDescontos(const FichaParametros &f) { return !f.percDesconto[1].valor.zero(); }

// ------------------------------------------------------------------------------------------
bool AmbienteEditavel(SeqCedente seqCedente)
{
    const auto cedente = cedentes::LeCedente(seqCedente);
    // False when the cedente cannot be read. Otherwise it requires the centralizer flag and no
    // cedente in production.
    return cedente && cedente->centralizador && !cedentes::AlgumEmProducao();
}

Listas CarregaListas()
{
    Listas l;
    for (const dados::Codigo &c : dados::Especies())
        l.especies << c.codigo + QLatin1Char('-') + c.descricao;
    for (const dados::Codigo &c : dados::Moedas())
        l.moedas << c.codigo + QLatin1Char('-') + c.descricao;
    for (const dados::EstadoUF &e : dados::Estados())
        l.ufs << e.sigla + QLatin1Char('-') + e.nome;
    for (const dados::Codigo &c : dados::FormasEntrega())
        l.entregas << c.descricao.left(35).leftJustified(35, QLatin1Char(' ')) + c.codigo;
    return l;
}

// Reads from character 36 onward, trimmed; an item of 35 characters or fewer gives "".
QString CodigoEntrega(const QString &item) { return item.mid(35).trimmed(); }

// ------------------------------------------------------------------------------------------
Contadores ContadoresDe(const cedentes::ParametrosCedente &p)
{
    return {p.ultRemessa, p.ultRetorno, p.ultNossoNumero, p.ultSeuNumero};
}

namespace {

// The row that `d` describes. Every value is read before anything is written: a
// box that cannot be stored stops the save with nothing changed.
cedentes::ParametrosCedente Registro(SeqCedente seqCedente, const FichaParametros &f)
{
    // Registro repeats the digit checks the rules make and throws Erro 13 before any field is set,
    // so a ficha that failed or skipped the rules still cannot be stored.
    const QString nosso = f.nossoNumero.trimmed();
    if (!SoAlgarismos(nosso) || nosso.size() > 15)
        throw Erro(13, kTipoIncompativel);
    if (!f.entrega || !SoAlgarismos(f.nRemessa) || !SoAlgarismos(f.retorno))
        throw Erro(13, kTipoIncompativel);
    const auto percentual = [](const PercentualLido &l) {
        if (l.estado == PercentualLido::Estado::Ilegivel)
            throw Erro(13, kTipoIncompativel);
        return l.valor;
    };

    cedentes::ParametrosCedente p;
    p.seq = seqCedente;
    p.producao = f.producao;
    // The digit checks above make this a plain conversion, for example "000042" gives 42.
    p.ultRemessa = f.nRemessa.toLongLong();
    p.ultRetorno = f.retorno.toLongLong();
    // Left-padded to 15 characters, so "123" is stored as "000000000000123".
    p.ultNossoNumero = nosso.rightJustified(15, QLatin1Char('0'));
    p.tpCobranca = QStringLiteral("1");
    p.especie = f.especie;
    p.emissaoCedente = f.emissaoCedente;
    // Only modes 1 and 4 are written; LeRegistro reads 2 and 3 as retired.
    p.tpSeuNumero = f.seuNumSequencial ? 1 : 4;
    p.ultSeuNumero = f.seuNum;
    p.cidade = f.cidade;
    p.uf = f.uf;
    p.moeda = QStringLiteral("09"); // the currency list is shown, never stored
    p.logotipo = f.logotipo;
    for (size_t i = 0; i < 3; ++i) {
        p.desconto[i] = percentual(f.percDesconto[i]);
        p.diasDesconto[i] = f.diasDesconto[i].value_or(0);
    }
    p.juros = percentual(f.percJuros);
    p.jurosBanco = f.jurosBanco;
    p.multa = percentual(f.percMulta);
    p.diasMulta = f.diasMulta.value_or(0);
    p.prazoDevolucao = f.prazoDevolucao;
    p.prazoProtesto = f.prazoProtesto;
    p.protesto = f.instrucao == Instrucao::Protesto;
    p.mensRecibo = f.mensRecSac;
    p.mensFicha = f.mensFicComp;
    p.mensVerso = f.mensVerso;
    p.bcoSacados = f.bcoSacados;
    // Registrada is written as 2 and anything else as 1, which is the only distinction LeRegistro
    // makes.
    p.modalidade = f.modalidade == Modalidade::Registrada ? 2 : 1;
    p.entrega = *f.entrega;
    return p;
}

QString Alterado(const QString &numero)
{
    return QStringLiteral("O %1 foi alterado enquanto a janela estava aberta.\r"
                          "Feche a janela e abra-a de novo para ver o número atual.")
        .arg(numero);
}

} // namespace

namespace {

using D = Desfecho<Feito, CampoParametros>;

// Done: its notice, then the activity row (a log that refuses it: a warning).
D Concluido(QList<Aviso> avisos, const QString &mensagem, const QString &atividade, const QString &feito)
{
    // An empty message adds no notice, which is how the deletion passes its own.
    if (!mensagem.isEmpty())
        avisos.append(Aviso::informacao(mensagem));
    // The row itself is already written by now, so a log that refuses its entry only adds a
    // warning.
    if (const QString aviso = dados::GravaAtividadesDepois(atividade, {QString()}, feito); !aviso.isEmpty())
        avisos.append(Aviso::exclamacao(aviso));
    return D::feito({}, std::move(avisos));
}

// Stores the row in one transaction; the refusal when nothing was written.
std::optional<praxo::Recusa<CampoParametros>> Escreve(SeqCedente seqCedente, const FichaParametros &f,
                                                      const std::optional<Contadores> &carregados)
{
    // Refusals from Escreve carry rule 0.
    const auto recusa = [](const QString &mensagem, CampoParametros campo) {
        return praxo::Recusa<CampoParametros>{0, mensagem, campo, Icone::Informacao, QString()};
    };
    // The row is built before the transaction opens, so an Erro here leaves the database
    // untouched.
    cedentes::ParametrosCedente p = Registro(seqCedente, f);

    dados::Transacao t(dados::base());
    // The row is read inside the transaction, so the existence check and the write below see the
    // same state.
    const auto gravado = cedentes::LeParametros(seqCedente);
    // Without a stored row, the row is inserted whole and no counter is compared.
    if (!gravado) {
        cedentes::InsereParametros(p);
        t.commit();
        return std::nullopt;
    }
    // A stored row while the window loaded none means the row was created meanwhile.
    if (!carregados)
        return recusa(QStringLiteral("Os parâmetros do cedente foram gravados enquanto a janela estava aberta.\r"
                                     "Feche a janela e abra-a de novo."),
                      CampoParametros::Nenhum);
    // Only the switch to production changes the environment; a save never puts a
    // cedente in production back in test (a cleared window shows "Teste").
    p.producao = p.producao || gravado->producao;
    cedentes::AlteraParametros(p);

    const Contadores &c = *carregados;
    // Each counter is swapped only when the window changed it. For example, if the window loaded
    // 41 and the user typed 50, but a remittance meanwhile moved the row to 42, the swap fails.
    // Every return after this without t.commit() leaves the earlier writes uncommitted.
    if (p.ultRemessa != c.remessa && !cedentes::TrocaUltimaRemessa(seqCedente, c.remessa, p.ultRemessa))
        return recusa(Alterado(QStringLiteral("número da última remessa")), CampoParametros::NRemessa);
    if (p.ultRetorno != c.retorno && !cedentes::TrocaUltimoRetorno(seqCedente, c.retorno, p.ultRetorno))
        return recusa(Alterado(QStringLiteral("número do último retorno")), CampoParametros::Retorno);
    if (p.ultNossoNumero != c.nossoNumero &&
        !cedentes::TrocaUltimoNossoNumero(seqCedente, c.nossoNumero, p.ultNossoNumero))
        return recusa(Alterado(QStringLiteral("último nosso número")), CampoParametros::NossoNumero);
    if (p.ultSeuNumero != c.seuNumero && !cedentes::TrocaUltimoSeuNumero(seqCedente, c.seuNumero, p.ultSeuNumero))
        return recusa(Alterado(QStringLiteral("último seu número")), CampoParametros::SeuNum);
    t.commit();
    return std::nullopt;
}

} // namespace

Desfecho<Feito, CampoParametros> GravaParametros(SeqCedente seqCedente, const VerificacaoParametros &v,
                                                 const std::optional<Contadores> &carregados,
                                                 const Respostas &respostas)
{
    // The check's refusal is returned with no notices.
    if (v.recusa)
        return D::recusado(*v.recusa);
    QList<Aviso> avisos;
    // The discount notice is added before the question, so it travels with every later outcome.
    if (AvisaDescontos(v.ficha))
        avisos.append(Aviso{kAvisoDescontos, Icone::Exclamacao, kTipoAvisoDescontos});
    if (cedentes::ExistemParametros(seqCedente)) {
        // When this does not go on, its verdict (the question, or the No under
        // kRegraAlterarParametros) is returned together with the notices.
        const auto alterar = Veredito<CampoParametros>::confirma(respostas, kRegraAlterarParametros, kPerguntaAlterar,
                                                                 CampoParametros::Nenhum);
        if (!alterar.segue())
            return D::doVeredito(alterar, avisos);
    }
    if (const auto recusa = Escreve(seqCedente, v.ficha, carregados))
        return D::recusado(*recusa, avisos);
    return Concluido(std::move(avisos), kMsgSucesso, QStringLiteral("02"),
                     QStringLiteral("Os parâmetros do cedente foram gravados."));
}

Desfecho<Feito, CampoParametros> ExcluiParametros(SeqCedente seqCedente, const Respostas &respostas)
{
    if (!cedentes::ExistemParametros(seqCedente))
        return D::recusado(kMsgSemParametros, CampoParametros::Nenhum, Icone::Informacao);
    // Deletion asks its question under rule 0.
    const auto sim = Veredito<CampoParametros>::confirma(respostas, 0, kPerguntaExcluir, CampoParametros::Nenhum);
    if (!sim.segue())
        return D::doVeredito(sim);
    // The row is deleted with no transaction, and the activity log is written afterwards.
    cedentes::ApagaParametros(seqCedente);
    return Concluido({}, QString(), QStringLiteral("04"), QStringLiteral("Os parâmetros do cedente foram excluídos."));
}

Desfecho<Feito, CampoSenha> ConfereSenhaCampo(const QString &resposta, long long esperado)
{
    using D = Desfecho<Feito, CampoSenha>;
    // Surrounding spaces are ignored, so " 123 " is judged as 123.
    const QString t = resposta.trimmed();
    if (t.isEmpty())
        return D::recusado(QString(), CampoSenha::Nenhum, Icone::Informacao);
    if (!SoAlgarismos(t))
        return D::recusado(QStringLiteral("Digite apenas números."), CampoSenha::Senha, Icone::Informacao);
    bool ok = false;
    // More digits than a long long holds make ok false, and that answer is refused as "Senha
    // inválida.", leaving the box locked.
    const long long valor = t.toLongLong(&ok);
    if (!ok || valor != esperado)
        return D::recusado(QStringLiteral("Senha inválida."), CampoSenha::Bloqueado, Icone::Informacao);
    return D::feito();
}

Desfecho<> ConfereFechamentoParametros(bool forcado, bool pendentes)
{
    // Either condition alone lets the window close.
    if (forcado && pendentes)
        return Desfecho<>::recusado(
            QStringLiteral("Não pode encerrar o formulário é necessário informar novo NOSSO NÚMERO !"),
            SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<>::feito();
}

} // namespace praxo::cedentes
