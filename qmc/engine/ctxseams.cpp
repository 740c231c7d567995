// ctxseams.cpp: the engine state the editing-context classification reads.
#include "engine/ctxseams.h"

#include "engine/fmtstaterec.h"
#include "engine/varseams.h"
#include "format/outlinelevels.h"

ENGCTXSEAMS g_engCtxSeams{};

BOOL EngDropCapEditing() { return g_engCtxSeams.fDropCapEditing; }
BOOL EngObjectSelected() { return g_engCtxSeams.fObjectSelected; }

BOOL EngListParagraphAtCursor()
{
    // The paragraph style open at the cursor is one of the current outline's level styles: the
    // paragraph is an item of the outline (a typed list is such an outline).
    int iLevel = 0;
    if (StyOutlineLevelOfStyle(g_fmt.wOpenStyle, &iLevel) == 0)
        return TRUE;
    // Else the line entries: the search back finds the paragraph's flagged entry.
    return EngFindPrevFlaggedEntry() == 0 ? TRUE : FALSE;
}

BOOL EngTableMoveActive() { return g_engCtxSeams.fTableMove; }
BOOL EngBlockMoving() { return g_engCtxSeams.fBlockMoving; }
BOOL EngSelectionCollapsed() { return g_engCtxSeams.fSelectionCollapsed; }
BOOL EngCellSelectionWhole() { return g_engCtxSeams.fWholeRowsAndColumns; }
