#include "remessa/RepositorioRemessa.h"

#include "cedentes/RepositorioCedentes.h"

#include "shared/Banco.h"

#include <cmath>

namespace praxo::remessa {

namespace {

QSqlDatabase banco() { return db::banco(); }

// The due-date interval of the title selection, when both ends are set.
QString intervalo(const QDate &inicial, const QDate &final, QVariantList &valores)
{
    if (!inicial.isValid() || !final.isValid())
        return QString();
    valores << db::dataIso(inicial) << db::dataIso(final);
    return QStringLiteral(" AND ttituDtVcto BETWEEN ? AND ?");
}

// Printed (or printed by the bank), neither remitted nor open, never carteira 4.
const QString kPendentes = QStringLiteral(
    "FROM tabTitulos WHERE btituFlagRem = 0 AND btituFlagRet = 0 AND btituFlagImp <> 0 "
    "AND IFNULL(ytituTpCart, 0) <> 4");

SacadoRemessa sacado(const QSqlRecord &r, int primeira)
{
    SacadoRemessa s;
    s.pessoaFisica = db::sim(r.value(primeira));
    s.cpfcnpj = db::texto(r.value(primeira + 1));
    s.nome = db::texto(r.value(primeira + 2));
    s.endereco = db::texto(r.value(primeira + 3));
    s.bairro = db::texto(r.value(primeira + 4));
    s.cep = db::texto(r.value(primeira + 5));
    s.cidade = db::texto(r.value(primeira + 6));
    s.uf = db::texto(r.value(primeira + 7));
    s.email = db::texto(r.value(primeira + 8));
    s.fone = db::texto(r.value(primeira + 9));
    return s;
}

const QString kColunasSacado = QStringLiteral(
    "s.bsacaTpPessoa, s.ssacaCPFCNPJ, s.ssacaNome, s.ssacaEnd, s.ssacaBairro, s.ssacaCEP, s.ssacaCidade, "
    "s.ssacaUF, s.ssacaEmail, s.ssacaFone, s.ssacaCodSacado");

} // namespace

qint64 Centavos(const QVariant &valor) { return valor.isNull() ? 0 : qRound64(valor.toDouble() * 100.0); }

RepositorioRemessa::RepositorioRemessa()
    : m_titulo(banco(), QStringLiteral(
          "SELECT t.lcedeSeqCedente, t.stituNumDoc, t.ssacaCodSacado, t.stituNossoNum, t.stituEspecie, "
          "t.stituCodRem, t.modelo, t.ytituTpCart, t.yTituTpFEnt, t.itituOpcVcto, t.ytituImpressao, "
          "t.itituTotParc, t.ytituPzProtDev, t.btituAceite, t.btituProtDev, t.btituTpBloq, t.btituTpAval, "
          "t.ttituDtVcto, t.ttituDtDoc, t.ttituDtDesc, t.ttituDtDesc2, t.ttituDtDesc3, t.ttituDtMulta, "
          "t.dtituValDoc, t.dtituValJuros, t.dtituValDesc, t.dtituValAbat, t.dtituValDesc2, t.dtituValDesc3, "
          "t.dtituValMulta, t.stituCPFCNPJAval, t.stituNomeAval, t.stituFicComp1, t.stituFicComp2, "
          "t.stituMensRec1, t.stituMensRec2, t.stituMensRec3, t.stituMensRec4, ") + kColunasSacado +
          QStringLiteral(" FROM tabTitulos t LEFT JOIN tabSacado s ON s.lcedeSeqCedente = t.lcedeSeqCedente "
                         "AND s.ssacaCodSacado = t.ssacaCodSacado "
                         "WHERE t.lcedeSeqCedente = ? AND t.stituNumDoc = ?")),
      m_marcaTitulo(banco(), QStringLiteral(
          "UPDATE tabTitulos SET btituFlagRem = 1, btituFlagImp = 1, ytituImpressao = ?, stituNossoNum = ?, "
          "stituNumRem = ? WHERE lcedeSeqCedente = ? AND stituNumDoc = ?")),
      m_guarda(banco(), QStringLiteral(
          "INSERT INTO tabRemessa (lcedeSeqCedente, sremeNumRemessa, lremeNOrdem, sremeDetalhe, tremeDataRem, "
          "tremeHoraRem, stituNumDoc) VALUES (?, ?, ?, ?, ?, ?, ?)"))
{
}

std::optional<qint64> RepositorioRemessa::ultimaRemessa(qint64 seqCedente)
{
    const auto p = cedentes::LeParametros(seqCedente);
    if (!p)
        return std::nullopt;
    return p->ultRemessa;
}

bool RepositorioRemessa::gastaNumero(qint64 seqCedente, qint64 numero)
{
    return cedentes::TrocaUltimaRemessa(seqCedente, numero - 1, numero);
}

bool RepositorioRemessa::titulosAguardandoImpressao(qint64 seqCedente)
{
    return db::existe(banco(), QStringLiteral(
        "SELECT 1 FROM tabTitulos t JOIN tabSacado s ON s.lcedeSeqCedente = t.lcedeSeqCedente "
        "AND s.ssacaCodSacado = t.ssacaCodSacado WHERE t.lcedeSeqCedente = ? AND t.btituFlagImp = 0 "
        "AND t.btituTpBloq <> 0 AND t.ytituTpCart = 2 AND t.yTituTpFEnt = 0 LIMIT 1"), {seqCedente});
}

bool RepositorioRemessa::temTitulos(const QDate &inicial, const QDate &final)
{
    QVariantList v;
    const QString filtro = intervalo(inicial, final, v);
    return db::existe(banco(), QStringLiteral("SELECT 1 ") + kPendentes + filtro + QStringLiteral(" LIMIT 1"), v);
}

bool RepositorioRemessa::temBancoSacados()
{
    return db::existe(banco(), QStringLiteral("SELECT 1 FROM tabBcoSacados WHERE bbasaManutencao <> 0 AND "
                                              "bbasaRemetido = 0 LIMIT 1")) ||
           db::existe(banco(), QStringLiteral("SELECT 1 FROM tabCompBcoSacados WHERE bcompFlagRem = 0 LIMIT 1"));
}

bool RepositorioRemessa::temSolicitacoes()
{
    return db::existe(banco(), QStringLiteral("SELECT 1 FROM tabSolicita WHERE IFNULL(isoliNumLote, 0) = 0 AND "
                                              "bsoliFlagRem = 0 AND bsoliFlagRet = 0 LIMIT 1"));
}

std::optional<CedenteLote> RepositorioRemessa::cedente(qint64 seq)
{
    const auto ced = cedentes::LeCedente(seq);
    if (!ced)
        return std::nullopt;
    CedenteLote c;
    c.seq = ced->seq;
    c.codigo = ced->codigo.trimmed();
    c.agencia = ced->pv.trimmed();
    c.cpfcnpj = ced->cpfCnpj.trimmed();
    c.pessoaFisica = ced->pessoaFisica;
    c.nome = ced->nome;
    c.ddd = ced->ddd.value_or(QString());
    c.fone = ced->fone.value_or(QString());
    c.transmissaoPropria = ced->tipoAcesso;
    if (const auto p = cedentes::LeParametros(seq)) {
        c.temParametros = true;
        c.producao = p->producao;
        c.emissaoPropria = p->emissaoCedente;
        c.semRegistro = p->modalidade.value_or(0) == 1;
        c.logotipo = p->logotipo;
        c.ultimoNossoNumero = p->ultNossoNumero;
    }
    return c;
}

QList<ChaveTitulo> RepositorioRemessa::chavesTitulos(const QDate &inicial, const QDate &final)
{
    QVariantList v;
    const QString filtro = intervalo(inicial, final, v);
    QSqlQuery q = db::exec(banco(), QStringLiteral("SELECT lcedeSeqCedente, stituNumDoc ") + kPendentes + filtro +
                                        QStringLiteral(" ORDER BY lcedeSeqCedente, IFNULL(ytituTpCart, 0), stituNumDoc"),
                           v);
    QList<ChaveTitulo> chaves;
    while (q.next())
        chaves.append({q.value(0).toLongLong(), db::texto(q.value(1))});
    return chaves;
}

std::optional<TituloRemessa> RepositorioRemessa::titulo(const ChaveTitulo &chave)
{
    QSqlQuery &q = m_titulo.executa({chave.seqCedente, chave.seuNumero});
    if (!q.next())
        return std::nullopt;
    TituloRemessa t;
    int i = 0;
    const auto v = [&q, &i]() { return q.value(i++); };
    t.seqCedente = v().toLongLong();
    t.seuNumero = db::texto(v());
    t.codSacado = db::texto(v());
    t.nossoNumero = db::texto(v());
    t.especie = db::texto(v());
    t.codRem = db::texto(v());
    t.modelo = db::texto(v()).trimmed();
    t.carteira = v().toInt();
    t.tipoEntrega = v().toInt();
    t.opcaoVencimento = v().toInt();
    t.impressao = v().toInt();
    t.totalParcelas = v().toInt();
    t.prazoProtDev = v().toInt();
    t.aceite = db::sim(v());
    t.protesto = db::sim(v());
    t.boletoAvulso = db::sim(v());
    t.avalistaPessoa = db::sim(v());
    t.vencimento = db::data(v());
    t.dataDocumento = db::data(v());
    t.dataDesconto = db::data(v());
    t.dataDesconto2 = db::data(v());
    t.dataDesconto3 = db::data(v());
    t.dataMulta = db::data(v());
    t.valor = Centavos(v());
    t.juros = Centavos(v());
    t.desconto = Centavos(v());
    t.abatimento = Centavos(v());
    t.desconto2 = Centavos(v());
    t.desconto3 = Centavos(v());
    t.multa = Centavos(v());
    t.cpfcnpjAval = db::texto(v());
    t.nomeAval = db::texto(v());
    t.ficComp1 = db::texto(v());
    t.ficComp2 = db::texto(v());
    for (QString &m : t.mensagens)
        m = db::texto(v());
    if (!q.value(i + 10).isNull())
        t.sacado = sacado(q.record(), i);
    return t;
}

void RepositorioRemessa::marcaTitulo(const TituloRemessa &t, int emissor, const QString &nossoNumero15, qint64 remessa)
{
    m_marcaTitulo.executa({emissor, nossoNumero15, QString::number(remessa), t.seqCedente, t.seuNumero});
}

QList<BancoSacadosRemessa> RepositorioRemessa::bancosEmManutencao()
{
    QSqlQuery q = db::exec(banco(), QStringLiteral("SELECT lcedeSeqCedente, ibasaCodBanco, sbasaDescBanco, bbasaRemetido "
                                                   "FROM tabBcoSacados WHERE bbasaManutencao <> 0 "
                                                   "ORDER BY lcedeSeqCedente, ibasaCodBanco"));
    QList<BancoSacadosRemessa> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), q.value(1).toInt(), db::texto(q.value(2)), db::sim(q.value(3))});
    return lista;
}

QList<MembroRemessa> RepositorioRemessa::membrosPendentes()
{
    QSqlQuery q = db::exec(banco(), QStringLiteral(
        "SELECT m.lcedeSeqCedente, m.ibasaCodBanco, m.ssacaCodSacado, m.scompTipoMvto, m.dcompValorSacado, "
        "b.sbasaDescBanco, b.ibasaCodBanco, ") + kColunasSacado + QStringLiteral(
        " FROM tabCompBcoSacados m LEFT JOIN tabSacado s ON s.lcedeSeqCedente = m.lcedeSeqCedente "
        "AND s.ssacaCodSacado = m.ssacaCodSacado LEFT JOIN tabBcoSacados b ON b.lcedeSeqCedente = m.lcedeSeqCedente "
        "AND b.ibasaCodBanco = m.ibasaCodBanco WHERE m.bcompFlagRem = 0 "
        "ORDER BY m.lcedeSeqCedente, m.ibasaCodBanco, m.rowid"));
    QList<MembroRemessa> lista;
    while (q.next()) {
        MembroRemessa m;
        m.seqCedente = q.value(0).toLongLong();
        m.banco = q.value(1).toInt();
        m.codSacado = db::texto(q.value(2));
        m.movimento = db::texto(q.value(3)).trimmed();
        m.valor = Centavos(q.value(4));
        if (!q.value(6).isNull())
            m.descricaoBanco = db::texto(q.value(5));
        if (!q.value(17).isNull())
            m.sacado = sacado(q.record(), 7);
        lista.append(m);
    }
    return lista;
}

void RepositorioRemessa::marcaBanco(const BancoSacadosRemessa &b)
{
    db::exec(banco(), QStringLiteral("UPDATE tabBcoSacados SET bbasaRemetido = 1 WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?"),
             {b.seqCedente, b.codigo});
}

void RepositorioRemessa::marcaMembro(const MembroRemessa &m)
{
    db::exec(banco(), QStringLiteral("UPDATE tabCompBcoSacados SET bcompFlagRem = 1 WHERE lcedeSeqCedente = ? AND "
                                     "ibasaCodBanco = ? AND ssacaCodSacado = ? AND scompTipoMvto = ?"),
             {m.seqCedente, m.banco, m.codSacado, m.movimento});
}

QList<SolicitacaoRemessa> RepositorioRemessa::solicitacoesPendentes()
{
    QSqlQuery q = db::exec(banco(), QStringLiteral(
        "SELECT rowid, lcedeSeqCedente, CodSeqCed, ysoliCodSolicita, tsoliDataIni, tsoliDataFin, ssoliNossoNum, "
        "isoliQtdBloq, isoliBancoSacados FROM tabSolicita WHERE IFNULL(isoliNumLote, 0) = 0 AND bsoliFlagRem = 0 "
        "AND bsoliFlagRet = 0 ORDER BY lcedeSeqCedente, ysoliCodSolicita, isoliBancoSacados, rowid"));
    QList<SolicitacaoRemessa> lista;
    while (q.next()) {
        SolicitacaoRemessa s;
        s.rowid = q.value(0).toLongLong();
        s.seqCedente = q.value(1).toLongLong();
        s.codigo = db::texto(q.value(2)).trimmed();
        s.tipo = q.value(3).toInt();
        s.dataInicial = db::data(q.value(4));
        s.dataFinal = db::data(q.value(5));
        s.nossoNumero = db::texto(q.value(6));
        s.quantidade = q.value(7).toLongLong();
        s.bancoSacados = q.value(8).toInt();
        lista.append(s);
    }
    return lista;
}

std::optional<SolicitacaoBanco> RepositorioRemessa::solicitacaoBanco(const QString &codSeq)
{
    const auto r = db::registro(banco(), QStringLiteral(
        "SELECT CodBanco, Registro, Valor, Aceite, Vencimento, Ajuste, DiaEmissao, Especie, Endosso, Instrucao, "
        "Prazo, ValJuros, PercDesc1, ValDesc1, PrazoDesc1, PercDesc2, ValDesc2, PrazoDesc2, PercDesc3, ValDesc3, "
        "PrazoDesc3, PercMulta, ValMulta, PrazoMulta, Entrega FROM TbSolBanco WHERE CodSeq = ?"), {codSeq.trimmed()});
    if (!r)
        return std::nullopt;
    SolicitacaoBanco b;
    b.codBanco = r->value(0).toInt();
    b.registro = db::sim(r->value(1));
    b.valor = Centavos(r->value(2));
    b.aceite = db::sim(r->value(3));
    b.vencimento = db::data(r->value(4));
    b.ajuste = db::texto(r->value(5)).left(1);
    b.diaEmissao = r->value(6).toInt();
    b.especie = db::texto(r->value(7)).left(2);
    b.endosso = db::sim(r->value(8));
    b.devolver = db::sim(r->value(9));
    b.prazo = r->value(10).toInt();
    b.juros = Centavos(r->value(11));
    for (int i = 0; i < 3; ++i) {
        b.percDesconto[i] = Centavos(r->value(12 + 3 * i));
        b.valDesconto[i] = Centavos(r->value(13 + 3 * i));
        b.prazoDesconto[i] = r->value(14 + 3 * i).toInt();
    }
    b.percMulta = Centavos(r->value(21));
    b.valMulta = Centavos(r->value(22));
    b.prazoMulta = r->value(23).toInt();
    b.entrega = db::texto(r->value(24)).left(1);
    return b;
}

void RepositorioRemessa::marcaSolicitacao(const SolicitacaoRemessa &s, int lote)
{
    db::exec(banco(), QStringLiteral("UPDATE tabSolicita SET bsoliFlagRem = 1, isoliNumLote = ? WHERE rowid = ?"),
             {lote, s.rowid});
}

std::optional<QSqlRecord> RepositorioRemessa::linhaModelo(const QString &tabela, qint64 seqCedente, const QString &seuNumero)
{
    // The table name comes from the program's own list, never from input.
    return db::registro(banco(), QStringLiteral("SELECT * FROM %1 WHERE CodCedente = ? AND SeuNumero = ? ORDER BY rowid LIMIT 1")
                                     .arg(tabela),
                        {seqCedente, seuNumero});
}

QList<ProdutoNota> RepositorioRemessa::produtos(qint64 seqCedente, const QString &seuNumero)
{
    QSqlQuery q = db::exec(banco(), QStringLiteral("SELECT QtdeProduto, DircrimacaoProd, PrUnitario, PrTotal FROM "
                                                   "tabCompNFSimilar WHERE CodCedente = ? AND SeuNumero = ? ORDER BY rowid"),
                           {seqCedente, seuNumero});
    QList<ProdutoNota> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), db::texto(q.value(1)), Centavos(q.value(2)), Centavos(q.value(3))});
    return lista;
}

QStringList RepositorioRemessa::carencias(qint64 seqCedente, const QString &seuNumero)
{
    QSqlQuery q = db::exec(banco(), QStringLiteral("SELECT Carencia FROM tabCarencia WHERE CodCedente = ? AND "
                                                   "SeuNumero = ? ORDER BY rowid"),
                           {seqCedente, seuNumero});
    QStringList lista;
    while (q.next())
        lista << db::texto(q.value(0));
    return lista;
}

QList<Beneficiario> RepositorioRemessa::beneficiarios(qint64 seqCedente, const QString &seuNumero)
{
    QSqlQuery q = db::exec(banco(), QStringLiteral("SELECT NomeBenef, Percentual FROM tabBebeficiario WHERE "
                                                   "CodCedente = ? AND SeuNumero = ? ORDER BY rowid"),
                           {seqCedente, seuNumero});
    QList<Beneficiario> lista;
    while (q.next())
        lista.append({db::texto(q.value(0)), Centavos(q.value(1))});
    return lista;
}

QString RepositorioRemessa::descricaoEspecie(const QString &codigo)
{
    return db::texto(db::escalar(banco(), QStringLiteral("SELECT sestiDescricao FROM tabEspTitulo WHERE sestiCodEspecie = ?"),
                                 {codigo}));
}

qint64 RepositorioRemessa::ultimaOrdem()
{
    return db::escalar(banco(), QStringLiteral("SELECT IFNULL(MAX(lremeNOrdem), 0) FROM tabRemessa")).toLongLong();
}

void RepositorioRemessa::guardaLinha(qint64 seqCedente, qint64 remessa, qint64 ordem, const QString &linha,
                                     const QDateTime &momento, const QString &seuNumero)
{
    m_guarda.executa({seqCedente, QString::number(remessa), ordem, linha, db::dataIso(momento.date()),
                      momento.time().toString(QStringLiteral("HH:mm:ss")),
                      seuNumero.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(seuNumero)});
}

} // namespace praxo::remessa
