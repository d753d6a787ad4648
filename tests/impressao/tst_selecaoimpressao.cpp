// The titles the printing window selects, by each criterion, and the refusals
// of the period and of the first nosso número of a pre-printed pile.
#include "impressao/BaseImpressao.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/PreImpresso.h"
#include "impressao/TitulosImpressao.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::impressao;
using namespace praxo::teste;
using C = CriteriosImpressao;

// Registering both enums as metatypes lets `QTest::addColumn` and `QFETCH` carry them as typed
// data columns in `criterios_data`.
Q_DECLARE_METATYPE(C::Criterio)
Q_DECLARE_METATYPE(C::TipoData)

class TstSelecaoImpressao : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // The sequence of the cedente that every selection and refusal row queries; `initTestCase`
    // sets it, and the rows only read the titles seeded under it.
    SeqCedente ced;

private slots:
    // Seeds one shared data set for all test functions, so each expectation depends on every title
    // inserted here. No row changes it.
    void initTestCase()
    {
        amb = std::make_unique<AmbienteNucleo>();
        // The bases must be open before any cedente, sacado or título is inserted below.
        amb->abreBases();
        ced = insereCedenteImpressao();
        // A second cedente reuses the code S1 and the name Ana Souza, and holds A009. No row
        // expects A009, so selection must filter by `seqCedente` and not only by sacado code or
        // name.
        const SeqCedente outro = insereCedenteImpressao(QStringLiteral("654321"));
        insereSacadoImpressao(ced, "S1", "Ana Souza", "G1");
        insereSacadoImpressao(ced, "S2", "Bruno Lima", "G2");
        insereSacadoImpressao(ced, "S3", "Carla Bruno", "G2");
        insereSacadoImpressao(outro, "S1", "Ana Souza", "G1");

        // Inserts a título for `ced` with seu número and sacado. The optional adjustment edits the
        // default título before insertion, and titles without one keep the defaults.
        const auto titulo = [&](const QString &seu, const QString &sacado, const Ajuste<titulos::Titulo> &ajusta = {}) {
            insereTituloImpressao(ced, seu, sacado, ajusta);
        };
        titulo("A001", "S1");
        titulo("A002", "S2", [](titulos::Titulo &t) {
            t.dtVcto = QDate(2027, 2, 10);
            t.dtProc = QDate(2026, 12, 5);
        });
        titulo("D50%", "S2", [](titulos::Titulo &t) {
            t.dtVcto = QDate(2027, 3, 1);
            t.dtDoc = QDate(2026, 12, 10);
        });
        // Carteira 2 title: only the "registrada" row, with `carteira` 2, expects A003. That keeps
        // it out of the "bru" and "G2" rows even though S3 matches both.
        titulo("A003", "S3", [](titulos::Titulo &t) { t.tpCart = titulos::kRegistrada; }); // registered
        titulo("C/001", "S2", [](titulos::Titulo &t) { t.boletoUnico = false; });          // a carnê parcel
        titulo("B100", "S1", [](titulos::Titulo &t) {
            t.flagImp = true;
            t.flagRet = true;
        }); // printed, open
        titulo("B200", "S1", [](titulos::Titulo &t) {
            t.flagImp = true;
            t.flagRet = true;
            t.codRet = titulos::kCodRetLiquidado;
        }); // paid
        titulo("B300", "S2", [](titulos::Titulo &t) {
            t.flagImp = true;
            t.flagRem = true;
        }); // printed, at the bank
        // Of B100–B400, only B100 (printed, flagRet, no liquidado or baixado code) appears in the
        // reprint row. B200 is paid, B300 has flagRem instead of flagRet, and B400 is written off.
        titulo("B400", "S1", [](titulos::Titulo &t) {
            t.flagImp = true;
            t.flagRet = true;
            t.codRet = titulos::kCodRetBaixado;
        });                                         // written off
        insereTituloImpressao(outro, "A009", "S1"); // another cedente
    }
    void cleanupTestCase() { amb.reset(); }

    // Each row gives the window's criteria and the seu números expected, in order. Titles already
    // printed, carnê parcels and other carteiras are left out unless a row asks for them.
    void criterios_data()
    {
        QTest::addColumn<bool>("reimpressao");
        QTest::addColumn<bool>("unico");
        QTest::addColumn<int>("carteira");
        QTest::addColumn<C::Criterio>("criterio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<C::TipoData>("tipoData");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QStringList>("titulos");
        const auto T = C::Criterio::Todos;
        const auto N = C::TipoData::Nenhum;
        // The untouched date-field mask, which the rows use for a date left blank.
        const QString vazia = QStringLiteral("__/__/____");
        // With carteira 1, `unico` true and no reprint, only A001, A002 and D50% remain. C/001 is
        // not a boleto único, A003 is registered and the B titles are already printed.
        QTest::newRow("todos, por seu número")
            << false << true << 1 << T << "" << true << N << vazia << vazia << QStringList{"A001", "A002", "D50%"};
        QTest::newRow("carnê") << false << false << 1 << T << "" << true << N << vazia << vazia << QStringList{"C/001"};
        QTest::newRow("registrada") << false << true << 2 << T << "" << true << N << vazia << vazia
                                    << QStringList{"A003"};
        QTest::newRow("reimpressão: abertos e não pagos")
            << true << true << 1 << T << "" << true << N << vazia << vazia << QStringList{"B100"};
        // "an" matched at the start picks Ana Souza (S1) only, so A001.
        QTest::newRow("nome no início") << false << true << 1 << C::Criterio::Nome << "an" << true << N << vazia
                                        << vazia << QStringList{"A001"};
        // "bru" anywhere matches Bruno Lima and Carla Bruno. Carla's only title, A003, is in
        // carteira 2, so just S2's titles remain.
        QTest::newRow("nome em qualquer parte") << false << true << 1 << C::Criterio::Nome << "bru" << false << N
                                                << vazia << vazia << QStringList{"A002", "D50%"};
        QTest::newRow("grupo") << false << true << 1 << C::Criterio::Grupo << "G2" << true << N << vazia << vazia
                               << QStringList{"A002", "D50%"};
        // The lowercase "s1" still finds sacado S1, so code matching ignores case.
        QTest::newRow("código do sacado")
            << false << true << 1 << C::Criterio::Codigo << "s1" << true << N << vazia << vazia << QStringList{"A001"};
        QTest::newRow("seu número no início") << false << true << 1 << C::Criterio::SeuNumero << "A00" << true << N
                                              << vazia << vazia << QStringList{"A001", "A002"};
        // "%" must match only the literal character in D50%, not act as a wildcard that would take
        // every title.
        QTest::newRow("seu número com % literal") << false << true << 1 << C::Criterio::SeuNumero << "%" << false << N
                                                  << vazia << vazia << QStringList{"D50%"};
        // A002 falls due 10/02/2027 and D50% on 01/03/2027, both on or after the start date. A001
        // keeps the default due date, which is earlier.
        QTest::newRow("vencimento desde 01/02/2027")
            << false << true << 1 << C::Criterio::Data << "" << true << C::TipoData::Vencimento << "01/02/2027" << vazia
            << QStringList{"A002", "D50%"};
        QTest::newRow("vencimento em janeiro")
            << false << true << 1 << C::Criterio::Data << "" << true << C::TipoData::Vencimento << "01/01/2027"
            << "31/01/2027" << QStringList{"A001"};
        // Emissão compares `dtProc`, which A002 alone sets to 05/12/2026. Equal start and end
        // dates select that single day.
        QTest::newRow("emissão num só dia")
            << false << true << 1 << C::Criterio::Data << "" << true << C::TipoData::Emissao << "05/12/2026"
            << "05/12/2026" << QStringList{"A002"};
        // Documento compares `dtDoc`, set to 10/12/2026 only on D50%.
        QTest::newRow("documento desde 01/12/2026")
            << false << true << 1 << C::Criterio::Data << "" << true << C::TipoData::Documento << "01/12/2026" << vazia
            << QStringList{"D50%"};
        QTest::newRow("só a data final: sem condição")
            << false << true << 1 << C::Criterio::Data << "" << true << C::TipoData::Vencimento << vazia << "31/01/2027"
            << QStringList{"A001", "A002", "D50%"};
    }
    void criterios()
    {
        QFETCH(bool, reimpressao);
        QFETCH(bool, unico);
        QFETCH(int, carteira);
        QFETCH(C::Criterio, criterio);
        QFETCH(QString, texto);
        QFETCH(bool, inicio);
        QFETCH(C::TipoData, tipoData);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QStringList, titulos);
        C c;
        c.seqCedente = ced;
        c.reimpressao = reimpressao;
        c.unico = unico;
        c.carteira = carteira;
        c.criterio = criterio;
        c.texto = texto;
        // Group codes are compared padded with spaces to 15 characters; for example "G2" becomes
        // "G2" followed by 13 spaces. Other criteria leave `grupo` empty.
        c.grupo = criterio == C::Criterio::Grupo ? texto.leftJustified(15, u' ') : QString();
        c.inicio = inicio;
        c.tipoData = tipoData;
        c.dataInicial = inicial;
        c.dataFinal = final;
        // A fixed "today" keeps the results and the date limits independent of the clock.
        const ConsultaImpressao q = MontaQuery(c, QDate(2026, 12, 12));
        // Every row here must build a query; a refusal would fail before any selection runs.
        QVERIFY(q.foiFeito());
        QStringList obtidos;
        for (const TituloImpressao &t : SelecionaTitulos(q))
            obtidos << t.titulo.seuNumero;
        QCOMPARE(obtidos, titulos);
    }

    // Each row names the messages shown in order (an optional warning first) and whether focus
    // goes to the final or the initial date field.
    void periodoRecusado_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("focoFinal");
        QTest::newRow("inicial depois da final")
            << "31/12/2026"
            << "01/01/2026" << QStringList{"A data inicial deve ser inferior a data final!"} << false;
        // 31/02 is no calendar date, and a blank final date does not rescue it.
        QTest::newRow("inicial que não é data") << "31/02/2026"
                                                << "__/__/____" << QStringList{"A data inicial é inválida!"} << false;
        // A partly typed mask ("12/1_/2026") makes only the final date invalid, so focus moves to
        // the final field.
        QTest::newRow("final incompleta") << "01/12/2026"
                                          << "12/1_/2026" << QStringList{"A data final é inválida!"} << true;
        // 12/12/2006 is exactly twenty years before the 12/12/2026 passed in. That bound is
        // refused, giving a warning citing it plus the invalid-initial message.
        QTest::newRow("inicial antiga demais")
            << "12/12/2006"
            << "__/__/____" << QStringList{"A data deve ser superior a 12/12/2006!", "A data inicial é inválida!"}
            << false;
    }
    // Builds a Data/Vencimento query for the row's period and expects a refusal whose field,
    // messages and empty selection are all checked.
    void periodoRecusado()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, focoFinal);
        C c;
        c.seqCedente = ced;
        c.criterio = C::Criterio::Data;
        c.tipoData = C::TipoData::Vencimento;
        c.dataInicial = inicial;
        c.dataFinal = final;
        const ConsultaImpressao q = MontaQuery(c, QDate(2026, 12, 12));
        QVERIFY(q.recusa());
        QStringList mostradas;
        // The warning is optional; only non-empty text joins the list, ahead of the main message.
        if (!q.recusa()->aviso.isEmpty())
            mostradas << q.recusa()->aviso;
        QCOMPARE(mostradas << q.recusa()->mensagem, mensagens);
        QCOMPARE(q.recusa()->campo, focoFinal ? CampoImpressao::DataFinal : CampoImpressao::DataInicial);
        // Selecting from a refused query must yield no titles rather than run an unfiltered
        // search.
        QVERIFY(SelecionaTitulos(q).isEmpty());
    }

    // The first form of a pre-printed pile: "14" or "24" and 15 digits with the
    // modulo-11 digit of prefix and number; " 9" and 17 digits in the old standard.
    void nossoNumeroPreImpresso_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("recusa");
        // Check digit for "14" with number ...123: 3*2 + 2*3 + 1*4 + 4*9 + 1*2 = 54, and 540 mod
        // 11 = 1, so the form ends in 1.
        QTest::newRow("registrada") << "14"
                                    << "0000000000001231"
                                    << "";
        // Same rule for "24" with number ...501: 1*2 + 0*3 + 5*4 + 4*9 + 2*2 = 62, and 620 mod 11
        // = 4, so the form ends in 4.
        QTest::newRow("sem registro") << "24"
                                      << "0000000000005014"
                                      << "";
        QTest::newRow("dígito errado") << "24"
                                       << "0000000000005015"
                                       << "Nosso Número inválido!";
        QTest::newRow("vazio") << "14"
                               << ""
                               << "O Nosso Número deve ser preenchido.";
        // All zeros count as unfilled and get the same message as an empty field, not a digit
        // error.
        QTest::newRow("zeros") << "14"
                               << "0000000000000000"
                               << "O Nosso Número deve ser preenchido.";
        QTest::newRow("curto") << "14"
                               << "123"
                               << "O Nosso Número deve ter 16 dígitos (15 dígitos + DV).";
        // The 16-character form accepted under "14" is refused for length under " 9". The accepted
        // old-standard row passes 18 characters.
        QTest::newRow("antigo com 16") << " 9"
                                       << "0000000000001231"
                                       << "O Nosso Número deve ter 19 dígitos (18 dígitos + DV).";
        // 9 and 17 digits ...00123: 3*2 + 2*3 + 1*4 + 9*3 = 43, 430 mod 11 = 1.
        QTest::newRow("antigo") << " 9"
                                << "000000000000001231"
                                << "";
        // Same number as the accepted old row, with the check digit 4 instead of 1.
        QTest::newRow("antigo, dígito errado") << " 9"
                                               << "000000000000001234"
                                               << "Nosso Número inválido!";
    }
    // Success is expected exactly when the row gives no refusal text. A refusal must name the
    // message, point at the nosso número field and use the information icon.
    void nossoNumeroPreImpresso()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, digitos);
        QFETCH(QString, recusa);
        const auto d = ConfereNossoNumeroPreImpresso(prefixo, digitos);
        QCOMPARE(d.foiFeito(), recusa.isEmpty());
        if (const auto *r = d.recusa()) {
            QCOMPARE(r->mensagem, recusa);
            QCOMPARE(r->campo, CampoPreImpresso::NossoNumero);
            QCOMPARE(r->icone, Icone::Informacao);
        }
    }
};

// Runs the tests with a non-GUI application object, since nothing here opens a window.
QTEST_GUILESS_MAIN(TstSelecaoImpressao)
#include "tst_selecaoimpressao.moc"
