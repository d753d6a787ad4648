#pragma once
// The schema upgrade run at every start on the open databases. The upgrades of
// rows that an older program left (nosso números in their stored form,
// special-model rows without their title) run once on a base: the base
// records that it had them.
#include "comum/Desfecho.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace praxo::esquema {

struct CampoAdicionado {
    QString tabela;
    QString coluna;
    QString definicao; // the column's definition in its table's declaration ("name TYPE ...")
    QString preenche;  // statement run right after the column is added ("" for none)
};
// The columns that older databases may lack, in the order they are added: those
// the schema declares as added after its first version (esquema::colunasAcrescentadas).
const std::vector<CampoAdicionado> &camposAdicionados();

// Code rows guaranteed at every start ("code" + "text" as one string).
const QStringList &linhasEntregaBloqueto();
const QStringList &linhasOcoRetorno();
const QStringList &linhasOcoRemessa();
// Every activity code with its description (dados/Atividade.h).
const QStringList &linhasDescrAtiv();
const QStringList &linhasRejRetorno();

// Reloads tabUF from a CEP.DLL file; returns the number of valid records.
// tabUF changes only when at least one valid record was read.
int CarregaCep(const QString &arquivo);

// The whole upgrade, all or nothing on each base, a run (comum/Desfecho.h):
// done, with what the clerk is to know of it as exclamation notices; or
// failed, nothing of it kept. Start-up shows the notices, or the failure
// (TextoFalhaAtualizacao), and ends. A base already as this version wants it
// is only read: nothing is written and no write lock taken, whatever other
// workstations are writing. A base that needs a change takes the write lock
// before it reads (waiting dados::kEsperaBloqueioMs for another workstation's
// write, as every write does) and is changed only where it differs.
Desfecho<> AtualizaBase();
// The same upgrade of a main base not yet in use, open on the connection
// `banco` (a restored copy before it takes the database's place): everything
// AtualizaBase does to the main base, in one transaction, but CEP.DLL (read at
// the next start); the principal database is not touched.
Desfecho<> AtualizaArquivoBanco(const QSqlDatabase &banco);
// The text of a failed upgrade: the call centre's lines, the error's code and
// description; for a base another workstation kept past the wait
// (comum::BaseEmUso), the lock's message alone (comum::kMsgBaseEmUso).
QString TextoFalhaAtualizacao(const Erro &e);

} // namespace praxo::esquema
