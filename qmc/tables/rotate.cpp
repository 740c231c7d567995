// rotate.cpp: a cell's rotation read from its cell box (see rotate.h).
#include "tables/rotate.h"

#include "boxes/cellboxseams.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxcode.h"
#include "boxes/seams.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "tables/tablerecord.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblskew.h"
#include "tables/tblstruct.h"

namespace {

// Reads and changes the rotation kept in the text box that opens a table cell. The command walks
// the grid, enters each uncovered cell of the selected rectangle, asks TblCellRotation for its
// present angle and hands the wanted and present angles to BoxRotateCellContents. Both routines
// work at the shared insertion point, so a cell must be entered before it is read; the command
// marks its place first and returns there at the end.
constexpr BYTE kRtBoxGroup = 0xDF;
constexpr BYTE kRtQuarterShift = 2;
constexpr LONG kRtLastAngle = 3;

// Whether the cell (wRow, wColumn) lies in a skewed part of the table: the first row under a row
// skew, the skewed column (the first, or the last with skew flag 0x10) under a column skew.
bool RtInSkewedPart(WORD wRow, WORD wColumn)
{
    const TBLLAYOUT& r = g_tblLayout;
    const WORD wSkewed = (r.skewFlags & kTblSkewLastColumn) != 0 ? WORD(g_fmt.cTableColumns - 1) : WORD(0);
    return (wRow == 0 && SHORT(r.skewAngles[0]) != 0) || (wColumn == wSkewed && SHORT(r.skewAngles[1]) != 0);
}

}  // namespace

BYTE TblCellRotation()
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell || TblIsCellCovered())
        return kTblRotationNoCell;
    FmtGotoCellStart();
    // The cursor stands before the cell's first content code.
    const WORD w = TblSkipContentCodes(0);
    if (BYTE(w) != kRtBoxGroup) {
        FmtGotoCellStart();
        // Without a box code the cell is either empty or starts with something else; reading its
        // text from the start tells the two apart.
        return TblReadCellText(1).empty() ? kTblRotationNoCell : BYTE(0);
    }
    BOXATTRS attrs{};
    BYTE bAngle = 0;
    // Masked bits worth 8 shift down to 2, a half turn; a failed load or another kind of box
    // leaves 0.
    if (BoxLoadAttrsAtCursor(&attrs) == 0 && attrs.content.bType == kBoxCtText && attrs.content.pText != nullptr)
        bAngle = BYTE((attrs.content.pText->bRotation & kBoxRotationBits) >> kRtQuarterShift);
    BoxFreeAttrs(&attrs);
    FmtGotoCellStart();
    return bAngle;
}

int TableCellRotateContents(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable() || TblCurrentRow() == kTblNoCell)
        return 0;
    const LONG lAngle = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lAngle < 0 || lAngle > kRtLastAngle)
        return 0;
    const BYTE bAngle = BYTE(lAngle);
    const BYTE hBack = EngMarkSave();
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    const bool fLocksOn = (g_fmtTbl.tableFlags & kTblOptLocksOff) == 0;
    bool fLockNoticed = false;
    bool fAnyRotated = false;
    for (const TBLGRIDCELL& g : TblScanGrid()) {
        if (g.fCovered || g.wRow < r.iFirstRow || g.wRow > r.iLastRow || g.wColumn < r.iFirstCol ||
            g.wColumn > r.iLastCol)
            continue;
        if (TblGotoCell(g.wRow, g.wColumn) != 0 || !TblInTable() || TblCurrentRow() != g.wRow)
            continue;
        const BYTE bNow = TblCellRotation();
        // An unturned cell asked for 0 does not count as rotated, so a range of only such cells
        // ends with the nothing-rotated notice.
        if (bNow == kTblRotationNoCell || (bNow == 0 && bAngle == 0))
            continue;
        if (bNow == bAngle) {
            fAnyRotated = true;   // already as asked
            continue;
        }
        // Tested after the angle, so a locked cell already at the wanted angle raises no lock
        // notice.
        if (fLocksOn && TblIsCellLocked()) {
            if (!fLockNoticed)
                (void)EngQueueNoticeCode(kTblNoticeLockedNotRotated);
            fLockNoticed = true;
            continue;
        }
        if (RtInSkewedPart(g.wRow, g.wColumn))
            continue;
        // The call stands left of the || so that it still runs once an earlier cell has set the
        // flag.
        fAnyRotated = BoxRotateCellContents(bAngle, bNow) != FALSE || fAnyRotated;
    }
    if (!fAnyRotated)
        (void)EngQueueNoticeCode(kTblNoticeNothingRotated);
    EngMarkReturn(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
