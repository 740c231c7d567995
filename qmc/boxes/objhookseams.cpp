// objhookseams.cpp: stand-in of the box engine's object-hook stack (see objhookseams.h).
#include "boxes/objhookseams.h"

#include "engine/seamlog.h"

#include <vector>

namespace {

constexpr size_t kBoxHookDepth = 8;
std::vector<BOXOBJHOOKS> s_boxHooks;

}  // namespace

// SEAM: see objhookseams.h.
BOOL BoxObjectHookPush(const BOXOBJHOOKS& hooks)
{
    if (s_boxHooks.size() >= kBoxHookDepth)
        return FALSE;
    s_boxHooks.push_back(hooks);
    EngSeamRecord("BoxObjectHookPush", LONG(s_boxHooks.size()));
    return TRUE;
}

// SEAM: see objhookseams.h.
void BoxObjectHookPop(TOKHANDLER pfnHandler)
{
    if (!s_boxHooks.empty() && s_boxHooks.back().pfnHandler == pfnHandler)
        s_boxHooks.pop_back();
    EngSeamRecord("BoxObjectHookPop", LONG(s_boxHooks.size()));
}

const BOXOBJHOOKS* BoxObjectHookTop()
{
    return s_boxHooks.empty() ? nullptr : &s_boxHooks.back();
}
