// filesave_wip.cpp: minimal definitions of routines other branches own (the save preparation of
// files/saveprep.h, the document object's path change), so that this branch links on its own.
// It goes when those branches are merged; no test reaches through it.
#include "platform/win/wintypes.h"

int ObjSetDocumentPath(HWND /*hFrame*/, const char* /*pszPath*/)
{
    return 0;
}
