// menuseams.h: stand-in for the refresh of the menus after a command changed what they show,
// until the menus are built.
#pragma once

// SEAM: refreshes the menu bar's items from the current state; records its call.
void BarRefreshMenus();
