// barpopups.h: three small services between the bars and the document while the user chooses a
// font, a size or a colour: the font sample popup beside the font lists, the mouse hook that keeps
// a font list's live preview in step with the pointer (and the end of it all when the list
// closes), and the procedure of a dialog page that hosts a colour picker.
#pragma once

#include "platform/win/wintypes.h"

// ---- The font sample popup ----

// The popup's height and its width beside the list, in pixels.
inline constexpr int kFrmSampleHeight = 80;
inline constexpr int kFrmSampleWidth = 500;
// The sample's height without a size, in logical units, and its left edge.
inline constexpr int kFrmSampleDefaultHeight = 74;
inline constexpr int kFrmSampleTextX = 5;

// What the popup needs of a font from the font lists.
struct FRMFONTENTRY {
    char szFace[32];
    LONG lWeight;
    BYTE fItalic;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
};

// The popup's globals: its window (null when none is shown) and its CBT hook.
struct FRMFONTSAMPLE {
    HWND hPopup;
    HHOOK hCbtHook;
};
extern FRMFONTSAMPLE g_frmFontSample;

// Where a popup beside a list at (xLeft, xRight) goes on a screen cxScreen wide: its left edge
// and width. Right of the list, 500 wide, when that fits or when there is less room on the left
// than on the right; else left of it, 500 wide, when that fits; else from 0 over the room left.
struct FRMSAMPLEPLACE {
    int x;
    int cx;
};
[[nodiscard]] FRMSAMPLEPLACE FrmPlaceFontSample(int xLeft, int xRight, int cxScreen);
// Shows the sample of font (at nPoints points; 0 none) in the popup beside anchor hAnchor (the
// drop-down list of the bar item), making the popup on first use: top at the anchor's top, or its
// bottom - 80 when the bar (hList's parent's "Toolbar Index") starts at or below it; always on
// top, disabled, owned by hList, kept from activation by a CBT hook. A popup that cannot be made
// removes the hook and draws nothing.
void BarFontSampleShow(HWND hList, HWND hAnchor, const FRMFONTENTRY& font, int nPoints);
// The popup's CBT hook: 1 for the activation of the popup, every other call down the chain.
LRESULT CALLBACK BarFontSampleCbtHook(int nCode, WPARAM wParam, LPARAM lParam);
// Closes the popup: its CBT hook removed, the window destroyed and the global cleared.
void FrmEndPopupHook();

// ---- The feature preview's mouse hook ----

// The hook's globals: its handle, the font list's window rectangle (screen) and whether the
// pointer is counted outside it (the previewed change then taken back).
struct FRMPREVIEWHOOK {
    HHOOK hHook;
    RECT rcList;
    BOOL fOutside;
};
extern FRMPREVIEWHOOK g_frmPreviewHook;

// A font list's first drawn item of a preview: while a preview is shown and no hook is in place,
// installs the thread mouse hook, keeps the list's window rectangle and counts the pointer
// outside. TRUE when the hook is in place afterwards.
BOOL FrmWatchPreviewList(HWND hList);
// The same for a watched rectangle in screen coordinates (a combo box's field and list, known
// before the list is placed).
BOOL FrmWatchPreviewRect(const RECT& rcScreen);
// The thread mouse hook: for mouse moves (client and non-client) while no apply step runs, a
// pointer inside the list restarts the preview's timer and counts inside; the first move outside
// stops the timer and takes the previewed change back with a redraw, once. Every call goes on
// down the chain.
LRESULT CALLBACK FrmPreviewMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
// The drop-down of a bar item closed (the bars' notice -1532): only for PowerFont and PowerSize,
// the sample popup is closed, a shown preview taken back and ended, and the mouse hook removed.
// Always 0.
inline constexpr UINT kFrmBarNotifyDropDownClosed = static_cast<UINT>(-1532);
LRESULT FrmEndComboPreview(WORD wItemCommand);

// ---- The colour picker host ----

// The properties the font dialog sets on a page that hosts a colour picker: the picker's window
// object (a CWnd*) and the page's own procedure.
inline constexpr char kFrmColorPickerProp[] = "ColorPicker";
inline constexpr char kFrmOriginalProcProp[] = "OriginalProc";
// The picker's colour request, the page's colour message and the click notification.
inline constexpr UINT kFrmMsgPickerGetColor = 1230;
inline constexpr UINT kFrmMsgPageColor = 1524;
inline constexpr UINT kFrmNotifyClick = static_cast<UINT>(-2);
// The page's procedure while it hosts a picker: the picker's click asks it for its colour and
// sends the page 1524 with the colour's low 24 bits (answer 0); WM_DESTROY puts the page's own
// procedure back and deletes the picker object before the page sees it; everything else goes to
// the page's own procedure.
LRESULT CALLBACK FrmColorPickerHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
