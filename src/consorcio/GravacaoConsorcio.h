#pragma once
// The save and the delete of the consortium pages for the titles ticked in the
// window's list. Each title is written (or deleted) in one transaction of its
// own: a title whose statement fails keeps what it had and its line goes to the
// log. A title refused because another workstation held the base past the
// whole wait stops the run there (dados::LotePorItem): its line is the lock's
// message, each title after it is logged as not written (not tried), and a last
// notice with the exclamation icon gives the lock's message and the titles
// written and not written. The runs open no window: each log line (CR LF not
// included) is a notice of type kAvisoLinhaLog, which the window gathers into
// its message window; the window shows its success message only when no title
// was left as it was.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "consorcio/RegrasConsorcio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::consorcio {

// A ticked title: its key (the list's first 15 characters) and its payer's name.
struct TituloMarcado {
    QString seuNumero;
    QString nomeSacado;
};

// What a save or a delete of a page did for the ticked titles.
struct PaginaGravada {
    int mantidos = 0;     // titles not done (failed, or not tried): they keep what they had (each one a log line)
    bool excluiu = false; // delete: a row was deleted (and committed)
};

// A log line: the seu número blank-filled to 15, a blank, the payer's name
// blank-filled or cut to 17, a blank, then the text
// ("123             PAGADOR TESTE     Erro: Título não cadastrado").
QString LinhaLog(const TituloMarcado &titulo, const QString &texto);

// Before a page is saved: refused when no title is ticked ("Título deve ser
// selecionado.", Caixa::Nenhuma: the window goes back to its list) and when
// the save is asked on the list itself, page kTitulos ("Cadastre os dados de
// Bem e Cotas .", Caixa::txtGrupo: the window opens that page there); both with
// the information icon.
Desfecho<Feito, Caixa> ConfereGravacaoPagina(const QList<TituloMarcado> &titulos, int pagina);
// Before a page is deleted: no title ticked is refused with "O Título deve ser
// selecionado." (information icon, Caixa::Nenhuma).
Desfecho<Feito, Caixa> ConfereExclusaoPagina(const QList<TituloMarcado> &titulos);

// Writes the rows of a page read by LePagina for every ticked title.
Desfecho<PaginaGravada> GravaPagina(SeqCedente seq, const QList<TituloMarcado> &titulos,
                                    const QList<LinhaTabela> &linhas);

// The tables the delete of a page removes: pages 0 and 1 all five, pages 2, 3
// and 4 their own.
QList<int> TabelasExcluidas(int pagina);

// Deletes the rows of the current page's tables for every ticked title. A
// title without the row of the page's first table is logged
// ("Erro: Título não cadastrado", "Erro: Dados Gerais não cadastrados",
// "Erro: Demonstrativos não cadastrados", "Erro: Demonstrativos 2 não
// cadastrados"); that is not a failure.
Desfecho<PaginaGravada> ExcluiPagina(SeqCedente seq, int pagina, const QList<TituloMarcado> &titulos);

} // namespace praxo::consorcio
