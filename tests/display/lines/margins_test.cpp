// margins_test.cpp: the decorations beside a line drawn into the recording view: line numbers,
// change bars, margin markers, named-region corner marks and outline family markers.
#include "display/lines/margins.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "display/screen/screenctx.h"
#include "engine/regionseams.h"
#include "engine/steptest.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "support/dsplistbuilder.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

using STRS = std::vector<std::string>;

// One page and one line 1000 from the page's left, its text area from 1200 to 9000, number edge
// 1500, numbered 12 under setting 0 (font 1, colour 1/2/3 at 100, 300 rightwards, arabic); the
// context on it with font 0 sent, baseline 500, the line's box 400 high 150.
class DspMargins : public StepTest {
protected:
    // The records go into the lists before m_ctx takes their addresses. The view's log is cleared
    // after the fonts and context are prepared, so a test sees just the calls it causes itself.
    // Tag comes after RecVopReset here and in the tests that compare SetFont entries.
    void SetUp() override
    {
        StepTest::SetUp();
        m_fonts.Install();
        m_fonts.view.wViewMode = kVwViewDraft;
        b.Reset();
        b.Page(0, 1);
        b.Line(0, 0);
        b.Add(kDspListLineNumDefs, DSPLINENUMDEF{1, 0, {1, 2, 3, 100}, 300, 0, 0});
        DSPLINE& l = Line();
        l.left = 1000;
        l.width = 8000;
        l.areaLeft = 1200;
        l.areaRight = 9000;
        l.numberEdge = 1500;
        l.lineNumber = 12;
        l.extraFlags3 = kDx3ShowsNumber;
        Page().numbers[0] = 1;
        m_ctx = DRAWCTX{};
        m_ctx.lists = &b.lists;
        m_ctx.lineRec = &Line();
        m_ctx.pageRec = &Page();
        m_ctx.unitDivisor = 1;
        m_ctx.baselineY = 500;
        m_ctx.boxLeft = 1000;
        m_ctx.boxTop = 400;
        m_ctx.boxWidth = 8000;
        m_ctx.boxHeight = 150;
        m_ctx.highlightColor[3] = kDcNoHighlight;
        DSPTESTFONTS::UseFont0(m_ctx);
        RecVopReset();
        DSPTESTFONTS::Tag();
    }
    void TearDown() override
    {
        // The region state and the system-colour switch are globals that outlive the fixture, so
        // they are put back here for whichever test runs next.
        g_engRegionSeams = ENGREGIONSEAMS{};
        g_dspScreenSettings.fSystemColors = FALSE;
        m_fonts.Remove();
        StepTest::TearDown();
    }
    DSPLINE& Line() { return *b.At<DSPLINE>(kDspListLines, 0); }
    DSPPAGE& Page() { return *b.At<DSPPAGE>(kDspListPages, 0); }
    DSPLINENUMDEF& Def(DWORD i = 0) { return *b.At<DSPLINENUMDEF>(kDspListLineNumDefs, i); }
    // Mode and drawing table change together: the print mode takes the table with the leader, the
    // other modes the plain one. Setting the mode alone would leave the earlier table in use.
    void View(WORD wMode)
    {
        m_fonts.view.wViewMode = wMode;
        m_fonts.view.ops = wMode == kDspViewModePrint ? RecVopTableWithLeader() : RecVopTable();
    }
    // The x of the pen put by the decoration drawn last, -1 when none was put.
    static LONG PenX()
    {
        const STRS log = RecVopLogOf({"SetPenPosition"});
        if (log.empty())
            return -1;
        // stol stops at the comma, so "SetPenPosition(1260, 500)" gives 1260.
        return std::stol(log.back().substr(log.back().find('(') + 1));
    }

    DSPTESTFONTS m_fonts;
    DspListBuilder b;
    DRAWCTX m_ctx{};
};

// SetFont and SetAttributes are left out, so a comparison over these slots checks the order of the
// rest, and fonts are compared on their own.
const std::initializer_list<const char*> kDecorSlots = {"PushDrawState", "SetTextColor", "SetPenPosition", "SegmentMove",
                                                        "SetJustification", "TextOut", "LineEnded", "PopDrawState"};

// The number's right end is 1000 + distance, or 1500 - distance with kLnDistanceLeft, and its
// start lies 40 before that. The start is then raised to the larger of the line's left and the
// page's minLeftMargin. With 480, 1500 - 480 - 40 = 980 becomes 1000, or 1010 when the margin is
// 1010. With 1600 the subtraction would go below zero, so the end is held at 1000 first.
TEST_F(DspMargins, LineNumberEndsAtItsDistanceButStartsNoFurtherLeftThanTheLineOrPage)
{
    // "12" is 40 wide in font 1.
    struct ROW {
        const char* name;
        BYTE flags;
        WORD distance;
        WORD minLeft;
        LONG start;
    } rows[] = {
        {"rightwards from left: ends at 1000 + 300", 0, 300, 0, 1260},
        {"leftwards from the number edge: ends at 1500 - 300", kLnDistanceLeft, 300, 0, 1160},
        {"leftwards, the distance past the edge: ends at left, starts at left", kLnDistanceLeft, 1600, 0, 1000},
        {"leftwards, wider than the room: starts at left", kLnDistanceLeft, 480, 0, 1000},
        {"the page's smallest left margin limits it", kLnDistanceLeft, 480, 1010, 1010},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Def().numberFlags = row.flags;
        Def().distance = row.distance;
        Page().minLeftMargin = row.minLeft;
        RecVopReset();
        DspDrawLineNumber(&m_ctx, &Line());
        EXPECT_EQ(PenX(), row.start);
    }
}

TEST_F(DspMargins, LineNumberDrawsInItsSettingAndPutsTheTextStateBack)
{
    // A second setting begins on the line: it is the one used (100 rightwards, letters: "l").
    b.Add(kDspListLineNumDefs, DSPLINENUMDEF{1, 0, {9, 8, 7, 50}, 100, 0, 1});
    // With this flag the setting after setting 0 takes effect on the line itself. Number 12 as a
    // letter is l, which is 10 wide here, so it starts at 1000 + 100 - 10 = 1090.
    Line().kindFlags = kDlLineNumDef;
    // Values other than zero give the later checks their force: a draw that cleared these fields
    // instead of restoring them would fail.
    m_ctx.attributes = 0x0001;
    m_ctx.fontId = 0;
    m_ctx.fontId2 = 0;
    m_ctx.forcedAttributes = 0x0004;
    m_ctx.displayFlags = kDcDispHighlight;
    // The text's colour, which goes out again after the number's.
    const BYTE abText[4] = {1, 2, 3, 100};
    std::copy(abText, abText + 4, m_ctx.textColor);
    struct ROW {
        const char* name;
        WORD viewMode;
        STRS calls;
    } rows[] = {
        {"on screen", kVwViewDraft,
         {"PushDrawState()", "SetTextColor(9, 8, 7, 50)", "SetPenPosition(1090, 500)", "SegmentMove(0, 0, 0, 0)",
          "SetJustification(0, 0, 65535, 0, 0)", "TextOut(1, \"l\")", "PopDrawState()", "SetTextColor(1, 2, 3, 100)"}},
        {"printing", kDspViewModePrint,
         {"PushDrawState()", "SetTextColor(9, 8, 7, 50)", "SetPenPosition(1090, 500)",
          "SetJustification(0, 1090, 0, 0, 0)", "TextOut(1, \"l\")", "LineEnded()", "PopDrawState()",
          "SetTextColor(1, 2, 3, 100)"}},
    };
    // On screen the x goes to SetPenPosition alone. In print the same 1090 is also the second
    // argument of SetJustification, SegmentMove drops out, and LineEnded closes the text before
    // the state is popped. The text's colour follows PopDrawState in both cases.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        View(row.viewMode);
        RecVopReset();
        DSPTESTFONTS::Tag();
        DspDrawLineNumber(&m_ctx, &Line());
        EXPECT_EQ(RecVopLogOf(kDecorSlots), row.calls);
        EXPECT_EQ(RecVopLogOf({"SetFont"}), (STRS{"SetFont(font1)", "SetFont(font0)"})) << "its font, then the line's again";
        EXPECT_EQ(m_ctx.attributes, 0x0001);
        EXPECT_EQ(m_ctx.forcedAttributes, 0x0004);
        EXPECT_EQ(m_ctx.displayFlags, kDcDispHighlight);
        EXPECT_EQ(m_ctx.fontId, 0);
    }
}

TEST_F(DspMargins, LineNumberIsLeftOutWhereItIsNotDue)
{
    // One condition fails per row. In the last, the flag calls for a setting that begins on the
    // line, but the list holds setting 0 alone.
    struct ROW {
        const char* name;
        WORD mode;
        WORD extraFlags3;
        WORD kindFlags;
    } rows[] = {
        {"only the requested lines are redrawn", kDrawRequestedOnly, kDx3ShowsNumber, 0},
        {"the line shows no number", 0, 0, 0},
        {"its setting is missing", 0, kDx3ShowsNumber, kDlLineNumDef},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_ctx.mode = row.mode;
        Line().extraFlags3 = row.extraFlags3;
        Line().kindFlags = row.kindFlags;
        RecVopReset();
        DspDrawLineNumber(&m_ctx, &Line());
        EXPECT_TRUE(RecVopLog().empty());
    }
}

TEST_F(DspMargins, ChangeBarStandsOutsideTheAreaOnItsSide)
{
    b.Add(kDspListRows, DSPROW{});
    // The row's edges, 2000 and 7000, lie inside the text area of 1200 to 9000, so a bar placed by
    // the row can't be taken for one placed by the area.
    b.At<DSPROW>(kDspListRows, 0)->offset = 2000;
    b.At<DSPROW>(kDspListRows, 0)->rightEnd = 7000;
    g_eng.doc.wRedlineChar = '|';
    g_dsp.awChangeBarFonts[0] = 1;
    g_dsp.awChangeBarFonts[1] = 1;
    struct ROW {
        const char* name;
        BYTE placement;
        WORD page;
        WORD kindFlags;
        LONG x;
    } rows[] = {
        {"left", 0x00, 1, 0, 960},
        {"right", 0x02, 1, 0, 9240},
        {"alternating, odd page: right", 0x06, 3, 0, 9240},
        {"alternating, even page: left", 0x06, 2, 0, 960},
        {"a table line: beside its row", 0x02, 1, kDlTableLine, 7240},
        {"a table line on the left", 0x00, 1, kDlTableLine, 1760},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_ctx.marginFlags = BYTE(kDcChangeBarDue | row.placement);
        Page().numbers[0] = row.page;
        Line().kindFlags = row.kindFlags;
        // Set before the draw so that the check after it can tell a restored flag from one that
        // stayed cleared.
        g_eng.bDisplayOptions = kEngDisplaySymbols;
        RecVopReset();
        DSPTESTFONTS::Tag();
        DspDrawChangeBar(&m_ctx, &Line());
        EXPECT_EQ(PenX(), row.x);
        // The last colour is m_ctx.textColor, zeroed by SetUp, so its fourth value is 0 where the
        // bar's black has 100.
        EXPECT_EQ(RecVopLogOf({"SetTextColor", "TextOut", "SetFont"}),
                  (STRS{"SetFont(font1)", "SetTextColor(0, 0, 0, 100)", "TextOut(1, \"|\")", "SetFont(font0)",
                        "SetTextColor(0, 0, 0, 0)"}))
            << "the bar's black, then the text's colour again";
        EXPECT_EQ(g_eng.bDisplayOptions, kEngDisplaySymbols) << "the symbol flag comes back after the flush";
    }
    // Font substitution off: font 0; not due: nothing.
    g_dsp.fFontSubstOff = 1;
    RecVopReset();
    DSPTESTFONTS::Tag();
    DspDrawChangeBar(&m_ctx, &Line());
    EXPECT_EQ(RecVopLogOf({"SetFont"}).front(), "SetFont(font0)");
    m_ctx.marginFlags = 0;
    RecVopReset();
    DspDrawChangeBar(&m_ctx, &Line());
    EXPECT_TRUE(RecVopLog().empty());
    g_dsp.fFontSubstOff = 0;
    g_eng.bDisplayOptions = 0;
}

TEST_F(DspMargins, MarginMarkerSideAndColour)
{
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    g_dsp.wMarginMarkerChar = '>';
    g_dsp.fMarginMarkers = 1;
    Line().markerState = kDmMarginMarker;
    struct ROW {
        const char* name;
        BYTE placement;
        WORD page;
        BOOL systemColors;
        COLORREF window;
        LONG x;
        std::string colour;
    } rows[] = {
        {"left", 0, 2, FALSE, RGB(0, 0, 255), 960, "SetTextColor(0, 0, 255, 100)"},
        {"right", 2, 1, FALSE, RGB(255, 255, 255), 9240, "SetTextColor(0, 0, 255, 100)"},
        {"alternating, odd page: left", 1, 1, FALSE, RGB(255, 255, 255), 960, "SetTextColor(0, 0, 255, 100)"},
        {"alternating, even page: right", 1, 2, FALSE, RGB(255, 255, 255), 9240, "SetTextColor(0, 0, 255, 100)"},
        {"system colours, blue window: yellow", 0, 1, TRUE, RGB(0, 0, 255), 960, "SetTextColor(255, 255, 0, 100)"},
        {"system colours, other window: blue", 0, 1, TRUE, RGB(0, 0, 254), 960, "SetTextColor(0, 0, 255, 100)"},
    };
    // Placement 1 alternates the other way round from the change bar: odd pages left, even pages
    // right. Yellow needs both the system-colour switch and a window of exactly RGB(0, 0, 255).
    // The first row has that window but not the switch, and the last misses the colour by one, so
    // both stay blue.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_dsp.bMarginMarkerPlace = row.placement;
        Page().numbers[0] = row.page;
        g_dspScreenSettings.fSystemColors = row.systemColors;
        PlatSetSysColor(COLOR_WINDOW, row.window);
        m_ctx.displayFlags = kDcDispReviewerColour;
        // Both fields agree, so the context starts with the flag already sent. The two
        // SetAttributes calls expected below are thus the marker's own switch off and back on.
        m_ctx.sentDisplayFlags = kDcDispReviewerColour;
        RecVopReset();
        DspDrawMarginMarker(&m_ctx, &Line());
        EXPECT_EQ(PenX(), row.x);
        EXPECT_EQ(RecVopLogOf({"SetTextColor", "TextOut"}), (STRS{row.colour, "TextOut(1, \">\")"}));
        EXPECT_EQ(RecVopLogOf({"SetAttributes"}), (STRS{"SetAttributes(0, 0)", "SetAttributes(0, 32)"}))
            << "the reviewer colour is off for the marker and on again after it";
        EXPECT_EQ(m_ctx.displayFlags, kDcDispReviewerColour) << "and back afterwards";
    }
    PlatSetSysColor(COLOR_WINDOW, crWindow);
    // Switched off, or a line without a marker: nothing.
    for (BYTE on : {BYTE(0), BYTE(1)}) {
        g_dsp.fMarginMarkers = on;
        // Each pass fails on one condition: first the switch is off with a marker present, then it
        // is on with no marker.
        Line().markerState = on != 0 ? 0 : kDmMarginMarker;
        RecVopReset();
        DspDrawMarginMarker(&m_ctx, &Line());
        EXPECT_TRUE(RecVopLog().empty());
    }
}

// A named region's start or end code naming region wId by its first packet id.
BYTES RegionCode(BYTE bSub, WORD wId)
{
    // The definition just points at this local array, so the code has to be made before the
    // function returns.
    const WORD ids[1] = {wId};
    VARCODEDEF def{0xD4, bSub, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    return EngVarCodeMake(def);
}

TEST_F(DspMargins, RegionCodesRecordTheirPlaceAndTheSelectedRegionGetsCornerMarks)
{
    g_engRegionSeams.fShowRegions = TRUE;
    g_engRegionSeams.wSelected = 7;
    g_engRegionSeams.nodes = {{7, 0x60D4, 0, 0, kEngRegionNoLine, kEngRegionNoLine, 0},
                              {8, 0x60D4, 0, 0, kEngRegionNoLine, kEngRegionNoLine, 0}};
    Page().leftOffset = 100;
    // The recorded x is the view's pen offset plus the page's leftOffset: 1500 + 100 = 1600. The
    // line comes from runFirst, which is set again before the marks are drawn to choose the line
    // under test.
    auto note = [this](BYTE bSub, WORD wId, LONG x, DWORD iLine) {
        m_ctx.reader = AfterLead(RegionCode(bSub, wId));
        m_ctx.runFirst = iLine;
        RecVopConfig().penOffsetX = x;
        DspNoteRegionPosition(&m_ctx, bSub);
    };
    note(0x60, 7, 1500, 3);
    note(0x61, 8, 2500, 3);
    EXPECT_EQ(g_engRegionSeams.nodes[0].xStart, 1600);
    EXPECT_EQ(g_engRegionSeams.nodes[1].xEnd, 2600);
    EXPECT_EQ(g_engRegionSeams.fEndSeen, 0) << "another region's end";
    note(0x61, 9, 2500, 3);
    note(0x61, 7, 4000, 5);
    EXPECT_EQ(g_engRegionSeams.nodes[0].xEnd, 4100);
    EXPECT_EQ(g_engRegionSeams.fEndSeen, 1);

    // Line 3 holds the start, line 5 the end, line 4 neither.
    struct ROW {
        DWORD line;
        STRS marks;
    } rows[] = {
        {3, {"CornerMark(0, 1600, 400, 60, 150)"}},
        {4, {}},
        {5, {"CornerMark(1, 4100, 400, 60, 150)"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.line);
        m_ctx.runFirst = row.line;
        RecVopReset();
        DspDrawRegionMarks(&m_ctx);
        EXPECT_EQ(RecVopLogOf({"CornerMark"}), row.marks);
    }
    EXPECT_EQ(g_engRegionSeams.wStartShown, 7);
    EXPECT_EQ(g_engRegionSeams.nodes[0].wHeight, 150);

    // The display off: nothing recorded.
    g_engRegionSeams.fShowRegions = FALSE;
    // Had it been recorded, xStart would be 9999 + 100 = 10099.
    note(0x60, 8, 9999, 9);
    EXPECT_EQ(g_engRegionSeams.nodes[1].xStart, 0);
}

TEST_F(DspMargins, OutlineMarkerOfALineIsDrawnAtOnce)
{
    g_eng.bDisplayOptions = kEngDisplayOutlineMarkers;
    m_fonts.view.wMarkerWidth = 50;
    Line().firstX2 = 1100;
    // The icon value carries level plus state in bits 16 to 23: 3 + 0x20 gives 0x23, and the 9
    // used when there is no level gives 0x29.
    Line().markerState = 0x20;
    struct ROW {
        const char* name;
        WORD extraFlags;
        WORD extraFlags2;
        WORD subDoc;
        WORD viewMode;
        BYTE displayOptions;
        STRS icons;
    } rows[] = {
        // Right edge min(1100, 1200) - 100 = 1000; level 3 plus state 0x20.
        {"a level", kDxOutlineA | 3, 0, 0, kVwViewDraft, kEngDisplayOutlineMarkers,
         {"DrawCodeIcon(1000, 400, 100, 150, 0x002304DD)"}},
        {"no level: 9", kDxParagraphStart, 0, 0, kVwViewDraft, kEngDisplayOutlineMarkers,
         {"DrawCodeIcon(1000, 400, 100, 150, 0x002904DD)"}},
        {"0x0020 without 0x0010 on a line without text", kDxParagraphStart | kDxOutlineB, kDx2NoText, 0, kVwViewDraft,
         kEngDisplayOutlineMarkers, {}},
        {"0x0020 with text", kDxParagraphStart | kDxOutlineB, 0, 0, kVwViewDraft, kEngDisplayOutlineMarkers,
         {"DrawCodeIcon(1000, 400, 100, 150, 0x002904DD)"}},
        {"no marker bits", kDxOutlineB, 0, 0, kVwViewDraft, kEngDisplayOutlineMarkers, {}},
        {"a sub-document", kDxOutlineA | 3, 0, 4, kVwViewDraft, kEngDisplayOutlineMarkers, {}},
        {"printing", kDxOutlineA | 3, 0, 0, kDspViewModePrint, kEngDisplayOutlineMarkers, {}},
        {"markers not shown", kDxOutlineA | 3, 0, 0, kVwViewDraft, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Line().extraFlags = row.extraFlags;
        Line().extraFlags2 = row.extraFlags2;
        m_ctx.subDoc = row.subDoc;
        // A drawn marker sets this to 1, so it is cleared for each row. Otherwise a row that
        // expects no icon would see the value left by an earlier one.
        m_ctx.markerPending = 0;
        g_eng.bDisplayOptions = row.displayOptions;
        View(row.viewMode);
        RecVopReset();
        DspNoteOutlineMarker(&m_ctx);
        EXPECT_EQ(RecVopLogOf({"DrawCodeIcon"}), row.icons);
        EXPECT_EQ(m_ctx.markerPending, row.icons.empty() ? 0 : 1);
    }
    // The right edge: the smaller of firstX2 and areaLeft less twice the marker width, not left of
    // the line's box.
    Line().extraFlags = kDxOutlineA | 3;
    m_ctx.subDoc = 0;
    // Lowered from 1000, which would hide the other limits: 1100 - 2 * 200 = 700 and 1200 - 2 *
    // 200 = 800 both lie left of it. The third edge, 1100 - 2 * 400 = 300, is raised to the box's
    // 500.
    m_ctx.boxLeft = 500;
    // The last row switched the markers off, so they have to be on again before the edges are
    // tried.
    g_eng.bDisplayOptions = kEngDisplayOutlineMarkers;
    View(kVwViewDraft);
    struct EDGE {
        WORD firstX2;
        WORD markerWidth;
        LONG x;
    } edges[] = {{1100, 200, 700}, {5000, 200, 800}, {1100, 400, 500}};
    for (const EDGE& e : edges) {
        SCOPED_TRACE(e.x);
        Line().firstX2 = e.firstX2;
        m_fonts.view.wMarkerWidth = e.markerWidth;
        RecVopReset();
        DspNoteOutlineMarker(&m_ctx);
        EXPECT_EQ(RecVopLogOf({"DrawCodeIcon"}),
                  STRS{"DrawCodeIcon(" + std::to_string(e.x) + ", 400, 100, 150, 0x002304DD)"});
    }
    g_eng.bDisplayOptions = 0;
}

}  // namespace
