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

constexpr LPARAM kCompFlags = GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS | GCS_DELTASTART;
constexpr const char* kOwnResultClass = "ImmOwnResult";

// What the window read from its context when WM_IME_COMPOSITION arrived.
std::u16string s_strSeenResult;

// A window that takes the result itself, as an editor that inserts it in one piece does.
LRESULT CALLBACK OwnResultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_IME_COMPOSITION || (lParam & GCS_RESULTSTR) == 0)
        return SeqLogAndDefault(hWnd, uMsg, wParam, lParam, kProc);
    SeqLog({uMsg, kProc, wParam, lParam, hWnd});
    HIMC h = ImmGetContext(hWnd);
    WCHAR aw[16] = {};
    const LONG cb = ImmGetCompositionStringW(h, GCS_RESULTSTR, aw, sizeof aw);
    s_strSeenResult.assign(reinterpret_cast<const char16_t*>(aw), cb > 0 ? cb / 2 : 0);
    ImmReleaseContext(hWnd, h);
    return 0;
}

int s_nResets = 0;
void CountReset()
{
    ++s_nResets;
}

class ImmTest : public SeqTest {
protected:
    void SetUp() override
    {
        SeqTest::SetUp();
        InputResetKeyboard();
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
        InputImeCancel();
        ImmSetResetListener(nullptr);
        InputResetKeyboard();
        SeqTest::TearDown();
    }
    static HWND MakeFocused(const char* pszClass = kSeqClass)
    {
        HWND h = CreateWindowExA(0, pszClass, "ime", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                                 nullptr, nullptr);
        SetFocus(h);
        SeqPump();
        SeqClear();
        return h;
    }
};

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
             InputImeCompose(kKa, 2);
             InputImeCompose(kKana, 1);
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
        EXPECT_TRUE(SeqIs(row.expected));
        EXPECT_FALSE(InputImeComposing());
        DestroyWindow(h);
        SeqClear();
    }
    EXPECT_EQ(s_strSeenResult, std::u16string(u"\u65E5\u672C"));
}

}  // namespace
