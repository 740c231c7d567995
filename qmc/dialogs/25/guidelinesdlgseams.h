// guidelinesdlgseams.h: the guidelines dialog as its launcher runs it, until the display
// settings dialogs land.
#pragma once

#include "dialogs/21/formatdlgseams.h"
#include "platform/win/wintypes.h"

// SEAM: the guidelines dialog (kind 389), run by GuidelinesDlg; the full dialog shows the five
// guideline switches and sends Guidelines on OK. Records and answers as the format dialogs'
// stand-ins do.
class CGuidelinesDlg : public CFormatDlgSeam {
public:
    explicit CGuidelinesDlg(UINT nCommand) : CFormatDlgSeam("CGuidelinesDlg", 389, nCommand) {}
};
