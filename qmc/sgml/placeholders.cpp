// placeholders.cpp: stand-in handlers for the commands of the SGML and XML document model and SGML and XML editing commands,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int SgmPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// Not built yet: the product command does nothing.
int SgmPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}

// Not built yet: the command fails, so its sender sees that nothing ran.
int SgcPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// Not built yet: the product command does nothing.
int SgcPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}
