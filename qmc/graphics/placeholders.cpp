// placeholders.cpp: stand-in handlers for the commands of graphics editing, images and equations,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int GfxPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}
