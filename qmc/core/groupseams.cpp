// groupseams.cpp: the stand-in for the style-off handler (see groupseams.h).
#include "core/groupseams.h"

#include "engine/seamlog.h"

int TokApplyStyleOff(BYTE* /*pData*/)
{
    EngSeamRecord("TokApplyStyleOff");
    return 0;
}
