// sendseams.h: what the send-to entries use of the shell, until its send-to service lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: hands the file to the shell's send-to target; the shell will copy the file to the target
// or start its handler. The stand-in records the call and answers g_fFilSendToSucceeds.
BOOL FilSendToTarget(const char* pszTarget, const char* pszFile);
extern BOOL g_fFilSendToSucceeds;
