#pragma once
// A repository that reads the session.
#include "shell/Sessao.h"
