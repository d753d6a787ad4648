#pragma once
// "Relatório de Títulos": the working cedente's titles chosen by state, seu-número
// range, period and one payer criterion, one line each, and a totals line.
//
//     if (auto r = manutencao::ValidaCriterios(c, Hoje())) { show r->aviso, r->mensagem; focus r->campo; return; }
//     auto rel = manutencao::RelatorioTitulos(seq, c, PainelCedente()); // nullopt: no title
//     if (!rel) MsgInfo(kMsgSemRegistrosConsulta); else MostraRelatorio(std::move(*rel));
#include "comum/Recusa.h"
#include "comum/Relatorio.h"
#include "manutencao/ConsultasTitulos.h"

#include <optional>

namespace praxo::manutencao {

enum class CampoRelatorio { DataInicial, DataFinal, NossoNumeroInicial };

// The checks of the criteria before the selection, in order: the initial date,
// the final date (each when typed, checked against `hoje`), their order, then
// the nosso-número range (17 or 18 digits in both boxes). The messages name the
// payment date for paid titles and the due date otherwise.
std::optional<Recusa<CampoRelatorio>> ValidaCriterios(const CriteriosRelatorio &c, const QDate &hoje);

// The criteria line of the printed header: the state, the period, the payer criterion.
QString SubTituloCriterios(const CriteriosRelatorio &c);

// The report of the titles that meet the criteria (checked already), or
// nullopt when none does. `cedente` is the status bar's cedente text.
std::optional<Relatorio> RelatorioTitulos(qint64 seqCedente, const CriteriosRelatorio &c, const QString &cedente);

inline const QString kTituloRelatorioTitulos = QStringLiteral("Relatório de Títulos");
inline const QString kLegendaRelatorioTitulos = QStringLiteral("Visualização de relatório de títulos");

} // namespace praxo::manutencao
