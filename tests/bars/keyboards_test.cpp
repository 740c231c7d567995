// keyboards_test.cpp: the keyboard in force and the accelerator step: the default keyboard's
// bindings of the editing keys, and a key press sent to the main window as its command.
#include "bars/keyboards.h"

#include "buildpaths.h"
#include "platform/maker/wres/wres.h"

#include "platform/win/input.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

namespace {

// Low word of the wParam of the last WM_COMMAND that MainProc saw, which is the command number.
// The accelerator test zeroes it before a row, so 0 afterwards means that no command arrived.
WORD s_wCommand = 0;
// High word of the same wParam. Windows puts 1 there for an accelerator and 0 for a menu pick, so
// the test can tell how the command was sent.
WORD s_wNotify = 0;

// Records a command in the two globals above and still hands the message to DefWindowProcA, so the
// window otherwise behaves like a plain one.
LRESULT CALLBACK MainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND) {
        s_wCommand = LOWORD(wParam);
        s_wNotify = HIWORD(wParam);
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The key state follows the injected input only once it is taken from the queue.
void TakeInput()
{
    MSG msg;
    // The messages are removed and not dispatched. The bound of 100 ends the loop even if new
    // messages keep arriving.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
}

// Gives a test a visible main window with the focus, no key held down, no keyboard in force and
// the program's store open. The keyboard is freed at both ends, so no test starts with the one
// that another test chose.
class Keyboards : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = "QmKeyboardsTestMain";
        // The result is not checked: the class is not unregistered in TearDown, so a later test
        // finds the name already taken and uses the class that is there.
        RegisterClassA(&wc);
        m_hMain = CreateWindowExA(0, wc.lpszClassName, "main", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                  nullptr);
        // Injected keys reach the key state through the focus window's queue.
        ShowWindow(m_hMain, SW_SHOW);
        SetFocus(m_hMain);
        InputResetKeyboard();
        BarFreeKeyboard();
        // The default keyboard is a resource of the program's store.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        // The keyboard goes first, while the store it was loaded from is still open; WresReset
        // comes last.
        BarFreeKeyboard();
        InputResetKeyboard();
        DestroyWindow(m_hMain);
        WresReset();
    }
    HWND m_hMain = nullptr;
};

TEST_F(Keyboards, TheDefaultKeyboardBindsTheEditingKeys)
{
    // No template store is set up here, so the choice ends at the program's own keyboard in store
    // 0.
    ASSERT_EQ(BarSelectKeyboard(0, FALSE), 1);
    EXPECT_EQ(g_barKeyboard.wStore, 0);
    EXPECT_EQ(g_barKeyboard.wResource, kQmidDefaultKeyboard);
    const HQMIDKEYBOARD h = BarCurrentKeyboard();
    ASSERT_NE(h, nullptr);
    constexpr BYTE S = kQmidKeyShift;
    constexpr BYTE C = kQmidKeyCtrl;
    struct ROW {
        const char* name;
        BYTE bKey;
        BYTE bShift;
        WORD wCommand;
    } rows[] = {
        {"Enter: EnterKey", VK_RETURN, 0, 0x8199},
        {"Tab: TabKey", VK_TAB, 0, 0x8195},
        {"Backspace: DeleteCharPrevious", VK_BACK, 0, 0x8126},
        {"Delete: DeleteCharNext", VK_DELETE, 0, 0x811B},
        {"Left: PosCharPrevious", VK_LEFT, 0, 0x81A5},
        {"Shift+Right: SelectCharNext", VK_RIGHT, S, 0x81AD},
        {"Ctrl+Left: PosWordPrevious", VK_LEFT, C, 0x81F2},
        {"Ctrl+Down: PosParagraphNext", VK_DOWN, C, 0x81D9},
        {"Ctrl+Shift+Right: SelectWordNext", VK_RIGHT, C | S, 0x81AF},
        {"Home: PosLineBeg", VK_HOME, 0, 0x822C},
        {"Shift+End: SelectLineEnd", VK_END, S, 0x822F},
        {"Ctrl+Home: PosDocTop", VK_HOME, C, 0x8230},
        {"Ctrl+End: PosDocBottom", VK_END, C, 0x81D4},
        {"Page Down: PosScreenDown", VK_NEXT, 0, 0x815F},
        {"Ctrl+Z: Undo", 'Z', C, 0x00F3},
        {"Ctrl+Y: Redo", 'Y', C, 0x037A},
        {"Ctrl+B: BoldKey", 'B', C, 0x821F},
        {"Ctrl+I: FontItalicToggle", 'I', C, 0x8222},
        {"Ctrl+U: FontUnderlineToggle", 'U', C, 0x8220},
        {"Ctrl+C: EditCopy", 'C', C, 0x8107},
        {"Ctrl+X: EditCut", 'X', C, 0x8106},
        {"Ctrl+V: EditPaste", 'V', C, 0x8108},
        {"Ctrl+A: SelectAll", 'A', C, 0x8138},
        {"Ctrl+O: FileOpenDlg", 'O', C, 0x80DF},
        {"Ctrl+S: FileSave", 'S', C, 0x814E},
        {"Ctrl+P: PrintDlg", 'P', C, 0x84D6},
        {"a plain letter types", 'B', 0, 0},
        {"Alt with a letter is the menu's", 'B', kQmidKeyAlt, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A command of 0 means that the key is not bound, which the last two rows expect: 'B'
        // gives 0x821F with Ctrl but 0 alone or with Alt.
        EXPECT_EQ(QmidKeyboardCommandOf(h, row.bKey, row.bShift), row.wCommand);
    }
    // Choosing it again keeps the keyboard: nothing is loaded anew.
    ASSERT_EQ(BarSelectKeyboard(3, FALSE), 1);
    // The same handle shows that nothing was reloaded, while the recorded context still moves from
    // 0 to 3.
    EXPECT_EQ(BarCurrentKeyboard(), h);
    EXPECT_EQ(g_barKeyboard.wContext, 3);
}

TEST_F(Keyboards, AKeyPressWithItsShiftStateBecomesTheMainWindowsCommand)
{
    // SetUp freed the keyboard and nothing is selected here, so BarCurrentKeyboard has to supply
    // one by itself.
    const HQMIDKEYBOARD h = BarCurrentKeyboard();
    ASSERT_NE(h, nullptr);
    struct ROW {
        const char* name;
        UINT message;
        UINT uKey;
        bool bCtrl;
        BOOL bResult;
        WORD wCommand;
    } rows[] = {
        {"Ctrl+B sends BoldKey", WM_KEYDOWN, 'B', true, TRUE, 0x821F},
        {"B alone is no accelerator", WM_KEYDOWN, 'B', false, FALSE, 0},
        {"a key release is never one", WM_KEYUP, 'B', true, FALSE, 0},
        {"a character message is never one", WM_CHAR, 'b', true, FALSE, 0},
        {"Backspace deletes", WM_KEYDOWN, VK_BACK, false, TRUE, 0x8126},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this reset the Ctrl of the first row would still be down in the second, and
        // plain B would count as Ctrl+B.
        InputResetKeyboard();
        if (row.bCtrl)
            InputKeyDown(VK_CONTROL);
        TakeInput();
        s_wCommand = 0;
        s_wNotify = 0;
        MSG msg{};
        // The message is built by hand and carries no shift state; Ctrl can come only from the key
        // state that TakeInput has just brought up to date.
        msg.hwnd = m_hMain;
        msg.message = row.message;
        msg.wParam = row.uKey;
        EXPECT_EQ(QmidTranslateAccelerator(m_hMain, h, &msg), row.bResult);
        EXPECT_EQ(s_wCommand, row.wCommand);
        EXPECT_EQ(s_wNotify, row.wCommand != 0 ? 1 : 0) << "sent as an accelerator";
    }
    // Backspace is bound without Ctrl, as the last row showed, so the two refusals below come from
    // the null argument and not from the key.
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_BACK;
    EXPECT_FALSE(QmidTranslateAccelerator(nullptr, h, &msg)) << "no main window";
    EXPECT_FALSE(QmidTranslateAccelerator(m_hMain, nullptr, &msg)) << "no keyboard";
}

}  // namespace
