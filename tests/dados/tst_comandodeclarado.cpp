// A statement's names taken from the tables' declarations: every "{name}"
// checked against the declared tables and columns, anything else refused with
// the name; a result column read by its declared name.
#include "comum/Erro.h"
#include "dados/Colunas.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The row type whose members Colunas ties to columns through member pointers.
struct Pedido {
    qint64 numero = 0;
    QString cliente;
};
struct Cliente {
    QString codigo;
    QString nome;
};

// The function-local static is built on the first call and shared by every test after it. spediObs
// is declared through SoNaTabela with the SQL type TEXT and no member, yet the cases accept it as
// a name.
const dados::Colunas<Pedido> &Pedidos()
{
    static const dados::Colunas<Pedido> c(
        QStringLiteral("tabPedido"),
        {
            {QStringLiteral("lpediNumero"), &Pedido::numero},
            {QStringLiteral("spediCliente"), &Pedido::cliente},
            {QStringLiteral("spediObs"), dados::Coluna<Pedido>::SoNaTabela{QStringLiteral("TEXT")}},
        });
    return c;
}

const dados::Colunas<Cliente> &Clientes()
{
    // It is declared as a second table so the cases can mix names from two tables. Its order after
    // Pedidos() shows in the refusal text "tabPedido, tabCliente".
    static const dados::Colunas<Cliente> c(QStringLiteral("tabCliente"),
                                           {
                                               {QStringLiteral("scliCodigo"), &Cliente::codigo},
                                               {QStringLiteral("scliNome"), &Cliente::nome},
                                           });
    return c;
}

// One row per case: an sql of nullptr means Sql must throw, and motivo must then occur somewhere
// in the error's description.
struct Caso {
    const char *nome;
    const char16_t *modelo;
    const char16_t *sql;          // nullptr: refused
    const char16_t *motivo = u""; // a piece of the refusal
};

// comando() fetches an int column i and indexes kCasos with it. A case's place in this vector is
// its identity. Name checks are case-sensitive ("LPEDINUMERO" is refused), a misspelled table gets
// the same column message, and "{}" yields a message beginning with the empty name.
const std::vector<Caso> kCasos = {
    {"colunas e tabela", u"SELECT {lpediNumero}, {spediCliente} FROM {tabPedido} WHERE {lpediNumero} = ?",
     u"SELECT lpediNumero, spediCliente FROM tabPedido WHERE lpediNumero = ?"},
    {"duas tabelas",
     u"SELECT p.{lpediNumero}, c.{scliNome} FROM {tabPedido} p JOIN {tabCliente} c "
     u"ON c.{scliCodigo} = p.{spediCliente}",
     u"SELECT p.lpediNumero, c.scliNome FROM tabPedido p JOIN tabCliente c ON c.scliCodigo = p.spediCliente"},
    {"coluna só da tabela", u"SELECT {spediObs} FROM {tabPedido}", u"SELECT spediObs FROM tabPedido"},
    {"sem nomes", u"SELECT 1", u"SELECT 1"},
    {"nome no fim", u"ORDER BY {lpediNumero}", u"ORDER BY lpediNumero"},
    {"coluna com erro de grafia", u"SELECT {lpediNumro} FROM {tabPedido}", nullptr,
     u"lpediNumro não é coluna declarada de tabPedido, tabCliente"},
    {"tabela com erro de grafia", u"SELECT {lpediNumero} FROM {tabPedidos}", nullptr,
     u"tabPedidos não é coluna declarada"},
    {"maiúsculas diferentes", u"SELECT {LPEDINUMERO} FROM {tabPedido}", nullptr, u"LPEDINUMERO"},
    {"chaves vazias", u"SELECT {} FROM {tabPedido}", nullptr, u" não é coluna declarada"},
    {"chave sem fechar", u"SELECT {lpediNumero FROM tabPedido", nullptr, u"abre um nome sem fechá-lo"},
};

} // namespace

class TstComandoDeclarado : public QObject {
    Q_OBJECT
private slots:
    void comando_data() { LinhasDosCasos(kCasos); }
    void comando()
    {
        QFETCH(int, i);
        const Caso &c = kCasos[i];
        const QStringView modelo(c.modelo);
        // An accepted model is compared in full: each "{name}" becomes the bare name, and all the
        // other text is left as written.
        if (c.sql) {
            QCOMPARE(dados::Sql(modelo, Pedidos(), Clientes()), QStringView(c.sql).toString());
            return;
        }
        // A refused model must throw. If Sql returns instead, QFAIL ends the case.
        try {
            dados::Sql(modelo, Pedidos(), Clientes());
            QFAIL("accepted");
        } catch (const Erro &e) {
            // Every refusal carries comum::ArgumentoInvalido. QVERIFY2 prints the whole
            // description when the expected piece is missing.
            QCOMPARE(e.numero(), comum::ArgumentoInvalido);
            QVERIFY2(e.descricao().contains(QStringView(c.motivo).toString()), qPrintable(e.descricao()));
        }
    }

    // A column of the other table is refused when only one is given.
    void soAsTabelasDadas()
    {
        QCOMPARE(dados::Sql(u"SELECT {scliNome} FROM {tabCliente}", Clientes()),
                 QStringLiteral("SELECT scliNome FROM tabCliente"));
        // When only Clientes() is given, a column of tabPedido is no longer known, even though it
        // is spelled right.
        QVERIFY_THROWS_EXCEPTION(Erro, dados::Sql(u"SELECT {lpediNumero} FROM {tabCliente}", Clientes()));
    }

    // The name a result is read by: a declared column, never the table's name.
    void nome()
    {
        // nome gives back a declared column's name unchanged, including the SoNaTabela one.
        QCOMPARE(Pedidos().nome(u"spediCliente"), QStringLiteral("spediCliente"));
        QCOMPARE(Pedidos().nome(u"spediObs"), QStringLiteral("spediObs"));
        // A near miss, the table's own name, another table's column and the empty text are all
        // refused with one message naming tabPedido.
        for (const char16_t *n : {u"spediClient", u"tabPedido", u"scliNome", u""}) {
            try {
                Pedidos().nome(n);
                QFAIL(qPrintable(QStringView(n).toString()));
            } catch (const Erro &e) {
                QCOMPARE(e.descricao(),
                         QStringLiteral("A tabela tabPedido não declara a coluna %1.").arg(QStringView(n)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstComandoDeclarado)
#include "tst_comandodeclarado.moc"
