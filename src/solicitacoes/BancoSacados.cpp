#include "solicitacoes/BancoSacados.h"

#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Dinheiro.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/Valores.h"

#include <QSqlQuery>

namespace praxo {

using namespace praxo::solicitacoes;

namespace {

const QString kColunasBanco =
    QStringLiteral("ibasaCodBanco, sbasaDescBanco, bbasaManutencao, bbasaExclusao, bbasaRemetido");

BancoSacado LeBanco(const QSqlQuery &q)
{
    BancoSacado b;
    b.codigo = q.value(QStringLiteral("ibasaCodBanco")).toInt();
    b.descricao = db::texto(q.value(QStringLiteral("sbasaDescBanco")));
    b.manutencao = db::sim(q.value(QStringLiteral("bbasaManutencao")));
    b.exclusao = db::sim(q.value(QStringLiteral("bbasaExclusao")));
    b.remetido = db::sim(q.value(QStringLiteral("bbasaRemetido")));
    return b;
}

// Member columns joined with the payer's name; the payer is the same cedente's.
const QString kSelectMembro = QStringLiteral(
    "SELECT c.ssacaCodSacado AS codSacado, c.dcompValorSacado AS valor, c.tcompVencSacado AS vencimento, "
    "c.scompTipoMvto AS tipoMvto, c.bcompFlagRem AS flagRem, s.ssacaNome AS nomeSacado, "
    "s.ssacaCodSacado IS NOT NULL AS sacadoEncontrado "
    "FROM tabCompBcoSacados c LEFT JOIN tabSacado s "
    "ON s.lcedeSeqCedente = c.lcedeSeqCedente AND s.ssacaCodSacado = trim(c.ssacaCodSacado) ");

MembroBanco LeMembro(const QSqlQuery &q)
{
    MembroBanco m;
    m.codSacado = db::texto(q.value(QStringLiteral("codSacado")));
    m.valor = db::centavosOpcional(q.value(QStringLiteral("valor")));
    m.vencimento = db::data(q.value(QStringLiteral("vencimento")));
    m.tipoMvto = db::texto(q.value(QStringLiteral("tipoMvto")));
    m.flagRem = db::sim(q.value(QStringLiteral("flagRem")));
    m.nomeSacado = db::texto(q.value(QStringLiteral("nomeSacado")));
    m.sacadoEncontrado = q.value(QStringLiteral("sacadoEncontrado")).toBool();
    return m;
}

} // namespace

RepositorioBancoSacados::RepositorioBancoSacados(int cedente) : m_cedente(cedente) {}

std::optional<BancoSacado> RepositorioBancoSacados::banco(int codigo) const
{
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT %1 FROM tabBcoSacados WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?")
                               .arg(kColunasBanco),
                           {m_cedente, codigo});
    if (!q.next())
        return std::nullopt;
    return LeBanco(q);
}

std::optional<BancoSacado> RepositorioBancoSacados::bancoAtivo(int codigo) const
{
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT %1 FROM tabBcoSacados WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? "
                                          "AND coalesce(bbasaExclusao, 0) = 0")
                               .arg(kColunasBanco),
                           {m_cedente, codigo});
    if (!q.next())
        return std::nullopt;
    return LeBanco(q);
}

QList<BancoSacado> RepositorioBancoSacados::bancosAtivos() const
{
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT %1 FROM tabBcoSacados WHERE lcedeSeqCedente = ? "
                                          "AND coalesce(bbasaExclusao, 0) = 0 ORDER BY ibasaCodBanco")
                               .arg(kColunasBanco),
                           {m_cedente});
    QList<BancoSacado> l;
    while (q.next())
        l << LeBanco(q);
    return l;
}

void RepositorioBancoSacados::insereBanco(int codigo, const QString &descricao)
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabBcoSacados (lcedeSeqCedente, ibasaCodBanco, sbasaDescBanco, "
                            "bbasaManutencao, bbasaExclusao) VALUES (?, ?, ?, 1, 0)"),
             {m_cedente, codigo, descricao});
}

void RepositorioBancoSacados::alteraBanco(int codigo, const QString &descricao)
{
    db::exec(db::banco(),
             QStringLiteral("UPDATE tabBcoSacados SET sbasaDescBanco = ?, bbasaManutencao = 1, bbasaExclusao = 0 "
                            "WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?"),
             {descricao, m_cedente, codigo});
}

QList<MembroBanco> RepositorioBancoSacados::membrosAtivos(int banco) const
{
    QSqlQuery q = db::exec(db::banco(),
                           kSelectMembro + QStringLiteral("WHERE c.lcedeSeqCedente = ? AND c.ibasaCodBanco = ? "
                                                          "AND (coalesce(c.scompTipoMvto, '') <> '38' OR "
                                                          "(coalesce(c.bcompFlagRem, 0) = 0 AND s.ssacaCodSacado IS NULL)) "
                                                          "ORDER BY c.ssacaCodSacado"),
                           {m_cedente, banco});
    QList<MembroBanco> l;
    while (q.next())
        l << LeMembro(q);
    return l;
}

std::optional<MembroBanco> RepositorioBancoSacados::membro(int banco, const QString &codSacado) const
{
    QSqlQuery q = db::exec(db::banco(),
                           kSelectMembro + QStringLiteral("WHERE c.lcedeSeqCedente = ? AND c.ibasaCodBanco = ? "
                                                          "AND c.ssacaCodSacado = ?"),
                           {m_cedente, banco, codSacado.trimmed()});
    if (!q.next())
        return std::nullopt;
    return LeMembro(q);
}

void RepositorioBancoSacados::insereMembro(int banco, const QString &codSacado, Centavos valor)
{
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado, "
                            "dcompValorSacado, scompTipoMvto, bcompFlagRem) VALUES (?, ?, ?, ?, ?, 0)"),
             {m_cedente, banco, codSacado.trimmed(), db::reais(valor), kInclusao});
}

bool RepositorioBancoSacados::alteraMembro(int banco, const QString &codSacado, Centavos valor, const QString &tipoMvto)
{
    const QSqlQuery q =
        db::exec(db::banco(),
                 QStringLiteral("UPDATE tabCompBcoSacados SET dcompValorSacado = ?, scompTipoMvto = ?, bcompFlagRem = 0 "
                                "WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? AND ssacaCodSacado = ?"),
                 {db::reais(valor), tipoMvto, m_cedente, banco, codSacado.trimmed()});
    return q.numRowsAffected() > 0;
}

bool RepositorioBancoSacados::marcaExclusao(int banco, const QString &codSacado)
{
    const QSqlQuery q =
        db::exec(db::banco(),
                 QStringLiteral("UPDATE tabCompBcoSacados SET scompTipoMvto = ?, bcompFlagRem = 0 "
                                "WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? AND ssacaCodSacado = ?"),
                 {kExclusao, m_cedente, banco, codSacado.trimmed()});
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

namespace bcosacados {

namespace {

Recusa Recusado(int regra, const QString &mensagem, Campo campo) { return Recusa{regra, mensagem, campo}; }

} // namespace

int CodigoBanco(const QString &texto)
{
    const std::optional<int> v = LeInteiro(texto, 999);
    return v.value_or(0);
}

QString CodigoBancoTexto(int codigo) { return QString::number(codigo).rightJustified(3, u'0'); }

Recusa ValidaBanco(const QString &codigo, const QString &descricao)
{
    if (const auto r = RecusaControle<Campo>({{"Código", codigo, Campo::CodBanco},
                                              {"Descrição", descricao, Campo::DescrBanco}}))
        return Recusado(kRegraControle, r->first, r->second);
    if (codigo.trimmed().isEmpty())
        return Recusado(1, QStringLiteral("Informe o código do Banco de sacados!"), Campo::CodBanco);
    if (CodigoBanco(codigo) == 0)
        return Recusado(2, QStringLiteral("Código inválido."), Campo::CodBanco);
    if (descricao.trimmed().isEmpty())
        return Recusado(3, QStringLiteral("Informe a descrição do Banco de sacados!"), Campo::DescrBanco);
    return {};
}

ResultadoBanco GravaBanco(RepositorioBancoSacados &repo, int codigo, const QString &descricao, const Confirma &confirma)
{
    if (!repo.banco(codigo)) {
        repo.insereBanco(codigo, descricao);
        return ResultadoBanco::Incluido;
    }
    if (!confirma(QStringLiteral("Banco de Sacado já cadastrado. Deseja alterar ?")))
        return ResultadoBanco::Desistiu;
    repo.alteraBanco(codigo, descricao);
    return ResultadoBanco::Alterado;
}

QString TextoAtividadeBanco(int codigo, const QString &descricao)
{
    return QStringLiteral("Gravação banco de sacado: ") + CodigoBancoTexto(codigo) + QStringLiteral(" - ") +
           descricao.trimmed();
}

ResultadoMembro GravaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado, const QString &valor,
                            const Confirma &confirma)
{
    ResultadoMembro r;
    if (const auto c = RecusaControle<Campo>({{"Código do sacado", codSacado, Campo::CodSacado},
                                              {"Valor Sacado", valor, Campo::ValSacado}})) {
        r.recusa = Recusado(kRegraControle, c->first, c->second);
        return r;
    }
    const QString codigo = codSacado.trimmed();
    if (codigo.isEmpty()) {
        r.recusa = Recusado(1, QStringLiteral("Informe o código do Sacado!"), Campo::CodSacado);
        return r;
    }
    const std::optional<SacadoBanco> sacado = repo.sacado(codigo);
    if (!sacado) {
        r.recusa = Recusado(2, QStringLiteral("Sacado não encontrado na base de dados."), Campo::CodSacado);
        return r;
    }
    if (SoZeros(sacado->cpfCnpj.trimmed())) {
        r.recusa = Recusado(3, QStringLiteral("O sacado deve ter CPF/CNPJ."), Campo::CodSacado);
        return r;
    }
    const std::optional<Centavos> centavos = LeCentavosOuZero(valor);
    if (!centavos) {
        r.recusa = Recusado(4, QStringLiteral("O valor informado é invalido!"), Campo::ValSacado);
        return r;
    }

    const std::optional<MembroBanco> atual = repo.membro(banco, codigo);
    if (!atual) {
        repo.insereMembro(banco, codigo, *centavos);
        r.gravado = true;
        return r;
    }
    if (!confirma(QStringLiteral("Sacado já cadastrado para este banco \rde sacados.Deseja alterar?")))
        return r;
    if (atual->tipoMvto == kExclusao && atual->flagRem) {
        r.recusa = Recusado(5,
                            QStringLiteral("O sacado consta como excluído e já foi remetido.\r"
                                           "É necessário aguardar o retorno para nova inclusão!"),
                            Campo::Nenhum);
        return r;
    }
    if (atual->tipoMvto == kExclusao &&
        !confirma(QStringLiteral("Sacado consta como excluído do banco\rde sacados. Deseja alterar?")))
        return r;
    // An inclusion not sent yet stays an inclusion; anything else becomes an alteration.
    const bool inclusaoPendente = atual->tipoMvto == kInclusao && !atual->flagRem;
    repo.alteraMembro(banco, codigo, *centavos, inclusaoPendente ? kInclusao : kAlteracao);
    r.gravado = true;
    return r;
}

QString LinhaMembro(const MembroBanco &m)
{
    const QString nome = m.sacadoEncontrado ? m.nomeSacado.left(28).trimmed().leftJustified(28, u' ')
                                            : QString(28, u' ');
    const QString valor = m.valor ? FormataValor(*m.valor) : QStringLiteral("0");
    const QString vencimento =
        m.vencimento.isValid() ? m.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' ');
    return m.codSacado.leftJustified(15, u' ', true) + u'-' + nome + u'-' + valor.rightJustified(14, u' ') + u'-' +
           vencimento;
}

QString DescricaoErroExclusao(qint64 numero)
{
    // The engine's "table locked by another user" and "syntax error" codes, and
    // the same conditions as SQLite reports them (busy/locked, generic error).
    const qint64 primario = numero & 0xff;
    if (numero == -2147467259LL || (numero > 0 && (primario == 5 || primario == 6)))
        return QStringLiteral("Não é possível fazer a alteração. A tabela está sendo usada em modo exclusivo por outro "
                              "usuário.");
    if (numero == -2147217900LL || numero == 1)
        return QStringLiteral("Ocorreu um erro interno de sintaxe. Favor contactar a central de atendimento TALVO, "
                              "informando o código e a descrição do erro.");
    return QStringLiteral("Ocorreu um erro interno. Favor contactar a central de atendimento TALVO, informando o código "
                          "e a descrição do erro.");
}

QStringList EntradaErroExclusao(const QString &linhaLista, qint64 numero, const QString &descricao)
{
    const qsizetype traco = linhaLista.indexOf(u'-');
    const QString codigo = traco < 0 ? linhaLista : linhaLista.left(traco);
    const QString nome = traco < 0 ? QString() : linhaLista.mid(traco + 1, 28);
    return {QStringLiteral("Código do Sacado: ") + codigo, QStringLiteral("Nome do Sacado: ") + nome,
            QStringLiteral("Código do Erro: ") + QString::number(numero),
            QStringLiteral("Descrição do Erro: ") + descricao};
}

QString RecusaExclusaoSacado(int seq, const QString &codigo)
{
    const auto m = RepositorioBancoSacados(seq).movimentoPendente(codigo);
    if (!m)
        return {};
    const QString nome = m->tipoMvto == kInclusao    ? QStringLiteral("inclusão")
                         : m->tipoMvto == kAlteracao ? QStringLiteral("alteração")
                                                     : QStringLiteral("exclusão");
    return QStringLiteral("O sacado %1 não pode ser excluído: a %2 (%3) no banco de sacados %4 ainda não foi enviada "
                          "ao banco. Gere a remessa ou exclua o sacado do banco de sacados antes.")
        .arg(codigo.trimmed(), nome, m->tipoMvto, CodigoBancoTexto(m->banco));
}

ResultadoExclusao ExcluiMembros(RepositorioBancoSacados &repo, int banco, const QStringList &codigos)
{
    ResultadoExclusao r;
    db::Transacao t(db::banco());
    for (int i = 0; i < codigos.size(); ++i) {
        const QString &codigo = codigos.at(i);
        const std::optional<MembroBanco> antes = repo.membro(banco, codigo);
        const bool descarta = antes && !antes->flagRem && !antes->sacadoEncontrado;
        auto excluido = [&] {
            const std::optional<MembroBanco> m = repo.membro(banco, codigo);
            return descarta ? !m : m && m->tipoMvto == kExclusao && !m->flagRem;
        };
        try {
            descarta ? repo.descartaMembro(banco, codigo) : repo.marcaExclusao(banco, codigo);
            if (!excluido())
                r.erros << ErroExclusao{i, 100, QStringLiteral("Registro não excluído")};
        } catch (const Erro &e) {
            bool confirmado = false;
            try {
                confirmado = excluido();
            } catch (const Erro &) {
                // The fresh read failed as well: the member counts as not excluded.
            }
            if (!confirmado) {
                const qint64 numero = qint64(e.numero());
                r.erros << ErroExclusao{i, numero, DescricaoErroExclusao(numero)};
            }
        }
    }
    if (r.ok())
        t.commit();
    return r;
}

} // namespace bcosacados
} // namespace praxo
