#pragma once
// The working cedente: the cedente the program works on, chosen by the user
// from the menu, with its two rows (tabCedente, tabParCedente) as typed structs.
// The session holds it (sistema/Sessao.h):
//
//     const auto &t = sessao().cedente();
//     if (const auto &p = t.parametros()) ... p->ultSeuNumero ...
//
// The rows follow the database: every write through the cedente repository (or
// a routine that writes these rows) sends its notice (cedentes::AvisaGravacao),
// and the object reads its rows again once the enclosing transaction has ended,
// so nobody works from a row that was changed or deleted meanwhile.
//
// Signals: escolhido() after a choice and recarregado() after the rows were read
// again; the main window sets its menus and status-bar panel 1 from both (a
// cedente whose parameters now use a payer bank gets its menus at once, one that
// lost the centralizer's role loses Conexão).
#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"

#include <QObject>
#include <optional>

namespace praxo::cedentes {

class CedenteTrabalho : public QObject {
    Q_OBJECT
public:
    CedenteTrabalho();

    // The number of the working cedente (kSemCedente: none chosen).
    SeqCedente seq() const { return m_seq; }
    // The number alone, without its rows (a window working on a cedente's number).
    // A number above 255 throws the overflow error and nothing changes.
    void defineSeq(SeqCedente seq);
    // Throws the overflow error for a number that cannot be a working cedente's
    // (below 0 or above 255).
    static void VerificaNumero(SeqCedente seq);
    // Its tabCedente row (nullopt: none chosen, or the row was deleted since).
    const std::optional<cedentes::Cedente> &cedente() const { return m_cedente; }
    // Its tabParCedente row (nullopt: the cedente has no parameters).
    const std::optional<cedentes::ParametrosCedente> &parametros() const { return m_parametros; }

    // The choice of `c` with its parameters: number and rows change together.
    // A number above 255 throws the overflow error and nothing changes.
    void define(const cedentes::Cedente &c, const std::optional<cedentes::ParametrosCedente> &p);
    // Reads cedente `seq` and its parameters and makes them the working cedente.
    // False (nothing changes) when there is no such cedente.
    bool carrega(SeqCedente seq);
    // No working cedente (the start state).
    void limpa();

    // A write reached the rows of cedente `seq` (kSemCedente: of any or every cedente).
    // When they are the working cedente's, they are read again once the open
    // transaction of the main database ends (at once without one).
    void aposGravacao(SeqCedente seq = kSemCedente);

    // Why the last reading of the rows again failed (nullopt: it did not, or a
    // cedente was chosen since); recarregado() is sent all the same and the
    // window tells the clerk. A lock of another workstation that outlasted the
    // wait keeps the rows as they were (the next write's notice reads them
    // again); any other error keeps none, so nobody works from a stale row.
    const std::optional<Erro> &falhaRecarga() const { return m_falhaRecarga; }

signals:
    void escolhido();
    void recarregado();

private:
    void recarrega();

    SeqCedente m_seq;
    std::optional<cedentes::Cedente> m_cedente;
    std::optional<cedentes::ParametrosCedente> m_parametros;
    bool m_recargaPendente = false;
    std::optional<Erro> m_falhaRecarga;
};

// What the window says when the rows could not be read again for a lock of
// another workstation: the working cedente stays as it was read before.
inline const QString kMsgCedenteNaoRelido =
    QStringLiteral("Os dados do cedente de trabalho não puderam ser lidos novamente e continuam os lidos antes.");

} // namespace praxo::cedentes
