// pen_test.cpp: the pen a line of a line style sets on the graphics device (colour, width, zigzag,
// dash) and shading colours toward white.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/pen.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"

#include <string>
#include <vector>

namespace {

// Checks the blend of a colour toward white by itself, then the pen BoxApplyLineToPen sets for one
// line. The fixture's CGIBASE records the calls made on it as strings, so the expectations cover
// both that log and the BOXPENOUT the routine fills. The colour also depends on two globals, the
// black window hook and the current view, which the colour test switches step by step.
TEST(BoxShadeColor, ShadesTowardWhite)
{
    struct ROW {
        const char* name;
        SHORT rgb[3];
        BYTE shade;
        SHORT want[3];
    };
    // The blended rows agree with (c * shade + 255 * (100 - shade)) / 100, cut down once at the
    // end: 100 at shade 50 gives (5000 + 12750) / 100 = 177, and 0 at shade 1 gives 25245 / 100 =
    // 252. Cutting each part down separately would turn 255 at shade 50 into 254.
    const ROW rows[] = {
        {"100 leaves the colour", {10, 20, 30}, 100, {10, 20, 30}},
        {"above 100 too", {10, 20, 30}, 150, {10, 20, 30}},
        {"0 is transparent", {10, 20, 30}, 0, {-1, -1, -1}},
        {"50 halfway to white", {0, 100, 255}, 50, {127, 177, 255}},
        {"1 almost white", {0, 0, 0}, 1, {252, 252, 252}},
        // Only the low byte of each word is shaded.
        {"high byte ignored", {0x0100, 0, 0}, 50, {127, 127, 127}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SHORT r = row.rgb[0], g = row.rgb[1], b = row.rgb[2];
        BoxShadeColor(&r, &g, &b, row.shade);
        EXPECT_EQ(r, row.want[0]);
        EXPECT_EQ(g, row.want[1]);
        EXPECT_EQ(b, row.want[2]);
    }
}

class BoxPen : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_gi.SetRecording(true);
    }
    void TearDown() override
    {
        // Both globals outlive a test, and pView may point at a VIEWSTATE on the test's stack, so
        // neither may stay set.
        g_engHooks.pfnBlackWindowColourFlag = nullptr;
        g_dsp.pView = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> v = m_gi.CallLog();
        return v;
    }
    CGIBASE m_gi{0};
};

TEST_F(BoxPen, WidthZigzagAndDashFollowTheLineFlags)
{
    struct ROW {
        const char* name;
        BYTE flags;
        BYTE pattern;
        std::vector<WORD> dashes;
        BYTE zigzag;
        std::vector<std::string> calls;
    };
    // Either of the top two bits (0xC0) makes a zigzag, whose width comes from the flags instead
    // of the thickness 7: 0x45 gives 4 + 1 = 5, 0xFC gives 60 + 1 = 61. Bit 0 separately selects
    // the dash array, and LineSetStyle then gets the number of dashes first; without it the
    // pattern goes to QMG2LineSetStyle.
    const ROW rows[] = {
        {"an ordinary line with the given thickness", 0x04, 3, {}, 0,
         {"PenSetSize(2, 7, 7)", "QMG2LineSetStyle(3, 2)"}},
        {"0x45 is a zigzag of kind 0x40, pen width 5, with its dash array", 0x45, 0, {40, 20}, 0x40,
         {"PenSetSize(2, 5, 5)", "LineSetStyle(2, 2)"}},
        {"0xFC a zigzag of kind 0xC0, width 61", 0xFC, 1, {}, 0xC0,
         {"PenSetSize(2, 61, 61)", "QMG2LineSetStyle(1, 2)"}},
        {"0x05 an ordinary line with its dash array", 0x05, 0, {9}, 0,
         {"PenSetSize(2, 7, 7)", "LineSetStyle(1, 2)"}},
        {"a dash style of 40 is drawn as 0", 0x00, 40, {}, 0, {"PenSetSize(2, 7, 7)", "QMG2LineSetStyle(0, 2)"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINESEGMENT line{};
        line.bFlags = row.flags;
        line.bPattern = row.pattern;
        line.dashes = row.dashes;
        BOXPENOUT out{};
        // No row expects this value, so an ordinary line has to write the 0 itself.
        out.bZigzag = 0x99;
        BORDERDATA holder{};
        holder.bFlags = kBdUseColour;   // the border's colour: the pen colour is not touched
        m_gi.SetRecording(false);
        m_gi.SetRecording(true);
        const size_t cBefore = m_gi.CallLog().size();
        BoxApplyLineToPen(&m_gi, &holder, &out, line, 7);
        const std::vector<std::string> calls(m_gi.CallLog().begin() + std::ptrdiff_t(cBefore), m_gi.CallLog().end());
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(out.bZigzag, row.zigzag);
    }
}

TEST_F(BoxPen, ColourIsTheLinesShadedAndBlackTurnsWhiteOnABlackWindow)
{
    LINESEGMENT line{};
    line.bRed = 0;
    line.bGreen = 100;
    line.bBlue = 0;
    line.bShading = 50;
    BOXPENOUT out{};
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[1], 177);
    EXPECT_EQ(out.asColour[0], 127);
    ASSERT_FALSE(m_gi.CallLog().empty());
    // A match at position 0 makes this a prefix test, and entry 0 means the colour is set before
    // size and dash.
    EXPECT_EQ(m_gi.CallLog()[0].rfind("ColorSetRgbt(127, 177, 127, 0", 0), 0u) << m_gi.CallLog()[0];

    // Exactly black at full shade becomes white while the window background is black.
    line = LINESEGMENT{};
    g_engHooks.pfnBlackWindowColourFlag = [] { return TRUE; };
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], 255);
    EXPECT_EQ(out.asColour[2], 255);
    line.bBlue = 1;
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], 0) << "near black stays";
    // The print view (kind 6) draws black as black.
    VIEWSTATE view{};
    view.wViewMode = kBoxViewKindKeepsBlack;
    g_dsp.pView = &view;
    line.bBlue = 0;
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], 0) << "black in the print view";
    view.wViewMode = kVwViewPage;
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], 255) << "white in the page view";
    g_dsp.pView = nullptr;
    g_engHooks.pfnBlackWindowColourFlag = nullptr;
    line.bBlue = 0;
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], 0) << "black on a light window";

    // Shade 0 is transparent.
    line.bShading = 0;
    BoxApplyLineToPen(&m_gi, nullptr, &out, line, 1);
    EXPECT_EQ(out.asColour[0], -1);
    EXPECT_EQ(out.asColour[3], -1);
}

}  // namespace
