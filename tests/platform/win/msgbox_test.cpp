// msgbox_test.cpp: headless message boxes: what they record and how they answer.
#include "platform/win/msgbox.h"

#include "buildpaths.h"
#include "platform/maker/wres/wres.h"

#include "platform/win/ids.h"
#include "platform/win/input.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

// Checks what a message box answers and records when nobody sits at the screen, then what it does
// when it runs as a real dialog. In the first part MessageBoxA and its relatives return at once: a
// queued answer comes first, then the handler, then the default button, and PlatMsgBoxRecords
// shows what was asked. In the second part PlatMsgBoxRunDialog runs the box's own message loop,
// and a window hook posts the input that ends it. Queue, handler and records outlive a single
// call, so the fixture resets them before and after each test.
class MsgBox : public ::testing::Test {
protected:
    void SetUp() override { PlatMsgBoxReset(); }
    void TearDown() override { PlatMsgBoxReset(); }
};

TEST_F(MsgBox, DefaultButtonOfEachStyle)
{
    struct ROW {
        const char* name;
        UINT uType;
        int nExpected;
    };
    // MB_DEFBUTTON2 to MB_DEFBUTTON4 pick a button by position, and a position without a usable
    // button falls back to the first. In the last row the third button is Help, which cannot be an
    // answer, so the result is IDOK.
    const ROW rows[] = {
        {"ok", MB_OK, IDOK},
        {"ok cancel, second", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {"yes no", MB_YESNO | MB_ICONQUESTION, IDYES},
        {"yes no, second", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL, IDNO},
        {"yes no cancel, third", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {"retry cancel", MB_RETRYCANCEL, IDRETRY},
        {"abort retry ignore, third", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {"fourth of three falls back to the first", MB_YESNOCANCEL | MB_DEFBUTTON4, IDYES},
        {"third of two falls back to the first", MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
        {"help is never the answer", MB_OKCANCEL | MB_HELP | MB_DEFBUTTON3, IDOK},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", r.uType), r.nExpected);
    }
    // Holds because SetUp emptied the records: each row adds exactly one.
    EXPECT_EQ(PlatMsgBoxCount(), std::size(rows));
}

TEST_F(MsgBox, RecordsAndQueuedAnswers)
{
    // Answers are used up in the order they were queued, one for each box.
    PlatMsgBoxQueueAnswer(IDNO);
    PlatMsgBoxQueueAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Quillmark", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Really?", nullptr, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Done", "Quillmark", MB_OK), IDOK) << "queue used up: default";

    // The newest two of three boxes, older one first: "Really?" and then "Done".
    const std::vector<MSGBOXRECORD> last2 = PlatMsgBoxRecords(2);
    ASSERT_EQ(last2.size(), 2u);
    EXPECT_EQ(last2[0].strText, "Really?");
    EXPECT_EQ(last2[0].strCaption, "Error") << "a box without a caption is titled Error";
    EXPECT_EQ(last2[0].uType, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(last2[0].nAnswer, IDCANCEL);
    EXPECT_EQ(last2[1].strText, "Done");
    // Asking for more records than there are gives those that exist, here 3 for 10.
    const std::vector<MSGBOXRECORD> all = PlatMsgBoxRecords(10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].uType, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
}

TEST_F(MsgBox, HandlerAnswersAfterTheQueue)
{
    int cCalls = 0;
    PlatMsgBoxSetHandler([&cCalls](const MSGBOXRECORD& box) {
        ++cCalls;
        // Returning 0 means the handler has no answer, and the default button decides: "other"
        // with MB_DEFBUTTON2 gives IDCANCEL.
        return box.strText == "retry?" ? IDRETRY : 0;
    });
    PlatMsgBoxQueueAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "retry?", "x", MB_RETRYCANCEL), IDCANCEL);
    EXPECT_EQ(cCalls, 0) << "a queued answer comes before the handler";
    // The second button is made the default here, so IDRETRY can only have come from the handler.
    EXPECT_EQ(MessageBoxA(nullptr, "retry?", "x", MB_RETRYCANCEL | MB_DEFBUTTON2), IDRETRY);
    EXPECT_EQ(MessageBoxA(nullptr, "other", "x", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(cCalls, 2);
}

TEST_F(MsgBox, WideTextIsRecordedAsUtf8)
{
    // 0x00E9 becomes the two bytes C3 A9. 0xD83D and 0xDE00 are a surrogate pair for one
    // character, U+1F600, and must become the four bytes F0 9F 98 80 together, not three bytes
    // each.
    const WCHAR szText[] = {u'R', 0x00E9, u's', u'u', u'm', 0xD83D, 0xDE00, 0};
    EXPECT_EQ(MessageBoxW(nullptr, szText, u"Titre", MB_OK), IDOK);
    const std::vector<MSGBOXRECORD> last = PlatMsgBoxRecords(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].strText, "R\xC3\xA9sum\xF0\x9F\x98\x80");
    EXPECT_EQ(last[0].strCaption, "Titre");
}

TEST_F(MsgBox, IndirectTextsByNumberComeFromTheLanguageResources)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    MSGBOXPARAMSA params{};
    params.cbSize = sizeof params;
    // The pointer holds a number instead of an address, so it must be looked up as a resource and
    // never read as a string.
    params.lpszText = MAKEINTRESOURCEA(5477);        // the application's name
    params.lpszCaption = MAKEINTRESOURCEA(65000);    // a number no text has
    params.dwStyle = MB_OK;
    EXPECT_EQ(MessageBoxIndirectA(&params), IDOK);
    const std::vector<MSGBOXRECORD> last = PlatMsgBoxRecords(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].strText, "Quillmark");
    // A number without a text is shown as "#" and the number, so the box still opens.
    EXPECT_EQ(last[0].strCaption, "#65000");
    // The fixture resets only the message boxes, so the resource file is let go here.
    WresReset();
}

TEST_F(MsgBox, UnknownButtonSetIsRefused)
{
    SetLastError(0);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 0x7), 0);
    EXPECT_EQ(GetLastError(), 1438u);
    // A refused box leaves no record, unlike one that was answered.
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(MsgBox, AnswerTheButtonsCannotGiveIsATestBug)
{
    // Other tests of this program leave threads behind: the child re-runs from the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An OK/Cancel box has no Yes button, so this answer cannot be given.
    PlatMsgBoxQueueAnswer(IDYES);
    // In a debug build the call runs in a child process that must die with this text. The queued
    // answer is then still in the parent, and TearDown clears it.
    EXPECT_DEBUG_DEATH(MessageBoxA(nullptr, "x", "y", MB_OKCANCEL), "not one of its buttons");
}

}  // namespace

namespace {

// The keys the user presses: posted to the box as it opens, so that its own loop takes them.
std::vector<UINT> s_keys;

// Sees messages sent to windows of this thread before their procedures do. The keys are posted,
// not sent, so they wait in the queue until the box's loop fetches them.
LRESULT CALLBACK PressKeysAtInit(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A negative nCode must be passed on without being looked at.
    if (nCode >= 0 && p != nullptr && p->message == WM_INITDIALOG) {
        for (UINT uKey : s_keys)
            PostMessageA(p->hwnd, WM_KEYDOWN, uKey, 0);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(MsgBox, OnTheDesktopTheUserAnswersWithTheKeys)
{
    const HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, PressKeysAtInit, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    struct ROW {
        const char* name;
        UINT uType;
        std::vector<UINT> keys;
        int nAnswer;
    } rows[] = {
        {"Enter presses the default button", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {"Esc cancels", MB_YESNOCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL},
        {"Esc on an OK box is OK", MB_OK | MB_ICONEXCLAMATION, {VK_ESCAPE}, IDOK},
        {"Esc cannot leave a Yes/No box; Enter then says Yes", MB_YESNO, {VK_ESCAPE, VK_RETURN}, IDYES},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the box opens, since the hook reads the keys during WM_INITDIALOG.
        s_keys = row.keys;
        MSGBOXRECORD box;
        box.strText = "Save changes to Document1?\nYour changes are lost if you don't save them.";
        box.strCaption = "Quillmark";
        box.uType = row.uType;
        EXPECT_EQ(PlatMsgBoxRunDialog(nullptr, box), row.nAnswer);
    }
    // Left in place, the hook would press the last row's keys in any dialog opened later on this
    // thread.
    UnhookWindowsHookEx(hHook);
}

// A window of the program raised while a box without an owner waits (a click on the main window's
// menu does that) stays below the box: the box, whose loop the program sits in, never goes out of
// sight. The helper window raises the main window from inside the box's loop and notes the order.
HWND s_hMain = nullptr;
bool s_bBoxAboveMain = false;

// Both the main and the helper window use this procedure, but WM_APP is posted only to the helper,
// with the box's handle in wParam.
LRESULT CALLBACK RaiseMainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_APP)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const HWND hBox = reinterpret_cast<HWND>(wParam);
    BringWindowToTop(s_hMain);
    s_bBoxAboveMain = false;
    // GW_HWNDNEXT steps to the window below, so meeting the main window on the way down from the
    // box proves that the box lies above it.
    for (HWND h = GetWindow(hBox, GW_HWNDNEXT); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h == s_hMain)
            s_bBoxAboveMain = true;
    }
    // Enter ends the box's loop. Without it PlatMsgBoxRunDialog would not return.
    PostMessageA(hBox, WM_KEYDOWN, VK_RETURN, 0);
    return 0;
}

HWND s_hHelper = nullptr;

// Posting puts the work off until the box's loop dispatches it. Done right here, the main window
// would be raised while the box is still being set up.
LRESULT CALLBACK RaiseMainAtInit(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode >= 0 && p != nullptr && p->message == WM_INITDIALOG)
        PostMessageA(s_hHelper, WM_APP, reinterpret_cast<WPARAM>(p->hwnd), 0);
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(MsgBox, ABoxWithoutAnOwnerStaysAboveTheWindowsRaisedWhileItWaits)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RaiseMainProc;
    wc.lpszClassName = "MsgBoxRaiseMain";
    RegisterClassA(&wc);
    s_hMain = CreateWindowExA(0, "MsgBoxRaiseMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    s_hHelper = CreateWindowExA(0, "MsgBoxRaiseMain", "helper", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(s_hMain, nullptr);
    ASSERT_NE(s_hHelper, nullptr);
    // The hook posts to s_hHelper, so it is set only after the helper exists and removed before
    // the helper is destroyed.
    const HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, RaiseMainAtInit, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    MSGBOXRECORD box;
    box.strText = "Open it read-only?";
    box.strCaption = "Quillmark";
    box.uType = MB_YESNO | MB_ICONQUESTION;
    // Yes is the first button and so the default that Enter presses.
    EXPECT_EQ(PlatMsgBoxRunDialog(nullptr, box), IDYES) << "Enter answered the box";
    EXPECT_TRUE(s_bBoxAboveMain) << "the raised main window lies below the box";
    UnhookWindowsHookEx(hHook);
    DestroyWindow(s_hHelper);
    DestroyWindow(s_hMain);
}

}  // namespace
