// objhookseams.h: the box engine's stack of object hooks, until the box engine lands: an object
// being edited (a graphics line, a box) pushes its command handler, state function and query
// function, so that the object commands and queries reach it, and pops them when its edit ends.
#pragma once

#include "core/cmdtables.h"
#include "platform/win/wintypes.h"

// One entry of the stack.
struct BOXOBJHOOKS {
    TOKHANDLER pfnHandler;
    TOKVALIDATOR pfnState;
    TOKENVFUNC pfnQuery;
};

// SEAM: pushes a triple on the stack; FALSE (nothing pushed) when the stack is full. Records its
// call with the stack's depth after it.
BOOL BoxObjectHookPush(const BOXOBJHOOKS& hooks);
// SEAM: pops the top triple when it is this handler's; records its call with the depth after it.
void BoxObjectHookPop(TOKHANDLER pfnHandler);
// The top triple; null when the stack is empty.
[[nodiscard]] const BOXOBJHOOKS* BoxObjectHookTop();
