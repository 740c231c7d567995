// linedraw_test.cpp: the line drawer over hand-written code streams and hand-built display
// lists, drawing into the recording view: text runs, attribute, colour, highlight and underline
// codes, segments, pen moves, nested text, tabs with leaders and the steps from line to line.
#include "display/lines/linedraw.h"

#include "buildpaths.h"
#include "display/driver/drawctx.h"
#include "display/driver/linesetup.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsptextstate.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "engine/readers.h"
#include "engine/steptest.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One page; line i starts at the text offset the test gives, stands 100 * i below the page top,
// 100 high, from x 50 and 1000 wide, its first segment at 60. A draft view over the test fonts.
class DspLineDraw : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_fonts.Install();
        m_fonts.view.wViewMode = kVwViewDraft;
        m_info = std::make_unique<DOCWNDINFO>();
        FrmSetCurDocWndInfo(m_info.get());
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        WresReset();
        FrmSetCurDocWndInfo(nullptr);
        m_fonts.Remove();
        StepTest::TearDown();
    }
    // The text of the pieces and one line per start offset; the context set up on the first.
    void Lines(std::initializer_list<BYTES> parts, std::vector<DWORD> starts)
    {
        Make(parts, 0);
        g_fmt.cLines = 100;
        b.Page(0, DWORD(starts.size()));
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        for (size_t i = 0; i < starts.size(); ++i) {
            DSPLINE& l = *b.At<DSPLINE>(kDspListLines, b.Line(0, 0, 1, starts[i]));
            l.topNormal = SHORT(100 * i);
            l.heightNormal = 100;
            l.left = 50;
            l.width = 1000;
            l.firstX = 60;
        }
        m_ctx = DRAWCTX{};
        m_ctx.lists = &b.lists;
        m_ctx.unitDivisor = 1;
        m_ctx.runFirst = 0;
        m_ctx.runLast = DWORD(starts.size() - 1);
        DSPTESTFONTS::UseFont0(m_ctx);
        m_ctx.fontId = 0;
        m_ctx.sentAttributes = 0;
        m_ctx.highlightColor[3] = kDcNoHighlight;
        DspBeginLine(&m_ctx, b.At<DSPLINE>(kDspListLines, 0), b.At<DSPPAGE>(kDspListPages, 0));
        RecVopReset();
        EngSeamCallsClear();
    }
    std::vector<std::string> Draw(std::initializer_list<const char*> slots)
    {
        (void)DspDrawLineRun(&m_ctx);
        return RecVopTakeOf(slots);
    }

    DSPTESTFONTS m_fonts;
    DspListBuilder b;
    DRAWCTX m_ctx{};
    std::unique_ptr<DOCWNDINFO> m_info;
};

using STRS = std::vector<std::string>;

STRS Cat(STRS a, const STRS& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DspLineDraw, CodesOfALineBecomeTextRunsAndPenMoves)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        STRS want;
    } rows[] = {
        {"characters, spaces and hyphens", {Ch("ab"), B(0x80), B(0x81), B(0x84), Ch("c"), B(0xCC)},
         {"TextOut(6, \"ab  -c\")"}},
        {"a disabled code is passed over", {Ch("a"), W(0x1AD4, kVarFlagDisabled, {0, 0, 0, 0, 1, 0}), Ch("b")},
         {"TextOut(2, \"ab\")"}},
        {"a group with its nested codes is skipped", {Ch("a"), B(0x8D), Ch("xy"), B(0x8E), Ch("b")},
         {"TextOut(2, \"ab\")"}},
        {"a segment end flushes and starts the next segment",
         {Ch("a"), B(0x88), Ch("b")},
         {"TextOut(1, \"a\")", "SegmentMove(60, 0, 1, 0)", "TextOut(1, \"b\")"}},
        {"symbol characters of text 3306; one past its end draws nothing",
         {B(0x91), B(0x96), B(0x97), Ch("z")}, {"TextOut(3, \"-+z\")"}},
        {"a 16-bit character", {Ext(0x0041), Ext(0x2421)}, {"TextOut(3, \"A$!\")"}},
        {"a relative horizontal advance decorates its gap",
         {Ch("a"), W(0x04D4, 0, {0, 0, 0, 0, 0, 0, 40, 0}), Ch("b")},
         {"TextOut(1, \"a\")", "SetAttributes(0, 2)", "PenAdvance(40)", "SetAttributes(0, 0)", "TextOut(1, \"b\")"}},
        {"an absolute one starts a segment there",
         {Ch("a"), W(0x04D4, 0, {1, 0x2C, 0x01}), Ch("b")},
         {"TextOut(1, \"a\")", "SetAttributes(0, 2)", "PenToX(300)", "SetAttributes(0, 0)",
          "SegmentMove(300, 0, 1, 0)", "TextOut(1, \"b\")"}},
        {"a vertical advance moves the pen down by its first word less its third",
         {Ch("a"), W(0x05D4, 0, {50, 0, 0, 0, 20, 0}), Ch("b")},
         {"TextOut(1, \"a\")", "MovePen(0, 30)", "TextOut(1, \"b\")"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines(row.parts, {0});
        EXPECT_EQ(Draw({"TextOut", "SegmentMove", "SetAttributes", "PenAdvance", "PenToX", "MovePen"}),
                  Cat({"SegmentMove(60, 0, 0, 0)"}, row.want));
    }
}

}  // namespace
