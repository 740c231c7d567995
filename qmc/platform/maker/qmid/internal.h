// internal.h: what the menu library's files share among themselves.
#pragma once

#include "platform/maker/qmid/keyboard.h"

// ---- qmidmenu.cpp ----
// Every live menu associated with the keyboard is left with none (its shortcut texts go):
// the keyboard is being destroyed.
void QmidMenusForgetKeyboard(HQMIDKEYBOARD hKeyboard);
