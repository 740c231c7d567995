// cmdstate_test.cpp: the per-command state tests: the window commands on real windows, the
// document frame under the pointer, clipboard and registry conditions, state rows by command,
// the data that marks the commands, and the window-list items of a menu.
#include "availtest.h"
#include "support/gfxeditmode.h"

#include "core/cmdspace.h"
#include "core/regkey.h"
#include "frame/attachedframe.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wclp/wclp.h"
#include "platform/maker/wds/wds.h"
#include "platform/path.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/globalmem.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/tblrange.h"
#include "support/testhome.h"
#include "platform/win/registry.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

namespace {

// Turns the command name into its number, wraps the number in a token and returns the state test's
// answer, which the tests below compare with 0 or 1. The lookup is made on each call, so table
// rows can hold plain command names.
int State(const char* pszName)
{
    CQMToken tok(CmdNumber(pszName));
    return TokCommandState(&tok);
}

// Creates a visible window whose messages all go to DefWindowProcA. A null parent gives an
// overlapped top-level window placed in screen coordinates; any other parent gives a child placed
// in the parent's client area. The caller owns the handle and must destroy it, and a failed
// creation returns null.
HWND MakeWindow(HWND hParent, int x, int y, int cx, int cy)
{
    // The class is registered on the first call only, because registering the same name a second
    // time in one process fails and returns 0. The static keeps the first atom for the later
    // calls.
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
    CWinApp app;   // the application's thread object answers AfxGetMainWnd
    CWnd wnd;
    const HWND hMain = MakeWindow(nullptr, 10, 10, 300, 200);
    ASSERT_NE(hMain, nullptr);
    // Attach ties an existing handle to wnd without creating a window. As in MFC, a CWnd that
    // still holds a handle when it is destroyed also destroys the window, so the handle is
    // detached again below.
    ASSERT_TRUE(wnd.Attach(hMain));
    app.m_pMainWnd = &wnd;

    // Each row holds the answers expected for one show state. AppSize has no column of its own
    // because it must always equal AppMove: 1 for the normal window, 0 for the maximised and the
    // minimised one.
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
        // The rows share one window and run in order, so the window is minimised from the
        // maximised state, not from the normal one.
        ShowWindow(hMain, row.nShow);
        EXPECT_EQ(State("AppMaximize"), row.nMaximize);
        EXPECT_EQ(State("AppMinimize"), row.nMinimize);
        EXPECT_EQ(State("AppMove"), row.nMove);
        EXPECT_EQ(State("AppSize"), row.nMove);
        EXPECT_EQ(State("AppRestore"), row.nRestore);
        // With a macro playing, both commands answer 1 even in the rows that expect 0: restore on
        // the normal window, move on the maximised and minimised ones. The state goes back to 0 so
        // that the next row is measured without it.
        g_objSeams.wMacState = kMacPlaying;
        EXPECT_EQ(State("AppRestore"), 1);
        EXPECT_EQ(State("AppMove"), 1);
        g_objSeams.wMacState = 0;
    }
    // The links are undone from the outside in: app lets go of wnd, wnd lets go of the handle, and
    // only then is the window destroyed, so neither object is left pointing at something already
    // gone.
    app.m_pMainWnd = nullptr;
    wnd.Detach();
    DestroyWindow(hMain);
}

// The document frame under the pointer is found from the position of the last message taken,
// through the window there and its parents; elsewhere the current document window answers.
TEST_F(CmdState, DocumentFrameUnderThePointer)
{
    // The child lies inside the frame, so the window at the tested point is not the frame itself
    // and the search has to climb to its parent. hCurrent covers only 0 to 100 by 0 to 80, clear
    // of the frame that starts at 400, 300.
    const HWND hFrame = MakeWindow(nullptr, 400, 300, 200, 150);
    const HWND hChild = MakeWindow(hFrame, 10, 10, 80, 60);
    const HWND hCurrent = MakeWindow(nullptr, 0, 0, 100, 80);
    ASSERT_NE(hChild, nullptr);
    // The frame object is laid over a window that already exists. It is held by pointer so that it
    // can be released before that window is destroyed at the end of the test.
    auto pFrameObject = std::make_unique<CAttachedDocFrame>(hFrame, nullptr);
    UseDocWnd(hCurrent);

    // Moving the pointer is not enough, since the position is read from the last message taken.
    // The helper therefore posts a message to its own thread and takes it after the move. The loop
    // also drains older messages, stopping when the queue is empty or after 50.
    auto takeMessageAt = [](int x, int y) {
        SetCursorPos(x, y);
        MSG msg{};
        PostMessageA(nullptr, WM_USER, 0, 0);
        for (int i = 0; i < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
    };
    RECT rcChild{};
    GetWindowRect(hChild, &rcChild);
    // Five pixels inside the child's screen rectangle, so the point falls on hChild and hFrame can
    // only be found through the parent link.
    takeMessageAt(rcChild.left + 5, rcChild.top + 5);
    EXPECT_EQ(AppDocFrameAtCursor(), hFrame);
    EXPECT_EQ(State("DocRestore"), 0);   // the frame under the pointer is neither
    EXPECT_EQ(State("DocMove"), 1);
    // Only the frame changes here, not the current document window, so the swing of restore from 0
    // to 1 and of maximise to 0 shows which of the two windows is being asked.
    ShowWindow(hFrame, SW_MAXIMIZE);
    EXPECT_EQ(State("DocRestore"), 1);
    EXPECT_EQ(State("DocMaximize"), 0);
    EXPECT_EQ(State("DocMinimize"), 1);
    ShowWindow(hFrame, SW_RESTORE);

    // Over a window that is no document frame, the current document window answers.
    ShowWindow(hCurrent, SW_MAXIMIZE);
    // Raises hCurrent without moving or resizing it, so that the point 2, 2 is not covered by
    // another window.
    SetWindowPos(hCurrent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    takeMessageAt(2, 2);
    // hCurrent was given no frame object, so the search from the point finds no document frame and
    // the fallback answers. Its maximised state then gives 0 for maximise and 1 for restore.
    EXPECT_EQ(AppDocFrameAtCursor(), hCurrent);
    EXPECT_EQ(State("DocMaximize"), 0);
    EXPECT_EQ(State("DocRestore"), 1);

    // The frame object goes while its window still exists, and the child goes before its parent,
    // because destroying the parent would destroy the child as well and leave hChild stale.
    pFrameObject.reset();
    DestroyWindow(hChild);
    DestroyWindow(hFrame);
    DestroyWindow(hCurrent);
}

// Starts from no format, builds up the one setting that answers 1, then spoils it one condition at
// a time: the transfer flag, a selection of 0x100, and no selection. Each of these alone brings
// the answer back to 0 while the format stays on the clipboard.
TEST_F(CmdState, AppendNeedsTheDocumentFormatOnTheClipboard)
{
    g_eng.doc.wSelection = 1;
    // Empties the system clipboard first, so that data left there by another program or an earlier
    // test cannot decide the answer. The same steps at the end leave nothing behind for later
    // tests.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(State("Append"), 0);

    ASSERT_NE(WclpCf_qm10doc(), 0u);
    // Windows returns the same number whenever the same format name is registered, so equality
    // shows that WclpCf_qm10doc stands for exactly this name.
    EXPECT_EQ(WclpCf_qm10doc(), RegisterClipboardFormatA("quillmark 10 document"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // The clipboard takes movable memory, and after a successful SetClipboardData the system owns
    // the block, so the test must not free it. The 8 bytes stay unwritten because only the
    // presence of the format matters here.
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

// Drops the registry store on both sides of a test: the test below expects the help key to be
// absent at first and then writes it. The base fixture is set up first and torn down last, so each
// drop happens while the rest of the fixture stands.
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
    // This has to come after the question above, because a key created by asking would only show
    // up now.
    EXPECT_NE(CSysRegKey::KeyExists(kAppHelpFileKey, KEY_READ), ERROR_SUCCESS);

    const std::string strPath = PathJoin(TestHome(), "help.qhl");
    {
        // KeyExists has just found no key, yet this object must be open, so constructing it
        // creates the key. The inner block closes it again before the command is asked.
        CSysRegKey key(kAppHelpFileKey);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_TRUE(SysRegWriteString(key, kAppHelpFileValue, strPath.c_str(), static_cast<DWORD>(strPath.size())));
    }
    EXPECT_EQ(TokCommandState(&help), 0);   // named but missing
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the next question.
    std::ofstream(strPath) << "help";
    EXPECT_EQ(TokCommandState(&help), 1);
    std::remove(strPath.c_str());
}

// One case of the table test. The state function sets only what differs from the reset state, cmd
// is then asked, and name appears only in the trace of a failure.
struct STATEROW {
    const char* name;
    const char* cmd;
    std::function<void()> state;
    int nExpected;
};

TEST_F(CmdState, RowsByCommand)
{
    // Static for two reasons: lambdas without captures can still name these boxes, and g_eng keeps
    // a pointer to them after the row's state function has returned.
    static ENGEDITEDBOX s_tableBox{0, 0x04};
    static ENGEDITEDBOX s_textBox{3, 0};
    const STATEROW rows[] = {
        {"EditCopy, nothing selected", "EditCopy", [] {}, 0},
        {"EditCopy, a selection", "EditCopy", [] { g_eng.doc.wSelection = 1; }, 1},
        {"EditCut, a graphic edited", "EditCut", [] { TestSetGraphicEditMode(1); }, 1},
        {"WatermarkShadingDlg, main text", "WatermarkShadingDlg", [] {}, 0},
        {"WatermarkShadingDlg, watermark", "WatermarkShadingDlg", [] { g_eng.doc.wContextKind = 8; }, 1},
        {"PrinterSelectDlg, comment", "PrinterSelectDlg", [] { g_eng.doc.wContextKind = 13; }, 0},
        {"PrintDlg, comment", "PrintDlg", [] { g_eng.doc.wContextKind = 13; }, 1},
        {"PrintDlg, kind 11", "PrintDlg", [] { g_eng.doc.wContextKind = 11; }, 0},
        {"TableMoveCopyDlg, no cell selection", "TableMoveCopyDlg", [] {}, 1},
        {"TableMoveCopyDlg, whole table", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             // The range reads first and last column, first and last row, then the column and row
             // counts. Both ends are inclusive, so columns 0 to 3 of 4 and rows 0 to 5 of 6 cover
             // the whole table.
             SetTableCellRange(TRUE, {0, 3, 0, 5, 4, 6});
         },
         1},
        {"TableMoveCopyDlg, one column short", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             // The last column is 2 where a table of 4 columns ends at 3, so the range is not the
             // whole table and the answer drops to 0.
             SetTableCellRange(TRUE, {0, 2, 0, 5, 4, 6});
         },
         0},
        {"TableMoveCopyDlg, first row missing", "TableMoveCopyDlg",
         [] {
             g_eng.doc.wSelection = 0x200;
             // All 4 columns are covered, but the rows start at 1, which leaves row 0 out.
             SetTableCellRange(TRUE, {0, 3, 1, 5, 4, 6});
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
             // The info must outlive this lambda because the command is asked after it returns.
             // The value 0x10 is no real window; it only has to be equal in frameWnd and
             // hWndInUse.
             static DOCWNDINFO s_info{};
             s_info.frameWnd = reinterpret_cast<HWND>(0x10);
             FrmSetCurDocWndInfo(&s_info);
             g_objSeams.hWndInUse = reinterpret_cast<HWND>(0x10);
         },
         0},
        {"BoxBorderDlg, table box", "BoxBorderDlg", [] { g_eng.pEditedBox = &s_tableBox; }, 0},
        {"MacroRecordStartDlg while recording a document macro", "MacroRecordStartDlg",
         [] {
             // The next row sets exactly the same state and expects the opposite answer, so the
             // recorder's kind is weighed against the command that is asked.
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
             g_eng.bBlankDoc = 1;
         },
         0},
        {"SearchNext, kept flag not blank", "SearchNext", [] { g_prfSeams.fFindCode = TRUE; }, 1},
        {"SearchNext, blank found again while playing", "SearchNext",
         [] {
             g_prfSeams.fFindCode = TRUE;   // no text is loaded: the document is blank
             // Playing is the only difference from the row before, which answers 1 by the kept
             // flag. Here blankness is worked out afresh and the answer becomes 0.
             g_objSeams.wMacState = kMacPlaying;
         },
         0},
        {"SearchNextCurrentWord in a footnote", "SearchNextCurrentWord", [] { g_eng.bBlankDoc = 1; g_eng.doc.wContextKind = 1; }, 1},
        {"PosCellUp outside a table", "PosCellUp", [] {}, 0},
        {"PosCellUp with table keys", "PosCellUp", [] { g_edtSeams.dwTableKeys = 1; }, 1},
        {"TableJoinCells, one cell", "TableJoinCells",
         [] {
             // Column 1 to 1 and row 2 to 2 is a single cell, so there is nothing to join.
             SetTableCellRange(TRUE, {1, 1, 2, 2, 4, 4});
         },
         0},
        {"TableColumnWidthEqualize, rows only", "TableColumnWidthEqualize",
         [] {
             // Rows 2 to 3 make two cells, but both lie in column 1, so there is only one column
             // width and nothing to equalize it with.
             SetTableCellRange(TRUE, {1, 1, 2, 3, 4, 4});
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
        {"ExpandDlg with subdocuments", "ExpandDlg",
         [] {
             // The area is made once and must outlive the row, because g_eng points to it when the
             // command is asked. The packet is added only when getPrefix finds none, so repeating
             // the test in one process does not add a second one.
             static PFXAREA* s_pMasterArea = newPrefixArea();
             if (getPrefix(s_pMasterArea, 12, 1) == 0)
                 (void)newPrefix(s_pMasterArea, 12, 0, 4);   // a master document packet
             g_eng.pfx.pArea = s_pMasterArea;
         },
         1},
        {"ZoomDlg is not listed", "ZoomDlg", [] { g_eng.doc.wContextKind = 13; }, 1},
        {"OLEVerb without an object", "OLEVerb", [] {}, 0},
        {"HeaderFooterPlacement, header", "HeaderFooterPlacement", [] { g_eng.doc.wContextKind = 4; }, 1},
        {"DrawingToolEllipse while recording", "DrawingToolEllipse", [] { g_objSeams.wMacState = kMacRecording; }, 0},
        {"PowerMacroPlay asks the macro layer", "PowerMacroPlay", [] { g_objSeams.fMacCommandEnabled = TRUE; }, 1},
    };
    for (const STATEROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The order matters: the reset comes first, then the base every row shares, one current
        // document and one window, and the row's own change last, so that a row can override the
        // base as the one with nine windows does.
        ResetAvailState();
        g_eng.hDocCurrent = &m_home;
        g_appSeams.cDocWindows = 1;
        // Saved before the row's change and put back after the question, so the area with the
        // master document packet does not stay in place for the rows after ExpandDlg.
        PFXAREA* pSavedArea = g_eng.pfx.pArea;
        row.state();
        EXPECT_EQ(State(row.cmd), row.nExpected);
        g_eng.pfx.pArea = pSavedArea;
    }
}

// The verb token's answer follows the object layer's flag from 0 to 1. The flag is still set when
// the other two tokens are asked, so their 0 does not depend on it.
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

// A command with a state test is asked it by the availability test; one without is not.
TEST_F(CmdState, AvailabilityAsksTheStateTest)
{
    // ZoomDlg serves as the command without a state test: its record lacks the bit, and the table
    // above expects 1 for it even in context kind 13, where PrinterSelectDlg gets 0.
    CQMToken zoom(CmdNumber("ZoomDlg"));
    EXPECT_EQ(zoom.m_dwFlagsA & kXCmdAStateTest, 0u);
    CQMToken copy(CmdNumber("EditCopy"));
    EXPECT_EQ(TokCheckAvailable(&copy), 0);
    // Nothing but the selection changes between the two checks, so the swing from 0 to 1 can only
    // come through the state test.
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(TokCheckAvailable(&copy), 1);
}

// The menu holds four items but only three windows are counted, so the fourth shows whether the
// function stays within the count.
TEST_F(CmdState, WindowListItemsFollowTheWindowListCommand)
{
    HMENU hMenu = CreateMenu();
    ASSERT_NE(hMenu, nullptr);
    for (UINT i = 0; i < 4; ++i)
        ASSERT_TRUE(AppendMenuA(hMenu, MF_STRING, kAppWindowListFirst + i, "doc"));
    g_appSeams.cDocWindows = 3;
    AppEnableWindowListItems(hMenu);
    // GetMenuState returns all ones for an item it cannot find, so a result of 0 under the mask
    // also proves that the item is there.
    EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);

    UseDocWnd(reinterpret_cast<HWND>(0x10), 1);   // the window list does not run in design mode
    AppEnableWindowListItems(hMenu);
    // Items 0 to 2 stand for the three windows and must be both grayed and disabled. Item 3 lies
    // past the count and keeps the enabled state it was appended with.
    for (UINT i = 0; i < 3; ++i)
        EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst + i, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED),
                  static_cast<UINT>(MF_GRAYED | MF_DISABLED))
            << i;
    EXPECT_EQ(GetMenuState(hMenu, kAppWindowListFirst + 3, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    DestroyMenu(hMenu);
}

// Every command with a state test, and no other record, carries flags A bit 0x80000000.
TEST(CmdStateData, EveryListedCommandCarriesTheStateTestBit)
{
    // Written out by hand instead of being read from the tables, so that a bit gained or lost in a
    // record shows as a mismatch. Giving a command a state test means changing both its record and
    // this list.
    const WORD listed[] = {
        0x8004, 0x8006, 0x8008, 0x800B, 0x800C, 0x800D, 0x8010, 0x8011, 0x8013, 0x8016, 0x8019, 0x801A,
        0x801B, 0x801D, 0x801E, 0x8020, 0x8022, 0x8023, 0x8027, 0x802C, 0x802D, 0x8030, 0x8032, 0x8033,
        0x8034, 0x8035, 0x8036, 0x8038, 0x803A, 0x803B, 0x803C, 0x8040, 0x8041, 0x8044, 0x8045, 0x8049,
        0x804D, 0x804F, 0x8052, 0x8055, 0x805A, 0x805B, 0x8064, 0x8067, 0x806D, 0x8073, 0x8075, 0x807B,
        0x807C, 0x8082, 0x8092, 0x8096, 0x8097, 0x80A4, 0x80A8, 0x80AB, 0x80AD, 0x80B0, 0x80B7, 0x80C2,
        0x80C4, 0x80C5, 0x80C7, 0x80C8, 0x80CB, 0x80CC, 0x80D1, 0x80D2, 0x80D3, 0x80D5, 0x80DF, 0x80E1,
        0x80E3, 0x80E4, 0x80E5, 0x80E7, 0x80EF, 0x80FA, 0x8100, 0x8101, 0x8102, 0x8103, 0x8105, 0x8106,
        0x8107, 0x8108, 0x8109, 0x810D, 0x810E, 0x8110, 0x811D, 0x811E, 0x811F, 0x8120, 0x8123, 0x8124,
        0x8127, 0x8128, 0x8129, 0x812B, 0x812C, 0x812D, 0x812F, 0x8131, 0x813B, 0x813D, 0x813E, 0x8141,
        0x8144, 0x814D, 0x814E, 0x814F, 0x8150, 0x8151, 0x8157, 0x8159, 0x8165, 0x8166, 0x8167, 0x816B,
        0x816C, 0x816D, 0x816E, 0x8171, 0x8173, 0x817B, 0x8185, 0x81A1, 0x81A2, 0x81B4, 0x81BF, 0x81CF,
        0x81D5, 0x81E3, 0x81E4, 0x81EA, 0x81F5, 0x81F6, 0x81F7, 0x81F8, 0x81F9, 0x81FF, 0x8204, 0x8206,
        0x8211, 0x821D, 0x8284, 0x8287, 0x82BD, 0x82BE, 0x82C0, 0x82C1, 0x82D1, 0x82D2, 0x82E8, 0x8308,
        0x84D1, 0x84D2, 0x84D6, 0x84D7, 0x84D8, 0x84DE, 0x84E0, 0x84E1, 0x84E2, 0x84E3, 0x8518, 0x8519,
        0x8524, 0x852C, 0x8537, 0x8549, 0x854A, 0x854D, 0x854E, 0x854F, 0x8550, 0x8553, 0x8555, 0x8556,
        0x8578, 0x8579, 0x857A, 0x857B, 0x857C, 0x857D, 0x857F, 0x8580, 0x8581, 0x8582, 0x8583, 0x8584,
        0x8585, 0x8586, 0x8589, 0x858A, 0x858D, 0x8596, 0x8597, 0x8598, 0x859E, 0x859F, 0x85A0, 0x85A8,
        0x85AB, 0x85AC, 0x85BC, 0x85C0, 0x85C7, 0x85D3, 0x85D5, 0x85D7, 0x85E3, 0x85E9, 0x85EA, 0x85EE,
        0x85FE, 0x8606, 0x860B, 0x860C, 0x8610, 0x8627, 0x8628, 0x862D, 0x8632, 0x8633, 0x8634, 0x8636,
        0x863C, 0x863D, 0x863E, 0x8657, 0x8658, 0x8659, 0x865A, 0x865B, 0x865C, 0x865D, 0x865E, 0x865F,
        0x8660, 0x8661, 0x8680, 0x8681, 0x8682, 0x8683, 0x8684, 0x8685, 0x8686, 0x868A, 0x868F, 0x86B7,
        0x86BA, 0x86BB,
    };
    // The set makes the lookup for each record cheap and drops repeated numbers, so its size
    // counts distinct commands.
    std::set<WORD> expected(std::begin(listed), std::end(listed));
    int cMarked = 0;
    for (int iTable = 0; iTable < kXCmdTableCount; ++iTable) {
        const XCMDTABLE& t = g_xcmdTables[iTable];
        for (WORD i = 0; i < t.cRecords; ++i) {
            // A command's number is its table's first number plus the record's index; in a table
            // starting at 0x8000, index 6 would be command 0x8006.
            const WORD w = static_cast<WORD>(t.wFirst + i);
            const bool bMarked = (t.pRecords[i].dwFlagsA & kXCmdAStateTest) != 0;
            // Fails in both directions, for a listed command without the bit and for a marked
            // record missing from the list, and prints the number in hex to match the list.
            EXPECT_EQ(bMarked, expected.count(w) != 0) << std::hex << w;
            cMarked += bMarked ? 1 : 0;
        }
    }
    // Catches what the loop cannot see: a listed number that lies in no table is never visited,
    // and it would leave the count below the size of the set.
    EXPECT_EQ(cMarked, static_cast<int>(expected.size()));
}

}  // namespace
