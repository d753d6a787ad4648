#include "copia/ui/frmDescCopia.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "copia/CopiaSeguranca.h"
#include "copia/ui/PainelZip.h"
#include "sistema/Sessao.h"
#include "ui_frmDescCopia.h"

#include <QDir>
#include <QPointer>
#include <QProgressBar>

namespace praxo::copia::ui {

frmDescCopia::frmDescCopia(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmDescCopia>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(m_ui->Diretorio, &QLineEdit::textChanged, this, &frmDescCopia::listaArquivos);
    LigaPastas(m_ui->arvPastas, m_ui->Diretorio, QDir::currentPath());
    connect(m_ui->cmdDescompacta, &QPushButton::clicked, this, &frmDescCopia::cmdDescompacta_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
}

frmDescCopia::~frmDescCopia() = default;

void frmDescCopia::listaArquivos()
{
    m_ui->Arquivos->clear();
    const QDir pasta(QDir::fromNativeSeparators(m_ui->Diretorio->text()));
    if (!pasta.exists())
        return;
    m_ui->Arquivos->addItems(pasta.entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmDescCopia::cmdDescompacta_Click()
{
    const QListWidgetItem *escolhido = m_ui->Arquivos->currentItem();
    const QString nome = escolhido ? escolhido->text() : QString();
    if (!Conduz([&](const Respostas &) { return copia::ConfereCopiaEscolhida(nome); }))
        return;
    // A done restore closes every window of the old base, this one too, and the
    // events that run between its status lines may delete it before the run
    // returns: from the swap on, only what the run handed back is used.
    const QPointer<frmDescCopia> viva(this);
    QPointer<QProgressBar> barra(m_ui->ProgressBar);
    m_txtzip.clear();
    const QString arquivo = QDir(QDir::fromNativeSeparators(m_ui->Diretorio->text())).filePath(nome);
    Conduz([this, &viva, &barra, &arquivo](const Respostas &) {
        std::optional<Desfecho<>> d;
        {
            TrabalhoZip trabalho(m_ui->Frame2);
            d.emplace(copia::RestauraCopia(sistema::sessao().caminhoBanco(), arquivo, [&](const QString &linha) {
                if (viva)
                    m_txtzip = linha;
                if (barra)
                    MostraStatusZip(barra, linha);
            }));
        }
        // A restore that failed leaves its bar empty before it is told.
        if (!d->foiFeito() && barra)
            barra->setValue(0);
        return *d;
    });
}

} // namespace praxo::copia::ui
