// columndef.cpp: the column definition code both ways, the column edges of a definition, the
// start of a column set and the column records it is built from.
#include "format/handlers/columndef.h"

#include "display/lines/dsplists.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/liststep.h"
#include "engine/listtable.h"
#include "format/handlers/borders.h"
#include "format/breaks/columns.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns a column definition into running state and layout records, and back again.
// FmtColumnDefCode keeps the definition in force behind the code's own data before
// FmtColumnDefApply makes the new one current; FmtRestoreColumnDef feeds the kept bytes to the
// same function on the way back. FmtColumnDefApply fills g_fmtPg and g_fmt.iColumn first, then the
// engine words and line limits, and restarts the column set last, since the set is built from that
// state. Whether columns are on is told by g_fmt.iColumn: the count in g_fmtPg keeps its last
// value when a definition turns them off.
constexpr UINT kDefHeader = 6;             // type, spacing word, count
constexpr UINT kDefSavedExtra = 9;         // border offset byte and four line-limit words
constexpr BYTE kColumnBreakBeforeDef = 0xB6;
constexpr BYTE kPageStateDefMark = 0x80;   // bit of FMTSTATE::pageState a definition clears
constexpr BYTE kSetKindDefinition = 2;
constexpr DWORD kShareWhole = 0xFFFF;
constexpr BYTE kEngColumnsOn = 0x01;       // DOCSTATE::bColumns
constexpr BYTE kEngColumnsKind = 0x02;
constexpr BYTE kWebView = 0x01;            // bit of FMTSTATE::bViewFlags

// The definition in force as a code carries it: the header (count 0 without columns) and its
// entries.
std::vector<BYTE> CurrentDefinition()
{
    const FMTPAGESTATE& s = g_fmtPg;
    const bool bOn = g_fmt.iColumn != 0;
    UINT cb = kDefHeader;
    if (bOn)
        (void)FmtColumnDefSize(s.colCount, &cb);
    std::vector<BYTE> def(cb, 0);
    def[0] = s.colType;
    WdsPutU32(def.data() + 1, s.columnSpacing);
    // The count must be written as 0 here, because colCount may still hold that of columns turned
    // off earlier.
    def[5] = bOn ? s.colCount : 0;
    if (cb > kDefHeader)
        std::memcpy(def.data() + kDefHeader, s.columnSpec, cb - kDefHeader);
    return def;
}

// Keeps the engine's column words in step with the definition in force.
void SyncColumnWords()
{
    const FMTPAGESTATE& s = g_fmtPg;
    const bool bOn = g_fmt.iColumn != 0;
    g_fmt.bColumnMode = bOn ? s.colType : 0;
    // Text without columns counts as one column here, while cColumnDefColumns below says 0 for the
    // same state.
    g_fmt.cColumns = bOn ? s.colCount : 1;
    g_fmt.fColumnDef = bOn ? 1 : 0;
    g_fmt.cColumnDefColumns = bOn ? s.colCount : 0;
    g_eng.doc.bColumns = bOn ? BYTE(kEngColumnsOn | (s.colType & kEngColumnsKind)) : 0;
}

// The border top extents the flags take out of (or put back into) the vertical positions.
WORD BorderExtent(BYTE bFlags)
{
    FMTBORDERINSETS ins{};
    if ((bFlags & (kFmtBorderOffsetPara | kFmtBorderOffsetColumn)) == 0)
        return 0;
    FmtBorderInsetValues(&ins);
    WORD w = 0;
    if ((bFlags & kFmtBorderOffsetPara) != 0)
        w = WORD(w + ins.first);
    if ((bFlags & kFmtBorderOffsetColumn) != 0)
        w = WORD(w + ins.spacing);
    return w;
}

// Every column of the web view has the same width: the common unit of the widths (0 when they
// differ) and the width of one column.
BYTE EqualWidth(LONG lAvail, LONG* plWidth)
{
    const FMTPAGESTATE& s = g_fmtPg;
    const UINT n = s.colCount;
    BYTE bUnit = s.columnSpec[0];
    LONG lSum = 0;
    for (UINT i = 0; i < n; ++i) {
        const BYTE* e = s.columnSpec + 6 * i;
        // Once two widths differ in unit this stays 0, which is also the share unit; both cases
        // divide the whole available width below.
        if (e[0] != bUnit)
            bUnit = 0;
        lSum += WdsGetU16(e + 1);
    }
    // Percentages are summed and capped at 100: widths of 30, 30 and 20 percent over 12000 give a
    // total of 9600, so 3200 for each of the three columns.
    LONG lTotal = lAvail;
    if (bUnit == kFmtColUnitAbsolute)
        lTotal = lSum;
    else if (bUnit == kFmtColUnitPercent)
        lTotal = lAvail * std::min<LONG>(lSum, 100) / 100;
    *plWidth = n != 0 ? lTotal / LONG(n) : 0;
    return bUnit;
}

// The first nEdges edges of the definition from xLeft over lWidth.
void EdgesFrom(WORD* pwEdges, UINT nEdges, LONG xLeft, LONG lWidth)
{
    const FMTPAGESTATE& s = g_fmtPg;
    if ((g_fmt.bViewFlags & kWebView) != 0) {
        LONG lCol = 0;
        (void)EqualWidth(lWidth, &lCol);
        const LONG lGutter = s.webGutter < 0 ? 0 : s.webGutter;
        LONG x = xLeft;
        for (UINT i = 0; i < nEdges; ++i) {
            // Entries alternate, widths at even places and gutters at odd ones, so x is the right
            // end of entry i after each step.
            x += (i % 2 == 0) ? lCol : lGutter;
            pwEdges[i] = WORD(x);
        }
        return;
    }
    // The shares divide the width the fixed entries (absolute widths and percentages of the
    // whole width) leave: shared against the whole width, columns with a fixed gutter between
    // them ran past the right margin by the gutter.
    LONG lFixed = 0;
    for (UINT i = 0; i < nEdges; ++i) {
        const BYTE* e = s.columnSpec + 3 * i;
        const WORD wValue = WdsGetU16(e + 1);
        if (e[0] == kFmtColUnitAbsolute)
            lFixed += wValue;
        else if (e[0] == kFmtColUnitPercent)
            lFixed += LONG(wValue) * lWidth / 100;
    }
    // Fixed entries wider than the line leave the shares nothing, never a negative width.
    const LONG lShared = std::max<LONG>(0, lWidth - lFixed);
    LONG lAbs = 0;
    DWORD dwShares = 0;
    // Edges come from running totals, not from rounded single widths, so rounding does not add up.
    // Over 10000 with entries share 32768, absolute 600, share 32767, the shared width is 9400:
    // the edges are 4700, 5300 and, with the share total at 0xFFFF, exactly 10000.
    for (UINT i = 0; i < nEdges; ++i) {
        const BYTE* e = s.columnSpec + 3 * i;
        const WORD wValue = WdsGetU16(e + 1);
        if (e[0] == kFmtColUnitShare)
            dwShares = std::min<DWORD>(dwShares + wValue, kShareWhole);
        else if (e[0] == kFmtColUnitAbsolute)
            lAbs += wValue;
        else if (e[0] == kFmtColUnitPercent)
            lAbs += LONG(wValue) * lWidth / 100;
        // A share total of 0xFFFF stands for the whole shared width.
        const LONG lShare = dwShares == kShareWhole ? lShared : LONG((long long)lShared * dwShares / 65536);
        pwEdges[i] = WORD(xLeft + lAbs + lShare);
    }
}

// The column-set record a new set is opened with (kind 2: a column definition).
void ColumnSetOpen(BYTE /*bKind*/)
{
    DAMLIST& sets = FmtLayoutList(kDspListColSets);
    if (sets.cRecords == 0)
        (void)EngDamEnsureBlock(&sets);
    // The text's first set takes the lists' first records.
    const bool bFirstSet = g_fmtPg.cColSets == 0;
    auto* pSet = static_cast<DSPCOLSET*>(bFirstSet ? EngListSeek(&sets, 0) : EngListNext(&sets));
    ++g_fmtPg.cColSets;
    std::memset(pSet, 0, sizeof *pSet);
    pSet->topNormal = SHORT(g_fmt.vPos2);
    pSet->topPage = SHORT(g_fmt.vPos);
    // The end starts equal to the top; when columns are turned off outside replay, ColumnSetStart
    // moves it to the position reached.
    pSet->endNormal = SHORT(g_fmt.vPos2);
    pSet->endPage = SHORT(g_fmt.vPos);
    pSet->colType = g_fmtPg.colType;
    pSet->balanceWord = kFmtNoBalance;
    pSet->borderRef = kDspNoBorderRef;
    // 0xFFFF means that no last line is known yet; FmtBorderOffsetsAdd keeps the paragraph
    // border's offset as long as it stands.
    pSet->lastLineWord = 0xFFFF;
    pSet->setFlags = kSetKindDefinition;
    const DAMLIST& pages = FmtLayoutList(kDspListPages);
    pSet->startPage = WORD(pages.pCurrent != nullptr ? pages.iCurrent : 0);
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    pSet->firstLine = lines.pCurrent != nullptr ? lines.iCurrent : 0;
    const DAMLIST& cols = FmtLayoutList(kDspListColumns);
    // The set's columns follow the current column record: with record 2 current, the new set
    // begins at record 3. FmtColumnSetBuild writes from this index on.
    pSet->firstColumn = !bFirstSet && cols.pCurrent != nullptr ? cols.iCurrent + 1 : 0;
    const DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
    pSet->firstGap = !bFirstSet && gaps.pCurrent != nullptr ? gaps.iCurrent + 1 : 0;
    pSet->columnCount = g_fmtPg.colCount;
    g_fmtPg.colSetMaxPage = pSet->startPage;
}

// Takes the flags the positions were last raised with, since FmtColumnDefApply may have changed
// borderOffsetFlags by now. The offsets must be out of vPos and vPos2 before a set takes them as
// its top, and go back in at the end under the new flags. In replay no set is opened or closed,
// but the column bottom, the remaining height and the flags are still worked out.
void ColumnSetStart(BYTE bOldFlags, int replay)
{
    FMTPAGESTATE& s = g_fmtPg;
    FmtBorderOffsetsRemove(bOldFlags);
    if (replay == 0) {
        if (g_fmt.iColumn != 0) {
            // Opening comes before building: FmtColumnSetBuild works on the current set record and
            // takes its first column and top from it.
            ColumnSetOpen(kSetKindDefinition);
            FmtColumnSetBuild();
        } else if (DSPCOLSET* pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets); pSet != nullptr) {
            // Columns end here: the text after the set continues below it.
            pSet->endNormal = SHORT(g_fmt.vPos2);
            pSet->endPage = SHORT(g_fmt.vPos);
        }
    }
    if ((s.layoutFlags & kFmtLayoutFrozen) == 0 && g_fmt.iColumn != 0) {
        const DSPCOLSET* pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
        const LONG lTop = pSet != nullptr ? pSet->topPage : g_fmt.vPos;
        const DSPPAGE* pPage = FmtCurrentPage();
        s.colBottom = pPage != nullptr ? WORD(pPage->bodyBottom - g_fmt.noteReserve) : 0xFFFF;
        // The height left is counted over the columns together: a top of 1200 and a bottom of
        // 13200 with three columns give 36000.
        s.colRemaining = (LONG(s.colBottom) - lTop) * LONG(s.colCount);
    }
    // FIXME: a column border in force sets kFmtBorderOffsetColumn with the borders work.
    s.borderOffsetFlags &= BYTE(~kFmtBorderOffsetColumn);
    if (g_fmt.iColumn != 0 && (g_fmt.paraBorderState & kFmtBorderPara) != 0)
        s.borderOffsetFlags |= kFmtBorderOffsetPara;
    FmtBorderOffsetsAdd();
}

}  // namespace

// Both positions move by the same extent in wrapping 16-bit arithmetic, so adding the same extent
// later restores them exactly. The flags passed must be those the extent was added with.
void FmtBorderOffsetsRemove(BYTE bFlags)
{
    const WORD w = BorderExtent(bFlags);
    g_fmt.vPos = WORD(g_fmt.vPos - w);
    g_fmt.vPos2 = WORD(g_fmt.vPos2 - w);
}

// The flag bits stay set, so that a later FmtBorderOffsetsAdd still knows what to put back.
void FmtBorderOffsetsRemoveCurrent()
{
    FmtBorderOffsetsRemove(g_fmtPg.borderOffsetFlags);
}

void FmtBorderOffsetsAdd()
{
    FMTPAGESTATE& s = g_fmtPg;
    // The paragraph border's offset ends with the set's last line.
    const DSPCOLSET* pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    // The bit is cleared in the state itself, not just skipped for this call, so that the next
    // removal does not take out an extent that was not added.
    if (pSet != nullptr && pSet->lastLineWord != 0xFFFF && lines.pCurrent != nullptr
        && lines.iCurrent >= pSet->lastLineWord)
        s.borderOffsetFlags &= BYTE(~kFmtBorderOffsetPara);
    const WORD w = BorderExtent(s.borderOffsetFlags);
    g_fmt.vPos = WORD(g_fmt.vPos + w);
    g_fmt.vPos2 = WORD(g_fmt.vPos2 + w);
}

// Needs only the header, as the count is its last byte. Success does not mean that the entries are
// there: a caller that reads them has to compare cb with the size returned.
int FmtColumnDefSizeOf(const BYTE* pDef, UINT cb, UINT* pcbSize)
{
    if (pDef == nullptr || cb < kDefHeader)
        return 1;
    return FmtColumnDefSize(pDef[5], pcbSize);
}

// Measures the definition as it would be written, so the size always agrees with the bytes
// FmtColumnDefInForce gives.
void FmtColumnCurSize(UINT* pcbSize)
{
    *pcbSize = UINT(CurrentDefinition().size());
}

std::vector<BYTE> FmtColumnDefInForce()
{
    return CurrentDefinition();
}

// An n past the last entry gives the last edge: three columns have five entries, so 7 is answered
// as 5. Edge 0, or a stored count below two, gives xLeft. The count is read from colCount, whether
// or not columns are on.
WORD FmtColumnEdge(UINT n, LONG xLeft, LONG lWidth)
{
    const UINT nEntries = g_fmtPg.colCount >= 2 ? 2u * g_fmtPg.colCount - 1 : 0u;
    if (n == 0 || nEntries == 0)
        return WORD(xLeft);
    std::vector<WORD> edges(std::min(n, nEntries));
    EdgesFrom(edges.data(), UINT(edges.size()), xLeft, lWidth);
    return edges.back();
}

// No definition has changed here, so the flags in force are also the ones the positions were
// raised with.
void FmtColumnSetStart()
{
    ColumnSetStart(g_fmtPg.borderOffsetFlags, FmtReplayNow());
}

// n columns have n widths and n - 1 gutters of three bytes each behind the six-byte header, 6n + 3
// in all: three columns take 21 bytes. Counts 0 and 1 carry no entries. For a refused count
// *pcbSize is left as it was.
int FmtColumnDefSize(UINT nCount, UINT* pcbSize)
{
    if (nCount > kFmtMaxColumns)
        return 1;
    *pcbSize = nCount <= 1 ? kDefHeader : 6 * nCount + 3;
    return 0;
}

// The caller's array must hold 2 x colCount words; with a count of 0 it is not touched. For two
// columns from 0 with right ends 4700, 5300 and 10000 the result is 0, 4700, 5300, 10000, a left
// and right pair for each column.
void FmtColumnEdges(WORD* pwEdges, LONG xLeft, LONG lWidth)
{
    const UINT n = g_fmtPg.colCount;
    if (n == 0)
        return;
    // The walk gives the right edge of each entry: a column's left edge is the edge before it.
    std::vector<WORD> right(2 * n - 1);
    EdgesFrom(right.data(), 2 * n - 1, xLeft, lWidth);
    pwEdges[0] = WORD(xLeft);
    for (UINT i = 0; i < 2 * n - 1; ++i)
        pwEdges[i + 1] = right[i];
}

int FmtColumnAtSetTop()
{
    const DSPCOLUMN* pCol = FmtLayoutCurrent<DSPCOLUMN>(kDspListColumns);
    const DSPCOLSET* pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
    if (g_fmt.iColumn != 1 || pCol == nullptr || pSet == nullptr)
        return 1;
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    const DWORD iLine = lines.pCurrent != nullptr ? lines.iCurrent : 0;
    const bool bParallel = (g_fmtPg.colType & kFmtColParallelBit) != 0;
    // Ordinary columns must stand exactly on the column's first line; parallel ones may also be on
    // a later line, and the vertical position then decides.
    if (bParallel ? iLine < pCol->lineWord : iLine != pCol->lineWord)
        return 1;
    if (iLine < pSet->firstLine)
        return 0;
    // The set's top was stored without border extents, so they come out before comparing: vPos
    // 2460 with an extent of 60 matches a top of 2400.
    const LONG lPos = LONG(g_fmt.vPos) - BorderExtent(g_fmtPg.borderOffsetFlags);
    return lPos <= pSet->topPage ? 0 : 1;
}

// A result of 0 lets the definition take effect where it stands, which is also the answer when no
// break may go in front. After inserting the break, the nonzero result makes FmtColumnDefCode
// return before it changes any state.
int FmtColumnBreakBeforeCode()
{
    if (FmtColumnAtSetTop() == 0 && FmtLineHasText() == 0)
        return 0;
    if (!FmtBreakInFrontAllowed())
        return 0;
    EngInsertByteKeepMark(kColumnBreakBeforeDef);
    return ActInterpretNext;
}

// Needs a set record that ColumnSetOpen has just filled and a definition of at least two columns;
// otherwise it does nothing.
void FmtColumnSetBuild()
{
    FMTPAGESTATE& s = g_fmtPg;
    DSPCOLSET* pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
    const UINT n = s.colCount;
    if (pSet == nullptr || n < 2)
        return;
    const DWORD iFirst = pSet->firstColumn;
    const DAMLIST& pages = FmtLayoutList(kDspListPages);
    const WORD wPage = WORD(pages.pCurrent != nullptr ? pages.iCurrent : 0);
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    const WORD wLine = WORD(lines.pCurrent != nullptr ? lines.iCurrent : 0);
    DAMLIST& cols = FmtLayoutList(kDspListColumns);
    if (cols.cRecords == 0)
        (void)EngDamEnsureBlock(&cols);
    for (UINT i = 1; i <= n; ++i) {
        // Column numbers start at 1 and records at the set's first: with firstColumn 3, column 2
        // is record 4.
        auto* pCol = static_cast<DSPCOLUMN*>(EngListSeek(&cols, iFirst + i - 1));
        std::memset(pCol, 0, sizeof *pCol);
        (void)FmtColumnGeometry(i, &pCol->left, &pCol->width, &pCol->offLeft, &pCol->offRight);
        pCol->number = BYTE(i);
        pCol->lastPage = wPage;
        pCol->colSetMaxPage = wPage;
        pCol->balanceDepth = kFmtNoBalance;
        pCol->lineWord = wLine;
        // Every column of a new set starts at the set's top.
        pCol->topNormal = pSet->topNormal;
        pCol->topPage = pSet->topPage;
    }
    // The column cursor stands on the set's first column.
    const auto* pFirst = static_cast<const DSPCOLUMN*>(EngListSeek(&cols, iFirst));
    // The limits are the column's box less its offsets: left 1000, width 4700 and offsets of 100
    // give 1100 and 5600.
    g_fmt.colLimitLeft = WORD(pFirst->left + pFirst->offLeft);
    g_fmt.colLimitRight = WORD(pFirst->left + pFirst->width - pFirst->offRight);
    // The set is fetched again after the work on the column list, so the earlier pointer need not
    // have stayed good.
    pSet = FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
    pSet->columnCount = BYTE(n);
    pSet->borderRef = kDspNoBorderRef;
    DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
    if (gaps.cRecords == 0)
        (void)EngDamEnsureBlock(&gaps);
    auto* pGap = static_cast<DSPCOLGAP*>(EngListSeek(&gaps, pSet->firstGap));
    std::memset(pGap, 0, sizeof *pGap);
    pGap->gapTop = WORD(pSet->topPage);
}

// Serves both directions. Data too short for its count, or a count below two, turns columns off
// and leaves the stored definition alone. The old border flags are read first, because stepping
// back may replace them before ColumnSetStart takes the old extents out.
void FmtColumnDefApply(int replay, const BYTE* pDef, UINT cbDef)
{
    FMTPAGESTATE& s = g_fmtPg;
    const bool bBack = FmtSteppingBack();
    const BYTE bOldFlags = s.borderOffsetFlags;
    const UINT nCount = cbDef >= kDefHeader ? pDef[5] : 0;
    UINT cbNeed = kDefHeader;
    const bool bValid = FmtColumnDefSize(nCount, &cbNeed) == 0 && cbDef >= cbNeed;
    if (!bValid || nCount < 2) {
        g_fmt.iColumn = 0;
    } else {
        s.colType = (g_fmt.bViewFlags & kWebView) != 0 ? BYTE(kFmtColNewspaperBalanced) : pDef[0];
        s.columnSpacing = WdsGetU32(pDef + 1);
        s.colCount = BYTE(nCount);
        // Cleared first, so that no entries of an earlier, wider definition remain behind the new
        // ones.
        std::memset(s.columnSpec, 0, sizeof s.columnSpec);
        std::memcpy(s.columnSpec, pDef + kDefHeader, cbNeed - kDefHeader);
        g_fmt.iColumn = 1;
    }
    // Saved data runs on past the definition: for two columns 15 bytes of definition, the border
    // flags at byte 15 and four words from byte 16, 24 in all. Only the two bits of 0x30 are taken
    // from the flags byte; the others keep their present state.
    if (bBack && bValid && cbDef >= cbNeed + 1) {
        const BYTE bSaved = pDef[cbNeed];
        s.borderOffsetFlags = BYTE((s.borderOffsetFlags & ~0x30) | (bSaved & 0x30));
    }
    SyncColumnWords();
    FmtSetLineLimits();
    // The kept limits are written after FmtSetLineLimits so that they are the values that stand.
    if (bBack && g_fmt.iColumn != 0 && cbDef >= cbNeed + kDefSavedExtra) {
        const BYTE* p = pDef + cbNeed + 1;
        g_fmt.wParaLeft = WdsGetU16(p);
        g_fmt.wParaRight = WdsGetU16(p + 2);
        g_fmt.wLimitLeft = WdsGetU16(p + 4);
        g_fmt.wLimitRight = WdsGetU16(p + 6);
    }
    ColumnSetStart(bOldFlags, replay);
}

// The code's length is checked against its count before any entry is read, and codes that are
// ignored, deleted or put behind a break return before the definition in force changes.
int FmtColumnDefCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v) || v.cbData < kDefHeader)
        return ActIgnore;
    const UINT nCount = v.pData[5];
    UINT cbDef = kDefHeader;
    if (FmtColumnDefSize(nCount, &cbDef) != 0 || v.cbData < cbDef)
        return ActIgnore;
    const bool bOn = g_fmt.iColumn != 0;
    // Copied before anything is applied, since it serves both the comparison and the saved area.
    const std::vector<BYTE> cur = CurrentDefinition();
    // A replay skips the checks and leaves the saved area as the first pass wrote it, so the way
    // back still finds the earlier definition.
    if (replay == 0) {
        if (bOn) {
            const int iBreak = FmtColumnBreakBeforeCode();
            if (iBreak != 0)
                return iBreak;
            // Only a definition with columns can be redundant here: a count below two turns the
            // present columns off. The comparison covers type, spacing, count and every entry.
            if (nCount >= 2 && cbDef == cur.size() && FmtKeepRedundantCodes() == 0
                && std::memcmp(v.pData, cur.data(), cbDef) == 0)
                return ActDelete;
        } else {
            if (nCount < 2 && FmtKeepRedundantCodes() == 0)
                return ActDelete;
            if (FmtBreakBeforeSetting() != 0)
                return ActInterpretNext;
            // The lists get their blocks before the saved area is written or the definition
            // applied, so that a failure can still leave the code ignored with the old state in
            // force.
            for (UINT iList : {kDspListColumns, kDspListColGaps, kDspListColSets}) {
                if (FmtLayoutList(iList).cRecords == 0 && EngDamEnsureBlock(&FmtLayoutList(iList)) == 0)
                    return ActIgnore;
            }
        }
        // The room asked for depends on the old definition, not the new: 15 bytes when no columns
        // were on, 24 when two were. The pointers are taken from v only after this call has filled
        // it again.
        if (!FmtHandlerCode(&v, UINT(cur.size()) + kDefSavedExtra, replay))
            return ActIgnore;
        BYTE* pSaved = v.pData + v.cbData;
        std::memcpy(pSaved, cur.data(), cur.size());
        pSaved[cur.size()] = g_fmtPg.borderOffsetFlags;
        BYTE* p = pSaved + cur.size() + 1;
        WdsPutU16(p, g_fmt.wParaLeft);
        WdsPutU16(p + 2, g_fmt.wParaRight);
        WdsPutU16(p + 4, g_fmt.wLimitLeft);
        WdsPutU16(p + 6, g_fmt.wLimitRight);
        // The line before is refreshed when it asks for it; the code may move on the way.
        ENGCODEAT at{};
        (void)EngPrevLineFlagStep(&at);
        if (!FmtHandlerCode(&v))
            return ActIgnore;
    }
    g_fmt.pageState &= BYTE(~kPageStateDefMark);
    FmtColumnDefApply(replay, v.pData, cbDef);
    return ActMove;
}

// Passes the whole saved length, so that FmtColumnDefApply also finds the border flags and line
// limits behind the definition. The replay value 1 keeps it from opening a new set or closing the
// current one. Without a saved header the state stays as it is.
int FmtRestoreColumnDef(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v) || v.cbSaved < kDefHeader)
        return 0;
    FmtColumnDefApply(1, v.pData + v.cbData, v.cbSaved);
    return 0;
}

void FmtSyncColumnWords()
{
    SyncColumnWords();
}

// Defaults come from a fresh FMTPAGESTATE, so they follow that type's own initial values; page
// state not named here is kept. iColumn has to be cleared before SyncColumnWords, which reads it
// to decide what the engine's words say.
void FmtResetColumnState()
{
    FMTPAGESTATE& s = g_fmtPg;
    const FMTPAGESTATE fresh{};
    s.colType = fresh.colType;
    s.columnSpacing = fresh.columnSpacing;
    s.colCount = fresh.colCount;
    std::memset(s.columnSpec, 0, sizeof s.columnSpec);
    s.colSetMaxPage = fresh.colSetMaxPage;
    s.cColSets = fresh.cColSets;
    s.colBottom = fresh.colBottom;
    s.colRemaining = fresh.colRemaining;
    s.balanceDepth = fresh.balanceDepth;
    s.balanceTotal = fresh.balanceTotal;
    g_fmt.iColumn = 0;
    SyncColumnWords();
}
