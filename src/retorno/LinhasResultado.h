#pragma once
// The rows of the return window's result grid: one per title the run met.
#include "comum/Dinheiro.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace praxo::retorno {

// One row of the result grid: a title the run met.
struct LinhaResultado {
    QString seuNumero;   // trimmed
    QString nossoNumero; // as shown: "14/000000000000123", "…-7" in the earlier layout, "" when none
    Centavos valor;
    QString vencimento; // "dd/mm/yyyy", or as the file or the title gives it
    QString codigo;     // occurrence code ("38" for a title included from the payer bank)
};

// The rows of a run's result grid, kept compact (about 40 bytes a row, in
// blocks: no copy of the whole when it grows), so that a return of a million
// pairs holds its grid in some 40 MB; a row is made into its texts only when
// it is read. A row whose texts take none of the compact forms (a seu número
// over 15 bytes, a due date that is no date…) is kept whole on the side.
class LinhasResultado {
public:
    LinhasResultado();
    ~LinhasResultado();
    LinhasResultado(LinhasResultado &&) noexcept;
    LinhasResultado &operator=(LinhasResultado &&) noexcept;
    LinhasResultado(const LinhasResultado &) = delete;
    LinhasResultado &operator=(const LinhasResultado &) = delete;

    void push_back(const LinhaResultado &linha);
    size_t size() const { return m_tamanho; }
    bool empty() const { return m_tamanho == 0; }
    LinhaResultado operator[](size_t i) const;

private:
    struct Compacta;
    std::vector<std::unique_ptr<Compacta[]>> m_blocos;
    std::vector<LinhaResultado> m_inteiras; // the rows kept whole
    size_t m_tamanho = 0;
};

// A title's due date as the grid shows it ("  /  /    " when it has none).
QString DataDaGrade(const QDate &d);

} // namespace praxo::retorno
