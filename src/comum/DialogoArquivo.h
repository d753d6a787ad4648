#pragma once
// What an open/save file dialog asks for. The core describes the dialog; the
// window layer shows it (comum/ui/FileDialog.h).
#include <QString>

namespace praxo::inline comum {

struct DialogoArquivo {
    enum class Tipo { Abrir, Salvar };
    Tipo tipo = Tipo::Abrir;
    QString titulo;
    QString pastaInicial;
    QString nomeInicial;
    // Filter in the classic "Description|pattern|Description|pattern" form.
    QString filtro;
    QString extensaoPadrao; // without the point
    bool arquivoDeveExistir = false;
};

} // namespace praxo::inline comum
