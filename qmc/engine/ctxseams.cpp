// ctxseams.cpp: the engine state the editing-context classification reads.
#include "engine/ctxseams.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "engine/varseams.h"
#include "format/outlinelevels.h"

ENGCTXSEAMS g_engCtxSeams{};

namespace {

// The style whose on code (0x04DD) opens the cursor's paragraph before the cursor: the one
// nearest the paragraph's start, read back raw to the hard break that ends the paragraph before
// (runs kept for undo count for nothing); 0 for none, and without a current text. The cursor
// comes back.
WORD ParagraphStyleBeforeCursor()
{
    if (g_eng.pText == nullptr)
        return 0;
    const DWORD dwHere = EngTextCursorOffset();
    WORD wStyle = 0;
    int nKept = 0;
    while (EngTextStepBackRaw() != 0) {
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        const WORD w = EngCodePeek();
        if (EngIsNotHardBreak(w) == 0)
            break;
        if (w == kEngStyleOnCode)
            wStyle = EngListedIdAfterCursor();
    }
    EngTextMoveRawTo(dwHere);
    return wStyle;
}

}  // namespace

BOOL EngDropCapEditing() { return g_engCtxSeams.fDropCapEditing; }
BOOL EngObjectSelected() { return g_engCtxSeams.fObjectSelected; }

BOOL EngListParagraphAtCursor()
{
    // The paragraph style open at the cursor is one of the current outline's level styles: the
    // paragraph is an item of the outline (a typed list is such an outline).
    int iLevel = 0;
    if (StyOutlineLevelOfStyle(g_fmt.wOpenStyle, &iLevel) == 0)
        return TRUE;
    // The paragraph is the item wherever in it the cursor stands: behind the off code that
    // closed its level style at Enter the formatter has closed the style again, but the
    // paragraph's on code still names it.
    if (const WORD wStyle = ParagraphStyleBeforeCursor(); wStyle != 0 && StyOutlineLevelOfStyle(wStyle, &iLevel) == 0)
        return TRUE;
    // Else the line entries: the search back finds the paragraph's flagged entry.
    return EngFindPrevFlaggedEntry() == 0 ? TRUE : FALSE;
}

BOOL EngTableMoveActive() { return g_engCtxSeams.fTableMove; }
BOOL EngBlockMoving() { return g_engCtxSeams.fBlockMoving; }
BOOL EngSelectionCollapsed() { return g_engCtxSeams.fSelectionCollapsed; }
BOOL EngCellSelectionWhole() { return g_engCtxSeams.fWholeRowsAndColumns; }
