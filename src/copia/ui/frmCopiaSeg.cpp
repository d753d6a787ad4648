#include "copia/ui/frmCopiaSeg.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "copia/CopiaSeguranca.h"
#include "copia/ui/PainelZip.h"
#include "sistema/Sessao.h"
#include "ui_frmCopiaSeg.h"

#include <QDir>

namespace praxo::copia::ui {

frmCopiaSeg::frmCopiaSeg(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCopiaSeg>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    LigaPastas(m_ui->arvPastas, m_ui->Diretorio, QDir::currentPath());
    m_ui->NomeArq->setText(copia::NomeProposto(Agora()));
    connect(m_ui->cmdGerar, &QPushButton::clicked, this, &frmCopiaSeg::cmdGerar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
}

frmCopiaSeg::~frmCopiaSeg() = default;

void frmCopiaSeg::cmdGerar_Click()
{
    if (m_ui->NomeArq->text().trimmed().isEmpty()) {
        MsgInfo(copia::kMsgNomeObrigatorio);
        m_ui->NomeArq->setFocus();
        return;
    }
    m_txtzip.clear();
    const QString arquivo = QDir(QDir::fromNativeSeparators(m_ui->Diretorio->text())).filePath(m_ui->NomeArq->text());
    Conduz([&](const Respostas &) {
        std::optional<Desfecho<copia::CopiaGerada>> d;
        {
            TrabalhoZip trabalho(m_ui->Frame2);
            d.emplace(copia::GeraCopia(sistema::sessao().caminhoBanco(), arquivo, [this](const QString &linha) {
                m_txtzip = linha;
                MostraStatusZip(m_ui->ProgressBar, linha);
            }));
        }
        // The name is cleared before the outcome is shown.
        m_ui->NomeArq->clear();
        return *d;
    });
    m_ui->ProgressBar->setValue(0);
}

} // namespace praxo::copia::ui
