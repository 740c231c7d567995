// viewmode.h: the view-mode query of a document window: its code from the window's view and, in
// the page view, whether its frame is split into panes.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;
struct TOKENPARAM;
struct VIEWSTATE;

// Query 0x4104: one integer cell: view mode 0 gives 4, 1 gives 2, 2 gives 5 in a window split into
// panes and 3 otherwise, any other mode 2; of the current document window and its view.
TOKENPARAM* DspEnvViewModeCode(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The code that query 0x4104 answers for a window's record and view (either may be null).
[[nodiscard]] LONG DspViewModeCode(const DOCWNDINFO* pInfo, const VIEWSTATE* pView);
