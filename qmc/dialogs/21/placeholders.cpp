// placeholders.cpp: stand-in handlers for the commands of the dialog framework, the dialog-command executor and the format dialogs,
// until their own handlers are built. Each is listed in the registry of core/placeholders.h.
#include "core/placeholders.h"

// Not built yet: the command fails, so its sender sees that nothing ran.
int DlgPlaceholderCommand(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// Not built yet: the product command does nothing.
int DlgPlaceholderProduct(CQMToken* /*pToken*/)
{
    return 0;
}
