// seams.cpp: stand-ins for formatter routines whose own work is not built yet.
#include "format/seams.h"

FMTSEAMS g_fmtSeams{};

// SEAM: the full routine moves the cursor back to the formatter's saved mark and frees it.
// Here it only counts the call, which is all its callers need to see.
void FmtGotoSavedMark()
{
    ++g_fmtSeams.cGotoSavedMark;
}
