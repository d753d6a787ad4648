#pragma once
// The window side of start-up: runs the start (sistema/Inicializacao.h), and on
// each road other than the ready one asks and shows what it needs, runs the
// road's steps, and reports that the program ends. While the start waits for
// another workstation to let a database go, a small window says so.

namespace praxo::app {

// True when the login may follow; false when the program is to end (main()
// returns without running the event loop). A second instance stops at once.
bool IniciaPrograma();

} // namespace praxo::app
