/*
 * Checks the typed texts of each special-model page and returns the first refusal, or nothing when
 * all is right. Each page validator first runs the shared text checks over every box in table
 * order. It then runs its own checks in a fixed order. Only after every check passes does it write
 * the table's defaults into the boxes left empty. ValidadorDaPagina maps a page to its validator.
 * The product check runs apart, from the invoice's products tab, and fills no defaults.
 */
#include "special_models/RegrasModelos.h"

#include "shared/Dinheiro.h"
#include "shared/Texto.h"
#include "shared/Validacao.h"

#include <QSet>
#include <QStringList>

namespace praxo::modelos {

namespace {

using R = std::optional<RecusaModelo>;

// When caixa is omitted, the refusal names no box to focus. Every refusal built here carries the
// information icon.
R recusa(const QString &mensagem, const char *caixa = "")
{
    return RecusaModelo{0, mensagem, QString::fromLatin1(caixa), Icone::Informacao, QString()};
}

// The largest amount the boxes take: 13 digits of reais.
constexpr Centavos kMaiorValor(999999999999999LL);

// A box that must hold a calendar date of 1984 to 2099.
R data(const FichaModelo &f, const char *caixa, const QString &mensagem)
{
    // The date must first read as a valid calendar date. Only then is its year checked against the
    // range.
    if (!LeData(f.texto(QString::fromLatin1(caixa))).isValid())
        return recusa(mensagem, caixa);
    return ValidaAno(f, QString::fromLatin1(caixa));
}

// Picks the CPF or CNPJ box by the flag. An empty box and a box whose check digits fail get
// different messages.
R documento(const FichaModelo &f, bool cnpj)
{
    const char *caixa = cnpj ? "mskCnpjLoc" : "mskCPFLoc";
    const QString d = f.digitos(QString::fromLatin1(caixa));
    if (d.isEmpty())
        return recusa(cnpj ? QStringLiteral("Cnpj deve ser preenchido.") : QStringLiteral("CPF deve ser preenchido."), caixa);
    if (cnpj ? !ValidaCNPJ(d) : !ValidaCPF(d))
        return recusa(cnpj ? QStringLiteral("O Cnpj é inválido.") : QStringLiteral("O CPF é inválido."), caixa);
    return {};
}

// Control characters are refused in every box; a count holds digits alone.
// The boxes of the ficha in the order of the boxes' table (each page's tab
// order), then any other box by name: the same ficha always meets the same
// refusal first.
QStringList CaixasEmOrdem(const FichaModelo &f)
{
    QStringList caixas;
    QSet<QString> vistas;
    // Walks the boxes in table order and keeps the first sighting of each name. A name listed in
    // several rows, such as txtSegContrato, is therefore checked only once.
    for (const CampoModelo &c : CamposModelo()) {
        const QString caixa = QString::fromLatin1(c.caixa);
        if (f.textos.contains(caixa) && !vistas.contains(caixa)) {
            caixas << caixa;
            vistas.insert(caixa);
        }
    }
    // Keys that are not boxes in the table come after, sorted by name. optCnpjLoc, which the form
    // always adds, is one of them.
    QStringList outras;
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it)
        if (!vistas.contains(it.key()))
            outras << it.key();
    outras.sort();
    return caixas + outras;
}

R textosValidos(const FichaModelo &f)
{
    // Within a box, control characters are checked before the content kind, so a box holding both
    // faults reports "Caracter inválido.".
    for (const QString &caixa : CaixasEmOrdem(f)) {
        const QString valor = f.textos.value(caixa);
        for (const QChar c : valor)
            if (c.category() == QChar::Other_Control)
                return RecusaModelo{0, QStringLiteral("Caracter inválido."), caixa, Icone::Informacao, QString()};
        // A count must consist of digits alone once trimmed. " 12 " passes, while "1.5" fails
        // because its digits "15" differ from it. Empty counts are left to the page checks.
        const CampoModelo *campo = CampoDaCaixa(caixa);
        if (campo && campo->conteudo == Conteudo::Contagem && !valor.trimmed().isEmpty() &&
            f.digitos(caixa) != valor.trimmed())
            return RecusaModelo{0, QStringLiteral("Digite um número inteiro."), caixa, Icone::Informacao, QString()};
        // A percentage as its box takes it (3 digits, a comma, 2 decimals): a pasted text the box would not take
        // is refused here rather than stored as zero or rounded.
        if (campo && campo->conteudo == Conteudo::Percentual && !valor.trimmed().isEmpty()) {
            const std::optional<Percentual> p = LePercentualDigitado(valor.trimmed());
            // A percentage is refused when it does not read, when it is negative, or when it
            // reaches 1000 * 10000 dezMilesimos.
            if (!p || p->dezMilesimos() < 0 || p->dezMilesimos() >= 1000 * 10000)
                return RecusaModelo{0,
                                    QStringLiteral("O campo %1 deve ser um percentual (até 3 dígitos antes da vírgula "
                                                   "e 2 depois).")
                                        .arg(QString::fromUtf8(campo->rotulo)),
                                    caixa, Icone::Informacao, QString()};
        }
    }
    return {};
}

} // namespace

R ValidaAno(const FichaModelo &f, const QString &caixa)
{
    // Takes the four characters after the first six, where "dd/mm/yyyy" keeps its year. For
    // example, "15/03/2024" gives 2024, which passes, and "01/01/1983" gives 1983, which is
    // refused.
    const int ano = int(ValorNumerico(f.texto(caixa).mid(6, 4)));
    if (ano <= 1983)
        return RecusaModelo{0, QStringLiteral("Ano deve ser superior a 1983."), caixa, Icone::Informacao, QString()};
    if (ano >= 2100)
        return RecusaModelo{0, QStringLiteral("Ano deve ser inferior a 2100."), caixa, Icone::Informacao, QString()};
    return {};
}

void AplicaPadroes(FichaModelo &f, Pagina pagina, int aba)
{
    for (const CampoModelo *c : CamposDaPagina(pagina, aba)) {
        const QString caixa = QString::fromLatin1(c->caixa);
        // Only boxes whose table default is not empty, and whose text is empty, are filled. For
        // example, an empty TXTDDD on the condominium page becomes "000".
        if (*c->padrao && f.texto(caixa).isEmpty())
            f.textos.insert(caixa, QString::fromUtf8(c->padrao));
    }
}

R ValidaCondominio(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(QStringLiteral("txtCondominio")))
        return recusa(QStringLiteral("O nome do condomínio deve ser preenchido."), "txtCondominio");
    const QString cnpj = f.digitos(QStringLiteral("mskCnpjCond"));
    // Eleven digits or fewer is refused before the check-digit test, so a CPF typed into the CNPJ
    // box gets this message rather than "invalid".
    if (cnpj.size() <= 11)
        return recusa(QStringLiteral("O campo deve conter o CNPJ."), "mskCnpjCond");
    if (!ValidaCNPJ(cnpj))
        return recusa(QStringLiteral("O CNPJ é inválido."), "mskCnpjCond");
    AplicaPadroes(f, Pagina::Condominio, 0);
    return {};
}

R ValidaNF(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(QStringLiteral("txtNF")))
        return recusa(QStringLiteral("Campo Série/Nº NF deve ser preenchido."), "txtNF");
    const QString valor = f.texto(QStringLiteral("mskValNF")).trimmed();
    if (valor.isEmpty())
        return recusa(QStringLiteral("Campo valor deve ser preenchido."), "mskValNF");
    // The value is checked in this order: empty, then unreadable, then zero. For example, "0,00"
    // reads but stops at the zero refusal.
    const std::optional<Centavos> v = LeValorDigitado(valor);
    if (!v)
        return recusa(QStringLiteral("Digite um valor numérico."), "mskValNF");
    if (v->zero())
        return recusa(QStringLiteral("Campo valor deve ser diferente de zero."), "mskValNF");
    const struct {
        const char *caixa;
        const char *mensagem;
    } obrigatorias[] = {
        {"txtNota", "Campo código da nota deve ser preenchido."},
        {"txtPraca", "Campo praça de pagamento deve ser preenchido."},
        {"txtIM", "Campo inscrição municipal deve ser preenchido."},
        {"txtIE", "Campo inscrição estadual deve ser preenchido."},
    };
    // These are checked in array order, so with several empty the first listed is the one reported
    // and focused.
    for (const auto &o : obrigatorias)
        if (f.vazia(QString::fromLatin1(o.caixa)))
            return recusa(QString::fromUtf8(o.mensagem), o.caixa);
    AplicaPadroes(f, Pagina::NotaFiscal, 0);
    return {};
}

R ValidaSeguro(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(QStringLiteral("txtSegContrato")))
        return recusa(QStringLiteral("O Contrato deve ser preenchido."), "txtSegContrato");
    if (R r = data(f, "mskSegDtInscr", QStringLiteral("A data de inscrição deve ser uma data válida.")))
        return r;
    if (R r = data(f, "mskSegVencimento", QStringLiteral("A data de vencimento deve ser uma data válida.")))
        return r;
    const QString valor = f.texto(QStringLiteral("mskSegValor"));
    if (valor.isEmpty())
        return recusa(QStringLiteral("O valor deve ser preenchido."), "mskSegValor");
    if (!LeValorDigitado(valor))
        return recusa(QStringLiteral("Digite um valor numérico."), "mskSegValor");
    AplicaPadroes(f, Pagina::Seguro, 0);
    return {};
}

R ValidaEscola(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    if (f.vazia(QStringLiteral("txtNomAlu")))
        return recusa(QStringLiteral("O Nome do Aluno deve ser preenchido."), "txtNomAlu");
    if (f.vazia(QStringLiteral("txtMatricula")))
        return recusa(QStringLiteral("A matrícula deve ser preenchida."), "txtMatricula");
    if (R r = data(f, "mskData", QStringLiteral("Data inválida.")))
        return r;
    AplicaPadroes(f, Pagina::Escola, 0);
    return {};
}

R ValidaImobiliaria(FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    // The CNPJ box is checked when optCnpjLoc reads "1", and the CPF box otherwise. No defaults
    // are applied because none of this page's rows has one.
    if (R r = documento(f, f.texto(QStringLiteral("optCnpjLoc")) == QLatin1String("1")))
        return r;
    if (f.vazia(QStringLiteral("txtLocador")))
        return recusa(QStringLiteral("O Locador deve ser preenchido."), "txtLocador");
    return {};
}

R ValidaProduto(const FichaModelo &f)
{
    if (R r = textosValidos(f))
        return r;
    // txtClienteCong and txtNFCong are display boxes that the form fills from the checked title.
    // Their refusals name no box to focus.
    if (f.vazia(QStringLiteral("txtClienteCong")))
        return recusa(QStringLiteral("O título deve ser selecionado na aba Dados NF."));
    if (f.vazia(QStringLiteral("txtNFCong")))
        return recusa(QStringLiteral("O código da nota deve ser preenchido na aba Dados NF."));
    if (f.vazia(QStringLiteral("txtDisc")))
        return recusa(QStringLiteral("O campo descrição do produto deve ser preenchido."), "txtDisc");
    if (f.vazia(QStringLiteral("txtQtde")))
        return recusa(QStringLiteral("O campo quantidade deve ser preenchido."), "txtQtde");
    // A quantity of zero is refused here. textosValidos has already refused non-digit text.
    if (ValorNumerico(f.texto(QStringLiteral("txtQtde"))) == 0)
        return recusa(QStringLiteral("A quantidade deve ser diferente de zero."), "txtQtde");
    if (f.vazia(QStringLiteral("txtPrUni")))
        return recusa(QStringLiteral("O campo preço unitário deve ser preenchido."), "txtPrUni");
    if (!LeValorDigitado(f.texto(QStringLiteral("txtPrUni")).trimmed()))
        return recusa(QStringLiteral("Valor inválido."), "txtPrUni");
    if (f.vazia(QStringLiteral("txtPrTot")))
        return recusa(QStringLiteral("O campo preço total deve ser preenchido."), "txtPrTot");
    // The total must read and, taken as an absolute value, stay within kMaiorValor. The unit price
    // is only required to read.
    const std::optional<Centavos> total = LeValorDigitado(f.texto(QStringLiteral("txtPrTot")).trimmed());
    if (!total || total->absoluto() > kMaiorValor)
        return recusa(QStringLiteral("Total geral inválido."), "txtPrTot");
    return {};
}

// Nenhuma and Consorcio have no validator, so callers receive nullptr for them.
Validador ValidadorDaPagina(Pagina pagina)
{
    switch (pagina) {
    case Pagina::Condominio: return &ValidaCondominio;
    case Pagina::NotaFiscal: return &ValidaNF;
    case Pagina::Seguro: return &ValidaSeguro;
    case Pagina::Escola: return &ValidaEscola;
    case Pagina::Imobiliaria: return &ValidaImobiliaria;
    case Pagina::Nenhuma:
    case Pagina::Consorcio: break;
    }
    return nullptr;
}

} // namespace praxo::modelos
