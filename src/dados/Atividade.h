#pragma once
#include "dados/RepositorioAtividade.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace praxo::dados {
// The activity log: who did what, when. The rows' statements live in
// dados/RepositorioAtividade.h.
//
// Appends one row to the activity log (tbatividades of the principal database):
// today's date, the time "hh:mm", the code, the user (" " before login) and
// the first 80 characters of the text. Errors reach the caller.
void GravaAtividade(const QString &codigo, const QString &texto);
// The rows are signed with the session's user (sistema/Sessao.h), read at each
// row through the reader the session installs when it is made; without one,
// or before the login, " ".
void DefineLeitorUsuarioAtividade(std::function<QString()> leitor);
// The rows of a batch, one per text, with the same code, date and time: one
// statement prepared once, in one transaction of the activity log.
void GravaAtividades(const QString &codigo, const QStringList &textos);

// The rows of work already committed (a series, a deletion, a printed boleto):
// a log that cannot take them (busy, full) does not undo that work. Writes the
// rows and returns "", or the warning to show: `feito` (what was kept), then
// that the activity log was not written and why.
QString GravaAtividadesDepois(const QString &codigo, const QStringList &textos, const QString &feito);

// A change of the main database, then its activity row. `trabalho` runs
// inside a transaction of the main database and says whether it did its work;
// when it says false, or anything throws (the error reaches the caller),
// nothing is kept. Once the main database has committed, the row is written in
// a short transaction of the activity log of its own, as GravaAtividadesDepois
// writes it: no lock of one database is held while the other's is waited for
// (a clerk waiting for another workstation's write on the main base never
// keeps the logins and activity rows of the other workstations waiting). A log
// that cannot take the row leaves the work done: `aviso` then says `feito`
// (what was kept) and why the log was not written. Called outside any
// transaction of either database.
struct GravadoComAtividade {
    bool feito = false;
    QString aviso;
};
GravadoComAtividade GravaComAtividade(const std::function<bool()> &trabalho, const QString &codigo,
                                      const QString &texto, const QString &feito);

// The activity rows of a long run (the boletos of a printing run), noted as
// the work is done and written in short commits of their own, a few pages at a
// time: each row keeps the date, time and user of the moment it was noted, and
// the rows go to the log in the order noted. A batch is written once its oldest
// row is a second old or it holds 100 rows (gravaSeDevido), and whatever is
// left when the run ends (grava), whatever ended it. No lock on the log
// outlives a batch. After a batch the log refuses (busy, full) no other is
// tried, since each try would wait for the lock; aviso() then tells it.
class AtividadesDoLote {
public:
    explicit AtividadesDoLote(QString codigo) : m_codigo(std::move(codigo)) {}
    // `quantas` rows of this text, of this moment, to be written with the batch.
    void anota(const QString &texto = QString(), int quantas = 1);
    // The rows noted, written when the batch is due.
    void gravaSeDevido();
    // Every row noted and not yet written, in one commit.
    void grava();
    // "" when every row was written; otherwise `feito` (what the run kept),
    // then how many rows were written and why the others were not.
    QString aviso(const QString &feito) const;

private:
    QString m_codigo;
    QList<LinhaAtividade> m_pendentes;
    QDateTime m_desde; // when the oldest pending row was noted
    int m_gravadas = 0;
    int m_perdidas = 0;
    QString m_motivo;
};

// Every activity code the program writes, with the description that the
// activity-log viewer shows beside it (TbDescrAtiv; the upgrade adds each code
// a base lacks, and a code already there keeps its description).
struct CodigoAtividade {
    const char *codigo;
    const char *descricao;
};
const std::vector<CodigoAtividade> &CodigosAtividade();

} // namespace praxo::dados
