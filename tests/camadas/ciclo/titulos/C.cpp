// A rule that would show a message box itself instead of returning its outcome.
#include "shared/ui/MsgBox.h"
