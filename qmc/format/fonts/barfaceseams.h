// barfaceseams.h: the property bar's font-face, size and style combo boxes brought up to date
// with the formatting at the cursor, as the bars' state query calls it.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARCTLINFO;

// SEAM: the full routine sets the combo box's text to the face, size or style at the cursor;
// the stand-in records the call and answers what the bar query reads for the control: FontDlg
// (0x8000) for the face and size boxes, else the control's own command.
WORD FntRefreshComboText(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
