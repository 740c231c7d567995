// guidelinesdlgseams.h: the guidelines dialog as its launcher runs it, until the display
// settings dialogs land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the guidelines dialog (kind 389); the full dialog shows the five guideline switches and
// sends Guidelines on OK. Records "CGuidelinesDlg" with its kind and answers
// g_dlgRunSeams.nResult.
class CGuidelinesDlg {
public:
    INT_PTR DoModal();
};
