/*
 * Builds one form that serves both text imports. The grid of start boxes is laid out from the
 * import's layout and its DescricaoImportacao. On OK the boxes' texts and the file path go to
 * ImportaComInicios under Conduz. When it hands back positions, the description's executa runs
 * inside the panel's transfer, with the panel's Progresso adapted to the two-count callback.
 * frmArqTexto and frmImpTitulos differ only in the description they pass: captions, column pairs,
 * key rule, run and whether the file box empties.
 */
#include "troca/ui/frmImportacaoTexto.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "dados/Atividade.h"
#include "sistema/Sessao.h"
#include "troca/ImportacaoSacados.h"
#include "troca/ImportacaoTitulos.h"
#include "troca/ui/PainelTransferencia.h"
#include "ui_frmImportacaoTexto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>

namespace praxo::troca::ui {

frmImportacaoTexto::frmImportacaoTexto(DescricaoImportacao descricao, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmImportacaoTexto>()), m_desc(std::move(descricao))
{
    m_ui->setupUi(this);
    setObjectName(m_desc.nome);
    setWindowTitle(m_desc.titulo);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // cmdInterromper is this form's cancel button; lblStatus shows the pass text during a run and
    // is cleared after each one.
    m_painel = std::make_unique<PainelTransferencia>(this, m_ui->fraAnima, m_ui->Animation1, m_ui->ProgressBar1,
                                                     m_ui->cmdInterromper, m_ui->lblStatus);

    // The start boxes, column pair after column pair, each with its caption
    // (its buddy) and its length; a gap between two pairs.
    const auto &campos = m_desc.layout->campos();
    // Fields per pair, rounded up: 34 fields in 2 pairs give (34+1)/2 = 17 rows, and 16 fields in
    // 1 pair give 16; colunas must be at least 1.
    const int porColuna = (int(campos.size()) + m_desc.colunas - 1) / m_desc.colunas;
    // Each pair takes four grid columns: caption at 4k, box at 4k+1, length at 4k+2 and an empty
    // 4k+3; row 0 holds the pair's two headers.
    for (int par = 0; par < m_desc.colunas; ++par) {
        auto *campo = new QLabel(QStringLiteral("Campo"), m_ui->fraLayout);
        auto *inicial = new QLabel(QStringLiteral("Pos. Inicial"), m_ui->fraLayout);
        m_ui->gradeInicios->addWidget(campo, 0, par * 4);
        m_ui->gradeInicios->addWidget(inicial, 0, par * 4 + 1);
        // The empty column before each later pair is at least 12 wide, e.g. column 3 for the
        // second pair; a one-pair form gets no gap.
        if (par > 0)
            m_ui->gradeInicios->setColumnMinimumWidth(par * 4 - 1, 12);
    }
    for (const registro::Campo &c : campos) {
        // Captions are looked up by the field's indice, so caixas must have an entry for every
        // index and must follow the layout's order.
        const CaixaInicio &desc = m_desc.caixas.at(c.indice);
        auto *caixa = new QLineEdit(m_ui->fraLayout);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        // Three characters keep a start at 999 at most.
        caixa->setMaxLength(3);
        caixa->setAlignment(Qt::AlignRight);
        caixa->setMaximumWidth(48);
        m_desc.filtro(caixa, c);
        // Pads only to two digits: a start of 7 shows "07", while 15 and 120 show as they are.
        caixa->setText(c.inicio < 10 ? QStringLiteral("0%1").arg(c.inicio) : QString::number(c.inicio));
        auto *rotulo = new QLabel(QString::fromUtf8(desc.rotulo), m_ui->fraLayout);
        rotulo->setBuddy(caixa);
        auto *tamanho = new QLabel(QString::fromUtf8(desc.tamanho), m_ui->fraLayout);
        // Rows start at 1 under the headers; with 17 per pair, indice 20 goes to row 1 + 3 = 4,
        // column 4 (the second pair), and indice 16 goes to row 17, column 0.
        const int linha = 1 + c.indice % porColuna;
        const int coluna = (c.indice / porColuna) * 4;
        m_ui->gradeInicios->addWidget(rotulo, linha, coluna);
        m_ui->gradeInicios->addWidget(caixa, linha, coluna + 1);
        m_ui->gradeInicios->addWidget(tamanho, linha, coluna + 2);
        // Boxes are appended in iteration order, while caixa() and the focus callback index them
        // by indice, so the layout's fields must come in indice order 0, 1, 2… for box k to be
        // field k.
        m_caixas << caixa;
    }
    // The legend is "Legenda:" followed by the description's lines, one per line.
    m_ui->lblLegenda->setText((QStringList{QStringLiteral("Legenda:")} + m_desc.legenda).join(u'\n'));

    connect(m_ui->cmdArquivo, &QPushButton::clicked, this, &frmImportacaoTexto::cmdArquivo_Click);
    connect(m_ui->cmdok, &QPushButton::clicked, this, &frmImportacaoTexto::cmdok_Click);
    connect(m_ui->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
}

frmImportacaoTexto::~frmImportacaoTexto() = default;

QLineEdit *frmImportacaoTexto::caixa(const registro::Campo &campo) const
{
    // The address check demands the layout's own Campo object at that index, so a copy of a field,
    // or a field of the other layout, trips it in debug builds.
    Q_ASSERT(campo.indice < m_caixas.size() && &m_desc.layout->campos().at(campo.indice) == &campo);
    return m_caixas.at(campo.indice);
}

void frmImportacaoTexto::cmdArquivo_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Abrir;
    d.filtro = m_desc.formato->filtro();
    d.arquivoDeveExistir = true;
    EscolheArquivoPara(m_ui->txtNomeArq, d);
}

void frmImportacaoTexto::cmdok_Click()
{
    // The starts are taken as raw text in box order; turning them into numbers and checking them
    // is left to ImportaComInicios.
    QStringList inicios;
    for (const QLineEdit *c : std::as_const(m_caixas))
        inicios << c->text();
    // The path is read once, so every rerun under Conduz uses the same file.
    const QString caminho = CaminhoDaCaixa(m_ui->txtNomeArq);
    Conduz(
        [&](const Respostas &respostas) {
            // ImportaComInicios takes the answers and the raw starts and calls this lambda with
            // the positions it accepted; only then does the run below happen.
            return troca::ImportaComInicios(inicios, caminho, respostas, [&](const QList<int> &posicoes) {
                // Each run needs a new choice of file, however it ended.
                struct Esvazia {
                    frmImportacaoTexto *janela;
                    ~Esvazia()
                    {
                        janela->m_painel->status(QString());
                        if (janela->m_desc.esvaziaArquivo)
                            janela->m_ui->txtNomeArq->clear();
                    }
                } esvazia{this};
                return ComTransferencia(*m_painel, [&] {
                    // progresso() is given no pass text, so the status line keeps this text for
                    // the whole run.
                    m_painel->status(m_desc.textoDaFase);
                    const troca::Progresso p = m_painel->progresso();
                    // Adapts executa's two counts to the panel's Progresso; its false return after
                    // "Cancelar" is handed back so executa can stop.
                    return m_desc.executa(caminho, posicoes, [&p](qint64 feitas, qint64 total) {
                        return p(troca::Fase::Sacados, feitas, total);
                    });
                });
            });
        },
        [this](troca::CampoTexto c) {
            // CampoTexto values double as box indices in field order; Nenhum leaves the focus
            // where it was.
            if (c != troca::CampoTexto::Nenhum)
                m_caixas.at(int(c))->setFocus();
        });
}

// ------------------------------------------------------------------------------------ the two imports

namespace {

// The payer import: 16 captions in one column pair, two legend lines, and the file box kept
// between runs.
DescricaoImportacao DescricaoSacados()
{
    DescricaoImportacao d;
    d.nome = QStringLiteral("frmArqTexto");
    d.titulo = QStringLiteral("Conversão de Arquivo Texto");
    d.formato = &troca::FormatoImportacaoSacados();
    d.layout = &troca::LayoutImportacaoSacados();
    // CaixaInicio holds raw char pointers, so only string literals, which live for the whole
    // program, belong in these tables.
    const char *alfa15 = "15 posições - Alfanumérico";
    d.caixas = {{"Cód. Sacado*:", alfa15},
                {"Cód. Grupo:", alfa15},
                {"Tipo de Pessoa*:", "01 posição - Alfanumérico"},
                {"CPF/CNPJ*:", alfa15},
                {"Nome*:", "40 posições - Alfanumérico"},
                {"Nome Fantasia:", "40 posições - Alfanumérico"},
                {"Endereço*:", "40 posições - Alfanumérico"},
                {"Bairro*:", alfa15},
                {"Cidade*:", alfa15},
                {"UF*:", "02 posições - Alfanumérico"},
                {"CEP*:", "08 posições - Numérico"},
                {"Telefone:", "20 posições - Alfanumérico"},
                {"E-mail:", "45 posições - Alfanumérico"},
                {"Cód. Série:", "05 posições - Numérico"},
                {"Dia de Vcto.**:", "02 posições - Numérico"},
                {"Valor**:", "10 posições - Numérico"}};
    d.colunas = 1;
    d.legenda = {QStringLiteral("*  - Campo obrigatório para conversão"),
                 QStringLiteral("** - Campo obrigatório para conversão se o Código de Série for informado")};
    d.textoDaFase = QStringLiteral("Importando sacados...");
    d.itens = QStringLiteral("sacados");
    // The working cedente is read when the run starts, not when the window opens.
    d.executa = [](const QString &caminho, const QList<int> &inicios, const troca::ProgressoTexto &p) {
        return troca::ImportaSacados(sistema::sessao().seqCedente(), caminho, inicios, p);
    };
    // Digits, comma, BackSpace and Enter, each refusal told; Enter stays in the box.
    d.filtro = [](QLineEdit *caixa, const registro::Campo &) { UsaNumeroJanela(caixa, [](QWidget *) {}); };
    return d;
}

// The title import: 34 captions in two column pairs, so with a layout of 34 fields the second pair
// starts at the eighteenth caption.
DescricaoImportacao DescricaoTitulos()
{
    DescricaoImportacao d;
    d.nome = QStringLiteral("frmImpTitulos");
    d.titulo = QStringLiteral("Conversão de Arquivo Texto -  Títulos ");
    d.formato = &troca::FormatoImportacaoTitulos();
    d.layout = &troca::LayoutImportacaoTitulos();
    const char *data = "08 posições - Data";
    const char *num15 = "15 posições - Numérico";
    const char *num14 = "14 posições - Numérico";
    const char *msg = "40 posições - Alfanumérico";
    d.caixas = {{"Seu Número*:", "11 posições - Alfanumérico"},
                {"Cód. Sacado*:", "15 posições - Alfanumérico"},
                {"DT.Vencimento*:", data},
                {"DT.Documento*:", data},
                {"Especie DOC.*:", "02 posições - Alfanumérico"},
                {"Aceite (S/N)*:", "01 posição - Alfanumérico"},
                {"DT.Processamento*:", data},
                {"Forma de Entrega", "01 posição - Numérico"},
                {"Nosso Número:", num15},
                {"Valor Documento*:", num15},
                {"Carteira*:", "1 - Sem registro; 2 - Registrada"},
                {"Valor Desconto*:", num14},
                {"Valor Desconto*:", num14},
                {"Valor Desconto*:", num14},
                {"Data Desconto*:", data},
                {"Data Desconto*:", data},
                {"Data Desconto*:", data},
                {"Valor da Multa*:", num15},
                {"Data da Multa*:", data},
                {"Valor dos Juros*:", num15},
                {"Valor de Abat.*:", num15},
                {"Prazo Devolução*:", "02 posições - Numérico"},
                {"Mensagem Rec1*:", msg},
                {"Mensagem Rec2*:", msg},
                {"Mensagem Rec3*:", msg},
                {"Mensagem Rec4*:", msg},
                {"Mens. Ficha1*:", msg},
                {"Mens. Ficha2*:", msg},
                {"Avalista:", "30 posições - Alfanumérico"},
                {"Tipo Pessoa (F/J):", "01 posição - Alfanumérico"},
                {"Cod. Inscrição:", num14},
                {"Tipo  (Unico / Carne)*:", "01 posição - Alfanumérico"},
                {"Total Parcelas:", "03 posições - Numérico"},
                {"Impresso (S/N)*:", "01 posição - Alfanumérico"}};
    d.colunas = 2;
    d.legenda = {QStringLiteral("*  - Campo obrigatório para conversão")};
    d.textoDaFase = QStringLiteral("Importando títulos...");
    d.itens = QStringLiteral("títulos");
    d.executa = [](const QString &caminho, const QList<int> &inicios, const troca::ProgressoTexto &p) {
        return troca::ImportaTitulos(sistema::sessao().seqCedente(), caminho, inicios, p);
    };
    // Titles empty the path box after every run that reached the import, so a second import needs
    // a fresh file choice.
    d.esvaziaArquivo = true;
    // Digits, Enter to the next box; the carteira and the second and third
    // discounts take any key (the run's check refuses what is no number).
    d.filtro = [](QLineEdit *caixa, const registro::Campo &c) {
        const auto &l = troca::LayoutImportacaoTitulos();
        // Fields are matched by address, which holds only while LayoutImportacaoTitulos() hands
        // back the same object that d.layout points at, the one the constructor's loop passes in.
        const std::array<const registro::Campo *, 5> livres{&l.Cart, &l.ValDesc2, &l.DtDesc2, &l.ValDesc3, &l.DtDesc3};
        if (std::find(livres.begin(), livres.end(), &c) == livres.end())
            UsaFiltraTecla(caixa, QStringLiteral("X"), true);
    };
    return d;
}

} // namespace

frmArqTexto::frmArqTexto(QWidget *parent) : frmImportacaoTexto(DescricaoSacados(), parent) {}

frmImpTitulos::frmImpTitulos(QWidget *parent) : frmImportacaoTexto(DescricaoTitulos(), parent)
{
    const QString dica = QStringLiteral("0-Cedente; 1- TALVO via Correio; 2-TALVO via Cedente; 3-TALVO via email");
    // The tooltip lists the codes of the delivery-form box, found through its field handle rather
    // than by position.
    caixa(troca::LayoutImportacaoTitulos().TpFEnt)->setToolTip(dica);
}

} // namespace praxo::troca::ui
