// barcomboseams.h: the property bar's font, size or style combo box filled when it opens.
#pragma once

#include "platform/win/wintypes.h"

struct BARNOTIFY;
struct BARINFO;

// SEAM: the full routine fills the combo box with the faces, sizes or styles and selects the
// current one; the stand-in records the control's command and answers 1.
LRESULT DlgBarComboOpen(const BARNOTIFY* pNotify, BARINFO* pBar);
