// registration.h: the Macrolex automation object's class registration under HKEY_CLASSES_ROOT.
#pragma once

#include "platform/win/wintypes.h"

// nRegister 1: writes the object's keys (replacing existing values) and registers its type
// library from "<program base name>.TLB" beside the program, once per process (later calls
// return at once). 0: removes the type library's registration for version 10.0 and the same
// keys, and forgets that they were written. Answers 1 either way.
int AppRegisterOleClasses(int nRegister);
