// revealsettings.h: the reveal-codes settings ("Reveal Codes" in the registry, read at start-up
// into g_appRevealSettings): their saving, the command that changes them, the settings page's
// routines and the preference command of the bar editing.
#pragma once

#include "codes/rvcsave.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The styles editor's command that shows or hides its own codes.
inline constexpr WPARAM kRvcEditorCodesCommand = 16507;
// PrefRevealCodes takes exactly this many cells.
inline constexpr UINT kRvcPrefCells = 17;
// The largest "Initial Size", percent.
inline constexpr LONG kRvcMaxInitialSize = 100;

// Sets "Show On New" (dirty when it changes).
void RvcSetShowOnNew(DWORD fShow);
// Sets "Show Codes Help Prompts" (dirty when it changes): the menu's help-prompts switch, which
// PrefMenu copies here; the pane reads it and never writes it.
void RvcSetHelpPrompts(DWORD fOn);
// After the pane's size changed: a height above 0 turns "Show On New" on and, with nShare 0 to
// 100 (a whole row fits), sets "Initial Size"; 0 turns it off; changes are saved at once.
void RvcNotePaneSize(BOOL fShown, int nShare);

// PrefRevealCodes (0x8273): 17 cells; -95 for another count, a wrong type or a window size above
// 100, with nothing changed.
int PrefRevealCodes(CQMToken* pToken);
// PrefPowerBarEdit (0x814F): sends PowerBarOptionsDlg; 0.
int PrefPowerBarEdit(CQMToken* pToken);

// The settings page's working copy and change mask.
struct RVCPAGE {
    char szFace[33];
    WORD wFontSize;
    DWORD fDiamonds, fWrap, fDetail, fGoTo, fSystemColors;
    COLORREF crText, crBack;   // the pickers' colours
    DWORD dwChanged;           // kRvcPage* bits
};
enum : DWORD {
    kRvcPageFont = 0x02,
    kRvcPageWrap = 0x08,
    kRvcPageDiamonds = 0x10,
    kRvcPageDetail = 0x20,
    kRvcPageTextColour = 0x200,
    kRvcPageBackColour = 0x400,
    kRvcPageSystemColours = 0x800,
    kRvcPageGoTo = 0x1000,
};
// The page's controls.
enum : int {
    kRvcPageSample = 160,
    kRvcPageWrapBox = 163,
    kRvcPageDiamondsBox = 164,
    kRvcPageDetailBox = 165,
    kRvcPageTextLabel = 169,
    kRvcPageTextPicker = 170,
    kRvcPageBackLabel = 171,
    kRvcPageBackPicker = 172,
    kRvcPageSystemBox = 173,
    kRvcPageFontButton = 174,
    kRvcPageGoToBox = 175,
};
// The colour pickers' messages: the picker's mode (wParam), the colour it shows (wParam).
inline constexpr UINT kRvcPickerSetMode = 1229;
inline constexpr UINT kRvcPickerSetColour = 1231;
inline constexpr WPARAM kRvcPickerModeText = 4;
inline constexpr WPARAM kRvcPickerModeBack = 2;
// The window property of the sample control that names its page's working copy.
inline constexpr char kRvcPageSampleProp[] = "QmRvcPage";

// The page's start: the working copy from the settings (an empty face: the stock variable font's).
void RvcPageInit(RVCPAGE& page);
// The same for the page's dialog: the copy taken, the pickers put into their modes, the boxes
// checked from the copy, the colours shown and enabled by the system-colours box, the sample
// control subclassed (it paints from the copy, which must outlive the dialog's controls).
void RvcPageInit(HWND hDlg, RVCPAGE& page);
// A command of the page's control id: its change bit marked in the copy (the check boxes'
// states read into it), the sample repainted after the colour and system-colour controls, the
// pickers swapped by the system-colours box, the font dialog run by the font button (on OK the
// face and the size of points x 5 / 3, rounded up). Answers the bit marked, 0 for another id or
// a cancelled font dialog.
DWORD RvcPageCommand(HWND hDlg, RVCPAGE& page, int nId);
// A colour picked in the text or background picker (nId): the copy takes its low 24 bits, then
// the change is marked and the sample repainted as the picker's command does. Answers the bit
// marked, 0 for another id.
DWORD RvcPagePickColour(HWND hDlg, RVCPAGE& page, int nId, COLORREF cr);
// The pickers show the system colours and their controls are disabled while system colours are
// on; else the copy's colours, enabled.
void RvcPageEnableColors(HWND hDlg, const RVCPAGE& page);
// The sample control's procedure: the face name centred in the chosen font and colours, inside
// a 2-pixel margin.
LRESULT CALLBACK RvcPageSampleProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The page's Apply: the 17-cell PrefRevealCodes token built from the change mask and sent; no
// colour cells with system colours on. Answers the command's result.
int RvcPageApply(const RVCPAGE& page);
