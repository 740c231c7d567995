// displaysheet.h: the display settings sheet, opened by the dialog command that asks for its
// Reveal Codes page.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The sheet's caption text.
inline constexpr UINT kDlgDisplaySheetCaption = 2737;

// SEAM: the display settings sheet holds only its Reveal Codes page (CRevealCodesPage) so far;
// the full sheet adds the document, symbols, ruler, merge and XML pages before and after it,
// clears their change masks, and also answers PrefDisplayDlg (0x85CC, first page) and 0x85C2
// (the ruler page first). Runs the sheet modally over the active window; 0 whatever the user
// chose (the page sends its own changes and PrefSave).
int DlgRunDisplaySettings(CQMToken* pToken);
