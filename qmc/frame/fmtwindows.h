// fmtwindows.h: the shared window routines of the frame and its bars: subclassing a bar's
// windows, the frame's focus, painting a view through the display update, the in-place
// container and application object.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct VIEWSTATE;
struct BARTABLE;

// One window subclassed by FmtSubclassWindow, as the bar's list keeps it.
struct FMTSUBCLASSREC {
    HWND hWnd;
    WORD wKind;                // kFmtSubclassKind
    std::string strName;       // at most kFmtSubclassNameMax characters
    BYTE bActive;              // 1
};
inline constexpr WORD kFmtSubclassKind = 8;
inline constexpr size_t kFmtSubclassNameMax = 300;
// The subclassed windows and the window procedure the shared one hands their messages to.
struct FMTSUBCLASSLIST {
    std::vector<FMTSUBCLASSREC> windows;
    LONG_PTR pfnOriginal;      // the first procedure replaced; 0 before the first window
};
extern FMTSUBCLASSLIST g_fmtSubclass;

// Records {window, 8, name cut to 300 characters, 1}, gives the window the shared window
// procedure (FmtSharedWndProc) and keeps the procedure it replaced when none is kept yet.
// Answers 1; 0 for a window that is not one.
int FmtSubclassWindow(const char* pszName, HWND hWnd);
// The shared procedure: hands every message to the kept procedure.
LRESULT CALLBACK FmtSharedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Forgets every subclassed window (their procedures stay as they are).
void FmtSubclassReset();

// The control of a modeless dialog that takes the focus from the frame.
inline constexpr int kFmtModelessFocusItem = 16502;
// Gives the focus on behalf of the frame: to control 16502 (or the dialog itself) of the open
// modeless dialog (g_hFrmModelessDlg), else to the frame's document pane, else to the frame.
// Answers the window that got it.
HWND FmtOnFrameSetFocus(HWND hFrame);

// Validates the view's window; unless the view is the current view and has no document, makes
// its document current, asks for a whole-window redraw, runs DspUpdateDisplay and makes the
// previous document current again.
void FmtPaintAndUpdate(VIEWSTATE* pView);

// The blank-document query (FmtQueryBlankDocument): display/screen/blankquery.h.

// Lays a document frame out again after its size or layout changed. While the current document
// window is maximised, while a layout of hWnd is running or while its frame already waits for a
// deferred layout, the layout is deferred: the frame's delayed-layout flag is raised with fNotify
// and the framework's layout message (WM_IDLEUPDATECMDUI, wParam fNotify) is posted to hWnd, whose
// handler runs the frame's RecalcLayout once. Otherwise the window is laid out at once
// (FrmLayoutDocWindow). Answers 1 when the message was posted, 0 when it laid out directly.
int FmtPostResizeOrLayout(HWND hWnd, BOOL fNotify);

// Stores an OLE container in the document window's shared record (DOCWNDLINKS::inPlaceContainer)
// and answers the previous one; null, storing nothing, for a window without a record.
void* FmtSetContainer(HWND hWnd, void* pContainer);

// The program-wide bar pointer: the bar table of the frame that holds the bars now (the main
// frame's bar block, or an in-place frame's own); null before a frame binds it.
extern BARTABLE* g_pBarTable;
// Points the program-wide bar pointer at a frame's bar block.
void FmtSetBarPointers(BARTABLE* pBarBlock);

// The in-place object model's application object as the frame's layout tells it of the
// frame's border; the object layer sets g_pFmtAppObject when it makes the object (null: none).
class IFmtAppObject {
public:
    virtual ~IFmtAppObject() = default;
    // Whether the object uses border space in its container.
    virtual BOOL BorderInUse() = 0;
    // The border notification: the frame's border rectangle, or none.
    virtual void NotifyBorder(const RECT* prcBorder) = 0;
    // The object's own flag, and the slot run with it.
    virtual BOOL OwnFlag() = 0;
    virtual void Slot7() = 0;
    BOOL m_fInNotification = FALSE;   // guards the notification against re-entry
};
extern IFmtAppObject* g_pFmtAppObject;
// Tells the application object the frame's border rectangle (its client rectangle while the
// object uses border space, else none); with fSlot7 and the object's own flag also runs its slot
// 7 with the frame's redraw switched off around it. TRUE without an object; FALSE when the
// object is already inside its notification (the caller's layout returns).
BOOL FmtNotifyAppObject(HWND hFrame, BOOL fSlot7);
