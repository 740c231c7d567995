// cursor_test.cpp: the line limits of the running state, the one-line redraw mark and the
// walk back to a code.
#include "engine/enginetest.h"
#include "format/state/steptest.h"

#include "display/dspseams.h"
#include "engine/internal.h"
#include "engine/reformat.h"
#include "engine/markers.h"
#include "support/seamcalls.h"
#include "sgml/seams.h"

#include "format/fmtstate.h"
#include "format/state/cursor.h"

namespace {

class LineLimits : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FmtStateReset();
    }
};

TEST_F(LineLimits, TheBreakLimitAndZone)
{
    struct ROW {
        const char* name;
        WORD wRight, wOverhang, wZone;
        BYTE bJustify, bAlign, bHyph;
        WORD wLimit, wReserve;
    } rows[] = {
        {"full: right plus overhang", 9000, 300, 1000, 1, 0, 0, 9300, 8000},
        {"full-all", 9000, 300, 1000, 4, 0, 0, 9300, 8000},
        {"left justified", 9000, 300, 1000, 0, 0, 0, 9000, 8000},
        {"centred", 9000, 300, 1000, 2, 0, 0, 9000, 8000},
        {"an alignment state", 9000, 300, 1000, 1, 0x40, 0, 9000, 8000},
        {"hyphenation off", 9000, 300, 1000, 1, 0, 0x08, 9000, 8000},
        {"the sum overflows", 0xFF00, 0x200, 1000, 1, 0, 0, 0xFF00, 0xFF00 - 1000},
        {"a zone as wide as the line", 9000, 300, 9000, 1, 0, 0, 9300, 0},
        {"a zone wider than the line", 9000, 300, 9500, 1, 0, 0, 9300, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.wLimitRight = r.wRight;
        g_fmt.hyphOverhang = r.wOverhang;
        g_fmt.hyphZoneWidth = r.wZone;
        g_fmt.justifyKind = r.bJustify;
        g_fmt.alignState = r.bAlign;
        g_fmt.bHyphOptions = r.bHyph;
        FmtUpdateLineLimits();
        EXPECT_EQ(g_fmt.lineLimit, r.wLimit);
        EXPECT_EQ(g_fmt.lineReserve, r.wReserve);
    }
}

// The zones in force are shares of the line, in 256ths: the left one reaches back from the
// right limit (where a word may start and still be hyphenated), the right one past it (how far
// a justified line may run over).
TEST_F(LineLimits, TheHyphenationZonesAreSharesOfTheLine)
{
    const struct {
        const char* name;
        BYTE bLeft, bRight, bJustify;
        DWORD dwCompat;
        WORD wLimit, wReserve;
    } rows[] = {
        // A line from 1200 to 9600: 8400 wide; 10 and 4 percent as the zone codes hold them.
        {"left justified: the zone only", 26, 10, 0, 0, 9600, 9600 - 853},
        {"full: the overhang too", 26, 10, 1, 0, 9600 + 328, 9600 - 853},
        {"no zones", 0, 0, 1, 0, 9600, 9600},
        {"a zone of the whole line", 255, 0, 0, 0, 9600, 9600 - 8367},
        {"the right zone disabled by the document's option", 26, 10, 1, 1u << 2, 9600, 9600 - 853},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.wLimitLeft = 1200;
        g_fmt.wLimitRight = 9600;
        g_fmt.settings.bHyphZoneLeft = r.bLeft;
        g_fmt.settings.bHyphZoneRight = r.bRight;
        g_fmt.justifyKind = r.bJustify;
        g_eng.doc.dwCompatOptions = r.dwCompat;
        FmtHyphZoneWidths();
        EXPECT_EQ(g_fmt.lineLimit, r.wLimit);
        EXPECT_EQ(g_fmt.lineReserve, r.wReserve);
    }
    g_eng.doc.dwCompatOptions = 0;
}

TEST_F(LineLimits, EdgesAtThePageMarginKeepTheRightEdge)
{
    const WORD awMargins[4] = {1200, 10200, 1500, 9900};
    FmtSetMargins(awMargins);
    EXPECT_EQ(g_fmt.wLimitRight, 9900);
    EXPECT_EQ(g_fmt.lineLimit, 9900);

    FmtSetLineEdges(1300, 10200, 1400, 10000);
    EXPECT_EQ(g_fmt.marginChangeKind, 1);
    EXPECT_EQ(g_fmt.wLimitLeft, 1300);
    EXPECT_EQ(g_fmt.limitLeft2, 1400);
    EXPECT_EQ(g_fmt.wLimitRight, 9900) << "the right edge is left";

    FmtSetLineEdges(1300, 9000, 1400, 9100);
    EXPECT_EQ(g_fmt.marginChangeKind, 2);
    EXPECT_EQ(g_fmt.wLimitRight, 9000);
    EXPECT_EQ(g_fmt.limitRight2, 9100);
    EXPECT_EQ(g_fmt.lineLimit, 9000) << "the limits follow";
}

TEST_F(LineLimits, OnlyAOneLineChangedRangeIsMarkedToDrawAlone)
{
    struct ROW {
        const char* name;
        WORD wFlags;
        DWORD dwFirst, dwLast;
        WORD wWant;
    } rows[] = {
        {"one line", 0x12, 7, 7, 0x1A},
        {"two lines", 0x12, 7, 8, 0x12},
        {"another request", 0x16, 7, 7, 0x16},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.redraw.flags = r.wFlags;
        g_eng.redraw.redrawFirstLine = r.dwFirst;
        g_eng.redraw.redrawLastLine = r.dwLast;
        EXPECT_EQ(FmtMarkSingleLineRedraw(), r.dwFirst);
        EXPECT_EQ(g_eng.redraw.flags, r.wWant);
    }
    g_eng.redraw.flags = 0;
}

using BackToCode = StepTest;

// The walk back stops at a break, at a row break for 1250, or over the code sought (whose redo
// routine runs); the cursor always ends where it started.
TEST_F(BackToCode, StopsAtABreakOrTheCodeAndReturns)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        WORD wCode;
        bool bRedo;
    } rows[] = {
        // The setting codes carry their one-byte saved area, so formatting over them again
        // leaves them as they are.
        {"the code before a character", {W(0x02D4, 0, {1}, 1), Ch("ab")}, 0x02D4, true},
        {"a hard return first", {W(0x02D4, 0, {1}, 1), B(0xCC), Ch("ab")}, 0x02D4, false},
        {"not in the text", {Ch("ab")}, 0x02D4, false},
        {"1250 stops at a row break", {W(1250), B(TableBreakByte(0x30)), Ch("a")}, 1250, false},
        {"1250 stops at a long row break", {W(1250), W(0x0BD0), Ch("a")}, 1250, false},
        {"1250 over other codes", {W(1250), B(0x8C), Ch("a")}, 1250, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        while (EngTextEnsure(1) == 0)
            EngTextMoveForward(1);
        const DWORD dwEnd = Cursor();
        EngSeamCallsClear();
        FmtBackToCode(r.wCode);
        EXPECT_EQ(Cursor(), dwEnd);
        bool bRedo = false;
        for (const SEAMCALL& c : EngSeamCalls())
            bRedo |= std::string(c.pszName) == "EngRedoCode" && c.lValue == r.wCode;
        EXPECT_EQ(bRedo, r.bRedo);
    }
}

// The return to the engine's insertion marker: only a marker in use moves the cursor, and the
// element tree is brought up to date only while it is shown.
TEST_F(BackToCode, TheSavedInsertionMarkerIsReturnedTo)
{
    struct ROW {
        const char* name;
        bool bMark;
        BOOL fTreeShown;
        DWORD dwWant;
        bool bTreeUpdate;
    } rows[] = {
        {"a marker, no tree", true, FALSE, 2, false},
        {"a marker, the tree shown", true, TRUE, 2, true},
        {"no marker", false, FALSE, 5, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("abcdef")}, 2);
        g_eng.doc.hSavedInsertMark = r.bMark ? EngMarkSave() : 0;
        EngTextMoveForward(3);
        g_sgcSeams.fTreeShown = r.fTreeShown;
        EngSeamCallsClear();
        FmtGotoSavedMark();
        EXPECT_EQ(Cursor(), r.dwWant);
        EXPECT_EQ(!EngSeamCalls().empty() && std::string(EngSeamCalls().back().pszName) == "SgmTreeUpdate",
                  r.bTreeUpdate);
        if (r.bMark)
            EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = 0;
    }
    g_sgcSeams.fTreeShown = FALSE;
}

}  // namespace
