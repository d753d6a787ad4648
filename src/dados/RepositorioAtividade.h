#pragma once
// Every statement on the activity log: its rows (tbatividades) and the
// descriptions of its codes (TbDescrAtiv), both in the principal database.
// What a row says, and when it is written, is dados/Atividade.h's.
#include "dados/Colunas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::dados {

// A row of the activity log, as stored (the date in ISO form, the code without
// its description).
struct LinhaAtividade {
    QString data, hora, codigo, usuario, comentario;
};

// A row of the descriptions of the activity codes, as stored.
struct DescricaoAtividade {
    QString codigo, descricao;
};

// The columns of tbatividades and TbDescrAtiv, declared once (dados/Colunas.h).
const Colunas<LinhaAtividade> &ColunasAtividade();
const Colunas<DescricaoAtividade> &ColunasDescricaoAtividade();

// Appends the row. Errors reach the caller.
void InsereAtividade(const LinhaAtividade &linha);
// Appends one row per comment, each with the date, time, code and user of
// `comum`: one statement prepared once, in one transaction of the log.
void InsereAtividades(const LinhaAtividade &comum, const QStringList &comentarios);
// Appends the rows in their order, in one transaction of the log.
void InsereAtividades(const QList<LinhaAtividade> &linhas);

// The rows stored between the two dates, both included, in the order written.
QList<LinhaAtividade> AtividadesDoPeriodo(const QDate &inicial, const QDate &final);
// The descriptions of the activity codes (TbDescrAtiv), by trimmed code; the
// first of a repeated code, codes or descriptions left blank skipped.
QHash<QString, QString> LeDescricoesAtividades();

} // namespace praxo::dados
