/*
 * Imports titles from a positional text file into the working cedente. Each line is cut into 34
 * text fields by the title layout, at start columns the clerk may move. The line then runs through
 * a fixed ladder of sixteen checks and is either inserted as a new title or logged with the
 * refused value and its message. ImportaTitulos builds the lookups once per run as closures in
 * ConsultasTitulo and hands a per-line callback to Importa, while JulgaTitulo judges a line
 * through those closures alone. The checks share one LeituraTitulo: each stores what it read, and
 * later checks compare against those values, so the order of kChecagens matters.
 */
#include "troca/ImportacaoTitulos.h"

#include "comum/Sistema.h"
#include "comum/TabelasConfig.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/TabelasCodigo.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RegrasTitulo.h"
#include "troca/Leituras.h"

#include <QDir>
#include <QSet>
#include <memory>
#include <variant>

namespace praxo::troca {

namespace layouts {
// The line width of 502 is where the last field, the printed flag at column 502 and one column
// wide, ends.
ImportacaoTitulo::ImportacaoTitulo() : Layout(QStringLiteral("Linha de título"), registro::Politica::Texto(502)) {}
} // namespace layouts

// One shared instance; the format and every file's layout take their policy from it, so the width
// is defined once.
const layouts::ImportacaoTitulo &LayoutImportacaoTitulos() { return registro::Unico<layouts::ImportacaoTitulo>(); }

const registro::Formato &FormatoImportacaoTitulos()
{
    // Built on first call as a function-local static, which C++ initialises once.
    static const registro::Formato f(QStringLiteral("Arquivo de títulos"),
                                     QStringLiteral("Arquivo de Conversão (*.TXT) |*.TXT"),
                                     LayoutImportacaoTitulos().politica());
    return f;
}

// ComInicios moves the fields to the clerk's start columns; on a refused start the layout is null
// and the refusal text is kept instead.
ArquivoTitulosTexto::ArquivoTitulosTexto(const QList<int> &inicios)
    : m_layout(ComInicios(LayoutImportacaoTitulos(), FormatoImportacaoTitulos(), inicios))
{
}

// Copies each field as raw text, with no trimming or parsing; every check decides for itself how
// to read its field.
CamposTitulo ArquivoTitulosTexto::le(const registro::Registro &r) const
{
    const auto &l = LayoutImportacaoTitulos();
    CamposTitulo c;
    c.numDoc = r.valor(l.NumDoc);
    c.codSacado = r.valor(l.CodSacado);
    c.dtVcto = r.valor(l.DtVcto);
    c.dtDoc = r.valor(l.DtDoc);
    c.especie = r.valor(l.Especie);
    c.aceite = r.valor(l.Aceite);
    c.dtProc = r.valor(l.DtProc);
    c.tpFEnt = r.valor(l.TpFEnt);
    c.nossoNum = r.valor(l.NossoNum);
    c.valDoc = r.valor(l.ValDoc);
    c.cart = r.valor(l.Cart);
    c.valDesc = r.valor(l.ValDesc);
    c.valDesc2 = r.valor(l.ValDesc2);
    c.valDesc3 = r.valor(l.ValDesc3);
    c.dtDesc = r.valor(l.DtDesc);
    c.dtDesc2 = r.valor(l.DtDesc2);
    c.dtDesc3 = r.valor(l.DtDesc3);
    c.valMulta = r.valor(l.ValMulta);
    c.dtMulta = r.valor(l.DtMulta);
    c.valJuros = r.valor(l.ValJuros);
    c.valAbat = r.valor(l.ValAbat);
    c.pzProtDev = r.valor(l.PzProtDev);
    c.mensRec1 = r.valor(l.MensRec1);
    c.mensRec2 = r.valor(l.MensRec2);
    c.mensRec3 = r.valor(l.MensRec3);
    c.mensRec4 = r.valor(l.MensRec4);
    c.ficComp1 = r.valor(l.FicComp1);
    c.ficComp2 = r.valor(l.FicComp2);
    c.nomeAval = r.valor(l.NomeAval);
    c.tpAval = r.valor(l.TpAval);
    c.cpfCnpjAval = r.valor(l.CPFCNPJAval);
    c.tpBloq = r.valor(l.TpBloq);
    c.totParc = r.valor(l.TotParc);
    c.flagImp = r.valor(l.FlagImp);
    return c;
}

// Example: with hoje on 5 March the path ends in "Seguranc/LogConvTit0503.LOG", so every run on
// that day and month uses the same name.
QString CaminhoLogImportacaoTitulos(const QDate &hoje)
{
    return CaminhoPrograma(QStringLiteral("Seguranc")) + QStringLiteral("/LogConvTit") +
           hoje.toString(QStringLiteral("ddMM")) + QStringLiteral(".LOG");
}

// Pads to at least two digits: 7 gives "Linha 07: " and 123 gives "Linha 123: ".
QString PrefixoLinha(qint64 numero) { return QStringLiteral("Linha %1: ").arg(numero, 2, 10, QLatin1Char('0')); }

namespace {

using titulos::CampoTitulo;
using titulos::DataDigitada;

// The message for any field that does not read as a date or an amount.
const QString kTipoInvalido = QStringLiteral(" - Tipo de dado inválido para o campo de destino");

// A refused line: its log line's value and message.
struct LinhaRecusada {
    QString valor;
    QString mensagem;
};
using Checagem = std::optional<LinhaRecusada>;

// What the checks have read of one line so far: the values later checks and
// the title take.
struct LeituraTitulo {
    // Holds references only, so the fields, lookups and table must outlive the reading;
    // JulgaTitulo keeps all of them alive for the whole ladder.
    LeituraTitulo(const CamposTitulo &campos, const ConsultasTitulo &consultas, const TabelaDePara &tabela)
        : c(campos), q(consultas), depara(tabela)
    {
    }

    const CamposTitulo &c;
    const ConsultasTitulo &q;
    const TabelaDePara &depara;

    // nosso stays "0" when the field is blank or reads as zero.
    QString codSacado, numDoc, especie, aceite, impresso, nosso = QStringLiteral("0");
    QDate vcto, doc, proc, dtMulta;
    int entrega = 0;
    qint64 carteira = 0, dias = 0, parcelas = 0;
    Centavos valor, multa, juros, abatimento;
    // A discount that OutrosDescontos skips keeps its default-constructed amount, and its date
    // stays a null QDate.
    std::array<Centavos, 3> descontos{};
    std::array<QDate, 3> datas{};
    std::array<QString, 4> mensRec;
    std::array<QString, 2> mensFicha;
    QString avalista;
    // Set only when a guarantor name remains after substitution: whether it is a person, and the
    // number to store.
    std::optional<std::pair<bool, QString>> inscricaoAvalista;
    bool carne = false;
};

// Wraps the refusal in the optional, so a check can return it as it is.
Checagem Recusada(const QString &valor, const QString &mensagem) { return LinhaRecusada{valor, mensagem}; }

// The ladder's value readers: a field that is no date or amount refuses the line.
std::variant<QDate, LinhaRecusada> DataDoCampo(const QString &ddmmaaaa)
{
    if (auto d = registro::DataDDMMAAAA(ddmmaaaa))
        return *d;
    return LinhaRecusada{ddmmaaaa, kTipoInvalido};
}

std::variant<Centavos, LinhaRecusada> ValorDoCampo(const QString &campo)
{
    if (auto v = LeValorEmCentavos(campo))
        return *v;
    return LinhaRecusada{campo, kTipoInvalido};
}

// Reads a value into `destino`; the refusal when the field is none.
template <typename T>
Checagem Le(std::variant<T, LinhaRecusada> lido, T &destino)
{
    // On a refusal the destination is left untouched.
    if (auto *r = std::get_if<LinhaRecusada>(&lido))
        return *r;
    destino = std::get<T>(lido);
    return std::nullopt;
}

// A date of the title: a date, after the oldest one the system accepts.
bool DataAceita(const QDate &d, const QDate &hoje, const QString &mensagem)
{
    return titulos::RegraData(DataDigitada::de(d), hoje, 0, mensagem, CampoTitulo::Nenhum).segue();
}

// A date field of the title: a date, accepted, or the line refused with `mensagem`.
Checagem DataDoTitulo(const QString &campo, std::optional<QDate> data, const QDate &hoje, const QString &mensagem,
                      QDate &destino)
{
    // A field that does not read as a date is logged through DataComBarras from the raw text; a
    // date that reads but fails the rule is logged formatted.
    if (!data)
        return Recusada(DataComBarras(campo), mensagem);
    if (!DataAceita(*data, hoje, mensagem))
        return Recusada(FormataData(*data), mensagem);
    destino = *data;
    return std::nullopt;
}

// ---- the checks of a line, in their order (the table below)

// 1: the payer exists.
Checagem Sacado(LeituraTitulo &t)
{
    // Kept untrimmed here, while the lookup uses the trimmed code; TituloLido trims it again
    // before storing.
    t.codSacado = t.c.codSacado;
    if (!t.q.sacadoExiste(t.codSacado.trimmed()))
        return Recusada(t.codSacado, QStringLiteral(" - Sacado não existe na base de dados "));
    return std::nullopt;
}

// 2: the seu número is given and new.
Checagem SeuNumero(LeituraTitulo &t)
{
    // A blank field is refused before the base is asked; the existence lookup uses the trimmed
    // value.
    t.numDoc = t.c.numDoc;
    if (EmBranco(t.numDoc))
        return Recusada(t.numDoc, QStringLiteral(" - Número Documento (Seu Número) deve ser preenchido"));
    if (t.q.seuNumeroExiste(t.numDoc.trimmed()))
        return Recusada(t.numDoc, QStringLiteral(" - Número Documento (Seu Número) já existe na base de dados"));
    return std::nullopt;
}

// 3: due date.
Checagem Vencimento(LeituraTitulo &t)
{
    const QString campo = t.c.dtVcto;
    if (auto r = DataDoTitulo(campo, registro::DataDDMMAAAA(campo), t.q.hoje,
                              QStringLiteral(" - Data de Vencimento não é uma Data válida"), t.vcto))
        return r;
    // This runs after the system's own date rule, so a date that rule takes, such as 15/06/1979,
    // is still refused here.
    if (t.vcto.year() < 1980)
        return Recusada(FormataData(t.vcto), QStringLiteral(" - Data de Vencimento deve ser maior que 1980"));
    return std::nullopt;
}

// 4: document date.
Checagem Documento(LeituraTitulo &t)
{
    const QString campo = t.c.dtDoc;
    if (auto r = DataDoTitulo(campo, registro::DataDDMMAAAA(campo), t.q.hoje,
                              QStringLiteral(" - Data do Documento não é uma data válida"), t.doc))
        return r;
    // A document date equal to today passes; only a later one is refused.
    if (t.doc > t.q.hoje)
        return Recusada(FormataData(t.doc),
                        QStringLiteral(" - Data do Documento deve ser menor ou igual a data do Sistema"));
    return std::nullopt;
}

// 5, 6: species and aceite.
Checagem EspecieEAceite(LeituraTitulo &t)
{
    t.especie = t.c.especie;
    // The species must match a code exactly, with no trimming or case folding.
    if (!t.q.especieExiste(t.especie))
        return Recusada(t.especie, QStringLiteral(" - Espécie do Documento não existe na tabela de Espécies"));
    t.aceite = t.c.aceite;
    // Exact and case-sensitive: "s", " S" or a blank are all refused.
    if (t.aceite != u"S" && t.aceite != u"N")
        return Recusada(t.aceite, QStringLiteral(" - Aceite deve ser 'S'(sim) ou 'N'(não)"));
    return std::nullopt;
}

// 7: processing date, today when blank.
Checagem Processamento(LeituraTitulo &t)
{
    const QString campo = t.c.dtProc;
    // A blank field becomes today, yet the comparison below still applies. Example: document 10/03
    // and today 12/03 give a processing date of 12/03, which is after 10/03, so the line is
    // refused.
    const std::optional<QDate> data = EmBranco(campo) ? std::optional<QDate>(t.q.hoje) : registro::DataDDMMAAAA(campo);
    if (auto r = DataDoTitulo(campo, data, t.q.hoje, QStringLiteral(" - Data de Processamento não é uma data válida"),
                              t.proc))
        return r;
    if (t.proc > t.doc)
        return Recusada(FormataData(t.proc),
                        QStringLiteral(" - Data de Processamento deve ser menor ou igual a Data do Documento"));
    return std::nullopt;
}

// 8: nosso número, "0" when none.
Checagem NossoNumero(LeituraTitulo &t)
{
    const QString campo = t.c.nossoNum;
    // A blank or zero number skips the stored-form and in-use checks and keeps "0".
    if (EmBranco(campo) || LeituraSimples(campo) == 0)
        return std::nullopt;
    // The number is compared and stored in the form NossoNumeroAConsultar returns; no value or an
    // empty one is refused as the wrong type.
    const std::optional<QString> armazenado = titulos::NossoNumeroAConsultar(campo);
    if (!armazenado || armazenado->isEmpty())
        return Recusada(campo, kTipoInvalido);
    if (t.q.nossoNumeroEmUso(*armazenado))
        return Recusada(campo, QStringLiteral(" - Nosso número já se encontra na tabela para este cedente."));
    t.nosso = *armazenado;
    return std::nullopt;
}

// 9: delivery against the printed flag.
Checagem Entrega(LeituraTitulo &t)
{
    const QString campo = t.c.tpFEnt;
    if (!SoAlgarismos(campo))
        return Recusada(campo, kTipoInvalido);
    t.entrega = campo.toInt();
    // The flag is read trimmed and upper-cased here, so "s" counts as "S". A flag that is neither
    // S nor N skips both delivery rules and is refused later by BloquetoEImpresso.
    t.impresso = t.c.flagImp.trimmed().toUpper();
    if (t.impresso == u"S" && (t.entrega < 1 || t.entrega > 3))
        return Recusada(QString::number(t.entrega), QStringLiteral(" - Forma de Entrega deve ser 1, 2 ou 3"));
    if (t.impresso == u"N" && t.entrega != 0)
        return Recusada(QString::number(t.entrega), QStringLiteral(" - Forma de Entrega deve ser 0."));
    return std::nullopt;
}

// 10, 11: title value and carteira.
Checagem ValorECarteira(LeituraTitulo &t)
{
    const QString campo = t.c.valDoc;
    // The sign is checked before the parse, so a field read as negative gets its own message
    // instead of the type message.
    if (LeituraSimples(campo) < 0)
        return Recusada(campo, QStringLiteral(" - Campo deve ser maior ou igual a ZERO"));
    if (auto r = Le(ValorDoCampo(campo), t.valor))
        return r;
    const QString cart = t.c.cart;
    t.carteira = LeituraSimples(cart);
    // In TituloLido, 1 becomes SemRegistro and 2 becomes Registrada.
    if (t.carteira != 1 && t.carteira != 2)
        return Recusada(cart, QStringLiteral(" - Tipo de carteira deve ser 1 ou 2"));
    return std::nullopt;
}

// An amount and its date (the first discount, the fine): the amount not
// negative and not above the title's, the date a valid one on its side of the
// due date; each refused with its own text.
struct ValorDatado {
    QString campoValor, campoData;
    bool soComValor;     // the amount's checks only for a title with a value
    bool ateOVencimento; // the date on or before the due date (else on or after it)
    QString negativo, acimaDoTitulo, dataInvalida, ladoDoVencimento;
};

Checagem ConfereValorDatado(const LeituraTitulo &t, const ValorDatado &v, Centavos &valor, QDate &data)
{
    // With soComValor and a title value that is not positive, the sign and ceiling checks are
    // skipped. The amount must still parse and the date must still be valid. For the fine, confere
    // is always true.
    const bool confere = !v.soComValor || t.valor.positivo();
    if (confere && LeituraSimples(v.campoValor) < 0)
        return Recusada(v.campoValor, v.negativo);
    if (auto r = Le(ValorDoCampo(v.campoValor), valor))
        return r;
    if (confere && valor > t.valor)
        return Recusada(v.campoValor, v.acimaDoTitulo);
    // The date is read and checked even when the amount is zero, so an unreadable date refuses the
    // line anyway.
    if (auto r = Le(DataDoCampo(v.campoData), data))
        return r;
    if (!DataAceita(data, t.q.hoje, v.dataInvalida))
        return Recusada(FormataData(data), v.dataInvalida);
    // A date equal to the due date passes on both sides; only the strictly wrong side is refused.
    if (v.ateOVencimento ? data > t.vcto : data < t.vcto)
        return Recusada(FormataData(data), v.ladoDoVencimento);
    return std::nullopt;
}

// 12, 13: first discount and its date.
Checagem PrimeiroDesconto(LeituraTitulo &t)
{
    return ConfereValorDatado(t,
                              {t.c.valDesc, t.c.dtDesc, true, true,
                               QStringLiteral(" - Valor de Desconto deve ser maior ou igual a ZERO"),
                               QStringLiteral(" - Valor de Desconto não pode ser superior ao valor do Título"),
                               QStringLiteral(" - Data de Desconto 1 não é uma data válida"),
                               QStringLiteral(" - Data de Desconto 1 deve ser menor ou igual a Data de Vencimento")},
                              t.descontos[0], t.datas[0]);
}

// 14: the second and third discounts, only after a first one.
Checagem OutrosDescontos(LeituraTitulo &t)
{
    // Without a title value or a first discount, discounts 2 and 3 are not even parsed, and stay
    // as constructed.
    if (!t.valor.positivo() || !t.descontos[0].positivo())
        return std::nullopt;
    const QString desc2 = t.c.valDesc2, desc3 = t.c.valDesc3;
    if (auto r = Le(ValorDoCampo(desc2), t.descontos[1]))
        return r;
    if (auto r = Le(ValorDoCampo(desc3), t.descontos[2]))
        return r;
    // The discounts must strictly decrease. Example: desc1 10,00 with desc2 10,00 is refused.
    // Also, desc2 zero with desc3 1,00 is refused, because 1,00 is not below 0.
    if (!t.descontos[1].zero() && t.descontos[1] >= t.descontos[0])
        return Recusada(desc2, QStringLiteral(" - Valor de Desconto 2 deve ser menor que o desconto 1"));
    if (!t.descontos[2].zero() && t.descontos[2] >= t.descontos[1])
        return Recusada(desc3, QStringLiteral(" - Valor de Desconto 3 deve ser menor que o desconto 2"));
    // Slot 0 is empty because the first discount's date was read by PrimeiroDesconto and sits in
    // datas[0]. Each later date must fall strictly after the previous one; for i=1 the message
    // reads "Data de Desconto 2 ... Data de Desconto 1".
    const std::array<QString, 3> campos{QString(), t.c.dtDesc2, t.c.dtDesc3};
    for (size_t i = 1; i < 3; ++i) {
        if (!t.descontos[i].positivo())
            continue;
        if (auto r = Le(DataDoCampo(campos[i]), t.datas[i]))
            return r;
        if (t.datas[i] <= t.datas[i - 1])
            return Recusada(
                DataComBarras(campos[i]),
                QStringLiteral(" - Data de Desconto %1 deve ser maior que a Data de Desconto %2").arg(i + 1).arg(i));
    }
    return std::nullopt;
}

// 15, 16: fine and its date.
Checagem Multa(LeituraTitulo &t)
{
    return ConfereValorDatado(t,
                              {t.c.valMulta, t.c.dtMulta, false, false,
                               QStringLiteral(" - Valor de multa deve ser maior ou igual a ZERO"),
                               QStringLiteral(" - Valor de multa não pode ser superior ao valor do Título"),
                               QStringLiteral(" - Data de Multa não é uma data válida"),
                               QStringLiteral(" - Data de Multa deve ser Igual ou Superior a Data de Vencimento")},
                              t.multa, t.dtMulta);
}

// 17, 18: interest and abatement, below the title value.
Checagem JurosEAbatimento(LeituraTitulo &t)
{
    const QString juros = t.c.valJuros, abat = t.c.valAbat;
    // The sign and ceiling checks apply only to a title with a positive value, but the amount must
    // always parse.
    if (t.valor.positivo() && LeituraSimples(juros) < 0)
        return Recusada(juros, QStringLiteral(" - Valor dos Juros deve ser maior ou igual a ZERO"));
    if (auto r = Le(ValorDoCampo(juros), t.juros))
        return r;
    // Strictly below the value: interest equal to the title's value is refused, as is an abatement
    // equal to it below.
    if (t.valor.positivo() && t.juros >= t.valor)
        return Recusada(juros, QStringLiteral(" - Valor dos Juros deve ser inferior ao valor do Título"));
    if (t.valor.positivo() && LeituraSimples(abat) < 0)
        return Recusada(abat, QStringLiteral(" - Valor do Abatimento deve ser maior ou igual a ZERO"));
    if (auto r = Le(ValorDoCampo(abat), t.abatimento))
        return r;
    if (t.valor.positivo() && t.abatimento >= t.valor)
        return Recusada(abat, QStringLiteral(" - Valor do Abatimento deve ser inferior ao valor do Título"));
    return std::nullopt;
}

// 19: days of the devolução.
Checagem Prazo(LeituraTitulo &t)
{
    // The number read is what gets logged, not the raw field; for example, "95" is logged as "95".
    t.dias = LeituraSimples(t.c.pzProtDev);
    if (t.dias < 2 || t.dias > 90)
        return Recusada(QString::number(t.dias),
                        QStringLiteral(" - Prazo para Devolução deve ser valor entre 2 e 90 "));
    return std::nullopt;
}

// 20, 21: messages and guarantor.
Checagem MensagensEAvalista(LeituraTitulo &t)
{
    // The de-para table substitutes text in the messages and the guarantor name before they are
    // stored. Whether a guarantor is present is judged after the substitution.
    const auto sub = [&t](const QString &texto) { return t.depara.aplica(texto); };
    t.mensRec = {sub(t.c.mensRec1), sub(t.c.mensRec2), sub(t.c.mensRec3), sub(t.c.mensRec4)};
    t.mensFicha = {sub(t.c.ficComp1), sub(t.c.ficComp2)};
    t.avalista = sub(t.c.nomeAval);
    if (EmBranco(t.avalista))
        return std::nullopt;
    const QString tpAval = t.c.tpAval;
    const QString tp = tpAval.toUpper();
    // Upper-casing lets 'f' and 'j' pass; the raw field is what gets logged.
    if (tp != u"F" && tp != u"J")
        return Recusada(tpAval, QStringLiteral(" - Tipo de Inscrição do avalista deve ser 'F' ou 'f' e 'J' ou 'j'"));
    // Its digits, whatever punctuation the file wrote ("529.982.247-25").
    const NumeroDoArquivo lido = LeNumeroDoArquivo(t.c.cpfCnpjAval, 14, Pontuacao::Documento);
    // A number that is none (punctuation alone, a letter) is never stored as no number.
    if (lido.motivo)
        return Recusada(t.c.cpfCnpjAval, QStringLiteral(" - CPF/CNPJ do Avalista ") + *lido.motivo);
    const QString cpfCampo = lido.valor.trimmed();
    // A blank number is stored as fourteen zeros, with the guarantor's type still recorded.
    QString numero = QStringLiteral("00000000000000");
    if (!cpfCampo.isEmpty()) {
        if (tp == u"F") {
            // An 11-digit CPF, also when the column is zero-filled to 14.
            numero =
                cpfCampo.size() > 11 && SoZeros(cpfCampo.left(cpfCampo.size() - 11)) ? cpfCampo.right(11) : cpfCampo;
            if (!ValidaCPF(numero))
                return Recusada(numero, QStringLiteral(" - Dígito do CPF do Avalista"));
        } else {
            // The CNPJ is left-padded with zeros to 14 digits before its check digits are tested.
            numero = cpfCampo.rightJustified(14, u'0');
            if (!ValidaCNPJ(numero))
                return Recusada(numero, QStringLiteral(" - Dígito do CNPJ do Avalista"));
        }
    }
    t.inscricaoAvalista = std::make_pair(tp == u"F", numero);
    return std::nullopt;
}

// 22, 23: single or carnê, printed.
Checagem BloquetoEImpresso(LeituraTitulo &t)
{
    const QString campo = t.c.tpBloq;
    const QString bloq = campo.trimmed().toUpper();
    if (bloq != u"U" && bloq != u"C")
        return Recusada(campo, QStringLiteral(" - Tipo de bloqueto deve conter 'U'(bloqueto único) ou  'C'(carnê)"));
    t.carne = bloq == u"C";
    // A negative count becomes 0. The range applies only to a carnê; a single bloqueto keeps
    // whatever count was read.
    t.parcelas = qMax<qint64>(0, LeituraSimples(t.c.totParc));
    if (t.carne && (t.parcelas < 2 || t.parcelas > 999))
        return Recusada(campo, QStringLiteral(" - Tipo de bloqueto 'C'(carnê) deve ser entre 2 e 999"));
    // impresso was set by Entrega, which comes earlier in the table, so the flag is already
    // trimmed and upper-cased here.
    if (t.impresso != u"S" && t.impresso != u"N")
        return Recusada(t.c.flagImp, QStringLiteral(" - Informação se Título impresso deve ser 'S' ou 'N'"));
    return std::nullopt;
}

// The checks of a line, in their order: the first that refuses names the line's log text.
constexpr std::array<Checagem (*)(LeituraTitulo &), 16> kChecagens{
    &Sacado,           &SeuNumero, &Vencimento,         &Documento,         &EspecieEAceite,  &Processamento,
    &NossoNumero,      &Entrega,   &ValorECarteira,     &PrimeiroDesconto,  &OutrosDescontos, &Multa,
    &JurosEAbatimento, &Prazo,     &MensagensEAvalista, &BloquetoEImpresso,
};

// The title of a line every check accepted.
titulos::Titulo TituloLido(const LeituraTitulo &t, SeqCedente seq)
{
    // The accepted values are gathered into a FichaTitulo, and MontaTitulo builds the title from
    // it. The remittance and printing flags are then set over what it built.
    titulos::FichaTitulo f;
    f.mensRec = {t.mensRec[0], t.mensRec[1], t.mensRec[2], t.mensRec[3]};
    f.mensFicha = {t.mensFicha[0], t.mensFicha[1]};
    f.avalista = t.avalista;
    f.modo = t.carne ? titulos::ModoEntrada::Carne : titulos::ModoEntrada::Individual;
    f.numDoc = t.numDoc.trimmed();
    f.nossoNumero = t.nosso;
    f.dataDoc = DataDigitada::de(t.doc);
    f.dataProc = DataDigitada::de(t.proc);
    f.vencimento = DataDigitada::de(t.vcto);
    f.especie = t.especie;
    f.aceite = t.aceite == u"S";
    f.modalidade = t.carteira == 1 ? titulos::Modalidade::SemRegistro : titulos::Modalidade::Registrada;
    f.entrega = t.entrega;
    f.dias = t.dias;
    // Every imported title gets model 2.
    f.modelo = 2;
    f.valorDoc = t.valor;
    for (size_t i = 0; i < 3; ++i) {
        f.valorDesc[i] = t.descontos[i];
        // The dates of skipped discounts go in as the null QDate they were built with.
        f.dataDesc[i] = DataDigitada::de(t.datas[i]);
    }
    f.valorMulta = t.multa;
    f.dataMulta = DataDigitada::de(t.dtMulta);
    f.juros = t.juros;
    f.abatimento = t.abatimento;
    f.nParc = int(t.parcelas);

    titulos::Titulo titulo = titulos::MontaTitulo(f, seq, t.codSacado.trimmed(), f.numDoc, t.inscricaoAvalista);
    // A title marked as printed is printed and open at once: no remittance collects it.
    titulo.flagImp = t.impresso == u"S";
    titulo.flagRet = titulo.flagImp;
    titulo.flagRem = false;
    // An imported title belongs to no remittance, so its remittance number is all zeros.
    titulo.numRem = QStringLiteral("000000");
    return titulo;
}

} // namespace

JulgamentoTitulo JulgaTitulo(const CamposTitulo &linha, bool emBranco, SeqCedente seq, const ConsultasTitulo &consultas,
                             const TabelaDePara &depara)
{
    // A blank line is refused without any check, with no value and only its message.
    if (emBranco)
        return {std::nullopt, QString(), QStringLiteral(" - Linha em branco")};
    LeituraTitulo t(linha, consultas, depara);
    // The first check that refuses ends the line, so later fields are not read at all.
    for (const auto checagem : kChecagens)
        if (const Checagem r = checagem(t))
            return {std::nullopt, r->valor, r->mensagem};
    // An accepted line carries no value or message.
    return {TituloLido(t, seq), QString(), QString()};
}

DesfechoTexto ImportaTitulos(SeqCedente seq, const QString &caminho, const QList<int> &inicios,
                             const ProgressoTexto &progresso)
{
    const ArquivoTitulosTexto arquivo(inicios);
    // A refused start column ends the run before any table is loaded or the log folder is created.
    if (!arquivo.layout())
        return RecusaInicios(arquivo.recusa());
    const TabelaDePara depara = TabelaDePara::carrega();
    QSet<QString> especies;
    // The species codes are read once into a set, and every line is checked against it.
    for (const dados::Codigo &e : dados::Especies())
        especies.insert(e.codigo);
    sacados::LeituraSacados leitura;
    titulos::RepositorioTitulos repositorio;
    ConsultasTitulo consultas;
    consultas.hoje = Hoje();
    // The cedente's payers, read once; a payer added meanwhile by another
    // workstation is looked up in the base.
    QSet<QString> sacadosDoCedente;
    // The cedente's payer codes are trimmed into a set. A code not in the set falls back to one
    // base read per lookup.
    for (const sacados::LinhaSacado &s : sacados::ConsultaSacados(seq, {}))
        sacadosDoCedente.insert(s.codigo.trimmed());
    // The closures capture locals by reference, and they are used only inside the Importa call
    // below, while those locals still live.
    consultas.sacadoExiste = [&](const QString &codigo) {
        return sacadosDoCedente.contains(codigo) || leitura.le(seq, codigo).has_value();
    };
    consultas.seuNumeroExiste = [&](const QString &numero) { return repositorio.existe(seq, numero); };
    consultas.especieExiste = [&](const QString &especie) { return especies.contains(especie); };
    consultas.nossoNumeroEmUso = [&](const QString &nosso) { return repositorio.nossoNumeroEmUso(seq, nosso); };

    // The log folder is created up front, so the log path built below lies in a folder that
    // exists.
    QDir().mkpath(CaminhoPrograma(QStringLiteral("Seguranc")));
    Importacao imp;
    imp.formato = &ArquivoTitulosTexto::formato();
    imp.layout = arquivo.layout();
    imp.caminho = caminho;
    imp.caminhoLog = CaminhoLogImportacaoTitulos(consultas.hoje);
    imp.itens = QStringLiteral("títulos");
    imp.trata = [&](const LinhaImportada &linha, QStringList &log) {
        // Each line is judged on its own against the shared lookups; an accepted title is inserted
        // with all columns.
        const JulgamentoTitulo j = JulgaTitulo(arquivo.le(linha.registro), linha.emBranco, seq, consultas, depara);
        if (!j.titulo) {
            // The log line joins prefix, value and message, for example "Linha 07: " followed by
            // the raw field and the message.
            log << PrefixoLinha(linha.numero) + j.valor + j.mensagem;
            return Destino::Rejeitada;
        }
        repositorio.insere(*j.titulo, titulos::Colunas::Todas);
        return Destino::Gravada;
    };
    // Captures imp by reference, so the summary names the same log path the run wrote.
    imp.resumo = [&imp](const ImportacaoTextoFeita &r) { return ResumoImportacaoTitulos(r, imp.caminhoLog); };
    return Importa(imp, progresso);
}

// Uses the included and refused counts of the run, and shows the log path with the platform's
// native separators.
QString ResumoImportacaoTitulos(const ImportacaoTextoFeita &r, const QString &caminhoLog)
{
    return QStringLiteral("     Conversão de arquivo de títulos finalizada com sucesso.    \n"
                          "=================================================\n"
                          "             Foram incluídos %1 títulos no sistema\n"
                          "             Foram rejeitados %2 títulos\n"
                          "\n"
                          "   Verifique o arquivo %3 para detalhamento")
        .arg(r.incluidos)
        .arg(r.rejeitados)
        .arg(QDir::toNativeSeparators(caminhoLog));
}

} // namespace praxo::troca
