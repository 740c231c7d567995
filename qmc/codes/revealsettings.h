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
// The page's start: the working copy from the settings (an empty face: the stock variable font's).
void RvcPageInit(RVCPAGE& page);
// The page's Apply: the 17-cell PrefRevealCodes token built from the change mask and sent; no
// colour cells with system colours on. Answers the command's result.
int RvcPageApply(const RVCPAGE& page);
