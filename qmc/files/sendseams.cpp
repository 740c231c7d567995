// sendseams.cpp: the file layer's open flags and the shell's send-to stand-in.
#include "files/sendseams.h"

#include "engine/seamlog.h"

DWORD g_dwFilOpenFlags = 0;
BOOL g_fFilSendToSucceeds = TRUE;

BOOL FilSendToTarget(const char* /*pszTarget*/, const char* /*pszFile*/)
{
    EngSeamRecord("FilSendToTarget");
    return g_fFilSendToSucceeds;
}
