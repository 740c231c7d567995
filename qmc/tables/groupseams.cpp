// groupseams.cpp: the stand-in for the block begin in a table (see groupseams.h).
#include "tables/groupseams.h"

#include "engine/seamlog.h"

int TblBlockBegin()
{
    EngSeamRecord("TblBlockBegin");
    return 0;
}
