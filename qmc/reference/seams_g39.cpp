// seams_g39.cpp: the stand-in for the font code handler (see seams_g39.h).
#include "reference/seams_g39.h"

#include "engine/seamlog.h"

int FmtApplyFontCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("FmtApplyFontCode");
    return 0;
}
