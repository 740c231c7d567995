// windowglue_test.cpp: zoom factors, view-update requests and the table-guides command.
#include "bars/bartest.h"
#include "commands/seams.h"
#include "core/app.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/dspseams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "core/revealnotice.h"
#include "engine/cursorstate.h"
#include "format/fmtstate.h"
#include "engine/enginetest.h"
#include "engine/steptest.h"
#include "frame/dftlist.h"
#include "merge/seams.h"
#include "frame/seams.h"
#include "bars/seams.h"
#include "docwnd/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "engine/reformat.h"
#include "engine/windowglue.h"
#include "engine/changenotice.h"
#include "engine/enghooks.h"
#include "platform/win/dcwindow.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives the engine's window-side calls with real windows, device contexts and global state, then
// reads the outcome from g_eng, the window or the recorded calls. The fixtures build on one
// another: this one puts back the resolution and the redraw flags, the typing fixture adds a short
// text with a cursor, and the idle fixture adds a window and a quiet message queue to that. The
// cursor-state fixture extends this one directly. As the state is global, replaced hooks and
// pointers to a test's locals have to be put back before they can reach another test.
class WindowGlueTest : public EngineTest {
protected:
    void TearDown() override
    {
        GdiSetLogPixels(96, 96);
        g_eng.redraw.flags = 0;
        EngineTest::TearDown();
    }
};

TEST_F(WindowGlueTest, ZoomFactors)
{
    struct ROW {
        const char* name;
        int nDpiX, nDpiY, nPercent;
        WORD wH, wV;
    };
    // The rows agree with a whole-number base for the resolution, 13 at 96 dpi and 10 at 120,
    // times 100 and divided by the percentage with the fraction dropped. So 120 dpi at 200 gives
    // 1000 / 200 = 5, and 96 dpi at 50 gives 1300 / 50 = 26. At 2000 per cent 1300 / 2000 drops to
    // 0.
    const ROW rows[] = {
        {"96 dpi at 100 per cent", 96, 96, 100, 13, 13},
        {"120 dpi at 200 per cent", 120, 120, 200, 5, 5},
        {"0 acts as 1", 96, 96, 0, 1300, 1300},
        {"5000 acts as 2000", 96, 96, 5000, 0, 0},
        {"across and down apart", 96, 120, 50, 26, 20},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        GdiSetLogPixels(r.nDpiX, r.nDpiY);
        EngSetZoomScale(r.nPercent);
        EXPECT_EQ(g_eng.wZoomH, r.wH);
        EXPECT_EQ(g_eng.wZoomV, r.wV);
    }
    // 5000 and 2000 give the same factors even where they are not 0.
    GdiSetLogPixels(10, 10);
    EngSetZoomScale(2000);
    const WORD wAt2000 = g_eng.wZoomH;
    EngSetZoomScale(5000);
    EXPECT_EQ(g_eng.wZoomH, wAt2000);
}

// The scroll range is kept in pixels: a zoom that changes the scale in force asks for a new range
// though the text's depth and page count stay; the same zoom again asks for nothing.
TEST_F(WindowGlueTest, ANewScaleForcesTheNextScrollRange)
{
    GdiSetLogPixels(96, 96);
    // Zero factors stand for no scale in force, which is why the first row expects no forced range
    // although the factors change.
    g_eng.wZoomH = g_eng.wZoomV = 0;
    struct ROW {
        const char* name;
        int nPercent;
        BYTE fForce;
    };
    const ROW rows[] = {
        {"the first scale: no range to change yet", 100, 0},
        {"the same zoom", 100, 0},
        {"twice the zoom", 200, 1},
        {"that zoom again", 200, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared before each call, so a 1 afterwards can only come from this zoom and not from an
        // earlier row.
        g_eng.fScrollRangeForce = 0;
        EngSetZoomScale(r.nPercent);
        EXPECT_EQ(g_eng.fScrollRangeForce, r.fForce);
    }
    g_eng.fScrollRangeForce = 0;
}

TEST_F(WindowGlueTest, ViewUpdateRequestNeedsACurrentDocument)
{
    // Without a current document the request is dropped, not kept for later: both fields stay 0.
    EngRequestViewUpdate(4);
    EXPECT_EQ(g_eng.wViewUpdateKind, 0);
    EXPECT_EQ(g_eng.bUpdateRequest, 0);
    g_eng.pDocCur = &g_eng.doc;
    EngRequestViewUpdate(4);
    EXPECT_EQ(g_eng.wViewUpdateKind, 4);
    EXPECT_EQ(g_eng.bUpdateRequest & kEngUpdatePending, kEngUpdatePending);
    // A second request joins the first instead of replacing it: kind 4 followed by kind 2 leaves
    // 6.
    EngRequestViewUpdate(2);
    EXPECT_EQ(g_eng.wViewUpdateKind, 6);
    g_eng.pDocCur = nullptr;
}

TEST_F(WindowGlueTest, TableGuides)
{
    struct ROW {
        const char* name;
        bool bParam;
        bool bInteger;
        LONG lValue;
        BYTE bBefore;
        int nResult;
        BYTE bAfter;
        bool bRedraw;
    };
    // Only the lowest bit of the guides byte changes: hiding turns 0x81 into 0x80. A refused value
    // leaves the byte as it was, whether the guides were on or off.
    const ROW rows[] = {
        {"1 shows", true, true, 1, 0x00, 0, 0x01, true},
        {"0 hides", true, true, 0, 0x81, 0, 0x80, true},
        {"2 is refused", true, true, 2, 0x00, kTokBadParam, 0x00, false},
        {"-92 is refused", true, true, -92, 0x01, kTokBadParam, 0x01, false},
        {"missing parameter", false, true, 0, 0x01, kTokBadParam, 0x01, false},
        {"no integer", true, false, 0, 0x01, kTokBadParam, 0x01, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.bTableGuides = r.bBefore;
        // On success 0x02 gives way to 0x04 while 0x80 survives, so 0x82 becomes 0x84. On refusal
        // the flags stay 0x82.
        g_eng.redraw.flags = 0x80 | 0x02;
        CQMToken token(0x0334);
        if (r.bParam) {
            ASSERT_TRUE(token.SetParamCount(1));
            // The other branch passes the text "1", which reads as a valid value but is still
            // refused: the parameter's type counts, not only its content.
            if (r.bInteger)
                token.SetParamInteger(0, r.lValue);
            else
                token.SetParamAnsiString(0, "1");
        }
        EXPECT_EQ(EngSetTableGuides(&token), r.nResult);
        EXPECT_EQ(g_eng.bTableGuides, r.bAfter);
        EXPECT_EQ(g_eng.redraw.flags, r.bRedraw ? 0x84 : 0x82);
    }
}

// Starts every test with the text "ab" and the cursor between the two letters, in a state where
// typing needs no preparation by the formatter. A test then spoils one of these conditions and
// watches which step appears in the call log.
class TypeTextTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = &g_eng.doc;
        Make({Ch("a"), Ch("b")}, 1);
        // Typing has seen this text, and a one-line redraw is pending: no formatter pre-steps.
        g_eng.pTypedText = g_eng.pText;
        g_eng.redraw.flags = kRedrawOneLine;
        // A line wide enough that the typed space does not break it.
        g_fmt.lineLimit = 0xFFFF;
        g_fmt.wLimitRight = 0xFFFF;
        // Reading the call log also empties it, so the calls made during set-up do not show up in
        // a test.
        Calls();
    }
    // The typing steps among the calls: the pre-steps, each typed character (its pre-insert
    // hook) and the display update.
    static std::vector<std::string> TypingCalls()
    {
        std::vector<std::string> v;
        // Other recorded calls are skipped, so the tests pin down the order of these steps without
        // depending on everything else the engine calls.
        for (const std::string& s : Calls())
            if (s == "FmtPageBreakCheck" || s == "EdtEchoTypedText" || s == "DspUpdateDisplay")
                v.push_back(s);
        return v;
    }
    void TearDown() override
    {
        // Typing remembers the text it went into. Clearing the pointer keeps the next test from
        // comparing its own text with one that no longer exists.
        g_eng.pTypedText = nullptr;
        g_eng.bTypeBatch = 0;
        g_eng.redraw.flags = 0;
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = nullptr;
        StepTest::TearDown();
    }
};

TEST_F(TypeTextTest, TypesEachTextInOrderAndUpdatesOnce)
{
    static const WCHAR16 awzOne[] = {'x', 'y', 0};
    static const WCHAR16 awzTwo[] = {' ', 0};
    CQMToken token(2);
    ASSERT_TRUE(token.SetParamCount(2));
    token.SetParamString(0, awzOne);
    token.SetParamString(1, awzTwo);
    EXPECT_EQ(EngTypeText(&token), 0);
    // The typed space is stored as the code 0x80 and not as a character. Together with x and y it
    // takes three places, so the cursor goes from 1 to 4.
    EXPECT_EQ(Text(), Txt({Ch("axy"), B(0x80), Ch("b")}));
    EXPECT_EQ(Cursor(), 4u) << "the cursor follows what was typed";
    // The echo comes once per parameter, not once per letter: "xy" and the space make two. No
    // display update is expected in the list, because typing only leaves a view-update request of
    // kind 4.
    EXPECT_EQ(TypingCalls(), (std::vector<std::string>{"EdtEchoTypedText", "EdtEchoTypedText"}))
        << "each text echoed once";
    EXPECT_EQ(g_eng.cTypingNesting, 0);
    EXPECT_EQ(g_eng.wViewUpdateKind, 4);
}

TEST_F(TypeTextTest, FormatterPreStepsAndTheBatchHold)
{
    static const WCHAR16 awz[] = {'x', 0};
    // Never typed into; its address merely differs from that of the current text.
    TEXTBUF other{};
    struct ROW {
        const char* name;
        bool bOtherTextSeen;   // typing went into another text last
        WORD wRedraw;
        BYTE bBatch;
        const char* pszText;
        std::vector<std::string> calls;
    };
    // The first two rows separate the two conditions: a different text brings the page-break
    // check, and a missing one-line redraw brings a re-measure that these filtered calls do not
    // show. The third row meets both and adds the hold, which stops the work after the
    // preparation.
    const ROW rows[] = {
        {"another text: the page-break check", true, kRedrawOneLine, 0, "axb",
         {"FmtPageBreakCheck", "EdtEchoTypedText"}},
        {"no one-line redraw: the line is re-measured, no page-break check", false, kRedrawWhole, 0, "axb",
         {"EdtEchoTypedText"}},
        {"batch hold: pre-steps only, nothing typed", true, 0, kEngTypeBatchHold, "ab",
         {"FmtPageBreakCheck"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("b")}, 1);
        // Read after Make, which sets up the text anew for the row, so the comparisons use the
        // text really typed into.
        TEXTBUF* const pText = g_eng.pText;
        g_eng.pTypedText = r.bOtherTextSeen ? &other : pText;
        g_eng.redraw.flags = r.wRedraw;
        g_eng.bTypeBatch = r.bBatch;
        g_eng.wViewUpdateKind = 0;
        Calls();
        CQMToken token(2);
        ASSERT_TRUE(token.SetParamCount(1));
        token.SetParamString(0, awz);
        EXPECT_EQ(EngTypeText(&token), 0);
        EXPECT_EQ(Text(), Txt({Ch(r.pszText)}));
        EXPECT_EQ(TypingCalls(), r.calls);
        // This holds for the batch row too: the text counts as seen although no letter went in.
        EXPECT_EQ(g_eng.pTypedText, pText) << "the text typed into is remembered";
        // A held batch asks for no view update, since the text did not change.
        EXPECT_EQ(g_eng.wViewUpdateKind, r.bBatch != 0 ? 0 : 4);
    }
}

TEST_F(TypeTextTest, ScrollRangeFromTheStoredLengthOrTheText)
{
    VIEWSTATE view{};
    view.wKind = kVwKindScreen;
    // Has to run before a view is installed; without one the range is 0 whatever lengths are
    // stored.
    EXPECT_EQ(EngScrollRange(), 0) << "no view";
    g_dsp.pView = &view;
    g_eng.awScrollLength[kVwKindScreen] = 77;
    struct ROW {
        const char* name;
        BYTE fPending;
        WORD wMin;
        WORD wOut;
    };
    // The text "ab" is 2 long. With a range pending, a minimum of 1 gives 2 and a minimum of 10
    // gives 10, while the stored 77 is passed over.
    const ROW rows[] = {
        {"the view kind's stored length", 0, 1, 77},
        {"a pending range: the text's length", 1, 1, 2},
        {"at least the view's minimum", 1, 10, 10},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.fScrollPending = r.fPending;
        view.wScrollMin = r.wMin;
        EXPECT_EQ(EngScrollRange(), r.wOut);
    }
    // The view is a local of this test, so the global pointer must not outlive it.
    g_dsp.pView = nullptr;
}

TEST_F(TypeTextTest, RefusalsTypeNothing)
{
    static const WCHAR16 awz[] = {'x', 0};
    struct ROW {
        const char* name;
        int cParams;
        bool bSecondIsText;
        BYTE bReading;
        int nOut;
    };
    // The reading-mode row has a valid parameter, so its 2 comes from the mode alone. Unusable
    // parameters answer 3.
    const ROW rows[] = {
        {"reading mode", 1, true, 1, 2},
        {"no parameters", 0, true, 0, 3},
        {"a parameter without text", 2, false, 0, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DOCWNDINFO info{};
        info.readingMode = r.bReading;
        FrmSetCurDocWndInfo(&info);
        CQMToken token(2);
        if (r.cParams > 0) {
            ASSERT_TRUE(token.SetParamCount(UINT(r.cParams)));
            // In the last row this first parameter is good text, yet nothing is typed. All
            // parameters are therefore checked before the first one is used; otherwise "x" would
            // already stand in the text when the second fails.
            token.SetParamString(0, awz);
            if (r.cParams > 1 && !r.bSecondIsText)
                token.SetParamInteger(1, 7);
        }
        EXPECT_EQ(EngTypeText(&token), r.nOut);
        EXPECT_EQ(Text(), Txt({Ch("ab")}));
        EXPECT_TRUE(Calls().empty());
        // The info lives only for this pass of the loop, so the current window is reset before it
        // goes out of scope.
        FrmSetCurDocWndInfo(nullptr);
    }
}

TEST_F(TypeTextTest, TypesInTheTopContextAndSwitchesBack)
{
    static const WCHAR16 awz[] = {'x', 0};
    // Each entry's edit flags tell which one is installed; typing leaves the top one's state
    // in it and returns to entry 0.
    g_eng.pfxStack.cEntries = 4;
    for (BYTE i = 0; i < 4; ++i)
        g_eng.pfxStack.aEntries[i].bEditFlags = BYTE(0x10 + i);
    // Matches none of the entries' flags 0x10 to 0x13. Reading 0x10 afterwards thus proves that
    // entry 0 was installed and that the old state was not simply left in place.
    g_eng.pfx.bEditContext = 0x77;
    CQMToken token(2);
    ASSERT_TRUE(token.SetParamCount(1));
    token.SetParamString(0, awz);
    EXPECT_EQ(EngTypeText(&token), 0);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x10);
}

// What the display listener heard, and the text's length when it heard it.
struct HEARDTYPING {
    ENGCHANGE change;
    DWORD cchText;
};
// Kept outside the tests because the listener receives nothing but the change and has no other way
// to hand on what it heard.
std::vector<HEARDTYPING> s_heardTyping;

void HearTyping(const ENGCHANGE& c)
{
    s_heardTyping.push_back({c, EngTextLength()});
}

// A typing step that types nothing and closes a context, as an edit that leaves its
// sub-document would.
void TypingThatClosesAContext(const CQMToken&, WORD)
{
    // Needs at least one open context. The row that uses it starts with 2 and ends with 1, and
    // that difference makes the typing call answer 4.
    --g_eng.pfxStack.cEntries;
}

TEST_F(TypeTextTest, TheNoticeCarriesTheTypedRangeToTheListenersAfterTheTyping)
{
    static const WCHAR16 awz[] = {'x', 'y', 0};
    struct ROW {
        const char* name;
        void (*pfnTypeTexts)(const CQMToken&, WORD);   // null: the editing layer's own
        BYTE bBatch;
        BYTE cContexts;   // open contexts before typing
        int nOut;
        const char* pszText;
        size_t cHeard;
    };
    const ROW rows[] = {
        {"typed: one notice over what was typed", nullptr, 0, 0, 0, "axyb", 1},
        {"the contexts changed: no notice", TypingThatClosesAContext, 0, 2, 4, "ab", 0},
        {"batch hold: nothing typed, no notice", nullptr, kEngTypeBatchHold, 0, 0, "ab", 0},
    };
    // Registering returns the listener that was there before, which is registered again at the
    // end.
    const ENGCHANGEFN pfnDisplay = EngListenForChanges(kEngListenDisplay, HearTyping);
    const auto pfnTypeTexts = g_engHooks.pfnTypeTexts;
    ASSERT_NE(pfnTypeTexts, nullptr) << "start-up connected the editing layer";
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.pTypedText = g_eng.pText;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pfxStack.cEntries = r.cContexts;
        for (BYTE i = 0; i < r.cContexts; ++i)
            g_eng.pfxStack.aEntries[i].bEditFlags = BYTE(0x10 + i);
        g_eng.bTypeBatch = r.bBatch;
        // A row without its own function uses the saved one. The hook is set on every pass, so a
        // replacement from one row does not leak into the next.
        g_engHooks.pfnTypeTexts = r.pfnTypeTexts != nullptr ? r.pfnTypeTexts : pfnTypeTexts;
        s_heardTyping.clear();
        CQMToken token(2);
        ASSERT_TRUE(token.SetParamCount(1));
        token.SetParamString(0, awz);
        EXPECT_EQ(EngTypeText(&token), r.nOut);
        EXPECT_EQ(Text(), Txt({Ch(r.pszText)}));
        ASSERT_EQ(s_heardTyping.size(), r.cHeard);
        if (r.cHeard != 0) {
            EXPECT_EQ(s_heardTyping[0].change.uKinds, UINT(kEngChangeText));
            // The cursor stood at 1 and two letters were typed, so the range runs from 1 to 3. The
            // text grows from 2 to 4, and a listener called too early would still have seen 2.
            EXPECT_EQ(s_heardTyping[0].change.dwFirst, 1u) << "from where the cursor stood";
            EXPECT_EQ(s_heardTyping[0].change.dwLast, 3u) << "to the end of what was typed";
            EXPECT_EQ(s_heardTyping[0].cchText, 4u) << "heard after the text holds the typing";
        }
        // Checked in the rows without a notice as well: a change that is not announced must not
        // stay behind and join a later one.
        EXPECT_EQ(g_engChange.uKinds, 0u) << "nothing is left pending";
    }
    g_engHooks.pfnTypeTexts = pfnTypeTexts;
    g_eng.bTypeBatch = 0;
    g_eng.pfxStack = PFXCONTEXTSTACK{};
    EngListenForChanges(kEngListenDisplay, pfnDisplay);
}

TEST_F(TypeTextTest, TheFormatterStepsRunThroughItsHooks)
{
    static const WCHAR16 awz[] = {'x', 0};
    // The counters are static because the functions below capture nothing, as a plain function
    // pointer requires. Static values survive a repeated run, hence the reset before use.
    static int s_cPageChecks;
    static int s_cRemeasures;
    const ENGHOOKS saved = g_engHooks;
    g_engHooks.pfnPageBreakCheck = [] { ++s_cPageChecks; };
    g_engHooks.pfnRemeasureLine = [] { ++s_cRemeasures; };
    s_cPageChecks = s_cRemeasures = 0;
    TEXTBUF other{};
    // Another text and no one-line redraw together call for both formatter steps, so one typing
    // call exercises both hooks.
    g_eng.pTypedText = &other;
    g_eng.redraw.flags = 0;
    Calls();
    CQMToken token(2);
    ASSERT_TRUE(token.SetParamCount(1));
    token.SetParamString(0, awz);
    EXPECT_EQ(EngTypeText(&token), 0);
    // The whole record is put back before the checks, so a failing check cannot leave the counting
    // functions installed.
    g_engHooks = saved;
    EXPECT_EQ(s_cPageChecks, 1);
    EXPECT_EQ(s_cRemeasures, 1);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FmtPageBreakCheck"), 0)
        << "the formatter's own routine is reached only through the record";
}

}  // namespace

namespace {

// Builds the one situation in which the gate takes the hover: a visible window under the cursor,
// an active document, no keys down, no messages waiting and no redraw requested. The tests then
// break these conditions and expect the gate to hold back.
class IdleGateTest : public TypeTextTest {
protected:
    void SetUp() override
    {
        TypeTextTest::SetUp();
        g_vwSeams = VWSEAMS{};
        g_barSeams = BARSEAMS{};
        // The typing fixture leaves a one-line redraw pending, and the gate gives up while any
        // redraw is requested.
        g_eng.redraw.flags = 0;
        g_eng.wHover = kEngHoverOn;
        g_eng.hDocActive = g_eng.hDocCurrent = reinterpret_cast<DOCSTATE*>(&g_eng.doc);
        g_eng.doc.bDocNumber = 5;
        // The window covers 100 to 300 across and 100 to 200 down. The cursor position 150, 150
        // set below lies inside it, and the 10, 10 used later lies outside.
        m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // A newly shown window has a paint waiting, which alone would make the gate give up.
        ValidateRect(m_hWnd, nullptr);
        SetCursorPos(150, 150);
        BYTE abKeys[256] = {};
        // Sets every key as up for this thread, so a key held on the test machine does not count.
        SetKeyboardState(abKeys);
        Calls();
    }
    void TearDown() override
    {
        ValidateRect(m_hWnd, nullptr);
        DestroyWindow(m_hWnd);
        MSG msg{};
        // Takes out whatever messages are left for the thread, so the next test does not start
        // with pending input.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        g_vwSeams = VWSEAMS{};
        g_barSeams = BARSEAMS{};
        g_eng.hDocActive = g_eng.hDocCurrent = nullptr;
        TypeTextTest::TearDown();
    }
    HWND m_hWnd = nullptr;
};

TEST_F(IdleGateTest, TakesTheHoverOnceOverTheWindow)
{
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover | kEngGateTrack, m_hWnd), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"VwTakeHoverState", "VwSetTracking"}));
    // The tracking value tells the outcomes apart: 3 when the hover is taken, 4 further down when
    // the cursor is outside the window.
    EXPECT_EQ(g_vwSeams.bTracking, 3);
    EXPECT_EQ(g_eng.cHovers, 1);
    EXPECT_EQ(g_eng.bHoverDoc, 5);
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover | kEngGateTrack, m_hWnd), 0) << "the hover state is on";
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(g_eng.cHovers, 1);

    SetCursorPos(10, 10);
    // Turned off by hand so that the gate has to decide again. This time only the tracking is set
    // and the hover is not taken.
    g_vwSeams.fHover = 0;
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover | kEngGateTrack, m_hWnd), 0) << "the cursor is elsewhere";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"VwSetTracking"}));
    EXPECT_EQ(g_vwSeams.bTracking, 4);

    g_vwSeams.fHover = 1;
    g_eng.cRefreshHold = 1;
    EXPECT_EQ(EngIdleCursorGate(0, m_hWnd), 0);
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "the pending redraw is flushed, lowering the hold";
}

TEST_F(IdleGateTest, HoverDisplayIsSuppressedDuringAMergeADragOrANoteEdit)
{
    struct ROW {
        const char* name;
        WORD wMerge;
        BYTE bDrag;
        WORD wContextKind;
        bool bSuppressed;
    };
    // The context kind alone is not enough to suppress the display: kinds 1 and 13 do it, while
    // kind 3 is an edited context that does not.
    const ROW rows[] = {
        {"nothing forbids it", 0, 0, 0, false},
        {"a merge runs", 1, 0, 0, true},
        {"a selection drag", 0, 1, 0, true},
        {"a note is edited", 0, 0, 1, true},
        {"a comment is edited", 0, 0, 13, true},
        {"a header is edited", 0, 0, 3, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_mrgSeams.wState = r.wMerge;
        g_eng.bDragSelect = r.bDrag;
        g_eng.doc.wContextKind = r.wContextKind;
        // The suppress bit starts as the opposite of what the row expects. A gate that left the
        // bit alone would fail every row, so both setting and clearing are proved.
        g_eng.wHover = kEngHoverOn | (r.bSuppressed ? 0 : kEngHoverSuppress);
        (void)EngIdleCursorGate(kEngGateHover, m_hWnd);
        EXPECT_EQ((g_eng.wHover & kEngHoverSuppress) != 0, r.bSuppressed);
    }
    g_mrgSeams = MRGSEAMS{};
    g_eng.bDragSelect = 0;
    g_eng.doc.wContextKind = 0;
}

TEST_F(IdleGateTest, GivesUpOnPendingWorkAndRemovesNothing)
{
    struct ROW {
        const char* name;
        void (*pfnSet)(HWND);
        UINT uQueued;   // the message that must still be queued afterwards; 0 none
    };
    // The first rows put real messages in the window's queue, and the later ones change key or
    // engine state. Invalidating posts nothing: the paint message exists for as long as part of
    // the window is invalid.
    const ROW rows[] = {
        {"key input queued", [](HWND h) { PostMessageA(h, WM_KEYDOWN, 'A', 0); }, WM_KEYDOWN},
        {"command waiting", [](HWND h) { PostMessageA(h, WM_COMMAND, 1, 0); }, WM_COMMAND},
        {"paint waiting", [](HWND h) { InvalidateRect(h, nullptr, FALSE); }, WM_PAINT},
        {"Control down",
         [](HWND) {
             BYTE ab[256] = {};
             // The high bit of a key's byte means that the key is down.
             ab[VK_CONTROL] = 0x80;
             SetKeyboardState(ab);
         },
         0},
        {"Alt down",
         [](HWND) {
             BYTE ab[256] = {};
             ab[VK_MENU] = 0x80;
             SetKeyboardState(ab);
         },
         0},
        {"bar pop-up open", [](HWND) { (void)BarTestInstall(0, kBarLocPalette); }, 0},
        {"redraw requested", [](HWND) { g_eng.redraw.flags = 4; }, 0},
        {"no active document", [](HWND) { g_eng.hDocActive = nullptr; }, 0},
    };
    // Lives for the whole loop, so it is still there when the bars of the pop-up row are dropped.
    const BarComScope com;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        r.pfnSet(m_hWnd);
        EXPECT_EQ(EngIdleCursorGate(kEngGateHover, m_hWnd), 0);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(g_vwSeams.fHover, 0);
        if (r.uQueued != 0) {
            MSG msg{};
            // The filter admits only the row's message and leaves it queued. Finding it proves
            // that the gate looked without taking it out.
            EXPECT_TRUE(PeekMessageA(&msg, m_hWnd, r.uQueued, r.uQueued, PM_NOREMOVE)) << "still queued";
        }
        // The obstacle of the row is still in place here, so the answer 1 shows that forcing
        // passes over it, even without an active document.
        EXPECT_EQ(EngIdleCursorGate(kEngGateHover | kEngGateForce, m_hWnd), 1) << "forcing looks at nothing";
        EXPECT_NE(g_eng.wHover & kEngHoverSuppress, 0) << "forcing suppresses the hover display";
        // Drops the calls of the forced pass, which would otherwise break the next row's check for
        // an empty log.
        Calls();
        // Back to a quiet state for the next row; a paint is made while the window is invalid,
        // so the bars go and the window is validated before the queue is drained.
        BarTestDropTable();
        ValidateRect(m_hWnd, nullptr);
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        BYTE ab[256] = {};
        SetKeyboardState(ab);
        g_eng.redraw.flags = 0;
        // The current document's handle was never changed, so it serves to restore the active one
        // after the row that cleared it.
        g_eng.hDocActive = g_eng.hDocCurrent;
        // Reset so that the next row's check for 0 speaks only about its own unforced call.
        g_vwSeams.fHover = 0;
    }
}

TEST_F(IdleGateTest, NothingWithoutTheHoverBitsOrWithAHold)
{
    // Three conditions are tried in turn: the hover bits, the hold and the idle flag. The first
    // two are put back before the next is tried, so each 0 has a single cause.
    g_eng.wHover = 0x01;
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover, m_hWnd), 0);
    g_eng.wHover = kEngHoverOn;
    g_eng.fHoverHold = 1;
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover, m_hWnd), 0);
    g_eng.fHoverHold = 0;
    g_eng.fIdleHover = 0;
    EXPECT_EQ(EngIdleCursorGate(kEngGateHover, m_hWnd), 0);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace

namespace {

// A window that keeps a docking list as a document frame does: 0x812 answers it, 0x813 stores it.
LRESULT CALLBACK DockKeeperProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // One value serves every window of this class, so the procedure suits a test with a single
    // such window. It starts at 0, which the caller sees as no list yet.
    static LPARAM s_kept = 0;
    if (uMsg == kFrmMsgDockingList)
        return s_kept;
    if (uMsg == kFrmMsgDockingListStore) {
        s_kept = lParam;
        // The answer 1 says that the list was kept; default handling answers 0 to a message it
        // does not know.
        return 1;
    }
    // The value is forgotten with the window, so a later window of the class does not answer an
    // old list.
    if (uMsg == WM_DESTROY)
        s_kept = 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(WindowGlueTest, DockingListsAreAskedForAndHandedToTheirWindows)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DockKeeperProc;
    wc.lpszClassName = "QmDockKeeper";
    RegisterClassA(&wc);
    HWND hPlain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    HWND hDoc = CreateWindowExA(0, "QmDockKeeper", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hPlain, nullptr);
    ASSERT_NE(hDoc, nullptr);
    // The plain window is made the main one on purpose: being the main window does not replace
    // answering the list messages.
    g_hWndMain = hPlain;
    EXPECT_EQ(EngGetDftList(hPlain, TRUE), nullptr) << "a window that keeps no list gets none, main or not";

    EXPECT_EQ(EngGetDftList(hDoc, FALSE), nullptr) << "none yet, none made";
    // TRUE allows a list to be made when the window has none, whereas FALSE only looks one up.
    DftList* pList = EngGetDftList(hDoc, TRUE);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_hWnd, hDoc);
    EXPECT_FALSE(pList->m_fFloatOnly);
    // A pop-up window created without a border has a client area as wide as itself, hence 30.
    EXPECT_EQ(pList->m_nAreaWidth, 30) << "the host's client size";
    EXPECT_EQ(EngGetDftList(hDoc, TRUE), pList) << "found again, not made twice";
    MSG msg{};
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(EngDftPreTranslate(hDoc, &msg)) << "a list without tools takes nothing";
    // The list has to be freed while its window still exists, because it is found by asking the
    // window, which forgets it on destruction.
    FrmFreeDftList(hDoc);
    EXPECT_EQ(EngGetDftList(hDoc, FALSE), nullptr) << "freed and forgotten";

    DestroyWindow(hDoc);
    // The handle still has its old value but names no window any more, so even a request to make a
    // list gives none.
    EXPECT_EQ(EngGetDftList(hDoc, TRUE), nullptr) << "a destroyed window";
    EXPECT_EQ(EngGetDftList(nullptr, TRUE), nullptr);
    EXPECT_FALSE(EngDftPreTranslate(nullptr, &msg));
    g_hWndMain = nullptr;
    DestroyWindow(hPlain);
}

TEST_F(WindowGlueTest, ScrollBarAlongTheMainWindowsRightEdge)
{
    HWND hMain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND hBar = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, hMain, nullptr, nullptr, nullptr);
    ASSERT_NE(hMain, nullptr);
    ASSERT_NE(hBar, nullptr);
    // The main window is not set at this point, so the call must leave the stored client size at
    // 0.
    EngPlaceScrollBar(hBar);
    EXPECT_EQ(g_eng.cxMainClient, 0) << "no main window yet";
    g_hWndMain = hMain;
    EngPlaceScrollBar(hBar);
    RECT rcMain{};
    GetClientRect(hMain, &rcMain);
    RECT rcBar{};
    GetWindowRect(hBar, &rcBar);
    // The bar's rectangle comes in screen coordinates. Its two corners are converted to the main
    // window's client area so that they can be compared with rcMain.
    MapWindowPoints(nullptr, hMain, reinterpret_cast<POINT*>(&rcBar), 2);
    // Asked from the system instead of written as a number, since the width depends on the
    // desktop's settings.
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GT(cxBar, 0);
    EXPECT_EQ(rcBar.right, rcMain.right);
    EXPECT_EQ(rcBar.right - rcBar.left, cxBar);
    EXPECT_EQ(rcBar.top, 0);
    EXPECT_EQ(rcBar.bottom, rcMain.bottom);
    EXPECT_EQ(g_eng.cxMainClient, rcMain.right);
    EXPECT_EQ(g_eng.cyMainClient, rcMain.bottom);
    // The smaller side is stored as well: a client area of 300 by 200 gives 200.
    EXPECT_EQ(g_eng.cMainClientMin, std::min(rcMain.right, rcMain.bottom));
    g_hWndMain = nullptr;
    // Destroying the parent destroys the scroll bar too, so the bar needs no call of its own.
    DestroyWindow(hMain);
}

}  // namespace

namespace {

TEST_F(WindowGlueTest, RotatedMoveToTurnsTheOffsets)
{
    // A memory device context keeps a current position without drawing on any screen.
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    VIEWSTATE view{};
    view.hdc = hdc;
    view.ptTextOrigin = POINT{100, 200};
    g_dsp.pView = &view;
    struct ROW {
        const char* name;
        LONG lRotation;
        POINT pt;
    };
    // With the origin at 100, 200 and the offsets 3 and 5, a quarter turn swaps the offsets and
    // subtracts the first: 100 + 5 and 200 - 3. A half turn subtracts both, giving 97, 195, and
    // three quarters give 100 - 5 and 200 + 3. An angle outside these is treated as no rotation.
    const ROW rows[] = {
        {"none", 0, {103, 205}},
        {"90 degrees", kEngRotate90, {105, 197}},
        {"180 degrees", kEngRotate180, {97, 195}},
        {"270 degrees", kEngRotate270, {95, 203}},
        {"another angle", 0x2D0000, {103, 205}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.lRotation = r.lRotation;
        EngRotatedMoveTo(3, 5);
        POINT pt{};
        ASSERT_TRUE(GetCurrentPositionEx(hdc, &pt));
        EXPECT_EQ(pt.x, r.pt.x);
        EXPECT_EQ(pt.y, r.pt.y);
    }
    // The view is a local and its device context is about to go, so the global pointer is cleared
    // first.
    g_dsp.pView = nullptr;
    DeleteDC(hdc);
}

}  // namespace

namespace {

// The selection layer's answer EngSelectStart asks for, set by the test.
int g_nGlueAnchor = 0;
int GlueAnchor()
{
    return g_nGlueAnchor;
}

TEST_F(WindowGlueTest, SelectStart)
{
    const auto pfnKeptAnchor = g_engHooks.pfnSelectionAnchor;
    g_engHooks.pfnSelectionAnchor = GlueAnchor;
    g_nGlueAnchor = 0;
    FmtStateReset();
    // Set after the reset, which would wipe it. The second argument of EngSelectStart is added to
    // this column: 1 gives 5 and -1 gives 3.
    g_fmt.iColumn = 4;
    EngSeamCallsClear();
    g_eng.cRefreshHold = 0;
    g_eng.selBracket = ENGSTATE::ENGSELBRACKET{0, 0, kEngMarkNone, 0, 0};
    // A refused start must leave nothing open: neither the refresh hold nor the bracket depth is
    // raised.
    EXPECT_EQ(EngSelectStart(0, 0), 0) << "no anchor";
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(g_eng.selBracket.cDepth, 0);

    g_nGlueAnchor = 1;
    EXPECT_EQ(EngSelectStart(0, 1), 1);
    EXPECT_EQ(g_eng.cRefreshHold, 1);
    // Records that this call raised the refresh hold from 0 to 1. In the later call the hold is
    // already 2, so it stays 2 and the flag stays 0.
    EXPECT_EQ(g_eng.selBracket.fOpenedRefresh, 1);
    EXPECT_EQ(g_eng.selBracket.cDepth, 1) << "the bracket AppEndModalState closes";
    EXPECT_EQ(g_eng.nAnchorColumn, 5);
    EXPECT_EQ(g_eng.bSelHold, 1);
    EXPECT_EQ(g_eng.bSelHold2, 1);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "without a text there is nothing to select";

    EXPECT_EQ(EngSelectStart(0, 1), 0) << "the selection is held";

    // Only the first hold is released. The second is still 1 from the earlier start, and as the
    // next call succeeds, the first alone decides whether a start is refused.
    g_eng.bSelHold = 0;
    g_eng.cRefreshHold = 2;
    g_eng.selBracket = ENGSTATE::ENGSELBRACKET{0, 0, kEngMarkNone, 0, 0};
    EXPECT_EQ(EngSelectStart(0, -1), 1);
    EXPECT_EQ(g_eng.cRefreshHold, 2) << "an open count is left as it is";
    EXPECT_EQ(g_eng.selBracket.fOpenedRefresh, 0);
    EXPECT_EQ(g_eng.nAnchorColumn, 3);
    // The hold, the bracket and both selection holds are global and would make a later test's
    // start fail or count wrongly.
    g_eng.cRefreshHold = 0;
    g_eng.selBracket = ENGSTATE::ENGSELBRACKET{0, 0, kEngMarkNone, 0, 0};
    g_eng.bSelHold = 0;
    g_eng.bSelHold2 = 0;
    g_engHooks.pfnSelectionAnchor = pfnKeptAnchor;
    FmtStateReset();
}

// The change test of the cursor-state record, from a copy the bars showed.
class CursorStateTest : public WindowGlueTest {
protected:
    void SetUp() override
    {
        WindowGlueTest::SetUp();
        g_engCursorShown = {};
        g_engCursorState = {};
        g_eng.pDocCur = &g_eng.doc;
        // Comes last, once the document is set, and makes the present state the one the bars
        // showed. Each test thus begins without a difference.
        EngCursorStateShown();
    }
    void TearDown() override
    {
        g_engCursorShown = {};
        g_engCursorState = {};
        FmtStateReset();
        WindowGlueTest::TearDown();
    }
};

TEST_F(CursorStateTest, ChangeSetsTheBitsOfWhatDiffers)
{
    struct ROW {
        const char* name;
        void (*change)();
        DWORD dwMask;
    };
    // Flipping a bit or adding to a number gives a different value whatever was there before, so
    // the rows need no known starting state.
    const ROW rows[] = {
        {"font state", [] { g_fmt.awFontState[8] ^= 1; }, kEngCursorFontChanged},
        {"paragraph limit", [] { g_fmt.wParaLeft += 10; }, kEngCursorParaChanged},
        {"formatting flags byte", [] { g_eng.doc.bFmtFlags ^= 0x10; }, kEngCursorParaChanged},
        {"zoom", [] { g_eng.wZoomV += 1; }, kEngCursorZoomChanged},
        {"font and zoom", [] { g_fmt.awFontState[0] ^= 1; g_eng.wZoomH += 1; },
         kEngCursorFontChanged | kEngCursorZoomChanged},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the state as it now stands as shown. Without this, the font change of the first
        // row would still appear in the mask of the second.
        EngCursorStateShown();
        EngSnapshotCursorState(0);
        // The change is made after the snapshot and is still found, so the comparison looks at the
        // live state; here the snapshot serves to mark a comparison as pending.
        row.change();
        EXPECT_EQ(EngCursorStateChanged(), 1);
        EXPECT_EQ(g_engCursorShown.dwMask, row.dwMask);
        // The flag stays set when a difference was found; only a comparison without one clears it.
        EXPECT_EQ(g_engCursorShown.fPending, 1);
    }
}

TEST_F(CursorStateTest, NoChangeClearsThePendingFlag)
{
    EngSnapshotCursorState(0);
    EXPECT_EQ(g_engCursorShown.fPending, 1);
    EXPECT_EQ(EngCursorStateChanged(), 0);
    EXPECT_EQ(g_engCursorShown.fPending, 0);
    // Without a pending comparison nothing is compared: a later change goes unseen until the
    // next snapshot, and a mask already set still answers 1.
    g_fmt.wParaRight += 5;
    EXPECT_EQ(EngCursorStateChanged(), 0);
    g_engCursorShown.dwMask = kEngCursorZoomChanged;
    EXPECT_EQ(EngCursorStateChanged(), 1);
    EXPECT_EQ(g_engCursorShown.dwMask, kEngCursorZoomChanged);
    EngSnapshotCursorState(0);
    EXPECT_EQ(EngCursorStateChanged(), 1);
    // The new bit is added to the one already in the mask, so an earlier change is not lost when a
    // second one is found.
    EXPECT_EQ(g_engCursorShown.dwMask, kEngCursorZoomChanged | kEngCursorParaChanged);
}

TEST_F(CursorStateTest, NothingWhileBarsAreOffOrWithoutADocument)
{
    EngSnapshotCursorState(0);
    g_fmt.awFontState[1] ^= 1;
    // The two obstacles are tried one after the other, each with the other removed. Neither uses
    // up the pending comparison or touches the mask, so the font change is still found once both
    // are gone.
    g_engCursorShown.fBarUpdatesOff = 1;
    EXPECT_EQ(EngCursorStateChanged(), 0);
    g_engCursorShown.fBarUpdatesOff = 0;
    g_eng.pDocCur = nullptr;
    EXPECT_EQ(EngCursorStateChanged(), 0);
    EXPECT_EQ(g_engCursorShown.dwMask, 0u);
    g_eng.pDocCur = &g_eng.doc;
    EXPECT_EQ(EngCursorStateChanged(), 1);
}

TEST_F(CursorStateTest, SnapshotTakesTheTableCellOnlyInsideATable)
{
    // Row and column get different numbers, so a snapshot that swapped them would be noticed.
    g_fmt.iCellRow = 3;
    g_fmt.iCellColumn = 2;
    g_eng.doc.hSavedInsertMark = 7;
    g_fmt.justifyKind = 3;
    EngSnapshotCursorState(0);
    EXPECT_EQ(g_engCursorState.wJustify, 3) << "the justification in force at the insertion point";
    // The formatter does hold a cell here, but the document is not marked as inside a table, so
    // the snapshot stores the value for no cell.
    EXPECT_EQ(g_engCursorState.nCellColumn, kEngCellNone);
    EXPECT_EQ(g_engCursorState.nCellRow, kEngCellNone);
    EXPECT_EQ(g_engCursorState.bMarker, 7);
    g_eng.doc.bTableState = kEngTableIn;
    EngSnapshotCursorState(0);
    EXPECT_EQ(g_engCursorState.nCellColumn, 2);
    EXPECT_EQ(g_engCursorState.nCellRow, 3);
}

}  // namespace
