#pragma once
// The group register's checks and the stored form of its fields; the window
// (frmCadGrupo) moves the values in and out of its boxes, shows the refusal and
// asks before it changes a group that exists.
#include "sacados/RepositorioSacados.h"
#include "shared/Recusa.h"

#include <QString>

namespace praxo::cadgrupo {

// The fields a refusal points at (the window maps each to its box).
enum class Campo { Nenhum, Codigo, Descricao };

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControle = 100;

// The checks in their order: no control character in either box, 1 a code,
// 2 a description. Refusals are shown with the information icon.
Veredito<Campo> RegrasGrupo(const QString &codigo, const QString &descricao);
// The group as stored: the code without the blanks around it.
sacados::GrupoSacado ParaGravar(const QString &codigo, const QString &descricao);

} // namespace praxo::cadgrupo
