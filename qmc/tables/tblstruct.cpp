// tblstruct.cpp: the table structure routines and the table deletion command (see tblstruct.h).
#include "tables/tblstruct.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/keyblock.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "display/viewpos.h"
#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/docflags.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "engine/internal.h"
#include "engine/keyindex.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/state/refresh.h"
#include "engine/textdelete.h"
#include "merge/tblmergeseams.h"
#include "platform/maker/wds/wds.h"
#include "tables/recalc.h"
#include "tables/tblkeys.h"
#include "tables/tablemodel.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblinsdel.h"
#include "tables/tbljoin.h"
#include "tables/tblseams.h"
#include "tables/texttotable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr BYTE kTsWebView = 0x01;            // FMTSTATE::bViewFlags
constexpr size_t kTsWebCellBorder = 1;       // FMTTABLESTATE::webWords: the cells' border width
constexpr BYTE kTsWidthFixed = 0x01;         // TBLCOLUMN::widthFlags
constexpr UINT kTsColumnCodeSize = kTblColumnDefSize + 10;
constexpr BYTE kTsSpanMask = 0x7F;

int TsColumnCount()
{
    return std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns));
}

// The 17 bytes of column i's definition code from its record (see TblWriteColumnDefs).
std::array<BYTE, kTblColumnDefSize> TsColumnBytes(const TBLCOLUMN& c, size_t i, const BYTE* pOld)
{
    BYTE abSaved[kTblColumnSavedSize] = {};
    (void)TblColumnWrite(abSaved, c);
    const BYTE bKind = c.widthFlags & kTblWidthKindMask;
    WORD wWidth = c.width;
    if (bKind == kTblWidthRelative || bKind == kTblWidthPercent)
        wWidth = c.storedWidth;
    else if ((g_fmt.bViewFlags & kTsWebView) != 0 && i > 0)
        wWidth = WORD(wWidth + 2 * VwMulViewUnit(g_fmtTbl.webWords[kTsWebCellBorder]));
    WdsPutU16(abSaved + 1, wWidth);
    // In the web view the decode replaces the margins: the code keeps its own.
    if ((g_fmt.bViewFlags & kTsWebView) != 0 && pOld != nullptr)
        std::memcpy(abSaved + 3, pOld + 3, 4);
    std::array<BYTE, kTblColumnDefSize> a{};
    std::copy_n(abSaved, kTblColumnDefSize, a.begin());
    return a;
}

// The data of the variable-length code after the cursor, or false.
bool TsCodeData(std::vector<BYTE>* pData, DWORD* pcb)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0)
        return false;
    *pcb = cb;
    VARCODEVIEW v{};
    if (bCode < kCodeVarFirst || !EngVarCodeParse(EngCurText().pGapEnd, cb, &v))
        return false;
    pData->assign(v.pData, v.pData + v.cbData);
    return true;
}

}  // namespace

// ---- Column definitions ---------------------------------------------------------------------

void TblWriteColumnDefs()
{
    const int cColumns = TsColumnCount();
    if (!TblInTable() || g_fmt.lTablePos < 0)
        return;
    // The way back: a marker, or without a free one the offset (the codes lie before it).
    const DWORD dwHere = EngTextCursorOffset();
    const DWORD cbText = EngTextLength();
    const BYTE hBack = EngMarkSave();
    const auto back = [&]() {
        if (hBack != kEngMarkNone)
            EngMarkSeekFree(hBack);
        else
            EngTextMoveRawTo(DWORD(LONG(dwHere) + LONG(EngTextLength()) - LONG(cbText)));
    };
    // The definition in force before the insertion point, found as its rewrite finds it: after a
    // rewrite (the old code kept hidden for undo) the formatter's table position can be out of
    // date until the table is entered again, and the columns would miss their definition.
    if (!TblStepBackRawTo(kTblDefinitionCode) || EngTextSkipCode() == 0) {
        back();
        return;
    }
    // The codes in force there now: their data. The column codes an earlier change replaced
    // stand among them, kept hidden for undo, and are passed.
    const DWORD dwColumns = EngTextCursorOffset();
    std::vector<std::vector<BYTE>> old;
    for (;;) {
        (void)TblPassKeptCodes();
        if (EngCodePeek() != kTblColumnCode)
            break;
        std::vector<BYTE> d;
        DWORD cb = 0;
        if (!TsCodeData(&d, &cb))
            break;
        old.push_back(d);
        EngTextMoveForward(cb);
    }
    std::vector<std::array<BYTE, kTblColumnDefSize>> fresh;
    for (int i = 0; i < cColumns; ++i) {
        const BYTE* pOld = size_t(i) < old.size() && old[size_t(i)].size() >= kTblColumnDefSize ? old[size_t(i)].data() : nullptr;
        fresh.push_back(TsColumnBytes(g_fmtTbl.columnDefs[size_t(i)], size_t(i), pOld));
    }
    bool fSame = fresh.size() == old.size();
    for (size_t i = 0; fSame && i < fresh.size(); ++i)
        fSame = old[i].size() == kTblColumnDefSize && std::equal(fresh[i].begin(), fresh[i].end(), old[i].begin());
    if (!fSame) {
        // The old codes are deleted as an edit of the running command, kept hidden for its undo,
        // and the new ones go in after them as its insertion: Undo gives the old columns back and
        // takes the new ones out, Redo the other way round.
        EngTextMoveRawTo(dwColumns);
        const DWORD cbBefore = EngTextLength();
        bool fKept = false;
        for (size_t i = 0; i < old.size(); ++i) {
            (void)TblPassKeptCodes();
            if (EngCodePeek() != kTblColumnCode)
                break;
            const DWORD cbCode = VwGetCurrentCodeSize();
            const DWORD cbLength = EngTextLength();
            (void)EngDeleteCode();
            fKept = fKept || EngTextLength() + cbCode != cbLength;
        }
        const DWORD dwAt = EngTextCursorOffset();
        if (fKept)
            EngBracketEditHere();
        for (size_t i = fresh.size(); i > 0; --i)
            (void)EngPutVarCode(kTblColumnCode, 0, fresh[i - 1].data(), kTblColumnDefSize);
        // The lines laid out after the codes follow the text, which grew by the codes kept for
        // undo and the brackets around the new ones.
        const DWORD cbAfter = EngTextLength();
        if (cbAfter > cbBefore) {
            FmtShiftLineStartsAfterInsert(dwAt, cbAfter - cbBefore);
        } else if (cbAfter < cbBefore) {
            const FMTCUT cut{dwAt, cbBefore - cbAfter};
            FmtShiftLineStarts(&cut, 1);
        }
        FmtMarkDocumentChanged();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    back();
}

int TblWidthsClose(WORD a, WORD b)
{
    constexpr LONG kClose = 12;
    if (LONG(b) > LONG(a) + kClose)
        return 1;
    if (LONG(b) < LONG(a) - kClose)
        return -1;
    return 0;
}

WORD TblWidenColumn(int iColumn, WORD wAmount)
{
    const int cColumns = TsColumnCount();
    if (iColumn < 0 || iColumn >= cColumns || wAmount == 0)
        return 0;
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    LONG lTable = 0;
    for (int i = 0; i < cColumns; ++i)
        lTable += cols[size_t(i)].width;
    const LONG lText = LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft);
    const LONG lFree = std::clamp<LONG>(lText - lTable, 0, wAmount);
    LONG lWanted = LONG(wAmount) - lFree;
    LONG lGiven = 0;
    while (lWanted > 0) {
        // The smallest room m among the non-fixed columns to the right (width less 1), and the
        // columns whose room is close to it.
        LONG m = -1;
        for (int i = iColumn + 1; i < cColumns; ++i) {
            const TBLCOLUMN& c = cols[size_t(i)];
            if ((c.widthFlags & kTsWidthFixed) == 0 && c.width > 1 && (m < 0 || c.width - 1 < m))
                m = c.width - 1;
        }
        if (m <= 0)
            break;
        std::vector<int> giving;
        for (int i = iColumn + 1; i < cColumns; ++i) {
            const TBLCOLUMN& c = cols[size_t(i)];
            if ((c.widthFlags & kTsWidthFixed) == 0 && c.width > 1 && TblWidthsClose(WORD(m), WORD(c.width - 1)) == 0)
                giving.push_back(i);
        }
        const LONG n = LONG(giving.size());
        const LONG lShare = std::min(lWanted / n + lWanted % n, m);
        LONG lPass = 0;
        for (int i : giving) {
            if (lWanted - lPass <= 0)
                break;
            TBLCOLUMN& c = cols[size_t(i)];
            const LONG lGive = std::min({LONG(c.width) - 1, lShare, lWanted - lPass});
            c.width = WORD(c.width - lGive);
            lPass += lGive;
        }
        if (lPass == 0)
            break;
        lGiven += lPass;
        lWanted -= lPass;
    }
    const LONG lGain = lFree + lGiven;
    cols[size_t(iColumn)].width = WORD(cols[size_t(iColumn)].width + lGain);
    return WORD(lGain);
}

void TblNarrowColumn(int iColumn, WORD wAmount)
{
    if (iColumn < 0 || iColumn >= TsColumnCount())
        return;
    constexpr WORD kWidest = 32768;
    TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(iColumn)];
    if (c.width <= 1 || c.width > kWidest)
        return;
    c.width = WORD(std::max<LONG>(LONG(c.width) - LONG(wAmount), 1));
}

// ---- Cell items -----------------------------------------------------------------------------

namespace {

// Inherit bits of TBLCELL::inherit.
constexpr WORD kTsInheritSides = 0x1F;   // top, left, bottom, right line, fill
constexpr WORD kTsInheritFillFore = 0x20;
constexpr WORD kTsInheritFillBack = 0x40;
constexpr WORD kTsInheritLineColor = 0x80;
constexpr WORD kTsInheritAttrs = 0x100;
constexpr WORD kTsInheritJust = 0x200;
// The line flags of each inherited side: top, left, bottom, right, fill.
constexpr std::array<BYTE, 5> kTsSideLineFlags = {0x04, 0x01, 0x08, 0x02, 0x10};

struct TSLIST {
    std::vector<BYTE> bytes;
    const FMTCODEATTRS* pHad;
    bool fRemoveAll;

    bool Had(BYTE bTag) const { return FmtFindCodeAttr(*pHad, bTag) != nullptr; }
    void Remove(BYTE bTag)
    {
        if (Had(bTag))
            bytes.insert(bytes.end(), {kFmtAttrRemove, bTag});
    }
    // Sets the item, or removes it when the list removes everything.
    void Set(BYTE bTag, std::initializer_list<BYTE> data) { Set(bTag, std::vector<BYTE>(data)); }
    void Set(BYTE bTag, const std::vector<BYTE>& data)
    {
        if (fRemoveAll) {
            Remove(bTag);
            return;
        }
        bytes.push_back(kFmtAttrSet);
        bytes.push_back(bTag);
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.push_back(bTag);
    }
};

bool TsShadeSet(const std::array<BYTE, 4>& c)
{
    return c[3] != kTblShadeUnset;
}

// Whether the running command's edits are kept for its undo: the pending change notice is sent
// first (it opens the command's step), and the cursor stands in no present-text run of the step
// (the deletions' rule, engine/deletion.h).
bool TsEditsKept()
{
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    const DOCSTATE& d = g_eng.doc;
    return d.wSerial != 0 && d.wSerial > d.wOpenSerial && EngUndoStepOf(d.wSerial) != nullptr;
}

}  // namespace

void TblInsertCodeAsEdit(const BYTE* pCode, DWORD cb)
{
    if (cb == 0)
        return;
    if (!TsEditsKept()) {
        (void)EngInsertRawBytes(pCode, cb);
        return;
    }
    const DWORD dwAt = EngTextCursorOffset();
    EngWriteBracket(kEngBrMarkOpen);
    (void)EngInsertRawBytes(pCode, cb);
    EngTextMoveForward(cb);
    EngWriteBracket(kEngBrMarkClose);
    EngTextMoveRawTo(dwAt);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

void TblDeleteCodesAsEdit(DWORD dwEnd)
{
    // The codes to delete, by offset: brackets stay, and so do codes inside a kept run.
    std::vector<DWORD> at;
    int iDepth = 0;
    while (EngTextCursorOffset() < dwEnd) {
        if (EngTrackKeptRunAfter(&iDepth) == FALSE && iDepth == 0)
            at.push_back(EngTextCursorOffset());
        if (EngTextSkipCode() == 0)
            break;
    }
    // From the last back: a deletion changes only the text from its code on, and the code before
    // each one is still the text's own, so no run takes back the closing bracket of the one
    // before it; merging into the run after it is held off, so each code keeps a run to itself.
    const DWORD cbBefore = EngTextLength();
    const BYTE bChangeKind = g_eng.bChangeKind;
    g_eng.bChangeKind |= kEngChangeNoMerge;
    // A code the command wrote itself goes for good (kept, Undo would bring it back), its empty
    // pair of marks left behind.
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        EngTextMoveRawTo(*it);
        if (FmtCodeWrittenByThisStep())
            (void)EngDeleteCodeSilentNested();
        else
            (void)EngDeleteCode();
    }
    g_eng.bChangeKind = bChangeKind;
    EngTextMoveRawTo(DWORD(LONG(dwEnd) + LONG(EngTextLength()) - LONG(cbBefore)));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

namespace {

// The content item's data as an edit list sets it: its size word, the count word and the bytes
// (the size word again follows them in the code).
std::vector<BYTE> TsContentItem(const BYTE* pContent, WORD cbContent)
{
    const WORD cb = WORD(cbContent + 8);
    std::vector<BYTE> d{BYTE(cb), BYTE(cb >> 8), BYTE(cbContent), BYTE(cbContent >> 8)};
    d.insert(d.end(), pContent, pContent + cbContent);
    return d;
}

// The calculation items of the record: the content 0x81, the held value 0x89 and the error word
// 0x8C, each set only where the code holds something else and removed where the record has none,
// so that a write-back that changes nothing leaves the code as it stands.
void TsCalcItems(TSLIST* pList, const TBLCELL& cell)
{
    const auto setIfOther = [pList](BYTE bTag, const std::vector<BYTE>& data) {
        const FMTCODEITEM* pHad = FmtFindCodeAttr(*pList->pHad, bTag);
        if (pHad != nullptr && pHad->bytes.size() == data.size() + 2 &&
            std::equal(data.begin(), data.end(), pHad->bytes.begin() + 1))
            return;
        pList->Set(bTag, data);
    };
    if (!cell.content.empty())
        setIfOther(0x81, TsContentItem(cell.content.data(), WORD(cell.content.size())));
    else
        pList->Remove(0x81);
    if (cell.hasValue) {
        std::vector<BYTE> d(sizeof(double) + 1, 0);
        std::memcpy(d.data(), &cell.heldValue, sizeof(double));
        setIfOther(0x89, d);
    } else {
        pList->Remove(0x89);
    }
    if (cell.calcError != 0)
        setIfOther(0x8C, {BYTE(cell.calcError), BYTE(cell.calcError >> 8)});
    else
        pList->Remove(0x8C);
}

}  // namespace

int TblWriteCellItems(const TBLCELL& cell, int nType, BYTE bColSpan, BYTE bRowSpan, WORD wContentLength,
                      const BYTE* pContent, bool fUndoable)
{
    if (!TblInTable())
        return 0;
    FmtGotoCellStart();
    FMTCODEATTRS had{};
    if (!FmtReadCodeAttrs(&had))
        return 0;
    TSLIST l{{}, &had, nType == kTblItemsRemove};
    if (nType == kTblItemsCalc) {
        TsCalcItems(&l, cell);
        wContentLength = kTblContentNone;
    }
    const WORD inh = cell.inherit;
    const bool fContentOnly = nType == kTblItemsContent || wContentLength == kTblContentNone;
    if (nType == kTblItemsAll && bColSpan == 0)
        bColSpan = cell.colSpan;
    if (nType == kTblItemsAll && bRowSpan == 0)
        bRowSpan = cell.rowSpan;
    std::array<WORD, 6> ids = cell.ids;
    BYTE bLineFlags = cell.lineFlags;
    for (UINT i = 0; i < kTsSideLineFlags.size(); ++i) {
        if ((inh & (1u << i)) != 0) {
            ids[i] = 0;
            bLineFlags &= BYTE(~kTsSideLineFlags[i]);
        }
    }
    if (!fContentOnly && nType != kTblItemsSpans && nType != kTblItemsCalc) {
        BYTE bFlags = cell.flags;
        if ((inh & kTsInheritAttrs) != 0)
            bFlags &= BYTE(~0x01);
        if ((inh & kTsInheritJust) != 0)
            bFlags &= BYTE(~0x02);
        if (bFlags != 0 || cell.vAlign != 0) {
            const bool fAttrs = (inh & kTsInheritAttrs) == 0;
            const WORD w1 = fAttrs ? cell.attr : WORD(0), w2 = fAttrs ? cell.attr2 : WORD(0);
            const BYTE bJust = (inh & kTsInheritJust) != 0 ? BYTE(0) : cell.just;
            l.Set(0x84, {bFlags, bJust, cell.vAlign, BYTE(w1), BYTE(w1 >> 8), BYTE(w2), BYTE(w2 >> 8)});
        } else {
            l.Remove(0x84);
        }
        if (cell.explicitNumType != 0)
            l.Set(0x88, {BYTE(cell.numType), BYTE(cell.numType >> 8), cell.numExtra, cell.explicitNumType});
        else
            l.Remove(0x88);
    }
    if (!fContentOnly && nType != kTblItemsCalc) {
        if (bColSpan != 1 || bRowSpan != 1)
            l.Set(0x85, {bColSpan, bRowSpan});
        else
            l.Remove(0x85);
    }
    if (nType != kTblItemsSpans && nType != kTblItemsCalc) {
        if ((inh & (kTsInheritFillFore | kTsInheritFillBack)) == 0 && (TsShadeSet(cell.fillFore) || TsShadeSet(cell.fillBack))) {
            std::vector<BYTE> d(cell.fillFore.begin(), cell.fillFore.end());
            d.insert(d.end(), cell.fillBack.begin(), cell.fillBack.end());
            l.Set(0x86, d);
        } else {
            l.Remove(0x86);
        }
        if ((inh & kTsInheritLineColor) == 0 && TsShadeSet(cell.lineColor))
            l.Set(0x87, std::vector<BYTE>(cell.lineColor.begin(), cell.lineColor.end()));
        else
            l.Remove(0x87);
        if (bLineFlags != 0)
            l.Set(0x8B, {bLineFlags});
        else
            l.Remove(0x8B);
        if (cell.calcError != 0 && wContentLength != kTblContentRemove)
            l.Set(0x8C, {BYTE(cell.calcError), BYTE(cell.calcError >> 8)});
        else
            l.Remove(0x8C);
        UINT cIds = UINT(ids.size());
        while (cIds > 0 && ids[cIds - 1] == 0)
            --cIds;
        if (cIds != 0 && !l.fRemoveAll) {
            std::vector<BYTE> d{BYTE(cIds)};
            for (UINT i = 0; i < cIds; ++i) {
                d.push_back(BYTE(ids[i]));
                d.push_back(BYTE(ids[i] >> 8));
            }
            l.Set(kFmtAttrIdsTag, d);
        } else if (had.fIds) {
            l.bytes.insert(l.bytes.end(), {kFmtAttrRemove, kFmtAttrIdsTag});
        }
    }
    if (wContentLength == kTblContentValue) {
        std::vector<BYTE> d(sizeof(double) + 1, 0);
        std::memcpy(d.data(), &cell.heldValue, sizeof(double));
        l.Set(0x89, d);
    } else if (wContentLength == kTblContentRemove) {
        l.Remove(0x81);
        l.Remove(0x89);
    } else if (wContentLength != 0 && wContentLength != kTblContentNone && pContent != nullptr) {
        l.Set(0x81, TsContentItem(pContent, wContentLength));
    }
    if (l.bytes.empty())
        return 0;
    l.bytes.push_back(kFmtAttrListEnd);
    const DWORD dwCodeEnd = EngTextCursorOffset();
    const DWORD cbBefore = EngTextLength();
    const int nApplied = FmtApplyCodeAttrs(fUndoable ? kFmtAttrsUndoable : kFmtAttrsInPlace, l.bytes.data(), UINT(l.bytes.size()));
    // The calculation items are rewritten in place in the code of a cell the insertion point may
    // have left, whose lines stay laid out: the lines after the code follow the text, or each
    // would start inside the bytes that now stand where it began.
    if (nType == kTblItemsCalc && nApplied != 2 && dwCodeEnd > 0) {
        const DWORD cbAfter = EngTextLength();
        if (cbAfter > cbBefore) {
            FmtShiftLineStartsAfterInsert(dwCodeEnd - 1, cbAfter - cbBefore);
        } else if (cbAfter < cbBefore) {
            const FMTCUT cut{dwCodeEnd - (cbBefore - cbAfter), cbBefore - cbAfter};
            FmtShiftLineStarts(&cut, 1);
        }
    }
    FmtGotoCellStart();
    return 0;
}

// ---- Clearing a cell ------------------------------------------------------------------------

namespace {

constexpr WORD kTsFloatBegin = 0x44D4;
constexpr WORD kTsFloatEnd = 0x45D4;
constexpr WORD kTsTableText = 0x20D4;
constexpr WORD kTsTableTextEnd = 0x21D4;
constexpr WORD kTsStopDD = 0x08DD;

constexpr BYTE kTsPendingBreak = 0xB9;
constexpr WORD kTsSoftReturn = 0xCF;   // the line end a soft space turns into where the text wraps

// Whether a break code ends the cell: a cell, row or table start or end (a break whose flags carry
// a table bit) and the pending break put before a definition code. The other breaks, soft line ends
// where the text wraps at the cell's width, hard returns and page ends inside a row, are lines of
// the cell's own text.
bool TsCellBreak(WORD w)
{
    const UINT iBreak = EngBreakIndex(w);
    if (iBreak == kEngNoBreak)
        return false;
    return (EngBreakFlags(iBreak) & kEngBreakTable) != 0 || BYTE(w) == kTsPendingBreak;
}

// Whether the code after the cursor bounds a cell's content.
bool TsBoundCode(WORD w)
{
    return w == 0 || w == kTsStopDD || w == kTsTableText || w == kTsTableTextEnd || w == kTsFloatBegin ||
           w == kTsFloatEnd || w == kTblDefinitionCode || TsCellBreak(w);
}

bool TsNoContentCode(WORD w)
{
    const BYTE b = BYTE(w);
    constexpr BYTE kGroupD7 = 0xD7;
    return b == kCodeAttrOn || b == kCodeAttrOff || b == kGroupD7 || b == 0x80 || b == 0x81 || b == 0x87 ||
           b == kCodeHardReturn;
}

// Whether the code after the cursor goes when a cell is cleared: text and the codes that carry it.
bool TsClearedCode(WORD w)
{
    const BYTE b = BYTE(w);
    constexpr BYTE kLastTextByte = 0xD0;
    constexpr BYTE kCharGroup = 0xF0;
    constexpr BYTE kTabGroup = 0xE0;
    return b < kLastTextByte || b == kCharGroup || b == kTabGroup || w == kTsTableText || w == kTsTableTextEnd;
}

// A bracket of the running command's own step after the cursor: its present-text mark (kind 2)
// raises *pnDepth, its closing mark (kind 3) lowers it (never below 0). The cursor does not move.
void TsTrackOwnInsertion(int* pnDepth)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (EngBracketAfter(&bKind, &wSerial) == FALSE)
        return;
    if (bKind == kEngBrMarkOpen && EngSerialIsRunningStep(wSerial))
        ++*pnDepth;
    else if (bKind == kEngBrMarkClose && *pnDepth > 0 && wSerial == g_eng.doc.wSerial)
        --*pnDepth;
}

// Deleted text that is kept for undo stays in the document between an opening and a closing
// bracket of one serial; it is no longer the cell's text. When such a run starts after the
// insertion point, moves past its closing bracket (inner runs of the serial counted) and
// answers true; else false, nothing moved.
bool TsSkipHiddenRun()
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (EngBracketAfter(&bKind, &wSerial) == FALSE || bKind != kEngBrOpen)
        return false;
    const WORD wRunSerial = wSerial;
    int nDepth = 0;
    while (EngCodePeek() != 0) {
        if (EngBracketAfter(&bKind, &wSerial) != FALSE && wSerial == wRunSerial) {
            if (bKind == kEngBrOpen)
                ++nDepth;
            else if (bKind == kEngBrClose && --nDepth == 0) {
                (void)EngTextSkipCode();
                return true;
            }
        }
        if (EngTextSkipCode() == 0)
            return true;
    }
    return true;
}

}  // namespace

WORD TblSkipContentCodes(int fBackwards)
{
    for (;;) {
        const WORD w = fBackwards != 0 ? EngCodePeekBack() : EngCodePeek();
        if (TsBoundCode(w) || !TsNoContentCode(w))
            return w;
        if (fBackwards != 0) {
            if (EngTextStepBackRaw() == 0)
                return 0;
        } else if (EngTextSkipCode() == 0) {
            return 0;
        }
    }
}

std::u16string TblReadCellText(size_t cchMax)
{
    // The walk is raw both ways: the insertion point comes back to its offset without
    // formatting, so the formatter's line state stands as it was. A formatted return from past
    // a line end of the cell (a marker's) would lay lines out from the cell's later line, which
    // in the middle of a refresh (a typed cell committed) left the lines after it wrong.
    const DWORD dwStart = EngTextCursorOffset();
    std::u16string text;
    (void)TblSkipContentCodes(0);
    // A run of line ends inside the cell (soft line ends, hard returns) reads as one space
    // between the texts of its lines; none before the first text or after the last.
    bool fLineEnd = false;
    while (text.size() < cchMax) {
        if (TsSkipHiddenRun())
            continue;
        const WORD w = EngCodePeek();
        if (TsBoundCode(w) && w != kTsTableText && w != kTsTableTextEnd)
            break;
        if (EngBreakIndex(w) != kEngNoBreak) {
            fLineEnd = !text.empty();
        } else if (const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, w); ch >= 32) {
            if (fLineEnd && text.back() != u' ')
                text.push_back(u' ');
            fLineEnd = false;
            if (text.size() < cchMax)
                text.push_back(char16_t(ch));
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    return text;
}

std::u16string TblCellTextAt(WORD wRow, WORD wColumn, size_t cchMax)
{
    if (!TblInTable())
        return {};
    const BYTE hStart = EngMarkSave();
    std::u16string text;
    // A column past the last, or a position a join covers, reaches another cell: no text of its own.
    if (TblGotoCell(wRow, wColumn) == 0 && TblInTable() && TblCurrentRow() == wRow && TblCurrentColumn() == wColumn)
        text = TblReadCellText(cchMax);
    EngMarkReturn(hStart);
    return text;
}

void TblClearCellContents()
{
    const BYTE bState = g_eng.doc.bTableState;
    const bool fFloat = (bState & kEngTableFloatingCell) != 0;
    if (!fFloat && !TblInTable())
        return;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    FmtGotoCellStart();
    const BYTE hStart = EngMarkSave();
    (void)TblSkipContentCodes(0);
    // Text that the running command put in itself (between its step's brackets, a result written
    // back earlier in the same command) is no part of the document before the command: it goes
    // for good, or Undo would bring it back beside the text the command cleared.
    int nOwnDepth = 0;
    bool fDeleted = false;
    for (;;) {
        if (TsSkipHiddenRun())
            continue;
        TsTrackOwnInsertion(&nOwnDepth);
        const WORD w = EngCodePeek();
        if (TsBoundCode(w) && w != kTsTableText && w != kTsTableTextEnd)
            break;
        if (w == kTsSoftReturn) {
            // The line end the text wrapped at goes back to the space it stands for, which is
            // deleted as text is (kept for undo, where it takes no room); kept as a line end it
            // would hold the cell's old lines.
            (void)EngDeleteByte();
            EngTextPutByteAfter(kCodeSoftSpace);
            fDeleted = true;
            if ((nOwnDepth > 0 ? EngDeleteCodeSilentNested() : EngDeleteCodeSilent()) == 0)
                break;
        } else if (EngBreakIndex(w) != kEngNoBreak) {
            // A hard return inside the cell stays, and the text after it is cleared too: kept for
            // undo it would still end the cleared cell's lines, and deleted for good Undo could
            // not give it back.
            if (EngTextSkipCode() == 0)
                break;
        } else if (TsClearedCode(w)) {
            fDeleted = true;
            if ((nOwnDepth > 0 ? EngDeleteCodeSilentNested() : EngDeleteCodeSilent()) == 0)
                break;
        } else if (EngTextSkipCode() == 0) {
            break;
        }
    }
    // A walk that deleted nothing (the cell held only text kept for undo) moved raw alone: it
    // goes back raw, and the formatter's state at the cell's start still holds. Stepping back
    // with formatting over the line ends it crossed raw (a hard return in the kept text) left the
    // lines after it wrong: a layout from the top then drew the cell's first line into the line
    // before the table. After deletions the return formats, which the deleted codes ask for.
    if (fDeleted)
        EngMarkReturn(hStart);
    else
        EngMarkSeekFree(hStart);
    if (!fFloat && TblInTable() && (TblCurrentRow() != wRow || TblCurrentColumn() != wColumn))
        (void)TblGotoCell(wRow, wColumn);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// ---- Key index ------------------------------------------------------------------------------

void TblFlagKeyRange(const WORD* pawLow, const WORD* pawHigh, WORD wFlags)
{
    constexpr WORD kRebuild = 0x0100;
    constexpr WORD kClearedByRebuild = 0x0800;
    KEYRANGE r{};
    std::memcpy(r.awLow, pawLow, sizeof r.awLow);
    std::memcpy(r.awHigh, pawHigh, sizeof r.awHigh);
    std::memcpy(r.awCur, pawLow, sizeof r.awCur);
    KEYRESULT res{};
    while (EngKeyIndexNext(&r, &res) == kKeyNextFound) {
        BYTE* pEntry = res.pBlock + res.offEntry;
        WORD w = WORD(KeyGetWord(pEntry + kKeyEntryFlagsAt) | wFlags);
        if (wFlags == kRebuild)
            w &= WORD(~kClearedByRebuild);
        KeyPutWord(pEntry + kKeyEntryFlagsAt, w);
    }
}

// ---- Covered rows and columns ---------------------------------------------------------------

namespace {

// One cell of the table as a walk from its first cell meets it.
struct TSCELL {
    int iRow, iColumn;
    BYTE bColSpan, bRowSpan;
    bool fCovered;             // the position is covered from above
};

// Every cell of the current table, row by row; the insertion point ends in the table's first cell.
std::vector<TSCELL> TsScanCells()
{
    std::vector<TSCELL> cells;
    if (TblGotoCell(0, 0) != 0 || !TblInTable())
        return cells;
    // The walk ends past the table, where no cell move reaches: it comes back by a marker.
    const BYTE hFirst = EngMarkSave();
    for (;;) {
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        if (wRow == kTblNoCell || wColumn == kTblNoCell)
            break;
        const BYTE bSpan = BYTE(g_fmt.tblCellSpan & kTsSpanMask);
        // A position covered from above carries the mark in its column span.
        cells.push_back({wRow, wColumn, BYTE(bSpan == 0 ? 1 : bSpan), g_fmt.tblRowSpan,
                         (g_fmt.tblCellSpan & kFmtSpanFlag) != 0});
        if (TblNextCell() != 0 || !TblInTable())
            break;
    }
    EngMarkReturn(hFirst);
    return cells;
}

bool TsStartsAt(const TSCELL& c)
{
    return !c.fCovered;
}

}  // namespace

void TblDropCoveredColumn(int iColumn)
{
    const int cColumns = TsColumnCount();
    if (iColumn <= 0 || iColumn >= cColumns)
        return;
    const BYTE hBack = EngMarkSave();
    // The cell covering the column in each row loses one column of its span, from the last row
    // up; a covered position stays covered.
    const std::vector<TSCELL> cells = TsScanCells();
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        const TSCELL& c = *it;
        if (c.iColumn >= iColumn || c.iColumn + c.bColSpan <= iColumn || c.bColSpan <= 1)
            continue;
        if (!TblGotoCellStartAt(WORD(c.iRow), WORD(c.iColumn)))
            continue;
        const BYTE bSpan = BYTE((c.bColSpan - 1) | (c.fCovered ? kFmtSpanFlag : 0));
        (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, bSpan, c.fCovered ? BYTE(1) : c.bRowSpan, 0, nullptr, /*fUndoable=*/true);
    }
    (void)TblGotoCell(0, 0);
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    TBLCOLUMN& left = cols[size_t(iColumn - 1)];
    const TBLCOLUMN& gone = cols[size_t(iColumn)];
    const BYTE bLeftKind = left.widthFlags & kTblWidthKindMask;
    const BYTE bGoneKind = gone.widthFlags & kTblWidthKindMask;
    const WORD wOldWidth = left.width;
    left.width = WORD(left.width + gone.width);
    if (bLeftKind == bGoneKind)
        left.storedWidth = WORD(left.storedWidth + gone.storedWidth);
    else if (bLeftKind == kTblWidthRelative && wOldWidth != 0)
        left.storedWidth = WORD(DWORD(left.storedWidth) * left.width / wOldWidth);
    else
        left.storedWidth = left.width;
    std::copy(cols.begin() + iColumn + 1, cols.begin() + cColumns, cols.begin() + iColumn);
    g_fmt.cTableColumns = cColumns - 1;
    TblWriteColumnDefs();
    TblRekeyDroppedColumn(TblCurrentTableNumber(), WORD(iColumn));
    TblRecalculateTable();
    EngMarkReturn(hBack);
}

void TblDropCoveredRowsCols(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn)
{
    if (!TblInTable())
        return;
    const BYTE hBack = EngMarkSave();
    std::vector<TSCELL> cells = TsScanCells();
    // Rows without a cell of their own, deleted in runs from the bottom so that the rows above
    // keep their numbers.
    std::vector<int> empty;
    for (int r = iFirstRow; r <= iLastRow; ++r) {
        const bool fStarts = std::any_of(cells.begin(), cells.end(), [r](const TSCELL& c) { return c.iRow == r && TsStartsAt(c); });
        if (!fStarts)
            empty.push_back(r);
    }
    for (size_t i = empty.size(); i > 0;) {
        size_t j = i - 1;
        while (j > 0 && empty[j - 1] == empty[j] - 1)
            --j;
        TblDeleteRows(WORD(empty[j]), WORD(i - j), kCmdTableCellsJoin);
        i = j;
    }
    if (!empty.empty())
        cells = TsScanCells();
    for (int col = iLastColumn; col >= std::max(iFirstColumn, 1); --col) {
        const bool fStarts = std::any_of(cells.begin(), cells.end(), [col](const TSCELL& c) { return c.iColumn == col; });
        if (!fStarts) {
            TblDropCoveredColumn(col);
            cells = TsScanCells();
        }
    }
    EngMarkReturn(hBack);
}

// ---- Commands -------------------------------------------------------------------------------

int TableBlockOn(CQMToken* /*pToken*/)
{
    constexpr LONG kSelectCell = 4;
    return TokSendIntegers(kCmdTableSelectOn, {kSelectCell});
}

namespace {

constexpr WORD kTsTabCode = 0x11E0;   // the document's tab code

// Goes to the current table's definition code (the cursor before it; false when there is none)
// with the formatter, code by code back from the table's first cell, and the line
// records from the table's first line on forgotten: the table's codes are about to go, and lines
// replayed from records laid out over them would start inside the text that went (the page drawn
// with the codes' bytes as letters, the text after the table never reached). When the walk does
// not come to the definition, the cursor goes there without the formatter.
bool TsGotoDefinitionLaidOut()
{
    if (!TblInTable() || g_fmt.lTablePos < 0)
        return false;
    const DWORD dwDefinition = DWORD(g_fmt.lTablePos);
    if (TblGotoCell(0, 0) == 0) {
        constexpr int kTsStepLimit = 64;   // the codes between the definition and the first cell
        for (int n = 0; n < kTsStepLimit && EngTextCursorOffset() > dwDefinition; ++n) {
            if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
                break;
        }
        if (EngTextCursorOffset() == dwDefinition && EngCodePeek() == kTblDefinitionCode) {
            FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
            (void)EngMarkDirtyHere();
            return true;
        }
    }
    EngTextMoveRawTo(dwDefinition);
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    return EngCodePeek() == kTblDefinitionCode;
}

// The break flags of the code after the cursor, 0 for any other code.
BYTE TsBreakFlags(WORD w)
{
    const UINT i = EngBreakIndex(w);
    return i == kEngNoBreak ? BYTE(0) : EngBreakFlags(i);
}

// Writes the tab code before the cursor.
void TsPutTab()
{
    FmtInsertE0Code(BYTE(kTsTabCode >> 8));
    EngTextSkipCode();
}

// Writes the delimiter before the cursor: a document code as TblMapDelimiter gives it (the tab
// group for the tab code, else a one-byte code: a hard return, a soft space, a character).
void TsPutDelimiter(WORD wDelimiter)
{
    if (wDelimiter == kGroupTab) {
        TsPutTab();
        return;
    }
    EngInsertByte(BYTE(wDelimiter));
    (void)EngTextSkipCode();
}

void TsPutChar(WCHAR16 wChar)
{
    EngInsertCharCode(wChar);
    (void)EngTextSkipCode();
}

// Whether a code met while a whole table is deleted stays: the codes of the groups 0xD1 to 0xEF
// (settings that apply after the table too), but for the table's own group and the tabs.
bool TsSurvivesTable(WORD w)
{
    const BYTE b = BYTE(w);
    constexpr BYTE kFirstKept = 0xD1, kLastKept = 0xEF, kTableGroup = 0xD4, kTabGroup = 0xE0;
    return b >= kFirstKept && b <= kLastKept && b != kTableGroup && b != kTabGroup;
}

// The number of columns the cell that the break code after the cursor opens spans (its span
// item 0x85), 1 without one. The cursor does not move.
int TsColumnSpanOfCode()
{
    constexpr BYTE kSpanItem = 0x85;
    const DWORD dwAt = EngTextCursorOffset();
    int cColumns = 1;
    FMTCODEATTRS attrs{};
    if (EngTextSkipCode() != 0 && FmtReadCodeAttrs(&attrs))
        if (const FMTCODEITEM* p = FmtFindCodeAttr(attrs, kSpanItem); p != nullptr && p->bytes.size() >= 2)
            cColumns = std::max(int(p->bytes[1] & BYTE(~kFmtSpanFlag)), 1);
    EngTextMoveRawTo(dwAt);
    return cColumns;
}

// The walk over a former table (its definition gone): column codes go; each cell break becomes a
// field or column separator, each row break a row end, and the table end the last row's end. A
// cell joined over several columns gives its content once and an empty field for each further
// column it covers, so that every row keeps the table's number of fields.
void TsConvertTable(LONG lMode, WORD wDelimiter)
{
    constexpr BYTE kCell = 0x10, kRow = 0x20, kTableEnd = 0x40;
    const bool fMerge = lMode != kTblDeleteToTabs;
    const bool fNames = lMode == kTblDeleteToMergeNamed;
    int iRow = -1;
    int cOpenSpan = 1;   // the columns the cell being passed covers
    bool fFirstCodeGone = false;
    // Each separator goes inside the running step's brackets, so that Undo takes it out again
    // as it gives the cell and row codes back (else every cell after a row's first kept the tab
    // or hard return before its text, and the rows' cells stood on lines of their own).
    auto endField = [&]() {
        EngBracketEditHere();
        if (!fMerge) {
            TsPutDelimiter(wDelimiter);
            return;
        }
        if (fNames && iRow == 0)
            TsPutChar(';');
        else
            MrgPutMergeCode(kMrgCodeEndField);
    };
    auto endRow = [&]() {
        EngBracketEditHere();
        if (!fMerge) {
            TsPutDelimiter(kCodeHardReturn);
            return;
        }
        if (fNames && iRow == 0) {
            TsPutChar(';');
            MrgPutMergeCode(0x4F);
        } else {
            MrgPutMergeCode(kMrgCodeEndField);
            MrgPutMergeCode(kMrgCodeEndRecord);
        }
    };
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0 && EngTextCursorAtEnd())
            break;
        if (w == kTblColumnCode || w == kTblColumnsEndCode) {
            (void)EngDeleteCodeSilent();
            continue;
        }
        const BYTE bFlags = TsBreakFlags(w);
        if ((bFlags & (kCell | kRow | kTableEnd)) == 0) {
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        // The fields of the columns the cell just passed covers beyond its first.
        if (fFirstCodeGone)
            for (; cOpenSpan > 1; --cOpenSpan)
                endField();
        cOpenSpan = (bFlags & kTableEnd) != 0 ? 1 : TsColumnSpanOfCode();
        (void)EngDeleteCodeSilent();
        if ((bFlags & kTableEnd) != 0) {
            if (iRow >= 0)
                endRow();
            break;
        }
        if (!fFirstCodeGone) {
            // The first code of the former table opens its first row.
            fFirstCodeGone = true;
            iRow = 0;
            if (fNames) {
                EngBracketEditHere();
                MrgPutMergeCode(0x4E);
            }
            continue;
        }
        if ((bFlags & kRow) != 0) {
            endRow();
            ++iRow;
            continue;
        }
        endField();
    }
}

}  // namespace

int TableDeleteTable(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    LONG lMode = pToken->HasParam(0) ? pToken->ParamValue(0) : kTblDeleteAll;
    WORD wDelimiter = kGroupTab;
    if (pToken->m_cParams >= 2 && pToken->ParamIsString(1)) {
        const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(1));
        if (pwz != nullptr && pwz[0] != 0)
            wDelimiter = TblMapDelimiter(pwz[0]);
    }
    if (g_eng.doc.wSelection != 0)
        CmdEndCommand(pToken);
    if (!TblInTable())
        return 0;
    if (EngIsDocFlagClear())
        lMode = kTblDeleteContents;
    if (lMode < kTblDeleteAll || lMode > kTblDeleteToMergeNamed)
        return 0;
    if (lMode == kTblDeleteContents) {
        // From the first cell, the whole table selected, its cells' contents deleted.
        constexpr LONG kSelectTable = 5;
        (void)TblGotoCell(0, 0);
        (void)TokSendIntegers(kCmdTableSelectOn, {kSelectTable});
        CQMToken del(kCmdTableDeleteBlock);
        TableDeleteBlock(&del);
        CmdEndCommand(pToken);
        (void)TblGotoCell(0, 0);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return 0;
    }
    if (!TsGotoDefinitionLaidOut())
        return 0;
    if (lMode == kTblDeleteAll) {
        // Code by code up to and with the table end; bracket pairs are passed whole, and the codes
        // that must survive outside a table stay.
        constexpr BYTE kTableEnd = 0x40;
        for (;;) {
            const WORD w = EngCodePeek();
            if (w == 0 && EngTextCursorAtEnd())
                break;
            const bool fEnd = (TsBreakFlags(w) & kTableEnd) != 0;
            if (TsSurvivesTable(w) || EngDeleteCodeChecked() == 0) {
                if (EngTextSkipCode() == 0)
                    break;
            }
            if (fEnd)
                break;
        }
    } else {
        // The conversion walks to the former table's end; its text is laid out from its start.
        const DWORD dwStart = EngTextCursorOffset();
        (void)EngDeleteForwardNested();
        TsConvertTable(lMode, wDelimiter);
        EngTextMoveRawTo(dwStart);
    }
    // The table is gone: the formatter picks the text up again from its former start.
    TblLeaveTable();
    FmtTableStateReset();
    g_fmt.iCellRow = g_fmt.iCellColumn = -1;
    g_fmt.cTableColumns = 0;
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // The text after the table moves up to where the table stood.
    TblLayOutTextAfter();
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
