// colorseams.h: the colour dialog, as the colour lists' more-button runs it, until the graphics
// dialogs' work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGCOLORSEAMS {
    INT_PTR nResult = 2;        // IDCANCEL
    COLORREF rgbChosen = 0;     // written to the caller's colour on IDOK
};
extern DLGCOLORSEAMS g_dlgColorSeams;

// SEAM: DoModal records the run ("CSelectColorDlg") and answers g_dlgColorSeams.nResult, writing
// rgbChosen to the colour on IDOK. The dialog will let the user mix a colour from the one given.
class CSelectColorDlg {
public:
    explicit CSelectColorDlg(COLORREF* pColor) : m_pColor(pColor) {}
    INT_PTR DoModal();
    COLORREF* m_pColor;
};
