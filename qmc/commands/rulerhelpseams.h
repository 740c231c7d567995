// rulerhelpseams.h: the ruler's help balloon and the table indicators' class procedure, until
// the editing commands' balloons and table context menu are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: shows the ruler's help balloon; the balloon texts are not built, so the stand-in records
// the call.
void FrmShowRulerHelp();
// SEAM: the class procedure of the table indicators' windows: a right-button release without the
// left button opens the table context menu at the point; the stand-in records that release and
// passes every message to DefWindowProc.
LRESULT CALLBACK FrmRowColClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
