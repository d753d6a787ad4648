// A function of the core defined by its window.
void praxo::retorno::AplicaRetorno() {}
