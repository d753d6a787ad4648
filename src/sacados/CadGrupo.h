#pragma once
// The group register's checks and the stored form of its fields; the window
// (frmCadGrupo) moves the values in and out of its boxes and asks before it
// changes a group that exists.
#include "sacados/RepositorioSacados.h"

#include <QString>

namespace praxo::cadgrupo {

enum class Campo { Nenhum, Codigo, Descricao };

struct ValidacaoGrupo {
    QString mensagem; // the refusal, "" when every check passed
    Campo foco = Campo::Nenhum;
    bool ok() const { return mensagem.isEmpty(); }
};

// The checks in their order: no control character (pasted) in either box, a
// code, a description.
ValidacaoGrupo ValidaGrupo(const QString &codigo, const QString &descricao);
// The group as stored: the code without the blanks around it.
sacados::GrupoSacado ParaGravar(const QString &codigo, const QString &descricao);

} // namespace praxo::cadgrupo
