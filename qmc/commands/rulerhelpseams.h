// rulerhelpseams.h: the ruler's help balloon (until the editing commands' balloons are built) and
// the table indicators' class procedure.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: shows the ruler's help balloon; the balloon texts are not built, so the stand-in records
// the call.
void FrmShowRulerHelp();
// The class procedure of the table indicators' windows: a right-button release without the left
// button opens the current table's context menu at the point (VwTableContextMenu); every other
// message goes to DefWindowProc.
LRESULT CALLBACK FrmRowColClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
