#include "solicitacoes/RepositorioBancoSacados.h"

#include "shared/Banco.h"
#include "shared/Colunas.h"
#include "sacados/RepositorioSacados.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace praxo {

namespace {

const QString kCedente = QStringLiteral("lcedeSeqCedente");

// tabBcoSacados; each row also holds its cedente (lcedeSeqCedente), the
// repository's own.
const db::Colunas<BancoSacado> &ColunasBanco()
{
    static const db::Colunas<BancoSacado> c(QStringLiteral("tabBcoSacados"), {
        {QStringLiteral("ibasaCodBanco"), &BancoSacado::codigo},
        {QStringLiteral("sbasaDescBanco"), &BancoSacado::descricao},
        {QStringLiteral("bbasaManutencao"), &BancoSacado::manutencao},
        {QStringLiteral("bbasaExclusao"), &BancoSacado::exclusao},
        {QStringLiteral("bbasaRemetido"), &BancoSacado::remetido},
    });
    return c;
}

// tabCompBcoSacados; each row also holds its cedente and its bank
// (lcedeSeqCedente, ibasaCodBanco). The payer's name and whether the payer is
// found are not stored: they come from the join with tabSacado.
const db::Colunas<MembroBanco> &ColunasMembro()
{
    static const db::Colunas<MembroBanco> c(QStringLiteral("tabCompBcoSacados"), {
        {QStringLiteral("ssacaCodSacado"), &MembroBanco::codSacado},
        {QStringLiteral("dcompValorSacado"), &MembroBanco::valor},
        {QStringLiteral("tcompVencSacado"), &MembroBanco::vencimento},
        {QStringLiteral("scompTipoMvto"), &MembroBanco::tipoMvto},
        {QStringLiteral("bcompFlagRem"), &MembroBanco::flagRem},
    });
    return c;
}

// The member columns a new row is given; the due date stays empty.
const QStringList kGravadasMembro = ColunasMembro().menos({QStringLiteral("tcompVencSacado")});

// Member rows joined with the payer's name; the payer is the same cedente's.
QString SelecionaMembros(const QString &onde)
{
    static const QString colunas = [] {
        QStringList l;
        for (const QString &n : ColunasMembro().nomes())
            l << QStringLiteral("c.%1 AS %1").arg(n);
        return l.join(QStringLiteral(", "));
    }();
    return QStringLiteral("SELECT %1, s.ssacaNome AS nomeSacado, s.ssacaCodSacado IS NOT NULL AS sacadoEncontrado "
                          "FROM tabCompBcoSacados c LEFT JOIN tabSacado s "
                          "ON s.lcedeSeqCedente = c.lcedeSeqCedente AND s.ssacaCodSacado = trim(c.ssacaCodSacado) %2")
        .arg(colunas, onde);
}

// The members a query gives, with their payers' names.
QList<MembroBanco> Membros(QSqlQuery &q)
{
    QList<MembroBanco> membros;
    const auto leitor = ColunasMembro().leitor(q.record());
    while (q.next()) {
        MembroBanco m = leitor.le(q);
        m.nomeSacado = db::texto(q.value(QStringLiteral("nomeSacado")));
        m.sacadoEncontrado = db::sim(q.value(QStringLiteral("sacadoEncontrado")));
        membros << m;
    }
    return membros;
}

// A member's row as written: its code trimmed, a movement not yet sent.
MembroBanco MembroGravado(const QString &codSacado, Centavos valor, const QString &tipoMvto)
{
    MembroBanco m;
    m.codSacado = codSacado.trimmed();
    m.valor = valor;
    m.tipoMvto = tipoMvto;
    m.flagRem = false;
    return m;
}

} // namespace

RepositorioBancoSacados::RepositorioBancoSacados(int cedente) : m_cedente(cedente) {}

std::optional<BancoSacado> RepositorioBancoSacados::banco(int codigo) const
{
    QSqlQuery q = db::exec(db::banco(), ColunasBanco().seleciona(QStringLiteral("WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?")),
                           {m_cedente, codigo});
    return ColunasBanco().primeira(q);
}

std::optional<BancoSacado> RepositorioBancoSacados::bancoAtivo(int codigo) const
{
    QSqlQuery q = db::exec(db::banco(),
                           ColunasBanco().seleciona(QStringLiteral("WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? "
                                                                   "AND coalesce(bbasaExclusao, 0) = 0")),
                           {m_cedente, codigo});
    return ColunasBanco().primeira(q);
}

QList<BancoSacado> RepositorioBancoSacados::bancosAtivos() const
{
    QSqlQuery q = db::exec(db::banco(),
                           ColunasBanco().seleciona(QStringLiteral("WHERE lcedeSeqCedente = ? "
                                                                   "AND coalesce(bbasaExclusao, 0) = 0 ORDER BY ibasaCodBanco")),
                           {m_cedente});
    return ColunasBanco().todas(q);
}

void RepositorioBancoSacados::insereBanco(int codigo, const QString &descricao)
{
    // The remitted mark keeps the table's default.
    static const QStringList campos = ColunasBanco().menos({QStringLiteral("bbasaRemetido")});
    const BancoSacado b{codigo, descricao, true, false, false};
    db::exec(db::banco(), ColunasBanco().insere(QStringList{kCedente} + campos),
             QVariantList{m_cedente} + ColunasBanco().valores(b, campos));
}

void RepositorioBancoSacados::alteraBanco(int codigo, const QString &descricao)
{
    static const QStringList campos = {QStringLiteral("sbasaDescBanco"), QStringLiteral("bbasaManutencao"),
                                       QStringLiteral("bbasaExclusao")};
    const BancoSacado b{codigo, descricao, true, false, false};
    db::exec(db::banco(), ColunasBanco().altera(campos, QStringLiteral("WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?")),
             ColunasBanco().valores(b, campos) << m_cedente << codigo);
}

QList<MembroBanco> RepositorioBancoSacados::membrosAtivos(int banco) const
{
    QSqlQuery q = db::exec(db::banco(),
                           SelecionaMembros(QStringLiteral("WHERE c.lcedeSeqCedente = ? AND c.ibasaCodBanco = ? "
                                                           "AND (coalesce(c.scompTipoMvto, '') <> '38' OR "
                                                           "(coalesce(c.bcompFlagRem, 0) = 0 AND s.ssacaCodSacado IS NULL)) "
                                                           "ORDER BY c.ssacaCodSacado")),
                           {m_cedente, banco});
    return Membros(q);
}

std::optional<MembroBanco> RepositorioBancoSacados::membro(int banco, const QString &codSacado) const
{
    QSqlQuery q = db::exec(db::banco(),
                           SelecionaMembros(QStringLiteral("WHERE c.lcedeSeqCedente = ? AND c.ibasaCodBanco = ? "
                                                           "AND c.ssacaCodSacado = ?")),
                           {m_cedente, banco, codSacado.trimmed()});
    const QList<MembroBanco> membros = Membros(q);
    return membros.isEmpty() ? std::nullopt : std::optional<MembroBanco>(membros.first());
}

void RepositorioBancoSacados::insereMembro(int banco, const QString &codSacado, Centavos valor)
{
    db::exec(db::banco(),
             ColunasMembro().insere(QStringList{kCedente, QStringLiteral("ibasaCodBanco")} + kGravadasMembro),
             QVariantList{m_cedente, banco} +
                 ColunasMembro().valores(MembroGravado(codSacado, valor, kInclusao), kGravadasMembro));
}

bool RepositorioBancoSacados::alteraMembro(int banco, const QString &codSacado, Centavos valor, const QString &tipoMvto)
{
    static const QStringList campos = {QStringLiteral("dcompValorSacado"), QStringLiteral("scompTipoMvto"),
                                       QStringLiteral("bcompFlagRem")};
    const QSqlQuery q = db::exec(
        db::banco(),
        ColunasMembro().altera(campos, QStringLiteral("WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? AND ssacaCodSacado = ?")),
        ColunasMembro().valores(MembroGravado(codSacado, valor, tipoMvto), campos) << m_cedente << banco
                                                                                   << codSacado.trimmed());
    return q.numRowsAffected() > 0;
}

bool RepositorioBancoSacados::marcaExclusao(int banco, const QString &codSacado)
{
    static const QStringList campos = {QStringLiteral("scompTipoMvto"), QStringLiteral("bcompFlagRem")};
    const QSqlQuery q = db::exec(
        db::banco(),
        ColunasMembro().altera(campos, QStringLiteral("WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? AND ssacaCodSacado = ?")),
        ColunasMembro().valores(MembroGravado(codSacado, Centavos(), kExclusao), campos) << m_cedente << banco
                                                                                         << codSacado.trimmed());
    return q.numRowsAffected() > 0;
}

bool RepositorioBancoSacados::descartaMembro(int banco, const QString &codSacado)
{
    const QSqlQuery q = db::exec(db::banco(),
                                 QStringLiteral("DELETE FROM tabCompBcoSacados WHERE lcedeSeqCedente = ? AND "
                                                "ibasaCodBanco = ? AND ssacaCodSacado = ?"),
                                 {m_cedente, banco, codSacado.trimmed()});
    return q.numRowsAffected() > 0;
}

std::optional<RepositorioBancoSacados::MovimentoPendente>
RepositorioBancoSacados::movimentoPendente(const QString &codSacado) const
{
    const auto r = db::registro(db::banco(),
                                QStringLiteral("SELECT ibasaCodBanco, scompTipoMvto FROM tabCompBcoSacados WHERE "
                                               "lcedeSeqCedente = ? AND trim(ssacaCodSacado) = trim(?) AND "
                                               "coalesce(bcompFlagRem, 0) = 0 ORDER BY ibasaCodBanco LIMIT 1"),
                                {m_cedente, codSacado});
    if (!r)
        return std::nullopt;
    return MovimentoPendente{r->value(QStringLiteral("ibasaCodBanco")).toInt(),
                             db::texto(r->value(QStringLiteral("scompTipoMvto"))).trimmed()};
}

std::optional<SacadoBanco> RepositorioBancoSacados::sacado(const QString &codigo) const
{
    const std::optional<sacados::Sacado> s = sacados::LeSacado(m_cedente, codigo.trimmed());
    if (!s)
        return std::nullopt;
    return SacadoBanco{s->codigo, s->nome, s->cpfCnpj};
}

QStringList RepositorioBancoSacados::membrosSemEmail(int banco) const
{
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT s.ssacaNome AS nome FROM tabCompBcoSacados c JOIN tabSacado s "
                                          "ON s.ssacaCodSacado = c.ssacaCodSacado AND s.lcedeSeqCedente = c.lcedeSeqCedente "
                                          "WHERE trim(coalesce(s.ssacaEmail, '')) = '' "
                                          "AND c.ibasaCodBanco = ? AND c.lcedeSeqCedente = ? ORDER BY s.ssacaNome"),
                           {banco, m_cedente});
    QStringList l;
    while (q.next())
        l << db::texto(q.value(QStringLiteral("nome")));
    return l;
}

QList<RepositorioBancoSacados::LinhaMovimento> RepositorioBancoSacados::movimentos() const
{
    QSqlQuery q = db::exec(
        db::banco(),
        QStringLiteral(
            "SELECT tabBcoSacados.sbasaDescBanco AS descBanco, tabSacado.ssacaCPFCNPJ AS cpfCnpj, "
            "tabSacado.ssacaNome AS nome, tabCompBcoSacados.scompTipoMvto AS tipoMvto "
            "FROM tabBcoSacados "
            "INNER JOIN tabCompBcoSacados ON tabBcoSacados.ibasaCodBanco = tabCompBcoSacados.ibasaCodBanco "
            "AND tabBcoSacados.lcedeSeqCedente = tabCompBcoSacados.lcedeSeqCedente "
            "INNER JOIN tabSacado ON tabCompBcoSacados.ssacaCodSacado = tabSacado.ssacaCodSacado "
            "AND tabCompBcoSacados.lcedeSeqCedente = tabSacado.lcedeSeqCedente "
            "WHERE tabBcoSacados.lcedeSeqCedente = ? "
            "ORDER BY tabBcoSacados.ibasaCodBanco, tabBcoSacados.rowid, tabCompBcoSacados.rowid"),
        {m_cedente});
    QList<LinhaMovimento> l;
    while (q.next())
        l << LinhaMovimento{db::texto(q.value(QStringLiteral("descBanco"))), db::texto(q.value(QStringLiteral("cpfCnpj"))),
                             db::texto(q.value(QStringLiteral("nome"))), db::texto(q.value(QStringLiteral("tipoMvto")))};
    return l;
}

} // namespace praxo
