// Every window of the menus shows its controls whole (support/Inteiros.h:
// inside its frames, each text in its control, each masked box as wide as its
// mask) in each face the install script installs: a brand-new machine gives the
// windows one of them, whichever the desktop's choice.
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "shell/RegrasMenu.h"
#include "shell/Sessao.h"
#include "shell/principal/frmAcesso.h"
#include "shell/principal/mdiPraxoCliente.h"
#include "support/Ambiente.h"
#include "support/Inteiros.h"
#include "support/Menus.h"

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

// A working cedente that is the centralizer, with parameters and a payer bank,
// chosen by an administrator: every menu entry is enabled.
void cedenteCompleto()
{
    if (!AtualizaBanco().erro.isEmpty())
        qFatal("schema upgrade failed");
    CedenteTeste c;
    c.centralizador = true;
    const long long seq = insereCedente(c);
    insereParametros(seq, QStringLiteral("100000000000000"), true);
    sessao().entra(QStringLiteral("ADMIN"), true);
    if (!sessao().cedente().carrega(seq))
        qFatal("no working cedente");
}

// The windows open now: the children of the MDI area and the windows of their own.
QList<QWidget *> janelasAbertas(mdiPraxoCliente &principal)
{
    QList<QWidget *> janelas;
    for (QMdiSubWindow *sub : principal.areaMdi()->subWindowList())
        if (sub->widget())
            janelas << sub->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &principal && w->isVisible() && !janelas.contains(w) && !qobject_cast<QMenu *>(w))
            janelas << w;
    return janelas;
}

void anota(QWidget *janela, QStringList &vistas, QStringList &cortados)
{
    vistas << janela->objectName();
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
        mdiPraxoCliente principal;
        principal.resize(1200, 900);
        principal.show();
        cedenteCompleto();

        // Entries that open no window of the program: the exit, the help page, the
        // transmission program, the printer set-up and the cascade.
        const QStringList semJanela{QStringLiteral("mnuSair"), QStringLiteral("mnuAjudasISTEMA"),
                                    QStringLiteral("mnuTransmissao"), QStringLiteral("mnuPrinter"),
                                    QStringLiteral("mnuJanela")};
        const QString codigo = QString::number(CodigoAcessoDoDia(QDate(2026, 12, 12)));
        QStringList vistas;
        QStringList cortados;
        for (QAction *a : FolhasDoMenu(principal.menuBar())) {
            if (!a->isEnabled() || semJanela.contains(a->objectName()))
                continue;
            amb.msg->entradas.enqueue(codigo); // the access code of the day, where it is asked
            amb.modais->respostas.enqueue([&](QDialog &d) {
                anota(&d, vistas, cortados);
                return int(QDialog::Rejected);
            });
            a->trigger();
            amb.msg->entradas.clear();
            amb.modais->respostas.clear();
            for (QWidget *j : janelasAbertas(principal))
                if (!vistas.contains(j->objectName()))
                    anota(j, vistas, cortados);
        }
        frmAcesso acesso;
        acesso.setObjectName(QStringLiteral("frmAcesso"));
        acesso.show();
        anota(&acesso, vistas, cortados);
        for (const char *janela : {"frmAcesso", "frmCadCedente", "frmCadSacado", "frmCadTitulos", "frmImpBloq",
                                   "frmGeraRemessa", "frmTrataRetorno", "frmCopiaSeg", "frmSobre"})
            QVERIFY2(vistas.contains(QString::fromLatin1(janela)), janela);
        QCOMPARE(cortados, QStringList());
    }
};

QTEST_MAIN(TstFontesInstaladas)
#include "tst_fontesinstaladas.moc"
