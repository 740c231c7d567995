// loopseams.h: the application bar's box updates, the assistant panel's context and the
// utility drawer, as the idle jobs and the last start-up stage call them, until the frame
// work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FRMLOOPSEAMS {
    BOOL fAssistantAsks;        // the assistant panel asks for the Omniguide command
};
extern FRMLOOPSEAMS g_frmLoopSeams;

// Tells the assistant panel the context; TRUE when the panel asks for the Omniguide command.
BOOL FrmTellAssistantContext();
