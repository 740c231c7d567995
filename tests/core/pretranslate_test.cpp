// pretranslate_test.cpp: the message filter: the order of the filters, what passes straight
// through, what the filter leaves to the window (start-up, busy dialogs, drags, modal dialogs,
// the minus key on other layouts), the input kind, and the accelerators last.
#include "looptest.h"

#include "bars/controls/popoutwnd.h"
#include "bars/docbuttons.h"
#include "bars/keyboards.h"
#include "core/pretranslate.h"
#include "platform/afx/wnd.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "support/dlgsupport.h"
#include "support/curdocwnd.h"

#include <algorithm>
#include <functional>

namespace {

// A drop target that takes nothing; it lives as long as the test program.
class FilterDropTarget final : public IDropTarget {
public:
    // Clears the caller's pointer before failing, as COM requires, so a caller that skips the
    // result check finds null and not a stale address.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constants, since the one instance is a static object in the key test. Release
    // never reaches zero and never deletes anything.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdw) override { return DragOver(0, {}, pdw); }
    // DragEnter and Drop call this too, so an effect of 0, meaning that no drop is possible, is
    // reported from a single place. The pointer must not be null.
    HRESULT DragOver(DWORD, POINTL, DWORD* pdw) override
    {
        *pdw = 0;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* pdw) override { return DragOver(0, {}, pdw); }
};

// A layout whose minus key makes another character (as on several European layouts).
UINT OtherLayoutMap(UINT uCode, UINT uMapType)
{
    // Just this one key and this one mapping type are changed. Any other question gets the
    // system's answer, so a row using this layout differs from the others in the minus key alone.
    if (uCode == VK_OEM_MINUS && uMapType == MAPVK_VK_TO_CHAR)
        return 0xDF;
    return MapVirtualKeyA(uCode, uMapType);
}

// Takes the queued input, so that the key state follows it.
void TakeInput()
{
    MSG msg;
    // Messages are removed but not dispatched, because GetKeyState changes only as input messages
    // are taken from the queue. The limit of 100 ends the loop even if something keeps posting.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
}

// A document window that answers the docking-list question with g_pTestDockList (null: no list).
DftList* g_pTestDockList = nullptr;

// The list is read from the global at each question, so a test row can swap it for null without
// making a new window.
LRESULT CALLBACK DockDocProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kFrmMsgDockingList)
        return reinterpret_cast<LRESULT>(g_pTestDockList);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A hidden pop-up of a class of its own with that procedure.
HWND MakeTestWindow(WNDPROC pfnProc, LPCSTR pszClass)
{
    // Each procedure needs a class name of its own. If two shared a name, the second registration
    // would fail and the second window would quietly run the first procedure.
    WNDCLASSA wc{};
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);   // a second registration fails harmlessly
    return CreateWindowExA(0, pszClass, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeDockDocWindow()
{
    return MakeTestWindow(DockDocProc, "QmDockDocTest");
}

// The command an accelerator sent to the main window (0: none).
WORD s_wAccelCommand = 0;
constexpr WORD kTestAccelCommand = 0x8195;

LRESULT CALLBACK AccelMainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A high word of 1 is how Windows marks a WM_COMMAND that came from an accelerator; a menu
    // choice carries 0. A command sent any other way therefore leaves s_wAccelCommand at 0 and
    // fails the row that expects it.
    if (uMsg == WM_COMMAND && HIWORD(wParam) == 1)
        s_wAccelCommand = LOWORD(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND MakeAccelMainWindow()
{
    return MakeTestWindow(AccelMainProc, "QmAccelMainTest");
}

// The keyboard in force binds 'A' and the minus key, plain and with Shift, to the test command.
void BindTestKeys()
{
    // Tab is bound as well, for the dialog test, where it shows whether a dialog or the
    // accelerators got the key. The minus key needs two entries because a binding with Shift is
    // separate from the plain one.
    static constexpr QMIDKEY kKeys[] = {
        {'A', 0, kTestAccelCommand},
        {VK_TAB, 0, kTestAccelCommand},
        {VK_OEM_MINUS, 0, kTestAccelCommand},
        {VK_OEM_MINUS, kQmidKeyShift, kTestAccelCommand},
    };
    // The old keyboard is freed first, since the next line overwrites the only handle to it that
    // this code uses.
    BarFreeKeyboard();
    g_barKeyboard.hKeyboard = QmidKeyboardCreate(kKeys, UINT(std::size(kKeys)));
}

// The keyboard in force binds nothing.
void BindNoKeys()
{
    BarFreeKeyboard();
    g_barKeyboard.hKeyboard = QmidKeyboardCreate(nullptr, 0);
}

// Two windows take part: m_wnd has the focus and records what is dispatched to it, while m_hMain
// receives the accelerators' commands. A test can therefore tell a key passed to the window from a
// key turned into a command.
class Filter : public LoopTest {
protected:
    void SetUp() override
    {
        LoopTest::SetUp();
        m_hMain = MakeAccelMainWindow();
        InputResetKeyboard();
        ShowWindow(m_wnd.hWnd, SW_SHOW);
        SetFocus(m_wnd.hWnd);
        // Drops whatever the keyboard reset, the showing and the focus change left in the queue,
        // so a test starts with settled key state.
        TakeInput();
    }
    void TearDown() override
    {
        // The mapping function is a global that outlives the fixture. Without this, a row that
        // installed OtherLayoutMap would change the minus key for later tests.
        g_pfnAppMapVirtualKey = MapVirtualKeyA;
        InputResetKeyboard();
        BarFreeKeyboard();
        DestroyWindow(m_hMain);
        LoopTest::TearDown();
    }
    // Before each row (after the loop state was reset): the test's main window takes the
    // accelerators' commands, and the keyboard binds nothing until the row binds its keys.
    void PrepareAccelerators()
    {
        g_hWndMain = m_hMain;
        // Cleared for each row, because a command left from the row before would look like a match
        // in a row that expects none.
        s_wAccelCommand = 0;
        BindNoKeys();
    }
    HWND m_hMain = nullptr;
    // Builds a message that is never posted, only handed to the filter directly. A null window
    // stands for m_wnd, and lParam, time and position stay zero.
    MSG Message(UINT uMsg, WPARAM wParam = 0, HWND hWnd = nullptr) const
    {
        MSG msg{};
        msg.hwnd = hWnd != nullptr ? hWnd : m_wnd.hWnd;
        msg.message = uMsg;
        msg.wParam = wParam;
        return msg;
    }
    LoopWindow m_wnd;
};

TEST_F(Filter, KeysGoThroughTheFiltersInOrderAndTheAcceleratorsLast)
{
    // Both objects are static so that the row lambdas can use them without a capture, and so that
    // pointers stored in globals or in the drag list stay valid after the test returns.
    static CFeaturePreview s_preview;
    static FilterDropTarget s_dropTarget;
    // bResult TRUE means the message is used up and the caller must not dispatch it. The seams are
    // the expected calls in exact order, so an empty list demands that none was made. Rows that
    // leave out wCommand expect 0, that is, no accelerator command.
    struct ROW {
        const char* name;
        std::function<void(HWND)> fnSetUp;
        UINT message;
        WPARAM wParam;
        BOOL bResult;
        std::vector<std::string> seams;
        bool bDispatched;
        WORD wCommand = 0;   // the command the accelerators sent to the main window
    } rows[] = {
        {"nothing takes it: the accelerators answer", [](HWND) {}, WM_KEYDOWN, 'A', FALSE,
         {"DBMIsDialogMessage"}, false},
        {"an accelerator matches", [](HWND) { BindTestKeys(); }, WM_KEYDOWN, 'A', TRUE,
         {"DBMIsDialogMessage"}, false, kTestAccelCommand},
        {"during start-up the window gets it", [](HWND) { g_fAppStartupUnfinished = TRUE; }, WM_KEYDOWN, 'A', FALSE,
         {}, false},
        {"while the dialog manager is busy", [](HWND) { g_fDbmBusy = TRUE; }, WM_KEYDOWN, 'A', FALSE, {}, false},
        {"a showing preview looks first and lets the key go on",
         [](HWND) {
             // The preview is asked first but does not take the key: the row still expects the
             // dialog manager's call and a FALSE result.
             s_preview.m_dwState = CFeaturePreview::kStateShowing;
             g_pFeaturePreview = &s_preview;
         },
         WM_KEYDOWN, 'A', FALSE, {"DBMIsDialogMessage"}, false},
        {"the dialog manager takes it", [](HWND) { g_fDbmTakes = TRUE; }, WM_KEYDOWN, 'A', TRUE,
         {"DBMIsDialogMessage"}, false},
        {"a subclassed focus window keeps its keys",
         [](HWND hWnd) { SetPropA(hWnd, "OriginalWindowProc", reinterpret_cast<HANDLE>(1)); }, WM_KEYDOWN, 'A', TRUE,
         {"DBMIsDialogMessage"}, true},
        {"a window of the drag list gets it", [](HWND hWnd) { ASSERT_EQ(BarRegisterDropTarget(hWnd, &s_dropTarget), S_OK); }, WM_KEYDOWN,
         'A', FALSE, {"DBMIsDialogMessage"}, false},
        {"a modal dialog is open", [](HWND) { g_nDlgModalDepth = 1; }, WM_KEYDOWN, 'A', FALSE,
         {"DBMIsDialogMessage"}, false},
        {"the minus key making '-' is an accelerator", [](HWND) { BindTestKeys(); }, WM_KEYDOWN,
         VK_OEM_MINUS, TRUE, {"DBMIsDialogMessage"}, false, kTestAccelCommand},
        {"the minus key making another character types it",
         [](HWND) {
             BindTestKeys();
             g_pfnAppMapVirtualKey = OtherLayoutMap;
         },
         WM_KEYDOWN, VK_OEM_MINUS, FALSE, {"DBMIsDialogMessage"}, false},
        {"with Shift it is an accelerator again",
         [](HWND) {
             // Shift must be down in the key state before the filter runs, hence the simulated
             // press followed by TakeInput. The key then matches the entry with kQmidKeyShift
             // although the layout makes another character.
             BindTestKeys();
             g_pfnAppMapVirtualKey = OtherLayoutMap;
             InputKeyDown(VK_SHIFT);
             TakeInput();
         },
         WM_KEYDOWN, VK_OEM_MINUS, TRUE, {"DBMIsDialogMessage"}, false, kTestAccelCommand},
        {"with Caps Lock on as well",
         [](HWND) {
             // A press and release leaves Caps Lock switched on. Shift is not pressed in this row,
             // so the plain entry for the minus key is the one that has to match.
             BindTestKeys();
             g_pfnAppMapVirtualKey = OtherLayoutMap;
             InputKeyPress(VK_CAPITAL);
             TakeInput();
         },
         WM_KEYDOWN, VK_OEM_MINUS, TRUE, {"DBMIsDialogMessage"}, false, kTestAccelCommand},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The order matters: ResetAll comes first because PrepareAccelerators then puts this
        // test's window into g_hWndMain. The lines after it undo what an earlier row may have
        // left: held keys, the other layout, the window property, the focus and the drop target.
        ResetAll();
        PrepareAccelerators();
        InputResetKeyboard();
        g_pfnAppMapVirtualKey = MapVirtualKeyA;
        RemovePropA(m_wnd.hWnd, "OriginalWindowProc");
        SetFocus(m_wnd.hWnd);
        TakeInput();
        (void)BarRevokeDropTarget(m_wnd.hWnd);
        row.fnSetUp(m_wnd.hWnd);
        // Both records are emptied after the set-up, since focus changes and set-up steps can
        // leave entries of their own. What is compared below then comes from the filter call
        // alone.
        EngSeamCallsClear();
        LoopWindow::s_seen.clear();
        MSG msg = Message(row.message, row.wParam);
        EXPECT_EQ(AppPreTranslateKeys(&msg), row.bResult);
        EXPECT_EQ(SeamNames(), row.seams);
        // Any message seen by the loop window counts as a dispatch. The subclassed window row
        // shows why this is checked apart from the result: it expects TRUE and a dispatch, whereas
        // an accelerator gives TRUE without one.
        EXPECT_EQ(!LoopWindow::s_seen.empty(), row.bDispatched);
        // A translated key reached the main window as its bound command.
        EXPECT_EQ(s_wAccelCommand, row.wCommand);
    }
    // Repeats the clean-up after the last row, while the window still exists.
    RemovePropA(m_wnd.hWnd, "OriginalWindowProc");
    (void)BarRevokeDropTarget(m_wnd.hWnd);
}

// Rows that expect a change start from the opposite value, so a filter that did nothing would fail
// them. The key down row starts at TRUE and the wheel row at FALSE, and both must keep their
// value.
TEST_F(Filter, TheInputKindFollowsMouseAndKeyUpMessages)
{
    struct ROW {
        const char* name;
        BOOL bStartup;
        UINT message;
        BOOL bBefore;
        BOOL bAfter;
    } rows[] = {
        {"a click sets it", FALSE, WM_LBUTTONDOWN, FALSE, TRUE},
        {"a mouse move sets it", FALSE, WM_MOUSEMOVE, FALSE, TRUE},
        {"a key up clears it", FALSE, WM_KEYUP, TRUE, FALSE},
        {"a key down leaves it", FALSE, WM_KEYDOWN, TRUE, TRUE},
        {"a wheel turn is not counted", FALSE, 0x020A, FALSE, FALSE},
        {"not tracked during start-up", TRUE, WM_LBUTTONDOWN, FALSE, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fAppStartupUnfinished = row.bStartup;
        g_appLoop.fMouseInput = row.bBefore;
        MSG msg = Message(row.message);
        // The result is ignored here; only the flag matters. It is set by hand before each call
        // because this loop does not reset the other state.
        AppPreTranslateKeys(&msg);
        EXPECT_EQ(g_appLoop.fMouseInput, row.bAfter);
    }
}

// Follows a message through the application's whole filter. A plain 'A' is offered to the docked
// tool once, then to the dialog manager, and comes back FALSE. In list navigation the down arrow
// skips both, is dispatched and gives TRUE, while the left arrow is filtered as usual.
TEST_F(Filter, TheApplicationsFilterOffersThePanesThenTheKeysThenTheFramework)
{
    const HWND hDoc = MakeDockDocWindow();
    ASSERT_NE(hDoc, nullptr);
    DftList list(hDoc, nullptr, FALSE);
    // The raw pointer is kept to steer the tool and read its counter. The test never deletes it
    // after handing it to the list.
    auto* pTool = new DftTestTool(0, hDoc, kDftSideBottom, 20, 10);
    ASSERT_TRUE(list.AddTool(pTool, kDftSideBottom, nullptr));
    struct ROW {
        const char* name;
        std::function<void(CQMApp&, DftTestTool&)> fnSetUp;
        UINT message;
        WPARAM wParam;
        BOOL bResult;
        bool bOffered;             // the docked tool was offered the message
        std::vector<std::string> seams;
        bool bDispatched;
    } rows[] = {
        {"nobody takes it", [](CQMApp&, DftTestTool&) {}, WM_KEYDOWN, 'A', FALSE, true, {"DBMIsDialogMessage"}, false},
        {"the docking tools take it", [](CQMApp&, DftTestTool& t) { t.m_fTakes = TRUE; }, WM_KEYDOWN, 'A', TRUE,
         true, {}, false},
        {"a window without a docking list offers nothing to tools",
         [](CQMApp&, DftTestTool& t) { t.m_fTakes = TRUE; g_pTestDockList = nullptr; }, WM_KEYDOWN, 'A', FALSE,
         false, {"DBMIsDialogMessage"}, false},
        {"the macro dialog editor's filter replaces the keys'",
         [](CQMApp&, DftTestTool&) { g_objLoopSeams.fDlgEditorRuns = TRUE; }, WM_KEYDOWN, 'A', FALSE, true,
         {"MacDlgEditorFilter"}, false},
        {"arrows go straight through in list navigation",
         [](CQMApp& app, DftTestTool&) { app.m_vbaLoop.fListNavigation = TRUE; }, WM_KEYDOWN, VK_DOWN, TRUE, false,
         {}, true},
        {"other keys in list navigation are filtered",
         [](CQMApp& app, DftTestTool&) { app.m_vbaLoop.fListNavigation = TRUE; }, WM_KEYDOWN, VK_LEFT, FALSE, true,
         {"DBMIsDialogMessage"}, false},
        {"with the kit's switch off everything goes through",
         [](CQMApp& app, DftTestTool&) { app.m_vbaLoop.fPreTranslate = FALSE; }, WM_USER + 9, 0, TRUE, false, {},
         true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAll();
        TestCurrentDocWnd current(hDoc);
        // Set again for each row because one row replaces it with null. The tool is shared by all
        // rows too, so its answer and its counter are put back as well.
        g_pTestDockList = &list;
        pTool->m_fTakes = FALSE;
        pTool->m_cOffered = 0;
        // A new application object for each row, so a changed m_vbaLoop flag cannot carry over to
        // the next one.
        CLoopApp app;
        row.fnSetUp(app, *pTool);
        EngSeamCallsClear();
        LoopWindow::s_seen.clear();
        // The message names the loop window and not hDoc. The tool can be offered it only if the
        // filter finds the docking list through the current document window.
        MSG msg = Message(row.message, row.wParam);
        EXPECT_EQ(app.PreTranslateMessage(&msg), row.bResult);
        // The count must be exactly 1, so offering the same message twice fails as well.
        EXPECT_EQ(pTool->m_cOffered, row.bOffered ? 1 : 0);
        EXPECT_EQ(SeamNames(), row.seams);
        EXPECT_EQ(!LoopWindow::s_seen.empty(), row.bDispatched);
    }
    // The list is a local object, so the global must not keep its address after this function
    // ends.
    g_pTestDockList = nullptr;
    DestroyWindow(hDoc);
}

// TRUE for WM_INITDIALOG lets the system choose the first focus; FALSE for the rest leaves each
// message to the default dialog handling.
INT_PTR CALLBACK QuietDlgProc(HWND, UINT uMsg, WPARAM, LPARAM)
{
    return uMsg == WM_INITDIALOG ? TRUE : FALSE;
}

// Tab gives TRUE in each row, whether a dialog or an accelerator takes it. Only s_wAccelCommand
// tells the two apart: 0 for a dialog, the test command otherwise.
TEST_F(Filter, TheFindDialogAndTheRegisteredModelessDialogsGetTheirKeys)
{
    const std::vector<uint8_t> bytes = DlgTestCompile(R"(
DIALOG 1 0 0 120 40
STYLE WS_POPUP | WS_VISIBLE
FONT 8 "Liberation Sans"
EDITTEXT 101 5 5 100 12
END
)");
    ASSERT_FALSE(bytes.empty());
    const HWND hDlg = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                                 QuietDlgProc, 0);
    ASSERT_NE(hDlg, nullptr);
    const HWND hEdit = GetDlgItem(hDlg, 101);
    CWnd modeless;
    ASSERT_TRUE(modeless.Attach(hDlg));
    struct ROW {
        const char* name;
        bool bFindDialog;
        bool bRegistered;
        BOOL bResult;
        bool bAccelerators;
    } rows[] = {
        {"the find dialog", true, false, TRUE, false},
        {"a registered modeless dialog", false, true, TRUE, false},
        {"an unregistered one: the accelerators", false, false, TRUE, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_hDlgFindReplace = row.bFindDialog ? hDlg : nullptr;
        if (row.bRegistered)
            DlgRegisterModeless(&modeless);
        PrepareAccelerators();
        BindTestKeys();
        // The message is addressed to the edit control, as a real key goes to the focused control,
        // so the filter has to recognise the dialog from one of its children.
        MSG msg = Message(WM_KEYDOWN, VK_TAB, hEdit);
        EXPECT_EQ(AppPreTranslateKeys(&msg), row.bResult);
        EXPECT_EQ(s_wAccelCommand, row.bAccelerators ? kTestAccelCommand : 0);
        // Runs for each row, so the third one finds the dialog unregistered although the second
        // registered it.
        DlgUnregisterModeless(&modeless);
    }
    g_hDlgFindReplace = nullptr;
    // Detached first, so that the wrapper no longer holds the handle when the window is destroyed
    // and its own destructor has nothing left to destroy.
    modeless.Detach();
    DestroyWindow(hDlg);
}

// A key for the open pop-out palette goes to it at once: Esc closes it before the accelerators
// could see the key.
TEST_F(Filter, ThePopOutPalettesMessagesAreDispatchedAtOnce)
{
    ResetAll();
    // No key is bound here, so a TRUE result below cannot come from an accelerator.
    PrepareAccelerators();
    ASSERT_TRUE(BarRegisterPopoutClass(nullptr));
    ASSERT_TRUE(BarPopoutRegisterButtonClass(nullptr));
    const HWND hButton = CreateWindowExA(0, kBarPopoutButtonClass, "", WS_CHILD | WS_VISIBLE | 4, 0, 0, 40, 20,
                                         m_wnd.hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hButton, nullptr);
    // Setting the button's pushed state is what opens the palette, as the check after it confirms.
    SendMessageA(hButton, BM_SETSTATE, 1, 0);
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    MSG msg = Message(WM_KEYDOWN, VK_ESCAPE, hPalette);
    EXPECT_TRUE(AppPreTranslateKeys(&msg));
    // The result alone would not prove a dispatch. The closed palette does, since Esc had to reach
    // its window procedure during the filter call.
    EXPECT_EQ(BarPopOutPalette(), nullptr) << "Esc reached the palette and closed it";
    EXPECT_FALSE(IsWindow(hPalette));
    DestroyWindow(hButton);
}

} // namespace
