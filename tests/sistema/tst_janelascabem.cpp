// Every child window fits the MDI area of a main window of 1024 x 768: opened from
// each entry of the menus, or by the window that opens it, it lies whole inside the
// area, its buttons in reach. The report viewer can be resized and maximized, and
// its grid grows with it.
#include "app/mdiPraxoCliente.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/JanelaParCedente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "esquema/AtualizaBase.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmBcoSacadosMensagem.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Inteiros.h"
#include "support/Menus.h"
#include "support/TodasAsJanelas.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The main window of 1024 x 768 on the desktop: its title bar takes 30 pixels of
// the 768 (the offscreen platform draws none), its menus and status bar what they need.
constexpr QSize kPrincipal(1024, 768 - 30);

// "window WxH at (x, y)" when `janela` is a child of the area that does not lie
// whole inside it; the names of the children go to `filhas`.
QStringList naoCabe(const QMdiArea *area, QWidget *janela, QStringList &filhas)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
    if (!sub || sub->mdiArea() != area)
        return {};
    filhas << janela->objectName();
    GuardaImagem(sub, janela->objectName());
    const QRect livre = area->viewport()->rect();
    const QRect g = sub->geometry();
    if (livre.contains(g))
        return {};
    return {QStringLiteral("%1 %2x%3 at (%4, %5) in an area of %6x%7")
                .arg(janela->objectName())
                .arg(g.width())
                .arg(g.height())
                .arg(g.x())
                .arg(g.y())
                .arg(livre.width())
                .arg(livre.height())};
}

Relatorio relatorioLargo()
{
    Relatorio r;
    r.titulo = QStringLiteral("Relatório largo");
    for (int c = 0; c < 8; ++c)
        r.colunas.push_back({QStringLiteral("Coluna %1").arg(c + 1), 1500, 20, {}});
    for (int l = 0; l < 60; ++l) {
        QStringList linha;
        for (int c = 0; c < 8; ++c)
            linha << QStringLiteral("Texto %1.%2").arg(l + 1).arg(c + 1);
        r.linhas.inclui(linha);
    }
    return r;
}

} // namespace

class TstJanelasCabem : public QObject {
    Q_OBJECT
private slots:
    void todasCabemNumaJanelaDe1024x768()
    {
        Ambiente amb;
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("filedelr.dll")); // the purge opens only with its clip
        app::mdiPraxoCliente principal;
        principal.resize(kPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        const SeqCedente seq = CedenteCompleto();
        QMdiArea *area = principal.areaMdi();
        QStringList vistas;
        QStringList filhas;
        QStringList faltas;
        const auto examina = [&](QWidget *j) { faltas << naoCabe(area, j, filhas); };
        PercorreMenus(amb, principal, vistas, examina);
        // Children that other windows open.
        Base().noCedente(seq).bancoSacados(1, QStringLiteral("CONDOMÍNIO"));
        ParametrosDe(seq);
        Filha<sacados::ui::frmCadGrupo>()->Transferir();
        sacados::ui::frmPesqGrupo::Escolhe(nullptr, [](const sacados::GrupoSacado &) {});
        manutencao::ui::frmConsultaTitulos::Escolhe(nullptr, [](const manutencao::TituloEscolhido &) {});
        solicitacoes::ui::frmPesqBcoSac::Escolhe(nullptr, [](int) {});
        Filha<manutencao::ui::frmPosCarteira>();
        FilhaCarregada<sistema::ui::frmBcoSacadosMensagem>(
            [](sistema::ui::frmBcoSacadosMensagem *j) { j->Carrega({QStringLiteral("Sacado S1: CEP inválido.")}); });
        ExaminaNovas(principal, vistas, examina);

        for (const char *janela :
             {"frmImpTitulos", "frmConsorcios", "frmBloquetos", "frmVisualizaRelatorio", "frmCadTitulos", "frmImpBloq",
              "frmSolicitacoes", "frmCadParCedente", "frmTransferencia", "frmPesqGrupo", "frmConsultaTitulos",
              "frmPesqBcoSac", "frmPosCarteira", "frmBcoSacadosMensagem"})
            QVERIFY2(filhas.contains(QString::fromLatin1(janela)), janela);
        QVERIFY2(filhas.size() >= 40, qPrintable(filhas.join(u' ')));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    // The report viewer: a frame that can be resized and maximized, whose grid takes
    // the room it is given.
    void relatorioCresceComAJanela()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.resize(kPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        frmVisualizaRelatorio *janela = MostraRelatorio(relatorioLargo());
        auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(sub->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
        const QTableView *grade = janela->Grade();
        const QSize antes = grade->size();

        sub->resize(sub->width() + 60, sub->height() + 80);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(grade->size(), antes + QSize(60, 80));

        sub->showMaximized();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->size(), principal.areaMdi()->viewport()->size());
        QVERIFY2(grade->width() > antes.width() + 60 && grade->height() > antes.height() + 150,
                 qPrintable(QStringLiteral("%1x%2 from %3x%4")
                                .arg(grade->width())
                                .arg(grade->height())
                                .arg(antes.width())
                                .arg(antes.height())));
    }
};

QTEST_MAIN(TstJanelasCabem)
#include "tst_janelascabem.moc"
