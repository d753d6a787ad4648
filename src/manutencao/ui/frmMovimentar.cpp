/*
 * Sends one instruction for one title. A combo lists the instructions, and each has its own frame
 * of fields with its own confirm and refuse buttons. Only the frame of the chosen item is shown,
 * and the window resizes to it. Carrega keeps the title and fills its current values, Escolhe
 * preselects an instruction, Confirma checks the filled fields with RegrasInstrucao, sends the
 * instruction with Instrui, emits movimentado and closes, and Recusa hides frames without sending
 * anything.
 */
#include "manutencao/ui/frmMovimentar.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "ui_frmMovimentar.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

namespace praxo::manutencao::ui {

using manutencao::CampoInstrucao;
using manutencao::Instrucao;

namespace {

// The frame of each instruction, in the list's order.
QGroupBox *Frame(Ui::frmMovimentar &ui, Instrucao i)
{
    switch (i) {
    case Instrucao::PedidoBaixa: return ui.fraPedidoBaixa;
    case Instrucao::ConcessaoAbatimento: return ui.fraConcAbatimento;
    case Instrucao::CancelamentoAbatimento: return ui.fraCancAbatimento;
    case Instrucao::AlteracaoVencimento: return ui.fraAltVencimento;
    case Instrucao::ConcessaoDesconto: return ui.fraConcDesconto;
    case Instrucao::CancelamentoDesconto: return ui.fraCancDesconconto;
    case Instrucao::DevolucaoParaProtesto: return ui.fraTransProt;
    case Instrucao::ProtestoParaDevolucao: return ui.fraTransDevol;
    case Instrucao::OutrosDados: return ui.fraOutros;
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

} // namespace

frmMovimentar::frmMovimentar(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmMovimentar>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The window takes the size of whatever frames are shown, growing and shrinking as they
    // change.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->cmbMovimentar->addItems(manutencao::ItensInstrucao());
    // Each button becomes the one Enter presses while it has the focus.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    const QPushButton *const confirmar[] = {m_ui->cmdSim,           m_ui->cmdConfirmar,   m_ui->cmdAbatSim,
                                            m_ui->cmdSimVencimento, m_ui->cmdSimDesconto, m_ui->cmdSimCancDesc,
                                            m_ui->cmdSimProt,       m_ui->cmdSimDevol,    m_ui->cmdSim31};
    // Each frame's confirm button leads to the same Confirma, which works from the combo's current
    // item, not from the button.
    for (const QPushButton *b : confirmar)
        connect(b, &QPushButton::clicked, this, [this] { Confirma(); });
    const QPushButton *const recusar[] = {m_ui->cmdNao,           m_ui->cmdCanConcAbat, m_ui->cmdAbtNao,
                                          m_ui->cmdNaoVencimento, m_ui->cmdNaoDesconto, m_ui->cmdNaoCancDesc,
                                          m_ui->cmdNaoProt,       m_ui->cmdNaoDevol,    m_ui->cmdNao31};
    for (const QPushButton *b : recusar)
        connect(b, &QPushButton::clicked, this, [this] { Recusa(); });
    // A choice shows its frame, also the same item chosen again after its frame was refused.
    connect(m_ui->cmbMovimentar, &QComboBox::currentIndexChanged, this, [this] { mostraFrame(); });
    connect(m_ui->cmbMovimentar, &QComboBox::activated, this, [this] { mostraFrame(); });
    for (QLineEdit *e : {m_ui->mskDtVencimento, m_ui->mskDtMulta, m_ui->mskDtDesconto, m_ui->mskDtDesconto2,
                         m_ui->mskDtDesconto3, m_ui->mskDtDesc1, m_ui->mskDtDesc2, m_ui->mskDtDesc3})
        UsaEnterComoTab(e);
    for (QLineEdit *e : {m_ui->mskValAbat, m_ui->mskValDesconto, m_ui->mskValDesconto2, m_ui->mskValDesconto3})
        UsaEnterComoTab(e);
    // When the index is already 0 no signal fires, so the frame is shown explicitly.
    m_ui->cmbMovimentar->setCurrentIndex(0);
    mostraFrame();
    // Centred on the screen.
    adjustSize();
    // Falls back to the primary screen while the window has none yet.
    if (const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

frmMovimentar::~frmMovimentar() = default;

void frmMovimentar::Carrega(const titulos::Titulo &t)
{
    m_titulo = t;
    // A title with no opcVcto counts as having a due date; any other option leaves the due-date
    // box empty.
    const bool temVencimento = t.opcVcto.value_or(titulos::kVencimento) == titulos::kVencimento;
    m_ui->mskValTitulo->setText(FormataValor(t.valorDoc));
    m_ui->MSKdtVencTitulo->setText(temVencimento ? FormataData(t.dtVcto) : QString());
    QLineEdit *valores[] = {m_ui->mskValDesconto, m_ui->mskValDesconto2, m_ui->mskValDesconto3};
    QLineEdit *datas[] = {m_ui->mskDtDesc1, m_ui->mskDtDesc2, m_ui->mskDtDesc3};
    // Three discount slots; a value is always written, even zero, while a date box is cleared when
    // its date is invalid.
    for (size_t i = 0; i < 3; ++i) {
        valores[i]->setText(FormataValor(t.valorDesc[i]));
        if (t.dtDesc[i].isValid())
            datas[i]->setText(FormataData(t.dtDesc[i]));
        else
            datas[i]->clear();
    }
}

void frmMovimentar::Escolhe(Instrucao instrucao)
{
    const QStringList &itens = manutencao::ItensInstrucao();
    // No break: should two items map to the same instruction the last one is chosen; with no match
    // the combo keeps its item.
    for (int i = 0; i < itens.size(); ++i)
        if (manutencao::InstrucaoDoItem(itens[i]) == instrucao)
            m_ui->cmbMovimentar->setCurrentIndex(i);
    // Called explicitly since an index already current emits no change.
    mostraFrame();
}

void frmMovimentar::mostraFrame()
{
    const auto escolhida = manutencao::InstrucaoDoItem(m_ui->cmbMovimentar->currentText());
    // Every item is shown or hidden, so switching instructions never leaves two frames visible; a
    // current text matching no instruction hides them all.
    for (const QString &item : manutencao::ItensInstrucao())
        Frame(*m_ui, *manutencao::InstrucaoDoItem(item))->setVisible(escolhida == manutencao::InstrucaoDoItem(item));
    AjustaAoConteudo(this);
}

manutencao::FichaInstrucao frmMovimentar::ficha() const
{
    manutencao::FichaInstrucao f;
    // An item that maps to no instruction is sent as PedidoBaixa.
    f.instrucao = manutencao::InstrucaoDoItem(m_ui->cmbMovimentar->currentText()).value_or(Instrucao::PedidoBaixa);
    f.abatimento = m_ui->mskValAbat->text();
    f.novoVencimento = m_ui->mskDtVencimento->displayText();
    f.novaMulta = m_ui->mskDtMulta->displayText();
    // Dates are read as the masked box shows them, values as typed.
    f.novoDesconto = {m_ui->mskDtDesconto->displayText(), m_ui->mskDtDesconto2->displayText(),
                      m_ui->mskDtDesconto3->displayText()};
    f.valorDesconto = {m_ui->mskValDesconto->text(), m_ui->mskValDesconto2->text(), m_ui->mskValDesconto3->text()};
    f.dataDesconto = {m_ui->mskDtDesc1->displayText(), m_ui->mskDtDesc2->displayText(),
                      m_ui->mskDtDesc3->displayText()};
    f.prazoProtesto = m_ui->txtPrazoProt->text();
    f.prazoDevolucao = m_ui->Text1->text();
    return f;
}

QLineEdit *frmMovimentar::campo(CampoInstrucao c) const
{
    switch (c) {
    case CampoInstrucao::Nenhum:
    // Neither names a box: MostraPadroes and the focus step below skip them.
    case CampoInstrucao::Titulo: return nullptr;
    case CampoInstrucao::Abatimento: return m_ui->mskValAbat;
    case CampoInstrucao::NovoVencimento: return m_ui->mskDtVencimento;
    case CampoInstrucao::NovaMulta: return m_ui->mskDtMulta;
    case CampoInstrucao::NovoDesconto1: return m_ui->mskDtDesconto;
    case CampoInstrucao::NovoDesconto2: return m_ui->mskDtDesconto2;
    case CampoInstrucao::NovoDesconto3: return m_ui->mskDtDesconto3;
    case CampoInstrucao::ValorDesconto1: return m_ui->mskValDesconto;
    case CampoInstrucao::DataDesconto1: return m_ui->mskDtDesc1;
    case CampoInstrucao::ValorDesconto2: return m_ui->mskValDesconto2;
    case CampoInstrucao::DataDesconto2: return m_ui->mskDtDesc2;
    case CampoInstrucao::ValorDesconto3: return m_ui->mskValDesconto3;
    case CampoInstrucao::DataDesconto3: return m_ui->mskDtDesc3;
    case CampoInstrucao::PrazoProtesto: return m_ui->txtPrazoProt;
    case CampoInstrucao::PrazoDevolucao: return m_ui->Text1;
    }
    return nullptr;
}

void frmMovimentar::Confirma()
{
    std::optional<manutencao::VerificacaoInstrucao> v;
    // A check that threw stops here, with nothing sent.
    if (!Protegido([&] { v = manutencao::RegrasInstrucao(m_titulo, ficha(), Hoje()); }))
        return;
    // The verification's padroes go to the boxes that campo maps their fields to, before the
    // instruction is sent.
    MostraPadroes(v->padroes, [this](CampoInstrucao c) { return campo(c); });
    // A title that can take no instruction any more closes the window after its message.
    const auto foca = [this](CampoInstrucao c) {
        if (c == CampoInstrucao::Titulo)
            close();
        else if (QLineEdit *caixa = campo(c))
            caixa->setFocus();
    };
    // A refused instruction keeps the window open with the focus on the field the refusal names.
    if (!Conduz([&](const Respostas &) { return manutencao::Instrui(m_titulo, *v); }, foca))
        return;
    Protegido([this] {
        for (const QString &item : manutencao::ItensInstrucao())
            Frame(*m_ui, *manutencao::InstrucaoDoItem(item))->hide();
        // Emitted only after Instrui went through, just before the window closes.
        emit movimentado();
        close();
    });
}

void frmMovimentar::Recusa()
{
    // A current text that matches no instruction hides nothing.
    const auto escolhida = manutencao::InstrucaoDoItem(m_ui->cmbMovimentar->currentText());
    for (const QString &item : manutencao::ItensInstrucao()) {
        const auto i = manutencao::InstrucaoDoItem(item);
        // "NÃO" of the other-data frame hides every frame; the others their own.
        if (escolhida == Instrucao::OutrosDados || i == escolhida)
            Frame(*m_ui, *i)->hide();
    }
    AjustaAoConteudo(this);
}

} // namespace praxo::manutencao::ui
