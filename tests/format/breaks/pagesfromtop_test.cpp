// pagesfromtop_test.cpp: small documents formatted from the top to the end. The page balancing:
// a conditional end of page moves its lines to the next page, a widow takes the line before it
// along, an orphan goes to the next page. The completion of the document's end closes the last
// page and takes its closing codes back out. Formatting the text again gives the same pages.
#include "pagetest.h"

#include "engine/linestaterec.h"
#include "engine/breaks.h"
#include "engine/pagefill.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/state/docend.h"
#include "format/state/linewalk.h"
#include "format/state/pagebalance.h"
#include "format/handlers/spans.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PageBalance : public PageTest {
protected:
    // The letters each page begins with: the first letter after every page end of the text.
    BYTES PageStarts() const
    {
        BYTES v;
        const BYTES t = Text();
        bool bNext = true;
        for (size_t i = 0; i < t.size();) {
            const BYTE b = t[i];
            if (b >= 'a' && b <= 'z') {
                if (bNext)
                    v.push_back(b);
                bNext = false;
                ++i;
                continue;
            }
            WORD wCode = b;
            size_t cb = 1;
            if (b >= 0xD0 && b <= 0xEF && i + 3 < t.size()) {
                wCode = WORD(b | (t[i + 1] << 8));
                cb = size_t(t[i + 2] | (t[i + 3] << 8));
            }
            const UINT k = EngBreakIndex(wCode);
            if (k != kEngNoBreak && (EngBreakFlags(k) & (kEngBreakPageEnd | kEngBreakHardPage)) != 0)
                bNext = true;
            i += std::max<size_t>(cb, 1);
        }
        return v;
    }
    static BYTES Pages(const char* psz) { return BYTES(psz, psz + std::char_traits<char>::length(psz)); }
};

TEST_F(PageBalance, CodesThatNeedRoomMoveTheirLinesToTheNextPage)
{
    struct Row {
        const char* name;
        BYTES text;
        BYTES starts;     // the letter each page begins with
    };
    const BYTES condEnd2 = V(0xD4, 0x1F, 0, {2});   // two lines must fit
    const BYTES condEnd4 = V(0xD4, 0x1F, 0, {4});
    const Row rows[] = {
        {"no codes: five lines a page", Lines('l'), Pages("afk")},
        {"two lines fit below the fourth: nothing moves", Lines('l', 'd', condEnd2), Pages("afk")},
        {"four lines do not: the page ends before the code's line", Lines('l', 'd', condEnd4), Pages("adi")},
        {"on a page's first line the code changes nothing", Lines('l', 'f', condEnd4), Pages("afk")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.text, 0);
        FormatToEnd();
        EXPECT_EQ(PageStarts(), r.starts);
        EXPECT_EQ(g_fmtPg.pageBalancing, 0);
        EXPECT_EQ(g_fmtPg.pageBreakDepth, 0) << "no mark is left behind";
    }
}

// A protected block from the line of one letter to the line of another, its begin before the
// first letter and its end after the last (before that line's break, or with fAfterBreak after
// it, at the next line's start, as a selection of whole lines puts it); the height word of the
// begin is the one a formatting pass recorded there (0 when none did yet).
BYTES LinesWithBlock(char cLast, char cFrom, char cTo, WORD wHeight = 0, bool fAfterBreak = false)
{
    BYTES v;
    const BYTES end = V(0xD4, 0x27, 0, {0, 0}, 5);
    for (char c = 'a'; c <= cLast; ++c) {
        if (c == cFrom) {
            const BYTES b = V(0xD4, 0x26, 0, {BYTE(wHeight), BYTE(wHeight >> 8)});
            v.insert(v.end(), b.begin(), b.end());
        }
        v.push_back(BYTE(c));
        if (c == cTo && !fAfterBreak)
            v.insert(v.end(), end.begin(), end.end());
        if (c != cLast)
            v.push_back(0xCC);
        if (c == cTo && fAfterBreak)
            v.insert(v.end(), end.begin(), end.end());
    }
    return v;
}

// The height word of the first block-protect begin in the text (its first data word, behind
// the code's header, flags byte and two size words); 0xFFFF without one.
WORD BlockHeightIn(const BYTES& text)
{
    constexpr size_t kDataAt = 7;
    for (size_t i = 0; i + kDataAt + 1 < text.size(); ++i)
        if (text[i] == 0xD4 && text[i + 1] == 0x26)
            return WORD(text[i + kDataAt] | (text[i + kDataAt + 1] << 8));
    return 0xFFFF;
}

// A protected block that would cross the page's end starts the next page whole; one that fits
// stays; one that begins a page, or is taller than a page as its begin records, is broken where
// the page fills (one whose height is not known yet starts the next page and breaks there). The
// height the block's end records counts its last line, and formatting again from the top gives
// the same pages.
TEST_F(PageBalance, AProtectedBlockMovesWholeToTheNextPage)
{
    struct Row {
        const char* name;
        char cFrom, cTo;
        WORD wHeight;     // the height recorded in the begin
        BYTES starts;
        WORD wRecorded;   // the height the begin holds afterwards (0: not checked)
        bool fEndAfterBreak = false;
    };
    const Row rows[] = {
        {"d-e fits below c: nothing moves", 'd', 'e', 0, Pages("afk"), 2 * kLine},
        {"d-f would cross the page end: it starts the next page", 'd', 'f', 0, Pages("adi"), 3 * kLine},
        {"b-f, a page's worth, starts the next page", 'b', 'f', 0, Pages("abgl"), 5 * kLine},
        {"d-f with its height recorded moves from its begin", 'd', 'f', 3 * kLine, Pages("adi"), 3 * kLine},
        {"f-h begins a page: nothing moves", 'f', 'h', 0, Pages("afk"), 3 * kLine},
        {"a-g is taller than a page: broken where the page fills", 'a', 'g', 0, Pages("afk"), 0},
        {"c-i, taller than a page, recorded: broken where the page fills", 'c', 'i', 7 * kLine, Pages("afk"), 0},
        {"c-i, its height not known: starts the next page and breaks there", 'c', 'i', 0, Pages("ach"), 0},
        {"c-e ended at f's start fills the page: nothing moves", 'c', 'e', 0, Pages("afk"), 0, true},
        {"d-f ended at g's start: it starts the next page", 'd', 'f', 0, Pages("adi"), 3 * kLine, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(LinesWithBlock('l', r.cFrom, r.cTo, r.wHeight, r.fEndAfterBreak), 0);
        FormatToEnd();
        EXPECT_EQ(PageStarts(), r.starts);
        EXPECT_EQ(g_fmt.settings.bProtect & kFmtBlockOpen, 0) << "the block was closed";
        const BYTES text = Text();
        if (r.wRecorded != 0) {
            EXPECT_EQ(BlockHeightIn(text), r.wRecorded) << "the begin holds the block's height";
        }
        for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
        }
        ASSERT_EQ(Cursor(), 0u);
        FormatToEnd();
        EXPECT_EQ(PageStarts(), r.starts) << "formatted again from the top";
    }
}

TEST_F(PageBalance, WidowAndOrphanProtectionKeepsParagraphLinesTogether)
{
    // Lines a to g with the breaks given between them (hard 0xCC, soft 0xCF); five lines start
    // on a page.
    struct Row {
        const char* name;
        BYTES breaks;
        BYTE widowOrphan;
        BYTES starts;
    };
    const BYTE H = 0xCC, S = 0xCF;
    const Row rows[] = {
        {"protection off: the paragraph d-e-f is split at its last line", {H, H, H, S, S, H}, 0, Pages("af")},
        {"a widow takes the line before it along", {H, H, H, S, S, H}, 1, Pages("ae")},
        {"protection off: the paragraph e-f is split at its first line", {H, H, H, H, S, H}, 0, Pages("af")},
        {"an orphan goes to the next page", {H, H, H, H, S, H}, 1, Pages("ae")},
        {"a one-line paragraph moves nothing", {H, H, H, H, H, H}, 1, Pages("af")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        BYTES text;
        for (size_t i = 0; i < 7; ++i) {
            text.push_back(BYTE('a' + i));
            if (i < r.breaks.size())
                text.push_back(r.breaks[i]);
        }
        MakeTextWith(text, 0);
        // A body 30 units wide at the page's left edge: one letter fits a line, two with a space
        // between do not, so the soft returns stand where a wrap puts them.
        g_fmt.settings.wMarginLeft = 0;
        g_fmt.settings.wMarginRight = WORD(Page()->pageWidth - 30);
        FmtSetLineLimits();
        g_fmt.settings.bWidowOrphan = r.widowOrphan;
        FormatToEnd();
        EXPECT_EQ(PageStarts(), r.starts);
    }
}

TEST_F(PageBalance, ABalancedTextFormatsAgainToTheSamePages)
{
    MakeTextWith(Lines('l', 'd', V(0xD4, 0x1F, 0, {4})), 0);
    FormatToEnd();
    const BYTES text = Text();
    const WORD wPages = g_fmtPg.pageCount;
    ASSERT_EQ(PageStarts(), Pages("adi"));
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    ASSERT_EQ(Cursor(), 0u);
    FormatToEnd();
    EXPECT_EQ(Text(), text) << "no code was added or taken away";
    EXPECT_EQ(g_fmtPg.pageCount, wPages);
    EXPECT_EQ(PageStarts(), Pages("adi"));
}

TEST_F(PageBalance, NothingMovesWhereNoLineStandsBeforeOrBalancingIsBarred)
{
    struct Row {
        const char* name;
        int iForce;
        DWORD dwCursor;   // 0: in the text's first line; 3: at the end of its second
        std::function<void()> set;
        int iWant;
    };
    const Row rows[] = {
        {"at the text's first line", 1, 0, [] {}, 1},
        {"while another balancing runs", 1, 3, [] { g_fmtPg.pageBalancing = 1; }, 1},
        {"after the page took its forced balancings", 1, 3,
         [] { g_fmtPg.pageBalanceCount = kFmtMaxPageBalances; }, 1},
        {"in a footer being edited", 0, 3, [] { g_eng.doc.wContextKind = 5; }, 1},
        {"the second line, nothing in the way", 1, 3, [] {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(Lines('c'), r.dwCursor);
        r.set();
        const BYTES before = Text();
        EXPECT_EQ(FmtBalancePage(r.iForce, 1), r.iWant);
        EXPECT_EQ(EngCodePeek(), r.dwCursor == 0 ? WORD('a') : WORD(0xCC)) << "back where it was";
        if (r.iWant == 1) {
            EXPECT_EQ(Text(), before);
        } else {
            EXPECT_EQ(g_fmtPg.pageCount, 1) << "the first line ended the page";
        }
        EXPECT_EQ(g_fmtPg.pageBreakDepth, 0);
        g_eng.doc.wContextKind = 0;
    }
}

// Every record of list iList up to its current one, as bytes.
std::vector<BYTES> Records(UINT iList)
{
    std::vector<BYTES> v;
    DAMLIST* l = &g_eng.doc.aLists[iList];
    if (l->pCurrent == nullptr)
        return v;
    const DWORD iHere = l->iCurrent;
    for (DWORD i = 0; i <= iHere; ++i) {
        const BYTE* p = static_cast<const BYTE*>(EngListRecord(l, i));
        v.emplace_back(p, p + l->cbRecord);
    }
    EngListSeek(l, iHere);
    return v;
}

TEST_F(PageBalance, TheEndOfTheDocumentClosesTheLastPageAndLeavesTheTextAsItWas)
{
    struct Row {
        const char* name;
        char cLast;
        WORD wPages;    // pages begun after the first
    };
    const Row rows[] = {
        {"one line", 'a', 0},
        {"a full page and two lines", 'g', 1},
        {"two full pages", 'j', 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(Lines(r.cLast), 0);
        FormatToEnd();
        const BYTES text = Text();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        EXPECT_EQ(FmtCodeAdvance(), 0) << "the step at the end completes the document";
        EXPECT_EQ(Text(), text) << "the closing codes went back out";
        EXPECT_TRUE(EngTextCursorAtEnd());
        EXPECT_EQ(g_eng.doc.dwDirtyStart, 0u);
        EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kFmtStepDocEnd, 0);
        EXPECT_EQ(g_fmtPg.pageCount, r.wPages);
        // The last page was closed: its extent reaches down to the bottom of its last line.
        const DSPPAGE& last = Rec<DSPPAGE>(kDspListPages, List(kDspListPages)->iCurrent);
        const DWORD cLinesOnLast = DWORD(r.cLast - 'a') % 5 + 1;
        EXPECT_EQ(last.extentHeight, cLinesOnLast * kLine);
        // Every page after the first knows where the lists stood when it began.
        for (DWORD i = 1; i <= List(kDspListPages)->iCurrent; ++i) {
            const DSPPAGE& page = Rec<DSPPAGE>(kDspListPages, i);
            EXPECT_EQ(page.listPos[kDspListPages], i);
            EXPECT_EQ(page.listPos[kDspListLines], page.firstLine);
            EXPECT_EQ(page.startState.word[kLsLineAttr], page.listPos[kDspListLineAttrs]);
        }
        // The last line's record is in the line list.
        const DSPLINE& line = Rec<DSPLINE>(kDspListLines, List(kDspListLines)->iCurrent);
        EXPECT_EQ(line.heightNormal, kLine);
    }
}

TEST_F(PageBalance, ACompletedTextFormattedAgainFromTheTopGivesTheSameRecords)
{
    MakeTextWith(Lines('l', 'd', V(0xD4, 0x1F, 0, {4})), 0);
    FormatToEnd(/*bComplete=*/true);
    const auto pages = Records(kDspListPages);
    const auto lines = Records(kDspListLines);
    const BYTES text = Text();
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    ASSERT_EQ(Cursor(), 0u);
    // Laid out afresh once more, and then once more replayed from what the text holds.
    FormatToEnd(/*bComplete=*/true);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Records(kDspListPages), pages);
    EXPECT_EQ(Records(kDspListLines), lines);
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i)
        FmtCodeAdvance();
    EXPECT_EQ(FmtCodeAdvance(), 0);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Records(kDspListPages), pages);
    EXPECT_EQ(Records(kDspListLines), lines);
}

// A text laid out for the first time with its whole text in the reformat range: no line has a
// record from an earlier layout, so every line end is decided and the pages end where they fill.
TEST_F(PageBalance, AWholeDirtyTextLaidOutFromTheTopGetsItsPageEnds)
{
    MakeTextWith(Lines('l'), 0);
    g_eng.doc.bFmtFlags = 0;
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i)
        FmtCodeAdvance();
    ASSERT_TRUE(EngTextCursorAtEnd());
    EXPECT_EQ(PageStarts(), Pages("afk"));
    EXPECT_EQ(g_fmtPg.pageCount, 2);
    ASSERT_EQ(List(kDspListPages)->iCurrent, 2u);
    for (DWORD i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const DSPPAGE& page = Rec<DSPPAGE>(kDspListPages, i);
        EXPECT_EQ(page.firstLine, 5 * i) << "five lines a page";
        EXPECT_EQ(page.listPos[kDspListLines], page.firstLine);
    }
}

// After a load the text is formatted through from the top to its end, which completes it; an
// empty text is only marked at its top; flag 0x20 leaves the text where it stands.
TEST_F(PageBalance, FinishingALoadFormatsTheTextThrough)
{
    struct Row {
        const char* name;
        char cLast;        // 0: an empty text
        BYTE bFlags;
        WORD fmtMode;
        bool fThrough;     // formatted through to the end
    };
    const Row rows[] = {
        {"from the middle through to the end", 'g', 0x00, 0, true},
        {"flag 0x20: no pass", 'g', kFmtLoadNoPass, 0, false},
        {"an empty text", 0, 0x00, 0, false},
        {"flag 0x20 with the page layout changed: it stays pending", 'g', kFmtLoadNoPass, kFmtModePageB, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.cLast != 0 ? Lines(r.cLast) : BYTES{}, r.cLast != 0 ? 4 : 0);
        const BYTES text = Text();
        g_fmt.fmtMode = r.fmtMode;
        g_eng.doc.bDocFlags = 0;
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
        EXPECT_EQ(FmtFinishLoad(r.bFlags), 0);
        EXPECT_EQ(g_fmtPg.loadDone, 1);
        // The at-top mark: the empty text gets it, a text passed through got it at its top.
        EXPECT_EQ(g_eng.doc.bDocFlags & 0x40, r.bFlags == 0 ? 0x40 : 0);
        EXPECT_EQ(g_fmt.bPageFlags & kFmtPageLayoutPending, r.fmtMode != 0 ? kFmtPageLayoutPending : 0);
        if (r.fThrough) {
            // Laid out for the first time, every line end was decided: the page ends after "e".
            EXPECT_TRUE(EngTextCursorAtEnd());
            EXPECT_EQ(PageStarts(), Pages("af"));
            EXPECT_EQ(g_eng.doc.dwDirtyStart, 0u) << "the end was completed";
            EXPECT_EQ(List(kDspListLines)->iCurrent, 6u) << "every line laid out";
        } else {
            EXPECT_EQ(Cursor(), r.cLast != 0 ? 4u : 0u);
            EXPECT_EQ(Text(), text);
        }
    }
}

}  // namespace

namespace {

// The vertical position of the cursor's line as the cursor stands at an offset.
struct LINEPLACE {
    WORD vPos, vPos2;
    LONG absTop, absTop2;
};

LINEPLACE LinePlace()
{
    return {g_fmt.vPos, g_fmt.vPos2, g_fmt.absTop, g_fmt.absTop2};
}

}  // namespace

// Stepping back over line ends puts the cursor's line back where the forward layout left it: its
// vertical position in both measures and the absolute tops the line moves read, across the page
// end after the fifth line.
TEST_F(PageBalance, AStepBackOverALineEndPutsTheLinesPositionBack)
{
    MakeTextWith(Lines('h'), 0);
    std::vector<LINEPLACE> forward;
    forward.push_back(LinePlace());
    for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i) {
        ASSERT_NE(FmtCodeAdvance(), 0);
        forward.resize(EngTextCursorOffset() + 1);
        forward[EngTextCursorOffset()] = LinePlace();
    }
    ASSERT_TRUE(EngTextCursorAtEnd());
    EXPECT_EQ(forward[2].vPos2 + kLine, forward[4].vPos2) << "the lines stand one below the other";
    for (DWORD d = EngTextCursorOffset(); d > 0;) {
        ASSERT_NE(FmtCodeRetreat(), 0);
        d = EngTextCursorOffset();
        SCOPED_TRACE(d);
        const LINEPLACE back = LinePlace();
        EXPECT_EQ(back.vPos2, forward[d].vPos2);
        EXPECT_EQ(back.absTop2, forward[d].absTop2);
        if (d >= 2) {   // the first line's record was never opened at its top
            EXPECT_EQ(back.vPos, forward[d].vPos);
            EXPECT_EQ(back.absTop, forward[d].absTop);
        }
    }
}

namespace {

// The lines laid out so far: the records of the line list that hold a finished line.
DWORD LaidOutLines()
{
    DAMLIST* l = &g_eng.doc.aLists[kDspListLines];
    const bool fHadCurrent = l->pCurrent != nullptr;
    const DWORD iHere = l->iCurrent;
    DWORD n = 0;
    while (n < 64 && (static_cast<const DSPLINE*>(EngListSeek(l, n))->extraFlags3 & kDx3LaidOut) != 0)
        ++n;
    if (fHadCurrent)
        EngListSeek(l, iHere);
    return n;
}

}  // namespace

// What the screen moves and the selection's highlight ask before they read the lines below the
// window: the lines down to the position are laid out, those beyond are not, and the cursor
// stays where it was.
TEST_F(PageBalance, LayingOutAheadReachesThePositionAndLeavesTheCursor)
{
    struct ROW {
        const char* name;
        LONG lBelow;        // the position asked, below the cursor's line top
        DWORD cAtLeast;     // lines laid out then
        DWORD cAtMost;
    } rows[] = {
        {"a position on the cursor's line lays nothing out", 0, 0, 0},
        {"two lines down", 2 * kLine, 2, 3},
        {"onto the second page", 6 * kLine, 5, 6},
        // The text's last line is never marked laid out: all lines but "h".
        {"below the text's end stops at the end", 100 * kLine, 6, 6},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();   // fresh display lists: nothing laid out
        SetUp();
        MakeTextWith(Lines('h'), 0);
        const DWORD dwAt = 2;   // inside the first line's text, after "a" and its return
        for (DWORD i = 0; i < dwAt; ++i)
            ASSERT_NE(FmtCodeAdvance(), 0);
        ASSERT_EQ(LaidOutLines(), 1u) << "the first line's end was passed";
        const LONG yTop = g_fmt.absTop2;
        FmtLayOutAhead(yTop + r.lBelow);
        EXPECT_EQ(Cursor(), dwAt) << "the cursor comes back";
        EXPECT_GE(LaidOutLines(), 1 + r.cAtLeast);
        EXPECT_LE(LaidOutLines(), 1 + r.cAtMost);
    }
}


// The page re-check's second pass formats the rest of the cursor's page again: the page's lines
// after the cursor are laid out, the next page's are not, and the cursor comes back.
TEST_F(PageBalance, ThePageTailIsFormattedToThePagesEnd)
{
    struct ROW {
        const char* name;
        DWORD dwAt;       // the cursor: the start of a line ("a", return, "b", return, ...)
        DWORD cLaidOut;   // lines laid out after the walk
    } rows[] = {
        {"from the second line, the first page's five lines", 2, 5},
        {"from the page's last line", 8, 5},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();   // fresh display lists: nothing laid out
        SetUp();
        MakeTextWith(Lines('h'), 0);
        for (DWORD i = 0; i < r.dwAt; ++i)
            ASSERT_NE(FmtCodeAdvance(), 0);
        const WORD iPage = FmtPageIndex();
        FmtPageTailReformat();
        EXPECT_EQ(Cursor(), r.dwAt) << "the cursor comes back";
        EXPECT_EQ(FmtPageIndex(), iPage);
        EXPECT_EQ(LaidOutLines(), r.cLaidOut);
    }
}
