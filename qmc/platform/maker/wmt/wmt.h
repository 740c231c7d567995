// wmt.h: the shared library's prompt window, a small pop-up owned by a window that shows a
// short text next to an anchor (a tool's rectangle or a mouse position), at once or after a
// delay. One prompt stands at a time; showing another replaces it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Whether a prompt owned by hWnd is up or waiting for its delay (hWnd null: any prompt).
[[nodiscard]] BOOL WmtIsPromptDisplayed(HWND hWnd);
// Removes the prompt owned by hWnd (hWnd null: any prompt); FALSE when there was none.
BOOL WmtDestroyPrompt(HWND hWnd);
// Shows pszText at once in a prompt owned by hOwner: its top-left corner at (x, y) in hOwner's
// client coordinates, or below the anchor's bottom-left corner (client coordinates too) when
// x and y are both 0. FALSE for an empty text or a missing owner.
BOOL WmtDisplayAZPrompt(const RECT* prcAnchor, HWND hOwner, LPCSTR pszText, int x, int y);
// The same, shown when uDelay milliseconds have passed without the prompt being removed; the
// prompt stands below prcPos (or prcAnchor when prcPos is null).
BOOL WmtDisplayAZPromptAtPosWithDelay(const RECT* prcAnchor, HWND hOwner, LPCSTR pszText,
                                      UINT uDelay, const RECT* prcPos);
// The 16-bit forms.
BOOL WmtDisplayWZPrompt(const RECT* prcAnchor, HWND hOwner, LPCWSTR16 pwzText, int x, int y);
BOOL WmtDisplayWZPromptAtPosWithDelay(const RECT* prcAnchor, HWND hOwner, LPCWSTR16 pwzText,
                                      UINT uDelay, const RECT* prcPos);

// The prompt's window and its text (empty without one), for tests and the presenter.
[[nodiscard]] HWND WmtPromptWindow();
[[nodiscard]] const char* WmtPromptText();
