// mainservices.h: the frame services the rest of the program uses to reach the main frame and
// what it shows: the window class, the active frame and view, the redraw suspension of the main
// window, the vertical scroll strip of a rectangle and the menu items' enabling.
#pragma once

#include "platform/win/wintypes.h"

class CMainFrame;
class CFrameWnd;
class CView;
struct COPYDATASTRUCT;

// The main frame's window class: "Quillmark.10.00", or "Quillmark.10.00.OLE" when the program runs
// as an automation or embedding server (a second start looks for the one its kind registers).
[[nodiscard]] LPCSTR FrmMainClassName();
// The main frame (the framework object of g_hWndMain), or null when there is none.
[[nodiscard]] CMainFrame* FrmMainFrame();
// The main frame's active MDI child frame (its GetActiveFrame), null without a main frame.
[[nodiscard]] CFrameWnd* FrmActiveFrame();
// The main frame's MDI client (g_hWndMDIClient), or null.
[[nodiscard]] HWND FrmMdiClient();
// The active view of that frame, or null.
[[nodiscard]] CView* FrmActiveView();
class CDocument;
// The document of the active view (the active document window's), or null.
[[nodiscard]] CDocument* FrmActiveDocument();
// Lays the main frame's bars and client out again (its RecalcLayout with the notify flag);
// nothing without a main frame.
void FrmRecalcMainLayout();

// The utility drawer's start, the last stage of the staged start: nothing when the program was
// started for automation or embedding; otherwise the drawer component would be made and its
// browser panel added with the maker's home page, but the component does not exist on this
// platform, so the start ends silently. Always 1.
int FrmStartDrawerPanel(HWND hWndMain);

// Releases the off-screen drawing context the lines are drawn into: its saved object selected
// back, its bitmap object freed (or, without one, the bitmap that was selected deleted), the
// context and its ready band cleared; and the page picture's context with it. Made again by the
// next drawing that needs it.
void FrmReleaseOffscreenDc();

// The main frame's menu change: the frame keeps the menu bar it shows and the Window pop-up, and
// names both to its MDI client, which shows the bar and lists the document windows in the
// pop-up (a null handle leaves that one as it is). Without a main frame the program's MDI client
// is told alone. Answers the menu bar shown before (null without an MDI client).
HMENU FrmSetMdiMenu(HMENU hMenuBar, HMENU hWindowMenu);

// Nesting suspension of the main window's drawing: suspending (fResume FALSE) counts up and
// sends WM_SETREDRAW 0 on the first level only; resuming sends WM_SETREDRAW 1 when the count is
// exactly 1 and counts a positive count down, so extra resumes leave it at 0 and send nothing.
void FrmSuspendMainRedraw(CMainFrame* pFrame, BOOL fResume);
// The same on the program's main frame; nothing without one.
void FrmSendToMainFrame(BOOL fResume);

// Cuts a strip of the scroll-bar width off the right of *prc: *pStrip gets it as left, top,
// width, height; the right edge moves left by the width and back right by SM_CXEDGE, which is
// the result.
int FrmSplitScrollStrip(RECT* prc, RECT* pStrip);

// Walks a menu and its pop-ups: each command item (an identifier the menu router sends as a
// command token) is enabled when its command is available (TokCheckAvailable) and greyed
// otherwise; separators and the other items are left alone.
void FrmEnableMenuItems(HMENU hMenu);

// Raised when Windows really ends the session (WM_ENDSESSION): document frames then close without
// asking. Never lowered: the program ends.
extern BOOL g_fAppSessionEnding;
// Whether Windows ends the session (g_fAppSessionEnding).
[[nodiscard]] BOOL FrmSessionEnding();
// The window background brush: the system window brush while the system colours are used, else
// the white stock brush; chosen anew when the system colours change.
extern HBRUSH g_hbrFrmWindowBackground;

// The layout designer's requests that arrive as WM_COPYDATA with this first parameter. The data:
// a 32-bit window handle of the designer's window that wants the reply, a 32-bit value of the
// designer's protocol, then the text, whose first character is the designer's marker.
inline constexpr ULONG_PTR kFrmCopyDataLayoutDesigner = 0xFFFF0000;
inline constexpr DWORD kFrmDesignerTextAt = 8;
// The window class of the layout designer's windows: only such a window of this process gets the
// request back.
inline constexpr char kFrmLayoutDesignerClass[] = "Quillmark.LayoutDesigner";
// Runs a layout designer's request: SGMLEditLayout with (0) for a request without text, else
// with (protocol value, text from its second character), the text read only inside cbData and
// terminated there; then the same message goes back to the designer's window named in the data
// when it is a layout designer's window of this process. Always 1.
LRESULT FrmLayoutDesignerRequest(HWND hWndFrame, WPARAM wParam, const COPYDATASTRUCT* pData);
