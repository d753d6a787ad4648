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

struct CasoEdicao {
    const char *nome;
    Edicao edicao;
    bool idCadastrado;
    int regra; // 0: passes
    Campo campo;
};

Edicao Nova(const QString &id, const QString &senha) { return {true, id, senha, true, false, QString()}; }
Edicao Alteracao(const QString &id, const QString &senha, const QString &inicial)
{
    return {false, id, senha, false, false, inicial};
}

const std::vector<CasoEdicao> &CasosEdicao()
{
    static const std::vector<CasoEdicao> casos{
        {"novo", Nova("JOANA", "1234"), false, 0, Campo::Nenhum},
        {"controle antes do tamanho", Nova("a\tb", ""), false, kRegraControle, Campo::Id},
        {"senha com controle", Nova("JOANA", "12\t34"), false, kRegraControle, Campo::Senha},
        {"id de 4 entre brancos", Nova("  abcd  ", "1234"), false, 2, Campo::Id},
        {"senha de 3 entre brancos", Nova("JOANA", " 123 "), false, 3, Campo::Senha},
        {"id de outro", Nova("carla", "1234"), true, 4, Campo::Id},
        // an alteration never judges the password box
        {"alteração sem senha", Alteracao("CARLOTA", "", "CARLA"), false, 0, Campo::Nenhum},
        {"alteração, senha com controle", Alteracao("CARLOTA", "a\tb", "CARLA"), false, 0, Campo::Nenhum},
        {"id inicial redigitado", Alteracao("CARLA", "", "CARLA"), true, 0, Campo::Nenhum},
        {"id inicial em outras maiúsculas", Alteracao("carla", "", "CARLA"), true, 4, Campo::Id},
    };
    return casos;
}

struct CasoSenha {
    const char *nome;
    SenhaDigitada senha;
    bool atualConfere;
    int regra;
    Campo campo;
    Icone icone;
};

const std::vector<CasoSenha> &CasosSenha()
{
    const Icone exc = Icone::Exclamacao, inf = Icone::Informacao;
    static const std::vector<CasoSenha> casos{
        {"aceita", {"velha", "nova1", "nova1"}, true, 0, Campo::Nenhum, inf},
        {"sem atual", {"", "nova1", "nova1"}, true, 1, Campo::SenhaAtual, exc},
        {"sem nova", {"velha", "", "nova1"}, true, 2, Campo::NovaSenha, exc},
        {"sem confirmação", {"velha", "nova1", ""}, true, 3, Campo::Confirmacao, exc},
        {"nova com controle", {"velha", "a\tb", "a\tb"}, false, 4, Campo::NovaSenha, exc},
        // the pair is judged (and emptied) before the current password
        {"nova curta, atual errada", {"errada", "abc", "abc"}, false, 5, Campo::NovasSenhas, inf},
        {"atual errada", {"errada", "nova1", "nova2"}, false, 6, Campo::SenhaAtual, inf},
        {"diferentes", {"velha", "nova1", "nova2"}, true, 7, Campo::NovasSenhas, inf},
    };
    return casos;
}

} // namespace

class TstRegrasUsuario : public QObject {
    Q_OBJECT
private slots:
    void edicao_data() { LinhasDosCasos(CasosEdicao()); }
    void edicao()
    {
        QFETCH(int, i);
        const CasoEdicao &c = CasosEdicao()[size_t(i)];
        const Veredito<Campo> v = RegrasEdicao(c.edicao, {c.idCadastrado});
        QVERIFY(!v.pergunta);
        QCOMPARE(v.recusa ? v.recusa->regra : 0, c.regra);
        QCOMPARE(v.recusa ? v.recusa->campo : Campo::Nenhum, c.campo);
        if (v.recusa)
            QCOMPARE(v.recusa->icone, Icone::Informacao);
    }

    void senha_data() { LinhasDosCasos(CasosSenha()); }
    void senha()
    {
        QFETCH(int, i);
        const CasoSenha &c = CasosSenha()[size_t(i)];
        const Veredito<Campo> v = RegrasSenha(c.senha, {c.atualConfere});
        QVERIFY(!v.pergunta);
        QCOMPARE(v.recusa ? v.recusa->regra : 0, c.regra);
        QCOMPARE(v.recusa ? v.recusa->campo : Campo::Nenhum, c.campo);
        if (v.recusa)
            QCOMPARE(v.recusa->icone, c.icone);
    }

    // Deleting asks once; No refuses with nothing to show; oneself is refused
    // whatever the capitals, and no entry refuses silently.
    void exclusao()
    {
        Respostas respostas;
        Veredito<Campo> v = RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), respostas);
        QVERIFY(v.pergunta && !v.recusa);
        QCOMPARE(v.pergunta->texto, QStringLiteral("Confirma exclusão do usuário informado?"));
        Respostas nao = respostas;
        nao.responde(*v.pergunta, false);
        respostas.responde(*v.pergunta, true);
        QVERIFY(RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), respostas).segue());
        v = RegrasExclusao(QStringLiteral("PEDRO"), QStringLiteral("ADMIN"), nao);
        QVERIFY(v.recusa && v.recusa->mensagem.isEmpty());

        v = RegrasExclusao(QStringLiteral("admin"), QStringLiteral("ADMIN"), respostas);
        QCOMPARE(v.recusa->mensagem, QStringLiteral("Não é permitido a auto exclusão de usuário."));
        v = RegrasExclusao(QStringLiteral("  "), QStringLiteral("ADMIN"), respostas);
        QVERIFY(v.recusa && v.recusa->mensagem.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRegrasUsuario)
#include "tst_regrasusuario.moc"
