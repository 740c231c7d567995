// tableflagseams.h: the engine's flags that the table bar and the feature bars read, until the
// engine keeps them in its state: the table-edit, saved-mark and table-lock flags and the bar
// flags.
#pragma once

#include "platform/win/wintypes.h"

// Bit 0 of the table flags: the table is locked.
inline constexpr BYTE kEngTableLocked = 0x01;
// Bit of the bar flags: the feature bars are not handed on to a sub-document window.
inline constexpr WORD kEngBarsNoInherit = 0x02;

// SEAM: the engine will keep these with its table editing and its bar handling; tests set them.
struct ENGTABLEFLAGS {
    BYTE fTableEdit;           // the table is being edited (its bar stays outside tables)
    BYTE fSavedMark;           // the saved insertion marker is current: no move back to it
    BYTE bTableFlags;          // kEngTableLocked
    WORD wBarFlags;            // kEngBarsNoInherit
    BYTE fSubdocWindow;        // a sub-document window is being edited
};
extern ENGTABLEFLAGS g_engTableFlags;
