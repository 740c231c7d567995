// hints.cpp: the hover hint's request, delay, showing and removal.
#include "core/hints.h"

#include "docwnd/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/ids.h"

#include <cstring>

// Keeps one hover hint and moves it between idle, pending and shown. No timer runs here: the
// caller repeats AppShowHint while the mouse rests on an item, the first call starts the wait, and
// a call made after kAppHintDelay shows the hint. AppShowHintNow puts up the prompt and sets a
// mouse hook on the thread, which hides the hint once the mouse moves over another window.
// AppHideHint is the common way back to idle, also after a failure.
HINTSTATE g_appHint{};

namespace {

BOOL s_fHoverHints = TRUE;

// The bytes of a text that a request keeps: at most 255, cut at a whole character.
size_t KeptLength(LPCSTR pszText)
{
    // If a two-byte character fills bytes 254 and 255, byte 255 is a continuation byte, so the cut
    // moves back to 254 and drops the character whole. A text of exactly 255 bytes has its
    // terminator at that index and is kept in full.
    size_t cb = strnlen(pszText, kAppHintTextSize - 1);
    if (cb == kAppHintTextSize - 1)
        while (cb > 0 && (static_cast<unsigned char>(pszText[cb]) & 0xC0) == 0x80)
            --cb;
    return cb;
}

void CopyRequestText(LPCSTR pszText)
{
    // The caller may pass the kept text itself; copying a buffer onto itself is not allowed with
    // memcpy.
    if (pszText == g_appHint.szText)
        return;
    const size_t cb = pszText != nullptr ? KeptLength(pszText) : 0;
    if (cb != 0)
        std::memcpy(g_appHint.szText, pszText, cb);
    g_appHint.szText[cb] = '\0';
}

// Compared as kept, so that a long text equals itself.
bool TextEquals(LPCSTR pszText)
{
    const size_t cb = KeptLength(pszText);
    return std::strlen(g_appHint.szText) == cb && std::memcmp(pszText, g_appHint.szText, cb) == 0;
}

WORD IdOf(int nId) { return static_cast<WORD>(nId); }

// A match of either the id or the text is enough. The text must not be null when TextEquals is
// called, hence the test.
bool RequestEquals(int nId, LPCSTR pszText)
{
    if (IdOf(nId) != kAppHintById && IdOf(nId) == g_appHint.wRequestId)
        return true;
    return pszText != nullptr && TextEquals(pszText);
}

// Not the negation of RequestEquals: a difference in either part is enough here. The same id with
// a new text counts as equal for a shown hint, which stays, but as different for a pending one,
// whose wait starts over.
bool RequestDiffers(int nId, LPCSTR pszText)
{
    if (IdOf(nId) != kAppHintById && IdOf(nId) != g_appHint.wRequestId)
        return true;
    return pszText != nullptr && !TextEquals(pszText);
}

void StartWaiting(int nId, LPCSTR pszText)
{
    g_appHint.nState = kAppHintPending;
    g_appHint.dwMark = GetTickCount();
    g_appHint.wRequestId = IdOf(nId);
    CopyRequestText(pszText);
}

int ShowResolved(HWND hWnd, int nId, LPCSTR pszText, WORD wOption1, WORD wOption2, const RECT* prcItem, DWORD dwFlags)
{
    LPSTR pszLoaded = nullptr;
    if (pszText == nullptr) {
        pszLoaded = WresLoadString(kWresModuleLanguage, static_cast<UINT>(IdOf(nId)));
        if (pszLoaded == nullptr) {
            // Without a text there is nothing to show; the reset also makes the next request wait
            // from the start.
            AppHideHint();
            return 0;
        }
        pszText = pszLoaded;
    }
    const int n = AppShowHintNow(hWnd, nId, pszText, wOption1, wOption2, prcItem, dwFlags);
    // Freed only after AppShowHintNow has copied the text into g_appHint. The pointer is null when
    // the caller supplied the text.
    WresFreeString(pszLoaded);
    return n;
}

} // namespace

BOOL AppHoverHintsOn() { return s_fHoverHints; }

void AppSetHoverHints(BOOL fOn)
{
    s_fHoverHints = fOn;
    if (!fOn)
        AppHideHint();
}

// Answers 1 while the request is waiting or showing, and 0 when hints are off, the text cannot be
// loaded or the hook cannot be set.
int AppShowHint(HWND hWnd, int nId, LPCSTR pszText, WORD wOption1, WORD wOption2, const RECT* prcItem, DWORD dwFlags)
{
    if (!s_fHoverHints)
        return 0;
    switch (g_appHint.nState) {
    case kAppHintShown:
        if (RequestEquals(nId, pszText))
            return 1;
        // The mouse went from one hinted item to the next: the next hint shows at once.
        AppHideHint();
        // Must follow AppHideHint, which zeroes the mark; in the idle state a zero mark means that
        // the wait has yet to begin.
        g_appHint.dwMark = 1;
        break;
    case kAppHintPending:
        if (RequestDiffers(nId, pszText)) {
            StartWaiting(nId, pszText);
            return 1;
        }
        // Tick counts wrap: the unsigned difference is the time waited all the same.
        if (GetTickCount() - g_appHint.dwMark < kAppHintDelay)
            return 1;
        break;
    default:
        if (g_appHint.dwMark == 0) {
            StartWaiting(nId, pszText);
            return 1;
        }
        break;
    }
    return ShowResolved(hWnd, nId, pszText, wOption1, wOption2, prcItem, dwFlags);
}

int AppShowHintNow(HWND hWnd, int nId, LPCSTR pszText, WORD wOption1, WORD wOption2, const RECT* prcItem,
                   DWORD dwFlags)
{
    VWPROMPT prompt{0, prcItem != nullptr ? *prcItem : RECT{}, pszText, wOption1, wOption2};
    VwShowPrompt(nullptr, &prompt, 0, dwFlags);
    // Set before the hook is tried: if that fails, AppHideHint removes the prompt only when the
    // state says shown.
    g_appHint.nState = kAppHintShown;
    g_appHint.wRequestId = IdOf(nId);
    g_appHint.hWnd = hWnd;
    CopyRequestText(pszText);
    // A hook left from an earlier showing is used again, so there is one at most.
    if (g_appHint.hHook == nullptr) {
        g_appHint.hHook = SetWindowsHookExA(WH_MOUSE, AppHintMouseHook, nullptr, GetCurrentThreadId());
        if (g_appHint.hHook == nullptr) {
            AppHideHint();
            return 0;
        }
    }
    return 1;
}

LRESULT CALLBACK AppHintMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Copied first because AppHideHint clears the stored handle, and the call at the end still
    // passes it on.
    const HHOOK hHook = g_appHint.hHook;
    if (nCode >= 0 && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
        const auto* pData = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (pData != nullptr && pData->hwnd != g_appHint.hWnd)
            AppHideHint();
    }
    return CallNextHookEx(hHook, nCode, wParam, lParam);
}

int AppHideHint()
{
    // Cleared in every state, so that a pending wait is dropped as well as a shown hint.
    g_appHint.dwMark = 0;
    if (g_appHint.nState == kAppHintShown) {
        VwShowPrompt(nullptr, nullptr, 2, 0);
        if (g_appHint.hHook != nullptr)
            UnhookWindowsHookEx(g_appHint.hHook);
        g_appHint.hHook = nullptr;
        g_appHint.hWnd = nullptr;
        g_appHint.wRequestId = 0;
        g_appHint.szText[0] = '\0';
    }
    g_appHint.nState = kAppHintIdle;
    return 0;
}

void AppHideHintAndForget()
{
    AppHideHint();
    g_awVwHintItem[0] = 0;
    g_awVwHintItem[1] = 0;
}
