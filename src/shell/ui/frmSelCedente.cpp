#include "shell/ui/frmSelCedente.h"

#include "shared/AppState.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shell/ui/Janelas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

void limpaChamadores()
{
    AppState &a = app();
    a.gSelCedCadCedente = false;
    a.gSelCedExpSacados = false;
    a.gSelCedExpTitulos = false;
    a.gSelCedImpTitulos = false;
}

} // namespace

frmSelCedente::frmSelCedente(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelCedente"));
    setWindowTitle(QStringLiteral("Seleção do Cedente de Trabalho"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *quadro = new QGroupBox(this);
    quadro->setObjectName(QStringLiteral("fraCedentes"));
    cmbCedentes = new QComboBox(quadro);
    cmbCedentes->setObjectName(QStringLiteral("cmbCedentes"));
    cmbCedentes->setFont(QFont(QStringLiteral("Arial"), 9));
    cmbCedentes->setToolTip(QStringLiteral("Selecione um Cedente na lista"));
    cmbCedentes->setMinimumWidth(360);
    cmdAcessar = new QPushButton(QStringLiteral("&Acessar"), quadro);
    cmdAcessar->setObjectName(QStringLiteral("cmdAcessar"));
    cmdAcessar->setDefault(true);
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), quadro);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    cmdFechar->setAutoDefault(true); // Enter on Fechar closes; elsewhere it presses Acessar

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdAcessar);
    botoes->addWidget(cmdFechar);
    auto *dentro = new QVBoxLayout(quadro);
    dentro->addWidget(cmbCedentes);
    dentro->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });
    Protegido([this] { CarregaLista(); });
}

frmSelCedente *frmSelCedente::abre()
{
    // A choice from the menu is a menu choice, also when a picker is still open.
    limpaChamadores();
    return mostra();
}

frmSelCedente *frmSelCedente::mostra()
{
    if (auto *aberta = FilhaAberta<frmSelCedente>()) {
        aberta->CarregaLista();
        AtivaFilha(aberta);
        return aberta;
    }
    return Filha<frmSelCedente>();
}

frmSelCedente *frmSelCedente::abrePara(trabalho::Chamador chamador)
{
    limpaChamadores();
    AppState &a = app();
    switch (chamador) {
    case trabalho::Chamador::CadCedente:
        a.gSelCedCadCedente = true;
        break;
    case trabalho::Chamador::ExpSacados:
        a.gSelCedExpSacados = true;
        break;
    case trabalho::Chamador::ExpTitulos:
        a.gSelCedExpTitulos = true;
        break;
    case trabalho::Chamador::ImpTitulos:
        a.gSelCedImpTitulos = true;
        break;
    }
    return mostra();
}

void frmSelCedente::CarregaLista()
{
    cmbCedentes->clear();
    cmbCedentes->addItems(trabalho::ListaCedentes());
    cmbCedentes->setCurrentIndex(cmbCedentes->count() ? 0 : -1);
}

void frmSelCedente::Acessar()
{
    if (Protegido([this] { trabalho::EscolheCedente(cmbCedentes->currentText()); }))
        fecha();
}

void frmSelCedente::fecha()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmSelCedente::closeEvent(QCloseEvent *evento)
{
    limpaChamadores();
    evento->accept();
}

void frmSelCedente::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        cmdAcessar->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace praxo
