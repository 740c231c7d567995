// cursorx_test.cpp: the cursor's horizontal position in its line on a document built through the
// commands: the running width plus the alignment offset of the line it stands in, brought in step
// after a move without the formatter; and the top and height of the cursor's line on its page.
#include "engine/doctest.h"
#include "support/namedcommands.h"

#include "buildpaths.h"

#include "display/driver/drivers.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"
#include "format/state/refresh.h"
#include "platform/maker/wres/wres.h"

#include <vector>

namespace {

class CursorXDoc : public DocTest {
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
    static int Send(const char* pszName, std::initializer_list<LONG> params = {})
    {
        return TestSendCommand(pszName, params);
    }
    static int Type(const char* psz) { return TestTypeText(psz); }
    // Lays the document out to its end, the cursor staying where it stands.
    static void LayOut()
    {
        const BYTE h = EngMarkHere();
        (void)EngFormatToPage(0xFFFE);
        EngMarkReturn(h);
        FmtRefreshCaret();
    }
    DOCSTATE* m_hDoc = nullptr;
};

// A short line given each justification: the cursor's x is its running width moved by the line's
// offset, which is 0 for Left and Full, half the room for Center and all of it for Right; the
// running width itself is the same whatever the justification.
TEST_F(CursorXDoc, TheLinesAlignmentMovesTheCursorsX)
{
    struct ROW {
        const char* name;
        LONG lKind;
    };
    const ROW rows[] = {{"left", 0}, {"full", 1}, {"center", 2}, {"right", 3}};
    LONG lLineX = -1;
    LONG lCenter = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_EQ(Send("Justification", {r.lKind}), 0);
        ASSERT_EQ(Type("Short line"), 0);
        LayOut();
        const LONG xLine = FmtCursorLineX();
        if (lLineX < 0)
            lLineX = xLine;
        EXPECT_EQ(xLine, lLineX) << "the running width does not depend on the justification";
        const LONG lOffset = FmtCursorX() - xLine;
        EXPECT_EQ(lOffset, FmtCurrentLineAlignOffset());
        switch (r.lKind) {
        case 2:
            EXPECT_GT(lOffset, 0);
            lCenter = lOffset;
            break;
        case 3:
            EXPECT_GT(lOffset, lCenter) << "a right line stands further right than a centred one";
            EXPECT_NEAR(FmtCursorX(), LONG(g_fmt.wLimitRight), 2) << "its end at the right limit";
            break;
        default:
            EXPECT_EQ(lOffset, 0);
        }
    }
}

// A raw step back over the line's characters leaves the running width behind; the cursor's x is
// that of the place reached, equal to the x the formatter's own steps measure there, in a
// centred line as in a left one.
TEST_F(CursorXDoc, AfterARawStepTheXIsThePlacesOwn)
{
    for (LONG lKind : {0L, 2L}) {
        SCOPED_TRACE(lKind);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_EQ(Send("Justification", {lKind}), 0);
        ASSERT_EQ(Type("alpha beta"), 0);
        LayOut();
        const LONG xEnd = FmtCursorX();
        ASSERT_EQ(EngSkipBackChars(), 0);
        ASSERT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
        const LONG xRaw = FmtCursorX();
        EXPECT_LT(xRaw, xEnd);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
        // The same place reached through the formatter: back to the line start, then forward.
        const DWORD dwHere = EngTextCursorOffset();
        (void)EngBackToLineStart();
        while (EngTextCursorOffset() < dwHere)
            ASSERT_NE(FmtCodeAdvance(), 0);
        EXPECT_EQ(FmtCursorX(), xRaw);
    }
}

// The cursor's line on its page: its top and height (FmtCursorLineTop, FmtCursorLineExtent).

// Three paragraphs: walking down from the top, each line's top lies a line's height or more below
// the one before, and the extent gives the same top with the line's height.
TEST_F(CursorXDoc, EachLineHasItsOwnTopBelowTheOneBefore)
{
    ASSERT_EQ(Type("one"), 0);
    ASSERT_EQ(Send("HardReturn"), 0);
    ASSERT_EQ(Type("two"), 0);
    ASSERT_EQ(Send("HardReturn"), 0);
    ASSERT_EQ(Type("three"), 0);
    LayOut();
    ASSERT_EQ(Send("PosDocTop"), 0);
    std::vector<FMTCURSORLINE> lines;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LONG lTop = FmtCursorLineTop();
        const FMTCURSORLINE line = FmtCursorLineExtent();
        EXPECT_EQ(line.y, lTop);
        EXPECT_GT(line.h, 0) << "a line of text has a height";
        lines.push_back(line);
        if (i < 2) {
            ASSERT_EQ(Send("PosLineDown"), 0);
        }
    }
    EXPECT_GE(lines[1].y, lines[0].y + lines[0].h);
    EXPECT_GE(lines[2].y, lines[1].y + lines[1].h);
    EXPECT_GT(lines[0].y, 0) << "the first line stands below the page's top margin";
}

// A formatted move answers the top of the line it reaches; after a step back over the line's
// characters without the formatter the line is re-established first, and the top is the line's.
TEST_F(CursorXDoc, EachMoveAnswersTheTopOfTheCursorsLineReached)
{
    ASSERT_EQ(Type("first"), 0);
    ASSERT_EQ(Send("HardReturn"), 0);
    ASSERT_EQ(Type("second"), 0);
    LayOut();
    const LONG lSecond = FmtCursorLineTop();
    ASSERT_EQ(EngSkipBackChars(), 0);
    ASSERT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    EXPECT_EQ(FmtCursorLineTop(), lSecond);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the running state is in step again";
    ASSERT_EQ(Send("PosDocTop"), 0);
    EXPECT_LT(FmtCursorLineTop(), lSecond);
    ASSERT_EQ(Send("PosDocBottom"), 0);
    EXPECT_EQ(FmtCursorLineTop(), lSecond);
}

}  // namespace
