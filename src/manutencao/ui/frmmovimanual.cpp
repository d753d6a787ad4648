/*
 * Records a manual movement for one title. Localizar opens the title pick list, whose choice comes
 * back into CargaMovimentacao to fill the boxes from the stored title. EscolheMovimento adjusts
 * the nosso-número and paid-value boxes to the chosen movement code. Gravar packs the boxes into a
 * FichaMovimentacao and clears the window on success. m_nossoNumero carries the loaded title's
 * nosso número from the load to each movement choice, and limpa resets it together with the boxes.
 */
#include "manutencao/ui/frmmovimanual.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/MsgBox.h"
#include "manutencao/MovimentacaoManual.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "sistema/Sessao.h"
#include "ui_frmmovimanual.h"

#include <QPointer>

namespace praxo::manutencao::ui {

using manutencao::CampoMovimentacao;

frmmovimanual::frmmovimanual(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmmovimanual>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size follows the layout, so swapping mskNN for the three split boxes resizes the
    // window to fit.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The single nosso-número box starts hidden; CargaMovimentacao shows it only for a title in
    // the old form.
    m_ui->mskNN->hide();
    {
        // Signals are held while the list is filled, and index -1 leaves no movement chosen until
        // the user picks one.
        const QSignalBlocker bloqueio(m_ui->cmbMovimenta);
        m_ui->cmbMovimenta->addItems(manutencao::ItensMovimentacao());
        m_ui->cmbMovimenta->setCurrentIndex(-1);
    }
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    UsaSoNumero(m_ui->mskDtOcor);
    UsaSoValor(m_ui->mskVrPagto);
    connect(m_ui->cmdLocalizar, &QPushButton::clicked, this, [this] { Localizar(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so the reset to -1 in limpa
    // does not run EscolheMovimento.
    connect(m_ui->cmbMovimenta, &QComboBox::activated, this, [this] { EscolheMovimento(); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->lblFechar, &QPushButton::clicked, this, &QWidget::close);
    m_ui->mskDtOcor->setText(FormataData(Hoje()));
}

frmmovimanual::~frmmovimanual() = default;

void frmmovimanual::Localizar()
{
    // The pick list may answer after this window is destroyed; the QPointer is then null and the
    // choice is dropped.
    QPointer<frmmovimanual> eu(this);
    frmConsultaTitulos::Escolhe(this, [eu](const manutencao::TituloEscolhido &t) {
        if (eu)
            eu->CargaMovimentacao(t.seuNumero);
    });
}

void frmmovimanual::limpa()
{
    for (QLineEdit *e :
         {m_ui->txtNumDoc, m_ui->mskValor, m_ui->mskMulta, m_ui->mskJuros, m_ui->mskDesconto, m_ui->mskTotal,
          m_ui->mskVrPagto, m_ui->cmbSituacao, m_ui->txtC1, m_ui->txtC2, m_ui->txtNN, m_ui->mskDtVcto, m_ui->mskDtOcor})
        e->clear();
    if (m_ui->mskNN->isVisible())
        m_ui->mskNN->clear();
    // Dropping the movement choice and the kept nosso número means the next title starts with no
    // movement and no nosso número.
    m_ui->cmbMovimenta->setCurrentIndex(-1);
    m_nossoNumero.clear();
}

void frmmovimanual::CargaMovimentacao(const QString &seuNumero)
{
    Protegido([&] {
        // Cleared first, so a seu número of no title leaves the window empty instead of showing
        // the previous title.
        limpa();
        const auto lido = titulos::RepositorioTitulos().le(sistema::sessao().seqCedente(), seuNumero);
        if (!lido)
            return;
        // The texts, including fine, interest and total, are worked out for today's date.
        const manutencao::QuadroMovimentacao q = manutencao::QuadroDoTitulo(*lido, Hoje());
        m_ui->txtNumDoc->setText(q.seuNumero);
        m_ui->mskDtVcto->setText(q.vencimento);
        m_ui->mskValor->setText(q.valor);
        m_ui->mskMulta->setText(q.multa);
        m_ui->mskJuros->setText(q.juros);
        m_ui->mskDesconto->setText(q.desconto);
        m_ui->mskTotal->setText(q.total);
        m_ui->mskDtOcor->setText(FormataData(Hoje()));
        m_ui->mskDtOcor->setEnabled(true);
        m_ui->cmbSituacao->setText(q.situacao);
        // An old-form title shows its nosso número in one box; any other title shows it split into
        // the carteira, emissor and nosso15 boxes.
        m_ui->mskNN->setVisible(q.antigo);
        for (QWidget *w : std::initializer_list<QWidget *>{m_ui->txtC1, m_ui->txtC2, m_ui->txtNN})
            w->setVisible(!q.antigo);
        if (q.antigo) {
            m_ui->mskNN->setText(q.nossoNumeroAntigo);
        } else {
            m_ui->txtC1->setText(q.carteira);
            m_ui->txtC2->setText(q.emissor);
            m_ui->txtNN->setText(q.nosso15);
        }
        m_nossoNumero = q.nossoNumero;
        // The boxes are only enabled here; EscolheMovimento later turns both of them on or off for
        // each movement.
        if (q.nossoNumeroDigitavel) {
            m_ui->txtNN->setEnabled(true);
            m_ui->mskNN->setEnabled(true);
        }
    });
}

void frmmovimanual::EscolheMovimento()
{
    // With no movement chosen (index -1) there is nothing to adjust.
    if (m_ui->cmbMovimenta->currentIndex() < 0)
        return;
    Protegido([this] {
        const manutencao::EscolhaMovimento e =
            manutencao::EscolheMovimento(m_ui->cmbMovimenta->currentText().left(2), m_nossoNumero);
        // The paid value is cleared on every choice, so a value typed for one movement never
        // carries over to another.
        m_ui->mskVrPagto->clear();
        m_ui->mskVrPagto->setEnabled(e.valorPagoHabilitado);
        // The boxes are rewritten only where the chosen movement supplies a value; otherwise they
        // keep the text from the load.
        if (e.carteira) {
            m_ui->txtC1->setText(*e.carteira);
            m_ui->txtC2->setText(*e.emissor);
            m_ui->txtNN->setText(*e.nosso15);
        }
        if (e.antigo)
            m_ui->mskNN->setText(*e.antigo);
        m_ui->txtNN->setEnabled(e.nossoHabilitado);
        m_ui->mskNN->setEnabled(e.antigoHabilitado);
    });
}

void frmmovimanual::Gravar()
{
    manutencao::FichaMovimentacao f;
    f.seuNumero = m_ui->txtNumDoc->text();
    // An empty code stands for no movement chosen.
    f.movimento = m_ui->cmbMovimenta->currentIndex() < 0 ? QString() : m_ui->cmbMovimenta->currentText().left(2);
    // isHidden reports the box's own state, whether or not the window itself is shown.
    f.antigoVisivel = !m_ui->mskNN->isHidden();
    f.antigo = m_ui->mskNN->displayText();
    f.nosso15 = m_ui->txtNN->text();
    f.ocorrencia = m_ui->mskDtOcor->displayText();
    f.valorPago = m_ui->mskVrPagto->text();
    const SeqCedente seq = sistema::sessao().seqCedente();
    const auto foca = [this](CampoMovimentacao c) {
        switch (c) {
        case CampoMovimentacao::NossoNumero: m_ui->txtNN->setFocus(); break;
        case CampoMovimentacao::NossoNumeroAntigo: m_ui->mskNN->setFocus(); break;
        case CampoMovimentacao::Ocorrencia: m_ui->mskDtOcor->setFocus(); break;
        case CampoMovimentacao::ValorPago: m_ui->mskVrPagto->setFocus(); break;
        case CampoMovimentacao::Movimento: m_ui->cmbMovimenta->setFocus(); break;
        case CampoMovimentacao::SeuNumero:
        case CampoMovimentacao::Nenhum: break;
        }
    };
    // Conduz passes the user's answers to MovimentaTitulo and sends a refused field to foca. Only
    // a stored movement clears the window; otherwise the boxes stay as typed for correction.
    if (Conduz([&](const Respostas &r) { return manutencao::MovimentaTitulo(seq, f, r, Hoje()); }, foca))
        limpa();
}

} // namespace praxo::manutencao::ui
