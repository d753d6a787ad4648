#include "esquema/ConsultasEsquema.h"

#include "comum/Erro.h"
#include "dados/TabelaUsuarios.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QRegularExpression>

namespace praxo::esquema {

// Table, column and index names cannot be bound: they come only from the declarations, never from input.

namespace {

const QString kExisteTabela =
    QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE");
const QString kExisteCampo = QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
const QString kExisteIndice =
    QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE");

// The index a schema statement makes ("CREATE INDEX IF NOT EXISTS <name> ...")
// or drops ("DROP INDEX IF EXISTS <name>").
QString nomeDoIndice(const QString &sql)
{
    static const QRegularExpression nome(QStringLiteral("INDEX IF (?:NOT )?EXISTS (\\w+)"));
    return nome.match(sql).captured(1);
}
const QString kUnicasFeitas = QStringLiteral("PRAGMA user_version");

// The statements on a table holding one kind of code, and on the tables that name that code.
struct TabelaCodigos {
    QString comBranco;       // its rows whose code starts with a blank: linha, seq, codigo
    QString existe;          // a row of the cedente with the code
    QString troca;           // the code of one row (by rowid)
    QStringList referencias; // the code in each table that names it, for one cedente
};

// The statements of a table holding a code in column `coluna`, and of the
// tables `referencias` that name that code in a column of the same name:
// "{tabela}" stands for the table's name and "{codigo}" for the column.
template <typename Linha, typename... Referencias>
TabelaCodigos Codigos(const dados::Colunas<Linha> &tabela, const QString &coluna, const Referencias &...referencias)
{
    const auto sql = [&coluna](QStringView modelo, const auto &t) {
        return dados::Sql(modelo.toString()
                              .replace(QStringLiteral("{tabela}"), u'{' + t.tabela() + u'}')
                              .replace(QStringLiteral("{codigo}"), u'{' + coluna + u'}'),
                          t);
    };
    return {sql(u"SELECT rowid AS linha, {lcedeSeqCedente} AS seq, {codigo} AS codigo FROM {tabela} "
                u"WHERE substr({codigo}, 1, 1) = ' ' AND trim({codigo}) <> '' ORDER BY {lcedeSeqCedente}, rowid",
                tabela),
            sql(u"SELECT 1 FROM {tabela} WHERE {lcedeSeqCedente} = ? AND {codigo} = ?", tabela),
            sql(u"UPDATE {tabela} SET {codigo} = ? WHERE rowid = ?", tabela),
            {sql(u"UPDATE {tabela} SET {codigo} = ? WHERE {lcedeSeqCedente} = ? AND {codigo} = ?", referencias)...}};
}

const TabelaCodigos &codigos(TipoCodigo tipo)
{
    static const TabelaCodigos grupos =
        Codigos(sacados::ColunasGrupo(), QStringLiteral("ssacaCodGrupo"), sacados::ColunasSacado());
    static const TabelaCodigos sacados = Codigos(sacados::ColunasSacado(), QStringLiteral("ssacaCodSacado"),
                                                 titulos::ColunasTitulo(), solicitacoes::ColunasMembro());
    return tipo == TipoCodigo::Grupo ? grupos : sacados;
}

} // namespace

bool ExisteTabela(const QSqlDatabase &db, const QString &tabela) { return dados::existe(db, kExisteTabela, {tabela}); }

bool ExisteCampo(const QSqlDatabase &db, const QString &coluna, const QString &tabela)
{
    try {
        return dados::existe(db, kExisteCampo, {tabela, coluna});
    } catch (const Erro &) {
        return false;
    }
}

bool ExisteTabela(const QString &tabela)
{
    try {
        return ExisteTabela(dados::base(), tabela);
    } catch (const Erro &) {
        return false;
    }
}

bool ExisteCampo(const QString &coluna, const QString &tabela) { return ExisteCampo(dados::base(), coluna, tabela); }

void AcrescentaColuna(const QSqlDatabase &db, const QString &tabela, const QString &definicao)
{
    dados::exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, definicao));
}

bool criaIndices(Base base, const QString &conexao, int versao, const std::function<bool()> &antes)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    bool escreveu = false;
    // Runs the index's statement; false when `antes` stopped before the first.
    const auto executa = [&](const Indice &i) {
        if (!escreveu && antes && !antes())
            return false;
        escreveu = true;
        dados::exec(db, i.criacao);
        return true;
    };
    for (const Indice &i : indicesRetirados())
        if (i.base == base && dados::existe(db, kExisteIndice, {nomeDoIndice(i.criacao)}) && !executa(i))
            return false;
    for (const Indice &i : indices())
        if (i.base == base && i.versao <= versao && !dados::existe(db, kExisteIndice, {nomeDoIndice(i.criacao)}) &&
            !executa(i))
            return false;
    return true;
}

int UnicasFeitas(const QSqlDatabase &db)
{
    return dados::valor(db, kUnicasFeitas, QStringLiteral("user_version")).toInt();
}

void GravaUnicasFeitas(const QSqlDatabase &db, int feitas)
{
    dados::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(feitas));
}

void EsvaziaTabela(const QSqlDatabase &db, const QString &tabela)
{
    dados::exec(db, QStringLiteral("DELETE FROM %1").arg(tabela));
}

void InsereLinhas(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas,
                  const std::vector<QVariantList> &valores)
{
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u','));
    for (const QVariantList &v : valores)
        dados::exec(db, sql, v);
}

void InsereAdministrador(const QSqlDatabase &db, const QString &usuario, const QString &hashSenha)
{
    static const QString insere = dados::Sql(u"INSERT INTO {TBUSUARIOS} ({IDUSUARIO}, {COACESSO}, {ICUSUADM}, "
                                             u"{ICUSUBLOQ}) VALUES (?,?,1,0)",
                                             dados::ColunasUsuario());
    dados::exec(db, insere, {usuario, hashSenha});
}

QList<CodigoComBranco> CodigosComBranco(const QSqlDatabase &db, TipoCodigo tipo)
{
    QSqlQuery q = dados::exec(db, codigos(tipo).comBranco);
    QList<CodigoComBranco> linhas;
    while (q.next())
        linhas.append({q.value(QStringLiteral("linha")).toLongLong(), dados::seqCedente(q.value(QStringLiteral("seq"))),
                       dados::texto(q.value(QStringLiteral("codigo")))});
    return linhas;
}

bool ExisteCodigo(const QSqlDatabase &db, TipoCodigo tipo, SeqCedente seq, const QString &codigo)
{
    return dados::existe(db, codigos(tipo).existe, {dados::grava(seq), codigo});
}

void TrocaCodigo(const QSqlDatabase &db, TipoCodigo tipo, const CodigoComBranco &antigo, const QString &novo)
{
    const TabelaCodigos &t = codigos(tipo);
    dados::exec(db, t.troca, {novo, antigo.linha});
    for (const QString &referencia : t.referencias)
        dados::exec(db, referencia, {novo, dados::grava(antigo.seq), antigo.codigo});
}

void AparaGruposDosSacados(const QSqlDatabase &db)
{
    static const QString apara =
        dados::Sql(u"UPDATE {tabSacado} SET {ssacaCodGrupo} = trim({ssacaCodGrupo}) "
                   u"WHERE substr({ssacaCodGrupo}, 1, 1) = ' ' AND trim({ssacaCodGrupo}) <> ''",
                   sacados::ColunasSacado());
    dados::exec(db, apara);
}

} // namespace praxo::esquema
