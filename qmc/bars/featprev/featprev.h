// featprev.h: the real-time feature preview, as far as the dispatcher reads and ends it.
#pragma once

#include "platform/win/wintypes.h"

// The preview object's state and flags.
class CFeaturePreview {
public:
    enum : DWORD {
        kStateShowing = 0x2,     // a preview is shown
        kFlagEndsNow = 0x10,     // the preview ends at the command that runs
    };
    DWORD m_dwState = 0;
    DWORD m_dwFlags = 0;
};
// The application's preview object; null when there is none.
extern CFeaturePreview* g_pFeaturePreview;
