/*
 * Builds the texts and codes of one boleto from a title, its payer, the cedente and the fixed
 * tables. LeCedenteImpressao and CarregaTabelasBoleto read the cedente and the tables, and
 * LeBaseImpressao joins the two, turning a thrown Erro into a failed result.
 * NossoNumeroDaImpressao picks the number to print with. MontaCampos then checks the nosso número,
 * the value, the cedente code and the species, builds the bar code and the linha digitável, and
 * fills the display fields and instruction lines. Each check that fails throws Erro through
 * recusa.
 */
#include "impressao/CamposBoleto.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/CodigoBarras.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Base.h"
#include "dados/TabelasCodigo.h"
#include "titulos/NossoNumero.h"

namespace praxo::impressao {

namespace {

constexpr double kArgumentoInvalido = 5;
// The largest amount whose cents fit the ten digits of the bar code's value field: 9999999999
// cents is 99.999.999,99.
constexpr Centavos kMaiorValor(9999999999LL); // ten digits of cents

// When CalculaModulo11 gives no digit, the text shows 0.
QString digito11(const QString &texto) { return QString::number(CalculaModulo11(texto).value_or(0)); }

// A text without the blanks that fill its field in the bank's cedente file.
QString semBrancosAoFim(QString texto)
{
    // Only trailing blanks go; leading ones stay, unlike trimmed().
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

[[noreturn]] void recusa(const titulos::Titulo &t, const QString &motivo)
{
    // The message names the title by its trimmed seu número, e.g. "Título 123: a espécie "XX" não
    // está cadastrada.".
    throw Erro(kArgumentoInvalido, QStringLiteral("Título %1: %2").arg(t.seuNumero.trimmed(), motivo));
}

// The instruction lines; `ficha` chooses the ficha's wording of the fine and the
// interest (seven blanks after "DE") over the receipt's (six).
Instrucoes instrucoes(const titulos::Titulo &t, bool jurosBancarios, bool ficha)
{
    Instrucoes i;
    // The loop stops at the first zero discount, so a third discount after a zero second is never
    // printed, and the unused entries stay empty.
    for (int n = 0; n < 3 && !t.valorDesc[n].zero(); ++n)
        i.desconto[n] = QStringLiteral("DESCONTO DE R$:") + Valor17(t.valorDesc[n]) + QStringLiteral(" ATE : ") +
                        FormataData(t.dtDesc[n]);
    const QString de = ficha ? QStringLiteral("DE       R$:") : QStringLiteral("DE      R$:");
    if (!t.valorMulta.zero())
        i.multa = QStringLiteral("MULTA    ") + de + Valor17(t.valorMulta) + QStringLiteral(" APOS : ") +
                  FormataData(t.dtMulta);
    // The cedente's bank-interest parameter replaces the title's daily amount even when that
    // amount is set; without it, only a positive amount gives a line.
    if (jurosBancarios)
        i.juros = QStringLiteral("COBRAR JUROS BANCÁRIOS");
    else if (t.valorJuros.positivo())
        i.juros = QStringLiteral("JUROS    ") + de + Valor17(t.valorJuros) + QStringLiteral(" AO DIA");
    if (!t.valorAbat.zero())
        i.abatimento = QStringLiteral("ABATIMENTO DE   R$:") + Valor17(t.valorAbat);
    // Any term other than 99 prints a line. For example, 5 days with protest gives "  PROTESTAR
    // APOS 5 DIAS DO VENCIMENTO".
    if (t.pzProtDev != 99)
        i.prazo = (t.protesto ? QStringLiteral("  PROTESTAR APOS ") : QStringLiteral("NÃO RECEBER APOS ")) +
                  QString::number(t.pzProtDev) + QStringLiteral(" DIAS DO VENCIMENTO");
    return i;
}

// The five instruction lines as a list: discounts present, the fine (or an empty
// line), the interest when there is one, the abatement (or an empty line), the
// protest or return when there is one.
QStringList linhasInstrucao(const Instrucoes &i)
{
    QStringList l;
    for (const QString &d : i.desconto)
        if (!d.isEmpty())
            l << d;
    // The fine and the abatement are appended even when empty, so they keep their place as blank
    // lines; interest and term appear only when present. With only interest set, the list is ["",
    // "JUROS ...", ""].
    l << i.multa;
    if (!i.juros.isEmpty())
        l << i.juros;
    l << i.abatimento;
    if (!i.prazo.isEmpty())
        l << i.prazo;
    return l;
}

} // namespace

CedenteImpressao LeCedenteImpressao(SeqCedente seqCedente)
{
    // A missing cedente and missing parameters both throw with the same code, so callers cannot
    // tell them apart by code alone.
    const std::optional<cedentes::Cedente> c = cedentes::LeCedente(seqCedente);
    if (!c)
        throw Erro(comum::EntradaAposFimDoArquivo,
                   QStringLiteral("O cedente %1 não está cadastrado.").arg(seqCedente.valor()));
    const std::optional<cedentes::ParametrosCedente> p = cedentes::LeParametros(seqCedente);
    if (!p)
        throw Erro(comum::EntradaAposFimDoArquivo, QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
    CedenteImpressao r;
    r.seq = seqCedente;
    // The cedente file's texts come filled with blanks to their widths: the boleto
    // joins address, district and city without those gaps.
    r.nomeFantasia = semBrancosAoFim(c->nomeFantasia);
    r.fisica = c->pessoaFisica;
    // Document, code and PV are trimmed on both sides; names and address only lose trailing
    // blanks.
    r.cpfCnpj = c->cpfCnpj.trimmed();
    r.codCedente = c->codigo.trimmed();
    r.codPV = c->pv.trimmed();
    r.endereco = semBrancosAoFim(c->endereco);
    r.bairro = semBrancosAoFim(c->bairro);
    r.cidade = semBrancosAoFim(c->cidade);
    // Absent optional fields become empty texts.
    r.uf = c->uf.value_or(QString());
    r.cep = c->cep.value_or(QString());
    r.fone = c->fone.value_or(QString());
    r.jurosBancarios = p->jurosBanco;
    return r;
}

int CarteiraPadrao(SeqCedente seqCedente)
{
    const std::optional<cedentes::ParametrosCedente> p = cedentes::LeParametros(seqCedente);
    // A missing parameter row, a missing modalidade or any value other than 1 or 2 gives 0.
    const int carteira = p ? p->modalidade.value_or(0) : 0;
    return carteira == 1 || carteira == 2 ? carteira : 0;
}

Desfecho<BaseImpressao> LeBaseImpressao(SeqCedente seqCedente)
{
    try {
        // The cedente is read before the tables, so when it throws, no table is loaded and the
        // Erro becomes the failed result; other exceptions pass through.
        return Desfecho<BaseImpressao>::feito({LeCedenteImpressao(seqCedente), CarregaTabelasBoleto()});
    } catch (const Erro &e) {
        return Desfecho<BaseImpressao>::falhou(e);
    }
}

TabelasBoleto CarregaTabelasBoleto()
{
    TabelasBoleto t;
    t.especies = dados::PorCodigo(dados::Especies());
    t.localPagamento = dados::LinhaLocalPagamento().value_or(QString());
    t.mensagens = dados::TodasMensagens();
    return t;
}

QString ListaDeLinhas(const QStringList &linhas)
{
    QString texto;
    // Every line, the last and empty ones included, is followed by '|': ["A", ""] gives "A||", and
    // an empty list gives "".
    for (const QString &l : linhas)
        texto += l + u'|';
    return texto;
}

QString DocumentoFormatado(bool fisica, const QString &numero)
{
    const QString n = numero.trimmed();
    // The length is checked after trimming, so an 11-digit number with a trailing blank still
    // formats as a CPF.
    if (n.size() != (fisica ? 11 : 14))
        return {};
    return FormataCPFCNPJ(n, fisica);
}

QString ValorAlinhado(Centavos valor, int largura)
{
    return FormataArroba(FormataValor(valor), QString(largura, u'@'));
}

QString NossoNumeroDaImpressao(const titulos::Titulo &titulo, bool reimpressao)
{
    // A stored number wins in both normal printing and reprint; only a first print of a title
    // without one draws a new number.
    if (titulo.temNossoNumero())
        return titulo.nossoNumero.trimmed();
    if (reimpressao)
        throw Erro(0, QStringLiteral("o título não tem nosso número, e a reimpressão não gera um número novo. "
                                     "Imprima-o sem marcar \"Reimpressão\"."));
    return titulos::ProximoNossoNumero(titulo.seqCedente);
}

CamposBoleto MontaCampos(const TituloImpressao &ti, const CedenteImpressao &ced, const TabelasBoleto &tabelas,
                         const QString &nossoNumero, const QDate &hoje)
{
    const titulos::Titulo &t = ti.titulo;
    const SacadoImpressao &s = ti.sacado;
    // A title without a carteira is handled as one without registration.
    const int carteira = t.tpCart.value_or(titulos::kSemRegistro);
    const int opcVcto = t.opcVcto.value_or(0);
    const QString especieTitulo = t.especie.trimmed();
    CamposBoleto c;
    const QString numero = nossoNumero.trimmed();
    // Nineteen characters is the old form: 18 digits checked here, then a 19th character printed
    // as it is. Any other length goes through the new form.
    const bool antigo = numero.size() == 19;
    QString numeroCodigo; // the digits the bar code carries
    if (antigo) {
        if (!SoAlgarismos(numero.left(18)))
            recusa(t, QStringLiteral("o nosso número \"%1\" não é válido.").arg(numero));
        numeroCodigo = numero.left(18);
        c.nossoNumero = numero;
    } else {
        QString digitos = numero;
        // Leading zeros are stripped only while the text is longer than 15, so
        // "000123456789012345" becomes "123456789012345", while "42" is later padded to
        // "000000000000042". Non-zero digits beyond 15 stay and are refused.
        while (digitos.size() > 15 && digitos.startsWith(u'0'))
            digitos.remove(0, 1);
        // This also refuses a nosso número that trims to nothing.
        if (digitos.isEmpty() || digitos.size() > 15 || !SoAlgarismos(digitos))
            recusa(t, QStringLiteral("o nosso número \"%1\" não é válido.").arg(numero));
        numeroCodigo = digitos.rightJustified(15, u'0');
        c.nossoNumero = numeroCodigo;
    }
    // Zero is accepted; it leaves c.valor empty further down.
    if (t.valorDoc.negativo() || t.valorDoc > kMaiorValor)
        recusa(t, QStringLiteral("o valor %1 não cabe no código de barras.").arg(FormataValor(t.valorDoc)));
    // The six-digit code goes both into the bar code and into the agency display.
    if (ced.codCedente.size() != 6 || !SoAlgarismos(ced.codCedente))
        recusa(t, QStringLiteral("o código do cedente \"%1\" não tem 6 dígitos.").arg(ced.codCedente));
    const auto especie = tabelas.especies.constFind(especieTitulo);
    if (especie == tabelas.especies.constEnd())
        recusa(t, QStringLiteral("a espécie \"%1\" não está cadastrada.").arg(especieTitulo));

    // Bar code and linha digitável.
    c.fator = FatorVencimento(t.dtVcto);
    const int impressao = t.impressao;
    c.codigoBarras =
        MontaCodigoBarras(numeroCodigo, QStringLiteral("%1").arg(t.valorDoc.centavos(), 10, 10, QLatin1Char('0')),
                          ced.codCedente, c.fator, carteira, impressao);
    c.linhaDigitavel = LinhaDigitavel(c.codigoBarras);
    // Only carteira 1 gives "2"; any other value, including the default for a title without one,
    // gives "1". The carteira field then prefixes a zero, giving "02" or "01".
    c.carteiraDigito = carteira != 1 ? QStringLiteral("1") : QStringLiteral("2");
    // An issuer value of 0 shows as "4"; any other shows its own number.
    c.impressaoDigito = impressao == 0 ? QStringLiteral("4") : QString::number(impressao);

    // Displays.
    c.agenciaCodigo = ced.codPV.left(4) + u'/' + ced.codCedente + u'-' + digito11(ced.codCedente);
    if (antigo) {
        // The old form is shown as its 18 digits, a dash and the 19th character.
        c.nossoNumeroTexto = numero.left(18) + u'-' + numero.mid(18, 1);
    } else {
        // The new form's check digit covers 17 digits: carteira digit, issuer digit and the 15
        // digits, e.g. "14000000000000042".
        const QString base = c.carteiraDigito + c.impressaoDigito + numeroCodigo;
        c.nossoNumeroTexto = c.carteiraDigito + c.impressaoDigito + u'/' + numeroCodigo + u'-' + digito11(base);
    }
    c.numDoc = t.seuNumero;
    // The lookup above has already refused a missing species, so the iterator is valid here.
    c.especie = especie->left(2);
    c.carteira = u'0' + c.carteiraDigito;
    c.aceite = t.aceite ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    c.dataDoc = FormataData(t.dtDoc);
    c.dataProc = FormataData(hoje);
    c.opcVcto = opcVcto;
    c.valorCentavos = t.valorDoc;
    // A missing option is 0, and any value other than kVencimento or kAVista, 0 included, prints
    // "Contra Apresentação".
    if (opcVcto == titulos::kVencimento)
        c.vencimento = FormataData(t.dtVcto);
    else
        c.vencimento = opcVcto == titulos::kAVista ? QStringLiteral("À vista") : QStringLiteral("Contra Apresentação");
    if (t.valorDoc.positivo())
        c.valor = FormataValor(t.valorDoc);

    c.cedenteNome = ced.nomeFantasia;
    // The cedente's document is masked without the length check that DocumentoFormatado applies to
    // payer and guarantor.
    c.cedenteDocumento = FormataCPFCNPJ(ced.cpfCnpj, ced.fisica);
    c.cedenteFone = ced.fone;
    c.cedenteEndereco = ced.endereco;
    c.cedenteBairro = ced.bairro;
    c.cedenteCidade = ced.cidade;
    c.cedenteUF = ced.uf;
    c.cedenteCep = ced.cep;

    c.sacadoNome = s.nome;
    c.sacadoNomeFantasia = s.nomeImpresso();
    c.sacadoDocumento = DocumentoFormatado(s.fisica, s.cpfCnpj);
    c.sacadoFone = s.fone;
    c.sacadoEndereco = s.endereco;
    c.sacadoBairro = s.bairro;
    c.sacadoCidade = s.cidade;
    c.sacadoUF = s.uf;
    c.sacadoCep = FormataArroba(s.cep, kPadraoCEP);
    // The guarantor's document kind comes from tpAval, not from the payer's kind.
    if (!t.nomeAval.trimmed().isEmpty()) {
        c.avalistaNome = t.nomeAval.trimmed();
        c.avalistaDocumento = DocumentoFormatado(t.tpAval, t.cpfCnpjAval);
    }
    c.localPagamento = tabelas.localPagamento;

    // Instruction lines: the receipt takes the REC messages when there are any.
    c.instrucoesFicha = instrucoes(t, ced.jurosBancarios, true);
    c.ficComp[0] = t.fichaComp[0];
    c.ficComp[1] = t.fichaComp[1];
    c.descontoCentavos = t.valorDesc[0];
    c.multaCentavos = t.valorMulta;
    // The two ficha messages are always appended, even when empty.
    c.linhasFicha = linhasInstrucao(c.instrucoesFicha) << t.fichaComp[0] << t.fichaComp[1];
    // With no REC entry, value() gives an empty list, so the title's own lines are used.
    const QStringList rec = tabelas.mensagens.value(QStringLiteral("REC"));
    if (!rec.isEmpty()) {
        // The REC messages, cut to 70 characters, replace the instructions, the title's receipt
        // messages and the ficha messages entirely.
        for (const QString &m : rec)
            c.linhasRecibo << m.left(70);
    } else {
        // Here the receipt takes its own wording, then every entry of mensRec (empty ones too),
        // then both ficha messages.
        c.linhasRecibo = linhasInstrucao(instrucoes(t, ced.jurosBancarios, false));
        for (const QString &m : t.mensRec)
            c.linhasRecibo << m;
        c.linhasRecibo << t.fichaComp[0] << t.fichaComp[1];
    }
    return c;
}

} // namespace praxo::impressao
