// loopseams.h: the application bar's box updates, the assistant panel's context and the
// utility drawer, as the idle jobs and the last start-up stage call them, until the frame
// work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests reset it. The drawer's stand-in reads nothing yet.
struct FRMLOOPSEAMS {};
extern FRMLOOPSEAMS g_frmLoopSeams;

// Tells the assistant panel the context kind; TRUE when its component sent its closing notice,
// on which the idle step sends the Omniguide command (assistant/vantelmgr.cpp).
BOOL FrmTellAssistantContext();
// Starts the maker's utility drawer for the main frame.
void FrmStartUtilityDrawer(HWND hWndMain);
