#pragma once
#include "shared/A.h"
