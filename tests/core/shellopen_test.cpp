// shellopen_test.cpp: a command line handed over by a second start: the posted block, the
// commands each line sends, the refusals it reports, the main window brought forward and the
// hand-over after an embedding start.
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/shellcmds.h"
#include "core/shellopen.h"
#include "core/shutdown.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/seams.h"
#include "frame/docframestage.h"
#include "objects/partseams.h"
#include "platform/afx/winapp.h"
#include "platform/win/heap.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "reference/compare.h"
#include "reference/loopseams.h"
#include "shelltest.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Feeds literal command lines to AppShellOpen and checks the effects from outside. The fixture
// supplies a real main window and puts the shared globals into a known state; Open wraps a line in
// a heap block, a CShellCommandLog catches the commands it sends, and the message box records,
// seam calls and window states show the rest. Many tests run a table of rows within one test, so
// whatever a row leaves in a global or a log has to be cleared before the next row is judged. The
// last two tests cover the posting side, AppPostShellOpen.
constexpr char kTestClass[] = "ShellOpenTestWindow";

// Saves the two globals it replaces, the main window and the start-up flag, and puts them back in
// TearDown, so tests elsewhere in the same process find them as they were.
class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DlgTestUseResources(""));
        WNDCLASSA wc{};
        // DefWindowProcA does nothing with the hand-over message, so a posted line is opened when
        // a test calls AppShellOpen itself and not before.
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kTestClass;
        // The class is never unregistered. From the second test in a process on, this call fails
        // because the name exists, and the earlier registration serves.
        RegisterClassA(&wc);
        m_hMain = CreateWindowExA(0, kTestClass, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_hMain, nullptr);
        m_hOldMain = g_hWndMain;
        g_hWndMain = m_hMain;
        m_fOldStartup = g_fAppStartupUnfinished;
        g_fAppStartupUnfinished = FALSE;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);
        Reset();
    }
    // Resets and restores the globals before the windows go, so g_hWndMain does not name a
    // destroyed window. The loop then throws leftover messages away undispatched; its limit of 100
    // stops it from spinning on a message that PM_REMOVE does not take out, such as WM_PAINT.
    void TearDown() override
    {
        Reset();
        AppErrorReportFree(g_pAppErrorReport);
        g_hWndMain = m_hOldMain;
        g_fAppStartupUnfinished = m_fOldStartup;
        for (HWND h : m_extra)
            DestroyWindow(h);
        DestroyWindow(m_hMain);
        MSG msg;
        for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
    }
    // Runs around each test and also between rows where a row needs a fresh start. A global that a
    // new test changes belongs here, otherwise its value leaks into the next test.
    static void Reset()
    {
        AppFreeCommandSwitches();
        g_appSeams = APPSEAMS{};
        g_bAppClosing = FALSE;
        g_fAppHoldMainWindow = FALSE;
        g_fAppEmbeddingStart = FALSE;
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_refLoopSeams = REFLOOPSEAMS{};
        // User control is the normal state; the embedding test turns it off.
        AfxOleSetUserCtrl(TRUE);
        PlatMsgBoxReset();
        EngSeamCallsClear();
        AppErrorClearFatal();
    }
    // Hands a line to AppShellOpen in a block of its own, as the posted message does.
    static void Open(const char* pszLine)
    {
        // The count takes in the terminator, so the block is a complete string.
        const size_t cb = std::strlen(pszLine) + 1;
        // AppShellOpen frees the block it receives, so a literal cannot be passed, and p must not
        // be touched after the call.
        auto* p = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, cb));
        ASSERT_NE(p, nullptr);
        std::memcpy(p, pszLine, cb);
        AppShellOpen(p);
    }
    // The texts of the boxes shown since the last reset.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const MSGBOXRECORD& r : PlatMsgBoxRecords(PlatMsgBoxCount()))
            texts.push_back(r.strText);
        return texts;
    }
    // The window is visible by default and belongs to m_extra: TearDown destroys it, so a test
    // must not do so itself.
    HWND MakeWindow(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        HWND h = CreateWindowExA(0, kTestClass, "w", dwStyle, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        m_extra.push_back(h);
        return h;
    }

    HWND m_hMain = nullptr;
    HWND m_hOldMain = nullptr;
    BOOL m_fOldStartup = FALSE;
    std::vector<HWND> m_extra;
};

const std::vector<WORD> kOpenCommands = {kCmdFileOpen, kCmdTemplateEdit, kCmdTemplateCreate, kCmdFileNew,
                                         kCmdDocumentCompare};

// The rows fix the order of sending as well as the reading of the line. In "-nX /w/newdoc.qmd" the
// switch stands first, yet 828C for the file comes before 814D, so the new document waits for the
// files. In "-t /w/a.qwt /w/b.qmd" the t is used up by the first name (82D9), and the second opens
// as an ordinary file (828C).
TEST_F(ShellOpenTest, EachLineSendsTheCommandsItsFilesAndSwitchesAsk)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        std::vector<std::string> commands;
        const char* pszOptions;   // the compare options' value, or null when they do not run
    } rows[] = {
        {"t alone creates a template", "-t", {"82DA o1:"}, nullptr},
        {"t before a name edits it as a template", "-t /w/a.qwt /w/b.qmd", {"82D9 o1: /w/a.qwt", "828C o1: /w/b.qmd"}, nullptr},
        {"a minus after t is a blank", "-t-/w/a.qwt", {"82D9 o1: /w/a.qwt"}, nullptr},
        {"files, then a new document", "/w/a.qmd /w/b.qmd -newdoc",
         {"828C o1: /w/a.qmd", "828C o1: /w/b.qmd", "814D o1:"}, nullptr},
        {"quoted names keep their blanks, others end at one", "\"/w/my doc.qmd\" /w/x y\t\"/w/open end",
         {"828C o1: /w/my doc.qmd", "828C o1: /w/x", "828C o1: y", "828C o1: /w/open end"}, nullptr},
        {"n wants ewdoc somewhere after it", "-n /w/a.qmd", {"828C o1: /w/a.qmd"}, nullptr},
        {"n finds ewdoc anywhere after it", "-nX /w/newdoc.qmd", {"828C o1: /w/newdoc.qmd", "814D o1:"}, nullptr},
        {"other letters are ignored", "-xyz :q /w/a.qmd", {"828C o1: /w/a.qmd"}, nullptr},
        {"C compares with the whole rest of the line", "-Cpr-/w/old.qmd",
         {"868B o1: V/w/old.qmd, I1"}, nullptr},
        {"C runs the options after its compare", "-Cpr-/w/old.qmd -CprOpt-fine",
         {"868B o1: V/w/old.qmd -CprOpt-fine, I1"}, "fine"},
        {"C without pr- runs only the options", "-CprOpt-fine", {}, "fine"},
        {"a name beginning ::ODMA is a file", "::ODMA\\x", {"828C o1: ::ODMA\\x"}, nullptr},
        {"an empty line sends nothing", " \t ", {}, nullptr},
    };
    // One log serves the whole table, as Take empties it after each row. A command whose number is
    // missing from this list would not be recorded.
    CShellCommandLog log({kCmdFileOpen, kCmdTemplateEdit, kCmdTemplateCreate, kCmdFileNew, kCmdDocumentCompare});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Two neighbouring rows both expect "fine". Without clearing the options and the seam
        // calls, the second could pass on what the first left behind.
        g_refLoopSeams = REFLOOPSEAMS{};
        EngSeamCallsClear();
        Open(row.pszLine);
        EXPECT_EQ(log.Take(), row.commands);
        // Looks for the call by name, because the option text alone cannot tell a run from no run.
        const bool fOptions = std::any_of(EngSeamCalls().begin(), EngSeamCalls().end(), [](const SEAMCALL& c) {
            return std::strcmp(c.pszName, "RefOpenCompareOptions") == 0;
        });
        EXPECT_EQ(fOptions, row.pszOptions != nullptr);
        if (row.pszOptions != nullptr) {
            EXPECT_EQ(g_refLoopSeams.strOptions, row.pszOptions);
        }
        EXPECT_TRUE(Boxes().empty());
    }
}

// A complete identifier takes a path of its own: the open carries origin 0 instead of 1, and the
// file name after the number is not opened.
TEST_F(ShellOpenTest, AnOdmaIdentifierOpensItselfAndRecordsTheWindowNumber)
{
    CShellCommandLog log({kCmdFileOpen});
    // An earlier value, there to be overwritten: after the line the switch must read "42" instead
    // of "7", with version 5.1 instead of the 4 and 0 given here.
    AppParamCallback("wi", "7", 4, 0);
    Open("\"::ODMAWF/DOCS/17\" /wi 42 /w/ignored.qmd");
    EXPECT_EQ(log.Take(), std::vector<std::string>{"828C o0: ::ODMAWF/DOCS/17"});
    EXPECT_STREQ(AppSwitchValue("wi"), "42");
    EXPECT_EQ(g_appSwitches[kSwitchWi].dwMajor, 5u);
    EXPECT_EQ(g_appSwitches[kSwitchWi].dwMinor, 1u);
}

// Each row breaks one part of the form "identifier" /wi number. The line is then read again from
// its start by the ordinary rules, so the identifier opens with origin 1, and "/wi" and "x" count
// as file names because a slash starts no switch there.
TEST_F(ShellOpenTest, AnUnfinishedOdmaIdentifierIsReadAsAnOrdinaryLine)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        std::vector<std::string> commands;
    } rows[] = {
        {"no closing quote", "\"::ODMAWF/DOCS/1", {"828C o1: ::ODMAWF/DOCS/1"}},
        {"no slash", "\"::ODMAWF/D\" wi 42", {"828C o1: ::ODMAWF/D", "828C o1: wi", "828C o1: 42"}},
        {"the line ends inside the three skipped characters", "\"::ODMAWF/D\" /w", {"828C o1: ::ODMAWF/D", "828C o1: /w"}},
        {"no digits", "\"::ODMAWF/D\" /wi x", {"828C o1: ::ODMAWF/D", "828C o1: /wi", "828C o1: x"}},
    };
    CShellCommandLog log({kCmdFileOpen});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.pszLine);
        EXPECT_EQ(log.Take(), row.commands);
        // A failed attempt must leave no window number behind. This relies on Reset having freed
        // the switches that an earlier test may have set.
        EXPECT_FALSE(AppSwitchGiven("wi"));
    }
}

// The limit is nine windows: at 9 and 10 a refused open or template command brings a box, at 8 it
// does not. A refused new document is reported even at 0.
TEST_F(ShellOpenTest, RefusedOpensAreReportedWhenTheWindowsAreFull)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        int cDocWindows;
        WORD wRefused;
        size_t cCommands;
        std::vector<std::string> names;   // the files the 3806 boxes name, in order
    } rows[] = {
        {"every refused file is named, the rest still sent", "/w/a.qmd /w/b.qmd", 9, kCmdFileOpen, 2,
         {"/w/a.qmd", "/w/b.qmd"}},
        {"a template edit the same way", "-t /w/a.qwt", 10, kCmdTemplateEdit, 1, {"/w/a.qwt"}},
        {"below nine windows a refusal is not ours to report", "/w/a.qmd", 8, kCmdFileOpen, 1, {}},
        {"a template made at the end names the last file", "/w/a.qmd -t", 9, kCmdTemplateCreate, 2, {"/w/a.qmd"}},
        {"a template made alone names nothing", "-t", 9, kCmdTemplateCreate, 1, {""}},
        {"a refused new document is reported whatever the count", "/w/a.qmd -newdoc", 0, kCmdFileNew, 2,
         {"/w/a.qmd"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // Made anew for each row, since answers pile up in a log and a refusal set for one row
        // would still hold in the next. Commands without a set answer return 0, so in "/w/a.qmd
        // -t" the open succeeds and just the template is refused, giving one box.
        CShellCommandLog log({kCmdFileOpen, kCmdTemplateEdit, kCmdTemplateCreate, kCmdFileNew});
        log.Answer(row.wRefused, kTokRefused);
        g_appSeams.cDocWindows = row.cDocWindows;
        Open(row.pszLine);
        EXPECT_EQ(log.Take().size(), row.cCommands);
        const std::vector<std::string> boxes = Boxes();
        // Has to be fatal: the loop below indexes the names by box number.
        ASSERT_EQ(boxes.size(), row.names.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NE(boxes[i].find("nine documents"), std::string::npos) << boxes[i];
            // rfind with position 0 tests whether the text starts with the name. An empty name
            // matches any text, so the lone "-t" row is checked by its box count and the words
            // "nine documents".
            EXPECT_EQ(boxes[i].rfind(row.names[i], 0), 0u) << boxes[i];
        }
    }
}

// The four lines cover the different ways to a command: files with a new document, a template
// made, a template edited and an identifier. The log hooks the numbers of them all, so an empty
// log means nothing was sent.
TEST_F(ShellOpenTest, NothingIsSentWhileEveryDocumentIsClosedForExit)
{
    CShellCommandLog log({kCmdFileOpen, kCmdTemplateCreate, kCmdFileNew, kCmdTemplateEdit});
    g_bAppClosing = TRUE;
    for (const char* pszLine : {"/w/a.qmd -newdoc", "-t", "-t /w/a.qwt", "\"::ODMAWF/D\" /wi 5"}) {
        SCOPED_TRACE(pszLine);
        Open(pszLine);
        EXPECT_TRUE(log.Take().empty());
    }
}

TEST_F(ShellOpenTest, TheMainWindowComesForwardUnlessStartUpHoldsItBack)
{
    struct ROW {
        const char* name;
        int nShowBefore;
        BOOL fHold;
        BOOL fVisibleAfter;
        BOOL fIconicAfter;
        BOOL fForeground;
    } rows[] = {
        {"hidden: shown normally", SW_HIDE, FALSE, TRUE, FALSE, FALSE},
        {"minimised: restored", SW_SHOWMINIMIZED, FALSE, TRUE, FALSE, FALSE},
        {"shown: made the foreground window", SW_SHOWNORMAL, FALSE, TRUE, FALSE, TRUE},
        {"held back: left as it is", SW_HIDE, TRUE, FALSE, FALSE, FALSE},
    };
    HWND hOther = MakeWindow();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(m_hMain, row.nShowBefore);
        // Comes after ShowWindow, which may activate the main window itself. With another window
        // in front, the third row can pass only if AppShellOpen brings the main window forward.
        SetForegroundWindow(hOther);
        g_fAppHoldMainWindow = row.fHold;
        // A null block carries no line, yet the main window is still brought forward.
        AppShellOpen(nullptr);
        EXPECT_EQ(IsWindowVisible(m_hMain), row.fVisibleAfter);
        EXPECT_EQ(IsIconic(m_hMain), row.fIconicAfter);
        // The foreground window is checked for the shown row alone; FALSE in the other rows means
        // unchecked, not that the window must stay behind.
        if (row.fForeground) {
            EXPECT_EQ(GetForegroundWindow(), m_hMain);
        }
    }
}

// The hand-over hides the frame that owns the shared record and leaves the borrowing one visible.
// It also clears the embedding flag and gives the user control; a line ending in a new document
// leaves all of this untouched.
TEST_F(ShellOpenTest, AfterAnEmbeddingStartTheEmbeddedFramesHideAndTheUserTakesOver)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        BOOL fOtherDoc;            // an ordinary document is open beside the embedded one
        BOOL fHandOver;            // the line reaches the hand-over
    } rows[] = {
        {"nothing else open: a blank document, focus to the current window", "", FALSE, TRUE},
        {"another document open: no new document", "", TRUE, TRUE},
        {"a line ending in a new document skips the hand-over", "-newdoc", FALSE, FALSE},
    };
    CShellCommandLog log({kCmdFileOpen, kCmdFileNew});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // Document frames: the embedded document's two windows, whose second borrows the first
        // one's shared record (which holds the part edited for the container), and, for a row
        // that asks for it, an ordinary document's window.
        CDocFrameStage stage;
        ASSERT_TRUE(stage.Ok());
        // No real part exists here: the field gets the container's own address just to be
        // non-null.
        OBJCONTAINER container{reinterpret_cast<OBJPART*>(&container), "container"};
        DOCWNDLINKS binding{};
        binding.inPlaceContainer = &container;
        DOCWNDINFO first{};
        first.ownsBinding = 1;
        first.binding = &binding;
        DOCWNDINFO second{};
        second.ownsBinding = 0;
        second.binding = &binding;
        DOCWNDINFO other{};
        const HWND hFirst = stage.Add(&first);
        const HWND hSecond = stage.Add(&second);
        ASSERT_NE(hFirst, nullptr);
        ASSERT_NE(hSecond, nullptr);
        if (row.fOtherDoc) {
            ASSERT_NE(stage.Add(&other), nullptr);
        }
        HWND hCurrent = MakeWindow();
        DOCWNDINFO info{};
        info.frameWnd = hCurrent;
        FrmSetCurDocWndInfo(&info);
        g_fAppEmbeddingStart = TRUE;
        AfxOleSetUserCtrl(FALSE);
        // A changed current document is the sign that a blank one was made. The command sent by
        // "-newdoc" goes to the log and makes none, so the third row expects no change.
        const DOCSTATE* hBefore = g_eng.hDocCurrent;
        Open(row.pszLine);
        EXPECT_EQ(IsWindowVisible(hFirst), !row.fHandOver);
        EXPECT_TRUE(IsWindowVisible(hSecond));
        const bool fNewDoc = g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != hBefore;
        EXPECT_EQ(fNewDoc, row.fHandOver && !row.fOtherDoc);
        if (row.fHandOver && !row.fOtherDoc) {
            EXPECT_EQ(GetFocus(), hCurrent);
        }
        EXPECT_EQ(g_fAppEmbeddingStart, !row.fHandOver);
        EXPECT_EQ(AfxOleGetUserCtrl(), row.fHandOver);
        // Drops what the row sent, which is not checked here, so that it does not pile up in the
        // shared log.
        log.Take();
        // info lives on this row's stack, so the global pointer to it has to go before the row
        // ends.
        FrmSetCurDocWndInfo(nullptr);
    }
}

TEST_F(ShellOpenTest, PostedBlockIsAWholeTerminatedCopyForTheMainWindow)
{
    const char ab[] = {'-', 't'};   // a count without the terminator: the copy adds one
    AppPostShellOpen(ab, sizeof ab);
    MSG msg{};
    // The same number as lower and upper bound picks out the hand-over message and leaves others
    // queued. Removing it makes the test the owner of the block.
    ASSERT_TRUE(PeekMessageA(&msg, m_hMain, AppShellOpenMessage(), AppShellOpenMessage(), PM_REMOVE));
    // wParam carries the count as given, 2 here, without the terminator added to the copy.
    EXPECT_EQ(msg.wParam, sizeof ab);
    auto* pBlock = reinterpret_cast<char*>(msg.lParam);
    ASSERT_NE(pBlock, ab);
    EXPECT_STREQ(pBlock, "-t");
    CShellCommandLog log({kCmdTemplateCreate});
    AppShellOpen(pBlock);   // takes and frees the block
    EXPECT_EQ(log.Take(), std::vector<std::string>{"82DA o1:"});

    AppPostShellOpen(nullptr, 5);
    EXPECT_FALSE(PeekMessageA(&msg, m_hMain, AppShellOpenMessage(), AppShellOpenMessage(), PM_REMOVE))
        << "null data posts nothing";
    // -1 means no fatal error was recorded: null data is ignored quietly, unlike a failed copy.
    EXPECT_EQ(AppErrorLastFatal(), -1);
}

TEST_F(ShellOpenTest, APostThatCannotBeCopiedIsFatalErrorFive)
{
    // Makes the next allocation from the process heap fail, which is the copy of the line. The
    // failure is lifted right after the call so that later allocations work again.
    PlatHeapFailAt(GetProcessHeap(), 1);
    AppPostShellOpen("a.qmd", 6);
    PlatHeapFailReset();
    EXPECT_EQ(AppErrorLastFatal(), kFatalHandOverLost);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, m_hMain, AppShellOpenMessage(), AppShellOpenMessage(), PM_REMOVE));
}

} // namespace
