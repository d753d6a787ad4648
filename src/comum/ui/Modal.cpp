/*
 * Holds one process-wide handler that ExecutaModal consults first; without one, the dialog's own
 * exec() runs its nested event loop.
 */
#include "comum/ui/Modal.h"

#include <QDialog>

namespace praxo::inline comum::inline ui {

namespace {
TratadorModal &tratador()
{
    static TratadorModal t;
    return t;
}
} // namespace

int ExecutaModal(QDialog &dialogo)
{
    // Copied out first, so a handler that replaces itself while it runs stays alive until it
    // returns.
    if (const TratadorModal t = tratador())
        return t(dialogo);
    return dialogo.exec();
}

void DefineTratadorModal(TratadorModal t) { tratador() = std::move(t); }

} // namespace praxo::inline comum::inline ui
