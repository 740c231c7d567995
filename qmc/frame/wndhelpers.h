// wndhelpers.h: small window-level services of the frame: the separator label of dialogs, the
// size grip's painting, the display fonts of the codes views, the screen's font record, the
// scanner test, a three-state switch, the metafile picture of the program's icon and the dispatch
// of the tracked window's messages.
#pragma once

#include "platform/win/globalmem.h"
#include "platform/win/winuser.h"

// The separator label's window procedure, put over a static control's (the replaced procedure
// kept in the control's user data): the text in the window-text colour, then an etched line
// (button shadow, button highlight one pixel below) at half the text's height from 5 pixels
// right of the text to the right edge. WM_SETTEXT sets the text with redrawing off and
// invalidates once; WM_ERASEBKGND erases nothing (0); WM_UPDATEUISTATE goes to the replaced
// procedure (which keeps the cue state the label draws by), and a change of the access-key cue
// invalidates the label (1).
LRESULT CALLBACK FrmSeparatorLabelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Makes the dialog's control nId a separator label: its procedure goes to the control's user data
// and FrmSeparatorLabelProc takes its place. FALSE (nothing changed) when the dialog has no such
// control or the control is a separator label already.
BOOL FrmSubclassSeparatorLabel(HWND hDlg, int nId);
// FrmSubclassSeparatorLabel for each of the n controls of aIds.
void FrmSubclassSeparatorLabels(HWND hDlg, const int* aIds, int n);

// The display fonts of the codes views: entry 0 the base display font (made at start-up), 1 to
// 29 made on first use; the index last selected, -1 before the first selection.
inline constexpr int kFrmDisplayFonts = 30;
struct FRMDISPLAYFONTS {
    HFONT ahFonts[kFrmDisplayFonts];
    int iLast;
};
extern FRMDISPLAYFONTS g_frmDisplayFonts;
// Selects display font iFont into hdc: 30 counts as 0, and the index last selected selects
// nothing (the context holds it still); indexes past 30 use the base font. A missing entry is
// made by oftCreateDisplayFont from the base font's description with its face cleared, the size
// code iFont (iFont - 15 from 15 on) and bold from 15 on; when that fails the base font is
// selected and the index remembered is 0. Nothing without a base font.
void FrmSelectDisplayFont(HDC hdc, int iFont);
// Deletes the fonts made on first use (entries 1 to 29) and forgets the last selection.
void FrmFreeDisplayFonts();

// The screen's context with the message font selected, its width and a default width.
struct FRMSCREENFONTS {
    HDC hdcScreen;             // the screen's device context
    HGDIOBJ hOldFont;          // what it held before the message font, or null
    HFONT hMessageFont;        // the message font of the non-client metrics, or null
    int cxScreen;              // pixels
    int cxDefault;             // a quarter of the screen on screens wider than 800, else half
};
// Fills the record: the screen's context, the message font made and selected into it when the
// non-client metrics can be read (the previous font kept), the widths. Answers the record.
FRMSCREENFONTS* FrmInitScreenFontRecord(FRMSCREENFONTS* pRec);
// Gives the screen's context its font back, deletes the message font and releases the context.
void FrmFreeScreenFontRecord(FRMSCREENFONTS* pRec);

// Sets the scanner-support flag (g_fAppScannerLibrary) when the scanner library exists in the
// system folder; never clears it.
void FrmDetectScanner();

// Operation 0 clears the switch and 1 sets it (both answer 1); 2 answers the state; any other
// operation answers 1.
int FrmThreeStateSwitch(int nOperation);

// The window of the first document pane that a group view's record holds; null for a window that
// is no group view (it has no record) and for a group view whose pane is not made yet.
[[nodiscard]] HWND FrmGroupPane1Hwnd(HWND hGroupView);

// 1 while the object layer waits in a DDE request for its partner's answer (ObjDdeRequestWaiting).
// The document window and the reveal-codes pane paint nothing meanwhile (they validate only):
// the wait pumps messages, and a paint then would run the engine in the middle of the request.
[[nodiscard]] BOOL FrmDdeCallActive();

// The fatal error codes the icon's metafile picture records (AppErrorSetFatal) when it fails.
enum : int {
    kFrmIconPictureNoIcon = 0,       // the icon cannot be loaded
    kFrmIconPictureNoContext = 1,    // no metafile context can be made
    kFrmIconPictureNoBlock = 3,      // the picture's block cannot be allocated
    kFrmIconPictureNotClosed = 5,    // the metafile cannot be closed
};
// The program's icon (resource kIdrMainFrame) as a metafile picture for the clipboard: a
// movable, shareable block holding a METAFILEPICT (FrmIconMetafilePictureOf). Null, with the
// fatal error recorded, when it cannot be made.
[[nodiscard]] HGLOBAL FrmIconMetafilePicture(HWND hWnd);
// The icon drawn at (0, 0) into a new metafile in anisotropic mode with the system icon size as
// window extent, and a GMEM_MOVEABLE | GMEM_SHARE block holding mapping mode MM_ANISOTROPIC, the
// extent (twice the icon size in hundredths of a millimetre on hWnd's device context) and the
// metafile. A null icon records kFrmIconPictureNoIcon; the other failures their code (the
// metafile deleted when the block cannot be had); each answers null.
[[nodiscard]] HGLOBAL FrmIconMetafilePictureOf(HWND hWnd, HICON hIcon);

// Translates and dispatches the message (1) when its window is the tracked window
// (AppTrackedWindow) or one of the windows below it (first children and their siblings, to any
// depth); any other message is left alone (0), as is every message while no window is tracked.
BOOL FrmDispatchIfInTree(const MSG* pMsg);
