// Every box of every window is named for screen readers and desktop automation:
// its accessible name is its label's text, or says what it holds where it has
// no label of its own; never empty, never just the title of its group box.
// A box listed by a failure wants its label as buddy (the label's "buddy"
// property in the .ui form, setBuddy in a window built in code) or, without a
// label of its own, an accessible name in Portuguese.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/JanelaParCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmMens.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmMovimentar.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Menus.h"
#include "support/TodasAsJanelas.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A box the clerk types into or chooses from. The line edit inside a combo or
// spin box is named through its owner.
bool eCaixa(const QWidget *w)
{
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

QString semMnemonico(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// The name a screen reader says for the box. On X11 a combo box reports its
// current item as its name and leaves its label to the "labelled by" relation:
// there the name is its own accessible name (the one the other platforms
// report), else the label the relation names.
QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    if (!ai)
        return {};
    if (!qobject_cast<QComboBox *>(w))
        return ai->text(QAccessible::Name).trimmed();
    if (!w->accessibleName().isEmpty())
        return w->accessibleName().trimmed();
    const auto rotulos = ai->relations(QAccessible::Label);
    return rotulos.isEmpty() ? QString() : rotulos.first().first->text(QAccessible::Name).trimmed();
}

// "window.box \"name\"" of every box of `janela` without a name of its own.
QStringList caixasSemNome(QWidget *janela)
{
    QStringList faltas;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!eCaixa(w))
            continue;
        const QString nome = nomeAcessivel(w);
        bool tituloDeGrupo = false;
        for (QWidget *p = w->parentWidget(); p && p != janela->parentWidget(); p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p))
                tituloDeGrupo = tituloDeGrupo || semMnemonico(nome).compare(semMnemonico(g->title()).trimmed(),
                                                                            Qt::CaseInsensitive) == 0;
        if (nome.isEmpty() || tituloDeGrupo)
            faltas << QStringLiteral("%1.%2 \"%3\"").arg(janela->objectName(), w->objectName(), nome);
    }
    // A label names its buddy, unless the box says more precisely what it holds
    // (a label that reads only "a" between two dates, one beyond the box's panel).
    for (QLabel *rotulo : janela->findChildren<QLabel *>()) {
        QWidget *caixa = rotulo->buddy();
        const QString texto = semMnemonico(rotulo->text()).trimmed();
        if (caixa && caixa->accessibleName().isEmpty() && nomeAcessivel(caixa) != texto)
            faltas << QStringLiteral("%1.%2 \"%3\" instead of its label \"%4\"")
                          .arg(janela->objectName(), caixa->objectName(), nomeAcessivel(caixa), texto);
    }
    return faltas;
}

void mostraFaltas(const QStringList &faltas)
{
    for (const QString &f : faltas)
        qWarning("%s", qPrintable(f));
}

} // namespace

class TstNomesAcessiveis : public QObject {
    Q_OBJECT
private slots:
    void janelasDoMenu()
    {
        Ambiente amb;
        amb.abreBases();
        amb.copiaEntregue(QStringLiteral("filedelr.dll")); // the purge opens only with its clip
        app::mdiPraxoCliente principal;
        principal.resize(1200, 900);
        principal.show();
        CedenteCompleto();
        QStringList vistas;
        QStringList faltas;
        PercorreMenus(amb, principal, vistas, [&](QWidget *j) { faltas << caixasSemNome(j); });
        for (const char *janela :
             {"frmCadCedente", "frmCadSacado", "frmCadTitulos", "frmImpBloq", "frmSolicitacoes", "frmLiberaRemessa",
              "frmAltCentralizador", "frmSobre", "frmVisualizaRelatorio", "frmCopiaSeg", "frmDescCopia",
              "frmFluxoCaixa", "frmResumoCartFluxoCaixa", "frmExcluir", "frmmovimanual"})
            QVERIFY2(vistas.contains(QString::fromLatin1(janela)), janela);
        QVERIFY2(vistas.size() >= 26, qPrintable(vistas.join(QLatin1Char(' '))));
        mostraFaltas(faltas);
        QCOMPARE(faltas.size(), 0);
    }

    // Windows that other windows open: the cedente's parameters, the payer
    // transfer between groups, the group and title lookups, the message list and
    // the login.
    void janelasAbertasPorOutras()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.show();
        const SeqCedente seq = CedenteCompleto();
        ParametrosDe(seq);
        Filha<sacados::ui::frmCadGrupo>()->Transferir();
        sacados::ui::frmPesqGrupo::Escolhe(nullptr, [](const sacados::GrupoSacado &) {});
        manutencao::ui::frmConsultaTitulos::Escolhe(nullptr, [](const manutencao::TituloEscolhido &) {});
        Unica<frmMens>()->show();
        Filha<manutencao::ui::frmPosCarteira>();
        Unica<manutencao::ui::frmMovimentar>()->show();
        QStringList vistas;
        QStringList faltas;
        ExaminaNovas(principal, vistas, [&](QWidget *j) { faltas << caixasSemNome(j); });
        for (const char *janela :
             {"frmCadParCedente", "frmTransferencia", "frmPesqGrupo", "frmConsultaTitulos", "frmMens", "frmMovimentar"})
            QVERIFY2(vistas.contains(QString::fromLatin1(janela)), janela);
        app::frmAcesso acesso;
        acesso.setObjectName(QStringLiteral("frmAcesso"));
        faltas << caixasSemNome(&acesso);
        mostraFaltas(faltas);
        QCOMPARE(faltas.size(), 0);
    }

    // The days box of the title window stands beside a label that changes with
    // the instruction: the box's name follows it.
    void nomeQueSegueORotulo()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.show();
        CedenteCompleto();
        titulos::ui::frmCadTitulos *janela = Filha<titulos::ui::frmCadTitulos>();
        auto *instrucao = controle<QComboBox>(janela, "CmbTitulos2");
        auto *dias = controle<QLineEdit>(janela, "txtDias");
        instrucao->setCurrentIndex(1);
        QCOMPARE(nomeAcessivel(dias), QStringLiteral("Protestar após:"));
        instrucao->setCurrentIndex(0);
        QCOMPARE(nomeAcessivel(dias), QStringLiteral("Não receber após:"));
        QVERIFY(caixasSemNome(janela).isEmpty());
    }
};

QTEST_MAIN(TstNomesAcessiveis)
#include "tst_nomesacessiveis.moc"
