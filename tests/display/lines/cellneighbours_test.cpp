// cellneighbours_test.cpp: formatting one more line of the main text for a drawing that needs the
// rows below, and the cases where it does not.
#include "display/lines/cellneighbours.h"

#include "display/driver/drawctx.h"
#include "engine/engstate.h"
#include "engine/steptest.h"
#include "support/dsplistbuilder.h"
#include "display/dspstate.h"

namespace {

class DspFormatNextLineTest : public StepTest {
protected:
    void TearDown() override
    {
        g_dsp.pDspLists = nullptr;
        StepTest::TearDown();
    }
};

TEST_F(DspFormatNextLineTest, OnlyTheMainTextsListsAreFormattedAndTheReaderStaysWhereItStood)
{
    Make({Ch("ab"), B(0xCF), Ch("cd"), B(0xCF), Ch("e")}, 0);
    DspListBuilder b, other;
    g_dsp.pDspLists = &b.lists;
    DRAWCTX c{};
    ASSERT_GE(EngReaderOpenAt(&c.reader, 1), 0);

    // Lists other than the engine's, and a sub-document, are not formatted further.
    c.lists = &other.lists;
    EXPECT_EQ(DspFormatNextLine(&c), FALSE);
    c.lists = &b.lists;
    c.subDoc = 2;
    EXPECT_EQ(DspFormatNextLine(&c), FALSE);
    EXPECT_EQ(Cursor(), 0u) << "nothing was formatted";

    // The engine's lists: the formatter steps a line on; the line drawer's reader is opened again
    // where it stood. A step that lays out no line record ends the walk (no endless loop).
    c.subDoc = 0;
    EXPECT_EQ(DspFormatNextLine(&c), FALSE);
    EXPECT_GT(Cursor(), 0u) << "the formatter went on";
    EXPECT_EQ(EngReaderOffset(&c.reader), 1u);
}

}  // namespace
