// uphooks.h: what the document window asks of the floors above it (the editing commands and
// their subsystems, the core's loop, executors and settings, the frame's window records, the bars
// and the dialogs), through a record that start-up fills (core/connect.h), so that the window
// includes none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct DOCWNDINFO;

struct WNDUPHOOKS {
    // The slots of the window's units from balloons to ime.
    // The slots of the window's units from keyboard to zoomdrag.
    // FrmCurDocWndInfo (frame/seams.h): the current document window's record; null from an
    // empty slot.
    DOCWNDINFO* (*pfnCurDocWndInfo)();
    // FrmGetDocWndInfo (frame/paneseams.h): the record of document window hWnd or of the window
    // it lies in; null from an empty slot.
    DOCWNDINFO* (*pfnGetDocWndInfo)(HWND hWnd);
    // AppRepostMouseMove (frame/apprepost.h): the window under the pointer sets its cursor shape
    // again; answers the change notice's result (0 from an empty slot, which posts nothing).
    int (*pfnRepostMouseMove)();
    // EngQueryEnvValue (core/exec.h): a system-variable query's first cell as an integer (box
    // nSelector's value when not 0); 0 from an empty slot.
    LONG (*pfnQueryEnvValue)(WORD wNumber, int nSelector);
    // The SGML element list (sgml/elemlistseams.h): whether the document has an element list
    // (FALSE from an empty slot), the name of element wIndex (null) and the filling of the empty
    // element popup (nothing).
    BOOL (*pfnSgcHasElementList)(DOCSTATE* hDoc);
    LPCWSTR16 (*pfnSgcElementName)(DOCSTATE* hDoc, WORD wIndex);
    void (*pfnSgcFillElementPopup)(HMENU hPopup);
};

inline WNDUPHOOKS g_wndUpHooks{};
