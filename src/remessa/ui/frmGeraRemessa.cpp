/*
 * Drives the window that generates the next remittance file. The constructor prepares the run's
 * context once, in m_contexto, and every button handler returns at once when it is empty. The
 * preview button switches between two states by its label: first it lists the pending items in the
 * grid, then it prints them. Gerar asks about titles still waiting for printing, reads and checks
 * the options, then writes the file through remessa::GeraRemessa, which reports its progress
 * through a callback. Notices gathered during the Conduz calls are kept in a list and shown after
 * the main message box.
 */
#include "remessa/ui/frmGeraRemessa.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "remessa/EspelhoPendente.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "titulos/ui/frmCadTitulos.h"
#include "ui_frmGeraRemessa.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

namespace praxo::remessa::ui {

frmGeraRemessa::frmGeraRemessa(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmGeraRemessa>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    UsaSoNumero(m_ui->mskDtIni);
    UsaSoNumero(m_ui->mskDtFim);
    // The due-date boxes follow the titles checkbox, because the interval only applies when titles
    // are sent.
    connect(m_ui->chkTitulos, &QCheckBox::toggled, this, [this](bool marcado) {
        m_ui->mskDtIni->setEnabled(marcado);
        m_ui->mskDtFim->setEnabled(marcado);
    });
    connect(m_ui->cmdVisualizar, &QPushButton::clicked, this, &frmGeraRemessa::cmdVisualizar_Click);
    connect(m_ui->cmdGerar, &QPushButton::clicked, this, &frmGeraRemessa::cmdGerar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // A title row of the preview opens the title window on its seu número.
    connect(m_ui->grdEspelho, &QTableView::doubleClicked, this, [this](const QModelIndex &celula) {
        // Column 1 is Seu Número. Rows of non-title items leave it empty, so double-clicking them
        // opens nothing.
        const QString seu = ListaDe(m_ui->grdEspelho)->texto(celula.row(), 1);
        if (!seu.trimmed().isEmpty())
            Filha<titulos::ui::frmCadTitulos>()->CarregaTitulo(seu);
    });

    // The notices (earlier runs finished) come once the window shows the file's name.
    QList<Aviso> avisos;
    m_contexto = Conduz([](const Respostas &) { return remessa::PreparaRemessa(sistema::sessao().seqCedente()); },
                        detalhe::SemFoco{}, [&avisos](const Aviso &a) { avisos << a; });
    // Without a context nothing more is set up, and the notices gathered so far are not shown.
    if (!m_contexto)
        return;
    m_ui->txtNomArqRem->setText(QDir::toNativeSeparators(m_contexto->arquivo));
    FormataGradeEspelho();
    // The notices are shown only after the file name is already in its box.
    for (const Aviso &aviso : std::as_const(avisos))
        comum::ui::Mostra(aviso);
}

frmGeraRemessa::~frmGeraRemessa() = default;

void frmGeraRemessa::FormataGradeEspelho()
{
    const auto embaixo = Qt::AlignLeft | Qt::AlignBottom;
    const auto centroAlto = Qt::AlignHCenter | Qt::AlignTop;
    ListaNaGrade(m_ui->grdEspelho, {{QString(), 370, embaixo},
                                    {QStringLiteral("Seu Número"), 1500, embaixo},
                                    {QStringLiteral("Nosso Número"), 1900, centroAlto},
                                    {QStringLiteral("Valor"), 1500, Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("Vencimento"), 1300, centroAlto},
                                    {QStringLiteral("Ocorrência"), 3800, embaixo},
                                    {QStringLiteral("Nome Cedente"), 5000, embaixo}})
        ->numeraLinhas();
    // The grids' dark blue (red 0, green 0, blue 192).
    m_ui->grdEspelho->setStyleSheet(QStringLiteral("color: #0000C0;"));
}

// Maps a refused interval field to the box that gets focus. Inicial and Nenhum both point at the
// initial date box. The last return covers a value outside the enumeration.
QWidget *frmGeraRemessa::caixa(CampoPeriodo campo) const
{
    switch (campo) {
    case CampoPeriodo::Final: return m_ui->mskDtFim;
    case CampoPeriodo::Inicial:
    case CampoPeriodo::Nenhum: return m_ui->mskDtIni;
    }
    return m_ui->mskDtIni;
}

std::optional<remessa::OpcoesRemessa> frmGeraRemessa::opcoes(bool comparaDatas)
{
    // The checkboxes and the typed dates are read once, before the call, and handed to LeOpcoes
    // together with today's date.
    const remessa::EscolhaRemessa escolha{m_ui->chkTitulos->isChecked(), m_ui->chkBcoSacados->isChecked(),
                                          m_ui->chkSolicita->isChecked(), m_ui->mskDtIni->text(),
                                          m_ui->mskDtFim->text()};
    // When a refusal names a field, caixa() gives its box and the focus moves there.
    return Conduz([&](const Respostas &) { return remessa::LeOpcoes(escolha, Hoje(), comparaDatas); },
                  [this](CampoPeriodo c) { caixa(c)->setFocus(); });
}

void frmGeraRemessa::cmdVisualizar_Click()
{
    Protegido([this] {
        if (!m_contexto)
            return;
        // The preview passes false, so a final date earlier than the initial one is not refused
        // here.
        const auto op = opcoes(false);
        if (!op)
            return;
        const auto pendentes = Conduz([&](const Respostas &) { return remessa::VerificaPendencias(*op, true); });
        if (!pendentes)
            return;
        // The button's label is the preview's state. "&Espelho" fills the grid and relabels the
        // button "&Imprimir"; the next click prints and puts "&Espelho" back.
        if (m_ui->cmdVisualizar->text() == QLatin1String("&Espelho")) {
            FormataGradeEspelho();
            // A title's row, or an item's text in the occurrence column; the titles' texts kept as they are
            // read: the list is never held whole.
            LinhasRelatorio linhas;
            // A title fills six cells. Any other item leaves the first four cells empty and puts
            // its text in the fifth, the Ocorrência column.
            const auto inclui = [&linhas](const remessa::ItemPendente &i) {
                if (i.titulo)
                    linhas.inclui(
                        {i.seuNumero, i.nossoNumero, FormataValor(i.valor), i.vencimento, i.ocorrencia, i.cedente});
                else
                    linhas.inclui({QString(), QString(), QString(), QString(), i.texto});
            };
            // The titles are streamed into the grid first, and the other pending items are
            // appended after them.
            remessa::PercorreTitulosPendentes(*pendentes, false, inclui);
            for (const remessa::ItemPendente &i : remessa::OutrosItensPendentes(*pendentes))
                inclui(i);
            MostraLinhas(m_ui->grdEspelho, std::move(linhas));
            m_ui->cmdVisualizar->setText(QStringLiteral("&Imprimir"));
        } else {
            m_ui->cmdVisualizar->setText(QStringLiteral("&Espelho"));
            // Printing reads the items again through ItensPendentes rather than from the grid. The
            // page carries the context's remittance number and today's date.
            if (auto impressora = AbreImpressora(QStringLiteral("Espelho da Remessa"), QPageLayout::Portrait, false))
                remessa::ImprimeEspelhoPendente(*impressora, remessa::ItensPendentes(*pendentes), m_contexto->numero,
                                                Hoje());
            m_ui->pgbGera->setValue(0);
        }
    });
}

void frmGeraRemessa::cmdGerar_Click()
{
    Protegido([this] {
        if (!m_contexto)
            return;
        // No to the titles waiting for printing: the window closes.
        bool desistiu = false;
        const auto segue = Conduz(
            [this](const Respostas &r) {
                return remessa::ConfirmaAguardandoImpressao(sistema::sessao().seqCedente(),
                                                            m_ui->chkTitulos->isChecked(), r);
            },
            [&desistiu](SemCampo) { desistiu = true; });
        if (desistiu)
            close();
        if (!segue)
            return;
        // Unlike the preview, generation compares the two dates.
        const auto escolhidas = opcoes();
        if (!escolhidas)
            return;
        const auto pendentes = Conduz([&](const Respostas &) { return remessa::VerificaPendencias(*escolhidas); });
        if (!pendentes)
            return;
        // The run uses the options exactly as VerificaPendencias returned them.
        const remessa::OpcoesRemessa op = *pendentes;

        // The notices (items left pending, files not archived) come after the
        // run's refusal or its summary.
        QList<Aviso> avisos;
        const auto gerada = Conduz(
            [&](const Respostas &) {
                // The wait cursor is restored, and the label and bar cleared, inside the lambda,
                // before Conduz goes on with the result.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // repaint() draws the label and the bar at once instead of waiting for the event
                // loop, which is busy running the generation.
                auto d = remessa::GeraRemessa(*m_contexto, op, [this](int pct, const QString &rotulo) {
                    m_ui->lblMensagem->setText(rotulo);
                    m_ui->pgbGera->setValue(pct);
                    m_ui->lblMensagem->repaint();
                    m_ui->pgbGera->repaint();
                });
                QApplication::restoreOverrideCursor();
                m_ui->lblMensagem->clear();
                m_ui->pgbGera->setValue(0);
                return d;
            },
            detalhe::SemFoco{}, [&avisos](const Aviso &a) { avisos << a; });
        // On a refusal only the gathered notices follow. The window stays usable, so the clerk can
        // retry.
        if (!gerada) {
            for (const Aviso &aviso : std::as_const(avisos))
                comum::ui::Mostra(aviso);
            return;
        }
        const remessa::RemessaGerada &r = *gerada;
        // The file is complete: the window can generate no other remittance.
        FormataGradeEspelho();
        m_ui->cmdVisualizar->setText(QStringLiteral("&Espelho da Remessa"));
        m_ui->cmdVisualizar->setEnabled(false);
        m_ui->cmdGerar->setEnabled(false);
        MsgInfo(r.resumo());
        for (const Aviso &aviso : std::as_const(avisos))
            comum::ui::Mostra(aviso);
        // The last box names the file written.
        const QString arquivo = QStringLiteral("\r\r") + r.linhaArquivo();
        // There are three endings. Without own transmission the clerk is told to send the file
        // over the Internet. With it, a yes starts the transmission and a no points to the
        // "Transmissão VAN" option.
        if (!remessa::TransmissaoPropria(sistema::sessao().seqCedente())) {
            MsgInfo(QStringLiteral("Arquivo remessa gerado com sucesso.\rFavor enviar pela Internet.") + arquivo);
        } else if (MsgSimNao(QStringLiteral("Arquivo remessa gerado com sucesso. Deseja transmití-lo?") + arquivo)) {
            sistema::IniciaTransmissao(sistema::sessao().seqCedente());
        } else {
            MsgInfo(QStringLiteral("Para transmissão desta remessa utilize opção 'Transmissão VAN'!") + arquivo);
        }
    });
}

} // namespace praxo::remessa::ui
