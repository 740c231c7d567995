// barswitch.cpp: the bars, the keyboard and the menu switched to a new editing context.
#include "dialogs/21/barswitch.h"

#include "bars/bartable.h"
#include "bars/keyboards.h"
#include "bars/menus.h"

void DlgSwitchBarsToContext(WORD wKind)
{
    BarRestoreToolbars();
    (void)BarShowContextBar(wKind, /*fForce=*/FALSE);
    (void)BarSelectKeyboard(wKind, /*fAssociate=*/FALSE);
    (void)BarSelectMenu(wKind);
}
