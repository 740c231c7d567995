// runseams.h: the repeat-value and select-by dialogs as the window layer's commands run them,
// until their dialog classes land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the repeat-value dialog (kind 192); the full dialog edits the default repeat count.
// Records "CRepeatValueDlg" and answers g_dlgRunSeams.nResult.
class CRepeatValueDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the select-by dialog (kind 51); the full dialog asks what to select. Its fields take
// the scripted kind, unit type and numbers of g_dlgRunSeams.
class CSelectDlg {
public:
    INT_PTR DoModal();
    int m_nKind = 0;
    int m_nUnit = 0;
    LONG m_lFirst = 0;
    LONG m_lSecond = 0;
};
