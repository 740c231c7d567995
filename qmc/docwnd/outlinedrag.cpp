// outlinedrag.cpp: the outline family drag handed to the outline commands (see outlinedrag.h).
#include "docwnd/outlinedrag.h"

#include "core/token.h"
#include "engine/enghooks.h"

void VwOutlineDragStart()
{
    if (g_engHooks.pfnOutlineDrag == nullptr)
        return;
    CQMToken tok(0);
    g_engHooks.pfnOutlineDrag(&tok);
}

void VwOutlineDragEnd(CQMToken* pToken)
{
    if (g_engHooks.pfnOutlineDrag != nullptr && pToken != nullptr)
        g_engHooks.pfnOutlineDrag(pToken);
}
