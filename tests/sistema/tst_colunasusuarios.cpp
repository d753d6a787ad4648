// The declared columns of the user table (TBUSUARIOS of the principal
// database): the same as the schema's, and every column a save writes read
// back as stored and as a user.
#include "comum/Senhas.h"
#include "dados/Base.h"
#include "sistema/RepositorioUsuarios.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// The stored row of that id: IDUSUARIO|ICUSUADM|ICUSUBLOQ, and its password's hash.
std::pair<QStringList, QString> guardado(const QString &id)
{
    const QStringList linhas = linhasComoTexto(
        dados::principal(),
        QStringLiteral("SELECT IDUSUARIO, ICUSUADM, ICUSUBLOQ FROM TBUSUARIOS WHERE IDUSUARIO = '%1'").arg(id));
    return {linhas,
            dados::texto(dados::escalar(dados::principal(),
                                        QStringLiteral("SELECT COACESSO FROM TBUSUARIOS WHERE IDUSUARIO = ?"), {id}))};
}
} // namespace

class TstColunasUsuarios : public QObject {
    Q_OBJECT
private slots:
    void declaradasComoNoEsquema()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QCOMPARE(colunasDeclaradas(sistema::ColunasUsuario()),
                 colunasDaTabela(dados::principal(), QStringLiteral("TBUSUARIOS")));
        QCOMPARE(sistema::ColunasUsuario().nomes().size(), 4); // every column checked below
    }

    // Included, altered, its password changed: each save read back as stored and as a user.
    void gravadoELido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        sistema::InsereUsuario(QStringLiteral("ana"), QStringLiteral("Segredo1"), true, false);
        auto [linha, acesso] = guardado(QStringLiteral("ANA"));
        QCOMPARE(linha, QStringList{QStringLiteral("ANA|1|0")});
        QVERIFY(acesso != QLatin1String("Segredo1"));
        QVERIFY(ConfereSenha(QStringLiteral("Segredo1"), acesso));
        auto u = sistema::LeUsuario(QStringLiteral("Ana"));
        QVERIFY(u);
        QCOMPARE(u->id, QStringLiteral("ANA"));
        QCOMPARE(u->administrador, true);
        QCOMPARE(u->bloqueado, false);
        QVERIFY(sistema::Autentica(QStringLiteral("ana"), QStringLiteral("Segredo1")));
        QVERIFY(!sistema::Autentica(QStringLiteral("ana"), QStringLiteral("Segredo2")));

        QVERIFY(sistema::Altera(QStringLiteral("ana"), QStringLiteral("bia"), false, true));
        std::tie(linha, acesso) = guardado(QStringLiteral("BIA"));
        QCOMPARE(linha, QStringList{QStringLiteral("BIA|0|1")});
        QVERIFY(ConfereSenha(QStringLiteral("Segredo1"), acesso)); // the password stays
        u = sistema::LeUsuario(QStringLiteral("BIA"));
        QVERIFY(u);
        QCOMPARE(u->administrador, false);
        QCOMPARE(u->bloqueado, true);
        QVERIFY(!sistema::LeUsuario(QStringLiteral("ANA")));

        sistema::TrocaSenha(QStringLiteral("BIA"), QStringLiteral("Outra2"));
        std::tie(linha, acesso) = guardado(QStringLiteral("BIA"));
        QCOMPARE(linha, QStringList{QStringLiteral("BIA|0|1")});
        QVERIFY(ConfereSenha(QStringLiteral("Outra2"), acesso));
        QVERIFY(!sistema::Autentica(QStringLiteral("BIA"), QStringLiteral("Segredo1")));
        QVERIFY(sistema::Autentica(QStringLiteral("BIA"), QStringLiteral("Outra2")));
    }
};

QTEST_GUILESS_MAIN(TstColunasUsuarios)
#include "tst_colunasusuarios.moc"
