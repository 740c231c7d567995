// pagebalance.cpp: the page balancing: the page ended before the line at the cursor.
#include "format/state/pagebalance.h"

#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/state/linewalk.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linemeasure.h"
#include "display/lines/dspline.h"

#include <algorithm>

namespace {

constexpr WORD kModeBalanceClear = 0x002C;   // fmtMode bits a balancing consumes
// The steps of the forward pass back to the cursor: each moves over one code, and the pass may
// insert a page break and its break data on the way.
constexpr int kBalanceForwardBudget = 1 << 20;

// Whether the break just crossed back (its flags bFlags) is a table's first row start: a row
// start that leaves no cell open before it, so that the line it ends is the table's definition.
bool TableStartCrossed(BYTE bFlags)
{
    return (bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow && g_fmt.iCellColumn < 0;
}

// The kind and flags of the break after the cursor; false when the code is no break. The skip
// codes before the break (the brackets an edit leaves there) are passed over first: the break is
// then the code after the cursor when the forward pass meets it.
bool BalanceBreakAfter(BYTE* pbKind, BYTE* pbFlags)
{
    const UINT k = EngBreakIndex(EngSkipForwardToBreak());
    if (k == kEngNoBreak)
        return false;
    *pbKind = EngBreakKind(k);
    *pbFlags = EngBreakFlags(k);
    return true;
}

// Widens the reformat range to reach from the cursor to just before dwTo (distances count to the
// end of the text, so the range's end is its start less its extent). A range of extent 0 at
// dwDirtyStart 0 is none.
void BalanceCoverToMark(DWORD dwTo)
{
    DOCSTATE& d = g_eng.doc;
    const DWORD dwHere = EngTextCursorDistance();
    const DWORD dwEnd = dwTo > 0 ? dwTo - 1 : 0;
    DWORD dwStart = dwHere, dwStop = dwEnd;
    if (d.dwDirtyStart != 0) {
        dwStart = std::max(d.dwDirtyStart, dwHere);
        dwStop = std::min(d.dwDirtyStart - std::min(d.dwDirtyExtent, d.dwDirtyStart), dwEnd);
    }
    d.dwDirtyStart = dwStart;
    d.dwDirtyExtent = dwStart - dwStop;
}

// Formats forward, every line end decided, until the cursor reaches the marker h. False when the
// end of the text came first or a step moved nothing.
bool BalanceForwardToMark(BYTE h)
{
    for (int i = 0; i < kBalanceForwardBudget; ++i) {
        const ENGMARK* pMark = EngMarkSlot(h);
        if (pMark == nullptr)
            return false;
        const DWORD dwHere = EngTextCursorDistance();
        if (dwHere <= pMark->dwDist)
            return dwHere == pMark->dwDist;
        // Every code up to the marker is decided, not replayed from what the text holds: a
        // later page end stored before would otherwise end the page a second time.
        BalanceCoverToMark(pMark->dwDist);
        (void)FmtCodeAdvance();
        if (EngTextCursorDistance() == dwHere)
            return false;
    }
    return false;
}

// The page balancing's hold on FMTPAGESTATE::pageBalancing, given back with the page-break mark
// on every return, an engine failure's included.
struct BALANCEGUARD {
    BALANCEGUARD() { g_fmtPg.pageBalancing = 1; }
    ~BALANCEGUARD()
    {
        g_fmtPg.pageBalancing = 0;
        g_fmtPg.pageBreakDepth = 0;
    }
    BALANCEGUARD(const BALANCEGUARD&) = delete;
    BALANCEGUARD& operator=(const BALANCEGUARD&) = delete;
};

}  // namespace

bool FmtPageBreakMarkHere()
{
    const FMTPAGESTATE& s = g_fmtPg;
    return s.pageBreakDepth != 0 && s.pageBreakDepth == g_fmt.interpDepth;
}

void FmtPageBreakMarkTake()
{
    if (FmtPageBreakMarkHere())
        g_fmtPg.pageBreakDepth = 0;
}

int FmtBalancePage(int iForce, int cPasses)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    if (s.pageBalancing != 0)
        return 1;
    if (iForce != 0) {
        // A page that keeps being balanced (each pass moving the same lines on) is left as it is.
        if (s.pageBalanceCount >= kFmtMaxPageBalances)
            return 1;
        ++s.pageBalanceCount;
    }
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        return 1;
    // A header, footer or watermark being edited is laid out as one area, with no page to end.
    const WORD wKind = g_eng.doc.wContextKind;
    if ((wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast) || wKind == kEngKindWatermark3)
        return 1;
    const BALANCEGUARD guard;
    // Text the forward pass puts in right before the cursor (a break rewritten with its data)
    // lands before the marker.
    const BYTE hBack = EngMarkSaveBefore();
    if (hBack == kEngMarkNone)
        return 1;
    const FMTMARKHOLD hold(hBack);
    (void)EngSkipBackWhile();
    // Back over cPasses breaks before line starts; the last one crossed is where the page ends.
    BYTE bKind = 0, bFlags = 0;
    bool bFound = false;
    // A break that ends a column or page already moves nothing on.
    constexpr BYTE kEnds = kEngBreakColumnEnds | kEngBreakPageEnd | kEngBreakHardPage;
    const bool fBeforeTable = cPasses == kFmtPassesBeforeTable;
    const bool fBeforeBlock = cPasses == kFmtPassesBeforeBlock;
    const bool fPullBack = cPasses == kFmtPassPullBack;
    if (fPullBack)
        cPasses = 1;
    // The step back over the block's begin closes the block: its start is read first.
    const WORD wBlockStart = f.settings.wProtectB;
    bool fTableStart = false, fBlockStart = false;
    for (int i = 0; fBeforeTable ? !fTableStart : fBeforeBlock ? !fBlockStart : i < cPasses; ++i) {
        // The line before a hard break belongs to another paragraph: it stays. The line before a
        // table's first row start holds the table's definition and goes with the table, and so
        // do the lines of its first row on the way back before the table; a protected block's
        // lines all go.
        fTableStart = i > 0 && TableStartCrossed(bFlags);
        if (i > 0 && (bKind & kEngBreakKindHard) != 0 && !fTableStart && !fBeforeTable && !fBeforeBlock)
            break;
        (void)FmtRetreatToLineStart();
        fBlockStart = f.vPos <= wBlockStart;
        if (FmtRetreatLine() == 0 || !BalanceBreakAfter(&bKind, &bFlags)) {
            bFound = false;
            break;
        }
        bFound = true;
        if (fBeforeBlock && (bFlags & kEnds) != 0)
            break;   // the block began the page: nothing moves
    }
    // A page end taken back must be one the line ends decided, not a page break.
    const bool fMoves = fPullBack ? (bFlags & kEngBreakPageEnd) != 0 && (bFlags & kEngBreakHardPage) == 0
                                  : (bFlags & kEnds) == 0;
    if (!bFound || !fMoves) {
        EngMarkGoto(hBack);
        return 1;
    }
    // The lines from the page's new end on go to the next page: their stored layout (tops, and
    // the running depth their breaks' data keep) is the old page's, and the lines after the
    // cursor (a moved table's other cells, its end, the text below it) would replay it there.
    FmtForgetLaidOutLinesFromHere();
    // The break after the cursor is met by the next forward step, one level below the caller.
    s.pageBreakDepth = fPullBack ? 0 : BYTE(f.interpDepth + 1);
    const bool bBack = BalanceForwardToMark(hBack);
    s.pageBreakDepth = 0;
    if (!bBack)
        EngMarkGoto(hBack);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    f.fmtMode &= WORD(~kModeBalanceClear);
    return 0;
}

void FmtPullBackAtPageStart()
{
    FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage != nullptr && f.vPos <= pPage->bodyOffset && f.lineTextChars == 0 && f.iColumn == 0 &&
        !FmtCursorInTable() && g_fmtPg.pageBalancing == 0)
        f.fPageStartPullBack = 1;
}

int FmtRelayLinesBesideBox(LONG lTop)
{
    static bool s_fRelaying = false;
    FMTPAGESTATE& s = g_fmtPg;
    if (s_fRelaying || s.pageBalancing != 0 || g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        return 1;
    s_fRelaying = true;
    struct RESET {
        ~RESET() { s_fRelaying = false; }
    } reset;
    const BYTE hBack = EngMarkSaveBefore();
    if (hBack == kEngMarkNone)
        return 1;
    const FMTMARKHOLD hold(hBack);
    const DWORD dwFrom = EngTextCursorDistance();
    // Back to the start of the line that holds the cursor, then over the lines before it on the
    // page that reach below lTop; last back over the break of the line above them, so that the
    // forward pass begins each of their lines anew (a line start moves a line below the boxes that
    // leave it no room).
    DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    const DWORD iPage = g_eng.doc.aLists[kDspListPages].iCurrent;
    (void)FmtRetreatToLineStart();
    for (DWORD i = 0; i < lines.cRecords && lines.iCurrent != 0; ++i) {
        DSPLINE before{};
        if (DAMcopy(&lines, lines.iCurrent - 1, &before) == 0 || before.page != iPage)
            break;
        if (FmtRetreatLine() == 0)
            break;
        if (LONG(before.topPage) + before.heightPage <= lTop)
            break;   // the line above ends above the box: the pass begins with its break
        (void)FmtRetreatToLineStart();
    }
    // A code at the start of the page's first line has nothing before it to lay out again.
    if (EngTextCursorDistance() == dwFrom) {
        EngMarkGoto(hBack);
        return 1;
    }
    FmtForgetLaidOutLinesFromHere();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    if (!BalanceForwardToMark(hBack))
        EngMarkGoto(hBack);
    return 0;
}
