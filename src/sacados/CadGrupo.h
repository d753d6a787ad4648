#pragma once
// The group register's checks and the stored form of its fields; the window
// (frmCadGrupo) moves the values in and out of its boxes, shows the refusal and
// asks before it changes a group that exists.
#include "comum/Recusa.h"
#include "sacados/RepositorioSacados.h"

#include <QString>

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

} // namespace praxo::sacados
