// typingsnap.cpp: the typing-line snapshot of a granted typing mode.
#include "tables/typingsnap.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

// Records where the typing line stands, so that a later check can tell whether typing is still on
// it. The current line record and line-list index go into g_eng.typingSnap, while the mode bits in
// g_eng.dwModeFlags decide what is taken and are changed on the way. The line's top follows the
// screen view's mode bits, and without a screen view it is the normal one.
LONG TblTypingLineTop(const DSPLINE& line)
{
    const VIEWSTATE* pView = g_eng.doc.pScreenView;
    if (pView != nullptr && (pView->wViewMode & 0x03) == kVwViewPage)
        return line.topPage;
    return line.topNormal;
}

void TblSnapshotTypingLine()
{
    // A reference, so each bit dropped or set below changes the engine's mode word at once.
    DWORD& dw = g_eng.dwModeFlags;
    ENGSTATE::ENGTYPINGSNAP& snap = g_eng.typingSnap;
    const DWORD iList = g_eng.doc.aLists[kDspListLines].iCurrent;
    const DSPLINE& line = g_fmt.lineRec;
    if ((dw & kEngModeTypingLine) != 0) {
        if (iList != snap.iLine && (dw & kEngModeKeepTyping) != 0) {
            dw &= ~DWORD(kEngModeTypingLine);
        } else if ((dw & kEngModeKeepTyping2) == 0) {
            snap.iLine = iList;
            snap.yLine = TblTypingLineTop(line);
            snap.wBaseline = line.screenBaseline;
            snap.wKindFlags = line.kindFlags;
        }
    }
    snap.iSecond = iList;
    if ((dw & kEngModeTypingPart) == 0)
        return;
    if ((dw & kEngModeKeepTyping) != 0 && (dw & kEngModeRetake) == 0)
        return;
    dw &= ~DWORD(kEngModeRetake);
    snap.iFirst = iList;
    // Without a text the offset is recorded as 0.
    snap.dwOffset = g_eng.pText != nullptr ? EngTextCursorOffset() : 0;
    snap.iCursorLine = FmtLineIndex();
    const VIEWSTATE* pView = g_eng.doc.pScreenView;
    snap.alScroll[0] = pView != nullptr ? pView->lLeftPos : 0;
    snap.alScroll[1] = pView != nullptr ? pView->lTopPos : 0;
    if ((g_eng.doc.bTableState & kEngTableIn) != 0) {
        dw |= kEngModeInCell;
        if ((line.kindFlags & kDlCellLast) != 0)
            dw |= kEngModeCellRows;
        snap.wColumn = g_eng.cell.wColumn;
        snap.awRowWords[0] = g_eng.cell.wRow;
        snap.awRowWords[1] = g_eng.cell.wCell;
    }
    // Tested apart from the table state, so a table inside columns records both sets of words.
    if (g_eng.doc.bColumns != 0) {
        dw |= kEngModeInColumns;
        snap.dwRow = line.columnSet;
    }
}
