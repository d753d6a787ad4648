#include "titulos/ui/frmErroCPFCNPJ.h"

#include "comum/ui/Twips.h"
#include "ui_frmErroCPFCNPJ.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Janelas.h"
#include "sacados/ui/Grade.h"
#include "sacados/ui/frmCadSacado.h"

#include <QTableWidget>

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
    sacados::ui::Prepara(m_ui->grdtitulos, {{QString(), 350},
                                            {QStringLiteral("Sacado"), 1800},
                                            {QStringLiteral("Cod. Sacado"), 1200},
                                            {QStringLiteral("Seu Número"), 1600},
                                            {QStringLiteral("CPF/CNPJ"), 1400},
                                            {QStringLiteral("Ocorrência"), 2100}});
    connect(m_ui->cmdConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    connect(m_ui->grdtitulos, &QTableWidget::cellClicked, this, [this](int linha, int) { ClicaLinha(linha); });
    for (const titulos::LinhaRevisao &l : linhas)
        AdcionaGrid(l);
    AjustaColunas(m_ui->grdtitulos);
}

frmErroCPFCNPJ::~frmErroCPFCNPJ() = default;

void frmErroCPFCNPJ::AdcionaGrid(const titulos::LinhaRevisao &linha)
{
    QTableWidget *g = m_ui->grdtitulos;
    const QString ocorrencia = linha.semCpfCnpj ? QStringLiteral("CPF/CNPJ não cadastrado") : QString();
    sacados::ui::Inclui(g, {linha.nome, linha.codigo, linha.seuNumero, linha.cpfCnpj, ocorrencia}, linha.codigo, 0);
    g->setColumnWidth(1, TwipsX(g, 3500));
    if (linha.semCpfCnpj)
        for (int c = 1; c <= 5; ++c) {
            g->item(g->rowCount() - 1, c)->setBackground(kAmareloClaro);
            g->item(g->rowCount() - 1, c)->setForeground(kVermelho);
        }
    m_linhas << linha;
}

void frmErroCPFCNPJ::Confirmar() { accept(); }

void frmErroCPFCNPJ::Fechar() { reject(); }

void frmErroCPFCNPJ::ClicaLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const QString codigo = m_linhas.at(linha).codigo;
    Fechar();
    Protegido([&] { Filha<sacados::ui::frmCadSacado>()->CargaSacado(codigo); });
}

} // namespace praxo::titulos::ui
