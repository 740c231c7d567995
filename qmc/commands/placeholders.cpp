// placeholders.cpp: stand-in handlers for the commands of editing and document commands,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the product command does nothing.
int CmdPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}
