#include "comum/ui/ModeloLista.h"

#include "comum/ui/Grades.h"
#include "comum/ui/Twips.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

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
    QString guardado = m_linhas.celula(linha, m_algarismos ? coluna - 1 : coluna);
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

ModeloLista *ListaNaGrade(QTableView *grade, QList<ColunaLista> colunas)
{
    auto *modelo = new ModeloLista(std::move(colunas), grade);
    QAbstractItemModel *anterior = grade->model();
    QItemSelectionModel *selecao = grade->selectionModel();
    grade->setModel(modelo);
    // The view keeps neither: the list and its choice replaced go with it.
    if (selecao)
        selecao->deleteLater();
    if (anterior && anterior->parent() == grade)
        anterior->deleteLater();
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

void MostraLinhas(QTableView *grade, LinhasRelatorio linhas, std::optional<int> colunaAtual)
{
    ModeloLista *lista = ListaDe(grade);
    lista->define(std::move(linhas));
    AjustaColunas(grade);
    if (colunaAtual && lista->linhas() > 0)
        TornaAtual(grade, lista->linhas() - 1, *colunaAtual);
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
