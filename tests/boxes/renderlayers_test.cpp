// renderlayers_test.cpp: a box drawn in its layers: the layers stop at the first that says so, and
// a kind-6 box collects its rectangle.
#include "boxes/renderlayers.h"

#include "display/driver/drawctx.h"
#include "engine/enginetest.h"
#include "engine/reclists.h"
#include "support/recordingviewops.h"

#include <algorithm>
#include <string>

namespace {

// Runs BoxRenderLayers with a recording view table and seams in place of the layer drawers, whose
// answers the tests put in g_boxRenderSeams.aiResult. One test reads the seam log back as text to
// check which layers ran, in what order and what answer came out. The other looks at the rectangle
// list and flags left in the draw context. The seams, their log and the recorder are global, so
// the fixture resets them before a test and clears the seams and recorder again afterwards.
class BoxLayers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RecVopReset();
        g_boxRenderSeams = {};
        EngSeamCallsClear();
        ASSERT_TRUE(DAMinit(&m_ctx.rects, sizeof(ENGRECT), 10 * sizeof(ENGRECT)));
    }
    void TearDown() override
    {
        DAMreset(&m_ctx.rects);
        g_boxRenderSeams = {};
        RecVopReset();
        EngineTest::TearDown();
    }
    DRAWCTX m_ctx{};
};

TEST_F(BoxLayers, BoxLayersStopAtTheFirstLayerThatSaysSo)
{
    // aiResult holds the answers of content, border and caption, in that order. In the first row
    // the border answers 2, yet the caption still runs and the result is 0, while a border answer
    // of 1 ends the drawing. A nonzero wSecond draws content again after the border, as the 9 in
    // the second row shows.
    struct ROW {
        const char* name;
        BOOL fSkip;
        WORD wSecond;
        int aiResult[3];
        const char* calls;
        int iAnswer;
    };
    const ROW rows[] = {
        {"every layer", FALSE, 0, {0, 2, 0}, "BoxRenderContent:5 BoxRenderBorder BoxRenderCaption", 0},
        {"content skipped, second content", TRUE, 9, {0, 0, 0}, "BoxRenderBorder BoxRenderContent:9 BoxRenderCaption", 0},
        {"the content stops", FALSE, 9, {3, 0, 0}, "BoxRenderContent:5", 3},
        {"the border stops", FALSE, 9, {0, 1, 0}, "BoxRenderContent:5 BoxRenderBorder", 1},
        {"the caption stops", FALSE, 0, {0, 0, 5}, "BoxRenderContent:5 BoxRenderBorder BoxRenderCaption", 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXRECORD box{};
        // Any value other than kBoxPassLayers would do: the pass must change while the layers draw
        // and be 7 again afterwards, also when a layer stops early.
        box.nDrawPass = 7;
        std::copy(std::begin(row.aiResult), std::end(row.aiResult), g_boxRenderSeams.aiResult);
        g_boxRenderSeams.nPassSeen = 0;
        EXPECT_EQ(BoxRenderLayers(&box, RecVopTable(), &m_ctx, row.fSkip, row.wSecond, 5), row.iAnswer);
        std::string calls;
        for (const SEAMCALL& c : EngSeamCalls()) {
            calls += (calls.empty() ? "" : " ") + std::string(c.pszName);
            if (std::string(c.pszName) == "BoxRenderContent")
                calls += ":" + std::to_string(c.lValue);
        }
        // Emptied before the checks, so the next row's text starts from its own calls.
        EngSeamCallsClear();
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(g_boxRenderSeams.nPassSeen, kBoxPassLayers);
        EXPECT_EQ(box.nDrawPass, 7) << "the pass comes back";
    }
}

TEST_F(BoxLayers, AKindSixBoxCollectsItsRectangle)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        BYTE bState;
        int iCaption;
        bool fCollected;
    };
    const ROW rows[] = {
        {"kind 6", kBoxKindCollected, 0, 0, true},
        {"kind 6 drawn already", kBoxKindCollected, kBoxStateDrawn, 0, false},
        {"kind 6 whose caption stops", kBoxKindCollected, 0, 1, false},
        {"another kind", 5, 0, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DAMreset(&m_ctx.rects);
        m_ctx.flags = 0;
        // Index 2 is the caption's answer. With 1 the drawing stops there and no rectangle is
        // added, so collecting depends on the caption having let it go on.
        g_boxRenderSeams.aiResult[2] = row.iCaption;
        BOXRECORD box{};
        box.bKind = row.bKind;
        box.bState = row.bState;
        box.lLeft = 100;
        box.lTop = 200;
        box.lRight = 1300;
        box.lBottom = 900;
        BoxRenderLayers(&box, RecVopTable(), &m_ctx, FALSE, 0, 0);
        EXPECT_EQ((m_ctx.flags & kDcRectsCollected) != 0, row.fCollected);
        // Fatal on a mismatch, because record 0 is copied out below.
        ASSERT_EQ(m_ctx.rects.cRecords, row.fCollected ? 1u : 0u);
        if (row.fCollected) {
            ENGRECT r{};
            ASSERT_TRUE(DAMcopy(&m_ctx.rects, 0, &r));
            EXPECT_EQ(r.left, 100);
            EXPECT_EQ(r.top, 200);
            EXPECT_EQ(r.right, 1300);
            EXPECT_EQ(r.bottom, 900);
        }
    }
}

}  // namespace
