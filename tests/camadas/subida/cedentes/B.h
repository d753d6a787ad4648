#pragma once
// cedentes/ includes comum/, below it: allowed.
#include "comum/A.h"
