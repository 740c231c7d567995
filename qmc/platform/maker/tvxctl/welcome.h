// welcome.h: the maker's welcome screen, shown while the program starts.
#pragma once

#include "platform/win/wintypes.h"

// Tests set it: a welcome screen is up.
extern BOOL g_fWlcWelcomeUp;

// Whether the welcome screen is up.
[[nodiscard]] BOOL WLCWelcomeWindowUp();
// Ends the welcome screen; nothing when none is up.
void WLCEndWelcomeWindow();

// The welcome record: 22 32-bit fields (owner window, resource handle, text and bitmap numbers
// and colours), as start-up fills it.
inline constexpr int kWlcWelcomeFields = 22;
struct WLCWELCOMEREC {
    UINT_PTR aFields[kWlcWelcomeFields];
};
// Shows the welcome screen described by the record in the given style; answers its window, or
// null when none can be shown. This installation has no welcome screen: always null.
HWND WLCWelcomeBox(const WLCWELCOMEREC* pRecord, int nStyle);
