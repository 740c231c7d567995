// startseams.h: the frame pieces that the end of start-up calls and whose own work is not built
// yet: the finishing of the document windows and a document window's frame extras.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FRMSTARTSEAMS {
    HWND hExtrasFor;           // the document window whose frame extras were made, or null
};
extern FRMSTARTSEAMS g_frmStartSeams;

// Finishes the document windows after start-up has made them.
void FrmFinishDocWindows();
// Whether the document window has its frame extras yet.
[[nodiscard]] BOOL FrmHasFrameExtras(HWND hWnd);
// Makes the document window's frame extras.
void FrmCreateFrameExtras(HWND hWnd);

