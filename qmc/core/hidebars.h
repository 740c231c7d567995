// hidebars.h: print preview (the current view at full page without the reveal-codes pane, and
// back) and the reveal-codes pane's showing.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;

enum : WORD {
    kCmdViewPage = 0x8103,
    kCmdViewTwoPage = 0x8109,
    kCmdZoomToPageWidth = 0x8136,
    kCmdZoomToFullPage = 0x8137,
    kCmdZoomToMarginWidth = 0x8156,
    kCmdDisplayZoom = 0x8207,
    kCmdViewDraft = 0x821D,
    kCmdPrintPreview = 0x8649,
};
// View modes of the view mode word.
enum : WORD {
    kVwModeDraft = 0,
    kVwModePage = 1,
    kVwModeTwoPage = 2,
};

struct PREVIEWSTATE {
    BOOL fOn;
    WORD wViewMode;            // the view mode on entry
    WORD wZoomKind;            // the zoom kind on entry (kFit*)
    TOKENPARAM cellZoom;       // type 'U': the percentage on entry
    BOOL fRevealOnEntry;       // the reveal-codes pane showed on entry
    BOOL fRevealOnExit;
};
extern PREVIEWSTATE g_appPreview;

// The PrintPreview handler: the token's result becomes the state before the command (kind
// 129); more than one parameter or a non-integer one answers -95; an integer parameter is the
// wanted state (the current one: nothing more), none toggles. Answers 0.
int AppPrintPreviewCommand(CQMToken* pToken);
// Switches print preview to the wanted state (between the status notifications).
void AppPrintPreview(BOOL fWanted);
// Releases the percentage cell (at exit).
void AppPreviewRelease();

// Shows the reveal-codes pane of the document frame: made when it is not yet, left alone when
// it is collapsed; else placed under the split position across the client (less one edge with
// the vertical scroll bar showing), shown, the split laid out, the saved mark gone back to and
// the pane's contents refreshed. Nothing for a window without a record.
void RvcShowRevealCodes(HWND hWnd);
