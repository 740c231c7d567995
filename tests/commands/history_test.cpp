// history_test.cpp: the cursor history ring over a fixture text: runs of moves merged by the run
// timer on the driven clock, going back and forward, and the ring cut for a released document.
#include "movetest.h"
#include "support/gfxeditmode.h"

#include "commands/history.h"
#include "core/app.h"
#include "core/exec.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/subdocs.h"
#include "graphics/gfxseams.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

namespace {

class History : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        PlatClockDrive(1000);
        // The main window holds the run timer and the keyboard focus, so key state follows input.
        m_hWnd = CreateWindowExA(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        SetFocus(m_hWnd);
        g_hWndMain = m_hWnd;
        g_eng.hDocCurrent = &m_home;
        Text({Ch("one two three four five six seven eight")}, 0);
        g_eng.doc.bModified = 1;   // a document in use, not a blank one
    }
    void TearDown() override
    {
        InputKeyUp(VK_DOWN);
        EndRun();
        StatusEnd();   // going back and forward open the status handling
        g_eng.hDocCurrent = nullptr;
        g_hWndMain = nullptr;
        DestroyWindow(m_hWnd);
        PlatClockRelease();
        Selection::TearDown();
    }
    // Lets time pass with the run timer's messages delivered.
    static void Pass(DWORD dwMs)
    {
        for (DWORD t = 0; t < dwMs; t += 100) {
            PlatClockAdvance(100);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
    }
    static void EndRun() { Pass(500); }
    // A move as the cursor commands make it: history first, then the move.
    static void Jump(DWORD dwTo)
    {
        EdtRecordCursorHistory(kEdtHistoryCursor);
        MoveTo(dwTo);
    }
    static int Exec(WORD wNumber)
    {
        CQMToken tok(wNumber);
        return TokExecProductCommand(&tok);
    }
    // The offsets of the ring's entries, oldest first, up to the first empty slot.
    static std::vector<DWORD> Entries()
    {
        std::vector<DWORD> v;
        for (BYTE h : g_eng.abHistory) {
            if (h == kEdtHistoryEmpty)
                break;
            v.push_back(MarkOffset(h));
        }
        return v;
    }
    DOCSTATE m_home{};
    HWND m_hWnd = nullptr;
};

TEST_F(History, AHeldKeyMakesOneRunWhileMovesApartMakeOneEntryEach)
{
    InputKeyDown(VK_DOWN);
    for (DWORD dw = 4; dw <= 24; dw += 4) {
        Jump(dw);
        EXPECT_EQ(g_eng.dwHistoryTimer, kEdtHistoryTimer);
        Pass(300);
    }
    Pass(3000);   // the key still held: the run goes on
    Jump(28);
    EXPECT_EQ(Entries(), std::vector<DWORD>{0}) << "one entry: where the first move started";
    InputKeyUp(VK_DOWN);
    EndRun();
    Jump(32);
    EndRun();
    Jump(4);
    EndRun();
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 28, 32}));
    EXPECT_EQ(g_eng.bHistoryIndex, 3);

    Jump(8);   // starts where the newest entry points
    EndRun();
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 28, 32, 4}));
    Jump(8);
    EndRun();
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 28, 32, 4, 8})) << "a move from the newest entry's place";
    EXPECT_EQ(g_eng.bHistoryIndex, 5);
    for (BYTE h : g_eng.abHistory) {
        if (h != kEdtHistoryEmpty) {
            EXPECT_NE(EngMarkSlot(h)->bFlags & 0x40, 0) << "ring markers carry flag 0x40";
        }
    }
}

TEST_F(History, ABlankDocumentRecordsNothing)
{
    g_eng.doc.bModified = 0;
    Make({}, 0);
    Jump(0);
    EndRun();
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Exec(0x0030), kExecUnavailable) << "nothing to go back to";
}

TEST_F(History, GoingBackFromAFullRingLandsOnTheNewestEntryThenGoesBack)
{
    for (DWORD dw = 1; dw <= 7; ++dw) {
        Jump(dw * 4);
        EndRun();
    }
    // Recorded: 0, 4, ..., 24; the oldest was dropped at the seventh.
    EXPECT_EQ(Entries(), (std::vector<DWORD>{4, 8, 12, 16, 20, 24}));
    EXPECT_EQ(Cursor(), 28u);
    EXPECT_EQ(Exec(0x0030), 0);
    EXPECT_EQ(Entries(), (std::vector<DWORD>{8, 12, 16, 20, 24, 28}));
    EXPECT_EQ(Cursor(), 28u) << "lands on the entry just recorded";
    EXPECT_EQ(g_eng.fNavFound, 1);
    EndRun();
    EXPECT_EQ(Exec(0x0030), 0);
    EXPECT_EQ(Cursor(), 24u);
    EXPECT_EQ(Exec(0x0030), 0);
    EXPECT_EQ(Cursor(), 20u);

    EXPECT_EQ(Exec(0x0437), 0);
    EXPECT_EQ(Cursor(), 24u) << "forward again";
    EXPECT_EQ(Exec(0x0437), 0);
    EXPECT_EQ(Cursor(), 28u);
    g_eng.fNavFound = 1;
    EXPECT_EQ(Exec(0x0437), kExecUnavailable) << "nothing forward: refused";
    EXPECT_EQ(Cursor(), 28u);
}

TEST_F(History, ANewMoveAfterGoingBackDropsTheForwardEntries)
{
    for (DWORD dw = 1; dw <= 3; ++dw) {
        Jump(dw * 4);
        EndRun();
    }
    EXPECT_EQ(Exec(0x0030), 0);   // records 12, then goes back to 8
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 4, 8, 12}));
    EXPECT_EQ(Cursor(), 8u);
    EndRun();
    EXPECT_EQ(Exec(0x0030), 0);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(g_eng.bHistoryIndex, 1);
    EndRun();
    const BYTE hForward = g_eng.abHistory[2];
    Jump(30);   // the entry the cursor stands on becomes the newest
    EndRun();
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 4}));
    EXPECT_EQ(EngMarkSlot(hForward), nullptr) << "the forward entries' markers are freed";
    EXPECT_EQ(Exec(0x0437), kExecUnavailable);
    Jump(2);
    EndRun();
    EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 4, 30}));
}

TEST_F(History, GoingBackEndsLineEditingOpensTheStatusAndShowsTheCursorLine)
{
    for (DWORD dw = 1; dw <= 3; ++dw) {
        Jump(dw * 4);
        EndRun();
    }
    // A view 1000 high at one unit a pixel that scrolls through its own slot.
    VIEWOPS ops = VwViewOpsTemplate();
    VIEWSTATE view{};
    view.ops = &ops;
    view.scaleV = VWSCALE{1, 1, 1};
    view.lVisibleHeight = 1000;
    view.lDocHeight = 100000;
    view.lCaretY = 1200;
    view.dwCaretPlacement = 150;
    g_dsp.pView = &view;
    struct ROW {
        const char* pszName;
        WORD wCommand;
        int nEditMode;
        WORD cHold;
        DWORD dwEnd;
        bool bLineEnded;
        bool bShown;
    } rows[] = {
        {"back while a line is edited", 0x0030, 1, 0, 8, true, true},
        {"back with the display held: no scroll", 0x0030, 0, 1, 4, false, false},
        {"forward while a box is edited: the line is left alone", 0x0437, 2, 0, 8, false, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        TestSetGraphicEditMode(row.nEditMode);
        g_eng.cRefreshHold = row.cHold;
        StatusArm();
        (void)Calls();
        view.lTopPos = 10000;   // the caret's band above the window
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_TRUE(StatusOpened());
        EXPECT_EQ(CountCalls("AppEndLineEditMode"), row.bLineEnded ? 1 : 0);
        EXPECT_EQ(view.lTopPos, row.bShown ? 1200 : 10000) << "the caret's band brought to the window's top";
        EndRun();
    }
    TestSetGraphicEditMode(0);
    g_eng.cRefreshHold = 0;
    g_dsp.pView = nullptr;
}

TEST_F(History, EntriesOfTheFamilysSubDocumentsShareTheMarkersAndAreFreedWithThem)
{
    // A header open under the current document, its text in packet 12.
    DOCSTATE header{};
    ASSERT_EQ(EngAnchorListAdd(&m_home, &header, 12, 0), 1);
    DOCSTATE stranger{};   // a document of no family the current table serves
    struct ROW {
        const char* pszName;
        DOCSTATE* hDoc;
        bool bFreed;
    } rows[] = {
        {"the family's header: its marker is freed", &header, true},
        {"a document outside the family: the current table keeps the marker", &stranger, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        for (BYTE& h : g_eng.abHistory) {
            EngMarkFree(h);
            h = kEdtHistoryEmpty;
        }
        g_eng.bHistoryIndex = 0;
        MoveTo(0);
        for (DWORD dw = 1; dw <= 3; ++dw) {
            Jump(dw * 4);
            EndRun();
        }
        EXPECT_EQ(Exec(0x0030), 0);   // records 12, back to 8
        EndRun();
        EXPECT_EQ(Exec(0x0030), 0);   // back to 4
        EndRun();
        EXPECT_EQ(Cursor(), 4u);
        // The forward entry at 12 was recorded in the row's document.
        const BYTE hForward = g_eng.abHistory[3];
        g_eng.ahHistoryDoc[3] = row.hDoc;
        EngMarkSlot(hForward)->wTextId = 12;
        Jump(30);   // drops the forward entries
        EndRun();
        EXPECT_EQ(Entries(), (std::vector<DWORD>{0, 4}));
        EXPECT_EQ(EngMarkSlot(hForward) == nullptr, row.bFreed);
        EngMarkFree(hForward);
    }
    EngSubDocListFree(&m_home);
}

TEST_F(History, AnEntryOfAnotherFamilyIsFreedInThatFamilysTable)
{
    // Another top-level document with a marker of its own family's table in the ring's newest slot.
    DOCPFXSTATE otherHome{};
    EngMarkTableInit(&otherHome.marks);
    DOCSTATE other{};
    other.pPfxHome = &otherHome;
    const ENGMARKTABLE current = g_eng.pfx.marks;
    g_eng.pfx.marks = otherHome.marks;
    const BYTE hOther = EngMarkHere();
    otherHome.marks = g_eng.pfx.marks;
    g_eng.pfx.marks = current;
    ASSERT_LT(hOther, 64);
    for (DWORD dw = 1; dw <= 2; ++dw) {
        Jump(dw * 4);
        EndRun();
    }
    ASSERT_EQ(g_eng.bHistoryIndex, 2);
    EngMarkFree(g_eng.abHistory[1]);   // the slot now holds the other family's marker
    g_eng.abHistory[1] = hOther;
    g_eng.ahHistoryDoc[1] = &other;
    const BYTE cCurrent = g_eng.pfx.marks.cInUse;

    EdtTruncateHistory(&m_home);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(otherHome.marks.cInUse, 0) << "the other family's marker went from its own table";
    EXPECT_EQ(otherHome.marks.aMarks[hOther].bFlags & kEngMarkInUse, 0);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cCurrent - 1) << "the current table lost only the first entry";
}

TEST_F(History, TheRingIsCutAtTheFirstEntryOfAReleasedDocument)
{
    for (DWORD dw = 1; dw <= 3; ++dw) {
        Jump(dw * 4);
        EndRun();
    }
    DOCSTATE other{};
    g_eng.ahHistoryDoc[1] = &other;
    EdtTruncateHistory(&other);
    EXPECT_EQ(Entries(), std::vector<DWORD>{0});
    EXPECT_EQ(g_eng.bHistoryIndex, 1);
    EdtTruncateHistory(&m_home);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(g_eng.bHistoryIndex, 0);
}

}  // namespace
