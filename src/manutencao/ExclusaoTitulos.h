#pragma once
// The multiple deletion of titles ("Exclusão de Títulos"): the working
// cedente's titles of one state, chosen by a period and/or a nosso-número range,
// listed one line each; the lines the clerk ticks are deleted in one run.
//
// The window runs, through Conduz (comum/ui/Conduz.h), ConfereSelecao, then
// ProcuraParaExclusao (one line per title); the clerk ticks some; then
// ExcluiMarcados.
//
// A run deletes in one transaction (each title with its special-model and
// consortium rows): all or nothing. Only after the commit does it append one
// line per title to the day's log (Seguranc/TIT<DDMMYY>.log, Windows-1252,
// CR LF) and write one activity row "84" per title; a failure of either is a
// warning that says the titles were deleted. The choice and its list belong
// to the titles' query home (manutencao/ConsultasTitulos.h).
#include "comum/Desfecho.h"
#include "comum/Erro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "manutencao/ConsultasTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::manutencao {

enum class CampoExclusao { Nenhum, DataInicial, DataFinal, NumeroInicial, NumeroFinal };

// The checks of the choice before the search, in order (the first that fails).
std::optional<Recusa<CampoExclusao>> ValidaSelecaoTitulos(const SelecaoExclusao &s);
// A date box the clerk leaves (DataInicial or DataFinal, as shown): refused
// "Data Inicial inválida." or "Data Final inválida." when it holds digits that
// make no date.
Desfecho<Feito, CampoExclusao> ConfereDataDeixada(const QString &texto, CampoExclusao campo);
// The same checks as a run: its refusal, or done.
Desfecho<Feito, CampoExclusao> ConfereSelecao(const SelecaoExclusao &s);
// The titles of the choice (checked already), one line each, handed one at a
// time to `linha` as they are read (PercorreTitulosParaExclusao); done: how
// many. Refused when none is found ("Não foram encontrados registros para esta
// seleção.") or the base fails (RecusaDaFalha).
Desfecho<qsizetype, CampoExclusao> ProcuraParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s,
                                                       const std::function<void(const LinhaExclusao &)> &linha);

// The log line of a deleted title, from its list line.
QString LinhaDoLog(const QString &linha, SeqCedente seqCedente, const QString &codSacado, const QString &usuario,
                   const QDateTime &quando);

// The day's log file.
QString CaminhoLogExclusaoTitulos(const QDate &dia);

// What a deletion did.
struct TitulosExcluidos {
    QList<int> excluidos; // positions, in the list handed in, of the titles deleted
    QString caminhoLog;
};
// "Total de Títulos Excluídos: n", CR, "Log de exclusão de registros: <path>".
QString MensagemExclusao(const TitulosExcluidos &t);

// Deletes the titles of `marcadas` that still exist, in one transaction; a
// title gone meanwhile is skipped. Done: the notice MensagemExclusao, then, when
// the log or the activity rows could not be written after the deletion, a
// warning that says so. Any failure of the deletion undoes it all and throws
// Erro (nothing logged). `usuario` signs the log lines.
Desfecho<TitulosExcluidos, CampoExclusao> ExcluiTitulos(SeqCedente seqCedente, const QList<LinhaExclusao> &marcadas,
                                                        const QString &usuario);

// The deletion of the lines the clerk ticked: asks "Confirma a exclusão do(s)
// iten(s) selecionado(s)?" (No: nothing), then ExcluiTitulos; a failure of the
// base is refused with RecusaDaFalha (nothing deleted). Nothing ticked: done
// with nothing, silently.
Desfecho<TitulosExcluidos, CampoExclusao> ExcluiMarcados(SeqCedente seqCedente, const QList<LinhaExclusao> &marcadas,
                                                         const QString &usuario, const Respostas &respostas);

inline const QString kMsgUsoExclusivo =
    QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\rNão é possível efetivar a operação "
                   "enquanto a tabela estiver sendo usada exclusivamente por outro usuário.");
// A failure of the base as this window tells it, in a box of its own: another
// workstation holding the base past the wait (comum::BaseEmUso),
// kMsgUsoExclusivo with the information icon; else (the program's own errors
// numbered 5 or 6 too) the error box's text without its final full stop,
// critical icon.
Recusa<CampoExclusao> RecusaDaFalha(const Erro &e);

} // namespace praxo::manutencao
