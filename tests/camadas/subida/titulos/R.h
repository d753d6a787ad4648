#pragma once
// A repository that reads the session.
#include "sistema/Sessao.h"
