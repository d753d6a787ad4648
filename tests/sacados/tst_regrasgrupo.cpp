// The group register's checks, without window or database: each case changes
// one box of a valid group and expects the first check that refuses, its
// number, message and the field the focus goes to.
#include "sacados/CadGrupo.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::sacados;

namespace {

// A group as the register's boxes hold it.
struct FichaGrupo {
    // Defaults are a group that passes every check; each case starts from a copy and changes one
    // box.
    QString codigo = QStringLiteral("G1");
    QString descricao = QStringLiteral("CLIENTES");
};

// One refusal case: muda edits the valid group, regra and mensagem are the expected rule number
// and exact text, campo is where focus should go; no case here overrides icone.
struct Caso {
    const char *nome;
    std::function<void(FichaGrupo &)> muda;
    int regra;
    QString mensagem;
    CampoGrupo campo;
    Icone icone = Icone::Informacao;
};

// Built once as a function-local static, so recusas_data and recusas walk the same list in the
// same order.
const QList<Caso> &casos()
{
    using F = FichaGrupo;
    static const QList<Caso> c = {
        {"código colado", [](F &f) { f.codigo = QStringLiteral("G\t1"); }, kRegraControleGrupo,
         QStringLiteral("O campo Código contém um caractere de controle (tabulação), que não pode ser gravado. "
                        "Apague-o e grave novamente."),
         CampoGrupo::Codigo},
        {"descrição colada",
         [](F &f) {
             // The literal is split so the hex escape ends at \x01; written as one literal, the
             // following E would be read as a further hex digit.
             f.descricao = QStringLiteral("CLI\x01"
                                          "ENTES");
         },
         kRegraControleGrupo,
         QStringLiteral("O campo Descrição contém um caractere de controle (código 1), que não pode ser gravado. "
                        "Apague-o e grave novamente."),
         CampoGrupo::Descricao},
        {"sem código", [](F &f) { f.codigo = QStringLiteral("   "); }, 1,
         QStringLiteral("O campo código do grupo deve ser preenchido!"), CampoGrupo::Codigo},
        {"sem nada",
         [](F &f) {
             // With both boxes empty the code rule still wins, so the code is checked before the
             // description.
             f = {QString(), QString()};
         },
         1, QStringLiteral("O campo código do grupo deve ser preenchido!"), CampoGrupo::Codigo},
        {"sem descrição", [](F &f) { f.descricao = QStringLiteral(" "); }, 2,
         QStringLiteral("O campo descrição deve ser preenchido!"), CampoGrupo::Descricao},
    };
    return c;
}

} // namespace

class TstRegrasGrupo : public QObject {
    Q_OBJECT
private slots:
    void recusas_data() { teste::LinhasDosCasos(casos()); }
    void recusas()
    {
        // A default FichaGrupo is the valid base each case's muda edits before RegrasGrupo runs.
        teste::ConfereCasoDeRecusa(casos(), FichaGrupo(),
                                   [](const FichaGrupo &f) { return RegrasGrupo(f.codigo, f.descricao); });
    }

    void aceita()
    {
        // Blanks around the code do not refuse it; ParaGravarGrupo trims them (" G1 " becomes
        // "G1") and keeps the inner space of the description, which is stored as nome.
        QVERIFY(RegrasGrupo(QStringLiteral(" G1 "), QStringLiteral("CLIENTES VIP")).segue());
        const sacados::GrupoSacado g = ParaGravarGrupo(QStringLiteral(" G1 "), QStringLiteral("CLIENTES VIP"));
        QCOMPARE(g.codigo, QStringLiteral("G1"));
        QCOMPARE(g.nome, QStringLiteral("CLIENTES VIP"));
    }
};

QTEST_GUILESS_MAIN(TstRegrasGrupo)
#include "tst_regrasgrupo.moc"
