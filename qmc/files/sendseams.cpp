// sendseams.cpp: the shell's send-to stand-in.
#include "files/sendseams.h"

#include "engine/seamlog.h"

BOOL g_fFilSendToSucceeds = TRUE;

BOOL FilSendToTarget(const char* /*pszTarget*/, const char* /*pszFile*/)
{
    EngSeamRecord("FilSendToTarget");
    return g_fFilSendToSucceeds;
}
