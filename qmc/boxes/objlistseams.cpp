// objlistseams.cpp: stand-ins of the program's object list.
#include "boxes/objlistseams.h"

#include "engine/seamlog.h"

std::vector<BOXOBJECT> g_boxObjectSeams;

// SEAM: see objlistseams.h.
void BoxForEachObject(BOXOBJECTVISIT pfnVisit)
{
    for (BOXOBJECT& object : g_boxObjectSeams)
        pfnVisit(&object);
}

// SEAM: see objlistseams.h.
void BoxRefreshObject(BOXOBJECT* /*pObject*/)
{
    EngSeamRecord("BoxRefreshObject");
}
