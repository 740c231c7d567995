// input.h: keyboard and mouse input fed into the window system, by tests and by a screen
// presenter. Each call is one physical event; it enters the queue of the thread that owns
// the window it goes to, and the keyboard state follows it.
#pragma once

#include "platform/win/winuser.h"

// A key went down or up. nScanCode 0 takes the key's usual scan code; ch is the character
// the key makes in the keyboard's layout (0: worked out from the key and the shift state).
// Keys go to the focus window, or as WM_SYSKEY* to the active window when nothing has the
// focus or Alt is held.
void InputKeyDown(UINT uVk, UINT nScanCode = 0, WCHAR ch = 0);
// The ch of a key that makes no character on the desktop's layout (a dead key, a key the
// layout leaves empty): TranslateMessage then makes no WM_CHAR for it.
constexpr WCHAR kInputNoChar = 0xFFFF;
void InputKeyUp(UINT uVk, UINT nScanCode = 0);
// A key down and up, with the character, for typing a letter at a time.
void InputKeyPress(UINT uVk, WCHAR ch = 0);
// Types a text: each character as the key that makes it (with Shift around capitals).
void InputTypeText(const char* pszText);

// The pointer moved to a screen position. Moves coalesce: a queue holds one waiting move.
void InputMouseMove(int x, int y);
// A button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) went down or up at the pointer's position.
// Two downs within GetDoubleClickTime and the double-click distance give a double click to
// windows whose class has CS_DBLCLKS.
void InputMouseButton(UINT uButtonVk, bool bDown);
// Moves the pointer and clicks there: down and up.
void InputMouseClick(int x, int y, UINT uButtonVk = VK_LBUTTON);
// The wheel turned by nDelta (WHEEL_DELTA per notch, positive away from the user).
void InputMouseWheel(int nDelta);

// The input method composes text for the focus window (or the active window): its composition
// string is now pszComp, with the cursor nCursor UTF-16 units into it and, when pAttr is given,
// one clause attribute (ATTR_*) per unit. The first call starts a composition
// (WM_IME_STARTCOMPOSITION); each sends WM_IME_COMPOSITION. A window with no input context,
// or a closed one, gets nothing: its text comes when the composition is confirmed.
void InputImeCompose(const WCHAR* pszComp, int nCursor, const BYTE* pAttr = nullptr);
// The composition is confirmed as pszResult: WM_IME_COMPOSITION with the result string, then
// WM_IME_ENDCOMPOSITION. A window without an open input context gets the text as typed
// characters (VK_PACKET presses) instead.
void InputImeCommit(const WCHAR* pszResult);
// The composition is dropped: WM_IME_COMPOSITION without flags, then WM_IME_ENDCOMPOSITION.
void InputImeCancel();
// Whether a composition is in progress (keys then belong to the input method).
bool InputImeComposing();

// The screen: one monitor whose size a test may set (the default is 1280 by 1024).
RECT InputScreenRect();
void InputSetScreenSize(int cx, int cy);
// Where the pointer is now, in screen coordinates.
POINT InputCursorPos();

// Forgets every key held and every toggle, as after a fresh start (for tests).
void InputResetKeyboard();
