// inplaceseams.h: the in-place object model's answers that the main frame asks before it runs a
// command or lays itself out: its busy state, its help mode and the border space a container
// gave it; until that model is built.
#pragma once

#include "platform/win/wintypes.h"

// The windows of a document active in place that host its property bar: the in-place frame,
// the window that takes the bar's notifications and the active view.
struct OBJINPLACEBARHOST {
    HWND hFrame;
    HWND hNotify;
    HWND hActiveView;
};

// What the stand-ins answer; tests set it.
struct OBJINPLACESEAMS {
    BOOL fBusy;                // bit 0 of the application object's state flags
    BOOL fHelpMode;            // the object window's help-mode query (query 2) answers 1
    BOOL fBorderActive;        // the in-place border space is in use
    RECT rcBorder;             // its left, top, right and bottom widths
    BOOL fRefusesClose;        // the active window's in-place object item refuses to close
    OBJINPLACEBARHOST barHost; // the property bar's in-place host; no frame: none
};
extern OBJINPLACESEAMS g_objInPlaceSeams;

// The in-place application object reports itself busy: a command is not run.
[[nodiscard]] BOOL ObjInPlaceBusy();
// The object window's help-mode query: 1 while context help is on.
[[nodiscard]] BOOL ObjInPlaceHelpModeQuery();
// SEAM: whether the active document window holds an in-place embedded document whose object
// item refuses to close; answers g_objInPlaceSeams.fRefusesClose and records the call. The object
// layer will ask the window's in-place item.
[[nodiscard]] BOOL ObjInPlaceItemRefusesClose();
// SEAM: TRUE with the host's windows while the active document window's document is an
// embedded object active in place; answers g_objInPlaceSeams.barHost (none unless a test sets
// it). The in-place object model will answer from the window's in-place item and frame (whose
// own bar table it makes current while it is active).
BOOL ObjInPlaceBarHost(OBJINPLACEBARHOST* pHost);
// TRUE with the four border widths in *prcWidths while the in-place border space is in use.
BOOL ObjInPlaceBorderWidths(RECT* prcWidths);

class CDocument;
// A server document's in-place frame lays itself out (RecalcLayout with notification) when the
// document has one.
void ObjForwardInPlaceLayout(CDocument* pDoc);
