// sgmlcodes_test.cpp: SGML element codes of documents without an SGML model: their marks
// measured as text, the shown-code depth, and the step back that takes both back.
#include "format/handlers/handlertest.h"

#include "commands/fmtseams.h"
#include "format/handlers/sgmlcodes.h"
#include "format/state/codestack.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"

#include <gtest/gtest.h>

namespace {

// Runs the SGML element handlers on hand-built codes and checks the two things a shown mark
// changes: the line's width and shownCodeDepth. A begin's mark raises the depth and an end's mark
// lowers it. The tests then call Back() and FmtSgmlBack(), in that order, and expect both values
// to return to what they were. An end code learns whether to show its mark from byte 14 of its
// saved area, which it fills from the open begin.
class SgmlCodes : public HandlerTest {
protected:
    // An element begin named "p" with a flags byte (none when bFlags is 0xFF).
    static BYTES Begin(BYTE bFlags)
    {
        // The name is "p" in 16-bit characters with its terminator. Since 0xFF stands for a
        // missing flags byte, that value itself can't be tested.
        BYTES data{'p', 0, 0, 0};
        if (bFlags != 0xFF)
            data.push_back(bFlags);
        return V(0xE1, 0x20, 0, data);
    }
};

// Only bit 0x01 of the flags byte shows the mark, and a code without that byte counts as not
// shown.
TEST_F(SgmlCodes, AShownElementBeginMeasuresAsASpaceAndStepsBack)
{
    struct Row {
        const char* name;
        BYTE bFlags;
        bool bShown;
    } rows[] = {{"shown", 0x01, true}, {"not shown", 0x00, false}, {"no flags byte", 0xFF, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStructStateReset();
        MakeAt({Begin(r.bFlags), Ch("x")});
        g_fmt.lineWidth = 0;
        g_fmt.shownCodeDepth = 0;
        EXPECT_EQ(FmtSgmlElementCode(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_fmt.lineWidth, r.bShown ? FmtWideWidth(' ') : 0);
        EXPECT_EQ(g_fmt.shownCodeDepth, r.bShown ? 1 : 0);
        Back();
        FmtSgmlBack();
        EXPECT_EQ(g_fmt.lineWidth, 0);
        EXPECT_EQ(g_fmt.shownCodeDepth, 0);
    }
}

TEST_F(SgmlCodes, AnElementEndGetsItsSavedAreaAndShowsItsMark)
{
    MakeAt({V(0xE1, 0x22), Ch("x")});
    g_fmt.shownCodeDepth = 1;
    EXPECT_EQ(FmtSgmlElementEndCode(0, nullptr, nullptr), ActMove);
    EXPECT_GE(Saved().size(), 25u);
    EXPECT_EQ(g_fmt.shownCodeDepth, 1) << "no display bit: no mark";
    EXPECT_EQ(g_fmt.bSgmlState & 0x02, 0x02);
    EXPECT_EQ(g_fmtStruct.cSgmlElements, 1);

    // Replay takes the display bit from the saved area, so byte 14 is set by hand here. The depth
    // of 1 is carried over from the first half and falls to 0 with the '#' mark.
    BYTES saved(25, 0);
    saved[14] = 0x01;
    MakeAt({WS(0x22E1, saved), Ch("x")});
    g_fmt.lineWidth = 0;
    EXPECT_EQ(FmtSgmlElementEndCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.lineWidth, FmtWideWidth('#'));
    EXPECT_EQ(g_fmt.shownCodeDepth, 0);
    Back();
    FmtSgmlBack();
    EXPECT_EQ(g_fmt.lineWidth, 0);
    EXPECT_EQ(g_fmt.shownCodeDepth, 1);
    EXPECT_EQ(g_fmt.bSgmlState & 0x02, 0);
}

// The end of an open element takes the begin's flags byte and name into its saved area, so a
// shown begin shows its end's mark too.
TEST_F(SgmlCodes, AnElementEndFollowsItsOpenBegin)
{
    for (const BYTE bFlags : {BYTE(0x00), BYTE(0x01)}) {
        SCOPED_TRACE(bFlags != 0 ? "shown begin" : "begin not shown");
        const BYTES begin = Begin(bFlags);
        // The seam keeps a bare pointer into begin, which lives for one turn of the loop; the
        // seams are therefore cleared after the last turn.
        g_edtFmtSeams.pOpenRecord = begin.data();
        g_edtFmtSeams.cbOpenRecord = UINT(begin.size());
        g_fmt.codeStack = FMTCODESTACK{};
        ASSERT_EQ(FmtCodeStackPush(0x20E1, 0), 0);
        MakeAt({begin, Ch("a"), V(0xE1, 0x22, 2), Ch("x")}, 2);
        g_fmt.lineWidth = 0;
        g_fmt.shownCodeDepth = 1;
        EXPECT_EQ(FmtSgmlElementEndCode(0, nullptr, nullptr), ActMove);
        const BYTES saved = Saved();
        ASSERT_EQ(saved.size(), 29u + 2) << "29 + the name's 2 bytes";
        EXPECT_EQ(saved[14], bFlags);
        EXPECT_EQ(BYTES(saved.begin() + 23, saved.begin() + 27), (BYTES{'p', 0, 0, 0}));
        EXPECT_EQ(g_fmt.lineWidth, bFlags != 0 ? FmtWideWidth('#') : 0);
        EXPECT_EQ(g_fmt.shownCodeDepth, bFlags != 0 ? 0 : 1);
    }
    g_fmt.codeStack = FMTCODESTACK{};
    g_edtFmtSeams = {};
}

// Forward, '*' and ',' raise the depth and '+' and '-' lower it, so stepping back from 2 gives 1
// or 3. Stepping back over ',' also clears 0x0100 in the state word, and over '-' sets it.
TEST_F(SgmlCodes, SteppingBackTakesBackShownMarks)
{
    struct Row {
        const char* name;
        BYTE bSub;
        WCHAR16 wMark;
        int iDepth;
        WORD wState;
    } rows[] = {
        {"star", 0x2A, '*', -1, 0x0000}, {"plus", 0x2B, '+', +1, 0x0000},
        {"comma", 0x2C, ',', -1, 0x0000}, {"minus", 0x2D, '-', +1, 0x0100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStructStateReset();
        g_fmtStruct.wSgmlStateWord = r.bSub == 0x2C ? 0x0100 : 0;
        MakeAt({V(0xE1, r.bSub, 0, {0x01}), Ch("x")});
        (void)FmtAdvanceWideChar(r.wMark);
        g_fmt.shownCodeDepth = 2;
        Back();
        FmtSgmlBack();
        EXPECT_EQ(g_fmt.lineWidth, 0) << "the mark's width is taken back";
        EXPECT_EQ(g_fmt.shownCodeDepth, 2 + r.iDepth);
        EXPECT_EQ(g_fmtStruct.wSgmlStateWord, r.wState);
    }
}

} // namespace
