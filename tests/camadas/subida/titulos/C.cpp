// A rule that would show a message box itself instead of returning its outcome.
#include "comum/ui/MsgBox.h"
