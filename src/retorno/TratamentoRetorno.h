#pragma once
// The return run: one return file of the bank, chosen by the user, read a line
// at a time and applied to the database.
//
//     auto r = retorno::TrataRetorno(caminho, [&](int pct) { barra->setValue(pct); });
//     show r.erro (standard error box) or r.mensagens (in order), fill the grid from r.linhas
//
// A normal return is applied in one transaction, its return number included:
// every line is checked before it is applied, and a refused line, a lot of an
// unknown cedente or a file cut short leave the database and the file as they
// were. The log (Seguranc/LogRet<número>.txt, appended to when it exists) is
// written in full before the commit under a pending name and takes its name
// after it; a later treatment of a stored return gives a log left pending its
// name. Then the file is archived in Seguranc under a name that no earlier
// copy holds, the original deleted, and activity "81" logged.
//
// The other kinds of file: a return already processed is archived again; a
// return whose predecessor is missing stays where it is; a remittance the bank
// rejected is answered with a message and archived; a pre-check answer ("RET
// PRE") is answered, releases a rejected remittance and is archived as PROT.
#include "comum/Dinheiro.h"

#include <QString>
#include <QStringList>
#include <functional>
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

enum class Desfecho {
    Recusado,         // nothing changed and the file stays (the messages say why)
    RetornoPendente,  // a return is missing in between: nothing changed, the file stays
    JaAtualizado,     // processed before: archived again
    RemessaRejeitada, // the bank rejected a remittance: archived
    PreCritica,       // a pre-check answer: answered and archived
    Tratado,          // applied and archived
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

struct ResultadoRetorno {
    Desfecho desfecho = Desfecho::Recusado;
    QStringList mensagens; // to show in order, information icon
    QString erro;          // a database or disk failure for the standard error box ("" when none)
    LinhasResultado linhas;
    qint64 invalidos = 0; // lines that failed: titles not found, not included
    QString log;          // the run's log ("" when none was written)
};

ResultadoRetorno TrataRetorno(const QString &caminho, const std::function<void(int)> &progresso = {});

// Tests: runs right after a normal return is committed, before its log takes
// its name and the file is archived; a throw from it stands for the program
// stopping there. An empty function takes it away.
void setAposCommitRetorno(std::function<void()> f);

// The name under which a file is archived in Seguranc: `nome` when free, else
// the first free of "<base>_2.<ext>", "<base>_3.<ext>", ...
QString NomeLivre(const QString &pasta, const QString &nome);

// A CPF or CNPJ (digits without leading zeros) in its pattern, filled from the
// right: "999.999.999-99" or "99.999.999/9999-99"; places left over at the left
// are blanks, digits beyond the pattern stand in front of it.
QString FormataInscricao(const QString &digitos, bool fisica);

} // namespace praxo::retorno
