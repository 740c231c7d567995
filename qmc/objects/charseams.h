// charseams.h: the shared-services library's symbol-insertion dialog, until that dialog is built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct OBJCHARSEAMS {
    int nAnswer = 0;           // QMCharInvoke's answer
    WORD wChosenSet = 0;       // the character set the user last chose; 0 leaves the caller's
};
extern OBJCHARSEAMS g_objCharSeams;

// SEAM: opens the symbol-insertion dialog for document window hDocWnd inside frame hFrame,
// starting on character set *pwCharSet; the dialog types the chosen characters into the
// document and leaves the set last used in *pwCharSet. The stand-in records the call with the
// set it was given, writes g_objCharSeams.wChosenSet (when not 0) back and answers
// g_objCharSeams.nAnswer; the dialog will show the sets and send the characters.
int QMCharInvoke(HWND hDocWnd, HWND hFrame, WORD* pwCharSet);
