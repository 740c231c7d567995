// breakdata.cpp: building, storing and walking the break data of a break code.
#include "format/breaks/breakdata.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/pagetrans.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcap.h"
#include "format/handlers/subcodes.h"
#include "format/lineendseams.h"
#include "format/state/cursor.h"
#include "format/state/restore.h"
#include "format/stepseams.h"
#include "engine/textdelete.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

// Sub-code types written at a line end.
enum : BYTE {
    kSubMarked = 0x00,
    kSubVPos = 0x01,
    kSubIndent = 0x02,
    kSubRowSpace = 0x0A,
    kSubRowNumber = 0x0D,
    kSubRowTotal = 0x21,
    kSubLastColumn = 0x0F,
    kSubPageNumber = 0x11,
    kSubPendingPage = 0x12,
    kSubSuppress = 0x13,
    kSubParaLimits = 0x16,
    kSubBlockCrossed = 0x1E,
    kSubSkewRow = 0x1F,
};
// Break flags the writers test.
enum : BYTE {
    kFlagsColumnOrPage = 0x0F,
    kFlagsPageEnd = 0x0C,
    kFlagsAnyLineEnd = 0x1F,
};
// Bits of the state the sub-codes copy.
inline constexpr BYTE kBlockNotCrossed = 0x02;     // FMTSETTINGS::bProtect
inline constexpr BYTE kPageNumKept = 0x01;         // FMTPAGESTATE::pageNumberByte
inline constexpr BYTE kPageSuppressed = 0x01;      // FMTPAGESTATE::pageSuppress
// The default spacing of a table row above and below its lines.
inline constexpr WORD kRowSpaceAboveDefault = 100;
inline constexpr WORD kRowSpaceBelowDefault = 48;

void PutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// Appends a sub-code whose payload is a run of 16-bit words.
bool AppendWords(std::vector<BYTE>& data, BYTE bType, std::initializer_list<WORD> words)
{
    std::vector<BYTE> payload;
    for (WORD w : words)
        PutWord(payload, w);
    return FmtSubcodeAppend(data, bType, payload.data(), UINT(payload.size()));
}

// The sub-code 0x02 forward routine: the line record's end of the temporary indent.
void SubEndIndent(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtEndIndentAtBreak(pPayload, bKind, bFlags, wMode);
}

// The terminator's forward routine begins the next line, as after a break without data.
void SubBeginLine(BYTE* /*pPayload*/, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtBeginLine(0, bKind, bFlags, wMode);
}

template <BYTE kType>
void SubTable(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtTableSubcodeForward(kType, pPayload, bKind, bFlags, wMode);
}

// The protected block crossed a column or page end.
void FmtSubBlockCrossed(BYTE* /*pPayload*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    g_fmt.settings.bProtect &= BYTE(~kBlockNotCrossed);
}

// ---- Backward routines: each copies its payload back into the state its writer saved ----------

// The terminator, met first: the previous line becomes current. The backward walk hands the
// routines the break's code word as their mode.
void BackLine(BYTE* /*pPayload*/, BYTE bKind, BYTE bFlags, WORD wCode)
{
    FmtLineStepBack(wCode, bKind, bFlags);
}

void BackVPos(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtRestoreVPos(p, bKind, bFlags, wMode);
}

// The temporary indent in force before the line end: its four limits; it is an indent from both
// sides when the right limit is in from the paragraph's.
void BackIndent(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    FMTSTATE& f = g_fmt;
    f.wLimitLeft = WdsGetU16(p);
    f.wLimitRight = WdsGetU16(p + 2);
    f.limitLeft2 = WdsGetU16(p + 4);
    f.limitRight2 = WdsGetU16(p + 6);
    f.indentKind = f.wLimitRight != f.wParaRight ? 2 : 1;
    FmtUpdateLineLimits();
}

void FmtSubBackPageNumber(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    g_fmtPg.pageNumberValue = WdsGetU16(p);
}

void BackPendingPage(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    g_fmt.bPendingPage = p[0];
}

void FmtSubBackSuppress(BYTE* /*p*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    g_fmtPg.pageSuppress |= kPageSuppressed;
}

void BackParaLimits(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    FMTSTATE& f = g_fmt;
    f.wParaLeft = WdsGetU16(p);
    f.wParaRight = WdsGetU16(p + 2);
    f.wLimitLeft = WdsGetU16(p + 4);
    f.wLimitRight = WdsGetU16(p + 6);
}

void FmtSubBackBlockCrossed(BYTE* /*p*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    g_fmt.settings.bProtect |= kBlockNotCrossed;
}

// A row end met with no cell open: the vertical positions, and no cell open again.
void BackSkewRow(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    FMTSTATE& f = g_fmt;
    f.vPos = WdsGetU16(p);
    f.vPos2 = WdsGetU16(p + 2);
    f.iCellColumn = -1;
    FmtUpdateAbsTop();
}

void FmtSubBackLineLimits(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    FMTSTATE& f = g_fmt;
    f.wLimitRight = WdsGetU16(p);
    f.lineReserve = WdsGetU16(p + 2);
    f.lineLimit = WdsGetU16(p + 4);
    f.lineRec.skewShift = SHORT(WdsGetU16(p + 6));
    f.lineRec.skewShift2 = SHORT(WdsGetU16(p + 8));
}

// A row end's spacing, when the break ended the row (written only when not the default, which
// FmtRowSpaceBackDefault put in force before the sub-codes run).
void FmtSubBackRowSpace(BYTE* p, BYTE /*bKind*/, BYTE bFlags, WORD /*wMode*/)
{
    if ((bFlags & kFmtBreakRow) == 0)
        return;
    g_fmt.rowSpaceAbove = WdsGetU16(p);
    g_fmt.rowSpaceBelow = WdsGetU16(p + 2);
}

void FmtSubBackRowNumber(BYTE* p, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    // Written at a table's end only: stepping back into the table takes its last row and count.
    g_fmt.iCellRow = SHORT(WdsGetU16(p));
    if (g_fmt.iCellRow >= 0)
        g_fmt.cTableRows = g_fmt.iCellRow + 1;
}

template <BYTE kType>
void BackTable(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtTableSubcodeBack(kType, pPayload, bKind, bFlags, wMode);
}

// The size of the sub-code of break data brk that ends at offset end (its closing type byte at
// end - 1); 0 when it does not fit in [0, end) or its opening type byte differs.
UINT SubcodeSizeEndingAt(const BYTE* brk, UINT end)
{
    const BYTE bType = brk[end - 1];
    UINT cb = FmtSubcodeSize(bType);
    if (cb == kFmtSubSizeStored) {
        if (end < 3)
            return 0;
        cb = WdsGetU16(brk + end - 3);
        if (cb < 6)
            return 0;
    }
    if (cb == 0 || cb > end || brk[end - cb] != bType)
        return 0;
    return cb;
}

// The group after the cursor, loaded whole: its bytes and parse; false for any other code or a
// damaged group.
bool GroupAtCursor(BYTE** ppCode, VARCODEVIEW* pView)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0 || bCode != kEngBreakGroup)
        return false;
    *ppCode = EngCurText().pGapEnd;
    return EngVarCodeParse(*ppCode, cb, pView) != FALSE;
}

// The counted break data of a parsed group: false when the data has no length word or the length
// runs past the data.
bool BreakDataOf(const VARCODEVIEW& v, BYTE** ppBreak, UINT* pn)
{
    if (v.cbData < 2)
        return false;
    const UINT n = WdsGetU16(v.pData);
    if (2 + n > v.cbData)
        return false;
    *ppBreak = const_cast<BYTE*>(v.pData) + 2;
    *pn = n;
    return true;
}

// Replaces the cbOld bytes of the code after the cursor by the new code; the cursor stays before
// it. A code of the same size is overwritten in place.
void ReplaceCodeAfterCursor(DWORD cbOld, const std::vector<BYTE>& code)
{
    if (code.size() == cbOld) {
        std::memcpy(EngCurText().pGapEnd, code.data(), code.size());
        return;
    }
    // The code is rewritten in place: a marker in front of it stays in front of it. Deleted and
    // inserted again, the code would carry a marker that text inserted at lands before (an
    // insertion's place to pass up to, a place to return to) past the new code.
    const DWORD dwAt = EngTextCursorDistance();
    std::vector<BYTE> held;
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        const ENGMARK* pMark = EngMarkSlot(h);
        if (pMark != nullptr && pMark->wTextId == g_eng.doc.wTextId && pMark->dwDist == dwAt)
            held.push_back(h);
    }
    EngDeleteBytes(cbOld);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    const DWORD dwNow = EngTextCursorDistance();
    for (BYTE h : held)
        EngMarkSlot(h)->dwDist = dwNow;
}

}  // namespace

const UBVFPENTRY<FMTSUBCODEFN> kFmtSubcodeForward[] = {
    {kSubIndent, SubEndIndent},
    {kSubBlockCrossed, FmtSubBlockCrossed},
    {kSubSkewRow, FmtSkewRowOffset},
    {kFmtSubEnd, SubBeginLine},
    {0x80, SubTable<0x80>},
    {0x81, SubTable<0x81>},
    {0x82, SubTable<0x82>},
    {0x83, SubTable<0x83>},
    {0x84, SubTable<0x84>},
    {0x85, SubTable<0x85>},
    {0x86, SubTable<0x86>},
    {0x87, SubTable<0x87>},
    {0x88, SubTable<0x88>},
    {0x89, SubTable<0x89>},
    {0x8B, SubTable<0x8B>},
    {0x8C, SubTable<0x8C>},
    {kByteTableEnd, nullptr},
};

const UBVFPENTRY<FMTSUBCODEFN> kFmtSubcodeBackward[] = {
    {kSubVPos, BackVPos},
    {kSubIndent, BackIndent},
    {0x03, BackTable<0x03>},
    {0x05, BackTable<0x05>},
    {0x06, BackTable<0x06>},
    {0x07, BackTable<0x07>},
    {0x08, BackTable<0x08>},
    {0x09, BackTable<0x09>},
    {kSubRowSpace, FmtSubBackRowSpace},
    {0x0B, BackTable<0x0B>},
    {kSubRowNumber, FmtSubBackRowNumber},
    {0x0E, BackTable<0x0E>},
    {kSubPageNumber, FmtSubBackPageNumber},
    {kSubPendingPage, BackPendingPage},
    {kSubSuppress, FmtSubBackSuppress},
    {0x14, BackTable<0x14>},
    {0x15, BackTable<0x15>},
    {kSubParaLimits, BackParaLimits},
    {0x1C, BackTable<0x1C>},
    {0x1D, BackTable<0x1D>},
    {kSubBlockCrossed, FmtSubBackBlockCrossed},
    {kSubSkewRow, BackSkewRow},
    {kFmtSubEnd, BackLine},
    {kFmtSubSkewState, FmtSubBackLineLimits},
    {kByteTableEnd, nullptr},
};

UINT FmtBreakDataMax()
{
    // The group's fixed part: header up to the data, the length word, the trailer.
    return kVarCodeMaxSize - EngVarDataOffset(0, 0) - 2 - kVarTrailerSize;
}

bool FmtSubcodeAppend(std::vector<BYTE>& data, BYTE bType, const BYTE* pPayload, UINT cbPayload)
{
    const UINT cbSize = FmtSubcodeSize(bType);
    const bool fStored = cbSize == kFmtSubSizeStored;
    const size_t cb = fStored ? size_t{cbPayload} + 6 : size_t{cbPayload} + 2;
    if (cbSize == 0 || (!fStored && cb != cbSize && !(cbSize == 1 && cbPayload == 0)))
        return false;
    // The terminator is always still to come (or is this sub-code).
    const size_t cbAfter = data.size() + (cbSize == 1 ? 1 : cb) + (bType == kFmtSubEnd ? 0 : 1);
    if (cb > 0xFFFF || cbAfter > FmtBreakDataMax())
        return false;
    data.push_back(bType);
    if (cbSize == 1)
        return true;
    if (fStored)
        PutWord(data, WORD(cb));
    data.insert(data.end(), pPayload, pPayload + cbPayload);
    if (fStored)
        PutWord(data, WORD(cb));
    data.push_back(bType);
    return true;
}

bool FmtSubcodeAppendBlock(std::vector<BYTE>& data, const BYTE* pBlock, UINT cbBlock)
{
    if (cbBlock > 0xFFFF)
        return false;
    std::vector<BYTE> payload;
    payload.reserve(size_t{cbBlock} + 2);
    PutWord(payload, WORD(cbBlock));
    payload.insert(payload.end(), pBlock, pBlock + cbBlock);
    return FmtSubcodeAppend(data, kFmtSubColumnBlock, payload.data(), UINT(payload.size()));
}

std::vector<BYTE> FmtBuildBreakData(BYTE bKind, BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    std::vector<BYTE> data;
    if ((bKind & kFmtKindInserted) != 0 && bFlags != 0 && (f.bLineState & kFmtLineSoftStart) != 0)
        FmtSubcodeAppend(data, kSubMarked, nullptr, 0);
    if (bFlags != 0)
        AppendWords(data, kSubVPos, {f.vPos, f.vPos2, f.vCount});
    if (f.indentKind != 0 && ((bKind & kEngBreakKindHard) != 0 || (bFlags & 0x01) != 0))
        AppendWords(data, kSubIndent, {f.wLimitLeft, f.wLimitRight, f.limitLeft2, f.limitRight2});
    if ((bFlags & kFmtBreakCell) != 0)
        FmtCellEndBookkeeping(bKind, bFlags);
    if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow && (bFlags & kFlagsPageEnd) != 0)
        FmtRowEndsPagePart();
    if ((bFlags & kFlagsColumnOrPage) != 0)
        FmtCloseColumn(bKind, bFlags);
    if ((bFlags & kFlagsPageEnd) != 0)
        FmtClosePage(bKind, bFlags);
    // The cell, row and table state a cell, row or table end leaves behind, in the order the
    // stream is read back.
    FmtAppendTableSubcodes(data, bFlags, FMTTBLSUBS::Cell);
    if ((bFlags & kFmtBreakRow) != 0 &&
        (f.rowSpaceAbove != kRowSpaceAboveDefault || f.rowSpaceBelow != kRowSpaceBelowDefault))
        AppendWords(data, kSubRowSpace, {f.rowSpaceAbove, f.rowSpaceBelow});
    FmtAppendTableSubcodes(data, bFlags, FMTTBLSUBS::RowState);
    if ((bFlags & kFmtBreakTableEnd) != 0) {
        AppendWords(data, kSubRowNumber, {WORD(SHORT(f.iCellRow))});
        if (const DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr && pTable->rowNumber != 0)
            AppendWords(data, kSubRowTotal, {pTable->rowNumber});
    }
    FmtAppendTableSubcodes(data, bFlags, FMTTBLSUBS::NumberFormat);
    if ((bFlags & kFlagsColumnOrPage) != 0 && f.iColumn != 0 && f.iColumn >= f.cColumns)
        FmtSubcodeAppend(data, kSubLastColumn, nullptr, 0);
    if ((bFlags & kFlagsPageEnd) != 0) {
        if ((g_fmtPg.pageNumberByte & kPageNumKept) != 0)
            AppendWords(data, kSubPageNumber, {g_fmtPg.pageNumberValue});
        BYTE abPending[4];
        if (EngSubCodeSpacing(abPending) != 0)
            FmtSubcodeAppend(data, kSubPendingPage, abPending + 1, 2);
        if ((g_fmtPg.pageSuppress & kPageSuppressed) != 0)
            FmtSubcodeAppend(data, kSubSuppress, nullptr, 0);
    }
    FmtAppendTableSubcodes(data, bFlags, FMTTBLSUBS::Borders);
    if ((bFlags & kFlagsAnyLineEnd) != 0 && (f.wParaLeft != f.wColLeft || f.wParaRight != f.wColRight))
        AppendWords(data, kSubParaLimits, {f.wParaLeft, f.wParaRight, f.wLimitLeft, f.wLimitRight});
    FmtAppendTableSubcodes(data, bFlags, FMTTBLSUBS::Spans);
    if ((bFlags & kFlagsColumnOrPage) != 0 && (f.settings.bProtect & kBlockNotCrossed) != 0)
        FmtSubcodeAppend(data, kSubBlockCrossed, nullptr, 0);
    // A row end met with no cell open: the row's last cell is taken as open from here on.
    if ((bFlags & kFmtBreakRow) != 0 && f.iCellColumn < 0) {
        AppendWords(data, kSubSkewRow, {f.vPos, f.vPos2});
        f.iCellColumn = std::max(f.cTableColumns, 1) - 1;
    }
    FmtStoreSkewState(data);
    FmtSubcodeAppend(data, kFmtSubEnd, nullptr, 0);
    return data;
}

int FmtStoreBreakData(UINT iIndex, const BYTE* pData, UINT n)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (iIndex >= kEngBreakCount || n == 0 || EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0)
        return 1;
    const bool fOnlyEnd = n == 1;
    if (bCode != kEngBreakGroup) {
        if (EngBreakIndex(bCode) == kEngNoBreak)
            return 1;
        if (fOnlyEnd) {
            *EngCurText().pGapEnd = FmtBreakSingleByte(iIndex);
            return 0;
        }
        const std::vector<BYTE> group = FmtBreakGroupMake(iIndex, pData, n);
        if (group.empty())
            return 1;
        ReplaceCodeAfterCursor(1, group);
        return 0;
    }

    BYTE* pCode = nullptr;
    VARCODEVIEW v{};
    if (!GroupAtCursor(&pCode, &v) || v.bSubgroup >= kEngBreakCount)
        return 1;
    // The old break data; a length that runs past the data counts the whole data as break data.
    BYTE* pOld = nullptr;
    UINT nOld = 0;
    if (!BreakDataOf(v, &pOld, &nOld)) {
        pOld = const_cast<BYTE*>(v.pData) + std::min<UINT>(v.cbData, 2);
        nOld = v.cbData > 2 ? v.cbData - 2 : 0;
    }
    // A group that holds no more than its break data (the shortest group is 12 bytes around it)
    // goes back to the single byte when nothing but the terminator is left to store.
    const bool fKeep = v.cbTotal > nOld + 12;
    if (fOnlyEnd && !fKeep) {
        ReplaceCodeAfterCursor(cb, {FmtBreakSingleByte(iIndex)});
        return 0;
    }
    // Splice the new break data in place of the old, keeping the ids, what follows the break data
    // and the extra area; the size words follow.
    const size_t offBreak = size_t(pOld - pCode);
    const size_t offLen = offBreak - 2;
    const size_t cbNew = size_t{cb} - nOld + n;
    if (cbNew > kVarCodeMaxSize || v.cbData - nOld + n > 0xFFFF || offBreak < 2)
        return 1;
    std::vector<BYTE> code;
    code.reserve(cbNew);
    code.insert(code.end(), pCode, pCode + offBreak);
    code.insert(code.end(), pData, pData + n);
    code.insert(code.end(), pCode + offBreak + nOld, pCode + cb);
    code[1] = BYTE(iIndex);
    WdsPutU16(code.data() + kVarOffSize, WORD(cbNew));
    WdsPutU16(code.data() + cbNew - kVarTrailerSize, WORD(cbNew));
    WdsPutU16(code.data() + offLen - 2, WORD(v.cbData - nOld + n));
    WdsPutU16(code.data() + offLen, WORD(n));
    ReplaceCodeAfterCursor(cb, code);
    return 0;
}

void FmtStoreBreakCode(BYTE bKind, BYTE bFlags, UINT iIndex)
{
    FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeDropCap) != 0 &&
        !((f.bLineState & kFmtLineSoftStart) != 0 && (bKind & 0x02) != 0))
        (void)FmtDropCapStep(true);
    FmtCloseLine(bKind, 0);
    FmtPageNumberStep(bKind);
    // A bordered paragraph's line makes room in its own band for the border's sides above and
    // below it (the vertical position already moved past them).
    if ((f.paraBorderState & kFmtBorderPara) != 0)
        FmtBorderInsets();
    const std::vector<BYTE> data = FmtBuildBreakData(bKind, bFlags);
    FmtStoreBreakData(iIndex, data.data(), UINT(data.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

namespace {

// The data of the break group after the cursor, found again before each step (a routine may
// move text): its break data (*ppBreak, *pn) and the whole data's size; false when there is none.
bool BreakAtCursor(BYTE** ppBreak, UINT* pn, UINT* pcbData)
{
    BYTE* pCode = nullptr;
    VARCODEVIEW v{};
    if (!GroupAtCursor(&pCode, &v) || !BreakDataOf(v, ppBreak, pn))
        return false;
    *pcbData = v.cbData;
    return true;
}

// The size of the sub-code at pos of the n bytes at p, and in *pOffPayload where its payload
// starts; 0 when it runs past them, its size word is too small or its closing type byte differs.
UINT SubcodeAt(const BYTE* p, UINT pos, UINT n, UINT* pOffPayload)
{
    const BYTE bType = p[pos];
    UINT cb = FmtSubcodeSize(bType);
    *pOffPayload = 1;
    if (cb == kFmtSubSizeStored) {
        if (pos + 3 > n)
            return 0;
        cb = WdsGetU16(p + pos + 1);
        *pOffPayload = 3;
        if (cb < 6)
            return 0;
    }
    if (cb == 0 || pos + cb > n || p[pos + cb - 1] != bType)
        return 0;
    return cb;
}

// The cell items of a table engine's cell or row start (0x80 to 0x8C, the interpreter's
// sub-codes, in their form) stand behind the break data, up to the end of the data: the new
// cell's own settings over the defaults its start gave it. An item of another type is passed
// over; a damaged one ends the items. A justification they give the cell becomes its lines'; the
// cell's end saves it (sub-code 0x03) whenever it is not the table's, for the step back.
// Walks the items of the break after the cursor through the interpreter's sub-code routines; with
// fRowOnly only the row's own (its state and spacing, 0x80, 0x82, 0x83).
void WalkCellItems(BYTE bKind, BYTE bFlags, WORD wMode, bool fRowOnly)
{
    constexpr BYTE kFirstItem = 0x80;
    constexpr BYTE kLastItem = 0x8C;
    constexpr BYTE kNoItem = 0x8A;
    constexpr BYTE kRowState = 0x80;
    constexpr BYTE kRowSpaceBelow = 0x83;
    UINT pos = 0;
    while (true) {
        BYTE* pBreak = nullptr;
        UINT n = 0, cbData = 0;
        if (!BreakAtCursor(&pBreak, &n, &cbData))
            return;
        BYTE* pItems = pBreak + n;
        const UINT cbItems = cbData - 2 - n;
        UINT offPayload = 0;
        const UINT cb = pos < cbItems ? SubcodeAt(pItems, pos, cbItems, &offPayload) : 0;
        if (cb == 0)
            return;
        const BYTE bType = pItems[pos];
        const bool fRowItem = bType == kRowState || (bType > kRowState + 1 && bType <= kRowSpaceBelow);
        if (bType >= kFirstItem && bType <= kLastItem && bType != kNoItem && (fRowItem || !fRowOnly))
            FmtTableSubcodeForward(bType, pItems + pos + offPayload, bKind, bFlags, wMode);
        pos += cb;
    }
}

void ApplyCellItems(BYTE bKind, BYTE bFlags, WORD wMode)
{
    if ((bFlags & kFmtBreakCell) == 0 || (bFlags & kFmtBreakTableEnd) != 0 || g_fmt.iCellColumn < 0)
        return;
    // The cell's line and fill style ids stand in the code's id list.
    FmtCellIdsFromCode();
    WalkCellItems(bKind, bFlags, wMode, false);
}

}  // namespace

int FmtWalkBreakDataForward(BYTE bKind, BYTE bFlags, WORD wMode)
{
    UINT pos = 0;
    while (true) {
        BYTE* pBreak = nullptr;
        UINT n = 0, cbData = 0;
        if (!BreakAtCursor(&pBreak, &n, &cbData) || pos >= n)
            break;
        UINT offPayload = 0;
        const UINT cb = SubcodeAt(pBreak, pos, n, &offPayload);
        if (cb == 0)
            break;
        const BYTE bType = pBreak[pos];
        if (FMTSUBCODEFN pfn = ub_vfp_table(kFmtSubcodeForward, bType))
            pfn(pBreak + pos + offPayload, bKind, bFlags, wMode);
        if (bType == kFmtSubEnd) {
            ApplyCellItems(bKind, bFlags, wMode);
            return 0;
        }
        pos += cb;
    }
    // Damaged break data (or none, as in a cell start the table engine wrote whole): the line
    // begins as after a break without data, and the new cell takes its items.
    FmtBeginLine(0, bKind, bFlags, wMode);
    ApplyCellItems(bKind, bFlags, wMode);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 1;
}

void FmtRetakeRowItems()
{
    const UINT k = EngBreakIndex(EngCodePeekBack());
    if (k == kEngNoBreak || g_fmt.iCellRow < 0)
        return;
    const BYTE bFlags = EngBreakFlags(k);
    if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) != kFmtBreakRow)
        return;
    const int cbBack = EngTextStepBackRaw();
    if (cbBack == 0)
        return;
    FMTSTATE& f = g_fmt;
    const WORD wSpaceBefore = f.rowSpaceAbove;
    FmtResetRowState();
    WalkCellItems(EngBreakKind(k), bFlags, 1, true);
    // The row's first line starts after the code, which changed its size, and below the row's
    // new spacing, as the line end would have begun it.
    FmtSetNextLineStart(f.lineRec);
    if (FmtLineSpacedBelowTop(f.lineRec)) {
        f.vPos = WORD(f.vPos + f.rowSpaceAbove - wSpaceBefore);
        f.vPos2 = WORD(f.vPos2 + f.rowSpaceAbove - wSpaceBefore);
        FmtUpdateAbsTop();
    }
    EngTextMoveForward(DWORD(cbBack));
}

void FmtRowSpaceBackDefault(BYTE bFlags)
{
    if ((bFlags & kFmtBreakRow) == 0)
        return;
    // The row's state too (flags, height word and kind): the row end records it (sub-code 0x0B)
    // only when the row has one, so a row without items must not keep the later row's fixed
    // height or flags.
    FmtResetRowState();
}

int FmtWalkBreakDataBackward(const VARCODEVIEW& v, BYTE bKind, BYTE bFlags, WORD wCode)
{
    if (v.cbData < 2)
        return 1;
    const UINT n = WdsGetU16(v.pData);
    if (n == 0 || 2 + n > v.cbData)
        return 1;
    BYTE* const pBreak = const_cast<BYTE*>(v.pData) + 2;
    // The sizes are checked first, so that damaged data runs no routine: every sub-code must fit
    // and the last must be the terminator.
    if (pBreak[n - 1] != kFmtSubEnd)
        return 1;
    for (UINT end = n; end > 0;) {
        const UINT cb = SubcodeSizeEndingAt(pBreak, end);
        if (cb == 0)
            return 1;
        end -= cb;
    }
    for (UINT end = n; end > 0;) {
        const UINT cb = SubcodeSizeEndingAt(pBreak, end);
        end -= cb;
        const BYTE bType = pBreak[end];
        const UINT offPayload = FmtSubcodeSize(bType) == kFmtSubSizeStored ? 3 : 1;
        if (FMTSUBCODEFN pfn = ub_vfp_table(kFmtSubcodeBackward, bType))
            pfn(pBreak + end + offPayload, bKind, bFlags, wCode);
    }
    return 0;
}
