// The code tables: the fixed ones read once per opened base (a rewrite shows
// after Esquece or a reopening), the clerks' ones (messages, payment place)
// read every time; descriptions found by code as the tables' collation finds them.
#include "dados/Base.h"
#include "dados/TabelasCodigo.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Each code becomes "codigo|descricao", so a whole table is checked in one QCOMPARE.
QStringList linhas(const QList<dados::Codigo> &tabela)
{
    QStringList r;
    for (const dados::Codigo &c : tabela)
        r << c.codigo + u'|' + c.descricao;
    return r;
}

// Writes tabEspTitulo directly with SQL, going around the repository. A test can then see whether
// Especies reads the table again or answers from memory. Each pair is bound as parameters.
void poeEspecies(const QList<QPair<QString, QString>> &especies)
{
    dados::exec(dados::base(), QStringLiteral("DELETE FROM tabEspTitulo"));
    for (const auto &[codigo, descricao] : especies)
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabEspTitulo (sestiCodEspecie, sestiDescricao) VALUES (?, ?)"),
                    {codigo, descricao});
}
} // namespace

class TstTabelasCodigo : public QObject {
    Q_OBJECT
private slots:
    // The order matters: a first read loads the table, a rewrite stays unseen, Esquece makes the
    // next read see it, and so does opening the base again.
    void fixasLidasUmaVezPorAbertura()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        poeEspecies({{"99", "OUTROS"}, {"02", "DUPLICATA MERCANTIL"}});
        QCOMPARE(linhas(dados::Especies()), (QStringList{"99|OUTROS", "02|DUPLICATA MERCANTIL"})); // stored order

        // The table now holds only "01|CHEQUE", while the read below still returns the first load.
        poeEspecies({{"01", "CHEQUE"}});
        QCOMPARE(linhas(dados::Especies()), (QStringList{"99|OUTROS", "02|DUPLICATA MERCANTIL"})); // from memory
        dados::Esquece();
        QCOMPARE(linhas(dados::Especies()), QStringList{"01|CHEQUE"});

        poeEspecies({{"03", "NOTA PROMISSÓRIA"}});
        // The same BDPRAXO.MDB file, opened again under kBase, counts as a new opening, and the
        // rewrite shows.
        dados::abre(dados::kBase, amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
        QCOMPARE(linhas(dados::Especies()), QStringList{"03|NOTA PROMISSÓRIA"}); // another opening reads again
    }

    void descricaoPorCodigo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The code "17 " is stored with a trailing blank.
        poeEspecies({{"02", "DUPLICATA MERCANTIL"}, {"17 ", "RECIBO"}});
        // Esquece is called so the lookups read the rows just written rather than an earlier load.
        dados::Esquece();
        // Trailing blanks are ignored on both sides: "02  " finds "02", and "17" finds the stored
        // "17 ".
        QCOMPARE(dados::DescricaoEspecie(QStringLiteral("02  ")), QStringLiteral("DUPLICATA MERCANTIL"));
        QCOMPARE(dados::DescricaoEspecie(QStringLiteral("17")), QStringLiteral("RECIBO"));
        QCOMPARE(dados::DescricaoEspecie(QStringLiteral(" 02")), QString()); // blanks at the start count
        // An unknown code gives a null QString.
        QCOMPARE(dados::DescricaoEspecie(QStringLiteral("55")), QString());

        // The codes " 06 " and "06" collapse into the single key "06", so blanks at both ends are
        // dropped here. DescricaoEspecie, by contrast, keeps leading blanks.
        const QHash<QString, QString> porCodigo = dados::PorCodigo(
            {{QStringLiteral(" 06 "), QStringLiteral("Liquidação")}, {QStringLiteral("06"), QStringLiteral("Outra")}});
        QCOMPARE(porCodigo.size(), 1);
        QCOMPARE(porCodigo.value(QStringLiteral("06")), QStringLiteral("Liquidação")); // the first row of a code
    }

    void dosEscriturariosLidasSempre()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // TrocaMensagens sets the lines of one type. The types A10 and REC are kept apart.
        dados::TrocaMensagens(QStringLiteral("A10"), {QStringLiteral("um"), QStringLiteral("dois")});
        dados::TrocaMensagens(QStringLiteral("REC"), {QStringLiteral("recibo")});
        QCOMPARE(dados::Mensagens(QStringLiteral("A10")), (QStringList{"um", "dois"}));
        // Another station rewrites the lines: the next reading sees them.
        dados::exec(dados::base(), QStringLiteral("UPDATE TbMensagens SET Mensagem = 'três' WHERE Mensagem = 'dois'"));
        QCOMPARE(dados::Mensagens(QStringLiteral("A10")), (QStringList{"um", "três"}));
        // The stored type is " b11 ", and TodasMensagens is expected to key it as "B11": trimmed
        // and upper-cased.
        dados::exec(dados::base(), QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES ('x', ' b11 ')"));
        const QHash<QString, QStringList> todas = dados::TodasMensagens();
        QCOMPARE(todas.value(QStringLiteral("A10")), (QStringList{"um", "três"}));
        QCOMPARE(todas.value(QStringLiteral("REC")), QStringList{"recibo"});
        QCOMPARE(todas.value(QStringLiteral("B11")), QStringList{"x"});

        dados::TrocaLocalPagamento(QStringLiteral("EM QUALQUER BANCO"));
        QCOMPARE(dados::LinhaLocalPagamento(), std::optional<QString>(QStringLiteral("EM QUALQUER BANCO")));
        // With tabLocalPgto empty, LinhaLocalPagamento gives nullopt, not an empty text.
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabLocalPgto"));
        QCOMPARE(dados::LinhaLocalPagamento(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstTabelasCodigo)
#include "tst_tabelascodigo.moc"
