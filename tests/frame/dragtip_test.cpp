// dragtip_test.cpp: the drag tip: its text from values, labels and free text, the single
// invalidation of a repeated value, placing inside the owner with the threshold, and the values a
// marker drag gives it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/dragtip.h"
#include "frame/exitcleanup.h"
#include "platform/afx/winapp.h"
#include "frame/mouseseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/markerdragfixture.h"
#include "frame/ruler/rulercommon.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

using DragTipTest = MarkerDragFixture;

// Each row makes its tip in the fixture's pane, sets one or two values and reads the finished text
// back.
TEST_F(DragTipTest, TheTextIsThePrefixTheFirstValueAndTheLabelledSecond)
{
    // The first row hands over the label "Gap: " and yet expects no trace of it: with
    // kDragTipNoValue as the second value, the label and the two spaces before it go as well. The
    // expected measures come from MarkerDragMeasure, so no row depends on how a measure is
    // written.
    const struct {
        const char* name;
        const char* pszPrefix;
        const char* pszLabel;
        WORD wFirst, wSecond;
        std::string text;
    } rows[] = {
        {"one value", "Left: ", "Gap: ", 1200, kDragTipNoValue, "Left: " + MarkerDragMeasure(1200)},
        {"two values with the label", "Left: ", "Gap: ", 1200, 600,
         "Left: " + MarkerDragMeasure(1200) + "  Gap: " + MarkerDragMeasure(600)},
        {"two values without prefix or label", nullptr, nullptr, 300, 150,
         MarkerDragMeasure(300) + "  " + MarkerDragMeasure(150)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No row destroys its tip, because creating one destroys the one before it.
        ASSERT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, row.pszPrefix, row.pszLabel), nullptr);
        FrmSetDragTipValues(row.wFirst, row.wSecond);
        EXPECT_EQ(MarkerDragTipText(), row.text);
    }
}

// The exit's clean-up unregisters the tip's class; a tip made after it (the next run's first drag
// in one process) still opens, its class registered again.
TEST_F(DragTipTest, ATipOpensAfterItsClassWasUnregistered)
{
    // The window has to go before its class: Windows refuses to unregister a class while a window
    // of it is still open.
    ASSERT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr), nullptr);
    FrmDestroyDragTip();
    FrmUnregisterDragTipClass(AfxGetInstanceHandle());
    EXPECT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr), nullptr);
    EXPECT_TRUE(FrmDragTipShown());
    FrmDestroyDragTip();
}

// A marker's or guideline's caption ends with ": " before the value, so "Left indent" and 1"
// read "Left indent: 1"", not "Left indent1"". An empty caption or a full buffer stays.
TEST_F(DragTipTest, ACaptionBeforeAValueEndsWithASeparator)
{
    const struct {
        const char* pszIn;
        size_t cch;
        const char* pszOut;
    } rows[] = {
        {"Left indent", 80, "Left indent: "},
        {"", 80, ""},
        {"Margin", 9, "Margin: "},   // "Margin: " and its terminator need 9 bytes: fits
        {"Margins", 9, "Margins"},   // one more letter: no room, left as it is
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszIn);
        char sz[80] = {};
        // The cleared array and the count of one less than its size keep a terminator at the end.
        std::strncpy(sz, row.pszIn, sizeof sz - 1);
        // The size handed over is the row's own, not the 80 bytes really there, so the case of a
        // full buffer runs without a small array.
        FrmDragTipCaption(sz, row.cch);
        EXPECT_STREQ(sz, row.pszOut);
    }
    // The document window's guideline drags: both captions end with it.
    FrmDragTipShow(m_hPane, 7176, 2711);
    // The test passes no caption text here; the expected string shows both captions with their
    // separator, and the two spaces that part the first value from the second caption.
    FrmSetDragTipValues(1200, 600);
    EXPECT_EQ(MarkerDragTipText(), "Column width: " + MarkerDragMeasure(1200) + "  Space between columns: " + MarkerDragMeasure(600));
}

TEST_F(DragTipTest, FreeTextIsCutToFiftyNineBytesAtACharacterBoundary)
{
    ASSERT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr), nullptr);
    // Of the 70 letters the first 59 stay.
    const std::string strLong(70, 'p');
    FrmSetDragTipText(strLong.c_str());
    EXPECT_EQ(MarkerDragTipText(), std::string(59, 'p'));
    // A two-byte character across the cut is left out whole.
    const std::string strWide = std::string(58, 'a') + "\xC3\xA9" + "z";
    // 58 letters, the two bytes and the "z" make 61 bytes. A plain cut at 59 would keep 0xC3
    // without its 0xA9, so the text has to end at 58.
    FrmSetDragTipText(strWide.c_str());
    EXPECT_EQ(MarkerDragTipText(), std::string(58, 'a'));
}

TEST_F(DragTipTest, TheSameValuesOrTextTwiceInvalidateTheTipOnce)
{
    const HWND hTip = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    ASSERT_NE(hTip, nullptr);
    // The tip must be visible, since a hidden window gathers no update region and both checks
    // below would read "not invalid".
    ASSERT_TRUE(FrmDragTipShown());
    // Asking for the update region does not empty it; only ValidateRect does that, so each answer
    // covers what happened since the last validation.
    const auto invalid = [hTip] {
        RECT rc{};
        return GetUpdateRect(hTip, &rc, FALSE) != FALSE;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each row starts
    // from a different content: the text row finds the tip still showing the value 600, so its
    // first call is a real change.
    const struct {
        const char* name;
        void (*pfnSet)();
    } rows[] = {
        {"values", [] { FrmSetDragTipValues(600, kDragTipNoValue); }},
        {"text", [] { FrmSetDragTipText("page 3"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what creating the tip or the row before left invalid, so that the next answer
        // comes from this call alone.
        ValidateRect(hTip, nullptr);
        row.pfnSet();
        EXPECT_TRUE(invalid()) << "a change repaints the tip";
        ValidateRect(hTip, nullptr);
        row.pfnSet();
        EXPECT_FALSE(invalid()) << "the same again does not";
    }
}

TEST_F(DragTipTest, PlacingKeepsTheTipInsideItsOwnerWithTheRightAndBottomWinning)
{
    const HWND hTip = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    ASSERT_NE(hTip, nullptr);
    // The value is set before measuring, because the expected size follows from the text.
    FrmSetDragTipValues(1200, kDragTipNoValue);
    RECT rcOwner{};
    GetWindowRect(m_hPane, &rcOwner);
    SIZE size{};
    ASSERT_TRUE(FrmMeasureDragTip(nullptr, MarkerDragTipText().c_str(), &size));
    // Points are in screen coordinates, as GetWindowRect gives them. In the second row the asked
    // corner lies 30 beyond the owner's right and bottom; the tip's right and bottom edges then
    // meet the owner's, so its corner is the owner's far corner less the tip's size.
    const struct {
        const char* name;
        POINT pt;
        POINT expected;
    } rows[] = {
        {"inside: where asked", {rcOwner.left + 50, rcOwner.top + 40}, {rcOwner.left + 50, rcOwner.top + 40}},
        {"past the right and the bottom: pushed back", {rcOwner.right + 30, rcOwner.bottom + 30},
         {rcOwner.right - size.cx, rcOwner.bottom - size.cy}},
        {"left of and above the owner: pushed in", {rcOwner.left - 50, rcOwner.top - 50}, {rcOwner.left, rcOwner.top}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(FrmPlaceDragTip(TRUE, &row.pt));
        RECT rc{};
        GetWindowRect(hTip, &rc);
        EXPECT_EQ(rc.left, row.expected.x);
        EXPECT_EQ(rc.top, row.expected.y);
        EXPECT_EQ(rc.right - rc.left, size.cx);
        EXPECT_EQ(rc.bottom - rc.top, size.cy);
    }
    // A tip wider than its owner ends left of the owner's left edge.
    MoveWindow(m_hPane, 0, 60, size.cx / 2, 240, TRUE);
    // The owner's rectangle is read again because the pane has just been moved and narrowed to
    // half the tip's width.
    GetWindowRect(m_hPane, &rcOwner);
    // The point lies inside the owner, so only the tip's width can push it out to the left.
    const POINT pt{rcOwner.left + 5, rcOwner.top + 5};
    EXPECT_TRUE(FrmPlaceDragTip(TRUE, &pt));
    RECT rc{};
    GetWindowRect(hTip, &rc);
    // With a tip 100 wide and an owner 50 wide, the left edge lands at the owner's right less 100,
    // which is 50 left of the owner. Were the left edge kept inside last, the tip would start at
    // the owner's left instead.
    EXPECT_EQ(rc.left, rcOwner.right - size.cx);
    EXPECT_LT(rc.left, rcOwner.left);
}

TEST_F(DragTipTest, ASmallMoveLeavesTheTipAndANewWidthResizesItAtOnce)
{
    const HWND hTip = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    ASSERT_NE(hTip, nullptr);
    FrmSetDragTipValues(1200, kDragTipNoValue);
    RECT rcOwner{};
    GetWindowRect(m_hPane, &rcOwner);
    const POINT pt{rcOwner.left + 100, rcOwner.top + 100};
    ASSERT_TRUE(FrmPlaceDragTip(TRUE, &pt));
    // Both distances count from pt. The row order matters: the first move equals the threshold and
    // leaves the tip at pt, so the second really is threshold + 1 away from it.
    const struct {
        const char* name;
        int dx;
        bool fChange;
    } rows[] = {
        {"by the threshold", kDragTipThreshold, false},
        {"past it", kDragTipThreshold + 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT ptMoved{pt.x + row.dx, pt.y};
        EXPECT_EQ(FrmPlaceDragTip(FALSE, &ptMoved) != FALSE, row.fChange);
    }
    FrmSetDragTipValues(1200, 600);
    EXPECT_TRUE(FrmPlaceDragTip(TRUE, &pt)) << "the wider text resizes the tip where it is";
    SIZE size{};
    // Measured from the text as it now stands, with two values; the size for one value would be
    // too narrow.
    ASSERT_TRUE(FrmMeasureDragTip(nullptr, MarkerDragTipText().c_str(), &size));
    RECT rc{};
    GetWindowRect(hTip, &rc);
    EXPECT_EQ(rc.right - rc.left, size.cx);
}

// Before a guide line is erased by inverting it again, a tip lying over it is hidden: the tip's
// own painting would otherwise leave half a line behind.
TEST_F(DragTipTest, ATipOverTheGuideIsHiddenBeforeTheGuideIsErased)
{
    const HWND hRuler = m_info.rulerFrame;
    ASSERT_NE(hRuler, nullptr);
    const HWND hTip = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    ASSERT_NE(hTip, nullptr);
    RECT rcTip{};
    GetWindowRect(hTip, &rcTip);
    // A few pixels of width keep the middle column apart from both edges, which the rows below
    // rely on.
    ASSERT_GT(rcTip.right - rcTip.left, 4);
    // Ruler frame columns at the tip's middle, left of it and right of it.
    const auto rulerX = [hRuler](LONG xScreen) {
        POINT pt{xScreen, 0};
        // Guide columns are client coordinates of the ruler frame, while the tip's rectangle is in
        // screen coordinates. Only x is used, so y can be 0.
        ScreenToClient(hRuler, &pt);
        return pt.x;
    };
    const LONG xMid = rulerX((rcTip.left + rcTip.right) / 2);
    // The forced row takes a column 20 left of the tip, so only fForce can hide it. A rectangle's
    // right edge is exclusive: rcTip.right is the first column outside, as rcTip.left - 1 is the
    // last one outside on the left.
    const struct {
        const char* name;
        BOOL fForce;
        LONG x;
        BOOL fHidden;
    } rows[] = {
        {"forced", TRUE, rulerX(rcTip.left - 20), TRUE},
        {"the guide under the tip", FALSE, xMid, TRUE},
        {"left of the tip", FALSE, rulerX(rcTip.left - 1), FALSE},
        {"right of the tip", FALSE, rulerX(rcTip.right), FALSE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have hidden the tip, so every row shows it again; SW_SHOWNA does so
        // without activating it.
        EnableWindow(hTip, TRUE);
        ShowWindow(hTip, SW_SHOWNA);
        EXPECT_EQ(FrmHideDragTipOverGuide(row.fForce, row.x), row.fHidden);
        EXPECT_EQ(IsWindowVisible(hTip) == FALSE, row.fHidden != FALSE);
    }
    // The margin guide's own place when no column is given.
    EnableWindow(hTip, TRUE);
    ShowWindow(hTip, SW_SHOWNA);
    // This is the ruler frame's own record, not a copy, so what the test writes here is what
    // FrmHideDragTipOverGuide reads.
    FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    pRec->fMarginGuide = 1;
    pRec->xMarginGuide = xMid;
    EXPECT_TRUE(FrmHideDragTipOverGuide(FALSE, 0));
    // The guide is taken out of the record again, so the ruler frame does not keep a guide that
    // was never drawn.
    pRec->fMarginGuide = 0;
    pRec->xMarginGuide = kRulerNoGuide;
    FrmDestroyDragTip();
    EXPECT_FALSE(FrmHideDragTipOverGuide(TRUE, 0)) << "nothing to hide without a tip";
}

TEST_F(DragTipTest, DestroyingWithoutATipOnlyClearsTheHandle)
{
    FrmDestroyDragTip();
    EXPECT_EQ(FrmDragTipHandle(), nullptr);
    // The second tip is created without destroying the first, which checks that at most one tip
    // exists at a time.
    const HWND hFirst = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    const HWND hSecond = FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr);
    EXPECT_FALSE(IsWindow(hFirst)) << "creating a tip destroys the one before";
    EXPECT_TRUE(IsWindow(hSecond));
    FrmDestroyDragTip();
    EXPECT_FALSE(IsWindow(hSecond));
    EXPECT_EQ(FrmDragTipHandle(), nullptr);
}

TEST_F(DragTipTest, AMarkerDragShowsTheDistancesOfItsKind)
{
    // The expected values give the edges they are measured from: 8400 + 1800 puts the page's right
    // at 10200, 2100 - 900 the left edge at 1200, and 7800 + 1200 the right edge at 9000. The left
    // margin shows its position itself.
    const struct {
        const char* name;
        int nKind;
        LONG lFrom, lTo;
        LONG lFirst;
        LONG lSecond;   // 0xFFFF: none
    } rows[] = {
        {"left margin: no second value", kRulerKindLeftEdge, 1200, 1800, 1800, kDragTipNoValue},
        {"right margin: the page's right less the position", kRulerKindRightEdge, 9000, 8400, 1800, kDragTipNoValue},
        {"left indent: from the left edge", kRulerKindLeftIndent, 1500, 2100, 900, kDragTipNoValue},
        {"right indent: to the right edge", kRulerKindRightIndent, 8400, 7800, 1200, kDragTipNoValue},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PageMarkers();
        // The tip has to exist before the drag, since the move fills in its text; without prefix
        // and label the text is the measure alone.
        ASSERT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, nullptr), nullptr);
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(row.nKind, row.lFrom), FALSE));
        MoveTo(row.lTo);
        std::string expected = MarkerDragMeasure(row.lFirst);
        if (row.lSecond != kDragTipNoValue)
            expected += "  " + MarkerDragMeasure(row.lSecond);
        EXPECT_EQ(MarkerDragTipText(), expected);
        // Ends this row's feedback before the next row starts a drag on the same scale.
        FrmEraseDragFeedback(m_hScale, FALSE);
    }
}

TEST_F(DragTipTest, ATableBoundaryShowsBothNeighbouringWidths)
{
    TableMarkers();
    // Only the second value has a label here, so the text starts with the first measure at once.
    ASSERT_NE(FrmCreateDragTip(m_hPane, kDragTipThreshold, nullptr, "Next: "), nullptr);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 3600), FALSE));
    MoveTo(3000);
    // The boundary goes from 3600 to 3000. From there the first width reaches back 1800 to 1200
    // and the second reaches on 3000 to 6000, so moving left narrows one and widens the other.
    EXPECT_EQ(MarkerDragTipText(), MarkerDragMeasure(1800) + "  Next: " + MarkerDragMeasure(3000));
}

}  // namespace
