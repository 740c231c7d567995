// internal.h: what the handlers of format/handlers share.
#pragma once

#include "format/interp/codeview.h"
#include "platform/win/wintypes.h"

// handlercode.cpp: the code after the cursor, whole (false when it is damaged or gone). With
// cbSaved nonzero and replay 0 its saved area is first given cbSaved bytes.
bool FmtHandlerCode(FMTCODEVIEW* pView, UINT cbSaved = 0, int replay = 1);
// 1 while the step runs backward (step flag 0x01).
[[nodiscard]] bool FmtStepIsBackward();
