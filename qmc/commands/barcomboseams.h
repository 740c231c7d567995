// barcomboseams.h: the entry chosen or typed in a property-bar combo box, applied.
#pragma once

#include "platform/win/wintypes.h"

struct BARNOTIFY;
struct BARINFO;

// SEAM: the full routine applies the font, size or style picked or typed in the combo box; the
// stand-in records the control's command and answers 1.
LRESULT CmdBarComboPick(const BARNOTIFY* pNotify, BARINFO* pBar);
