// tablestyle.cpp: a table style's margins and cell settings taken into the open cell.
#include "format/breaks/tablestyle.h"

#include "display/lines/dsptables.h"
#include "format/breaks/lineend.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

struct TSMARGIN {
    BYTE bBit;       // the entry's flag bit, the margin's set and changed bit
    UINT offValue;   // where the entry holds it
};
// Margins 1 to 4.
constexpr TSMARGIN kTsMargins[4] = {{0x04, 6}, {0x01, 2}, {0x08, 8}, {0x02, 4}};

enum : WORD {
    kTsCellWord = 0x01,
    kTsVertWord = 0x02,
    kTsVertByte = 0x04,
    kTsJust = 0x08,
};
enum : BYTE {
    kTsSetCellWord = 0x01,     // FMTTABLESTATE::cellSetFlags and cellChanged
    kTsSetJust = 0x02,
    kTsChangedVertWord = 0x04, // cellChanged
    kTsChangedVertByte = 0x08,
};
constexpr UINT kTsOffCellWord = 2;
constexpr UINT kTsOffVertWord = 6;
constexpr UINT kTsOffVertByte = 8;
constexpr UINT kTsOffJust = 9;
// The attribute bits a row laid out whole (the web layout) does not take from a style.
constexpr WORD kTsRowLayoutNoAttrs = 0x0080 | 0x0800 | 0x8000;
constexpr BYTE kTsOwnAttrWord = 0x01;   // FMTTABLESTATE::cellAttrFlags: the cell's item gave a word

}  // namespace

void FmtStyleMargins(const BYTE* pEntry, UINT cbEntry)
{
    if (pEntry == nullptr || cbEntry < kFmtStyleEntrySize || (g_fmt.tblLayoutFlags & kFmtLayoutWholeRows) != 0)
        return;
    CELLBORDERS& c = g_fmtTbl.cell;
    const WORD wFlags = WdsGetU16(pEntry);
    for (UINT i = 0; i < 4; ++i) {
        const TSMARGIN& m = kTsMargins[i];
        if ((wFlags & m.bBit) == 0 || c.margins[i] != 0 || (c.marginFlags & m.bBit) != 0)
            continue;
        c.margins[i] = WdsGetU16(pEntry + m.offValue);
        g_fmtTbl.marginChanged |= m.bBit;
        // A 0 taken from a style is a setting too: no later entry may replace it.
        if (c.margins[i] == 0)
            c.marginFlags |= m.bBit;
    }
}

void FmtStyleCellSettings(const BYTE* pEntry, UINT cbEntry)
{
    if (pEntry == nullptr || cbEntry < kFmtStyleEntrySize)
        return;
    FMTTABLESTATE& t = g_fmtTbl;
    const WORD wFlags = WdsGetU16(pEntry);
    if ((wFlags & kTsCellWord) != 0 && t.cellWord == 0 && (t.cellSetFlags & kTsSetCellWord) == 0) {
        t.cellWord = WdsGetU16(pEntry + kTsOffCellWord);
        t.cellSetFlags |= kTsSetCellWord;
        t.cellChanged |= kTsSetCellWord;
    }
    if ((wFlags & kTsJust) != 0 && t.cellJust == 0 && (t.cellSetFlags & kTsSetJust) == 0) {
        t.cellJust = pEntry[kTsOffJust];
        t.cellSetFlags |= kTsSetJust;
        t.cellChanged |= kTsSetJust;
    }
    if (t.vertByte != 0)
        return;
    if ((wFlags & kTsVertWord) != 0) {
        t.vertWord = WdsGetU16(pEntry + kTsOffVertWord);
        t.cellChanged |= kTsChangedVertWord;
        t.vertSet = 1;
    }
    if ((wFlags & kTsVertByte) != 0) {
        t.vertByte = pEntry[kTsOffVertByte];
        t.cellChanged |= kTsChangedVertByte;
        t.vertSet = 1;
    }
}

namespace {

// What the style's sources supplied so far: the first margin entry, cell entry and group of
// each kind; later sources only fill what is still empty.
struct TSFOUND {
    const BYTE* pMargins = nullptr;
    const BYTE* pCell = nullptr;
    const BYTE* apGroups[3] = {};     // border, third (the cell's second border group), fill
    const BYTE* pFillId = nullptr;
};
enum : UINT { kTsGroupBorder = 0, kTsGroupThird = 1, kTsGroupFill = 2 };
constexpr UINT kTsOffCellEntry = kFmtStyleEntrySize;
constexpr UINT kTsOffGroups = 2 * kFmtStyleEntrySize;
constexpr UINT kTsOffFillId = kTsOffGroups + 3 * 4;
constexpr UINT kTsFillSlot = 4;           // CELLBORDERS::margins: the fill id
constexpr BYTE kTsNoFill = 0x10;          // CELLBORDERS::marginFlags: the fill explicitly none
constexpr BYTE kTsGroupUnset = 0xFF;

// The part at off when it lies inside the style data, else null.
const BYTE* TsPart(const DSPTABLE& t, UINT off, UINT cb)
{
    if (t.styleData == nullptr || off + cb > t.styleSize)
        return nullptr;
    return t.styleData + off;
}

void TsTake(const BYTE*& pSlot, const BYTE* pValue, bool bHas)
{
    if (bHas && pSlot == nullptr)
        pSlot = pValue;
}

// The group at off of a part (its border group at 0, fill at 4, third at 8 after the entries).
const BYTE* TsGroup(const BYTE* pPart, UINT iGroup)
{
    static constexpr UINT kOff[3] = {0, 8, 4};   // border, third, fill
    return pPart + kTsOffGroups + kOff[iGroup];
}

void TsTakePart(TSFOUND& f, const BYTE* pPart, bool bMargins, bool bCell, bool bBorder, bool bThird, bool bFill)
{
    if (pPart == nullptr)
        return;
    TsTake(f.pMargins, pPart, bMargins);
    TsTake(f.pCell, pPart + kTsOffCellEntry, bCell);
    TsTake(f.apGroups[kTsGroupBorder], TsGroup(pPart, kTsGroupBorder), bBorder);
    TsTake(f.apGroups[kTsGroupThird], TsGroup(pPart, kTsGroupThird), bThird);
    TsTake(f.apGroups[kTsGroupFill], TsGroup(pPart, kTsGroupFill), bFill);
}

}  // namespace

void FmtApplyTableStyle(int iRow, int iCell)
{
    const DSPTABLE* pTable = FmtCurrentTable();
    if (pTable == nullptr)
        return;
    const DSPTABLE& t = *pTable;
    const BYTE* pHead = TsPart(t, 0, kFmtStyleHeaderSize);
    if (pHead == nullptr)
        return;
    const WORD wFlags = WdsGetU16(pHead);
    const BYTE b2 = pHead[2], b3 = pHead[3], b7 = pHead[7];
    const bool bRowLayout = (g_fmt.tblLayoutFlags & kFmtLayoutWholeRows) != 0;
    auto part = [&](UINT i) { return TsPart(t, kFmtStyleHeaderSize + i * kFmtStylePartSize, kFmtStylePartSize); };
    TSFOUND f;
    const BYTE bChangedBefore = g_fmtTbl.cellChanged;
    // 1. The row's own entry.
    bool bHeaderRow = pHead[4] != kTsNoHeaderRow && iRow == pHead[4];
    bool bJoinedRow = false;   // the row's entry joins the row: no other part's line set
    const int iEntry = iRow - pHead[5];
    if (iEntry >= 0 && iEntry < pHead[6]) {
        const BYTE* pEntry = TsPart(t, kFmtStyleRowsOffset + UINT(iEntry) * kFmtStyleRowSize, kFmtStyleRowSize);
        if (pEntry != nullptr) {
            const WORD wRow = WdsGetU16(pEntry);
            const WORD wRow2 = WdsGetU16(pEntry + 2);
            bHeaderRow = bHeaderRow || (wRow2 & kTsRowHeader) != 0;
            bJoinedRow = (wRow2 & kTsRowJoined) != 0;
            TsTakePart(f, pEntry + 4, (wRow & kTsRowMargins) != 0, (wRow & kTsRowCell) != 0, (wRow & kTsRowBorder) != 0,
                       (wRow & kTsRowThird) != 0, (wRow & kTsRowFill) != 0);
            TsTake(f.pFillId, pEntry + 4 + kTsOffFillId, (wRow2 & kTsRowFillId) != 0);
        }
    }
    // 2. The header row's part, or the last row's; outside row-layout mode more than its border
    // group. Until the table's end was laid out its last row is not known (the row total 0).
    const bool bPart0 = (b7 & kTs7LastRowPart) != 0 ? t.rowNumber != 0 && iRow == int(t.rowNumber) : bHeaderRow;
    if (bPart0) {
        const BYTE* pPart = part(0);
        TsTakePart(f, pPart, false, false, (wFlags & kTsHeaderBorder) != 0, false, false);
        if (!bRowLayout && pPart != nullptr)
            TsTake(f.pFillId, pPart + kTsOffFillId, (b7 & kTs7Part0Fill) != 0);
        if (!bRowLayout)
            TsTakePart(f, pPart, (b2 & kTs2HeaderMargins) != 0 && !bJoinedRow, (wFlags & kTsHeaderCell) != 0, false,
                       (b2 & kTs2HeaderThird) != 0, (wFlags & kTsHeaderFill) != 0);
    }
    // 3. The cell entry found so far.
    if (f.pCell != nullptr)
        FmtStyleCellSettings(f.pCell, kFmtStyleEntrySize);
    const BYTE* pCellBefore = f.pCell;
    // 4 and 5. The first and the last column (a one-column table is both).
    if (iCell == 0 && part(1) != nullptr)
        TsTake(f.pFillId, part(1) + kTsOffFillId, (b7 & kTs7FirstFill) != 0);
    if (FmtCellReachesLastColumn(iCell, g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag)) && part(2) != nullptr)
        TsTake(f.pFillId, part(2) + kTsOffFillId, (b7 & kTs7LastFill) != 0);
    if (iCell == 0)
        TsTakePart(f, part(1), (b3 & kTs3FirstMargins) != 0 && !bJoinedRow, (wFlags & kTsFirstCell) != 0,
                   (wFlags & kTsFirstBorder) != 0, (b3 & kTs3FirstThird) != 0, (wFlags & kTsFirstFill) != 0);
    if (FmtCellReachesLastColumn(iCell, g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag)))
        TsTakePart(f, part(2), (b3 & kTs3LastMargins) != 0 && !bJoinedRow, (wFlags & kTsLastCell) != 0,
                   (wFlags & kTsLastBorder) != 0, (b3 & kTs3LastThird) != 0, (wFlags & kTsLastFill) != 0);
    // 6. Their cell entry, or else the whole table's; the margins found or else the whole table's.
    if (f.pCell == nullptr && (b7 & kTs7TableCell) != 0)
        if (const BYTE* pTable = part(3); pTable != nullptr)
            f.pCell = pTable + kTsOffCellEntry;
    if (f.pCell != nullptr && f.pCell != pCellBefore)
        FmtStyleCellSettings(f.pCell, kFmtStyleEntrySize);
    if ((b7 & kTs7TableLineColor) != 0)
        TsTakePart(f, part(3), false, false, false, false, true);
    if (f.pMargins == nullptr && (b2 & kTs2TableMargins) != 0 && !bJoinedRow)
        f.pMargins = part(3);
    if (f.pMargins != nullptr)
        FmtStyleMargins(f.pMargins, kFmtStyleEntrySize);
    // A justification taken is the one the cell's lines run with. A row laid out whole (the web
    // layout) takes an attribute word without the bits it cannot show.
    if ((g_fmtTbl.cellChanged & kTsSetJust) != 0 && (bChangedBefore & kTsSetJust) == 0)
        g_fmt.justifyKind = BYTE(g_fmtTbl.cellJust & 0x0F);
    if (bRowLayout && (g_fmtTbl.cellChanged & kTsSetCellWord) != 0 && (bChangedBefore & kTsSetCellWord) == 0)
        g_fmtTbl.cellWord &= WORD(~kTsRowLayoutNoAttrs);
    // The style's attribute word is the cell's text attributes unless the cell's own format item
    // gives a word; kept as the cell's attribute word, which the cell's end saves for the step back.
    if ((g_fmtTbl.cellChanged & kTsSetCellWord) != 0 && (bChangedBefore & kTsSetCellWord) == 0 &&
        (g_fmtTbl.cellAttrFlags & kTsOwnAttrWord) == 0)
        g_fmtTbl.attrWord = g_fmtTbl.cellWord;
    // 7. The fill, only into a cell without one that is not explicitly without a fill; then the
    // groups, each only into a group the cell left unset.
    CELLBORDERS& c = g_fmtTbl.cell;
    if (f.pFillId != nullptr && c.margins[kTsFillSlot] == 0 && (c.marginFlags & kTsNoFill) == 0) {
        c.margins[kTsFillSlot] = WdsGetU16(f.pFillId);
        if (c.margins[kTsFillSlot] == 0)
            c.marginFlags |= kTsNoFill;
    }
    for (UINT i = 0; i < 3; ++i) {
        // A row laid out whole takes no line colour and no second fill colour.
        if (bRowLayout && i != kTsGroupBorder)
            continue;
        const BYTE* pGroup = f.apGroups[i];
        if (pGroup != nullptr && c.groups[i][3] == kTsGroupUnset)
            std::copy(pGroup, pGroup + 4, c.groups[i]);
    }
}

bool FmtStyleGoesByLastRow(const DSPTABLE& t)
{
    const BYTE* pHead = TsPart(t, 0, kFmtStyleHeaderSize + kFmtStylePartSize);
    if (pHead == nullptr || (pHead[7] & kTs7LastRowPart) == 0)
        return false;
    const WORD wPart0 = kTsHeaderCell | kTsHeaderFill | kTsHeaderBorder;
    const BYTE bPart0 = kTs2HeaderMargins | kTs2HeaderThird;
    return (WdsGetU16(pHead) & wPart0) != 0 || (pHead[2] & bPart0) != 0 || (pHead[7] & kTs7Part0Fill) != 0;
}
