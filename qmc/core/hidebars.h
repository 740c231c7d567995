// hidebars.h: print preview (the current view at full page without the reveal-codes pane, and
// back) and the reveal-codes pane's showing.
#pragma once

#include "core/previewstate.h"
#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;

// View modes of the view mode word.
enum : WORD {
    kVwModeDraft = 0,
    kVwModePage = 1,
    kVwModeTwoPage = 2,
};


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

// ---- Hide bars ---------------------------------------------------------------------------------

inline constexpr UINT kAppStrAppName = 5477;
inline constexpr char kHideBarsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Hide Bars Editing";
inline constexpr char kHideBarsFirstDocValue[] = "Hide Bars Edit First Document";
inline constexpr char kHideBarsWarningValue[] = "Hide Bars Edit Exit Warning";
inline constexpr DWORD kHideBarsFlagType = 0x80000009;
// The caption, frame, system menu and minimise and maximise boxes of the main window.
inline constexpr DWORD kHideBarsStyleKeep = 0xFF30FFFF;

struct HIDEBARSSTATE {
    BOOL fActive;
    BOOL fMainZoomed;
    BOOL fMainIconic;
    RECT rcMain;
    DWORD dwMainStyle;
    BOOL afVisibility[2];
    BOOL fAppBarShown;
    BOOL fPropertyBarShown;
    BYTE bDisplayFlag;
    BOOL fRevealShown;
    BOOL fDocZoomed;
    BOOL fDocIconic;
    BOOL afToolbarsHidden[10];    // exactly the toolbars the mode hid
};
extern HIDEBARSSTATE g_appHideBars;
// "Hide Bars Edit First Document" and "Hide Bars Edit Exit Warning", which the settings fill.
extern BOOL g_fHideBarsEditFirstDocument;
extern BOOL g_fHideBarsEditExitWarning;

// The HideBars handler: more than one parameter or a non-integer one answers -95; a non-zero
// integer enters, 0 leaves, none toggles. Answers 0.
int AppHideBarsCommand(CQMToken* pToken);
void AppHideBarsEnter();
void AppHideBarsLeave();
void AppHideBarsToggle();
// Writes the two settings; 1 when both were written.
int AppHideBarsWriteSettings();
// Forgets the mode without restoring anything (tests).
void AppHideBarsReset();
// Whether hide-bars mode is on (the name other parts of the program ask it by).
[[nodiscard]] BOOL EngGetAppContext();
