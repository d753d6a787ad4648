/*
 * Checks the special-models window's boxes before anything is written, one validator per page.
 * Each validator first runs textosValidos over every box the ficha holds, then the page's own
 * required boxes in a fixed order, and returns the first refusal found. Most of them, once passed,
 * fill the page's empty boxes with their defaults through AplicaPadroes. TotalProposto computes a
 * product line's total while it is typed, and ValidadorDaPagina maps a page to its validator.
 */
#include "modelos/RegrasModelos.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"

#include <QList>

namespace praxo::modelos {

namespace {

using R = std::optional<RecusaModelo>;

// Every refusal built here carries rule 0 and the information icon; left at Caixa::Nenhuma, the
// refusal names no box for the focus.
R recusa(const QString &mensagem, Caixa caixa = Caixa::Nenhuma)
{
    return RecusaModelo{0, mensagem, caixa, Icone::Informacao, QString()};
}

// The largest amount the boxes take: 13 digits of reais.
constexpr Centavos kMaiorValor(999999999999999LL);

// A box that must hold a calendar date of 1984 to 2099.
R data(const FichaModelo &f, Caixa caixa, const QString &mensagem)
{
    // The date must read as a calendar date before its year is looked at, so a malformed date
    // meets the page's message rather than a year message.
    if (!LeData(f.texto(caixa)).isValid())
        return recusa(mensagem, caixa);
    return ValidaAno(f, caixa);
}

// `cnpj` picks both the box and the check: an empty box is refused as required, and only then is
// the number's check run on its digits.
R documento(const FichaModelo &f, bool cnpj)
{
    const Caixa caixa = cnpj ? Caixa::mskCnpjLoc : Caixa::mskCPFLoc;
    const QString d = f.digitos(caixa);
    if (d.isEmpty())
        return recusa(cnpj ? QStringLiteral("Cnpj deve ser preenchido.") : QStringLiteral("CPF deve ser preenchido."),
                      caixa);
    if (cnpj ? !ValidaCNPJ(d) : !ValidaCPF(d))
        return recusa(cnpj ? QStringLiteral("O Cnpj é inválido.") : QStringLiteral("O CPF é inválido."), caixa);
    return {};
}

// The boxes of the ficha in the order of the boxes' table (each page's tab
// order), then any other box (an option box) in the enum's order: the same
// ficha always meets the same refusal first.
QList<Caixa> CaixasEmOrdem(const FichaModelo &f)
{
    // Two passes: boxes known to CamposModelo come first, in table order, each once even if it is
    // listed more than once; boxes without an entry follow in the map's key order.
    QList<Caixa> caixas;
    for (const CampoModelo &c : CamposModelo())
        if (f.textos.contains(c.caixa) && !caixas.contains(c.caixa))
            caixas << c.caixa;
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it)
        if (!caixas.contains(it.key()))
            caixas << it.key();
    return caixas;
}

// What every box must hold to reach the bank, each refusal naming the box: a
// text the bank's character set holds, without control characters; digits
// alone in a phone or an area code; a count in digits; an amount not below
// zero; a percentage as its box takes it.
R textosValidos(const FichaModelo &f)
{
    // The loop returns on the first failing box, so boxes earlier in CaixasEmOrdem win.
    for (const Caixa caixa : CaixasEmOrdem(f)) {
        const QString valor = f.textos.value(caixa);
        const CampoModelo *campo = CampoDaCaixa(caixa);
        const QString rotulo = campo ? QString::fromUtf8(campo->rotulo) : QString();
        // The character check runs on every box, blank or not, and also on boxes without an entry
        // in the fields' table (their label then empty).
        if (const auto m = RecusaTexto(rotulo, valor))
            return recusa(*m, caixa);
        // Blank boxes and boxes without an entry skip the checks below: whether a box is required
        // is left to each page's validator.
        if (!campo || valor.trimmed().isEmpty())
            continue;
        // A phone or an area code: the bank's field takes digits alone.
        if ((campo->tecla == Tecla::DigitosAvisado || campo->tecla == Tecla::DigitosSilencioso) &&
            campo->conteudo == Conteudo::Texto)
            if (const auto m = RecusaNumero(rotulo, valor, campo->tamanho))
                return recusa(*m, caixa);
        // A count passes only when the box's digits equal its trimmed text, so any sign or
        // separator typed in it is refused.
        if (campo->conteudo == Conteudo::Contagem && f.digitos(caixa) != valor.trimmed())
            return recusa(QStringLiteral("Digite um número inteiro."), caixa);
        // An amount the page reads: below zero, the bank's field cannot carry it (one it cannot read is the page's).
        if (campo->conteudo == Conteudo::Valor)
            if (const std::optional<Centavos> v = LeValorDigitado(valor.trimmed()))
                if (const auto m = RecusaValor(rotulo, *v))
                    return recusa(*m, caixa);
        // A percentage as its box takes it (3 digits, a comma, 2 decimals): a pasted text the box would not take
        // is refused here rather than stored as zero or rounded.
        if (campo->conteudo == Conteudo::Percentual) {
            // Example: "100,00" gives 1.000.000 ten-thousandths and passes; "1000,00" gives
            // 10.000.000, which reaches the limit and is refused, as is any negative value or text
            // that does not read.
            const std::optional<Percentual> p = LePercentualDigitado(valor.trimmed());
            if (!p || p->dezMilesimos() < 0 || p->dezMilesimos() >= 1000 * 10000)
                return recusa(QStringLiteral("O campo %1 deve ser um percentual (até 3 dígitos antes da vírgula "
                                             "e 2 depois).")
                                  .arg(rotulo),
                              caixa);
        }
    }
    return {};
}

} // namespace

// Takes characters 6 to 9 of the box as the year, which relies on the date's day and month filling
// the first six characters; a year that yields 0 is refused as not above 1983.
R ValidaAno(const FichaModelo &f, Caixa caixa)
{
    const int ano = int(ValorNumerico(f.texto(caixa).mid(6, 4)));
    if (ano <= 1983)
        return RecusaModelo{0, QStringLiteral("Ano deve ser superior a 1983."), caixa, Icone::Informacao, QString()};
    if (ano >= 2100)
        return RecusaModelo{0, QStringLiteral("Ano deve ser inferior a 2100."), caixa, Icone::Informacao, QString()};
    return {};
}

// A field's default is used only when its string is not empty, and only boxes still empty are
// filled: a value typed is never replaced.
void AplicaPadroes(FichaModelo &f, Pagina pagina, int aba)
{
    for (const CampoModelo *c : CamposDaPagina(pagina, aba)) {
        if (*c->padrao && f.texto(c->caixa).isEmpty())
            f.textos.insert(c->caixa, QString::fromUtf8(c->padrao));
    }
}

R ValidaCondominio(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(Caixa::txtCondominio))
        return recusa(QStringLiteral("O nome do condomínio deve ser preenchido."), Caixa::txtCondominio);
    const QString cnpj = f.digitos(Caixa::mskCnpjCond);
    // Eleven digits or fewer (a CPF's length, or a box left partly blank) is refused as not being
    // a CNPJ before the CNPJ's check digits are tested.
    if (cnpj.size() <= 11)
        return recusa(QStringLiteral("O campo deve conter o CNPJ."), Caixa::mskCnpjCond);
    if (!ValidaCNPJ(cnpj))
        return recusa(QStringLiteral("O CNPJ é inválido."), Caixa::mskCnpjCond);
    AplicaPadroes(f, Pagina::Condominio, 0);
    return {};
}

R ValidaNF(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(Caixa::txtNF))
        return recusa(QStringLiteral("Campo Série/Nº NF deve ser preenchido."), Caixa::txtNF);
    // The value is trimmed before it is read, so a box of blanks is refused as empty rather than
    // as non-numeric.
    const QString valor = f.texto(Caixa::mskValNF).trimmed();
    if (valor.isEmpty())
        return recusa(QStringLiteral("Campo valor deve ser preenchido."), Caixa::mskValNF);
    const std::optional<Centavos> v = LeValorDigitado(valor);
    if (!v)
        return recusa(QStringLiteral("Digite um valor numérico."), Caixa::mskValNF);
    // A value that reads but is zero, e.g. "0,00", is refused.
    if (v->zero())
        return recusa(QStringLiteral("Campo valor deve ser diferente de zero."), Caixa::mskValNF);
    // Checked in this order after the value, so the first empty one of these four is the box
    // named.
    const struct {
        Caixa caixa;
        const char *mensagem;
    } obrigatorias[] = {
        {Caixa::txtNota, "Campo código da nota deve ser preenchido."},
        {Caixa::txtPraca, "Campo praça de pagamento deve ser preenchido."},
        {Caixa::txtIM, "Campo inscrição municipal deve ser preenchido."},
        {Caixa::txtIE, "Campo inscrição estadual deve ser preenchido."},
    };
    for (const auto &o : obrigatorias)
        if (f.vazia(o.caixa))
            return recusa(QString::fromUtf8(o.mensagem), o.caixa);
    AplicaPadroes(f, Pagina::NotaFiscal, 0);
    return {};
}

R ValidaSeguro(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(Caixa::txtSegContrato))
        return recusa(QStringLiteral("O Contrato deve ser preenchido."), Caixa::txtSegContrato);
    if (R r = data(f, Caixa::mskSegDtInscr, QStringLiteral("A data de inscrição deve ser uma data válida.")))
        return r;
    if (R r = data(f, Caixa::mskSegVencimento, QStringLiteral("A data de vencimento deve ser uma data válida.")))
        return r;
    const QString valor = f.texto(Caixa::mskSegValor);
    if (valor.isEmpty())
        return recusa(QStringLiteral("O valor deve ser preenchido."), Caixa::mskSegValor);
    if (!LeValorDigitado(valor))
        return recusa(QStringLiteral("Digite um valor numérico."), Caixa::mskSegValor);
    AplicaPadroes(f, Pagina::Seguro, 0);
    return {};
}

R ValidaEscola(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(Caixa::txtNomAlu))
        return recusa(QStringLiteral("O Nome do Aluno deve ser preenchido."), Caixa::txtNomAlu);
    if (f.vazia(Caixa::txtMatricula))
        return recusa(QStringLiteral("A matrícula deve ser preenchida."), Caixa::txtMatricula);
    if (R r = data(f, Caixa::mskData, QStringLiteral("Data inválida.")))
        return r;
    AplicaPadroes(f, Pagina::Escola, 0);
    return {};
}

R ValidaImobiliaria(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    // The option box holding "1" selects the CNPJ; any other text, including empty, selects the
    // CPF.
    if (R r = documento(f, f.texto(Caixa::optCnpjLoc) == QLatin1String("1")))
        return r;
    if (f.vazia(Caixa::txtLocador))
        return recusa(QStringLiteral("O Locador deve ser preenchido."), Caixa::txtLocador);
    return {};
}

R ValidaProduto(const FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    // These two boxes belong to the "Dados NF" tab, so their refusals name no box for the focus.
    if (f.vazia(Caixa::txtClienteCong))
        return recusa(QStringLiteral("O título deve ser selecionado na aba Dados NF."));
    if (f.vazia(Caixa::txtNFCong))
        return recusa(QStringLiteral("O código da nota deve ser preenchido na aba Dados NF."));
    if (f.vazia(Caixa::txtDisc))
        return recusa(QStringLiteral("O campo descrição do produto deve ser preenchido."), Caixa::txtDisc);
    if (f.vazia(Caixa::txtQtde))
        return recusa(QStringLiteral("O campo quantidade deve ser preenchido."), Caixa::txtQtde);
    // A quantity whose numeric value is 0 is refused even when the box holds text.
    if (ValorNumerico(f.texto(Caixa::txtQtde)) == 0)
        return recusa(QStringLiteral("A quantidade deve ser diferente de zero."), Caixa::txtQtde);
    if (f.vazia(Caixa::txtPrUni))
        return recusa(QStringLiteral("O campo preço unitário deve ser preenchido."), Caixa::txtPrUni);
    if (!LeValorDigitado(f.texto(Caixa::txtPrUni).trimmed()))
        return recusa(QStringLiteral("Valor inválido."), Caixa::txtPrUni);
    if (f.vazia(Caixa::txtPrTot))
        return recusa(QStringLiteral("O campo preço total deve ser preenchido."), Caixa::txtPrTot);
    const std::optional<Centavos> total = LeValorDigitado(f.texto(Caixa::txtPrTot).trimmed());
    // The total must read as an amount and, in absolute value, not pass kMaiorValor.
    if (!total || total->absoluto() > kMaiorValor)
        return recusa(QStringLiteral("Total geral inválido."), Caixa::txtPrTot);
    return {};
}

Desfecho<QString, Caixa> TotalProposto(const QString &unitario, const QString &quantidade)
{
    using D = Desfecho<QString, Caixa>;
    // A blank price proposes an empty total without any refusal.
    if (unitario.trimmed().isEmpty())
        return D::feito(QString());
    const std::optional<Centavos> preco = LeValorDigitado(unitario.trimmed());
    if (!preco)
        return D::recusado(RecusaModelo{kRegraPrecoInvalido, QStringLiteral("Valor inválido."), Caixa::txtPrUni,
                                        Icone::Informacao, QString()});
    // The quantity is capped at kMaiorValor's centavos before the cast, so a huge quantity box
    // cannot wrap into a negative qint64.
    const qint64 qtde = qint64(std::min<qulonglong>(ValorNumerico(quantidade), qulonglong(kMaiorValor.centavos())));
    // Division keeps the check free of overflow. Example: a price of 1.000.000.000.000,00 is
    // 100.000.000.000.000 centavos; with quantity 10 the limit is 999.999.999.999.999 / 10 =
    // 99.999.999.999.999, so it is refused. A quantity of 0 skips the check and proposes a zero
    // total.
    if (qtde != 0 && preco->absoluto().centavos() > kMaiorValor.centavos() / qtde)
        return D::recusado(RecusaModelo{kRegraTotalNaoSuportado, QStringLiteral("Valor não suportado."),
                                        Caixa::txtPrUni, Icone::Informacao, QString()});
    // Example: unit "2,50" (250 centavos) and quantity "3" give 750 centavos, shown as "7,50".
    return D::feito(FormataValor(Centavos(preco->centavos() * qtde), EstiloValor::SemMilhares));
}

Validador ValidadorDaPagina(Pagina pagina)
{
    switch (pagina) {
    case Pagina::Condominio: return &ValidaCondominio;
    case Pagina::NotaFiscal: return &ValidaNF;
    case Pagina::Seguro: return &ValidaSeguro;
    case Pagina::Escola: return &ValidaEscola;
    case Pagina::Imobiliaria: return &ValidaImobiliaria;
    // Consórcio and no page have no validator: nullptr.
    case Pagina::Nenhuma:
    case Pagina::Consorcio: break;
    }
    return nullptr;
}

} // namespace praxo::modelos
