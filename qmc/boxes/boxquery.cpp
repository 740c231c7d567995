// boxquery.cpp: stand-in of the box queries.
#include "boxes/boxquery.h"

#include "engine/seamlog.h"

// SEAM: records the number and answers nothing; the box engine will answer for the box.
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount, int /*nSelector*/)
{
    EngSeamRecord("BoxRunEnvQuery", wNumber);
    if (pnCount != nullptr)
        *pnCount = 0;
    return nullptr;
}
