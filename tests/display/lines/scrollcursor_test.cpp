// scrollcursor_test.cpp: the insertion point's line brought to a percentage of the window, to
// its middle, to its top (the scroll lock, the only-when-hidden flag, a page's first line in page
// view) and to its bottom (only when outside, or always), with the cursor left where it was; a
// range shown the least that shows it and clear of the open modeless dialog; inside a header,
// footer, watermark or note, the line and its band placed by the page area that draws it; and
// the clamp of a view without a document.
#include "display/lines/scrollcursor.h"
#include "engine/pagefill.h"

#include "commands/subdocstate.h"
#include "dialogs/21/modelessseams.h"
#include "display/lines/dspareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/doctest.h"
#include "engine/steptest.h"
#include "engine/subdocopen.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <string>

namespace {

// A draft view 1000 high at one unit a pixel; the insertion point's line at 5000, 100 high, its
// caret at x 300.
class ScrollCursorTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("abc")}, 0);
        m_ops = VwViewOpsTemplate();
        m_view.ops = &m_ops;
        m_view.scaleH = m_view.scaleV = m_view.baseScaleH = m_view.baseScaleV = VWSCALE{1, 1, 1};
        m_view.wZoom = 100;
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleWidth = 2000;
        m_view.lVisibleHeight = 1000;
        m_view.lDocWidth = 2000;
        m_view.lDocHeight = 100000;
        g_dsp.pView = &m_view;
        m_savedPages = g_eng.doc.aLists[kDspListPages];
        m_savedLines = g_eng.doc.aLists[kDspListLines];
        // The current page stands at the document's top, wider than the window (no centring);
        // the line list is laid out and the current line record is the insertion point's line.
        m_page = DSPPAGE{};
        m_page.pageWidth = 3000;
        g_eng.doc.aLists[kDspListPages].pCurrent = reinterpret_cast<BYTE*>(&m_page);
        g_eng.doc.aLists[kDspListLines].cPerBlock = 1;
        g_fmt.lineRec.topNormal = g_fmt.lineRec.topPage = 5000;
        g_fmt.lineRec.heightNormal = g_fmt.lineRec.heightPage = 100;
        g_fmt.xLineLeft = 300;
        g_fmt.lineWidth = 300;   // the caret stands at the line's left edge, a position on the page
        g_fmt.wColLeft = 0;
        g_fmt.wColRight = 1800;
        g_eng.bEngFlags = 0;
    }
    void TearDown() override
    {
        g_eng.doc.aLists[kDspListPages] = m_savedPages;
        g_eng.doc.aLists[kDspListLines] = m_savedLines;
        g_eng.bEngFlags = 0;
        g_dsp.pView = nullptr;
        StepTest::TearDown();
    }

    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    DSPPAGE m_page{};
    DAMLIST m_savedPages{};
    DAMLIST m_savedLines{};
};

TEST_F(ScrollCursorTest, ThePercentagePlacesTheLineInTheFreeHeight)
{
    const struct {
        const char* name;
        int percent;
        LONG top;
    } rows[] = {
        {"0: the line's top at the window's top", 0, 5000},
        {"100: the line's bottom at the window's bottom", 100, 5100 - 1000},
        {"50: half the free 900 above the line", 50, 5000 - 450},
        {"taken as a byte: 356 is 100", 356, 5100 - 1000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.lTopPos = 0;
        const DWORD dwCursor = Cursor();
        DspScrollCursorToPercent(r.percent);
        EXPECT_EQ(m_view.lTopPos, r.top);
        EXPECT_EQ(Cursor(), dwCursor) << "the cursor stays where it was";
    }
}

TEST_F(ScrollCursorTest, TheCentredLineStandsInTheWindowsMiddle)
{
    DspCenterCursorLine();
    EXPECT_EQ(m_view.lTopPos, 5000 + 50 - 500);
}

TEST_F(ScrollCursorTest, ToTheTopHonoursTheLockAndTheOnlyWhenHiddenFlag)
{
    g_eng.bEngFlags = kEngFlagScrollLock;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 0) << "the scroll lock holds the view";

    g_eng.bEngFlags = 0;
    m_view.lTopPos = 4500;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 4500) << "a line that shows stays where it is";

    m_view.lLeftPos = 1000;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a band left of the window counts as hidden";

    m_view.lLeftPos = 0;
    m_view.lTopPos = 0;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a line below the window is brought to the top";

    m_view.lTopPos = 4500;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "without the flag a visible line goes to the top too";
}

TEST_F(ScrollCursorTest, OnAPagesFirstLineThePageViewShowsThePageTop)
{
    DSPPAGE& page = m_page;
    page.absTopPage = 4400;
    page.firstLine = 7;
    page.topOffset = 300;
    g_fmt.lineRec.topPage = 600;   // the line at 5000 below the document's top
    m_view.wViewMode = kVwViewPage;

    g_eng.doc.aLists[kDspListLines].iCurrent = 7;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 4400) << "the page's top, not the line's";

    g_eng.doc.aLists[kDspListLines].iCurrent = 8;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a later line goes to the top itself";

    page.firstLine = 0;
    page.absTopPage = 400;
    g_eng.doc.aLists[kDspListLines].iCurrent = 0;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 100) << "the document's first line shows the paper above the margin";
}

TEST_F(ScrollCursorTest, ToTheBottomPutsTheLinesBottomAtTheWindowsBottomWhenItIsOutside)
{
    struct ROW {
        const char* name;
        LONG lTop;
        LONG lLeft;
        BOOL fOnlyWhenOutside;
        BYTE bFlags;
        LONG lTopAfter;
    } rows[] = {
        {"a line below the window", 0, 0, TRUE, 0, 5100 - 1000},
        {"a line above the window", 9000, 0, TRUE, 0, 5100 - 1000},
        {"a line that shows stays", 4500, 0, TRUE, 0, 4500},
        {"its band left of the window counts as outside", 4500, 1000, TRUE, 0, 5100 - 1000},
        {"always: a line that shows goes to the bottom too", 4500, 0, FALSE, 0, 5100 - 1000},
        {"the scroll lock holds the view", 0, 0, FALSE, kEngFlagScrollLock, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.lTopPos = r.lTop;
        m_view.lLeftPos = r.lLeft;
        g_eng.bEngFlags = r.bFlags;
        const DWORD dwCursor = Cursor();
        DspScrollCursorLineToBottom(r.fOnlyWhenOutside);
        EXPECT_EQ(m_view.lTopPos, r.lTopAfter);
        EXPECT_EQ(Cursor(), dwCursor) << "the cursor stays where it was";
    }
}

// A page narrower than the window stands in the window's middle: that centring moves the page
// sideways, never down, so the line's rows are the same in a wide window as in a narrow one.
TEST_F(ScrollCursorTest, AWindowWiderThanThePageScrollsTheLineToTheSameRows)
{
    m_view.wViewMode = kVwViewPage;
    m_page.pageWidth = 1200;
    m_page.firstLine = 0;
    g_eng.doc.aLists[kDspListLines].iCurrent = 3;   // not the page's first line
    for (const LONG lWidth : {LONG(1000), LONG(5000)}) {
        SCOPED_TRACE("window " + std::to_string(lWidth) + " wide");
        m_view.lVisibleWidth = lWidth;
        m_view.lTopPos = 0;
        DspScrollCursorLineToBottom(TRUE);
        EXPECT_EQ(m_view.lTopPos, 5100 - 1000) << "the line's bottom at the window's bottom";
        m_view.lTopPos = 0;
        DspKeepCursorLineInView();
        EXPECT_EQ(m_view.lTopPos, 5100 - 1000) << "brought in at the bottom edge";
        m_view.lTopPos = 0;
        DspScrollCursorToTop(FALSE);
        EXPECT_EQ(m_view.lTopPos, 5000) << "the line's top at the window's top";
    }
}

TEST_F(ScrollCursorTest, WithoutAViewNothingScrolls)
{
    g_dsp.pView = nullptr;
    DspScrollCursorToTop(FALSE);
    DspScrollCursorLineToBottom(FALSE);
    DspShowRange(5000, 5100);
    EXPECT_EQ(m_view.lTopPos, 0);
}

TEST_F(ScrollCursorTest, AShownRangeScrollsTheLeastThatShowsIt)
{
    struct ROW {
        const char* name;
        LONG lTop;
        LONG yTop, yBottom;
        LONG lTopAfter;
    } rows[] = {
        {"below the window: its bottom at the window's bottom", 0, 5000, 5100, 4100},
        {"above the window: its top at the window's top", 9000, 5000, 5100, 5000},
        {"inside the window: the view stays", 4500, 5000, 5100, 4500},
        {"reaching past the window's bottom", 4500, 5000, 5600, 4600},
        {"an inverted range is taken as empty", 0, 5000, 4000, 4000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.lTopPos = r.lTop;
        DspShowRange(r.yTop, r.yBottom);
        EXPECT_EQ(m_view.lTopPos, r.lTopAfter);
    }
}

// The view's window 2000 by 1000 pixels at (100, 50) on the screen, and an open modeless dialog
// 300 wide whose rows are set per case.
class ShowRangeDialogTest : public ScrollCursorTest {
protected:
    void SetUp() override
    {
        ScrollCursorTest::SetUp();
        m_hView = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 50, 2000, 1000, nullptr, nullptr, nullptr, nullptr);
        m_hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 500, 50, 300, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hView, nullptr);
        ASSERT_NE(m_hDlg, nullptr);
        m_view.hWnd = m_hView;
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_dlgModelessSeams.hDlg = m_hDlg;
    }
    void TearDown() override
    {
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        m_view.hWnd = nullptr;
        DestroyWindow(m_hDlg);
        DestroyWindow(m_hView);
        ScrollCursorTest::TearDown();
    }
    // Places the dialog over the window's rows [yTop, yBottom).
    void DialogRows(LONG yTop, LONG yBottom)
    {
        (void)MoveWindow(m_hDlg, 500, 50 + yTop, 300, yBottom - yTop, FALSE);
    }
    HWND m_hView = nullptr;
    HWND m_hDlg = nullptr;
};

TEST_F(ShowRangeDialogTest, TheRangeMovesClearOfTheOpenModelessDialog)
{
    struct ROW {
        const char* name;
        LONG lTop;
        LONG yDlgTop, yDlgBottom;
        bool bVisible;
        LONG lTopAfter;
    } rows[] = {
        {"below the window, the dialog elsewhere: at the window's bottom", 0, 200, 500, true, 4100},
        {"the dialog over the window's bottom: the range just above it", 0, 850, 1000, true, 5100 - 850},
        {"the dialog over the window's top: the range just below it", 9000, 0, 300, true, 5000 - 300},
        {"no room above or below the dialog: the range stays shown", 9000, 50, 980, true, 5000},
        {"a hidden dialog covers nothing", 0, 850, 1000, false, 4100},
        {"a dialog below the window covers nothing", 0, 1200, 1500, true, 4100},
        {"a range inside the window clear of the dialog: the view stays", 4500, 0, 300, true, 4500},
        {"a range inside the window under the dialog moves above it", 4500, 400, 700, true, 5100 - 400},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DialogRows(r.yDlgTop, r.yDlgBottom);
        (void)ShowWindow(m_hDlg, r.bVisible ? SW_SHOWNA : SW_HIDE);
        m_view.lTopPos = r.lTop;
        DspShowRange(5000, 5100);
        EXPECT_EQ(m_view.lTopPos, r.lTopAfter);
    }
}

TEST_F(ShowRangeDialogTest, AViewWithoutAWindowOrAClosedDialogShowsTheRangeAlone)
{
    DialogRows(850, 1000);
    m_view.hWnd = nullptr;
    DspShowRange(5000, 5100);
    EXPECT_EQ(m_view.lTopPos, 4100) << "no window to place the dialog against";

    m_view.hWnd = m_hView;
    m_view.lTopPos = 0;
    DestroyWindow(m_hDlg);
    DspShowRange(5000, 5100);
    EXPECT_EQ(m_view.lTopPos, 4100) << "the registry's dialog is gone";
    m_hDlg = nullptr;
}

// A sub-document being edited, its parent's page list beside it. Page 0 has no areas; pages 1
// to 3 stand at 20000, 30000 and 40000 (page view 1000 lower), their body 1000 below the top, 200
// above the header areas, with header B at 600 (left 0), footer A at 9000 (left 1800) and the
// seventh area at 300; note areas 1 and 2 (packet 41 in a column, left 1800; packet 42 across
// the page) and footnotes 1 and 2 (packets 50, 51) stand on each. Page 1's footnote zone starts
// at 7000 below its text at 6500; page 2's text reaches 8000, below it; page 3 keeps its notes
// at the bottom (footer zone at 9500, separator 100). Page 4 names more note areas than the list
// holds.
class SubdocScrollTest : public ScrollCursorTest {
protected:
    void SetUp() override
    {
        ScrollCursorTest::SetUp();
        m_pParent.reset(new (std::nothrow) DOCSTATE{});
        ASSERT_NE(m_pParent, nullptr);
        DAMLIST* pLists = m_pParent->aLists;
        ASSERT_TRUE(DAMinit(&pLists[kDspListPages], sizeof(DSPPAGE), 8 * sizeof(DSPPAGE)));
        ASSERT_TRUE(DAMinit(&pLists[kDspListAreas], sizeof(DSPAREAREC), 4 * sizeof(DSPAREAREC)));
        ASSERT_TRUE(DAMinit(&pLists[kDspListNoteAreas], sizeof(DSPNOTEAREA), 4 * sizeof(DSPNOTEAREA)));
        ASSERT_TRUE(DAMinit(&pLists[kDspListNotes], sizeof(DSPNOTEENTRY), 4 * sizeof(DSPNOTEENTRY)));

        DSPPAGE page{};
        std::fill(std::begin(page.areaIds), std::end(page.areaIds), kDpAreaNone);
        ASSERT_NE(DAMadd(&pLists[kDspListPages], &page), nullptr);
        page.bodyOffset = 1000;
        page.topAreaHeight = 200;
        page.areaIds[kDpAreaHeaderB] = 0;
        page.areaIds[kDpAreaFooterA] = 1;
        page.areaIds[kDpAreaSeventh] = 2;
        page.firstNoteArea = 1;
        page.noteAreaCount = 2;
        page.firstFootnote = 1;
        page.footnoteCount = 2;
        page.footnoteTop = 7000;
        page.separatorHeight = 100;
        page.bottomAreaTop = 9500;
        const struct {
            DWORD top;
            WORD extent;
            BYTE flags;
        } pages[] = {{20000, 6500, 0}, {30000, 8000, 0}, {40000, 6500, kDpNotesAtBottom}};
        for (const auto& p : pages) {
            page.absTopNormal = p.top;
            page.absTopPage = p.top + 1000;
            page.extentHeight = p.extent;
            page.pageFlags = p.flags;
            ASSERT_NE(DAMadd(&pLists[kDspListPages], &page), nullptr);
        }
        page.absTopNormal = 50000;
        page.noteAreaCount = 9;
        ASSERT_NE(DAMadd(&pLists[kDspListPages], &page), nullptr);

        const DSPAREAREC areas[] = {{0, 400, 0, 600, 0, 0}, {0, 500, 0, 9000, 1800, 0}, {0, 300, 0, 300, 0, 0}};
        for (const DSPAREAREC& a : areas)
            ASSERT_NE(DAMadd(&pLists[kDspListAreas], &a), nullptr);
        DSPNOTEAREA noteArea{};
        noteArea.subDoc = 99;   // another page's
        ASSERT_NE(DAMadd(&pLists[kDspListNoteAreas], &noteArea), nullptr);
        noteArea.subDoc = 41;
        noteArea.column = 1;
        noteArea.left = 1800;
        noteArea.top = 4000;
        ASSERT_NE(DAMadd(&pLists[kDspListNoteAreas], &noteArea), nullptr);
        noteArea.subDoc = 42;
        noteArea.column = 0;
        noteArea.left = 0;
        ASSERT_NE(DAMadd(&pLists[kDspListNoteAreas], &noteArea), nullptr);
        DSPNOTEENTRY note{};
        note.noteNumber = 99;
        ASSERT_NE(DAMadd(&pLists[kDspListNotes], &note), nullptr);
        note.noteNumber = 50;
        note.offset = 300;
        ASSERT_NE(DAMadd(&pLists[kDspListNotes], &note), nullptr);
        note.noteNumber = 51;
        note.offset = 800;
        ASSERT_NE(DAMadd(&pLists[kDspListNotes], &note), nullptr);
        m_view.lVisibleWidth = 3000;   // no page centring in page view

        m_wSavedKind = g_eng.doc.wContextKind;
        m_wSavedTextId = g_eng.doc.wTextId;
        m_hSavedParent = g_eng.doc.hParent;
        m_savedSubstruct = g_edtSubstruct;
        g_eng.doc.hParent = m_pParent.get();
    }
    void TearDown() override
    {
        g_eng.doc.wContextKind = m_wSavedKind;
        g_eng.doc.wTextId = m_wSavedTextId;
        g_eng.doc.hParent = m_hSavedParent;
        g_edtSubstruct = m_savedSubstruct;
        if (m_pParent != nullptr) {
            for (UINT i : {kDspListPages, kDspListAreas, kDspListNoteAreas, kDspListNotes})
                DAMreset(&m_pParent->aLists[i]);
        }
        ScrollCursorTest::TearDown();
    }
    // The sub-document of the kind and packet being edited, its context set from the page.
    static void Edit(WORD wKind, WORD wTextId, DWORD iPage, BYTE bFlags = kEdtSubstructContextSet)
    {
        g_eng.doc.wContextKind = wKind;
        g_eng.doc.wTextId = wTextId;
        g_edtSubstruct.bFlags = bFlags;
        g_edtSubstruct.iPage = iPage;
    }

    std::unique_ptr<DOCSTATE> m_pParent;
    WORD m_wSavedKind = 0;
    WORD m_wSavedTextId = 0;
    DOCSTATE* m_hSavedParent = nullptr;
    EDTSUBSTRUCTSTATE m_savedSubstruct{};
};

TEST_F(SubdocScrollTest, AHeaderOrFooterLineCountsFromItsAreasTop)
{
    const struct {
        const char* name;
        WORD kind;
        BYTE flags;
        DWORD page;
        WORD mode;
        LONG top;
    } rows[] = {
        {"the main text: its own line top", 0, kEdtSubstructContextSet, 1, kVwViewDraft, 5000},
        {"header B being edited: its page's top and the area's", kEngKindHeaderFirst + 1, kEdtSubstructContextSet,
         1, kVwViewDraft, 20000 + 600 + 5000},
        {"footer A in page view: the page's page-view top", kEngKindFooterA, kEdtSubstructContextSet, 1,
         kVwViewPage, 21000 + 9000 + 5000},
        {"the seventh area's watermark", kEngKindWatermark3, kEdtSubstructContextSet, 1, kVwViewDraft,
         20000 + 300 + 5000},
        {"a header whose context is not set yet", kEngKindHeaderFirst + 1, 0, 1, kVwViewDraft, 5000},
        {"a header missing from its page", kEngKindHeaderFirst + 1, kEdtSubstructContextSet, 0, kVwViewDraft, 5000},
        {"a page past the list", kEngKindHeaderFirst + 1, kEdtSubstructContextSet, 9, kVwViewDraft, 5000},
        {"a box text: no page area", kEngKindBoxText, kEdtSubstructContextSet, 1, kVwViewDraft, 5000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Edit(r.kind, 7, r.page, r.flags);
        m_view.wViewMode = r.mode;
        m_view.lTopPos = 0;
        const DWORD dwCursor = Cursor();
        DspScrollCursorToPercent(0);
        EXPECT_EQ(m_view.lTopPos, r.top);
        EXPECT_EQ(Cursor(), dwCursor) << "the cursor stays where it was";
    }
}

TEST_F(SubdocScrollTest, ANotesLineCountsFromTheAreaThatDrawsIt)
{
    const struct {
        const char* name;
        WORD kind;
        WORD id;
        DWORD page;
        WORD mode;
        LONG top;
    } rows[] = {
        {"a note in a column's area: from the body's top", kEngKindNote2, 41, 1, kVwViewDraft, 20000 + 1000 + 5000},
        {"in page view: the page's page-view top", kEngKindNoteListed, 41, 1, kVwViewPage, 21000 + 1000 + 5000},
        {"an area across the page: below the strip above the headers", kEngKindNote2, 42, 1, kVwViewDraft,
         20000 + 200 + 5000},
        {"a footnote: below the footnote zone's top", kEngKindNote, 50, 1, kVwViewDraft, 20000 + 7000 + 300 + 5000},
        {"a footnote below text reaching past the zone's top", kEngKindNote, 51, 2, kVwViewDraft,
         30000 + 8000 + 800 + 5000},
        {"notes at the bottom: the separator ends at the footer zone", kEngKindNote, 51, 3, kVwViewDraft,
         40000 + 9500 - 100 + 800 + 5000},
        {"a note its page does not hold", kEngKindNote, 43, 1, kVwViewDraft, 5000},
        {"a page without notes", kEngKindNote, 50, 0, kVwViewDraft, 5000},
        {"note areas past the list's end", kEngKindNote, 50, 4, kVwViewDraft, 5000},
        {"a header kind never reads the notes", kEngKindHeaderFirst, 41, 1, kVwViewDraft, 5000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Edit(r.kind, r.id, r.page);
        m_view.wViewMode = r.mode;
        m_view.lTopPos = 0;
        DspScrollCursorToPercent(0);
        EXPECT_EQ(m_view.lTopPos, r.top);
    }
}

TEST_F(SubdocScrollTest, TheAreasLeftMovesTheBand)
{
    // The window shows columns 0 to 2000 and the rows of each line; the caret's band at 300 shows
    // unless its area's left moves it past 2000.
    m_view.lVisibleWidth = 2000;
    const struct {
        const char* name;
        WORD kind;
        WORD id;
        LONG lineTop;
        LONG top;
    } rows[] = {
        {"header B at left 0: the band shows", kEngKindHeaderFirst + 1, 7, 20000 + 600 + 5000, 20000 + 600 + 4500},
        {"footer A at left 1800: the band is hidden", kEngKindFooterA, 7, 20000 + 9000 + 5000, 20000 + 9000 + 5000},
        {"a note area at left 1800: the band is hidden", kEngKindNote2, 41, 20000 + 1000 + 5000,
         20000 + 1000 + 5000},
        {"a note area at left 0: the band shows", kEngKindNote2, 42, 20000 + 200 + 5000, 20000 + 200 + 4500},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Edit(r.kind, r.id, 1);
        m_view.lTopPos = r.lineTop - 500;
        DspScrollCursorToTop(TRUE);
        EXPECT_EQ(m_view.lTopPos, r.top);
    }
}

TEST_F(ScrollCursorTest, AViewWithoutADocumentKeepsTheAmount)
{
    EXPECT_EQ(DspClampScrollTop(nullptr, 250, FALSE), 250);
    m_view.hDoc = nullptr;
    EXPECT_EQ(DspClampScrollTop(&m_view, 250, TRUE), 250);
    EXPECT_EQ(m_view.lDocHeight, 100000) << "nothing measured";
}

// A view over a real document: its width comes from the document's laid-out width.
class ClampScrollDocTest : public DocTest {};

TEST_F(ClampScrollDocTest, TheViewTakesTheDocumentsLaidOutWidth)
{
    DOCSTATE* hOther = Create();
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_NE(hDoc, nullptr);
    VIEWSTATE view{};
    view.hDoc = hDoc;
    view.lVisibleWidth = 9000;
    view.lVisibleHeight = 1000;
    view.lDocWidth = 9000;

    // The empty text's one line is laid out on its first page: the page's width.
    g_eng.doc.lLaidOutWidth = 0;
    (void)DspClampScrollTop(&view, 100, FALSE);
    EXPECT_EQ(view.lDocWidth, kEngDefaultPaperWidth);

    g_eng.doc.lLaidOutWidth = 15000;   // a table wider than its page
    ASSERT_NE(EngSelectDocument(hOther), nullptr);
    (void)DspClampScrollTop(&view, 100, FALSE);
    EXPECT_EQ(view.lDocWidth, 15000);
    EXPECT_EQ(g_eng.hDocCurrent, hOther) << "the previous document is current again";
}

}  // namespace
