/*
 * Handles the working cedente's requests in one window. The action combo picks the request type,
 * and TrocaTipo shows the frame for it: the stored-request list (the only type with deletion),
 * return, pre-printed, statement, or the payer-bank agenda/emission form. dados gathers every box
 * into a DadosSolicitacao. Gravar passes it to GravaSolicitacao through Conduz, which focuses any
 * field the check names and clears the form only after a successful save. Picking a payer bank, or
 * typing three characters, fills the bank box; BancoMudou then loads its description.
 */
#include "solicitacoes/ui/frmSolicitacoes.h"

#include "ui_frmSolicitacoes.h"

#include "comum/Dinheiro.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"
#include "solicitacoes/BancoSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "solicitacoes/Valores.h"
#include "solicitacoes/ui/Grades.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"

#include <QApplication>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace praxo::solicitacoes::ui {

using Campo = solicitacoes::CampoSolicitacao;
using namespace praxo::solicitacoes;

namespace {

const QString kDataVazia = QStringLiteral("__/__/____");

// Amount boxes show "#,##0.00", percentage boxes "#0.00" once left.
void FormataAoSair(QLineEdit *caixa, bool milhares)
{
    // editingFinished fires on Enter or when focus leaves. Text that LeCentavos cannot read stays
    // as typed. The box is the connection's context, so the handler ends with the box.
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, [caixa, milhares] {
        if (const std::optional<Centavos> v = LeCentavos(caixa->text()))
            caixa->setText(FormataValor(*v, milhares ? EstiloValor::Milhares : EstiloValor::SemMilhares));
    });
}

// Enter moves the focus to `destino` and the key is dropped; other keys pass.
void EnterPara(QWidget *campo, QWidget *destino)
{
    InstalaFiltro(campo, [destino](QWidget *, int k) {
        // Key code 13 is Enter. Returning 0 drops the key; any other returned code passes through
        // unchanged.
        if (k == 13) {
            destino->setFocus();
            return 0;
        }
        return k;
    });
}

// Date and nosso-número boxes: Enter moves to `destino`; only numbers are typed.
void NumeroComEnterPara(QWidget *campo, QWidget *destino)
{
    InstalaFiltro(campo, [destino](QWidget *, int k) {
        if (k == 13) {
            destino->setFocus();
            return 0;
        }
        if (!SoNumero(k)) {
            // The warning is shown only once, and the non-digit key is dropped.
            AvisaUmaVez(kAvisoSoNumeros);
            return 0;
        }
        return k;
    });
}

} // namespace

frmSolicitacoes::frmSolicitacoes(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmSolicitacoes>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Enter on a focused button presses it. The Enter filters below count on this when they move
    // focus to Gravar.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    // Both discount frames get the larger of the two size hints, so switching between value and
    // percentage does not resize the fixed-size window.
    QSize descontos = m_ui->fraDescValor->sizeHint().expandedTo(m_ui->fraDescPerc->sizeHint());
    m_ui->fraDescValor->setMinimumSize(descontos);
    m_ui->fraDescPerc->setMinimumSize(descontos);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (QComboBox *c : {m_ui->cmbRegistro, m_ui->cmbAceite, m_ui->cmbAjuste, m_ui->cmbEspecie, m_ui->cmbEndosso})
        c->setMinimumContentsLength(16);
    for (QComboBox *c : {m_ui->cmbAjuste, m_ui->cmbEspecie})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dimensionaArea();
    m_ui->cmbacao->addItems(ItensTipo());
    m_ui->LSTTPDESC->addItems({QStringLiteral("PERCENTUAL"), QStringLiteral("VALOR")});
    // Accepts zero to six digits, so an empty box is valid input.
    m_ui->txtNumeroRetorno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_ui->txtNumeroRetorno));
    // Column 1 ("Seq.") has zero width. It holds the stored sequence that Excluir sends as the
    // deletion key.
    ListaDaJanela(m_ui->grdPendencias, {{QString(), 600, {}, Qt::AlignCenter},
                                        {QStringLiteral("Seq."), 0},
                                        {QStringLiteral("Descrição"), 2000},
                                        {QStringLiteral("Bco.Sacados"), 1150},
                                        {QStringLiteral("Situação"), 1500}});
    // Every frame starts hidden; TrocaTipo shows one.
    for (QWidget *f : std::initializer_list<QWidget *>{m_ui->frapendencias, m_ui->fraRetorno, m_ui->fraPre,
                                                       m_ui->fraExtrato, m_ui->fraAgenda})
        f->setVisible(false);

    for (QLineEdit *e : {m_ui->mskValBanco, m_ui->mskValDesc1, m_ui->mskValDesc2, m_ui->mskValDesc3, m_ui->mskValMulta})
        FormataAoSair(e, true);
    for (QLineEdit *e : {m_ui->mskPerJuros, m_ui->mskPerDesc1, m_ui->mskPerDesc2, m_ui->mskPerDesc3, m_ui->mskPerMulta})
        FormataAoSair(e, false);

    connect(m_ui->cmbacao, &QComboBox::currentIndexChanged, this, [this] { TrocaTipo(); });
    // Choosing the list again reads it again.
    connect(m_ui->cmbacao, &QComboBox::activated, this, [this](int i) {
        // m_tipoAtual is the index TrocaTipo last handled.
        if (i == m_tipoAtual)
            TrocaTipo();
    });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    // Wrapped because LimpaAgendamento reads the repository.
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { Protegido([this] { LimpaSolicitacao(); }); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdPesqBco19, &QPushButton::clicked, this, [this] { PesquisaBanco(); });
    connect(m_ui->grdPendencias, &QTableView::clicked, this,
            [this](const QModelIndex &celula) { SelecionaPendencia(celula.row()); });
    connect(m_ui->LSTTPDESC, &QListWidget::itemSelectionChanged, this, [this] { TipoDescontoMudou(); });
    // Fires on every edit; BancoMudou ignores any text that is not three characters long.
    connect(m_ui->txtBanco19, &QLineEdit::textChanged, this, [this] { BancoMudou(); });
    instalaFiltros();
    ordemTabulacao();
    // Runs last, after every connection and filter is in place.
    Protegido([this] { carrega(); });
}

frmSolicitacoes::~frmSolicitacoes() = default;

// ------------------------------------------------------------------------------------------ keys

void frmSolicitacoes::instalaFiltros()
{
    // Tabbing into the return number selects it, so the next digit replaces it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // The window is the context, so this application-wide connection ends with it.
        if (agora == m_ui->txtNumeroRetorno)
            m_ui->txtNumeroRetorno->selectAll();
    });
    UsaFiltraTecla(m_ui->txtNumeroRetorno, QStringLiteral("X"), true);
    for (QLineEdit *e : {m_ui->txtPreQuant, m_ui->txtC1})
        NumeroComEnterPara(e, m_ui->mskPreNosNum);
    UsaFiltraCodigo(m_ui->txtDiaEmissao);
    for (QLineEdit *e :
         {m_ui->txtPrazo, m_ui->txtPrazoDesc1, m_ui->txtPrazoDesc2, m_ui->txtPrazoDesc3, m_ui->txtPrazoMulta,
          m_ui->mskPerJuros, m_ui->mskPerDesc1, m_ui->mskPerDesc2, m_ui->mskPerDesc3, m_ui->mskPerMulta})
        UsaNumeroJanela(e);
    for (QLineEdit *e : {m_ui->mskValBanco, m_ui->mskValDesc1, m_ui->mskValDesc2, m_ui->mskValDesc3, m_ui->mskValMulta})
        UsaValorJanela(e);
    InstalaFiltro(m_ui->txtBanco19, [this](QWidget *, int k) {
        if (k == 13) {
            // On to the lookup button, then past it.
            m_ui->cmdPesqBco19->setFocus();
            EnviaTab(m_ui->cmdPesqBco19);
            return 0;
        }
        return k;
    });
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->cmbRegistro, m_ui->cmbAceite, m_ui->cmbAjuste,
                                                       m_ui->cmbEspecie, m_ui->cmbEntrega, m_ui->cmbEndosso,
                                                       m_ui->cmbProtDev, m_ui->LSTTPDESC, m_ui->mskVencimento})
        UsaEnterComoTab(w);
    NumeroComEnterPara(m_ui->mskExtPerIni, m_ui->mskExtPerFinal);
    NumeroComEnterPara(m_ui->mskExtPerFinal, m_ui->optExtAge);
    // Enter chains: period start, then period end, then the agency option. The nosso número also
    // goes to its agency option.
    NumeroComEnterPara(m_ui->mskPreNosNum, m_ui->optPreAge);
    // Enter here goes to Gravar, where a second Enter presses it (autoDefault).
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->mskRetData, m_ui->optExtAge, m_ui->optExtCedente,
                                                       m_ui->optPreAge, m_ui->optPreCedente})
        EnterPara(w, m_ui->cmdGravar);
}

void frmSolicitacoes::ordemTabulacao()
{
    const std::initializer_list<QWidget *> ordem = {
        m_ui->cmbacao,       m_ui->txtPreQuant,      m_ui->txtC1,          m_ui->txtC2,         m_ui->mskPreNosNum,
        m_ui->mskRetData,    m_ui->txtNumeroRetorno, m_ui->cmdGravar,      m_ui->cmdLimpar,     m_ui->cmdExcluir,
        m_ui->cmdFechar,     m_ui->mskExtPerIni,     m_ui->mskExtPerFinal, m_ui->optExtCedente, m_ui->optExtAge,
        m_ui->optPreAge,     m_ui->optPreCedente,    m_ui->grdPendencias,  m_ui->txtDescr19,    m_ui->txtBanco19,
        m_ui->cmdPesqBco19,  m_ui->cmbRegistro,      m_ui->mskValBanco,    m_ui->cmbAceite,     m_ui->mskVencimento,
        m_ui->cmbAjuste,     m_ui->txtDiaEmissao,    m_ui->cmbEspecie,     m_ui->cmbEntrega,    m_ui->cmbEndosso,
        m_ui->cmbProtDev,    m_ui->txtPrazo,         m_ui->mskPerJuros,    m_ui->txtPrazoDesc1, m_ui->txtPrazoDesc2,
        m_ui->txtPrazoDesc3, m_ui->txtPrazoMulta,    m_ui->mskValDesc1,    m_ui->mskValDesc2,   m_ui->mskValDesc3,
        m_ui->mskValMulta,   m_ui->mskPerDesc1,      m_ui->mskPerDesc2,    m_ui->mskPerDesc3,   m_ui->mskPerMulta,
        m_ui->LSTTPDESC};
    // Each widget is chained after the one before it, so the list order is the tab order: cmbacao,
    // then txtPreQuant, then txtC1, and so on.
    QWidget *anterior = nullptr;
    for (QWidget *w : ordem) {
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
}

// ------------------------------------------------------------------------------------------ load and type switch

void frmSolicitacoes::carrega()
{
    // The window opens on the list of stored requests.
    m_ui->cmbacao->setCurrentIndex(0);
    // addItems had already made item 0 current before the connection existed. setCurrentIndex(0)
    // therefore emits nothing, and TrocaTipo must be called directly.
    TrocaTipo();
    RepositorioSolicitacoes repo(sistema::sessao().seqCedente());
    m_ui->cmbAjuste->clear();
    m_ui->cmbAjuste->addItems(repo.formasData());
    m_ui->cmbEspecie->clear();
    m_ui->cmbEspecie->addItems(repo.especies());
    // Measured again now that the date forms and species are loaded.
    dimensionaArea();
    m_ui->cmbRegistro->setCurrentIndex(0);
    m_ui->cmbAceite->setCurrentIndex(0);
    // The third form is the default when there are more than two; otherwise nothing is selected.
    m_ui->cmbAjuste->setCurrentIndex(m_ui->cmbAjuste->count() > 2 ? 2 : -1);
    m_ui->cmbEspecie->setCurrentIndex(m_ui->cmbEspecie->count() > 0 ? 0 : -1);
    m_ui->cmbEntrega->setCurrentIndex(0);
    m_ui->cmbEndosso->setCurrentIndex(0);
    // At load the protest/return choice starts on item 1 whatever the portfolio. LimpaAgendamento
    // starts it on 0 and moves it to 1 only when a portfolio type is found.
    m_ui->cmbProtDev->setCurrentIndex(1);
}

void frmSolicitacoes::dimensionaArea()
{
    // The date adjustment and the species read from the tables are as wide as their longest
    // item, so that the chosen one shows whole ("1 - Antecipar para o dia útil anterior"):
    // a least width, which the frame's grid keeps for a box over two columns.
    for (QComboBox *c : {m_ui->cmbAjuste, m_ui->cmbEspecie})
        c->setMinimumWidth(c->sizeHint().width());
    // The content area is as large as the largest frame, so showing a different frame never
    // changes the size of the fixed window.
    QSize maior;
    for (QWidget *f : std::initializer_list<QWidget *>{m_ui->frapendencias, m_ui->fraRetorno, m_ui->fraPre,
                                                       m_ui->fraExtrato, m_ui->fraAgenda})
        maior = maior.expandedTo(f->sizeHint());
    m_ui->areaConteudo->setMinimumSize(maior);
}

void frmSolicitacoes::mostraFrame(QWidget *frame)
{
    // Only `frame` stays visible; a null frame hides them all.
    for (QWidget *f : std::initializer_list<QWidget *>{m_ui->frapendencias, m_ui->fraRetorno, m_ui->fraPre,
                                                       m_ui->fraExtrato, m_ui->fraAgenda})
        f->setVisible(f == frame);
}

void frmSolicitacoes::TrocaTipo()
{
    // Stored before the protected part, so the index is kept even when reading fails.
    m_tipoAtual = m_ui->cmbacao->currentIndex();
    Protegido([this] {
        // ItensTipo also filled the combo, so an item's position equals its TipoSolicitacao value.
        // Text that is not found leaves the window as it was.
        const int i = ItensTipo().indexOf(m_ui->cmbacao->currentText());
        if (i < 0)
            return;
        const auto tipo = TipoSolicitacao(i);
        if (tipo == TipoSolicitacao::Existentes) {
            mostraFrame(m_ui->frapendencias);
            m_ui->cmdExcluir->setEnabled(true);
            ListaSolicitacoes();
            return;
        }
        m_ui->cmdExcluir->setEnabled(false);
        if (tipo == TipoSolicitacao::Retorno) {
            mostraFrame(m_ui->fraRetorno);
        } else if (EhPreImpresso(tipo)) {
            mostraFrame(m_ui->fraPre);
        } else if (EhExtrato(tipo)) {
            mostraFrame(m_ui->fraExtrato);
        } else {
            // The agenda form resets the discount type to its first row, PERCENTUAL.
            m_ui->LSTTPDESC->setCurrentRow(0);
            m_ui->frapendencias->setVisible(false);
            if (const std::optional<int> carteira =
                    RepositorioSolicitacoes(sistema::sessao().seqCedente()).tipoCarteira()) {
                m_ui->cmbProtDev->setCurrentIndex(1);
                // A portfolio type of 1 selects registro item 1, and any other type selects item
                // 0. With no type found, both combos keep their choice.
                m_ui->cmbRegistro->setCurrentIndex(*carteira == 1 ? 1 : 0);
            }
            m_ui->fraAgenda->setTitle(tipo == TipoSolicitacao::EmissaoBanco
                                          ? QStringLiteral("Emissão de Banco de Sacados")
                                          : QStringLiteral("Agendamento de Banco de Sacados"));
            mostraFrame(m_ui->fraAgenda);
        }
    });
}

void frmSolicitacoes::TipoDescontoMudou()
{
    const QList<QListWidgetItem *> escolhidos = m_ui->LSTTPDESC->selectedItems();
    // With nothing selected, both discount frames stay as they are.
    if (escolhidos.isEmpty())
        return;
    // Only "VALOR" shows the value frame; any other item shows the percentage frame.
    const bool valor = escolhidos.first()->text() == QLatin1String("VALOR");
    m_ui->fraDescValor->setVisible(valor);
    m_ui->fraDescPerc->setVisible(!valor);
}

// ------------------------------------------------------------------------------------------ list of requests

void frmSolicitacoes::ListaSolicitacoes()
{
    // Cleared before reading, so a failed read leaves an empty grid rather than old rows.
    ListaDe(m_ui->grdPendencias)->limpa();
    LinhasRelatorio linhas;
    RepositorioSolicitacoes(sistema::sessao().seqCedente()).percorre([&linhas](const SolicitacaoGravada &s) {
        // A bank of 0 shows as a blank cell.
        linhas.inclui({s.codSeqCed, TextoCodigo(s.codigo),
                       s.bancoSacados == 0 ? QString() : solicitacoes::CodigoBancoTexto(s.bancoSacados),
                       TextoSituacao(s)});
    });
    MostraLinhas(m_ui->grdPendencias, std::move(linhas));
    m_ui->grdPendencias->setVisible(true);
}

void frmSolicitacoes::SelecionaPendencia(int linha)
{
    TornaAtual(m_ui->grdPendencias, linha, 2);
    // Marks a row as picked by a click. Excluir sends a key only while this is 1.
    m_itemSelecionado = 1;
}

void frmSolicitacoes::Excluir()
{
    std::optional<QString> chave;
    // Without a clicked row, the key reaches ExcluiSolicitacao empty.
    if (m_itemSelecionado == 1 && LinhaAtual(m_ui->grdPendencias) >= 0)
        chave = TextoAtual(m_ui->grdPendencias, 1);
    const QString acao = m_ui->cmbacao->currentText();
    if (!Conduz([&](const Respostas &r) {
            return solicitacoes::ExcluiSolicitacao(sistema::sessao().seqCedente(), chave, acao, r);
        }))
        return;
    Protegido([this] {
        ListaSolicitacoes();
        // Reset after the list is reread, so the next deletion needs a fresh click.
        m_itemSelecionado = 0;
    });
}

// ------------------------------------------------------------------------------------------ fields

DadosSolicitacao frmSolicitacoes::dados() const
{
    DadosSolicitacao d;
    const int i = m_ui->cmbacao->currentIndex();
    // No current item (-1) is read as the stored-request list.
    d.tipo = i < 0 ? TipoSolicitacao::Existentes : TipoSolicitacao(i);
    d.numeroRetorno = m_ui->txtNumeroRetorno->text();
    // displayText is what the box shows, including mask characters when it has an input mask.
    d.dataRetorno = m_ui->mskRetData->displayText();
    d.quantidade = m_ui->txtPreQuant->text();
    d.modalidade = m_ui->txtC1->text();
    d.segundoDigito = m_ui->txtC2->text();
    d.nossoNumero = m_ui->mskPreNosNum->displayText();
    d.preCedente = m_ui->optPreCedente->isChecked();
    d.periodoInicial = m_ui->mskExtPerIni->displayText();
    d.periodoFinal = m_ui->mskExtPerFinal->displayText();
    d.extCedente = m_ui->optExtCedente->isChecked();
    d.banco = m_ui->txtBanco19->text();
    // A blank current text gives -1, even when an item is current.
    d.registro = m_ui->cmbRegistro->currentText().trimmed().isEmpty() ? -1 : m_ui->cmbRegistro->currentIndex();
    d.valor = m_ui->mskValBanco->text();
    d.aceite = m_ui->cmbAceite->currentIndex();
    d.vencimento = m_ui->mskVencimento->displayText();
    d.ajuste = m_ui->cmbAjuste->currentText();
    d.diaEmissao = m_ui->txtDiaEmissao->text();
    d.especie = m_ui->cmbEspecie->currentText();
    d.entrega = m_ui->cmbEntrega->currentIndex();
    d.endosso = m_ui->cmbEndosso->currentIndex();
    d.protDev = m_ui->cmbProtDev->currentIndex();
    d.prazo = m_ui->txtPrazo->text();
    d.juros = m_ui->mskPerJuros->text();
    const QListWidgetItem *tipoDesconto = m_ui->LSTTPDESC->currentItem();
    // True only when the current row is also selected and reads "VALOR".
    d.descontoValor = tipoDesconto && tipoDesconto->isSelected() && tipoDesconto->text() == QLatin1String("VALOR");
    d.valDesc = {m_ui->mskValDesc1->text(), m_ui->mskValDesc2->text(), m_ui->mskValDesc3->text()};
    d.percDesc = {m_ui->mskPerDesc1->text(), m_ui->mskPerDesc2->text(), m_ui->mskPerDesc3->text()};
    d.prazoDesc = {m_ui->txtPrazoDesc1->text(), m_ui->txtPrazoDesc2->text(), m_ui->txtPrazoDesc3->text()};
    d.valMulta = m_ui->mskValMulta->text();
    d.percMulta = m_ui->mskPerMulta->text();
    d.prazoMulta = m_ui->txtPrazoMulta->text();
    return d;
}

QWidget *frmSolicitacoes::campo(Campo c) const
{
    // Maps the fields that a failed check can name to their boxes. Nenhum gives no box.
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::NumeroRetorno: return m_ui->txtNumeroRetorno;
    case Campo::DataRetorno: return m_ui->mskRetData;
    case Campo::Quantidade: return m_ui->txtPreQuant;
    case Campo::Modalidade: return m_ui->txtC1;
    case Campo::PeriodoInicial: return m_ui->mskExtPerIni;
    case Campo::PeriodoFinal: return m_ui->mskExtPerFinal;
    case Campo::Banco: return m_ui->txtBanco19;
    case Campo::Registro: return m_ui->cmbRegistro;
    case Campo::Valor: return m_ui->mskValBanco;
    case Campo::Vencimento: return m_ui->mskVencimento;
    case Campo::DiaEmissao: return m_ui->txtDiaEmissao;
    case Campo::Prazo: return m_ui->txtPrazo;
    case Campo::ValDesc1: return m_ui->mskValDesc1;
    case Campo::ValDesc2: return m_ui->mskValDesc2;
    case Campo::ValDesc3: return m_ui->mskValDesc3;
    case Campo::PercDesc1: return m_ui->mskPerDesc1;
    case Campo::PercDesc2: return m_ui->mskPerDesc2;
    case Campo::PercDesc3: return m_ui->mskPerDesc3;
    case Campo::PrazoDesc1: return m_ui->txtPrazoDesc1;
    case Campo::PrazoDesc2: return m_ui->txtPrazoDesc2;
    case Campo::PrazoDesc3: return m_ui->txtPrazoDesc3;
    case Campo::ValMulta: return m_ui->mskValMulta;
    case Campo::PercMulta: return m_ui->mskPerMulta;
    case Campo::PrazoMulta: return m_ui->txtPrazoMulta;
    case Campo::Juros: return m_ui->mskPerJuros;
    }
    // Reached only for values outside the listed cases.
    return nullptr;
}

// ------------------------------------------------------------------------------------------ save and clear

void frmSolicitacoes::foca(Campo c)
{
    // A field with no box, or a disabled box, is not focused.
    if (QWidget *w = campo(c); w && w->isEnabled())
        w->setFocus();
}

void frmSolicitacoes::Gravar()
{
    std::optional<DadosSolicitacao> d;
    // A failure while reading the fields stops the save before anything is checked.
    if (!Protegido([&] { d = dados(); }))
        return;
    const QString acao = m_ui->cmbacao->currentText();
    if (!Conduz(
            [&](const Respostas &) { return solicitacoes::GravaSolicitacao(*d, sistema::sessao().seqCedente(), acao); },
            [this](Campo c) { foca(c); }))
        return;
    // The form is cleared only after a successful save.
    Protegido([this] { LimpaSolicitacao(); });
}

void frmSolicitacoes::LimpaSolicitacao()
{
    m_ui->txtNumeroRetorno->clear();
    for (QLineEdit *e : {m_ui->mskExtPerFinal, m_ui->mskExtPerIni, m_ui->mskRetData})
        e->clear();
    m_ui->optExtAge->setChecked(true);
    m_ui->optPreAge->setChecked(true);
    m_ui->txtBanco19->clear();
    m_ui->txtDescr19->clear();
    m_ui->mskPreNosNum->clear();
    m_ui->txtPreQuant->clear();
    m_ui->txtC1->clear();
    // Also resets the agenda fields and combos to their defaults.
    LimpaAgendamento();
}

void frmSolicitacoes::LimpaAgendamento()
{
    for (QLineEdit *e :
         {m_ui->txtBanco19, m_ui->txtDescr19, m_ui->mskValBanco, m_ui->txtDiaEmissao, m_ui->txtPrazo, m_ui->mskPerJuros,
          m_ui->mskValDesc1, m_ui->mskValDesc2, m_ui->mskValDesc3, m_ui->mskValMulta, m_ui->mskPerDesc1,
          m_ui->mskPerDesc2, m_ui->mskPerDesc3, m_ui->mskPerMulta, m_ui->txtPrazoDesc1, m_ui->txtPrazoDesc2,
          m_ui->txtPrazoDesc3, m_ui->txtPrazoMulta, m_ui->mskVencimento})
        e->clear();
    m_ui->cmbRegistro->setCurrentIndex(0);
    m_ui->cmbAceite->setCurrentIndex(0);
    m_ui->cmbAjuste->setCurrentIndex(m_ui->cmbAjuste->count() > 2 ? 2 : -1);
    m_ui->cmbEspecie->setCurrentIndex(m_ui->cmbEspecie->count() > 0 ? 0 : -1);
    m_ui->cmbEntrega->setCurrentIndex(0);
    m_ui->cmbEndosso->setCurrentIndex(0);
    // Item 0 by default, changed to item 1 below when the cedente has a portfolio type.
    m_ui->cmbProtDev->setCurrentIndex(0);
    m_ui->LSTTPDESC->setCurrentRow(0);
    // Hides the stored-request list even when it is the current type.
    m_ui->frapendencias->setVisible(false);
    if (const std::optional<int> carteira = RepositorioSolicitacoes(sistema::sessao().seqCedente()).tipoCarteira()) {
        m_ui->cmbProtDev->setCurrentIndex(1);
        m_ui->cmbRegistro->setCurrentIndex(*carteira == 1 ? 1 : 0);
    }
}

// ------------------------------------------------------------------------------------------ payer bank

void frmSolicitacoes::PesquisaBanco()
{
    // Escolhe shows its own message and opens nothing when the cedente has no banks. The chosen
    // code returns here as text.
    Protegido([this] { frmPesqBcoSac::Escolhe(this, [this](int codigo) { CargaBanco(QString::number(codigo)); }); });
}

void frmSolicitacoes::CargaBanco(const QString &vlsCodBco)
{
    Protegido([&] {
        const std::optional<int> codigo = LeInteiro(vlsCodBco, 999);
        // A code LeInteiro cannot read changes nothing.
        if (!codigo)
            return;
        if (const auto banco = RepositorioBancoSacados(sistema::sessao().seqCedente()).banco(*codigo))
            m_ui->txtBanco19->setText(solicitacoes::CodigoBancoTexto(banco->codigo));
    });
}

void frmSolicitacoes::BancoMudou()
{
    const QString texto = m_ui->txtBanco19->text().trimmed();
    // Only exactly three characters after trimming: "7" or "07" is ignored, and "007" is looked
    // up.
    if (texto.size() != 3)
        return;
    if (const auto descricao = Conduz(
            [&](const Respostas &) { return solicitacoes::DescricaoDoBanco(sistema::sessao().seqCedente(), texto); },
            [this](Campo) { m_ui->txtBanco19->setFocus(); }))
        m_ui->txtDescr19->setText(*descricao);
}

} // namespace praxo::solicitacoes::ui
