// The declared columns of tabCedente and tabParCedente: the same as the schema's,
// and every column a save writes read back as stored and as a row.
#include "cedentes/RepositorioCedentes.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using cedentes::Cedente;
using cedentes::ParametrosCedente;

namespace {

// The stored row, column by column, as SQLite gives it.
QVariantMap linhaGuardada(const QString &tabela, SeqCedente seq)
{
    // Selects every column with SELECT *, so that confere also sees stored columns the test does
    // not expect, and binds the key through dados::grava so it compares as the program stores it.
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT * FROM %1 WHERE lcedeSeqCedente = ?").arg(tabela),
                              {dados::grava(seq)});
    // When no row has that seq, the result is an empty map, and confere then fails at the first
    // expected key because no key is present.
    if (!q.next())
        return {};
    QVariantMap m;
    const QSqlRecord r = q.record();
    // Each value is fetched by its field name. The map's keys are therefore spelled as the driver
    // reports the columns, and QVariantMap compares keys case-sensitively, so expected keys such
    // as ICEDEFONE or SpaceTpCart must match that spelling exactly.
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), q.value(r.fieldName(i)));
    return m;
}

// Checks a stored row against the expected columns. A null expectation needs a null column. Any
// other expectation is compared as text, so a stored integer 1 matches the expected 1 or "1", and
// a stored 1.5 matches "1.5". The final size check fails the test when the row holds a column that
// esperada lacks.
void confere(const QVariantMap &guardada, const QVariantMap &esperada)
{
    for (auto it = esperada.cbegin(); it != esperada.cend(); ++it) {
        QVERIFY2(guardada.contains(it.key()), qPrintable(it.key()));
        const QVariant g = guardada.value(it.key());
        // A null expectation passes only on a stored NULL. An empty string or a zero stored in its
        // place fails here.
        if (it->isNull()) {
            QVERIFY2(g.isNull(), qPrintable(it.key()));
            continue;
        }
        // Without this, a stored NULL would turn into an empty string through toString and could
        // pass as an expected "".
        QVERIFY2(!g.isNull(), qPrintable(it.key()));
        QCOMPARE(g.toString(), it->toString());
    }
    QCOMPARE(guardada.size(), esperada.size()); // every column of the row checked
}

// Every field of the register is set, with fone and cep left as empty optionals so that their
// columns must be stored as NULL. The apostrophe and accents in nome must come back unchanged
// after the round trip.
Cedente cedente()
{
    Cedente c;
    c.codigo = QStringLiteral("123456");
    c.pv = QStringLiteral("12345");
    c.pessoaFisica = true;
    c.cpfCnpj = QStringLiteral("12345678909");
    c.nome = QStringLiteral("José d'Ávila");
    c.nomeFantasia = QStringLiteral("Ávila");
    c.email = QStringLiteral("jose@exemplo.com.br");
    c.centralizador = true;
    c.tipoAcesso = true;
    c.apliVan = QStringLiteral("C:\\VAN\\VAN.EXE");
    c.ddd = QStringLiteral("081");
    c.fone = std::nullopt;
    c.endereco = QStringLiteral("Rua A, 1");
    c.bairro = QStringLiteral("Boa Vista");
    c.cidade = QStringLiteral("Recife");
    c.uf = QStringLiteral("PE");
    c.cep = std::nullopt;
    return c;
}

// Each numeric field gets a distinct value (41, 42, 4, 7, 30, 2), so two columns written in
// swapped places would show up as a mismatch rather than pass unnoticed.
ParametrosCedente parametros(SeqCedente seq)
{
    ParametrosCedente p;
    p.seq = seq;
    p.producao = true;
    p.ultRemessa = 41;
    p.ultRetorno = 42;
    p.ultNossoNumero = QStringLiteral("100000000000043");
    p.tpCobranca = QStringLiteral("1");
    p.especie = QStringLiteral("02");
    p.emissaoCedente = true;
    p.tpSeuNumero = 4;
    p.ultSeuNumero = QStringLiteral("00000000044");
    p.cidade = QStringLiteral("Olinda");
    p.uf = QStringLiteral("PE");
    p.moeda = QStringLiteral("09");
    p.logotipo = QStringLiteral("LOGO");
    // The three slots mix both constructors and a gap: 150 hundredths is stored as "1.5", the
    // empty second slot leaves fpaceDesconto2 NULL, and 12345 ten-thousandths is stored as
    // "1.2345".
    p.desconto = {Percentual::deCentesimos(150), std::nullopt, Percentual::deDezMilesimos(12345)};
    p.diasDesconto = {10, std::nullopt, 3};
    // 33 hundredths is expected as "0.33", and multa's 200 hundredths below is expected as "2".
    p.juros = Percentual::deCentesimos(33);
    p.jurosBanco = true;
    p.multa = Percentual::deCentesimos(200);
    p.diasMulta = 7;
    p.prazoDevolucao = 30;
    p.prazoProtesto = std::nullopt;
    p.protesto = true;
    // The empty QString in the third slot is expected as a NULL spaceMensRecSac3 and reads back as
    // an empty QString.
    p.mensRecibo = {QStringLiteral("r1"), QStringLiteral("r2"), QString(), QStringLiteral("r4")};
    // Only two ficha messages are set, matching the two spaceMensFicComp columns expected in the
    // row.
    p.mensFicha = {QStringLiteral("f1"), QStringLiteral("f2")};
    p.mensVerso = true;
    p.bcoSacados = true;
    p.modalidade = 2;
    p.entrega = std::nullopt;
    return p;
}

} // namespace

class TstColunasCedentes : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a declared column list with the name of the table it must describe.
    void declaradasComoNoEsquema_data()
    {
        QTest::addColumn<QStringList>("declaradas");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("tabCedente") << cedentes::ColunasCedente().nomes() << QStringLiteral("tabCedente");
        QTest::newRow("tabParCedente") << cedentes::ColunasParametros().nomes() << QStringLiteral("tabParCedente");
    }
    void declaradasComoNoEsquema()
    {
        QFETCH(QStringList, declaradas);
        QFETCH(QString, tabela);
        AmbienteNucleo amb;
        amb.abreBases();
        // Sorting without regard to case drops the declared order, so only the set of names and
        // their spelling are compared with colunasDaTabela's list.
        declaradas.sort(Qt::CaseInsensitive);
        QCOMPARE(declaradas, colunasDaTabela(tabela));
    }

    void cedenteGravadoELido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The seq returned by the insert is the key used for both the row query and the read back.
        const SeqCedente seq = cedentes::InsereCedente(cedente());
        // Booleans are expected as 1. Because the comparison is by text, the leading zero of "081"
        // must survive, which a column holding the number 81 would lose.
        confere(linhaGuardada(QStringLiteral("tabCedente"), seq), {{"lcedeSeqCedente", dados::grava(seq)},
                                                                   {"scedeCodCedente", "123456"},
                                                                   {"scedeCodPV", "12345"},
                                                                   {"bcedeTipoPessoa", 1},
                                                                   {"scedeCPFCNPJ", "12345678909"},
                                                                   {"scedeNome", "José d'Ávila"},
                                                                   {"scedeNomeFantasia", "Ávila"},
                                                                   {"scedeEmail", "jose@exemplo.com.br"},
                                                                   {"bcedeCentralizador", 1},
                                                                   {"bcedeTipoAcesso", 1},
                                                                   {"scedeApliVan", "C:\\VAN\\VAN.EXE"},
                                                                   {"ICEDEDDD", "081"},
                                                                   {"ICEDEFONE", QVariant()},
                                                                   {"scedeEnd", "Rua A, 1"},
                                                                   {"scedeBairro", "Boa Vista"},
                                                                   {"scedeCidade", "Recife"},
                                                                   {"scedeUF", "PE"},
                                                                   {"scedeCEP", QVariant()}});

        const Cedente c = *cedentes::LeCedente(seq);
        QCOMPARE(c.seq, seq);
        QCOMPARE(c.codigo, QStringLiteral("123456"));
        QCOMPARE(c.pv, QStringLiteral("12345"));
        QVERIFY(c.pessoaFisica);
        QCOMPARE(c.cpfCnpj, QStringLiteral("12345678909"));
        QCOMPARE(c.nome, QStringLiteral("José d'Ávila"));
        QCOMPARE(c.nomeFantasia, QStringLiteral("Ávila"));
        QCOMPARE(c.email, QStringLiteral("jose@exemplo.com.br"));
        QVERIFY(c.centralizador);
        QVERIFY(c.tipoAcesso);
        QCOMPARE(c.apliVan, QStringLiteral("C:\\VAN\\VAN.EXE"));
        // ddd and uf come back as optionals, so the comparison wraps the expected text in
        // std::optional.
        QCOMPARE(c.ddd, std::optional<QString>(QStringLiteral("081")));
        QCOMPARE(c.fone, std::nullopt);
        QCOMPARE(c.endereco, QStringLiteral("Rua A, 1"));
        QCOMPARE(c.bairro, QStringLiteral("Boa Vista"));
        QCOMPARE(c.cidade, QStringLiteral("Recife"));
        QCOMPARE(c.uf, std::optional<QString>(QStringLiteral("PE")));
        QCOMPARE(c.cep, std::nullopt);

        // The register's change keeps the centralizer mark and the number.
        Cedente outro = c;
        // The register's change sets centralizador to false, yet the stored mark is still expected
        // to be 1, so AlteraCadastro must not write that column.
        outro.centralizador = false;
        outro.nome = QStringLiteral("Outro");
        // fone goes from NULL to text, so the change must also write a column that was empty when
        // inserted.
        outro.fone = QStringLiteral("0000000000");
        cedentes::AlteraCadastro(outro);
        const QVariantMap alterada = linhaGuardada(QStringLiteral("tabCedente"), seq);
        QCOMPARE(alterada.value("bcedeCentralizador").toInt(), 1);
        QCOMPARE(alterada.value("scedeNome").toString(), QStringLiteral("Outro"));
        QCOMPARE(alterada.value("ICEDEFONE").toString(), QStringLiteral("0000000000"));
    }

    void parametrosGravadosELidos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedentes::InsereCedente(cedente());
        // The parameters row takes its key from the register inserted just above.
        cedentes::InsereParametros(parametros(seq));
        // Lists every column of tabParCedente. Because confere also checks the column count,
        // adding a column to the schema without adding it here fails the test.
        const QVariantMap esperada{{"lcedeSeqCedente", dados::grava(seq)},
                                   {"bpaceStatus", 1},
                                   {"lpaceUltNumRem", 41},
                                   {"lpaceUltNumRet", 42},
                                   {"spaceUltNossoNum", "100000000000043"},
                                   {"spaceTpCob", "1"},
                                   {"spaceEspTit", "02"},
                                   {"bpaceTpEmi", 1},
                                   {"ypaceTpSeuNum", 4},
                                   {"spaceUltSeuNum", "00000000044"},
                                   {"spaceCidade", "Olinda"},
                                   {"spaceUF", "PE"},
                                   {"spaceTpMoeda", "09"},
                                   {"logotipo", "LOGO"},
                                   {"fpaceDesconto", "1.5"},
                                   {"fpaceDesconto2", QVariant()},
                                   {"fpaceDesconto3", "1.2345"},
                                   {"ypaceNDiasDesc", 10},
                                   {"ypaceNDiasDesc2", QVariant()},
                                   {"ypaceNDiasDesc3", 3},
                                   {"fpacePorcJuros", "0.33"},
                                   {"bpaceTPJuros", 1},
                                   {"fpaceMulta", "2"},
                                   {"ypaceNDiasMulta", 7},
                                   {"ypacePzRec", 30},
                                   {"SpacePzProt", QVariant()},
                                   {"BpaceProtDev", 1},
                                   {"spaceMensRecSac1", "r1"},
                                   {"spaceMensRecSac2", "r2"},
                                   {"spaceMensRecSac3", QVariant()},
                                   {"spaceMensRecSac4", "r4"},
                                   {"spaceMensFicComp1", "f1"},
                                   {"spaceMensFicComp2", "f2"},
                                   {"bpaceMensVerso", 1},
                                   {"bpaceBcoSacados", 1},
                                   {"SpaceTpCart", 2},
                                   {"SpaceTpFEnt", QVariant()}};
        confere(linhaGuardada(QStringLiteral("tabParCedente"), seq), esperada);

        // The read back is checked field by field against a freshly built fixture rather than
        // against the stored row.
        const ParametrosCedente p = *cedentes::LeParametros(seq);
        const ParametrosCedente e = parametros(seq);
        QCOMPARE(p.seq, seq);
        QCOMPARE(p.producao, e.producao);
        QCOMPARE(p.ultRemessa, e.ultRemessa);
        QCOMPARE(p.ultRetorno, e.ultRetorno);
        QCOMPARE(p.ultNossoNumero, e.ultNossoNumero);
        QCOMPARE(p.tpCobranca, e.tpCobranca);
        QCOMPARE(p.especie, e.especie);
        QCOMPARE(p.emissaoCedente, e.emissaoCedente);
        QCOMPARE(p.tpSeuNumero, e.tpSeuNumero);
        QCOMPARE(p.ultSeuNumero, e.ultSeuNumero);
        QCOMPARE(p.cidade, e.cidade);
        QCOMPARE(p.uf, e.uf);
        QCOMPARE(p.moeda, e.moeda);
        QCOMPARE(p.logotipo, e.logotipo);
        // Arrays and Percentual values are compared with ==, so a failure reports only that they
        // differ, not which values.
        QVERIFY(p.desconto == e.desconto);
        QVERIFY(p.diasDesconto == e.diasDesconto);
        QVERIFY(p.juros == e.juros);
        QCOMPARE(p.jurosBanco, e.jurosBanco);
        QVERIFY(p.multa == e.multa);
        QCOMPARE(p.diasMulta, e.diasMulta);
        QCOMPARE(p.prazoDevolucao, e.prazoDevolucao);
        QCOMPARE(p.prazoProtesto, e.prazoProtesto);
        QCOMPARE(p.protesto, e.protesto);
        QCOMPARE(p.mensRecibo[0], e.mensRecibo[0]);
        QCOMPARE(p.mensRecibo[1], e.mensRecibo[1]);
        QCOMPARE(p.mensRecibo[2], QString()); // Null reads as ""
        QCOMPARE(p.mensRecibo[3], e.mensRecibo[3]);
        QVERIFY(p.mensFicha == e.mensFicha);
        QCOMPARE(p.mensVerso, e.mensVerso);
        QCOMPARE(p.bcoSacados, e.bcoSacados);
        QCOMPARE(p.modalidade, e.modalidade);
        QCOMPARE(p.entrega, e.entrega);

        // A change of the settings leaves the four counters as they are.
        ParametrosCedente alterados = e;
        // The four counters are changed in the value being saved, but the expected row keeps 41,
        // 42 and the original numbers, so AlteraParametros must leave those columns alone.
        alterados.ultRemessa = 1;
        alterados.ultRetorno = 2;
        alterados.ultNossoNumero = QStringLiteral("100000000000001");
        alterados.ultSeuNumero = QStringLiteral("00000000001");
        alterados.moeda = QStringLiteral("10");
        alterados.entrega = 3;
        cedentes::AlteraParametros(alterados);
        // depois starts from the inserted row's expectations. Only the currency and delivery
        // columns are expected to change, and delivery goes from NULL to 3.
        QVariantMap depois = esperada;
        depois["spaceTpMoeda"] = "10";
        depois["SpaceTpFEnt"] = 3;
        confere(linhaGuardada(QStringLiteral("tabParCedente"), seq), depois);
    }
};

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstColunasCedentes)
#include "tst_colunascedentes.moc"
