/*
 * Builds the About box in two layers. Sobre is a column of seven labels and an OK button;
 * MostraSobre fills it and textos reads it back. frmSobre is the fixed-size dialog that hosts it
 * as Sobre1. The first show calls carrega, which colours the text, sets the title, fills the seven
 * texts and puts the support hint in status-bar panel 2. OK raises fechar, which empties that
 * panel and accepts the dialog.
 */
#include "sistema/ui/frmSobre.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Inicializacao.h"
#include "ui_frmSobre.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo::sistema::ui {

Sobre::Sobre(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Sobre1"));
    auto novo = [this](int tamanho, bool negrito) {
        auto *l = new QLabel(this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        // A size of 0 keeps the label's inherited point size, so only the title gets 16 points.
        if (tamanho)
            f.setPointSize(tamanho);
        f.setBold(negrito);
        l->setFont(f);
        return l;
    };
    m_titulo = novo(16, true);
    m_versao = novo(0, false);
    m_descricao = novo(0, false);
    m_servico = novo(0, true);
    m_sistema = novo(0, false);
    m_suporte = novo(0, true);
    m_observacao = novo(0, false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true);
    auto *l = new QVBoxLayout(this);
    // The labels go top to bottom in the same order that textos returns them, and the stretch
    // pushes OK to the bottom.
    for (QLabel *rotulo : {m_titulo, m_versao, m_descricao, m_servico, m_sistema, m_suporte, m_observacao})
        l->addWidget(rotulo);
    l->addStretch();
    l->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &Sobre::fechar);
}

void Sobre::MostraSobre(const QString &titulo, const QString &versao, const QString &descricao,
                        const QString &departamentoServico, const QString &departamentoSistema,
                        const QString &telefoneSuporte, const QString &observacao)
{
    m_titulo->setText(titulo);
    // The prefixes are added here, so for a version "1.2" textos returns "Versão 1.2" rather than
    // the bare value.
    m_versao->setText(QStringLiteral("Versão %1").arg(versao));
    m_descricao->setText(descricao);
    m_servico->setText(departamentoServico);
    m_sistema->setText(departamentoSistema);
    m_suporte->setText(QStringLiteral("Suporte: %1").arg(telefoneSuporte));
    m_observacao->setText(observacao);
}

QStringList Sobre::textos() const
{
    return {m_titulo->text(),  m_versao->text(),  m_descricao->text(), m_servico->text(),
            m_sistema->text(), m_suporte->text(), m_observacao->text()};
}

frmSobre::frmSobre(QWidget *parent)
    : QDialog(parent ? parent : WidgetPrincipal(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmSobre>())
{
    m_ui->setupUi(this);
    setFixedSize(468, 335); // 7020 x 5025 twips
    connect(m_ui->Sobre1, &Sobre::fechar, this, [this] {
        if (JanelaPrincipal *principal = JanelaPrincipal::atual())
            principal->definePainel(2, QString());
        accept();
    });
}

frmSobre::~frmSobre() = default;

QStringList frmSobre::textos() const { return m_ui->Sobre1->textos(); }

void frmSobre::carrega()
{
    // Runs once per dialog, so later shows skip both the fill and the status-bar hint.
    if (m_carregada)
        return;
    m_carregada = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    setPalette(p);
    setWindowTitle(QStringLiteral("Sobre o ") + kTituloAplicacao);
    Protegido([this] {
        m_ui->Sobre1->MostraSobre(kTituloAplicacao, VersaoTexto(), kDescricaoSistema, kDepartamentoServico,
                                  kDepartamentoSistema, kFoneCentralPadrao, QStringLiteral(" "));
    });
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, kAvisoSuporte);
}

void frmSobre::showEvent(QShowEvent *evento)
{
    // The fill comes before the base showEvent, so the texts are in place when the dialog appears.
    carrega();
    QDialog::showEvent(evento);
}

} // namespace praxo::sistema::ui
