/*
 * Fills the fields of each kind of detail record in the remittance (segments P, Q, R and S of a
 * title, its Y records, the payer-bank records and the Y-08 requests) from rows the caller has
 * already gathered. Each Monta function takes a registro::Montador and writes into it with chained
 * poe calls, using the field references of one layout from RegistrosRemessa. PedeSegmentoR and
 * PedeSegmentoS decide whether those segments are built at all. Model Y records go through
 * MontaRegistroY, which hands every column value to PoeValorGuardado. The helpers in the anonymous
 * namespace turn stored text into what a numeric field takes.
 */
#include "remessa/MontagemRemessa.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Base.h"
#include "dados/TabelasCodigo.h"

#include <algorithm>
#include <cmath>

namespace praxo::remessa {

namespace {

// An invalid date gives an empty text. A valid one gives ten characters ("05.03.2024"), the width
// of the Y-08 date fields in the A kind.
QString dataComPontos(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// What a number field of a Y record receives from a stored text (a model
// row's column, a phone): without its outer blanks and, when it is all digits,
// without the zeros in front, which the field fills again ("0081" → "81"). Any
// other text goes as it stands, so that the field refuses it naming itself and
// the run names the title ("8A" is no number: neither 8 nor zeros are sent).
QString numeroGuardado(const QString &t)
{
    const QString s = t.trimmed();
    if (!SoAlgarismos(s))
        return s;
    qsizetype zeros = 0;
    // The test zeros + 1 < size stops before the last character, so "000" becomes "0" and never an
    // empty text; "0081" stops at the "8" and yields "81".
    while (zeros + 1 < s.size() && s.at(zeros) == u'0')
        ++zeros;
    return s.mid(zeros);
}

// Whether a stored amount or percentage is a number (Null and blanks are
// none, read as zero): a text that is not goes to its field as it stands, and
// the field refuses it as no number.
bool ehNumero(const QVariant &v)
{
    // Blank counts as a number, so the amount and percentage readers get it and read it as zero
    // instead of sending an empty text.
    if (v.isNull() || dados::texto(v).trimmed().isEmpty())
        return true;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that QVariant cannot read as a double, or that reads as infinity or NaN, returns false
    // and goes to its field unconverted.
    return ok && std::isfinite(d);
}

// The payer's CPF/CNPJ, name and address, as the title's segment Q and the
// payer-bank record carry them.
Montador &poeSacado(Montador &m, const layouts::SacadoQ &l, const SacadoRemessa &s)
{
    const QString cpf = s.cpfcnpj.trimmed();
    // A blank CPF/CNPJ or CEP is sent as "0" so that its numeric field gets a digit. Other values
    // are only trimmed and are not stripped of punctuation here.
    return m.poe(l.CPFCNPJ, cpf.isEmpty() ? QStringLiteral("0") : cpf)
        .poe(l.Nome, s.nome)
        .poe(l.Endereco, s.endereco)
        .poe(l.Bairro, s.bairro)
        .poe(l.CEP, s.cep.trimmed().isEmpty() ? QStringLiteral("0") : s.cep.trimmed())
        .poe(l.Cidade, s.cidade)
        .poe(l.UF, s.uf);
}

} // namespace

QString NossoNumero17(const titulos::Titulo &t, const QString &nosso, int emissor)
{
    // Only a number of exactly fifteen zeros maps to seventeen zeros, with neither the portfolio
    // digit nor the issuer digit. Any other text, of any length, gets the two digits in front.
    if (nosso.size() == 15 && std::all_of(nosso.begin(), nosso.end(), [](QChar c) { return c == u'0'; }))
        return QString(17, u'0');
    // The issuer is one digit (the run refuses any other), and so is the portfolio's.
    QString r;
    r.reserve(2 + nosso.size());
    // Portfolio 1 gives "2" and any other value, or none, gives "1". The issuer digit is '0' +
    // emissor. For example, tpCart 1, emissor 4 and nosso "000000000012345" give
    // "24000000000012345".
    r.append(QChar(t.tpCart.value_or(0) == 1 ? u'2' : u'1')).append(QChar(char16_t(u'0' + emissor))).append(nosso);
    return r;
}

void MontaSegmentoP(Montador &m, const CedenteLote &c, const titulos::Titulo &t, const QString &nosso17)
{
    const auto &l = SegmentoP();
    const int carteira = t.tpCart.value_or(0);
    // Portfolios 0 (unset) and 2 both go out as portfolio 1 with cadastramento 1. Any other
    // portfolio goes as itself with cadastramento 2, so tpCart 1 writes Carteira 1 and
    // Cadastramento 2.
    const bool carteira2 = carteira == 0 || carteira == 2;
    const int entrega = t.tpFEnt.value_or(0);
    // "À vista" and "contra apresentação" are codes in place of the date; a
    // missing date is zeros.
    switch (t.opcVcto.value_or(0)) {
    case 2: m.poe(l.Vencimento, QStringLiteral("88888888")); break;
    case 3: m.poe(l.Vencimento, QStringLiteral("99999999")); break;
    // The default branch also covers an unset opcVcto and sends the due date itself.
    default: m.poe(l.Vencimento, t.dtVcto);
    }
    // The first discount applies only when both its amount is non-zero and its date is valid.
    // Otherwise the record gets code 0, an invalid date and zero cents.
    const bool temDesconto = !t.valorDesc[0].zero() && t.dtDesc[0].isValid();
    // Remittance code "31" forces emission "4" whatever the delivery. Otherwise delivery 0 gives
    // "2" and any other delivery gives "1".
    const QString emissao = t.codRem == QLatin1String("31") ? QStringLiteral("4")
                            : entrega == 0                  ? QStringLiteral("2")
                                                            : QStringLiteral("1");
    m.poe(l.Agencia, c.agencia)
        .poe(l.Cedente, c.codigo)
        .poe(l.NossoNumero, nosso17)
        .poe(l.Carteira, carteira2 ? 1 : carteira)
        .poe(l.Cadastramento, carteira2 ? 1 : 2)
        .poe(l.Emissao, emissao)
        .poe(l.Distribuicao, entrega)
        .poe(l.SeuNumero, t.seuNumero.left(11))
        .poe(l.Valor, t.valorDoc)
        .poe(l.Especie, t.especie)
        .poe(l.Aceite, t.aceite ? "A" : "N")
        .poe(l.DataDocumento, t.dtDoc)
        .poe(l.CodigoJuros, t.valorJuros.zero() ? 3 : 1)
        .poe(l.Juros, t.valorJuros)
        .poe(l.CodigoDesconto, temDesconto ? 1 : 0)
        .poe(l.DataDesconto, temDesconto ? t.dtDesc[0] : QDate())
        .poe(l.Desconto, temDesconto ? t.valorDesc[0] : Centavos())
        .poe(l.Abatimento, t.valorAbat)
        .poe(l.UsoEmpresa, t.seuNumero)
        .poe(l.CodigoProtesto, t.protesto ? 1 : 3)
        .poe(l.PrazoProtesto, t.protesto ? t.pzProtDev : 0)
        .poe(l.CodigoBaixa, t.protesto ? 2 : 1)
        .poe(l.PrazoBaixa, t.protesto ? 0 : t.pzProtDev);
}

void MontaSegmentoQ(Montador &m, const titulos::Titulo &t, const SacadoRemessa &s)
{
    // Spaces are removed before the test, so "000 000" becomes "000000", reads as 0 and counts as
    // no guarantor, just like a blank one.
    const QString aval = QString(t.cpfCnpjAval).remove(u' ');
    const bool semAvalista = aval.isEmpty() || (SoAlgarismos(aval) && aval.toLongLong() == 0);
    const auto &l = SegmentoQ();
    // Only a CPF/CNPJ that is exactly eleven zeros, untrimmed, gets inscription type 0. Every
    // other payer gets 1 or 2 from pessoaFisica.
    m.poe(l.TipoInscricao, s.cpfcnpj == QLatin1String("00000000000") ? 0 : (s.pessoaFisica ? 1 : 2));
    poeSacado(m, l, s)
        .poe(l.TipoAvalista, semAvalista ? 0 : (t.tpAval ? 1 : 2))
        .poe(l.CPFCNPJAvalista, semAvalista ? QStringLiteral("0") : aval)
        .poe(l.NomeAvalista, t.cpfCnpjAval.trimmed().isEmpty() ? QString() : t.nomeAval);
}

bool PedeSegmentoR(const titulos::Titulo &t)
{
    // Delivery 3 requires segment R because MontaSegmentoR writes the payer's e-mail only in that
    // case.
    return t.tpFEnt.value_or(0) == 3 || !t.valorMulta.zero() || !t.valorDesc[1].zero() || !t.valorDesc[2].zero() ||
           !t.fichaComp[0].trimmed().isEmpty() || !t.fichaComp[1].trimmed().isEmpty();
}

bool PedeSegmentoS(const titulos::Titulo &t)
{
    for (const QString &msg : t.mensRec)
        if (!msg.trimmed().isEmpty())
            return true;
    // No message, or only blank ones, means no segment S.
    return false;
}

void MontaSegmentoR(Montador &m, const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    const auto &l = SegmentoR();
    const auto grupo = [&m](const registro::Campo &codigo, const registro::Campo &data, const registro::Campo &valor,
                            Centavos quanto, const QDate &dia) {
        // Each dated group follows the rule of the first discount: an amount without a valid date,
        // or a date with a zero amount, sends code 0, an invalid date and zero cents.
        const bool aplica = !quanto.zero() && dia.isValid();
        m.poe(codigo, aplica ? 1 : 0).poe(data, aplica ? dia : QDate()).poe(valor, aplica ? quanto : Centavos());
    };
    grupo(l.CodigoDesconto2, l.DataDesconto2, l.Desconto2, t.valorDesc[1], t.dtDesc[1]);
    grupo(l.CodigoDesconto3, l.DataDesconto3, l.Desconto3, t.valorDesc[2], t.dtDesc[2]);
    grupo(l.CodigoMulta, l.DataMulta, l.Multa, t.valorMulta, t.dtMulta);
    m.poe(l.FicCompensacao1, t.fichaComp[0]).poe(l.FicCompensacao2, t.fichaComp[1]);
    // The e-mail requires both delivery 3 and a payer. Without a payer the Email field is left as
    // the record had it.
    if (t.tpFEnt.value_or(0) == 3 && tr.sacado)
        m.poe(l.Email, tr.sacado->email);
}

void MontaSegmentoS(Montador &m, const titulos::Titulo &t)
{
    const auto &l = SegmentoS();
    const registro::Campo *const campos[] = {&l.Mensagem1, &l.Mensagem2, &l.Mensagem3, &l.Mensagem4};
    // Reads mensRec[0] to mensRec[3] unconditionally, so the title must hold at least four
    // messages, blank or not.
    for (int i = 0; i < 4; ++i)
        m.poe(*campos[i], t.mensRec[i]);
}

void MontaParcela(Montador &m, const QString &parcela, const titulos::Titulo &t)
{
    const auto &l = YParcela();
    // The Y code "30" and sub-record "1" are fixed here. TotalParcelas comes from the title, while
    // the instalment number comes from the caller.
    m.poe(l.CodigoY, "30").poe(l.SubRegistro, "1").poe(l.Parcela, parcela).poe(l.TotalParcelas, t.totParcelas);
}

void PoeValorGuardado(Montador &m, const registro::Campo &campo, modelos::Conversao conversao, const QVariant &valor)
{
    using modelos::Conversao;
    // NomeSacado, CodigoSacado and CPFCNPJSacado are no-ops here. MontaRegistroY handles them from
    // the payer before it reaches this function.
    switch (conversao) {
    case Conversao::Texto: m.poe(campo, dados::texto(valor)); break;
    case Conversao::TextoAparado: m.poe(campo, dados::texto(valor).trimmed()); break;
    case Conversao::Numero: m.poe(campo, numeroGuardado(dados::texto(valor))); break;
    // The zeros in front are no digits of the number: dropped before it is cut.
    case Conversao::NumeroCortado10: m.poe(campo, numeroGuardado(dados::texto(valor)).left(10)); break;
    case Conversao::Centavos:
        // A readable or blank value becomes cents. Any other text is sent as it is, so the numeric
        // field refuses it.
        if (ehNumero(valor))
            m.poe(campo, dados::centavosSemFaixa(valor));
        else
            m.poe(campo, dados::texto(valor));
        break;
    // Hundredths of a percent.
    case Conversao::Percentual:
        if (ehNumero(valor))
            m.poe(campo, dados::percentualSemFaixa(valor).centesimos());
        else
            m.poe(campo, dados::texto(valor));
        break;
    case Conversao::Data: m.poe(campo, dados::data(valor)); break;
    case Conversao::NomeSacado:
    case Conversao::CodigoSacado:
    case Conversao::CPFCNPJSacado: break; // the payer's, not a column's
    }
}

void MontaRegistroY(Montador &m, const RegistroYModelo &y, const QVariantList &linha, const TituloRemessa &tr,
                    const QString &codigoY)
{
    const titulos::Titulo &t = tr.titulo;
    const layouts::RegistroY &l = *y.layout;
    // With codigoDaLinha the Y code is read from column 0 of the model row, and the codigoY
    // argument is ignored.
    m.poe(l.CodigoY, y.declaracao->codigoDaLinha ? dados::texto(linha.at(0)) : codigoY)
        .poe(l.SubRegistro, y.declaracao->subRegistro);
    using modelos::Conversao;
    // Fields are filled in the model's order. Each c.coluna must be a valid index into linha,
    // because QVariantList::at does not check it in release builds.
    for (const CampoYModelo &c : y.campos) {
        const registro::Campo &campo = *c.campo;
        switch (c.conversao) {
        case Conversao::NomeSacado: m.poe(campo, tr.sacado ? tr.sacado->nome : QString()); break;
        case Conversao::CodigoSacado: m.poe(campo, t.codSacado); break;
        case Conversao::CPFCNPJSacado: {
            const QString cpf = tr.sacado ? QString(tr.sacado->cpfcnpj).remove(u' ') : QString();
            // Spaces are dropped, the text is padded with zeros to 14 characters and the last 14
            // are kept. "12345678901" gives "00012345678901", and "012345678000190" loses its
            // leading zero. Without a payer the field gets fourteen zeros.
            m.poe(campo, cpf.rightJustified(14, u'0').right(14));
            break;
        }
        default: PoeValorGuardado(m, campo, c.conversao, linha.at(c.coluna));
        }
    }
}

const QStringList &ColunasProdutoY()
{
    // MontaProdutos reads each product row by position, so this order (quantity, description, unit
    // price, total) must match the row's values.
    static const QStringList c = {QStringLiteral("QtdeProduto"), QStringLiteral("DircrimacaoProd"),
                                  QStringLiteral("PrUnitario"), QStringLiteral("PrTotal")};
    return c;
}

const QStringList &ColunasBeneficiarioY()
{
    // MontaBeneficiarios reads column 0 as the name and column 1 as the percentage, matching this
    // order.
    static const QStringList c = {QStringLiteral("NomeBenef"), QStringLiteral("Percentual")};
    return c;
}

void MontaProdutos(Montador &m, const QString &codigoY, const QList<QVariantList> &produtos, qsizetype primeiro)
{
    using modelos::Conversao;
    const auto &l = YProdutos();
    m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "2");
    // At most two products go into one record: with three products, primeiro 0 fills both halves
    // and primeiro 2 fills only the first. Past the list's end, the second half is left untouched.
    for (int lado = 0; lado < 2 && primeiro + lado < produtos.size(); ++lado) {
        const QVariantList &p = produtos[primeiro + lado];
        const auto &campos = l.produto[lado];
        PoeValorGuardado(m, campos.Quantidade, Conversao::Numero, p.at(0));
        PoeValorGuardado(m, campos.Descricao, Conversao::Texto, p.at(1));
        PoeValorGuardado(m, campos.Unitario, Conversao::Centavos, p.at(2));
        PoeValorGuardado(m, campos.Total, Conversao::Centavos, p.at(3));
    }
}

void MontaCarencias(Montador &m, const QString &codigoY, const QStringList &carencias)
{
    const auto &l = YCarencia();
    m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "2");
    // Waiting periods beyond the fourth are ignored, because the layout holds four fields.
    for (qsizetype i = 0; i < carencias.size() && i < 4; ++i)
        m.poe(*l.carencia[i], carencias[i]);
}

void MontaBeneficiarios(Montador &m, const QString &codigoY, const QList<QVariantList> &beneficiarios)
{
    using modelos::Conversao;
    const auto &l = YBeneficiario();
    m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "3");
    // Rows beyond the fourth are ignored.
    for (qsizetype i = 0; i < beneficiarios.size() && i < 4; ++i) {
        PoeValorGuardado(m, l.beneficiario[i].Nome, Conversao::Texto, beneficiarios[i].at(0));
        PoeValorGuardado(m, l.beneficiario[i].Percentual, Conversao::Percentual, beneficiarios[i].at(1));
    }
}

void MontaGenerico(Montador &m, const QString &codigoY, const CedenteLote &c, const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    const auto &l = YModeloGenerico();
    // Phones pass through numeroGuardado, which drops leading zeros. Without a payer the payer's
    // phone is sent as an empty text.
    const QString fone = tr.sacado ? numeroGuardado(tr.sacado->fone) : QString();
    m.poe(l.CodigoY, codigoY)
        .poe(l.SubRegistro, "1")
        .poe(l.DDD, numeroGuardado(c.ddd))
        .poe(l.Fone, numeroGuardado(c.fone))
        .poe(l.FoneSacado, fone)
        .poe(l.SeuNumero, t.seuNumero.left(15))
        .poe(l.Especie, (t.especie + dados::DescricaoEspecie(t.especie).left(8)).left(10));
}

void MontaInclusaoBanco(Montador &m, const BancoSacadosRemessa &b)
{
    const auto &l = InclusaoBanco();
    m.poe(l.BancoSacados, b.codigo).poe(l.DescricaoBanco, b.descricao);
}

void MontaMembro(Montador &m, const MembroRemessa &mb, const SacadoRemessa &s, const QString &descricaoBanco)
{
    const auto &l = MembroBanco();
    // Unlike segment Q, there is no type 0 here: every member is 1 or 2 by pessoaFisica.
    m.poe(l.TipoInscricao, s.pessoaFisica ? 1 : 2);
    poeSacado(m, l, s)
        .poe(l.BancoSacados, mb.banco)
        .poe(l.DescricaoBanco, descricaoBanco)
        .poe(l.CodigoSacado, mb.codSacado)
        .poe(l.Valor, mb.valor);
}

const layouts::SolicitacaoY08 *LayoutSolicitacao(int tipo)
{
    // Kinds 2, 3, 5, 6, 7, 9 and 11 have a layout. Any other kind gets nullptr, and
    // MontaSolicitacao then writes nothing.
    switch (tipo) {
    case 2: return &Y08Retorno();
    case 3:
    case 11: return &Y08PreImpresso();
    case 5:
    case 9: return &Y08Extrato();
    case 6:
    case 7: return &Y08BancoSacados();
    }
    return nullptr;
}

void MontaSolicitacao(Montador &m, const SolicitacaoRemessa &s, const QString &cedente, bool registradoSemNumero,
                      const QDate &hoje, const std::optional<SolicitacaoBanco> &b)
{
    const int tipo = s.tipo;
    const auto &retorno = Y08Retorno();
    const auto &preImpresso = Y08PreImpresso();
    const auto &extrato = Y08Extrato();
    const auto &banco = Y08BancoSacados();
    const layouts::SolicitacaoY08 *layout = LayoutSolicitacao(tipo);
    if (!layout)
        return;
    const layouts::SolicitacaoY08 &l = *layout;
    // The indicator is "3" for the payer-bank kinds 6 and 7 and "2" for the rest.
    m.poe(l.Tipo, tipo).poe(l.Indicador, tipo == 6 || tipo == 7 ? "3" : "2").poe(l.Cedente, cedente);
    if (tipo == 6 || tipo == 7)
        m.poe(banco.BancoSacados, s.bancoSacados);
    if (tipo == 3 || tipo == 11)
        m.poe(l.Quantidade, s.quantidade);
    switch (tipo) {
    case 2: {
        // Only the first six characters count. "000123" reads as 123 and is sent with the date
        // "00.00.0000". "000000", or text that is not all digits, sends "0" with the initial date.
        const QString num = s.nossoNumero.left(6).trimmed();
        const bool temNumero = SoAlgarismos(num) && num.toLongLong() > 0;
        m.poe(retorno.NumeroRetorno, temNumero ? num : QStringLiteral("0"))
            .poe(retorno.DataMovimento, temNumero ? QStringLiteral("00.00.0000") : dataComPontos(s.dataInicial));
        break;
    }
    case 3:
    case 11: {
        const QString nosso = s.nossoNumero.trimmed();
        // A blank first number takes its modality from the caller's flag. Otherwise only a number
        // starting with '1' counts as registered.
        const bool registrado = nosso.isEmpty() ? registradoSemNumero : nosso.startsWith(u'1');
        m.poe(preImpresso.Modalidade, tipo == 3 ? 1 : 2)
            .poe(preImpresso.NossoNumero, nosso.isEmpty() ? QStringLiteral("0") : nosso)
            .poe(preImpresso.Registrado, registrado ? "S" : "N");
        break;
    }
    case 5:
    case 9:
        m.poe(extrato.DataPedido, dataComPontos(hoje))
            .poe(extrato.DataInicial, dataComPontos(s.dataInicial))
            .poe(extrato.DataFinal, dataComPontos(s.dataFinal));
        break;
    case 6:
    case 7: {
        // Without the bank's data the record stops after the frame, the kind, the indicator, the
        // cedente and the payer-bank code.
        if (!b)
            return;
        m.poe(banco.CodBanco, b->codBanco)
            .poe(banco.Registrado, b->registro ? "S" : "N")
            .poe(banco.Valor, b->valor)
            .poe(banco.Vencimento, dataComPontos(b->vencimento))
            .poe(banco.DiaVencimento, b->vencimento.isValid() ? b->vencimento.day() : 0)
            .poe(banco.Ajuste, b->ajuste)
            .poe(banco.DiaEmissao, b->diaEmissao)
            .poe(banco.Especie, b->especie)
            .poe(banco.Aceite, b->aceite ? "A" : "N")
            .poe(banco.Entrega, b->entrega)
            .poe(banco.Endosso, b->endosso ? "S" : "N")
            .poe(banco.Instrucao, b->devolver ? "N" : "S")
            .poe(banco.Prazo, b->prazo)
            .poe(banco.CodigoJuros, b->juros.zero() ? 3 : 1)
            .poe(banco.ValJuros, b->juros);
        // A table of the three discount triples, so that the loop writes percentage, amount and
        // term for discount i from b's arrays at index i.
        const struct {
            const registro::Campo *percentual, *valor, *prazo;
        } desconto[] = {{&banco.PercDesc1, &banco.ValDesc1, &banco.PrazoDesc1},
                        {&banco.PercDesc2, &banco.ValDesc2, &banco.PrazoDesc2},
                        {&banco.PercDesc3, &banco.ValDesc3, &banco.PrazoDesc3}};
        for (int i = 0; i < 3; ++i) {
            m.poe(*desconto[i].percentual, b->percDesconto[i])
                .poe(*desconto[i].valor, b->valDesconto[i])
                .poe(*desconto[i].prazo, b->prazoDesconto[i]);
        }
        m.poe(banco.PercMulta, b->percMulta).poe(banco.ValMulta, b->valMulta).poe(banco.PrazoMulta, b->prazoMulta);
        break;
    }
    }
}

} // namespace praxo::remessa
