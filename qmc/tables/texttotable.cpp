// texttotable.cpp: converting text to a table (see texttotable.h).
#include "tables/texttotable.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/hold.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/columns.h"
#include "format/breaks/pagestate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/columndef.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/breaks/tblstate.h"
#include "format/state/refresh.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "merge/tblmergeseams.h"
#include "tables/calc/cellstream.h"
#include "tables/calc/compile.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tools/proofhold.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Codes the scans step over and never split at.
constexpr WORD kTtNeverSplit[] = {0x02D2, 0x17D4, 0x20D4, 0x22D4, 0x2AD4, 0x3AD4, 0x3BD4, 0x44D4};
constexpr WORD kTtMergeFieldEnd = 0x0ADE;
constexpr WORD kTtMergeRecordEnd = 0x0DDE;
constexpr WORD kTtMergeQuoteOpen = 0x4EDE;
constexpr WORD kTtMergeQuoteClose = 0x4FDE;
constexpr BYTE kTtRegion = 0xF1;                 // deletion bracket (text kept for undo)
constexpr BYTE kTtTableFlags = 0x70;             // break flags of the cell, row and table end
constexpr BYTE kTtPageKinds = 0x0F;              // break flags of the page and column kinds
constexpr BYTE kTtColumnFlag = 0x02;             // break flag of a column end
constexpr BYTE kTtRowFlags = 0x30;
constexpr BYTE kTtLongRowSub = 0x0B;
constexpr BYTE kTtSpanItem = 0x85;
constexpr UINT kTtFirstRowIndex = 10, kTtLastRowIndex = 16;   // break indexes of the row starts
constexpr BYTE kTtFirstBreakByte = 0xD0;                       // a one-byte break's index: 0xD0 - byte
constexpr LONG kTtMergeFileTypeTable = 2;

enum class TTKIND { Other, Delimiter, RowEnd, Open };

struct TTOPTS {
    LONG lType;
    WORD wDelimiter;       // a code word, or kGroupTab for any tab
    bool fNoDelimiter = false;   // one cell per line: only line ends divide the text
    UINT cParallel = 0;          // parallel columns: the count of text columns a row holds
    WCHAR16 wQuote = 0;    // merge data: the quote character and field delimiter inside 0x4EDE
    WCHAR16 wNames = 0;
};

// The quoting state of a merge walk: inside the quoting pair, and inside quote characters there.
struct TTQUOTE {
    bool fPair = false;
    bool fChars = false;
};

WORD TtCodeAt()
{
    return EngCodePeek();
}

// What the code after the cursor is to the conversion; iField is the field of the row it stands
// in (parallel columns: the hard column break after a row's last column ends the row, the others
// end a cell; a line end is text of the cell).
TTKIND TtClassify(const TTOPTS& o, WORD w, TTQUOTE* pq, UINT iField)
{
    if (std::find(std::begin(kTtNeverSplit), std::end(kTtNeverSplit), w) != std::end(kTtNeverSplit))
        return TTKIND::Other;
    if (o.lType == kTblFromParallel) {
        const UINT i = EngBreakIndex(w);
        if (i == kEngNoBreak || EngIsNotHardBreak(w) != 0 || (EngBreakFlags(i) & kTtColumnFlag) == 0 ||
            (EngBreakFlags(i) & kTtTableFlags) != 0)
            return TTKIND::Other;
        return iField + 1 < o.cParallel ? TTKIND::Delimiter : TTKIND::RowEnd;
    }
    if (o.lType == kTblFromMerge) {
        // The quoting pair holds the field names' record: it opens the record and its end ends it.
        if (w == kTtMergeQuoteOpen || w == kTtMergeQuoteClose) {
            pq->fPair = w == kTtMergeQuoteOpen;
            pq->fChars = false;
            return pq->fPair ? TTKIND::Open : TTKIND::RowEnd;
        }
        if (pq->fPair && o.wQuote != 0 && w == o.wQuote)
            pq->fChars = !pq->fChars;
        if (w == kTtMergeFieldEnd || (pq->fPair && !pq->fChars && o.wNames != 0 && w == o.wNames))
            return TTKIND::Delimiter;
        return w == kTtMergeRecordEnd ? TTKIND::RowEnd : TTKIND::Other;
    }
    if (!o.fNoDelimiter && (o.wDelimiter == kGroupTab ? BYTE(w) == kGroupTab : w == o.wDelimiter))
        return TTKIND::Delimiter;
    const UINT iBreak = EngBreakIndex(w);
    if (iBreak != kEngNoBreak && EngIsNotHardBreak(w) == 0 && (EngBreakFlags(iBreak) & kTtTableFlags) == 0)
        return TTKIND::RowEnd;
    return TTKIND::Other;
}

// Steps over the code after the cursor raw; a deletion bracket's hidden text is passed whole. 0 at
// the end of the text.
DWORD TtSkip()
{
    if (EngTextEnsure(5) == 0 && g_eng.pText->pGapEnd[0] == kTtRegion && g_eng.pText->pGapEnd[1] == 0) {
        const WORD wStep = WORD(g_eng.pText->pGapEnd[2] | (g_eng.pText->pGapEnd[3] << 8));
        DWORD cb = EngTextSkipCode();
        while (cb != 0 && !EngTextCursorAtEnd()) {
            const bool fClose = EngTextEnsure(5) == 0 && g_eng.pText->pGapEnd[0] == kTtRegion &&
                                g_eng.pText->pGapEnd[1] == 1 &&
                                WORD(g_eng.pText->pGapEnd[2] | (g_eng.pText->pGapEnd[3] << 8)) == wStep;
            const DWORD n = EngTextSkipCode();
            cb += n;
            if (fClose || n == 0)
                break;
        }
        return cb;
    }
    return EngTextSkipCode();
}

// The rows of the range from the cursor to the offset the end distance gives: the cells of each
// row (delimiters + 1; for merge data the field ends, at least 1). A last row holding nothing is
// left out (its row end then ends the table); for merge data so is text after the last record end.
// The cursor returns where it was.
std::vector<UINT> TtCountRows(const TTOPTS& o, DWORD dwEndDist)
{
    const DWORD dwHere = EngTextCursorOffset();
    std::vector<UINT> rows;
    UINT cDelimiters = 0;
    bool fContent = false;
    TTQUOTE q;
    while (EngTextCursorOffset() + dwEndDist < EngTextLength()) {
        const TTKIND k = TtClassify(o, TtCodeAt(), &q, cDelimiters);
        if (k == TTKIND::Delimiter) {
            ++cDelimiters;
            fContent = true;
        } else if (k == TTKIND::RowEnd) {
            rows.push_back(o.lType == kTblFromMerge ? std::max<UINT>(cDelimiters, 1) : cDelimiters + 1);
            cDelimiters = 0;
            fContent = false;
        } else {
            fContent = true;
        }
        if (TtSkip() == 0)
            break;
    }
    if (fContent && o.lType != kTblFromMerge)
        rows.push_back(cDelimiters + 1);
    EngTextMoveRawTo(dwHere);
    return rows;
}

// Inserts a code after the cursor and steps over it.
void TtPutBreak(BYTE b)
{
    (void)EngInsertRawBytes(&b, 1);
    (void)EngTextSkipCode();
}

// The row start of the page-break kind of a line end (its page and column flags), 0xC5 when no
// row start has them.
BYTE TtRowStartFor(WORD wLineEnd)
{
    const UINT iEnd = EngBreakIndex(wLineEnd);
    const BYTE bKinds = iEnd != kEngNoBreak ? BYTE(EngBreakFlags(iEnd) & kTtPageKinds) : 0;
    for (UINT i = kTtFirstRowIndex; i <= kTtLastRowIndex; ++i) {
        if (EngBreakFlags(i) == (kTtRowFlags | bKinds))
            return BYTE(kTtFirstBreakByte - i);
    }
    return kTblRowStart;
}

// A row start (bRow) or cell start, joined over bSpan columns when bSpan is above 1; the cursor
// ends after it.
void TtPutCellBreak(bool fRow, BYTE bRow, BYTE bSpan)
{
    if (bSpan <= 1) {
        TtPutBreak(fRow ? bRow : kTblCellStart);
        return;
    }
    if (!fRow) {
        TBLCELL cell{};
        TblInsertCellCode(cell, bSpan, 1, 0);
    } else {
        // The long row start of the same kind carries the span item.
        const BYTE data[] = {0, 0, kTtSpanItem, bSpan, 1, kTtSpanItem};
        const UINT iBreak = EngBreakIndex(bRow);
        (void)EngPutVarCode(EngMakeCodeWord(kEngBreakGroup, iBreak != kEngNoBreak ? BYTE(iBreak) : kTtLongRowSub), 0,
                            data, UINT(sizeof data));
    }
    (void)EngTextSkipCode();
}

// The span a row's cell iCell gets: the missing columns go to its last cell.
BYTE TtSpan(UINT cCells, UINT cColumns, UINT iCell)
{
    const UINT cUsed = std::min(cCells, cColumns);
    return iCell + 1 == cUsed && cUsed < cColumns ? BYTE(cColumns - cUsed + 1) : BYTE(1);
}

// The conversion walk from the cursor (just after the first row start) to the end distance.
void TtConvert(const TTOPTS& o, const std::vector<UINT>& rows, UINT cColumns, DWORD dwEndDist)
{
    size_t iRow = 0;
    UINT iField = 0;
    TTQUOTE q;
    while (EngTextCursorOffset() + dwEndDist < EngTextLength()) {
        const WORD w = TtCodeAt();
        const TTKIND k = TtClassify(o, w, &q, iField);
        if (k == TTKIND::Open) {
            (void)EngDeleteCodeSilent();
            continue;
        }
        if (k == TTKIND::Delimiter) {
            (void)EngDeleteCodeSilent();
            ++iField;
            if (iField < std::min(rows[iRow], cColumns))
                TtPutCellBreak(false, 0, TtSpan(rows[iRow], cColumns, iField));
            continue;
        }
        if (k == TTKIND::RowEnd) {
            (void)EngDeleteCodeSilent();
            if (iRow + 1 >= rows.size()) {
                TtPutBreak(kTblTableEnd);
                return;
            }
            ++iRow;
            iField = 0;
            // A column break ends a row of parallel columns: the row start has no page kind.
            TtPutCellBreak(true, o.lType == kTblFromParallel ? kTblRowStart : TtRowStartFor(w), TtSpan(rows[iRow], cColumns, 0));
            continue;
        }
        if (TtSkip() == 0)
            break;
    }
    TtPutBreak(kTblTableEnd);
}

// A column definition code 0xD2/0x02 of the data given (type, spacing, count, entries) put at the
// cursor as it stands, the cursor before it.
void TtPutColumnDefinition(const std::vector<BYTE>& data)
{
    (void)EngPutVarCode(EngMakeCodeWord(0xD2, 0x02), 0, data.data(), UINT(data.size()));
}

// Whether a converted cell's text is a number to give the formula engine: not blank and not
// read as a formula (text that starts with '=' or '+' stays text, as it was in the document).
bool TtNumberText(const std::u16string& text)
{
    for (char16_t ch : text) {
        if (ch == u' ')
            continue;
        return ch != u'=' && ch != u'+' && ((ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'.' || ch == u'(' ||
                                             ch == u'$');
    }
    return false;
}

// The cells of the table just made that hold numbers get their calculation records, as a cell
// typed and left does, so that formulas reckon with them; the insertion point ends in the first
// cell.
void TtRecordNumbers(UINT cRows, UINT cColumns)
{
    const WORD wTable = g_fmtTbl.packetIds[0];
    if (!TblInTable() || wTable == 0 || cRows == 0 || cColumns == 0)
        return;
    const TBLCELLRANGE all{0, int(cColumns) - 1, 0, int(cRows) - 1, int(cColumns), int(cRows)};
    TblForEachCellIn(all, [wTable] {
        FmtGotoCellStart();
        std::u16string text = TblReadCellText(kCalcSourceMax + 1);
        if (!TtNumberText(text))
            return;
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, TblCurrentRow(), TblCurrentColumn()};
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        TblSetCellContentAndRecalc(awKey, &s, kCalcEntryKeyCell);
    });
    (void)TblGotoCell(0, 0);
}

}  // namespace

WORD TblMapDelimiter(WCHAR16 wChar)
{
    constexpr WCHAR16 kTab = 9, kLineFeed = 10, kCarriageReturn = 13, kSpace = 32, kHyphen = '-';
    switch (wChar) {
    case kTab: return kGroupTab;
    case kLineFeed:
    case kCarriageReturn: return kCodeHardReturn;
    case kSpace: return kCodeSoftSpace;
    case kHyphen: return 0x84;
    default: {
        // A control character stands for no code; another character for its code in the
        // document's character map, when the map holds one.
        const WORD wCode = wChar < kSpace ? WORD(0) : EngDocCharCode(wChar);
        return wCode != 0 ? wCode : WORD(kGroupTab);
    }
    }
}

int TableConvertFrom(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    if (pToken == nullptr || d.wSelection == 0 || g_eng.pText == nullptr)
        return 0;
    if ((d.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0)
        return 0;
    TTOPTS o{pToken->HasParam(0) ? pToken->ParamValue(0) : kTblFromTabs, kGroupTab};
    // Parallel columns: the definition in force (kept to go after the table) and its columns'
    // widths.
    std::vector<BYTE> parallelDef;
    std::vector<WORD> parallelWidths;
    if (o.lType == kTblFromParallel) {
        if (g_fmt.iColumn == 0 || (g_fmtPg.colType & kFmtColParallelBit) == 0 || g_fmtPg.colCount < 2) {
            (void)EngQueueNoticeCode(kTblNoticeNoParallelColumns);
            return 0;
        }
        parallelDef = FmtColumnDefInForce();
        for (UINT n = 1; n <= g_fmtPg.colCount; ++n) {
            WORD wLeft = 0, wWidth = 0, wOffLeft = 0, wOffRight = 0;
            if (!FmtColumnGeometry(n, &wLeft, &wWidth, &wOffLeft, &wOffRight))
                return 0;
            parallelWidths.push_back(wWidth);
        }
        o.cParallel = UINT(parallelWidths.size());
    }
    if (o.lType != kTblFromTabs && o.lType != kTblFromDelimited && o.lType != kTblFromMerge && o.lType != kTblFromParallel)
        return 0;
    if (o.lType == kTblFromMerge)
        MrgFieldNameDelimiters(&o.wQuote, &o.wNames);
    // The delimiter: the first character of a text, or a character's number. Delimited text given
    // an empty delimiter (a text without a character, or the parameter left empty) is one cell per
    // line; tabular columns always have one.
    if (pToken->m_cParams >= 2 && pToken->ParamIsString(1)) {
        const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(1));
        if (pwz != nullptr && pwz[0] != 0)
            o.wDelimiter = TblMapDelimiter(pwz[0]);
        else
            o.fNoDelimiter = o.lType == kTblFromDelimited;
    } else if (pToken->m_cParams >= 2 && !pToken->HasParam(1)) {
        o.fNoDelimiter = o.lType == kTblFromDelimited;
    } else if (pToken->m_cParams >= 2 && pToken->HasParam(1)) {
        const LONG lChar = pToken->ParamValue(1);
        if (lChar > 0 && lChar <= 0xFFFF)
            o.wDelimiter = TblMapDelimiter(WCHAR16(lChar));
    }
    // The range: the selection, or for merge data the whole document.
    const DWORD cbText = EngTextLength();
    const ENGMARK* pInsert = EngMarkSlot(d.hSavedInsertMark);
    const ENGMARK* pAnchor = EngMarkSlot(d.hSelAnchor);
    if (pInsert == nullptr || pAnchor == nullptr)
        return 0;
    const bool fAnchorFirst = pAnchor->dwDist >= pInsert->dwDist;
    DWORD dwStart = cbText - std::min(cbText, std::max(pAnchor->dwDist, pInsert->dwDist));
    DWORD dwEndDist = std::min(cbText, std::min(pAnchor->dwDist, pInsert->dwDist));
    if (o.lType == kTblFromMerge) {
        dwStart = 0;
        dwEndDist = 0;
    }
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(dwStart);
    std::vector<UINT> rows = TtCountRows(o, dwEndDist);
    EngTextMoveRawTo(dwHere);
    UINT cColumns = o.cParallel;
    for (UINT c : rows)
        cColumns = std::max(cColumns, c);
    cColumns = std::min<UINT>(cColumns, kTblMaxTableColumns);
    // Delimited lines need a second field somewhere; lines one cell each need only a line.
    const bool fFields = o.lType == kTblFromMerge || o.lType == kTblFromParallel || o.fNoDelimiter ? !rows.empty() : cColumns > 1;
    if (!fFields)
        return 0;

    // To the range's start with the formatter, the selection ended.
    const BYTE hStart = EngMarkCopy(fAnchorFirst ? d.hSelAnchor : d.hSavedInsertMark);
    CmdEndCommand(pToken);
    if (o.lType == kTblFromMerge) {
        EngTextMoveRawTo(0);
        EngMarkUpdate(hStart);
    }
    EngMarkReturn(hStart);
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    EngAfterEditUpdate();
    FmtForgetLaidOutLines(d.aLists[kDspListLines].iCurrent);
    (void)EngMarkDirtyHere();
    const DWORD dwAt = EngTextCursorOffset();
    // Leading codes that are never split stay before the table.
    while (EngTextCursorOffset() + dwEndDist < EngTextLength() &&
           std::find(std::begin(kTtNeverSplit), std::end(kTtNeverSplit), TtCodeAt()) != std::end(kTtNeverSplit)) {
        if (TtSkip() == 0)
            break;
    }
    const DWORD dwTable = EngTextCursorOffset();
    TtPutCellBreak(true, kTblRowStart, TtSpan(rows[0], cColumns, 0));
    const BYTE hFirstCell = EngMarkSaveBefore();
    TtConvert(o, rows, cColumns, dwEndDist);
    // After a table made of parallel columns the text goes on in those columns.
    if (o.lType == kTblFromParallel)
        TtPutColumnDefinition(parallelDef);
    // The head goes in front of the first row start.
    EngTextMoveRawTo(dwTable);
    if (o.lType == kTblFromParallel)
        TblWriteMeasuredColumns(parallelWidths);
    else
        TblWriteEqualColumns(cColumns);
    g_fmtTbl.packetIds[5] = 0;
    TBLDEFRECORD rec{};
    TblBuildNewTableRecord(&rec, 0);
    TblWriteTableCode(rec);
    // The table itself stands outside the columns.
    if (o.lType == kTblFromParallel)
        TtPutColumnDefinition({0, 0, 0, 0, 0, 1});
    d.bFmtFlags |= kEngFmtReformat;
    // Into the first cell with the formatter, from where its state holds.
    EngTextMoveRawTo(dwAt);
    constexpr int kMarkAfterCursor = 4;
    while (EngMarkCompare(hFirstCell) == kMarkAfterCursor) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
    EngMarkReturn(hFirstCell);
    if (o.lType == kTblFromMerge)
        (void)TokSendIntegers(kCmdMergeFileType, {kTtMergeFileTypeTable});
    TtRecordNumbers(UINT(rows.size()), cColumns);
    FmtMarkDocumentChanged();
    CmdNoteChange(0);
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
