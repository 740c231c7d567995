// wincommands.h: small command handlers that the command table runs: the shipping macros, the
// default repeat value, the dialog launchers, the column commands, select-by, switching the SGML
// editing layer on and off, and the watchdog that ends the interface mode of a macro client.
#pragma once

#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The repeat value's registry key and value.
inline constexpr char kVwRepeatKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Repeat Value";
inline constexpr char kVwRepeatValueName[] = "Default Repeat Value";
inline constexpr REGSAM kVwRepeatKeyAccess = 0x2001F;
// The watchdog's timer on the main frame.
inline constexpr UINT_PTR kVwWatchdogTimer = 1122;
inline constexpr UINT kVwWatchdogMs = 5000;

// The module state of these commands.
struct VWCMDSTATE {
    BOOL fSgmlLoaded;          // the SGML layer started
    void* pSgmlLayer;          // the layer object while it is loaded, else null
    WORD cSgmlDocs;            // documents in SGML editing mode
    WNDPROC pfnWatchdogOld;    // the main frame's own procedure while the watchdog is installed
    HWND hWndWatchdog;         // the frame the watchdog is installed on
};
extern VWCMDSTATE g_vwCmd;

// The shipping-macro commands (0x84A1 to 0x84B9, 0x84C5, 0x84C6, 0x84CE, 0x84CF, 0x8545, 0x8548):
// plays the command's macro through MacroFilePlay between the status notices and answers the
// send's result; two open a dialog instead; any other number answers 0.
int VwShippingMacro(CQMToken* pToken);
// The macro file of a shipping-macro command, or null.
[[nodiscard]] const char* VwShippingMacroFile(WORD wNumber);
// RepeatSet (0x81ED): one 'U' parameter, written to the registry and made the default repeat
// count; 0, or -96 for a missing or wrong parameter or a key that cannot be opened.
int VwRepeatSet(CQMToken* pToken);
// RepeatDlg, SortDlg, ColumnDefineDlg: run their dialogs modally; 1.
int VwRepeatDlg(CQMToken* pToken);
int VwSortDlg(CQMToken* pToken);
int VwColumnDefineDlg(CQMToken* pToken);
// ColumnsOn (0x84C1): resends the current column definition (query 0x402C) as
// ColumnsDefinition, unless the text is already in columns; 0.
int VwColumnsOn(CQMToken* pToken);
// Select-by (0x85EF): runs the select-by dialog and selects one unit, a range of units or
// everything; 0.
int VwSelectBy(CQMToken* pToken);
// Moves the insertion point, with formatting, to the start (bEnd false) or the end of the
// select-by unit that holds it: a page (units 0 and 1) back to its first line (FmtBackToPageTop)
// or forward to the next page break (FmtAdvanceLines); a chapter (unit 2) or a volume (unit 3)
// back or forward while the chapter or volume counter keeps its value, stopping just after the
// number code that starts the unit and just before the one that starts the next. The line there
// is then refreshed (FmtRefreshAtCursor): a saved insertion marker follows the cursor, and the
// caret and the selection's change are drawn. Nothing without a current text.
void VwMoveToUnitEdge(int nUnit, bool bEnd);

// The SGML layer object, started when it is not yet: null when it cannot start (error 9 for a
// lack of memory), the current document's SGML mode then off.
void* EdtLoadSgmlLayer();
// Puts the current document into SGML mode (count raised, ShowSGMLTree 2 sent) unless it is.
void VwSgmlEnterMode();
// SGML layer on (0x851F) and off (0x8520).
int VwSgmlLayerOn(CQMToken* pToken);
int VwSgmlLayerOff(CQMToken* pToken);
// The availability of the style commands while SGML editing: the layer's word while it is or
// can be loaded, else 1; 0 for other commands.
[[nodiscard]] int VwSgmlStyleState(WORD wNumber);
// Refreshes the compiled-logic name box of the application bar.
void VwSgmlBarRefresh();

// The watchdog: Arm kills a pending timer, or installs the watchdog procedure on the main frame
// when the interface mode is on and its client asks; Start sets the timer when installed.
void VwWatchdogArm();
void VwWatchdogStart();
LRESULT CALLBACK VwWatchdogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
