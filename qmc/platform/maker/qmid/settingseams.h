// settingseams.h: the menu library's keyboard association of the main menu, as PrefMenu uses it,
// until the menu library's association is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: ties the main menu's shortcut texts to the keyboard (fOn: the current keyboard; off:
// none); records fOn. The menu library will rewrite the items' shortcut texts when the main
// menu exists.
void QmidMenuAssociateKeyboard(BOOL fOn);
