// The cedente register: its validation ladder, save and delete under the
// centralizer rules, and the window's option rules, fill and buttons.
#include "cedentes/CadCedente.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Linhas.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using Campo = cedentes::CampoCedente;
using cedentes::DadosCedente;

namespace {

// A cedente the checks accept: a natural person, not the centralizer.
DadosCedente valido()
{
    // Each value passes its check: 52998224725 is accepted as a CPF while 52998224726 fails rule
    // 5, and PV 12343 passes rule 3 while 12340 fails it. The blank e-mail is the one validacao
    // expects to be completed with a single blank.
    DadosCedente d;
    d.codigo = "000045";
    d.pv = "12343";
    d.fisica = true;
    d.cpf = "52998224725";
    d.cnpj = "";
    d.nome = "PADARIA CENTRAL";
    d.nomeFantasia = "PADARIA";
    d.endereco = "RUA A 1";
    d.bairro = "CENTRO";
    d.cidade = "SAO PAULO";
    d.uf = "SP";
    d.cep = "01310100";
    d.email = "";
    d.centralizador = false;
    d.convencional = true;
    d.van = "";
    d.ddd = "11";
    d.telefone = "33445566";
    return d;
}

// Stores a legal person straight through the builder, without the checks. Every column holds a
// value unlike valido(), so gravaExistente can tell which side was written. DDD and phone are
// stored padded, 081 and 0033445566, in the form the save itself writes them.
SeqCedente insere(const QString &codigo, bool centralizador, const QString &van = QStringLiteral("C:\\VAN\\TX.EXE"),
                  bool tipoAcesso = true)
{
    Base b;
    b.cedente([&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.pv = QStringLiteral("01236");
        c.pessoaFisica = false;
        c.cpfCnpj = QStringLiteral("11222333000181");
        c.nome = QStringLiteral("EMPRESA ") + codigo;
        c.nomeFantasia = QStringLiteral("FANTASIA");
        c.endereco = QStringLiteral("RUA B 2");
        c.bairro = QStringLiteral("BAIRRO");
        c.cidade = QStringLiteral("RECIFE");
        c.uf = QStringLiteral("PE");
        c.cep = QStringLiteral("50030230");
        c.email = QStringLiteral("a@b.com");
        c.centralizador = centralizador;
        c.tipoAcesso = tipoAcesso;
        c.apliVan = van;
        c.ddd = QStringLiteral("081");
        c.fone = QStringLiteral("0033445566");
    });
    return b.seq();
}

// Reads the whole row with SELECT *, so assertions can name any column. The optional is
// dereferenced, so callers use this only for a code already stored.
QSqlRecord linha(const QString &codigo)
{
    return *dados::registro(dados::base(), "SELECT * FROM tabCedente WHERE scedeCodCedente = ?", {codigo});
}

// The boxes of a natural person in São Paulo typed in the window, without the
// fantasy name.
void digita(cedentes::ui::frmCadCedente &janela, const char *codigo, const char *nome, const char *endereco)
{
    // Masked boxes get masked text, e.g. 1234-3 for PV 12343. The trade name is left for the
    // window's copy of the name to fill.
    controle<QLineEdit>(&janela, "txtCodCedente")->setText(codigo);
    controle<QLineEdit>(&janela, "mskCodPV")->setText("1234-3");
    controle<QLineEdit>(&janela, "mskCPF")->setText("529.982.247-25");
    controle<QLineEdit>(&janela, "txtNomeRS")->setText(nome);
    controle<QLineEdit>(&janela, "txtEnd")->setText(endereco);
    controle<QLineEdit>(&janela, "txtBairro")->setText("CENTRO");
    controle<QLineEdit>(&janela, "txtCidade")->setText("SAO PAULO");
    controle<QComboBox>(&janela, "cmbUF")->setCurrentText("SP");
    controle<QLineEdit>(&janela, "mskCEP")->setText("01310-100");
}

// Reads the stored cedente through the program's own lookup by code. The optional is dereferenced,
// so the code must be stored.
cedentes::Cedente cedente(const QString &codigo) { return *cedentes::CedentePorCodigo(codigo); }

// Saves `d` as the window does once its checks passed: the checked values,
// each question answered with the next of `respostas`. `perguntas` receives
// each question asked with the rows of tabCedente and the transactions open
// at that moment.
Desfecho<Feito, Campo> grava(const DadosCedente &d, QList<bool> respostas = {}, QStringList *perguntas = nullptr)
{
    // The check runs once. GravaCedente then runs again after each answer, with every answer given
    // so far kept in dadas. The loop stops when no question is left or the answers run out, so
    // grava(d) with no answers returns the first question unanswered. Each recorded question reads
    // text|rows of tabCedente|transaction depth; a depth of 0 shows no transaction was held open
    // while waiting.
    const cedentes::VerificacaoCedente v = cedentes::VerificaCedente(d);
    Respostas dadas;
    Desfecho<Feito, Campo> g = cedentes::GravaCedente(v, dadas);
    while (!g.perguntas().isEmpty() && !respostas.isEmpty()) {
        const Pergunta<Campo> p = g.perguntas().first();
        if (perguntas)
            *perguntas << p.texto + u'|' +
                              linhasComoTexto(dados::base(), "SELECT * FROM tabCedente ORDER BY 1").join(u',') + u'|' +
                              QString::number(dados::Transacao::profundidade(dados::base()));
        dadas.responde(p, respostas.takeFirst());
        g = cedentes::GravaCedente(v, dadas);
    }
    return g;
}

} // namespace

// Registers DadosCedente with the meta-type system, which QTest::addColumn and QFETCH need for a
// custom type.
Q_DECLARE_METATYPE(DadosCedente)

class TstCadCedente : public QObject {
    Q_OBJECT
private slots:
    // ---- the 21 ordered checks, and the centralizer check between 16 and 17
    void validacao_data()
    {
        QTest::addColumn<DadosCedente>("dados");
        QTest::addColumn<bool>("haCentralizador"); // 000009 is the centralizer
        // regra 0 means accepted, with an empty message and Campo::Nenhum as focus. foco holds the
        // Campo as an int, so rows compare plainly.
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");

        // Copies valido() and applies one change, so each row differs from an accepted cedente
        // only by what it names.
        auto com = [](auto muda) {
            DadosCedente d = valido();
            muda(d);
            return d;
        };
        // nenhum is Campo::Nenhum as an int. It is the focus of accepted rows and of refusals that
        // focus no box.
        const int nenhum = static_cast<int>(Campo::Nenhum);
        QTest::newRow("valido") << valido() << false << 0 << QString() << nenhum;
        // Blanks count as empty: two spaces fail rule 1 for the code, and one space fails rule 8
        // for the name.
        QTest::newRow("1 código") << com([](auto &d) { d.codigo = "  "; }) << false << 1
                                  << "Código do cedente deve ser preenchido!" << int(Campo::Codigo);
        QTest::newRow("2 PV") << com([](auto &d) { d.pv = ""; }) << false << 2 << "Código do PV deve ser preenchido!"
                              << int(Campo::PV);
        QTest::newRow("3 dígito do PV") << com([](auto &d) { d.pv = "12340"; }) << false << 3
                                        << "Dígito verificador da agência não confere!" << int(Campo::PV);
        // A four-digit PV is checked too: 1230 passes rule 3 while 1234 fails it.
        QTest::newRow("3 PV de quatro dígitos, dígito 0")
            << com([](auto &d) { d.pv = "1230"; }) << false << 0 << QString() << nenhum;
        QTest::newRow("3 PV de quatro dígitos") << com([](auto &d) { d.pv = "1234"; }) << false << 3
                                                << "Dígito verificador da agência não confere!" << int(Campo::PV);
        QTest::newRow("4 CPF") << com([](auto &d) { d.cpf = ""; }) << false << 4 << "CPF deve ser preenchido!"
                               << int(Campo::CPF);
        QTest::newRow("5 CPF inválido") << com([](auto &d) { d.cpf = "52998224726"; }) << false << 5
                                        << "O CPF não é válido!" << int(Campo::CPF);
        // A CPF of one repeated digit fails the same rule 5.
        QTest::newRow("5 CPF repetido") << com([](auto &d) { d.cpf = "11111111111"; }) << false << 5
                                        << "O CPF não é válido!" << int(Campo::CPF);
        // Switching to a legal person requires the CNPJ; the CPF still filled does not count.
        QTest::newRow("6 CNPJ") << com([](auto &d) { d.fisica = false; }) << false << 6 << "O CNPJ deve ser preenchido!"
                                << int(Campo::CNPJ);
        QTest::newRow("7 CNPJ inválido") << com([](auto &d) {
            d.fisica = false;
            d.cnpj = "11222333000180";
        }) << false << 7 << "O CNPJ não é válido!"
                                         << int(Campo::CNPJ);
        // A valid CNPJ with fisica false passes every remaining check.
        QTest::newRow("7 CNPJ válido") << com([](auto &d) {
            d.fisica = false;
            d.cnpj = "11222333000181";
        }) << false << 0 << QString() << nenhum;
        QTest::newRow("8 nome") << com([](auto &d) { d.nome = " "; }) << false << 8
                                << "Nome/Razão Social deve ser preenchido!" << int(Campo::Nome);
        QTest::newRow("9 fantasia") << com([](auto &d) { d.nomeFantasia = ""; }) << false << 9
                                    << "Nome fantasia deve ser preenchido!" << int(Campo::NomeFantasia);
        QTest::newRow("10 endereço") << com([](auto &d) { d.endereco = ""; }) << false << 10
                                     << "O Endereço deve ser preenchido!" << int(Campo::Endereco);
        QTest::newRow("11 bairro") << com([](auto &d) { d.bairro = ""; }) << false << 11
                                   << "O Bairro deve ser preenchido!" << int(Campo::Bairro);
        QTest::newRow("12 cidade") << com([](auto &d) { d.cidade = ""; }) << false << 12
                                   << "A Cidade deve ser preenchida!" << int(Campo::Cidade);
        QTest::newRow("13 UF") << com([](auto &d) { d.uf = ""; }) << false << 13
                               << "A Unidade da Federação deve ser preenchida!" << int(Campo::UF);
        // Rule 14 pairs the UF with the CEP range and focuses no box. A CEP outside the SP range
        // fails it, and so does an empty CEP, before rule 15 can ask for 8 digits.
        QTest::newRow("14 CEP de outro estado")
            << com([](auto &d) { d.cep = "20040002"; }) << false << 14
            << "UF digitada incorretamente ou CEP fora da faixa do estado!" << nenhum;
        QTest::newRow("14 CEP vazio") << com([](auto &d) { d.cep = ""; }) << false << 14
                                      << "UF digitada incorretamente ou CEP fora da faixa do estado!" << nenhum;
        // Seven digits pass the range check of rule 14 and are refused by rule 15.
        QTest::newRow("15 CEP de 7 dígitos") << com([](auto &d) { d.cep = "0131010"; }) << false << 15
                                             << "O CEP deve ser preenchido (8 dígitos)!" << int(Campo::CEP);
        // A conventional centralizer needs the program path (rule 16), while one by Internet needs
        // none.
        QTest::newRow("16 VAN") << com([](auto &d) { d.centralizador = true; }) << false << 16
                                << "O campo VAN deve ser preenchido!" << int(Campo::VAN);
        QTest::newRow("16 internet sem VAN") << com([](auto &d) {
            d.centralizador = true;
            d.convencional = false;
        }) << false << 0 << QString() << nenhum;
        // Only another code is refused. 000009 marking itself centralizer again passes, as the
        // next row shows.
        QTest::newRow("segundo centralizador") << com([](auto &d) {
            d.centralizador = true;
            d.van = "C:\\TX.EXE";
        }) << true << cedentes::kOutroCentralizador
                                               << "Já existe um cedente cadastrado com centralizador!" << nenhum;
        QTest::newRow("o próprio centralizador") << com([](auto &d) {
            d.codigo = "000009";
            d.centralizador = true;
            d.van = "C:\\TX.EXE";
        }) << true << 0 << QString() << nenhum;
        // Rule 17 is the only refusal shown with the exclamation icon, as validacao checks.
        QTest::newRow("17 DDD de um dígito")
            << com([](auto &d) { d.ddd = "1"; }) << false << 17 << "O campo DDD deve ter obrigatóriamente dois digítos!"
            << int(Campo::DDD);
        // DDD and phone go together: either one alone fails rule 18 or 19, and both empty pass.
        QTest::newRow("18 telefone sem DDD")
            << com([](auto &d) { d.ddd = ""; }) << false << 18 << "O campo DDD deve ser preenchido." << int(Campo::DDD);
        QTest::newRow("19 DDD sem telefone") << com([](auto &d) { d.telefone = ""; }) << false << 19
                                             << "O campo telefone deve ser preenchido." << int(Campo::Telefone);
        QTest::newRow("20 DDD não numérico") << com([](auto &d) { d.ddd = "1a"; }) << false << 20
                                             << "Campo DDD aceita apenas NÚMEROS." << int(Campo::DDD);
        // A non-numeric DDD or phone fails rule 20 or 21, and the completions expected in
        // validacao empty that box.
        QTest::newRow("21 telefone não numérico") << com([](auto &d) { d.telefone = "3344,55"; }) << false << 21
                                                  << "Campo telefone aceita apenas NÚMEROS." << int(Campo::Telefone);
        QTest::newRow("sem DDD e telefone") << com([](auto &d) {
            d.ddd = "";
            d.telefone = "";
        }) << false << 0 << QString() << nenhum;
        // No rule checks the form of the e-mail.
        QTest::newRow("e-mail sem arroba")
            << com([](auto &d) { d.email = "contato"; }) << false << 0 << QString() << nenhum;
    }

    void validacao()
    {
        QFETCH(DadosCedente, dados);
        QFETCH(bool, haCentralizador);
        QFETCH(int, regra);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        Ambiente amb;
        amb.abreBases();
        // The centralizer exists only for rows that set haCentralizador, since the
        // second-centralizer refusal depends on the stored rows.
        if (haCentralizador)
            insere("000009", true);

        const cedentes::VerificacaoCedente v = cedentes::VerificaCedente(dados);
        // An empty optional means accepted, and it is compared as rule 0, an empty message and
        // Campo::Nenhum.
        const std::optional<Recusa<Campo>> &r = v.recusa;
        QCOMPARE(r ? r->regra : 0, regra);
        QCOMPARE(r ? r->mensagem : QString(), mensagem);
        QCOMPARE(static_cast<int>(r ? r->campo : Campo::Nenhum), foco);
        if (r)
            QCOMPARE(r->icone, regra == 17 ? Icone::Exclamacao : Icone::Informacao);
        // What the rules complete, for the window to show: the blank e-mail
        // becomes one blank once the checks get past the CEP; a second
        // centralizer selects "Não"; a DDD or telephone of other than digits is emptied.
        CaixasPreenchidas<Campo> padroes;
        // For example, "16 VAN" keeps the empty e-mail and expects Email set to one blank, while
        // "15 CEP de 7 dígitos" stops earlier and expects no completion.
        if ((regra == 0 || regra >= 16) && dados.email.trimmed().isEmpty())
            padroes.append({Campo::Email, QStringLiteral(" ")});
        // A second centralizer also sets the option to Não; gravarPelaJanela shows this in the
        // window.
        if (regra == cedentes::kOutroCentralizador)
            padroes.append({Campo::Centralizador, QStringLiteral("Não")});
        if (regra == 20)
            padroes.append({Campo::DDD, QString()});
        if (regra == 21)
            padroes.append({Campo::Telefone, QString()});
        QCOMPARE(v.ficha.padroes, padroes);
        // VerificaCedente shows nothing itself; the window shows the refusal it returns.
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // ---- saving
    void gravaNovo()
    {
        Ambiente amb;
        amb.abreBases();
        DadosCedente d = valido();
        // Typed as 45, the code is stored as 000045. DDD 11 and phone 33445566 are stored padded
        // to 011 and 0033445566, and the empty path of a non-centralizer is stored as two blanks.
        d.codigo = "45";
        d.telefone = "33445566";
        d.email = " ";
        // A new code is saved without any question, and nothing is shown.
        QVERIFY(grava(d).foiFeito());
        const QSqlRecord r = linha("000045");
        QCOMPARE(r.value("scedeCodPV").toString(), QStringLiteral("12343"));
        QCOMPARE(r.value("bcedeTipoPessoa").toInt(), 1);
        QCOMPARE(r.value("scedeCPFCNPJ").toString(), QStringLiteral("52998224725"));
        QCOMPARE(r.value("scedeEmail").toString(), QStringLiteral(" "));
        QCOMPARE(r.value("bcedeCentralizador").toInt(), 0);
        QCOMPARE(r.value("bcedeTipoAcesso").toInt(), 1);
        QCOMPARE(r.value("scedeApliVan").toString(), QStringLiteral("  "));
        QCOMPARE(r.value("ICEDEDDD").toString(), QStringLiteral("011"));
        QCOMPARE(r.value("ICEDEFONE").toString(), QStringLiteral("0033445566"));
        QCOMPARE(r.value("scedeCEP").toString(), QStringLiteral("01310100"));
        QCOMPARE(r.value("scedeCodCedente").toString(), QStringLiteral("000045"));
        QCOMPARE(r.value("scedeNome").toString(), QStringLiteral("PADARIA CENTRAL"));
        QCOMPARE(r.value("scedeNomeFantasia").toString(), QStringLiteral("PADARIA"));
        QCOMPARE(r.value("scedeEnd").toString(), QStringLiteral("RUA A 1"));
        QCOMPARE(r.value("scedeBairro").toString(), QStringLiteral("CENTRO"));
        QCOMPARE(r.value("scedeCidade").toString(), QStringLiteral("SAO PAULO"));
        QCOMPARE(r.value("scedeUF").toString(), QStringLiteral("SP"));
        QVERIFY(amb.msg->mostradas.isEmpty());
        // The same code typed without its zeros names the same cedente.
        const Desfecho<Feito, Campo> outra = grava(d);
        QCOMPARE(outra.perguntas().size(), 1);
        QCOMPARE(outra.perguntas().first().texto, QStringLiteral("Cedente já cadastrado no sistema. Deseja alterar?"));
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 1);

        d.codigo = "000046";
        // An empty DDD and phone are stored as zeros, 000 and 0000000000, and a centralizer keeps
        // its typed path.
        d.ddd = "";
        d.telefone = "";
        d.centralizador = true;
        d.van = "C:\\VAN\\TX.EXE";
        QVERIFY(grava(d).foiFeito());
        const QSqlRecord r2 = linha("000046");
        QCOMPARE(r2.value("ICEDEDDD").toString(), QStringLiteral("000"));
        QCOMPARE(r2.value("ICEDEFONE").toString(), QStringLiteral("0000000000"));
        QCOMPARE(r2.value("bcedeCentralizador").toInt(), 1);
        QCOMPARE(r2.value("scedeApliVan").toString(), QStringLiteral("C:\\VAN\\TX.EXE"));
    }

    void gravaExistente_data()
    {
        QTest::addColumn<bool>("centralizador");
        QTest::addColumn<bool>("resposta");
        // Each row stores 000045 as a common cedente or as the centralizer, and answers the
        // alteration question Não or Sim.
        QTest::newRow("comum, Não") << false << false;
        QTest::newRow("comum, Sim") << false << true;
        QTest::newRow("centralizador, Não") << true << false;
        QTest::newRow("centralizador, Sim") << true << true;
    }

    void gravaExistente()
    {
        QFETCH(bool, centralizador);
        QFETCH(bool, resposta);
        Ambiente amb;
        amb.abreBases();
        insere("000045", centralizador);
        DadosCedente d = valido();
        d.centralizador = !centralizador; // the window's option never changes the mark
        // Every other value differs from the stored row, so each column shows whether the
        // alteration wrote it.
        d.van = "D:\\OUTRO.BAT";
        d.email = "nova@padaria.com.br";
        d.ddd = "21";
        d.telefone = "987654321";
        // The question is asked once, with nothing written and no transaction
        // open; Não writes nothing and refuses without a message.
        const QStringList antes = linhasComoTexto(dados::base(), "SELECT * FROM tabCedente ORDER BY 1");
        QStringList perguntas;
        // One answer is given: Sim finishes the save and Não ends it.
        const Desfecho<Feito, Campo> g = grava(d, {resposta}, &perguntas);
        // The question text follows the stored mark, not d.centralizer. The snapshot and the
        // trailing |0 show it was asked before any write.
        QCOMPARE(perguntas,
                 QStringList{QString(centralizador ? "Cedente já cadastrado no sistema. \rTrata-se de um CEDENTE "
                                                     "CENTRALIZADOR. Deseja alterar?"
                                                   : "Cedente já cadastrado no sistema. Deseja alterar?") +
                             u'|' + antes.join(u',') + QStringLiteral("|0")});
        QCOMPARE(g.foiFeito(), resposta);
        if (!resposta) {
            // Não refuses with kRegraAltera and no message, and every row is as before.
            QCOMPARE(g.recusa()->regra, cedentes::kRegraAltera);
            QVERIFY(g.recusa()->mensagem.isEmpty());
            QCOMPARE(linhasComoTexto(dados::base(), "SELECT * FROM tabCedente ORDER BY 1"), antes);
        }
        // The centralizer mark stays as stored in all four rows.
        const QSqlRecord r = linha("000045");
        QCOMPARE(r.value("bcedeCentralizador").toInt(), centralizador ? 1 : 0);
        QCOMPARE(r.value("scedeNome").toString(),
                 resposta ? QStringLiteral("PADARIA CENTRAL") : QStringLiteral("EMPRESA 000045"));
        QCOMPARE(r.value("bcedeTipoPessoa").toInt(), resposta ? 1 : 0);
        QCOMPARE(r.value("scedeCPFCNPJ").toString(),
                 resposta ? QStringLiteral("52998224725") : QStringLiteral("11222333000181"));
        QCOMPARE(r.value("scedeApliVan").toString(),
                 resposta ? QStringLiteral("D:\\OUTRO.BAT") : QStringLiteral("C:\\VAN\\TX.EXE"));
        // The other columns the alteration writes, each with a value of its own.
        const QList<QPair<const char *, QStringList>> colunas = {
            {"scedeCodPV", {"01236", "12343"}},
            {"scedeNomeFantasia", {"FANTASIA", "PADARIA"}},
            {"scedeEnd", {"RUA B 2", "RUA A 1"}},
            {"scedeBairro", {"BAIRRO", "CENTRO"}},
            {"scedeCidade", {"RECIFE", "SAO PAULO"}},
            {"scedeUF", {"PE", "SP"}},
            {"scedeCEP", {"50030230", "01310100"}},
            {"scedeEmail", {"a@b.com", "nova@padaria.com.br"}},
            {"ICEDEDDD", {"081", "021"}},
            {"ICEDEFONE", {"0033445566", "0987654321"}},
        };
        // Appending the column name to both sides makes a failing comparison name its column.
        // Index 1 holds the value written on Sim, and index 0 the stored one.
        for (const auto &[coluna, valores] : colunas)
            QCOMPARE(r.value(coluna).toString() + " " + coluna, valores.at(resposta ? 1 : 0) + " " + coluna);
        // Sim updates the row in place, so there is still one row.
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 1);
    }

    // The stored cedente is read again with the answer: another workstation's
    // change between the question and the answer is seen (its deletion, or
    // the centralizer change, by the program's own statements).
    void gravaDepoisDeOutraEstacao_data()
    {
        QTest::addColumn<QString>("mudanca");  // "exclui" or "centraliza"
        QTest::addColumn<QString>("pergunta"); // asked again; "" when the save went on
        QTest::addColumn<QString>("nome");     // stored afterwards
        QTest::newRow("excluído: incluído de novo") << "exclui" << QString() << "PADARIA CENTRAL";
        QTest::newRow("agora centralizador")
            << "centraliza"
            << "Cedente já cadastrado no sistema. \rTrata-se de um CEDENTE CENTRALIZADOR. Deseja alterar?"
            << "EMPRESA 000045";
    }

    void gravaDepoisDeOutraEstacao()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, pergunta);
        QFETCH(QString, nome);
        Ambiente amb;
        amb.abreBases();
        insere("000045", false);
        // The check runs once, before the other workstation's change, and is reused for the second
        // pass.
        const cedentes::VerificacaoCedente v = cedentes::VerificaCedente(valido());
        QVERIFY(!v.recusa);
        Respostas respostas;
        Desfecho<Feito, Campo> g = cedentes::GravaCedente(v, respostas);
        QCOMPARE(g.perguntas().size(), 1);
        QCOMPARE(g.perguntas().first().texto, QStringLiteral("Cedente já cadastrado no sistema. Deseja alterar?"));

        // The other workstation's change is made with the program's own functions, between the
        // question and the answer.
        const SeqCedente seq = *cedentes::NumeroDoCodigo(QStringLiteral("000045"));
        if (mudanca == QLatin1String("exclui"))
            cedentes::ApagaCedente(seq);
        else
            QVERIFY(cedentes::AlteraCentralizador(seq));
        // The Sim answers the plain question. After a deletion, the save inserts the row again
        // without asking. After the centralizer change, it asks the centralizer question instead,
        // writes nothing and keeps the old name.
        respostas.responde(g.perguntas().first(), true);
        g = cedentes::GravaCedente(v, respostas);

        QCOMPARE(g.perguntas().value(0).texto, pergunta);
        QCOMPARE(g.foiFeito(), pergunta.isEmpty());
        // Either way tabCedente holds one row: the reinserted one or the untouched original.
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 1);
        QCOMPARE(linha("000045").value("scedeNome").toString(), nome);
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
    }

    // ---- deleting
    void exclui_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");

        // mensagens lists the questions and then the refusal message, in the order they appear.
        // caso chooses the extra setup in exclui.
        const QString pergunta = QStringLiteral("Confirma a exclusão do cedente 000045?");
        // An empty or unknown code is refused at once, without a question.
        QTest::newRow("sem código") << ""
                                    << "" << false << QStringList{"Digite o código do cedente!"} << false;
        QTest::newRow("código inexistente")
            << ""
            << "000777" << false << QStringList{"O Código de cedente informado é invalido!"} << false;
        QTest::newRow("Não") << ""
                             << "000045" << false << QStringList{pergunta} << false;
        QTest::newRow("comum") << ""
                               << "000045" << true << QStringList{pergunta} << true;
        // 45 finds 000045, and the question repeats the code as typed.
        QTest::newRow("código sem os zeros")
            << ""
            << "45" << true << QStringList{"Confirma a exclusão do cedente 45?"} << true;
        // A centralizer can be deleted only when it is the sole cedente; with 000046 present it is
        // refused after the Sim.
        QTest::newRow("centralizador com vinculados")
            << "centralizador"
            << "000045" << true
            << QStringList{pergunta, "O cedente possui cedentes vinculados cadastrados.\r\nÉ necessário excluí-los "
                                     "antes."}
            << false;
        QTest::newRow("centralizador sozinho") << "sozinho"
                                               << "000045" << true << QStringList{pergunta} << true;
        // When both sacados and sacado banks exist, only the sacados message is given.
        QTest::newRow("com sacados e bancos")
            << "sacados"
            << "000045" << true
            << QStringList{pergunta, "Existem sacados cadastrados para o cedente.\rNão será possível a sua exclusão!"}
            << false;
        QTest::newRow("com bancos de sacados")
            << "bancos"
            << "000045" << true
            << QStringList{pergunta,
                           "Existem bancos de sacados cadastrados para o cedente.\rNão será possível a sua exclusão!"}
            << false;
    }

    void exclui()
    {
        QFETCH(QString, caso);
        QFETCH(QString, codigo);
        QFETCH(bool, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        Ambiente amb;
        amb.abreBases();
        // 000045 is the centralizer for centralizador and sozinho, and 000046 is added in every
        // case but sozinho.
        const SeqCedente seq = insere("000045", caso == "centralizador" || caso == "sozinho");
        if (caso != "sozinho")
            insere("000046", false);
        Base base;
        // A parameters row and a title for 000045 let the test see the parameters go with the
        // cedente while the title stays.
        base.noCedente(seq)
            .comParametros([](cedentes::ParametrosCedente &p) { p.ultNossoNumero = QStringLiteral("100000000000000"); })
            .tituloNu("T1", QString(), QString());
        if (caso == "sacados")
            base.sacado("S1");
        if (caso == "sacados" || caso == "bancos")
            base.bancoSacados(1, QStringLiteral("BANCO"));
        QVERIFY(sistema::sessao().cedente().carrega(seq)); // the working cedente

        // The question is given back with nothing deleted and no transaction
        // open; the deletion runs again with the answer, as the window does.
        const QString antes =
            linhaDe("SELECT count(*) FROM tabCedente") + u'|' + linhaDe("SELECT count(*) FROM tabParCedente");
        // Respostas collects every answer given so far, and each pass of ExcluiCedente starts
        // again from the code with them.
        Respostas respostas;
        // The dependents check comes from solicitacoes as a function argument.
        Desfecho<Feito, Campo> r = cedentes::ExcluiCedente(codigo, respostas, solicitacoes::DependentesDoCedente);
        QStringList textos;
        // Each question is asked with both counts unchanged and depth 0. It is then answered with
        // the row's resposta, and the deletion runs again with all answers.
        while (!r.perguntas().isEmpty()) {
            const Pergunta<Campo> p = r.perguntas().first();
            textos << p.texto;
            QCOMPARE(linhaDe("SELECT count(*) FROM tabCedente") + u'|' + linhaDe("SELECT count(*) FROM tabParCedente"),
                     antes);
            QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
            respostas.responde(p, resposta);
            r = cedentes::ExcluiCedente(codigo, respostas, solicitacoes::DependentesDoCedente);
        }
        // The refusal message, when there is one, is placed after the questions in textos.
        const QString mensagem = r.recusa() ? r.recusa()->mensagem : QString();
        if (!mensagem.isEmpty())
            textos << mensagem;
        QCOMPARE(r.foiFeito(), excluido);
        // Answered No: refused without a message.
        QCOMPARE(r.recusa() && mensagem.isEmpty(), textos.size() == 1 && !resposta && mensagem.isEmpty());
        QCOMPARE(textos, mensagens);
        QVERIFY(r.avisos().isEmpty());
        QVERIFY(amb.msg->mostradas.isEmpty());
        // A deleted working cedente leaves no row behind in the state.
        QCOMPARE(sistema::sessao().cedente().cedente().has_value(), !excluido);
        QCOMPARE(conta("SELECT count(*) FROM tabCedente WHERE lcedeSeqCedente = ?", {dados::grava(seq)}),
                 excluido ? 0 : 1);
        // The parameters row goes with the cedente, while its title remains.
        QCOMPARE(conta("SELECT count(*) FROM tabParCedente WHERE lcedeSeqCedente = ?", {dados::grava(seq)}),
                 excluido ? 0 : 1);
        // Titles and the other cedente are not touched; the working cedente number stays.
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos WHERE lcedeSeqCedente = ?", {dados::grava(seq)}), 1);
        QCOMPARE(sistema::sessao().seqCedente(), seq);
        // Only a deletion writes the activity row here: code 03 with the code as typed, e.g. 45 in
        // the row "código sem os zeros". A save writes 01, as gravarPelaJanela checks.
        const auto ativ = dados::registro(dados::principal(), "SELECT NUATIVIDADE, OBATIVIDADE FROM tbatividades");
        QCOMPARE(ativ.has_value(), excluido);
        if (excluido) {
            QCOMPARE(ativ->value(0).toString(), QStringLiteral("03"));
            QCOMPARE(ativ->value(1).toString(), codigo);
        }
    }

    // ---- the window
    void abreSemCentralizador()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela;
        // With no centralizer stored, Sim is checked and Não is locked. Code and name stay locked
        // until NovoLimpar, and the UF list holds 27 entries with the first selected.
        QVERIFY(controle<QRadioButton>(&janela, "optSim")->isChecked());
        QVERIFY(controle<QRadioButton>(&janela, "optSim")->isEnabled());
        QVERIFY(!controle<QRadioButton>(&janela, "optNao")->isEnabled());
        QVERIFY(!controle<QLineEdit>(&janela, "txtCodCedente")->isEnabled());
        QVERIFY(!controle<QLineEdit>(&janela, "txtNomeRS")->isEnabled());
        QVERIFY(!controle<QPushButton>(&janela, "cmdParametros")->isEnabled());
        QVERIFY(controle<QLineEdit>(&janela, "txtVAN")->isEnabled());
        QCOMPARE(controle<QComboBox>(&janela, "cmbUF")->count(), 27);
        QCOMPARE(controle<QComboBox>(&janela, "cmbUF")->currentIndex(), 0);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Cedente"));
    }

    void escolhaDeCedentes()
    {
        Ambiente amb;
        amb.abreBases();
        // 000002 is stored with tipoAcesso false and a path; the window shows it as Internet with
        // the path emptied.
        insere("000009", true, "C:\\VAN\\TX.EXE");
        insere("000001", false, "C:\\GUARDADO.EXE");
        insere("000002", false, "C:\\VAN\\TX.EXE", false);
        cedentes::ui::frmCadCedente janela;
        auto *sim = controle<QRadioButton>(&janela, "optSim");
        auto *nao = controle<QRadioButton>(&janela, "optNao");
        auto *van = controle<QLineEdit>(&janela, "txtVAN");
        // A centralizer exists, so a new entry gets Não, with Sim and the path locked.
        QVERIFY(!sim->isEnabled());
        QVERIFY(nao->isChecked());
        QVERIFY(!van->isEnabled());

        janela.LimpaCampos();
        // Loading the centralizer checks Sim, locks both options and opens the path for editing.
        janela.preenchecampos(cedente("000009"));
        QVERIFY(sim->isChecked());
        QVERIFY(!sim->isEnabled());
        QVERIFY(!nao->isEnabled());
        QVERIFY(van->isEnabled());
        QCOMPARE(van->text(), QStringLiteral("C:\\VAN\\TX.EXE"));

        janela.LimpaCampos();
        // A common cedente shows its stored path but cannot change it or the transmission choice.
        janela.preenchecampos(cedente("000001"));
        QVERIFY(nao->isChecked());
        QVERIFY(!sim->isEnabled());
        QVERIFY(!controle<QGroupBox>(&janela, "fraTransmissao")->isEnabled());
        QVERIFY(!van->isEnabled());
        QCOMPARE(van->text(), QStringLiteral("C:\\GUARDADO.EXE"));

        janela.LimpaCampos();
        janela.preenchecampos(cedente("000002")); // access by Internet
        QVERIFY(controle<QRadioButton>(&janela, "optInternet")->isChecked());
        QVERIFY(van->text().isEmpty());
        QVERIFY(!van->isEnabled());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void preenche()
    {
        Ambiente amb;
        amb.abreBases();
        insere("000045", false);
        cedentes::ui::frmCadCedente janela;
        janela.LimpaCampos();
        janela.preenchecampos(cedente("000045"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtCodCedente")->text(), QStringLiteral("000045"));
        // Stored values are shown masked: PV 01236 as 0123-6, CEP 50030230 as 50030-230, DDD 081
        // as 81, and phone 0033445566 as 33445566.
        QCOMPARE(controle<QLineEdit>(&janela, "mskCodPV")->text(), QStringLiteral("0123-6"));
        QVERIFY(controle<QRadioButton>(&janela, "optPJuridica")->isChecked());
        QVERIFY(controle<QLineEdit>(&janela, "mskCNPJ")->isVisibleTo(&janela));
        QVERIFY(!controle<QLineEdit>(&janela, "mskCPF")->isVisibleTo(&janela));
        QCOMPARE(controle<QLineEdit>(&janela, "mskCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtNomeRS")->text(), QStringLiteral("EMPRESA 000045"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtNomeFan")->text(), QStringLiteral("FANTASIA"));
        QCOMPARE(controle<QComboBox>(&janela, "cmbUF")->currentText(), QStringLiteral("PE"));
        QCOMPARE(controle<QLineEdit>(&janela, "mskCEP")->text(), QStringLiteral("50030-230"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtDDD")->text(), QStringLiteral("81"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtTelefone")->text(), QStringLiteral("33445566"));
        QVERIFY(!controle<QLineEdit>(&janela, "txtCodCedente")->isEnabled());
        QVERIFY(!controle<QLineEdit>(&janela, "txtNomeRS")->isEnabled());

        // A natural person, phone and area code of an old row, and a UF the list does not have.
        dados::exec(dados::base(), "UPDATE tabCedente SET bcedeTipoPessoa = 1, scedeCPFCNPJ = '52998224725', "
                                   "ICEDEDDD = '000', ICEDEFONE = '0000000000', scedeUF = 'XX', scedeCEP = NULL");
        janela.LimpaCampos();
        janela.preenchecampos(cedente("000045"));
        QCOMPARE(controle<QLineEdit>(&janela, "mskCPF")->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtDDD")->text(), QStringLiteral("00"));
        QCOMPARE(controle<QLineEdit>(&janela, "txtTelefone")->text(), QStringLiteral("0000000000"));
        QCOMPARE(controle<QComboBox>(&janela, "cmbUF")->currentIndex(), -1);
        QCOMPARE(controle<QLineEdit>(&janela, "mskCEP")->displayText(), QStringLiteral("_____-___"));
    }

    void regrasDosCampos()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela;
        amb.msg->respostas.enqueue(true);
        // NovoLimpar asks first, and the queued Sim unlocks code and name.
        janela.NovoLimpar();
        QCOMPARE(amb.msg->textos(), QStringList{"Deseja inserir um novo Cedente?"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Exclamacao);
        auto *codigo = controle<QLineEdit>(&janela, "txtCodCedente");
        QVERIFY(codigo->isEnabled());
        QVERIFY(controle<QLineEdit>(&janela, "txtNomeRS")->isEnabled());

        // The name is copied into the trade name.
        controle<QLineEdit>(&janela, "txtNomeRS")->setText("PADARIA");
        // Only the name writes the trade name; a trade name set afterwards stays.
        QCOMPARE(controle<QLineEdit>(&janela, "txtNomeFan")->text(), QStringLiteral("PADARIA"));
        controle<QLineEdit>(&janela, "txtNomeFan")->setText("OUTRO");
        QCOMPARE(controle<QLineEdit>(&janela, "txtNomeFan")->text(), QStringLiteral("OUTRO"));

        // The code is padded when it loses the focus; a pasted letter never enters it.
        codigo->setText("45");
        // One focus-out event is reused for both the code and the DDD.
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &sai);
        QCOMPARE(codigo->text(), QStringLiteral("000045"));
        codigo->clear();
        // Inserting 4a leaves the box empty: the whole insertion is refused, not only the letter.
        codigo->insert("4a");
        QVERIFY(codigo->text().isEmpty());

        // Area code and phone must be numbers when they lose the focus.
        auto *ddd = controle<QLineEdit>(&janela, "txtDDD");
        ddd->setText("1,");
        amb.msg->limpa();
        QApplication::sendEvent(ddd, &sai);
        // A comma in the DDD is refused when leaving the box, with an information message.
        QCOMPARE(amb.msg->textos(), QStringList{"Campo aceita somente NÚMEROS."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        // After the message, the focus goes back to the DDD box.
        QCOMPARE(janela.focusWidget(), ddd);

        // Internet empties and locks the program path; Convencional opens it again.
        auto *van = controle<QLineEdit>(&janela, "txtVAN");
        van->setText("C:\\TX.EXE");
        controle<QRadioButton>(&janela, "optInternet")->setChecked(true);
        QVERIFY(van->text().isEmpty());
        QVERIFY(!van->isEnabled());
        // Convencional only unlocks the path; the text emptied by Internet is not restored, so the
        // path is typed again below.
        controle<QRadioButton>(&janela, "optConvencional")->setChecked(true);
        QVERIFY(van->isEnabled());

        // Física / Jurídica show their own box.
        controle<QRadioButton>(&janela, "optPJuridica")->setChecked(true);
        QVERIFY(controle<QLineEdit>(&janela, "mskCNPJ")->isVisibleTo(&janela));
        QVERIFY(!controle<QLineEdit>(&janela, "mskCPF")->isVisibleTo(&janela));

        // Cancelling the program dialog keeps the path.
        van->setText("C:\\TX.EXE");
        // The file-dialog fake returns an empty string as a cancel. The second answer replaces the
        // path as given, forward slashes included.
        amb.arquivos->respostas.enqueue(QString());
        janela.PesquisaVan();
        QCOMPARE(van->text(), QStringLiteral("C:\\TX.EXE"));
        amb.arquivos->respostas.enqueue("C:/PROG/ENVIA.BAT");
        janela.PesquisaVan();
        QCOMPARE(van->text(), QStringLiteral("C:/PROG/ENVIA.BAT"));
        // The filter is passed as description|pattern pairs, for executables and batch files.
        QCOMPARE(amb.arquivos->abertos.last().filtro,
                 QStringLiteral("Arquivos executáveis (*.exe)|*.exe|Arquivos lote (*.bat)|*.bat"));
    }

    void teclas()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela;
        // The queued Sim opens a new entry. The message log is then cleared, so only key notices
        // are left to check.
        amb.msg->respostas.enqueue(true);
        janela.NovoLimpar();
        amb.msg->limpa();
        auto *codigo = controle<QLineEdit>(&janela, "txtCodCedente");
        // keyClicks sends 4 and then a: the digit enters and the letter raises the notice, so
        // adding 5 gives 45.
        QTest::keyClicks(codigo, "4a");
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Campo aceita apenas NUMÉRICO."));
        QTest::keyClicks(codigo, "5");
        QCOMPARE(codigo->text(), QStringLiteral("45"));
        // A quote gets its own notice, worded unlike the letter's.
        QTest::keyClick(codigo, '\'');
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
        EscondeAvisoDeTecla();
        auto *nome = controle<QLineEdit>(&janela, "txtNomeRS");
        // The accented É is refused, leaving JOS.
        QTest::keyClicks(nome, "JOSÉ");
        QCOMPARE(nome->text(), QStringLiteral("JOS"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        EscondeAvisoDeTecla();
        auto *ddd = controle<QLineEdit>(&janela, "txtDDD");
        // In the DDD the x is dropped and 1 remains.
        QTest::keyClicks(ddd, "1x");
        QCOMPARE(ddd->text(), QStringLiteral("1"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        auto *pv = controle<QLineEdit>(&janela, "mskCodPV");
        // The PV mask gives yet another notice for a letter.
        QTest::keyClick(pv, 'x');
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        QVERIFY(amb.msg->mostradas.isEmpty()); // notices under the boxes, no message box
    }

    void naoParaOCentralizador()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela; // no centralizer yet: Sim
        // The centralizer is stored after the window opened, so the window still offers and checks
        // Sim.
        insere("000009", true);
        controle<QLineEdit>(&janela, "txtCodCedente")->setText("000009");
        // The question comes because the typed code matches a stored centralizer. Answering no
        // puts Sim back and keeps the path open, with Sim as the default button.
        amb.msg->respostas.enqueue(false);
        controle<QRadioButton>(&janela, "optNao")->setChecked(true);
        QCOMPARE(amb.msg->textos(),
                 QStringList{"O cedente já está cadastrado como centralizador.\rConfirma alteração para NÃO ?"});
        QVERIFY(controle<QRadioButton>(&janela, "optSim")->isChecked());
        QVERIFY(controle<QLineEdit>(&janela, "txtVAN")->isEnabled());
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Pergunta);
        QCOMPARE(amb.msg->mostradas.first().padrao, BotaoPadrao::Sim);
        // Asked only for a stored centralizer; Yes lets the option go to "Não".
        QVERIFY(cedentes::ConfirmaNaoCentralizador(QStringLiteral("000010"), {}).foiFeito());
        QCOMPARE(cedentes::ConfirmaNaoCentralizador(QStringLiteral("000009"), {}).perguntas().size(), 1);
        amb.msg->limpa();
        amb.msg->respostas.enqueue(true);
        // Sim lets Não stay checked and locks the path, after a single question.
        controle<QRadioButton>(&janela, "optNao")->setChecked(true);
        QCOMPARE(amb.msg->textos().size(), 1);
        QVERIFY(controle<QRadioButton>(&janela, "optNao")->isChecked());
        QVERIFY(!controle<QLineEdit>(&janela, "txtVAN")->isEnabled());
    }

    // A refusal in the window: its icon and message, the refused box emptied
    // when the rule empties it, and the focus there.
    void recusaNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela;
        amb.msg->respostas.enqueue(true);
        janela.NovoLimpar();
        digita(janela, "000045", "PADARIA CENTRAL", "RUA A 1");
        controle<QLineEdit>(&janela, "txtNomeFan")->setText("PADARIA");
        controle<QLineEdit>(&janela, "txtVAN")->setText("C:\\TX.EXE");
        auto *ddd = controle<QLineEdit>(&janela, "txtDDD");
        auto *telefone = controle<QLineEdit>(&janela, "txtTelefone");
        // The DDD has one digit and the phone has a dash, so rule 17 wins: the DDD keeps its text
        // and takes the focus. Once the DDD is fixed, rule 21 empties the phone and focuses it.
        ddd->setText("1");
        telefone->setText("33-44");
        amb.msg->limpa();
        QVERIFY(!janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"O campo DDD deve ter obrigatóriamente dois digítos!"});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QCOMPARE(janela.focusWidget(), static_cast<QWidget *>(ddd));
        QCOMPARE(ddd->text(), QStringLiteral("1"));
        ddd->setText("11");
        amb.msg->limpa();
        QVERIFY(!janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"Campo telefone aceita apenas NÚMEROS."});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(janela.focusWidget(), static_cast<QWidget *>(telefone));
        QVERIFY(telefone->text().isEmpty());
        QCOMPARE(ddd->text(), QStringLiteral("11"));
        // Neither refusal wrote a row.
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 0);
    }

    void gravarPelaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        cedentes::ui::frmCadCedente janela;
        amb.msg->respostas.enqueue(true);
        janela.NovoLimpar();
        digita(janela, "000045", "PADARIA CENTRAL", "RUA A 1");
        amb.msg->limpa();

        // First cedente: Sim and Convencional, so the program path is required.
        QVERIFY(!janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"O campo VAN deve ser preenchido!"});
        // The e-mail box already holds one blank, because rule 16 lies past the CEP checks.
        QCOMPARE(controle<QLineEdit>(&janela, "txtEmail")->text(), QStringLiteral(" "));
        controle<QLineEdit>(&janela, "txtVAN")->setText("C:\\TX.EXE");
        amb.msg->limpa();
        // The save writes activity 01 with the code, then clears the window and locks its boxes.
        QVERIFY(janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"Gravação efetuada com sucesso!"});
        QCOMPARE(linha("000045").value("bcedeCentralizador").toInt(), 1);
        const auto ativ = dados::registro(dados::principal(), "SELECT NUATIVIDADE, OBATIVIDADE FROM tbatividades");
        QCOMPARE(ativ->value(0).toString(), QStringLiteral("01"));
        QCOMPARE(ativ->value(1).toString(), QStringLiteral("000045"));
        // Cleared and locked; a centralizer now exists, so new cedentes get Não.
        QVERIFY(controle<QLineEdit>(&janela, "txtCodCedente")->text().isEmpty());
        QVERIFY(!controle<QLineEdit>(&janela, "txtCodCedente")->isEnabled());
        QVERIFY(controle<QRadioButton>(&janela, "optNao")->isChecked());
        QVERIFY(!controle<QRadioButton>(&janela, "optSim")->isEnabled());

        // A second centralizer is refused and the window shows Não.
        amb.msg->respostas.enqueue(true);
        janela.NovoLimpar();
        // Sim is set on the locked option. The refusal sets the window back to Não, and the next
        // Gravar saves a common cedente, dropping the typed path to two blanks.
        controle<QRadioButton>(&janela, "optSim")->setChecked(true);
        digita(janela, "000046", "FILIAL", "RUA B 2");
        controle<QLineEdit>(&janela, "txtVAN")->setText("C:\\TX.EXE");
        amb.msg->limpa();
        QVERIFY(!janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"Já existe um cedente cadastrado com centralizador!"});
        QVERIFY(controle<QRadioButton>(&janela, "optNao")->isChecked());
        amb.msg->limpa();
        QVERIFY(janela.Gravar());
        QCOMPARE(linha("000046").value("bcedeCentralizador").toInt(), 0);
        QCOMPARE(linha("000046").value("scedeApliVan").toString(), QStringLiteral("  "));
    }

    // A save or deletion that was committed stays reported as done when the
    // activity log cannot take its row: a warning says what was kept.
    void atividadeNaoGravada()
    {
        Ambiente amb;
        amb.abreBases();
        // Without tbatividades, the log write fails after the cedente was committed, and the
        // warning quotes the database's error text.
        dados::exec(dados::principal(), "DROP TABLE tbatividades");
        const QString semLog = QStringLiteral(" Não repita a operação.\rO registro de atividades ficou sem a linha "
                                              "desta operação: o banco de usuários (bdprincipal.mdb) não pôde ser "
                                              "gravado (no such table: tbatividades).");
        cedentes::ui::frmCadCedente janela;
        amb.msg->respostas.enqueue(true);
        janela.NovoLimpar();
        digita(janela, "000045", "PADARIA CENTRAL", "RUA A 1");
        controle<QLineEdit>(&janela, "txtVAN")->setText("C:\\TX.EXE");
        amb.msg->limpa();
        QVERIFY(janela.Gravar());
        // Success is reported first, then the warning with the exclamation icon; the row exists
        // and the window is cleared.
        QCOMPARE(amb.msg->textos(), (QStringList{"Gravação efetuada com sucesso!", "O cedente foi gravado." + semLog}));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 1);
        QVERIFY(controle<QLineEdit>(&janela, "txtCodCedente")->text().isEmpty());

        // The saved cedente is loaded back so that Excluir has a code to delete.
        janela.preenchecampos(cedente("000045"));
        amb.msg->limpa();
        amb.msg->respostas.enqueue(true);
        // A deletion with the same failure removes the row and warns the same way.
        janela.Excluir();
        QCOMPARE(amb.msg->textos(),
                 (QStringList{"Confirma a exclusão do cedente 000045?", "O cedente foi excluído." + semLog}));
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 0);
        QVERIFY(controle<QLineEdit>(&janela, "txtCodCedente")->text().isEmpty());
    }

    void parametros()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = insere("000045", false);
        cedentes::ui::frmCadCedente janela;
        // Called directly on an empty window, it reports the missing cedente and opens no window.
        janela.Parametros();
        QCOMPARE(amb.msg->textos(), QStringList{"Não existe cedente cadastrado para este código!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());

        janela.LimpaCampos();
        janela.preenchecampos(cedente("000045"));
        // HabilitaParametros unlocks the button once a cedente is shown, and the parameters window
        // gets the sequence of the shown cedente.
        janela.HabilitaParametros();
        QVERIFY(controle<QPushButton>(&janela, "cmdParametros")->isEnabled());
        janela.Parametros();
        auto *par = FilhaAberta<cedentes::ui::frmCadParCedente>();
        QVERIFY(par);
        QCOMPARE(par->lcedeSeqCedente(), seq);
        // Not the working cedente.
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
        QVERIFY(!sistema::sessao().cedente().cedente());
        delete par;

        // A number that the working cedente cannot hold ends in the error box.
        dados::exec(dados::base(), "UPDATE tabCedente SET lcedeSeqCedente = 300");
        amb.msg->limpa();
        janela.Parametros();
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Critico);
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("Código:6-")));
        QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
    }

    void escolhaPeloSeletor()
    {
        Ambiente amb;
        amb.abreBases();
        insere("000009", true);
        insere("000045", false);
        // Filha opens the register as a child window. PesquisaCedente opens the selector and
        // already unlocks the parameters button.
        auto *janela = Filha<cedentes::ui::frmCadCedente>();
        janela->PesquisaCedente();
        QVERIFY(controle<QPushButton>(janela, "cmdParametros")->isEnabled());
        auto *seletor = FilhaAberta<cedentes::ui::frmSelCedente>();
        QVERIFY(seletor);
        // The combo entry is found by its leading code.
        controle<QComboBox>(seletor, "cmbCedentes")
            ->setCurrentIndex(controle<QComboBox>(seletor, "cmbCedentes")->findText("000045", Qt::MatchStartsWith));
        // Acessar fills the register with the picked cedente, both code and name.
        seletor->Acessar();
        QCOMPARE(controle<QLineEdit>(janela, "txtCodCedente")->text(), QStringLiteral("000045"));
        QCOMPARE(controle<QLineEdit>(janela, "txtNomeRS")->text(), QStringLiteral("EMPRESA 000045"));
        // The pick does not make it the working cedente.
        QVERIFY(!sistema::sessao().cedente().cedente());
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
        QVERIFY(amb.msg->mostradas.isEmpty());
        // The child window is deleted by hand.
        delete janela;
    }

    void excluirPelaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        // The stored cedente is the centralizer, so deleting it frees the Sim option.
        insere("000045", true);
        cedentes::ui::frmCadCedente janela;
        janela.LimpaCampos();
        janela.preenchecampos(cedente("000045"));
        amb.msg->respostas.enqueue(true);
        janela.Excluir();
        QCOMPARE(conta("SELECT count(*) FROM tabCedente"), 0);
        // Cleared, and with the centralizer gone Sim is offered again.
        QVERIFY(controle<QLineEdit>(&janela, "txtCodCedente")->text().isEmpty());
        QVERIFY(controle<QRadioButton>(&janela, "optSim")->isChecked());
        QVERIFY(controle<QRadioButton>(&janela, "optSim")->isEnabled());
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include follows because
// TstCadCedente is declared in this file.
QTEST_MAIN(TstCadCedente)
#include "tst_cadcedente.moc"
