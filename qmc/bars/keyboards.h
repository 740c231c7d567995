// keyboards.h: the keyboard in force: which keyboard of the templates and the program serves the
// current document and editing context, loaded through the menu library.
#pragma once

#include "platform/maker/qmid/keyboard.h"

// The current keyboard (one per process): its handle and where it came from.
struct BARKEYBOARD {
    HQMIDKEYBOARD hKeyboard = nullptr;
    WORD wStore = 0;
    WORD wResource = 0;
    WORD wContext = 0;
};
extern BARKEYBOARD g_barKeyboard;

// Chooses and loads the keyboard of the editing context: the keyboard a template associates with
// the context (or with context 0), else the program's default keyboard (resource 0x106 of store
// 0). A keyboard already current only takes the context. A failed load shows message 3779 unless
// start-up is still running and keeps the old keyboard. 1 when a keyboard is in force, else 0.
int BarSelectKeyboard(WORD wContext, BOOL fAssociate);
// The keyboard in force, the default one chosen first when none is yet.
[[nodiscard]] HQMIDKEYBOARD BarCurrentKeyboard();
// Frees the keyboard in force (at exit).
void BarFreeKeyboard();
