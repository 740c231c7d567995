// rotateseams.h: the box rotation dialog, as the rotation palette's more-button runs it, until
// the box dialogs' work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGROTATESEAMS {
    INT_PTR nResult = 2;   // IDCANCEL
};
extern DLGROTATESEAMS g_dlgRotateSeams;

// SEAM: DoModal records the run ("CBoxRotateDlg") and answers g_dlgRotateSeams.nResult. The
// dialog will show the selected box's rotation, let the user type an angle and send
// BoxImageRotate on OK.
class CBoxRotateDlg {
public:
    INT_PTR DoModal();
};
