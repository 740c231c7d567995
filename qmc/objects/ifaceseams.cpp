// ifaceseams.cpp: stand-ins for the interface mode of a macro client.
// SEAM: answers come from g_objIfaceSeams.
#include "objects/ifaceseams.h"

OBJIFACESEAMS g_objIfaceSeams{};

BOOL ObjInterfaceModeOn() { return g_objIfaceSeams.fInterfaceMode; }
BOOL ObjInterfaceWantsWatchdog() { return g_objIfaceSeams.fWantsWatchdog; }
