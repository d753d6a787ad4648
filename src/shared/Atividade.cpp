/*
 * Writes rows to the activity log of the principal database and reads them back. Single rows and
 * batches share one INSERT and stamp the clock, the user set by DefineUsuarioAtividade and the
 * first 80 characters of the text. AtividadesDoLote and GravaAtividadesDepois turn a failed log
 * write into a message instead of an exception. GravaComAtividade commits a piece of work on the
 * bank database together with its log row.
 */
#include "shared/Atividade.h"

#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/Sistema.h"

namespace praxo {

namespace {
const QString kInsereAtividade = QStringLiteral(
    "INSERT INTO tbatividades (DTATIVIDADE,HRATIVIDADE,NUATIVIDADE,IDUSUARIO,OBATIVIDADE) VALUES (?,?,?,?,?)");

// Held in a function-local static so it exists on first use, whatever the order of start-up.
QString &usuarioDasLinhas()
{
    static QString usuario;
    return usuario;
}

// Until a user name is set, a single blank goes into the user column.
QString usuarioAtual() { return usuarioDasLinhas().isEmpty() ? QStringLiteral(" ") : usuarioDasLinhas(); }
} // namespace

void DefineUsuarioAtividade(const QString &usuario) { usuarioDasLinhas() = usuario; }

void GravaAtividade(const QString &codigo, const QString &texto)
{
    const QDateTime agora = Agora();
    db::exec(db::principal(), kInsereAtividade,
             {agora.date().toString(Qt::ISODate), agora.toString(QStringLiteral("HH:mm")), codigo, usuarioAtual(),
              texto.left(80)});
}

void GravaAtividades(const QString &codigo, const QStringList &textos)
{
    // An empty batch opens no transaction.
    if (textos.isEmpty())
        return;
    // The clock is read once, so every row of the batch carries the same date and time even if the
    // loop crosses a minute.
    const QDateTime agora = Agora();
    const QString data = agora.date().toString(Qt::ISODate);
    const QString hora = agora.toString(QStringLiteral("HH:mm"));
    const QString usuario = usuarioAtual();
    db::Transacao transacao(db::principal());
    db::Comando insere(db::principal(), kInsereAtividade);
    for (const QString &texto : textos)
        insere.liga(1, data).liga(2, hora).liga(3, codigo).liga(4, usuario).liga(5, texto.left(80)).executa();
    // Reached only when every row went in; an exception from executa skips it.
    transacao.commit();
}

// After the first failure the reason is kept and later batches are not tried, only counted as
// lost: batches of 3, then 2 (failing), then 4 leave 3 written and 6 lost.
void AtividadesDoLote::grava(const QString &texto, int quantas)
{
    if (quantas <= 0)
        return;
    if (m_motivo.isEmpty()) {
        try {
            GravaAtividades(m_codigo, QStringList(quantas, texto));
            m_gravadas += quantas;
            return;
        } catch (const Erro &e) {
            m_motivo = e.descricao();
        }
    }
    m_perdidas += quantas;
}

// Empty when nothing was lost; otherwise the text of the work done, a CR and the counts: 3 written
// and 6 lost gives "(3 de 9 linhas gravadas)" followed by the first failure's reason.
QString AtividadesDoLote::aviso(const QString &feito) const
{
    if (m_perdidas == 0)
        return {};
    return feito + QStringLiteral("\rO registro de atividades não pôde ser gravado (%1 de %2 linhas gravadas): %3")
                       .arg(m_gravadas)
                       .arg(m_gravadas + m_perdidas)
                       .arg(m_motivo);
}

// Returns an empty string on success; a failed batch becomes `feito` plus the reason, and the Erro
// goes no further.
QString GravaAtividadesDepois(const QString &codigo, const QStringList &textos, const QString &feito)
{
    try {
        GravaAtividades(codigo, textos);
        return {};
    } catch (const Erro &e) {
        return feito + QStringLiteral("\rO registro de atividades não pôde ser gravado: ") + e.descricao();
    }
}

// When `trabalho` returns false nothing is committed and an empty result is returned; if the log
// row throws, neither commit is reached. The bank commit comes first, so a log commit that then
// fails leaves the work saved and is reported as `feito` plus the reason.
UnidadeComAtividade GravaComAtividade(const std::function<bool()> &trabalho, const QString &codigo,
                                      const QString &texto, const QString &feito)
{
    db::Transacao log(db::principal());
    db::Transacao banco(db::banco());
    if (!trabalho())
        return {};
    GravaAtividade(codigo, texto);
    banco.commit();
    try {
        log.commit();
    } catch (const Erro &e) {
        return {true, feito + QStringLiteral("\rO registro de atividades não pôde ser gravado: ") + e.descricao()};
    }
    return {true, {}};
}

const std::vector<CodigoAtividade> &CodigosAtividade()
{
    // Two codes serve two actions each (41, 53): their description names both.
    static const std::vector<CodigoAtividade> c = {
        {"00", "Acesso ao Sistema"},
        {"01", "Cadastro de Cedentes"},
        {"02", "Alteração/Gravação de Cedente"},
        {"03", "Exclusão de Cedente"},
        {"04", "Exclusão de Parâmetros do Cedente"},
        {"10", "Cadastro de Sacado"},
        {"11", "Exclusão de Sacado"},
        {"20", "Cadastro de Responsável"},
        {"21", "Exclusão de Responsável"},
        {"30", "Cadastro de Grupo de Sacados"},
        {"31", "Exclusão de Grupo de Sacados"},
        {"40", "Cadastro de banco de sacados"},
        {"41", "Exclusão de banco de sacados / Impressão de bloqueto"},
        {"42", "Impressão de carnê"},
        {"43", "Impressão em formulário pré-impresso"},
        {"51", "Inclusão de Usuário"},
        {"52", "Alteração de Usuário"},
        {"53", "Exclusão de Usuário / Instrução ao banco"},
        {"60", "Geração de Títulos por Série"},
        {"61", "Restauração de Cópia de Segurança"},
        {"62", "Movimentação Manual"},
        {"70", "Cadastro de Solicitações"},
        {"71", "Exclusão de Solicitação"},
        {"80", "Liberação de Remessa"},
        {"81", "Tratamento de Retorno"},
        {"82", "Exclusão de Remessa"},
        {"83", "Exclusão de Retorno"},
        {"84", "Exclusão de Título"},
        {"90", "Importação de Títulos"},
        {"91", "Conversão COBTALVO"},
        {"92", "Importação de Cedentes"},
    };
    return c;
}

// Both dates are inclusive; rows come in the order they were inserted (rowid), each value read as
// text.
QList<LinhaAtividade> AtividadesDoPeriodo(const QDate &inicial, const QDate &final)
{
    QSqlQuery q = db::exec(db::principal(),
                           QStringLiteral("SELECT DTATIVIDADE, HRATIVIDADE, NUATIVIDADE, IDUSUARIO, OBATIVIDADE "
                                          "FROM tbatividades WHERE DTATIVIDADE >= ? AND DTATIVIDADE <= ? "
                                          "ORDER BY rowid"),
                           {db::dataIso(inicial), db::dataIso(final)});
    QList<LinhaAtividade> linhas;
    while (q.next())
        linhas.append({db::texto(q.value(QStringLiteral("DTATIVIDADE"))), db::texto(q.value(QStringLiteral("HRATIVIDADE"))),
                       db::texto(q.value(QStringLiteral("NUATIVIDADE"))), db::texto(q.value(QStringLiteral("IDUSUARIO"))),
                       db::texto(q.value(QStringLiteral("OBATIVIDADE")))});
    return linhas;
}

QHash<QString, QString> LeDescricoesAtividades()
{
    QHash<QString, QString> descricoes;
    QSqlQuery d = db::exec(db::principal(),
                           QStringLiteral("SELECT NUATIVIDADE, DEATIVIDADE FROM TbDescrAtiv ORDER BY rowid"));
    while (d.next()) {
        const QString codigo = db::texto(d.value(QStringLiteral("NUATIVIDADE"))).trimmed();
        const QString descricao = db::texto(d.value(QStringLiteral("DEATIVIDADE"))).trimmed();
        // Blank codes or descriptions are skipped, and for a code listed twice the first row by
        // rowid wins.
        if (!codigo.isEmpty() && !descricao.isEmpty() && !descricoes.contains(codigo))
            descricoes.insert(codigo, descricao);
    }
    return descricoes;
}

} // namespace praxo
