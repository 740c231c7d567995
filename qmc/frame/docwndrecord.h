// docwndrecord.h: making and releasing a document window's DOCWNDINFO, the parameters its frame
// is made with, and opening a document frame for a view record through the document template.
#pragma once

#include "frame/docwndinfo.h"
#include "platform/win/wintypes.h"

#include <vector>


class CDocument;
struct DOCSTATE;
struct OBJCONTAINER;

// The built-in message a record that cannot be allocated reports (lack of memory).
inline constexpr int kFrmFatalNoWindowRecord = 5;

// Where and how the next document frame is made. The place and size are CW_USEDEFAULT when
// the maker does not choose; dwStyle is added to the frame's own style.
struct FRMFRAMEPARAMS {
    DWORD dwMaker[2];           // the maker's own values
    HINSTANCE hInstance;        // the module the frame belongs to
    LONG x, y, cx, cy;
    DWORD dwStyle;              // WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_VISIBLE, WS_MAXIMIZE
};

// Makes pParams (copied) and pView the next frame's parameters; the frame's creation takes them
// and FrmClearNextFrameParams forgets them.
void FrmSetNextFrameParams(const FRMFRAMEPARAMS* pParams, VIEWSTATE* pView);
// The pending parameters and view record; null when none are pending.
[[nodiscard]] const FRMFRAMEPARAMS* FrmNextFrameParams();
[[nodiscard]] VIEWSTATE* FrmNextFrameView();
void FrmClearNextFrameParams();

// Allocates the record of the frame window hFrame showing pView and makes it the frame's
// (FrmGetDocWndInfo finds it): text fields empty, every handle and count zero, the four owned
// sub-records made (sound state kDocWndSoundStopped, flags kDocWndFlagsAtCreation), kind
// ordinary, the frame object. A window opened on a
// sub-document borrows the binding of its parent document's window and names that window's
// frame as host frame; otherwise the record makes a zeroed binding of its own. FALSE, with
// kFrmFatalNoWindowRecord reported, when memory runs out (nothing is left behind).
BOOL FrmCreateDocWndInfo(HWND hFrame, VIEWSTATE* pView);
// Frees the record of hFrame with its owned sub-records and its own binding (a borrowed one
// stays), and the view record it shows (unless its frame is still being opened); the record is no longer found, and no longer the
// current one. Nothing when the frame has no record.
void FrmReleaseDocWndInfo(HWND hFrame);

// The record of the document window hWnd lies in: the record of the document frame or in-place
// frame that is hWnd or holds it; for a window in no frame, the record in the DWL_USER slot of
// the modeless host dialog that embeds a document (g_hFrmDocHostDlg); null when there is none.
[[nodiscard]] DOCWNDINFO* FrmGetDocWndInfo(HWND hWnd);
// The records of the open document windows: each document frame's, in the order of the walk over
// the MDI client (the active frame first, frames active in place included), then the host
// dialog's when it holds one; each record once.
[[nodiscard]] std::vector<DOCWNDINFO*> FrmDocWndRecords();
// The extension record of a window's document: the object container kept in its shared record
// (the part it edits for a container, when any); null for a null record or one without a shared
// record or container. Every reader of the container asks here.
[[nodiscard]] OBJCONTAINER* FrmGetDocWndExtra(const DOCWNDINFO* pInfo);
// The guidelines a document window's view shows and lets the pointer find (VIEWSTATE::bGuides):
// the display setting's guideline flags (table, margins, columns, headers and footers, drag).
inline constexpr DWORD kFrmViewGuideBits = 0x1F;
// Gives pView the guideline flags of the display setting; nothing for a null view.
void FrmSetViewGuides(VIEWSTATE* pView);
// Gives every document window's view the setting's guideline flags (after the setting changed).
void FrmRefreshViewGuides();
// Whether the document window that hWnd is or lies in shows its document in the special reading
// mode (its record's readingMode); FALSE for a window outside any document window.
[[nodiscard]] BOOL FrmReadingMode(HWND hWnd);
// The writing twin of FrmGetDocWndInfo (docframe_msgs.cpp): stores pInfo as the record of hWnd,
// in the CDocFrame or CInPlaceFrame that hWnd is, else in the window's extra data at byte
// kFrmWndInfoExtraIndex when the window's class has room for it.
void FrmSetDocWndInfo(HWND hWnd, DOCWNDINFO* pInfo);
// The same for the record's own frame window.
void FrmSetDocWndInfo(DOCWNDINFO* pInfo);
// The byte index of the record in a window's extra data.
inline constexpr int kFrmWndInfoExtraIndex = 8;
// The modeless dialog that embeds a document (the styles editor's host), or null; its owner sets
// it while the dialog exists and keeps the dialog's DOCWNDINFO in its DWL_USER slot.
extern HWND g_hFrmDocHostDlg;
// The frame named by WM_MDIDESTROY while the MDI client destroys it, else null.
[[nodiscard]] HWND FrmDestroyingDocWnd();
void FrmSetDestroyingDocWnd(HWND hFrame);

// The record of the document window that shows the engine document hDoc; null when none does.
[[nodiscard]] DOCWNDINFO* FrmDocWndInfoOfEngineDoc(const DOCSTATE* hDoc);
// The record of the document window whose view record is pView; null when none has it.
[[nodiscard]] DOCWNDINFO* FrmDocWndInfoOfView(const VIEWSTATE* pView);
// The record of the framework document's window: the frame of its first view; null without one.
[[nodiscard]] DOCWNDINFO* FrmDocWndInfoOfDocument(CDocument* pDoc);
// The engine document behind a framework document: the one its window's view shows.
[[nodiscard]] DOCSTATE* FrmEngineDocOfDocument(CDocument* pDoc);

// Opens a document frame for pView through the application's document template (its File New):
// the parameters are the default place and size, clipped children and siblings, visible, and
// maximised when the current document frame is (or, with none, when no saved placement waits
// for the next window); the MDI client does not redraw while the frame is made and is redrawn
// whole after it. The new frame's record becomes the current document window's. Answers
// the frame's document pane; null when no frame could be made. pView is the new record's once
// the frame is open (freed with its window); on a null answer the caller still owns it.
HWND FrmOpenDocumentFrame(VIEWSTATE* pView);

// The sound record's state while no clip plays, and while one is paused.
inline constexpr WORD kDocWndSoundStopped = 524;
inline constexpr WORD kDocWndSoundPaused = 526;

// The window's sound record: the clip's two names and its state.
struct DOCWNDSOUND {
    CString strFile;
    CString strAlias;
    DWORD dwDevice;
    DWORD dwPosition;
    WORD wState;                // kDocWndSound*
    DWORD dwPlayer;             // the clip's player window, 0 none
};
// The macro window's record: the macro's name identifier and its data-store entry.
struct DOCWNDMACRO {
    WORD wNameId;
    WORD wStoreEntry;           // 0xFFFF none
    DWORD dwEditing;
};
// The window's feature bars: the shown bar's menu, the stack's first bar (the shown one,
// frame/featbar/featbar.h) and the registration of the bar command filter.
struct FEATUREBAR;
struct TASKCALLBACK;
struct FEATUREBARLIST {
    HMENU hMenu;
    FEATUREBAR* hFirstBar;
    TASKCALLBACK* dwFilter;
};
