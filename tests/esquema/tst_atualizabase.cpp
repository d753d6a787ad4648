// The schema upgrade run at every start, and the fixed code rows.
#include "comum/Cp1252.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "esquema/ConsultasEsquema.h"
#include "esquema/Esquema.h"
#include "retorno/ConsultasRetorno.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Desfechos.h"
#include "support/DiscoPequeno.h"
#include "support/SemPoderDeRoot.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <sys/stat.h>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Every row of every table of one database, as text.
QStringList despejo(const QSqlDatabase &base)
{
    QStringList linhas;
    QSqlQuery tabelas = dados::exec(base, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList nomes;
    while (tabelas.next())
        nomes << tabelas.value(0).toString();
    for (const QString &t : nomes) {
        QSqlQuery q = dados::exec(base, QStringLiteral("SELECT * FROM %1").arg(t));
        QStringList colunas;
        for (int i = 0; i < q.record().count(); ++i)
            colunas << q.record().fieldName(i);
        linhas << t + QLatin1Char(':') + colunas.join(',');
        QStringList rows;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            rows << v.join('|');
        }
        rows.sort();
        linhas << rows;
    }
    return linhas;
}

// Tables with their columns (name, type, not-null, default, key) and indexes,
// in name order: what must agree between two bases.
QStringList estrutura(const QSqlDatabase &base)
{
    QStringList l;
    QSqlQuery t = dados::exec(base, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master "
                                                   "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    while (t.next()) {
        l << t.value(0).toString() + QLatin1Char(' ') + t.value(1).toString() + QLatin1Char(' ') +
                 t.value(2).toString();
        if (t.value(0).toString() != QLatin1String("table"))
            continue;
        QStringList colunas;
        QSqlQuery c = dados::exec(base,
                                  QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                 "pragma_table_info(?)"),
                                  {t.value(1)});
        while (c.next())
            colunas << QStringList{c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                                   c.value(3).toString(), c.value(4).toString()}
                           .join(QLatin1Char(' '));
        colunas.sort(Qt::CaseInsensitive);
        l << colunas;
    }
    return l;
}

QStringList coluna(const QString &sql)
{
    QStringList l;
    QSqlQuery q = dados::exec(dados::base(), sql);
    while (q.next())
        l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return l;
}

QString linhaCep(const QString &uf, const QString &nome, const QString &ini, const QString &fim)
{
    return uf + nome.leftJustified(30, ' ') + ini + fim;
}

} // namespace

class TstAtualizaBase : public QObject {
    Q_OBJECT
private slots:
    void bancoAntigoGanhaColunas()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The indexes over columns added since: a base of the first version has none.
        dados::exec(dados::base(), QStringLiteral("DROP INDEX ixTituBaixaManual"));
        dados::exec(dados::base(), QStringLiteral("DROP INDEX ixRetoTratamento"));
        for (const esquema::CampoAdicionado &c : esquema::camposAdicionados())
            dados::exec(dados::base(), QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(c.tabela, c.coluna));
        dados::exec(dados::base(), QStringLiteral("DROP TABLE TbSolBanco"));
        dados::exec(dados::base(), QStringLiteral("DROP TABLE TbMensagens"));
        dados::exec(dados::base(), QStringLiteral("DROP INDEX ixCedeCodCedente"));
        // Raw: the repository would write the columns dropped above.
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabCedente (scedeCodCedente, scedeNome) VALUES ('000123','A')"));
        // Rows of a database before the upgrade, written raw: the repositories
        // write the columns it lacks.
        dados::exec(
            dados::base(),
            QStringLiteral(
                "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, btituFlagImp, btituFlagRet, ytituTpCart) VALUES "
                "(1,'IMPRESSO',1,0,2), (1,'PENDENTE',0,1,2)"));
        QVERIFY(!esquema::ExisteCampo(QStringLiteral("ytituImpressao"), QStringLiteral("tabTitulos")));

        QVERIFY(esquema::AtualizaBase().foiFeito());
        for (const esquema::CampoAdicionado &c : esquema::camposAdicionados())
            QVERIFY2(esquema::ExisteCampo(c.coluna, c.tabela), qPrintable(c.coluna));
        QVERIFY(esquema::ExisteTabela(QStringLiteral("TbSolBanco")));
        QVERIFY(esquema::ExisteTabela(QStringLiteral("TbMensagens")));
        // The cedente code is looked up through its index.
        const auto plano = dados::registro(dados::base(),
                                           QStringLiteral("EXPLAIN QUERY PLAN SELECT lcedeSeqCedente FROM "
                                                          "tabCedente WHERE scedeCodCedente = ?"),
                                           {QStringLiteral("000123")});
        QVERIFY(plano);
        QCOMPARE(plano->value(QStringLiteral("detail")).toString(),
                 QStringLiteral("SEARCH tabCedente USING COVERING INDEX ixCedeCodCedente (scedeCodCedente=?)"));
        QCOMPARE(coluna(QStringLiteral("SELECT stituNumDoc, ytituImpressao || ',' || btituFlagRet || ',' || "
                                       "yTituTpFEnt || ',' || ytituTpCart FROM tabTitulos ORDER BY 1")),
                 QStringList({"IMPRESSO=4,1,0,1", "PENDENTE=0,0,0,1"}));
        QCOMPARE(coluna(QStringLiteral("SELECT ICEDEDDD, ICEDEFONE FROM tabCedente")), QStringList({"000=0000000000"}));
        QCOMPARE(esquema::camposAdicionados().size(), esquema::colunasAcrescentadas().size());
    }

    // Indexes of earlier versions that the remittance or the return rewrote for
    // each title or line are dropped by the upgrade, which leaves the table the
    // indexes of a base made now; a reader they served finds its rows through the
    // index left to it. Each case: the indexes as the earlier version made them
    // (written raw), the table's indexes after the upgrade, and a reader's plan.
    void indicesAntigosRetirados_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("plano");
        // The due-date index that also held the state, the flags and the value: the
        // cash flow finds the titles through the index of the date alone.
        QTest::newRow("vencimento com estado")
            << QStringList{"DROP INDEX ixTituVcto",
                           "CREATE INDEX ixTituVencimento ON tabTitulos (lcedeSeqCedente, ttituDtVcto, stituCodRet, "
                           "btituFlagImp, btituFlagRet, btituFlagRem, dtituValDoc)"}
            << QStringLiteral("tabTitulos")
            << QStringLiteral("ixTituBaixaManual ixTituNossoNum ixTituRemessa ixTituSacado ixTituVcto")
            << QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = 1 AND ttituDtVcto BETWEEN "
                              "'2026-01-01' AND '2026-12-31'")
            << QStringLiteral("SEARCH tabTitulos USING INDEX ixTituVcto (lcedeSeqCedente=? AND ttituDtVcto>? AND "
                              "ttituDtVcto<?)");
        // The state and the occurrence date of every title: the statement finds the
        // titles moved by hand in a period through the index of those alone.
        QTest::newRow("estado e ocorrência")
            << QStringList{"DROP INDEX ixTituBaixaManual",
                           "CREATE INDEX ixTituOco ON tabTitulos (lcedeSeqCedente, ttituDtOco)",
                           "CREATE INDEX ixTituCodRet ON tabTitulos (lcedeSeqCedente, stituCodRet)"}
            << QStringLiteral("tabTitulos")
            << QStringLiteral("ixTituBaixaManual ixTituNossoNum ixTituRemessa ixTituSacado ixTituVcto")
            << QStringLiteral("SELECT stituNossoNum FROM tabTitulos WHERE lcedeSeqCedente = 1 AND ttituDtOco BETWEEN "
                              "'2026-12-01' AND '2026-12-31' AND btituMovimenta <> 0")
            << QStringLiteral("SEARCH tabTitulos USING INDEX ixTituBaixaManual (lcedeSeqCedente=? AND ttituDtOco>? "
                              "AND ttituDtOco<?)");
        // The stored return lines by cedente and file date, and by number: the mirror
        // of one return finds its lines by its run, number and cedente.
        const QString espelho = QStringLiteral("SELECT sretoDetalhe FROM tabRetorno WHERE lcedeSeqCedente = 1 AND "
                                               "sretoNumRetorno = '000001' AND tretoDataRet = '2026-12-11' AND "
                                               "tretoHoraRet = '08:00:00'");
        const QString pelaCorrida = QStringLiteral("SEARCH tabRetorno USING INDEX ixRetoTratamento (tretoDataRet=? "
                                                   "AND tretoHoraRet=? AND sretoNumRetorno=? AND lcedeSeqCedente=?)");
        QTest::newRow("linhas por data e por número")
            << QStringList{"DROP INDEX ixRetoTratamento", "DROP INDEX ixRetoOrdem",
                           "CREATE INDEX ixRetoDtMov ON tabRetorno (lcedeSeqCedente, tretoDtMov)",
                           "CREATE INDEX ixRetoNumero ON tabRetorno (sretoNumRetorno, lcedeSeqCedente)"}
            << QStringLiteral("tabRetorno") << QStringLiteral("ixRetoOrdem ixRetoTratamento") << espelho << pelaCorrida;
        // The stored return lines by cedente, then number: the same, and the lines of a
        // number in a run are found with their file header's cedente in the index.
        const QStringList porCedente{
            "DROP INDEX ixRetoTratamento",
            "CREATE INDEX ixRetoCedente ON tabRetorno (lcedeSeqCedente, sretoNumRetorno, tretoDataRet, "
            "tretoHoraRet, tretoDtMov, lretoOrdem)"};
        QTest::newRow("linhas por cedente e número")
            << porCedente << QStringLiteral("tabRetorno") << QStringLiteral("ixRetoOrdem ixRetoTratamento") << espelho
            << pelaCorrida;
        QTest::newRow("linhas do número com o cedente do arquivo")
            << porCedente << QStringLiteral("tabRetorno") << QStringLiteral("ixRetoOrdem ixRetoTratamento")
            << QStringLiteral("SELECT rowid FROM tabRetorno WHERE tretoDataRet = '2026-12-11' AND tretoHoraRet = "
                              "'08:00:00' AND sretoNumRetorno = '000001' AND lretoCedenteArquivo = 1")
            << QStringLiteral("SEARCH tabRetorno USING COVERING INDEX ixRetoTratamento (tretoDataRet=? AND "
                              "tretoHoraRet=? AND sretoNumRetorno=?)");
        // The return's line numbers continue from the greatest stored, the last entry of its index.
        QTest::newRow("número da linha") << QStringList{"DROP INDEX ixRetoOrdem"} << QStringLiteral("tabRetorno")
                                         << QStringLiteral("ixRetoOrdem ixRetoTratamento")
                                         << QStringLiteral("SELECT max(lretoOrdem) FROM tabRetorno")
                                         << QStringLiteral("SEARCH tabRetorno USING COVERING INDEX ixRetoOrdem");
    }
    void indicesAntigosRetirados()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, tabela);
        QFETCH(QString, depois);
        QFETCH(QString, consulta);
        QFETCH(QString, plano);
        AmbienteNucleo amb;
        amb.abreBases();
        const QString indices = QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                               "WHERE type = 'index' AND tbl_name = ? AND name NOT LIKE 'sqlite_%' "
                                               "ORDER BY name)");
        QCOMPARE(dados::escalar(dados::base(), indices, {tabela}).toString(), depois);
        // Raw: the indexes as the earlier version made them.
        for (const QString &sql : antes)
            dados::exec(dados::base(), sql);
        QVERIFY(dados::escalar(dados::base(), indices, {tabela}).toString() != depois);
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(dados::escalar(dados::base(), indices, {tabela}).toString(), depois);
        const auto p = dados::registro(dados::base(), QStringLiteral("EXPLAIN QUERY PLAN ") + consulta);
        QVERIFY(p);
        QCOMPARE(p->value(QStringLiteral("detail")).toString(), plano);
    }

    // A base of the first version, upgraded, has the tables, columns (with their
    // types, defaults and collations) and indexes of a base made now.
    void baseAntigaAtualizadaIgualANova()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const QStringList nova = estrutura(dados::base());
        dados::fecha(dados::kBase);
        esquema::criaArquivo(esquema::Base::Banco, amb.arquivo("BDPRAXO.MDB"), 0);
        dados::abre(dados::kBase, amb.arquivo("BDPRAXO.MDB"));
        const QStringList antiga = estrutura(dados::base());
        QVERIFY(!antiga.contains(QStringLiteral("TbSolBanco")));
        QVERIFY(antiga != nova);
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(estrutura(dados::base()), nova);
    }

    // The lists the program derives from the schema's tags.
    void listasDoEsquema()
    {
        for (const esquema::ColunaAcrescentada &c : esquema::colunasAcrescentadas())
            QVERIFY2(!esquema::DefinicaoColuna(c.tabela, c.coluna).isEmpty(), qPrintable(c.tabela + '.' + c.coluna));
        QCOMPARE(esquema::DefinicaoColuna(QStringLiteral("TabParCedente"), QStringLiteral("fpaceDesconto2")),
                 QStringLiteral("fpaceDesconto2 REAL"));
        // The columns an older base gains, from the version each declaration gives its
        // columns: table by table, each table's in the order they were added, with the
        // statement that fills them.
        QStringList acrescentadas;
        for (const esquema::ColunaAcrescentada &c : esquema::colunasAcrescentadas())
            acrescentadas << QStringLiteral("%1.%2 %3 %4").arg(c.tabela, c.coluna).arg(c.versao).arg(c.preenche);
        const QStringList esperadas = {
            "tabCedente.ICEDEDDD 1 UPDATE tabCedente SET ICEDEDDD = '000'",
            "tabCedente.ICEDEFONE 1 UPDATE tabCedente SET ICEDEFONE = '0000000000'",
            "tabCedente.scedeEnd 1 ",
            "tabCedente.scedeBairro 1 ",
            "tabCedente.scedeCidade 1 ",
            "tabCedente.scedeUF 1 ",
            "tabCedente.scedeCEP 1 ",
            "tabParCedente.SpaceTpCart 1 ",
            "tabParCedente.BpaceProtDev 1 ",
            "tabParCedente.SpacePzProt 1 ",
            "tabParCedente.ypaceNDiasDesc2 1 ",
            "tabParCedente.ypaceNDiasDesc3 1 ",
            "tabParCedente.fpaceDesconto2 1 ",
            "tabParCedente.fpaceDesconto3 1 ",
            "tabParCedente.SpaceTpFEnt 1 ",
            "tabTitulos.yTituTpFEnt 1 UPDATE tabTitulos SET yTituTpFEnt = 0, ytituTpCart = 1",
            "tabTitulos.ttituDtDesc2 1 ",
            "tabTitulos.ttituDtDesc3 1 ",
            "tabTitulos.dtituValDesc2 1 ",
            "tabTitulos.dtituValDesc3 1 ",
            "tabTitulos.dTituValIof 1 ",
            "tabTitulos.ytituImpressao 1 UPDATE tabTitulos SET ytituImpressao = CASE WHEN coalesce(btituFlagImp,0) <> "
            "0 "
            "THEN 4 ELSE 0 END, btituFlagRet = CASE WHEN coalesce(btituFlagImp,0) <> 0 THEN 1 ELSE 0 END",
            "tabTitulos.btituMovimenta 1 ",
            "tabTitulos.DtCredEf 2 ",
            "tabTitulos.DtTariEf 2 ",
            "tabRetorno.lretoPar 2 ",
            "tabRetorno.lretoCedenteArquivo 2 ",
        };
        QCOMPARE(acrescentadas, esperadas);
        const QStringList sempre = esquema::TabelasEsvaziadasNaProducao(true);
        const QStringList tudo = esquema::TabelasEsvaziadasNaProducao(false);
        QCOMPARE(sempre.size(), 16);
        QCOMPARE(tudo.size(), 21);
        for (const char *t : {"tabTitulos", "tabSacado", "tabBcoSacados", "tabSolicita", "TbSolBanco"}) {
            QVERIFY(!sempre.contains(QLatin1String(t)));
            QVERIFY(tudo.contains(QLatin1String(t)));
        }
        for (const char *t : {"tabCedente", "tabParCedente", "tabGrupoSacado", "tabAvalista", "TbMensagens", "tabUF"})
            QVERIFY(!tudo.contains(QLatin1String(t)));
        // The statement's work table is declared, and the statement makes it from
        // its declaration on a base that lacks it.
        AmbienteNucleo amb;
        amb.abreBases();
        dados::exec(dados::base(), QStringLiteral("DROP TABLE tabTmpExtrato"));
        {
            const retorno::GravacaoExtrato gravacao;
        }
        QVERIFY(esquema::ExisteCampo(QStringLiteral("sextrHistorico"), QStringLiteral("tabTmpExtrato")));
    }

    // A base already upgraded is only read: not a byte of either file changes
    // (the fixed rows are not written again, nor the indexes made again).
    void bancoAtualNaoMuda()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        const QStringList banco = despejo(dados::base());
        const QStringList principal = despejo(dados::principal());
        const QByteArray arquivoBanco = ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB"));
        const QByteArray arquivoPrincipal = ConteudoDoArquivo(amb.arquivo("bdprincipal.mdb"));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(despejo(dados::base()), banco);
        QCOMPARE(despejo(dados::principal()), principal);
        QVERIFY(ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB")) == arquivoBanco);
        QVERIFY(ConteudoDoArquivo(amb.arquivo("bdprincipal.mdb")) == arquivoPrincipal);
    }

    void linhasDeCodigo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        dados::exec(dados::base(), QStringLiteral("DELETE FROM TabOcoRetorno"));
        dados::exec(dados::base(), QStringLiteral("INSERT INTO TabOcoRetorno VALUES ('04','Descrição antiga')"));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM TabOcoRemessa"));
        dados::exec(dados::base(), QStringLiteral("INSERT INTO tabEntregaBloqueto VALUES ('9','Sobra')"));
        QVERIFY(esquema::AtualizaBase().foiFeito());

        QCOMPARE(coluna(QStringLiteral("SELECT sentrCodigo, sentrDescr FROM tabEntregaBloqueto ORDER BY 1")),
                 QStringList({"0=Cedente", "1=TALVO via correio", "2=TALVO via agência", "3=TALVO via e-mail"}));
        const QStringList ret =
            coluna(QStringLiteral("SELECT soretCodRet, soretDescRet FROM TabOcoRetorno ORDER BY rowid"));
        QCOMPARE(ret.size(), 14);
        QCOMPARE(ret.first(), QStringLiteral("04=Descrição antiga"));
        QCOMPARE(ret.last(), QStringLiteral("29=Sacado DDA"));
        QVERIFY(ret.contains(QStringLiteral("53=Emitido em papel Recusado DDA")));
        QCOMPARE(coluna(QStringLiteral("SELECT soremCodOcor, soremDescRem FROM TabOcoRemessa ORDER BY rowid")),
                 QStringList({"36=Inclusão no Banco de Sacados", "37=Alteração no Banco de Sacados",
                              "38=Exclusão no Banco Sacados", "40=Serviços"}));
        const QStringList rej =
            coluna(QStringLiteral("SELECT srejeTipRejRetCodigo, srejeRetDescricao FROM TabRejRetorno ORDER BY rowid"));
        QCOMPARE(rej.size(), 33);
        QVERIFY(rej.contains(QStringLiteral("AF=TÍTULO NÃO ESTÁ COM SITUAÇÃO \"EM ABERTO\"")));
        QCOMPARE(rej.last(), QStringLiteral("ZY=DESCONTO C/ VALOR FIXO, OBRIGATORIO VAL. DO TITULO"));
        // Every activity code has its description.
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT count(*) FROM TbDescrAtiv")).toInt(),
                 int(dados::CodigosAtividade().size()));
        for (const char *codigo : {"00", "04", "51", "52", "53"})
            QVERIFY2(!dados::texto(dados::escalar(dados::principal(),
                                                  QStringLiteral("SELECT DEATIVIDADE FROM TbDescrAtiv "
                                                                 "WHERE NUATIVIDADE = ?"),
                                                  {QString::fromLatin1(codigo)}))
                          .isEmpty(),
                     codigo);
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT DEATIVIDADE FROM TbDescrAtiv WHERE NUATIVIDADE='92'"))
                     .toString(),
                 QStringLiteral("Importação de Cedentes"));
    }

    void recargaCep()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const QStringList linhas = {linhaCep("SP", "São Paulo", "01000000", "19999999"),
                                    linhaCep("RJ", "Rio de Janeiro", "20000000", "28999999"),
                                    linhaCep("XX", "Sem CEP", "ABCDEFGH", "00000000")};
        QVERIFY(comum::gravaLinhas(amb.arquivo("CEP.DLL"), linhas));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(coluna(QStringLiteral("SELECT sufUFSigla, sufUFNome || ' ' || sufUFCEPInicial || '-' || sufUFCEPFinal "
                                       "FROM tabUF ORDER BY 1")),
                 QStringList({"RJ=Rio de Janeiro 20000000-28999999", "SP=São Paulo 01000000-19999999"}));
        QVERIFY(!QFile::exists(amb.arquivo("CEP.DLL")));
        QStringList bak;
        QVERIFY(comum::leLinhas(amb.arquivo("CEP.BAK"), bak));
        QCOMPARE(bak, linhas);
    }

    // The delivered CEP.DLL is loaded once: it then becomes CEP.BAK, by a
    // rename on its own disk, which needs no room (a disk with bytes free but
    // no room for one more file takes it). A program folder the clerk may not
    // write in keeps it, and the upgrade's failure names both files and the
    // system's reason in Portuguese.
    void cepQueNaoSaiDoLugar_data()
    {
        QTest::addColumn<bool>("semGravacao");
        QTest::addColumn<QString>("falha"); // {cep} and {bak}; "" when it became CEP.BAK
        QTest::newRow("sem lugar para mais um arquivo") << false << "";
        QTest::newRow("pasta sem permissão de gravação")
            << true << "Não foi possível mover {cep} para {bak}: não há permissão de gravação na pasta";
    }
    void cepQueNaoSaiDoLugar()
    {
        QFETCH(bool, semGravacao);
        QFETCH(QString, falha);
        AmbienteNucleo amb;
        amb.abreBases();
        const QString programa = amb.arquivo("programa");
        DiscoPequeno disco(programa, 1024 * 1024, 16);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        qputenv("PRAXO_HOME", QFile::encodeName(programa));
        const QStringList linhas = {linhaCep("SP", "São Paulo", "01000000", "19999999")};
        QVERIFY(comum::gravaLinhas(disco.arquivo("CEP.DLL"), linhas));
        if (semGravacao)
            QVERIFY(::chmod(QFile::encodeName(programa).constData(), 0555) == 0);
        else
            QVERIFY(disco.deixaArquivosLivres(0));
        const auto devolveModo = qScopeGuard([&] { ::chmod(QFile::encodeName(programa).constData(), 0755); });
        const Desfecho<> r = [] {
            SemPoderDeRoot comoEscriturario;
            return esquema::AtualizaBase();
        }();
        const QString fica = falha.isEmpty() ? QStringLiteral("CEP.BAK") : QStringLiteral("CEP.DLL");
        if (falha.isEmpty()) {
            QVERIFY2(r.foiFeito(), qPrintable(TextoDoFim(r)));
        } else {
            QVERIFY(r.falha());
            QCOMPARE(r.falha()->descricao(), falha.replace(QStringLiteral("{cep}"), disco.arquivo("CEP.DLL"))
                                                 .replace(QStringLiteral("{bak}"), disco.arquivo("CEP.BAK")));
        }
        QCOMPARE(disco.arquivos(), QStringList{fica});
        QStringList lidas;
        QVERIFY(comum::leLinhas(disco.arquivo(fica), lidas));
        QCOMPARE(lidas, linhas);
    }

    void cepSemRegistroValidoMantemTabela()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QVERIFY(comum::gravaLinhas(amb.arquivo("CEP.DLL"), {linhaCep("XX", "Nada", "ABCDEFGH", "12345678")}));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabUF")).toInt(), 27);
        QVERIFY(!QFile::exists(amb.arquivo("CEP.DLL")));
        QVERIFY(QFile::exists(amb.arquivo("CEP.BAK")));
    }

    // Nosso números stored short by an older program take their 15 digits; the
    // clash that this shows, and a text that is no number, are named once.
    void nossosNumerosNormalizados()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // Rows as an older program left them (nosso números that are no 15 digits): raw, no register stores them.
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) VALUES (7, '000777')"));
        for (const auto &[seu, nosso] :
             {std::pair{"A", "501"}, std::pair{"B", "000000000000501"}, std::pair{"C", "77"}, std::pair{"D", "1,5"}})
            dados::exec(dados::base(),
                        QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, stituNossoNum) "
                                       "VALUES (7, ?, ?)"),
                        {QString::fromLatin1(seu), QString::fromLatin1(nosso)});
        const Desfecho<> r = esquema::AtualizaBase();
        QVERIFY(r.foiFeito());
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(stituNossoNum, ' ') FROM "
                                                         "(SELECT stituNossoNum FROM tabTitulos ORDER BY stituNumDoc)"))
                .toString(),
            QStringLiteral("000000000000501 000000000000501 000000000000077 1,5"));
        QCOMPARE(r.avisos().size(), 1);
        QCOMPARE(r.avisos()[0].icone, Icone::Exclamacao);
        QCOMPARE(r.avisos()[0].texto,
                 QStringLiteral("Os nossos números abaixo precisam ser corrigidos no cadastro de títulos, para que o "
                                "banco não receba dois títulos com o mesmo número:\r\n\r\n"
                                "O nosso número 000000000000501 do cedente 000777 está em mais de um título: A, B.\r\n"
                                "O título D do cedente 000777 tem o nosso número \"1,5\", que não é um número."));
    }

    void falhaDevolveMensagem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The index over the column first: an older base has neither.
        dados::exec(dados::base(), QStringLiteral("DROP INDEX ixTituBaixaManual"));
        dados::exec(dados::base(), QStringLiteral("ALTER TABLE tabTitulos DROP COLUMN btituMovimenta"));
        dados::exec(dados::base(), QStringLiteral("ALTER TABLE tabTitulos RENAME TO tabTitulosVelho"));
        const Desfecho<> r = esquema::AtualizaBase();
        QVERIFY(r.falha());
        const QString falha = esquema::TextoFalhaAtualizacao(*r.falha());
        QVERIFY(falha.startsWith(QStringLiteral(
            "Erro! Favor contactar a central de atendimento TALVO,\r\ninformando o código e a descrição abaixo.\r\n\r\n"
            "Obs.: Não foi possível atualizar o banco de dados\r\n\r\nCódigo:")));
        // Nothing of the failed upgrade stays.
        QVERIFY(!esquema::ExisteTabela(QStringLiteral("tabTitulos")));
    }

    // Payer and group codes stored with blanks in front (older registers kept
    // them as typed) lose them, in every table that names them; a code that
    // would fall on another's gets the first free "-2" form, and the box names it.
    void codigosDeSacadosAparados()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const auto exec = [](const char *sql) { dados::exec(dados::base(), QString::fromUtf8(sql)); };
        // Codes with leading blanks, as an older program stored them: raw, the repositories trim codes.
        exec("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) VALUES (1, '000123', 'A'), "
             "(2, '000456', 'B')");
        exec("INSERT INTO tabGrupoSacado (lcedeSeqCedente, ssacaCodGrupo, sgrsaNome) VALUES "
             "(1, 'G1', 'SEM BRANCO'), (1, ' G1', 'COM BRANCO'), (1, '  G2', 'SO COM BRANCO'), (2, ' G1', 'OUTRO')");
        exec("INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, ssacaNome) VALUES "
             "(1, ' LB1', '  G2', 'SO COM BRANCO'), (1, 'X', 'G1', 'SEM BRANCO'), (1, ' X', ' G1', 'COM BRANCO'), "
             "(1, 'Y', ' ', 'SEM GRUPO'), (1, 'Z', ' G9', 'GRUPO APAGADO'), (2, ' X', ' G1', 'OUTRO CEDENTE')");
        exec("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado) VALUES "
             "(1, 'T1', ' LB1           '), (1, 'T2', ' X'), (1, 'T3', 'X'), (2, 'T4', ' X')");
        exec("INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado) VALUES (1, 7, ' LB1')");

        const Desfecho<> r = esquema::AtualizaBase();
        QVERIFY(r.foiFeito());
        QCOMPARE(coluna("SELECT lcedeSeqCedente || ssacaCodGrupo, sgrsaNome FROM tabGrupoSacado ORDER BY 1"),
                 QStringList({"1G1=SEM BRANCO", "1G1-2=COM BRANCO", "1G2=SO COM BRANCO", "2G1=OUTRO"}));
        QCOMPARE(coluna("SELECT lcedeSeqCedente || ssacaCodSacado || '|' || ssacaCodGrupo, ssacaNome FROM tabSacado "
                        "ORDER BY 1"),
                 QStringList({"1LB1|G2=SO COM BRANCO", "1X-2|G1-2=COM BRANCO", "1X|G1=SEM BRANCO", "1Y| =SEM GRUPO",
                              "1Z|G9=GRUPO APAGADO", "2X|G1=OUTRO CEDENTE"}));
        QCOMPARE(coluna("SELECT stituNumDoc, lcedeSeqCedente || ssacaCodSacado FROM tabTitulos ORDER BY 1"),
                 QStringList({"T1=1LB1", "T2=1X-2", "T3=1X", "T4=2X"}));
        QCOMPARE(coluna("SELECT ibasaCodBanco, ssacaCodSacado FROM tabCompBcoSacados"), QStringList({"7=LB1"}));
        QCOMPARE(r.avisos().size(), 1);
        QCOMPARE(
            r.avisos()[0].texto,
            QStringLiteral("Os códigos de sacados e grupos passaram a ser gravados sem brancos no início e no fim. "
                           "Alguns já existiam sem os brancos e receberam outro código:\r\n\r\n"
                           "Cedente 000123: o grupo \" G1\" passou a ser \"G1-2\", pois já existe o grupo \"G1\".\r\n"
                           "Cedente 000123: o sacado \" X\" passou a ser \"X-2\", pois já existe o sacado \"X\"."));
        // A second start finds nothing to do.
        const Desfecho<> segunda = esquema::AtualizaBase();
        QVERIFY(segunda.foiFeito());
        QVERIFY(segunda.avisos().isEmpty());
    }

    // Special-model and consortium rows whose title is gone (left by an older version's deletion of
    // the title) go at start, so that no later title of that seu número takes them; the rows of a
    // title that is there stay, whatever blanks end their key.
    void dadosDeModeloSemTituloSaem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const auto exec = [](const char *sql) { dados::exec(dados::base(), QString::fromUtf8(sql)); };
        // Raw: the program writes no model row without its title.
        exec("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc) VALUES (1, 'T1'), (2, 'T2')");
        exec("INSERT INTO tabCondominio (CodCedente, SeuNumero, NomCondominio) VALUES "
             "(1, 'T1             ', 'DO T1'), (1, 'T2', 'DO T2 APAGADO'), (2, 'T2', 'DO T2 DO CEDENTE 2')");
        exec("INSERT INTO tabBebeficiario (CodCedente, SeuNumero, NomeBenef) VALUES (1, 'T1', 'A'), (1, 'T3', 'B')");
        exec("INSERT INTO tabConsorcio3 (CodCedente, SeuNumero) VALUES (1, 'T3')");

        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(coluna("SELECT CodCedente || rtrim(SeuNumero), NomCondominio FROM tabCondominio ORDER BY 2"),
                 QStringList({"1T1=DO T1", "2T2=DO T2 DO CEDENTE 2"}));
        QCOMPARE(coluna("SELECT SeuNumero, NomeBenef FROM tabBebeficiario"), QStringList({"T1=A"}));
        QCOMPARE(coluna("SELECT SeuNumero, CodCedente FROM tabConsorcio3"), QStringList());
    }

    // The upgrades of rows an older program left run once on a base: a base
    // that had them keeps such rows at the next start (nothing of this program
    // writes them), a base that had not (a copy made before them, as a restore
    // brings back) has them at its start, and one that had the first ones has the later only.
    void atualizacoesDeLinhasUmaVezPorBase()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const auto exec = [](const QString &sql) { dados::exec(dados::base(), sql); };
        const auto versao = [] { return dados::escalar(dados::base(), QStringLiteral("PRAGMA user_version")).toInt(); };
        const auto estado = [] {
            return dados::escalar(dados::base(),
                                  QStringLiteral("SELECT group_concat(stituNossoNum, ' ') FROM "
                                                 "(SELECT stituNossoNum FROM tabTitulos ORDER BY stituNumDoc)"))
                       .toString() +
                   QStringLiteral(" / ") + coluna("SELECT SeuNumero, NomCondominio FROM tabCondominio").join(u' ') +
                   QStringLiteral(" / [") +
                   dados::escalar(dados::base(), QStringLiteral("SELECT ssacaCodSacado FROM tabSacado")).toString() +
                   QStringLiteral("]");
        };
        // As a base no start has seen yet.
        QCOMPARE(versao(), 0);
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(versao(), 3);

        // Raw: an older program's rows (a short nosso número, model data of a deleted title, a
        // payer code with a blank in front).
        exec(QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) VALUES (7, '000777')"));
        exec(QStringLiteral(
            "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, stituNossoNum) VALUES (7, 'A', '501')"));
        exec(QStringLiteral(
            "INSERT INTO tabCondominio (CodCedente, SeuNumero, NomCondominio) VALUES (7, 'X', 'SEM TITULO')"));
        exec(QStringLiteral("INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, ssacaNome) "
                            "VALUES (7, ' P1', ' ', 'PAGADOR')"));
        const QString antes = QStringLiteral("501 / X=SEM TITULO / [ P1]");
        QCOMPARE(estado(), antes);
        const Desfecho<> r = esquema::AtualizaBase();
        QVERIFY(r.foiFeito());
        QVERIFY(r.avisos().isEmpty());
        QCOMPARE(estado(), antes);

        exec(QStringLiteral("PRAGMA user_version = 2"));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(estado(), QStringLiteral("501 / X=SEM TITULO / [P1]"));
        QCOMPARE(versao(), 3);

        exec(QStringLiteral("PRAGMA user_version = 1"));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(estado(), QStringLiteral("501 /  / [P1]"));
        QCOMPARE(versao(), 3);

        exec(QStringLiteral("PRAGMA user_version = 0"));
        QVERIFY(esquema::AtualizaBase().foiFeito());
        QCOMPARE(estado(), QStringLiteral("000000000000501 /  / [P1]"));
        QCOMPARE(versao(), 3);
    }
};

QTEST_GUILESS_MAIN(TstAtualizaBase)
#include "tst_atualizabase.moc"
