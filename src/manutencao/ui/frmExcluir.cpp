#include "manutencao/ui/frmExcluir.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/Ativacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Twips.h"
#include "manutencao/LimpezaTitulos.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "ui_frmExcluir.h"

#include <QApplication>
#include <QMovie>
#include <QTimer>

namespace praxo::manutencao::ui {

frmExcluir::frmExcluir(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluir>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TamanhoTwips(this, 4395, 2850).expandedTo(sizeHint()));
    UsaSoNumero(m_ui->mskDataLimite);
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, &frmExcluir::cmdExcluir_Click);
    connect(m_ui->cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    AoAtivar(this, [this] { abreClip(); });
}

frmExcluir::~frmExcluir() = default;

void frmExcluir::abreClip()
{
    if (m_clip)
        return;
    if (!sistema::ExisteClipLimpeza()) {
        MsgInfo(sistema::kMsgSemClipLimpeza);
        // Closed once the activation that brought us here is over.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_clip = new QMovie(ArquivoEntregue(QStringLiteral("filedelr.dll")), QByteArray(), this);
    if (m_clip->isValid()) {
        m_ui->Animation1->setMovie(m_clip);
        m_clip->jumpToFrame(0);
    }
}

void frmExcluir::fechaClip()
{
    if (!m_clip)
        return;
    m_clip->stop();
    m_ui->Animation1->setMovie(nullptr);
    delete m_clip;
    m_clip = nullptr;
}

void frmExcluir::cmdExcluir_Click()
{
    Protegido([this] {
        const QString texto = m_ui->mskDataLimite->text();
        if (const auto recusa = manutencao::ValidaLimite(texto, Hoje())) {
            MsgRecusa(*recusa);
            switch (recusa->campo) {
            case manutencao::CampoLimpeza::DataLimite: m_ui->mskDataLimite->setFocus(); break;
            }
            return;
        }
        const QDate limite = LeData(texto);
        const qint64 seq = sistema::sessao().seqCedente();
        if (m_clip && m_clip->isValid())
            m_clip->start();
        const qint64 contados = manutencao::ContaLimpeza(seq, limite);
        if (contados == 0) {
            if (m_clip)
                m_clip->stop();
            MsgInfo(manutencao::kMsgNadaALimpar);
            return;
        }
        if (!MsgSimNao(manutencao::PerguntaLimpeza(texto, contados))) {
            if (m_clip)
                m_clip->stop();
            return;
        }
        manutencao::ResultadoLimpeza r;
        {
            // The hourglass while the titles go; the clip closes and opens again
            // for the next purge, whatever happens.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const std::unique_ptr<frmExcluir, void (*)(frmExcluir *)> depois(this, [](frmExcluir *j) {
                QApplication::restoreOverrideCursor();
                j->fechaClip();
            });
            r = manutencao::ExecutaLimpeza(seq, limite, contados);
        }
        MsgInfo(r.mensagem);
        abreClip();
    });
}

} // namespace praxo::manutencao::ui
