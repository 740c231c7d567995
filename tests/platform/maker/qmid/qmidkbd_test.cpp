// qmidkbd_test.cpp: the menu library's keyboards loaded from the program's store, a command's
// key and its text, the accelerator step, and the prompt texts.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wsh/wshtask.h"
#include "platform/win/atom.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the keyboard side of the menu library: finding a command's key, spelling it out, turning
// key messages into commands, and fetching prompt and bar texts. Each test opens the program's
// store first. Loading a keyboard also makes it the current one, and the lookups by command use
// that without being given a handle, so they work only between load and destroy. The translation
// test fakes held keys through SetKeyboardState, which is why TearDown sets all keys up again
// before the next test.
class QkbdTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs")); }
    void TearDown() override
    {
        BYTE abNone[256] = {};
        SetKeyboardState(abNone);
        WresReset();
    }
};

TEST_F(QkbdTest, TheDefaultKeyboardComesFromTheStoreAndNamesItsKeys)
{
    // Both refused loads come before the good one, so no keyboard has been loaded when they fail.
    EXPECT_EQ(QmidKeyboardLoad(0, 4711, 0, 0), nullptr) << "a keyboard the store does not hold";
    EXPECT_EQ(QmidKeyboardLoad(2, kQmidDefaultKeyboard, 0, 0), nullptr) << "a template's store";
    const HQMIDKEYBOARD h = QmidKeyboardLoad(0, kQmidDefaultKeyboard, 0, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(QmidKeyboardCurrent(), h);
    struct ROW { WORD wCommand; const char* text; } rows[] = {
        {kCmdFileSave, "Ctrl+S"},
        {kCmdExitQuillmarkInterface, "Alt+F4"},
        {kCmdFileSaveAsDlg, "F3"},
        {kCmdEditCut, "Ctrl+X"},          // its first key, not Shift+Del
        {kCmdSelectWordNext, "Ctrl+Shift+Right"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        // The lookup gives an index into the keyboard, not a key; the text builder takes that
        // index. A command with several keys yields the first.
        const int iKey = QmidKeyboardMenuIndexFind(r.wCommand);
        ASSERT_GE(iKey, 0);
        char sz[32] = {};
        // The result is the length without the terminator, 6 for "Ctrl+S".
        EXPECT_EQ(QmidKeyboardAccelBuildText(iKey, sz, int(sizeof sz)), int(std::string(r.text).size()));
        EXPECT_STREQ(sz, r.text);
    }
    EXPECT_EQ(QmidKeyboardMenuIndexFind(0xE130), -1) << "a command without a key";
    // Filled with x so that the terminator has to come from the call. Four bytes hold three
    // characters and the zero, hence "Ctr" and the result 3.
    char sz[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(QmidKeyboardAccelBuildText(QmidKeyboardMenuIndexFind(kCmdFileSave), sz, int(sizeof sz)), 3);
    EXPECT_STREQ(sz, "Ctr") << "cut to the size given";
    // An index beyond the keys still writes the buffer: the "Ctr" left from the call above becomes
    // an empty string.
    EXPECT_EQ(QmidKeyboardAccelBuildText(9999, sz, int(sizeof sz)), 0);
    EXPECT_STREQ(sz, "");
    QmidKeyboardDestroy(h);
    EXPECT_EQ(QmidKeyboardCurrent(), nullptr);
    EXPECT_EQ(QmidKeyboardMenuIndexFind(kCmdFileSave), -1) << "no keyboard, no key";
}

// Collects what the window procedure receives, as that has no access to the test's locals. It
// outlives a single row, so the loop clears it before each translation.
std::vector<MSG>& QkbdCommands()
{
    static std::vector<MSG> s_msgs;
    return s_msgs;
}

LRESULT CALLBACK QkbdProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Logs the command and still passes it on to the default procedure.
    if (uMsg == WM_COMMAND)
        QkbdCommands().push_back(MSG{hWnd, uMsg, wParam, lParam, 0, {}});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(QkbdTest, TranslationSendsTheCommandOfAMappedKeyDownAsAnAccelerator)
{
    const HQMIDKEYBOARD h = QmidKeyboardLoad(0, kQmidDefaultKeyboard, 0, 0);
    ASSERT_NE(h, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = QkbdProc;
    wc.lpszClassName = "QmidKbdTest";
    RegisterClassA(&wc);
    const HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The rows without a command show that the held shift keys must match exactly: Ctrl+Alt+S is
    // not taken for Ctrl+S, nor is a bare S. A key going up or a character message does not count
    // even with Ctrl held.
    struct ROW {
        const char* name;
        UINT message;
        WPARAM wKey;
        std::vector<int> down;   // the shift keys held
        WORD wCommand;           // 0: not translated
    } rows[] = {
        {"Ctrl+S", WM_KEYDOWN, 'S', {VK_CONTROL}, kCmdFileSave},
        {"Ctrl+O", WM_KEYDOWN, 'O', {VK_CONTROL}, kCmdFileOpenDlg},
        {"Alt+F4 as a system key", WM_SYSKEYDOWN, VK_F4, {VK_MENU}, kCmdExitQuillmarkInterface},
        {"Ctrl+Shift+Left", WM_KEYDOWN, VK_LEFT, {VK_CONTROL, VK_SHIFT}, kCmdSelectWordPrevious},
        {"S alone", WM_KEYDOWN, 'S', {}, 0},
        {"Ctrl+Alt+S: another shift state", WM_KEYDOWN, 'S', {VK_CONTROL, VK_MENU}, 0},
        {"the key going up", WM_KEYUP, 'S', {VK_CONTROL}, 0},
        {"a character", WM_CHAR, 'S', {VK_CONTROL}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A new array for each row, so that keys held in one row are up in the next. The high bit,
        // 0x80, is what marks a key as down in the keyboard state.
        BYTE abKeys[256] = {};
        for (int vk : r.down)
            abKeys[vk] = 0x80;
        SetKeyboardState(abKeys);
        QkbdCommands().clear();
        // The message is built by hand and does not pass through the queue, so the shift keys come
        // from the state set above and not from earlier input.
        const MSG msg{hWnd, r.message, r.wKey, 0, 0, {}};
        EXPECT_EQ(QmidTranslateAccelerator(hWnd, h, &msg) != FALSE, r.wCommand != 0);
        if (r.wCommand == 0) {
            EXPECT_TRUE(QkbdCommands().empty()) << "nothing sent";
            continue;
        }
        // No messages are fetched between the call and this check, so the command has to be sent
        // directly and not posted.
        ASSERT_EQ(QkbdCommands().size(), 1u);
        // The high word of WM_COMMAND is 1 for an accelerator and 0 for a menu choice; lParam is 0
        // because no control is involved.
        EXPECT_EQ(QkbdCommands()[0].wParam, MAKEWPARAM(r.wCommand, 1)) << "code 1: an accelerator";
        EXPECT_EQ(QkbdCommands()[0].lParam, 0);
    }
    DestroyWindow(hWnd);
    QmidKeyboardDestroy(h);
}

TEST_F(QkbdTest, PromptsComeFromTheProgramsOwnPromptsForEverySlot)
{
    const HWSHTASK hTask = WshGetTaskResource();
    ASSERT_NE(hTask, nullptr);
    EXPECT_EQ(WshGetTaskResource(), hTask) << "one task resource for the program";
    // nResult is a found flag, not a length. The text "untouched" in the failing rows proves that
    // the buffer is left alone when there is no prompt, unlike the key text, which is emptied.
    struct ROW { const char* name; DWORD dwSlot; UINT uId; int nResult; const char* text; } rows[] = {
        {"a command in slot 0", 0, kCmdFileSave, 1, "Save the current document"},
        {"a command in a document's slot", 5, kCmdFileSave, 1, "Save the current document"},
        {"a pop-up identifier", 0, 0xA61E, 1, "Arrange the document windows or switch to one"},
        {"an identifier without a prompt", 5, 0x7300, 0, "untouched"},
        {"identifier 0", 0, 0, 0, "untouched"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[80] = "untouched";
        EXPECT_EQ(QmidThetaGetPromptText(hTask, r.dwSlot, r.uId, sz, int(sizeof sz)), r.nResult);
        EXPECT_STREQ(sz, r.text);
    }
    // Five bytes hold "Save" and its terminator. The cut text still counts as found, so the result
    // stays 1.
    char szShort[5] = {};
    EXPECT_EQ(QmidThetaGetPromptText(hTask, 0, kCmdFileSave, szShort, int(sizeof szShort)), 1);
    EXPECT_STREQ(szShort, "Save");
    EXPECT_EQ(QmidThetaGetPromptText(nullptr, 0, kCmdFileSave, szShort, int(sizeof szShort)), 0);
}

// The bars' short texts of commands: for the product only, cut to the caller's room, nothing
// written for a command without one.
TEST_F(QkbdTest, BarTextsAreTheCommandsShortCaptions)
{
    // The atom names the product to the bar text call. Global atoms are counted and outlast the
    // test, so it is deleted at the end.
    const ATOM atom = GlobalAddAtomA("Quillmark");
    // The row without a product repeats command 0x0082, which has a text, so the missing atom is
    // the one reason for the refusal.
    struct ROW { const char* name; ATOM atom; UINT uCommand; int nResult; const char* text; } rows[] = {
        {"a display command", atom, 0x0082, 1, "Page Number"},
        {"a toolbar command", atom, kCmdFileSave, 1, "Save"},
        {"a command without a bar text", atom, 0x7300, 0, "untouched"},
        {"no product", 0, 0x0082, 0, "untouched"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[60] = "untouched";
        EXPECT_EQ(QmidThetaGetBBarText(r.atom, r.uCommand, sz, int(sizeof sz)), r.nResult);
        EXPECT_STREQ(sz, r.text);
    }
    // Room for four characters and the terminator: "Tota" is returned as a success although it is
    // cut.
    char szShort[5] = {};
    EXPECT_EQ(QmidThetaGetBBarText(atom, 0x03C4, szShort, int(sizeof szShort)), 1);
    EXPECT_STREQ(szShort, "Tota");
    // With no room not even a terminator fits, so the call answers 0.
    EXPECT_EQ(QmidBarText(0x03C4, szShort, 0), 0) << "no room";
    GlobalDeleteAtom(atom);
}

}  // namespace
