// paneseams.h: the feature-bar control's command for the suite's link request, until the
// feature bars run their controls' commands.
#pragma once

#include "frame/docchildren.h"
#include "frame/doclayout.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "platform/win/wintypes.h"

#include <vector>

// Runs the command of a feature-bar control for the suite's link request: the request record
// carries the command number; answers the command's state word.
DWORD FrmRunFeatureBarCommand(LPARAM lRequest);

