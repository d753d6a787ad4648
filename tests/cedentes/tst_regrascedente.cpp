// The cedente register's rules on typed values: no database, no window. Each
// case changes one thing in a valid cedente and expects the first rule that
// refuses, its message, the field the focus goes to and what the rules
// completed in the ficha on the way.
#include "cedentes/CadCedente.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::cedentes;

namespace {

// A natural person, not the centralizer, with a telephone.
FichaCedente valido()
{
    // Every field is filled so that each rule passes. A case's single change therefore decides
    // which rule refuses. For example, clearing only the PV gives rule 2 and not rule 1.
    FichaCedente f;
    f.codigo = QStringLiteral("000045");
    // The last digit of the PV is checked against the others. Changing it to 4 ("12344") or
    // dropping it ("1234") trips rule 3.
    f.pv = QStringLiteral("12343");
    f.fisica = true;
    // A CPF that passes rule 5. Changing only its last digit to 4 makes rule 5 refuse it, so the
    // check reaches that digit.
    f.cpfCnpj = QStringLiteral("52998224725");
    f.nome = QStringLiteral("PADARIA CENTRAL");
    f.nomeFantasia = QStringLiteral("PADARIA");
    f.endereco = QStringLiteral("RUA A 1");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("SAO PAULO");
    f.uf = QStringLiteral("SP");
    f.cep = QStringLiteral("01310100");
    // With true here and no VAN typed, rule 16 refuses. This holds only while the cedente is
    // convencional, since aceita passes a centralizer with convencional false and no VAN.
    f.centralizador = false;
    f.convencional = true;
    // DDD and telephone are both typed, so rules 18 and 19 pass. Clearing either one makes the
    // rule for the other field's partner refuse.
    f.ddd = QStringLiteral("11");
    f.telefone = QStringLiteral("33445566");
    return f;
}

// The true lets rule 14 pass; the "CEP fora da faixa" case turns it off through cepNaFaixa. No
// stored centralizer code is given, so the second-centralizer check only refuses when a case sets
// one.
FatosCedente fatos() { return {true, QString()}; }

// One row of the table. Its change is applied to a fresh valido() and fatos(), and it names the
// rule, text, focus field and icon expected of the refusal.
struct Caso {
    const char *nome;
    // The change takes the facts too, so a case can alter what the database would report (the CEP
    // range, the stored centralizer) as well as the typed values.
    std::function<void(FichaCedente &, FatosCedente &)> muda;
    int regra;
    QString mensagem;
    CampoCedente campo;
    Icone icone;
};

// The rows follow the ladder's order, rule 1 to 21, with the second-centralizer check between 16
// and 17. recusas fetches a row index i and reads casos()[i], so both slots must see this same
// list.
const QList<Caso> &casos()
{
    using F = FichaCedente;
    using X = FatosCedente;
    // Every refusal in the table is informative except the three-digit DDD, which expects
    // Exclamacao.
    constexpr Icone I = Icone::Informacao;
    // Built once on the first call and returned by reference. The data slot and the test slot
    // index the same rows.
    static const QList<Caso> c = {
        {"sem código", [](F &f, X &) { f.codigo = QStringLiteral("  "); }, 1, "Código do cedente deve ser preenchido!",
         CampoCedente::Codigo, I},
        {"sem PV", [](F &f, X &) { f.pv.clear(); }, 2, "Código do PV deve ser preenchido!", CampoCedente::PV, I},
        {"dígito do PV", [](F &f, X &) { f.pv = QStringLiteral("12344"); }, 3,
         "Dígito verificador da agência não confere!", CampoCedente::PV, I},
        {"PV sem dígito", [](F &f, X &) { f.pv = QStringLiteral("1234"); }, 3,
         "Dígito verificador da agência não confere!", CampoCedente::PV, I},
        {"sem CPF", [](F &f, X &) { f.cpfCnpj.clear(); }, 4, "CPF deve ser preenchido!", CampoCedente::CPF, I},
        {"CPF errado", [](F &f, X &) { f.cpfCnpj = QStringLiteral("52998224724"); }, 5, "O CPF não é válido!",
         CampoCedente::CPF, I},
        {"sem CNPJ",
         [](F &f, X &) {
             // A legal person is checked by the CNPJ rules. Clearing the document then gives rule
             // 6 instead of the CPF's rule 4.
             f.fisica = false;
             f.cpfCnpj.clear();
         },
         6, "O CNPJ deve ser preenchido!", CampoCedente::CNPJ, I},
        {"CNPJ errado",
         [](F &f, X &) {
             f.fisica = false;
             // Fourteen digits whose check fails rule 7.
             f.cpfCnpj = QStringLiteral("11222333000180");
         },
         7, "O CNPJ não é válido!", CampoCedente::CNPJ, I},
        {"sem nome", [](F &f, X &) { f.nome.clear(); }, 8, "Nome/Razão Social deve ser preenchido!", CampoCedente::Nome,
         I},
        {"sem fantasia", [](F &f, X &) { f.nomeFantasia.clear(); }, 9, "Nome fantasia deve ser preenchido!",
         CampoCedente::NomeFantasia, I},
        {"sem endereço", [](F &f, X &) { f.endereco.clear(); }, 10, "O Endereço deve ser preenchido!",
         CampoCedente::Endereco, I},
        {"sem bairro", [](F &f, X &) { f.bairro.clear(); }, 11, "O Bairro deve ser preenchido!", CampoCedente::Bairro,
         I},
        {"sem cidade", [](F &f, X &) { f.cidade.clear(); }, 12, "A Cidade deve ser preenchida!", CampoCedente::Cidade,
         I},
        {"sem UF", [](F &f, X &) { f.uf.clear(); }, 13, "A Unidade da Federação deve ser preenchida!", CampoCedente::UF,
         I},
        {"CEP fora da faixa", [](F &, X &x) { x.cepNaFaixa = false; }, 14,
         "UF digitada incorretamente ou CEP fora da faixa do estado!", CampoCedente::Nenhum, I},
        {"CEP curto", [](F &f, X &) { f.cep = QStringLiteral("0131010"); }, 15,
         "O CEP deve ser preenchido (8 dígitos)!", CampoCedente::CEP, I},
        {"centralizador sem VAN", [](F &f, X &) { f.centralizador = true; }, 16, "O campo VAN deve ser preenchido!",
         CampoCedente::VAN, I},
        {"segundo centralizador",
         [](F &f, X &x) {
             // A VAN is typed so that rule 16 passes and the ladder reaches the check against the
             // stored centralizer.
             f.centralizador = true;
             f.van = QStringLiteral("C:\\VAN\\TX.EXE");
             // A stored code other than the ficha's 000045. aceita shows that the matching code
             // passes.
             x.codigoCentralizador = QStringLiteral("000001");
         },
         kOutroCentralizador, "Já existe um cedente cadastrado com centralizador!", CampoCedente::Nenhum, I},
        {"DDD de três", [](F &f, X &) { f.ddd = QStringLiteral("011"); }, 17,
         "O campo DDD deve ter obrigatóriamente dois digítos!", CampoCedente::DDD, Icone::Exclamacao},
        {"telefone sem DDD", [](F &f, X &) { f.ddd.clear(); }, 18, "O campo DDD deve ser preenchido.",
         CampoCedente::DDD, I},
        {"DDD sem telefone", [](F &f, X &) { f.telefone.clear(); }, 19, "O campo telefone deve ser preenchido.",
         CampoCedente::Telefone, I},
        {"DDD com letra", [](F &f, X &) { f.ddd = QStringLiteral("1A"); }, 20, "Campo DDD aceita apenas NÚMEROS.",
         CampoCedente::DDD, I},
        {"telefone com letra", [](F &f, X &) { f.telefone = QStringLiteral("3344-5566"); }, 21,
         "Campo telefone aceita apenas NÚMEROS.", CampoCedente::Telefone, I},
    };
    return c;
}

} // namespace

class TstRegrasCedente : public QObject {
    Q_OBJECT

private slots:
    void recusas_data() { teste::LinhasDosCasos(casos()); }
    void recusas()
    {
        QFETCH(int, i);
        const Caso &c = casos()[i];
        // antes and f live outside the helper's call. The lambda can then hand out the ficha as it
        // was before and after the rules, even though the helper builds and changes its own copy.
        FichaCedente antes, f;
        // The helper gets the table, the valid ficha, the facts and a callable. It applies the
        // fetched row's change and checks the verdict's rule, text, field and icon.
        teste::ConfereCasoDeRecusa(casos(), valido(), fatos(), [&](FichaCedente &ficha, const FatosCedente &x) {
            // Taken after the case's change but before the rules, so the completions below are
            // measured against what the case typed.
            antes = ficha;
            const Veredito<CampoCedente> v = RegrasCedente(ficha, x);
            // RegrasCedente takes the ficha by reference and completes it. This copy keeps what it
            // wrote.
            f = ficha;
            return v;
        });
        // A failed QCOMPARE inside the helper only leaves the helper. Without this check, the
        // completions would be compared on a ficha whose verdict was already wrong.
        if (QTest::currentTestFailed())
            return;
        // Completions: the blank e-mail from rule 16 on, Não for a second
        // centralizer, the refused DDD or telephone emptied.
        QCOMPARE(f.email, c.regra >= 16 ? QStringLiteral(" ") : QString());
        // Only the second-centralizer case expects the flag turned off. "centralizador sem VAN"
        // keeps the true it set, because that rule refuses without changing it.
        QCOMPARE(f.centralizador, c.regra == kOutroCentralizador ? false : antes.centralizador);
        // Only rule 20 ("1A") empties the DDD. Rule 17 leaves "011" as typed.
        QCOMPARE(f.ddd, c.regra == 20 ? QString() : antes.ddd);
        // Only rule 21 ("3344-5566") empties the telephone. Rule 19 already had it empty.
        QCOMPARE(f.telefone, c.regra == 21 ? QString() : antes.telefone);
    }

    // The stored centralizer itself passes; a typed e-mail is kept.
    void aceita()
    {
        FichaCedente f = valido();
        f.centralizador = true;
        f.van = QStringLiteral("C:\\VAN\\TX.EXE");
        // The typed "45" is expected to count as the stored "000045", so a second-centralizer
        // refusal does not fire for the cedente that is itself the stored centralizer.
        f.codigo = QStringLiteral("45");
        // A typed e-mail must survive the completion that fills a blank one.
        f.email = QStringLiteral("a@b.com");
        FatosCedente x = fatos();
        x.codigoCentralizador = QStringLiteral("000045");
        QVERIFY(RegrasCedente(f, x).segue());
        QVERIFY(f.centralizador);
        QCOMPARE(f.email, QStringLiteral("a@b.com"));
        // Internet access needs no VAN.
        f = valido();
        f.centralizador = true;
        // Internet access instead of conventional: centralizer with no VAN, yet every rule passes.
        f.convencional = false;
        QVERIFY(RegrasCedente(f, fatos()).segue());
    }

    // The window's texts: the document of the chosen kind, a blank e-mail read as none.
    void leitura()
    {
        DadosCedente d;
        // A legal person, so the read takes the CNPJ text and ignores the CPF that is also filled.
        d.fisica = false;
        d.cpf = QStringLiteral("52998224725");
        d.cnpj = QStringLiteral("11222333000181");
        // An e-mail of only blanks is expected to read as a null string.
        d.email = QStringLiteral("   ");
        const LeituraCedente l = LeFichaCedente(d);
        QVERIFY(!l.recusa);
        QCOMPARE(l.ficha.cpfCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(l.ficha.email, QString());
        // A tab inside a typed text makes the read itself refuse, with kRegraControleCedente and
        // the focus on that field, before any rule runs.
        d.bairro = QStringLiteral("CEN\tTRO");
        const LeituraCedente r = LeFichaCedente(d);
        QVERIFY(r.recusa);
        QCOMPARE(r.recusa->regra, kRegraControleCedente);
        QCOMPARE(r.recusa->campo, CampoCedente::Bairro);
    }
};

// No widget is created here, so a core application is enough to run the slots.
QTEST_GUILESS_MAIN(TstRegrasCedente)
#include "tst_regrascedente.moc"
