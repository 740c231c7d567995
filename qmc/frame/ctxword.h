// ctxword.h: the saved context word of the frame, which a slot open or a new document clears.
#pragma once

#include "platform/win/wintypes.h"

// The saved context word; tests set and read it.
extern DWORD g_dwAppSavedContextWord;

// Clears the saved context word.
void AppClearContextWord();
