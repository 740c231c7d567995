// uphooks.h: what the document window asks of the floors above it (the editing commands and
// their subsystems, the core's loop, executors and settings, the frame's window records, the bars
// and the dialogs), through a record that start-up fills (core/connect.h), so that the window
// includes none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "platform/win/wintypes.h"

struct WNDUPHOOKS {
    // The slots of the window's units from balloons to ime.
    // The slots of the window's units from keyboard to zoomdrag.
    void (*pfnUnused)();   // no slot yet: keeps the record a list of routine pointers
};

inline WNDUPHOOKS g_wndUpHooks{};
