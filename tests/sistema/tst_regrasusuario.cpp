// The users window's rules on typed values and given facts, without a base:
// their order, the rule that refuses and the box it names.
#include "sistema/CadUsuario.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::sistema;
using namespace praxo::teste;

namespace {

// The refusal of a control character in a box, as the clerk reads it.
QString comControle(const char *campo)
{
    // The %1 takes the box's label as the clerk sees it, so comControle("Senha") names the Senha
    // box in the refusal.
    return QStringLiteral("O campo %1 contém um caractere de controle (tabulação), que não pode ser gravado. "
                          "Apague-o e grave novamente.")
        .arg(QString::fromUtf8(campo));
}

// One row of the edit table: regra is the number of the rule expected to refuse, counted in the
// order the rules are judged (1 control character, 2 id length, 3 password length, 4 id already
// registered), and campo is the box that refusal names.
struct CasoEdicao {
    const char *nome;
    Edicao edicao;
    bool idCadastrado;
    int regra; // 0: passes
    QString mensagem;
    Campo campo;
    // No edit row sets the icon, so every edit refusal is expected with the information icon.
    Icone icone = Icone::Informacao;

    // Copies the row's edit and its one fact into the pair it is given, leaving any other facts as
    // they are.
    void muda(Edicao &e, FatosEdicao &f) const
    {
        e = edicao;
        f.idCadastrado = idCadastrado;
    }
};

// A new user carries an empty initial id; an alteration carries the id the record had, which the
// id-exists rule compares against: "CARLA" retyped passes, but "carla" is refused, so that
// comparison keeps capitals.
Edicao Nova(const QString &id, const QString &senha) { return {true, id, senha, true, false, QString()}; }
Edicao Alteracao(const QString &id, const QString &senha, const QString &inicial)
{
    return {false, id, senha, false, false, inicial};
}

const std::vector<CasoEdicao> &CasosEdicao()
{
    const QString curto = QStringLiteral("O nome do usuário deve ter entre 5 e 10 caracteres.");
    const QString senhaCurta = QStringLiteral("A senha do usuário deve ter entre 4 e 8 caracteres.");
    const QString existe = QStringLiteral("O nome do usuário já existe.");
    // Built once, on the first call, so the indexes the data functions hand out stay valid for
    // every later call; the three local messages are read only then.
    static const std::vector<CasoEdicao> casos{
        {"novo", Nova("JOANA", "1234"), false, 0, {}, Campo::Nenhum},
        {"controle antes do tamanho", Nova("a\tb", ""), false, 1, comControle("Identificação"), Campo::Id},
        {"senha com controle", Nova("JOANA", "12\t34"), false, 1, comControle("Senha"), Campo::Senha},
        {"id de 4 entre brancos", Nova("  abcd  ", "1234"), false, 2, curto, Campo::Id},
        {"senha de 3 entre brancos", Nova("JOANA", " 123 "), false, 3, senhaCurta, Campo::Senha},
        {"id de outro", Nova("carla", "1234"), true, 4, existe, Campo::Id},
        // an alteration never judges the password box
        {"alteração sem senha", Alteracao("CARLOTA", "", "CARLA"), false, 0, {}, Campo::Nenhum},
        {"alteração, senha com controle", Alteracao("CARLOTA", "a\tb", "CARLA"), false, 0, {}, Campo::Nenhum},
        {"id inicial redigitado", Alteracao("CARLA", "", "CARLA"), true, 0, {}, Campo::Nenhum},
        {"id inicial em outras maiúsculas", Alteracao("carla", "", "CARLA"), true, 4, existe, Campo::Id},
    };
    return casos;
}

// Same shape as the edit row, with the icon given per row: Exclamacao for the four rules on empty
// or control characters, Informacao for rules 5 to 7.
struct CasoSenha {
    const char *nome;
    SenhaDigitada senha;
    bool atualConfere;
    int regra; // 0: passes
    QString mensagem;
    Campo campo;
    Icone icone;

    // Copies the row's typed passwords and whether the current one matches into the pair it is
    // given.
    void muda(SenhaDigitada &s, FatosSenha &f) const
    {
        s = senha;
        f.atualConfere = atualConfere;
    }
};

const std::vector<CasoSenha> &CasosSenha()
{
    const Icone exc = Icone::Exclamacao, inf = Icone::Informacao;
    static const std::vector<CasoSenha> casos{
        {"aceita", {"velha", "nova1", "nova1"}, true, 0, {}, Campo::Nenhum, inf},
        {"sem atual", {"", "nova1", "nova1"}, true, 1, "Digite a sua senha atual.", Campo::SenhaAtual, exc},
        {"sem nova", {"velha", "", "nova1"}, true, 2, "Digite a nova senha.", Campo::NovaSenha, exc},
        {"sem confirmação", {"velha", "nova1", ""}, true, 3, "Redigite a nova senha.", Campo::Confirmacao, exc},
        {"nova com controle",
         {"velha", "a\tb", "a\tb"},
         false,
         4,
         comControle("Digite a nova senha"),
         Campo::NovaSenha,
         exc},
        // the pair is judged (and emptied) before the current password
        {"nova curta, atual errada",
         {"errada", "abc", "abc"},
         false,
         5,
         "A nova senha deve ter entre 4 e 8 caracteres.",
         Campo::NovasSenhas,
         inf},
        {"atual errada", {"errada", "nova1", "nova2"}, false, 6, "A senha atual não confere.", Campo::SenhaAtual, inf},
        {"diferentes",
         {"velha", "nova1", "nova2"},
         true,
         7,
         "A nova senha e sua confirmação são diferentes.",
         Campo::NovasSenhas,
         inf},
    };
    return casos;
}

// Every row goes to exactly one of the two test functions: regra 0 to the accepting one, any other
// number to the refusing one.
bool passa(const auto &c) { return c.regra == 0; }
bool recusa(const auto &c) { return c.regra != 0; }

} // namespace

class TstRegrasUsuario : public QObject {
    Q_OBJECT
private slots:
    void edicaoAceita_data() { LinhasDosCasos(CasosEdicao(), passa<CasoEdicao>); }
    void edicaoAceita()
    {
        QFETCH(int, i);
        // `i` is the row's index in the same table its _data function read, so both must call the
        // same table function.
        const CasoEdicao &c = CasosEdicao()[size_t(i)];
        // The facts hold only idCadastrado here, so the braces build them straight from the row.
        QVERIFY(RegrasEdicao(c.edicao, {c.idCadastrado}).segue());
    }
    void edicaoRecusada_data() { LinhasDosCasos(CasosEdicao(), recusa<CasoEdicao>); }
    void edicaoRecusada() { ConfereCasoDeRecusa(CasosEdicao(), Edicao{}, FatosEdicao{}, RegrasEdicao); }

    void senhaAceita_data() { LinhasDosCasos(CasosSenha(), passa<CasoSenha>); }
    void senhaAceita()
    {
        QFETCH(int, i);
        const CasoSenha &c = CasosSenha()[size_t(i)];
        QVERIFY(RegrasSenha(c.senha, {c.atualConfere}).segue());
    }
    void senhaRecusada_data() { LinhasDosCasos(CasosSenha(), recusa<CasoSenha>); }
    void senhaRecusada() { ConfereCasoDeRecusa(CasosSenha(), SenhaDigitada{}, FatosSenha{}, RegrasSenha); }

    // Deleting asks once; No refuses with nothing to show; oneself is refused
    // whatever the capitals, and no entry refuses silently.
    void exclusao()
    {
        Respostas respostas;
        Veredito<Campo> v = RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), respostas);
        QVERIFY(v.pergunta && !v.recusa);
        QCOMPARE(v.pergunta->texto, QStringLiteral("Confirma exclusão do usuário informado?"));
        // Copied before either answer is given, so `nao` can take No while `respostas` takes Yes
        // to the same question.
        Respostas nao = respostas;
        nao.responde(*v.pergunta, false);
        respostas.responde(*v.pergunta, true);
        QVERIFY(RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), respostas).segue());
        v = RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), nao);
        // No refuses with an empty message: nothing is shown to the clerk.
        QVERIFY(v.recusa && v.recusa->mensagem.isEmpty());

        // "admin" against the clerk "ADMIN" is still oneself, and it is refused even though
        // `respostas` already holds a Yes.
        v = RegrasExclusao(QStringLiteral("admin"), QStringLiteral("ADMIN"), respostas);
        QCOMPARE(v.recusa->mensagem, QStringLiteral("Não é permitido a auto exclusão de usuário."));
        // An id of blanks only is refused with an empty message, with no question and no box.
        v = RegrasExclusao(QStringLiteral("  "), QStringLiteral("ADMIN"), respostas);
        QVERIFY(v.recusa && v.recusa->mensagem.isEmpty());
    }
};

// The rules need no windows, so the tests run under QCoreApplication.
QTEST_GUILESS_MAIN(TstRegrasUsuario)
#include "tst_regrasusuario.moc"
