// placeholders.cpp: stand-in handlers for the commands of toolbars, menus, keyboards and custom controls,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int BarPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}
