// tvxctl.cpp: the control library's start, which has nothing to do here.
#include "platform/maker/tvxctl/tvxctl.h"

#include "platform/seamhook.h"

BOOL TVXCTLInit(TTvxCtlInitData* /*pData*/)
{
    // Recorded so that the order of start-up can be checked.
    EngSeamRecord("TVXCTLInit");
    return TRUE;
}
