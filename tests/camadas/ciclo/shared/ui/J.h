#pragma once
// A window helper of shared/ui that reaches into a subsystem's windows.
#include "shell/ui/X.h"
