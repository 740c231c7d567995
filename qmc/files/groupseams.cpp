// groupseams.cpp: the stand-in for the web-form code handler (see groupseams.h).
#include "files/groupseams.h"

#include "engine/seamlog.h"

int WebFormApplyCode(WORD wCode, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("WebFormApplyCode", wCode);
    return 0;
}
