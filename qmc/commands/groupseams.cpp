// groupseams.cpp: the stand-in for the alignment codes' layout step (see groupseams.h).
#include "commands/groupseams.h"

#include "engine/seamlog.h"

int FmtLayoutAlignmentCode(int /*replay*/, BYTE* /*pFlags*/, BYTE bSubgroup, BYTE* /*pData*/)
{
    EngSeamRecord("FmtLayoutAlignmentCode", bSubgroup);
    return 0;
}
