#pragma once
// A fixture of the layer check: shared/ including a subsystem that includes it back.
#include "cedentes/B.h"
