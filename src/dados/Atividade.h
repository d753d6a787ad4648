#pragma once
#include "comum/Erro.h"
#include "dados/RepositorioAtividade.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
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

// While the activity log waits for another workstation to let the users'
// database go, `aviso` is told the file before each pause of the wait, then an
// empty text once the rows are written or given up (as sistema::Inicializacao's
// AoEsperar): the window says on the screen what the save waits for, its work
// already committed. The window layer installs it once; none by default.
void DefineAvisoDeEsperaAtividade(std::function<void(const QString &arquivo)> aviso);

// The warning of work committed whose activity rows the log could not take,
// the one text of every such warning: `feito` (what was kept, a sentence),
// that it must not be done again (it is stored: a second time would do it
// twice, or be refused), then how many of the operation's `linhas` rows the log
// lacks (`perdidas`) and why, from the error `e`: the users' database held by
// another workstation past the wait, or one that cannot be written (read
// only), or another failure. Never the lock's advice to try again, which
// would repeat the work.
QString AvisoSemAtividade(const QString &feito, const Erro &e, qsizetype perdidas = 1, qsizetype linhas = 1);
// Why the users' database (bdprincipal.mdb) refused a write, as the clause of
// a message that names it: "o banco de usuários (bdprincipal.mdb) está em uso
// por outra estação e não foi liberado a tempo", "… não pode ser gravado,
// porque o arquivo ou a sua pasta só permitem leitura", "… não pôde ser
// gravado (<reason>)".
QString MotivoDoBancoDeUsuarios(const Erro &e);

// The rows of work already committed (a series, a deletion, a printed boleto):
// a log that cannot take them (busy, full) does not undo that work. Writes the
// rows and returns "", or the warning to show (AvisoSemAtividade).
QString GravaAtividadesDepois(const QString &codigo, const QStringList &textos, const QString &feito);
// The rows of one code, for a run that logs several (a deletion of
// remittances and returns).
struct AtividadesDoCodigo {
    QString codigo;
    QStringList textos;
};
// Every row of the run, of every code, in their order, in one commit of the
// log: each is tried, and the warning counts them all ("as 5 linhas desta
// operação"), the log waited for once.
QString GravaAtividadesDepois(const QList<AtividadesDoCodigo> &atividades, const QString &feito);

// A change of the main database, then its activity row. `trabalho` runs
// inside a transaction of the main database and says whether it did its work;
// when it says false, or anything throws (the error reaches the caller),
// nothing is kept. Once the main database has committed, the row is written in
// a short transaction of the activity log of its own, as GravaAtividadesDepois
// writes it: no lock of one database is held while the other's is waited for
// (a clerk waiting for another workstation's write on the main base never
// keeps the logins and activity rows of the other workstations waiting, nor
// does the row's wait for the users' database keep the main base's writers
// waiting). A log that cannot take the row leaves the work done: `aviso` then
// says so (AvisoSemAtividade). Called outside any transaction of either
// database.
struct GravadoComAtividade {
    bool feito = false;
    QString aviso;
};
GravadoComAtividade GravaComAtividade(const std::function<bool()> &trabalho, const QString &codigo,
                                      const QString &texto, const QString &feito);

// A change of the users' database itself (a user, a password) with its
// activity row: both live in that file, so they are written in one
// transaction of it and are kept together or not at all. `trabalho` runs
// inside it and says whether it did its work; when it says false, or anything
// throws (the error reaches the caller: another workstation holding the file
// past the wait, a file this user may only read), nothing is kept. The waits
// are told as the log's are (DefineAvisoDeEsperaAtividade). Called outside any
// transaction of the users' database.
bool GravaComAtividadeNoPrincipal(const std::function<bool()> &trabalho, const QString &codigo, const QString &texto);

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
    // "" when every row was written; otherwise the warning of AvisoSemAtividade:
    // `feito` (what the run kept), how many rows the log lacks and why.
    QString aviso(const QString &feito) const;

private:
    QString m_codigo;
    QList<LinhaAtividade> m_pendentes;
    QDateTime m_desde; // when the oldest pending row was noted
    int m_gravadas = 0;
    int m_perdidas = 0;
    std::optional<Erro> m_falha; // why the log refused a batch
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
