// dropcapseams.h: the box engine's drop-cap services that the window layer's drop-cap commands
// use, until the box engine's drop-cap work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct BOXDROPCAPSEAMS {
    BOOL fEditing;             // a drop cap is being edited (between DropCapBegin and DropCapEnd)
};
extern BOXDROPCAPSEAMS g_boxDropCapSeams;

// SEAM: whether a drop cap is being edited; the box engine keeps it with its edit record.
[[nodiscard]] BOOL BoxDropCapEditing();
// SEAM: gives the box being edited the redraw kind; records the kind.
void BoxSetEditedRedrawKind(int nKind);
// SEAM: deletes every drop-cap code of the cursor's paragraph; records its call.
void BoxRemoveDropCapCodes();
