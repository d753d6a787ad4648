#pragma once
// The multiple deletion of titles ("Exclusão de Títulos"): the working
// cedente's titles of one state, chosen by a period and/or a nosso-número range,
// listed one line each; the lines the clerk ticks are deleted in one run.
//
//     if (auto r = manutencao::ValidaSelecaoTitulos(s)) { show r->mensagem; focus r->campo; return; }
//     const auto linhas = manutencao::TitulosParaExclusao(seq, s);   // one line per title
//     ... the clerk ticks some ...
//     const auto r = manutencao::ExcluiTitulos(seq, marcadas, usuario);
//     MsgInfo(r.mensagem()); if (!r.aviso.isEmpty()) MsgExclama(r.aviso);
//
// A run deletes in one transaction (each title with its special-model and
// consortium rows): all or nothing. Only after the commit does it append one
// line per title to the day's log (Seguranc/TIT<DDMMYY>.log, Windows-1252,
// CR LF) and write one activity row "84" per title; a failure of either is a
// warning that says the titles were deleted. The choice and its list belong
// to the titles' query home (manutencao/ConsultasTitulos.h).
#include "comum/Recusa.h"
#include "manutencao/ConsultasTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::manutencao {

enum class CampoExclusao { Nenhum, DataInicial, DataFinal, NumeroInicial, NumeroFinal };

// The checks of the choice before the search, in order (the first that fails).
std::optional<Recusa<CampoExclusao>> ValidaSelecaoTitulos(const SelecaoExclusao &s);

// The log line of a deleted title, from its list line.
QString LinhaDoLog(const QString &linha, qint64 seqCedente, const QString &codSacado, const QString &usuario,
                   const QDateTime &quando);

// The day's log file.
QString CaminhoLogExclusaoTitulos(const QDate &dia);

struct ResultadoExclusao {
    QList<int> excluidos; // positions, in the list handed in, of the titles deleted
    QString caminhoLog;
    QString aviso; // "" or what could not be written after the deletion (log, activity rows)
    // "Total de Títulos Excluídos: n", CR, "Log de exclusão de registros: <path>".
    QString mensagem() const;
};

// Deletes the titles of `marcadas` that still exist, in one transaction; a
// title gone meanwhile is skipped. Any failure of the deletion undoes it all and
// throws Erro (nothing logged). `usuario` signs the log lines.
ResultadoExclusao ExcluiTitulos(qint64 seqCedente, const QList<LinhaExclusao> &marcadas, const QString &usuario);

// Whether an error number means that another workstation holds the database.
bool UsoExclusivo(double numeroErro);
inline const QString kMsgUsoExclusivo =
    QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\rNão é possível efetivar a operação "
                   "enquanto a tabela estiver sendo usada exclusivamente por outro usuário.");

} // namespace praxo::manutencao
