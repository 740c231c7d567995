// toolpair.cpp: stand-in of the removal of the writing tools' pending pair.
#include "engine/toolpair.h"

#include "engine/seamlog.h"

int EngRemoveCode5FD4Pair(int iMode)
{
    EngSeamRecord("EngRemoveCode5FD4Pair", iMode);
    return 0;
}
