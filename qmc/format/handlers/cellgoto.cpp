// cellgoto.cpp: the step back to the start of the current cell (see cellgoto.h).
#include "format/handlers/cellgoto.h"

#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/handlers/codeattrs.h"

namespace {

constexpr WORD kCgFloatingBegin = 0x44D4;
constexpr WORD kCgColumnsEnd = 0x2BD4;
constexpr BYTE kCgCellBreak = 0x10;   // break flag of a cell or row start

// A code that is no break has no index to look flags up by, so that case is ruled out first.
bool CgIsCellBreak(WORD wCode)
{
    const UINT i = EngBreakIndex(wCode);
    return i != kEngNoBreak && (EngBreakFlags(i) & kCgCellBreak) != 0;
}

}  // namespace

void FmtGotoCellStart()
{
    const BYTE bState = g_eng.doc.bTableState;
    // Tested before the table bit: with both set, the walk ends at the floating cell's begin code,
    // not at a cell break.
    if ((bState & kEngTableFloatingCell) != 0) {
        while (EngTextCursorOffset() > 0 && EngCodePeekBack() != kCgFloatingBegin) {
            if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
                break;
        }
        return;
    }
    if ((bState & kEngTableIn) == 0)
        return;
    while (EngTextCursorOffset() > 0) {
        const WORD w = EngCodePeekBack();
        // A cell break kept for undo starts no cell, so the walk passes over it.
        if ((CgIsCellBreak(w) && !FmtTableBreakKeptBefore()) || w == kCgColumnsEnd)
            break;
        if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
            break;
        // Read afresh, not from bState: once a step back has left the table, going on could reach
        // an earlier table's cell.
        if ((g_eng.doc.bTableState & kEngTableIn) == 0)
            break;
    }
}
