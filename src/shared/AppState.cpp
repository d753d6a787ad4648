/*
 * Keeps the one AppState of the run and resets it.
 */
#include "shared/AppState.h"


namespace praxo {

AppState &app()
{
    static AppState estado;
    return estado;
}

void reiniciaApp()
{
    app() = AppState{};
}

} // namespace praxo
