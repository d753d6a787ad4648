#include "comum/ui/ModeloLista.h"

#include "comum/ui/Grades.h"
#include "comum/ui/Twips.h"

#include <QAbstractButton>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace praxo::inline comum::inline ui {

ModeloLista::ModeloLista(QList<ColunaLista> colunas, QObject *pai)
    : QAbstractTableModel(pai), m_colunas(std::move(colunas))
{
}

void ModeloLista::numeraLinhas(int algarismos)
{
    beginResetModel();
    m_algarismos = algarismos;
    endResetModel();
}

void ModeloLista::define(LinhasRelatorio linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    m_marcas.assign(size_t(m_linhas.size()), false);
    ordena();
    endResetModel();
}

QString ModeloLista::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= m_colunas.size())
        return {};
    if (coluna == m_colunaMarca && !m_caixa)
        return marcada(linha) ? m_marcada : m_desmarcada;
    if (m_algarismos && coluna == 0)
        return QString::number(linha + 1).rightJustified(*m_algarismos, u'0');
    QString guardado = m_linhas.celula(guardada(linha), m_algarismos ? coluna - 1 : coluna);
    const auto &exibe = m_colunas[coluna].exibe;
    return exibe ? exibe(guardado) : guardado;
}

void ModeloLista::exibe(int coluna, std::function<QString(QStringView)> exibe)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    beginResetModel();
    m_colunas[coluna].exibe = std::move(exibe);
    endResetModel();
}

void ModeloLista::marcaComCaixa(int coluna)
{
    beginResetModel();
    m_colunaMarca = coluna;
    m_caixa = true;
    endResetModel();
}

void ModeloLista::marcaComTextos(int coluna, QString marcada, QString desmarcada)
{
    beginResetModel();
    m_colunaMarca = coluna;
    m_caixa = false;
    m_marcada = std::move(marcada);
    m_desmarcada = std::move(desmarcada);
    endResetModel();
}

void ModeloLista::marca(int linha, bool marcada)
{
    if (linha < 0 || linha >= linhas() || m_marcas[size_t(linha)] == marcada)
        return;
    m_marcas[size_t(linha)] = marcada;
    if (m_colunaMarca >= 0) {
        const QModelIndex celula = index(linha, m_colunaMarca);
        emit dataChanged(celula, celula, {Qt::DisplayRole, Qt::CheckStateRole});
    }
}

void ModeloLista::marcaTodas(bool marcadas)
{
    std::fill(m_marcas.begin(), m_marcas.end(), marcadas);
    if (m_colunaMarca >= 0 && linhas() > 0)
        emit dataChanged(index(0, m_colunaMarca), index(linhas() - 1, m_colunaMarca),
                         {Qt::DisplayRole, Qt::CheckStateRole});
}

QList<int> ModeloLista::marcadas() const
{
    QList<int> r;
    for (size_t i = 0; i < m_marcas.size(); ++i)
        if (m_marcas[i])
            r << int(i);
    return r;
}

namespace {
// Rows moved at more places than this show their lists anew: a view follows
// each place's rows, and a list of thousands would follow thousands.
constexpr qsizetype kLugaresSeguidos = 256;

// The runs of consecutive rows of `linhas` (ascending), as [first, last].
QList<std::pair<int, int>> Trechos(const QList<int> &linhas)
{
    QList<std::pair<int, int>> trechos;
    for (const int l : linhas)
        if (!trechos.isEmpty() && trechos.last().second + 1 == l)
            trechos.last().second = l;
        else
            trechos.append({l, l});
    return trechos;
}
} // namespace

bool ModeloLista::antes(qsizetype a, qsizetype b) const
{
    const int coluna = m_algarismos ? m_colunaOrdem - 1 : m_colunaOrdem;
    return m_linhas.celula(a, coluna) < m_linhas.celula(b, coluna);
}

void ModeloLista::mapeiaLinhas()
{
    m_ordem.emplace(size_t(m_linhas.size()));
    std::iota(m_ordem->begin(), m_ordem->end(), qsizetype(0));
}

void ModeloLista::ordena()
{
    if (m_colunaOrdem < 0) {
        m_ordem.reset();
        return;
    }
    mapeiaLinhas();
    // Rows read in their order already (the common case) are only checked.
    const auto menor = [this](qsizetype a, qsizetype b) { return antes(a, b); };
    if (!std::is_sorted(m_ordem->begin(), m_ordem->end(), menor))
        std::stable_sort(m_ordem->begin(), m_ordem->end(), menor);
}

void ModeloLista::ordenaPor(int coluna)
{
    beginResetModel();
    m_colunaOrdem = coluna;
    ordena();
    endResetModel();
}

void ModeloLista::passa(QList<int> linhas, ModeloLista &destino)
{
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    linhas.removeIf([this](int l) { return l < 0 || l >= this->linhas(); });
    if (linhas.isEmpty() || &destino == this)
        return;
    destino.recebe(*this, linhas);
    retira(linhas);
}

void ModeloLista::retira(const QList<int> &linhas)
{
    if (!m_ordem)
        mapeiaLinhas();
    const QList<std::pair<int, int>> trechos = Trechos(linhas);
    const bool aos = trechos.size() > kLugaresSeguidos;
    if (aos)
        beginResetModel();
    // From the last run up, so that the rows of the runs above keep their numbers.
    for (auto t = trechos.crbegin(); t != trechos.crend(); ++t) {
        if (!aos)
            beginRemoveRows({}, t->first, t->second);
        m_ordem->erase(m_ordem->begin() + t->first, m_ordem->begin() + t->second + 1);
        m_marcas.erase(m_marcas.begin() + t->first, m_marcas.begin() + t->second + 1);
        if (!aos)
            endRemoveRows();
    }
    // The lines no row shows any more are let go once they outnumber the rows.
    if (qsizetype(m_ordem->size()) * 2 + 4096 < m_linhas.size()) {
        LinhasRelatorio guardadas;
        for (const qsizetype l : *m_ordem)
            guardadas.inclui(m_linhas.linha(l));
        m_linhas = std::move(guardadas);
        mapeiaLinhas();
    }
    if (aos)
        endResetModel();
}

void ModeloLista::recebe(const ModeloLista &origem, const QList<int> &linhas)
{
    const qsizetype primeira = m_linhas.size();
    const int havia = this->linhas();
    // The lines stored from here on are shown only as their rows come in.
    if (!m_ordem)
        mapeiaLinhas();
    for (const int l : linhas)
        m_linhas.inclui(origem.m_linhas.linha(origem.guardada(l)));
    // The rows handed in, as their stored lines here, in their own order.
    std::vector<qsizetype> novas(size_t(m_linhas.size() - primeira));
    std::iota(novas.begin(), novas.end(), primeira);
    const auto marcaDe = [&](qsizetype g) { return origem.marcada(linhas[g - primeira]); };
    if (m_colunaOrdem < 0) {
        // After the rows, in the order given.
        beginInsertRows({}, havia, havia + int(novas.size()) - 1);
        m_ordem->insert(m_ordem->end(), novas.begin(), novas.end());
        for (const qsizetype g : novas)
            m_marcas.push_back(marcaDe(g));
        endInsertRows();
        return;
    }
    const auto menor = [this](qsizetype a, qsizetype b) { return antes(a, b); };
    if (!std::is_sorted(novas.begin(), novas.end(), menor)) // from a list in the same order, they are
        std::stable_sort(novas.begin(), novas.end(), menor);
    // Each goes before the rows whose text is equal to its own, as a sorted list
    // box inserts an item: its place among this list's rows.
    std::vector<int> lugares;
    lugares.reserve(novas.size());
    // The places only grow: each search starts at the last place found, and many
    // rows walk the list once rather than search it whole for each.
    auto lugar = m_ordem->begin();
    for (const qsizetype g : novas) {
        if (novas.size() > 64)
            while (lugar != m_ordem->end() && menor(*lugar, g))
                ++lugar;
        else
            lugar = std::lower_bound(lugar, m_ordem->end(), g, menor);
        lugares.push_back(int(lugar - m_ordem->begin()));
    }
    qsizetype distintos = 0;
    for (size_t i = 0; i < lugares.size(); ++i)
        distintos += i == 0 || lugares[i] != lugares[i - 1];
    if (distintos > kLugaresSeguidos) {
        beginResetModel();
        std::vector<qsizetype> ordem;
        std::vector<bool> marcas;
        ordem.reserve(m_ordem->size() + novas.size());
        marcas.reserve(ordem.capacity());
        size_t nova = 0;
        for (int l = 0; l <= havia; ++l) {
            for (; nova < novas.size() && lugares[nova] == l; ++nova) {
                ordem.push_back(novas[nova]);
                marcas.push_back(marcaDe(novas[nova]));
            }
            if (l < havia) {
                ordem.push_back((*m_ordem)[size_t(l)]);
                marcas.push_back(m_marcas[size_t(l)]);
            }
        }
        m_ordem = std::move(ordem);
        m_marcas = std::move(marcas);
        endResetModel();
        return;
    }
    // From the last place up, so that the places above keep their numbers.
    for (size_t fim = novas.size(); fim > 0;) {
        size_t inicio = fim - 1;
        while (inicio > 0 && lugares[inicio - 1] == lugares[inicio])
            --inicio;
        const int lugar = lugares[inicio];
        beginInsertRows({}, lugar, lugar + int(fim - inicio) - 1);
        m_ordem->insert(m_ordem->begin() + lugar, novas.begin() + qsizetype(inicio), novas.begin() + qsizetype(fim));
        for (size_t k = inicio; k < fim; ++k)
            m_marcas.insert(m_marcas.begin() + lugar + qsizetype(k - inicio), marcaDe(novas[k]));
        endInsertRows();
        fim = inicio;
    }
}

int ModeloLista::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : linhas(); }

int ModeloLista::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant ModeloLista::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= linhas() || indice.column() >= m_colunas.size())
        return {};
    const int linha = indice.row();
    const int coluna = indice.column();
    if (m_estilo && papel != Qt::DisplayRole)
        if (QVariant proprio = m_estilo(linha, coluna, papel); proprio.isValid())
            return proprio;
    const ColunaLista &c = m_colunas[coluna];
    switch (papel) {
    case Qt::DisplayRole: return texto(linha, coluna);
    case Qt::CheckStateRole:
        if (coluna == m_colunaMarca && m_caixa)
            return marcada(linha) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: return c.alinhamento ? QVariant(int(c.alinhamento)) : QVariant();
    case Qt::ForegroundRole: return c.cor.isValid() ? QVariant(QBrush(c.cor)) : QVariant();
    default: return {};
    }
}

bool ModeloLista::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::CheckStateRole || indice.column() != m_colunaMarca || !m_caixa)
        return false;
    marca(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const ColunaLista &c = m_colunas[secao];
    switch (papel) {
    case Qt::DisplayRole: return c.titulo;
    case Qt::TextAlignmentRole: return c.alinhamentoTitulo ? QVariant(int(c.alinhamentoTitulo)) : QVariant();
    default: return {};
    }
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == m_colunaMarca && m_caixa)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

namespace {
void PoeModelo(QAbstractItemView *vista, ModeloLista *modelo)
{
    QAbstractItemModel *anterior = vista->model();
    QItemSelectionModel *selecao = vista->selectionModel();
    vista->setModel(modelo);
    // The view keeps neither: the list and its choice replaced go with it.
    if (selecao)
        selecao->deleteLater();
    if (anterior && anterior->parent() == vista)
        anterior->deleteLater();
}
} // namespace

ModeloLista *ListaNaGrade(QTableView *grade, QList<ColunaLista> colunas)
{
    auto *modelo = new ModeloLista(std::move(colunas), grade);
    PoeModelo(grade, modelo);
    grade->verticalHeader()->hide();
    for (int c = 0; c < modelo->colunas().size(); ++c) {
        const int largura = modelo->colunas().at(c).largura;
        grade->setColumnHidden(c, largura == 0);
        if (largura > 0)
            grade->setColumnWidth(c, TwipsX(grade, largura));
    }
    return modelo;
}

ModeloLista *ListaDe(const QAbstractItemView *grade) { return qobject_cast<ModeloLista *>(grade->model()); }

void GradeDeEscolha(QTableView *grade)
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AjustaColunas(grade);
}

ModeloLista *ListaDeEscolha(QTableView *grade, std::initializer_list<std::pair<QString, int>> colunas, int algarismos)
{
    QList<ColunaLista> c;
    for (const auto &[titulo, largura] : colunas)
        c.append(c.isEmpty() ? ColunaLista{titulo, largura, Qt::AlignCenter}
                             : ColunaLista{titulo, largura, {}, {}, CorTextoRelatorio()});
    ModeloLista *lista = ListaNaGrade(grade, std::move(c));
    lista->numeraLinhas(algarismos);
    GradeDeEscolha(grade);
    return lista;
}

namespace {
// Lays the grid out until its scroll bars settle: a scroll bar that a new
// range calls for (the rows' height, the columns' width) takes its room from
// the viewport only at the next layout, and that room may call for the other.
void AssentaBarras(QTableView *grade)
{
    for (int vez = 0; vez < 4; ++vez) {
        const QSize antes = grade->viewport()->size();
        grade->doItemsLayout();
        if (vez > 0 && grade->viewport()->size() == antes)
            return;
    }
}
} // namespace

void MostraLinhas(QTableView *grade, LinhasRelatorio linhas, std::optional<int> colunaAtual)
{
    ModeloLista *lista = ListaDe(grade);
    lista->define(std::move(linhas));
    const bool atual = colunaAtual && lista->linhas() > 0;
    // Scrolled to the last row before the widths are measured: they are
    // measured on the rows the clerk will see.
    if (atual) {
        AssentaBarras(grade);
        TornaAtual(grade, lista->linhas() - 1, *colunaAtual);
    }
    AjustaColunas(grade);
    // A column widened may call for the horizontal scroll bar, which takes the
    // room of the last row: the row scrolled above it.
    if (atual) {
        AssentaBarras(grade);
        grade->scrollTo(grade->currentIndex());
    }
}

ModeloLista *ListaNaCaixa(QListView *lista, int colunas)
{
    auto *modelo = new ModeloLista(QList<ColunaLista>(qMax(colunas, 1)), lista);
    PoeModelo(lista, modelo);
    lista->setUniformItemSizes(true);
    return modelo;
}

ModeloLista *ListaDeMarcas(QListView *lista, int colunas)
{
    ModeloLista *modelo = ListaNaCaixa(lista, colunas);
    modelo->marcaComCaixa(0);
    return modelo;
}

namespace {
void AlternaMarca(QAbstractItemView *grade, int linha)
{
    if (ModeloLista *lista = ListaDe(grade))
        lista->marca(linha, !lista->marcada(linha));
}

// Space on the grid: the current row's mark turned, the row chosen; the key
// goes no further (the view would search the rows for a text beginning with a blank).
class EspacoAlternaMarca : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Space || tecla->modifiers() != Qt::NoModifier)
            return false;
        auto *grade = static_cast<QAbstractItemView *>(alvo);
        const QModelIndex atual = grade->currentIndex();
        if (!tecla->isAutoRepeat() && atual.isValid()) {
            const auto linhas = grade->selectionBehavior() == QAbstractItemView::SelectRows
                                    ? QItemSelectionModel::Rows
                                    : QItemSelectionModel::NoUpdate;
            grade->selectionModel()->select(atual, QItemSelectionModel::ClearAndSelect | linhas);
            AlternaMarca(grade, atual.row());
        }
        return true;
    }
};
} // namespace

void AlternaMarcaPorLinha(QAbstractItemView *grade)
{
    QObject::connect(grade, &QAbstractItemView::clicked, grade,
                     [grade](const QModelIndex &celula) { AlternaMarca(grade, celula.row()); });
    grade->installEventFilter(new EspacoAlternaMarca(grade));
}

void MarcaOuDesmarcaTodas(QAbstractButton *botao, ModeloLista *lista)
{
    const bool marcar = botao->text() == QLatin1String("&Marcar");
    lista->marcaTodas(marcar);
    botao->setText(marcar ? QStringLiteral("&Desmarcar") : QStringLiteral("&Marcar"));
}

int LinhaAtual(const QAbstractItemView *grade)
{
    const QModelIndex atual = grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

QString TextoAtual(const QAbstractItemView *grade, int coluna)
{
    const int linha = LinhaAtual(grade);
    return linha < 0 ? QString() : grade->model()->index(linha, coluna).data().toString();
}

void TornaAtual(QAbstractItemView *grade, int linha, int coluna)
{
    const QModelIndex celula = grade->model()->index(linha, coluna);
    grade->setCurrentIndex(celula);
    grade->scrollTo(celula);
}

} // namespace praxo::inline comum::inline ui
