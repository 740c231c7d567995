// imm_test.cpp: input contexts and compositions: the messages a composition sends to the focus
// window, what the window reads from its context meanwhile, the default handling that turns a
// result into characters, and the context calls and their failures.
#include "wndseq.h"

#include "platform/win/imm.h"
#include "platform/win/input.h"
#include "platform/win/library.h"

#include <functional>
#include <string>

namespace {

// Plays the part of the user's input method and checks what the focus window is told and what its
// context answers. Each test makes a focused window, calls InputImeCompose, InputImeCommit or the
// Imm functions, and compares the log that the window procedures fill with an expected list. The
// WM_IME messages reach the window during the call itself, while the WM_CHAR messages wait in the
// queue until SeqPump takes them. Focus, context state and the log are shared by the tests, so the
// fixture resets them and TearDown cancels a composition that a test leaves open.
constexpr LPARAM kCompFlags = GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS | GCS_DELTASTART;
constexpr const char* kOwnResultClass = "ImmOwnResult";

// What the window read from its context when WM_IME_COMPOSITION arrived.
std::u16string s_strSeenResult;

// A window that takes the result itself, as an editor that inserts it in one piece does.
LRESULT CALLBACK OwnResultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Composition changes without a result, and all other messages, take the logging path with
    // default handling, so this window differs from the plain class at one point.
    if (uMsg != WM_IME_COMPOSITION || (lParam & GCS_RESULTSTR) == 0)
        return SeqLogAndDefault(hWnd, uMsg, wParam, lParam, kProc);
    // This branch bypasses SeqLogAndDefault, so it logs the message itself; otherwise the expected
    // list would lack the result message.
    SeqLog({uMsg, kProc, wParam, lParam, hWnd});
    HIMC h = ImmGetContext(hWnd);
    WCHAR aw[16] = {};
    const LONG cb = ImmGetCompositionStringW(h, GCS_RESULTSTR, aw, sizeof aw);
    // The count is in bytes: the two-character result gives 4, and 4 / 2 = 2 units. An error code
    // is negative and leaves the string empty.
    s_strSeenResult.assign(reinterpret_cast<const char16_t*>(aw), cb > 0 ? cb / 2 : 0);
    ImmReleaseContext(hWnd, h);
    // Returning without the default handling is what suppresses WM_IME_CHAR, and with it the
    // WM_CHAR messages that would follow.
    return 0;
}

// Counts the calls of the reset listener. SetUp zeroes it, and a test that counts one particular
// call zeroes it again just before.
int s_nResets = 0;
void CountReset()
{
    ++s_nResets;
}

// Fixture that adds the own-result class, the reset listener and a fresh keyboard to SeqTest. The
// base is set up first and torn down last, so logging works throughout.
class ImmTest : public SeqTest {
protected:
    void SetUp() override
    {
        SeqTest::SetUp();
        InputResetKeyboard();
        // Being static, the flag outlives the fixture object, which is new for each test. The
        // class is registered once and later tests count on it staying registered.
        static bool s_bClass = false;
        if (!s_bClass) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = OwnResultProc;
            wc.lpszClassName = kOwnResultClass;
            RegisterClassA(&wc);
            s_bClass = true;
        }
        s_strSeenResult.clear();
        s_nResets = 0;
        ImmSetResetListener(CountReset);
    }
    void TearDown() override
    {
        // Cancelling comes first, because some tests end in the middle of a composition, and the
        // next one must not find InputImeComposing still true.
        InputImeCancel();
        ImmSetResetListener(nullptr);
        InputResetKeyboard();
        SeqTest::TearDown();
    }
    // Gives a test a visible window with the focus and an empty log. Injected text goes to the
    // focus window, so without SetFocus the expected messages could land elsewhere.
    static HWND MakeFocused(const char* pszClass = kSeqClass)
    {
        HWND h = CreateWindowExA(0, pszClass, "ime", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                                 nullptr, nullptr);
        SetFocus(h);
        // Pump before clearing: messages still queued from creation and focus would otherwise turn
        // up later in the test's own log.
        SeqPump();
        SeqClear();
        return h;
    }
};

// Runs four ways of ending a composition, each on a new window. The order in the lists matters:
// WM_IME_ENDCOMPOSITION precedes the WM_CHAR messages, because the default handling posts those
// characters and they are taken only by the later SeqPump.
TEST_F(ImmTest, CompositionMessagesAndTheDefaultResultAsCharacters)
{
    struct ROW {
        const char* name;
        const char* pszClass;
        std::function<void()> act;
        std::vector<SEQMSG> expected;
    };
    const WCHAR kKa[] = {u'k', u'a', 0};
    const WCHAR kKana[] = {0x304B, 0};
    const WCHAR kResult[] = {0x65E5, 0x672C, 0};
    const std::vector<ROW> rows = {
        {"compose, change, confirm: result as IME chars, then WM_CHAR through the queue", kSeqClass,
         [&] {
             // The second argument is the cursor position, here after both letters. The
             // composition message carries the last character of the string in wParam: 'a' for
             // "ka", then 0x304B for the text that replaces it.
             InputImeCompose(kKa, 2);
             InputImeCompose(kKana, 1);
             // The result message names just the last character, 0x672C. The window gets both
             // characters as WM_IME_CHAR, which the default handling produces from the full
             // result.
             InputImeCommit(kResult);
             SeqPump();
         },
         {
             {WM_IME_SETCONTEXT, kProc | kWParam | kLParam | kOptional, TRUE, static_cast<LPARAM>(ISC_SHOWUIALL)},
             {WM_IME_STARTCOMPOSITION, kProc},
             {WM_IME_COMPOSITION, kProc | kWParam | kLParam, u'a', kCompFlags},
             {WM_IME_COMPOSITION, kProc | kWParam | kLParam, 0x304B, kCompFlags},
             {WM_IME_COMPOSITION, kProc | kWParam | kLParam, 0x672C, GCS_RESULTSTR},
             {WM_IME_CHAR, kProc | kDefProc | kWParam, 0x65E5},
             {WM_IME_CHAR, kProc | kDefProc | kWParam, 0x672C},
             {WM_IME_ENDCOMPOSITION, kProc},
             {WM_CHAR, kQueued | kWParam, 0x65E5},
             {WM_CHAR, kProc | kWParam, 0x65E5},
             {WM_CHAR, kQueued | kWParam, 0x672C},
             {WM_CHAR, kProc | kWParam, 0x672C},
         }},
        {"cancel: a composition without flags and the end, no characters", kSeqClass,
         [&] {
             // The cancel shows as a second composition message with lParam 0, meaning that no
             // string is left to read, followed by the end message.
             InputImeCompose(kKa, 2);
             InputImeCancel();
             SeqPump();
         },
         {
             {WM_IME_SETCONTEXT, kProc | kOptional},
             {WM_IME_STARTCOMPOSITION, kProc},
             {WM_IME_COMPOSITION, kProc | kLParam, 0, kCompFlags},
             {WM_IME_COMPOSITION, kProc | kLParam, 0, 0},
             {WM_IME_ENDCOMPOSITION, kProc},
         }},
        {"a result without a composition still comes as a whole composition", kSeqClass,
         [&] {
             // No composition is open here, so the commit has to supply the start message itself
             // before it can deliver the result.
             InputImeCommit(kKana);
             SeqPump();
         },
         {
             {WM_IME_SETCONTEXT, kProc | kOptional},
             {WM_IME_STARTCOMPOSITION, kProc},
             {WM_IME_COMPOSITION, kProc | kLParam, 0, GCS_RESULTSTR},
             {WM_IME_CHAR, kProc | kDefProc | kWParam, 0x304B},
             {WM_IME_ENDCOMPOSITION, kProc},
             {WM_CHAR, kQueued | kWParam, 0x304B},
             {WM_CHAR, kProc | kWParam, 0x304B},
         }},
        {"a window that takes the result itself gets no characters", kOwnResultClass,
         [&] {
             // The same input as an ordinary confirmed composition, but OwnResultProc keeps the
             // result, so the list ends at WM_IME_ENDCOMPOSITION.
             InputImeCompose(kKa, 2);
             InputImeCommit(kResult);
             SeqPump();
         },
         {
             {WM_IME_SETCONTEXT, kProc | kOptional},
             {WM_IME_STARTCOMPOSITION, kProc},
             {WM_IME_COMPOSITION, kProc | kLParam, 0, kCompFlags},
             {WM_IME_COMPOSITION, kProc | kLParam, 0, GCS_RESULTSTR},
             {WM_IME_ENDCOMPOSITION, kProc},
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeFocused(row.pszClass);
        row.act();
        // Compare before DestroyWindow, whose own messages would otherwise be added to the log.
        EXPECT_TRUE(SeqIs(row.expected));
        EXPECT_FALSE(InputImeComposing());
        DestroyWindow(h);
        SeqClear();
    }
    // Checked after the loop because OwnResultProc is the sole writer of this string and just the
    // last row uses its class. The earlier rows leave it empty.
    EXPECT_EQ(s_strSeenResult, std::u16string(u"\u65E5\u672C"));
}

// Composes twice so that there is a change to measure, then reads the context in the wide and the
// ANSI form, which count in different units. The composition stays open throughout, since its
// strings are what is being read.
TEST_F(ImmTest, WindowReadsCompositionCursorAttributesAndChangeFromItsContext)
{
    HWND h = MakeFocused();
    // "ab" then "aX" with a non-ASCII second character: only the second one changed.
    const WCHAR kFirst[] = {u'a', u'b', 0};
    const WCHAR kSecond[] = {u'a', 0x00E9, 0};
    // One attribute byte for each UTF-16 unit of kSecond, in the same order.
    const BYTE abAttr[] = {ATTR_CONVERTED, ATTR_TARGET_CONVERTED};
    InputImeCompose(kFirst, 2);
    InputImeCompose(kSecond, 1, abAttr);
    HIMC hIMC = ImmGetContext(h);
    // An assertion rather than an expectation, as the remaining checks mean nothing without a
    // context.
    ASSERT_NE(hIMC, nullptr);

    // A null buffer of length 0 asks for the size: two units of two bytes make 4, with no
    // terminator counted.
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_COMPSTR, nullptr, 0), 4);
    WCHAR aw[4] = {};
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_COMPSTR, aw, sizeof aw), 4);
    EXPECT_EQ(aw[1], 0x00E9);
    // Cursor and change start come back as the return value itself, so no buffer is needed.
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_CURSORPOS, nullptr, 0), 1);
    // "ab" and the new text agree at index 0 and differ at index 1, so the change starts at 1.
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_DELTASTART, nullptr, 0), 1);
    BYTE ab[4] = {};
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_COMPATTR, ab, sizeof ab), 2);
    EXPECT_EQ(ab[1], ATTR_TARGET_CONVERTED);

    // The ANSI form is UTF-8: the accented letter takes two bytes, each with its attribute,
    // and positions count bytes.
    char sz[8] = {};
    // 'a' is one byte and U+00E9 is the two bytes C3 A9, 3 in all. The buffer is zeroed
    // beforehand, which ends the string for the comparison below.
    EXPECT_EQ(ImmGetCompositionStringA(hIMC, GCS_COMPSTR, sz, sizeof sz), 3);
    EXPECT_EQ(std::string(sz), "a\xC3\xA9");
    EXPECT_EQ(ImmGetCompositionStringA(hIMC, GCS_COMPATTR, ab, sizeof ab), 3);
    EXPECT_EQ(ab[0], ATTR_CONVERTED);
    // The wide call filled two bytes of this buffer, so the third can only come from the ANSI
    // call, which repeats the letter's attribute for its second byte.
    EXPECT_EQ(ab[2], ATTR_TARGET_CONVERTED);
    EXPECT_EQ(ImmGetCompositionStringA(hIMC, GCS_CURSORPOS, nullptr, 0), 1);
    // A short buffer gets what fits and the count of what was copied.
    EXPECT_EQ(ImmGetCompositionStringA(hIMC, GCS_COMPSTR, sz, 2), 2);

    // Not one of the GCS values, so the call reports an error rather than an empty string.
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, 0x4000, aw, sizeof aw), IMM_ERROR_GENERAL);
    // A null buffer is accepted only as a size query; with a length of 4 it is an error.
    EXPECT_EQ(ImmGetCompositionStringW(hIMC, GCS_COMPSTR, nullptr, 4), IMM_ERROR_GENERAL);
    EXPECT_EQ(ImmGetCompositionStringW(reinterpret_cast<HIMC>(0x7), GCS_COMPSTR, nullptr, 0), IMM_ERROR_GENERAL);
    // Read directly after the failing call, before another call can replace the error code.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(ImmReleaseContext(h, hIMC));
}

// With no context, or a closed one, there is nowhere to compose. The composing call sends nothing,
// and the committed text arrives as a VK_PACKET key press with its character between key down and
// key up.
TEST_F(ImmTest, WithoutAnOpenContextTheTextArrivesAsTypedCharacters)
{
    struct ROW {
        const char* name;
        std::function<void(HWND)> prepare;
    };
    const std::vector<ROW> rows = {
        {"associated with no context", [](HWND h) { ImmAssociateContext(h, nullptr); }},
        {"context closed", [](HWND h) { ImmSetOpenStatus(ImmGetContext(h), FALSE); }},
    };
    const WCHAR kText[] = {0x304B, 0};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeFocused();
        row.prepare(h);
        // Closing the context notifies the focus window, so the log is cleared after the
        // preparation, not before.
        SeqClear();
        InputImeCompose(kText, 1);
        EXPECT_FALSE(InputImeComposing());
        InputImeCommit(kText);
        SeqPump();
        // Each message is expected twice, once as it is taken from the queue and once as it
        // reaches the window procedure. No WM_IME message may appear.
        EXPECT_TRUE(SeqIs({
            {WM_KEYDOWN, kQueued | kWParam, VK_PACKET},
            {WM_KEYDOWN, kProc | kWParam, VK_PACKET},
            {WM_CHAR, kQueued | kWParam, 0x304B},
            {WM_CHAR, kProc | kWParam, 0x304B},
            {WM_KEYUP, kQueued | kWParam, VK_PACKET},
            {WM_KEYUP, kProc | kWParam, VK_PACKET},
        }));
        // The open state belongs to the context rather than the window, so a context closed by the
        // row is opened again before the window goes.
        ImmSetOpenStatus(ImmGetContext(h), TRUE);
        DestroyWindow(h);
        SeqClear();
    }
}

// Ends a composition from the program's side with ImmNotifyIME. Completing takes the current "xy"
// as the result, and the characters then go the same way as after a commit; cancelling drops it.
TEST_F(ImmTest, ProgramCompletesOrCancelsTheComposition)
{
    struct ROW {
        const char* name;
        DWORD dwIndex;
        std::vector<SEQMSG> expected;
    };
    const std::vector<ROW> rows = {
        {"complete: the composition string becomes the result", CPS_COMPLETE,
         {
             {WM_IME_COMPOSITION, kProc | kLParam, 0, GCS_RESULTSTR},
             {WM_IME_CHAR, kProc | kDefProc | kWParam, u'x'},
             {WM_IME_CHAR, kProc | kDefProc | kWParam, u'y'},
             {WM_IME_ENDCOMPOSITION, kProc},
             {WM_CHAR, kQueued | kWParam, u'x'},
             {WM_CHAR, kProc | kWParam, u'x'},
             {WM_CHAR, kQueued | kWParam, u'y'},
             {WM_CHAR, kProc | kWParam, u'y'},
         }},
        {"cancel: nothing typed", CPS_CANCEL,
         {
             {WM_IME_COMPOSITION, kProc | kLParam, 0, 0},
             {WM_IME_ENDCOMPOSITION, kProc},
         }},
    };
    const WCHAR kXy[] = {u'x', u'y', 0};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeFocused();
        InputImeCompose(kXy, 2);
        // Drops the start and composition messages, so that the expected list covers the
        // notification alone.
        SeqClear();
        // Zeroed here so that the count below belongs to this one ImmNotifyIME call.
        s_nResets = 0;
        HIMC hIMC = ImmGetContext(h);
        EXPECT_TRUE(ImmNotifyIME(hIMC, NI_COMPOSITIONSTR, row.dwIndex, 0));
        SeqPump();
        EXPECT_TRUE(SeqIs(row.expected));
        EXPECT_EQ(s_nResets, 1);     // the desktop's input method forgets its composition too
        EXPECT_FALSE(InputImeComposing());
        // Nothing in progress: a second call changes nothing in the window.
        EXPECT_TRUE(ImmNotifyIME(hIMC, NI_COMPOSITIONSTR, row.dwIndex, 0));
        // The empty list relies on the SeqIs above having used up the earlier messages.
        EXPECT_TRUE(SeqIs({}));
        // CPS_CONVERT is refused, unlike completing or cancelling with nothing in progress, which
        // still succeed.
        EXPECT_FALSE(ImmNotifyIME(hIMC, NI_COMPOSITIONSTR, CPS_CONVERT, 0));
        DestroyWindow(h);
        SeqClear();
    }
}

// WM_IME_SETCONTEXT is not tied to the focus change itself: the log is cleared after SetFocus, yet
// the messages still appear once the next text is composed. The old window hears FALSE before the
// new one hears TRUE.
TEST_F(ImmTest, ContextTellsTheNewFocusWindowItIsActive)
{
    HWND hA = MakeFocused();
    HWND hB = MakeFocused();
    const WCHAR kA[] = {u'a', 0};
    // The window created last holds the focus, so it goes back to A. The commit there makes the
    // context active for A, which gives A something to lose below.
    SetFocus(hA);
    InputImeCommit(kA);
    SeqPump();
    SeqClear();
    SetFocus(hB);
    SeqClear();
    InputImeCompose(kA, 1);
    // No SeqPump is needed before the comparison, because these messages are sent straight to the
    // windows.
    EXPECT_TRUE(SeqIs({
        {WM_IME_SETCONTEXT, kProc | kWParam, FALSE, 0, hA},
        {WM_IME_SETCONTEXT, kProc | kWParam | kLParam, TRUE, static_cast<LPARAM>(ISC_SHOWUIALL), hB},
        {WM_IME_STARTCOMPOSITION, kProc, 0, 0, hB},
        {WM_IME_COMPOSITION, kProc, 0, 0, hB},
    }));
    // The focus moves back while B composes: B's composition ends unconfirmed before A's starts.
    SetFocus(hA);
    SeqClear();
    InputImeCompose(kA, 1);
    // The list has no WM_IME_CHAR for B: its 'a' is dropped, not typed. B is finished completely
    // before A is told that it is active.
    EXPECT_TRUE(SeqIs({
        {WM_IME_COMPOSITION, kProc | kLParam, 0, 0, hB},
        {WM_IME_ENDCOMPOSITION, kProc, 0, 0, hB},
        {WM_IME_SETCONTEXT, kProc | kWParam, FALSE, 0, hB},
        {WM_IME_SETCONTEXT, kProc | kWParam, TRUE, 0, hA},
        {WM_IME_STARTCOMPOSITION, kProc, 0, 0, hA},
        {WM_IME_COMPOSITION, kProc | kLParam, 0, kCompFlags, hA},
    }));
}

// Follows one window's context through association and destruction, then checks the state a
// context keeps: open status, placement of the composition and candidate windows, and font.
TEST_F(ImmTest, ContextsAssociationOpenStatusAndPlacement)
{
    HWND h = MakeFocused();
    const HIMC hDefault = ImmGetContext(h);
    ASSERT_NE(hDefault, nullptr);
    const HIMC hOwn = ImmCreateContext();
    ASSERT_NE(hOwn, nullptr);
    // The return value is the context that was associated before, so the calls form a chain:
    // default, own, none.
    EXPECT_EQ(ImmAssociateContext(h, hOwn), hDefault);
    EXPECT_EQ(ImmGetContext(h), hOwn);
    EXPECT_EQ(ImmAssociateContext(h, nullptr), hOwn);
    EXPECT_EQ(ImmGetContext(h), nullptr);
    EXPECT_EQ(ImmAssociateContext(h, hOwn), nullptr);
    // Destroying the window's own context gives it the default one back.
    EXPECT_TRUE(ImmDestroyContext(hOwn));
    EXPECT_EQ(ImmGetContext(h), hDefault);
    // The handle is already gone, and the default context below does not belong to the program, so
    // neither can be destroyed.
    EXPECT_FALSE(ImmDestroyContext(hOwn));
    EXPECT_FALSE(ImmDestroyContext(hDefault));
    // Null here means that the call failed, whereas above it meant that no context was associated
    // before. The check after it tells the two apart: the default context is still in place.
    EXPECT_EQ(ImmAssociateContext(h, hOwn), nullptr);
    EXPECT_EQ(ImmGetContext(h), hDefault);
    EXPECT_EQ(ImmGetContext(reinterpret_cast<HWND>(0x12345)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

    // Switching the open state tells the focus window; setting it again tells nobody.
    SeqClear();
    EXPECT_TRUE(ImmGetOpenStatus(hDefault));
    // Three calls make two changes: open to closed notifies, closed to closed does not, closed to
    // open notifies again.
    EXPECT_TRUE(ImmSetOpenStatus(hDefault, FALSE));
    EXPECT_TRUE(ImmSetOpenStatus(hDefault, FALSE));
    EXPECT_FALSE(ImmGetOpenStatus(hDefault));
    EXPECT_TRUE(ImmSetOpenStatus(hDefault, TRUE));
    EXPECT_TRUE(SeqIs({
        {WM_IME_NOTIFY, kProc | kWParam, IMN_SETOPENSTATUS},
        {WM_IME_NOTIFY, kProc | kWParam, IMN_SETOPENSTATUS},
    }));

    // The placement the program asks for is kept and read back as given.
    COMPOSITIONFORM cf{};
    POINT pt{};
    ASSERT_TRUE(ImmGetCompositionWindow(hDefault, &cf));
    EXPECT_EQ(cf.dwStyle, static_cast<DWORD>(CFS_DEFAULT));
    // With CFS_DEFAULT the program has asked for no position, so there is no point to report.
    EXPECT_FALSE(ImmCompositionPoint(h, &pt));
    cf = COMPOSITIONFORM{CFS_RECT, {30, 40}, {0, 0, 200, 150}};
    ASSERT_TRUE(ImmSetCompositionWindow(hDefault, &cf));
    ASSERT_TRUE(ImmCompositionPoint(h, &pt));
    // The point comes back in client coordinates; the window's origin at (100, 100) is not added.
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(pt.y, 40);
    // Index 4 is just past the four candidate lists, 0 to 3, that Win32 gives a context. It is
    // refused for setting and for reading.
    CANDIDATEFORM cand{4, CFS_EXCLUDE, {0, 0}, {0, 0, 0, 0}};
    EXPECT_FALSE(ImmSetCandidateWindow(hDefault, &cand));
    cand = CANDIDATEFORM{0, CFS_EXCLUDE, {12, 34}, {5, 6, 70, 80}};
    EXPECT_TRUE(ImmSetCandidateWindow(hDefault, &cand));
    CANDIDATEFORM candBack{};
    EXPECT_FALSE(ImmGetCandidateWindow(hDefault, 4, &candBack));
    ASSERT_TRUE(ImmGetCandidateWindow(hDefault, 0, &candBack));
    EXPECT_EQ(candBack.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
    EXPECT_EQ(candBack.ptCurrentPos.y, 34);
    EXPECT_EQ(candBack.rcArea.right, 70);
    ASSERT_TRUE(ImmGetCandidateWindow(hDefault, 1, &candBack));
    // The structure still holds list 0's values, so a style of 0 shows that the call overwrote it.
    EXPECT_EQ(candBack.dwStyle, 0u) << "list 1 was never placed";
    LOGFONTA lf{};
    // Any non-zero value serves, as lfBack starts zeroed and could not match by accident.
    lf.lfCharSet = 128;
    EXPECT_TRUE(ImmSetCompositionFontA(hDefault, &lf));
    LOGFONTA lfBack{};
    ASSERT_TRUE(ImmGetCompositionFontA(hDefault, &lfBack));
    EXPECT_EQ(lfBack.lfCharSet, 128);
    EXPECT_FALSE(ImmSetCompositionFontA(hDefault, nullptr));
    // The placement stays with the default context after the test, so it is put back to the style
    // found at the start.
    cf.dwStyle = CFS_DEFAULT;
    ImmSetCompositionWindow(hDefault, &cf);
}

// Covers programs that look the functions up at run time instead of linking to them.
TEST_F(ImmTest, LoadedByNameTheEntriesAreTheContextCalls)
{
    HMODULE hMod = LoadLibraryA("IMM32.DLL");
    ASSERT_NE(hMod, nullptr);
    for (const char* psz : {"ImmCreateContext", "ImmDestroyContext", "ImmAssociateContext", "ImmGetContext",
                            "ImmReleaseContext", "ImmGetOpenStatus", "ImmSetOpenStatus", "ImmSetCompositionFontA",
                            "ImmGetCompositionWindow", "ImmSetCompositionWindow", "ImmGetCompositionStringA",
                            "ImmNotifyIME", "ImmSetCandidateWindow"}) {
        SCOPED_TRACE(psz);
        EXPECT_NE(GetProcAddress(hMod, psz), nullptr);
    }
    HWND h = MakeFocused();
    using PFNGETCONTEXT = HIMC(WINAPI*)(HWND);
    // The detour through void (*)() is the conversion GCC accepts between function types without a
    // cast warning.
    auto pfn = reinterpret_cast<PFNGETCONTEXT>(reinterpret_cast<void (*)()>(GetProcAddress(hMod, "ImmGetContext")));
    ASSERT_NE(pfn, nullptr);
    // Getting the same handle both ways shows that the looked-up entry works on the same contexts
    // as the direct call.
    EXPECT_EQ(pfn(h), ImmGetContext(h));
    // The library is released last, since pfn must not be called afterwards.
    EXPECT_TRUE(FreeLibrary(hMod));
}

}  // namespace
