#include "sacados/ui/frmTransferencia.h"

#include "ui_frmTransferencia.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sacados/CadGrupo.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"

#include <QCloseEvent>

namespace praxo::sacados::ui {

namespace {

SeqCedente Seq() { return sistema::sessao().seqCedente(); }

const QString kNenhumGrupo = QStringLiteral("Nenhum grupo");

void Painel2(const QString &texto)
{
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, texto);
}

// The exact stored code of a list item.
QString CodigoItem(const QListWidgetItem *item) { return item->data(Qt::UserRole).toString(); }

QListWidgetItem *Copia(const QListWidgetItem *item)
{
    auto *novo = new QListWidgetItem(item->text());
    novo->setData(Qt::UserRole, item->data(Qt::UserRole));
    return novo;
}

} // namespace

frmTransferencia::frmTransferencia(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmTransferencia>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    connect(m_ui->cmbGrupoInicial, &QComboBox::activated, this, [this] { EscolheGrupo(m_ui->cmbGrupoInicial); });
    connect(m_ui->cmbGrupoFinal, &QComboBox::activated, this, [this] { EscolheGrupo(m_ui->cmbGrupoFinal); });
    connect(m_ui->cmdIncluir, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoInicial, false); });
    connect(m_ui->cmdIncTodos, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoInicial, true); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoFinal, false); });
    connect(m_ui->cmdExcTodos, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoFinal, true); });
    connect(m_ui->cmdTransferir, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    m_ui->lstGrupoInicial->viewport()->installEventFilter(this);
    m_ui->lstGrupoFinal->viewport()->installEventFilter(this);
    Protegido([this] { carregaCombos(); });
    Painel2(QStringLiteral("Para efetivar as transferências clique em 'Gravar'"));
}

frmTransferencia::~frmTransferencia() = default;

void frmTransferencia::carregaCombos()
{
    for (QComboBox *c : {m_ui->cmbGrupoInicial, m_ui->cmbGrupoFinal}) {
        c->clear();
        c->addItem(kNenhumGrupo, QStringLiteral(" "));
    }
    for (const sacados::GrupoSacado &g : sacados::Grupos(Seq(), false))
        for (QComboBox *c : {m_ui->cmbGrupoInicial, m_ui->cmbGrupoFinal})
            c->addItem(g.codigo.leftJustified(15, u' ') + u'-' + g.nome, g.codigo);
    m_ui->cmbGrupoInicial->setCurrentIndex(-1);
    m_ui->cmbGrupoFinal->setCurrentIndex(-1);
}

QListWidget *frmTransferencia::outra(QListWidget *lista) const
{
    return lista == m_ui->lstGrupoInicial ? m_ui->lstGrupoFinal : m_ui->lstGrupoInicial;
}

void frmTransferencia::EscolheGrupo(QComboBox *combo)
{
    Protegido([&] {
        m_alterado = false;
        QListWidget *lista = combo == m_ui->cmbGrupoInicial ? m_ui->lstGrupoInicial : m_ui->lstGrupoFinal;
        lista->clear();
        if (combo->currentIndex() < 0)
            return;
        const QString grupo = combo->currentData().toString();
        // A group whose code is blank cannot be told from "no group".
        if (combo->currentIndex() > 0 && grupo.trimmed().isEmpty())
            return;
        for (const sacados::LinhaSacado &s : sacados::SacadosDoGrupo(Seq(), grupo)) {
            auto *item = new QListWidgetItem(s.codigo.leftJustified(15, u' ') + u'-' + s.nome);
            item->setData(Qt::UserRole, s.codigo);
            lista->addItem(item);
        }
    });
}

void frmTransferencia::Move(QListWidget *origem, bool todos)
{
    Protegido([&] {
        QListWidget *destino = outra(origem);
        if (todos) {
            m_alterado = true;
            for (int i = 0; i < origem->count(); ++i)
                destino->addItem(Copia(origem->item(i)));
            origem->clear();
            return;
        }
        QList<QListWidgetItem *> escolhidos;
        for (int i = 0; i < origem->count(); ++i)
            if (origem->item(i)->isSelected())
                escolhidos << origem->item(i);
        for (QListWidgetItem *item : escolhidos)
            destino->addItem(Copia(item));
        for (QListWidgetItem *item : escolhidos) {
            delete origem->takeItem(origem->row(item));
            m_alterado = true;
        }
    });
}

void frmTransferencia::DuploClique(QListWidget *origem)
{
    Protegido([&] {
        m_alterado = true;
        for (int i = 0; i < origem->count(); ++i)
            if (origem->item(i)->isSelected()) {
                outra(origem)->addItem(Copia(origem->item(i)));
                delete origem->takeItem(i);
                return;
            }
    });
}

bool frmTransferencia::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (alvo == m_ui->lstGrupoInicial->viewport() || alvo == m_ui->lstGrupoFinal->viewport()) {
            auto *lista = static_cast<QListWidget *>(static_cast<QWidget *>(alvo)->parentWidget());
            // Let the list select the clicked item first.
            const bool tratado = QWidget::eventFilter(alvo, evento);
            QMetaObject::invokeMethod(
                this, [this, lista] { DuploClique(lista); }, Qt::QueuedConnection);
            return tratado;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void frmTransferencia::Gravar()
{
    sacados::Transferencia t;
    if (m_ui->cmbGrupoInicial->currentIndex() >= 0 && m_ui->cmbGrupoFinal->currentIndex() >= 0) {
        t.grupoInicial = m_ui->cmbGrupoInicial->currentData().toString();
        t.grupoFinal = m_ui->cmbGrupoFinal->currentData().toString();
        for (int i = 0; i < m_ui->lstGrupoInicial->count(); ++i)
            t.codigoGrupo.append({CodigoItem(m_ui->lstGrupoInicial->item(i)), *t.grupoInicial});
        for (int i = 0; i < m_ui->lstGrupoFinal->count(); ++i)
            t.codigoGrupo.append({CodigoItem(m_ui->lstGrupoFinal->item(i)), *t.grupoFinal});
    }
    t.alterada = m_alterado;
    if (!Conduz([&](const Respostas &) { return sacados::TransfereEntreGrupos(Seq(), t); }))
        return;
    m_ui->lstGrupoInicial->clear();
    m_ui->lstGrupoFinal->clear();
    close();
}

void frmTransferencia::closeEvent(QCloseEvent *evento)
{
    Painel2(QString());
    QWidget::closeEvent(evento);
}

} // namespace praxo::sacados::ui
