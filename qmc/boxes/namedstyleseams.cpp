// namedstyleseams.cpp: stand-ins of the box code's predefined named styles.
#include "boxes/namedstyleseams.h"

#include "engine/seamlog.h"

BOXNAMEDSEAMS g_boxNamedSeams{};

// SEAM: see namedstyleseams.h.
WORD BoxGetNamedAttrFamily(SHORT nLength, LPCWSTR16 /*pwzName*/, int /*nFlag*/)
{
    EngSeamRecord("BoxGetNamedAttrFamily", nLength);
    return g_boxNamedSeams.wAttrFamily;
}
