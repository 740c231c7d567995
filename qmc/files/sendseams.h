// sendseams.h: what the recent-work list and the send-to entries use of the file layer, until
// its open flags and the shell's send-to service land.
#pragma once

#include "platform/win/wintypes.h"

// The file layer's open flags. An open started from the recent-work list raises kFilOpenFromRecent
// for the time of the open.
extern DWORD g_dwFilOpenFlags;
inline constexpr DWORD kFilOpenFromRecent = 0x40000000;

// SEAM: hands the file to the shell's send-to target; the shell will copy the file to the target
// or start its handler. The stand-in records the call and answers g_fFilSendToSucceeds.
BOOL FilSendToTarget(const char* pszTarget, const char* pszFile);
extern BOOL g_fFilSendToSucceeds;
