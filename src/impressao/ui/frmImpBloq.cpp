/*
 * Drives the boleto print window: the constructor wires the controls, loads the Quillet boleto
 * control and fills the groups and modality, and criterios() turns the current choices into the
 * selection that the preview and every run query. The preview reads titles through PercorrePrevia
 * into report lines shown in grdTitulos, and cmdVisualizar toggles between Visualizar and Voltar.
 * Printing checks the printer first, then goes to laser single boletos, carnês or pre-printed
 * forms. Laser and carnê share ConduzImpressao and ExecutaComAnimacao for progress, cancelling and
 * the closing messages. The pre-printed run first checks its whole number range and ends in the
 * correction window. The logo frame, the preview and the selection frame share one place, kept
 * apart by eventFilter.
 */
#include "impressao/ui/frmImpBloq.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Opcoes.h"
#include "impressao/CamposBoleto.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/Disque0800.h"
#include "impressao/ImpressaoCarne.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/PreImpresso.h"
#include "impressao/ui/DestinoImpressora.h"
#include "manutencao/ui/frmCorrige.h"
#include "quillet/CarregaQuillet.h"
#include "quillet/ImprimeBoleto.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"
#include "ui_frmImpBloq.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScrollBar>

#include <algorithm>

namespace praxo::impressao::ui {

namespace {

// The preview's due date: the date, "A Vista" or "Contra Apr.".
QString Vencimento(const titulos::Titulo &t)
{
    // A missing due-date option counts as 0, so any value that is neither kVencimento nor kAVista
    // shows as Contra Apr.
    const int opcao = t.opcVcto.value_or(0);
    if (opcao == titulos::kVencimento)
        return FormataData(t.dtVcto);
    return opcao == titulos::kAVista ? QStringLiteral("A Vista") : QStringLiteral("Contra Apr.");
}

} // namespace

namespace {

// The double click on "Escolher Logo".
class DuploClique : public QObject {
public:
    // Parenting the filter to its target ties the filter's lifetime to it, so nothing else has to
    // delete it.
    DuploClique(QObject *alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao))
    {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_acao();
            // Returning true consumes the double click, so the target does not also handle it.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The box at the end of a laser or carnê run: how many boletos went where (the
// PDF folder, or the printer the jobs went to).
QString textoFinal(int boletos)
{
    // A non-empty PDF folder means the pages went to files, so the count is reported against that
    // folder's absolute path instead of a printer.
    const QString pasta = PastaPdf();
    if (!pasta.isEmpty())
        return QStringLiteral("Final de impressão!\r%1 boleto(s) gravado(s) em PDF na pasta %2.")
            .arg(boletos)
            .arg(QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()));
    const QString impressora = NomeImpressora();
    return QStringLiteral("Final de impressão!\r%1 boleto(s) enviado(s) à impressora %2.")
        .arg(boletos)
        .arg(impressora.isEmpty() ? QStringLiteral("padrão") : impressora);
}

} // namespace

frmImpBloq::frmImpBloq(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmImpBloq>())
{
    m_ui->setupUi(this);
    AgrupaOpcoes(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    for (QGroupBox *f : {m_ui->fraTipoImp, m_ui->fraTipoBloq, m_ui->fraReimprime, m_ui->fraEmissao, m_ui->Frame1,
                         m_ui->fraNossoNum, m_ui->fraSelecao, m_ui->framelogo, m_ui->fraGrid})
        f->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: #000080; }"));
    // The logo frame and the preview lie over the payer selection, in its place:
    // while one of them shows, the selection is hidden, not drawn beneath it.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->framelogo), static_cast<QWidget *>(m_ui->fraGrid)})
        w->installEventFilter(this);

    // Keys of the numeric boxes: digits only; Enter goes on from the period's boxes.
    const auto numerico = [](QWidget *campo, QWidget *proximo) {
        // The filter returns the key to let it through or 0 to swallow it; 13 (Enter) is swallowed
        // and moves the focus to proximo when one is given.
        InstalaFiltro(campo, [proximo](QWidget *, int k) {
            NovaTecla();
            if (!SoNumero(k)) {
                AvisaUmaVez(kAvisoSoNumeros);
                return 0;
            }
            if (k == 13) {
                if (proximo)
                    proximo->setFocus();
                return 0;
            }
            return k;
        });
    };
    numerico(m_ui->mskDataIni, m_ui->mskDataFin);
    numerico(m_ui->mskDataFin, m_ui->cmdVisualizar);
    // The nosso número box has no next box, so Enter there is only swallowed.
    numerico(m_ui->mskNossoNum, nullptr);
    // The masked boxes show their whole mask in whatever face the desktop gives.
    for (QLineEdit *caixa : {m_ui->mskDataIni, m_ui->mskDataFin, m_ui->mskNossoNum})
        LarguraDaMascara(caixa);

    // The mode and modality handlers are wrapped in Protegido here; cmdVisualizar_Click,
    // cmdImprimir_Click and Option1_Click wrap their own bodies.
    connect(m_ui->optLaser, &QRadioButton::clicked, this, [this] { Protegido([this] { optLaser_Click(); }); });
    connect(m_ui->optMatricial, &QRadioButton::clicked, this, [this] { Protegido([this] { optMatricial_Click(); }); });
    connect(m_ui->cmbModalidade, &QComboBox::activated, this, [this] { Protegido([this] { cmbModalidade_Click(); }); });
    for (QRadioButton *o :
         {m_ui->optTodos, m_ui->optNome, m_ui->optGrupo, m_ui->optCodigo, m_ui->optSeuNumero, m_ui->optData})
        connect(o, &QRadioButton::clicked, this, [this] { criterio_Click(); });
    connect(m_ui->cmdlogo, &QPushButton::clicked, this, [this] { cmdlogo_Click(); });
    connect(m_ui->Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    // A double click on Option1 unmarks the logo choice through Option1_DblClick.
    new DuploClique(m_ui->Option1, [this] { Option1_DblClick(); });
    connect(m_ui->Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(m_ui->cmdVisualizar, &QPushButton::clicked, this, &frmImpBloq::cmdVisualizar_Click);
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, &frmImpBloq::cmdImprimir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    ListaNaGrade(m_ui->grdTitulos, {{QString(), 550},
                                    {QStringLiteral("Nome"), 3000},
                                    {QStringLiteral("Seu Num."), 1500},
                                    {QStringLiteral("Valor"), 1200, Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("Vencimento"), 1000}})
        ->numeraLinhas();
    m_ui->grdTitulos->setStyleSheet(QStringLiteral("QTableView { color: #0000C0; }"));

    // The print queues that can take the dot-matrix file, the default one first.
    m_ui->cmbFila->addItem(QStringLiteral("Fila padrão"), QString());
    // Each queue keeps its name as item data; the default entry keeps an empty string, which
    // ImprimePreImpresso passes on as opcoes.fila.
    for (const QString &fila : QPrinterInfo::availablePrinterNames())
        m_ui->cmbFila->addItem(fila, fila);
    // The queue list can be used only while the dot-matrix form is chosen.
    connect(m_ui->optPreMatricial, &QRadioButton::toggled, m_ui->cmbFila, &QWidget::setEnabled);

    // The boleto control. Without it the window still serves the generic
    // models, the carnês and the pre-printed forms.
    QString erro;
    // m_boleto stays null on failure; ImprimeLaser then passes a null control, so only standard
    // pages are refused and the drawn models still print.
    m_boleto = quillet::CarregaQuillet(&erro);
    if (!m_boleto)
        MsgExclamacao(erro + QStringLiteral("\rOs boletos do modelo padrão não poderão ser impressos; os modelos "
                                            "genéricos 10 e 11, os carnês e os formulários pré-impressos estão "
                                            "disponíveis."));

    Protegido([this] {
        PreencheGrupos();
        m_ui->framelogo->hide();
        m_ui->cmbModalidade->setCurrentIndex(0);
        const int carteira = impressao::CarteiraPadrao(sistema::sessao().seqCedente());
        // The carteira is 1-based while the combo is 0-based: carteira 2 selects index 1, the one
        // cmbModalidade_Click treats as registered; 0 or less keeps the first entry.
        if (carteira > 0)
            m_ui->cmbModalidade->setCurrentIndex(carteira - 1);
    });
}

frmImpBloq::~frmImpBloq() = default;

void frmImpBloq::PreencheGrupos()
{
    const QList<sacados::GrupoSacado> grupos = sacados::Grupos(sistema::sessao().seqCedente(), true);
    // An empty list leaves the combo as it was instead of clearing it.
    if (grupos.isEmpty())
        return;
    m_ui->cmbGrupo->clear();
    for (const sacados::GrupoSacado &g : grupos)
        m_ui->cmbGrupo->addItem(g.codigo.leftJustified(15, u' ') + u'-' + g.nome);
}

bool frmImpBloq::logoEscolhido() const { return m_ui->Option1->isChecked(); }

impressao::CriteriosImpressao frmImpBloq::criterios() const
{
    using C = impressao::CriteriosImpressao;
    C c;
    c.seqCedente = sistema::sessao().seqCedente();
    // Pre-printed forms number the titles they print: never titles already
    // printed, whatever the hidden reprint box holds.
    c.reimpressao = m_ui->chkReimprime->isChecked() && !m_ui->optMatricial->isChecked();
    c.unico = m_ui->optUnico->isChecked();
    // The combo index is 0-based and the carteira 1-based, so index 0 sends carteira 1.
    c.carteira = m_ui->cmbModalidade->currentIndex() + 1;
    if (m_ui->optSeuNumero->isChecked()) {
        c.criterio = C::Criterio::SeuNumero;
        c.texto = m_ui->txtSeuNumIni->text();
        c.inicio = m_ui->OptIniSeuNum->isChecked();
    } else if (m_ui->optData->isChecked()) {
        c.criterio = C::Criterio::Data;
        // With no date type marked, Nenhum is passed on in the criteria.
        c.tipoData = m_ui->optDataVcto->isChecked()    ? C::TipoData::Vencimento
                     : m_ui->optDataEmis->isChecked()  ? C::TipoData::Emissao
                     : m_ui->optDataDocum->isChecked() ? C::TipoData::Documento
                                                       : C::TipoData::Nenhum;
        // displayText, unlike text, keeps the mask's blank characters, so an incomplete date
        // reaches the query with its blanks.
        c.dataInicial = m_ui->mskDataIni->displayText();
        c.dataFinal = m_ui->mskDataFin->displayText();
    } else if (m_ui->optNome->isChecked()) {
        c.criterio = C::Criterio::Nome;
        c.texto = m_ui->txtNome->text();
        c.inicio = m_ui->optInicio->isChecked();
    } else if (m_ui->optGrupo->isChecked()) {
        c.criterio = C::Criterio::Grupo;
        c.grupo = m_ui->cmbGrupo->currentText().left(15);
    } else if (m_ui->optCodigo->isChecked()) {
        c.criterio = C::Criterio::Codigo;
        c.texto = m_ui->txtCodInicial->text();
        c.inicio = m_ui->OptIniCodSac->isChecked();
    }
    return c;
}

impressao::ConsultaImpressao frmImpBloq::MontaQuery()
{
    impressao::ConsultaImpressao q = impressao::MontaQuery(criterios(), Hoje());
    // On a refusal the message is shown and the refused date box takes the focus; the result is
    // still returned so the caller can see that it is not ok.
    if (const auto *recusa = q.recusa()) {
        Mostra(*recusa);
        focaPeriodo(recusa->campo);
    }
    return q;
}

void frmImpBloq::focaPeriodo(impressao::CampoImpressao campo)
{
    switch (campo) {
    case impressao::CampoImpressao::DataInicial: m_ui->mskDataIni->setFocus(); break;
    case impressao::CampoImpressao::DataFinal: m_ui->mskDataFin->setFocus(); break;
    case impressao::CampoImpressao::Nenhum: break;
    }
}

// ---- print mode and modality ---------------------------------------------------------------------------------

void frmImpBloq::optLaser_Click()
{
    // Laser mode: no nosso número, and the prefix is reset to two blanks; the emission frame hides
    // while the boleto type and reprint frames come back.
    m_ui->fraNossoNum->setEnabled(false);
    m_ui->mskConstantes->setText(QStringLiteral("  "));
    m_ui->mskNossoNum->clear();
    m_ui->fraReimprime->setEnabled(true);
    m_ui->fraTipoBloq->setEnabled(true);
    m_ui->fraEmissao->hide();
    m_ui->fraTipoBloq->show();
    m_ui->fraReimprime->show();
    ajustaTamanho();
}

void frmImpBloq::optMatricial_Click()
{
    m_ui->fraNossoNum->setEnabled(true);
    // Called now that the frame is enabled, so the mask and prefix are rebuilt;
    // cmbModalidade_Click returns early otherwise.
    cmbModalidade_Click();
    m_ui->fraReimprime->setEnabled(false);
    // Single boletos are forced and the type frame is disabled, so the dot-matrix mode never runs
    // carnês.
    m_ui->optUnico->setChecked(true);
    m_ui->fraTipoBloq->setEnabled(false);
    m_ui->fraEmissao->show();
    m_ui->fraTipoBloq->hide();
    m_ui->fraReimprime->hide();
    ajustaTamanho();
}

void frmImpBloq::cmbModalidade_Click()
{
    // The modality only matters in dot-matrix mode, where the nosso número frame is enabled.
    if (!m_ui->fraNossoNum->isEnabled())
        return;
    const auto mascara = [this](bool antigo) {
        // 15 digits and check digit; 17 and check digit in the old standard.
        m_ui->mskNossoNum->setInputMask(antigo ? QStringLiteral("00000000000000000-0;_")
                                               : QStringLiteral("000000000000000-0;_"));
        m_ui->mskNossoNum->clear();
        LarguraDaMascara(m_ui->mskNossoNum);
    };
    // The ink-jet option is enabled again first; only the old standard disables it and forces the
    // dot-matrix form.
    m_ui->optPreLaser->setEnabled(true);
    // Index 1 is the registered modality.
    const bool registrada = m_ui->cmbModalidade->currentIndex() == 1;
    const auto padrao = Conduz([&](const Respostas &r) { return impressao::PadraoNossoNumero(registrada, r); });
    // When Conduz refuses, the mask and the prefix stay as they were.
    if (!padrao)
        return;
    if (padrao->antigo) {
        m_ui->optPreMatricial->setChecked(true);
        m_ui->optPreLaser->setEnabled(false);
    }
    mascara(padrao->antigo);
    m_ui->mskConstantes->setText(padrao->prefixo);
}

// ---- criterion -------------------------------------------------------------------------------------------------

void frmImpBloq::criterio_Click()
{
    QGroupBox *frames[] = {m_ui->fraNome, m_ui->fraGrupo, m_ui->fraCodigo, m_ui->fraSeuNum, m_ui->fraData};
    QGroupBox *mostra = nullptr;
    QWidget *foco = nullptr;
    if (m_ui->optNome->isChecked()) {
        mostra = m_ui->fraNome;
        foco = m_ui->txtNome;
    } else if (m_ui->optGrupo->isChecked()) {
        mostra = m_ui->fraGrupo;
        foco = m_ui->cmbGrupo;
    } else if (m_ui->optCodigo->isChecked()) {
        mostra = m_ui->fraCodigo;
        foco = m_ui->txtCodInicial;
    } else if (m_ui->optSeuNumero->isChecked()) {
        mostra = m_ui->fraSeuNum;
        foco = m_ui->txtSeuNumIni;
    } else if (m_ui->optData->isChecked()) {
        mostra = m_ui->fraData;
        foco = m_ui->optDataVcto;
    }
    for (QGroupBox *f : frames)
        f->setVisible(f == mostra);
    ajustaTamanho();
    if (!mostra)
        return;
    // Changing the criterion clears every typed box, not only the one in the shown frame.
    m_ui->mskDataIni->clear();
    m_ui->mskDataFin->clear();
    m_ui->txtCodInicial->clear();
    m_ui->txtNome->clear();
    m_ui->txtSeuNumIni->clear();
    foco->setFocus();
}

// ---- logo ----------------------------------------------------------------------------------------------------------

void frmImpBloq::cmdlogo_Click()
{
    // The logo frame and the preview share one place, so the preview hides; eventFilter then hides
    // the selection.
    m_ui->framelogo->show();
    m_ui->fraGrid->hide();
    ajustaTamanho();
}

void frmImpBloq::Option1_Click()
{
    Protegido([this] {
        DialogoArquivo d;
        d.titulo = QStringLiteral("Escolher Logo");
        d.filtro = QStringLiteral("IMAGENS  (*.jpg; *.bmp; *.gif)|*.jpg;*.bmp;*.gif;");
        d.arquivoDeveExistir = true;
        const QString arquivo = EscolheArquivo(d);
        const auto lido = Conduz([&](const Respostas &) {
            auto l = impressao::LeLogoCedente(arquivo);
            // A failed read unmarks Option1, so a logo loaded earlier no longer prints.
            if (!l.foiFeito())
                m_ui->Option1->setChecked(false);
            return l;
        });
        if (!lido)
            return;
        const QImage &imagem = *lido;
        // Picture and path are kept together; ImprimeLaser reads both only when Option1 is marked.
        m_logo = imagem;
        m_sDirImgLogo = arquivo;
        m_ui->LogoCabec2->setPixmap(
            QPixmap::fromImage(imagem).scaled(m_ui->LogoCabec2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_ui->Option1->setChecked(true);
    });
}

void frmImpBloq::Option1_DblClick() { m_ui->Option1->setChecked(false); }

void frmImpBloq::Option2_Click()
{
    m_ui->framelogo->hide();
    // Option2 acts as the logo frame's close button and never stays marked.
    m_ui->Option2->setChecked(false);
    ajustaTamanho();
}

// ---- preview ----------------------------------------------------------------------------------------------------

void frmImpBloq::fechaGrade()
{
    m_ui->fraGrid->hide();
    m_ui->cmdVisualizar->setText(QStringLiteral("&Visualizar"));
    ajustaTamanho();
}

bool frmImpBloq::eventFilter(QObject *objeto, QEvent *evento)
{
    // ShowToParent and HideToParent follow explicit show and hide calls, so the selection follows
    // every change of either frame.
    if ((objeto == m_ui->framelogo || objeto == m_ui->fraGrid) &&
        (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent)) {
        // The preview covers the logo frame as "Logo" covers the preview: one at a time.
        if (objeto == m_ui->fraGrid && evento->type() == QEvent::ShowToParent)
            m_ui->framelogo->hide();
        // isVisibleTo(this) tests the frames' own state, so the result holds even while the window
        // itself is hidden.
        m_ui->fraSelecao->setVisible(!m_ui->framelogo->isVisibleTo(this) && !m_ui->fraGrid->isVisibleTo(this));
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmImpBloq::ajustaTamanho()
{
    // Larger with the preview and back to its first size without it.
    AjustaAoConteudo(this);
}

void frmImpBloq::cmdVisualizar_Click()
{
    Protegido([this] {
        // The button's text holds the preview state: Voltar means the preview is open and this
        // click closes it.
        if (m_ui->cmdVisualizar->text() == QLatin1String("&Voltar")) {
            m_ui->framelogo->hide();
            fechaGrade();
            return;
        }
        // Any preview enables Imprimir again; a completed laser run disables it.
        m_ui->cmdImprimir->setEnabled(true);
        // The titles' texts kept as they are read: the selection is never held whole.
        LinhasRelatorio linhas;
        const auto previa = Conduz(
            [&](const Respostas &) {
                auto d = impressao::PercorrePrevia(
                    criterios(), Hoje(), [&linhas](const titulos::Titulo &t, const QString &sacado) {
                        linhas.inclui({sacado, t.seuNumero, FormataValor(t.valorDoc), Vencimento(t)});
                    });
                // A selection of no title empties the preview and the criterion's boxes.
                if (d.recusa() && d.recusa()->regra == impressao::kRegraNenhumTitulo) {
                    ListaDe(m_ui->grdTitulos)->limpa();
                    m_ui->txtCodInicial->clear();
                    m_ui->txtNome->clear();
                    m_ui->txtSeuNumIni->clear();
                }
                return d;
            },
            [this](impressao::CampoImpressao campo) { focaPeriodo(campo); });
        // A refused preview leaves the button as Visualizar.
        if (!previa)
            return;
        m_ui->cmdVisualizar->setText(QStringLiteral("&Voltar"));
        CarregaGrid(std::move(linhas));
    });
}

void frmImpBloq::CarregaGrid(LinhasRelatorio linhas)
{
    QTableView *g = m_ui->grdTitulos;
    m_ui->fraGrid->show();
    // The table stays hidden while it is filled and sized, then shows, so the window adjusts once
    // to its final width.
    g->hide();
    // The minimum width below is header length plus both frames plus a scroll bar, never under
    // 480; columns summing 700 with a 1 px frame and a 17 px bar give 720.
    MostraLinhas(g, std::move(linhas));
    // The preview as wide as its columns, so that the window widens to show them.
    g->setMinimumWidth(std::max(480, g->horizontalHeader()->length() + 2 * g->frameWidth() +
                                         g->verticalScrollBar()->sizeHint().width()));
    g->show();
    ajustaTamanho();
}

// ---- print --------------------------------------------------------------------------------------------------------

bool frmImpBloq::ConfereNossoNumero()
{
    return Conduz(
               [this](const Respostas &) {
                   // The typed digits reach the check without the mask's separator and blanks; a
                   // refusal closes the preview and focuses the nosso número box.
                   return impressao::ConfereNossoNumeroPreImpresso(m_ui->mskConstantes->text(),
                                                                   Algarismos(m_ui->mskNossoNum->text()));
               },
               [this](impressao::CampoPreImpresso campo) { focaPreImpresso(campo); })
        .has_value();
}

void frmImpBloq::focaPreImpresso(impressao::CampoPreImpresso campo)
{
    switch (campo) {
    case impressao::CampoPreImpresso::Nenhum: break;
    case impressao::CampoPreImpresso::NossoNumero:
        fechaGrade();
        m_ui->mskNossoNum->setFocus();
        break;
    }
}

void frmImpBloq::cmdImprimir_Click()
{
    Protegido([this] {
        // The printer is checked before any mode; a refusal ends the click.
        if (!Conduz([](const Respostas &) { return ConfereImpressora(); }))
            return;
        m_ui->framelogo->hide();
        // Laser with single boletos, laser with carnês, and otherwise pre-printed forms, but only
        // after the typed nosso número passes.
        if (m_ui->optLaser->isChecked()) {
            if (m_ui->optUnico->isChecked())
                ImprimeLaser();
            else
                ImprimeCarne();
        } else if (ConfereNossoNumero()) {
            ImprimePreImpresso();
        }
    });
}

QList<impressao::TituloImpressao> frmImpBloq::TitulosAImprimir()
{
    auto titulos = Conduz(
        [this](const Respostas &) {
            return impressao::TitulosSelecionados(criterios(), Hoje(), impressao::UsoSelecao::Impressao);
        },
        [this](impressao::CampoImpressao campo) { focaPeriodo(campo); });
    // A refusal yields an empty list, which every run takes as nothing to print.
    return titulos ? std::move(*titulos) : QList<impressao::TituloImpressao>{};
}

FrmAnima *frmImpBloq::IniciaAnimacao(bool cancelavel)
{
    FrmAnima *anima = Unica<FrmAnima>(FrmAnima::Animacao::Impressao);
    anima->defineTexto(QStringLiteral("Aguarde Imprimindo..."));
    // Cancelling is offered only when asked; the dot-matrix pre-printed run does not offer it.
    if (cancelavel)
        anima->permiteCancelar();
    anima->show();
    return anima;
}

template <typename Execucao>
auto frmImpBloq::ExecutaComAnimacao(FrmAnima *anima, Execucao executa)
{
    // The progress window goes away with the run, before any box it gives;
    // it stays behind the run's question.
    struct Descarrega {
        bool pergunta = false;
        // Runs on every exit from ExecutaComAnimacao, an exception from executa included, so the
        // progress window is unloaded unless the run stopped on a question.
        ~Descarrega()
        {
            if (!pergunta)
                FrmAnima::descarrega();
        }
    } descarrega;
    // Its text drawn again over what the question's box covered.
    anima->redesenhaTexto();
    // The callback keeps the window responsive and returns false to stop once Cancelar was
    // pressed; k of n gives the bar's percentage, so 3 of 8 shows 37 by integer division.
    auto d = executa([this, anima](int k, int n) {
        QCoreApplication::processEvents();
        if (anima->cancelado())
            return false;
        m_ui->pgbVisualiza->setValue(k * 100 / n);
        return true;
    });
    // Set only after the run: open questions keep the progress window for the next pass of Conduz.
    descarrega.pergunta = !d.perguntas().isEmpty();
    return d;
}

std::optional<impressao::BoletosImpressos> frmImpBloq::ConduzImpressao(
    FrmAnima *anima,
    const std::function<Desfecho<impressao::BoletosImpressos>(const Respostas &, const impressao::ProgressoLaser &)>
        &executa)
{
    // The run's notices follow the closing box, which only the window can word.
    QList<Aviso> avisos;
    const auto feito = Conduz(
        [&](const Respostas &r) {
            return ExecutaComAnimacao(anima, [&](const impressao::ProgressoLaser &p) { return executa(r, p); });
        },
        [](SemCampo) {}, [&avisos](const Aviso &a) { avisos << a; });
    // The closing box appears only for a complete run; the collected notices follow it in order,
    // and they are shown even when the run failed.
    if (feito && feito->completa)
        MsgInfo(textoFinal(feito->impressos));
    for (const Aviso &a : avisos)
        Mostra(a);
    return feito;
}

void frmImpBloq::ImprimeLaser()
{
    const QList<impressao::TituloImpressao> titulos = TitulosAImprimir();
    if (titulos.isEmpty())
        return;
    FrmAnima *anima = IniciaAnimacao(true);

    impressao::OpcoesLaser opcoes;
    opcoes.reimpressao = m_ui->chkReimprime->isChecked();
    // The logo goes only when Option1 is marked; otherwise no logo is passed even if one was
    // loaded.
    if (logoEscolhido()) {
        opcoes.arquivoLogo = m_sDirImgLogo;
        opcoes.logoCedente = m_logo;
    }
    // Each header field falls back to the library's default when Disque0800 leaves it empty.
    const auto ou = [](const QString &valor, const QString &padrao) { return valor.isEmpty() ? padrao : valor; };
    const impressao::CabecalhoBoleto &disque = impressao::Disque0800();
    opcoes.cabecalho = {ou(disque.disque0800, quillet::kDisque0800Padrao),
                        ou(disque.ouvidoria, quillet::kDisqueOuvidoriaPadrao), ou(disque.site, quillet::kSitePadrao)};
    opcoes.hoje = Hoje();
    // qobject_cast yields null when m_boleto is null or not an ImprimeBoleto, and the destination
    // then refuses standard pages with its generic message.
    DestinoImpressora destino(qobject_cast<quillet::ImprimeBoleto *>(m_boleto), QString());
    const auto feito = ConduzImpressao(anima, [&](const Respostas &r, const impressao::ProgressoLaser &progresso) {
        return impressao::ImprimeLaser(sistema::sessao().seqCedente(), titulos, opcoes, destino, r, progresso);
    });
    // A complete run disables Imprimir until the next preview, so the same selection is not sent
    // again without one.
    if (feito && feito->completa)
        m_ui->cmdImprimir->setEnabled(false);
}

void frmImpBloq::ImprimeCarne()
{
    const QList<impressao::TituloImpressao> titulos = TitulosAImprimir();
    if (titulos.isEmpty())
        return;
    FrmAnima *anima = IniciaAnimacao(true);

    impressao::OpcoesCarne opcoes;
    opcoes.reimpressao = m_ui->chkReimprime->isChecked();
    opcoes.hoje = Hoje();
    // Carnês get no boleto control: only drawn pages go to this destination, in jobs named Carne.
    DestinoImpressora destino(nullptr, QString(), QStringLiteral("Carne"));
    ConduzImpressao(anima, [&](const Respostas &r, const impressao::ProgressoLaser &progresso) {
        return impressao::ImprimeCarne(sistema::sessao().seqCedente(), titulos, opcoes, destino, r, progresso);
    });
}

void frmImpBloq::ImprimePreImpresso()
{
    const QList<impressao::TituloImpressao> titulos = TitulosAImprimir();
    if (titulos.isEmpty())
        return;

    impressao::OpcoesPreImpresso opcoes;
    // optPreLaser picks the ink-jet printer; anything else is the dot-matrix one.
    opcoes.impressora = m_ui->optPreLaser->isChecked() ? impressao::ImpressoraPreImpresso::JatoTinta
                                                       : impressao::ImpressoraPreImpresso::Matricial;
    opcoes.prefixo = m_ui->mskConstantes->text();
    opcoes.digitos = Algarismos(m_ui->mskNossoNum->text());
    // The default entry (Fila padrão) passes an empty queue name.
    opcoes.fila = m_ui->cmbFila->currentData().toString();
    opcoes.arquivo = CaminhoPrograma(QStringLiteral("IMPRIME.TXT"));
    opcoes.hoje = Hoje();

    // The whole range of the pile's numbers before anything else.
    const auto foca = [this](impressao::CampoPreImpresso campo) { focaPreImpresso(campo); };
    // The range for all titles is checked once, before the progress window opens; a refusal
    // focuses the nosso número box.
    if (!Conduz(
            [&](const Respostas &) {
                return impressao::FaixaPreImpresso(sistema::sessao().seqCedente(), opcoes.prefixo, opcoes.digitos,
                                                   int(titulos.size()));
            },
            foca))
        return;

    // Only the ink-jet run goes page by page and can stop between two forms.
    FrmAnima *anima = IniciaAnimacao(opcoes.impressora == impressao::ImpressoraPreImpresso::JatoTinta);

    DestinoImpressora destino(nullptr, QString(), QStringLiteral("Boleto"));
    const auto feito = Conduz(
        [&](const Respostas &r) {
            return ExecutaComAnimacao(anima, [&](const impressao::ProgressoLaser &progresso) {
                auto d = impressao::ImprimePreImpresso(sistema::sessao().seqCedente(), titulos, opcoes, destino, r,
                                                       progresso);
                // A run stopped on a question leaves the bar where it was; otherwise the bar ends
                // at 100.
                if (d.perguntas().isEmpty())
                    m_ui->pgbVisualiza->setValue(100);
                return d;
            });
        },
        foca);
    // With nothing numbered there is nothing for the correction window.
    if (!feito || feito->numerados.isEmpty())
        return;
    // The correction window gets the numbered titles and those sent, and runs modally before the
    // click ends.
    manutencao::ui::frmCorrige correcao(sistema::sessao().seqCedente(), feito->numerados, feito->enviados, this);
    ExecutaModal(correcao);
}

} // namespace praxo::impressao::ui
