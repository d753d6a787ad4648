#include "sistema/ui/frmMensagens.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Twips.h"
#include "sistema/MensagensBoleto.h"
#include "ui_frmMensagens.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace praxo::sistema::ui {

frmMensagens::frmMensagens(QWidget *parent) : QWidget(parent, Qt::Dialog), m_ui(std::make_unique<Ui::frmMensagens>())
{
    m_ui->setupUi(this);
    // A dialog of the main window (its parent), not a plain window: the window
    // system keeps a dialog over the window it belongs to, and a plain window fell
    // behind the main window as soon as the clerk clicked it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_ui->txtMensagem->setMaxLength(sistema::kTamanhoLinha);
    m_ui->cmbTipo->addItems(sistema::EntradasTipo());
    m_ui->lay0->setColumnStretch(1, 1);
    setFixedSize(TamanhoTwips(this, 8505, 4605));
    // Centred on the screen.
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());

    connect(m_ui->cmdIncluir, &QPushButton::clicked, this, &frmMensagens::cmdIncluir_Click);
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, &frmMensagens::cmdLimpar_Click);
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, &frmMensagens::cmdGravar_Click);
    // "Fechar" and Esc close the window as its close box does: closing saves.
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    FechaComEsc(this);
    connect(m_ui->cmbTipo, &QComboBox::currentIndexChanged, this, &frmMensagens::cmbTipo_Click);

    // Load: the first type.
    m_ui->cmbTipo->setCurrentIndex(0);
    cmbTipo_Click();
}

frmMensagens::~frmMensagens() = default;

QStringList frmMensagens::linhas() const
{
    QStringList r;
    for (int i = 0; i < m_ui->lstMensagensCad->count(); ++i)
        r << m_ui->lstMensagensCad->item(i)->text();
    return r;
}

void frmMensagens::mostraLinhas(const QStringList &linhas)
{
    m_ui->lstMensagensCad->clear();
    m_ui->lstMensagensCad->addItems(linhas);
    m_ui->lstMensagensCad->setCurrentRow(-1);
}

bool frmMensagens::grava()
{
    const bool ok = Protegido([&] { sistema::Grava(m_tipo, linhas()); });
    if (ok)
        m_alterada = false;
    return ok;
}

void frmMensagens::cmbTipo_Click()
{
    const QString novo = sistema::TipoDaEntrada(m_ui->cmbTipo->currentText());
    if (novo == m_tipo)
        return;
    // The lines edited for the previous type are kept before another type is shown.
    if (m_alterada && !grava()) {
        const QSignalBlocker bloqueio(m_ui->cmbTipo);
        for (int i = 0; i < m_ui->cmbTipo->count(); ++i)
            if (sistema::TipoDaEntrada(m_ui->cmbTipo->itemText(i)) == m_tipo)
                m_ui->cmbTipo->setCurrentIndex(i);
        return;
    }
    Protegido([&] {
        const QStringList lidas = sistema::Carrega(novo);
        m_tipo = novo;
        m_alterada = false;
        mostraLinhas(lidas);
    });
}

void frmMensagens::cmdIncluir_Click()
{
    const QStringList atuais = linhas();
    const int selecionada = m_ui->lstMensagensCad->selectedItems().isEmpty() ? -1 : m_ui->lstMensagensCad->currentRow();
    const auto lista = Conduz(
        [&](const Respostas &) {
            return sistema::IncluiMensagem(atuais, selecionada, m_ui->txtMensagem->text(), m_tipo);
        },
        [this](sistema::CampoMensagem c) {
            if (c == sistema::CampoMensagem::Mensagem)
                m_ui->txtMensagem->setFocus();
        });
    if (!lista)
        return;
    if (selecionada >= 0)
        m_ui->lstMensagensCad->item(selecionada)->setText(lista->at(selecionada));
    else
        m_ui->lstMensagensCad->addItem(lista->last());
    m_ui->txtMensagem->clear();
    m_alterada = true;
}

void frmMensagens::cmdLimpar_Click()
{
    m_ui->lstMensagensCad->clear();
    m_alterada = true;
}

void frmMensagens::cmdGravar_Click() { close(); }

void frmMensagens::closeEvent(QCloseEvent *evento)
{
    // Closing saves the lines of the type chosen; a failed save keeps the window open.
    if (m_tipo.isEmpty() || grava())
        evento->accept();
    else
        evento->ignore();
}

} // namespace praxo::sistema::ui
