// seams.h: stand-ins for the frame windows' records and routines whose own work is not built
// yet: the current document window and the words of its record, the tools, the assistant panel.
#pragma once

#include "frame/docwndinfo.h"
#include "frame/pendingop.h"
#include "platform/win/wintypes.h"

inline constexpr int kFrmSeamTools = 4;

struct DOCSTATE;

// What the stand-ins answer from; tests set it.
struct FRMSEAMS {
    BOOL fResourceHook;            // the resource hook is loaded
    BOOL fDocWndDestroying;        // a document window is being destroyed
    WORD wLinkedDocBusy;           // busy word of the linked document of the window's document
    WORD awTools[kFrmSeamTools];   // command numbers of the tools present
    BOOL fTableCorner;             // the table corner state: the pointer is in a cell's corner
    FRMPENDINGOP pendingOp;        // the pending operation of the document windows
    // The document frame's messages.
    HWND hFloatingTool;            // the floating tool window of the editing context, or null
    RECT rcFloatingTool;           // its stored rectangle (screen)
    BOOL fEditedBoxInCurrentDoc;   // the box being edited belongs to the current document
    HWND ahAppToolWnds[2];         // the program's two tool windows
};
extern FRMSEAMS g_frmSeams;
// SEAM: the pending-operation record of document window hWnd; the stand-in answers
// g_frmSeams.pendingOp. The frame will keep the operation a window has begun and not finished.
[[nodiscard]] FRMPENDINGOP FrmPendingOperation(HWND hWnd);
// SEAM: sets the table corner state (the mouse code reads it to offer the cell's corner drag);
// records the call. The frame will show the corner's cursor from it.
void FrmTableCornerState(BOOL fOn);

// The record of the current document window; null when there is none.
[[nodiscard]] DOCWNDINFO* FrmCurDocWndInfo();
// Makes pInfo the record of the current document window: activation (EngActivateDocWindow)
// and the opening of a frame set it, a frame's end clears it. The current document window is
// that record's frame (FrmCurDocWnd), the one window every "current window" reader asks.
void FrmSetCurDocWndInfo(DOCWNDINFO* pInfo);
// Refreshes the language boxes of the main window's bar (kind 17).
void FrmRefreshLanguageBox();
// Whether a document window is being destroyed.
[[nodiscard]] BOOL FrmDocWndDestroying();
// The current document window (its frame); null when there is none.
[[nodiscard]] HWND FrmCurDocWnd();
// The design-mode word and the in-place byte of the current window's record; 0 without one.
[[nodiscard]] DWORD FrmDocWndDesignMode();
[[nodiscard]] WORD FrmDocWndInPlace();
// Whether the program's exit is locked: while a client holds the macro server (its flag word is
// set) the program may not close under it; a close the client asks for waits as the server's
// pending exit request.
[[nodiscard]] BOOL FrmExitLocked();
// The kind of the current document window's pane that holds the keyboard: kFrmPaneRevealCodes
// in its reveal-codes pane, else 0 (its document pane; also without a current window). The
// other kinds the availability rules test (1, 10, 11) name panes no window here makes.
inline constexpr WORD kFrmPaneRevealCodes = 3;
[[nodiscard]] WORD FrmDocWndPaneKind();
// Whether the current document window edits a part that a container document embeds (the
// special kind of window: the container's object model steers parts of it).
[[nodiscard]] BOOL FrmDocWndIsSpecial();
// Whether the current document window's record holds a facing-pages record (the frame shows
// two pages, each in its own pane).
[[nodiscard]] BOOL FrmDocWndHasPanes();
// The assistant panel: FALSE when there is none; else TRUE and its ready word (1 once the
// component started). Defined with the manager (assistant/vantelmgr.cpp).
[[nodiscard]] BOOL FrmAssistantPanel(WORD* pwReady);
[[nodiscard]] BOOL FrmResourceHookLoaded();
// Whether a document window's close is under way (docframe.cpp).
[[nodiscard]] BOOL FrmClosePending();
[[nodiscard]] WORD FrmLinkedDocBusy();
// Whether the window is a document frame (a CDocFrame), active in place or not.
[[nodiscard]] BOOL FrmIsDocFrame(HWND hWnd);
// Whether the tool of that command number is present.
[[nodiscard]] BOOL FrmToolAvailable(WORD wNumber);

// The assistant manager's watch over the main frame's activation, kept while a manager exists;
// nothing in the panel follows the activation, so the notice ends at the manager
// (assistant/vantelmgr.cpp).
[[nodiscard]] BOOL FrmAssistantListKept();
void FrmAssistantListActivated(HWND hWnd, UINT nState);
// SEAM: when the automation application peer exists and holds an event sink, calls the sink's
// slot 6 with the value; the stand-in records the call, since no peer is built yet.
void FrmNotifyAppSink(HWND hWnd, LONG lValue);

// SEAM: the floating tool window of the editing context and its stored rectangle (null and an
// empty rectangle when there is none), whether the box being edited belongs to the current
// document, and whether a window is one of the program's two tool windows; answered from
// g_frmSeams. The tools' work will keep them.
[[nodiscard]] HWND FrmFloatingToolWnd(RECT* prc);
[[nodiscard]] BOOL FrmEditedBoxInCurrentDoc();
[[nodiscard]] BOOL FrmIsAppToolWnd(HWND hWnd);
// SEAM: brings the floating tool window up to date with the current document; records the call.
void FrmUpdateFloatingTool();
