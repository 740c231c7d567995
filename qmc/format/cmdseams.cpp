// cmdseams.cpp: stand-ins of formatter routines the command frame calls. Each records its call
// in the seam log.
#include "format/cmdseams.h"

#include "core/seamlog.h"

int g_nFmtSeamAtHypertext = 0;

// SEAM: records the call; the bars' font display will be refreshed from the cursor's font.
void FmtUpdateFontDisplay(BOOL bAlternate)
{
    SeamNote("FmtUpdateFontDisplay", bAlternate);
}

// SEAM: records the call; the lines at the cursor will be reformatted.
void FmtRefreshAtCursor(int nMode)
{
    SeamNote("FmtRefreshAtCursor", nMode);
}

// SEAM: records the call; the repeated-update chain will run from the cursor.
void FmtRepeatUpdateFromHere()
{
    SeamNote("FmtRepeatUpdateFromHere");
}

// SEAM: records the entry; the sub-document machinery will re-enter it.
void FmtSelectSubDocEntry(int n)
{
    SeamNote("FmtSelectSubDocEntry", n);
}

// SEAM: answers the test's value; the formatter will test the codes at the cursor.
int FmtAtHypertext()
{
    SeamNote("FmtAtHypertext");
    return g_nFmtSeamAtHypertext;
}

// SEAM: records the call; the status notifications will be held.
void EngStatusNotifyA()
{
    SeamNote("EngStatusNotifyA");
}

// SEAM: records the call; the held status notifications will be released.
void EngStatusNotifyB()
{
    SeamNote("EngStatusNotifyB");
}
