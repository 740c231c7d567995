// recalc.cpp: the recalculation drivers and the result write-back (see recalc.h).
#include "tables/recalc.h"
#include "tables/tblnames.h"

#include "engine/codeover.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/resstring.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/evaluate.h"
#include "tables/calc/recalc.h"
#include "tables/calc/numio.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "format/codefind.h"
#include "tables/floatcell.h"
#include "tables/tblcreate.h"
#include "tables/editedcell.h"
#include "tables/numtype.h"
#include "tables/tblnav.h"
#include "tables/tblkeys.h"
#include "tables/tblstruct.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

BYTE g_bTblFormulaFlags = kTblCalcAutomatic;

namespace {

using RBKEY = std::array<WORD, 4>;

constexpr WORD kRbContentBits = kCalcHasText | kCalcHasError | kCalcHasValue | kCalcHasFormula;
constexpr WORD kRbChangeBits = 0x0F00;
constexpr WORD kRbKeptBits = kCalcHasText | kCalcHasValue | kCalcHasFormula;
constexpr WORD kRbLastWord = 0xFFFF;
constexpr BYTE kRbIgnoreFlag = 0x40;   // the cell's flag: ignored when calculating

// The keys of the records in the box of the two keys that the mask selects, in key order. They
// are gathered first because the write-back changes and drops records as it goes.
std::vector<RBKEY> RbSelectedKeys(const WORD* pawFirst, const WORD* pawLast, WORD wMask)
{
    KEYRANGE box{};
    for (int i = 0; i < kKeyWords; ++i) {
        box.awLow[i] = std::min(pawFirst[i], pawLast[i]);
        box.awHigh[i] = std::max(pawFirst[i], pawLast[i]);
    }
    std::memcpy(box.awCur, box.awLow, sizeof box.awCur);
    box.wMask = wMask;
    std::vector<RBKEY> keys;
    KEYRESULT res{};
    while (EngKeyIndexNext(&box, &res) == kKeyNextFound)
        keys.push_back({res.awKey[0], res.awKey[1], res.awKey[2], res.awKey[3]});
    return keys;
}

// Whether the record's flags call for the cell's text to be rewritten.
bool RbRewritesText(WORD wFlags)
{
    if ((wFlags & kCalcEmptyResult) != 0)
        return true;
    const WORD wContent = WORD(wFlags & kRbContentBits);
    if ((wContent & kCalcHasFormula) != 0) {
        // A formula whose error stands beside a text or a value keeps the text it shows.
        const bool fError = (wContent & kCalcHasError) != 0;
        return !fError || (wContent & (kCalcHasText | kCalcHasValue)) == 0;
    }
    if ((wContent & kCalcHasError) != 0)
        return false;
    if ((wContent & kCalcHasValue) != 0)
        return (wFlags & kCalcValueFromText) == 0;
    if (wContent == kCalcHasText)
        return (wFlags & kCalcTextChanged) != 0 && (wFlags & kCalcValueFromText) == 0;
    return false;
}

// The type of the record's first sub-entry, 0 when it has none.
BYTE RbFirstSubType(const BYTE* pRec)
{
    return CalcRecLength(pRec) > kCalcRecHead ? pRec[kCalcRecHead] : 0;
}

std::u16string RbStringText(UINT uNumber)
{
    std::u16string text;
    WCHAR16* pwz = EngLoadStringW(uNumber);
    for (const WCHAR16* p = pwz; p != nullptr && *p != 0; ++p)
        text.push_back(char16_t(*p));
    EngFreeStringW(pwz);
    return text;
}

// The text the record gives its cell; false when it gives none (the cell's text stays).
bool RbResultText(BYTE* pRec, std::u16string* pText)
{
    const WORD wFlags = CalcRecFlags(pRec);
    const BYTE bFirst = RbFirstSubType(pRec);
    if ((wFlags & kCalcEmptyResult) != 0 && (bFirst == 0 || bFirst == kCalcSubFormula))
        return true;
    if ((wFlags & kCalcLongText) != 0 || bFirst == kCalcSubText) {
        CELLSTREAM s{};
        if (CalcOpenSubEntry(pRec, kCalcSubText, &s) != 1)
            return false;
        for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
            pText->push_back(char16_t(ch == kCsSpace ? 32 : ch));
        (void)CalcStreamRelease(&s);
        return true;
    }
    if (bFirst == kCalcSubError) {
        const BYTE* p = CalcFindSubEntry(pRec, kCalcSubError);
        const WORD wCode = KeyGetWord(p + 1) >= 2 ? WORD(p[kCalcSubHead] | (p[kCalcSubHead + 1] << 8)) : 0;
        *pText = RbStringText(wCode == kCalcErrCellError ? kTblErrorPassedOnText : kTblErrorText);
        return true;
    }
    if (bFirst == kCalcSubValue) {
        const BYTE* p = CalcFindSubEntry(pRec, kCalcSubValue);
        double d = 0;
        if (KeyGetWord(p + 1) != sizeof d)
            return false;
        std::memcpy(&d, p + kCalcSubHead, sizeof d);
        // The cell shows the number under its number type (its own, else its column's).
        WORD wType = 0;
        BYTE bExtra = 0;
        (void)TblCurrentCellNumberType(&wType, &bExtra);
        *pText = TblFormatNumber(d, wType, bExtra);
        return true;
    }
    // A text that is the document's own (no sub-entry, no long text) is already the cell's.
    return false;
}

// The calculation items the cell's code is to carry from its record (null: no record), over the
// cell's code read into *pCell: the compiled content (a formula, or the constant of a number
// cell), the held value and the error word. Answers whether they differ from the code's.
bool RbCellItemsFromRecord(BYTE* pRec, TBLCELL* pCell)
{
    const TBLCELL had = *pCell;
    TBLCELL& c = *pCell;
    if (pRec == nullptr) {
        c.content.clear();
        c.hasValue = false;
        c.calcError = 0;
        return !had.content.empty() || had.hasValue || had.calcError != 0;
    }
    const WORD wFlags = CalcRecFlags(pRec);
    const BYTE* pFormula = CalcFindSubEntry(pRec, kCalcSubFormula);
    const BYTE* pValue = CalcFindSubEntry(pRec, kCalcSubValue);
    double dValue = 0;
    if (pValue != nullptr && KeyGetWord(pValue + 1) == sizeof dValue)
        std::memcpy(&dValue, pValue + kCalcSubHead, sizeof dValue);
    else
        pValue = nullptr;
    // The formula.
    constexpr WORD kRbShownBits = kCalcHasText | kCalcHasError | kCalcHasValue;
    if (pFormula != nullptr) {
        c.content.assign(pFormula + kCalcSubHead, pFormula + kCalcSubHead + KeyGetWord(pFormula + 1));
    } else if ((!c.content.empty() && (wFlags & kRbShownBits) != kCalcHasValue) ||
               (wFlags & kCalcFormulaChanged) != 0) {
        c.content.clear();
        c.calcError = 0;
    }
    // A number cell keeps its number as a constant; a cell without a value keeps none.
    if ((wFlags & (kCalcHasText | kCalcHasFormula)) == 0) {
        if ((wFlags & kCalcHasValue) != 0 && pValue != nullptr) {
            std::array<BYTE, 128> ab{};
            const UINT cb = CalcNumberConstant(dValue, ab.data(), UINT(ab.size()));
            if (cb != 0)
                c.content.assign(ab.begin(), ab.begin() + cb);
        } else if ((wFlags & kCalcHasValue) == 0) {
            c.content.clear();
        }
    }
    // The value, and the error code of the last calculation.
    c.hasValue = pValue != nullptr && (wFlags & kCalcHasText) == 0;
    c.heldValue = c.hasValue ? dValue : 0.0;
    WORD wError = 0;
    if ((wFlags & kCalcHasError) != 0) {
        const BYTE* p = CalcFindSubEntry(pRec, kCalcSubError);
        if (p != nullptr && KeyGetWord(p + 1) >= 2)
            wError = WORD(p[kCalcSubHead] | (p[kCalcSubHead + 1] << 8));
    }
    c.calcError = wError;
    return c.content != had.content || c.hasValue != had.hasValue || c.calcError != had.calcError ||
           (c.hasValue && std::memcmp(&c.heldValue, &had.heldValue, sizeof c.heldValue) != 0);
}

// The cells whose codes are to take their records' calculation items. A code is rewritten when
// the outermost driver ends, not while the write-back walks: the walks after it (the dependants'
// write-back goes back to the table's first cell) would step back over a cell start changed
// under the laid-out lines, and come forward into the wrong cell.
struct RBPENDINGITEMS {
    std::vector<RBKEY> cells;
    int nDepth = 0;
};
RBPENDINGITEMS g_rbPendingItems;

void RbNoteCellItems(const RBKEY& key)
{
    std::vector<RBKEY>& v = g_rbPendingItems.cells;
    if (std::find(v.begin(), v.end(), key) == v.end())
        v.push_back(key);
}

// Writes the noted cells' items (in place: they follow the record, which undo does not take back
// either), each cell reached in its table; the insertion point comes back.
void RbWriteCellItems(const std::vector<RBKEY>& cells)
{
    if (cells.empty())
        return;
    TBLNOTEHOLD hold;
    const BYTE hHere = EngMarkHere();
    std::vector<BYTE> rec(kCalcWorkSize);
    for (const RBKEY& key : cells) {
        if ((key[0] & 0xFF) != g_eng.doc.bDocNumber)
            continue;
        if (!TblInTable() || TblCurrentTableNumber() != key[1])
            TblGotoTable(key[1]);
        if (!TblInTable() || TblCurrentTableNumber() != key[1])
            continue;
        if (TblGotoCell(key[2], key[3]) != 0 || !TblInTable() || TblCurrentRow() != key[2] ||
            TblCurrentColumn() != key[3])
            continue;
        TBLCELL c{};
        if (!TblReadCellRecord(&c))
            continue;
        const bool fRecord = CalcReadRecord(key.data(), rec.data()) != 0;
        if (RbCellItemsFromRecord(fRecord ? rec.data() : nullptr, &c))
            (void)TblWriteCellItems(c, kTblItemsCalc, 0, 0, kTblContentNone, nullptr);
    }
    EngMarkReturn(hHere);
}

void RbFlushCellItems()
{
    std::vector<RBKEY> cells;
    cells.swap(g_rbPendingItems.cells);
    RbWriteCellItems(cells);
}

// Held by every driver: the outermost one writes the noted cells' items when it ends.
struct RBITEMSSCOPE {
    RBITEMSSCOPE() { ++g_rbPendingItems.nDepth; }
    ~RBITEMSSCOPE()
    {
        if (--g_rbPendingItems.nDepth == 0)
            RbFlushCellItems();
    }
    RBITEMSSCOPE(const RBITEMSSCOPE&) = delete;
    RBITEMSSCOPE& operator=(const RBITEMSSCOPE&) = delete;
};

// Notes the cell at the insertion point (the record's) when its code's items differ from what
// the record gives it.
void RbCheckCellItems(const RBKEY& key, BYTE* pRec)
{
    const WORD wFlags = CalcRecFlags(pRec);
    if ((wFlags & (kCalcResultChanged | kCalcFormulaChanged)) == 0)
        return;
    const BYTE hPlace = EngMarkHere();
    TBLCELL c{};
    if (TblReadCellRecord(&c) && RbCellItemsFromRecord(pRec, &c))
        RbNoteCellItems(key);
    EngMarkReturn(hPlace);
}

// A table cell left without a record (its content emptied or made plain text) is to carry no
// calculation items: a formula it had would otherwise come back when the document is opened.
void RbClearCellItemsWithoutRecord(const WORD* pawKey)
{
    if (pawKey[1] == 0)
        return;
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(pawKey, rec.data()) != 0)
        return;
    RbNoteCellItems({pawKey[0], pawKey[1], pawKey[2], pawKey[3]});
}

}  // namespace

void TblWriteTableItemsToCodes(WORD wDoc, WORD wTable)
{
    if (wTable == 0)
        return;
    const WORD awFirst[kKeyWords] = {wDoc, wTable, 0, 0};
    const WORD awLast[kKeyWords] = {wDoc, wTable, kCalcLast, kCalcLast};
    std::vector<RBKEY> cells = RbSelectedKeys(awFirst, awLast, 0);
    // Noted cells of this table are written now, the others when their driver ends.
    std::vector<RBKEY>& pending = g_rbPendingItems.cells;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const RBKEY& k) { return k[0] == wDoc && k[1] == wTable; }),
                  pending.end());
    RbWriteCellItems(cells);
}

void TblWriteResultText(BYTE* pRec)
{
    if (pRec == nullptr)
        return;
    std::u16string text;
    if (!RbResultText(pRec, &text))
        return;
    TblReplaceCellText(text);
}

void TblWriteBackFloatingCell(const WORD* pawKey)
{
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) == 0)
        return;
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(pawKey, rec.data()) == 0)
        return;
    TBLNOTEHOLD hold;
    TBLFLOATCONTENT c;
    if (!TblFloatingCellContent(&c))
        return;
    const TBLFLOATCONTENT was = c;
    const WORD wFlags = CalcRecFlags(rec.data());
    c.fValue = false;
    c.dValue = 0.0;
    if ((wFlags & kCalcHasValue) != 0 && (wFlags & kCalcHasError) == 0) {
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue);
        if (p != nullptr && KeyGetWord(p + 1) == sizeof c.dValue) {
            c.fValue = true;
            std::memcpy(&c.dValue, p + kCalcSubHead, sizeof c.dValue);
        }
    }
    c.formula.clear();
    if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula); p != nullptr)
        c.formula.assign(p + kCalcSubHead, p + kCalcSubHead + KeyGetWord(p + 1));
    std::u16string text;
    if (RbRewritesText(wFlags) && RbResultText(rec.data(), &text))
        TblReplaceCellText(text);
    // The begin code is written only when what it holds changed.
    if (c.fValue != was.fValue || c.dValue != was.dValue || c.formula != was.formula)
        (void)TblWriteFloatingCellCode(c);
    CalcRecSetFlags(rec.data(), WORD(wFlags & ~kRbChangeBits));
    (void)CalcWriteRecord(rec.data());
}

namespace {

// Into the floating cell whose packet is wPacket: the one the insertion point is in, else the next
// one forward, else the first from the top (just after its begin code). False when there is none.
bool RbGotoFloatingCell(WORD wPacket)
{
    WORD wHere = 0, wNames = 0;
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0 && TblFloatingCellIds(&wHere, &wNames) &&
        wHere == wPacket)
        return true;
    for (int nRound = 0; nRound < 2; ++nRound) {
        if (nRound == 1)
            (void)EngGotoTop();
        for (WORD w = TblFindNextTable(TRUE); w != 0; w = TblFindNextTable(TRUE))
            if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0 && w == wPacket)
                return true;
    }
    return false;
}

}  // namespace

void TblWriteBackResults(const WORD* pawFirst, const WORD* pawLast, WORD wMask)
{
    const std::vector<RBKEY> keys = RbSelectedKeys(pawFirst, pawLast, wMask);
    if (keys.empty())
        return;
    TBLNOTEHOLD hold;
    RBITEMSSCOPE items;
    const BYTE hHere = EngMarkHere();
    std::vector<BYTE> rec(kCalcWorkSize);
    // The document's floating cells (table 0, the packet in the column word) are written back
    // after the tables, each found by its packet.
    std::vector<RBKEY> floating;
    for (const RBKEY& key : keys) {
        if ((key[0] & 0xFF) != g_eng.doc.bDocNumber)
            continue;   // other documents are written back by their owners
        if (key[1] == 0) {
            if (key[2] == 0 && key[3] != 0)
                floating.push_back(key);
            continue;
        }
        if (!TblInTable() || g_fmtTbl.packetIds[0] != key[1])
            break;
        (void)TblGotoCell(key[2], key[3]);
        if (!TblInTable() || TblCurrentRow() != key[2])
            break;      // the rows end before this one; the later keys lie further down
        if (CalcReadRecord(key.data(), rec.data()) == 0)
            continue;
        if (TblCurrentColumn() != key[3]) {
            // The table has fewer columns now: the cell is gone.
            TblDropCellReference(key[0], key[1], key[2], key[3]);
            continue;
        }
        const WORD wFlags = CalcRecFlags(rec.data());
        RbCheckCellItems(key, rec.data());
        if ((wFlags & kRbContentBits) == 0 && (wFlags & kCalcEmptyResult) == 0) {
            TblDropCellReference(key[0], key[1], key[2], key[3]);
            continue;
        }
        if (RbRewritesText(wFlags))
            TblWriteResultText(rec.data());
        const WORD wLeft = WORD(wFlags & ~kRbChangeBits);
        if ((wLeft & kRbKeptBits) == 0) {
            TblDropCellReference(key[0], key[1], key[2], key[3]);
            continue;
        }
        CalcRecSetFlags(rec.data(), wLeft);
        (void)CalcWriteRecord(rec.data());
    }
    for (const RBKEY& key : floating) {
        if (RbGotoFloatingCell(key[3]))
            TblWriteBackFloatingCell(key.data());
    }
    EngMarkReturn(hHere);
}

void TblSyncCellFormatEntries(const WORD* pawFirst, const WORD* pawLast)
{
    const std::vector<RBKEY> keys = RbSelectedKeys(pawFirst, pawLast, 0);
    if (keys.empty())
        return;
    const BYTE hHere = EngMarkHere();
    std::vector<BYTE> rec(kCalcWorkSize);
    for (const RBKEY& key : keys) {
        if (key[1] == 0 || (key[0] & 0xFF) != g_eng.doc.bDocNumber)
            continue;   // floating cells keep their number type in their own data
        if (!TblInTable() || g_fmtTbl.packetIds[0] != key[1])
            break;
        (void)TblGotoCell(key[2], key[3]);
        if (!TblInTable() || TblCurrentRow() != key[2])
            break;
        if (TblCurrentColumn() != key[3] || CalcReadRecord(key.data(), rec.data()) == 0)
            continue;
        WORD wType = 0;
        BYTE bExtra = 0;
        BYTE bFlags = 0;
        (void)TblCurrentCellNumberType(&wType, &bExtra, &bFlags);
        // A record without a number format had the plain one: the format is kept whenever the
        // cell's number type is not plain.
        const BYTE* pFormat = CalcFindSubEntry(rec.data(), kCalcSubFormat);
        const WORD wOld = pFormat != nullptr && KeyGetWord(pFormat + 1) >= 2
                              ? WORD(pFormat[kCalcSubHead] | (pFormat[kCalcSubHead + 1] << 8))
                              : WORD(0);
        if (TblNumberFormatType(wOld) != TblNumberFormatType(wType)) {
            WORD wFlags = WORD(CalcRecFlags(rec.data()) & ~kCalcValueFromText);
            CalcRecSetFlags(rec.data(), wFlags);
            // Under text only the cell holds its text alone: no value, formula or error.
            constexpr WORD kRbCalculated = kCalcHasError | kCalcHasValue | kCalcHasFormula;
            if (TblNumberFormatType(wType) == kTblNtText && (wFlags & kRbCalculated) != 0) {
                CalcDeleteSubEntries(rec.data(), kRbCalculated);
                CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcHasText));
            }
        }
        if (wType != 0 || bExtra != 0 || (bFlags & kRbIgnoreFlag) != 0) {
            BYTE ab[4] = {BYTE(wType), BYTE(wType >> 8), bExtra, bFlags};
            CELLSTREAM src{};
            CalcStreamInit(&src, kCsMemoryBytes, ab, sizeof ab);
            (void)CalcPutSubEntry(rec.data(), kCalcSubFormat, sizeof ab, &src);
        } else {
            CalcDeleteSubEntry(rec.data(), kCalcSubFormat);
        }
        (void)CalcWriteRecord(rec.data());
    }
    EngMarkReturn(hHere);
}

void TblRecalcRange(const WORD* pawFirst, const WORD* pawLast)
{
    // The cell callback writes pending results back while the range is calculated: their cells'
    // codes are rewritten once the calculation is done.
    RBITEMSSCOPE items;
    TblPrepareCellNumberState();
    const BYTE hHere = EngMarkHere();
    (void)CalcRecalculateRange(pawFirst, pawLast);
    EngMarkReturn(hHere);
}

namespace {

// The table and floating-cell entries of the document that are marked changed.
std::vector<CALCKEY> RbChangedMarks(WORD wDoc)
{
    KEYRANGE box{};
    const WORD awMarkLow[kKeyWords] = {WORD(wDoc | kCalcClassTables), 0, kCalcTableRow, 0};
    const WORD awMarkHigh[kKeyWords] = {WORD(wDoc | kCalcClassTables), 0, kCalcFloatRow, kRbLastWord};
    std::memcpy(box.awLow, awMarkLow, sizeof box.awLow);
    std::memcpy(box.awHigh, awMarkHigh, sizeof box.awHigh);
    std::memcpy(box.awCur, awMarkLow, sizeof box.awCur);
    std::vector<CALCKEY> marked;
    KEYRESULT res{};
    while (EngKeyIndexNext(&box, &res) == kKeyNextFound) {
        const CALCKEY key{res.awKey[0], res.awKey[1], res.awKey[2], res.awKey[3]};
        DWORD dwFlags = 0;
        if (CalcSeekKey(key, &dwFlags) && (dwFlags & kCalcTableChanged) != 0)
            marked.push_back(key);
    }
    return marked;
}

// Recalculates every formula cell of the document and clears every changed mark: no table or
// floating cell stays marked once the whole document is calculated.
void RbCalculateDocument(WORD wDoc)
{
    const WORD awLow[kKeyWords] = {wDoc, 0, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, kCalcLast, kCalcLast, kCalcLast};
    TblRecalcRange(awLow, awHigh);
    for (const CALCKEY& key : RbChangedMarks(wDoc)) {
        DWORD dwFlags = 0;
        if (CalcSeekKey(key, &dwFlags))
            CalcWriteKey(key, dwFlags & ~DWORD(kCalcTableChanged), kCalcKeyWriteMode);
    }
}

}  // namespace

void TblRecalcDependents(const WORD* pawFirst, const WORD* pawLast)
{
    if ((g_bTblFormulaFlags & (kTblCalcAutomatic | kTblCalcWholeDocument)) ==
        (kTblCalcAutomatic | kTblCalcWholeDocument)) {
        // Automatic calculation for the document: a change marked some table or floating cell,
        // so every formula of the document is calculated again. The callers write back over
        // their own range; the other tables' changed results are written back here.
        const WORD wDoc = pawFirst[0];
        if (RbChangedMarks(wDoc).empty())
            return;
        const BYTE hHere = EngMarkHere();
        RbCalculateDocument(wDoc);
        TblRecalcDocumentTables(wDoc, kTblWbAnyChange, kTblRtWriteBack);
        EngMarkReturn(hHere);
        return;
    }
    if ((g_bTblFormulaFlags & kTblCalcAutomatic) == 0 || pawFirst[1] == 0) {
        if ((g_bTblFormulaFlags & kTblCalcAutomatic) == 0)
            TblRecalcRange(pawFirst, pawLast);
        return;
    }
    // Automatic calculation: the whole table, when a change marked it.
    const CALCKEY mark{WORD(pawFirst[0] | kCalcClassTables), 0, kCalcTableRow, pawFirst[1]};
    DWORD dwFlags = 0;
    if (!CalcSeekKey(mark, &dwFlags) || (dwFlags & kCalcTableChanged) == 0)
        return;
    const WORD awLow[kKeyWords] = {pawFirst[0], pawFirst[1], 0, 0};
    const WORD awHigh[kKeyWords] = {pawFirst[0], pawFirst[1], kRbLastWord, kRbLastWord};
    TblRecalcRange(awLow, awHigh);
    CalcWriteKey(mark, dwFlags & ~DWORD(kCalcTableChanged), kCalcKeyWriteMode);
}

void TblRecalcTableEntry(WORD wDoc, WORD wTable, WORD wMask, BYTE bMode)
{
    if (wTable == 0 || (bMode & (kTblRtWriteBack | kTblRtNames)) == 0)
        return;
    TblGotoTable(wTable);
    if (!TblInTable() || g_fmtTbl.packetIds[0] != wTable || TblCurrentRow() != 0)
        return;
    if ((bMode & kTblRtWriteBack) != 0) {
        const WORD awLow[kKeyWords] = {wDoc, wTable, 0, 0};
        const WORD awHigh[kKeyWords] = {wDoc, wTable, kRbLastWord, kRbLastWord};
        TblWriteBackResults(awLow, awHigh, wMask);
    }
    if ((bMode & kTblRtNames) != 0)
        (void)TblRefreshNamesFromIndex(wTable, bMode);
}

namespace {

// Whether a code of the document still names the table or floating-cell packet: its packet is
// in use, shown or kept hidden (a deletion kept for undo can bring the code back).
bool RbPacketInUse(WORD wPacket)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return true;   // no packets to ask: nothing is taken as gone
    return getPrefixType(pArea, wPacket) != 0 &&
           (getPrefixCount(pArea, wPacket) > 0 || getHiddenPrefixCount(pArea, wPacket) > 0);
}

// The records the mask still selects in the range belong to tables and floating cells that no
// longer exist when no code names their packets: their records, long texts and name entries go.
void RbForgetVanished(const WORD* pawFirst, const WORD* pawLast, WORD wMask)
{
    std::vector<WORD> gone;
    for (const RBKEY& key : RbSelectedKeys(pawFirst, pawLast, wMask)) {
        if ((key[0] & 0xFF) != g_eng.doc.bDocNumber)
            continue;
        const WORD wPacket = key[1] != 0 ? key[1] : key[3];
        if (std::find(gone.begin(), gone.end(), wPacket) != gone.end() || RbPacketInUse(wPacket))
            continue;
        gone.push_back(wPacket);
        if (key[1] == 0)
            TblDropCellReference(key[0], 0, 0, wPacket);
        else
            TblReleaseTable(wPacket);
    }
}

}  // namespace

namespace {

// Whether the range still holds a record of one of this document's tables that the mask selects.
bool RbTableRecordsLeft(const WORD* pawFirst, const WORD* pawLast, WORD wMask)
{
    for (const RBKEY& key : RbSelectedKeys(pawFirst, pawLast, wMask)) {
        if (key[1] != 0 && (key[0] & 0xFF) == g_eng.doc.bDocNumber)
            return true;
    }
    return false;
}

}  // namespace

void TblRecalcTables(const WORD* pawFirst, const WORD* pawLast, WORD wMask, BYTE bMode)
{
    const WORD wTable = TblInTable() ? g_fmtTbl.packetIds[0] : 0;
    const WORD wLow = std::min(pawFirst[1], pawLast[1]);
    const WORD wHigh = std::max(pawFirst[1], pawLast[1]);
    RBITEMSSCOPE items;
    const BYTE hHere = EngMarkHere();
    if (wTable != 0 && wTable >= wLow && wTable <= wHigh)
        TblRecalcTableEntry(pawFirst[0], wTable, wMask, bMode);
    // The other tables of the range, from the top of the text, while records are left for them.
    if ((bMode & kTblRtWriteBack) != 0 && RbTableRecordsLeft(pawFirst, pawLast, wMask)) {
        (void)EngGotoTop();
        for (WORD w = TblFindNextTable(FALSE); w != 0; w = TblFindNextTable(FALSE)) {
            if (w != wTable && w >= wLow && w <= wHigh) {
                TblRecalcTableEntry(pawFirst[0], w, wMask, bMode);
                if (!RbTableRecordsLeft(pawFirst, pawLast, wMask))
                    break;
            }
        }
    }
    if ((bMode & kTblRtWriteBack) != 0)
        RbForgetVanished(pawFirst, pawLast, wMask);
    EngMarkReturn(hHere);
}

void TblRecalcDocumentTables(WORD wDoc, WORD wMask, BYTE bMode)
{
    const WORD awLow[kKeyWords] = {wDoc, 0, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, kRbLastWord, kRbLastWord, kRbLastWord};
    TblRecalcTables(awLow, awHigh, wMask, bMode);
}

void TblSetCellContentAndRecalc(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags)
{
    TBLNOTEHOLD hold;
    RBITEMSSCOPE items;
    const BYTE bEntry = BYTE(bFlags | (g_bTblFormulaFlags & kTblCalcFormulaEntry));
    (void)CalcSetCellContent(pawKey, s, bEntry);
    TblWriteBackResults(pawKey, pawKey, 0);
    RbClearCellItemsWithoutRecord(pawKey);
    if ((g_bTblFormulaFlags & kTblCalcAutomatic) != 0) {
        TblRecalcDependents(pawKey, pawKey);
        TblRecalcTables(pawKey, pawKey, kTblWbAnyChange, kTblRtWriteBack);
    }
    TblDropEditedCell();
}

void TblRecalculateTable()
{
    if (!TblInTable())
        return;
    const WORD wTable = g_fmtTbl.packetIds[0];
    if (wTable == 0)
        return;
    const WORD wDoc = g_eng.doc.bDocNumber;
    const WORD awLow[kKeyWords] = {wDoc, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, wTable, kCalcLast, kCalcLast};
    RBITEMSSCOPE items;
    const BYTE hHere = EngMarkHere();
    TblRecalcRange(awLow, awHigh);
    TblWriteBackResults(awLow, awHigh, kCalcResultChanged);
    const CALCKEY mark{WORD(wDoc | kCalcClassTables), 0, kCalcTableRow, wTable};
    DWORD dwFlags = 0;
    if (CalcSeekKey(mark, &dwFlags))
        CalcWriteKey(mark, dwFlags & ~DWORD(kCalcTableChanged), kCalcKeyWriteMode);
    EngMarkReturn(hHere);
}

BOOL TblFormulaFeature()
{
    return CalcCellCallback() != nullptr ? TRUE : FALSE;
}

BOOL TblFormulaFlags()
{
    return (g_bTblFormulaFlags & (kTblCalcFormulaEntry | kTblCalcAutomatic)) != 0 ? TRUE : FALSE;
}

BYTE TblCurrentTableFlags()
{
    return BYTE(g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell));
}

void CalcRecalcEntry(WORD wId)
{
    if (wId == 0 || !TblInTable() || g_fmtTbl.packetIds[0] != wId)
        return;
    const WORD wDoc = g_eng.doc.bDocNumber;
    const WORD awLow[kKeyWords] = {wDoc, wId, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, wId, kCalcLast, kCalcLast};
    const BYTE hHere = EngMarkHere();
    TblRecalcRange(awLow, awHigh);
    TblRecalcTableEntry(wDoc, wId, kTblWbResultChange, kTblRtWriteBack);
    EngMarkReturn(hHere);
}

BOOL CalcFormatCellValue(LPWSTR16 pwzOut, UINT cchMax)
{
    if (cchMax == 0)
        return FALSE;
    pwzOut[0] = 0;
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    if (!TblInTable() || g_fmtTbl.packetIds[0] == 0 || wRow == kTblNoCell || wColumn == kTblNoCell)
        return FALSE;
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return FALSE;
    std::u16string text;
    if (!RbResultText(rec.data(), &text))
        return FALSE;
    UINT i = 0;
    for (char16_t ch : text) {
        if (ch == kTblNtMarkAfterSymbol || ch == kTblNtMarkBeforeSymbol)
            continue;   // the alignment marks stand for codes in a cell, not in a box
        if (i + 1 >= cchMax)
            break;
        pwzOut[i++] = WCHAR16(ch);
    }
    pwzOut[i] = 0;
    return TRUE;
}

int TableCalculate(CQMToken* /*pToken*/)
{
    TblCommitEditedCell();
    TBLCELLRANGE r{};
    if (TblInTable() && g_fmtTbl.packetIds[0] != 0 && TblGetSelectedCellRange(&r) != FALSE) {
        // The selected cells alone. The table stays marked changed: its other formulas have not
        // been calculated.
        const WORD wDoc = g_eng.doc.bDocNumber;
        const WORD wTable = g_fmtTbl.packetIds[0];
        const WORD awLow[kKeyWords] = {wDoc, wTable, WORD(r.iFirstRow), WORD(r.iFirstCol)};
        const WORD awHigh[kKeyWords] = {wDoc, wTable, WORD(r.iLastRow), WORD(r.iLastCol)};
        const BYTE hHere = EngMarkHere();
        TblRecalcRange(awLow, awHigh);
        TblWriteBackResults(awLow, awHigh, kCalcResultChanged);
        EngMarkReturn(hHere);
        return 0;
    }
    TblRecalculateTable();
    return 0;
}

int TblCalculateAllCommand(CQMToken* /*pToken*/)
{
    TblCommitEditedCell();
    const WORD wDoc = g_eng.doc.bDocNumber;
    RBITEMSSCOPE items;
    const BYTE hHere = EngMarkHere();
    RbCalculateDocument(wDoc);
    TblRecalcDocumentTables(wDoc, kCalcResultChanged, kTblRtWriteBack);
    EngMarkReturn(hHere);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

WORD TblFindNextTable(BOOL fFloating)
{
    const WORD awCodes[2] = {kTblDefinitionCode, kTblFloatBegin};
    while (EngFindCodeInListForward(awCodes, fFloating ? 2 : 1) == 0) {
        if (fFloating && (g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
            WORD wPacket = 0, wNames = 0;
            if (TblFloatingCellIds(&wPacket, &wNames) && wPacket != 0)
                return wPacket;
            continue;
        }
        // A table kept for undo (deleted text between brackets) is no table of the document.
        if (!TblInTable() || EngKeptDepth() != 0)
            continue;
        const WORD wTable = g_fmtTbl.packetIds[0];
        (void)TblGotoCell(0, 0);
        if (TblInTable() && wTable != 0)
            return wTable;
    }
    return 0;
}


void TblGotoTable(WORD wTable)
{
    if (wTable == 0)
        return;
    if (TblInTable() && g_fmtTbl.packetIds[0] == wTable) {
        (void)TblGotoCell(0, 0);
        return;
    }
    // Forward from the insertion point, then from the top of the text.
    const BYTE hBack = EngMarkHere();
    for (int nRound = 0; nRound < 2; ++nRound) {
        if (nRound == 1)
            (void)EngGotoTop();
        for (WORD w = TblFindNextTable(FALSE); w != 0; w = TblFindNextTable(FALSE)) {
            if (w == wTable) {
                EngMarkFree(hBack);
                return;
            }
        }
    }
    EngMarkReturn(hBack);
}

BOOL TblObjectAtCursor(BYTE bKind)
{
    if (bKind == kEngTableIn) {
        // Into the table's first cell, where the search forward stands in a table it finds.
        if (!TblInTable())
            return FALSE;
        (void)TblGotoCell(0, 0);
        return TblInTable() ? TRUE : FALSE;
    }
    if (bKind != kEngTableFloatingCell || (g_eng.doc.bTableState & kEngTableFloatingCell) == 0)
        return FALSE;
    // Just after the cell's begin code, where the search forward stands in a floating cell.
    const BYTE hBack = EngMarkHere();
    const std::array<WORD, 1> codes{kTblFloatBegin};
    if (EngFindCodeBack(kTblFloatBegin) != 0 || EngFindCodeInListForward(codes.data(), UINT(codes.size())) != 0 ||
        (g_eng.doc.bTableState & kEngTableFloatingCell) == 0) {
        EngMarkReturn(hBack);
        return FALSE;
    }
    EngMarkFree(hBack);
    return TRUE;
}

int TblFindNextObject(BYTE bKind)
{
    if (bKind != kEngTableIn && bKind != kEngTableFloatingCell)
        return 0;
    const BOOL fFloating = bKind == kEngTableFloatingCell ? TRUE : FALSE;
    // Forward from the insertion point, then round from the top of the text.
    const BYTE hBack = EngMarkHere();
    for (int nRound = 0; nRound < 2; ++nRound) {
        if (nRound == 1)
            (void)EngGotoTop();
        for (WORD w = TblFindNextTable(fFloating); w != 0; w = TblFindNextTable(fFloating)) {
            // The search for floating cells stops in tables too: only a floating cell counts.
            if (!fFloating || (g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
                EngMarkFree(hBack);
                return 1;
            }
        }
    }
    EngMarkReturn(hBack);
    return 0;
}

DWORD TblTableTextOffset()
{
    return g_fmt.lTablePos >= 0 ? DWORD(g_fmt.lTablePos) : EngTextCursorOffset();
}
