// printview.h: the engine's set-up of a print view: its kind, page, parent view and device
// number, and its binding to the printer.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Stores the kind, the page (document units, from 0,0), the parent view and the device number
// (mixed into font signatures) in the view and binds it to the printer (FntSetupPrintDevice,
// sharing pOther's fonts while a printer object exists). Bound, with a printer and a graphics
// base, the view gets its display list (printList: 96-byte records, 96 a block; freed with the
// view) and its current scales copy the base scales: TRUE. Otherwise the graphics base's
// pushed state, when it has one, is popped: FALSE, the view's printer null.
BOOL EngInitPrintView(VIEWSTATE* pView, WORD wKind, LONG lPageWidth, LONG lPageHeight, VIEWSTATE* pParent,
                      WORD wDevice, VIEWSTATE* pOther);
