// cmdstate_test.cpp: the per-command state tests: the window commands on real windows, the
// document frame under the pointer, clipboard and registry conditions, state rows by command,
// the data that marks the commands, and the window-list items of a menu.
#include "availtest.h"

#include "core/cmdspace.h"
#include "core/regkey.h"
#include "platform/afx/winthread.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wclp/wclp.h"
#include "platform/path.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/globalmem.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"
#include "platform/win/registry.h"

#include <fstream>
#include <functional>

namespace {

int State(const char* pszName)
{
    CQMToken tok(CmdNumber(pszName));
    return TokCommandState(&tok);
}

HWND MakeWindow(HWND hParent, int x, int y, int cx, int cy)
{
    static const ATOM s_atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmCmdStateTest";
        return RegisterClassA(&wc);
    }();
    EXPECT_NE(s_atom, 0);
    const DWORD dwStyle = (hParent != nullptr ? WS_CHILD : WS_OVERLAPPEDWINDOW) | WS_VISIBLE;
    return CreateWindowExA(0, "QmCmdStateTest", "w", dwStyle, x, y, cx, cy, hParent, nullptr, nullptr, nullptr);
}

using CmdState = AvailTest;

// The application's window commands follow the main window's show state; a playing macro may
// always use them.
TEST_F(CmdState, ApplicationWindowCommandsFollowTheMainWindow)
{
    CWinThread thread;
    CWnd wnd;
    const HWND hMain = MakeWindow(nullptr, 10, 10, 300, 200);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(wnd.Attach(hMain));
    thread.m_pMainWnd = &wnd;

    const struct {
        int nShow;
        const char* name;
        int nMaximize, nMinimize, nMove, nRestore;
    } rows[] = {
        {SW_RESTORE, "normal", 1, 1, 1, 0},
        {SW_MAXIMIZE, "maximised", 0, 1, 0, 1},
        {SW_MINIMIZE, "minimised", 1, 0, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(hMain, row.nShow);
        EXPECT_EQ(State("AppMaximize"), row.nMaximize);
        EXPECT_EQ(State("AppMinimize"), row.nMinimize);
        EXPECT_EQ(State("AppMove"), row.nMove);
        EXPECT_EQ(State("AppSize"), row.nMove);
        EXPECT_EQ(State("AppRestore"), row.nRestore);
        g_objSeams.wMacState = kMacPlaying;
        EXPECT_EQ(State("AppRestore"), 1);
        EXPECT_EQ(State("AppMove"), 1);
        g_objSeams.wMacState = 0;
    }
    thread.m_pMainWnd = nullptr;
    wnd.Detach();
    DestroyWindow(hMain);
}

// The document frame under the pointer is found from the position of the last message taken,
// through the window there and its parents; elsewhere the current document window answers.
TEST_F(CmdState, DocumentFrameUnderThePointer)
{
    const HWND hFrame = MakeWindow(nullptr, 400, 300, 200, 150);
    const HWND hChild = MakeWindow(hFrame, 10, 10, 80, 60);
    const HWND hCurrent = MakeWindow(nullptr, 0, 0, 100, 80);
    ASSERT_NE(hChild, nullptr);
    g_frmSeams.ahDocFrames[0] = hFrame;
    g_frmSeams.hCurDocWnd = hCurrent;

    auto takeMessageAt = [](int x, int y) {
        SetCursorPos(x, y);
        MSG msg{};
        PostMessageA(nullptr, WM_USER, 0, 0);
        for (int i = 0; i < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
    };
    RECT rcChild{};
    GetWindowRect(hChild, &rcChild);
    takeMessageAt(rcChild.left + 5, rcChild.top + 5);
    EXPECT_EQ(AppDocFrameAtCursor(), hFrame);
    EXPECT_EQ(State("DocRestore"), 0);   // the frame under the pointer is neither
    EXPECT_EQ(State("DocMove"), 1);
    ShowWindow(hFrame, SW_MAXIMIZE);
    EXPECT_EQ(State("DocRestore"), 1);
    EXPECT_EQ(State("DocMaximize"), 0);
    EXPECT_EQ(State("DocMinimize"), 1);
    ShowWindow(hFrame, SW_RESTORE);

    // Over a window that is no document frame, the current document window answers.
    ShowWindow(hCurrent, SW_MAXIMIZE);
    SetWindowPos(hCurrent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    takeMessageAt(2, 2);
    EXPECT_EQ(AppDocFrameAtCursor(), hCurrent);
    EXPECT_EQ(State("DocMaximize"), 0);
    EXPECT_EQ(State("DocRestore"), 1);

    DestroyWindow(hChild);
    DestroyWindow(hFrame);
    DestroyWindow(hCurrent);
}

TEST_F(CmdState, AppendNeedsTheDocumentFormatOnTheClipboard)
{
    g_eng.doc.wSelection = 1;
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(State("Append"), 0);

    ASSERT_NE(WclpCf_qm10doc(), 0u);
    EXPECT_EQ(WclpCf_qm10doc(), RegisterClipboardFormatA("quillmark 10 document"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(SetClipboardData(WclpCf_qm10doc(), hData), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(State("Append"), 1);

    g_edtSeams.fTransferRuns = TRUE;
    EXPECT_EQ(State("Append"), 0);
    g_edtSeams.fTransferRuns = FALSE;
    g_eng.doc.wSelection = 0x100;   // a cell selection
    EXPECT_EQ(State("Append"), 0);
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(State("Append"), 0);

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
}

class CmdStateHelp : public CmdState {
protected:
    void SetUp() override
    {
        CmdState::SetUp();
        RegStoreDropForTest();
    }
    void TearDown() override
    {
        RegStoreDropForTest();
        CmdState::TearDown();
    }
};

// The help command needs the file the registry names; asking never creates the key.
TEST_F(CmdStateHelp, HelpFileNamedInTheRegistryMustExist)
{
    EXPECT_EQ(State("HelpWhatIs"), 1);
    PlatSetSystemMetric(SM_MOUSEPRESENT, 0);
    EXPECT_EQ(State("HelpWhatIs"), 0);
    PlatSetSystemMetric(SM_MOUSEPRESENT, 1);

    CQMToken help(0x8206);
    EXPECT_EQ(TokCommandState(&help), 0);
    EXPECT_NE(CSysRegKey::KeyExists(kAppHelpFileKey, KEY_READ), ERROR_SUCCESS);

    const std::string strPath = PathJoin(TestHome(), "help.qhl");
    {
        CSysRegKey key(kAppHelpFileKey);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_TRUE(SysRegWriteString(key, kAppHelpFileValue, strPath.c_str(), static_cast<DWORD>(strPath.size())));
    }
    EXPECT_EQ(TokCommandState(&help), 0);   // named but missing
    std::ofstream(strPath) << "help";
    EXPECT_EQ(TokCommandState(&help), 1);
    std::remove(strPath.c_str());
}

struct STATEROW {
    const char* name;
    const char* cmd;
    std::function<void()> state;
    int nExpected;
};

TEST_F(CmdState, RowsByCommand)
{
    static ENGEDITEDBOX s_tableBox{0, 0x04};
    static ENGEDITEDBOX s_textBox{3, 0};
    const STATEROW rows[] = {
        {"EditCopy, nothing selected", "EditCopy", [] {}, 0},
        {"EditCopy, a selection", "EditCopy", [] { g_eng.doc.wSelection = 1; }, 1},
        {"EditCut, a graphic edited", "EditCut", [] { g_gfxSeams.nEditMode = 1; }, 1},
        {"WatermarkShadingDlg, main text", "WatermarkShadingDlg", [] {}, 0},
        {"WatermarkShadingDlg, watermark", "WatermarkShadingDlg", [] { g_eng.doc.wContextKind = 8; }, 1},
        {"PrinterSelectDlg, comment", "PrinterSelectDlg", [] { g_eng.doc.wContextKind = 13; }, 0},
        {"PrintDlg, comment", "PrintDlg", [] { g_eng.doc.wContextKind = 13; }, 1},
        {"PrintDlg, kind 11", "PrintDlg", [] { g_eng.doc.wContextKind = 11; }, 0},
        {"TableMoveCopyDlg, no cell selection", "TableMoveCopyDlg", [] {}, 1},
        {"TableMoveCopyDlg, whole table", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             g_tblSeams.fHasCellRange = TRUE;
             g_tblSeams.range = {0, 3, 0, 5, 4, 6};
         },
         1},
        {"TableMoveCopyDlg, one column short", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             g_tblSeams.fHasCellRange = TRUE;
             g_tblSeams.range = {0, 2, 0, 5, 4, 6};
         },
         0},
        {"TableMoveCopyDlg, first row missing", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             g_tblSeams.fHasCellRange = TRUE;
             g_tblSeams.range = {0, 3, 1, 5, 4, 6};
         },
         0},
        {"MacroEditDlg", "MacroEditDlg", [] {}, 1},
        {"MacroEditDlg, nine windows", "MacroEditDlg", [] { g_appSeams.cDocWindows = 9; }, 0},
        {"MacroEditDlg, codes session", "MacroEditDlg", [] { g_stySeams.fCodesSession = TRUE; }, 0},
        {"MacroEditDlg, header", "MacroEditDlg", [] { g_eng.doc.wContextKind = 3; }, 0},
        {"MacroEditDlg, macro bit 0x10", "MacroEditDlg", [] { g_objSeams.wMacState = 0x10; }, 0},
        {"HideBars", "HideBars", [] { g_objSeams.wMacState = 0xFF; }, 1},
        {"ViewPage follows DisplayMode", "ViewPage", [] {}, 1},
        {"ViewDraft while composing other text", "ViewDraft", [] { g_eng.bComposing = 1; }, 1},
        {"FileSaveAsDlg, text box", "FileSaveAsDlg", [] { g_eng.pEditedBox = &s_textBox; }, 1},
        {"FileSaveAsDlg, table box", "FileSaveAsDlg", [] { g_eng.pEditedBox = &s_tableBox; }, 0},
        {"FileSaveAsDlg, window in use", "FileSaveAsDlg",
         [] {
             g_frmSeams.hCurDocWnd = reinterpret_cast<HWND>(0x10);
             g_objSeams.hWndInUse = reinterpret_cast<HWND>(0x10);
         },
         0},
        {"BoxBorderDlg, table box", "BoxBorderDlg", [] { g_eng.pEditedBox = &s_tableBox; }, 0},
        {"MacroRecordStartDlg while recording a document macro", "MacroRecordStartDlg",
         [] {
             g_objSeams.wMacState = kMacRecording;
             g_objSeams.fRecorderExists = TRUE;
             g_objSeams.recorder.wKind = 1;
         },
         1},
        {"TemplateMacroRecordStartDlg while recording a document macro", "TemplateMacroRecordStartDlg",
         [] {
             g_objSeams.wMacState = kMacRecording;
             g_objSeams.fRecorderExists = TRUE;
             g_objSeams.recorder.wKind = 1;
         },
         0},
        {"MacroRecordStartDlg during a merge", "MacroRecordStartDlg", [] { g_mrgSeams.wState = 1; }, 0},
        {"SearchNext with nothing to find", "SearchNext", [] {}, 0},
        {"SearchNext, blank main text", "SearchNext",
         [] {
             g_prfSeams.fFindText = TRUE;
             g_eng.doc.bBlank = 1;
         },
         0},
        {"SearchNext, blank flag stale while playing", "SearchNext",
         [] {
             g_prfSeams.fFindCode = TRUE;
             g_eng.doc.bBlank = 1;
             g_objSeams.wMacState = kMacPlaying;
         },
         1},
        {"SearchNextCurrentWord in a footnote", "SearchNextCurrentWord", [] { g_eng.doc.bBlank = 1; g_eng.doc.wContextKind = 1; }, 1},
        {"PosCellUp outside a table", "PosCellUp", [] {}, 0},
        {"PosCellUp with table keys", "PosCellUp", [] { g_edtSeams.dwTableKeys = 1; }, 1},
        {"TableJoinCells, one cell", "TableJoinCells",
         [] {
             g_tblSeams.fHasCellRange = TRUE;
             g_tblSeams.range = {1, 1, 2, 2, 4, 4};
         },
         0},
        {"TableColumnWidthEqualize, rows only", "TableColumnWidthEqualize",
         [] {
             g_tblSeams.fHasCellRange = TRUE;
             g_tblSeams.range = {1, 1, 2, 3, 4, 4};
         },
         0},
        {"BoxToFront, character box", "BoxToFront", [] { static ENGEDITEDBOX b{0, 0x02}; g_eng.pEditedBox = &b; }, 0},
        {"BoxToFront, page box", "BoxToFront", [] { static ENGEDITEDBOX b{0, 0x00}; g_eng.pEditedBox = &b; }, 1},
        {"CommentCreate, watermark", "CommentCreate", [] { g_eng.doc.wContextKind = 7; }, 0},
        {"CommentEdit, main text with nothing near", "CommentEdit", [] {}, 0},
        {"CommentEdit, comment near", "CommentEdit", [] { g_eng.doc.bCommentNear = 0x02; }, 1},
        {"CommentEdit, footnote", "CommentEdit", [] { g_eng.doc.wContextKind = 1; }, 1},
        {"QMSpeller absent", "QMSpeller", [] {}, 0},
        {"QMSpeller present", "QMSpeller", [] { g_frmSeams.awTools[0] = 0x8165; }, 1},
        {"ProofReadNextError", "ProofReadNextError", [] { g_prfSeams.dwToolStates = 0x80000000; }, 1},
        {"ExpandDlg without a master document", "ExpandDlg", [] {}, 0},
        {"ExpandDlg with subdocuments", "ExpandDlg", [] { g_engSeams.dwPacketTypes[0] = 1u << 12; }, 1},
        {"ZoomDlg is not listed", "ZoomDlg", [] { g_eng.doc.wContextKind = 13; }, 1},
        {"OLEVerb without an object", "OLEVerb", [] {}, 0},
        {"HeaderFooterPlacement, header", "HeaderFooterPlacement", [] { g_eng.doc.wContextKind = 4; }, 1},
        {"DrawingToolEllipse while recording", "DrawingToolEllipse", [] { g_objSeams.wMacState = kMacRecording; }, 0},
        {"PowerMacroPlay asks the macro layer", "PowerMacroPlay", [] { g_objSeams.fMacCommandEnabled = TRUE; }, 1},
    };
    for (const STATEROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAvailState();
        g_eng.hDocCurrent = &m_home;
        g_appSeams.cDocWindows = 1;
        row.state();
        EXPECT_EQ(State(row.cmd), row.nExpected);
    }
}

TEST_F(CmdState, VerbsAskTheObjectLayerAndOtherTypesAreRefused)
{
    CQMToken verb(0x8245);
    EXPECT_EQ(TokCommandState(&verb), 0);
    g_objSeams.fVerbAvailable = TRUE;
    EXPECT_EQ(TokCommandState(&verb), 1);
    CQMToken range(0x8400);   // one handler for the range: no state tests
    EXPECT_EQ(TokCommandState(&range), 0);
    CQMToken product(0x0010);
    EXPECT_EQ(TokCommandState(&product), 0);
}

// The commands with state tests carry flags A bit 0x80000000, so the availability test asks.
TEST_F(CmdState, DataMarksTheCommandsAndAvailabilityAsksThem)
{
    for (const char* pszName : {"AppRestore", "EditCopy", "Append", "WatermarkShadingDlg", "TableMoveCopyDlg",
                                "MacroEditDlg", "HelpWhatIs", "HideBars", "OLEVerb", "DrawingToolEllipse"}) {
        SCOPED_TRACE(pszName);
        CQMToken tok(CmdNumber(pszName));
        EXPECT_NE(tok.m_dwFlagsA & kXCmdAStateTest, 0u);
    }
    CQMToken zoom(CmdNumber("ZoomDlg"));
    EXPECT_EQ(zoom.m_dwFlagsA & kXCmdAStateTest, 0u);
    CQMToken copy(CmdNumber("EditCopy"));
    EXPECT_EQ(TokCheckAvailable(&copy), 0);
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(TokCheckAvailable(&copy), 1);
}

TEST_F(CmdState, WindowListItemsFollowTheWindowListCommand)
{
    HMENU hMenu = CreateMenu();
    ASSERT_NE(hMenu, nullptr);
    for (UINT i = 0; i < 4; ++i)
        ASSERT_TRUE(AppendMenuA(hMenu, MF_STRING, kAppWindowListFirst + i, "doc"));
    g_appSeams.cDocWindows = 3;
    AppEnableWindowListItems(hMenu);
    EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);

    g_frmSeams.hCurDocWnd = reinterpret_cast<HWND>(0x10);
    g_frmSeams.dwDesignMode = 1;   // the window list does not run in design mode
    AppEnableWindowListItems(hMenu);
    for (UINT i = 0; i < 3; ++i)
        EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst + i, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED),
                  static_cast<UINT>(MF_GRAYED | MF_DISABLED))
            << i;
    EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst + 3, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    DestroyMenu(hMenu);
}

}  // namespace
