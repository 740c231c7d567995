// codeplaceholder_test.cpp: code icons and inline placeholder boxes drawn into the recording
// view, by view mode, line width, kind and printing.
#include "engine/enghooks.h"
#include "display/dspstate.h"
#include "display/lines/codeplaceholder.h"

#include "buildpaths.h"
#include "display/driver/drawctx.h"
#include "display/driver/areas.h"
#include "display/driver/picturecache.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "engine/areatest.h"
#include "platform/maker/wres/wres.h"
#include "print/codeseams.h"
#include "support/dsplistbuilder.h"

#include <string>
#include <vector>

namespace {

using STRS = std::vector<std::string>;

// One line of inner limits 1000 to 5000, line height 120, top 400 and baseline 500; a
// draft view with an icon margin of 20; placeholders shown.
class DspPlaceholders : public AreaTest {
protected:
    // The display settings' margin icons switch, which shows code placeholders.
    static void ShowMarginIcons(bool fShow)
    {
        // Neither lambda captures anything, so both convert to the plain function pointer the hook
        // holds. fShow is read once, here, to pick one; a later change needs another call.
        g_engHooks.pfnMarginIconsShown = fShow ? [] { return TRUE; } : [] { return FALSE; };
    }
    void SetUp() override
    {
        AreaTest::SetUp();
        m_fonts.Install();
        m_fonts.view.wViewMode = kVwViewDraft;
        m_fonts.view.wIconMargin = 20;
        // A failed ASSERT leaves SetUp at once and the test body does not run, but TearDown still
        // does, so the cleanup there must cope with a fixture that is only partly set up.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ShowMarginIcons(true);
        g_prnCodeSeams = PRNCODESEAMS{};
        b.Reset();
        b.Page(0, 1);
        b.Line(0, 0);
        DSPCOLSET set{};
        // This stands below the baseline of 500 that At gives the context, so a line counts as
        // above its column set until a test moves the baseline down to 1000.
        set.topNormal = 1000;
        b.Add(kDspListColSets, set);
        Line().innerLeft = 1000;
        Line().innerRight = 5000;
        Line().lineHeight = 120;
    }
    void TearDown() override
    {
        g_engHooks.pfnMarginIconsShown = nullptr;
        g_prnCodeSeams = PRNCODESEAMS{};
        WresReset();
        m_fonts.Remove();
        AreaTest::TearDown();
    }
    // Tests change the line through this reference, and At hands the same record to the context,
    // so a change made before or after At reaches the drawing.
    DSPLINE& Line() { return *b.At<DSPLINE>(kDspListLines, 0); }
    // The context on the code, the line and view as the test set them.
    void At(const BYTES& code, WORD wViewMode)
    {
        m_fonts.view.wViewMode = wViewMode;
        m_fonts.view.ops = wViewMode == kDspViewModePrint ? RecVopTableWithLeader() : RecVopTable();
        // The context is rebuilt from zero for each code, but the icon collected so far is carried
        // over, as it would be along one line. Without this, three codes on a line could not add
        // up to one icon for several. A test that wants a fresh start must zero iconCode itself.
        const DRAWCTX keep = m_ctx;
        m_ctx = DRAWCTX{};
        m_ctx.iconCode = keep.iconCode;
        m_ctx.iconParam = keep.iconParam;
        m_ctx.reader = AfterLead(code);
        m_ctx.lists = &b.lists;
        m_ctx.lineRec = &Line();
        m_ctx.unitDivisor = 1;
        m_ctx.boxTop = 400;
        m_ctx.baselineY = 500;
        // Zeroing the context left 0 in this byte, which is not the marker for no highlight, so it
        // has to be set explicitly.
        m_ctx.highlightColor[3] = kDcNoHighlight;
        DSPTESTFONTS::UseFont0(m_ctx);
        // Cleared last, so that the log a test reads starts with the draw call it makes next and
        // holds nothing from this preparation.
        RecVopReset();
    }
    DSPTESTFONTS m_fonts;
    DspListBuilder b;
    DRAWCTX m_ctx{};
};

// A placeholder code as the program writes it: its packet the first of its packet list, no data,
// its height in the word after its data (the code's saved area).
BYTES Code(WORD wCode, WORD wPacket, WORD wHeight)
{
    // The code goes in low byte first: 0x1DD4 becomes 0xD4, then 0x1D.
    VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), kVarFlagHasIds};
    // This points at the function's own parameter, so def must not be used after Code returns.
    def.pIds = &wPacket;
    def.nIds = 1;
    def.cbExtra = 2;
    BYTES v = EngVarCodeMake(def);
    // An ASSERT cannot be used in a function that returns a value, so the size is tested again
    // below; with fewer than 5 bytes, size() - 5 would wrap round to a huge index.
    EXPECT_GE(v.size(), 5u);
    if (v.size() >= 5) {
        // The height is stored low byte first, with three more bytes after it: 100 gives 0x64,
        // 0x00 at the fifth and fourth bytes from the end.
        v[v.size() - 5] = BYTE(wHeight);
        v[v.size() - 4] = BYTE(wHeight >> 8);
    }
    return v;
}

// The rows pin the width at which a draft line has room: with the left limit at 1000, a right
// limit of 2199 leaves 1199 and gives an icon, while 2200 leaves 1200 and gives a box.
TEST_F(DspPlaceholders, IconsCollectWhereTheLineHasNoRoomOrTheViewShowsNoBoxes)
{
    struct ROW {
        const char* name;
        WORD viewMode;
        WORD innerRight;
        WORD kindFlags;
        bool icon;
    } rows[] = {
        {"page view", kVwViewPage, 5000, 0, true},
        {"web view", kVwViewWeb, 5000, 0, true},
        {"normal view, a narrow line", kVwViewDraft, 2199, 0, true},
        {"normal view, a table line", kVwViewDraft, 5000, kDlTableLine, true},
        {"normal view, a column line", kVwViewDraft, 5000, kDlColumnSegmentLast, true},
        {"normal view with room: a box", kVwViewDraft, 2200, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Line().innerRight = row.innerRight;
        Line().kindFlags = row.kindFlags;
        m_ctx.iconCode = 0;
        m_ctx.iconParam = 0;
        At(Code(0x1DD4, 9, 100), row.viewMode);
        DspDrawCodePlaceholder(&m_ctx, 0, 0, 0x1DD4);
        EXPECT_EQ(m_ctx.iconCode, row.icon ? 0x1DD4 : 0);
        // A single icon carries the number of the code's packet, here the 9 passed to Code; a box
        // leaves both fields at 0.
        EXPECT_EQ(m_ctx.iconParam, row.icon ? 9u : 0u);
        EXPECT_EQ(RecVopLogOf({"DrawButtonFrame"}).size(), row.icon ? 0u : 1u);
    }
    // Three on one narrow line: one icon for several, counted.
    Line().innerRight = 1500;
    Line().kindFlags = 0;
    m_ctx.iconCode = 0;
    for (int i = 0; i < 3; ++i) {
        At(Code(0x31D4, WORD(i + 1), 100), kVwViewDraft);
        DspDrawCodePlaceholder(&m_ctx, 3314, kDspPlaceNote, 0x31D4);
    }
    // With several icons on the line, the code gives way to 0xFFFF and the parameter is a count
    // instead of a packet number.
    EXPECT_EQ(m_ctx.iconCode, 0xFFFF);
    EXPECT_EQ(m_ctx.iconParam, 3u);
}

// Each case must leave no trace: neither an icon in the context nor a single call in the view's
// log. The last two rows have comment printing on, to show that it lets neither files nor notes
// through.
TEST_F(DspPlaceholders, NothingWhileHiddenSuppressedOrNotPrintedAsComment)
{
    struct ROW {
        const char* name;
        BYTE show;
        BYTE suppress;
        WORD viewMode;
        BOOL printComments;
        BYTE kind;
    } rows[] = {
        {"placeholders hidden", 0, 0, kVwViewPage, FALSE, 0},
        {"drawing suppressed", 1, 1, kVwViewPage, FALSE, 0},
        {"printing without comments", 1, 0, kDspViewModePrint, FALSE, kDspPlaceComment},
        {"printing a file's placeholder", 1, 0, kDspViewModePrint, TRUE, kDspPlaceFile},
        {"printing a note's placeholder", 1, 0, kDspViewModePrint, TRUE, kDspPlaceNote},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowMarginIcons(row.show != 0);
        g_dsp.paintSuppressCount = row.suppress;
        g_prnCodeSeams.fPrintComments = row.printComments;
        m_ctx.iconCode = 0;
        At(Code(0x1DD4, 9, 100), row.viewMode);
        DspDrawCodePlaceholder(&m_ctx, 0, row.kind, 0x1DD4);
        EXPECT_EQ(m_ctx.iconCode, 0);
        EXPECT_TRUE(RecVopLog().empty());
    }
    // The count is global, and this fixture's own SetUp and TearDown do not reset it, so it must
    // be 0 again before another test draws.
    g_dsp.paintSuppressCount = 0;
}

TEST_F(DspPlaceholders, AnIconOnALineStartingATextAreaAboveItsColumnSetMakesRoomBelow)
{
    Line().innerRight = 1500;
    Line().kindFlags = kDlTextAreaStart;
    At(Code(0x1DD4, 9, 100), kVwViewDraft);
    DspDrawCodePlaceholder(&m_ctx, 0, 0, 0x1DD4);
    // 100 + 120 + 2 * 20.
    EXPECT_EQ(RecVopLogOf({"MovePen"}), STRS{"MovePen(0, 260)"});
    // The baseline follows the pen: 500 + 260.
    EXPECT_EQ(m_ctx.baselineY, 760);
    // At or below the set's top: no room is made.
    m_ctx.iconCode = 0;
    At(Code(0x1DD4, 9, 100), kVwViewDraft);
    // Set after At, which puts the baseline back to 500. It equals the set's top exactly, so this
    // tests the boundary itself.
    m_ctx.baselineY = 1000;
    DspDrawCodePlaceholder(&m_ctx, 0, 0, 0x1DD4);
    EXPECT_TRUE(RecVopLogOf({"MovePen"}).empty());
}

TEST_F(DspPlaceholders, ABoxShowsItsCaptionAndWhatFollowsIt)
{
    // The caption takes the text only as far as the 0xCC byte, so "later" must not show up in the
    // box.
    const WORD wNote = TextPacket(Txt({Ch("Call Ann"), B(0xCC), Ch("later")}));
    const WORD wEmpty = TextPacket({});
    // The name is stored as zero-terminated UTF-16. In the row with packet 99, which cannot be
    // read, the caption stands alone, without colon or name.
    const WORD wFile = Packet(Utf16z(u"/a/b.wav"));
    struct ROW {
        const char* name;
        WORD code;
        WORD packet;
        UINT caption;
        BYTE kind;
        std::string text;
    } rows[] = {
        {"a comment with text", 0x31D4, wNote, 3314, kDspPlaceNote, "TextOut(17, \"Comment: Call Ann\")"},
        {"an empty comment", 0x31D4, wEmpty, 3314, kDspPlaceNote, "TextOut(13, \"Empty comment\")"},
        {"a file", 0x09D4, wFile, 3308, kDspPlaceFile, "TextOut(20, \"Sound clip: /a/b.wav\")"},
        {"a file whose name cannot be read", 0x09D4, 99, 3308, kDspPlaceFile, "TextOut(10, \"Sound clip\")"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        At(Code(row.code, row.packet, 100), kVwViewDraft);
        // The caption's pen position is one icon margin in from the left limit and below the
        // baseline: 1000 + 20 and 500 + 20. The first argument of TextOut is the length of the
        // text, 17 for "Comment: Call Ann".
        DspDrawCodePlaceholder(&m_ctx, row.caption, row.kind, row.code);
        // The box across the inner limits, 100 + 2 * 20 high; the caption at the margin.
        EXPECT_EQ(RecVopLogOf({"PushDrawState", "DrawButtonFrame", "SetPenPosition", "SetAttributes", "TextOut",
                               "PopDrawState", "MovePen"}),
                  (STRS{"PushDrawState()", "DrawButtonFrame(1000, 400, 4000, 140, null)", "SetPenPosition(1020, 520)",
                        "SetAttributes(4096, 0)", row.text, "PopDrawState()", "MovePen(0, 140)"}));
        // The baseline moves down by the height of the box, 500 + 140, so what follows on the page
        // starts below it.
        EXPECT_EQ(m_ctx.baselineY, 640);
    }
}

// On screen the comment gets a frame and the pen moves down past it by 148. Printed, it has
// neither: the same inner drawing stands between the begin and end calls for a printed comment,
// and the pen stays where it was.
TEST_F(DspPlaceholders, ACommentIsDrawnInItsBoxOnScreenAndInPlaceWhenPrinted)
{
    const WORD wNote = TextPacket(Ch("text"));
    struct ROW {
        const char* name;
        WORD viewMode;
        STRS calls;
    } rows[] = {
        // 100 + 2 * 20 + 8 high.
        {"on screen", kVwViewDraft,
         {"PushDrawState()", "DrawButtonFrame(1000, 400, 4000, 148, null)", "SetPageOrigin(1000, 400)",
          "PushDrawState()", "PopDrawState()", "MoveOrigin(-1000, 0)", "PopDrawState()", "MovePen(0, 148)"}},
        {"printing", kDspViewModePrint,
         {"PushDrawState()", "BeginPrintedComment()", "SetPageOrigin(1000, 400)", "PushDrawState()",
          "PopDrawState()", "MoveOrigin(-1000, 0)", "EndPrintedComment()", "PopDrawState()"}},
    };
    g_prnCodeSeams.fPrintComments = TRUE;
    DRAWREQ area{};
    area.mode = kDrawNoFurniture;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        At(Code(kDspCodeComment, wNote, 100), row.viewMode);
        // Must come after At, which zeroes the context and this pointer with it.
        m_ctx.areaRequest = &area;
        DspDrawCodePlaceholder(&m_ctx, 3313, kDspPlaceComment, kDspCodeComment);
        EXPECT_EQ(RecVopLogOf({"PushDrawState", "DrawButtonFrame", "BeginPrintedComment", "SetPageOrigin",
                               "MoveOrigin", "EndPrintedComment", "PopDrawState", "MovePen"}),
                  row.calls);
        EXPECT_EQ(area.mode, kDrawNoFurniture) << "the context's area request is drawn from a copy";
    }
    // A comment packet that cannot be read: the box stays empty.
    At(Code(kDspCodeComment, 99, 100), kVwViewDraft);
    RecVopReset();
    DspDrawCodePlaceholder(&m_ctx, 3313, kDspPlaceComment, kDspCodeComment);
    // The one push left is the box's own. The second one in the cases above comes with the area
    // drawn inside, as does the change of page origin.
    EXPECT_EQ(RecVopLogOf({"SetPageOrigin", "PushDrawState"}), STRS{"PushDrawState()"}) << "no area drawn inside";
}

}  // namespace
