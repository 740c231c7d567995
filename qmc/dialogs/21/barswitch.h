// barswitch.h: the bars, the keyboard and the menu switched to a new editing context.
#pragma once

#include "platform/win/wintypes.h"

// Brings the bars to the context kind wKind, in this order: the toolbars restored (once per bar
// table: the first switch makes the toolbars of the stored settings), the property bar of the
// kind (made the first time), the keyboard of the kind and then its menu, so that the menu shows
// the new keyboard's shortcuts.
void DlgSwitchBarsToContext(WORD wKind);
