// keyboards.h: the keyboard in force: which keyboard of the templates and the program serves the
// current document and editing context, loaded through the menu library.
#pragma once

#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qstr/qstrtypes.h"

// The current keyboard (one per process): its handle, where it came from and its name.
struct BARKEYBOARD {
    HQMIDKEYBOARD hKeyboard = nullptr;
    WORD wStore = 0;
    WORD wResource = 0;
    WORD wContext = 0;
    WCHAR16 awName[64] = {};
};
extern BARKEYBOARD g_barKeyboard;

// The keyboards the program lists first, in this order (the first is the default).
inline constexpr WORD kBarBuiltInKeyboards[] = {262, 260, 256, 258};

// Chooses and loads the keyboard of the editing context: the keyboard a template associates with
// the context (or with context 0), else the program's default keyboard (resource 0x106 of store
// 0). A keyboard already current only takes the context. A failed load shows message 3779 unless
// start-up is still running and keeps the old keyboard (0). With fAssociate the current menu
// shows the keyboard's shortcuts (none while shortcut display is off). 1 when a keyboard is in
// force.
int BarSelectKeyboard(WORD wContext, BOOL fAssociate);
// Makes keyboard (wStore, wResource) the one in force for the context, loading it unless it is
// current; as BarSelectKeyboard does once it has chosen.
int BarTakeKeyboard(WORD wStore, WORD wResource, WORD wContext, BOOL fAssociate);
// The keyboard in force, the default one chosen first when none is yet.
[[nodiscard]] HQMIDKEYBOARD BarCurrentKeyboard();
// Frees the keyboard in force (at exit).
void BarFreeKeyboard();
