// drops_test.cpp: files dropped from the desktop: opened in windows of their own or inserted
// into the document they were dropped on, each failure reported, and the drop always ended.
#include "cmdnumbers.h"
#include "support/gfxeditmode.h"
#include "core/app.h"
#include "core/drops.h"
#include "core/errreport.h"
#include "core/shellcmds.h"
#include "coretest.h"
#include "display/screen/viewcmds.h"
#include "support/currenttext.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/partwindow.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "objects/seams.h"
#include "objects/shellseams.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "shelltest.h"

#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kDropClass[] = "DropsTestWindow";
const std::vector<WORD> kDropCommands = {kCmdFileOpen, kCmdFileNew, kCmdOLEDeactivate};

// A main window and a document frame holding a view holding the client window that files are
// dropped on; ".qmd" and ".qm9" are registered as program documents, ".txt" with an empty class.
class DropsTest : public CoreRegTest {
protected:
    // Builds the windows and the report before ResetState, because ResetState clears the error in
    // the report and so needs it to exist.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDropClass;
        // This runs again for every test and the result is ignored: if the class is still
        // registered from an earlier test, that one serves.
        RegisterClassA(&wc);
        m_hMain = Make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // The frame has no parent, so it and the main window are two separate top-level windows.
        // The failure test depends on that when it checks which of them is in the foreground.
        m_hFrame = Make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        m_hView = Make(m_hFrame, WS_CHILD | WS_VISIBLE);
        m_hClient = Make(m_hView, WS_CHILD | WS_VISIBLE);
        // Just the two windows used as drop targets accept files; the frame and the view do not.
        DragAcceptFiles(m_hMain, TRUE);
        DragAcceptFiles(m_hClient, TRUE);
        m_hOldMain = g_hWndMain;
        g_hWndMain = m_hMain;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        ResetState();
        // The sizes include the terminator: "QM10Doc" is 7 characters and gives 8, "qm9doc" gives
        // 7, and the empty class gives 1.
        RegSetValueA(HKEY_CLASSES_ROOT, ".qmd", REG_SZ, "QM10Doc", 8);
        RegSetValueA(HKEY_CLASSES_ROOT, ".qm9", REG_SZ, "qm9doc", 7);
        RegSetValueA(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "", 1);
    }
    void TearDown() override
    {
        // Comes before the report is freed, since ResetState still writes to it.
        ResetState();
        AppErrorReportFree(g_pAppErrorReport);
        g_hWndMain = m_hOldMain;
        // Destroying the frame takes its children, the view and the client, with it, so two calls
        // remove all four windows.
        DestroyWindow(m_hFrame);
        DestroyWindow(m_hMain);
        CoreRegTest::TearDown();
    }
    static void ResetState()
    {
        AppErrorClear(g_pAppErrorReport);
        g_objShellSeams = OBJSHELLSEAMS{};
        g_objShellSeams.fInsertSucceeds = TRUE;
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_objSeams = OBJSEAMS{};
        // A special window's object can be deactivated, so the deactivation reaches its handler.
        g_objSeams.fBoxHasObject = TRUE;
        g_objSeams.fCanDeactivate = TRUE;
        TestSetGraphicEditMode(0);
        g_eng.doc.wSelection = 0;
        EngSeamCallsClear();
    }
    HWND Make(HWND hParent, DWORD dwStyle)
    {
        return CreateWindowExA(0, kDropClass, "", dwStyle, 0, 0, 100, 100, hParent, nullptr, nullptr, nullptr);
    }
    // Drops the files on the window as the desktop does and hands the drop to AppDropFiles.
    static LRESULT Drop(HWND hTarget, const std::vector<std::string>& files)
    {
        // Posts the drop, takes its message back out of the queue and calls AppDropFiles directly,
        // because the windows here run only DefWindowProcA. Removing the message also keeps it
        // from being found by the next drop on the same window.
        const HDROP hDrop = PlatDropFiles(hTarget, files, POINT{10, 10});
        EXPECT_NE(hDrop, nullptr);
        MSG msg{};
        EXPECT_TRUE(PeekMessageA(&msg, hTarget, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
        EXPECT_EQ(reinterpret_cast<HDROP>(msg.wParam), hDrop);
        return AppDropFiles(hTarget, hDrop);
    }
    // The stand-ins the drop called, by name.
    static std::vector<std::string> Seams()
    {
        static const std::vector<std::string> kWatched = {"ObjInsertDroppedFile", "GfxEndBoxEditing", "AppEndLineEditMode"};
        std::vector<std::string> names;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::find(kWatched.begin(), kWatched.end(), c.pszName) != kWatched.end())
                names.emplace_back(c.pszName);
        }
        return names;
    }

    HWND m_hMain = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    HWND m_hClient = nullptr;
    HWND m_hOldMain = nullptr;
};

TEST_F(DropsTest, TheFirstFileOrTheTargetDecidesHowEachFileIsTaken)
{
    // An 828C entry carries the path of the file being opened; an 814D entry before it is the new
    // window made for that file. With /d/p.png first, the picture is inserted and /d/b.qmd gives
    // 814D and then 828C. If the current document is blank, the 814D is missing. With /d/a.QMD
    // first, even the picture gives 828C and nothing is inserted.
    struct ROW {
        const char* name;
        bool fOnMain;
        BOOL fBlank;
        std::vector<std::string> files;
        std::vector<std::string> commands;
        std::vector<std::string> seams;
    } rows[] = {
        {"a document first opens everything directly", false, FALSE, {"/d/a.QMD", "/d/p.png"},
         {"828C o1: /d/a.QMD", "828C o1: /d/p.png"}, {}},
        {"onto the main window everything opens directly", true, FALSE, {"/d/p.png", "/d/b.qmd"},
         {"828C o1: /d/p.png", "828C o1: /d/b.qmd"}, {}},
        {"a picture is inserted, a document opens in a new window", false, FALSE, {"/d/p.png", "/d/b.qmd"},
         {"814D o1:", "828C o1: /d/b.qmd"}, {"ObjInsertDroppedFile"}},
        {"a blank current document takes the file itself", false, TRUE, {"/d/p.png", "/d/b.qmd"},
         {"828C o1: /d/b.qmd"}, {"ObjInsertDroppedFile"}},
        {"an older document class in any case", false, FALSE, {"/d/p.png", "/d/c.qm9"},
         {"814D o1:", "828C o1: /d/c.qm9"}, {"ObjInsertDroppedFile"}},
        {"a metafile opens directly", false, FALSE, {"/d/p.png", "/d/m.WMF"}, {"828C o1: /d/m.WMF"},
         {"ObjInsertDroppedFile"}},
        {"no extension, an empty class or no key are inserted", false, FALSE,
         {"/d/p.png", "/d/noext", "/d/t.txt", "/d/u.unknown"}, {},
         {"ObjInsertDroppedFile", "ObjInsertDroppedFile", "ObjInsertDroppedFile", "ObjInsertDroppedFile"}},
    };
    // One log serves all rows, which works only because Take hands over the commands and leaves
    // the log empty for the next row.
    CShellCommandLog log({kCmdFileOpen, kCmdFileNew, kCmdOLEDeactivate});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetState();
        // A blank current document, or one holding a character.
        CTestCurrentText text = row.fBlank ? CTestCurrentText{} : CTestCurrentText{'a'};
        EXPECT_EQ(Drop(row.fOnMain ? m_hMain : m_hClient, row.files), 0);
        EXPECT_EQ(log.Take(), row.commands);
        EXPECT_EQ(Seams(), row.seams);
        // Class 0 means that no error is pending, so a row cannot pass while a failure was
        // reported on the way.
        EXPECT_EQ(g_pAppErrorReport->dwClass, 0u);
        EXPECT_EQ(PlatOpenDropCount(), 0u) << "the drop was ended";
    }
}

TEST_F(DropsTest, AFreshRegistryKnowsOnlyTheFirstFileRule)
{
    // Without the key, /d/b.qmd has no class to mark it as a document, and as it comes second it
    // is inserted just like the picture. SetUp writes the key again, so the deletion does not
    // reach the other tests.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, ".qmd");
    CShellCommandLog log({kCmdFileOpen, kCmdFileNew});
    Drop(m_hClient, {"/d/p.png", "/d/b.qmd"});
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(Seams(), (std::vector<std::string>{"ObjInsertDroppedFile", "ObjInsertDroppedFile"}));
}

TEST_F(DropsTest, WhatTheUserIsInTheMiddleOfEndsFirst)
{
    // The rows fix the precedence. With a selection of 1 and edit mode 2, GfxEndBoxEditing is not
    // called, so the selection is dealt with instead of the box editing. With no selection, mode 2
    // ends box editing and mode 1 ends line editing.
    struct ROW {
        const char* name;
        BOOL fSpecial;
        WORD wSelection;
        int nGfxEdit;
        std::vector<std::string> commands;
        std::vector<std::string> seams;
    } rows[] = {
        {"a selection before box editing", FALSE, 1, 2, {"828C o1: /d/a.qmd"}, {}},
        {"box editing", FALSE, 0, 2, {"828C o1: /d/a.qmd"}, {"GfxEndBoxEditing"}},
        {"line editing", FALSE, 0, 1, {"828C o1: /d/a.qmd"}, {"AppEndLineEditMode"}},
        {"a special window is deactivated first", TRUE, 0, 0, {"84E0 o1:", "828C o1: /d/a.qmd"}, {}},
    };
    CShellCommandLog log({kCmdFileOpen, kCmdOLEDeactivate});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetState();
        // The scope is created only for the special-window row and ends with that pass of the
        // loop, so the next row starts without it.
        std::optional<CPartWindowScope> part;
        if (row.fSpecial)
            part.emplace();
        g_eng.doc.wSelection = row.wSelection;
        TestSetGraphicEditMode(row.nGfxEdit);
        Drop(m_hClient, {"/d/a.qmd"});
        EXPECT_EQ(log.Take(), row.commands);
        EXPECT_EQ(Seams(), row.seams);
    }
}

TEST_F(DropsTest, EachFailureIsReportedAndTheOtherFilesStillHandled)
{
    // The command counts show how far each file got. A new window that fails leaves 1 command, as
    // no open is tried; a failed open leaves 2. In the first row both commands belong to /d/c.qm9.
    // That file stands first, yet unlike a first .qmd file it does not make the picture after it
    // open directly. The result 0x10000 shows that the whole LONG is tested, not just its low
    // word.
    struct ROW {
        const char* name;
        BOOL fInsertSucceeds;
        WORD wFailing;
        LONG lResult;
        DWORD dwCode;
        const char* pszNamed;
        size_t cCommands;
        std::vector<std::string> files;
    } rows[] = {
        // The commands of a later file would report a pending error: the failing file comes last.
        {"an insert that fails", FALSE, 0, 0, kIdsErrDropInsert, "/d/p.png", 2, {"/d/c.qm9", "/d/p.png"}},
        {"a new window that cannot be made", TRUE, kCmdFileNew, -96, kIdsErrDropOpen, "/d/b.qmd", 1,
         {"/d/p.png", "/d/b.qmd"}},
        {"an open that fails", TRUE, kCmdFileOpen, -96, kIdsErrDropOpen, "/d/b.qmd", 2, {"/d/p.png", "/d/b.qmd"}},
        {"a failure whose low 16 bits are 0", TRUE, kCmdFileOpen, 0x10000, kIdsErrDropOpen, "/d/b.qmd", 2,
         {"/d/p.png", "/d/b.qmd"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetState();
        // Built anew for each row, so an answer set for one row's failing command cannot carry
        // over to the next.
        CShellCommandLog log({kCmdFileOpen, kCmdFileNew});
        if (row.wFailing != 0)
            log.Answer(row.wFailing, row.lResult);
        g_objShellSeams.fInsertSucceeds = row.fInsertSucceeds;
        // Starts with the frame in front, so that a move of the main window to the foreground can
        // be seen. In the first row /d/c.qm9 opens before the insert fails, and the main window
        // comes forward; in the others the only document fails to open.
        SetForegroundWindow(m_hFrame);
        Drop(m_hClient, row.files);
        EXPECT_EQ(log.Take().size(), row.cCommands);
        EXPECT_EQ(g_pAppErrorReport->dwClass, 4u);
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwCode);
        EXPECT_EQ(g_pAppErrorReport->dwStyle, 0x40u);
        // An ASSERT rather than an EXPECT, as the next line reads the first argument and needs it
        // to be there. That argument is the path of the file that failed.
        ASSERT_EQ(g_pAppErrorReport->cArgs, 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(g_pAppErrorReport->args[0].abText), row.pszNamed);
        // Only a file that opened brings the main window forward.
        EXPECT_EQ(GetForegroundWindow() == m_hMain, row.dwCode == kIdsErrDropInsert);
        EXPECT_EQ(PlatOpenDropCount(), 0u);
    }
}

TEST_F(DropsTest, AnInsertDuringBoxEditingEndsTheBoxEditing)
{
    TestSetGraphicEditMode(2);
    g_eng.doc.wSelection = 1;   // the selection ends first, so box editing is still on
    Drop(m_hClient, {"/d/p.png"});
    // The order is the point: the insert comes first and the box editing ends after it, where a
    // drop with no selection would have ended it before handling the file.
    EXPECT_EQ(Seams(), (std::vector<std::string>{"ObjInsertDroppedFile", "GfxEndBoxEditing"}));
}

} // namespace
