// cursorline_test.cpp: the top and height of the cursor's line on its page, on a document built
// through the commands and laid out: each line's own, brought in step after a move without the
// formatter.
#include "engine/doctest.h"
#include "support/namedcommands.h"

#include "buildpaths.h"

#include "display/driver/drivers.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"
#include "format/state/refresh.h"
#include "platform/maker/wres/wres.h"

#include <vector>

namespace {

class CursorLineDoc : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
    }
    void TearDown() override
    {
        WresReset();
        DocTest::TearDown();
    }
    static void LayOutKeepingCursor()
    {
        const BYTE h = EngMarkHere();
        (void)EngFormatToPage(0xFFFE);
        EngMarkReturn(h);
        FmtRefreshCaret();
    }
    DOCSTATE* m_hDoc = nullptr;
};

// Three paragraphs: walking down from the top, each line's top lies a line's height or more below
// the one before, and the extent gives the same top with the line's height.
TEST_F(CursorLineDoc, EachLineHasItsOwnTopBelowTheOneBefore)
{
    ASSERT_EQ(TestTypeText("one"), 0);
    ASSERT_EQ(TestSendCommand("HardReturn", {}), 0);
    ASSERT_EQ(TestTypeText("two"), 0);
    ASSERT_EQ(TestSendCommand("HardReturn", {}), 0);
    ASSERT_EQ(TestTypeText("three"), 0);
    LayOutKeepingCursor();
    ASSERT_EQ(TestSendCommand("PosDocTop", {}), 0);
    std::vector<FMTCURSORLINE> lines;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LONG lTop = FmtCursorLineTop();
        const FMTCURSORLINE line = FmtCursorLineExtent();
        EXPECT_EQ(line.y, lTop);
        EXPECT_GT(line.h, 0) << "a line of text has a height";
        lines.push_back(line);
        if (i < 2)
            ASSERT_EQ(TestSendCommand("PosLineDown", {}), 0);
    }
    EXPECT_GE(lines[1].y, lines[0].y + lines[0].h);
    EXPECT_GE(lines[2].y, lines[1].y + lines[1].h);
    EXPECT_GT(lines[0].y, 0) << "the first line stands below the page's top margin";
}

// A formatted move answers the top of the line it reaches; after a step back over the line's
// characters without the formatter the line is re-established first, and the top is the line's.
TEST_F(CursorLineDoc, EachMoveAnswersTheTopOfTheLineReached)
{
    ASSERT_EQ(TestTypeText("first"), 0);
    ASSERT_EQ(TestSendCommand("HardReturn", {}), 0);
    ASSERT_EQ(TestTypeText("second"), 0);
    LayOutKeepingCursor();
    const LONG lSecond = FmtCursorLineTop();
    ASSERT_EQ(EngSkipBackChars(), 0);
    ASSERT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    EXPECT_EQ(FmtCursorLineTop(), lSecond);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the running state is in step again";
    ASSERT_EQ(TestSendCommand("PosDocTop", {}), 0);
    EXPECT_LT(FmtCursorLineTop(), lSecond);
    ASSERT_EQ(TestSendCommand("PosDocBottom", {}), 0);
    EXPECT_EQ(FmtCursorLineTop(), lSecond);
}

}  // namespace
