// fmtgather.cpp: the table format sheet's readers of the table and the skew sender (see
// fmtgather.h).
#include "tables/ui/fmtgather.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/codeattrs.h"
#include "format/handlers/cellgoto.h"
#include "tables/fmtcmds.h"
#include "tables/rotate.h"
#include "tables/stylecapture.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"
#include "tables/ui/dlgsupport.h"

#include <algorithm>

namespace {

// The settings of the cell at the insertion point (its start code and cell box).
bool FgReadCell(TBLCELLFMT* p)
{
    const WORD wColumn = TblCurrentColumn();
    TBLCELL cell;
    if (!TblReadCellRecord(&cell))
        return false;
    // Only these three flags are kept, so that other bits of the record cannot show up as
    // differences later.
    p->bFlags = BYTE(cell.flags & (kTblCellOwnJust | kTblCellIgnoreCalc | kTblCellLocked));
    // Beyond the last column definition the justification is 0, which keeps the index inside
    // columnDefs.
    p->bColumnJust = wColumn < kFmtTableMaxColumns ? BYTE(g_fmtTbl.columnDefs[wColumn].alignFlags & 0x07) : 0;
    // The justification in effect: the cell's own if it has one, else the column's. Two cells can
    // therefore agree here and still differ in the own-justification flag.
    p->bJust = (cell.flags & kTblCellOwnJust) != 0 ? BYTE(cell.just & 0x07) : p->bColumnJust;
    p->bVAlign = BYTE(cell.vAlign & 0x0F);
    p->bDiagonals = BYTE(cell.lineFlags & 0xC0);
    const BYTE bRotation = TblCellRotation();
    p->bRotation = bRotation == kTblRotationNoCell ? 0 : bRotation;
    return true;
}

// Reads the word after an item's first byte, low byte first: 0x2C, 0x01 gives 0x012C, which is
// 300. A missing item or one shorter than three bytes gives the default.
WORD FgItemWord(const FMTCODEATTRS& a, BYTE bTag, WORD wDefault)
{
    const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag);
    if (p == nullptr || p->bytes.size() < 3)
        return wDefault;
    return WORD(p->bytes[1] | (p->bytes[2] << 8));
}

}  // namespace

BYTE TblGatherCellMixed(const TBLCELLRANGE& range, TBLCELLFMT* pFirst)
{
    *pFirst = TBLCELLFMT{};
    if (!TblInTable())
        return 0;
    // The walk leaves the insertion point at its last cell, so the place is marked here and must
    // be returned to on the way out.
    const BYTE hHere = EngMarkHere();
    BYTE bMixed = 0;
    bool fFirst = true;
    TblWalkRangeCells(range, [&](const TBLGRIDCELL&) {
        TBLCELLFMT c;
        // An unreadable cell is passed over, and the first one that can be read becomes the cell
        // the others are compared with.
        if (!FgReadCell(&c))
            return;
        if (fFirst) {
            *pFirst = c;
            fFirst = false;
            return;
        }
        const TBLCELLFMT& f = *pFirst;
        if (c.bJust != f.bJust)
            bMixed |= kTblMixCellJust;
        if (c.bColumnJust != f.bColumnJust)
            bMixed |= kTblMixCellColumnJust;
        if (c.bVAlign != f.bVAlign)
            bMixed |= kTblMixCellVAlign;
        if (c.bDiagonals != f.bDiagonals)
            bMixed |= kTblMixCellDiagonals;
        if (c.bRotation != f.bRotation)
            bMixed |= kTblMixCellRotation;
        // The flag differences are used directly as result bits, so these three kTblMix values
        // must equal the matching kTblCell flag values.
        bMixed |= BYTE((c.bFlags ^ f.bFlags) & (kTblMixCellOwnJust | kTblMixCellIgnore | kTblMixCellLock));
    });
    EngMarkReturn(hHere);
    return bMixed;
}

// Moves the insertion point to the row's first cell and leaves it there; callers that need their
// place mark it first. False means that the row could not be reached.
bool TblReadRowFormat(WORD wRow, TBLROWFMT* pRow)
{
    *pRow = TBLROWFMT{0, 0, kTblDefaultTopMargin, kTblDefaultBottomMargin};
    if (TblGotoCell(wRow, 0) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    FmtGotoCellStart();
    FMTCODEATTRS a{};
    // A row whose codes cannot be read still counts as a row, with the default margins and no
    // flags or height.
    if (!FmtReadCodeAttrs(&a))
        return true;
    // Two bytes are enough for the flags, while the height needs four; a shorter item leaves the
    // height at 0.
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, kTblItemRow); p != nullptr && p->bytes.size() >= 2) {
        pRow->bFlags = p->bytes[1];
        if (p->bytes.size() >= 4)
            pRow->wHeight = WORD(p->bytes[2] | (p->bytes[3] << 8));
    }
    pRow->wTopMargin = FgItemWord(a, kTblItemTopMargin, kTblDefaultTopMargin);
    pRow->wBottomMargin = FgItemWord(a, kTblItemBottomMargin, kTblDefaultBottomMargin);
    return true;
}

BYTE TblGatherRowMixed(int iFirst, int iLast, TBLROWFMT* pFirst)
{
    *pFirst = TBLROWFMT{0, 0, kTblDefaultTopMargin, kTblDefaultBottomMargin};
    if (!TblInTable())
        return 0;
    const BYTE hHere = EngMarkHere();
    BYTE bMixed = 0;
    for (int iRow = iFirst; iRow <= iLast; ++iRow) {
        TBLROWFMT r;
        // The first row that cannot be reached ends the comparison. If that is iFirst itself, the
        // defaults stay in *pFirst and the result is 0.
        if (!TblReadRowFormat(WORD(iRow), &r))
            break;
        if (iRow == iFirst) {
            *pFirst = r;
            continue;
        }
        const TBLROWFMT& f = *pFirst;
        if (r.wHeight != f.wHeight)
            bMixed |= kTblMixRowHeight;
        if (r.wTopMargin != f.wTopMargin)
            bMixed |= kTblMixRowTop;
        if (r.wBottomMargin != f.wBottomMargin)
            bMixed |= kTblMixRowBottom;
        const BYTE bDiff = BYTE(r.bFlags ^ f.bFlags);
        if ((bDiff & kTblRowHeader) != 0)
            bMixed |= kTblMixRowHeader;
        if ((bDiff & kTblRowMaySpan) != 0)
            bMixed |= kTblMixRowSpan;
        if ((bDiff & kTblRowSingleLine) != 0)
            bMixed |= kTblMixRowLines;
        // Two flag bits make up the height kind, and a difference in either or both sets the one
        // result bit.
        if ((bDiff & (kTblRowFixedHeight | kTblRowHeightKind2)) != 0)
            bMixed |= kTblMixRowHeightKind;
    }
    EngMarkReturn(hHere);
    return bMixed;
}

void TblFindHeaderRows(WORD* pwFirst, WORD* pwLast)
{
    *pwFirst = *pwLast = 0xFFFF;
    if (!TblInTable())
        return;
    const int iLastRow = TblTableLastRow();
    const BYTE hHere = EngMarkHere();
    for (int iRow = 0; iRow <= iLastRow; ++iRow) {
        TBLROWFMT r;
        if (!TblReadRowFormat(WORD(iRow), &r))
            break;
        if ((r.bFlags & kTblRowHeader) != 0) {
            if (*pwFirst == 0xFFFF)
                *pwFirst = WORD(iRow);
            *pwLast = WORD(iRow);
        } else if (*pwFirst != 0xFFFF) {
            // Only the first unbroken run counts: header rows 1, 2 and 4 give 1 and 2. Without a
            // header row both results stay 0xFFFF.
            break;
        }
    }
    EngMarkReturn(hHere);
}

// ---- Skew ----

namespace {

// The values are matched to the members of TBLSKEWSETTINGS by position, so a change in the order
// of the members has to be made in every row here too.
constexpr TBLSKEWSETTINGS kFgPresets[kTblSkewPresetCount] = {
    {0, 0, 0, 0, 0, 1, 0, 0},
    {45, 1, 0, 0, 0, 1, 0, 0},
    {-45, 1, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 0, -45, 1, 1, 0},
    {0, 0, 0, 0, 45, 1, 1, 0},
    {0, 0, 0, 0, -45, 2, 1, 0},
    {0, 0, 0, 0, 45, 2, 1, 0},
    {-45, 1, 0, 0, -45, 1, 1, 1},
    {45, 1, 0, 0, -45, 2, 1, 1},
};

int FgSendAngle(WORD wCommand, int nColumn, SHORT nAngle)
{
    CQMToken tok(wCommand);
    // A column command carries the column and then the angle, a row command the angle alone, so
    // the angle is the last parameter either way. nColumn of 0 stands for the row.
    const UINT c = nColumn != 0 ? 2 : 1;
    if (tok.SetParamCount(c) == 0)
        return -1;
    if (nColumn != 0)
        (void)tok.SetParamInteger(0, nColumn);
    (void)tok.SetParamTypeT(c - 1, nAngle);
    return tok.Send();
}

// The rotated cells of the skewed row (every cell of row 0) and of the skewed column (its cells
// of every row) turned back: a skewed row or column does not rotate its cells' contents.
void FgClearRotations(const TBLSKEWSETTINGS& s)
{
    const bool fRow = s.nRowAngle != 0, fColumn = s.nColumnAngle != 0;
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    int iLastColumn = 0;
    for (const TBLGRIDCELL& c : grid)
        iLastColumn = std::max<int>(iLastColumn, c.wColumn);
    // The skewed column is the first unless bColumn is 2; the last one is the highest column in
    // the whole grid, covered cells included.
    const int iSkewedColumn = s.bColumn == 2 ? iLastColumn : 0;
    const BYTE hHere = EngMarkHere();
    for (const TBLGRIDCELL& c : grid) {
        const bool fVisit = (fRow && c.wRow == 0) || (fColumn && c.wColumn == iSkewedColumn);
        // Covered cells have no start to go to, and a cell that cannot be reached is left as it
        // is.
        if (!fVisit || c.fCovered || TblGotoCell(c.wRow, c.wColumn) != 0 || !TblInTable())
            continue;
        const BYTE b = TblCellRotation();
        // The command is sent only for a cell that is really turned, so the others are not
        // touched.
        if (b != 0 && b != kTblRotationNoCell)
            (void)TokSendIntegers(kCmdTableCellRotateContents, {0});
    }
    EngMarkReturn(hHere);
}

}  // namespace

const TBLSKEWSETTINGS& TblSkewPreset(int iPreset)
{
    // An index out of range gives the nearest preset here, while TblApplySkewPreset refuses it.
    return kFgPresets[std::clamp(iPreset, 0, kTblSkewPresetCount - 1)];
}

TBLSKEWSETTINGS TblGetSkewSettings()
{
    TBLSKEWSETTINGS s;
    if (!TblInTable())
        return s;
    const TBLLAYOUT& r = g_tblLayout;
    // The stored words are read as signed, since an angle can lean either way.
    s.nRowAngle = TblSkewAngle(SHORT(r.skewAngles[0]));
    s.nColumnAngle = TblSkewAngle(SHORT(r.skewAngles[1]));
    s.fRowText = (r.skewFlags & kTblSkewRowText) != 0 ? 1 : 0;
    s.fColumnText = (r.skewFlags & kTblSkewColumnText) != 0 ? 1 : 0;
    s.fSquareFirst = (r.skewFlags & kTblSkewSquareFirst) != 0 ? 1 : 0;
    s.fSquareLast = (r.skewFlags & kTblSkewSquareLast) != 0 ? 1 : 0;
    s.bColumn = (r.skewFlags & kTblSkewLastColumn) != 0 ? 2 : 1;
    s.fJoinCorners = (r.skewFlags & kTblSkewJoinedCorners) != 0 ? 1 : 0;
    return s;
}

bool TblApplySkewSettings(const TBLSKEWSETTINGS& s)
{
    if (!TblInTable())
        return false;
    // The row or column text and corner squaring are sent only with a nonzero angle, while the
    // angles themselves are sent even when 0, so that the new settings replace both old angles.
    const bool fRow = s.nRowAngle != 0, fColumn = s.nColumnAngle != 0;
    if (fRow || fColumn)
        FgClearRotations(s);
    (void)FgSendAngle(kCmdTableSkewColumn, s.bColumn == 2 ? 2 : 1, s.nColumnAngle);
    if (fColumn)
        (void)TokSendIntegers(kCmdTableSkewColumnText, {LONG(s.fColumnText)});
    (void)FgSendAngle(kCmdTableSkewRow, 0, s.nRowAngle);
    if (fRow) {
        (void)TokSendIntegers(kCmdTableSkewRowText, {LONG(s.fRowText)});
        (void)TokSendIntegers(kCmdTableSquareSkewedRow, {1, LONG(s.fSquareFirst)});
        (void)TokSendIntegers(kCmdTableSquareSkewedRow, {2, LONG(s.fSquareLast)});
    }
    (void)TokSendIntegers(kCmdTableSkewJoinCorners, {LONG(s.fJoinCorners)});
    (void)TokSendIntegers(kCmdTableFormat, {});
    // The results of the commands are not looked at; true says only that the insertion point was
    // in a table.
    return true;
}

bool TblApplySkewPreset(int iPreset)
{
    if (iPreset < 0 || iPreset >= kTblSkewPresetCount)
        return false;
    return TblApplySkewSettings(kFgPresets[iPreset]);
}
