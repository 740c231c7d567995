// fmtcmds.cpp: the cell, column and table-wide format commands, their stage and writers (see
// fmtcmds.h).
#include "tables/fmtcmds.h"

#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/calcrec.h"
#include "tables/editedcell.h"
#include "tables/floatcell.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tblskew.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cstring>

// The commands below only fill this stage; TblCommitCellFormat or TblCommitColumnFormat later
// writes it to the table and resets it. Cell and column commands share its fields with different
// meanings: the high nibble of bFormat is a vertical alignment for a cell but a digit count for a
// column. The two keep masks start as all ones, so an untouched stage preserves the bits already
// in the table.
TBLFMTSTAGE g_tblFmtStage{0, 0, 0, 0, {}, 0, 0, 0, 0, 0xFFFF, 0xFF};

namespace {

constexpr WORD kFcFirstTableWide = 0x02E3;   // the table-wide twins' numbers
constexpr WORD kFcLastTableWide = 0x02EB;
// One past the highest attribute number, 15, so it cannot be mistaken for a bit position.
constexpr LONG kFcAllAttributes = 16;
constexpr int kFcLastJust = 5;
// TBLCOLUMN::alignFlags packs three things: the justification in bits 0 to 2, the distance mark in
// bit 3 and the decimal digits in the high nibble.
constexpr BYTE kFcColumnJustMask = 0x07;
constexpr BYTE kFcCellJustMask = 0x0F;
constexpr BYTE kFcHighNibble = 0xF0;
constexpr BYTE kFcDistanceSet = 0x08;         // TBLCOLUMN::alignFlags
constexpr BYTE kFcFixedWidth = 0x01;          // TBLCOLUMN::widthFlags
constexpr BYTE kFcWidthKindBits = 0x30;
constexpr WORD kFcCellFlagBits = 0x7B;        // the changes that rewrite the cell's flags
constexpr WORD kFcInheritAttrs = 0x100;       // TBLCELL::inherit
constexpr WORD kFcInheritJust = 0x200;
constexpr WORD kFcInheritNumType = 0xC00;

bool FcTableWide(const CQMToken& t)
{
    return t.m_wNumber >= kFcFirstTableWide && t.m_wNumber <= kFcLastTableWide;
}

// A measure parameter in document units: measures in their unit, integers as 1/1200 inch.
LONG FcMeasure(const CQMToken& t, UINT i)
{
    if (t.IsParamIntType(i))
        return t.ParamValue(i);
    return t.GetParamMeasure(i);
}

bool FcHas(const CQMToken* p, UINT i = 0)
{
    // A null token counts as a missing parameter, so the commands that test with this stage
    // nothing for it.
    return p != nullptr && p->HasParam(i) != FALSE;
}

// Collects the attribute list of an On or Off command: false (nothing staged) when a value is
// out of range. The Off commands take 16 as every attribute and stop reading there.
bool FcCollectAttrs(const CQMToken& t, bool fOff, WORD* pwBits)
{
    WORD wBits = 0;
    // Each value is a bit number: 0 and 3 give 0x0009. The result is handed over only after the
    // loop, so one bad value rejects the whole list.
    for (UINT i = 0; i < t.m_cParams; ++i) {
        const LONG v = t.ParamValue(i);
        if (fOff && v == kFcAllAttributes) {
            wBits = 0xFFFF;
            break;
        }
        if (v < 0 || v > 15)
            return false;
        wBits |= WORD(1u << v);
    }
    *pwBits = wBits;
    return true;
}

// The attribute part of the stage: On sets the bits, Off clears them; both free them from the
// keep mask so the writer takes the staged value.
void FcStageAttrs(WORD wBits, bool fOff, WORD wChange)
{
    TBLFMTSTAGE& s = g_tblFmtStage;
    if (fOff)
        s.wAttrs &= WORD(~wBits);
    else
        s.wAttrs |= wBits;
    // Clearing the keep bits lets the last command win. On and then Off for attribute 0 leaves
    // wAttrs bit 0 clear and the mask at 0xFFFE, so the writer removes that attribute from the
    // cell or column.
    s.wAttrKeep &= WORD(~wBits);
    s.wChanges |= wChange;
}

void FcCellFlag(BYTE bFlag, bool fSet, WORD wChange)
{
    TBLFMTSTAGE& s = g_tblFmtStage;
    // The same set-and-free scheme as FcStageAttrs, on the flag byte: a flag no command names
    // stays as the cell has it.
    s.bFlags = fSet ? BYTE(s.bFlags | bFlag) : BYTE(s.bFlags & ~bFlag);
    s.bFlagsKeep &= BYTE(~bFlag);
    s.wChanges |= wChange;
}

int FcCellAttrs(CQMToken* pToken, bool fOff)
{
    WORD wBits = 0;
    if (pToken == nullptr || !FcCollectAttrs(*pToken, fOff, &wBits))
        return 0;
    FcStageAttrs(wBits, fOff, kTblFsAttrs);
    // Off marks the cell as having its own attributes just as On does, since either way its word
    // no longer comes from the column.
    FcCellFlag(kTblCellOwnAttrs, true, kTblFsAttrs);
    return 0;
}

int FcColumnAttrs(CQMToken* pToken, bool fOff)
{
    WORD wBits = 0;
    if (pToken == nullptr || !FcCollectAttrs(*pToken, fOff, &wBits))
        return 0;
    FcStageAttrs(wBits, fOff, kTblFsAttrs);
    if (FcTableWide(*pToken))
        g_tblFmtStage.wChanges |= kTblFsWholeTable;
    return 0;
}

// Marks a column command's change, and the table-wide bit for a twin.
void FcColumnChange(const CQMToken& t, WORD wChange)
{
    g_tblFmtStage.wChanges |= wChange;
    if (FcTableWide(t))
        g_tblFmtStage.wChanges |= kTblFsWholeTable;
}

WORD FcGet16(const FMTCODEITEM* p, size_t i)
{
    // Nothing is checked here: the caller must have tested that the item holds bytes i and i + 1.
    return WdsGetU16(p->bytes.data() + i);
}

// The calculation key of a cell of the current table.
void FcKey(WORD* paw, WORD wRow, WORD wColumn)
{
    // The order document, table, row, column is the one the calculation calls expect. The table
    // word is 0 while the table has no packet.
    paw[0] = g_eng.doc.bDocNumber;
    paw[1] = g_fmtTbl.packetIds[0];
    paw[2] = wRow;
    paw[3] = wColumn;
}

// Recalculates the key range and writes back its changed values.
void FcRecalcRange(const WORD* pawLow, const WORD* pawHigh)
{
    // A table number of 0 means there are no calculation records to work on.
    if (pawLow[1] == 0)
        return;
    TblRecalcRange(pawLow, pawHigh);
    TblWriteBackResults(pawLow, pawHigh, kCalcResultChanged);
}

bool FcSameColumn(const TBLCOLUMN& a, const TBLCOLUMN& b)
{
    // TblCommitColumnFormat rewrites the definitions when this reports a difference, so a field it
    // newly learns to change must be compared here too, or that change alone would not be written.
    return a.attr == b.attr && a.attr2 == b.attr2 && a.numType == b.numType && a.width == b.width &&
           a.gapLeft == b.gapLeft && a.gapRight == b.gapRight && a.alignOffset == b.alignOffset &&
           a.widthFlags == b.widthFlags && a.alignFlags == b.alignFlags && a.numExtra == b.numExtra &&
           a.storedWidth == b.storedWidth;
}

bool FcNumberStaged()
{
    // Reads the live stage and not the writer's local copy, so it must be called before the stage
    // is reset.
    return g_tblFmtStage.num.wChanges != 0;
}

// The cells of the columns that follow their column's number type show their numbers in it
// again, row by row from the first.
void FcRefreshColumnCells(int iFirst, int iLast)
{
    // The walk moves the insertion point and does not bring it back; the caller holds a marker for
    // that. It normally ends by the return below, when a row cannot be reached.
    for (WORD wRow = 0; wRow < kTblNoCell; ++wRow) {
        bool fRow = false;
        for (int iCol = iFirst; iCol <= iLast; ++iCol) {
            if (TblGotoCell(wRow, WORD(iCol)) != 0 || !TblInTable() || TblCurrentRow() != wRow)
                return;
            fRow = true;
            // Landing in another column means a joined cell covers this position. Going on would
            // refresh the wrong cell.
            if (TblCurrentColumn() != WORD(iCol) || (g_fmt.tblCellSpan & kTblSpanCovered) != 0)
                continue;
            TBLCELL c{};
            // Both fields must be 0: a cell with its own number type does not change with the
            // column's.
            if (TblReadCellRecord(&c) && c.explicitNumType == 0 && c.numType == 0)
                TblRefreshCellValue();
        }
        // With an empty column range the inner loop never runs, and without this test the outer
        // one would count through every row number for nothing.
        if (!fRow)
            return;
    }
}

}  // namespace

void TblResetFormatStage()
{
    // These must stay the same values as the initializer of g_tblFmtStage, above all the all-ones
    // keep masks: a zero mask would wipe the bits no command named.
    g_tblFmtStage = TBLFMTSTAGE{0, 0, 0, 0, {}, 0, 0, 0, 0, 0xFFFF, 0xFF};
}

// ---- Cell commands ------------------------------------------------------------------------

int TableCellAttributeOff(CQMToken* pToken)
{
    return FcCellAttrs(pToken, true);
}

int TableCellAttributeOn(CQMToken* pToken)
{
    return FcCellAttrs(pToken, false);
}

int TableCellJustification(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    const LONG lMode = pToken->ParamValue(0);
    // A mode outside 0 to 5 is not refused but staged as 0.
    const BYTE bJust = lMode >= 0 && lMode <= kFcLastJust ? BYTE(lMode) : BYTE(0);
    TBLFMTSTAGE& s = g_tblFmtStage;
    // Only the low nibble is replaced, so a vertical alignment staged earlier in the high nibble
    // survives.
    s.bFormat = BYTE((s.bFormat & ~kFcCellJustMask) | bJust);
    FcCellFlag(kTblCellOwnJust, true, kTblFsJust);
    return 0;
}

int TableCellUseColumnAttribute(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    // With both the value and the keep mask at 0 the writer empties the cell's attribute word,
    // whichever way the parameter goes. Attributes staged earlier are dropped too, while a later
    // On command adds its bits to the empty word.
    s.wAttrs = 0;
    s.wAttrKeep = 0;
    FcCellFlag(kTblCellOwnAttrs, pToken->ParamValue(0) != 1, kTblFsAttrs);
    return 0;
}

int TableCellUseColumnJust(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    const bool fFollow = pToken->ParamValue(0) == 1;
    BYTE bJust = 0;
    // A cell that stops following its column starts from the column's present justification, so
    // its setting does not jump. The bound protects the index into columnDefs.
    if (!fFollow && TblInTable() && TblCurrentColumn() < kFmtTableMaxColumns)
        bJust = BYTE(g_fmtTbl.columnDefs[TblCurrentColumn()].alignFlags & kFcColumnJustMask);
    s.bFormat = BYTE((s.bFormat & ~kFcCellJustMask) | bJust);
    FcCellFlag(kTblCellOwnJust, !fFollow, kTblFsJust);
    return 0;
}

int TableCellVerticalAlignment(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    BYTE bStored = 0;
    // The parameter's values and the stored ones run in a different order: 4 is stored as 1 and
    // staged as 0x10, which the writer shifts back down. A value not listed leaves the stage as it
    // was.
    switch (pToken->ParamValue(0)) {
    case 1: bStored = 0; break;
    case 2: bStored = 2; break;
    case 4: bStored = 1; break;
    case 6: bStored = 3; break;
    default: return 0;
    }
    TBLFMTSTAGE& s = g_tblFmtStage;
    s.bFormat = BYTE((s.bFormat & ~kFcHighNibble) | (bStored << 4));
    s.wChanges |= kTblFsVAlign;
    return 0;
}

int TableCellLock(CQMToken* pToken)
{
    // A value other than 1 stages the unlocking of the cell; only a missing parameter leaves the
    // lock alone.
    if (FcHas(pToken))
        FcCellFlag(kTblCellLocked, pToken->ParamValue(0) == 1, kTblFsLock);
    return 0;
}

int TableCellIgnoreCalculation(CQMToken* pToken)
{
    if (FcHas(pToken))
        FcCellFlag(kTblCellIgnoreCalc, pToken->ParamValue(0) == 1, kTblFsIgnoreCalc);
    return 0;
}

// ---- Column and table-wide commands -------------------------------------------------------

int TableColumnAttributeOff(CQMToken* pToken)
{
    return FcColumnAttrs(pToken, true);
}

int TableColumnAttributeOn(CQMToken* pToken)
{
    return FcColumnAttrs(pToken, false);
}

int TableColumnJustification(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    const LONG lMode = pToken->ParamValue(0);
    const BYTE bJust = lMode >= 0 && lMode <= kFcLastJust ? BYTE(lMode) : BYTE(0);
    TBLFMTSTAGE& s = g_tblFmtStage;
    // The mask is narrower than for a cell because bit 3 of a column's flags is the distance mark.
    s.bFormat = BYTE((s.bFormat & ~kFcColumnJustMask) | bJust);
    FcColumnChange(*pToken, kTblFsJust);
    return 0;
}

int TableColumnWidth(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    // The limits come before the cast, which would otherwise wrap: -1 would turn into 65535
    // instead of 0.
    s.wWidth = WORD(std::clamp<LONG>(FcMeasure(*pToken, 0), 0, 0xFFFF));
    BYTE bKind = 0;
    if (FcHas(pToken, 1)) {
        const LONG lKind = pToken->ParamValue(1);
        // Kind 2 becomes 1 and ends up as 0x10 in the flags, and kind 3 becomes 2 and ends up as
        // 0x20. Other values, or no second parameter, give 0.
        bKind = lKind == 2 ? BYTE(1) : lKind == 3 ? BYTE(2) : BYTE(0);
    }
    // Just bits 4 and 5 are replaced, so a fixed-width bit staged before this command stays.
    s.bFlags = BYTE((s.bFlags & ~kFcWidthKindBits) | (bKind << 4));
    FcColumnChange(*pToken, kTblFsWidth);
    return 0;
}

int TableColumnFixedWidth(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    s.bFlags = pToken->ParamValue(0) == 1 ? BYTE(s.bFlags | kFcFixedWidth) : BYTE(s.bFlags & ~kFcFixedWidth);
    FcColumnChange(*pToken, kTblFsFixed);
    return 0;
}

int TableColumnDecimalAlignDigits(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    const LONG lDigits = pToken->ParamValue(0);
    // The count has to fit a nibble, so a value that does not is ignored rather than cut.
    if (lDigits < 0 || lDigits > 15)
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    s.bFormat = BYTE((s.bFormat & ~kFcHighNibble) | (lDigits << 4));
    // Digits and distance exclude each other: each command withdraws the other's change, and the
    // later one is written.
    s.wChanges &= WORD(~kTblFsDistance);
    FcColumnChange(*pToken, kTblFsDigits);
    return 0;
}

int TableColumnDecimalAlignDist(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    TBLFMTSTAGE& s = g_tblFmtStage;
    s.wDecimalDist = WORD(std::clamp<LONG>(FcMeasure(*pToken, 0), 0, 0xFFFF));
    // The counterpart of the digits command: a staged digit count is withdrawn, though its nibble
    // stays in bFormat unused by the writer.
    s.wChanges &= WORD(~kTblFsDigits);
    FcColumnChange(*pToken, kTblFsDistance);
    return 0;
}

int TableColumnMarginLeft(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    g_tblFmtStage.wMarginLeft = WORD(std::clamp<LONG>(FcMeasure(*pToken, 0), 0, 0xFFFF));
    FcColumnChange(*pToken, kTblFsMarginLeft);
    return 0;
}

int TableColumnMarginRight(CQMToken* pToken)
{
    if (!FcHas(pToken))
        return 0;
    g_tblFmtStage.wMarginRight = WORD(std::clamp<LONG>(FcMeasure(*pToken, 0), 0, 0xFFFF));
    FcColumnChange(*pToken, kTblFsMarginRight);
    return 0;
}

// ---- Width steps --------------------------------------------------------------------------

namespace {

// Changes the current column's width by the step and, when it changed, rewrites the column
// definitions and steps through the column's cells so that each is laid out again.
int FcStepColumn(bool fWider)
{
    if (!TblInTable())
        return 0;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    // The column must be below the table's count before it serves as an index into columnDefs.
    if (wRow == kTblNoCell || wColumn >= g_fmt.cTableColumns)
        return 0;
    const WORD wBefore = g_fmtTbl.columnDefs[wColumn].width;
    if (fWider)
        (void)TblWidenColumn(wColumn, kTblColumnWidthStep);
    else
        TblNarrowColumn(wColumn, kTblColumnWidthStep);
    // A step that could not be made leaves the width as it was, and then neither the definitions
    // nor the cells are touched.
    if (g_fmtTbl.columnDefs[wColumn].width == wBefore)
        return 0;
    TblWriteColumnDefs();
    // Each cell of the column that holds a calculated value shows it again in its new width. The
    // walk ends past the table's last row: the insertion point comes back by a marker, then goes
    // to its cell.
    const BYTE hBack = EngMarkSave();
    // The conditions find the table's end: the move fails, leaves the table or lands in a row
    // other than r.
    for (WORD r = 0; TblGotoCell(r, wColumn) == 0 && TblInTable() && TblCurrentRow() == r; ++r) {
        if (TblCurrentColumn() == wColumn && (g_fmt.tblCellSpan & kTblSpanCovered) == 0)
            TblRefreshCellValue();
    }
    EngMarkReturn(hBack);
    (void)TblGotoCell(wRow, wColumn);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

}  // namespace

int TblWidenColumnCommand(CQMToken*)
{
    return FcStepColumn(true);
}

int TblNarrowColumnCommand(CQMToken*)
{
    return FcStepColumn(false);
}

// ---- Reading a cell's code -----------------------------------------------------------------

BOOL TblReadCellRecord(TBLCELL* pCell)
{
    *pCell = TBLCELL{};
    // The record has been cleared by now, so a failing read hands back defaults and not the data
    // of the cell read before.
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return FALSE;
    // The insertion point is left at the cell's start. A caller that needs its old place must mark
    // it first.
    FmtGotoCellStart();
    FMTCODEATTRS a{};
    if (!FmtReadCodeAttrs(&a))
        return FALSE;
    TBLCELL& c = *pCell;
    for (size_t i = 0; i < a.ids.size() && i < c.ids.size(); ++i)
        c.ids[i] = a.ids[i];
    // Each item's bytes hold its tag at both ends; the data starts at offset 1.
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x84); p != nullptr && p->bytes.size() >= 9) {
        // Data fills offsets 1 to 7 and the closing tag is at 8, hence the least size of nine. A
        // missing or shorter item leaves these fields at their defaults; the items below are
        // treated the same way.
        c.flags = p->bytes[1];
        c.just = p->bytes[2];
        c.vAlign = p->bytes[3];
        c.attr = FcGet16(p, 4);
        c.attr2 = FcGet16(p, 6);
    }
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x85); p != nullptr && p->bytes.size() >= 4) {
        c.colSpan = p->bytes[1];
        c.rowSpan = p->bytes[2];
    }
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x86); p != nullptr && p->bytes.size() >= 10) {
        // Two colors of four bytes each, at offsets 1 and 5, with the two tags make the ten bytes
        // asked for.
        std::copy_n(p->bytes.begin() + 1, 4, c.fillFore.begin());
        std::copy_n(p->bytes.begin() + 5, 4, c.fillBack.begin());
    }
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x87); p != nullptr && p->bytes.size() >= 6)
        std::copy_n(p->bytes.begin() + 1, 4, c.lineColor.begin());
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x88); p != nullptr && p->bytes.size() >= 6) {
        c.numType = FcGet16(p, 1);
        c.numExtra = p->bytes[3];
        c.explicitNumType = p->bytes[4];
    }
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x8B); p != nullptr && p->bytes.size() >= 3)
        c.lineFlags = p->bytes[1];
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x8C); p != nullptr && p->bytes.size() >= 4)
        c.calcError = FcGet16(p, 1);
    // The content: tag, size word, count word, the bytes, size word, tag.
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x81); p != nullptr && p->bytes.size() >= 8) {
        // The fixed parts take eight bytes: two tags and three words. A count of 10 therefore
        // needs an item of 18 bytes; a count that claims more than the item has leaves the content
        // empty instead of reading past the end.
        const size_t cb = FcGet16(p, 3);
        if (cb + 8 <= p->bytes.size())
            c.content.assign(p->bytes.begin() + 5, p->bytes.begin() + 5 + ptrdiff_t(cb));
    }
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x89); p != nullptr && p->bytes.size() >= 1 + sizeof(double)) {
        // Copied bytewise because offset 1 is not aligned for a double. hasValue tells a held 0
        // from no value.
        std::memcpy(&c.heldValue, p->bytes.data() + 1, sizeof(double));
        c.hasValue = true;
    }
    return TRUE;
}

// ---- Writers ------------------------------------------------------------------------------

bool TblCommitCellFormat(TBLCELLRANGE* pWritten)
{
    const TBLFMTSTAGE s = g_tblFmtStage;
    // The number type keeps its own change word, so both words must be 0 for the stage to count as
    // empty.
    if (s.wChanges == 0 && s.num.wChanges == 0)
        return false;
    if (!TblInTable() || TblCurrentRow() == kTblNoCell) {
        // The stage is dropped here as well, or it would be written to whatever cell the next
        // commit finds.
        TblResetFormatStage();
        return false;
    }
    const bool fNumber = s.num.wChanges != 0;
    const bool fIgnore = (s.wChanges & kTblFsIgnoreCalc) != 0;
    // The selection is restored before the range is read from it, since the recalculation below
    // works on that range too.
    if (fNumber || fIgnore)
        TblRestoreCellSelection();
    const BYTE hBack = EngMarkSave();
    TBLCELLRANGE range{};
    (void)TblGetSelectedCellRange(&range);
    WORD awLow[4] = {}, awHigh[4] = {};
    FcKey(awLow, WORD(range.iFirstRow), WORD(range.iFirstCol));
    FcKey(awHigh, WORD(range.iLastRow), WORD(range.iLastCol));
    TblForEachCellIn(range, [&] {
        TBLCELL c{};
        if (!TblReadCellRecord(&c))
            return;
        if ((s.wChanges & kTblFsAttrs) != 0) {
            // Example: a word of 0x0005 with attribute 0 staged off and 1 staged on has the mask
            // 0xFFFC and the value 0x0002, giving 0x0006.
            c.attr = WORD((c.attr & s.wAttrKeep) | s.wAttrs);
            c.attr2 = 0;
            c.inherit &= WORD(~kFcInheritAttrs);
        }
        if ((s.wChanges & kTblFsJust) != 0) {
            c.just = BYTE(s.bFormat & kFcColumnJustMask);
            c.inherit &= WORD(~kFcInheritJust);
        }
        if ((s.wChanges & kTblFsVAlign) != 0)
            c.vAlign = BYTE(s.bFormat >> 4);
        if (fNumber) {
            TblApplyNumberType(s.num, &c.numType, &c.numExtra);
            c.inherit &= WORD(~kFcInheritNumType);
            const bool fFollow = (s.num.wChanges & kTblNsUseColumn) != 0;
            // Following the column is stored as three zeros. FcRefreshColumnCells looks for a zero
            // type and a zero explicit mark to find such cells.
            if (fFollow) {
                c.numType = 0;
                c.numExtra = 0;
            }
            c.explicitNumType = fFollow ? 0 : 1;
        }
        if ((s.wChanges & kFcCellFlagBits) != 0)
            c.flags = BYTE((c.flags & s.bFlagsKeep) | s.bFlags);
        (void)TblWriteCellItems(c, kTblItemsAll, 0, 0, 0, nullptr, /*fUndoable=*/true);
        // The cell's number shows in its new number type.
        if (fNumber || (s.wChanges & kTblFsJust) != 0)
            TblRefreshCellValue();
    });
    // The calculation entries take over the new cell settings before anything is recalculated.
    if (fNumber || fIgnore)
        TblSyncCellFormatEntries(awLow, awHigh);
    // Ignoring a cell alters the results of formulas elsewhere that use it, so its dependents are
    // recalculated. A new number type needs just the range itself, and a text type needs no
    // recalculation.
    if (fIgnore) {
        TblRecalcDependents(awLow, awHigh);
        TblRecalcTables(awLow, awHigh, kTblWbResultChange, kTblRtWriteBack);
    } else if (fNumber && TblNumberFormatType(s.num.wType) != kTblNtText) {
        FcRecalcRange(awLow, awHigh);
    }
    EngMarkReturn(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    TblResetFormatStage();
    // Filled in only on success; on the false returns the caller's range is untouched.
    if (pWritten != nullptr)
        *pWritten = range;
    return true;
}

// The answer is whether a column's attribute word changed, not whether anything was written: a
// commit that changes only widths returns false.
bool TblCommitColumnFormat()
{
    const TBLFMTSTAGE s = g_tblFmtStage;
    if (s.wChanges == 0 && s.num.wChanges == 0)
        return false;
    const int cColumns = g_fmt.cTableColumns;
    if (!TblInTable() || cColumns <= 0) {
        TblResetFormatStage();
        return false;
    }
    int iFirst = 0, iLast = cColumns - 1;
    if ((s.wChanges & kTblFsWholeTable) == 0) {
        TBLCELLRANGE range{};
        (void)TblGetSelectedCellRange(&range);
        // In a table of 5 columns a range of 3 to 7 becomes 3 to 4, so the loop stays within the
        // defined columns.
        iFirst = std::clamp(range.iFirstCol, 0, cColumns - 1);
        iLast = std::clamp(range.iLastCol, iFirst, cColumns - 1);
    }
    const BYTE hBack = EngMarkSave();
    bool fChanged = false;
    bool fNumberWord = false;
    bool fAttrs = false;
    for (int i = iFirst; i <= iLast; ++i) {
        // The reference changes the live definition at once; the copy is what the comparisons at
        // the end of the loop body need.
        TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(i)];
        const TBLCOLUMN old = c;
        if ((s.wChanges & kTblFsAttrs) != 0)
            c.attr = WORD((c.attr & s.wAttrKeep) | s.wAttrs);
        if ((s.wChanges & kTblFsJust) != 0)
            c.alignFlags = BYTE((c.alignFlags & ~kFcColumnJustMask) | (s.bFormat & kFcColumnJustMask));
        // Keeping only the low three bits also clears the distance mark: 0x0A with 3 digits staged
        // becomes 0x32.
        if ((s.wChanges & kTblFsDigits) != 0)
            c.alignFlags = BYTE((c.alignFlags & kFcColumnJustMask) | (s.bFormat & kFcHighNibble));
        if ((s.wChanges & kTblFsDistance) != 0) {
            c.alignOffset = s.wDecimalDist;
            c.alignFlags |= kFcDistanceSet;
        }
        if (FcNumberStaged()) {
            TblApplyNumberType(s.num, &c.numType, &c.numExtra);
            // Remembers a nonzero number type in the columns for the recalculation after the loop.
            fNumberWord = fNumberWord || c.numType != 0;
        }
        if ((s.wChanges & kTblFsWidth) != 0) {
            // The width calls take a step, not a target: going from 1200 to 1500 widens by 300.
            // Since c is live, a width already altered by an earlier column's step is measured as
            // it now stands.
            if (s.wWidth > c.width)
                (void)TblWidenColumn(i, WORD(s.wWidth - c.width));
            else if (s.wWidth < c.width)
                TblNarrowColumn(i, WORD(c.width - s.wWidth));
            // The low nibble, with the fixed-width bit, is kept. storedWidth records the width
            // asked for, even if the column could not reach it.
            c.widthFlags = BYTE((c.widthFlags & 0x0F) | (s.bFlags & kFcHighNibble));
            c.storedWidth = s.wWidth;
        }
        if ((s.wChanges & kTblFsFixed) != 0)
            c.widthFlags = BYTE((c.widthFlags & ~kFcFixedWidth) | (s.bFlags & kFcFixedWidth));
        if ((s.wChanges & kTblFsMarginLeft) != 0)
            c.gapLeft = s.wMarginLeft;
        if ((s.wChanges & kTblFsMarginRight) != 0)
            c.gapRight = s.wMarginRight;
        fAttrs = fAttrs || c.attr != old.attr;
        fChanged = fChanged || !FcSameColumn(old, c);
    }
    // The widths a widened column took from its neighbours changed them too.
    if ((s.wChanges & kTblFsWidth) != 0)
        fChanged = true;
    // Unchanged definitions are not rewritten, which spares laying out the whole table again.
    if (fChanged) {
        TblWriteColumnDefs();
        // Every row is laid out again by the new columns: the lines laid out before still hold
        // the old cell edges.
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    }
    if (FcNumberStaged())
        FcRefreshColumnCells(iFirst, iLast);
    if (FcNumberStaged() || fNumberWord) {
        WORD awLow[4] = {}, awHigh[4] = {};
        FcKey(awLow, 0, WORD(iFirst));
        // The high row is a bound above the table's rows, so the range takes in the chosen columns
        // from top to bottom.
        FcKey(awHigh, 0x7FFF, WORD(iLast));
        TblSyncCellFormatEntries(awLow, awHigh);
        if (TblNumberFormatType(s.num.wType) != kTblNtText)
            FcRecalcRange(awLow, awHigh);
    }
    EngMarkReturn(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    // The reset comes last because FcNumberStaged still reads the stage above.
    TblResetFormatStage();
    return fAttrs;
}

// The group being closed decides which writer reads the shared stage, and so what its bits mean.
// Closing a column group with cell changes staged would write them as column settings. An unknown
// group leaves the stage as it is.
void TblCloseEditGroup(WORD wGroup)
{
    switch (wGroup) {
    // Both change marks are taken before they are combined: the skew mark in the initializer, the
    // line mark first in the test. Swapping the two operands would let a skew change skip the line
    // mark and leave it pending.
    case 0x100:
        (void)TblRewriteTableCode();
        // A new default line (or a skew flag) is every cell's: the table is laid out again from its first row,
        // where its record takes the line.
        if (const bool fSkew = TblTakeSkewChange(); TblTakeDefaultLineChange() || fSkew)
            TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        break;
    case 0x200: {
        // The cells rewritten are laid out again from their items: their attributes show on the
        // page and their justification steers their lines.
        TBLCELLRANGE r{};
        // The range is valid only when the commit answers true, and the layout is limited to the
        // rows it names.
        if (TblCommitCellFormat(&r))
            TblRelayRows(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow));
        break;
    }
    // Both groups share one writer, which tells the selected columns from the whole table by
    // kTblFsWholeTable in the stage, not by the group number.
    case 0x300:
    case 0x700:
        // A column's new attribute word is its cells' unless they have their own: the table is
        // laid out again from its first row.
        if (TblCommitColumnFormat())
            TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        break;
    case 0x400: TblApplyPendingRowAttrs(); break;
    case 0x500: TblCommitFloatingNumberType(); break;
    case 0x600: TblCommitLinesAndFills(); break;
    default: break;
    }
}
