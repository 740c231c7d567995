// keyboard.h: the menu library's keyboards: tables of shortcut keys, each key a virtual key with
// its shift state bound to a command number, and the accelerator step that turns a key press
// into the command.
#pragma once

#include "platform/win/winuser.h"

#include <string>

struct QMIDKEYBOARD;
using HQMIDKEYBOARD = QMIDKEYBOARD*;   // a loaded keyboard, freed with QmidKeyboardDestroy

// The program's own default keyboard: resource 0x106 (262) of store 0.
inline constexpr WORD kQmidDefaultKeyboard = 0x106;

// Shift states of a key record.
enum : BYTE {
    kQmidKeyShift = 0x01,   // the values of the keyboard resources' shift bits
    kQmidKeyCtrl = 0x02,
    kQmidKeyAlt = 0x04,
};

// One key of a keyboard: the virtual key, its shift state and the command it sends.
struct QMIDKEY {
    BYTE bVirtualKey;
    BYTE bShift;        // kQmidKey* bits that must be down, and no others
    WORD wCommand;      // the command number sent as the menu command of an accelerator
};

// Loads keyboard resource wResource of data store wStore for a context and makes it the current
// keyboard (the one QmidKeyboardMenuIndexFind searches). Store 0 is the program's own resources,
// the keyboard module of the language resource library, which holds the default keyboard; a
// template's stores hold none yet. Null when there is no such keyboard or its resource is
// damaged.
[[nodiscard]] HQMIDKEYBOARD QmidKeyboardLoad(WORD wStore, WORD wResource, DWORD dwReserved, WORD wContext);
// A keyboard made from cKeys key records (the keyboard editor's new keyboard); null when memory
// is short.
[[nodiscard]] HQMIDKEYBOARD QmidKeyboardCreate(const QMIDKEY* pKeys, UINT cKeys);
// Frees a loaded keyboard; null is allowed. Menus associated with it show no shortcut texts
// from then on, and when it was the current keyboard there is none.
void QmidKeyboardDestroy(HQMIDKEYBOARD hKeyboard);
// The current keyboard: the last one QmidKeyboardLoad answered that is still alive; null when
// there is none.
[[nodiscard]] HQMIDKEYBOARD QmidKeyboardCurrent();
// The index of the keyboard's first key bound to the command, or -1 (also for a null keyboard).
[[nodiscard]] int QmidKeyboardFindCommand(HQMIDKEYBOARD hKeyboard, WORD wCommand);
// The text of key iKey of the keyboard ("Ctrl+S", "Alt+F4", "Shift+F3"); empty for an index out
// of range or a key without a name.
[[nodiscard]] std::string QmidKeyboardKeyText(HQMIDKEYBOARD hKeyboard, int iKey);
// The index of the current keyboard's first key bound to the command, or -1 when none is (or
// there is no current keyboard).
[[nodiscard]] int QmidKeyboardMenuIndexFind(WORD wNumber);
// Writes the text of the current keyboard's key iKey into pszBuffer, at most cchMax - 1
// characters and a terminator; answers the length written, 0 (an empty text) for an index out
// of range; nothing is written without a buffer or room.
int QmidKeyboardAccelBuildText(int iKey, char* pszBuffer, int cchMax);
// The command a key with that shift state sends in the keyboard; 0 when it has none.
[[nodiscard]] WORD QmidKeyboardCommandOf(HQMIDKEYBOARD hKeyboard, BYTE bVirtualKey, BYTE bShift);
// The accelerator step: a WM_KEYDOWN or WM_SYSKEYDOWN whose key, with the shift keys down now, is
// bound in the keyboard is sent to hWnd as WM_COMMAND (low word the command number, high word 1:
// an accelerator). Non-zero when the message was translated; 0 for any other message, an
// unbound key, a null keyboard or window.
BOOL QmidTranslateAccelerator(HWND hWnd, HQMIDKEYBOARD hKeyboard, const MSG* pMsg);
