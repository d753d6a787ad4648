#pragma once
// The group register's checks, the stored form of its fields, and its save and
// deletion as runs (comum/Desfecho.h); the window (frmCadGrupo) moves the
// values in and out of its boxes and runs them.
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "sacados/RepositorioSacados.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace praxo::sacados {

// The fields a refusal points at (the window maps each to its box).
enum class CampoGrupo { Nenhum, Codigo, Descricao };

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleGrupo = 100;

// The checks in their order: no control character in either box, 1 a code,
// 2 a description. Refusals are shown with the information icon.
Veredito<CampoGrupo> RegrasGrupo(const QString &codigo, const QString &descricao);
// The group as stored: the code without the blanks around it.
sacados::GrupoSacado ParaGravarGrupo(const QString &codigo, const QString &descricao);

// The save's question on a stored group of that code, answered No.
constexpr int kRegraAlterarGrupo = 101;

// The save: the checks' refusal; a group of that code stored asks "O grupo já
// existe. Confirma a alteração?" (No: the refusal without a message). Done:
// the group written, the notice "Grupo gravado com sucesso!", then activity
// "30" (a log that refuses its row: a warning that the group was kept).
Desfecho<Feito, CampoGrupo> GravaCadastroGrupo(SeqCedente seq, const QString &codigo, const QString &descricao,
                                               const Respostas &respostas);

// The deletion: refused without a code or for a code that names no group (the
// focus on the code), asks "Confirma a exclusão do grupo?", refused while
// payers name the group. Done: the notice "Exclusão efetuada com sucesso!",
// then activity "31" (a log that refuses its row: a warning).
Desfecho<Feito, CampoGrupo> ExcluiCadastroGrupo(SeqCedente seq, const QString &codigo, const Respostas &respostas);

// The transfer window's contents: the two groups chosen (nullopt: none), whether
// a payer was moved, and every payer of both lists with the group it is to get.
struct Transferencia {
    std::optional<QString> grupoInicial, grupoFinal;
    bool alterada = false;
    QList<std::pair<QString, QString>> codigoGrupo;
};
// The transfer of payers between two groups: refused while either group is not
// chosen or no payer was moved; then every payer listed takes its group, in one
// transaction. Done: the notice "Transferência concluída com êxito!", then
// activity "10" (a log that refuses its row: a warning that it was kept).
Desfecho<> TransfereEntreGrupos(SeqCedente seq, const Transferencia &t);

} // namespace praxo::sacados
