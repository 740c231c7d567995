// codedataseam.cpp: the stand-in of the code data replacement.
#include "engine/codedataseam.h"

#include "engine/seamlog.h"

// SEAM: see codedataseam.h.
int EngReplaceCodeData(const BYTE* /*pNew*/, BYTE** /*ppPos*/, UINT cbNew, UINT /*cbOld*/)
{
    EngSeamRecord("EngReplaceCodeData", LONG(cbNew));
    return 1;
}
