// The payer register's rules on typed values: no database, no window. Each
// case changes one thing in a valid payer and expects the first rule that
// refuses, its message and the field the focus goes to.
#include "sacados/CadSacado.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::sacados;

namespace {

// A natural person with a CPF who passes every rule; each case edits a copy of this payer.
FichaSacado valido()
{
    FichaSacado f;
    f.codigo = QStringLiteral("S1");
    f.fisica = true;
    f.cpfCnpj = QStringLiteral("12345678909");
    f.nome = QStringLiteral("SACADO UM");
    f.nomeFantasia = QStringLiteral("UM");
    f.endereco = QStringLiteral("RUA A, 1");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("SAO PAULO");
    f.uf = QStringLiteral("SP");
    f.cep = QStringLiteral("01001000");
    f.email = QStringLiteral("um@exemplo.com.br");
    return f;
}

// Both lookup flags are true, so a lookup rule refuses only when a case sets its flag to false.
FatosSacado fatos() { return {true, true}; }

// Series switched on with code 12, day 10 and 15000 cents; the series rules (14 to 18) are tested
// from this base, since completaComoGrava shows bad series boxes pass while serie is off.
FichaSacado comSerie()
{
    FichaSacado f = valido();
    f.serie = true;
    f.leituraSerie = LeituraSerie::Numero;
    f.codSerie = 12;
    f.dia = 10;
    f.valor = Centavos(15000);
    return f;
}

struct Caso {
    const char *nome;
    // muda gets the facts too, so a case can fail a lookup, as the group and CEP cases do, without
    // touching any box.
    std::function<void(FichaSacado &, FatosSacado &)> muda;
    int regra;
    QString mensagem;
    CampoSacado campo;
};

const QList<Caso> &casos()
{
    using F = FichaSacado;
    using X = FatosSacado;
    static const QList<Caso> c = {
        {"sem código", [](F &f, X &) { f.codigo = QStringLiteral(" "); }, 1, "Código do sacado deve ser preenchido!",
         CampoSacado::Codigo},
        {"grupo desconhecido",
         [](F &f, X &x) {
             f.grupo = QStringLiteral("G9");
             x.grupoExiste = false;
         },
         2, "Código do grupo não encontrado na tabela de grupos.", CampoSacado::Grupo},
        {"CPF errado", [](F &f, X &) { f.cpfCnpj = QStringLiteral("12345678900"); }, 3, "O CPF não é válido!",
         CampoSacado::CPF},
        {"CNPJ errado",
         [](F &f, X &) {
             // For a legal entity the same box is read as a CNPJ, so the message and the focus
             // field change with it.
             f.fisica = false;
             f.cpfCnpj = QStringLiteral("11222333000100");
         },
         3, "O CNPJ não é válido!", CampoSacado::CNPJ},
        {"sem nome", [](F &f, X &) { f.nome.clear(); }, 4, "Nome/Razão Social deve ser preenchido!", CampoSacado::Nome},
        {"sem fantasia", [](F &f, X &) { f.nomeFantasia.clear(); }, 5, "Nome fantasia deve ser preenchido!",
         CampoSacado::NomeFantasia},
        {"sem endereço", [](F &f, X &) { f.endereco.clear(); }, 6, "Endereço deve ser preenchido!",
         CampoSacado::Endereco},
        {"sem bairro", [](F &f, X &) { f.bairro.clear(); }, 7, "Bairro deve ser preenchido!", CampoSacado::Bairro},
        {"sem cidade", [](F &f, X &) { f.cidade.clear(); }, 8, "Cidade deve ser preenchido!", CampoSacado::Cidade},
        {"sem UF", [](F &f, X &) { f.uf.clear(); }, 9, "UF deve ser preenchido!", CampoSacado::UF},
        {"CEP fora da faixa", [](F &, X &x) { x.cepNaFaixa = false; }, 10,
         "UF digitada incorretamente ou CEP fora da faixa do estado!", CampoSacado::Nenhum},
        {"sem CEP", [](F &f, X &) { f.cep.clear(); }, 11, "CEP deve ser preenchido!", CampoSacado::CEP},
        {"CEP curto", [](F &f, X &) { f.cep = QStringLiteral("0100100"); }, 12, "CEP inválido!", CampoSacado::CEP},
        {"e-mail sem arroba", [](F &f, X &) { f.email = QStringLiteral("um.exemplo"); }, 13, "E-mail inválido!",
         CampoSacado::Email},
        {"série sem código",
         [](F &f, X &) {
             f = comSerie();
             f.leituraSerie = LeituraSerie::Vazia;
         },
         14, "Código da série deve ser preenchido!", CampoSacado::CodSerie},
        {"série de 6 posições",
         [](F &f, X &) {
             f = comSerie();
             f.leituraSerie = LeituraSerie::Longa;
         },
         15, "O campo deve conter apenas 5 posições.", CampoSacado::CodSerie},
        {"série com vírgula",
         [](F &f, X &) {
             f = comSerie();
             f.leituraSerie = LeituraSerie::NaoNumerica;
         },
         16, "Código de série deve ser numérico!", CampoSacado::CodSerie},
        {"dia 32",
         [](F &f, X &) {
             f = comSerie();
             f.dia = 32;
         },
         17, "Dia de vencimento deve estar entre 1 e 31!", CampoSacado::Dia},
        {"sem dia",
         [](F &f, X &) {
             // Day 0 and day 32 hit the same rule, so both ends of 1..31 are enforced.
             f = comSerie();
             f.dia = 0;
         },
         17, "Dia de vencimento deve estar entre 1 e 31!", CampoSacado::Dia},
        {"valor zero",
         [](F &f, X &) {
             f = comSerie();
             // An empty value is refused by the same rule as a zero one.
             f.valor.reset();
         },
         18, "Valor deve ser maior que zero!", CampoSacado::Valor},
    };
    return c;
}

} // namespace

class TstRegrasSacado : public QObject {
    Q_OBJECT

private slots:
    void recusas_data() { teste::LinhasDosCasos(casos()); }
    void recusas()
    {
        // The lambda takes the payer by non-const reference because RegrasSacado also rewrites it
        // into stored form.
        teste::ConfereCasoDeRecusa(casos(), valido(), fatos(),
                                   [](FichaSacado &f, const FatosSacado &x) { return RegrasSacado(f, x); });
    }

    // Passed: the empty texts as stored (one blank), no series as code, day and value 0.
    void completaComoGrava()
    {
        FichaSacado f = valido();
        f.email.clear();
        // These series boxes, the day 99 and the value -5 would all refuse if serie were true;
        // here they must be ignored.
        f.leituraSerie = LeituraSerie::NaoNumerica; // boxes of a series not asked for
        f.dia = 99;
        f.valor = Centavos(-5);
        // On success the payer is filled in place: empty texts become one blank, and the series
        // code, day and value become 0.
        const Veredito<CampoSacado> v = RegrasSacado(f, fatos());
        QVERIFY(v.segue());
        QCOMPARE(f.grupo, QStringLiteral(" "));
        QCOMPARE(f.ddd, QStringLiteral(" "));
        QCOMPARE(f.fone, QStringLiteral(" "));
        QCOMPARE(f.email, QStringLiteral(" "));
        QCOMPARE(f.nomeAval, QStringLiteral(" "));
        QCOMPARE(f.codSerie, 0);
        QCOMPARE(f.dia, 0);
        QCOMPARE(f.valor, std::optional<Centavos>(Centavos()));
        // The payer is reset to comSerie inside the call; with serie on, the series code, day and
        // value survive unchanged.
        QVERIFY(RegrasSacado(f = comSerie(), fatos()).segue());
        QCOMPARE(f.codSerie, 12);
        QCOMPARE(f.dia, 10);
        QCOMPARE(f.valor, std::optional<Centavos>(Centavos(15000)));
    }

    // The window's texts: the series day read as a number, the document of the chosen kind.
    void leituraDaJanela_data()
    {
        // dia is the raw day text and lido what the reading gives: blanks give 0, " 10" gives 10,
        // and three digits or a letter give 99, which rule 17 then refuses as outside 1..31.
        QTest::addColumn<QString>("dia");
        QTest::addColumn<int>("lido");
        QTest::newRow("vazio") << "  " << 0;
        QTest::newRow("dez") << " 10" << 10;
        QTest::newRow("três algarismos") << "100" << 99;
        QTest::newRow("letra") << "1a" << 99;
    }
    void leituraDaJanela()
    {
        QFETCH(QString, dia);
        QFETCH(int, lido);
        DadosSacado d;
        // Not a natural person, so the CNPJ box is taken as cpfCnpj; avalFisica true takes the
        // guarantor's CPF box instead.
        d.fisica = false;
        d.cpf = QStringLiteral("12345678909");
        d.cnpj = QStringLiteral("11222333000181");
        d.dia = dia;
        // Money is read in Brazilian form, with a dot between thousands and a comma before the
        // cents: "1.234,56" becomes 123456 cents.
        d.valor = QStringLiteral("1.234,56");
        d.avalFisica = true;
        d.avalCpf = QStringLiteral("11144477735");
        d.avalCnpj = QStringLiteral("11222333000181");
        const LeituraSacado l = LeFichaSacado(d);
        QVERIFY(!l.recusa);
        QCOMPARE(l.ficha.dia, lido);
        QCOMPARE(l.ficha.cpfCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(l.ficha.valor, std::optional<Centavos>(Centavos(123456)));
        QCOMPARE(l.ficha.cpfCnpjAval, QStringLiteral("11144477735"));
    }

    // The series code box, read in the order of its rules (14, 15, 16).
    void leituraDaSerie_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("leitura");
        QTest::addColumn<int>("codigo");
        // Each row gives the box text, the expected reading and the code, which stays 0 unless the
        // reading is Numero.
        const auto caso = [](const char *nome, const char *texto, LeituraSerie leitura, int codigo) {
            QTest::newRow(nome) << QString::fromUtf8(texto) << int(leitura) << codigo;
        };
        caso("vazio", "", LeituraSerie::Vazia, 0);
        caso("brancos", "   ", LeituraSerie::Vazia, 0);
        // Surrounding blanks are trimmed before the digits are read, and leading zeros are dropped
        // ("00042" gives 42).
        caso("com brancos", " 7 ", LeituraSerie::Numero, 7);
        caso("zeros à esquerda", "00042", LeituraSerie::Numero, 42);
        caso("cinco algarismos", "99999", LeituraSerie::Numero, 99999);
        // Length is counted before trimming: " 12345" has six positions and is Longa, while " 7 "
        // is read as 7.
        caso("seis posições com branco", " 12345", LeituraSerie::Longa, 0);
        // Six letters count as Longa, not NaoNumerica, so the length check comes first, as rules
        // 15 and 16 are ordered.
        caso("seis letras", "ABCDEF", LeituraSerie::Longa, 0);
        caso("vírgula", "1,5", LeituraSerie::NaoNumerica, 0);
        // A leading sign is not accepted as part of the number.
        caso("sinal", "+5", LeituraSerie::NaoNumerica, 0);
        caso("letra", "A1", LeituraSerie::NaoNumerica, 0);
    }
    void leituraDaSerie()
    {
        QFETCH(QString, texto);
        QFETCH(int, leitura);
        QFETCH(int, codigo);
        // Only the series box is set; the other boxes keep their defaults, and the reading must
        // still not refuse.
        DadosSacado d;
        d.codSerie = texto;
        const LeituraSacado l = LeFichaSacado(d);
        QVERIFY(!l.recusa);
        QCOMPARE(int(l.ficha.leituraSerie), leitura);
        QCOMPARE(l.ficha.codSerie, codigo);
    }

    // The stored payer is built from the checked values alone.
    void paraGravar()
    {
        FichaSacado f = comSerie();
        f.fisica = false;
        // An empty document of a legal entity is stored as fourteen zeros, as is the empty
        // guarantor document further down.
        f.cpfCnpj.clear();
        f.grupo = QStringLiteral(" G1 ");
        // The stored phone joins the area code padded with a leading zero to three digits and the
        // phone text kept as one blank: "81" and " " give "081 ".
        f.ddd = QStringLiteral("81");
        f.fone = QStringLiteral(" ");
        f.nomeAval = QStringLiteral(" FIADOR ");
        f.avalFisica = false;
        const sacados::Sacado s = ParaGravarSacado(f);
        QCOMPARE(s.codigo, QStringLiteral("S1"));
        QCOMPARE(s.grupo, QStringLiteral("G1"));
        QCOMPARE(s.cpfCnpj, QStringLiteral("00000000000000"));
        QCOMPARE(s.fone, QStringLiteral("081 "));
        QCOMPARE(s.codSerie, 12);
        QCOMPARE(s.dia, 10);
        QCOMPARE(s.valor, Centavos(15000));
        QCOMPARE(s.nomeAval, QStringLiteral("FIADOR"));
        QVERIFY(!s.avalFisica);
        QCOMPARE(s.cpfCnpjAval, QStringLiteral("00000000000000"));
    }
};

QTEST_GUILESS_MAIN(TstRegrasSacado)
#include "tst_regrassacado.moc"
