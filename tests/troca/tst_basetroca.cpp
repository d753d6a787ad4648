// The exchange database: the export (the file's rows read back by hand), the
// import (from files written by hand) and its summary, their round trip
// compared column by column, the refusals (another version, a live database
// as destination, a row of an unknown cedente or group, a value that cannot be
// taken), a failure half-way, a file that changes after rows were written, a
// disk that fills up, and the clerk's cancel.
#include "comum/TextoDoDesfecho.h"
#include "dados/Base.h"
#include "esquema/Esquema.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/DiscoPequeno.h"
#include "support/LimiteDeArquivo.h"
#include "support/Linhas.h"
#include "support/ValoresGuardados.h"
#include "troca/BaseTroca.h"
#include "troca/ExportacaoTroca.h"
#include "troca/ImportacaoTroca.h"
#include "troca/RepositorioTroca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <optional>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The import went to the end of its scope.
bool Completa(const Desfecho<troca::TrocaImportada, troca::CampoImportacaoTroca> &d)
{
    return d.foiFeito() && d.resultado()->completa;
}

} // namespace

namespace {

// A connection of the test's own on an exchange file, closed with the scope.
class Arquivo {
public:
    explicit Arquivo(const QString &caminho, bool cria = false)
    {
        if (cria)
            troca::CriaArquivoTroca(caminho);
        dados::abre(m_nome, caminho);
    }
    ~Arquivo() { dados::fecha(m_nome); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome, false); }
    void exec(const QString &sql, const QVariantList &v = {}) const { dados::exec(db(), sql, v); }
    QStringList linhas(const QString &sql) const { return linhasComoTexto(db(), sql); }

private:
    QString m_nome = QStringLiteral("tst_troca_arquivo");
};

// A payer row of an exchange file written by hand: cedente, code, name; the
// other columns as a valid export leaves them.
void PoeSacado(const Arquivo &a, const QString &cedente, const QString &codigo, const QString &nome)
{
    a.exec(QStringLiteral(
               "INSERT INTO tabSacado (CodCedente, ssacaCodSacado, ssacaCodGrupo, bsacaTpPessoa, ssacaCPFCNPJ, "
               "ssacaNome, ssacaNomFant, ssacaEnd, ssacaBairro, ssacaCidade, ssacaUF, ssacaCEP, ssacaFone, ssacaEmail, "
               "dsacaValor, ysacaDIa, isacaCodSerie, ssacaNomeAval, bsacaTpAval, ssacaCPFCNPJAval) "
               "VALUES (?, ?, ' ', 1, '52998224725', ?, 'FANTASIA', 'RUA UM 1', 'CENTRO', 'RECIFE', ' ', '50030230', "
               "' ', ' ', 12.5, 10, 3, 'AVAL', 0, '11144477735')"),
           {cedente, codigo, nome});
}

void PoeTitulo(const Arquivo &a, const QString &cedente, const QString &seu, const QString &sacado)
{
    a.exec(
        QStringLiteral(
            "INSERT INTO tabTitulos (CodCedente, stituNumDoc, ssacaCodSacado, ttituDtVcto, ttituDtDoc, stituEspecie, "
            "btituAceite, ttituDtProc, stituNossoNum, ytituTpCart, stituMoeda, dtituQtdMoeda, dtituValDoc, "
            "dtituValDesc, ttituDtDesc, dtituValMulta, ttituDtMulta, dtituValJuros, dtituValAbat, dtituAcres, "
            "btituProtDev, ytituPzProtDev, stituMensRec1, stituMensRec2, stituMensRec3, stituMensRec4, "
            "stituFicComp1, stituFicComp2, stituNomeAval, btituTpAval, stituCPFCNPJAval, btituTpBloq, itituTotParc, "
            "stituCodRem, stituCodRet, itituOpcVcto, btituFlagRem, btituFlagRet, btituFlagImp, ttituDtOco, "
            "ttituDtPgto, dtituValPgto, Modelo, DtCredEf, DtTariEf, CanalPgto, FormaPgto, btituMovimenta, FloatPgto, "
            "ytituImpressao, yTituTpFEnt, ttituDtDesc2, ttituDtDesc3, dtituValDesc2, dtituValDesc3) "
            "VALUES (?, ?, ?, '2024-04-10', '2024-03-05', '02', 1, '2024-03-06', '000000000000123', 2, '09', 0, "
            "150.75, 5, '2024-04-01', 3.1, '2024-04-11', 0.05, 0, 0, 1, 5, 'M1', ' ', ' ', ' ', 'F1', ' ', 'X', 1, "
            "'123', 1, 1, '02', '02', 1, 1, 1, 1, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, 4, NULL, "
            "NULL, NULL, 0, 0)"),
        {cedente, seu, sacado});
}

// An exchange file written by hand in the test's folder: payers of cedente
// 100001 named "NOME <code>", the title T1 of S1 when asked, then `preparo`.
QString ArquivoDeSacados(const AmbienteNucleo &amb, const QString &nome, const QStringList &codigos, bool comTitulo,
                         const QString &preparo = QString())
{
    const QString arquivo = amb.arquivo(nome);
    Arquivo a(arquivo, true);
    for (const QString &c : codigos)
        PoeSacado(a, QStringLiteral("100001"), c, QStringLiteral("NOME ") + c);
    if (comTitulo)
        PoeTitulo(a, QStringLiteral("100001"), QStringLiteral("T1"), QStringLiteral("S1"));
    if (!preparo.isEmpty())
        a.exec(preparo);
    return arquivo;
}

// Every column of the rows of a statement on the main database, one
// "column=value" each (Null "<nulo>", an amount as the Centavos it holds), row after row.
QStringList ColunaAColuna(const QString &sql)
{
    static const QStringList dinheiro = {
        "dsacaValor",    "dtituValDoc",   "dtituValDesc",  "dtituValDesc2", "dtituValDesc3",  "dtituValMulta",
        "dtituValJuros", "dtituValAbat",  "dtituAcres",    "dtituValPgto",  "dtituValTarifa", "dtituValDescEf",
        "dtituValAcrEf", "dtituValAbaEf", "dtituValJurEf", "dtituValMulEf", "dtituValCredEf", "dTituValIof"};
    QStringList r;
    QSqlQuery q = dados::exec(dados::base(), sql);
    while (q.next()) {
        const QSqlRecord registro = q.record();
        for (int i = 0; i < registro.count(); ++i)
            r << registro.fieldName(i) + u'=' + colunaComValor(registro, i, dinheiro, QStringLiteral("<nulo>"));
    }
    return r;
}

// The columns of `linhas` whose value another column also holds (columns
// whose names begin with one of `fora` left out): none when every column
// holds a value of its own.
QStringList SemRepetidos(const QStringList &linhas, const QList<const char *> &fora)
{
    QHash<QString, QStringList> porValor;
    for (const QString &l : linhas) {
        if (std::any_of(fora.begin(), fora.end(), [&](const char *f) { return l.startsWith(QLatin1String(f)); }))
            continue;
        porValor[l.section(u'=', 1)] << l.section(u'=', 0, 0);
    }
    QStringList r;
    for (const QStringList &colunas : std::as_const(porValor))
        if (colunas.size() > 1)
            r << colunas.join(u',');
    r.sort();
    return r;
}

// `linhas` with the values of some columns replaced.
QStringList Trocando(QStringList linhas, const QList<std::pair<const char *, const char *>> &trocas)
{
    for (const auto &[coluna, valor] : trocas) {
        const QString nome = QString::fromUtf8(coluna) + u'=';
        bool achou = false;
        for (QString &l : linhas)
            if (l.startsWith(nome)) {
                l = nome + QString::fromUtf8(valor);
                achou = true;
            }
        if (!achou)
            linhas << nome + QStringLiteral("<coluna ausente>");
    }
    return linhas;
}

// A main database with the cedente 100001 (number 1) and its parameters.
void BaseDoCedente1(AmbienteNucleo &amb)
{
    amb.abreBases();
    Base().cedente(SeqCedente(1)).comParametros();
}

// The payers S01 to S40 of an exchange file that makes the main database grow
// by some 120 KB, each with an address of 3,000 characters.
const QStringList kSacadosGrandes = [] {
    QStringList codigos;
    for (int i = 1; i <= 40; ++i)
        codigos << QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'));
    return codigos;
}();
QString ArquivoGrande(const AmbienteNucleo &amb)
{
    return ArquivoDeSacados(amb, QStringLiteral("grande.mdb"), kSacadosGrandes, false,
                            QStringLiteral("UPDATE tabSacado SET ssacaEnd = printf('%.3000c', 'R')"));
}

} // namespace

class TstBaseTroca : public QObject {
    Q_OBJECT
private slots:
    // Every cedente: the payers and titles of both, keyed by cedente and code,
    // each column as Part of the file says (placeholders, substitutes).
    void exportaTodos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado("0001", [](sacados::Sacado &s) {
            s.nome = QStringLiteral("JOÃO D'ÁVILA");
            s.bairro = QString();
            s.valor = Centavos(12345);
            s.dia = 10;
            s.codSerie = 7;
            s.nomeAval = QStringLiteral("FIADOR");
        });
        base.titulo("T1", Centavos(15075), [](titulos::Titulo &t) {
            t.codRem = QStringLiteral("02");
            t.dtVcto = QDate();
            t.modelo = QString();
            t.tpFEnt = std::nullopt;
            t.numRem = QStringLiteral("000077");
        });
        base.cedente(SeqCedente(2)).comParametros().sacado("0001", [](sacados::Sacado &s) {
            s.nome = QStringLiteral("OUTRO");
        });
        base.titulo("T1", Centavos(100));

        const QString destino = amb.arquivo(QStringLiteral("Remessa/auximp.mdb"));
        const auto r = troca::ExportaTroca({destino, std::nullopt});
        QVERIFY2(r.foiFeito(), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.resultado()->sacados, 2);
        QCOMPARE(r.resultado()->titulos, 2);
        QVERIFY(!QFile::exists(destino + QStringLiteral(".parcial")));

        Arquivo a(destino);
        QCOMPARE(a.linhas(QStringLiteral("SELECT VERSAO FROM TbVersao")), QStringList{QStringLiteral("232")});
        QCOMPARE(
            linhasComValores(
                {"dsacaValor"}, a.db(),
                QStringLiteral(
                    "SELECT CodCedente, ssacaCodSacado, ssacaNome, ssacaBairro, dsacaValor, ysacaDIa, isacaCodSerie, "
                    "ssacaNomeAval, bsacaTpAval, ssacaCPFCNPJAval FROM tabSacado ORDER BY CodCedente")),
            (QStringList{QStringLiteral("100001|0001|JOÃO D'ÁVILA| |R$ 123,45|10|7|      |1|00000000000"),
                         QStringLiteral("100002|0001|OUTRO|CENTRO|R$ 0,00|0|0|      |1|00000000000")}));
        QCOMPARE(
            linhasComValores(
                {"dtituValDoc"}, a.db(),
                QStringLiteral(
                    "SELECT CodCedente, stituNumDoc, dtituValDoc, stituCodRem, ttituDtVcto, Modelo, yTituTpFEnt, "
                    "stituMoeda, stituNomeAval, btituTpAval, stituCPFCNPJAval, ttituDtDoc FROM tabTitulos "
                    "ORDER BY CodCedente")),
            (QStringList{QStringLiteral("100001|T1|R$ 150,75|01|<nulo>|  |0|09| |0|00000000000000|2026-12-01"),
                         QStringLiteral("100002|T1|R$ 1,00|01|2026-12-31|02|0|09| |0|00000000000000|2026-12-01")}));
    }

    // A file made by hand, imported: each row to the cedente whose code it
    // carries, over an existing title (its remittance number kept) or as a new one.
    void importaArquivoEscritoAMao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado("S1").titulo("T1", Centavos(999), [](titulos::Titulo &t) {
            t.numRem = QStringLiteral("000055");
            t.codRem = QStringLiteral("02");
        });
        base.cedente(SeqCedente(2)).comParametros();

        const QString arquivo = amb.arquivo(QStringLiteral("troca.mdb"));
        {
            Arquivo a(arquivo, true);
            PoeSacado(a, QStringLiteral("100001"), QStringLiteral("S1"), QStringLiteral("MARIA D'ARC"));
            PoeSacado(a, QStringLiteral("100002"), QStringLiteral("S1"), QStringLiteral("OUTRA MARIA"));
            PoeTitulo(a, QStringLiteral("100001"), QStringLiteral("T1"), QStringLiteral("S1"));
            PoeTitulo(a, QStringLiteral("100002"), QStringLiteral("T1"), QStringLiteral("S1"));
        }
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(Completa(r), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.resultado()->sacados, 2);
        QCOMPARE(r.resultado()->titulos, 2);
        // What was written where: the main database, and how many to each cedente.
        const QFileInfo banco(dados::base().databaseName());
        QCOMPARE(TextoDoDesfecho(r),
                 QStringLiteral("Foram gravados 2 sacados e 2 títulos no banco de dados %1 (pasta %2):\n"
                                "Cedente 100001: 1 sacado e 1 título\nCedente 100002: 1 sacado e 1 título")
                     .arg(banco.fileName(), QDir::toNativeSeparators(banco.absolutePath())));

        QCOMPARE(
            linhasComValores(
                {"dsacaValor"}, dados::base(),
                QStringLiteral(
                    "SELECT lcedeSeqCedente, ssacaCodSacado, ssacaNome, ssacaUF, dsacaValor, ysacaDIa, isacaCodSerie, "
                    "ssacaNomeAval, bsacaTpAval, ssacaCPFCNPJAval FROM tabSacado ORDER BY lcedeSeqCedente")),
            (QStringList{QStringLiteral("1|S1|MARIA D'ARC|DF|R$ 12,50|10|3|      |1|00000000000"),
                         QStringLiteral("2|S1|OUTRA MARIA|DF|R$ 12,50|10|3|      |1|00000000000")}));
        QCOMPARE(
            linhasComValores(
                {"dtituValDoc"}, dados::base(),
                QStringLiteral(
                    "SELECT lcedeSeqCedente, stituNumDoc, dtituValDoc, ttituDtDoc, ttituDtVcto, stituCodRem, "
                    "stituCodRet, stituNumRem, stituNomeAval, stituCPFCNPJAval, ttituDtOco, modelo, yTituTpFEnt, "
                    "ytituImpressao, btituFlagImp, stituNossoNum FROM tabTitulos ORDER BY lcedeSeqCedente")),
            (QStringList{QStringLiteral("1|T1|R$ 150,75|2024-03-05|2024-04-10|01|02|000055| |00000000000000|<nulo>|"
                                        "  |0|4|1|000000000000123"),
                         QStringLiteral("2|T1|R$ 150,75|2024-03-05|2024-04-10|01|02|<nulo>| |00000000000000|<nulo>|"
                                        "  |0|4|1|000000000000123")}));
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '92'"))
                     .toInt(),
                 1);
    }

    // Export then import into an emptied base, compared column by column: every
    // column of the payer and of the title holds a value of its own (amounts,
    // dates, codes; a series code of five digits), so a column swapped with
    // another, dropped or written twice shows. The columns the file does not
    // carry come back as the import's placeholders and a new title's defaults.
    void idaEVolta()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        sacados::GravaGrupo(SeqCedente(1), {QStringLiteral("G7"), QStringLiteral("GRUPO SETE")});
        base.sacado("A'1", [](sacados::Sacado &s) {
            s.grupo = QStringLiteral("G7");
            s.fisica = false;
            s.cpfCnpj = QStringLiteral("11222333000181");
            s.nome = QStringLiteral("O'NEIL COMÉRCIO");
            s.nomeFantasia = QStringLiteral("FANTASIA DO SACADO");
            s.endereco = QStringLiteral("RUA DA IDA 100");
            s.bairro = QStringLiteral("BAIRRO DA IDA");
            s.cidade = QStringLiteral("MANAUS");
            s.uf = QStringLiteral("AM");
            s.cep = QStringLiteral("69005070");
            s.fone = QStringLiteral("09233334444");
            s.email = QStringLiteral("ida@volta.com.br");
            s.codSerie = 98765;
            s.dia = 28;
            s.valor = Centavos(123456);
            s.nomeAval = QStringLiteral("AVALISTA");
            s.avalFisica = false;
            s.cpfCnpjAval = QStringLiteral("11444777000161");
        });
        base.titulo("X1", Centavos(987654), [](titulos::Titulo &t) {
            t.nomeAval = QStringLiteral("AVAL DO TÍTULO");
            t.tpAval = true;
            t.cpfCnpjAval = QStringLiteral("52998224725");
            t.dtDoc = QDate(2026, 1, 5);
            t.dtProc = QDate(2026, 1, 6);
            t.dtVcto = QDate(2026, 3, 10);
            t.opcVcto = 1;
            t.especie = QStringLiteral("04");
            t.aceite = false;
            t.moeda = QStringLiteral("10");
            t.qtdMoeda = 7;
            t.modelo = QStringLiteral("11");
            t.canalPgto = QStringLiteral("07");
            t.formaPgto = QStringLiteral("08");
            t.floatPgto = QStringLiteral("05");
            t.valorDesc = {Centavos(2222), Centavos(3333), Centavos(4444)};
            t.dtDesc = {QDate(2026, 3, 1), QDate(2026, 3, 2), QDate(2026, 3, 3)};
            t.valorMulta = Centavos(5555);
            t.dtMulta = QDate(2026, 3, 11);
            t.valorJuros = Centavos(66);
            t.valorAbat = Centavos(1111);
            t.acrescimos = Centavos(7777);
            t.protesto = true;
            t.pzProtDev = 15;
            t.boletoUnico = false;
            t.totParcelas = 12;
            t.mensRec = {QStringLiteral("RECIBO 1"), QStringLiteral("RECIBO 2"), QStringLiteral("RECIBO 3"),
                         QStringLiteral("RECIBO 4")};
            t.fichaComp = {QStringLiteral("FICHA 1"), QStringLiteral("FICHA 2")};
            t.nossoNumero = QStringLiteral("000000000004321");
            t.tpCart = 2;
            t.tpFEnt = 3;
            t.impressao = 4;
            t.codRem = QStringLiteral("02");
            t.codRet = QStringLiteral("06");
            t.flagImp = true;
            t.flagRem = false;
            t.flagRet = true;
            t.numRem = QStringLiteral("000123");
            t.movimenta = true;
            t.dtOco = QDate(2026, 3, 12);
            t.dtPgto = QDate(2026, 3, 13);
            t.valorPgto = Centavos(888888);
            t.valorTarifa = Centavos(123);
            t.valorDescEf = Centavos(234);
            t.valorAcrEf = Centavos(345);
            t.valorAbatEf = Centavos(456);
            t.valorJurosEf = Centavos(567);
            t.valorMultaEf = Centavos(678);
            t.valorCredEf = Centavos(789);
            t.valorIof = Centavos(99);
            t.dtCredEf = QDate(2026, 3, 14);
            t.dtTariEf = QDate(2026, 3, 15);
        });
        const QString sacados = QStringLiteral("SELECT * FROM tabSacado");
        const QString titulos = QStringLiteral("SELECT * FROM tabTitulos");
        const QStringList antesSacados = ColunaAColuna(sacados);
        const QStringList antesTitulos = ColunaAColuna(titulos);
        // Each value of its own, once (the cedente's number and the yes/no columns aside).
        QCOMPARE(SemRepetidos(antesSacados, {"lcedeSeqCedente=", "b"}), QStringList());
        QCOMPARE(SemRepetidos(antesTitulos, {"lcedeSeqCedente=", "b", "stituMensRec="}), QStringList());

        const QString arquivo = amb.arquivo(QStringLiteral("ida.mdb"));
        QVERIFY(troca::ExportaTroca({arquivo, SeqCedente(1)}).foiFeito());
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabTitulos"));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabSacado"));
        const auto r = troca::ImportaTroca({arquivo, QStringLiteral("100001")});
        QVERIFY2(Completa(r), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(ColunaAColuna(sacados),
                 Trocando(antesSacados,
                          {{"ssacaNomeAval", "      "}, {"bsacaTpAval", "1"}, {"ssacaCPFCNPJAval", "00000000000"}}));
        QCOMPARE(ColunaAColuna(titulos), Trocando(antesTitulos, {{"stituNomeAval", " "},
                                                                 {"btituTpAval", "0"},
                                                                 {"stituCPFCNPJAval", "00000000000000"},
                                                                 {"stituMoeda", "09"},
                                                                 {"dtituQtdMoeda", "0"},
                                                                 {"stituCodRem", "01"},
                                                                 {"stituNumRem", "<nulo>"},
                                                                 {"dtituValTarifa", "R$ 0,00"},
                                                                 {"dtituValAbaEf", "R$ 0,00"},
                                                                 {"dtituValAcrEf", "R$ 0,00"},
                                                                 {"dtituValCredEf", "R$ 0,00"},
                                                                 {"dtituValDescEf", "R$ 0,00"},
                                                                 {"dtituValJurEf", "R$ 0,00"},
                                                                 {"dtituValMulEf", "R$ 0,00"},
                                                                 {"dTituValIof", "R$ 0,00"}}));
    }

    // A file of another version, or without its version row, is refused before
    // anything is read.
    void outraVersao_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("231") << "UPDATE TbVersao SET VERSAO = '231'"
                             << "Versão da importação diferente da versão da esperada.\nVersão Esperada  :232\n"
                                "Versão do arquivo:231";
        QTest::newRow("sem tabela") << "DROP TABLE TbVersao"
                                    << "Arquivo de versão anterior a versão esperada 232.";
        QTest::newRow("sem linha") << "DELETE FROM TbVersao"
                                   << "Arquivo de versão anterior a versão esperada 232.";
    }
    void outraVersao()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, mensagem);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo =
            ArquivoDeSacados(amb, QStringLiteral("velho.mdb"), {QStringLiteral("S1")}, false, preparo);
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->mensagem, mensagem);
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
    }

    // A row the file cannot hand over refuses the whole file: nothing written.
    void linhaRecusada_data()
    {
        QTest::addColumn<QString>("preparo"); // raw: a damaged row of the exchange file, no base of ours
        QTest::addColumn<QString>("inicio");
        QTest::newRow("cedente desconhecido")
            << "UPDATE tabSacado SET CodCedente = '999999' WHERE ssacaCodSacado = 'S2'"
            << "Cedente não encontrado!\nO sacado \"S2\" é do cedente 999999";
        QTest::newRow("grupo desconhecido")
            << "UPDATE tabSacado SET ssacaCodGrupo = 'G9' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo Grupo: o grupo G9 não está cadastrado para "
               "este cedente.";
        QTest::newRow("controle no nome") << "UPDATE tabSacado SET ssacaNome = 'A' || char(9) || 'B' WHERE "
                                             "ssacaCodSacado = 'S2'"
                                          << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo Nome";
        QTest::newRow("nome fora do conjunto do banco")
            << "UPDATE tabSacado SET ssacaNome = 'ŁÓDŹ' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo Nome: contém o caractere \"Ł\", que não "
               "existe "
               "no conjunto de caracteres do banco.";
        QTest::newRow("data do título") << "UPDATE tabTitulos SET ttituDtDoc = '31/02/2024'"
                                        << "Arquivo recusado: título \"T1\" do cedente 100001, campo Data do Documento";
        QTest::newRow("valor do título")
            << "UPDATE tabTitulos SET dtituValDoc = 'abc'"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Valor do Documento";
        QTest::newRow("nosso número que não é número")
            << "UPDATE tabTitulos SET stituNossoNum = '1,5'"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Nosso Número: \"1,5\" não é um nosso número";
        // What the bank receives, as the registers take it: no letter in a number, no amount below zero.
        QTest::newRow("telefone com letras")
            << "UPDATE tabSacado SET ssacaFone = '(81) 3333-ABCD' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo Telefone: contém a letra \"A\"; aceita apenas "
               "números. Nada foi importado.";
        QTest::newRow("CEP de letras")
            << "UPDATE tabSacado SET ssacaCEP = 'ABCDEFGH' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo CEP: contém a letra \"A\"; aceita apenas "
               "números. Nada foi importado.";
        QTest::newRow("CEP cortado")
            << "UPDATE tabSacado SET ssacaCEP = '50030-23' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo CEP: está incompleto: tem 7 algarismos e um "
               "CEP tem 8. Nada foi importado.";
        QTest::newRow("CPF pontuado com letra")
            << "UPDATE tabSacado SET ssacaCPFCNPJ = '529.982.247-2X' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo CPF/CNPJ: contém a letra \"X\"; aceita "
               "apenas números. Nada foi importado.";
        QTest::newRow("CPF com letra")
            << "UPDATE tabSacado SET ssacaCPFCNPJ = '5299822472X' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo CPF/CNPJ: contém a letra \"X\"; aceita "
               "apenas números. Nada foi importado.";
        // Stored, it would read as a payer without CPF/CNPJ.
        QTest::newRow("CPF só de pontuação")
            << "UPDATE tabSacado SET ssacaCPFCNPJ = '...' WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo CPF/CNPJ: tem apenas pontuação, nenhum "
               "algarismo. Nada foi importado.";
        QTest::newRow("valor da série negativo")
            << "UPDATE tabSacado SET dsacaValor = -7.5 WHERE ssacaCodSacado = 'S2'"
            << "Arquivo recusado: sacado \"S2\" do cedente 100001, campo Valor da Série: não aceita valor negativo. "
               "Nada foi importado.";
        QTest::newRow("valor do título negativo")
            << "UPDATE tabTitulos SET dtituValDoc = -7.5"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Valor do Documento: não aceita valor "
               "negativo. Nada foi importado.";
        QTest::newRow("terceiro desconto negativo")
            << "UPDATE tabTitulos SET dtituValDesc3 = -0.01"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Valor do Terceiro Desconto: não aceita "
               "valor negativo. Nada foi importado.";
        QTest::newRow("abatimento negativo")
            << "UPDATE tabTitulos SET dtituValAbat = -1"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Abatimento: não aceita valor negativo. "
               "Nada foi importado.";
    }
    void linhaRecusada()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, inicio);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoDeSacados(amb, QStringLiteral("ruim.mdb"),
                                                 {QStringLiteral("S1"), QStringLiteral("S2")}, true, preparo);
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY(r.recusa());
        QVERIFY2(r.recusa()->mensagem.startsWith(inicio), qPrintable(r.recusa()->mensagem));
        QVERIFY(r.recusa()->mensagem.endsWith(QStringLiteral("Nada foi importado.")));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
        QCOMPARE(conta(QStringLiteral("tabTitulos")), 0);
    }

    // A number another program wrote with the usual punctuation (a phone's
    // blanks, parentheses, hyphens, dots; a CPF's, CNPJ's or CEP's blanks,
    // dots, hyphens, slashes) is stored as its digits, which the bank
    // receives; one in the register's own form (a phone's area code and
    // number, either of them left blank) as the file has it. A phone's mask
    // left empty, punctuation alone, is a payer without a phone: imported,
    // with no digits for it.
    void numeroPontuado_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("noArquivo");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("parênteses e hífen") << "ssacaFone"
                                            << "(81) 3333-4444"
                                            << "8133334444";
        QTest::newRow("brancos entre os algarismos") << "ssacaFone"
                                                     << "081  33445566"
                                                     << "08133445566";
        QTest::newRow("forma do cadastro") << "ssacaFone"
                                           << "0810033445566"
                                           << "0810033445566";
        QTest::newRow("sem DDD") << "ssacaFone"
                                 << " 0033445566"
                                 << " 0033445566";
        QTest::newRow("máscara de telefone vazia") << "ssacaFone"
                                                   << "(  )    -"
                                                   << "";
        QTest::newRow("CPF pontuado") << "ssacaCPFCNPJ"
                                      << "529.982.247-25"
                                      << "52998224725";
        QTest::newRow("CNPJ pontuado") << "ssacaCPFCNPJ"
                                       << "11.222.333/0001-81"
                                       << "11222333000181";
        QTest::newRow("CEP com hífen") << "ssacaCEP"
                                       << "50030-230"
                                       << "50030230";
        QTest::newRow("CEP com ponto e hífen") << "ssacaCEP"
                                               << "50.030-230"
                                               << "50030230";
    }
    void numeroPontuado()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, noArquivo);
        QFETCH(QString, gravado);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        // Raw: the number as another program wrote it in the exchange file.
        const QString arquivo =
            ArquivoDeSacados(amb, QStringLiteral("fone.mdb"), {QStringLiteral("S1")}, false,
                             QStringLiteral("UPDATE tabSacado SET %1 = '%2'").arg(coluna, noArquivo));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(Completa(r), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT %1 FROM tabSacado").arg(coluna)), QStringList{gravado});
    }

    // An exchange file cut short (a copy or a transfer that stopped): SQLite
    // finds it damaged, at its opening or at a row. Told in Portuguese, naming
    // the file, and nothing is written.
    void arquivoCortado_data()
    {
        QTest::addColumn<int>("corte");        // bytes cut off its end
        QTest::addColumn<bool>("semContagem"); // its header without a valid page count, as older tools leave it
        QTest::newRow("no meio da última página") << 100 << false;
        QTest::newRow("páginas inteiras") << 3 * 4096 << false;
        QTest::newRow("metade do arquivo") << -2 << false;
        // SQLite takes the file's size for its pages and meets the damage only at a row.
        QTest::newRow("páginas inteiras, sem contagem no cabeçalho") << 3 * 4096 << true;
    }
    void arquivoCortado()
    {
        QFETCH(int, corte);
        QFETCH(bool, semContagem);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        QStringList codigos;
        for (int i = 1; i <= 60; ++i)
            codigos << QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'));
        const QString arquivo =
            ArquivoDeSacados(amb, QStringLiteral("cortado.mdb"), codigos, true,
                             QStringLiteral("UPDATE tabSacado SET ssacaEnd = printf('%.1000c', 'R')"));
        QFile f(arquivo);
        QVERIFY(f.size() > 8 * 4096);
        if (semContagem) {
            // The "version valid for" number (bytes 92 to 95) no longer matches the change counter.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(92));
            QCOMPARE(f.write(QByteArray("\xFF\xFF\xFF\xFF", 4)), qint64(4));
            f.close();
        }
        QVERIFY(f.resize(corte < 0 ? f.size() / -corte : f.size() - corte));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(r.recusa(), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.recusa()->mensagem,
                 QStringLiteral("O arquivo cortado.mdb (pasta %1) está danificado ou incompleto (foi cortado ao ser "
                                "copiado ou gravado) e não pôde ser lido. Gere o arquivo de novo na origem e repita a "
                                "importação. Nada foi importado.")
                     .arg(QDir::toNativeSeparators(amb.pasta())));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
        QCOMPARE(conta(QStringLiteral("tabTitulos")), 0);
    }

    // A file that is no database at all, chosen as the exchange file (a text
    // file, the earlier client's Access file, a file of 0 bytes or of 1, which
    // SQLite would open as a database without tables): told as such, not as a
    // copy cut short nor as a file of an earlier version; nothing is written.
    void arquivoQueNaoEBanco_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("texto") << "sacados.txt" << QByteArray("S1;NOME S1;RUA UM 1;CENTRO\r\nS2;NOME S2;RUA 2\r\n");
        QTest::newRow("Access") << "auximp.mdb"
                                << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0');
        QTest::newRow("vazio") << "vazio.mdb" << QByteArray();
        QTest::newRow("um byte 0x53") << "um.mdb" << QByteArray("\x53", 1);
        QTest::newRow("um byte 0x00") << "um.mdb" << QByteArray("\x00", 1);
    }
    void arquivoQueNaoEBanco()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = amb.arquivo(nome);
        QVERIFY(EscreveArquivo(arquivo, bytes));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(r.recusa(), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.recusa()->mensagem,
                 QStringLiteral("O arquivo %1 (pasta %2) não é um banco de dados: escolha o arquivo que Exportar "
                                "Dados > Sacados/Títulos (mdb) gerou. Nada foi importado.")
                     .arg(nome, QDir::toNativeSeparators(amb.pasta())));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
    }

    // The main database's disk fills up during the import: the message names
    // the payer that was not written and the database's file and folder, as
    // the exports name theirs; the payers before it stay.
    void discoCheioNaImportacao()
    {
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoGrande(amb);
        // The main database may grow by a few pages only: SQLite answers as on a
        // full disk (its full-disk code), whatever the room the test's disk has.
        const int paginas = dados::escalar(dados::base(), QStringLiteral("PRAGMA page_count")).toInt();
        dados::exec(dados::base(), QStringLiteral("PRAGMA max_page_count = %1").arg(paginas + 12));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(r.foiFeito() && !r.resultado()->completa, qPrintable(TextoDoDesfecho(r)));
        // What the failed batch kept (SQLite may undo it whole on a full disk) is what the message counts.
        const int gravados = conta(QStringLiteral("tabSacado"));
        QCOMPARE(r.resultado()->sacados, gravados);
        const QString texto = TextoDoDesfecho(r);
        const QString inicio = QStringLiteral("Não foi possível gravar o sacado \"");
        QVERIFY2(texto.startsWith(inicio), qPrintable(texto));
        const QString codigo = texto.mid(inicio.size(), 3); // the payer written when the disk filled up
        QVERIFY2(kSacadosGrandes.indexOf(codigo) >= gravados, qPrintable(texto));
        const QFileInfo banco(dados::base().databaseName());
        QCOMPARE(texto,
                 QStringLiteral("Não foi possível gravar o sacado \"%1\" do cedente 100001 no banco de dados "
                                "BDPRAXO.MDB (pasta %2): o disco está cheio.\nForam gravados %3 e 0 títulos "
                                "antes dele; o restante não foi importado.")
                     .arg(codigo, QDir::toNativeSeparators(banco.absolutePath()),
                          gravados == 1 ? QStringLiteral("1 sacado") : QStringLiteral("%1 sacados").arg(gravados)));
    }

    // A file of an older version holds a nosso número as it was typed: the title
    // takes the one stored form the base's titles have; one not given stays.
    void nossoNumeroDeOutraVersao_data()
    {
        QTest::addColumn<QString>("noArquivo");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("curto") << "501"
                               << "000000000000501";
        QTest::newRow("com brancos") << " 77 "
                                     << "000000000000077";
        QTest::newRow("quinze algarismos") << "123456789012345"
                                           << "123456789012345";
        QTest::newRow("não dado") << "0"
                                  << "0";
    }
    void nossoNumeroDeOutraVersao()
    {
        QFETCH(QString, noArquivo);
        QFETCH(QString, gravado);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo =
            ArquivoDeSacados(amb, QStringLiteral("antigo.mdb"), {QStringLiteral("S1")}, true,
                             QStringLiteral("UPDATE tabTitulos SET stituNossoNum = '%1'").arg(noArquivo));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY2(Completa(r), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT stituNumDoc, stituNossoNum FROM tabTitulos")),
                 QStringList{QStringLiteral("T1|") + gravado});
    }

    // The database refuses the third payer: the two before it stay, whole; the
    // message names the third and says how many were written.
    void falhaNoMeio()
    {
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoDeSacados(amb, QStringLiteral("meio.mdb"), {"S1", "S2", "S3", "S4"}, true);
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON tabSacado "
                                   "WHEN NEW.ssacaCodSacado = 'S3' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        const auto r = troca::ImportaTroca({arquivo, QString()});
        QVERIFY(r.foiFeito() && !r.resultado()->completa);
        const QString mensagem = TextoDoDesfecho(r);
        QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível gravar o sacado \"S3\" do cedente 100001: ")),
                 qPrintable(mensagem));
        QVERIFY2(mensagem.contains(QStringLiteral("Foram gravados 2 sacados e 0 títulos antes dele")),
                 qPrintable(mensagem));
        QCOMPARE(
            linhasComValores({"dsacaValor"}, dados::base(),
                             QStringLiteral("SELECT ssacaCodSacado, ssacaNome, ssacaBairro, dsacaValor FROM tabSacado "
                                            "ORDER BY ssacaCodSacado")),
            (QStringList{QStringLiteral("S1|NOME S1|CENTRO|R$ 12,50"), QStringLiteral("S2|NOME S2|CENTRO|R$ 12,50")}));
        QCOMPARE(conta(QStringLiteral("tabTitulos")), 0);
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT count(*) FROM tbatividades")).toInt(), 0);
    }

    // The file changes under the import after the payers were written (another
    // program writes it; the file in WAL mode lets it): the titles' pass cannot
    // take it. The payers written stay, and the message says so instead of
    // "Nada foi importado".
    void leituraFalhaDepoisDeGravar_data()
    {
        QTest::addColumn<QString>("mudanca"); // raw: another program's change of the exchange file
        QTest::addColumn<QString>("inicio");
        QTest::newRow("linha recusada")
            << "UPDATE tabTitulos SET ttituDtDoc = '31/02/2024'"
            << "Arquivo recusado: título \"T1\" do cedente 100001, campo Data do Documento: ";
        QTest::newRow("tabela sumiu") << "DROP TABLE tabTitulos"
                                      << "Não foi possível abrir o arquivo solicitado.\n";
        QTest::newRow("cedente do título") << "UPDATE tabTitulos SET CodCedente = '999999'"
                                           << "Cedente não encontrado!\nO título \"T1\" é do cedente 999999, que não "
                                              "está cadastrado.\n";
    }
    void leituraFalhaDepoisDeGravar()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, inicio);
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoDeSacados(amb, QStringLiteral("muda.mdb"), {"S1", "S2"}, true);
        Arquivo outro(arquivo);
        QVERIFY(dados::exec(outro.db(), QStringLiteral("PRAGMA journal_mode = WAL")).next());
        bool mudou = false;
        const auto r = troca::ImportaTroca({arquivo, QString()}, [&](troca::Fase fase, qint64, qint64) {
            if (fase == troca::Fase::Titulos || mudou)
                return true;
            outro.exec(mudanca);
            return mudou = true;
        });
        QVERIFY(mudou);
        QVERIFY(r.foiFeito() && !r.resultado()->completa);
        const QString mensagem = TextoDoDesfecho(r);
        QVERIFY2(mensagem.startsWith(inicio), qPrintable(mensagem));
        QVERIFY2(
            mensagem.endsWith(QStringLiteral("\nForam gravados 2 sacados e 0 títulos antes da falha; o restante não "
                                             "foi importado.")),
            qPrintable(mensagem));
        QVERIFY(!mensagem.contains(QStringLiteral("Nada foi importado")));
        QCOMPARE(r.resultado()->sacados, 2);
        QCOMPARE(r.resultado()->titulos, 0);
        QCOMPARE(conta(QStringLiteral("tabSacado")), 2);
        QCOMPARE(conta(QStringLiteral("tabTitulos")), 0);
    }

    // The clerk's cancel between rows: the rows before it are kept.
    void cancelaImportacao()
    {
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoDeSacados(amb, QStringLiteral("cancela.mdb"), {"S1", "S2", "S3"}, false);
        const auto r =
            troca::ImportaTroca({arquivo, QString()}, [](troca::Fase, qint64 pos, qint64) { return pos < 3; });
        QVERIFY(r.foiFeito() && !r.resultado()->completa);
        QCOMPARE(TextoDoDesfecho(r),
                 QStringLiteral(
                     "Importação cancelada. Foram gravados 2 sacados e 0 títulos; o restante não foi importado."));
        QCOMPARE(r.resultado()->sacados, 2);
        QCOMPARE(conta(QStringLiteral("tabSacado")), 2);
    }

    // An empty scope is an empty pass; a code that names no row of the file too.
    void escopoVazio()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        const QString arquivo = amb.arquivo(QStringLiteral("vazio.mdb"));
        QVERIFY(troca::ExportaTroca({arquivo, SeqCedente(1)}).foiFeito());
        const auto e = troca::ExportaTroca({arquivo, SeqCedente(1)});
        QVERIFY2(
            TextoDoDesfecho(e).startsWith(QStringLiteral("Não há titulos para transferir!\nForam gravados 0 sacados e "
                                                         "0 títulos no arquivo vazio.mdb")),
            qPrintable(TextoDoDesfecho(e)));
        const auto r = troca::ImportaTroca({arquivo, QStringLiteral("123")});
        QVERIFY2(Completa(r), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.resultado()->sacados + r.resultado()->titulos, 0);
        QVERIFY2(TextoDoDesfecho(r).startsWith(QStringLiteral("Não existem títulos para este cedente\nForam gravados 0 "
                                                              "sacados e 0 títulos no banco de dados ")),
                 qPrintable(TextoDoDesfecho(r)));
    }

    // A live database under another name of the same file: a symbolic link, or
    // its letters in another case (a shared folder may not tell them apart).
    void destinoVivoPorOutroNome_data()
    {
        QTest::addColumn<QString>("alvo");    // the live file, relative to the program folder
        QTest::addColumn<QString>("ligacao"); // a link made to it, or "" for none
        QTest::addColumn<QString>("destino"); // what the clerk names
        QTest::newRow("ligação ao banco") << "BDPRAXO.MDB"
                                          << "atalho.mdb"
                                          << "atalho.mdb";
        QTest::newRow("banco em minúsculas") << "BDPRAXO.MDB"
                                             << ""
                                             << "bdpraxo.mdb";
        QTest::newRow("principal em maiúsculas") << "bdprincipal.mdb"
                                                 << ""
                                                 << "BDPRINCIPAL.MDB";
        QTest::newRow("modelo em minúsculas") << "BASE.MDB"
                                              << ""
                                              << "base.mdb";
        QTest::newRow("pasta ligada, outra caixa") << "BDPRAXO.MDB"
                                                   << "ligada"
                                                   << "ligada/BdPraxo.mdb";
        // The files kept with the base.
        QTest::newRow("diário do banco") << "BDPRAXO.MDB-journal"
                                         << ""
                                         << "BDPRAXO.MDB-journal";
        QTest::newRow("cópia guardada") << "BDPRAXO.OLD"
                                        << ""
                                        << "bdpraxo.old";
        QTest::newRow("cópia guardada posta de lado") << "BDPRAXO-20261130-2.OLD"
                                                      << ""
                                                      << "BDPRAXO-20261130-2.OLD";
        QTest::newRow("cópia datada de banco danificado") << "bdpraxo20261212-2.mdb"
                                                          << ""
                                                          << "bdpraxo20261212-2.mdb";
    }
    void destinoVivoPorOutroNome()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, ligacao);
        QFETCH(QString, destino);
        AmbienteNucleo amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1)).comParametros().sacado("S1");
        if (alvo == QStringLiteral("BASE.MDB"))
            esquema::criaArquivo(esquema::Base::Banco, amb.arquivo(alvo));
        else if (!QFile::exists(amb.arquivo(alvo)))
            QVERIFY(EscreveArquivo(amb.arquivo(alvo), "cópia guardada"));
        if (!ligacao.isEmpty())
            QVERIFY(QFile::link(ligacao == QStringLiteral("ligada") ? amb.pasta() : amb.arquivo(alvo),
                                amb.arquivo(ligacao)));
        const QByteArray antes = ConteudoDoArquivo(amb.arquivo(alvo));
        QVERIFY(!antes.isEmpty() && antes != "<sem arquivo>");
        const auto r = troca::ExportaTroca({amb.arquivo(destino), std::nullopt});
        QVERIFY(r.recusa());
        QVERIFY2(r.recusa()->mensagem.contains(QStringLiteral("em uso pelo sistema")), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo(alvo)), antes);
        QCOMPARE(conta(QStringLiteral("tabSacado")), 1);
    }

    // The disk fills up while the exchange file is made or written: at its
    // making, at a row, at the commit, or when SQLite writes its cache out in
    // the middle of a large export (which leaves its journal behind to undo
    // it): the room left and the rows decide. Told as a full disk with the
    // file's name and folder; nothing of the run is left on the disk, and an
    // earlier file of that name stays as it was.
    void discoCheio_data()
    {
        QTest::addColumn<int>("livres");  // KB
        QTest::addColumn<int>("sacados"); // rows exported
        QTest::addColumn<int>("nome");    // characters of each payer's name
        QTest::newRow("ao fazer o arquivo") << 0 << 100 << 20;
        QTest::newRow("no primeiro sacado") << 32 << 100 << 20;
        QTest::newRow("na confirmação") << 44 << 100 << 20;
        QTest::newRow("com o cache gravado no meio") << 256 << 100 << 30000;
    }
    void discoCheio()
    {
        QFETCH(int, livres);
        QFETCH(int, sacados);
        QFETCH(int, nome);
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        for (int i = 0; i < sacados; ++i)
            base.sacado(QStringLiteral("S%1").arg(i), [&](sacados::Sacado &s) { s.nome = QString(nome, u'N'); });
        DiscoPequeno disco(amb.arquivo(QStringLiteral("pequeno")), 1024 * 1024);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        const QString destino = disco.arquivo(QStringLiteral("auximp.mdb"));
        QVERIFY(EscreveArquivo(destino, "antes"));
        QVERIFY(disco.deixaLivres(livres * 1024));
        const auto r = troca::ExportaTroca({destino, std::nullopt});
        QVERIFY(r.falha());
        QCOMPARE(disco.arquivos(), QStringList{QStringLiteral("auximp.mdb")});
        QCOMPARE(r.falha()->descricao(),
                 QStringLiteral("Não foi possível gravar o arquivo auximp.mdb (pasta %1): o disco está cheio.")
                     .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath())));
        QCOMPARE(ConteudoDoArquivo(destino), QByteArray("antes"));
    }

    // The disk fails a write (neither full nor read only: an I/O error) while
    // the exchange file is written, or while the import writes the main
    // database: told in Portuguese with the file's name and folder, as a full
    // disk is, never with SQLite's "disk I/O error".
    void erroDeDiscoNaExportacao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        for (int i = 0; i < 20; ++i)
            base.sacado(QStringLiteral("S%1").arg(i), [](sacados::Sacado &s) { s.nome = QString(30000, u'N'); });
        const QString destino = amb.arquivo(QStringLiteral("auximp.mdb"));
        std::optional<LimiteDeArquivo> limite(std::in_place, 256 * 1024);
        QVERIFY(limite->posto());
        const auto r = troca::ExportaTroca({destino, std::nullopt});
        limite.reset();
        QVERIFY2(r.falha(), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.falha()->descricao(),
                 QStringLiteral("Não foi possível gravar o arquivo auximp.mdb (pasta %1): houve um erro de gravação ou "
                                "de leitura no disco.")
                     .arg(QDir::toNativeSeparators(amb.pasta())));
        QVERIFY(!QFile::exists(destino));
    }
    void erroDeDiscoNaImportacao()
    {
        AmbienteNucleo amb;
        BaseDoCedente1(amb);
        const QString arquivo = ArquivoGrande(amb);
        const QFileInfo banco(dados::base().databaseName());
        std::optional<LimiteDeArquivo> limite(std::in_place, banco.size() + 16 * 1024);
        QVERIFY(limite->posto());
        const auto r = troca::ImportaTroca({arquivo, QString()});
        limite.reset();
        QVERIFY(!Completa(r));
        const QString texto = TextoDoDesfecho(r);
        QVERIFY2(
            texto.contains(QStringLiteral(" no banco de dados BDPRAXO.MDB (pasta %1): houve um erro de gravação ou "
                                          "de leitura no disco.\n")
                               .arg(QDir::toNativeSeparators(banco.absolutePath()))),
            qPrintable(texto));
    }

    // The destination may not be a live database; a cancelled export leaves an
    // earlier file of that name as it was.
    void destinoProtegido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado("S1");
        const QString banco = dados::base().databaseName();
        const auto r = troca::ExportaTroca({banco, std::nullopt});
        QVERIFY(r.recusa());
        QVERIFY2(r.recusa()->mensagem.contains(QStringLiteral("banco de dados em uso")),
                 qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 1);
        QVERIFY(troca::ExportaTroca({dados::principal().databaseName(), std::nullopt}).recusa());

        // A folder that cannot be made (a file of that name is there): said, nothing left behind.
        {
            QFile f(amb.arquivo(QStringLiteral("ocupado")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto semPasta = troca::ExportaTroca({amb.arquivo(QStringLiteral("ocupado/saida.mdb")), std::nullopt});
        QVERIFY(semPasta.falha());
        QVERIFY2(semPasta.falha()->descricao().startsWith(QStringLiteral("Não foi possível criar a pasta")),
                 qPrintable(TextoDoDesfecho(semPasta)));

        const QString destino = amb.arquivo(QStringLiteral("anterior.mdb"));
        QVERIFY(EscreveArquivo(destino, "antes"));
        const auto c = troca::ExportaTroca({destino, std::nullopt}, [](troca::Fase, qint64, qint64) { return false; });
        QVERIFY(c.recusa());
        QCOMPARE(c.recusa()->mensagem, QStringLiteral("Exportação cancelada. O arquivo não foi gravado."));
        QCOMPARE(ConteudoDoArquivo(destino), QByteArray("antes"));
        QVERIFY(!QFile::exists(destino + QStringLiteral(".parcial")));
    }
};

QTEST_GUILESS_MAIN(TstBaseTroca)
#include "tst_basetroca.moc"
