#include "solicitacoes/Solicitacoes.h"

#include "cedentes/RepositorioCedentes.h"

#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/Sistema.h"
#include "shared/TabelasCodigo.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Dinheiro.h"
#include "solicitacoes/BancoSacados.h"
#include "solicitacoes/Valores.h"

#include <QSqlQuery>

namespace praxo {

using namespace praxo::solicitacoes;

namespace solicitacoes {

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

int CodigoTipo(TipoSolicitacao tipo)
{
    return ItensTipo().at(int(tipo)).left(2).toInt();
}

bool EhBancoSacados(TipoSolicitacao t)
{
    return t == TipoSolicitacao::EmissaoBanco || t == TipoSolicitacao::AgendamentoBanco;
}
bool EhPreImpresso(TipoSolicitacao t) { return t == TipoSolicitacao::PreMatricial || t == TipoSolicitacao::PreLaser; }
bool EhExtrato(TipoSolicitacao t)
{
    return t == TipoSolicitacao::ExtratoCobranca || t == TipoSolicitacao::ExtratoRateio;
}

} // namespace solicitacoes

namespace {

using solicitacoes::Campo;
using solicitacoes::Recusa;

// An amount or percentage box as a value; text that is no amount is the
// run-time error of a conversion.
Centavos ValorDaCaixa(const QString &texto)
{
    const std::optional<Centavos> v = LeCentavosOuZero(texto);
    if (!v)
        throw Erro(13, QStringLiteral("Tipos incompatíveis"));
    return *v;
}

// A whole-number box that may be left empty (0).
int InteiroOuZero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<int> v = LeInteiro(texto, 32767);
    if (!v)
        throw Erro(13, QStringLiteral("Tipos incompatíveis"));
    return *v;
}

QVariant DataOuNulo(const QString &textoMascara)
{
    return DataVazia(textoMascara) ? db::dataIso(QDate()) : db::dataIso(LeData(textoMascara));
}

} // namespace

// ---------------------------------------------------------------------------------------- repository

RepositorioSolicitacoes::RepositorioSolicitacoes(int cedente) : m_cedente(cedente) {}

QString RepositorioSolicitacoes::proximoCodSeq(const QDateTime &momento)
{
    const QSqlDatabase b = db::banco();
    QDateTime m = momento;
    for (;;) {
        const QString chave = m.toString(QStringLiteral("ddMMyyyy.HHmmss"));
        if (!db::existe(b, QStringLiteral("SELECT 1 FROM TbSolBanco WHERE CodSeq = ?"), {chave}) &&
            !db::existe(b, QStringLiteral("SELECT 1 FROM tabSolicita WHERE ssoliNossoNum = ?"), {chave}))
            return chave;
        m = m.addSecs(1);
    }
}

QString RepositorioSolicitacoes::grava(const DadosSolicitacao &d)
{
    using solicitacoes::CodigoTipo;
    const QSqlDatabase b = db::banco();
    if (d.tipo == TipoSolicitacao::Existentes)
        throw Erro(5, QStringLiteral("Nenhum tipo de solicitação escolhido"));

    db::Transacao t(b);
    // The key is a counter of the table: the next number after the highest one.
    const QString chave = QString::number(
        db::escalar(b, QStringLiteral("SELECT coalesce(max(CAST(CodSeqCed AS INTEGER)), 0) + 1 FROM tabSolicita"))
            .toLongLong());
    const int codigo = CodigoTipo(d.tipo);
    // Columns a type does not fill keep what the table gives every row: 0 for
    // numbers, False for the Yes/No marks.
    const QString insere = QStringLiteral(
        "INSERT INTO tabSolicita (CodSeqCed, lcedeSeqCedente, ysoliCodSolicita, isoliNumLote, tsoliDataIni, "
        "tsoliDataFin, ssoliNossoNum, bsoliEntregaRelatorio, isoliQtdBloq, isoliBancoSacados) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)");
    const QVariant nulo = QVariant(QMetaType(QMetaType::QString));

    switch (d.tipo) {
    case TipoSolicitacao::Retorno: {
        const QString numero = QString::number(ValorNumerico(d.numeroRetorno)).rightJustified(6, u'0');
        db::exec(b, insere, {chave, m_cedente, codigo, DataOuNulo(d.dataRetorno), nulo, numero, 0, 0, 0});
        break;
    }
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser: {
        const QString digitos = TextoDigitado(d.nossoNumero);
        const QVariant nosso = digitos.isEmpty()
                                   ? nulo
                                   : QVariant(d.modalidade.trimmed() + d.segundoDigito.trimmed() +
                                              digitos.rightJustified(15, u'0'));
        QVariant quantidade = QVariant(QMetaType(QMetaType::Int));
        if (!d.quantidade.trimmed().isEmpty())
            quantidade = InteiroOuZero(d.quantidade);
        db::exec(b, insere, {chave, m_cedente, codigo, nulo, nulo, nosso, d.preCedente ? 1 : 0, quantidade, 0});
        break;
    }
    case TipoSolicitacao::ExtratoCobranca:
    case TipoSolicitacao::ExtratoRateio:
        db::exec(b, insere,
                 {chave, m_cedente, codigo, DataOuNulo(d.periodoInicial), DataOuNulo(d.periodoFinal), nulo,
                  d.extCedente ? 1 : 0, 0, 0});
        break;
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco: {
        const int banco = InteiroOuZero(d.banco);
        const QString codSeq = proximoCodSeq(Agora());
        db::exec(b, insere, {chave, m_cedente, codigo, nulo, nulo, codSeq, 0, 0, banco});
        auto real = [](const QString &texto) { return db::reais(ValorDaCaixa(texto)); };
        db::exec(b,
                 QStringLiteral("INSERT INTO TbSolBanco (CodSeq, CodBanco, Registro, Valor, Aceite, Vencimento, Ajuste, "
                                "DiaEmissao, Especie, Endosso, Instrucao, Prazo, ValJuros, ValDesc1, PrazoDesc1, "
                                "PercDesc1, ValDesc2, PrazoDesc2, PercDesc2, ValDesc3, PrazoDesc3, PercDesc3, ValMulta, "
                                "PrazoMulta, PercMulta, FlagRem, Entrega) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 {codSeq,
                  banco,
                  d.registro == 0 ? 1 : 0,
                  real(d.valor),
                  d.aceite == 1 ? 1 : 0,
                  DataOuNulo(d.vencimento),
                  d.ajuste.left(1),
                  InteiroOuZero(d.diaEmissao),
                  d.especie.left(2),
                  d.endosso == 1 ? 1 : 0,
                  d.protDev == 1 ? 1 : 0,
                  InteiroOuZero(d.prazo),
                  real(d.juros),
                  real(d.valDesc[0]),
                  InteiroOuZero(d.prazoDesc[0]),
                  real(d.percDesc[0]),
                  real(d.valDesc[1]),
                  InteiroOuZero(d.prazoDesc[1]),
                  real(d.percDesc[1]),
                  real(d.valDesc[2]),
                  InteiroOuZero(d.prazoDesc[2]),
                  real(d.percDesc[2]),
                  real(d.valMulta),
                  InteiroOuZero(d.prazoMulta),
                  real(d.percMulta),
                  0,
                  QString::number(d.entrega + 1)});
        break;
    }
    case TipoSolicitacao::Existentes:
        break;
    }
    t.commit();
    return chave;
}

QList<SolicitacaoGravada> RepositorioSolicitacoes::lista() const
{
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT CodSeqCed, ysoliCodSolicita, isoliBancoSacados, bsoliFlagRem, "
                                          "bsoliFlagRet FROM tabSolicita WHERE lcedeSeqCedente = ? "
                                          "ORDER BY ysoliCodSolicita, rowid"),
                           {m_cedente});
    QList<SolicitacaoGravada> l;
    while (q.next()) {
        SolicitacaoGravada s;
        s.codSeqCed = db::texto(q.value(0));
        s.codigo = q.value(1).toInt();
        s.bancoSacados = q.value(2).toInt();
        if (!q.value(3).isNull())
            s.flagRem = db::sim(q.value(3));
        if (!q.value(4).isNull())
            s.flagRet = db::sim(q.value(4));
        l << s;
    }
    return l;
}

bool RepositorioSolicitacoes::exclui(const QString &codSeqCed)
{
    const QSqlDatabase b = db::banco();
    db::Transacao t(b);
    const auto linha = db::registro(b,
                                    QStringLiteral("SELECT ysoliCodSolicita, ssoliNossoNum FROM tabSolicita "
                                                   "WHERE CodSeqCed = ? AND lcedeSeqCedente = ?"),
                                    {codSeqCed, m_cedente});
    if (!linha)
        return false;
    const int codigo = linha->value(0).toInt();
    if (codigo == 6 || codigo == 7)
        db::exec(b, QStringLiteral("DELETE FROM TbSolBanco WHERE CodSeq = ?"), {db::texto(linha->value(1))});
    const QSqlQuery q = db::exec(b, QStringLiteral("DELETE FROM tabSolicita WHERE CodSeqCed = ? AND lcedeSeqCedente = ?"),
                                 {codSeqCed, m_cedente});
    const bool excluiu = q.numRowsAffected() > 0;
    t.commit();
    return excluiu;
}

std::optional<int> RepositorioSolicitacoes::tipoCarteira() const
{
    const auto parametros = cedentes::LeParametros(m_cedente);
    if (!parametros)
        return std::nullopt;
    return parametros->modalidade.value_or(0);
}

namespace {
// "code - description" of each row, as stored.
QStringList itensCodigo(const QList<codigos::Codigo> &tabela)
{
    QStringList l;
    for (const codigos::Codigo &c : tabela)
        l << c.codigo + QStringLiteral(" - ") + c.descricao;
    return l;
}
} // namespace

QStringList RepositorioSolicitacoes::formasData() const { return itensCodigo(codigos::FormasData()); }

QStringList RepositorioSolicitacoes::especies() const { return itensCodigo(codigos::Especies()); }

// ---------------------------------------------------------------------------------------- rules

namespace solicitacoes {

namespace {

Recusa Recusado(int regra, const QString &mensagem, Campo campo, const QString &aviso = QString())
{
    Recusa r;
    r.regra = regra;
    r.mensagem = mensagem;
    r.campo = campo;
    r.aviso = aviso;
    return r;
}

Recusa Aceita()
{
    Recusa r;
    r.aceita = true;
    return r;
}

Recusa ValidaRetorno(const DadosSolicitacao &d, const FatosSolicitacao &fatos)
{
    const bool semData = DataVazia(d.dataRetorno);
    const qulonglong numero = ValorNumerico(d.numeroRetorno);
    if (!EmBranco(d.numeroRetorno) && numero == 0 && semData)
        return Recusado(1, QStringLiteral("Informe número do retorno diferente de zeros!"), Campo::NumeroRetorno);
    if (semData && numero == 0)
        return Recusado(2, QStringLiteral("Informe a data de movimento ou o número do retorno!"), Campo::DataRetorno);
    if (!semData && numero > 0)
        return Recusado(3, QStringLiteral("Informe somente um dos campos de pesquisa!"), Campo::DataRetorno);
    if (semData)
        return Aceita();
    QString aviso;
    if (!DataAceita(d.dataRetorno, fatos.hoje, &aviso))
        return Recusado(5, QStringLiteral("A data de movimento é invalida!"), Campo::DataRetorno, aviso);
    if (LeData(d.dataRetorno) > fatos.hoje)
        return Recusado(6, QStringLiteral("A data de movimento é maior que a data de hoje!"), Campo::DataRetorno);
    return Aceita();
}

// Whatever the box holds, at most this many forms: the four places of the box.
constexpr int kQuantidadeMaxima = 9999;

Recusa ValidaPreImpresso(const DadosSolicitacao &d)
{
    if (EmBranco(d.quantidade))
        return Recusado(1, QStringLiteral("A quantidade é obrigatória!"), Campo::Quantidade);
    const std::optional<int> quantidade = LeInteiro(d.quantidade, 99999999);
    if (!quantidade)
        return Recusado(2, QStringLiteral("A quantidade informada é inválida!"), Campo::Quantidade);
    if (*quantidade == 0)
        return Recusado(3, QStringLiteral("Não é permitido quantidade zerada."), Campo::Quantidade);
    if (*quantidade > kQuantidadeMaxima)
        return Recusado(4, QStringLiteral("Quantidade máxima permitida é 9.999."), Campo::Quantidade);
    const QString nosso = TextoDigitado(d.nossoNumero);
    if (nosso.isEmpty() && EmBranco(d.modalidade))
        return Aceita();
    const QString modalidade = d.modalidade.trimmed();
    if (modalidade != QLatin1String("1") && modalidade != QLatin1String("2"))
        return Recusado(6, QStringLiteral("Modalidade deve ser '1' - Registrada ou '2' - Sem Registro."),
                        Campo::Modalidade);
    if (!SoAlgarismos(nosso))
        return Recusado(7, QStringLiteral("O campo nosso número deve ser numérico."), Campo::Nenhum);
    return Aceita();
}

Recusa ValidaExtrato(const DadosSolicitacao &d, const FatosSolicitacao &fatos)
{
    if (DataVazia(d.periodoInicial))
        return Recusado(1, QStringLiteral("A data inicial é obrigatória!"), Campo::PeriodoInicial);
    if (DataVazia(d.periodoFinal))
        return Recusado(2, QStringLiteral("A data final é obrigatória!"), Campo::PeriodoFinal);
    QString aviso;
    if (!DataAceita(d.periodoInicial, fatos.hoje, &aviso))
        return Recusado(3, QStringLiteral("A data inicial é invalida!"), Campo::PeriodoInicial, aviso);
    const QDate inicial = LeData(d.periodoInicial);
    if (inicial < fatos.hoje.addDays(-60))
        return Recusado(4, QStringLiteral("A data inicial não deve ser inferior aos últimos 60 dias."),
                        Campo::PeriodoInicial);
    if (!DataAceita(d.periodoFinal, fatos.hoje, &aviso))
        return Recusado(5, QStringLiteral("A data final é invalida!"), Campo::PeriodoFinal, aviso);
    const QDate final_ = LeData(d.periodoFinal);
    if (final_ > fatos.hoje)
        return Recusado(6, QStringLiteral("A data final deve ser inferior ou igual a atual."), Campo::PeriodoFinal);
    if (inicial > final_)
        return Recusado(7, QStringLiteral("A data final deve ser maior que a data inicial!"), Campo::PeriodoInicial);
    return Aceita();
}

// The discount checks of the payer-bank request, numbered 131 to 139 (a to i).
std::optional<Recusa> ValidaDescontos(const DadosSolicitacao &d, qint64 valorTitulo)
{
    // Amounts in cents and percentages in hundredths, compared in the same ladder.
    std::array<qint64, 3> val{}, perc{};
    for (int i = 0; i < 3; ++i) {
        val[i] = ValorDaCaixa(d.valDesc[i]).centavos();
        perc[i] = ValorDaCaixa(d.percDesc[i]).centavos();
    }
    for (qint64 &v : val)
        v = v < 0 ? -v : v;
    for (qint64 &v : perc)
        v = v < 0 ? -v : v;
    const std::array<qint64, 3> &D = d.descontoValor ? val : perc;
    const Campo campoD[3] = {d.descontoValor ? Campo::ValDesc1 : Campo::PercDesc1,
                             d.descontoValor ? Campo::ValDesc2 : Campo::PercDesc2,
                             d.descontoValor ? Campo::ValDesc3 : Campo::PercDesc3};
    const QString msgPrazo[3] = {QStringLiteral("Prazo do desconto 1 é inválido."),
                                 QStringLiteral("Prazo do desconto 2 é inválido."),
                                 QStringLiteral("Prazo de desconto 3 é inválido.")};
    const Campo campoP[3] = {Campo::PrazoDesc1, Campo::PrazoDesc2, Campo::PrazoDesc3};
    const int regraP[3] = {133, 135, 138};
    // A term is a whole number of days (or nothing).
    std::array<int, 3> P{};
    for (int i = 0; i < 3; ++i) {
        if (EmBranco(d.prazoDesc[i]))
            continue;
        const std::optional<int> p = LeInteiro(d.prazoDesc[i]);
        if (!p)
            return Recusado(regraP[i], msgPrazo[i], campoP[i]);
        P[i] = *p;
    }

    if (d.descontoValor && D[0] != 0 && D[0] >= valorTitulo)
        return Recusado(131, QStringLiteral("Valor do desconto deve ser inferior ao valor do título."), Campo::ValDesc1);
    if (!d.descontoValor && D[0] != 0 && D[0] >= 10000)
        return Recusado(132, QStringLiteral("Valor do desconto deve ser inferior a 100%."), Campo::PercDesc1);
    if (D[0] != 0 && P[0] > 99)
        return Recusado(133, msgPrazo[0], Campo::PrazoDesc1);
    if (D[1] != 0 && D[1] >= D[0])
        return Recusado(134, QStringLiteral("Valor do desconto 2 deve ser inferior ao valor do desconto 1."),
                        campoD[1]);
    if (D[1] != 0 && P[1] > 99)
        return Recusado(135, msgPrazo[1], Campo::PrazoDesc2);
    if (D[1] != 0 && !(P[0] > P[1]))
        return Recusado(136, QStringLiteral("Prazo do desconto 2 deve ser inferior ao desconto 1."), Campo::PrazoDesc2);
    if (D[2] == 0)
        return std::nullopt;
    if (D[2] >= D[1])
        return Recusado(137, QStringLiteral("Valor do desconto 3 deve ser inferior ao do desconto 2."), campoD[2]);
    if (P[2] > 99)
        return Recusado(138, msgPrazo[2], Campo::PrazoDesc3);
    if (!(P[1] > P[2]))
        return Recusado(139, QStringLiteral("Prazo de desconto 3 deve ser inferior ao do desconto 2."),
                        Campo::PrazoDesc3);
    return std::nullopt;
}

Recusa ValidaAgendamento(const DadosSolicitacao &d, const FatosSolicitacao &fatos)
{
    if (EmBranco(d.banco))
        return Recusado(1, QStringLiteral("O código do banco é obrigatório."), Campo::Banco);
    if (d.registro < 0)
        return Recusado(2, QStringLiteral("O tipo do registro deve ser selecionado."), Campo::Registro);
    if (EmBranco(d.valor))
        return Recusado(3, QStringLiteral("O valor do banco deve ser preenchido."), Campo::Valor);
    const std::optional<Centavos> valor = LeCentavos(d.valor);
    if (!valor)
        return Recusado(4, QStringLiteral("O valor do banco deve ser numérico."), Campo::Valor);
    const qint64 valorTitulo = valor->absoluto().centavos();
    if (valorTitulo == 0 && d.registro == 0)
        return Recusado(5, QStringLiteral("Não é permitido a solicitação com valor zerado."), Campo::Valor);
    QString aviso;
    if (!DataAceita(d.vencimento, fatos.hoje, &aviso))
        return Recusado(6, QStringLiteral("Data de vencimento inválida."), Campo::Vencimento, aviso);
    if (LeData(d.vencimento) <= fatos.hoje)
        return Recusado(7, QStringLiteral("Data de Vencimento deve ser superior a atual."), Campo::Vencimento);
    if (EmBranco(d.diaEmissao))
        return Recusado(8, QStringLiteral("O dia de emissão deve ser preenchido."), Campo::DiaEmissao);
    const std::optional<int> dia = LeInteiro(d.diaEmissao);
    if (!dia || *dia < 1 || *dia > 31)
        return Recusado(9, QStringLiteral("O dia de vencimento deve estar entre 1 e 31."), Campo::DiaEmissao);
    if (EmBranco(d.prazo))
        return Recusado(10, QStringLiteral("O prazo para instrução deve ser preenchido."), Campo::Prazo);
    const std::optional<int> prazo = LeInteiro(d.prazo);
    if (d.protDev == 0 && (!prazo || *prazo < 2 || *prazo > 90))
        return Recusado(11, QStringLiteral("Prazo não permitido para protesto."), Campo::Prazo);
    if (d.protDev == 1 && (!prazo || *prazo < 5 || *prazo > 120))
        return Recusado(12, QStringLiteral("Prazo não permitido para devolução."), Campo::Prazo);
    if (std::optional<Recusa> r = ValidaDescontos(d, valorTitulo))
        return *r;
    if (!EmBranco(d.prazoMulta) && EmBranco(d.valMulta) && EmBranco(d.percMulta))
        return Recusado(14, QStringLiteral("Deve ser informado valor para multa."),
                        d.descontoValor ? Campo::ValMulta : Campo::PercMulta);
    const QString msgPrazoMulta = QStringLiteral("Deve ser informado prazo para multa diferente de zero.");
    std::optional<int> prazoMulta = 0;
    if (!EmBranco(d.prazoMulta))
        prazoMulta = LeInteiro(d.prazoMulta);
    if (!prazoMulta)
        return Recusado(15, msgPrazoMulta, Campo::PrazoMulta);
    if ((!EmBranco(d.valMulta) || !EmBranco(d.percMulta)) && *prazoMulta == 0)
        return Recusado(15, msgPrazoMulta, Campo::PrazoMulta);
    if (d.entrega == 2 && fatos.bancoComSacadoSemEmail)
        return Recusado(16,
                            QStringLiteral("O Banco de Sacados escolhido possui sacado(s) sem e-mail. A opção de "
                                           "entrega selecionada exige essa informação.\r\nAtualize as informações "
                                           "do(s) sacado(s) para continuar essa operação."),
                            Campo::Banco);
    return Aceita();
}

// The typed texts of the chosen type: none may hold a control character (pasted).
std::optional<std::pair<QString, Campo>> ControleNoTipo(const DadosSolicitacao &d)
{
    switch (d.tipo) {
    case TipoSolicitacao::Existentes:
        return std::nullopt;
    case TipoSolicitacao::Retorno:
        return RecusaControle<Campo>({{"Número do Retorno", d.numeroRetorno, Campo::NumeroRetorno}});
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser:
        return RecusaControle<Campo>({{"Quantidade", d.quantidade, Campo::Quantidade},
                                      {"Mod.", d.modalidade, Campo::Modalidade},
                                      {"Nosso Número", d.segundoDigito, Campo::Nenhum}});
    case TipoSolicitacao::ExtratoCobranca:
    case TipoSolicitacao::ExtratoRateio:
        return std::nullopt;
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco:
        return RecusaControle<Campo>({{"Banco", d.banco, Campo::Banco},
                                      {"Emissão", d.diaEmissao, Campo::DiaEmissao},
                                      {"Prazo", d.prazo, Campo::Prazo},
                                      {"Prazo 1", d.prazoDesc[0], Campo::PrazoDesc1},
                                      {"Prazo 2", d.prazoDesc[1], Campo::PrazoDesc2},
                                      {"Prazo 3", d.prazoDesc[2], Campo::PrazoDesc3},
                                      {"Prazo da multa", d.prazoMulta, Campo::PrazoMulta}});
    }
    return std::nullopt;
}

} // namespace

Recusa RegrasSolicitacao(const DadosSolicitacao &d, const FatosSolicitacao &fatos)
{
    if (const auto r = ControleNoTipo(d))
        return Recusado(kRegraControle, r->first, r->second);
    switch (d.tipo) {
    case TipoSolicitacao::Existentes:
        return Recusa{};
    case TipoSolicitacao::Retorno:
        return ValidaRetorno(d, fatos);
    case TipoSolicitacao::PreMatricial:
    case TipoSolicitacao::PreLaser:
        return ValidaPreImpresso(d);
    case TipoSolicitacao::ExtratoCobranca:
    case TipoSolicitacao::ExtratoRateio:
        return ValidaExtrato(d, fatos);
    case TipoSolicitacao::EmissaoBanco:
    case TipoSolicitacao::AgendamentoBanco:
        return ValidaAgendamento(d, fatos);
    }
    return Recusa{};
}

Recusa ValidaSolicitacao(const DadosSolicitacao &d, int seqCedente)
{
    FatosSolicitacao fatos;
    fatos.hoje = Hoje();
    if (EhBancoSacados(d.tipo) && d.entrega == 2) {
        const std::optional<int> banco = LeInteiro(d.banco);
        fatos.bancoComSacadoSemEmail = banco && !RepositorioBancoSacados(seqCedente).membrosSemEmail(*banco).isEmpty();
    }
    return RegrasSolicitacao(d, fatos);
}

QString TextoCodigo(int codigo)
{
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
    if (!s.flagRem)
        return QString();
    if (!*s.flagRem)
        return QStringLiteral("A remeter");
    if (!s.flagRet)
        return QString();
    return *s.flagRet ? QStringLiteral("Atendida") : QStringLiteral("Remetida");
}

} // namespace solicitacoes
} // namespace praxo
