/*
 * Runs modal dialogs through an installable handler and falls back to QDialog::exec when the
 * stored handler tests false.
 */
#include "shared/ui/Modal.h"

#include <QDialog>

namespace praxo {

namespace {
TratadorModal &tratador()
{
    static TratadorModal t;
    return t;
}
} // namespace

int ExecutaModal(QDialog &dialogo)
{
    if (const TratadorModal t = tratador())
        return t(dialogo);
    return dialogo.exec();
}

void DefineTratadorModal(TratadorModal t) { tratador() = std::move(t); }

} // namespace praxo
