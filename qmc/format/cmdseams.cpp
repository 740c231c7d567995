// cmdseams.cpp: stand-ins of formatter routines the command frame calls. Each records its call
// in the seam log.
#include "format/cmdseams.h"

#include "engine/seamlog.h"

int g_nFmtSeamAtHypertext = 0;

// SEAM: records the call; the bars' font display will be refreshed from the cursor's font.
void FmtUpdateFontDisplay(BOOL bAlternate)
{
    EngSeamRecord("FmtUpdateFontDisplay", bAlternate);
}

// SEAM: records the call; the repeated-update chain will run from the cursor.
void FmtRepeatUpdateFromHere()
{
    EngSeamRecord("FmtRepeatUpdateFromHere");
}

// SEAM: records the entry; the sub-document machinery will re-enter it.
void FmtSelectSubDocEntry(int n)
{
    EngSeamRecord("FmtSelectSubDocEntry", n);
}

// SEAM: answers the test's value; the formatter will test the codes at the cursor.
int FmtAtHypertext()
{
    EngSeamRecord("FmtAtHypertext");
    return g_nFmtSeamAtHypertext;
}

// SEAM: records the call; the status notifications will be held.
void EngStatusNotifyA()
{
    EngSeamRecord("EngStatusNotifyA");
}

// SEAM: records the call; the held status notifications will be released.
void EngStatusNotifyB()
{
    EngSeamRecord("EngStatusNotifyB");
}
