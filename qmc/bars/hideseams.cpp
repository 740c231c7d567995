// hideseams.cpp: the state hide-bars mode shares with the bars.
#include "bars/hideseams.h"

BARHIDESEAMS g_barHideSeams{};

