// endnotes_test.cpp: the endnote area and its end, forward and back.
#include "format/handlers/handlertest.h"

#include "engine/breaks.h"
#include "format/handlers/endnotes.h"
#include "format/interp/interp.h"
#include "reference/endnoteseams.h"
#include "format/state/docend.h"

#include <gtest/gtest.h>

namespace {

// Each test puts one endnote code into the text, calls its forward handler directly and, where the
// handler goes on, checks that the matching step back undoes it. The page set up here ends its
// text at 13200 - 1200 = 12000 and the line stands at 4000, figures the expected saved positions
// and gaps are worked out from.
class Endnotes : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        g_refEndnoteSeams = REFENDNOTESEAMS{};
        FMTSTATE& f = g_fmt;
        f.wLimitLeft = 1200;
        f.wLimitRight = 9000;
        f.settings.wMarginBottom = 1200;
        Page()->pageHeightPage = 13200;
        f.vPos = 4000;
        f.vPos2 = 900;
    }
    // The single byte of the first break whose flags have none of bNone and some of bSome.
    static BYTE BreakWith(BYTE bNone, BYTE bSome)
    {
        for (UINT k = 0; k < kEngBreakCount; ++k) {
            const BYTE b = EngBreakFlags(k);
            // Break k is the byte 0xD0 - k, so k = 34 gives 0xAE, the last byte the bound lets
            // through.
            if ((b & bNone) == 0 && (b & bSome) != 0 && 0xD0 - k >= 0xAE)
                return BYTE(0xD0 - k);
        }
        // The helper must return a value, so it records the failure and goes on with a plain byte
        // instead of stopping the test.
        ADD_FAILURE() << "no such break";
        return 0xB9;
    }
};

TEST_F(Endnotes, TheAreaPlacesThePendingEndnotesAndStepsBack)
{
    FMTSTATE& f = g_fmt;
    // The first and third notes count: 200 + 300 = 500 with the top bit of 0x8000 | 300 masked
    // off. The second adds nothing, yet the pending index still moves past all three.
    g_refEndnoteSeams.notes = {{1, 200, 5000, {10, 20}, 0}, {0, 999, 0, {0, 0}, 0}, {1, 0x8000 | 300, 6000, {5, 5}, 0}};
    f.endnoteCount = 3;
    MakeAt({W(0x14D3), Ch("a")});
    EXPECT_EQ(FmtEndnoteAreaCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.endnoteHeight, 500) << "the 15-bit heights of the notes placed here";
    EXPECT_EQ(f.endnoteGap, 10);
    EXPECT_EQ(f.endnoteListPos, 2u);
    EXPECT_EQ(f.endnoteList.size(), 2u);
    EXPECT_EQ(f.endnoteAreaDepth, 1);
    EXPECT_EQ(f.endnoteFirstPending, 3);
    EXPECT_EQ(f.vCount, 4) << "the area takes a line";
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), kFmtEndnoteAreaSaved);
    EXPECT_EQ(BYTES(saved.begin(), saved.begin() + 8), BYTES({2, 0, 0xF4, 0x01, 10, 0, 0, 0}));
    Back();
    EXPECT_EQ(FmtEndnoteAreaBack(nullptr), 0);
    EXPECT_EQ(f.endnoteListPos, 0u);
    EXPECT_EQ(f.endnoteAreaDepth, 0);
    EXPECT_EQ(f.endnoteFirstPending, 0);
    EXPECT_EQ(f.vCount, 0);
    // While the end of the document is completed the area takes no line.
    Back(false);
    g_eng.doc.bFmtFlags = kFmtStepDocEnd;
    EXPECT_EQ(FmtEndnoteAreaCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.vCount, 0);
    EXPECT_EQ(f.endnoteListPos, 2u);
}

TEST_F(Endnotes, TheAreaIsRefusedInColumnsAndBreaksAboveTheNotesRoom)
{
    FMTSTATE& f = g_fmt;
    MakeAt({W(0x14D3), Ch("a")});
    // Only fColumnDef is cleared for the second case, so bColumnMode by itself does not refuse the
    // area.
    f.fColumnDef = 1;
    f.bColumnMode = 1;
    EXPECT_EQ(FmtEndnoteAreaCode(0, nullptr, nullptr), ActIgnore);
    f.fColumnDef = 0;
    f.noteReserve = 3000;   // the notes need the page from 12000 - 3000 on
    EXPECT_EQ(FmtEndnoteAreaCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text()[0], 0xB9);
}

TEST_F(Endnotes, TheEndBreaksWhileHeightIsPendingAndKeepsThePositionsAfterALineEnd)
{
    FMTSTATE& f = g_fmt;
    MakeAt({W(0x15D3), Ch("a")});
    f.endnoteHeight = 100;
    EXPECT_EQ(FmtEndnoteAreaEndCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text()[0], 0xB4) << "a page break without columns";
    f.iColumn = 1;
    MakeAt({W(0x15D3), Ch("a")});
    EXPECT_EQ(FmtEndnoteAreaEndCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text()[0], 0xB6) << "a column break in columns";
    f.iColumn = 0;
    // The pending height is cleared because it would ask for a page or column break before what
    // stands in front of the code is looked at.
    f.endnoteHeight = 0;
    // Not after a break: a paragraph break goes in front.
    MakeAt({Ch("x"), W(0x15D3), Ch("a")}, 1);
    EXPECT_EQ(FmtEndnoteAreaEndCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text()[1], 0xB9);
    // After a line end that ends the page: the last record is marked and the positions kept.
    f.endnoteList = {REFENDNOTE{}, REFENDNOTE{}};
    f.endnoteListPos = 2;
    f.endnoteAreaDepth = 1;
    f.endnoteGap = 300;
    // The break is picked by its flags rather than by a fixed byte, so the case holds for
    // whichever entry of the break table fits.
    const BYTE bBreak = BreakWith(0x02 | kEngBreakHardPage, 0x01 | kEngBreakPageEnd);
    MakeAt({B(bBreak), W(0x15D3), Ch("a")}, 1);
    EXPECT_EQ(FmtEndnoteAreaEndCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.endnoteList[1].bFlags, kRefEndnoteLast);
    EXPECT_EQ(f.endnoteAreaDepth, 0);
    // The first word is vPos2 less the gap, 900 - 300 = 600, and the second is vPos, both low byte
    // first.
    EXPECT_EQ(Saved(), BYTES({BYTE(600), BYTE(600 >> 8), BYTE(4000), BYTE(4000 >> 8)}));
    Back();
    EXPECT_EQ(FmtEndnoteAreaEndBack(nullptr), 0);
    EXPECT_EQ(f.endnoteAreaDepth, 1);
    // The gap comes back as the difference of the two saved positions, 4000 - 600 = 3400. The 300
    // from before is not saved as such.
    EXPECT_EQ(f.endnoteGap, 3400);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
}

} // namespace
