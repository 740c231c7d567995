// highlight.cpp: whether highlight codes are shown.
#include "commands/highlight.h"

#include "engine/engstate.h"
#include "frame/seams.h"

int EdtHighlightHidden()
{
    if (g_eng.fHideHighlight != 0)
        return 1;
    // FIXME: the document window's own setting hides them as well once the window record
    // carries it.
    return FrmCurDocWndInfo() == nullptr ? 1 : 0;
}
