// groupseams.cpp: stand-ins for the SGML handlers of group 0xE1 and the nested-run hooks (see
// groupseams.h).
#include "sgml/groupseams.h"

#include "engine/seamlog.h"

int SgmApplyGroupE1(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/, BYTE bSubgroup)
{
    EngSeamRecord("SgmApplyGroupE1", bSubgroup);
    return 0;
}

void SgcEngineEnterHook()
{
    EngSeamRecord("SgcEngineEnterHook");
}

void SgcEngineLeaveHook()
{
    EngSeamRecord("SgcEngineLeaveHook");
}
