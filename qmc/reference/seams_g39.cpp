// seams_g39.cpp: the stand-in for the face-change code handler (see seams_g39.h).
#include "reference/seams_g39.h"

#include "engine/seamlog.h"

int FmtApplyFontCode(int /*replay*/, int iChannel)
{
    EngSeamRecord("FmtApplyFontCode", iChannel);
    return 0;
}
