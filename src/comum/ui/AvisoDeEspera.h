#pragma once
// The notice that the program waits for another workstation to let a database
// go: the start-up's waits (sistema::Inicializacao's AoEsperar) and the
// activity log's, once a save is committed (dados::DefineAvisoDeEsperaAtividade).
#include <QString>

namespace praxo::inline comum::inline ui {

// While the program waits for another workstation to let a database go: a
// small window says so, naming the file, and the events run at each pause of
// the wait (the window draws, the clerk sees the program working); an empty
// text takes it away, the wait over.
void AvisaEsperaDeOutraEstacao(const QString &arquivo);

// The activity log's waits told so, from now on (the program's start).
void InstalaAvisoDeEspera();

} // namespace praxo::inline comum::inline ui
