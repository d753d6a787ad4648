#pragma once
// "Relatório de Títulos": the working cedente's titles chosen by state, seu-número
// range, period and one payer criterion, one line each, and a totals line.
//
//     if (auto rel = Conduz([&](const Respostas &) { return manutencao::PedeRelatorioTitulos(seq, c, ...); }, foca))
//         MostraRelatorio(std::move(*rel));
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"
#include "manutencao/ConsultasTitulos.h"

#include <optional>

namespace praxo::manutencao {

// The boxes a refusal points at (Nenhum: the focus stays where it is).
enum class CampoRelatorio { Nenhum, DataInicial, DataFinal, NossoNumeroInicial };

// The checks of the criteria before the selection, in order: the initial date,
// the final date (each when typed, checked against `hoje`), their order, then
// the nosso-número range (17 or 18 digits in both boxes). The messages name the
// payment date for paid titles and the due date otherwise.
std::optional<Recusa<CampoRelatorio>> ValidaCriterios(const CriteriosRelatorio &c, const QDate &hoje);

// The criteria line of the printed header: the state, the period, the payer criterion.
QString SubTituloCriterios(const CriteriosRelatorio &c);

// The report of the titles that meet the criteria (checked already), or
// nullopt when none does. `cedente` is the status bar's cedente text.
std::optional<Relatorio> RelatorioTitulos(SeqCedente seqCedente, const CriteriosRelatorio &c, const QString &cedente);

// The report asked for: the criteria's refusal; refused with
// kMsgSemRegistrosConsulta (information icon) when no title meets them.
Desfecho<Relatorio, CampoRelatorio> PedeRelatorioTitulos(SeqCedente seqCedente, const CriteriosRelatorio &c,
                                                         const QString &cedente, const QDate &hoje);

inline const QString kTituloRelatorioTitulos = QStringLiteral("Relatório de Títulos");
inline const QString kLegendaRelatorioTitulos = QStringLiteral("Visualização de relatório de títulos");

} // namespace praxo::manutencao
