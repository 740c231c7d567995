// update_test.cpp: the display update driver over hand-built pages: which passes a redraw word
// asks for, what the recording view table and the page drawer see, the hold and refusal paths
// and the caps-lock fix after a pass.
#include "display/driver/update.h"

#include "display/driver/drawnlines.h"
#include "display/driver/drawreq.h"
#include "display/driver/picturecache.h"
#include "display/dspseams.h"
#include "display/dspstate.h"
#include "docwnd/drawseams.h"
#include "display/viewstate.h"
#include "display/driver/drawformat.h"
#include "engine/steptest.h"
#include "format/fmtstate.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <string>
#include <vector>

namespace {

// Three pages 1000 high from 0 in both measures, ten lines 100 high on each; a window 800 high
// over the second page.
class DspUpdateTest : public StepTest {
protected:
    // The base fixture has to be set up first, since Make() builds the text with it. The seam log
    // is cleared last, so that calls made by this setup are not charged to the test.
    void SetUp() override
    {
        StepTest::SetUp();
        RecVopReset();
        Make({Ch("ab")}, 0);
        for (DWORD i = 0; i < 3; ++i) {
            DSPPAGE p{};
            p.absTopNormal = 1000 * i;
            p.absTopPage = 1000 * i;
            p.pageHeightNormal = 1000;
            p.pageHeightPage = 1000;
            p.firstLine = 10 * i;
            p.lineCount = 10;
            b.Add(kDspListPages, p);
            for (DWORD k = 0; k < 10; ++k) {
                DSPLINE& l = *b.At<DSPLINE>(kDspListLines, b.Line(0, i));
                l.topNormal = l.topPage = SHORT(100 * k);
                l.heightNormal = l.heightPage = 100;
                l.width = 400;
            }
        }
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        view.lTopPos = 1100;
        view.lVisibleWidth = 500;
        view.lVisibleHeight = 800;
        view.lDocHeight = 3000;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
        g_vwDrawSeams = VWDRAWSEAMS{};
        
        
        EngSeamCallsClear();
    }
    // The view and the lists are members of this fixture, so the global pointers to them must go
    // before it does. The pending lines and the pass counters are static and outlive the test;
    // left alone they would be counted in the next one.
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        g_eng.redraw.flags = 0;
        
        g_vwDrawSeams = VWDRAWSEAMS{};
        RecVopReset();
        Pending().clear();
        Passes() = 0;
        Seen() = 0;
        StepTest::TearDown();
    }
    // The passes of the page drawer (each ends by resetting the text rotation) since the last look,
    // and the lines the drawer drew (drawnlines.h).
    struct DRAWN {
        std::vector<std::string> calls;
        std::vector<LONG> lines;
    };
    // The lines drawn so far are kept here whenever the log is emptied.
    static std::vector<LONG>& Pending()
    {
        static std::vector<LONG> s_lines;
        return s_lines;
    }
    // Passes found so far and not yet reported; Drawn() takes them and sets the count back to 0.
    static size_t& Passes()
    {
        static size_t s_passes;
        return s_passes;
    }
    // How far the log was read for passes; 0 again whenever the log is emptied.
    static size_t& Seen()
    {
        static size_t s_seen;
        return s_seen;
    }
    // Adds the passes logged since the last look to Passes(), so it can be called repeatedly
    // without counting one twice.
    static void CountPasses()
    {
        // Each page drawer call that got past its refusals ends by resetting the text rotation,
        // right before the driver's EndDraw (each page's reset is followed by its own drawing).
        const std::vector<std::string>& log = RecVopLog();
        // A pass is a pair of neighbouring entries, so the scan stops one short of the end.
        for (size_t i = Seen(); i + 1 < log.size(); ++i)
            Passes() += log[i] == "SetTextRotation(0)" && log[i + 1] == "EndDraw()" ? 1 : 0;
        // The last entry stays unread because it may be the first half of a pair. With 5 entries
        // Seen() becomes 4; if entry 4 is the rotation reset and the next call logs EndDraw() as
        // entry 5, the next scan still finds the pair.
        Seen() = log.empty() ? 0 : log.size() - 1;
    }
    // Saves the passes and drawn lines before the log is emptied; Look() and Ops() both call it
    // first for that reason.
    static void Harvest()
    {
        CountPasses();
        const std::vector<LONG> v = DspDrawnLines();
        Pending().insert(Pending().end(), v.begin(), v.end());
    }
    // Returns what was drawn since the last look and starts afresh, so a loop over rows gets each
    // row's own drawing.
    static DRAWN Look()
    {
        DRAWN d;
        Harvest();
        RecVopReset();
        // This has to go back to 0 with the log, or the next scan would begin beyond the first
        // entries of the new one.
        Seen() = 0;
        d.calls = Drawn();
        d.lines = Pending();
        Pending().clear();
        return d;
    }
    // Turns the count into one name per pass, so that two passes give two equal strings and a
    // failed comparison prints readably. The count is used up by the call.
    static std::vector<std::string> Drawn()
    {
        CountPasses();
        std::vector<std::string> v(Passes(), "DspDrawPages");
        Passes() = 0;
        return v;
    }
    // The update driver's own view operations (the page drawer's left out), and the page
    // origins the drawer set.
    static std::vector<std::string> Ops()
    {
        // Passes counted here stay in Passes(), which is why a test may ask for Drawn() or Look()
        // after Ops() and still see them.
        Harvest();
        Seen() = 0;
        return RecVopTakeOf({"BeginDraw", "PrepareDC", "EndDraw", "MarkPartialDraw", "ScrollView", "UpdateScrollBars"});
    }
    // Reads the log without taking from it, so it has to be asked before Ops() or Look().
    static std::vector<std::string> Origins() { return RecVopLogOf({"SetPageOrigin"}); }

    DspListBuilder b;
    VIEWSTATE view{};
};

// The view operations of one pass over the whole area. A pass for a range has MarkPartialDraw()
// before EndDraw() as well.
const std::vector<std::string> kOnePass = {"BeginDraw(view)", "PrepareDC()", "EndDraw()"};

TEST_F(DspUpdateTest, NothingHappensWhenPaintingIsSuppressedOrNothingIsAsked)
{
    // Each row has a single reason not to draw. In all of them the request must stay in the redraw
    // word, unlike under a window hold, where it is dropped.
    struct ROW { const char* name; BYTE suppress; WORD word; BYTE viewFlags; };
    const ROW rows[] = {
        {"painting suppressed", 1, kRedrawWhole, 0},
        {"nothing requested", 0, 0, 0},
        {"a view that draws nothing", 0, kRedrawWhole, kVwFlagWindowless},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_dsp.paintSuppressCount = r.suppress;
        g_eng.redraw.flags = r.word;
        g_eng.capsLockFixPending = 1;
        view.bFlags = r.viewFlags;
        DspUpdateDisplay();
        EXPECT_TRUE(Ops().empty());
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(g_eng.redraw.flags, r.word);
        EXPECT_EQ(g_eng.capsLockFixPending, 1) << "the fix waits for a pass";
    }
    // These globals outlive the test, whereas the view flags go with the fixture.
    g_dsp.paintSuppressCount = 0;
    g_eng.capsLockFixPending = 0;
}

TEST_F(DspUpdateTest, AWindowHoldingDrawingBackDropsTheRequestAfterFormatting)
{
    g_vwDrawSeams.wDisplayFlags = kVwDispHold;
    // The repositioning bit is included to show that a hold drops it too: neither a scroll nor a
    // scroll bar update may appear in the log.
    g_eng.redraw.flags = kRedrawReposition | kRedrawWhole;
    g_eng.capsLockFixPending = 1;
    DspUpdateDisplay();
    EXPECT_TRUE(Ops().empty()) << "no BeginDraw";
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(g_eng.redraw.flags, 0);
    EXPECT_EQ(g_eng.capsLockFixPending, 1);

    // Once the hold has ended the same request draws.
    g_vwDrawSeams.wDisplayFlags = kVwDispHold | kVwDispHoldEnded;
    // The request has to be raised again, because the held call cleared the word.
    g_eng.redraw.flags = kRedrawWhole;
    g_eng.capsLockFixPending = 0;
    DspUpdateDisplay();
    EXPECT_EQ(Ops(), kOnePass);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"DspDrawPages"});
}

TEST_F(DspUpdateTest, AWholeAreaRequestDrawsTheVisiblePages)
{
    g_eng.redraw.flags = kRedrawWhole;
    // The redraw word is the driver's only instruction here; the area to draw comes from the
    // view's position and visible height.
    DspUpdateDisplay();
    EXPECT_EQ(Origins(), std::vector<std::string>{"SetPageOrigin(0, 1000)"}) << "1100 to 1900 lies on the second page";
    EXPECT_EQ(Ops(), kOnePass);
    const DRAWN d = Look();
    EXPECT_EQ(d.calls, std::vector<std::string>{"DspDrawPages"});
    EXPECT_EQ(d.lines, (std::vector<LONG>{11, 12, 13, 14, 15, 16, 17, 18}))
        << "from the first line below the area's top; the line at 1900 lies below the area";
    EXPECT_EQ(g_eng.redraw.flags, 0);
    EXPECT_EQ(DspIsDrawing(), 0) << "no document is being drawn after the pass";
}

TEST_F(DspUpdateTest, WithoutPagesTheWordIsClearedAndNothingIsDrawn)
{
    // With the page list empty the driver still opens and closes its drawing, so the operations
    // match a full pass, but no page drawer pass is found between them.
    DAMreset(&b.lists.list[kDspListPages]);
    g_eng.redraw.flags = kRedrawWhole;
    DspUpdateDisplay();
    EXPECT_EQ(Ops(), kOnePass);
    EXPECT_TRUE(Drawn().empty()) << "no DspDrawPages";
    EXPECT_EQ(g_eng.redraw.flags, 0);
}

TEST_F(DspUpdateTest, ARepositioningRequestScrollsFirstAndDrawsInASecondPass)
{
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    // Saved values of 0 differ from the formatted height of 3000 and the 3 pages, which makes the
    // scroll range update due.
    g_dsp.lScrollDepthSaved = 0;
    g_dsp.cScrollPagesSaved = 0;
    view.lDocHeight = 2000;
    view.lDocWidth = 500;
    DspRequestWholeRedrawAt(&g_eng.redraw.flags);
    DspUpdateDisplay();
    // The document is local to this test, so the global pointer must not outlast it.
    g_eng.hDocCurrent = nullptr;
    // The window's top is 1100 and the second page's is 1000, hence the scroll by 1000 - 1100 =
    // -100. Two drawing brackets are logged, but the check further down finds a single page drawer
    // pass.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"BeginDraw(view)", "PrepareDC()", "EndDraw()", "UpdateScrollBars(view)",
                                               "ScrollView(view, 0, -100)", "BeginDraw(view)", "PrepareDC()", "EndDraw()"}))
        << "the scroll range is brought up to date, then the first visible page's top goes to the window's top";
    EXPECT_EQ(view.lDocHeight, 3000) << "the view takes the formatted height";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"DspDrawPages"}));
    EXPECT_EQ(g_eng.redraw.flags, 0);
}

TEST_F(DspUpdateTest, AWholeAreaRequestRaisedOverAnOpenRangeTakesTheWholeBranch)
{
    // Both bits belong to a partial redraw. The whole-area request raised on top of them must win,
    // or lines outside the open range would be left undrawn.
    g_eng.redraw.flags = kRedrawRangeOpen | kRedrawChangedOnly;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    DspUpdateDisplay();
    EXPECT_EQ(Ops(), kOnePass) << "no MarkPartialDraw";
    EXPECT_EQ(Look().lines, (std::vector<LONG>{11, 12, 13, 14, 15, 16, 17, 18})) << "the whole area";
    EXPECT_EQ(g_eng.redraw.flags, 0);
}

TEST_F(DspUpdateTest, ARangeRequestDrawsFromItsFirstLine)
{
    // A range draws each line at once from its first line to the area's bottom; a one-line
    // request its line alone.
    const std::vector<LONG> kFrom12 = {12, 13, 14, 15, 16, 17, 18};
    struct ROW { const char* name; WORD word; DWORD first, last; std::vector<LONG> lines; };
    // The last line does not end a range: 12 to 14 still draws down to 18. Only the one-line bit
    // together with equal first and last lines limits drawing to one line, so 12 to 13 with the
    // bit set is drawn as a range.
    const ROW rows[] = {
        {"a range", kRedrawRangeOpen, 12, 14, kFrom12},
        {"one line without the one-line bit", kRedrawRangeOpen, 12, 12, kFrom12},
        {"one line with it", kRedrawRangeOpen | kRedrawOneLine, 12, 12, {12}},
        {"a range with the one-line bit", kRedrawRangeOpen | kRedrawOneLine, 12, 13, kFrom12},
        {"a restart point", kRedrawRangeRestart, 15, 15, {15, 16, 17, 18}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.redraw.flags = r.word;
        g_eng.redraw.redrawFirstLine = r.first;
        g_eng.redraw.redrawLastLine = r.last;
        DspUpdateDisplay();
        EXPECT_EQ(Origins(), std::vector<std::string>{"SetPageOrigin(0, 1000)"}) << "the first line's page";
        EXPECT_EQ(Ops(), (std::vector<std::string>{"BeginDraw(view)", "PrepareDC()", "MarkPartialDraw()", "EndDraw()"}));
        // Ops() has already taken the log by now; the lines come from what it kept in Pending().
        const DRAWN d = Look();
        EXPECT_EQ(d.calls, std::vector<std::string>{"DspDrawPages"});
        EXPECT_EQ(d.lines, r.lines);
        EXPECT_EQ(g_eng.redraw.flags, 0);
    }
}

TEST_F(DspUpdateTest, FormattingAheadStopsWhenItIsDeferred)
{
    // Three runs of two characters and two single codes give a text length of 8, the cursor value
    // expected once everything is formatted.
    Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, 0);
    g_eng.redraw.flags = kRedrawRangeOpen;
    g_eng.redraw.redrawFirstLine = 0;
    g_eng.redraw.redrawLastLine = 50;
    g_eng.dwModeFlags = 0x10;
    // With the page drawer out of the way, a moved cursor could come only from the driver's own
    // formatting.
    g_dsp.pDspLists = nullptr;     // the page drawer, which formats ahead of its own, refuses
    DspUpdateDisplay();
    EXPECT_EQ(Cursor(), 0u) << "deferred: not a line was formatted";
    g_dsp.pDspLists = &b.lists;
    g_eng.dwModeFlags = 0;
    g_eng.redraw.flags = kRedrawRangeOpen;
    DspUpdateDisplay();
    EXPECT_EQ(Cursor(), 8u) << "formatted on to the end of the text";
    EXPECT_EQ(Look().lines.front(), 11) << "line 0's page lies above the area: drawn from the next page";
}

TEST_F(DspUpdateTest, AHeldPassLeavesTheRestOfTheRequest)
{
    g_dsp.drawHoldCount = 1;
    g_dsp.missedDrawCount = 0;
    g_eng.redraw.flags = kRedrawWhole;
    DspUpdateDisplay();
    // The request is still set after the refusal, so a loop that ran until the word was empty
    // would never end. A count of exactly 1 shows that the driver stops after one refused pass.
    EXPECT_EQ(g_dsp.missedDrawCount, 1u) << "one pass asked for and refused, then the loop ends";
    EXPECT_TRUE(Drawn().empty());
    // The whole-area bit survives and the range bit joins it.
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole | kRedrawRangeOpen);
    EXPECT_EQ(Ops(), kOnePass);
    g_dsp.drawHoldCount = 0;
}

TEST_F(DspUpdateTest, ARangeThePageDrawerRefusesWaitsForTheNextCall)
{
    // Without display lists the page drawer cannot build its context.
    g_dsp.pDspLists = nullptr;
    g_eng.redraw.flags = kRedrawRangeOpen;
    g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 3;
    DspUpdateDisplay();
    EXPECT_TRUE(Drawn().empty());
    // A refused range keeps its word unchanged, with nothing added, and so can be picked up again.
    EXPECT_EQ(g_eng.redraw.flags, kRedrawRangeOpen);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"BeginDraw(view)", "PrepareDC()", "MarkPartialDraw()", "EndDraw()"}))
        << "asked once, not for ever";
    g_dsp.pDspLists = &b.lists;

    // No new request is raised: the word and line numbers left from the refused call are what
    // drives this one.
    DspUpdateDisplay();
    EXPECT_EQ(g_eng.redraw.flags, 0) << "the next call draws it";
}

LRESULT CALLBACK DspUpdateWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Takes every waiting message, so that the keyboard state follows them.
void DspPumpAll()
{
    // The null window handle takes messages for any window of this thread, and the zero filter
    // values take every kind.
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

TEST_F(DspUpdateTest, ACapsLockFixTurnsCapsLockOffAfterThePass)
{
    // Key messages go to the window with the focus, so the test needs a real one of its own to
    // read them back.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DspUpdateWndProc;
    wc.lpszClassName = "DspUpdateTest";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, "DspUpdateTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    SetFocus(hWnd);
    // Starts from a known keyboard state, so that the single press below turns caps lock on rather
    // than off.
    InputResetKeyboard();
    InputKeyPress(VK_CAPITAL);
    DspPumpAll();
    // The low bit of GetKeyState is the toggle state. If caps lock were not on here, the later
    // check that it reads off would prove nothing.
    ASSERT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);

    g_eng.capsLockFixPending = 1;
    g_eng.redraw.flags = kRedrawWhole;
    DspUpdateDisplay();
    EXPECT_EQ(g_eng.capsLockFixPending, 0);
    MSG msg{};
    // The equal filter limits take WM_KEYDOWN alone, so the press and the release are checked
    // separately.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(VK_CAPITAL));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(VK_CAPITAL));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE)) << "one press and release";
    // GetKeyState follows the messages the thread has taken from its queue, so this check has to
    // come after the press and release are removed.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0) << "caps lock reads off";

    // A second pass with the pending flag already at 0 must send no key, since another press would
    // turn caps lock back on.
    g_eng.redraw.flags = kRedrawWhole;
    DspUpdateDisplay();
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE)) << "once per fix";
    DestroyWindow(hWnd);
    // Clears out what is left in the queue after the window is gone, so that neither messages nor
    // key state carry over into later tests.
    DspPumpAll();
    InputResetKeyboard();
}


// The scroll range follows the formatted height (3000) and page count (3) only when a document
// is open, painting is not suppressed and either differs from the saved pair (or an update is
// forced); it then saves them and stores the height as the view's.
TEST_F(DspUpdateTest, TheScrollRangeFollowsAChangedHeightOrPageCount)
{
    // The last two rows carry saved values that differ, and the last one is forced as well, so the
    // update would be due but for the suppression or the absent document.
    struct ROW {
        const char* name;
        bool bDoc;
        BYTE cSuppress;
        LONG lSavedDepth;
        DWORD cSavedPages;
        BYTE fForce;
        bool bUpdated;
    } rows[] = {
        {"the height changed", true, 0, 2000, 3, 0, true},
        {"the page count changed", true, 0, 3000, 2, 0, true},
        {"forced though unchanged", true, 0, 3000, 3, 1, true},
        {"unchanged", true, 0, 3000, 3, 0, false},
        {"painting suppressed", true, 1, 0, 0, 0, false},
        {"no document open", false, 0, 0, 0, 1, false},
    };
    DOCSTATE doc{};
    view.lDocWidth = 500;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.hDocCurrent = r.bDoc ? &doc : nullptr;
        g_dsp.paintSuppressCount = r.cSuppress;
        g_dsp.lScrollDepthSaved = r.lSavedDepth;
        g_dsp.cScrollPagesSaved = r.cSavedPages;
        g_eng.fScrollRangeForce = r.fForce;
        // Set again for each row, because an update leaves 3000 here and a following row without
        // one expects 2000.
        view.lDocHeight = 2000;
        RecVopReset();
        // Called directly instead of through a redraw, so the outcome depends on the row's values
        // and not on a redraw word.
        EngUpdateScrollRange();
        EXPECT_EQ(RecVopTakeOf({"UpdateScrollBars"}),
                  r.bUpdated ? std::vector<std::string>{"UpdateScrollBars(view)"} : std::vector<std::string>{});
        EXPECT_EQ(view.lDocHeight, r.bUpdated ? 3000 : 2000);
        EXPECT_EQ(g_dsp.lScrollDepthSaved, r.bUpdated ? 3000 : r.lSavedDepth);
        EXPECT_EQ(g_dsp.cScrollPagesSaved, r.bUpdated ? 3u : r.cSavedPages);
        // An update uses up the force flag. Where none takes place, as with no document open, the
        // flag keeps its 1 for a later call.
        EXPECT_EQ(g_eng.fScrollRangeForce, r.bUpdated ? 0 : r.fForce);
    }
    g_eng.hDocCurrent = nullptr;
    g_dsp.paintSuppressCount = 0;
    g_eng.fScrollRangeForce = 0;
}

}  // namespace
