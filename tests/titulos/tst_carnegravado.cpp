// The rows a carnê writes, read back column by column: every column of every
// parcel, for carnês whose due dates cross the ends of months (the 31st, the
// 29th of February of a leap year, on the fixed day and every 30 days) and a
// carnê for a group, with the notices the run shows; and what the window's
// fields hold when the first parcel is refused, and after a group run.
#include "support/AmbienteNucleo.h"
#include "support/TabelaDeCasos.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/CadTitulos.h"

#include <QSqlField>
#include <QtTest>

#include <map>
#include <optional>
#include <vector>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::titulos;

namespace {

// A column's text as read back, an amount as the amount the program wrote
// ("1000,00"), or Null.
using Valor = std::optional<QString>;
using Linha = std::map<QString, Valor>;

// What every parcel of the cases below holds, whatever its number and dates:
// cedenteComParametros' messages, species and devolução days, tituloValido's
// amounts, documents of 10/01/2024, Sem Registro delivered by the cedente.
Linha Comum()
{
    const Valor nulo;
    return {
        {"stituEspecie", "02"},
        {"stituMoeda", "09"},
        {"ttituDtDoc", "2024-01-10"},
        {"ttituDtProc", "2024-01-10"},
        {"itituOpcVcto", "1"},
        {"dtituQtdMoeda", "0"},
        {"dtituValAbat", "0,00"},
        {"dtituValDesc", "20,00"},
        {"dtituValMulta", "20,00"},
        {"dtituValJuros", "5,00"},
        {"dtituAcres", "0,00"},
        {"btituAceite", "0"},
        {"btituProtDev", "0"},
        {"ytituPzProtDev", "30"},
        {"btituTpAval", "0"},
        {"stituNomeAval", " "},
        {"stituCPFCNPJAval", " "},
        {"btituTpBloq", "0"},
        {"stituMensRec", nulo},
        {"stituMensRec1", "REC 1"},
        {"stituMensRec2", "REC 2"},
        {"stituMensRec3", "REC 3"},
        {"stituMensRec4", "REC 4"},
        {"stituFicComp1", "FICHA 1"},
        {"stituFicComp2", "FICHA 2"},
        {"btituFlagImp", "0"},
        {"btituFlagRem", "0"},
        {"btituFlagRet", "0"},
        {"stituCodRem", "01"},
        {"stituCodRet", "02"},
        {"stituNumRem", nulo},
        {"ttituDtOco", nulo},
        {"ttituDtPgto", nulo},
        {"dtituValPgto", nulo},
        {"dtituValTarifa", nulo},
        {"dtituValAbaEf", nulo},
        {"dtituValAcrEf", nulo},
        {"dtituValCredEf", nulo},
        {"dtituValDescEf", nulo},
        {"dtituValJurEf", nulo},
        {"dtituValMulEf", nulo},
        {"ytituTpCart", "1"},
        {"modelo", "02"},
        {"CanalPgto", nulo},
        {"FormaPgto", nulo},
        {"FloatPgto", nulo},
        {"yTituTpFEnt", "0"},
        {"ttituDtDesc3", nulo},
        {"dtituValDesc3", "0,00"},
        {"dTituValIof", nulo},
        {"ytituImpressao", "0"},
        {"btituMovimenta", nulo},
        {"DtCredEf", nulo},
        {"DtTariEf", nulo},
    };
}

// One parcel: seu número, payer, nosso número, due date, first and second
// discount dates (Null: none), fine date, and the second discount's value.
struct Parcela {
    const char *seuNumero, *sacado, *nossoNumero, *vencimento, *desconto, *desconto2, *multa, *valorDesc2;
};

struct Caso {
    const char *nome;
    Modo modo;
    const char *primeiro; // the first due date typed
    int parcelas;
    bool diaFixo, proximo;
    const char *intervalo;
    const char *valorDesc2; // the second discount typed ("" none)
    const char *nossoNumero;
    QStringList mostrado; // the notices of the run, in order
    std::vector<Parcela> esperadas;
};

const QString kDescontos = QStringLiteral(
    "! Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos Pré-Impressos Matriciais.");

const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c = {
        // 31/01 on the fixed day, Próximo: February of 2024 lacks the 31st, the
        // parcel rolls to 01/03 and the next comes back to 31/03; a typed nosso
        // número steps over the one another title holds (6).
        {"dia 31, próximo, fevereiro bissexto",
         Modo::Carne,
         "31/01/2024",
         4,
         true,
         true,
         "",
         "10,00",
         "5",
         {kDescontos, kDescontos, kDescontos, kDescontos, "Foram gerados 4 títulos para este carnê!"},
         {{"ABCDEFG/001", "SAC1           ", "000000000000005", "2024-01-31", "2024-01-21", "2024-01-26", "2024-02-01",
           "10,00"},
          {"ABCDEFG/002", "SAC1           ", "000000000000007", "2024-03-01", "2024-02-20", "2024-02-25", "2024-03-02",
           "10,00"},
          {"ABCDEFG/003", "SAC1           ", "000000000000008", "2024-03-31", "2024-03-21", "2024-03-26", "2024-04-01",
           "10,00"},
          {"ABCDEFG/004", "SAC1           ", "000000000000009", "2024-05-01", "2024-04-21", "2024-04-26", "2024-05-02",
           "10,00"}}},
        // 29/02/2024 every 30 days: each date moves by the interval.
        {"29 de fevereiro, a cada 30 dias",
         Modo::Carne,
         "29/02/2024",
         3,
         false,
         false,
         "30",
         "",
         "",
         {"Foram gerados 3 títulos para este carnê!"},
         {{"ABCDEFG/001", "SAC1           ", "0", "2024-02-29", "2024-02-19", nullptr, "2024-03-01", "0,00"},
          {"ABCDEFG/002", "SAC1           ", "0", "2024-03-30", "2024-03-20", nullptr, "2024-03-31", "0,00"},
          {"ABCDEFG/003", "SAC1           ", "0", "2024-04-29", "2024-04-19", nullptr, "2024-04-30", "0,00"}}},
        // 29/02/2024 on the fixed day, Anterior, across a year: February of 2025
        // lacks the 29th and the parcel goes back to the 28th.
        {"dia 29, anterior, fevereiro comum",
         Modo::Carne,
         "29/02/2024",
         13,
         true,
         false,
         "",
         "",
         "",
         {"Foram gerados 13 títulos para este carnê!"},
         {{"ABCDEFG/001", "SAC1           ", "0", "2024-02-29", "2024-02-19", nullptr, "2024-03-01", "0,00"},
          {"ABCDEFG/002", "SAC1           ", "0", "2024-03-29", "2024-03-19", nullptr, "2024-03-30", "0,00"},
          {"ABCDEFG/003", "SAC1           ", "0", "2024-04-29", "2024-04-19", nullptr, "2024-04-30", "0,00"},
          {"ABCDEFG/004", "SAC1           ", "0", "2024-05-29", "2024-05-19", nullptr, "2024-05-30", "0,00"},
          {"ABCDEFG/005", "SAC1           ", "0", "2024-06-29", "2024-06-19", nullptr, "2024-06-30", "0,00"},
          {"ABCDEFG/006", "SAC1           ", "0", "2024-07-29", "2024-07-19", nullptr, "2024-07-30", "0,00"},
          {"ABCDEFG/007", "SAC1           ", "0", "2024-08-29", "2024-08-19", nullptr, "2024-08-30", "0,00"},
          {"ABCDEFG/008", "SAC1           ", "0", "2024-09-29", "2024-09-19", nullptr, "2024-09-30", "0,00"},
          {"ABCDEFG/009", "SAC1           ", "0", "2024-10-29", "2024-10-19", nullptr, "2024-10-30", "0,00"},
          {"ABCDEFG/010", "SAC1           ", "0", "2024-11-29", "2024-11-19", nullptr, "2024-11-30", "0,00"},
          {"ABCDEFG/011", "SAC1           ", "0", "2024-12-29", "2024-12-19", nullptr, "2024-12-30", "0,00"},
          {"ABCDEFG/012", "SAC1           ", "0", "2025-01-29", "2025-01-19", nullptr, "2025-01-30", "0,00"},
          {"ABCDEFG/013", "SAC1           ", "0", "2025-02-28", "2025-02-18", nullptr, "2025-03-01", "0,00"}}},
        // A carnê for a group: every payer from the first due date again; on the
        // fixed day, Anterior, 31/01 falls back to 29/02 in a leap year.
        {"grupo, dia 31, anterior",
         Modo::CarneGrupo,
         "31/01/2024",
         2,
         true,
         false,
         "",
         "",
         "",
         {"Foram gerados 4 títulos para esta solicitação."},
         {{"ABCDG1/001", "A1", "0", "2024-01-31", "2024-01-21", nullptr, "2024-02-01", "0,00"},
          {"ABCDG1/002", "A1", "0", "2024-02-29", "2024-02-19", nullptr, "2024-03-01", "0,00"},
          {"ABCDG2/001", "A2", "0", "2024-01-31", "2024-01-21", nullptr, "2024-02-01", "0,00"},
          {"ABCDG2/002", "A2", "0", "2024-02-29", "2024-02-19", nullptr, "2024-03-01", "0,00"}}},
    };
    return c;
}

// A stored column's text; an amount's (dtituVal*, dtituAcres) as the amount
// the program wrote, or "<não é um valor do programa: …>".
QString textoGuardado(const QString &coluna, const QVariant &v)
{
    if (!coluna.startsWith(QLatin1String("dtituVal"), Qt::CaseInsensitive) && coluna != QLatin1String("dtituAcres"))
        return v.toString();
    const std::optional<Centavos> valor = ValorGuardado(v);
    return valor ? FormataValor(*valor, EstiloValor::SemMilhares)
                 : QStringLiteral("<não é um valor do programa: %1>").arg(v.toString());
}

// Every column of the cedente's titles but `fora`, by seu número.
std::vector<Linha> titulosGravados(SeqCedente seq, const QString &fora)
{
    QSqlQuery q = dados::exec(dados::base(),
                              "SELECT * FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNumDoc <> ? "
                              "ORDER BY stituNumDoc",
                              {dados::grava(seq), fora});
    std::vector<Linha> r;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Linha l;
        for (int i = 0; i < rec.count(); ++i)
            l[rec.fieldName(i)] = rec.isNull(i) ? Valor() : textoGuardado(rec.fieldName(i), rec.value(i));
        r.push_back(l);
    }
    return r;
}

Linha esperada(SeqCedente seq, const Caso &c, const Parcela &p)
{
    Linha l = Comum();
    const auto valor = [](const char *t) { return t ? Valor(QString::fromUtf8(t)) : Valor(); };
    l["lcedeSeqCedente"] = QString::number(seq.valor());
    l["stituNumDoc"] = valor(p.seuNumero);
    l["ssacaCodSacado"] = valor(p.sacado);
    l["stituNossoNum"] = valor(p.nossoNumero);
    l["ttituDtVcto"] = valor(p.vencimento);
    l["ttituDtDesc"] = valor(p.desconto);
    l["ttituDtDesc2"] = valor(p.desconto2);
    l["dtituValDesc2"] = valor(p.valorDesc2);
    l["ttituDtMulta"] = valor(p.multa);
    l["itituTotParc"] = QString::number(c.parcelas);
    l["dtituValDoc"] = QStringLiteral("1000,00");
    return l;
}

QString texto(const Valor &v) { return v ? u'"' + *v + u'"' : QStringLiteral("Null"); }

// The working cedente (cedenteComParametros) with payer SAC1, a title OUTRO
// holding nosso número 6, and group G1 of payers A1 and A2.
SeqCedente baseDosCarnes()
{
    const SeqCedente seq = cedenteComParametros();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "SACADO UM")
        .tituloNu("OUTRO", "SAC1", titulos::kCodRetEntradaConfirmada,
                  [](titulos::Titulo &t) { t.nossoNumero = "000000000000006"; })
        .grupo("G1", "GRUPO UM")
        .sacado("A1", "PRIMEIRO", noGrupo("G1"))
        .sacado("A2", "SEGUNDO", noGrupo("G1"));
    return seq;
}

// tituloValido as a carnê of SAC1 (base ABCDEFG) or of group G1 (base ABCD),
// documents of 10/01/2024, from `primeiro`, its dates from the cedente's days.
DadosTitulo carne(Modo modo, const QString &primeiro)
{
    DadosTitulo d = tituloValido();
    d.modo = modo;
    d.numDoc = modo == Modo::Carne ? QStringLiteral("ABCDEFG") : QStringLiteral("ABCD");
    if (modo == Modo::CarneGrupo)
        d.sacado = QStringLiteral("G1").leftJustified(15) + QStringLiteral(" - GRUPO UM");
    d.dataDoc = d.dataProc = QStringLiteral("10/01/2024");
    d.vencimento = primeiro;
    AoMudarVencimento(d);
    return d;
}

// A carnê whose first parcel is refused, and the window's fields after it.
struct Recusado {
    const char *nome;
    Modo modo;
    const char *dataDesc1; // the first discount date typed
    const char *juros;
    int regra;
    QString mensagem;
    CampoTitulo campo;
    // The fields the run leaves: nosso número, the discount and fine dates, the
    // discounts' days.
    const char *nossoNumero;
    std::array<QString, 3> dataDesc;
    const char *dataMulta;
    std::array<int, 3> diasDesconto;
};

const QString kSemData = QStringLiteral("__/__/____");

const std::vector<Recusado> &recusados()
{
    static const std::vector<Recusado> c = {
        // The typed nosso número steps over the one taken (6); the rules came as
        // far as the days and emptied the dates of the discounts without value.
        {"carnê, dias inválidos",
         Modo::Carne,
         "21/01/2024",
         "5,00",
         17,
         "O número de dias é inválido.",
         CampoTitulo::Dias,
         "000000000000007",
         {"21/01/2024", kSemData, kSemData},
         "01/02/2024",
         {10, 5, 0}},
        // For a group the discounts' days become those of the dates typed.
        {"grupo, dias inválidos",
         Modo::CarneGrupo,
         "24/01/2024",
         "5,00",
         17,
         "O número de dias é inválido.",
         CampoTitulo::Dias,
         "000000000000007",
         {"24/01/2024", kSemData, kSemData},
         "01/02/2024",
         {7, 5, 0}},
        // An amount that cannot be read: no rule ran, the nosso número was given.
        {"carnê, juros ilegíveis",
         Modo::Carne,
         "21/01/2024",
         "1,2,3",
         titulos::kRegraLeituraTitulo,
         "Valor inválido: \"1,2,3\".",
         CampoTitulo::Juros,
         "000000000000007",
         {"21/01/2024", "26/01/2024", "31/01/2024"},
         "01/02/2024",
         {10, 5, 0}},
    };
    return c;
}

} // namespace

class TstCarneGravado : public QObject {
    Q_OBJECT
private slots:
    void parcelasGravadas_data() { LinhasDosCasos(casos()); }
    void parcelasGravadas()
    {
        QFETCH(int, i);
        const Caso &c = casos()[size_t(i)];
        AmbienteNucleo amb(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = baseDosCarnes();
        DadosTitulo d = carne(c.modo, QString::fromLatin1(c.primeiro));
        d.valorDesc[1] = QString::fromUtf8(c.valorDesc2);
        d.nossoNumero = QString::fromLatin1(c.nossoNumero);
        d.nParc = QString::number(c.parcelas);
        d.diaFixo = c.diaFixo;
        d.proximoDia = c.proximo;
        d.intervalo = QString::fromLatin1(c.intervalo);

        Roteiro r;
        const ExecucaoTitulos e = r.salva(seq, d);
        QVERIFY2(e.foiFeito(), qPrintable(r.mostrado.join(" | ")));
        QCOMPARE(e.resultado()->titulos, int(c.esperadas.size()));
        QCOMPARE(r.mostrado, c.mostrado);

        const std::vector<Linha> lidas = titulosGravados(seq, QStringLiteral("OUTRO"));
        QCOMPARE(lidas.size(), c.esperadas.size());
        for (size_t n = 0; n < lidas.size(); ++n) {
            const Linha quer = esperada(seq, c, c.esperadas[n]);
            QCOMPARE(lidas[n].size(), quer.size());
            for (const auto &[coluna, valor] : lidas[n]) {
                QVERIFY2(quer.contains(coluna), qPrintable(coluna));
                QVERIFY2(quer.at(coluna) == valor, qPrintable(QStringLiteral("%1 %2: %3, expected %4")
                                                                  .arg(QString::fromLatin1(c.esperadas[n].seuNumero),
                                                                       coluna, texto(valor), texto(quer.at(coluna)))));
            }
        }
    }

    // A group run shows in the window's fields what the rules completed: after
    // the run with "Protesto" (the review list comes next, the fields stay), and
    // when a question is answered No (as far as the rules went).
    void camposAposGrupo_data()
    {
        QTest::addColumn<bool>("protesto");
        QTest::addColumn<QString>("nossoNumero");
        QTest::addColumn<QString>("dataDesc2");
        QTest::addColumn<QString>("mensagem4");
        QTest::newRow("protesto") << true << "0" << kSemData << " ";
        QTest::newRow("não") << false << "0"
                             << "05/01/2027"
                             << "";
    }
    void camposAposGrupo()
    {
        QFETCH(bool, protesto);
        QFETCH(QString, nossoNumero);
        QFETCH(QString, dataDesc2);
        QFETCH(QString, mensagem4);
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = baseDosCarnes();
        DadosTitulo d = tituloValido();
        d.modo = Modo::Grupo;
        d.sacado = QStringLiteral("G1").leftJustified(15) + QStringLiteral(" - GRUPO UM");
        d.numDoc = QStringLiteral("BASE");
        d.dataDesc[1] = QStringLiteral("05/01/2027");
        d.mensRec[3].clear();
        if (protesto) {
            d.protesto = 1;
            d.dias = QStringLiteral("5");
        } else {
            d.valorDoc.clear(); // asks whether to save titles without value
        }
        const DadosTitulo antes = d;
        Roteiro r;
        r.respostas << false;
        const ExecucaoTitulos e = r.salva(seq, d);
        QCOMPARE(e.foiFeito(), protesto);
        QCOMPARE(e.resultado() ? e.resultado()->revisao.size() : 0, protesto ? 2 : 0);
        QCOMPARE(r.mostrado, protesto ? QStringList() : QStringList{"? Deseja realmente gerar título sem valor?"});
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 1);
        QCOMPARE(d.nossoNumero, nossoNumero);
        QCOMPARE(d.dataDesc[1], dataDesc2);
        QCOMPARE(d.mensRec[3], mensagem4);
        QCOMPARE(d.dataDesc[0], antes.dataDesc[0]);
        QCOMPARE(d.valorDoc, antes.valorDoc);
        QCOMPARE(d.dias, antes.dias);
    }

    void primeiraParcelaRecusada_data() { LinhasDosCasos(recusados()); }
    void primeiraParcelaRecusada()
    {
        QFETCH(int, i);
        const Recusado &c = recusados()[size_t(i)];
        AmbienteNucleo amb(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = baseDosCarnes();
        DadosTitulo d = carne(c.modo, QStringLiteral("31/01/2024"));
        d.dataDesc[0] = QString::fromLatin1(c.dataDesc1);
        d.juros = QString::fromLatin1(c.juros);
        d.dias = QStringLiteral("4");
        d.nossoNumero = QStringLiteral("6");
        d.nParc = QStringLiteral("3");
        d.intervalo = QStringLiteral("30");
        const DadosTitulo antes = d;

        Roteiro r;
        const ExecucaoTitulos e = r.salva(seq, d);
        QVERIFY(!e.foiFeito());
        QCOMPARE(r.mostrado, QStringList{c.mensagem});
        QCOMPARE(e.recusa()->regra, c.regra);
        QCOMPARE(e.recusa()->campo, c.campo);
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 1);

        QCOMPARE(d.nossoNumero, QString::fromLatin1(c.nossoNumero));
        QCOMPARE(d.vencimento, antes.vencimento);
        QCOMPARE(d.dataDesc, c.dataDesc);
        QCOMPARE(d.dataMulta, QString::fromLatin1(c.dataMulta));
        QCOMPARE(d.diasDesconto, c.diasDesconto);
        QCOMPARE(d.prestacao, 1);
        QCOMPARE(d.dias, antes.dias);
        QCOMPARE(d.juros, antes.juros);
        QCOMPARE(d.mensRec, antes.mensRec);
    }
};

QTEST_GUILESS_MAIN(TstCarneGravado)
#include "tst_carnegravado.moc"
