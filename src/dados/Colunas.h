#pragma once
// The columns of a table declared once, as data: each column's name, the
// member of the row type it holds and the conversion between the two, taken
// from the member's type:
//     QString text (Null read as "")     std::optional<QString> text or Null
//     bool yes/no (1/0)                  int, qint64 integer (Null read as 0)
//     std::optional<int> integer or Null Centavos, std::optional<Centavos> money (REAL)
//     Percentual, std::optional<Percentual> a percentage (REAL)
//     SeqCedente a cedente's number (integer; Null read as no cedente)
//     QDate ISO date (Null when invalid) double a number (REAL, Null read as 0)
// From the declaration come the column lists, the INSERT and UPDATE statements,
// the values they bind, the row read back by column name and, for a table the
// schema makes from it, the column list of its CREATE TABLE (each column's SQL
// definition after its member; a column the table keeps and no row reads is
// declared dados::Coluna<L>::SoNaTabela). A column added after the table was
// first delivered carries the schema version that added it (dados::Desde), and
// the statement an older base runs right after gaining it, if any: the
// upgrade of an older base is derived from these.
//     const dados::Colunas<Cedente> kCedente(QStringLiteral("tabCedente"), {
//         {QStringLiteral("scedeNome"), &Cedente::nome, QStringLiteral("TEXT")}, ...});
//     dados::exec(base, kCedente.insere(), kCedente.valores(c));
//     Cedente c = kCedente.leitor(q.record()).le(q);
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "dados/Base.h"
#include "dados/ConsultasBase.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <climits>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

namespace praxo::dados {

inline QVariant grava(const QString &v) { return v; }
inline QVariant grava(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString));
}
inline QVariant grava(bool v) { return v ? 1 : 0; }
inline QVariant grava(int v) { return v; }
inline QVariant grava(qint64 v) { return v; }
inline QVariant grava(double v) { return v; }
inline QVariant grava(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
inline QVariant grava(Centavos v) { return reais(v); }
inline QVariant grava(const std::optional<Centavos> &v) { return reais(v); }
inline QVariant grava(Percentual v) { return v.real(); }
inline QVariant grava(const std::optional<Percentual> &v)
{
    return v ? QVariant(v->real()) : QVariant(QMetaType(QMetaType::Double));
}
inline QVariant grava(const QDate &v) { return dataIso(v); }

inline void le(const QVariant &c, QString &v) { v = texto(c); }
inline void le(const QVariant &c, std::optional<QString> &v)
{
    v = c.isNull() ? std::nullopt : std::optional<QString>(c.toString());
}
inline void le(const QVariant &c, bool &v) { v = sim(c); }
inline void le(const QVariant &c, int &v) { v = c.toInt(); }
inline void le(const QVariant &c, qint64 &v) { v = c.toLongLong(); }
inline void le(const QVariant &c, double &v) { v = c.toDouble(); }
inline void le(const QVariant &c, std::optional<int> &v)
{
    v = c.isNull() ? std::nullopt : std::optional<int>(c.toInt());
}
inline void le(const QVariant &c, Centavos &v) { v = centavos(c); }
inline void le(const QVariant &c, SeqCedente &v) { v = seqCedente(c); }
inline void le(const QVariant &c, std::optional<Centavos> &v) { v = centavosOpcional(c); }
inline void le(const QVariant &c, Percentual &v) { v = percentual(c); }
inline void le(const QVariant &c, std::optional<Percentual> &v) { v = percentualOpcional(c); }
inline void le(const QVariant &c, QDate &v) { v = data(c); }

// How a reading takes a row's amounts and percentages: as the program keeps
// them (a stored value beyond their range throws Erro, overflow), or whatever
// their size (SemFaixa: dados::centavosSemFaixa), for a reading whose values go
// into fields that refuse what does not fit them, naming the field (the
// remittance's records).
enum class Faixa { DoPrograma, SemFaixa };
inline void leSemFaixa(const QVariant &c, Centavos &v) { v = centavosSemFaixa(c); }
inline void leSemFaixa(const QVariant &c, std::optional<Centavos> &v) { v = centavosOpcionalSemFaixa(c); }
inline void leSemFaixa(const QVariant &c, Percentual &v) { v = percentualSemFaixa(c); }
inline void leSemFaixa(const QVariant &c, std::optional<Percentual> &v) { v = percentualOpcionalSemFaixa(c); }
// Any other column: as le() reads it.
template <typename T>
void leSemFaixa(const QVariant &c, T &v)
{
    le(c, v);
}

// The schema version that added a column to its table (0: there from the
// first), and the statement an older base runs right after adding it ("" for
// none), written in the checked form of Sql() below on the column's own table
// ("UPDATE {tabCedente} SET {ICEDEDDD} = '000'").
struct Desde {
    int versao = 0;
    QString preenche = {};
};

// What the schema reads of a declared table: its name, each column's
// definition and version, its constraints. Colunas<Linha> below is one; a
// statement's names are checked against it (Sql).
class Declaracao {
public:
    struct Definicao {
        QString nome;
        QString sql;      // after the name ("TEXT COLLATE RTRIM NOT NULL"), "" for none
        int versao = 0;   // Desde::versao
        QString preenche; // Desde::preenche, its names resolved
        bool lida = true; // false: kept by the table, read by no row
    };

    const QString &tabela() const { return m_tabela; }
    // Whether `nome` is the table's name or one of its columns (SoNaTabela too).
    bool declara(QStringView nome) const
    {
        if (nome == m_tabela)
            return true;
        for (const Definicao &d : m_definicoes)
            if (d.nome == nome)
                return true;
        return false;
    }
    // The declared column `nome` (throws Erro for a name the table does not
    // declare): a name a statement's result is read by, kept as a constant of
    // its file so that it is checked when the program starts (see Sql below).
    QString nome(QStringView nome) const
    {
        if (nome == m_tabela || !declara(nome))
            throw Erro(comum::ArgumentoInvalido,
                       QStringLiteral("A tabela %1 não declara a coluna %2.").arg(m_tabela, nome));
        return nome.toString();
    }
    // Every column in declared order, with its definition and version.
    const std::vector<Definicao> &definicoes() const { return m_definicoes; }
    // The table's constraints after its columns ("PRIMARY KEY (a, b)"), or "".
    const QString &restricoes() const { return m_restricoes; }
    // The column list of the table's CREATE TABLE as schema version `versao`
    // had it, without the parentheses: every column of that version or before
    // in declared order with its definition, then the constraints.
    QString definicao(int versao = INT_MAX) const
    {
        QStringList partes;
        for (const Definicao &d : m_definicoes)
            if (d.versao <= versao)
                partes << (d.sql.isEmpty() ? d.nome : d.nome + u' ' + d.sql);
        if (!m_restricoes.isEmpty())
            partes << m_restricoes;
        return partes.join(QStringLiteral(", "));
    }

protected:
    Declaracao(QString tabela, std::vector<Definicao> definicoes, QString restricoes);

private:
    QString m_tabela;
    std::vector<Definicao> m_definicoes;
    QString m_restricoes;
};

// The text of a statement on declared tables, its names taken from their
// declarations: each "{name}" of `modelo` is the name of one of `tabelas` or of
// a column one of them declares, and stands for that name; anything else
// between braces throws Erro. A statement kept as a constant of its file
// (const QString k = dados::Sql(u"SELECT {tremeDataRem} FROM {tabRemessa} ...",
// ColunasRemessa());) so has its names checked when the program starts: a
// misspelt column stops every run at once, never a query in the middle of work.
template <typename... Tabelas>
QString Sql(QStringView modelo, const Tabelas &...tabelas)
{
    static_assert(sizeof...(Tabelas) > 0, "the tables the statement names");
    static_assert((std::is_base_of_v<Declaracao, Tabelas> && ...), "declared tables");
    QString sql;
    sql.reserve(modelo.size());
    qsizetype i = 0;
    for (qsizetype abre = modelo.indexOf(u'{'); abre >= 0; abre = modelo.indexOf(u'{', i)) {
        const qsizetype fecha = modelo.indexOf(u'}', abre);
        if (fecha < 0)
            throw Erro(comum::ArgumentoInvalido,
                       QStringLiteral("O comando \"%1\" abre um nome sem fechá-lo.").arg(modelo));
        const QStringView nome = modelo.sliced(abre + 1, fecha - abre - 1);
        if (!(tabelas.declara(nome) || ...)) {
            const QStringList nomes{tabelas.tabela()...};
            throw Erro(comum::ArgumentoInvalido, QStringLiteral("%1 não é coluna declarada de %2 (comando \"%3\").")
                                                     .arg(nome, nomes.join(QStringLiteral(", ")), modelo));
        }
        sql += modelo.sliced(i, abre - i);
        sql += nome;
        i = fecha + 1;
    }
    sql += modelo.sliced(i);
    return sql;
}

inline Declaracao::Declaracao(QString tabela, std::vector<Definicao> definicoes, QString restricoes)
    : m_tabela(std::move(tabela)), m_definicoes(std::move(definicoes)), m_restricoes(std::move(restricoes))
{
    for (Definicao &d : m_definicoes)
        if (!d.preenche.isEmpty())
            d.preenche = Sql(d.preenche, *this);
}

// Creates the declared table on an open connection as schema version `versao`
// had it (Declaracao::definicao): the schema makes every table so, and a family
// its own work table or file.
inline void CriaTabela(const QSqlDatabase &db, const Declaracao &tabela, int versao = INT_MAX)
{
    exec(db, consultas::CriaTabela(tabela.tabela(), tabela.definicao(versao)));
}

// One column: its name, the way to its member and its definition in the table.
template <typename Linha>
struct Coluna {
    // `campo`: a member pointer (&Linha::nome) or a callable giving the member
    // of a row ([](auto &l) -> auto & { return l.desconto[1]; }). `sql_`: the
    // column's definition after its name ("TEXT COLLATE RTRIM NOT NULL").
    template <typename Campo>
    Coluna(QString nome_, Campo campo, QString sql_ = QString(), Desde desde_ = {})
        : nome(std::move(nome_)), sql(std::move(sql_)), desde(std::move(desde_)),
          grava([campo](const Linha &l) { return dados::grava(std::invoke(campo, l)); }),
          le([campo](Linha &l, const QVariant &v) { dados::le(v, std::invoke(campo, l)); }),
          leSemFaixa([campo](Linha &l, const QVariant &v) { dados::leSemFaixa(v, std::invoke(campo, l)); })
    {
    }
    // A conversion of its own: the value to bind, and the reading into the row.
    struct Conversao {
        std::function<QVariant(const Linha &)> grava;
        std::function<void(Linha &, const QVariant &)> le;
    };
    Coluna(QString nome_, Conversao c, QString sql_ = QString(), Desde desde_ = {})
        : nome(std::move(nome_)), sql(std::move(sql_)), desde(std::move(desde_)), grava(std::move(c.grava)), le(c.le),
          leSemFaixa(std::move(c.le))
    {
    }
    // A column of the table that no row reads or writes: only its definition.
    struct SoNaTabela {
        QString sql;
    };
    Coluna(QString nome_, SoNaTabela t, Desde desde_ = {})
        : nome(std::move(nome_)), sql(std::move(t.sql)), desde(std::move(desde_)), lida(false)
    {
    }

    QString nome;
    QString sql;
    Desde desde;
    bool lida = true; // false: SoNaTabela
    std::function<QVariant(const Linha &)> grava;
    std::function<void(Linha &, const QVariant &)> le;
    std::function<void(Linha &, const QVariant &)> leSemFaixa; // Faixa::SemFaixa
};

template <typename Linha>
class Colunas : public Declaracao {
public:
    // `restricoes`: the table's constraints after its columns in CREATE TABLE
    // ("PRIMARY KEY (a, b)"), if any.
    Colunas(QString tabela, std::initializer_list<Coluna<Linha>> colunas, QString restricoes = QString())
        : Declaracao(std::move(tabela), aDeclarar(colunas), std::move(restricoes)), m_colunas(colunas)
    {
    }

    // Every column name a row reads, in declared order.
    QStringList nomes() const { return menos({}); }
    // The declared names without `fora`.
    QStringList menos(const QStringList &fora) const
    {
        QStringList n;
        for (const Coluna<Linha> &c : m_colunas)
            if (c.lida && !fora.contains(c.nome))
                n << c.nome;
        return n;
    }
    // "SELECT <every column> FROM <table> <resto>".
    QString seleciona(const QString &resto = QString()) const
    {
        return QStringLiteral("SELECT %1 FROM %2 %3")
            .arg(nomes().join(QStringLiteral(", ")), tabela(), resto)
            .trimmed();
    }
    // "INSERT INTO <table> (<columns>) VALUES (?, ...)": every column, or those
    // named; `linhas` rows at once ("VALUES (?, ...), (?, ...)"), their values one after the other.
    QString insere(const QStringList &colunas = {}, int linhas = 1) const
    {
        const QStringList n = colunas.isEmpty() ? nomes() : colunas;
        const QString linha = QStringLiteral("(") +
                              QStringList(n.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                              QStringLiteral(")");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(tabela(), n.join(QStringLiteral(", ")), QStringList(linhas, linha).join(QStringLiteral(", ")));
    }
    // "UPDATE <table> SET a = ?, b = ? <onde>".
    QString altera(const QStringList &colunas, const QString &onde) const
    {
        return QStringLiteral("UPDATE %1 SET %2 %3")
            .arg(tabela(), colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"), onde);
    }
    // The values of a row to bind, for every column or those named, in that order.
    QVariantList valores(const Linha &l, const QStringList &colunas = {}) const
    {
        QVariantList v;
        if (colunas.isEmpty()) {
            for (const Coluna<Linha> &c : m_colunas)
                if (c.lida)
                    v << c.grava(l);
            return v;
        }
        for (const QString &nome : colunas)
            v << coluna(nome).grava(l);
        return v;
    }

    // Reads rows of a query by column name: the positions are found once. The
    // amounts and percentages as `faixa` says.
    class Leitor {
    public:
        Leitor(const Colunas &colunas, const QSqlRecord &registro, Faixa faixa = Faixa::DoPrograma)
            : m_lidas(posicoes(colunas, [&registro](const QString &nome) { return registro.indexOf(nome); })),
              m_semFaixa(faixa == Faixa::SemFaixa)
        {
        }
        Leitor(const Colunas &colunas, const Comando &comando, Faixa faixa = Faixa::DoPrograma)
            : m_lidas(posicoes(colunas, [&comando](const QString &nome) { return comando.procura(nome); })),
              m_semFaixa(faixa == Faixa::SemFaixa)
        {
        }
        // The row the query stands on; columns the query does not give keep the row's defaults.
        Linha le(const QSqlQuery &q) const
        {
            return le([&q](int i) { return q.value(i); });
        }
        Linha le(const QSqlRecord &r) const
        {
            return le([&r](int i) { return r.value(i); });
        }
        Linha le(const Comando &c) const
        {
            return le([&c](int i) { return c.valor(i); });
        }

    private:
        using Lidas = std::vector<std::pair<const Coluna<Linha> *, int>>;
        template <typename Posicao>
        static Lidas posicoes(const Colunas &colunas, Posicao posicao)
        {
            Lidas lidas;
            for (const Coluna<Linha> &c : colunas.m_colunas) {
                if (!c.lida)
                    continue;
                const int i = posicao(c.nome);
                if (i >= 0)
                    lidas.push_back({&c, i});
            }
            return lidas;
        }
        template <typename Valor>
        Linha le(Valor valor) const
        {
            Linha l{};
            for (const auto &[c, i] : m_lidas)
                (m_semFaixa ? c->leSemFaixa : c->le)(l, valor(i));
            return l;
        }

        Lidas m_lidas;
        bool m_semFaixa = false;
    };
    Leitor leitor(const QSqlRecord &registro, Faixa faixa = Faixa::DoPrograma) const
    {
        return Leitor(*this, registro, faixa);
    }
    Leitor leitor(const Comando &comando, Faixa faixa = Faixa::DoPrograma) const
    {
        return Leitor(*this, comando, faixa);
    }

    // Some of the columns, found by name once: a loop that binds many rows
    // keeps one.
    class Escolha {
    public:
        Escolha(const Colunas &colunas, const QStringList &nomes) : m_nomes(nomes)
        {
            for (const QString &nome : nomes)
                m_colunas.push_back(&colunas.coluna(nome));
        }
        const QStringList &nomes() const { return m_nomes; }
        // The values of a row to bind, in the order of the names.
        QVariantList valores(const Linha &l) const
        {
            QVariantList v;
            v.reserve(qsizetype(m_colunas.size()));
            for (const Coluna<Linha> *c : m_colunas)
                v << c->grava(l);
            return v;
        }

    private:
        QStringList m_nomes;
        std::vector<const Coluna<Linha> *> m_colunas;
    };
    Escolha escolha(const QStringList &nomes) const { return Escolha(*this, nomes); }

    // Every row of a query.
    QList<Linha> todas(QSqlQuery &q) const
    {
        QList<Linha> linhas;
        const Leitor l = leitor(q.record());
        while (q.next())
            linhas << l.le(q);
        return linhas;
    }
    // The first row of a query, or nullopt.
    std::optional<Linha> primeira(QSqlQuery &q) const
    {
        if (!q.next())
            return std::nullopt;
        return leitor(q.record()).le(q);
    }

private:
    static std::vector<Definicao> aDeclarar(std::initializer_list<Coluna<Linha>> colunas)
    {
        std::vector<Definicao> d;
        d.reserve(colunas.size());
        for (const Coluna<Linha> &c : colunas)
            d.push_back({c.nome, c.sql, c.desde.versao, c.desde.preenche, c.lida});
        return d;
    }
    const Coluna<Linha> &coluna(const QString &nome) const
    {
        for (const Coluna<Linha> &c : m_colunas)
            if (c.lida && c.nome == nome)
                return c;
        throw Erro(comum::ArgumentoInvalido,
                   QStringLiteral("A tabela %1 não declara a coluna %2.").arg(tabela(), nome));
    }

    std::vector<Coluna<Linha>> m_colunas;
};

} // namespace praxo::dados
