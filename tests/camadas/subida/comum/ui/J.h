#pragma once
// A window helper of comum/ui, the bottom of the windows, that reaches into the
// windows of sistema/ui, above it.
#include "sistema/ui/X.h"
