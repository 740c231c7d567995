// linedraw_test.cpp: the line drawer over hand-written code streams and hand-built display
// lists, drawing into the recording view: text runs, attribute, colour, highlight and underline
// codes, segments, pen moves, nested text, tabs with leaders and the steps from line to line.
#include "engine/enghooks.h"
#include "display/lines/linedraw.h"

#include "buildpaths.h"
#include "codes/stylerecord.h"
#include "engine/codes.h"
#include "engine/fmtsupport.h"
#include "engine/stylepackets.h"
#include "format/interp/styles.h"
#include "platform/maker/wds/wds.h"
#include "core/settingreaders.h"
#include "display/driver/drawctx.h"
#include "display/driver/linesetup.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsptextstate.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "engine/numbering.h"
#include "engine/pfxcontext.h"
#include "engine/readers.h"
#include "engine/steptest.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "print/codeseams.h"
#include "print/jobcapture.h"
#include "engine/regionseams.h"
#include "reference/reviewseams.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include "merge/seams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>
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
        DAMreset(&m_ctx.rects);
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
        b.Reset();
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
        DAMreset(&m_ctx.rects);
        m_ctx = DRAWCTX{};
        DAMinit(&m_ctx.rects, sizeof(RECT16), 16 * sizeof(RECT16));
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
        m_fonts.Tag();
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

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// A tab code 0xE0 of flag bFlag: target at data offset 2, leader character and gap count at 8
// and 10, the leader's start at 13, the width adjustment word at 15.
BYTES Tab(BYTE bFlag, WORD wTarget, WCHAR16 ch, BYTE n, WORD wStart)
{
    BYTES d(18, 0);
    d[2] = BYTE(wTarget);
    d[3] = BYTE(wTarget >> 8);
    d[8] = BYTE(ch);
    d[10] = n;
    d[13] = BYTE(wStart);
    d[14] = BYTE(wStart >> 8);
    return V(0xE0, bFlag, 0, d);
}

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

TEST_F(DspLineDraw, AttributeCodesSetAndClearTheirBitOnly)
{
    // 0xF3 on an attribute that is off leaves it off; a value of 16 or more changes nothing.
    Lines({F(0xF2, {3}), Ch("a"), F(0xF3, {5}), F(0xF2, {16}), F(0xF3, {3}), Ch("b")}, {0});
    EXPECT_EQ(Draw({"TextOut", "SetAttributes"}),
              (STRS{"SetAttributes(8, 0)", "TextOut(1, \"a\")", "SetAttributes(0, 0)", "TextOut(1, \"b\")"}));
    EXPECT_EQ(m_ctx.attributes, 0);
}

TEST_F(DspLineDraw, HighlightAndUnderlineColourCodes)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        bool bHidden;
        STRS want;
    } rows[] = {
        {"highlight on and off", {F(0xFB, {1, 2, 3, 50}), Ch("a"), F(0xFC, {9, 9, 9, 9})}, false,
         {"SetAttributes(0, 16)", "SetHighlightColor(1, 2, 3, 50)", "TextOut(1, \"a\")", "SetAttributes(0, 0)",
          "SetHighlightColor(0, 0, 0, 255)"}},
        {"hidden highlights do nothing", {F(0xFB, {1, 2, 3, 50}), Ch("a")}, true, {"TextOut(1, \"a\")"}},
        {"an underline colour of its own", {W(0x63D4, 0, {10, 20, 30, 40}), Ch("a")}, false,
         {"SetAttributes(0, 4096)", "SetUnderlineColor(10, 20, 30, 40)", "TextOut(1, \"a\")"}},
        {"a fourth byte of 255 is the default colour", {W(0x63D4, 0, {10, 20, 30, 255}), Ch("a")}, false,
         {"SetAttributes(0, 0)", "SetUnderlineColor(0, 0, 0, 100)", "TextOut(1, \"a\")"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines(row.parts, {0});
        g_dsp.fHideHighlight = row.bHidden ? 1 : 0;
        EXPECT_EQ(Draw({"TextOut", "SetAttributes", "SetHighlightColor", "SetUnderlineColor"}), row.want);
    }
    g_dsp.fHideHighlight = 0;
}

TEST_F(DspLineDraw, DisplayFlagCodes)
{
    struct ROW {
        const char* name;
        BYTES code;
        WORD before;
        WORD after;
    } rows[] = {
        {"underline spaces on", W(0x02D4, 0, {1}), 0, kDcDispUnderlineSpaces},
        {"underline tabs off", W(0x03D4, 0, {0}), kDcDispUnderlineTabs, 0},
        {"kerning", W(0x16D4, 0, {1}), 0, kDcDispKerning},
        {"proofing off", W(0x2DD4, 0, {1}), 0, kDcDispProofingOff},
        {"underline style 3", W(0x62D4, 0, {3}), 0, 0x0600},
        {"underline style 7 clears the style", W(0x62D4, 0, {7}), 0x0600, 0},
        {"spelling marks", W(0x5FD4, 0, {5, 0, 0, 0, 0, 0x01}), 0, kDcDispSpellMark},
        {"grammar marks", W(0x5FD4, 0, {5, 0, 0, 0, 0, 0x02}), 0, kDcDispGrammarMark},
        {"kind 4 clears both", W(0x5FD4, 0, {4}), kDcDispSpellMark | kDcDispGrammarMark, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({row.code}, {0});
        m_ctx.displayFlags = m_ctx.sentDisplayFlags = row.before;
        (void)DspDrawLineRun(&m_ctx);
        EXPECT_EQ(m_ctx.displayFlags, row.after);
    }
}

TEST_F(DspLineDraw, ARunStepsFromLineToLineAndEndsAtItsLast)
{
    // Three lines; the run draws the first two.
    Lines({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, {0, 3, 6});
    m_ctx.runLast = 1;
    m_ctx.flags |= kDcRefreshLine;
    g_eng.dwModeFlags = 0x50;
    EXPECT_EQ(Draw({"TextOut", "TextOutWidths", "SetPenPosition", "EndDisplayLine"}),
              (STRS{"SetPenPosition(60, 0)", "TextOut(2, \"ab\")", "EndDisplayLine(ctx)", "SetPenPosition(60, 100)",
                    "TextOut(2, \"cd\")", "EndDisplayLine(ctx)"}));
    EXPECT_EQ(m_ctx.runFirst, 1u);
    EXPECT_EQ(m_ctx.boxTop, 100);
    EXPECT_EQ(g_eng.dwModeFlags & 0x50, 0u) << "bits 0x50 cleared at the end of the run";
    // The refreshed line's rectangle is a rectangle of the line's height, as edges.
    ASSERT_EQ(m_ctx.rects.cRecords, 1u);
    const WORD* pRect = static_cast<const WORD*>(DAMlock(&m_ctx.rects, 0));
    EXPECT_EQ((std::vector<WORD>{pRect[0], pRect[1], pRect[2], pRect[3]}), (std::vector<WORD>{50, 0, 1050, 100}));
    EXPECT_NE(m_ctx.flags & kDcRectsCollected, 0);
}

TEST_F(DspLineDraw, TheReaderOpensOnlyWhereTheRunMayRead)
{
    struct ROW {
        const char* name;
        DWORD runFirst;
        DWORD offset;
        DWORD cLines;
        bool bDraws;
    } rows[] = {
        {"line 0 within the formatted lines", 0, 0, 100, true},
        {"a later line with an offset", 1, 3, 100, true},
        {"a later line at offset 0", 1, 0, 100, false},
        {"beyond the formatted lines", 0, 0, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({Ch("ab"), B(0xCC), Ch("cd")}, {0, 3});
        DspBeginLine(&m_ctx, b.At<DSPLINE>(kDspListLines, row.runFirst), b.At<DSPPAGE>(kDspListPages, 0));
        m_ctx.runFirst = m_ctx.runLast = row.runFirst;
        m_ctx.runOffset = row.offset;
        g_fmt.cLines = row.cLines;
        RecVopReset();
        EXPECT_EQ(Draw({"TextOut"}).empty(), !row.bDraws);
    }
}

TEST_F(DspLineDraw, CharactersOfSet7AddTheLineRectangleEachTime)
{
    Lines({Ext(0x0741), Ch("a"), Ext(0x0742)}, {0});
    (void)DspDrawLineRun(&m_ctx);
    EXPECT_EQ(m_ctx.rects.cRecords, 2u);
    EXPECT_EQ(m_ctx.overlapRedraw, 1);
}

TEST_F(DspLineDraw, AViewThatShowsCodesDrawsTheirSymbols)
{
    Lines({Ch("a"), W(0x1AD4, 0, {0, 0, 0, 0, 1, 0}), Ch("b"), B(0xCC)}, {0});
    RecVopConfig().showsCodeAnswer = 1;
    EXPECT_EQ(Draw({"TextOut", "DrawSymbol", "SetFont", "EndDisplayLine"}),
              (STRS{"TextOut(1, \"a\")", "DrawSymbol(0x00001AD4, 26)", "SetFont(font1)", "TextOut(1, \"b\")",
                    "DrawSymbol(0x000000CC, 0)", "EndDisplayLine(ctx)"}))
        << "the symbol comes first and the code still acts: the font changes, the line ends";
}

TEST_F(DspLineDraw, FontCodesChangeTheFontBetweenRuns)
{
    Lines({Ch("a"), W(0x1AD4, 0, {0, 0, 0, 0, 1, 0}), Ch("b")}, {0});
    EXPECT_EQ(Draw({"TextOut", "SetFont", "SetLineSpacing"}),
              (STRS{"SetLineSpacing(90, 30, 0)", "TextOut(1, \"a\")", "SetFont(font1)", "SetLineSpacing(90, 30, 0)",
                    "TextOut(1, \"b\")"}));
    EXPECT_EQ(m_ctx.fontId, 1);
}

TEST_F(DspLineDraw, NestedTextEntersItsSavedStates)
{
    DSPTEXTSTATE ts{};
    ts.firstState.attributes = 0x0004;
    ts.firstState.color[0] = 200;
    ts.firstState.xOffset = 25;
    ts.firstState.yOffset = -10;
    ts.secondState.fontId = 1;
    Lines({W(0x04E2, 0, {0, 0, 0, 0}), B(0x80), Ch("a"), W(0x05E2, 0, {0, 0, 0, 0}), W(0x08E2), B(0x80),
           W(0x04E2, 0, {9, 0, 0, 0}), Ch("b")},
          {0});
    b.Add(kDspListTextStates, ts);
    EXPECT_EQ(Draw({"TextOut", "PenAdvance", "MovePen", "SetTextColor"}),
              (STRS{"SetTextColor(0, 0, 0, 100)", "SetTextColor(200, 0, 0, 0)", "PenAdvance(25)", "MovePen(0, -10)",
                    "TextOut(1, \"a\")", "SetTextColor(0, 0, 0, 0)", "PenAdvance(0)", "MovePen(0, 0)",
                    "TextOut(2, \" b\")"}))
        << "a soft space inside nested text draws nothing; a missing record does nothing";
    EXPECT_EQ(m_ctx.nestedDepth, 1) << "raised twice, lowered once";
}

TEST_F(DspLineDraw, TabsMoveThePenAndDrawTheirLeaders)
{
    // The line starts at 60 on the page, where the layout put it: a tab's places are places on
    // the page too and are drawn as they are. A leader tab: target 500 (word at data offset 2 on
    // screen), leader '.' with one gap space from S = 100. '.' is 20 wide, ". " 27: copies from
    // 108 (the first multiple of 27 from 100) while they fit before 500: 14, the remainder 14 not
    // above the width of '.'. The tab's segment counts, so the next segment is the line's second.
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        STRS want;
    } rows[] = {
        {"a plain tab", {Ch("a"), Tab(0x00, 0, 0, 0, 0), Ch("b")},
         {"TextOut(1, \"a\")", "PenToX(0)", "SegmentMove(60, 0, 2, 0)", "TextOut(1, \"b\")"}},
        {"an aligned tab takes its word as it is", {Ch("a"), Tab(0x40, 500, 0, 0, 0), Ch("b")},
         {"TextOut(1, \"a\")", "PenToX(500)", "SegmentMove(60, 0, 2, 0)", "TextOut(1, \"b\")"}},
        {"a leader, drawn without its underline", {F(0xF2, {11}), Tab(0x42, 500, '.', 1, 100), Ch("b")},
         {"SetAttributes(2048, 0)", "SetAttributes(0, 0)", "SetPenPosition(108, 0)",
          "TextOut(28, \"" + Repeat(". ", 14) + "\")", "SetAttributes(2048, 0)", "SetPenPosition(100, 0)", "PenToX(500)", "SegmentMove(60, 0, 2, 0)",
          "TextOut(1, \"b\")"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines(row.parts, {0});
        EXPECT_EQ(Draw({"TextOut", "PenToX", "SegmentMove", "SetAttributes", "SetPenPosition"}),
                  Cat({"SetPenPosition(60, 0)", "SegmentMove(60, 0, 0, 0)"}, row.want));
    }
}

TEST_F(DspLineDraw, TheGapsBesideABandOfLinesAreRedrawnAndTheLinesPutBack)
{
    // Lines 0 to 2 share one band from 0 to 200: line 0 ends at 150, line 1 stands from 20 to
    // 120, line 2 (the calling line) fills it.
    Lines({Ch("abc")}, {0, 1, 2});
    struct GEOM { SHORT top, height; WORD extra, extra2; } geom[] = {
        {0, 150, kDxBorderFirst, kDx2BandGoesOn},
        {20, 100, kDxSharesBand | kDxBorderLast, kDx2BandGoesOn | kDx2TopToRow},
        {0, 200, kDxSharesBand | kDxBorderBroken, 0},
    };
    std::vector<DSPLINE> before;
    for (DWORD i = 0; i < 3; ++i) {
        DSPLINE& l = *b.At<DSPLINE>(kDspListLines, i);
        l.topNormal = geom[i].top;
        l.heightNormal = geom[i].height;
        l.extraFlags = geom[i].extra;
        l.extraFlags2 = geom[i].extra2;
        l.underhang = 5;
        before.push_back(l);
    }
    m_ctx.lineIndex = 2;
    DspRedrawBesideAnchor(&m_ctx);
    EXPECT_EQ(RecVopTakeOf({"EndDisplayLine"}).size(), 3u);
    ASSERT_EQ(m_ctx.rects.cRecords, 3u);
    std::vector<std::vector<WORD>> rects;
    for (DWORD i = 0; i < 3; ++i) {
        const WORD* p = static_cast<const WORD*>(DAMlock(&m_ctx.rects, i));
        rects.push_back({p[0], p[1], p[2], p[3]});
    }
    EXPECT_EQ(rects, (std::vector<std::vector<WORD>>{{50, 150, 1050, 200}, {50, 0, 1050, 20}, {50, 120, 1050, 200}}));
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DSPLINE& l = *b.At<DSPLINE>(kDspListLines, i);
        EXPECT_EQ(l.extraFlags, before[i].extraFlags);
        EXPECT_EQ(l.extraFlags2, before[i].extraFlags2);
        EXPECT_EQ(l.underhang, before[i].underhang);
    }
    EXPECT_EQ(m_ctx.line, b.At<DSPLINE>(kDspListLines, 2)) << "the context stands on the last line handled";
}

TEST_F(DspLineDraw, OverstrikeCentresEachCharacterAndAdvancesByTheWholeWidth)
{
    // '/', attribute 0 on, 'o', the end; the width 40 four bytes after the end. '/' is 20 wide
    // and 'o' 10: each is moved back from the centre (20) by half its width and the pen returns.
    Lines({W(0x29D4, 0, {'/', 0, 0x66, 0xFC, 'o', 0, 0, 0, 0, 0, 40, 0}), Ch("x")}, {0});
    EXPECT_EQ(Draw({"TextOut", "MovePen", "SetAttributes"}),
              (STRS{"MovePen(10, 0)", "TextOut(1, \"/\")", "MovePen(-30, 0)", "SetAttributes(1, 0)", "MovePen(15, 0)",
                    "TextOut(1, \"o\")", "MovePen(-25, 0)", "SetAttributes(0, 0)", "MovePen(40, 0)",
                    "TextOut(1, \"x\")"}))
        << "the attribute holds for the characters after it only";
}

TEST_F(DspLineDraw, ANumberCodeShowsItsStoredTextOrThePagesCurrentNumber)
{
    struct ROW {
        const char* name;
        WORD mode;
        WORD extraFlags;
        std::string want;
        BYTE drawn;
    } rows[] = {
        {"the main text draws the stored text", 0, kDxPageNumbers, "p7q", 0},
        {"a single area without generated numbers too", kDrawSingleArea, 0, "p7q", 0},
        {"a single area with them draws the current number", kDrawSingleArea, kDxPageNumbers, "pXIIq", 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({Ch("p"), W(0x04DA), Ch("7"), W(0x01DA), Ch("q")}, {0});
        DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
        page.numbers[0] = 12;
        page.numberStyles[0] = kEngNumRomanUpper;
        m_ctx.pageRec = &page;
        m_ctx.mode = row.mode;
        b.At<DSPLINE>(kDspListLines, 0)->extraFlags = row.extraFlags;
        g_dsp.fNumberDrawn = 0;
        EXPECT_EQ(Draw({"TextOut"}), STRS{"TextOut(" + std::to_string(row.want.size()) + ", \"" + row.want + "\")"});
        EXPECT_EQ(g_dsp.fNumberDrawn, row.drawn);
    }
}

TEST_F(DspLineDraw, ABoxCodeDrawsItsBoxInItsOwnStateAndKeepsTheDrawnExtent)
{
    Lines({Ch("a"), V(0xDF, 0x01, 0, {0, 0}), Ch("b")}, {0});
    DSPBOX box{};
    box.kind = kDbSkipKind;   // a character box: its line draws it
    box.x = 300;
    box.y = 40;
    box.width = 100;
    box.inset = 10;
    box.insetFlags = kDbInsetNarrows;
    box.drawFlags = kDbDrawnInOwnState;
    b.Add(kDspListBoxes, box);
    EXPECT_EQ(Draw({"TextOut", "PushDrawState", "SetPenPosition", "PopDrawState", "SetFont"}),
              (STRS{"SetPenPosition(60, 0)", "TextOut(1, \"a\")", "PushDrawState()", "SetPenPosition(300, 40)",
                    "PopDrawState()", "SetFont(font0)", "TextOut(1, \"b\")"}));
    const DSPBOX& drawn = *b.At<DSPBOX>(kDspListBoxes, 0);
    EXPECT_EQ(drawn.drawnLeft, 300);
    EXPECT_EQ(drawn.drawnRight, 400);
    ASSERT_EQ(m_ctx.rects.cRecords, 1u);
    const WORD* p = static_cast<const WORD*>(DAMlock(&m_ctx.rects, 0));
    EXPECT_EQ((std::vector<WORD>{p[0], p[1], p[2], p[3]}), (std::vector<WORD>{60, 0, 1040, 100}))
        << "the line narrowed by the inset";

    Lines({V(0xDF, 0x01, 0, {5, 0})}, {0});
    EXPECT_TRUE(Draw({"PushDrawState"}).empty()) << "no box of that number: nothing";

    // A paragraph or page box is the page's box drawer's: its line leaves it alone.
    for (const WORD wKind : {WORD(0x01DF), WORD(0x02DF)}) {
        SCOPED_TRACE(wKind);
        Lines({V(0xDF, 0x01, 0, {0, 0})}, {0});
        if (b.lists.list[kDspListBoxes].cRecords == 0)
            b.Add(kDspListBoxes, box);
        DSPBOX& other = *b.At<DSPBOX>(kDspListBoxes, 0);
        other.kind = wKind;
        other.drawnLeft = other.drawnRight = 0;
        const DWORD cRects = m_ctx.rects.cRecords;
        EXPECT_EQ(Draw({"PushDrawState", "SetPenPosition"}), STRS{"SetPenPosition(60, 0)"}) << "the line only";
        EXPECT_EQ(b.At<DSPBOX>(kDspListBoxes, 0)->drawnRight, 0) << "no drawn extent written back";
        EXPECT_EQ(m_ctx.rects.cRecords, cRects) << "no line rectangle collected for it";
        b.At<DSPBOX>(kDspListBoxes, 0)->kind = kDbSkipKind;
    }

    // A single-area drawing limited to a range of box numbers draws only the boxes inside it.
    struct ROW { const char* name; WORD mode; WORD first, last; bool drawn; };
    const ROW rows[] = {
        {"inside the range", kDrawSingleArea | kDrawBoxRange, 0, 3, true},
        {"outside it", kDrawSingleArea | kDrawBoxRange, 1, 3, false},
        {"a range without a single area counts for nothing", kDrawBoxRange, 1, 3, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Lines({V(0xDF, 0x01, 0, {0, 0})}, {0});
        if (b.lists.list[kDspListBoxes].cRecords == 0)
            b.Add(kDspListBoxes, box);
        m_ctx.mode = r.mode;
        m_ctx.boxRange[0] = r.first;
        m_ctx.boxRange[1] = r.last;
        EXPECT_EQ(Draw({"PushDrawState"}).empty(), !r.drawn);
        m_ctx.mode = 0;
    }
}

TEST_F(DspLineDraw, MarginIconsOfStyleMarkersAndPlaceholders)
{
    // Line 0 has two placeholders and line 1 three: the line end draws one icon for several
    // with their count; line 1 carries a style marker, drawn at its left edge.
    g_engHooks.pfnMarginIconsShown = [] { return TRUE; };
    Lines({W(0x09D4), W(0x0ED4), B(0xCC), W(0x0FD4), W(0x1DD4), W(0x31D4), B(0xCC)}, {0, 2 * 10 + 1});
    b.At<DSPLINE>(kDspListLines, 1)->markerState = kDmStyleMarker;
    EXPECT_EQ(Draw({"DrawCodeIcon"}),
              (STRS{"DrawCodeIcon(1050, 0, 100, 100, 0x0002FFFF)", "DrawCodeIcon(50, 100, 100, 100, 0x000006DD)",
                    "DrawCodeIcon(1050, 100, 100, 100, 0x0003FFFF)"}));
    EXPECT_EQ(m_ctx.iconCode, 0);

    // The code names its packet (5) first in its packet list, as the program writes it.
    const WORD wPacket = 5;
    VARCODEDEF def{0xD4, 0x09, kVarFlagHasIds};
    def.pIds = &wPacket;
    def.nIds = 1;
    const auto one = {EngVarCodeMake(def), B(0xCC)};
    Lines(one, {0});
    m_fonts.view.wViewMode = kVwViewPage;
    EXPECT_EQ(Draw({"DrawCodeIcon"}), STRS{"DrawCodeIcon(1050, 0, 100, 100, 0x000509D4)"})
        << "a single placeholder keeps its code and its packet";
    Lines(one, {0});
    b.At<DSPLINE>(kDspListLines, 0)->markerState = kDmStyleMarker;
    m_fonts.view.wViewMode = kDspViewModePrint;
    EXPECT_EQ(Draw({"DrawCodeIcon"}), STRS{}) << "no icons and no style marker when printing";
    g_engHooks.pfnMarginIconsShown = nullptr;
}

TEST_F(DspLineDraw, GeneratedNumbersMoveTheTabsAfterThemAndAnAlignedStart)
{
    // Page number 12 in upper-case Roman numerals, "XII" (30 wide), where "7" (20) was stored.
    const auto parts = {Ch("p"), W(0x04DA), Ch("7"), W(0x01DA), Tab(0x02, 400, '.', 0, 100), Ch("q")};
    Lines(parts, {0});
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
    page.numbers[0] = 12;
    page.numberStyles[0] = kEngNumRomanUpper;
    m_ctx.mode = kDrawSingleArea;
    b.At<DSPLINE>(kDspListLines, 0)->extraFlags = kDxPageNumbers;
    (void)DspDrawLineRun(&m_ctx);
    CODEREADER r{};
    ASSERT_GE(EngReaderOpenAt(&r, LONG(At(parts, 4))), 0);
    (void)EngReaderGetByte(&r);
    EXPECT_EQ(EngReaderPeekWordAt(&r, LONG(EngCodeDataOffset(&r)) + 15), 10u) << "the tab after the number";

    // No tab after the number: a right-aligned last segment starts 10 further left.
    Lines({Ch("p"), W(0x04DA), Ch("7"), W(0x01DA)}, {0});
    b.At<DSPPAGE>(kDspListPages, 0)->numbers[0] = 12;
    b.At<DSPPAGE>(kDspListPages, 0)->numberStyles[0] = kEngNumRomanUpper;
    DSPLINE& line = *b.At<DSPLINE>(kDspListLines, 0);
    line.extraFlags = kDxPageNumbers;
    line.kindFlags = kDlHasSegments;
    DSPSEGMENT seg{};
    seg.justification = 3;
    b.Add(kDspListSegments, seg);
    m_ctx.mode = kDrawSingleArea;
    EXPECT_EQ(Draw({"SetPenPosition", "TextOut"}), (STRS{"SetPenPosition(50, 0)", "TextOut(4, \"pXII\")"}));
    EXPECT_EQ(m_ctx.fontId, 0) << "the text state is as before";
}

TEST_F(DspLineDraw, ReviewModeColoursTextByReviewer)
{
    struct ROW {
        const char* name;
        bool bReview;
        BYTES code;
        STRS want;
    } rows[] = {
        {"a colour code outside review mode keeps the shade", false, W(0x18D4, 0, {1, 2, 3}),
         {"SetTextColor(1, 2, 3, 100)"}},
        {"in review mode the text keeps the reviewer's colour", true, W(0x18D4, 0, {1, 2, 3}),
         {"SetTextColor(0, 0, 0, 100)"}},
        {"a reviewer's text", true, W(0x56D4, 0, {0, 0, 0, 0, 0, 0, 2, 0}), {"SetTextColor(9, 8, 7, 0)"}},
        {"the review default colour", true, W(0x57D4), {"SetTextColor(4, 4, 4, 50)"}},
        {"reviewer codes outside review mode do nothing", false, W(0x56D4, 0, {0, 0, 0, 0, 0, 0, 2, 0}), {}},
    };
    std::memcpy(g_cmpReviewerColours[2], "\x09\x08\x07\x00", 4);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({row.code}, {0});
        g_eng.doc.bSelMode = row.bReview ? kEngSelModeReview : 0;
        const BYTE abDefault[4] = {4, 4, 4, 50};
        std::memcpy(g_dsp.reviewColour, abDefault, 4);
        // A line whose start sets no colour starts in full black.
        EXPECT_EQ(Draw({"SetTextColor"}), Cat({"SetTextColor(0, 0, 0, 100)"}, row.want));
    }
    std::memset(g_cmpReviewerColours, 0, sizeof g_cmpReviewerColours);
    g_eng.doc.bSelMode = 0;
}

TEST_F(DspLineDraw, MergeCodesShowTheirNamesWhereTheSettingsAskForThem)
{
    struct ROW {
        const char* name;
        WORD setting;
        STRS want;
    } rows[] = {
        {"not shown", 1, {"TextOut(2, \"ab\")"}},
        {"names, and the closing part of an odd subgroup",
         0x02,
         {"TextOut(1, \"a\")", "SetAttributes(1024, 0)", "TextOut(6, \"MRG30(\")", "SetAttributes(0, 0)",
          "SetAttributes(1024, 0)", "TextOut(1, \")\")", "SetAttributes(0, 0)", "TextOut(1, \"b\")"}},
        {"markers only: the marker for the opening code",
         0x06,
         {"TextOut(1, \"a\")", "SetAttributes(1024, 0)", "TextOut(2, \"\\u0005\\u00A9\")", "SetAttributes(0, 0)",
          "TextOut(1, \"b\")"}},
    };
    const std::u16string name = u"MRG30(";
    const MRGSEAMS saved = g_mrgSeams;
    g_mrgSeams.pwzCodeName = reinterpret_cast<const WCHAR16*>(name.c_str());
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({Ch("a"), W(0x30DE), W(0x31DE), Ch("b")}, {0});
        g_appDisplaySettings.wMergeCodes = row.setting;
        EXPECT_EQ(Draw({"TextOut", "SetAttributes"}), row.want);
    }
    g_appDisplaySettings.wMergeCodes = 1;
    g_mrgSeams = saved;
}

TEST_F(DspLineDraw, CodesForThePrintedOutputReachItOnlyWhenPrintingAndFormFieldsAreRegistered)
{
    // A bookmark and a printer command over packets of a bound area; the bar code draws on the
    // view's graphics device; a link without packets still reaches the print job, and so does its
    // end.
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    PfxBindCacheReaders(pArea);
    const BYTE abMark[] = {0, 0, 0, 0, 'm', 0, 0, 0};
    const DWORD idMark = newPrefix(pArea, 1, 0, sizeof abMark);
    ASSERT_EQ(writePrefixData(pArea, idMark, 0, abMark, sizeof abMark), LONG(sizeof abMark));
    const DWORD idRaw = newPrefix(pArea, 1, 0, 3);
    ASSERT_EQ(writePrefixData(pArea, idRaw, 0, "abc", 3), 3);
    CGIBASE gi{kGiDisplayDevice};
    m_fonts.view.pDevice = &gi;
    const auto parts = {W(0x15D4, 0, {1, 0, 0, 0, 0, BYTE(idRaw), 0}), W(0x25D4, 0, {0, 0, 0, 0, 0, BYTE(idMark), 0}),
                        W(0x30D4, 0, {0, 5, 0, 0, 0, 0, 0, '1', 0}), W(0x34D4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}),
                        W(0x5CD4, 0, {0, 0, 0, 0}), Ch("a"), W(0x37D4)};
    struct ROW {
        const char* name;
        WORD viewMode;
        STRS slots;
        size_t cMarks;
        size_t cLinks;
    } rows[] = {
        {"on screen: the bar code only", kVwViewDraft, {"BeginGraphic()", "EndGraphic(0, -152, 636, 152, 0)"}, 0, 0},
        {"printing", kDspViewModePrint,
         {"RawOutput(1, 3, \"abc\")", "BeginGraphic()", "EndGraphic(0, -152, 636, 152, 0)"}, 2, 1},
    };
    PRNJOBCAPTURE job;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines(parts, {0});
        g_prnCodeSeams = PRNCODESEAMS{};
        m_fonts.view.wViewMode = row.viewMode;
        EXPECT_EQ(Draw({"RawOutput", "BeginGraphic", "EndGraphic"}), row.slots);
        EXPECT_EQ(g_prnCodeSeams.marks.size(), row.cMarks);
        const std::vector<WORD> types = PRNJOBCAPTURE::Types(job.Records());
        job.Open();
        EXPECT_EQ(size_t(std::count(types.begin(), types.end(), WORD(93))), row.cLinks);
        EXPECT_EQ(size_t(std::count(types.begin(), types.end(), WORD(94))), row.cLinks) << "the link's end";
    }
    g_prnCodeSeams = PRNCODESEAMS{};
    m_fonts.view.pDevice = nullptr;
    PfxBindCacheReaders(nullptr);
    freePrefixArea(pArea);
}

TEST_F(DspLineDraw, PenPositionsAreWrittenIntoCodesWithRoomForThem)
{
    // A hypertext start and end with four data bytes each take the pen offset; an end without
    // data is left whole, and the codes after it still draw.
    const auto parts = {W(0x34D4, 0, {0, 0, 0, 0}), Ch("a"), W(0x37D4, 0, {0, 0, 0, 0}), W(0x37D4), Ch("b")};
    Lines(parts, {0});
    RecVopConfig().penOffsetX = 0x1234;
    RecVopConfig().penOffsetY = 0x0056;
    EXPECT_EQ(Draw({"TextOut"}), STRS{"TextOut(2, \"ab\")"});
    for (size_t i : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(i);
        CODEREADER r{};
        ASSERT_GE(EngReaderOpenAt(&r, LONG(At(parts, i))), 0);
        (void)EngReaderGetByte(&r);
        const LONG lData = LONG(EngCodeDataOffset(&r));
        EXPECT_EQ(EngReaderPeekWordAt(&r, lData), 0x1234u);
        EXPECT_EQ(EngReaderPeekWordAt(&r, lData + 2), 0x0056u);
    }
    EXPECT_EQ(g_dsp.fLinkColour, 0) << "the hypertext end clears the link colour";

    Lines({W(0x34D4, 0, {0, 0, 0, 0}), Ch("a")}, {0});
    (void)DspDrawLineRun(&m_ctx);
    EXPECT_EQ(g_dsp.fLinkColour, 1) << "a hypertext start on screen keeps the link colour it set";
}

TEST_F(DspLineDraw, WebCodesKeepTheirElementDataWhenDrawn)
{
    // A form start (width 320, height 240) and a control (kind 10, width 2400, height 300): the
    // pen offset must not overwrite what the registration and the formatter read back.
    const std::vector<BYTE> form = {0x40, 0x01, 0xF0, 0x00};
    const std::vector<BYTE> control = {10, 0, 0x60, 0x09, 0x2C, 0x01, 0};
    const auto parts = {W(0x5CD4, 0, {0x40, 0x01, 0xF0, 0x00}), Ch("a"), W(0x5ED4, 0, {10, 0, 0x60, 0x09, 0x2C, 0x01, 0}),
                        Ch("b")};
    Lines(parts, {0});
    RecVopConfig().penOffsetX = 0x1234;
    RecVopConfig().penOffsetY = 0x0056;
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        (void)Draw({"TextOut"});
        for (const auto& [i, bytes] : {std::pair{size_t(0), form}, std::pair{size_t(2), control}}) {
            CODEREADER r{};
            ASSERT_GE(EngReaderOpenAt(&r, LONG(At(parts, i))), 0);
            (void)EngReaderGetByte(&r);
            const LONG lData = LONG(EngCodeDataOffset(&r));
            for (size_t k = 0; k < bytes.size(); ++k)
                EXPECT_EQ(EngReaderPeekByteAt(&r, lData + LONG(k)), int(bytes[k])) << "code " << i << " byte " << k;
        }
    }
}

TEST_F(DspLineDraw, AnAreaLineWithNestedTextTakesTheNestedTextsHeight)
{
    struct ROW {
        const char* name;
        BYTE areaKind;
        WORD extentBefore;
        SHORT rectBottom;
        WORD wantHeight;
        WORD wantExtent;
    } rows[] = {
        {"the page's extent grows to the nested text", 3, 0, 80, 80, 80},
        {"a larger extent stays and is the line's height", 4, 90, 80, 90, 90},
        {"nested text reaching below the line is not taken", 3, 0, 120, 100, 0},
        {"other areas keep the line's height", 0, 0, 80, 100, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Lines({Ch("a")}, {0});
        DSPTEXTSTATE ts{};
        ts.rectTop = 0;
        ts.rectBottom = row.rectBottom;
        b.Add(kDspListTextStates, ts);
        DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
        page.textStateCount = 1;
        page.extentHeight = row.extentBefore;
        b.At<DSPLINE>(kDspListLines, 0)->extraFlags2 = kDx2NestedText;
        m_ctx.areaKind = row.areaKind;
        (void)DspDrawLineRun(&m_ctx);
        EXPECT_EQ(m_ctx.boxHeight, row.wantHeight);
        EXPECT_EQ(page.extentHeight, row.wantExtent);
    }
}

TEST_F(DspLineDraw, SuperAndSubscriptTakeTheirVariantFontAndMoveTheBaseline)
{
    // Font 0 (ascent 90, descent 30) has its superscript variant in font 2 and its subscript one
    // in font 3. Every other variant is the font itself. Superscript goes up and subscript down
    // whether the variants' metrics hold the shift or only a smaller size.
    DAMLIST actual{};
    DAMinit(&actual, sizeof(AFONTREC), 8 * sizeof(AFONTREC));
    for (WORD i = 0; i < 4; ++i) {
        AFONTREC rec{};
        for (WORD& v : rec.attrVariant)
            v = i;
        if (i == 0) {
            rec.attrVariant[5] = 2;
            rec.attrVariant[6] = 3;
        }
        DAMadd(&actual, &rec);
    }
    for (int i = 2; i < 4; ++i) {
        AFONTSCREEN scr{};
        scr.font = RecVopDummy<CActualFont>(i);
        scr.widthRecIndex = 0;
        DAMadd(&m_fonts.screens, &scr);
    }
    g_eng.pfx.fonts.apLists[1] = &actual;
    struct ROW {
        const char* name;
        WORD superAscent, superDescent, subAscent, subDescent;
        const char* superShift;
        const char* subShift;
    } rows[] = {
        {"variants that hold the shift", 110, 30, 90, 45, "SetBaselineShift(20)", "SetBaselineShift(-15)"},
        {"smaller variants", 54, 18, 54, 18, "SetBaselineShift(36)", "SetBaselineShift(-12)"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        auto* pSuper = static_cast<AFONTSCREEN*>(DAMlock(&m_fonts.screens, 2));
        auto* pSub = static_cast<AFONTSCREEN*>(DAMlock(&m_fonts.screens, 3));
        ASSERT_NE(pSuper, nullptr);
        ASSERT_NE(pSub, nullptr);
        pSuper->ascent = r.superAscent;
        pSuper->descent = r.superDescent;
        pSub->ascent = r.subAscent;
        pSub->descent = r.subDescent;
        Lines({F(0xF2, {5}), Ch("a"), F(0xF3, {5}), F(0xF2, {6}), Ch("b")}, {0});
        RecVopTag(RecVopDummy<CActualFont>(2), "font2");
        RecVopTag(RecVopDummy<CActualFont>(3), "font3");
        EXPECT_EQ(Draw({"SetFont", "SetBaselineShift", "TextOut"}),
                  (STRS{"SetBaselineShift(0)", "SetFont(font2)", r.superShift, "TextOut(1, \"a\")", "SetFont(font0)",
                        "SetBaselineShift(0)", "SetFont(font3)", r.subShift, "TextOut(1, \"b\")"}));
    }
    g_eng.pfx.fonts.apLists[1] = nullptr;
    DAMreset(&actual);
}

}  // namespace

namespace {

TEST_F(DspLineDraw, RedlineTextGivesItsLineAChangeBarAndRegionCodesRecordTheirPlace)
{
    // Line 0 holds redline text (attribute 10), line 1 none after the attribute ends on line 0;
    // a named region starts on line 1.
    const WORD ids[1] = {4};
    VARCODEDEF def{0xD4, 0x60, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    const BYTES region = EngVarCodeMake(def);
    const auto parts = {F(0xF2, {10}), Ch("a"), F(0xF3, {10}), B(0xCC), region, Ch("b"), B(0xCC)};
    Lines(parts, {0, At(parts, 4)});
    g_eng.doc.wRedlineChar = '|';
    g_engRegionSeams.fShowRegions = TRUE;
    g_engRegionSeams.nodes = {{4, 0x60D4, 0, 0, kEngRegionNoLine, kEngRegionNoLine, 0}};
    RecVopConfig().penOffsetX = 321;
    const STRS bars = Draw({"TextOut"});
    EXPECT_EQ(std::count(bars.begin(), bars.end(), "TextOut(1, \"|\")"), 1) << "one bar, for line 0";
    EXPECT_EQ(g_engRegionSeams.nodes[0].xStart, 321);
    EXPECT_EQ(g_engRegionSeams.nodes[0].iStartLine, 1u);
    g_engRegionSeams = ENGREGIONSEAMS{};
    g_eng.doc.wRedlineChar = 0;
}

}  // namespace

namespace {

// The line drawer over a style's on and off codes, with the style's packet (its codes switch
// bold on) in a prefix area of the test's own.
class DspStyleOffDraw : public DspLineDraw {
protected:
    void SetUp() override
    {
        DspLineDraw::SetUp();
        m_pSavedArea = g_eng.pfx.context.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        g_eng.pfx.context.pArea = m_pArea;
        ASSERT_EQ(EngAllocWorkBuffer(), 0);
        STYRECORD r{};
        r.bKind = 2;
        const BYTE names[] = {'B', 0, 0, 0, 0, 0};
        std::memcpy(r.abNameText, names, sizeof names);
        r.cbName = sizeof names;
        r.wSecondName = 4;
        r.acbSection[0] = 3;
        const BYTE codes[] = {0xF2, kBold, 0xF2};
        std::memcpy(g_eng.pWorkBuffer, codes, sizeof codes);
        ASSERT_EQ(PfxStyleWrite(0, &r, &m_wStyle, TRUE), 0);
        ASSERT_EQ(FmtStyleOnAttrs(m_wStyle), std::vector<BYTE>{kBold});
    }
    void TearDown() override
    {
        EngFreeWorkBuffer();
        g_eng.pfx.context.pArea = m_pSavedArea;
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        DspLineDraw::TearDown();
    }
    // The style's on (0x04DD) or off (0x05DD) code, listing the style; bFlags added to its flags.
    BYTES StyleCode(BYTE bSubgroup, BYTE bFlags = 0) const
    {
        const BYTE data[] = {0, 0, 0xFF};
        VARCODEDEF def{0xDD, bSubgroup, BYTE(kVarFlagHasIds | bFlags)};
        def.pIds = &m_wStyle;
        def.nIds = 1;
        def.pData = data;
        def.cbData = sizeof data;
        return EngVarCodeMake(def);
    }
    static constexpr BYTE kBold = 12;
    static constexpr WORD kBoldBit = 1u << kBold;
    static constexpr BYTE kIgnored = 0x80;   // the layout's mark of a code that changed nothing
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    WORD m_wStyle = 0;
};

// A style's off code ends the bold its codes switched on, and only that use: bold switched on
// before the style (its own bold code then changed nothing and the layout marked it so), or
// switched on once more inside it, stays on after the off code. Before, the off code cleared
// bold in every case, and the text after it was drawn plain while the layout had it bold.
TEST_F(DspStyleOffDraw, TheOffCodeTakesBackOnlyTheStylesOwnUse)
{
    struct ROW {
        const char* name;
        std::vector<BYTES> codes;
        bool fBoldAfter;
    } rows[] = {
        {"the style alone", {StyleCode(0x04), F(0xF2, {kBold}), Ch("a"), StyleCode(0x05), Ch("b")}, false},
        {"bold on before the style",
         {F(0xF2, {kBold}), Ch("a"), StyleCode(0x04), F(0xF2, {kBold | kIgnored}), Ch("b"), StyleCode(0x05), Ch("c")},
         true},
        {"bold on again inside the style",
         {StyleCode(0x04), F(0xF2, {kBold}), Ch("a"), F(0xF2, {kBold | kIgnored}), Ch("b"), StyleCode(0x05), Ch("c")},
         true},
        {"an off code kept for undo",
         {StyleCode(0x04), F(0xF2, {kBold}), Ch("a"), StyleCode(0x05, kVarFlagDisabled), Ch("b")}, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES text;
        for (const BYTES& code : r.codes)
            text.insert(text.end(), code.begin(), code.end());
        Lines({text}, {0});
        (void)Draw({"TextOut"});
        EXPECT_EQ((m_ctx.attributes & kBoldBit) != 0, r.fBoldAfter);
    }
}

// The style's on code on the line before the off code's (the line starts bold, as the layout
// recorded it): the off code finds it there and ends bold only where the style brought it.
TEST_F(DspStyleOffDraw, TheOnCodeIsFoundOnTheLineBefore)
{
    struct ROW {
        const char* name;
        BYTE bStyleBold;   // the style's own bold code's data byte
        bool fBoldAfter;
    } rows[] = {
        {"the style brought bold", kBold, false},
        {"bold was on before the style", BYTE(kBold | kIgnored), true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES first = Txt({StyleCode(0x04), F(0xF2, {r.bStyleBold}), Ch("a")});
        Lines({first, Ch("b"), StyleCode(0x05), Ch("c")}, {0, DWORD(first.size())});
        b.At<LINEATTRREC>(kDspListLineAttrs, 0)->textAttributes = kBoldBit;
        DspBeginLine(&m_ctx, b.At<DSPLINE>(kDspListLines, 0), b.At<DSPPAGE>(kDspListPages, 0));
        DspApplyTextState(&m_ctx);
        RecVopReset();
        // The attributes "c" is drawn with: the last ones sent before its run (the line's end
        // puts the next line's attributes in place afterwards).
        std::string sentForC;
        std::string sent = "SetAttributes(4096, 0)";   // sent as the line began
        for (const std::string& x : Draw({"TextOut", "SetAttributes"})) {
            if (x.rfind("SetAttributes", 0) == 0)
                sent = x;
            else if (x.find('c') != std::string::npos)
                sentForC = sent;
        }
        EXPECT_EQ(sentForC, r.fBoldAfter ? "SetAttributes(4096, 0)" : "SetAttributes(0, 0)");
    }
}

}  // namespace
