/*
 * Backup window. The folder and name the clerk picks go to GeraCopiaNaPasta along with the
 * session's database path. Each status line is kept in m_txtzip and shown on the bar. The outcome
 * goes through Conduz, which puts the focus on the name box when the refusal names that field.
 */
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
    // The box shows native separators, so they are turned back to "/" before the path is used.
    const QString pasta = QDir::fromNativeSeparators(m_ui->Diretorio->text());
    const QString nome = m_ui->NomeArq->text();
    const auto semNome = [](const auto &d) { return d.recusa() && d.recusa()->campo == copia::CampoCopia::Nome; };
    bool gerada = false;
    Conduz(
        [&](const Respostas &) {
            std::optional<Desfecho<copia::CopiaGerada, copia::CampoCopia>> d;
            {
                // The inner block ends the hourglass and gives back the buttons before the outcome
                // is handed to Conduz.
                TrabalhoZip trabalho(m_ui->Frame2);
                // Cleared on each run, so txtzip() holds only this run's last line.
                m_txtzip.clear();
                d.emplace(copia::GeraCopiaNaPasta(sistema::sessao().caminhoBanco(), pasta, nome,
                                                  [this](const QString &linha) {
                                                      m_txtzip = linha;
                                                      MostraStatusZip(m_ui->ProgressBar, linha);
                                                  }));
            }
            // A run that went: the name is cleared before its outcome is shown.
            gerada = !semNome(*d);
            if (gerada)
                m_ui->NomeArq->clear();
            return *d;
        },
        [this](copia::CampoCopia c) {
            if (c == copia::CampoCopia::Nome)
                m_ui->NomeArq->setFocus();
        });
    if (gerada)
        m_ui->ProgressBar->setValue(0);
}

} // namespace praxo::copia::ui
