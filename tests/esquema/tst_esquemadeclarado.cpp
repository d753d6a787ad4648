// The tables whose columns their repositories declare: a base made now is the
// base that the schema's written text made before (columns, types, Not Null,
// defaults, keys, collations, indexes), so older bases and their upgrade meet
// the same tables.
#include "esquema/Esquema.h"
#include "support/Linhas.h"
#include "troca/RepositorioTroca.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using namespace praxo;
using teste::linhasComoTexto;

namespace {
// The exchange file, made by its writer from its own declarations, beside the schema's two bases.
constexpr int kTroca = -1;
} // namespace

// QtTest runs the private slots in order: initTestCase once, then each test slot once per row of
// its matching _data slot, then cleanupTestCase. The test slots only read the three bases that
// initTestCase builds, through named connections. Nothing is written to them, so the rows do not
// depend on each other.
class TstEsquemaDeclarado : public QObject {
    Q_OBJECT
private slots:
    // Builds all three files under the temporary folder, then opens them. Any QVERIFY failing here
    // returns from this slot, and QtTest then skips every test row. That keeps a missing file or
    // an unopened connection from showing up as a mismatch in every row.
    void initTestCase()
    {
        // QTemporaryDir makes its folder when the object is constructed, so it already exists
        // here. When it is invalid, every filePath below would point nowhere.
        QVERIFY(m_pasta.isValid());
        // The Banco-kind base is written to the same path that the connection below opens. The two
        // file-name literals must stay identical, or the connection would open some other file.
        esquema::criaArquivo(esquema::Base::Banco, m_pasta.filePath(QStringLiteral("BASE.MDB")));
        // The Banco base is opened under the connection name "esquema", not under its file name.
        // Both test slots look it up by that name. The local handle goes out of scope when this
        // slot ends, which leaves only the registered connection.
        QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("esquema"));
        b.setDatabaseName(m_pasta.filePath(QStringLiteral("BASE.MDB")));
        // SQLite creates a missing file on open. A successful open therefore shows the path is
        // usable, not that the schema was written. Missing tables surface later, as empty query
        // results.
        QVERIFY(b.open());
        // The Principal-kind base goes to the file "principal", and the exchange file goes to
        // "troca". The loop below opens both under connection names equal to these file names.
        esquema::criaArquivo(esquema::Base::Principal, m_pasta.filePath(QStringLiteral("principal")));
        // The exchange file is made by the troca module's own writer, not by esquema::criaArquivo.
        // Its tables are checked in criacaoComoAntes under the connection "troca".
        troca::CriaArquivoTroca(m_pasta.filePath(QStringLiteral("troca")));
        // Each name serves both as the connection name and as the file name inside m_pasta.
        // Renaming one of them here means renaming it at the creation calls above and in the
        // connection choice of criacaoComoAntes.
        for (const QString &nome : {QStringLiteral("principal"), QStringLiteral("troca")}) {
            QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            o.setDatabaseName(m_pasta.filePath(nome));
            // A QVERIFY inside the loop returns from initTestCase at the first failed open. In
            // that case the second connection is never opened.
            QVERIFY(o.open());
        }
    }
    // Releases the three named connections before the test object is destroyed. m_pasta is
    // destroyed with that object, which deletes the folder and its files, so the files are closed
    // first.
    void cleanupTestCase()
    {
        // This list must name the same three connections that initTestCase registered. A name
        // missing here leaves its connection registered until the program exits.
        for (const QString &nome : {QStringLiteral("esquema"), QStringLiteral("principal"), QStringLiteral("troca")}) {
            // The handle returned by database() is a temporary that is destroyed at the end of
            // this statement. When removeDatabase runs next, no QSqlDatabase copy is left alive,
            // so Qt does not warn that the connection is still in use.
            QSqlDatabase::database(nome).close();
            QSqlDatabase::removeDatabase(nome);
        }
    }

    // Expected, from the CREATE TABLE text as the schema wrote it: per column
    // "cid|name|type|notnull|dflt_value|pk"; per index "seq|name|unique|origin|partial".
    void tabelaComoAntes_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("indices");
        QTest::addColumn<QString>("criacao");
        // The INTEGER PRIMARY KEY AUTOINCREMENT column is an alias of the rowid. It reads pk 1 but
        // notnull 0, because NOT NULL is not written, and SQLite builds no autoindex for it. The
        // index list therefore holds only ixCedeCodCedente, with origin c, made by CREATE INDEX.
        // DEFAULT 0 shows as the dflt text "0". COLLATE RTRIM on scedeCodCedente makes 'A '
        // compare equal to 'A'.
        QTest::newRow("tabCedente")
            << QStringLiteral("tabCedente")
            << QStringList{"0|lcedeSeqCedente|INTEGER|0|<nulo>|1", "1|scedeCodCedente|TEXT|0|<nulo>|0",
                           "2|scedeCodPV|TEXT|0|<nulo>|0",         "3|bcedeTipoPessoa|INTEGER|0|0|0",
                           "4|scedeCPFCNPJ|TEXT|0|<nulo>|0",       "5|scedeNome|TEXT|0|<nulo>|0",
                           "6|scedeNomeFantasia|TEXT|0|<nulo>|0",  "7|scedeEmail|TEXT|0|<nulo>|0",
                           "8|bcedeCentralizador|INTEGER|0|0|0",   "9|bcedeTipoAcesso|INTEGER|0|0|0",
                           "10|scedeApliVan|TEXT|0|<nulo>|0",      "11|ICEDEDDD|TEXT|0|<nulo>|0",
                           "12|ICEDEFONE|TEXT|0|<nulo>|0",         "13|scedeEnd|TEXT|0|<nulo>|0",
                           "14|scedeBairro|TEXT|0|<nulo>|0",       "15|scedeCidade|TEXT|0|<nulo>|0",
                           "16|scedeUF|TEXT|0|<nulo>|0",           "17|scedeCEP|TEXT|0|<nulo>|0"}
            << QStringList{"0|ixCedeCodCedente|0|c|0"}
            << QStringLiteral("lcedeSeqCedente INTEGER PRIMARY KEY AUTOINCREMENT, scedeCodCedente TEXT COLLATE RTRIM, "
                              "scedeCodPV TEXT, bcedeTipoPessoa INTEGER DEFAULT 0, scedeCPFCNPJ TEXT, scedeNome TEXT, "
                              "scedeNomeFantasia TEXT, scedeEmail TEXT, bcedeCentralizador INTEGER DEFAULT 0, "
                              "bcedeTipoAcesso INTEGER DEFAULT 0, scedeApliVan TEXT, ICEDEDDD TEXT, ICEDEFONE TEXT, "
                              "scedeEnd TEXT, scedeBairro TEXT, scedeCidade TEXT, scedeUF TEXT, scedeCEP TEXT");
        // The key column is again a rowid alias, here without AUTOINCREMENT, so the index list is
        // empty. DEFAULT 1 on ypaceTpSeuNum reads dflt "1". Columns 29 to 36 declare no default
        // and read <nulo>, while the earlier INTEGER and REAL flags read "0". The cid values run
        // from 0 to 36 in declaration order, 37 entries.
        QTest::newRow("tabParCedente")
            << QStringLiteral("tabParCedente")
            << QStringList{"0|lcedeSeqCedente|INTEGER|0|<nulo>|1",
                           "1|bpaceStatus|INTEGER|0|0|0",
                           "2|lpaceUltNumRem|INTEGER|0|0|0",
                           "3|lpaceUltNumRet|INTEGER|0|0|0",
                           "4|spaceUltNossoNum|TEXT|0|<nulo>|0",
                           "5|spaceTpCob|TEXT|0|<nulo>|0",
                           "6|spaceEspTit|TEXT|0|<nulo>|0",
                           "7|bpaceTpEmi|INTEGER|0|0|0",
                           "8|ypaceTpSeuNum|INTEGER|0|1|0",
                           "9|spaceUltSeuNum|TEXT|0|<nulo>|0",
                           "10|spaceCidade|TEXT|0|<nulo>|0",
                           "11|spaceUF|TEXT|0|<nulo>|0",
                           "12|spaceTpMoeda|TEXT|0|<nulo>|0",
                           "13|logotipo|TEXT|0|<nulo>|0",
                           "14|fpaceDesconto|REAL|0|0|0",
                           "15|ypaceNDiasDesc|INTEGER|0|0|0",
                           "16|fpacePorcJuros|REAL|0|0|0",
                           "17|bpaceTPJuros|INTEGER|0|0|0",
                           "18|fpaceMulta|REAL|0|0|0",
                           "19|ypaceNDiasMulta|INTEGER|0|0|0",
                           "20|ypacePzRec|INTEGER|0|0|0",
                           "21|spaceMensRecSac1|TEXT|0|<nulo>|0",
                           "22|spaceMensRecSac2|TEXT|0|<nulo>|0",
                           "23|spaceMensRecSac3|TEXT|0|<nulo>|0",
                           "24|spaceMensRecSac4|TEXT|0|<nulo>|0",
                           "25|spaceMensFicComp1|TEXT|0|<nulo>|0",
                           "26|spaceMensFicComp2|TEXT|0|<nulo>|0",
                           "27|bpaceMensVerso|INTEGER|0|0|0",
                           "28|bpaceBcoSacados|INTEGER|0|0|0",
                           "29|SpaceTpCart|INTEGER|0|<nulo>|0",
                           "30|BpaceProtDev|INTEGER|0|<nulo>|0",
                           "31|SpacePzProt|INTEGER|0|<nulo>|0",
                           "32|ypaceNDiasDesc2|INTEGER|0|<nulo>|0",
                           "33|ypaceNDiasDesc3|INTEGER|0|<nulo>|0",
                           "34|fpaceDesconto2|REAL|0|<nulo>|0",
                           "35|fpaceDesconto3|REAL|0|<nulo>|0",
                           "36|SpaceTpFEnt|INTEGER|0|<nulo>|0"}
            << QStringList{}
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER PRIMARY KEY, bpaceStatus INTEGER DEFAULT 0, "
                   "lpaceUltNumRem INTEGER DEFAULT 0, lpaceUltNumRet INTEGER DEFAULT 0, spaceUltNossoNum TEXT, "
                   "spaceTpCob TEXT, spaceEspTit TEXT, bpaceTpEmi INTEGER DEFAULT 0, "
                   "ypaceTpSeuNum INTEGER DEFAULT 1, spaceUltSeuNum TEXT, spaceCidade TEXT, spaceUF TEXT, "
                   "spaceTpMoeda TEXT, logotipo TEXT, fpaceDesconto REAL DEFAULT 0, "
                   "ypaceNDiasDesc INTEGER DEFAULT 0, fpacePorcJuros REAL DEFAULT 0, "
                   "bpaceTPJuros INTEGER DEFAULT 0, fpaceMulta REAL DEFAULT 0, ypaceNDiasMulta INTEGER DEFAULT 0, "
                   "ypacePzRec INTEGER DEFAULT 0, spaceMensRecSac1 TEXT, spaceMensRecSac2 TEXT, "
                   "spaceMensRecSac3 TEXT, spaceMensRecSac4 TEXT, spaceMensFicComp1 TEXT, spaceMensFicComp2 TEXT, "
                   "bpaceMensVerso INTEGER DEFAULT 0, bpaceBcoSacados INTEGER DEFAULT 0, SpaceTpCart INTEGER, "
                   "BpaceProtDev INTEGER, SpacePzProt INTEGER, ypaceNDiasDesc2 INTEGER, ypaceNDiasDesc3 INTEGER, "
                   "fpaceDesconto2 REAL, fpaceDesconto3 REAL, SpaceTpFEnt INTEGER");
        // A two-column PRIMARY KEY is not a rowid alias. SQLite therefore adds
        // sqlite_autoindex_tabSacado_1, with unique 1 and origin pk. The pk values give each
        // column's position in the key: lcedeSeqCedente is 1 and ssacaCodSacado is 2. Both read
        // notnull 1 only because NOT NULL is written explicitly.
        QTest::newRow("tabSacado")
            << QStringLiteral("tabSacado")
            << QStringList{"0|lcedeSeqCedente|INTEGER|1|<nulo>|1", "1|ssacaCodSacado|TEXT|1|<nulo>|2",
                           "2|ssacaCodGrupo|TEXT|0|<nulo>|0",      "3|bsacaTpPessoa|INTEGER|0|0|0",
                           "4|ssacaCPFCNPJ|TEXT|0|<nulo>|0",       "5|ssacaNome|TEXT|0|<nulo>|0",
                           "6|ssacaNomFant|TEXT|0|<nulo>|0",       "7|ssacaEnd|TEXT|0|<nulo>|0",
                           "8|ssacaBairro|TEXT|0|<nulo>|0",        "9|ssacaCidade|TEXT|0|<nulo>|0",
                           "10|ssacaUF|TEXT|0|<nulo>|0",           "11|ssacaCEP|TEXT|0|<nulo>|0",
                           "12|ssacaFone|TEXT|0|<nulo>|0",         "13|ssacaEmail|TEXT|0|<nulo>|0",
                           "14|isacaCodSerie|INTEGER|0|<nulo>|0",  "15|ysacaDIa|INTEGER|0|<nulo>|0",
                           "16|dsacaValor|REAL|0|<nulo>|0",        "17|ssacaNomeAval|TEXT|0|<nulo>|0",
                           "18|ssacaCPFCNPJAval|TEXT|0|<nulo>|0",  "19|bsacaTpAval|INTEGER|0|0|0"}
            << QStringList{"0|ixSacaCPFCNPJ|0|c|0", "1|ixSacaNome|0|c|0", "2|sqlite_autoindex_tabSacado_1|1|pk|0"}
            << QStringLiteral("lcedeSeqCedente INTEGER NOT NULL, ssacaCodSacado TEXT COLLATE RTRIM NOT NULL, "
                              "ssacaCodGrupo TEXT COLLATE RTRIM, bsacaTpPessoa INTEGER DEFAULT 0, ssacaCPFCNPJ TEXT, "
                              "ssacaNome TEXT, ssacaNomFant TEXT, ssacaEnd TEXT, ssacaBairro TEXT, ssacaCidade TEXT, "
                              "ssacaUF TEXT, ssacaCEP TEXT, ssacaFone TEXT, ssacaEmail TEXT, isacaCodSerie INTEGER, "
                              "ysacaDIa INTEGER, dsacaValor REAL, ssacaNomeAval TEXT, ssacaCPFCNPJAval TEXT, "
                              "bsacaTpAval INTEGER DEFAULT 0, PRIMARY KEY (lcedeSeqCedente, ssacaCodSacado)");
        // The first two indexes read partial 1, so they were created with a WHERE clause. A change
        // to either clause, or its removal, is not visible in these rows except through this flag.
        // The table has 65 columns, cid 0 to 64, and its composite key again yields an autoindex
        // of origin pk.
        QTest::newRow("tabTitulos")
            << QStringLiteral("tabTitulos")
            << QStringList{"0|lcedeSeqCedente|INTEGER|1|<nulo>|1", "1|stituNumDoc|TEXT|1|<nulo>|2",
                           "2|ssacaCodSacado|TEXT|0|<nulo>|0",     "3|stituNossoNum|TEXT|0|<nulo>|0",
                           "4|stituEspecie|TEXT|0|<nulo>|0",       "5|stituMoeda|TEXT|0|<nulo>|0",
                           "6|ttituDtDoc|TEXT|0|<nulo>|0",         "7|ttituDtProc|TEXT|0|<nulo>|0",
                           "8|ttituDtVcto|TEXT|0|<nulo>|0",        "9|itituOpcVcto|INTEGER|0|<nulo>|0",
                           "10|itituTotParc|INTEGER|0|<nulo>|0",   "11|dtituValDoc|REAL|0|<nulo>|0",
                           "12|dtituQtdMoeda|REAL|0|<nulo>|0",     "13|dtituValAbat|REAL|0|<nulo>|0",
                           "14|dtituValDesc|REAL|0|<nulo>|0",      "15|ttituDtDesc|TEXT|0|<nulo>|0",
                           "16|dtituValMulta|REAL|0|<nulo>|0",     "17|ttituDtMulta|TEXT|0|<nulo>|0",
                           "18|dtituValJuros|REAL|0|<nulo>|0",     "19|dtituAcres|REAL|0|<nulo>|0",
                           "20|btituAceite|INTEGER|0|0|0",         "21|btituProtDev|INTEGER|0|0|0",
                           "22|ytituPzProtDev|INTEGER|0|<nulo>|0", "23|btituTpAval|INTEGER|0|0|0",
                           "24|stituNomeAval|TEXT|0|<nulo>|0",     "25|stituCPFCNPJAval|TEXT|0|<nulo>|0",
                           "26|btituTpBloq|INTEGER|0|0|0",         "27|stituMensRec|TEXT|0|<nulo>|0",
                           "28|stituMensRec1|TEXT|0|<nulo>|0",     "29|stituMensRec2|TEXT|0|<nulo>|0",
                           "30|stituMensRec3|TEXT|0|<nulo>|0",     "31|stituMensRec4|TEXT|0|<nulo>|0",
                           "32|stituFicComp1|TEXT|0|<nulo>|0",     "33|stituFicComp2|TEXT|0|<nulo>|0",
                           "34|btituFlagImp|INTEGER|0|0|0",        "35|btituFlagRem|INTEGER|0|0|0",
                           "36|btituFlagRet|INTEGER|0|0|0",        "37|stituCodRem|TEXT|0|<nulo>|0",
                           "38|stituCodRet|TEXT|0|<nulo>|0",       "39|stituNumRem|TEXT|0|<nulo>|0",
                           "40|ttituDtOco|TEXT|0|<nulo>|0",        "41|ttituDtPgto|TEXT|0|<nulo>|0",
                           "42|dtituValPgto|REAL|0|<nulo>|0",      "43|dtituValTarifa|REAL|0|<nulo>|0",
                           "44|dtituValAbaEf|REAL|0|<nulo>|0",     "45|dtituValAcrEf|REAL|0|<nulo>|0",
                           "46|dtituValCredEf|REAL|0|<nulo>|0",    "47|dtituValDescEf|REAL|0|<nulo>|0",
                           "48|dtituValJurEf|REAL|0|<nulo>|0",     "49|dtituValMulEf|REAL|0|<nulo>|0",
                           "50|ytituTpCart|INTEGER|0|<nulo>|0",    "51|modelo|TEXT|0|<nulo>|0",
                           "52|CanalPgto|TEXT|0|<nulo>|0",         "53|FormaPgto|TEXT|0|<nulo>|0",
                           "54|FloatPgto|TEXT|0|<nulo>|0",         "55|yTituTpFEnt|INTEGER|0|<nulo>|0",
                           "56|ttituDtDesc2|TEXT|0|<nulo>|0",      "57|ttituDtDesc3|TEXT|0|<nulo>|0",
                           "58|dtituValDesc2|REAL|0|<nulo>|0",     "59|dtituValDesc3|REAL|0|<nulo>|0",
                           "60|dTituValIof|REAL|0|<nulo>|0",       "61|ytituImpressao|INTEGER|0|<nulo>|0",
                           "62|btituMovimenta|INTEGER|0|<nulo>|0", "63|DtCredEf|TEXT|0|<nulo>|0",
                           "64|DtTariEf|TEXT|0|<nulo>|0"}
            << QStringList{"0|ixTituRemessa|0|c|1",  "1|ixTituBaixaManual|0|c|1",
                           "2|ixTituVcto|0|c|0",     "3|ixTituSacado|0|c|0",
                           "4|ixTituNossoNum|0|c|0", "5|sqlite_autoindex_tabTitulos_1|1|pk|0"}
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER NOT NULL, stituNumDoc TEXT COLLATE RTRIM NOT NULL, "
                   "ssacaCodSacado TEXT COLLATE RTRIM, stituNossoNum TEXT, stituEspecie TEXT, stituMoeda TEXT, "
                   "ttituDtDoc TEXT, ttituDtProc TEXT, ttituDtVcto TEXT, itituOpcVcto INTEGER, "
                   "itituTotParc INTEGER, dtituValDoc REAL, dtituQtdMoeda REAL, dtituValAbat REAL, "
                   "dtituValDesc REAL, ttituDtDesc TEXT, dtituValMulta REAL, ttituDtMulta TEXT, dtituValJuros REAL, "
                   "dtituAcres REAL, btituAceite INTEGER DEFAULT 0, btituProtDev INTEGER DEFAULT 0, "
                   "ytituPzProtDev INTEGER, btituTpAval INTEGER DEFAULT 0, stituNomeAval TEXT, "
                   "stituCPFCNPJAval TEXT, btituTpBloq INTEGER DEFAULT 0, stituMensRec TEXT, stituMensRec1 TEXT, "
                   "stituMensRec2 TEXT, stituMensRec3 TEXT, stituMensRec4 TEXT, stituFicComp1 TEXT, "
                   "stituFicComp2 TEXT, btituFlagImp INTEGER DEFAULT 0, btituFlagRem INTEGER DEFAULT 0, "
                   "btituFlagRet INTEGER DEFAULT 0, stituCodRem TEXT, stituCodRet TEXT, stituNumRem TEXT, "
                   "ttituDtOco TEXT, ttituDtPgto TEXT, dtituValPgto REAL, dtituValTarifa REAL, dtituValAbaEf REAL, "
                   "dtituValAcrEf REAL, dtituValCredEf REAL, dtituValDescEf REAL, dtituValJurEf REAL, "
                   "dtituValMulEf REAL, ytituTpCart INTEGER, modelo TEXT, CanalPgto TEXT, FormaPgto TEXT, "
                   "FloatPgto TEXT, yTituTpFEnt INTEGER, ttituDtDesc2 TEXT, ttituDtDesc3 TEXT, dtituValDesc2 REAL, "
                   "dtituValDesc3 REAL, dTituValIof REAL, ytituImpressao INTEGER, btituMovimenta INTEGER, "
                   "DtCredEf TEXT, DtTariEf TEXT, PRIMARY KEY (lcedeSeqCedente, stituNumDoc)");
    }
    // Checks one Banco table three ways: column metadata, the index list, and the stored CREATE
    // TABLE text. Each comparison is of whole lists, so an extra, missing or reordered entry fails
    // the row.
    void tabelaComoAntes()
    {
        QFETCH(QString, tabela);
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, indices);
        QFETCH(QString, criacao);
        // Every row of this slot names a table of the Banco base, so only the "esquema" connection
        // is read.
        const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("esquema"));
        QCOMPARE(linhasComoTexto(b, QStringLiteral("PRAGMA table_info(%1)").arg(tabela)), colunas);
        // The comparison is of the whole list in order. An index added, dropped or renamed fails
        // here, and so does a change in its unique or partial flag.
        QCOMPARE(linhasComoTexto(b, QStringLiteral("PRAGMA index_list(%1)").arg(tabela)), indices);
        // The text itself: the collations (RTRIM) and AUTOINCREMENT show only there.
        QCOMPARE(
            linhasComoTexto(
                b, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabela)),
            QStringList{QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, criacao)});
    }

    // Every other table of the two databases and of the exchange file: its CREATE
    // TABLE text, made from its family's declaration, is the text it had before.
    void criacaoComoAntes_data()
    {
        // The base is carried as an int: the two esquema::Base values are cast to int, and kTroca
        // stands for the exchange file. criacaoComoAntes turns this value back into a connection
        // name.
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("criacao");
        // Only the stored text is compared for these rows. The order of keywords inside a column
        // definition matters: "COLLATE NOCASE PRIMARY KEY" and "NOT NULL DEFAULT 0" must appear as
        // written.
        QTest::newRow("Principal TBUSUARIOS")
            << int(esquema::Base::Principal) << QStringLiteral("TBUSUARIOS")
            << QStringLiteral(
                   "IDUSUARIO TEXT COLLATE NOCASE PRIMARY KEY, COACESSO TEXT, ICUSUADM INTEGER NOT NULL DEFAULT 0, "
                   "ICUSUBLOQ INTEGER NOT NULL DEFAULT 0");
        // Like tabSacado, it has a two-column key with explicit NOT NULL, and RTRIM collation on
        // the text half of the key.
        QTest::newRow("Banco tabGrupoSacado")
            << int(esquema::Base::Banco) << QStringLiteral("tabGrupoSacado")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER NOT NULL, ssacaCodGrupo TEXT COLLATE RTRIM NOT NULL, sgrsaNome TEXT, "
                   "PRIMARY KEY (lcedeSeqCedente, ssacaCodGrupo)");
        // savalNome is NOT NULL but belongs to no key, so the text ends without a PRIMARY KEY
        // clause.
        QTest::newRow("Banco tabAvalista")
            << int(esquema::Base::Banco) << QStringLiteral("tabAvalista")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER NOT NULL, savalNome TEXT COLLATE RTRIM NOT NULL, "
                   "bavalTpPessoa INTEGER DEFAULT 0, savalCPFCNPJ TEXT, savalEndereco TEXT, savalBairro TEXT, "
                   "savalCidade TEXT, savalUF TEXT, savalCEP TEXT");
        // Neither this table nor tabRetorno declares a key or NOT NULL. Only the RTRIM collations
        // set some columns apart from plain ones, and they show only in this text.
        QTest::newRow("Banco tabRemessa")
            << int(esquema::Base::Banco) << QStringLiteral("tabRemessa")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER, sremeNumRemessa TEXT COLLATE RTRIM, lremeNOrdem INTEGER, "
                   "sremeDetalhe TEXT, tremeDataRem TEXT, tremeHoraRem TEXT, stituNumDoc TEXT COLLATE RTRIM");
        QTest::newRow("Banco tabRetorno")
            << int(esquema::Base::Banco) << QStringLiteral("tabRetorno")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER, sretoNumRetorno TEXT COLLATE RTRIM, lretoOrdem INTEGER, "
                   "sretoDetalhe TEXT, tretoDataRet TEXT, tretoHoraRet TEXT, tretoDtMov TEXT, lretoPar INTEGER, "
                   "lretoCedenteArquivo INTEGER");
        // No column here has a collation, default or constraint, so only the names, declared types
        // and their order are checked.
        QTest::newRow("Banco tabTmpExtrato")
            << int(esquema::Base::Banco) << QStringLiteral("tabTmpExtrato")
            << QStringLiteral("textrDataEfetiva TEXT, sextrBcoAgen TEXT, sextrNossoNumero TEXT, cextrValor REAL, "
                              "sextrDebCred TEXT, sextrCanalForma TEXT, sextrForma TEXT, sextrFloat TEXT, "
                              "textrDataOcorrencia TEXT, sextrHistorico TEXT");
        // Uniqueness comes from a UNIQUE table constraint written after the columns. The autoindex
        // it produces is not checked by this slot, only the clause's text.
        QTest::newRow("Banco tabBcoSacados")
            << int(esquema::Base::Banco) << QStringLiteral("tabBcoSacados")
            << QStringLiteral("lcedeSeqCedente INTEGER, ibasaCodBanco INTEGER, sbasaDescBanco TEXT, "
                              "bbasaExclusao INTEGER DEFAULT 0, bbasaManutencao INTEGER DEFAULT 0, "
                              "bbasaRemetido INTEGER DEFAULT 0, UNIQUE (lcedeSeqCedente, ibasaCodBanco)");
        // The UNIQUE clause covers three columns. Their order inside the parentheses is part of
        // the compared text.
        QTest::newRow("Banco tabCompBcoSacados")
            << int(esquema::Base::Banco) << QStringLiteral("tabCompBcoSacados")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER, ibasaCodBanco INTEGER, ssacaCodSacado TEXT COLLATE RTRIM, "
                   "scompTipoMvto TEXT, dcompValorSacado REAL, tcompVencSacado TEXT, bcompFlagRem INTEGER DEFAULT 0, "
                   "UNIQUE (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado)");
        // The only uniqueness is on CodSeqCed, declared as a trailing clause rather than on the
        // column itself.
        QTest::newRow("Banco tabSolicita")
            << int(esquema::Base::Banco) << QStringLiteral("tabSolicita")
            << QStringLiteral(
                   "lcedeSeqCedente INTEGER, CodSeqCed TEXT, ysoliCodSolicita INTEGER, tsoliDataIni TEXT, "
                   "tsoliDataFin TEXT, isoliQtdBloq INTEGER, ssoliNossoNum TEXT, isoliBancoSacados INTEGER, "
                   "isoliNumLote INTEGER, bsoliEntregaRelatorio INTEGER DEFAULT 0, bsoliFlagRem INTEGER DEFAULT 0, "
                   "bsoliFlagRet INTEGER DEFAULT 0, UNIQUE (CodSeqCed)");
        // UNIQUE (CodSeq) is likewise a trailing clause. Column order over all 27 columns must
        // match exactly.
        QTest::newRow("Banco TbSolBanco")
            << int(esquema::Base::Banco) << QStringLiteral("TbSolBanco")
            << QStringLiteral(
                   "CodSeq TEXT, CodBanco INTEGER, Registro INTEGER, Valor REAL, Aceite INTEGER, Vencimento TEXT, "
                   "Ajuste TEXT, DiaEmissao INTEGER, Especie TEXT, Endosso INTEGER, Instrucao INTEGER, "
                   "Prazo INTEGER, ValJuros REAL, ValDesc1 REAL, PrazoDesc1 INTEGER, PercDesc1 REAL, ValDesc2 REAL, "
                   "PrazoDesc2 INTEGER, PercDesc2 REAL, ValDesc3 REAL, PrazoDesc3 INTEGER, PercDesc3 REAL, "
                   "ValMulta REAL, PrazoMulta INTEGER, PercMulta REAL, FlagRem INTEGER, Entrega TEXT, "
                   "UNIQUE (CodSeq)");
        // Only Tipo carries RTRIM; Mensagem has none.
        QTest::newRow("Banco TbMensagens") << int(esquema::Base::Banco) << QStringLiteral("TbMensagens")
                                           << QStringLiteral("Mensagem TEXT, Tipo TEXT COLLATE RTRIM");
        // A single plain column. The expected text carries the name as declared.
        QTest::newRow("Banco tabLocalPgto")
            << int(esquema::Base::Banco) << QStringLiteral("tabLocalPgto") << QStringLiteral("locPagemamento TEXT");
        // Here the collation is written before PRIMARY KEY on the same column, and the text keeps
        // that order. On a TEXT key the column is no rowid alias.
        QTest::newRow("Banco tabEspTitulo")
            << int(esquema::Base::Banco) << QStringLiteral("tabEspTitulo")
            << QStringLiteral("sestiCodEspecie TEXT COLLATE RTRIM PRIMARY KEY, sestiDescricao TEXT");
        QTest::newRow("Banco tabMoeda") << int(esquema::Base::Banco) << QStringLiteral("tabMoeda")
                                        << QStringLiteral("smoedCodigo TEXT COLLATE RTRIM PRIMARY KEY, smoedNome TEXT");
        QTest::newRow("Banco tabFormaData")
            << int(esquema::Base::Banco) << QStringLiteral("tabFormaData")
            << QStringLiteral("sformCodigo TEXT COLLATE RTRIM PRIMARY KEY, sformDescr TEXT");
        // Unlike tabFormaData and the other code tables just above, this one and the three rows
        // after it declare no PRIMARY KEY.
        QTest::newRow("Banco tabEntregaBloqueto") << int(esquema::Base::Banco) << QStringLiteral("tabEntregaBloqueto")
                                                  << QStringLiteral("sentrCodigo TEXT COLLATE RTRIM, sentrDescr TEXT");
        QTest::newRow("Banco TabOcoRetorno") << int(esquema::Base::Banco) << QStringLiteral("TabOcoRetorno")
                                             << QStringLiteral("soretCodRet TEXT COLLATE RTRIM, soretDescRet TEXT");
        QTest::newRow("Banco TabOcoRemessa") << int(esquema::Base::Banco) << QStringLiteral("TabOcoRemessa")
                                             << QStringLiteral("soremCodOcor TEXT COLLATE RTRIM, soremDescRem TEXT");
        QTest::newRow("Banco TabRejRetorno")
            << int(esquema::Base::Banco) << QStringLiteral("TabRejRetorno")
            << QStringLiteral("srejeTipRejRetCodigo TEXT COLLATE RTRIM, srejeRetDescricao TEXT");
        // kTroca routes this row to the connection "troca", the file made by
        // troca::CriaArquivoTroca.
        QTest::newRow("Troca TbVersao") << kTroca << QStringLiteral("TbVersao") << QStringLiteral("VERSAO TEXT");
        // The exchange file's tabSacado is keyed by the TEXT CodCedente, not by the INTEGER
        // lcedeSeqCedente used in the Banco base. Its ssacaCodGrupo has no collation, and its last
        // columns come in another order. So it is checked separately from the Banco table of the
        // same name.
        QTest::newRow("Troca tabSacado")
            << kTroca << QStringLiteral("tabSacado")
            << QStringLiteral(
                   "CodCedente TEXT COLLATE RTRIM NOT NULL, ssacaCodSacado TEXT COLLATE RTRIM NOT NULL, "
                   "ssacaCodGrupo TEXT, bsacaTpPessoa INTEGER DEFAULT 0, ssacaCPFCNPJ TEXT, ssacaNome TEXT, "
                   "ssacaNomFant TEXT, ssacaEnd TEXT, ssacaBairro TEXT, ssacaCidade TEXT, ssacaUF TEXT, "
                   "ssacaCEP TEXT, ssacaFone TEXT, ssacaEmail TEXT, dsacaValor REAL, ysacaDIa INTEGER, "
                   "isacaCodSerie INTEGER, ssacaNomeAval TEXT, bsacaTpAval INTEGER DEFAULT 0, ssacaCPFCNPJAval TEXT, "
                   "PRIMARY KEY (CodCedente, ssacaCodSacado)");
        // Its column set and order differ from the Banco tabTitulos. The names are compared as
        // text, so the capital in Modelo, against modelo in the Banco table, must match exactly.
        QTest::newRow("Troca tabTitulos")
            << kTroca << QStringLiteral("tabTitulos")
            << QStringLiteral(
                   "CodCedente TEXT COLLATE RTRIM NOT NULL, stituNumDoc TEXT COLLATE RTRIM NOT NULL, "
                   "ssacaCodSacado TEXT, ttituDtVcto TEXT, ttituDtDoc TEXT, stituEspecie TEXT, "
                   "btituAceite INTEGER DEFAULT 0, ttituDtProc TEXT, stituNossoNum TEXT, ytituTpCart INTEGER, "
                   "stituMoeda TEXT, dtituQtdMoeda REAL, dtituValDoc REAL, dtituValDesc REAL, ttituDtDesc TEXT, "
                   "dtituValMulta REAL, ttituDtMulta TEXT, dtituValJuros REAL, dtituValAbat REAL, dtituAcres REAL, "
                   "btituProtDev INTEGER DEFAULT 0, ytituPzProtDev INTEGER, stituMensRec1 TEXT, stituMensRec2 TEXT, "
                   "stituMensRec3 TEXT, stituMensRec4 TEXT, stituFicComp1 TEXT, stituFicComp2 TEXT, "
                   "stituNomeAval TEXT, btituTpAval INTEGER DEFAULT 0, stituCPFCNPJAval TEXT, "
                   "btituTpBloq INTEGER DEFAULT 0, itituTotParc INTEGER, stituCodRem TEXT, stituCodRet TEXT, "
                   "itituOpcVcto INTEGER, btituFlagRem INTEGER DEFAULT 0, btituFlagRet INTEGER DEFAULT 0, "
                   "btituFlagImp INTEGER DEFAULT 0, ttituDtOco TEXT, ttituDtPgto TEXT, dtituValPgto REAL, "
                   "Modelo TEXT, DtCredEf TEXT, DtTariEf TEXT, CanalPgto TEXT, FormaPgto TEXT, "
                   "btituMovimenta INTEGER DEFAULT 0, FloatPgto TEXT, ytituImpressao INTEGER, yTituTpFEnt INTEGER, "
                   "ttituDtDesc2 TEXT, ttituDtDesc3 TEXT, dtituValDesc2 REAL, dtituValDesc3 REAL, "
                   "PRIMARY KEY (CodCedente, stituNumDoc)");
    }
    // Checks the stored CREATE TABLE text of one table in any of the three files.
    void criacaoComoAntes()
    {
        QFETCH(int, base);
        QFETCH(QString, tabela);
        QFETCH(QString, criacao);
        // Banco maps to "esquema" and Principal to "principal". Every other value maps to "troca",
        // so kTroca must differ from the int value of both enum members, or exchange rows would
        // read the wrong base.
        const QString conexao = base == int(esquema::Base::Banco)       ? QStringLiteral("esquema")
                                : base == int(esquema::Base::Principal) ? QStringLiteral("principal")
                                                                        : QStringLiteral("troca");
        // SQLite keeps the table's CREATE text as it was written, so spacing, the ", " separators
        // and the unquoted name must match. The two-argument arg fills %1 and %2 in one pass, so a
        // percent sign inside criacao is not substituted again. A missing table gives an empty
        // list and fails.
        QCOMPARE(linhasComoTexto(
                     QSqlDatabase::database(conexao),
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabela)),
                 QStringList{QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, criacao)});
    }

private:
    // Holds the three files for the whole run. It is created with the test object, before
    // initTestCase, and its folder is deleted when that object is destroyed.
    QTemporaryDir m_pasta;
};

// Runs the test with a core application and no GUI. The moc include below is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstEsquemaDeclarado)
#include "tst_esquemadeclarado.moc"
