/*
 * Fills a search window's group drop-down from the cedente's groups in code order, with nothing
 * chosen; a cedente without groups leaves the list untouched.
 */
#include "sacados/ui/ComboGrupos.h"

#include "sacados/RepositorioSacados.h"

#include <QComboBox>

namespace praxo::sacados::ui {

bool PreencheComboGrupos(QComboBox *combo, SeqCedente seqCedente)
{
    const QList<sacados::GrupoSacado> grupos = sacados::Grupos(seqCedente, true);
    if (grupos.isEmpty())
        return false;
    combo->clear();
    for (const sacados::GrupoSacado &g : grupos)
        combo->addItem(g.codigo.leftJustified(15) + u'-' + g.nome, g.codigo);
    combo->setCurrentIndex(-1);
    return true;
}

} // namespace praxo::sacados::ui
