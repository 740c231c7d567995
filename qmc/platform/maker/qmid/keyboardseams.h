// keyboardseams.h: the menu library's lookup of a command in the current keyboard and the text
// of its accelerator, until the library's keyboards are built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <utility>
#include <vector>

// What the stand-ins answer from; tests set it.
struct QMIDKEYBOARDSEAMS {
    std::vector<std::pair<WORD, std::string>> keys;   // the current keyboard: command and key text
};
extern QMIDKEYBOARDSEAMS g_qmidKeyboardSeams;

// SEAM: the index of the current keyboard's first key bound to the command, or -1 when none is.
// The library will search the keyboard's key table; the stand-in searches g_qmidKeyboardSeams.
[[nodiscard]] int QmidKeyboardMenuIndexFind(WORD wNumber);
// SEAM: writes the text of key iKey ("Ctrl+Shift+F5") into pszBuffer, at most cchMax - 1
// characters and a terminator; answers the length written, 0 for an index out of range or no
// room. The library will build it from the key's code and shift state.
int QmidKeyboardAccelBuildText(int iKey, char* pszBuffer, int cchMax);
