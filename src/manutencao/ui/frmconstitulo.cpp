/*
 * Gathers the title-report criteria and turns them into the report. The constructor wires the
 * payer-criterion options so that each one shows only its own frame, and it chains Enter from box
 * to box. Criterios reads every option and box into a CriteriosRelatorio. cmdAbrir_Click runs the
 * request, puts focus on the box that a refused criterion names, and opens the report window
 * stamped with the current time. The group combo is filled once, at construction, for the
 * session's cedente.
 */
#include "manutencao/ui/frmconstitulo.h"

#include "ui_frmconstitulo.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Opcoes.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "manutencao/RelatorioTitulos.h"
#include "sacados/ui/ComboGrupos.h"
#include "sistema/Sessao.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace praxo::manutencao::ui {

using manutencao::EstadoRelatorio;
using manutencao::OrdemRelatorio;
using manutencao::SacadoRelatorio;

frmconstitulo::frmconstitulo(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmconstitulo>())
{
    m_ui->setupUi(this);
    AgrupaOpcoes(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // Each payer option is bound to its criterion. The criterion is copied into the lambda as c
    // because the pairs array is local to the constructor and ends with it.
    const std::pair<QRadioButton *, SacadoRelatorio> opcoes[] = {{m_ui->optTodosSac, SacadoRelatorio::Todos},
                                                                 {m_ui->optNome, SacadoRelatorio::Nome},
                                                                 {m_ui->optGrupo, SacadoRelatorio::Grupo},
                                                                 {m_ui->optcodsacado, SacadoRelatorio::Codigo},
                                                                 {m_ui->optNosNum, SacadoRelatorio::NossoNumero}};
    for (const auto &[opcao, criterio] : opcoes)
        connect(opcao, &QRadioButton::clicked, this,
                [this, c = criterio] { Protegido([&] { mostraCriterioSacado(c); }); });
    // Either way of matching the code, at its start or anywhere (optParte becomes
    // codigoQualquerParte in Criterios), sends focus straight to the code box.
    for (QRadioButton *o : {m_ui->optInicio, m_ui->optParte})
        connect(o, &QRadioButton::clicked, m_ui->txtSacadoIni, [this] { m_ui->txtSacadoIni->setFocus(); });
    connect(m_ui->cmdAbrir, &QPushButton::clicked, this, &frmconstitulo::cmdAbrir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    // Enter moves on as the clerk fills the criteria, the last box of each to "Visualizar".
    const auto para = [](QWidget *destino) { return [destino](QWidget *) { destino->setFocus(); }; };
    UsaCaracterValido(m_ui->txtSeuNumIni, para(m_ui->txtSeuNumFin));
    UsaCaracterValido(m_ui->txtSeuNumFin, para(m_ui->mskDataIni));
    UsaNumeroJanela(m_ui->mskDataIni, para(m_ui->mskDataFin));
    UsaNumeroJanela(m_ui->mskDataFin, para(m_ui->cmdAbrir));
    UsaCaracterValido(m_ui->txtNome, para(m_ui->cmdAbrir));
    UsaCaracterValido(m_ui->txtSacadoIni, para(m_ui->cmdAbrir));
    // The group combo gets the character filter, but Enter on it leads nowhere.
    UsaCaracterValido(m_ui->cmbGrupo, [](QWidget *) {});
    UsaNumeroJanela(m_ui->mskNosNumIni, para(m_ui->mskNosNumFin));
    UsaNumeroJanela(m_ui->mskNosNumFin, para(m_ui->cmdAbrir));
    // The nosso-número boxes hold digits only (the comma that SoNumero lets
    // through is no digit of a number).
    for (QLineEdit *caixa : {m_ui->mskNosNumIni, m_ui->mskNosNumFin})
        caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), caixa));

    // Every criterion frame starts hidden and appears only when its option is clicked.
    for (QWidget *f : {m_ui->fraNome, m_ui->fraGrupo, m_ui->fraCodigo, m_ui->fraNosNum})
        f->setVisible(false);
    // This is the only fill of the group list, so groups added later appear only in a newly made
    // window.
    Protegido([this] { carregaComboGrupo(); });
}

frmconstitulo::~frmconstitulo() = default;

void frmconstitulo::carregaComboGrupo()
{
    sacados::ui::PreencheComboGrupos(m_ui->cmbGrupo, sistema::sessao().seqCedente());
}

void frmconstitulo::mostraCriterioSacado(SacadoRelatorio c)
{
    m_ui->fraNome->setVisible(c == SacadoRelatorio::Nome);
    m_ui->fraGrupo->setVisible(c == SacadoRelatorio::Grupo);
    m_ui->fraCodigo->setVisible(c == SacadoRelatorio::Codigo);
    m_ui->fraNosNum->setVisible(c == SacadoRelatorio::NossoNumero);
    // Criterios reads every criterion box whichever option is checked, so the boxes of the other
    // criteria are emptied to keep stale values out of the request; the group combo keeps its
    // choice.
    if (c != SacadoRelatorio::Nome)
        m_ui->txtNome->clear();
    if (c != SacadoRelatorio::Codigo)
        m_ui->txtSacadoIni->clear();
    if (c != SacadoRelatorio::NossoNumero) {
        m_ui->mskNosNumIni->clear();
        m_ui->mskNosNumFin->clear();
    }
    // The window resizes to the frames now visible before focus moves into the new frame.
    AjustaAoConteudo(this);
    switch (c) {
    case SacadoRelatorio::Todos: break;
    case SacadoRelatorio::Nome: m_ui->txtNome->setFocus(); break;
    case SacadoRelatorio::Grupo: m_ui->cmbGrupo->setFocus(); break;
    case SacadoRelatorio::Codigo: m_ui->txtSacadoIni->setFocus(); break;
    case SacadoRelatorio::NossoNumero: m_ui->mskNosNumIni->setFocus(); break;
    }
}

manutencao::CriteriosRelatorio frmconstitulo::Criterios() const
{
    manutencao::CriteriosRelatorio c;
    // Each list is walked to its end, so if several options were checked the last one wins; with
    // none checked the field keeps its default in CriteriosRelatorio.
    const std::pair<const QRadioButton *, EstadoRelatorio> estados[] = {
        {m_ui->optaberto, EstadoRelatorio::Aberto},
        {m_ui->optpagos, EstadoRelatorio::Pagos},
        {m_ui->optbaixados, EstadoRelatorio::Baixados},
        {m_ui->optrejeitado, EstadoRelatorio::Rejeitado},
        {m_ui->optCartorio, EstadoRelatorio::Cartorio}};
    for (const auto &[o, e] : estados)
        if (o->isChecked())
            c.estado = e;
    const std::pair<const QRadioButton *, OrdemRelatorio> ordens[] = {
        {m_ui->optOrdNN, OrdemRelatorio::NossoNumero},    {m_ui->optOrdValorPago, OrdemRelatorio::ValorPago},
        {m_ui->optOrdSN, OrdemRelatorio::SeuNumero},      {m_ui->optOrdValor, OrdemRelatorio::Valor},
        {m_ui->optOrdDtVenc, OrdemRelatorio::Vencimento}, {m_ui->optOrdSituacao, OrdemRelatorio::Situacao}};
    for (const auto &[o, e] : ordens)
        if (o->isChecked())
            c.ordem = e;
    c.descendente = m_ui->optOrdDesc->isChecked();
    c.seuNumeroInicial = m_ui->txtSeuNumIni->text();
    c.seuNumeroFinal = m_ui->txtSeuNumFin->text();
    // The date boxes are read as displayed, including any input mask's blank characters, while the
    // other boxes use text().
    c.dataInicial = m_ui->mskDataIni->displayText();
    c.dataFinal = m_ui->mskDataFin->displayText();
    // optTodosSac is not read: when none of these four is checked, c.sacado keeps its default.
    const std::pair<const QRadioButton *, SacadoRelatorio> sacados[] = {
        {m_ui->optNome, SacadoRelatorio::Nome},
        {m_ui->optGrupo, SacadoRelatorio::Grupo},
        {m_ui->optcodsacado, SacadoRelatorio::Codigo},
        {m_ui->optNosNum, SacadoRelatorio::NossoNumero}};
    for (const auto &[o, e] : sacados)
        if (o->isChecked())
            c.sacado = e;
    c.nome = m_ui->txtNome->text();
    // An empty or unchosen combo (index -1) leaves grupo and grupoItem unset; otherwise the item's
    // data goes to grupo and its shown text to grupoItem.
    if (m_ui->cmbGrupo->currentIndex() >= 0) {
        c.grupo = m_ui->cmbGrupo->currentData().toString();
        c.grupoItem = m_ui->cmbGrupo->currentText();
    }
    c.codigo = m_ui->txtSacadoIni->text();
    c.codigoQualquerParte = m_ui->optParte->isChecked();
    c.nossoNumeroInicial = m_ui->mskNosNumIni->text();
    c.nossoNumeroFinal = m_ui->mskNosNumFin->text();
    return c;
}

void frmconstitulo::cmdAbrir_Click()
{
    // If the guarded read of the criteria fails, the click ends before *c is used below.
    std::optional<manutencao::CriteriosRelatorio> c;
    if (!Protegido([&] { c = Criterios(); }))
        return;
    // Conduz's second callback receives the field that a refused criterion points at and puts
    // focus there; Nenhum moves nothing.
    auto relatorio = Conduz(
        [&](const Respostas &) {
            return manutencao::PedeRelatorioTitulos(sistema::sessao().seqCedente(), *c, PainelCedente(), Hoje());
        },
        [this](manutencao::CampoRelatorio campo) {
            switch (campo) {
            case manutencao::CampoRelatorio::DataInicial: m_ui->mskDataIni->setFocus(); break;
            case manutencao::CampoRelatorio::DataFinal: m_ui->mskDataFin->setFocus(); break;
            case manutencao::CampoRelatorio::NossoNumeroInicial: m_ui->mskNosNumIni->setFocus(); break;
            case manutencao::CampoRelatorio::Nenhum: break;
            }
        });
    if (!relatorio)
        return;
    // The report window is stamped with the clock time when it opens, as hours and minutes, e.g.
    // 14:05.
    Protegido([&] {
        frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*relatorio));
        janela->DefineHora(Agora().toString(QStringLiteral("HH:mm")));
    });
}

} // namespace praxo::manutencao::ui
