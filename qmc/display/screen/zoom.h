// zoom.h: the zoom of a view, the zoom command with its fitted modes, the zoom query, and the
// display pitch's command and query.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;
struct VIEWSTATE;

// The display settings the pitch command and query keep.
struct DSPDISPLAYSETTINGS {
    BYTE bFlags;           // kDspManualPitch
    WORD wPitch;           // the manual display pitch, 1/1200 inch (set by the settings dialog)
};
inline constexpr BYTE kDspManualPitch = 0x20;
extern DSPDISPLAYSETTINGS g_dspDisplay;

// The fitted modes of the zoom command's parameter.
inline constexpr SHORT kDspZoomFitPageWidth = -1;
inline constexpr SHORT kDspZoomFitPage = -2;
inline constexpr SHORT kDspZoomFitText = -3;
inline constexpr UINT kDspZoomMin = 25;
inline constexpr UINT kDspZoomMax = 800;

// The view of the current document window (through the engine's hooks record), or the engine's
// current view when no window is current or it has no view; the view the zoom command, its
// queries and the view-mode query act on.
[[nodiscard]] VIEWSTATE* DspCurrentWindowView();
// Sets the zoom of pView: the window keeps its size in pixels (converted with the scales before
// and after), the in-use scales go back to the base ones and, for a zoom other than 100, each
// denominator becomes round(base x 100 / (numerator x zoom)), at least 1, over numerator 1;
// wZoom becomes the effective zoom base x 100 / new denominator (exactly 100 for 100). A scroll
// position that would show past the document's end moves back to the end (0 when the window is
// larger) and every scroll position is cut to whole pixels. Null view or zoom 0: nothing.
void DspSetZoomScale(VIEWSTATE* pView, UINT uPercent);
// Sets the zoom of the current window's view through its slot 43 to the largest request z, z - 1,
// ... (at most z tries) whose effective zoom is not above z, and once more when that differs from
// the zoom the view had before, so that every field agrees. Answers the effective zoom (0 without
// a view or for z 0).
UINT DspZoomToBest(UINT uPercent);

// State function of the zoom command (0x017F): 0 for exactly one parameter of 1 to 800 or a
// fitted mode (-1, -2, -3 as 16 bits), else 1.
int DspZoomCommandState(CQMToken* pToken);
// The zoom command: flushes a held table edit, sets the zoom of the current window (a plain
// percentage below 26 as 25; a fitted mode from the measures of the caret's page, limited to 25
// to 800, through DspZoomToBest), tells the document structure and the window layout, keeps a
// caret line that was visible in the window (page fit: shows the page's top), refreshes at the
// cursor under a raised hold and redraws the whole window. Answers 0.
int DspZoomCommand(CQMToken* pToken);
// Query 0x40F1: one integer cell with the current window's zoom.
TOKENPARAM* DspEnvCurrentViewValue(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Command 0x01C4: Mode 1 sets the manual-pitch bit, Mode 0 clears it (its validator refuses other
// modes); the Value parameter belongs to the settings dialog and is not read. Answers 0.
int DisplayPitch(CQMToken* pToken);
// Query 0x418F: an integer cell 1 when the pitch is manual, else 0, and the pitch as a type 'X'
// cell.
TOKENPARAM* envDisplayPitch(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
