#pragma once
// The one model of the program's lists: a lookup's results, a window's list of
// titles, members, requests or stored files. A list that can hold thousands of
// rows is never a grid of items added one at a time: the window reads its rows
// from a repository (the statement read whole and finished, so that no read
// lock outlives the call), keeps their texts in a compact store
// (`LinhasRelatorio`, one byte a character), and the view reads the cells it
// paints as it scrolls.
//
//     ModeloLista *lista = ListaNaGrade(m_ui->grdConsulta, {{QString(), 550, Qt::AlignCenter},
//                                                           {"Código", 1500, {}, {}, CorTextoRelatorio()}});
//     lista->numeraLinhas(4);             // column 0: 0001, 0002, …
//     LinhasRelatorio linhas;
//     for (const Linha &l : lidas)
//         linhas.inclui({l.codigo});      // columns 1, 2, …
//     MostraLinhas(m_ui->grdConsulta, std::move(linhas), 1); // the last row current, in column 1
//
// A row's texts are read back with `texto(linha, coluna)`, as shown. A list of
// marks (the rows the clerk ticks, a title printed or not) keeps them in the
// model: `marcaComCaixa` shows a check box the clerk ticks (click or Space),
// `marcaComTextos` one of two texts, which a click or Space turns in a grid
// given `AlternaMarcaPorLinha`. A list box of lines the clerk ticks is
// a `QListView` on such a model (`ListaDeMarcas`); a list box kept in the
// order of its texts, whose rows go to another one, is `ordenaPor` and `passa`.
#include "comum/Relatorio.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QListView;
class QTableView;

namespace praxo::inline comum::inline ui {

// A column of a list.
struct ColunaLista {
    QString titulo;
    int largura = 0;                      // twips (comum/ui/Twips.h); 0 hides the column
    Qt::Alignment alinhamento = {};       // of the cells; none: left, centred vertically
    Qt::Alignment alinhamentoTitulo = {}; // of the title; none: the header's (centred)
    QColor cor = {};                      // of the cells' text; invalid: the view's
    // The text shown for the one kept (a number masked as it is painted, not as
    // each of thousands of rows is read); empty: the text kept itself. Cheap:
    // it is called for the cells in sight and for those a width is judged on.
    std::function<QString(QStringView)> exibe = {};
};

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLista(QList<ColunaLista> colunas, QObject *pai = nullptr);

    // Column 0 shows each row's number (1, 2, 3 …), with zeros in front up to
    // `algarismos` digits; the rows' texts then fill columns 1, 2, …
    void numeraLinhas(int algarismos = 0);
    // The rows shown from now on (each row's texts, column after column); every mark cleared.
    void define(LinhasRelatorio linhas);
    void limpa() { define({}); }
    int linhas() const { return int(m_ordem ? m_ordem->size() : size_t(m_linhas.size())); }
    // The text a cell shows.
    QString texto(int linha, int coluna) const;
    // Column `coluna` shows `exibe` of the text kept (ColunaLista::exibe).
    void exibe(int coluna, std::function<QString(QStringView)> exibe);

    // Column `coluna` shows each row's mark as a box the clerk ticks, beside its text.
    void marcaComCaixa(int coluna);
    // Column `coluna` shows `marcada` or `desmarcada` for each row's mark.
    void marcaComTextos(int coluna, QString marcada, QString desmarcada);
    bool marcada(int linha) const { return linha >= 0 && size_t(linha) < m_marcas.size() && m_marcas[size_t(linha)]; }
    void marca(int linha, bool marcada);
    void marcaTodas(bool marcadas);
    // The rows marked, in order.
    QList<int> marcadas() const;

    // The rows kept in the order of the texts of column `coluna`, compared
    // character code by character code (equal texts in the order they came),
    // as a sorted list box keeps its items: the rows defined from now on are
    // sorted, and the rows another list passes in take their places.
    void ordenaPor(int coluna);
    // Moves rows `linhas` of this list (the others keep their order) to `destino`,
    // which shows them at their places in its order (rows of equal texts: those
    // moved in the order they had, before those it had, as when they are moved
    // one at a time from the last up), or after its rows; their marks go with
    // them. The views keep their choices, but after rows taken from or put at
    // hundreds of places, which shows the list anew (its choice cleared) rather
    // than have its view follow each place.
    void passa(QList<int> linhas, ModeloLista &destino);

    // What a window shows besides the texts (the colours of a row it points out):
    // a cell's value for a role, or an invalid value for the column's own.
    using Estilo = std::function<QVariant(int linha, int coluna, int papel)>;
    void defineEstilo(Estilo estilo) { m_estilo = std::move(estilo); }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

    const QList<ColunaLista> &colunas() const { return m_colunas; }

private:
    // The stored line a row shows.
    qsizetype guardada(int linha) const { return m_ordem ? (*m_ordem)[size_t(linha)] : linha; }
    bool antes(qsizetype a, qsizetype b) const;
    // Each row n shows stored line n, through the rows' own list of lines.
    void mapeiaLinhas();
    void ordena();
    void retira(const QList<int> &linhas);
    void recebe(const ModeloLista &origem, const QList<int> &linhas);

    QList<ColunaLista> m_colunas;
    LinhasRelatorio m_linhas;
    // The stored line of each row, once rows were sorted or taken out; unset: row n shows line n.
    std::optional<std::vector<qsizetype>> m_ordem;
    int m_colunaOrdem = -1;
    std::optional<int> m_algarismos; // set: column 0 numbers the rows
    std::vector<bool> m_marcas;
    int m_colunaMarca = -1;
    bool m_caixa = false;
    QString m_marcada, m_desmarcada;
    Estilo m_estilo;
};

// Gives `grade` a new list of `colunas` (the model belongs to the grid): the
// titles in the header, the columns' widths, no row header.
ModeloLista *ListaNaGrade(QTableView *grade, QList<ColunaLista> colunas);
// The list a grid shows (nullptr when it shows another model).
ModeloLista *ListaDe(const QAbstractItemView *grade);
// The lookups' grids: the whole row chosen, one at a time, never edited; the
// titles whole before any row comes.
void GradeDeEscolha(QTableView *grade);
// The list of a lookup or of a register's grid, as a lookup's grid: column 0
// numbers the rows (`algarismos` digits, centred), the columns after it
// (title, width in twips) show their texts in the grids' dark blue.
ModeloLista *ListaDeEscolha(QTableView *grade, std::initializer_list<std::pair<QString, int>> colunas,
                            int algarismos = 4);
// Shows `linhas` in the grid's list and widens its columns to their texts
// (AjustaColunas: the numbers whole up to the last row's);
// with `colunaAtual` the last row becomes the current one, in that column,
// scrolled into sight (a lookup after a search; Enter and "Acessar" take it):
// the columns are then measured on the rows in sight at the end of the list,
// and the row shows whole above the horizontal scroll bar.
void MostraLinhas(QTableView *grade, LinhasRelatorio linhas, std::optional<int> colunaAtual = {});
// Gives the list box `lista` a new list (the model belongs to the box): column
// 0 the line shown, `colunas` - 1 columns after it that the window reads and
// the box does not show (a line's key); every line one height, so that the
// box reads only the lines in sight.
ModeloLista *ListaNaCaixa(QListView *lista, int colunas = 1);
// The same, each line shown with a box the clerk ticks (click or space).
ModeloLista *ListaDeMarcas(QListView *lista, int colunas = 1);
// The grid's list of marks shown as texts (marcaComTextos) is worked row by
// row: a click on a row, or Space on the current row (made the chosen one, as
// Qt's Space chooses it), turns that row's mark the other way, as Space ticks
// the current line of a list box of marks. Holding Space down turns it once.
void AlternaMarcaPorLinha(QAbstractItemView *grade);
// The button that ticks every line ("&Marcar") or clears them ("&Desmarcar"),
// clicked: does what it says and then says the other.
void MarcaOuDesmarcaTodas(QAbstractButton *botao, ModeloLista *lista);
// The row of the grid's current cell (-1: none).
int LinhaAtual(const QAbstractItemView *grade);
// The text of column `coluna` of the current row ("" without one).
QString TextoAtual(const QAbstractItemView *grade, int coluna);
// Makes row `linha` the current one, in column `coluna`.
void TornaAtual(QAbstractItemView *grade, int linha, int coluna);

} // namespace praxo::inline comum::inline ui
