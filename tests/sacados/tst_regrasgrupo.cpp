// The group register's checks, without window or database: each case changes
// one box of a valid group and expects the first check that refuses, its
// number, message and the field the focus goes to.
#include "sacados/CadGrupo.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::sacados;

namespace {

struct Caso {
    const char *nome;
    QString codigo;
    QString descricao;
    int regra;
    QString mensagem;
    CampoGrupo campo;
};

const QList<Caso> &casos()
{
    static const QList<Caso> c = {
        {"código colado", QStringLiteral("G\t1"), QStringLiteral("CLIENTES"), kRegraControleGrupo,
         QStringLiteral("O campo Código contém um caractere de controle (tabulação), que não pode ser gravado. "
                        "Apague-o e grave novamente."),
         CampoGrupo::Codigo},
        {"descrição colada", QStringLiteral("G1"),
         QStringLiteral("CLI\x01"
                        "ENTES"),
         kRegraControleGrupo,
         QStringLiteral("O campo Descrição contém um caractere de controle (código 1), que não pode ser gravado. "
                        "Apague-o e grave novamente."),
         CampoGrupo::Descricao},
        {"sem código", QStringLiteral("   "), QStringLiteral("CLIENTES"), 1,
         QStringLiteral("O campo código do grupo deve ser preenchido!"), CampoGrupo::Codigo},
        {"sem nada", QString(), QString(), 1, QStringLiteral("O campo código do grupo deve ser preenchido!"),
         CampoGrupo::Codigo},
        {"sem descrição", QStringLiteral("G1"), QStringLiteral(" "), 2,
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
        QFETCH(int, i);
        const Caso &c = casos()[i];
        const Veredito<CampoGrupo> v = RegrasGrupo(c.codigo, c.descricao);
        QVERIFY(v.recusa);
        QVERIFY(!v.pergunta);
        QCOMPARE(v.recusa->regra, c.regra);
        QCOMPARE(v.recusa->mensagem, c.mensagem);
        QCOMPARE(v.recusa->campo, c.campo);
        QCOMPARE(v.recusa->icone, Icone::Informacao);
    }

    void aceita()
    {
        QVERIFY(RegrasGrupo(QStringLiteral(" G1 "), QStringLiteral("CLIENTES VIP")).segue());
        const sacados::GrupoSacado g = ParaGravarGrupo(QStringLiteral(" G1 "), QStringLiteral("CLIENTES VIP"));
        QCOMPARE(g.codigo, QStringLiteral("G1"));
        QCOMPARE(g.nome, QStringLiteral("CLIENTES VIP"));
    }
};

QTEST_GUILESS_MAIN(TstRegrasGrupo)
#include "tst_regrasgrupo.moc"
