// ctxseams.cpp: stand-ins for the engine state the editing-context classification reads.
#include "engine/ctxseams.h"

ENGCTXSEAMS g_engCtxSeams{};

BOOL EngDropCapEditing() { return g_engCtxSeams.fDropCapEditing; }
BOOL EngObjectSelected() { return g_engCtxSeams.fObjectSelected; }
BOOL EngListParagraphAtCursor() { return g_engCtxSeams.fListParagraph; }
BOOL EngTableMoveActive() { return g_engCtxSeams.fTableMove; }
BOOL EngBlockMoving() { return g_engCtxSeams.fBlockMoving; }
BOOL EngSelectionCollapsed() { return g_engCtxSeams.fSelectionCollapsed; }
BOOL EngCellSelectionWhole() { return g_engCtxSeams.fWholeRowsAndColumns; }
