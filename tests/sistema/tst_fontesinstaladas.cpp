// Every window of the menus shows its controls whole (support/Inteiros.h:
// inside its frames, each text in its control, each masked box as wide as its
// mask) in each face the install script installs: a brand-new machine gives the
// windows one of them, whichever the desktop's choice.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Inteiros.h"
#include "support/Menus.h"
#include "support/TodasAsJanelas.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

void corta(QWidget *janela, QStringList &cortados)
{
    for (const QString &c : ControlesCortados(janela))
        cortados << janela->objectName() + QStringLiteral(": ") + c;
}

} // namespace

class TstFontesInstaladas : public QObject {
    Q_OBJECT
private slots:
    void janelasInteiras_data()
    {
        QTest::addColumn<QString>("face");
        for (const QString &face : kFacesInstaladas)
            QTest::newRow(qPrintable(face)) << face;
    }
    void janelasInteiras()
    {
        QFETCH(QString, face);
        const ComFace comFace(face);
        QVERIFY2(comFace.instalada(), qPrintable(face + QStringLiteral(" is not installed")));
        Ambiente amb;
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("filedelr.dll")); // the purge opens only with its clip
        app::mdiPraxoCliente principal;
        principal.resize(1200, 900);
        principal.show();
        CedenteCompleto();
        QStringList vistas;
        QStringList cortados;
        PercorreMenus(amb, principal, vistas, [&](QWidget *j) { corta(j, cortados); });
        app::frmAcesso acesso;
        acesso.setObjectName(QStringLiteral("frmAcesso"));
        acesso.show();
        vistas << acesso.objectName();
        corta(&acesso, cortados);
        for (const char *janela : {"frmAcesso", "frmCadCedente", "frmCadSacado", "frmCadTitulos", "frmImpBloq",
                                   "frmGeraRemessa", "frmTrataRetorno", "frmCopiaSeg", "frmSobre"})
            QVERIFY2(vistas.contains(QString::fromLatin1(janela)), janela);
        QCOMPARE(cortados, QStringList());
    }
};

QTEST_MAIN(TstFontesInstaladas)
#include "tst_fontesinstaladas.moc"
