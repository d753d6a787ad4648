#include "cedentes/ParCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Dinheiro.h"
#include "shared/Erro.h"
#include "shared/RepositorioUF.h"
#include "shared/TabelasCodigo.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"

#include <QRegularExpression>

namespace praxo::parcedente {

namespace {

const QString kTipoIncompativel = QStringLiteral("Type mismatch");

// A percentage box to store: blank is 0, else four decimals (half away from zero).
praxo::Percentual PercentualGravado(const QString &texto)
{
    return texto.trimmed().isEmpty() ? praxo::Percentual() : LePercentual(texto);
}

Validacao Recusa(const QString &mensagem, const QString &campo = QString())
{
    Validacao v;
    v.mensagem = mensagem;
    v.campo = campo;
    return v;
}

const QString kCamposPerc[3] = {QStringLiteral("mskPercentVD"), QStringLiteral("mskPercentVD2"),
                                QStringLiteral("mskPercentVD3")};

} // namespace

int Dias(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]+)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const long long n = m.captured(1).left(9).toLongLong(&ok);
    return ok ? static_cast<int>(n) : 0;
}

praxo::Percentual LePercentual(const QString &texto)
{
    const std::optional<praxo::Percentual> p = LePercentualDecimal(texto);
    if (!p)
        throw Erro(13, kTipoIncompativel);
    return *p;
}

// ------------------------------------------------------------------------------------------
AvisosCarga LeRegistro(const cedentes::ParametrosCedente &r, DadosParametros &d, bool pendentes)
{
    AvisosCarga av;
    const auto seis = [](qint64 n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };

    d.producao = r.producao;
    d.nRemessa = seis(r.ultRemessa);
    d.retorno = seis(r.ultRetorno);
    if (!pendentes)
        d.nossoNumero = r.ultNossoNumero;

    d.modalidade = r.modalidade.value_or(0) == 2 ? 1 : 0;
    d.entrega = r.entrega ? QString::number(*r.entrega) : QString();

    d.logotipo = r.logotipo;

    switch (r.tpSeuNumero.value_or(0)) {
    case 1:
        d.seuNumSequencial = true;
        break;
    case 2:
    case 3:
        av.modoSeuNumRetirado = true;
        d.seuNumSequencial = true;
        break;
    case 4:
        d.seuNumSequencial = false;
        break;
    default:
        break;
    }

    d.especie = r.especie;
    if (r.ultSeuNumero.trimmed().size() > 11) {
        av.seuNumLongo = true;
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
        d.percDesconto[size_t(i)] = p ? FormataPercentual(*p) : QStringLiteral("0");
        d.diasDesconto[size_t(i)] = QString::number(r.diasDesconto[size_t(i)].value_or(0));
    }
    d.jurosBanco = r.jurosBanco;
    d.protDev = r.protesto ? 1 : 0;
    d.percJuros = FormataPercentual(r.juros);
    d.percMulta = FormataPercentual(r.multa);
    d.diasMulta = QString::number(r.diasMulta);
    d.pzRec = QString::number(r.prazoDevolucao);
    d.pzProtesto = r.prazoProtesto ? QString::number(*r.prazoProtesto) : QStringLiteral("90");
    for (int i = 0; i < 4; ++i)
        d.mensRecSac[size_t(i)] = r.mensRecibo[size_t(i)].trimmed();
    for (int i = 0; i < 2; ++i)
        d.mensFicComp[size_t(i)] = r.mensFicha[size_t(i)].trimmed();
    d.mensVerso = r.mensVerso;
    d.bcoSacados = r.bcoSacados;
    return av;
}

// ------------------------------------------------------------------------------------------
Validacao ValidaDados(DadosParametros &d)
{
    // 0. no control character (pasted) in a typed text
    if (const auto r = RecusaControle<const char *>(
            {{"Nº Remessa", d.nRemessa, "txtNRemessa"},
             {"Ult. Retorno", d.retorno, "txtRetorno"},
             {"Nosso Número", d.nossoNumero, "NossoNumero"},
             {"Seu Número", d.seuNum, "txtSeuNum"},
             {"Cidade", d.cidade, "txtCidade"},
             {"Código Personalizado", d.logotipo, "txtlogotipo"},
             {"Prazo 1", d.diasDesconto[0], "txtNDiasVD"},
             {"Prazo 2", d.diasDesconto[1], "txtNDiasVD2"},
             {"Prazo 3", d.diasDesconto[2], "txtNDiasVD3"},
             {"Nº dias", d.diasMulta, "txtNDiasMulta"},
             {"Devolução", d.pzRec, "txtPzRec"},
             {"Protesto", d.pzProtesto, "txtProtesto"},
             {"Instruções Recibo do Sacado (1ª linha)", d.mensRecSac[0], "txtMensRecSac1"},
             {"Instruções Recibo do Sacado (2ª linha)", d.mensRecSac[1], "txtMensRecSac2"},
             {"Instruções Recibo do Sacado (3ª linha)", d.mensRecSac[2], "txtMensRecSac3"},
             {"Instruções Recibo do Sacado (4ª linha)", d.mensRecSac[3], "txtMensRecSac4"},
             {"Instruções Ficha de Compensação (1ª linha)", d.mensFicComp[0], "txtMensFicComp1"},
             {"Instruções Ficha de Compensação (2ª linha)", d.mensFicComp[1], "txtMensFicComp2"}}))
        return Recusa(r->first, QString::fromUtf8(r->second));

    // 1. defaults of blank boxes
    if (EmBranco(d.diasMulta))
        d.diasMulta = QStringLiteral("0");
    for (QString &m : d.mensRecSac)
        if (EmBranco(m))
            m = QStringLiteral(" ");
    for (QString &m : d.mensFicComp)
        if (EmBranco(m))
            m = QStringLiteral(" ");
    if (EmBranco(d.seuNum))
        d.seuNum = QStringLiteral("00000000000"); // the column holds 11 characters

    // 2-3. remittance and return numbers: six digits
    if (d.nRemessa.size() != 6)
        return Recusa(QStringLiteral("O campo número de remessa tem que ter 6 posições!"), QStringLiteral("txtNRemessa"));
    if (!SoAlgarismos(d.nRemessa))
        return Recusa(QStringLiteral("O campo número da remessa deve ser numérico."), QStringLiteral("txtNRemessa"));
    if (d.retorno.size() != 6)
        return Recusa(QStringLiteral("O campo número de retorno tem que ter 6 posições!"), QStringLiteral("txtRetorno"));
    if (!SoAlgarismos(d.retorno))
        return Recusa(QStringLiteral("O campo número de retorno deve ser numérico!"), QStringLiteral("txtRetorno"));

    // 4-6
    if (EmBranco(d.nossoNumero))
        return Recusa(QStringLiteral("O campo Nosso Número deve ser preenchido!"), QStringLiteral("NossoNumero"));
    // Digits only (a pasted comma, say): the stored number is 15 digits.
    if (!SoAlgarismos(d.nossoNumero.trimmed()) || d.nossoNumero.trimmed().size() > 15)
        return Recusa(kMsgNossoNumeroNaoNumerico, QStringLiteral("NossoNumero"));
    if (d.seuNumSequencial && !SoAlgarismos(d.seuNum.trimmed()))
        return Recusa(QStringLiteral("O Campo seu número deve ser numérico!"), QStringLiteral("txtSeuNum"));
    if (EmBranco(d.cidade))
        return Recusa(QStringLiteral("O campo cidade deve ser preenchido!"), QStringLiteral("txtCidade"));

    // 7-8. blank discounts
    for (int i = 0; i < 3; ++i) {
        if (EmBranco(d.percDesconto[i]))
            d.percDesconto[i] = QStringLiteral("0,00");
        if (EmBranco(d.diasDesconto[i]))
            d.diasDesconto[i] = QStringLiteral("0");
    }
    using praxo::Percentual;
    const Percentual zero;
    const Percentual cem = Percentual::deCentesimos(10000);
    Percentual p[3];
    int dd[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = LePercentual(d.percDesconto[i]).absoluto();
        dd[i] = Dias(d.diasDesconto[i]);
    }

    // 9. percentages and days in pairs
    const QString semPercentual = QStringLiteral("Não é permitido prazo sem percentual.");
    if (p[0] == zero && dd[0] > 0)
        return Recusa(semPercentual);
    if (p[0] > zero && dd[0] == 0 && (p[1] > zero || dd[1] > 0))
        return Recusa(QStringLiteral("Não é permitido o prazo 1 zerado."));
    if (p[1] == zero && dd[1] > 0)
        return Recusa(semPercentual);
    if (p[1] > zero && dd[1] == 0 && (p[2] > zero || dd[2] > 0))
        return Recusa(QStringLiteral("Não é permitido o prazo 2 zerado."));
    if (p[2] == zero && dd[2] > 0)
        return Recusa(QStringLiteral("Não é permitido prazo sem valor para desconto 3."));

    // 10. ranges and order of the percentages
    const QString faixa = QStringLiteral("O campo deve estar entre 0 e 100!");
    if (p[0] > cem)
        return Recusa(faixa, kCamposPerc[0]);
    if (p[1] > cem)
        return Recusa(faixa, kCamposPerc[1]);
    if (p[1] > zero && !(p[0] > p[1]))
        return Recusa(QStringLiteral("O valor do segundo desconto deve ser inferior ao primeiro."), kCamposPerc[1]);
    if (p[2] > cem)
        return Recusa(faixa, kCamposPerc[2]);
    if (p[2] > zero && !(p[1] > p[2]))
        return Recusa(QStringLiteral("O valor do terceiro desconto deve ser inferior ao segundo."), kCamposPerc[2]);

    // 11. order of the days
    if (dd[1] > 0 && !(dd[0] > dd[1]))
        return Recusa(QStringLiteral("Prazo para o segundo desconto deve ser inferior ao primeiro."),
                      QStringLiteral("txtNDiasVD2"));
    if (dd[2] > 0 && !(dd[1] > dd[2]))
        return Recusa(QStringLiteral("Prazo para o terceiro desconto deve ser inferior ao segundo."),
                      QStringLiteral("txtNDiasVD3"));

    // 12. interest, unless the bank charges its own
    if (!d.jurosBanco) {
        if (d.percJuros.isEmpty())
            return Recusa(QStringLiteral("Campo Juros deve ser preenchido!"), QStringLiteral("mskPercentJuros"));
        Percentual juros;
        try {
            juros = LePercentual(d.percJuros);
        } catch (const Erro &) {
            return Recusa(QStringLiteral("Campo Juros aceita somente números!"), QStringLiteral("mskPercentJuros"));
        }
        if (juros > cem)
            return Recusa(QStringLiteral("O juros máximo permitido é de até 100% !"), QStringLiteral("mskPercentJuros"));
    }

    // 13. fine
    if (EmBranco(d.percMulta))
        d.percMulta = QStringLiteral("0");
    if (LePercentual(d.percMulta).absoluto() > cem)
        return Recusa(QStringLiteral("Percentual da multa é até 100 %!"), QStringLiteral("mskPercentMulta"));

    // 14-18
    if (d.protDev < 0)
        return Recusa(QStringLiteral("Tipo de instrução deve ser selecionado."), QStringLiteral("cmbProtDev"));
    const int rec = Dias(d.pzRec);
    if (rec < 5 || rec > 120)
        return Recusa(QStringLiteral("Prazo fora da faixa de 5 a 120 dias para devolução."), QStringLiteral("txtPzRec"));
    const int prot = Dias(d.pzProtesto);
    if (prot < 2 || prot > 90)
        return Recusa(QStringLiteral("Prazo fora da faixa de 2 a 90 dias para protesto."), QStringLiteral("txtProtesto"));
    if (EmBranco(d.entrega))
        return Recusa(QStringLiteral("Forma de entrega deve ser selecionada."), QStringLiteral("CmbParCed_1"));
    if (d.modalidade == 0 && d.entrega.trimmed() == QLatin1String("3"))
        return Recusa(QStringLiteral("Não é permitida esta forma de entrega."));

    // 19-20
    Validacao v;
    v.ok = true;
    v.avisoDescontos = p[1] != zero;
    return v;
}

// ------------------------------------------------------------------------------------------
bool AmbienteEditavel(int seqCedente)
{
    const auto cedente = cedentes::LeCedente(seqCedente);
    return cedente && cedente->centralizador && !cedentes::AlgumEmProducao();
}

Listas CarregaListas()
{
    Listas l;
    for (const codigos::Codigo &c : codigos::Especies())
        l.especies << c.codigo + QLatin1Char('-') + c.descricao;
    for (const codigos::Codigo &c : codigos::Moedas())
        l.moedas << c.codigo + QLatin1Char('-') + c.descricao;
    for (const ufs::EstadoUF &e : ufs::Estados())
        l.ufs << e.sigla + QLatin1Char('-') + e.nome;
    for (const codigos::Codigo &c : codigos::FormasEntrega())
        l.entregas << c.descricao.left(35).leftJustified(35, QLatin1Char(' ')) + c.codigo;
    return l;
}

QString CodigoEntrega(const QString &item) { return item.mid(35).trimmed(); }

// ------------------------------------------------------------------------------------------
Contadores ContadoresDe(const cedentes::ParametrosCedente &p)
{
    return {p.ultRemessa, p.ultRetorno, p.ultNossoNumero, p.ultSeuNumero};
}

namespace {

// The row that `d` describes. Every value is read before anything is written: a
// box that cannot be stored stops the save with nothing changed.
cedentes::ParametrosCedente Registro(int seqCedente, const DadosParametros &d)
{
    const QString nosso = d.nossoNumero.trimmed();
    if (!SoAlgarismos(nosso) || nosso.size() > 15)
        throw Erro(13, kTipoIncompativel);
    bool ok = false;
    const int entrega = d.entrega.trimmed().toInt(&ok);
    if (!ok)
        throw Erro(13, kTipoIncompativel);
    if (!SoAlgarismos(d.nRemessa) || !SoAlgarismos(d.retorno))
        throw Erro(13, kTipoIncompativel);

    cedentes::ParametrosCedente p;
    p.seq = seqCedente;
    p.producao = d.producao;
    p.ultRemessa = d.nRemessa.toLongLong();
    p.ultRetorno = d.retorno.toLongLong();
    p.ultNossoNumero = nosso.rightJustified(15, QLatin1Char('0'));
    p.tpCobranca = QStringLiteral("1");
    p.especie = d.especie.left(2);
    p.emissaoCedente = d.emissaoCedente;
    p.tpSeuNumero = d.seuNumSequencial ? 1 : 4;
    p.ultSeuNumero = d.seuNum;
    p.cidade = d.cidade;
    p.uf = d.uf.left(2);
    p.moeda = QStringLiteral("09"); // the currency list is shown, never stored
    p.logotipo = d.logotipo;
    for (size_t i = 0; i < 3; ++i) {
        p.desconto[i] = PercentualGravado(d.percDesconto[i]);
        p.diasDesconto[i] = Dias(d.diasDesconto[i]);
    }
    p.juros = PercentualGravado(d.percJuros);
    p.jurosBanco = d.jurosBanco;
    p.multa = PercentualGravado(d.percMulta);
    p.diasMulta = Dias(d.diasMulta);
    p.prazoDevolucao = Dias(d.pzRec);
    p.prazoProtesto = Dias(d.pzProtesto);
    p.protesto = d.protDev == 1;
    p.mensRecibo = d.mensRecSac;
    p.mensFicha = d.mensFicComp;
    p.mensVerso = d.mensVerso;
    p.bcoSacados = d.bcoSacados;
    p.modalidade = d.modalidade + 1;
    p.entrega = entrega;
    return p;
}

QString Alterado(const QString &numero)
{
    return QStringLiteral("O %1 foi alterado enquanto a janela estava aberta.\r"
                          "Feche a janela e abra-a de novo para ver o número atual.")
        .arg(numero);
}

} // namespace

Gravacao GravaParametros(int seqCedente, const DadosParametros &d, const std::optional<Contadores> &carregados)
{
    cedentes::ParametrosCedente p = Registro(seqCedente, d);

    db::Transacao t(db::banco());
    const auto gravado = cedentes::LeParametros(seqCedente);
    if (!gravado) {
        cedentes::InsereParametros(p);
        t.commit();
        return {true, {}, {}};
    }
    if (!carregados)
        return {false,
                QStringLiteral("Os parâmetros do cedente foram gravados enquanto a janela estava aberta.\r"
                               "Feche a janela e abra-a de novo."),
                QString()};
    // Only the switch to production changes the environment; a save never puts a
    // cedente in production back in test (a cleared window shows "Teste").
    p.producao = p.producao || gravado->producao;
    cedentes::AlteraParametros(p);

    const Contadores &c = *carregados;
    if (p.ultRemessa != c.remessa && !cedentes::TrocaUltimaRemessa(seqCedente, c.remessa, p.ultRemessa))
        return {false, Alterado(QStringLiteral("número da última remessa")), QStringLiteral("txtNRemessa")};
    if (p.ultRetorno != c.retorno && !cedentes::TrocaUltimoRetorno(seqCedente, c.retorno, p.ultRetorno))
        return {false, Alterado(QStringLiteral("número do último retorno")), QStringLiteral("txtRetorno")};
    if (p.ultNossoNumero != c.nossoNumero &&
        !cedentes::TrocaUltimoNossoNumero(seqCedente, c.nossoNumero, p.ultNossoNumero))
        return {false, Alterado(QStringLiteral("último nosso número")), QStringLiteral("NossoNumero")};
    if (p.ultSeuNumero != c.seuNumero && !cedentes::TrocaUltimoSeuNumero(seqCedente, c.seuNumero, p.ultSeuNumero))
        return {false, Alterado(QStringLiteral("último seu número")), QStringLiteral("txtSeuNum")};
    t.commit();
    return {true, {}, {}};
}

void ConcluiGravacao()
{
    GravaAtividade(QStringLiteral("02"), QString());
}

void ExcluiParametros(int seqCedente)
{
    cedentes::ExcluiParametros(seqCedente);
    GravaAtividade(QStringLiteral("04"), QString());
}

Senha ConfereSenhaCampo(const QString &resposta, long long esperado)
{
    const QString t = resposta.trimmed();
    if (t.isEmpty())
        return Senha::Cancelado;
    if (!SoAlgarismos(t))
        return Senha::NaoNumerica;
    bool ok = false;
    const long long valor = t.toLongLong(&ok);
    return ok && valor == esperado ? Senha::Aceita : Senha::Invalida;
}

} // namespace praxo::parcedente
