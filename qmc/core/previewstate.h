// previewstate.h: the print preview's state (on, and what it put back at its end), which the
// preview command keeps (core/hidebars.cpp) and the document window and the commands read.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

struct PREVIEWSTATE {
    BOOL fOn;
    WORD wViewMode;            // the view mode on entry
    WORD wZoomKind;            // the zoom kind on entry (kFit*)
    TOKENPARAM cellZoom;       // type 'U': the percentage on entry
    BOOL fRevealOnEntry;       // the reveal-codes pane showed on entry
    BOOL fRevealOnExit;
};
extern PREVIEWSTATE g_appPreview;
