#pragma once
// The activity-log listing: the check of the period typed and the report of
// the log rows whose date lies in it.
#include "comum/Desfecho.h"
#include "comum/Intervalo.h"
#include "comum/Relatorio.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::sistema {

// The period as typed in the two boxes (dd/mm/yyyy, "__/__/____" when untouched):
// each date must pass the date check against `hoje` ("Data inválida." after its
// notice otherwise), and the final date must not come before the initial one
// ("Data final deve ser igual ou superior a inicial.", the focus staying). The
// window shows the refusal's notice, then its message; a period that passes is
// read with LeData.
std::optional<Recusa<CampoPeriodo>> ValidaPeriodo(const QString &inicial, const QString &final, const QDate &hoje);

// The text of the Atividade column for an activity code: the code, "-" and its
// description in TbDescrAtiv; the code alone while the table has no description
// for it; "(sem código)" for a row without a code. Never empty.
QString TextoAtividade(const QString &codigo, const QHash<QString, QString> &descricoes);
// The descriptions of TbDescrAtiv by code (the first row of a code counts).
QHash<QString, QString> DescricoesAtividades();

// "Registro de Atividades" of the rows dated from `inicial` to `final` (both
// included), in the order they were written. `textoInicial`/`textoFinal` are
// the dates as typed (right sub-title), `painelCedente` the left sub-title.
// nullopt when the period has no row.
std::optional<Relatorio> MontaRelatorioAtividades(const QDate &inicial, const QDate &final, const QString &textoInicial,
                                                  const QString &textoFinal, const QString &painelCedente);

// "&Visualizar": the period as typed checked (ValidaPeriodo: refused, the
// focus on the box it names), then the report of its rows; a period without a
// row is refused with "Não existem atividades para o período selecionado."
// (information icon). Done: the report, for the report window.
Desfecho<Relatorio, CampoPeriodo> VisualizaAtividades(const QString &textoInicial, const QString &textoFinal,
                                                      const QDate &hoje, const QString &painelCedente);

} // namespace praxo::sistema
