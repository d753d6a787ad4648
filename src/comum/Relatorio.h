#pragma once
// A report of the report window: what a builder hands over, held once.
//
// Every list, mirror and report of the program is shown in the one report
// window (comum/ui/frmVisualizaRelatorio.h) and printed from it by the page
// frame (comum/ui/MolduraRelatorio.h). A builder describes its report and
// appends its lines; the window takes the report over (moved, not copied),
// shows it through a table model that formats each cell when it is painted,
// and the page frame prints the same lines. Nothing else keeps a copy.
//
// A builder, in the order the report needs:
//
//     Relatorio r;
//     r.titulo = "Espelho de Retorno";          // printed header; window caption unless `legenda`
//     r.retrato = false;                        // landscape: 24 lines a page; portrait: 38
//     r.moldura = true;                         // sub-title line boxed
//     r.subTitulo1 = painelCedente;             // left sub-title of every page ("" = none)
//     r.subTitulo2 = "Retorno: 000012";         // right sub-title ("" = none)
//     r.corTexto = CorTextoRelatorio();         // dark blue lines
//     r.larguraColuna0 = 300;                   // twips; the line-number column (0 hides it)
//     r.numeraLinhas = true;                    // column 0 shows 1, 2, 3 …
//     r.colunas = {                             // title, twips on screen, printed width, "@" format
//         {"Seu número", 1600, 15, {}},
//         {"Valor", 1300, 15, "@@@@@@@@@@@@@@@", Qt::AlignRight, Qt::AlignRight}, // title, lines
//     };
//     r.linhas.reserve(quantas);                // optional
//     while (q.next())
//         r.linhas.inclui({seuNumero, FormataValor(valor)});  // one call per line
//     r.linhas.inclui({"Valor Total", FormataValor(total)});  // totals are lines too
//     MostraRelatorio(std::move(r));            // the window (layer ui) takes it over
//
// - A line holds the texts of columns 1, 2, … (column 0 is the window's line
//   number); a shorter line leaves its last columns empty; texts beyond the
//   columns are not shown nor printed. `r.linhas << QStringList{…}` works too.
// - Columns 1 to 8 are printed: each text cut to the printed width, then the
//   "@" format right-aligns it; columns beyond the eighth are shown only.
// - A column may store a short key and show a longer text: `exibe` turns the
//   stored text into the one shown and printed (the activity log stores the
//   code and shows "code-description"). It is called for the cells on screen
//   and for every line printed, so it must be cheap (a lookup, not a query).
// - Read a report back with r.texto(line, column) (the text shown),
//   r.linhaMostrada(line), or r.linhas.celula(line, column) (the text stored);
//   a print of its own (the return mirror) gets the report shown from
//   frmVisualizaRelatorio::RelatorioAtual().
// - The lines are kept as one text with the cell boundaries, in blocks that
//   never move: one byte a character (Windows-1252), four bytes a cell and
//   four a line, whatever the count. A text with a character that has no Windows-1252 code
//   turns the whole block into UTF-16 (two bytes a character) from then on;
//   either way a cell reads back exactly as it was written.
#include <QAnyStringView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

namespace praxo::inline comum {

struct ColunaRelatorio {
    QString titulo;
    int larguraTela = 0; // twips; 0 hides the column on screen
    int tamanho = 0;     // printed width in characters (0 without format: a single blank)
    QString formato;     // "" or a run of "@" that right-aligns the text in that many characters
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter; // of the column title
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;       // of the lines
    // The text shown and printed for a stored one; empty: the stored text itself.
    std::function<QString(QStringView)> exibe = {};
};

namespace detalhe {
// Units (bytes, UTF-16 code units, numbers) appended in blocks that never move:
// a large report is written once, never copied as it grows. Position p is unit
// p % N of slot p / N. A run appended whole (a cell) lies in one block: when it
// does not fit in what is left of its slot it starts at the next slot, and a
// run longer than a slot gets a block of several slots.
template <typename T, qsizetype N>
class Blocos {
public:
    // Room for a run of `n` units after the last one; its first unit.
    T *acrescenta(qsizetype n)
    {
        // Most runs fit in what is left of the last one's slot.
        const auto slot = size_t(m_fim / N);
        if (n > 0 && m_fim % N + n <= N && slot < m_slots.size() && m_slots[slot]) {
            T *primeira = m_slots[slot] + m_fim % N;
            m_fim += n;
            return primeira;
        }
        return acrescentaAdiante(n);
    }
    // The last run made `n` units shorter; it keeps one at least.
    void encurta(qsizetype n) { m_fim -= n; }
    // Back to before the last run, which ended at `fim` (its room stays for the next).
    void volta(qsizetype fim) { m_fim = fim; }
    const T *em(qsizetype posicao) const { return m_slots[size_t(posicao / N)] + posicao % N; }
    qsizetype fim() const { return m_fim; }
    void limpa();
    // Where the run ending at `fim` started, the previous one ending at `anterior`.
    static qsizetype inicio(qsizetype anterior, qsizetype fim)
    {
        const qsizetype fimDoSlot = (anterior / N + 1) * N;
        return fim <= fimDoSlot ? anterior : fimDoSlot;
    }

private:
    T *acrescentaAdiante(qsizetype n); // at the next slot, or a new block
    std::vector<std::unique_ptr<T[]>> m_blocos;
    std::vector<T *> m_slots; // the first unit of each slot (null for a slot skipped)
    qsizetype m_fim = 0;      // the end of the last run
};
} // namespace detalhe

// The lines of a report: every text in one block, the cells by their ends.
class LinhasRelatorio {
public:
    LinhasRelatorio() = default;
    LinhasRelatorio(const LinhasRelatorio &outras);
    LinhasRelatorio(LinhasRelatorio &&) noexcept = default;
    LinhasRelatorio &operator=(const LinhasRelatorio &outras);
    LinhasRelatorio &operator=(LinhasRelatorio &&) noexcept = default;
    // Lines given at once (small fixed reports, checks).
    LinhasRelatorio(std::initializer_list<QStringList> linhas)
    {
        for (const QStringList &l : linhas)
            inclui(l);
    }

    // Appends one line: the texts of columns 1, 2, … A cell may be UTF-16, or
    // the UTF-8 or Latin-1 bytes a reader hands as it reads (a list of thousands
    // of rows is never made into QStrings on its way to the lines).
    void inclui(std::initializer_list<QAnyStringView> celulas);
    void inclui(const QStringList &celulas);
    LinhasRelatorio &operator<<(const QStringList &celulas)
    {
        inclui(celulas);
        return *this;
    }
    void append(const QStringList &celulas) { inclui(celulas); }
    // The lines grow block by block and never move: nothing to reserve.
    void reserve(qsizetype, qsizetype = 0) {}
    void clear();

    qsizetype size() const { return m_linhas.fim(); }
    bool isEmpty() const { return size() == 0; }
    // Cells written on line `linha` (0 = the first line).
    qsizetype celulas(qsizetype linha) const;
    // The stored text of a cell ("" beyond the cells of its line).
    QString celula(qsizetype linha, qsizetype coluna) const;
    // A line as a list of texts (for checks; the window and the printing read cells).
    QStringList linha(qsizetype linha) const;
    QStringList operator[](qsizetype l) const { return linha(l); }
    QStringList at(qsizetype l) const { return linha(l); }
    QList<QStringList> emListas() const;

private:
    static constexpr qsizetype kUnidades = 65536; // characters a slot of text
    static constexpr qsizetype kNumeros = 16384;  // cell or line ends a slot
    void anexa(QStringView celula);
    void anexaQualquer(QAnyStringView celula);
    void anexaBytes(const char *origem, qsizetype n, bool utf8);
    // The cell written ends here.
    void fechaCelula()
    {
        if (fimTexto() > kMaximo || m_fins.fim() >= kMaximo)
            estouro();
        *m_fins.acrescenta(1) = std::uint32_t(fimTexto());
    }
    [[noreturn]] static void estouro();
    static constexpr qsizetype kMaximo = std::numeric_limits<std::uint32_t>::max(); // a position's greatest
    void alarga();
    qsizetype fimTexto() const { return m_largo ? m_largos.fim() : m_bytes.fim(); }
    qsizetype primeiraCelula(qsizetype linha) const { return linha == 0 ? 0 : *m_linhas.em(linha - 1); }

    // Every cell, one after the other: in Windows-1252 (m_bytes) until a text
    // needs more, then in UTF-16 (m_largos, m_largo set). A cell is at the same
    // position in both, one unit a character.
    detalhe::Blocos<char, kUnidades> m_bytes;
    detalhe::Blocos<char16_t, kUnidades> m_largos;
    bool m_largo = false;
    detalhe::Blocos<std::uint32_t, kNumeros> m_fins;   // the end of each cell in the text
    detalhe::Blocos<std::uint32_t, kNumeros> m_linhas; // the cells up to each line's end
};

struct Relatorio {
    QString titulo;  // centred in the printed header (lblNome)
    QString legenda; // caption of the report window; "" = the title
    bool retrato = true;
    bool moldura = false;
    QString subTitulo1;             // left sub-title of every page ("" = none)
    QString subTitulo2;             // right sub-title of every page ("" = none)
    int larguraColuna0 = 0;         // twips; column 0 is never printed, 0 hides it
    bool numeraLinhas = false;      // column 0 shows the line number 1, 2, 3 …
    QColor corTexto;                // text colour of the lines (invalid: the default)
    QList<ColunaRelatorio> colunas; // grid columns 1, 2, …; only the first 8 are printed
    LinhasRelatorio linhas;         // one per report line: the cells of columns 1, 2, …

    // The text shown and printed in column `coluna` (0 = column 1) of line `linha`.
    QString texto(qsizetype linha, int coluna) const;
    // The texts shown of every column of line `linha`.
    QStringList linhaMostrada(qsizetype linha) const;
};

// Dark blue of the report grids.
inline QColor CorTextoRelatorio() { return QColor(0, 0, 0xC0); }

} // namespace praxo::inline comum
