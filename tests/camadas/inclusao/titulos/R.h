// The forms below are the ones the check must read as written.
// clang-format off
#ifdef PRAXO_SESSAO
  // An indented include of the session in a rule.
  #include "sistema/Sessao.h"
#endif
