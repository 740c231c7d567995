// palchoice_test.cpp: palette events turned into commands: the undo list's labels and choices,
// the zoom preview that never opens the dialog, the columns preview, and the rotation palette's
// "no rotation".
#include "palfixture.h"

#include "bars/featprev/featprev.h"
#include "bars/propbar/listentry.h"
#include "bars/propbar/palchoice.h"
#include "bars/propbar/palettes.h"
#include "cmdnumbers.h"
#include "dialogs/22/rotateseams.h"
#include "support/seamcalls.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/cursor.h"

#include "sgml/tagpaletteseams.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Gives each test a document and window record of its own in place of the global ones, with the
// text outside tables and in column 0. Create fills a palette, Event passes it a notification, and
// the tests then read the commands or engine calls that come out.
class PaletteChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PalTestUseStrings();
        // The globals are copied before anything is overwritten, since the tests change the format
        // and page state freely.
        m_hWasDoc = g_eng.hDocCurrent;
        m_fmt = g_fmt;
        m_pg = g_fmtPg;
        g_eng.hDocCurrent = &m_doc;
        g_eng.doc.bTableState = 0;
        g_fmt.iColumn = 0;
        g_barZoomMode = 0;
        m_info = DOCWNDINFO{};
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        WresReset();
        // The window record is a member of the fixture and dies with it, so the global must stop
        // pointing at it before the test object goes.
        FrmSetCurDocWndInfo(nullptr);
        g_eng.hDocCurrent = m_hWasDoc;
        g_fmt = m_fmt;
        g_fmtPg = m_pg;
        // The rotation test leaves a custom angle and a chosen position behind in these globals,
        // which would otherwise reach the next test.
        g_barRotateCustomAngle = 0;
        g_barRotatePosition = -2;
    }
    static void Create(CRecordingPalette& pal, WORD wCommand)
    {
        // Fills the palette through the notification used when its control is made. The structures
        // are locals and last only for this call. Tests that look at entries, or that point at
        // them, need this before their first event.
        BARCONTROL control;
        control.wCommand = wCommand;
        control.hWnd = pal.Wnd();
        BARNOTIFY n;
        n.wCommand = wCommand;
        n.pControl = &control;
        (void)BarFillPalette(&n, nullptr);
    }
    static LRESULT Event(const CRecordingPalette& pal, WORD wCommand, UINT uCode, LONG lValue)
    {
        // The handler runs at once and its answer is returned, because some palettes are checked
        // for that answer as well as for what they send.
        PALETTENOTIFY n;
        n.hdr = NMHDR{pal.Wnd(), wCommand, uCode};
        n.lValue = lValue;
        return BarPaletteEvent(&n);
    }
    // Puts the pointer over entry i of the palette.
    static void PointAt(const CRecordingPalette& pal, int i)
    {
        // A preview finds its entry from the real pointer position, not from the event's value, so
        // the pointer has to be moved. The cell's rectangle is relative to the palette window and
        // is converted to screen coordinates, two pixels in from the corner to be clear of the
        // edge.
        RECT rc{};
        ASSERT_TRUE(QmidPaletteCellRect(pal.Wnd(), i, &rc));
        POINT pt{rc.left + 2, rc.top + 2};
        ClientToScreen(pal.Wnd(), &pt);
        SetCursorPos(pt.x, pt.y);
    }
    DOCSTATE m_doc{};
    DOCSTATE* m_hWasDoc = nullptr;
    FMTSTATE m_fmt{};
    FMTPAGESTATE m_pg{};
    DOCWNDINFO m_info{};
};

// The reach is the zero-based index of the last highlighted entry, so the label counts one more: 2
// gives "Undo 3 Actions" and 0 gives the singular. A negative reach, whether -1 or -5, leaves the
// bare word.
TEST(BarUndoLabel, TheLabelCountsTheHighlightedEntries)
{
    PalTestUseStrings();
    const struct {
        BOOL fRedo;
        LONG nReach;
        const char* psz;
    } rows[] = {
        {FALSE, -1, "Undo"}, {FALSE, 0, "Undo 1 Action"}, {FALSE, 2, "Undo 3 Actions"},
        {TRUE, -5, "Redo"}, {TRUE, 0, "Redo 1 Action"}, {TRUE, 3, "Redo 4 Actions"},
    };
    for (const auto& r : rows) {
        char sz[64];
        BarUndoLabel(sz, sizeof sz, r.fRedo, r.nReach);
        EXPECT_STREQ(sz, r.psz) << r.fRedo << " " << r.nReach;
    }
    WresReset();
}

TEST_F(PaletteChoiceTest, TheUndoListShowsItsReachAndItsChoiceUndoesThatMany)
{
    for (WORD wCommand : {kCmdUndo, kCmdRedo}) {
        SCOPED_TRACE(wCommand);
        CRecordingPalette pal(wCommand);
        Create(pal, wCommand);
        // The reach event carries an index, so 2 reads as three actions. The choice event further
        // down carries a count, and its 3 is sent on unchanged as three steps.
        EXPECT_EQ(Event(pal, wCommand, kPalEvListReach, 2), 0);
        EXPECT_EQ(pal.Texts()[0], wCommand == kCmdUndo ? "Undo 3 Actions" : "Redo 3 Actions");
        EXPECT_EQ(Event(pal, wCommand, kPalEvListReach, -1), 0);
        EXPECT_EQ(pal.Texts()[0], wCommand == kCmdUndo ? "Undo" : "Redo");

        CTokenRecorder rec({wCommand});
        (void)Event(pal, wCommand, kPalEvListChoose, 3);
        (void)Event(pal, wCommand, kPalEvFace, 0);
        // The choice and the face press both send the palette's own command, so order alone tells
        // the two apart: first the count of 3, then the single step.
        ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{wCommand, wCommand}));
        for (size_t i = 0; i < 2; ++i) {
            const SENTTOKEN& t = CTokenRecorder::Sent()[i];
            EXPECT_EQ(t.types, std::vector<DWORD>{'U'});
            EXPECT_EQ(t.values, std::vector<LONG>{i == 0 ? 3 : 1}) << "the choice's count, the face's one step";
            EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser));
        }
    }
}

TEST_F(PaletteChoiceTest, TheOpeningFillsTheUndoListFromTheHistory)
{
    CRecordingPalette pal(kCmdUndo);
    Create(pal, kCmdUndo);
    (void)Event(pal, kCmdUndo, kPalEvOpening, 0);
    EXPECT_EQ(pal.Texts()[0], "Undo");
    // An empty history leaves the list empty.
    EXPECT_EQ(QmidPaletteListCount(pal.Wnd()), 0);
}

TEST_F(PaletteChoiceTest, TheZoomDialogIsNeverPreviewedTheCurrentZoomStandsInForIt)
{
    m_info.zoomPercent = 100;
    CRecordingPalette pal(kCmdPowerZoom);
    Create(pal, kCmdPowerZoom);
    // Entry 5 is the current one for a zoom of 100 percent, and it is the entry whose value is
    // expected when the dialog entry is pointed at.
    ASSERT_EQ(pal.Current(), 5);
    // Entry 1 stands for the dialog here.
    PALETTEITEM it;
    it.dwData = 5515;
    SendMessageA(pal.Wnd(), kPalMsgSetItem, MAKEWPARAM(1, kPalFieldData), reinterpret_cast<LPARAM>(&it));
    // The dialog and page width commands are recorded too, so sending either of them would show up
    // in the check of the numbers.
    CTokenRecorder rec({kCmdDisplayZoom, kCmdZoomDlg, kCmdZoomToPageWidth});
    PointAt(pal, 1);
    (void)Event(pal, kCmdPowerZoom, kPalEvTimer, LONG(CFeaturePreview::kTimerId));
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdDisplayZoom});
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{100});

    // Another timer than the preview's, or no entry under the pointer, previews nothing.
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerZoom, kPalEvTimer, 11);
    // The pointer still rests on entry 1, so it is the timer's number, 11, that keeps the preview
    // from running.
    EXPECT_TRUE(CTokenRecorder::Sent().empty());

    // When the current entry is the dialog too, nothing is sent at all.
    SendMessageA(pal.Wnd(), kPalMsgSetCurrent, 0, 1);
    (void)Event(pal, kCmdPowerZoom, kPalEvTimer, LONG(CFeaturePreview::kTimerId));
    // The pointer and the current entry are now both the dialog, so there is no zoom left to stand
    // in for it.
    EXPECT_TRUE(CTokenRecorder::Sent().empty());
}

TEST_F(PaletteChoiceTest, LeavingTheZoomEntriesPutsTheCurrentZoomBack)
{
    m_info.zoomPercent = 150;
    CRecordingPalette pal(kCmdPowerZoom);
    Create(pal, kCmdPowerZoom);
    CTokenRecorder rec({kCmdDisplayZoom});
    (void)Event(pal, kCmdPowerZoom, kPalEvHoverOff, -1);
    // Leaving sends the zoom at once, without waiting for a timer, and takes it from the window
    // record's 150 percent.
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdDisplayZoom});
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{150});
    // Moving onto an entry only waits for the pointer to rest.
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerZoom, kPalEvHover, 3);
    EXPECT_TRUE(CTokenRecorder::Sent().empty());
}

TEST_F(PaletteChoiceTest, ColumnsAreChosenButTheirDialogAndBreakAreNeverPreviewed)
{
    g_fmt.iColumn = 1;
    g_fmtPg.colCount = 2;
    CRecordingPalette pal(kCmdPowerColumn);
    Create(pal, kCmdPowerColumn);
    CTokenRecorder rec({kCmdColumnsDefinition, kCmdColumnDefineDlg, kCmdHardColumnBreak, kCmdColumnsOff});
    // A timer row previews the entry under the pointer, while a choice row applies it. Entry 6
    // appears both ways: resting on it sends nothing, choosing it sends the column break.
    struct Row {
        UINT uEvent;
        int iEntry;
        std::vector<WORD> sent;
    } const rows[] = {
        {kPalEvTimer, 5, {}},                              // the dialog
        {kPalEvTimer, 6, {}},                              // the column break
        {kPalEvTimer, 2, {kCmdColumnsDefinition}},         // three columns, previewed
        {kPalEvChoose, 6, {kCmdHardColumnBreak}},
        {kPalEvChoose, 0, {kCmdColumnsOff}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.uEvent << " on " << r.iEntry);
        CTokenRecorder::Sent().clear();
        // Only a timer event needs the pointer, since its value is the timer's number. A choice
        // carries the entry in its value.
        if (r.uEvent == kPalEvTimer)
            PointAt(pal, r.iEntry);
        (void)Event(pal, kCmdPowerColumn, r.uEvent, r.uEvent == kPalEvTimer ? LONG(CFeaturePreview::kTimerId) : r.iEntry);
        EXPECT_EQ(CTokenRecorder::Numbers(), r.sent);
    }
}

TEST_F(PaletteChoiceTest, NoRotationTurnsTheBoxUprightAndForgetsTheCustomAngle)
{
    g_barRotateCustomAngle = 75;
    CRecordingPalette pal(kCmdPowerBoxRotate);
    Create(pal, kCmdPowerBoxRotate);
    // The last of the seven entries, index 6, means no rotation, and index 5 is the custom angle.
    const int cEntries = int(SendMessageA(pal.Wnd(), kPalMsgCount, 0, 0));
    ASSERT_EQ(cEntries, 7);
    CTokenRecorder rec({kCmdBoxImageRotate, kCmdBoxUpdateDisplay});
    // The beeps are counted beforehand so that the check below sees only the one this choice adds.
    const size_t cBeeps = PlatBeeps().size();
    (void)Event(pal, kCmdPowerBoxRotate, kPalEvChoose, cEntries - 1);
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdBoxImageRotate, kCmdBoxUpdateDisplay}));
    EXPECT_EQ(CTokenRecorder::Sent()[0].types, std::vector<DWORD>{'J'});
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{0}) << "upright, not -23 degrees";
    // Choosing no rotation clears the remembered 75, which is why the test sets it again before it
    // chooses the custom entry.
    EXPECT_EQ(g_barRotateCustomAngle, kBarRotateAngleUnset);
    EXPECT_EQ(PlatBeeps().size(), cBeeps + 1);
    EXPECT_EQ(g_barRotatePosition, cEntries - 1);

    // The custom entry turns the box to its angle.
    g_barRotateCustomAngle = 75;
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerBoxRotate, kPalEvChoose, 5);
    ASSERT_FALSE(CTokenRecorder::Sent().empty());
    // The angle travels in the upper 16 bits of the value, so 75 degrees is sent as 75 * 65536 =
    // 4915200.
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{75 << 16});
}

// The answer is -3 for the opening, for a level and for the body text entry alike. A level entry
// sends its index plus one, so entry 2 sends 3, while entry 9 sends the body text command instead
// of a level.
TEST_F(PaletteChoiceTest, TheOutlineLevelPaletteAnswersMinusThree)
{
    CRecordingPalette pal(kCmdPropOutlShowLevel);
    Create(pal, kCmdPropOutlShowLevel);
    CTokenRecorder rec({kCmdOutlineShow, kCmdOutlineHideShowingBodyText});
    EXPECT_EQ(Event(pal, kCmdPropOutlShowLevel, kPalEvOpening, 0), -3);
    EXPECT_EQ(Event(pal, kCmdPropOutlShowLevel, kPalEvChoose, 2), -3);
    EXPECT_EQ(Event(pal, kCmdPropOutlShowLevel, kPalEvChoose, 9), -3);
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdOutlineShow, kCmdOutlineHideShowingBodyText}));
    EXPECT_EQ(CTokenRecorder::Sent()[0].values[0], 3) << "entry 2 is level 3";
}

}  // namespace

namespace {

TEST(RotateShapeDlg, RunsTheRotationDialogAndAnswersZeroWhateverItsOutcome)
{
    SeamRecorderInstall();
    // The two results are the values Windows gives for OK and Cancel. The token must answer 0 for
    // both, so a caller cannot learn the outcome from it.
    for (INT_PTR nResult : {INT_PTR(1), INT_PTR(2)}) {
        // Clearing inside the loop makes the count below cover this one send.
        EngSeamCallsClear();
        g_dlgRotateSeams.nResult = nResult;
        CQMToken tok(kCmdRotateShapeDlg);
        EXPECT_EQ(tok.Send(), 0);
        int cRuns = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            cRuns += std::string(c.pszName) == "CBoxRotateDlg" ? 1 : 0;
        EXPECT_EQ(cRuns, 1);
    }
    g_dlgRotateSeams = DLGROTATESEAMS{};
}

TEST_F(PaletteChoiceTest, AStoredEnvelopeAddressIsPutInAndNoReturnAddressSwitchesItOff)
{
    // The envelope actions are seen as engine calls instead of tokens, so the recorder for those
    // calls is installed first.
    SeamRecorderInstall();
    // The two lists run in parallel: values[i] is the argument of calls[i]. An entry's offset in
    // its range picks the stored address, plain for a return address (3 gives 3) and raised by 100
    // for a mailing address (9 gives 109).
    struct Row {
        WORD wValue;
        std::vector<std::string> calls;
        std::vector<LONG> values;
    } const rows[] = {
        {kBarEntryReturnFirst + 3, {"MrgEnvelopeSelectReturnText", "MrgEnvelopeIncludeReturn", "MrgEnvelopeInsertStoredAddress", "MrgEnvelopeReturnPosition"}, {0, 1, 3, 0}},
        {kBarEntryNoReturn, {"MrgEnvelopeIncludeReturn", "MrgEnvelopeSelectReturnText", "MrgEnvelopeReturnPosition"}, {0, 0, 0}},
        {kBarEntryMailingFirst + 9, {"MrgEnvelopeSelectMailingText", "MrgEnvelopeInsertStoredAddress"}, {0, 109}},
        {kBarEntryMailingBook, {"MrgEnvelopeSelectMailingText"}, {0}},
        {kBarEntryMailingBook + 1, {}, {}},   // a number of the envelope range that stands for nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wValue);
        EngSeamCallsClear();
        (void)BarApplyListItem(r.wValue, 0);
        std::vector<std::string> calls;
        std::vector<LONG> values;
        for (const SEAMCALL& c : EngSeamCalls()) {
            // Calls from other parts of the engine are dropped, and the order of the envelope
            // calls is kept and checked.
            if (std::string(c.pszName).rfind("MrgEnvelope", 0) != 0)
                continue;
            calls.emplace_back(c.pszName);
            values.push_back(c.lValue);
        }
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(values, r.values);
    }
}

}  // namespace

namespace {

// The document's bookmarks as the list query answers them: twenty names in no order.
TOKENPARAM* TwentyBookmarks(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // EngParamCells also sets the count, and the loop does not run if it returns null.
    TOKENPARAM* p = EngParamCells(20, pnCount);
    for (int i = 0; p != nullptr && i < 20; ++i) {
        // The names run backwards, from "tmark" at i = 0 to "amark" at i = 19. A palette that
        // listed them as they came would fail the check on order.
        const std::string name = std::string(1, char('t' - i)) + "mark";
        (void)p[i].SetAnsiString(name.c_str(), 0);
    }
    return p;
}

TEST_F(PaletteChoiceTest, EveryBookmarkIsListedInOrderAndAChoiceFindsIt)
{
    // The query must be in place before Create, because that is when the palette asks for the
    // bookmarks.
    CTokTestHandler list(kCmdEnvBookmarkList, ENVENTRY{TwentyBookmarks, 0, 0});
    CRecordingPalette pal(kCmdShowBookmarks);
    Create(pal, kCmdShowBookmarks);
    const std::vector<std::string> texts = pal.Texts();
    ASSERT_EQ(texts.size(), 22u) << "two fixed entries and every bookmark";
    EXPECT_EQ(texts[0], "Create Bookmark...");
    EXPECT_EQ(texts[2], "amark");
    EXPECT_EQ(texts[21], "tmark");
    // The two fixed entries keep their places at the top and are left out of the sorting check.
    // With them the twenty names fill entries 2 to 21.
    EXPECT_TRUE(std::is_sorted(texts.begin() + 2, texts.end()));
    EXPECT_EQ(pal.Data(2), 2u);
    EXPECT_EQ(pal.GridRows(), 17);

    CTokenRecorder rec({kCmdBookmarkFind});
    (void)Event(pal, kCmdShowBookmarks, kPalEvChoose, 3);
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdBookmarkFind});
    // The choice of entry 3 is checked by its command and by its single argument's type, not by
    // the name it carries.
    EXPECT_EQ(CTokenRecorder::Sent()[0].types, std::vector<DWORD>{'Q'});
}

}  // namespace

namespace {

TEST_F(PaletteChoiceTest, ASkewChoiceSendsTheColumnCornerAndRowSkews)
{
    CRecordingPalette pal(kCmdPowerTableSkewMru);
    Create(pal, kCmdPowerTableSkewMru);
    // Each choice sends these three commands in this order, even when a skew is 0 or the corners
    // are not joined, so that values left from an earlier skew are replaced.
    const std::vector<WORD> order{kCmdTableSkewColumn, kCmdTableSkewJoinCorners, kCmdTableSkewRow};
    const struct {
        LONG nPos;
        LONG nWhich, nColumn, fJoined, nRow;
    } rows[] = {{0, 1, 0, 0, 0},     {1, 1, 0, 0, -45},   {4, 1, 45, 0, 0},    {7, 1, -45, 1, -45},
                {8, 2, -45, 1, 45},  {12, 2, 45, 0, -45}, {14, 2, -45, 0, -45}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nPos);
        // A new recorder for each row keeps its sends apart from those of the row before, so
        // sent[0] to sent[2] belong to this position.
        CTokenRecorder rec({kCmdTableSkewColumn, kCmdTableSkewJoinCorners, kCmdTableSkewRow});
        (void)Event(pal, kCmdPowerTableSkewMru, kPalEvChoose, r.nPos);
        ASSERT_EQ(CTokenRecorder::Numbers(), order);
        const auto& sent = CTokenRecorder::Sent();
        EXPECT_EQ(sent[0].values, (std::vector<LONG>{r.nWhich, r.nColumn}));
        EXPECT_EQ(sent[1].values, (std::vector<LONG>{r.fJoined}));
        EXPECT_EQ(sent[2].values, (std::vector<LONG>{r.nRow}));
    }
    CTokenRecorder rec({kCmdTableSkewColumn, kCmdTableSkewJoinCorners, kCmdTableSkewRow});
    (void)Event(pal, kCmdPowerTableSkewMru, kPalEvChoose, 15);
    EXPECT_TRUE(CTokenRecorder::Numbers().empty()) << "no skew past the table";
}

}  // namespace

namespace {

TEST_F(PaletteChoiceTest, AFillStyleCellSetsNoFillAPatternByRowOrAGradientFromTheTable)
{
    CRecordingPalette pal(kCmdPowerFillStyle);
    Create(pal, kCmdPowerFillStyle);
    // The pattern cells in these rows fit a grid filled downwards, eight cells to a column. With
    // row = nPos % 8 and column = nPos / 8 the number is 4 * (row - 1) + column, so cell 9 gives 1
    // and cell 31 gives 4 * 6 + 3 = 27. Gradients start at cell 32 and end at 63, with the angle
    // in the upper 16 bits of their second value.
    const struct {
        LONG nPos;
        WORD wCommand;          // 0: nothing sent
        std::vector<LONG> values;
    } rows[] = {
        {0, kCmdFillSetQMG2, {}},
        {1, kCmdFillSetQMG2, {0, 0}},
        {2, kCmdFillSetQMG2, {0, 4}},      // the second cell of the first column is row 1
        {9, kCmdFillSetQMG2, {0, 1}},
        {31, kCmdFillSetQMG2, {0, 27}},
        {32, kCmdFillSetGradient, {0, 0, 0, 65535}},
        {33, kCmdFillSetGradient, {0, 90 << 16, 65535, 0}},
        {43, kCmdFillSetGradient, {0, 315 << 16, 32768, 32768}},
        {63, kCmdFillSetGradient, {1, 0, 49152, 32768}},
        {64, 0, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nPos);
        CTokenRecorder rec({kCmdFillSetQMG2, kCmdFillSetGradient, kCmdBoxUpdateDisplay});
        (void)Event(pal, kCmdPowerFillStyle, kPalEvChoose, r.nPos);
        // A row without a command ends here, since nothing was recorded and there is no first
        // entry to read below.
        if (r.wCommand == 0) {
            EXPECT_TRUE(CTokenRecorder::Sent().empty());
            continue;
        }
        ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{r.wCommand, kCmdBoxUpdateDisplay}));
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, r.values);
    }
}

// The box border and fill palettes' cells are the border and fill style lists' entries: a style
// goes to the edited box, which is drawn again; an entry known only by its predefined record
// sends nothing; the more-button opens the box's border and fill sheet on the palette's page.
TEST_F(PaletteChoiceTest, ABoxBorderOrFillCellGivesTheBoxThatStyle)
{
    // For a choice the value is the style's number: border cell 2 gives 1 and cell 0 gives 127,
    // the number for none. For the more-button it is the page of the shared sheet, 0 for borders
    // and 3 for fills.
    const struct {
        WORD wCommand;
        UINT uEvent;
        LONG nPos;
        std::vector<WORD> sent;
        std::vector<LONG> values;    // of the first command
    } rows[] = {
        {kCmdPowerGraphicBorderStyle, kPalEvChoose, 2, {kCmdBoxBorder, kCmdBoxUpdateDisplay}, {1}},
        {kCmdPowerGraphicBorderStyle, kPalEvChoose, 0, {kCmdBoxBorder, kCmdBoxUpdateDisplay}, {127}},
        {kCmdPowerGraphicBorderStyle, kPalEvChoose, 1, {}, {}},
        {kCmdPowerGraphicBorderStyle, kPalEvMore, 0, {kCmdBoxBorderDlg}, {0}},
        {kCmdPowerBoxFill, kPalEvChoose, 3, {kCmdBoxFill, kCmdBoxUpdateDisplay}, {1}},
        {kCmdPowerBoxFill, kPalEvChoose, 30, {}, {}},
        {kCmdPowerBoxFill, kPalEvMore, 0, {kCmdBoxBorderDlg}, {3}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wCommand);
        SCOPED_TRACE(r.nPos);
        CRecordingPalette pal(r.wCommand);
        CTokenRecorder rec({kCmdBoxBorder, kCmdBoxFill, kCmdBoxUpdateDisplay, kCmdBoxBorderDlg});
        (void)Event(pal, r.wCommand, r.uEvent, r.nPos);
        EXPECT_EQ(CTokenRecorder::Numbers(), r.sent);
        // Rows that send nothing have no first command, so the values are compared only when there
        // is something to compare.
        if (!r.values.empty() && !CTokenRecorder::Sent().empty()) {
            EXPECT_EQ(CTokenRecorder::Sent()[0].values, r.values);
        }
    }
}

// The line width palette's ten cells are the popout's line thicknesses (1/1200 inch, by cell);
// a cell past them sends nothing.
TEST_F(PaletteChoiceTest, ALineWidthCellSetsTheLineThicknessOfTheCell)
{
    CRecordingPalette pal(kCmdPowerLineWidth);
    Create(pal, kCmdPowerLineWidth);
    // The thickness does not rise with the cell number: cell 1 is 84 but cell 4 is 48, so it has
    // to be looked up by cell. In inches, 12 is 0.01 and 144 is 0.12.
    const struct {
        LONG nPos;
        LONG lThickness;     // 0: nothing sent
    } rows[] = {{0, 12}, {1, 84}, {4, 48}, {9, 144}, {10, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nPos);
        CTokenRecorder rec({kCmdObjectImageLineThickness});
        (void)Event(pal, kCmdPowerLineWidth, kPalEvChoose, r.nPos);
        if (r.lThickness == 0) {
            EXPECT_TRUE(CTokenRecorder::Sent().empty());
            continue;
        }
        ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdObjectImageLineThickness});
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{r.lThickness});
        EXPECT_EQ(CTokenRecorder::Sent()[0].types, std::vector<DWORD>{kTpTypeX});
        EXPECT_EQ(CTokenRecorder::Sent()[0].dwOrigin, DWORD(kTokOriginUser));
    }
}

}  // namespace

namespace {

TEST_F(PaletteChoiceTest, AShapeChoiceDrawsItsShapeAndTheFaceRepeatsTheLastOne)
{
    SeamRecorderInstall();
    // The order of the rows matters. The second row's -1 repeats the 85 + 79 = 164 chosen in the
    // first, and the face press repeats the 85 + 157 = 242 chosen just before it.
    const struct {
        WORD wCommand;
        UINT uEvent;
        LONG nValue;
        const char* pszCall;   // null: nothing
        LONG lShape;
    } rows[] = {
        {kCmdSmartShapeLines, kPalEvChoose, 2, "GfxBeginShapeDraw", 85 + 79},
        {kCmdSmartShapeLines, kPalEvChoose, -1, "GfxBeginShapeDraw", 85 + 79},   // the remembered one
        {kCmdSmartShapeActions, kPalEvChoose, 22, "GfxBeginShapeDraw", 85 + 24},
        {kCmdSmartShapes, kPalEvChoose, 6, "GfxBeginShapeDraw", 85 + 157},
        {kCmdSmartShapes, kPalEvFaceIn, 0, "GfxBeginShapeDraw", 85 + 157},
        {kCmdSmartShapes, kPalEvFaceOut, 0, "GfxEndShapeDrawMode", 0},
        {kCmdSmartShapeCallouts, kPalEvChoose, 8, nullptr, 0},                   // past its eight shapes
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.wCommand << " " << r.uEvent << " " << r.nValue);
        // Each row has a new palette window, so the last shape must be remembered outside the
        // window for the repeats to work.
        CRecordingPalette pal(r.wCommand);
        EngSeamCallsClear();
        (void)Event(pal, r.wCommand, r.uEvent, r.nValue);
        std::vector<std::string> calls;
        LONG lShape = 0;
        for (const SEAMCALL& c : EngSeamCalls()) {
            // Only drawing calls about shapes are kept. The value of the last one is enough,
            // because the check below also requires that there was just one.
            if (std::string(c.pszName).rfind("Gfx", 0) == 0 && std::string(c.pszName).find("Shape") != std::string::npos) {
                calls.emplace_back(c.pszName);
                lShape = c.lValue;
            }
        }
        if (r.pszCall == nullptr) {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{r.pszCall});
            EXPECT_EQ(lShape, r.lShape);
        }
    }
}

// The tag palette belongs to the SGML layer: its opening asks for the tags, a cell chosen and a
// press on its face ask for the insertion, each with its event; the palette adds nothing itself.
TEST_F(PaletteChoiceTest, TheTagPaletteHandsItsEventsToTheSgmlLayer)
{
    // The counters are global, so they start from zero here and are cleared again at the end.
    g_sgcTagPaletteSeams = SGCTAGPALETTESEAMS{};
    CRecordingPalette pal(kCmdSGMLTagBox);
    Create(pal, kCmdSGMLTagBox);
    ASSERT_NE(pal.Last(kPalMsgFace), nullptr) << "face 15016";
    (void)Event(pal, kCmdSGMLTagBox, kPalEvOpening, 0);
    EXPECT_EQ(g_sgcTagPaletteSeams.cFills, 1);
    (void)Event(pal, kCmdSGMLTagBox, kPalEvChoose, 4);
    EXPECT_EQ(g_sgcTagPaletteSeams.uLastEvent, UINT(kPalEvChoose));
    EXPECT_EQ(g_sgcTagPaletteSeams.nLastPosition, 4);
    (void)Event(pal, kCmdSGMLTagBox, kPalEvFace, 0);
    // The face press replaces both remembered values, so the position goes from 4 back to 0. The
    // hover that follows must leave the event as it is.
    EXPECT_EQ(g_sgcTagPaletteSeams.uLastEvent, UINT(kPalEvFace));
    EXPECT_EQ(g_sgcTagPaletteSeams.nLastPosition, 0);
    (void)Event(pal, kCmdSGMLTagBox, kPalEvHover, 2);
    EXPECT_EQ(g_sgcTagPaletteSeams.uLastEvent, UINT(kPalEvFace)) << "a hover chooses nothing";
    // Still one fill after four events, so only the opening asks for the tags.
    EXPECT_EQ(g_sgcTagPaletteSeams.cFills, 1);
    g_sgcTagPaletteSeams = SGCTAGPALETTESEAMS{};
}

// What the box answers to the queries a preview saves from; the test changes it between the
// save and the putting back, as a previewed entry would.
std::map<WORD, std::vector<LONG>>& PreviewBoxAnswers()
{
    static std::map<WORD, std::vector<LONG>> m;
    return m;
}

TOKENPARAM* PreviewBoxQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    // One handler serves all the registered queries and uses the query's number to find the
    // answer. A number with no entry, or with an empty one, gives null and a count of 0, as when
    // the box has no such value.
    const auto it = PreviewBoxAnswers().find(wNumber);
    if (it == PreviewBoxAnswers().end() || it->second.empty())
        return nullptr;
    TOKENPARAM* p = EngParamCells(int(it->second.size()), pnCount);
    for (int i = 0; p != nullptr && i < *pnCount; ++i)
        (void)p[i].SetInteger(it->second[size_t(i)], 0);
    return p;
}

// Leaving a graphics palette's entries while undo is suppressed sends the value the box had when
// the preview opened, whatever the preview put in since; a value the box did not answer is not
// sent at all.
// The box border and fill palettes keep the edited box's style as the preview opens and give it
// back when the pointer leaves or Escape ends the preview: a box without a border or fill of its
// own gets none back.
TEST(PalettePreviewPutBack, TheBoxKeepsItsBorderAndFillWhenThePreviewIsLeft)
{
    // This test has no fixture, so it keeps the global preview pointer itself and puts it back at
    // the end.
    CFeaturePreview* pWas = g_pFeaturePreview;
    BOXINST* pBox = BoxInstNew();
    ASSERT_NE(pBox, nullptr);
    // Making the box current is what sets g_eng.pEditedBox, which the next check requires before
    // any border or fill is saved.
    BoxSetCurrent(pBox);
    ASSERT_NE(g_eng.pEditedBox, nullptr);
    for (const auto& [wPalette, wSent] : {std::pair<WORD, WORD>{kCmdPowerGraphicBorderStyle, kCmdBoxBorder},
                                          {kCmdPowerBoxFill, kCmdBoxFill}}) {
        for (bool fEscape : {false, true}) {
            SCOPED_TRACE(wPalette);
            SCOPED_TRACE(fEscape);
            // A new preview for each round, so that no value saved for the other palette or the
            // other way of leaving is carried over.
            g_featurePreview = CFeaturePreview{};
            g_pFeaturePreview = &g_featurePreview;
            // Both flags are set because a preview that is showing but has no box context gives
            // nothing back, as the end of this test checks.
            g_featurePreview.m_dwState = CFeaturePreview::kStateShowing | CFeaturePreview::kStateBoxContext;
            BarSavePreviewValue(wPalette);
            CTokenRecorder rec({kCmdBoxBorder, kCmdBoxFill, kCmdBoxUpdateDisplay});
            if (fEscape) {
                // Escape puts back only what the palette whose preview is open saved.
                g_featurePreview.m_hOwner = reinterpret_cast<HWND>(0x1234);
                // The refusal must leave the saved style in place, because the same preview is
                // restored a few lines further on once the owner is cleared.
                EXPECT_FALSE(BarRestoreSavedPreview()) << "another window's preview";
                g_featurePreview.m_hOwner = nullptr;
            }
            if (fEscape)
                EXPECT_TRUE(BarRestoreSavedPreview());
            else
                BarRestorePreviewValue(wPalette, FALSE);
            // Leaving and Escape must both send the same pair: the style, then the redraw. For
            // Escape this also shows that the refused attempt sent nothing.
            ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{wSent, kCmdBoxUpdateDisplay}));
            EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{127}) << "none";
        }
    }
    // Without a box preview nothing is put back.
    g_featurePreview.m_dwState = CFeaturePreview::kStateShowing;
    // The owner is null by now, so it is the missing box context that makes this restore answer
    // false.
    EXPECT_FALSE(BarRestoreSavedPreview());
    // The box stops being current before it is freed, so the engine is not left pointing at
    // released memory.
    BoxSetCurrent(nullptr);
    BoxInstFree(pBox);
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = pWas;
}

TEST(PalettePreviewPutBack, TheSavedValueOfEachGraphicsPaletteIsSentBack)
{
    // The before map gives the box's answer for each query number while the value is saved, and
    // values is what must be sent afterwards.
    struct Row {
        const char* name;
        WORD wPalette;
        std::map<WORD, std::vector<LONG>> before;
        WORD wSent;                  // 0: nothing is sent
        std::vector<LONG> values;
    };
    // The arrow query answers head then tail, so {2, 18} gives 18 for the end arrow and {21, 0}
    // gives 21 for the front one. The fill type selects what is saved: 0 a pattern, 1 a gradient,
    // and 127 no fill, which is sent as a fill command without values. A gradient whose angle gets
    // no answer is not sent in part.
    const std::vector<Row> rows = {
        {"end arrow is the tail", kCmdPowerArrowEnd, {{0x4232, {2, 18}}}, kCmdObjectImageArrow, {0, 18}},
        {"front arrow is the head", kCmdPowerArrowFront, {{0x4232, {21, 0}}}, kCmdObjectImageArrow, {21}},
        {"line width", kCmdPowerLineWidth, {{0x4231, {36}}}, kCmdObjectImageLineThickness, {36}},
        {"no line width answered", kCmdPowerLineWidth, {}, 0, {}},
        {"pattern fill", kCmdPowerFillStyle, {{kCmdEnvFillType, {0}}, {kCmdEnvFillQMG2Pattern, {9}}},
         kCmdFillSetQMG2, {0, 9}},
        {"gradient fill", kCmdPowerFillStyle,
         {{kCmdEnvFillType, {1}}, {kCmdEnvFillGradientType, {0x22}}, {0x4079, {45 << 16}},
          {0x407A, {0x8000}}, {0x407B, {0x4000}}},
         kCmdFillSetGradient, {0x22, 45 << 16, 0x8000, 0x4000}},
        {"no fill", kCmdPowerFillStyle, {{kCmdEnvFillType, {127}}}, kCmdFillSetQMG2, {}},
        {"gradient without its angle", kCmdPowerFillStyle, {{kCmdEnvFillType, {1}}, {kCmdEnvFillGradientType, {2}}},
         0, {}},
    };
    CFeaturePreview* pWas = g_pFeaturePreview;
    ENGEDITEDBOX* pBoxWas = g_eng.pEditedBox;
    ENGEDITEDBOX box{};
    // An empty edited box is enough here, since the values come from the fake queries and not from
    // the box itself.
    g_eng.pEditedBox = &box;
    // The handlers are kept in a list so that they stay registered through all the rows.
    std::vector<std::unique_ptr<CTokTestHandler>> queries;
    for (WORD w : {WORD(0x4231), WORD(0x4232), kCmdEnvFillType, kCmdEnvFillQMG2Pattern, kCmdEnvFillGradientType,
                   WORD(0x4079), WORD(0x407A), WORD(0x407B)})
        queries.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{PreviewBoxQuery, 0, 0}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_featurePreview = CFeaturePreview{};
        g_pFeaturePreview = &g_featurePreview;
        g_featurePreview.m_dwState = CFeaturePreview::kStateShowing | CFeaturePreview::kStateBoxContext;
        // The answers must be set before the save, which is the moment the box is asked.
        PreviewBoxAnswers() = r.before;
        BarSavePreviewValue(r.wPalette);
        // The previewed entry changed every value the box answers.
        for (auto& [w, v] : PreviewBoxAnswers())
            for (LONG& l : v)
                l += 3;
        // The answers have moved on by 3, so the line width query would now give 39. Sending 36
        // proves that the value came from the save and not from a new query.
        CTokenRecorder rec({kCmdObjectImageArrow, kCmdObjectImageLineThickness, kCmdFillSetQMG2, kCmdFillSetGradient,
                            kCmdBoxUpdateDisplay});
        BarRestorePreviewValue(r.wPalette, FALSE);
        if (r.wSent == 0) {
            EXPECT_TRUE(CTokenRecorder::Sent().empty());
            continue;
        }
        // Exactly one command is expected. The redraw command is recorded too, but unlike the box
        // border and fill palettes these do not send it.
        ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{r.wSent});
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, r.values);
    }
    // The answers live in a static map that outlasts the test, so they are emptied here.
    PreviewBoxAnswers().clear();
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = pWas;
    g_eng.pEditedBox = pBoxWas;
}

}  // namespace
