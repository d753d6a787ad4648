#pragma once
// A fixture of the layer check: comum/, at the bottom, reaching up into cedentes/.
#include "cedentes/B.h"
