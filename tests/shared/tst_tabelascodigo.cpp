// The code tables: the fixed ones read once per opened base (a rewrite shows
// after Esquece or a reopening), the clerks' ones (messages, payment place)
// read every time; descriptions found by code as the tables' collation finds them.
#include "shared/Banco.h"
#include "shared/TabelasCodigo.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Joins each row's code and description with '|', keeping the table's order, so a whole table can
// be compared with one expected list.
QStringList linhas(const QList<codigos::Codigo> &tabela)
{
    QStringList r;
    for (const codigos::Codigo &c : tabela)
        r << c.codigo + u'|' + c.descricao;
    return r;
}

// Empties tabEspTitulo and inserts the given pairs in order, writing straight to the base; a copy
// of the table already read stays unchanged until Esquece or a reopening.
void poeEspecies(const QList<QPair<QString, QString>> &especies)
{
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabEspTitulo"));
    for (const auto &[codigo, descricao] : especies)
        db::exec(db::banco(), QStringLiteral("INSERT INTO tabEspTitulo (sestiCodEspecie, sestiDescricao) VALUES (?, ?)"),
                 {codigo, descricao});
}
} // namespace

class TstTabelasCodigo : public QObject {
    Q_OBJECT
private slots:
    void fixasLidasUmaVezPorAbertura()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        poeEspecies({{"99", "OUTROS"}, {"02", "DUPLICATA MERCANTIL"}});
        // "99" coming before "02" shows the rows are returned as stored, not sorted by code.
        QCOMPARE(linhas(codigos::Especies()), (QStringList{"99|OUTROS", "02|DUPLICATA MERCANTIL"})); // stored order

        poeEspecies({{"01", "CHEQUE"}});
        // The table was rewritten to CHEQUE, but Especies still returns the rows read first.
        QCOMPARE(linhas(codigos::Especies()), (QStringList{"99|OUTROS", "02|DUPLICATA MERCANTIL"})); // from memory
        codigos::Esquece();
        QCOMPARE(linhas(codigos::Especies()), QStringList{"01|CHEQUE"});

        poeEspecies({{"03", "NOTA PROMISSÓRIA"}});
        // Reopening the same file through db::abre, with no Esquece, is enough for the next read
        // to see "03".
        db::abre(db::kBanco, amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
        QCOMPARE(linhas(codigos::Especies()), QStringList{"03|NOTA PROMISSÓRIA"}); // another opening reads again
    }

    void descricaoPorCodigo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        poeEspecies({{"02", "DUPLICATA MERCANTIL"}, {"17 ", "RECIBO"}});
        // Esquece runs after the rewrite so the lookups below read these two rows and not an
        // earlier copy.
        codigos::Esquece();
        // Trailing blanks are ignored on both sides: "02  " finds the stored "02", and "17" finds
        // the stored "17 ".
        QCOMPARE(codigos::DescricaoEspecie(QStringLiteral("02  ")), QStringLiteral("DUPLICATA MERCANTIL"));
        QCOMPARE(codigos::DescricaoEspecie(QStringLiteral("17")), QStringLiteral("RECIBO"));
        QCOMPARE(codigos::DescricaoEspecie(QStringLiteral(" 02")), QString()); // blanks at the start count
        QCOMPARE(codigos::DescricaoEspecie(QStringLiteral("55")), QString());

        // Here leading and trailing blanks are both dropped from the key, so " 06 " and "06" fall
        // on the same key "06".
        const QHash<QString, QString> porCodigo = codigos::PorCodigo(
            {{QStringLiteral(" 06 "), QStringLiteral("Liquidação")}, {QStringLiteral("06"), QStringLiteral("Outra")}});
        QCOMPARE(porCodigo.size(), 1);
        QCOMPARE(porCodigo.value(QStringLiteral("06")), QStringLiteral("Liquidação")); // the first row of a code
    }

    // The clerks' tables are read from the base on each call, so rows changed by plain SQL show at
    // once, with no Esquece.
    void dosEscriturariosLidasSempre()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        codigos::TrocaMensagens(QStringLiteral("A10"), {QStringLiteral("um"), QStringLiteral("dois")});
        codigos::TrocaMensagens(QStringLiteral("REC"), {QStringLiteral("recibo")});
        QCOMPARE(codigos::Mensagens(QStringLiteral("A10")), (QStringList{"um", "dois"}));
        // Another station rewrites the lines: the next reading sees them.
        db::exec(db::banco(), QStringLiteral("UPDATE TbMensagens SET Mensagem = 'três' WHERE Mensagem = 'dois'"));
        QCOMPARE(codigos::Mensagens(QStringLiteral("A10")), (QStringList{"um", "três"}));
        // The type ' b11 ' is stored with blanks and in lower case, yet TodasMensagens lists it
        // under "B11": the grouping key is trimmed and upper-cased.
        db::exec(db::banco(), QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES ('x', ' b11 ')"));
        const QHash<QString, QStringList> todas = codigos::TodasMensagens();
        QCOMPARE(todas.value(QStringLiteral("A10")), (QStringList{"um", "três"}));
        QCOMPARE(todas.value(QStringLiteral("REC")), QStringList{"recibo"});
        QCOMPARE(todas.value(QStringLiteral("B11")), QStringList{"x"});

        codigos::TrocaLocalPagamento(QStringLiteral("EM QUALQUER BANCO"));
        QCOMPARE(codigos::LinhaLocalPagamento(), std::optional<QString>(QStringLiteral("EM QUALQUER BANCO")));
        db::exec(db::banco(), QStringLiteral("DELETE FROM tabLocalPgto"));
        // When tabLocalPgto has no rows, LinhaLocalPagamento returns an empty optional, not an
        // empty string.
        QCOMPARE(codigos::LinhaLocalPagamento(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstTabelasCodigo)
#include "tst_tabelascodigo.moc"
