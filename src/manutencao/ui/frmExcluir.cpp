/*
 * Purges the session cedente's titles up to the typed limit date, with an animation running while
 * the base works. Each activation calls abreClip, which, only while no clip is loaded, checks
 * through VerificaClipLimpeza that the clip may be used and either loads it or closes the window.
 * cmdExcluir_Click passes the text of the date box and today's date to LimpaTitulos, and after a
 * purge that removed titles it reloads the clip for the next one.
 */
#include "manutencao/ui/frmExcluir.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/Ativacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Twips.h"
#include "manutencao/LimpezaTitulos.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "ui_frmExcluir.h"

#include <QApplication>
#include <QMovie>
#include <QScopeGuard>
#include <QTimer>

namespace praxo::manutencao::ui {

frmExcluir::frmExcluir(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluir>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Never smaller than the layout needs, even if the twips size is.
    setFixedSize(TamanhoTwips(this, 4395, 2850).expandedTo(sizeHint()));
    UsaSoNumero(m_ui->mskDataLimite);
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, &frmExcluir::cmdExcluir_Click);
    connect(m_ui->cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    // abreClip is called at every activation, but after the first load the m_clip check stops it.
    AoAtivar(this, [this] { abreClip(); });
}

frmExcluir::~frmExcluir() = default;

void frmExcluir::abreClip()
{
    // Only one clip at a time; fechaClip resets it to null so abreClip can load again.
    if (m_clip)
        return;
    if (!Conduz([](const Respostas &) { return sistema::VerificaClipLimpeza(); })) {
        // Closed once the activation that brought us here is over.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // A file that does not read as a movie still leaves m_clip set, so it is not tried again at
    // each activation; only playback is skipped.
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
    // Deleted at once rather than left to the parent, so a reload does not pile up movies.
    delete m_clip;
    m_clip = nullptr;
}

void frmExcluir::cmdExcluir_Click()
{
    const QString texto = m_ui->mskDataLimite->text();
    const SeqCedente seq = sistema::sessao().seqCedente();
    // An invalid clip is never started; the purge runs anyway.
    if (m_clip && m_clip->isValid())
        m_clip->start();
    // The hourglass while the base works; never over a question.
    const auto executa = [&](const Respostas &r) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor comes back when the body returns or throws.
        const auto depois = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return manutencao::LimpaTitulos(seq, texto, Hoje(), r);
    };
    const auto excluidos = Conduz(executa, [this](manutencao::CampoLimpeza c) {
        switch (c) {
        case manutencao::CampoLimpeza::DataLimite: m_ui->mskDataLimite->setFocus(); break;
        case manutencao::CampoLimpeza::Nenhum: break;
        }
    });
    // A failure, a refusal and a purge of zero titles all stop the clip and keep the window as it
    // is.
    if (excluidos.value_or(0) == 0) {
        if (m_clip)
            m_clip->stop();
        return;
    }
    // The clip closes and opens again for the next purge.
    fechaClip();
    // Goes through VerificaClipLimpeza again; if that fails the window closes.
    abreClip();
}

} // namespace praxo::manutencao::ui
