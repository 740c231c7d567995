// ifaceseams.h: the interface mode of a macro client, as the window layer's watchdog reads it,
// until the object layer lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct OBJIFACESEAMS {
    BOOL fInterfaceMode;       // a macro client drives the program through its interface mode
    BOOL fWantsWatchdog;       // the client asks for the watchdog that ends the mode
};
extern OBJIFACESEAMS g_objIfaceSeams;

// SEAM: whether the interface mode is on, and whether its client asks for the watchdog; the
// full object layer keeps both with the client's connection.
[[nodiscard]] BOOL ObjInterfaceModeOn();
[[nodiscard]] BOOL ObjInterfaceWantsWatchdog();
