// placeholders.cpp: stand-in handlers for the commands of the document engine base,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the product command does nothing.
int EngPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}
