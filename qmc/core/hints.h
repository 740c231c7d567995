// hints.h: hover hints. Controls ask for their hint on every mouse move or tick over an item;
// the hint shows after the same request has lasted kAppHintDelay milliseconds, at once when the
// mouse moves from one hinted item to the next, and goes when the mouse moves over another
// window.
#pragma once

#include "platform/win/winuser.h"

inline constexpr DWORD kAppHintDelay = 750;
inline constexpr size_t kAppHintTextSize = 256;   // with the terminator
inline constexpr WORD kAppHintById = 0xFFFF;      // request id of a request by text (-1)

enum : int {
    kAppHintIdle = 0,
    kAppHintPending = 1,
    kAppHintShown = 2,
};

struct HINTSTATE {
    int nState;                        // kAppHint*
    WORD wRequestId;                   // string number, or kAppHintById
    char szText[kAppHintTextSize];     // the request's text
    DWORD dwMark;                      // pending: the tick count of the request's start; 1: show next at once
    HWND hWnd;                         // the window the hint is shown for
    HHOOK hHook;                       // the mouse hook while a hint shows
};
extern HINTSTATE g_appHint;

// The hover-hint setting (on by default); turning it off hides a shown hint.
[[nodiscard]] BOOL AppHoverHintsOn();
void AppSetHoverHints(BOOL fOn);

// A hint request for the window: by string number nId (-1 for none) or by pszText. Answers 1
// when it was taken, is pending or shows; 0 when hints are off, the string is missing (any hint
// is then hidden) or the mouse hook could not be installed.
int AppShowHint(HWND hWnd, int nId, LPCSTR pszText, WORD wOption1, WORD wOption2, const RECT* prcItem, DWORD dwFlags);
// Shows the hint at once and installs the mouse hook; 0 (hint hidden) when the hook fails.
int AppShowHintNow(HWND hWnd, int nId, LPCSTR pszText, WORD wOption1, WORD wOption2, const RECT* prcItem,
                   DWORD dwFlags);
// The hint's WH_MOUSE hook: a move over another window hides the hint.
LRESULT CALLBACK AppHintMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
// Removes a shown hint; answers 0.
int AppHideHint();
// The same, and the document view forgets the item it showed a hint for.
void AppHideHintAndForget();
