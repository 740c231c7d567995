// placeholders.cpp: the stand-in handler for the commands of the graphics box engine that are
// not built yet. It is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int BoxPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}
