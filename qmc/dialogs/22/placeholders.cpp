// placeholders.cpp: stand-in handlers for the commands of graphics and box dialogs,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int DlgBoxPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}
