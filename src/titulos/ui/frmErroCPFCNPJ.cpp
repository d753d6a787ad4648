/*
 * A dialog listing titles under review, one row each with the payer's name, payer code, seu
 * número, CPF/CNPJ and an occurrence text. Rows whose payer has no CPF/CNPJ are painted red on
 * light yellow. Confirmar accepts the dialog and Fechar rejects it. Clicking a row rejects the
 * dialog and opens the payer registration window on that row's payer. The style callback and
 * ClicaLinha both index m_linhas by grid row, so that list must match the grid's rows in order.
 */
#include "titulos/ui/frmErroCPFCNPJ.h"

#include "ui_frmErroCPFCNPJ.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "sacados/ui/frmCadSacado.h"

#include <QBrush>

namespace praxo::titulos::ui {

namespace {

const QColor kAmareloClaro(0xFF, 0xFF, 0xC0);
const QColor kVermelho(0xFF, 0x00, 0x00);

} // namespace

frmErroCPFCNPJ::frmErroCPFCNPJ(const QList<titulos::LinhaRevisao> &linhas, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmErroCPFCNPJ>())
{
    m_ui->setupUi(this);
    setFixedSize(542, 378); // 8130 x 5670 twips
    ModeloLista *lista = ListaDeEscolha(m_ui->grdtitulos,
                                        {{QString(), 350},
                                         {QStringLiteral("Sacado"), 3500},
                                         {QStringLiteral("Cod. Sacado"), 1200},
                                         {QStringLiteral("Seu Número"), 1600},
                                         {QStringLiteral("CPF/CNPJ"), 1400},
                                         {QStringLiteral("Ocorrência"), 2100}},
                                        0);
    // The payers without CPF/CNPJ in red on light yellow.
    lista->defineEstilo([this](int linha, int coluna, int papel) -> QVariant {
        // Column 0 is the narrow untitled column and is never coloured; other cells are coloured
        // only for rows flagged semCpfCnpj.
        if (coluna == 0 || !m_linhas.at(linha).semCpfCnpj)
            return {};
        if (papel == Qt::ForegroundRole)
            return QBrush(kVermelho);
        if (papel == Qt::BackgroundRole)
            return QBrush(kAmareloClaro);
        return {};
    });
    connect(m_ui->cmdConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    connect(m_ui->grdtitulos, &QTableView::clicked, this,
            [this](const QModelIndex &celula) { ClicaLinha(celula.row()); });
    // Set before the grid gets its rows, so each row has an entry here for the style callback and
    // ClicaLinha.
    m_linhas = linhas;
    LinhasRelatorio grade;
    for (const titulos::LinhaRevisao &l : linhas)
        grade.inclui({l.nome, l.codigo, l.seuNumero, l.cpfCnpj,
                      l.semCpfCnpj ? QStringLiteral("CPF/CNPJ não cadastrado") : QString()});
    MostraLinhas(m_ui->grdtitulos, std::move(grade), 1);
}

frmErroCPFCNPJ::~frmErroCPFCNPJ() = default;

void frmErroCPFCNPJ::Confirmar() { accept(); }

void frmErroCPFCNPJ::Fechar() { reject(); }

void frmErroCPFCNPJ::ClicaLinha(int linha)
{
    // An invalid index reports row -1, so this guard keeps such clicks from reaching m_linhas.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const QString codigo = m_linhas.at(linha).codigo;
    // A row click counts as a rejection, so a caller sees the same result as for Fechar.
    Fechar();
    Protegido([&] { Filha<sacados::ui::frmCadSacado>()->CargaSacado(codigo); });
}

} // namespace praxo::titulos::ui
