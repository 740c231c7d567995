// groupseams.cpp: the stand-in for the generation layer's target record (see groupseams.h).
#include "reference/groupseams.h"

#include "engine/seamlog.h"

void GenRecordTarget(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("GenRecordTarget");
}
