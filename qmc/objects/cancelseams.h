// cancelseams.h: what the window lock's cancel and the status box ask of the macro layer and of
// an automation client, until they are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct OBJCANCELSEAMS {
    BOOL fMacroTakesCancel;        // a playing or recording macro handles SetCancel itself
    BOOL fStatusCallback;          // an automation client registered a status callback
    int nStatusCallbackAnswer;     // and what it answers
};
extern OBJCANCELSEAMS g_objCancelSeams;

// SEAM: whether the running macro takes the cancel itself; records the question.
BOOL MacTakesCancel();
// SEAM: the automation client's status callback: FALSE when none is registered; else TRUE with
// its answer. Records the flags.
BOOL ObjStatusCallback(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue, int* pnAnswer);
