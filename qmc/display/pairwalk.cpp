// pairwalk.cpp: the display's after-edit hook.
#include "display/pairwalk.h"

#include "engine/seamlog.h"

void DspAfterEditHook()
{
    EngSeamRecord("DspAfterEditHook");
}
