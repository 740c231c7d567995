// ctxseams.h: stand-ins for the engine state the editing-context classification reads: drop-
// capital editing, the object-selection and list-state tests, the table-move and block-move
// states, and the context flag byte.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct ENGCTXSEAMS {
    BOOL fDropCapEditing;      // drop-capital editing is active
    BOOL fObjectSelected;      // the object-selection test answers
    BOOL fListParagraph;       // the caret is in an outline or list paragraph
    BOOL fTableMove;           // a table move is active
    BOOL fBlockMoving;         // a block is being moved
    BOOL fSelectionCollapsed;  // the selection's anchor and end lie in the same place
    BOOL fWholeRowsAndColumns; // a cell selection spans whole rows and whole columns
    BYTE bContextFlags;        // the engine's context flag byte; bit 0x01 list paragraph
};
extern ENGCTXSEAMS g_engCtxSeams;

// SEAM: the answers above; the engine will derive them from its selection, list and drop-cap
// state.
[[nodiscard]] BOOL EngDropCapEditing();
[[nodiscard]] BOOL EngObjectSelected();
[[nodiscard]] BOOL EngListParagraphAtCursor();
[[nodiscard]] BOOL EngTableMoveActive();
[[nodiscard]] BOOL EngBlockMoving();
[[nodiscard]] BOOL EngSelectionCollapsed();
[[nodiscard]] BOOL EngCellSelectionWhole();
