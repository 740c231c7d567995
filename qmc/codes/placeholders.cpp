// placeholders.cpp: stand-in handlers for the commands of reveal codes, styles and outlines,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int StyPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// Not built yet: the product command does nothing.
int StyPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}
