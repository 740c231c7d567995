// activate_test.cpp: making a document window's document current (EngActivateDocWindow).
#include "display/dspstate.h"
#include "engine/doctest.h"

#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "docwnd/facingpages.h"
#include "display/viewstate.h"
#include "format/fmtstate.h"
#include "engine/pfxcontext.h"
#include "engine/subdocs.h"
#include "engine/windowglue.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"

#include <gtest/gtest.h>

namespace {

// Fixture with two documents, A and B, each shown by its own view and window record. A is current
// when a test body starts, and no window record is current, so a test that needs one sets it
// itself.
class ActivateTest : public DocTest {
protected:
    void SetUp() override
    {
        // The base fixture must come first, since Create() needs its set-up. The seams, the
        // current window record and the frame extra data are globals, so they are reset here as
        // well as in TearDown.
        DocTest::SetUp();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        m_hA = Create();
        m_hB = Create();
        ASSERT_NE(m_hA, nullptr);
        ASSERT_NE(m_hB, nullptr);
        ASSERT_TRUE(m_frames.Ok());
        Window(m_infoA, m_viewA, m_hA);
        Window(m_infoB, m_viewB, m_hB);
        (void)EngSelectDocument(m_hA);
        // Reading the call log also empties it, so the calls made by this set-up don't show up in
        // a test's expected string.
        Calls();
    }
    void TearDown() override
    {
        // The stack entries hold pointers to documents and their areas, so the stack is emptied
        // before the base fixture ends.
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        DocTest::TearDown();
    }
    // Links record, view and document, then registers the record as a frame. The ASSERT here
    // returns only from this helper, not from SetUp.
    void Window(DOCWNDINFO& info, VIEWSTATE& view, DOCSTATE* hDoc)
    {
        view.hDoc = hDoc;
        info.view = &view;
        ASSERT_NE(m_frames.Add(&info), nullptr);
    }
    // One push of the current document: entry 0 saves its state, entry 1 is the top context;
    // the edit flags tell which entry is installed.
    void PushOnce()
    {
        PFXCONTEXTSTACK& st = g_eng.pfxStack;
        st.cEntries = 2;
        st.aEntries[0].hDoc = g_eng.hDocCurrent;
        st.aEntries[0].pArea = PfxBoundArea();
        st.aEntries[0].bEditFlags = 0x10;
        st.aEntries[1].bEditFlags = 0x11;
        // 0x77 matches neither entry's flags, so a test reads 0x10 for entry 0, 0x11 for entry 1,
        // and 0x77 when no entry was installed.
        g_eng.pfx.bEditContext = 0x77;
    }

    // The view layer's calls since the last look (the selection's own calls left out).
    static std::string VwCalls()
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls()) {
            // rfind with position 0 can match only at the start of the name, which makes this a
            // prefix test.
            if (std::string(c.pszName).rfind("Vw", 0) == 0)
                s += (s.empty() ? "" : " ") + std::string(c.pszName);
        }
        // The whole log goes, including the calls that were filtered out, so a later Calls()
        // doesn't see them either.
        EngSeamCallsClear();
        return s;
    }

    DOCSTATE* m_hA = nullptr;
    DOCSTATE* m_hB = nullptr;
    DOCWNDINFO m_infoA{};
    DOCWNDINFO m_infoB{};
    VIEWSTATE m_viewA{};
    VIEWSTATE m_viewB{};
    // Declared last, so it is destroyed first, while the records and views registered with it
    // still exist.
    CAttachedFrameStage m_frames;   // the two windows are document frames
};

TEST_F(ActivateTest, TheCurrentDocumentsWindowSwitchesToTheTopContext)
{
    PushOnce();
    m_infoA.zoomPercent = 200;
    EXPECT_EQ(EngActivateDocWindow(m_infoA.frameWnd, TRUE), m_infoA.frameWnd);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x11) << "count - 1, not entry 0";
    EXPECT_EQ(FrmCurDocWndInfo(), &m_infoA) << "a window of the current document becomes current";
    EXPECT_EQ(g_eng.wZoomH, 6) << "the window's zoom: 12 units a pixel at 96 per inch, halved";
    EXPECT_EQ(g_eng.hDocCurrent, m_hA);
    // The switch puts the entry's text block back, which tells the position listener.
    EXPECT_EQ(Calls(), "VwWindowActivating EngPositionNotify");
    // Again as the current window: the same switch, then nothing more.
    g_eng.pfx.bEditContext = 0x77;
    EngActivateDocWindow(m_infoA.frameWnd, TRUE);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x11);
    EXPECT_EQ(Calls(), "VwWindowActivating EngPositionNotify");
}

// Covers two ways of having nothing to activate: a handle that no record was registered for, and a
// registered window whose view has no document. 0x77 and 99 are marker values that would change if
// a context or a zoom were installed.
TEST_F(ActivateTest, AWindowWithoutARecordChangesNothing)
{
    PushOnce();
    g_eng.wZoomH = 99;
    EngActivateDocWindow(reinterpret_cast<HWND>(0x2000), TRUE);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x77);
    EXPECT_EQ(g_eng.wZoomH, 99);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
    EXPECT_EQ(Calls(), "");
    // A window whose view shows no document selects nothing.
    m_viewB.hDoc = nullptr;
    EngActivateDocWindow(m_infoB.frameWnd, TRUE);
    EXPECT_EQ(g_eng.hDocCurrent, m_hA);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
}

TEST_F(ActivateTest, AnotherDocumentsWindowIsSelectedThroughTheViewLayer)
{
    struct ROW {
        const char* name;
        BOOL fPanes;
        BOOL fFocus;
        const char* pszCalls;
        int nRefreshPosts;     // 0x80D posted to the left page window
    };
    const ROW rows[] = {
        {"panes and focus", TRUE, TRUE, "VwWindowActivating", 1},
        {"panes, no focus", TRUE, FALSE, "VwWindowActivating", 0},
        {"focus, no panes", FALSE, TRUE, "VwWindowActivating", 0},
    };
    // Panes: the window's record holds a facing-pages record, whose left window takes the refresh.
    FACINGSTATE facing{};
    // A real window is needed, because the refresh is posted and then read back from this thread's
    // message queue.
    facing.hLeft = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        (void)EngSelectDocument(m_hA);
        // Each row starts from A again, since the row before left B current.
        FrmSetCurDocWndInfo(&m_infoA);
        m_infoB.facingPages = r.fPanes ? &facing : nullptr;
        Calls();
        EngActivateDocWindow(m_infoB.frameWnd, r.fFocus);
        EXPECT_EQ(g_eng.hDocCurrent, m_hB);
        EXPECT_EQ(FrmCurDocWndInfo(), &m_infoB);
        EXPECT_EQ(VwCalls(), r.pszCalls);
        int cPosts = 0;
        MSG msg{};
        // The filter takes only this window's relayout message. PM_REMOVE empties the queue, so a
        // post from one row isn't counted in the next.
        while (PeekMessageA(&msg, facing.hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE))
            ++cPosts;
        EXPECT_EQ(cPosts, r.nRefreshPosts);
    }
    // The facing record is a local of this test while m_infoB lives on into TearDown, so the
    // pointer is cleared before the local goes away.
    m_infoB.facingPages = nullptr;
    DestroyWindow(facing.hLeft);
}

// The document of another window comes back as it was left: with the sub-document (a note,
// a header) still open in it current, so that typing goes on there; without one, the document
// itself.
TEST_F(ActivateTest, AnotherWindowsDocumentComesBackWithItsOpenSubDocumentCurrent)
{
    (void)EngSelectDocument(m_hB);
    DOCSTATE* hNote = MakeSubDoc(211, 0);
    ASSERT_NE(hNote, nullptr);
    DOCSTATE* pFields = EngDocFields(m_hB);
    ASSERT_NE(pFields->pSubDocs, nullptr);
    // The entries start kEngSubDocEntriesAt bytes into the block, hence the step through a byte
    // pointer before the cast.
    auto* pEntries = reinterpret_cast<ENGSUBDOCENTRY*>(reinterpret_cast<BYTE*>(pFields->pSubDocs) + kEngSubDocEntriesAt);
    (void)EngSelectDocument(m_hA);
    FrmSetCurDocWndInfo(&m_infoA);
    EngActivateDocWindow(m_infoB.frameWnd, FALSE);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "no sub-document open: the document itself";

    // The note already existed in the first half, where B itself came back. What makes the note
    // current is its handle in this entry.
    pEntries[0].hDoc = hNote;
    (void)EngSelectDocument(m_hA);
    FrmSetCurDocWndInfo(&m_infoA);
    EngActivateDocWindow(m_infoB.frameWnd, FALSE);
    EXPECT_EQ(g_eng.hDocCurrent, hNote) << "the note open in B is current again";
    EXPECT_EQ(FrmCurDocWndInfo(), &m_infoB);
    pEntries[0].hDoc = nullptr;
}

TEST_F(ActivateTest, AnotherDocumentTakesTheContextEntryOfItsArea)
{
    (void)EngSelectDocument(m_hB);
    // The bound area belongs to the current document, so it is read while B is selected, before
    // going back to A.
    PFXAREA* pAreaB = PfxBoundArea();
    (void)EngSelectDocument(m_hA);
    FrmSetCurDocWndInfo(&m_infoA);
    // Entry 0 belongs to A; entry 2 holds B's area.
    PFXCONTEXTSTACK& st = g_eng.pfxStack;
    // With four entries the top one is entry 3, flags 0x13, and entry 0 has 0x10. The expected
    // 0x12 can therefore come only from entry 2, the one holding B and its area.
    st.cEntries = 4;
    st.aEntries[0].hDoc = m_hA;
    st.aEntries[0].pArea = nullptr;
    st.aEntries[2].hDoc = m_hB;
    st.aEntries[2].pArea = pAreaB;
    for (BYTE i = 0; i < 4; ++i)
        st.aEntries[i].bEditFlags = BYTE(0x10 + i);
    EngActivateDocWindow(m_infoB.frameWnd, FALSE);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x12);
}

TEST_F(ActivateTest, DrawingARangeWaitsWhileDrawingIsHeldBack)
{
    struct ROW {
        const char* name;
        WORD cBatch;
        BYTE cHold;
        WORD wViewKind;
    };
    const ROW rows[] = {
        {"an update batch", 1, 0, kVwKindScreen},
        {"a refresh hold", 0, 2, kVwKindScreen},
    };
    // Each row sets one of the two counters and leaves the other at zero, showing that either
    // alone holds drawing back.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.cUpdateBatch = r.cBatch;
        g_eng.cRefreshHold = r.cHold;
        g_eng.cDrawWaiting = 0;
        // Bit 0x80 is set beforehand to show that the request is merged in: 0x80 with 0x04 added
        // gives 0x84.
        g_eng.redraw.flags = 0x80;
        EXPECT_EQ(EngDrawDocumentRange(m_hB, 10, 5, 3), 0);
        EXPECT_EQ(g_eng.cDrawWaiting, 1);
        EXPECT_EQ(g_eng.redraw.flags, 0x84) << "a whole-window redraw, bit 0x80 kept";
        EXPECT_EQ(g_eng.hDocCurrent, m_hA) << "nothing selected";
        EXPECT_EQ(VwCalls(), "");
    }
    // These are globals, so the holds are lifted before the fixture's teardown runs.
    g_eng.cUpdateBatch = 0;
    g_eng.cRefreshHold = 0;
    g_eng.redraw.flags = 0;
}

TEST_F(ActivateTest, DrawingARangeSelectsItsDocumentAndSelectsBack)
{
    struct ROW {
        const char* name;
        int nPrepare;
        int nOut;
        const char* pszCall;
    };
    const ROW rows[] = {
        {"the range is ready: handed to the page drawer", 0, 0, nullptr},
        {"not formatted yet: scrolled to and repainted", 1, 1, "VwScrollAndRepaint"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Sets what the formatter's prepare step answers: 0 leads to the page drawer, 1 to the
        // scroll and repaint.
        g_fmt.iPrepareRangeAnswer = r.nPrepare;
        
        std::vector<std::string> calls;
        // Painting held: the page drawer only counts the pass it was asked for.
        g_dsp.paintSuppressCount = 1;
        g_dsp.missedDrawCount = 0;
        EXPECT_EQ(EngDrawDocumentRange(m_hB, 10, 5, 3), r.nOut);
        g_dsp.paintSuppressCount = 0;
        // With painting held, a pass handed to the page drawer raises this count to 1. The scroll
        // row must leave it at 0, as the drawer isn't asked.
        EXPECT_EQ(g_dsp.missedDrawCount, r.nOut == 0 ? 1u : 0u);
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string name = c.pszName;
            if (name == "FmtPrepareDrawRange") {
                // The range starts at 10 and is 3 wide, giving 13; the argument 5 plays no part in
                // it.
                EXPECT_EQ(c.lValue, 13) << "the formatter moves to start + width";
            }
            if (name == "FmtPrepareDrawRange" || name == "VwScrollAndRepaint")
                calls.push_back(name);
        }
        EngSeamCallsClear();
        std::vector<std::string> expected{"FmtPrepareDrawRange"};
        if (r.pszCall != nullptr)
            expected.push_back(r.pszCall);
        // Comparing the lists checks the order too, and catches a missing prepare call, which the
        // check inside the loop would pass over.
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(g_eng.hDocCurrent, m_hA) << "the document current before";
    }
    g_fmt.iPrepareRangeAnswer = 0;
}

}  // namespace
