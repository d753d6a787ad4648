#include "manutencao/ui/frmExcluTitulo.h"

#include "ui_frmExcluTitulo.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"

#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>

namespace praxo::manutencao::ui {

namespace {

struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

// The error box of this window: another workstation holding the database, or the standard one.
void TrataErroExclusao(const Erro &e)
{
    if (manutencao::UsoExclusivo(e.numero())) {
        MsgInfo(manutencao::kMsgUsoExclusivo);
        return;
    }
    MsgCritico(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                              "informando o código e a descrição abaixo\rCódigo:%1-%2")
                   .arg(NumeroErro(e.numero()), e.descricao()));
}

const QString kMarcar = QStringLiteral("&Marcar");
const QString kDesmarcar = QStringLiteral("&Desmarcar");

} // namespace

frmExcluTitulo::frmExcluTitulo(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluTitulo>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(m_ui->cmdExcluTituloConsultar, &QPushButton::clicked, this, &frmExcluTitulo::Consultar);
    connect(m_ui->cmdMarcar, &QPushButton::clicked, this, &frmExcluTitulo::Marcar);
    connect(m_ui->cmdExcluTituloExlcuir, &QPushButton::clicked, this, &frmExcluTitulo::Excluir);
    connect(m_ui->cmdExcluTituloFechar, &QPushButton::clicked, this, &QWidget::close);

    // The nosso-número boxes take digits; Enter moves on.
    UsaFiltraTecla(m_ui->txtExcluTituloNumeroIni, QStringLiteral("X"), true);
    UsaFiltraTecla(m_ui->txtExcluTituloNumeroFim, QStringLiteral("X"), true);
    // A date complete and valid hands the focus on; leaving a box with a date that
    // is not one says so and comes back to it.
    const std::pair<QLineEdit *, QWidget *> datas[] = {{m_ui->mskExcluTituloDtIni, m_ui->mskExcluTituloDtFim},
                                                       {m_ui->mskExcluTituloDtFim, m_ui->txtExcluTituloNumeroIni}};
    for (const auto &[caixa, proxima] : datas) {
        connect(caixa, &QLineEdit::textEdited, this, [caixa, proxima] {
            if (LeData(caixa->text()).isValid())
                proxima->setFocus();
        });
        caixa->installEventFilter(this);
    }
    for (QLineEdit *caixa : {m_ui->txtExcluTituloNumeroIni, m_ui->txtExcluTituloNumeroFim})
        caixa->installEventFilter(this);
    limpaControles();
}

frmExcluTitulo::~frmExcluTitulo() = default;

bool frmExcluTitulo::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caixa = qobject_cast<QLineEdit *>(objeto);
    if (caixa && evento->type() == QEvent::FocusIn) {
        // The whole text selected, once the click that gave the focus is over.
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
    } else if (evento->type() == QEvent::FocusOut &&
               (caixa == m_ui->mskExcluTituloDtIni || caixa == m_ui->mskExcluTituloDtFim)) {
        if (TemAlgarismo(caixa->text()) && !LeData(caixa->displayText()).isValid()) {
            MsgInfo(caixa == m_ui->mskExcluTituloDtIni ? QStringLiteral("Data Inicial inválida.")
                                                       : QStringLiteral("Data Final inválida."));
            QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(); });
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

manutencao::SelecaoExclusao frmExcluTitulo::Selecao() const
{
    manutencao::SelecaoExclusao s;
    s.estado = m_ui->optExcluTituloAberto->isChecked()      ? manutencao::EstadoExclusao::Aberto
               : m_ui->optExcluTituloRejeitado->isChecked() ? manutencao::EstadoExclusao::Rejeitado
               : m_ui->optExcluTituloPago->isChecked()      ? manutencao::EstadoExclusao::Pago
                                                            : manutencao::EstadoExclusao::Nenhum;
    s.dataInicial = m_ui->mskExcluTituloDtIni->displayText();
    s.dataFinal = m_ui->mskExcluTituloDtFim->displayText();
    s.numeroInicial = m_ui->txtExcluTituloNumeroIni->text();
    s.numeroFinal = m_ui->txtExcluTituloNumeroFim->text();
    return s;
}

void frmExcluTitulo::Consultar()
{
    const manutencao::SelecaoExclusao s = Selecao();
    if (const auto r = manutencao::ValidaSelecaoTitulos(s)) {
        MsgInfo(r->mensagem);
        switch (r->campo) {
        case manutencao::CampoExclusao::Nenhum: break;
        case manutencao::CampoExclusao::DataInicial: m_ui->mskExcluTituloDtIni->setFocus(); break;
        case manutencao::CampoExclusao::DataFinal: m_ui->mskExcluTituloDtFim->setFocus(); break;
        case manutencao::CampoExclusao::NumeroInicial: m_ui->txtExcluTituloNumeroIni->setFocus(); break;
        case manutencao::CampoExclusao::NumeroFinal: m_ui->txtExcluTituloNumeroFim->setFocus(); break;
        }
        return;
    }
    Ampulheta ampulheta;
    QListWidget *lista = m_ui->lstExcluTituloDados;
    lista->clear();
    lista->setToolTip(QString());
    m_linhas.clear();
    try {
        m_linhas = manutencao::TitulosParaExclusao(sistema::sessao().seqCedente(), s);
    } catch (const Erro &e) {
        TrataErroExclusao(e);
        return;
    }
    if (m_linhas.isEmpty()) {
        MsgInfo(QStringLiteral("Não foram encontrados registros para esta seleção."));
        return;
    }
    for (const manutencao::LinhaExclusao &l : std::as_const(m_linhas)) {
        auto *item = new QListWidgetItem(l.texto, lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lista->setToolTip(QStringLiteral("Clique nos Títulos a serem excluídos"));
}

void frmExcluTitulo::Marcar()
{
    const bool marcar = m_ui->cmdMarcar->text() == kMarcar;
    QListWidget *lista = m_ui->lstExcluTituloDados;
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    m_ui->cmdMarcar->setText(marcar ? kDesmarcar : kMarcar);
}

void frmExcluTitulo::Excluir()
{
    QListWidget *lista = m_ui->lstExcluTituloDados;
    QList<manutencao::LinhaExclusao> marcadas;
    for (int i = 0; i < lista->count() && i < m_linhas.size(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            marcadas << m_linhas[i];
    if (marcadas.isEmpty())
        return;
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão do(s) iten(s) selecionado(s)?"), Icone::Pergunta,
                     BotaoPadrao::Sim))
        return;
    manutencao::ResultadoExclusao r;
    try {
        Ampulheta ampulheta;
        r = manutencao::ExcluiTitulos(sistema::sessao().seqCedente(), marcadas, sistema::sessao().usuario());
    } catch (const Erro &e) {
        // Nothing was deleted: the list stays as it was.
        TrataErroExclusao(e);
        return;
    }
    limpaControles();
    desmarcaOpcoes();
    lista->clear();
    lista->setToolTip(QString());
    m_linhas.clear();
    MsgInfo(r.mensagem());
    if (!r.aviso.isEmpty())
        MsgExclamacao(r.aviso);
}

void frmExcluTitulo::limpaControles()
{
    for (QLineEdit *caixa : {m_ui->mskExcluTituloDtIni, m_ui->mskExcluTituloDtFim, m_ui->txtExcluTituloNumeroIni,
                             m_ui->txtExcluTituloNumeroFim})
        caixa->clear();
}

void frmExcluTitulo::desmarcaOpcoes()
{
    for (QRadioButton *o : {m_ui->optExcluTituloAberto, m_ui->optExcluTituloRejeitado, m_ui->optExcluTituloPago}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace praxo::manutencao::ui
