// framehandlers.h: small message handlers the frame windows share (activation, the automation
// event, a new title) and the accessors of the part a document window edits in place.
#pragma once

#include "platform/win/wintypes.h"

class CWnd;
struct OBJPART;

// The framework's OnActivate of the frame, then, while the application keeps an assistant
// list, the activation is told to it.
void FrmFrameOnActivate(CWnd* pFrame, UINT nState, CWnd* pWndOther, BOOL bMinimized);
// The framework's OnEnable of the frame, then, while the macro host is up and has a window of
// its own, that window is enabled or disabled the same way, so that a modal state of the
// application reaches the host's window too.
void FrmFrameOnEnable(CWnd* pFrame, BOOL bEnable);
// A frame's handler of a message the automation peer's event sink hears about: slot 6 of the
// sink with 0 (FrmNotifyAppSink), then the frame's default handling of the current message,
// whose result it answers.
LRESULT FrmFireAppEventThenDefault(CWnd* pFrame);
// A document frame's WM_SETTEXT, before the default handling: the cached title byte is cleared,
// since the cached text no longer matches.
void FrmDocFrameOnSetText(HWND hFrame);

// The part a window's document edits in place: the part of the in-place object container of
// the window's shared record; null without a record, a container or a part.
[[nodiscard]] OBJPART* FrmWindowPart(HWND hWnd);
// Sets the window title of the window's part from the document's file name and the container's
// name; 0 without a part, else the object layer's answer.
int FrmUpdatePartTitle(HWND hWnd);
