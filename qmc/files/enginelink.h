// enginelink.h: the files subsystem's part of start-up's connections: the conversion service
// (platform/maker/wcvt) reads native documents as text through the reader installed here.
#pragma once

#include "files/textexport.h"
#include "files/webcodes.h"
#include "format/state/restore.h"
#include "platform/maker/wcvt/wcvt.h"

// Installs the native document text reader in the conversion service. Start-up runs it with
// the other connections; again, it changes nothing.
inline void FilConnectEngine()
{
    (void)WcvtSetNativeTextReader(FilReadNativeText);
    g_pfnFmtWebStepBack = WebFmtStepBack;
}
