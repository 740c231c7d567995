// ctxseams.h: the engine state the editing-context classification reads: drop-capital editing,
// the object-selection and list-paragraph tests, the table-move and block-move states, and the
// context flag byte; most are still stand-ins.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct ENGCTXSEAMS {
    BOOL fDropCapEditing;      // drop-capital editing is active
    BOOL fObjectSelected;      // the object-selection test answers
    BOOL fTableMove;           // a table move is active
    BOOL fBlockMoving;         // a block is being moved
    BOOL fSelectionCollapsed;  // the selection's anchor and end lie in the same place
    BOOL fWholeRowsAndColumns; // a cell selection spans whole rows and whole columns
    BYTE bContextFlags;        // the engine's context flag byte; bit 0x01 list paragraph
};
extern ENGCTXSEAMS g_engCtxSeams;

// SEAM: the answers above; the engine will derive them from its selection, table-move,
// block-move and drop-cap state.
[[nodiscard]] BOOL EngDropCapEditing();
[[nodiscard]] BOOL EngObjectSelected();
[[nodiscard]] BOOL EngTableMoveActive();
[[nodiscard]] BOOL EngBlockMoving();
[[nodiscard]] BOOL EngSelectionCollapsed();
[[nodiscard]] BOOL EngCellSelectionWhole();

// Whether the caret is in an outline or list paragraph: the paragraph style open at the cursor,
// or else the style whose on code opens the cursor's paragraph before the cursor (a level style
// closed by its off code at the paragraph's end, the cursor behind it), is a level style of the
// current outline, or the search back for the paragraph's flagged line entry finds it
// (EngFindPrevFlaggedEntry). The cursor stays where it is.
[[nodiscard]] BOOL EngListParagraphAtCursor();
