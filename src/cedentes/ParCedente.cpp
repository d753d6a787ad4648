#include "cedentes/ParCedente.h"

#include "shared/AppState.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/CedenteTrabalho.h"
#include "shared/Erro.h"
#include "shared/MsgBox.h"

#include <QRegularExpression>
#include <cmath>

namespace praxo::parcedente {

namespace {

const QString kTipoIncompativel = QStringLiteral("Type mismatch");

bool Branco(const QString &s) { return s.trimmed().isEmpty(); }

bool SoDigitos(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

double Arredonda4(double v) { return std::round(v * 10000.0) / 10000.0; }

// A percentage box to store: blank is 0.
double PercentualGravado(const QString &texto) { return texto.trimmed().isEmpty() ? 0.0 : Arredonda4(Percentual(texto)); }

Validacao Recusa(const QString &mensagem, const QString &campo = QString())
{
    MsgInfo(mensagem);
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

double Percentual(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.count(QLatin1Char(',')) > 1 || t.contains(QLatin1Char('.')))
        throw Erro(13, kTipoIncompativel);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw Erro(13, kTipoIncompativel);
    return v;
}

QString FormataPercentual(double valor)
{
    return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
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
    // 1. defaults of blank boxes
    if (Branco(d.diasMulta))
        d.diasMulta = QStringLiteral("0");
    for (QString &m : d.mensRecSac)
        if (Branco(m))
            m = QStringLiteral(" ");
    for (QString &m : d.mensFicComp)
        if (Branco(m))
            m = QStringLiteral(" ");
    if (Branco(d.seuNum))
        d.seuNum = QStringLiteral("00000000000"); // the column holds 11 characters

    // 2-3. remittance and return numbers: six digits
    if (d.nRemessa.size() != 6)
        return Recusa(QStringLiteral("O campo número de remessa tem que ter 6 posições!"), QStringLiteral("txtNRemessa"));
    if (!SoDigitos(d.nRemessa))
        return Recusa(QStringLiteral("O campo número da remessa deve ser numérico."), QStringLiteral("txtNRemessa"));
    if (d.retorno.size() != 6)
        return Recusa(QStringLiteral("O campo número de retorno tem que ter 6 posições!"), QStringLiteral("txtRetorno"));
    if (!SoDigitos(d.retorno))
        return Recusa(QStringLiteral("O campo número de retorno deve ser numérico!"), QStringLiteral("txtRetorno"));

    // 4-6
    if (Branco(d.nossoNumero))
        return Recusa(QStringLiteral("O campo Nosso Número deve ser preenchido!"), QStringLiteral("NossoNumero"));
    if (d.seuNumSequencial && !SoDigitos(d.seuNum.trimmed()))
        return Recusa(QStringLiteral("O Campo seu número deve ser numérico!"), QStringLiteral("txtSeuNum"));
    if (Branco(d.cidade))
        return Recusa(QStringLiteral("O campo cidade deve ser preenchido!"), QStringLiteral("txtCidade"));

    // 7-8. blank discounts
    for (int i = 0; i < 3; ++i) {
        if (Branco(d.percDesconto[i]))
            d.percDesconto[i] = QStringLiteral("0,00");
        if (Branco(d.diasDesconto[i]))
            d.diasDesconto[i] = QStringLiteral("0");
    }
    double p[3];
    int dd[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = std::fabs(Percentual(d.percDesconto[i]));
        dd[i] = Dias(d.diasDesconto[i]);
    }

    // 9. percentages and days in pairs
    const QString semPercentual = QStringLiteral("Não é permitido prazo sem percentual.");
    if (p[0] == 0 && dd[0] > 0)
        return Recusa(semPercentual);
    if (p[0] > 0 && dd[0] == 0 && (p[1] > 0 || dd[1] > 0))
        return Recusa(QStringLiteral("Não é permitido o prazo 1 zerado."));
    if (p[1] == 0 && dd[1] > 0)
        return Recusa(semPercentual);
    if (p[1] > 0 && dd[1] == 0 && (p[2] > 0 || dd[2] > 0))
        return Recusa(QStringLiteral("Não é permitido o prazo 2 zerado."));
    if (p[2] == 0 && dd[2] > 0)
        return Recusa(QStringLiteral("Não é permitido prazo sem valor para desconto 3."));

    // 10. ranges and order of the percentages
    const QString faixa = QStringLiteral("O campo deve estar entre 0 e 100!");
    if (p[0] > 100)
        return Recusa(faixa, kCamposPerc[0]);
    if (p[1] > 100)
        return Recusa(faixa, kCamposPerc[1]);
    if (p[1] > 0 && !(p[0] > p[1]))
        return Recusa(QStringLiteral("O valor do segundo desconto deve ser inferior ao primeiro."), kCamposPerc[1]);
    if (p[2] > 100)
        return Recusa(faixa, kCamposPerc[2]);
    if (p[2] > 0 && !(p[1] > p[2]))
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
        double juros = 0;
        try {
            juros = Percentual(d.percJuros);
        } catch (const Erro &) {
            return Recusa(QStringLiteral("Campo Juros aceita somente números!"), QStringLiteral("mskPercentJuros"));
        }
        if (juros > 100)
            return Recusa(QStringLiteral("O juros máximo permitido é de até 100% !"), QStringLiteral("mskPercentJuros"));
    }

    // 13. fine
    if (Branco(d.percMulta))
        d.percMulta = QStringLiteral("0");
    if (std::fabs(Percentual(d.percMulta)) > 100)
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
    if (Branco(d.entrega))
        return Recusa(QStringLiteral("Forma de entrega deve ser selecionada."), QStringLiteral("CmbParCed_1"));
    if (d.modalidade == 0 && d.entrega.trimmed() == QLatin1String("3"))
        return Recusa(QStringLiteral("Não é permitida esta forma de entrega."));

    // 19-20
    Validacao v;
    v.ok = true;
    v.avisoDescontos = p[1] != 0;
    return v;
}

// ------------------------------------------------------------------------------------------
bool AlgumEmProducao()
{
    return db::existe(db::banco(), QStringLiteral("SELECT 1 FROM tabParCedente WHERE bpaceStatus <> 0"));
}

bool AmbienteEditavel(int seqCedente)
{
    const bool centralizador = db::existe(
        db::banco(),
        QStringLiteral("SELECT 1 FROM tabCedente WHERE lcedeSeqCedente = ? AND bcedeCentralizador <> 0"),
        {seqCedente});
    return centralizador && !AlgumEmProducao();
}

Listas CarregaListas()
{
    Listas l;
    auto q = db::exec(db::banco(), QStringLiteral("SELECT sestiCodEspecie, sestiDescricao FROM tabEspTitulo ORDER BY rowid"));
    while (q.next())
        l.especies << db::texto(q.value(0)) + QLatin1Char('-') + db::texto(q.value(1));
    q = db::exec(db::banco(), QStringLiteral("SELECT smoedCodigo, smoedNome FROM tabMoeda ORDER BY rowid"));
    while (q.next())
        l.moedas << db::texto(q.value(0)) + QLatin1Char('-') + db::texto(q.value(1));
    q = db::exec(db::banco(),
                 QStringLiteral("SELECT DISTINCT sufUFSigla, sufUFNome FROM tabUF ORDER BY sufUFSigla, sufUFNome"));
    while (q.next())
        l.ufs << db::texto(q.value(0)) + QLatin1Char('-') + db::texto(q.value(1));
    q = db::exec(db::banco(), QStringLiteral("SELECT sentrDescr, sentrCodigo FROM tabEntregaBloqueto ORDER BY rowid"));
    while (q.next())
        l.entregas << db::texto(q.value(0)).left(35).leftJustified(35, QLatin1Char(' ')) + db::texto(q.value(1));
    return l;
}

QString CodigoEntrega(const QString &item) { return item.mid(35).trimmed(); }

// ------------------------------------------------------------------------------------------
bool GravaParametros(int seqCedente, const DadosParametros &d)
{
    const QVariant statusGravado = db::escalar(
        db::banco(), QStringLiteral("SELECT bpaceStatus FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seqCedente});
    const bool existe = statusGravado.isValid();
    if (existe && !MsgSimNao(QStringLiteral("Parâmetro já cadastrado. Deseja alterar?")))
        return false;
    // Only the switch to production changes the environment; a save never puts a
    // cedente in production back in test (a cleared window shows "Teste").
    const bool producao = d.producao || db::sim(statusGravado);

    // Every value is read before anything is written: a box that cannot be stored
    // stops the save with nothing changed.
    const QString nosso = d.nossoNumero.trimmed();
    if (!SoDigitos(nosso) || nosso.size() > 15)
        throw Erro(13, kTipoIncompativel);
    bool ok = false;
    const int entrega = d.entrega.trimmed().toInt(&ok);
    if (!ok)
        throw Erro(13, kTipoIncompativel);
    if (!SoDigitos(d.nRemessa) || !SoDigitos(d.retorno))
        throw Erro(13, kTipoIncompativel);

    const QVariantList valores = {
        producao ? 1 : 0,
        d.nRemessa.toLongLong(),
        d.retorno.toLongLong(),
        nosso.rightJustified(15, QLatin1Char('0')),
        QStringLiteral("1"),
        d.especie.left(2),
        d.emissaoCedente ? 1 : 0,
        d.seuNumSequencial ? 1 : 4,
        d.seuNum,
        d.cidade,
        d.uf.left(2),
        QStringLiteral("09"),
        d.logotipo,
        PercentualGravado(d.percDesconto[0]),
        Dias(d.diasDesconto[0]),
        PercentualGravado(d.percJuros),
        d.jurosBanco ? 1 : 0,
        PercentualGravado(d.percMulta),
        Dias(d.diasMulta),
        Dias(d.pzRec),
        d.mensRecSac[0],
        d.mensRecSac[1],
        d.mensRecSac[2],
        d.mensRecSac[3],
        d.mensFicComp[0],
        d.protDev == 1 ? 1 : 0,
        d.mensFicComp[1],
        d.mensVerso ? 1 : 0,
        d.bcoSacados ? 1 : 0,
        d.modalidade + 1,
        entrega,
        Dias(d.pzProtesto),
        Dias(d.diasDesconto[1]),
        Dias(d.diasDesconto[2]),
        PercentualGravado(d.percDesconto[1]),
        PercentualGravado(d.percDesconto[2]),
        seqCedente,
    };

    db::Transacao t(db::banco());
    if (!existe)
        db::exec(db::banco(), QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente) VALUES (?)"), {seqCedente});
    db::exec(db::banco(),
             QStringLiteral("UPDATE tabParCedente SET bpaceStatus = ?, lpaceUltNumRem = ?, lpaceUltNumRet = ?, "
                            "spaceUltNossoNum = ?, spaceTpCob = ?, spaceEspTit = ?, bpaceTpEmi = ?, ypaceTpSeuNum = ?, "
                            "spaceUltSeuNum = ?, spaceCidade = ?, spaceUF = ?, spaceTpMoeda = ?, logotipo = ?, "
                            "fpaceDesconto = ?, ypaceNDiasDesc = ?, fpacePorcJuros = ?, bpaceTPJuros = ?, fpaceMulta = ?, "
                            "ypaceNDiasMulta = ?, ypacePzRec = ?, spaceMensRecSac1 = ?, spaceMensRecSac2 = ?, "
                            "spaceMensRecSac3 = ?, spaceMensRecSac4 = ?, spaceMensFicComp1 = ?, BpaceProtDev = ?, "
                            "spaceMensFicComp2 = ?, bpaceMensVerso = ?, bpaceBcoSacados = ?, SpaceTpCart = ?, "
                            "SpaceTpFEnt = ?, SpacePzProt = ?, ypaceNDiasDesc2 = ?, ypaceNDiasDesc3 = ?, "
                            "fpaceDesconto2 = ?, fpaceDesconto3 = ? WHERE lcedeSeqCedente = ?"),
             valores);
    t.commit();
    return true;
}

bool ConcluiGravacao(int seqCedente, bool forcado)
{
    MsgInfo(QStringLiteral("Parâmetro incluído/alterado com sucesso!"));
    AppState &a = app();
    if (forcado)
        a.gParametrosPendentes = false;
    // The working cedente's rows follow the database; the menus change only at the
    // next choice of the working cedente.
    cedenteTrabalho().aposGravacao(seqCedente);
    GravaAtividade(QStringLiteral("02"), QString());
    return true;
}

bool ExcluiParametros(int seqCedente)
{
    if (!cedentes::LeParametros(seqCedente)) {
        MsgInfo(QStringLiteral("Não existem parâmetros cadastrados para o cedente!"));
        return false;
    }
    if (!MsgSimNao(QStringLiteral("Confirma a exclusão dos dados de parâmetros de cedente?")))
        return false;
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seqCedente});
    // A later run never works from the deleted row.
    cedenteTrabalho().aposGravacao(seqCedente);
    GravaAtividade(QStringLiteral("04"), QString());
    return true;
}

Senha PedeSenhaCampo(long long esperado)
{
    for (;;) {
        const QString resposta = InputBox(QStringLiteral("Informe a senha para alteração do campo.")).trimmed();
        if (resposta.isEmpty())
            return Senha::Cancelado;
        if (!SoDigitos(resposta)) {
            MsgInfo(QStringLiteral("Digite apenas números."));
            continue;
        }
        bool ok = false;
        const long long valor = resposta.toLongLong(&ok);
        if (!ok || valor != esperado) {
            MsgInfo(QStringLiteral("Senha inválida."));
            return Senha::Invalida;
        }
        return Senha::Aceita;
    }
}

} // namespace praxo::parcedente
