// tablepicker.h: the table size picker, the grid that drops down from a bar's table button: the
// user drags over it to choose columns and rows, and a table of that size is made at the release.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr char kFrmTablePickerClass[] = "QMRibbonTable";
// The most columns and rows the picker grows to.
inline constexpr int kFrmPickerMaxColumns = 32;
inline constexpr int kFrmPickerMaxRows = 45;
// The application events around the table made (before and after).
inline constexpr WORD kFrmCmdEventBeforeTable = 33585;
inline constexpr WORD kFrmCmdEventAfterTable = 33586;
// What AppErrorSetFatal is given when a pen or brush of the picker cannot be made.
inline constexpr int kFrmPickerFatalNoObjects = 1;

// The picker's module state: one picker at a time. Counts are columns and rows; points and
// rectangles are the picker's client pixels unless said.
struct FRMTABLEPICKER {
    HWND hWnd;                 // the picker, null when none exists
    RECT rcAnchor;             // screen: the table button's rectangle, whose top-left it shows at
    int cTrackColumns;         // the choice under the pointer while tracking
    int cTrackRows;
    int cCommitColumns;        // the choice made at the last release (0, 0 from every press)
    int cCommitRows;
    BOOL fTracking;
    BOOL fHighlighted;         // rcHighlight is shown inverted
    RECT rcHighlight;
    BOOL fGrown;               // the picker grew since the press
    BOOL fColumnsChosen;       // columns were chosen since the press
    BOOL fRowsChosen;
    POINT ptPress;
    RECT rcPress;              // the client rectangle at the press
    HWND hPrevCapture;         // who held the capture before the picker took it
    char szCaption[48];        // the caption drawn last
    HPEN hpenGrid;             // COLOR_MENUTEXT: grid and frame lines
    HBRUSH hbrMenu;            // COLOR_MENU: the background
    HPEN hpenHighlight;        // COLOR_HIGHLIGHTTEXT
    HBRUSH hbrHighlight;       // COLOR_HIGHLIGHT
};
extern FRMTABLEPICKER g_frmTablePicker;

// Registers "QMRibbonTable" once (class style 0, the arrow, the window colour, no menu) and makes
// the picker hidden at (0, 0) with its least size, a WS_POPUP owned by hOwner (the bar window);
// the committed choice is cleared. 1, or 0 when the window (or its drawing objects) cannot be
// made. An existing picker is kept.
int FrmCreateTablePicker(HINSTANCE hInstance, HWND hOwner);
// The picker's window procedure.
LRESULT CALLBACK FrmTablePickerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Makes the picker's pens and brushes again from the system colours. FALSE when one cannot be
// made: error 1 is then reported at once (AppErrorSetFatal) and the picker draws nothing.
BOOL FrmTablePickerColors();
// Stores the table button's screen rectangle, whose top-left corner the picker shows at.
void FrmSetTablePickerRect(const RECT& rcScreen);
// The table button's drop: makes the picker when none exists (owned by hBar), stores the button's
// screen rectangle and hands the picker the press at the pointer (WM_LBUTTONDOWN, relative to the
// rectangle). 1, or 0 when no picker could be made.
int FrmDropTablePicker(HWND hBar, const RECT& rcScreen);

// Makes a table of wColumns by wRows inside one update batch: normally the before-table event,
// TableCreate inside the wait cursor, the new-table defaults, TableFormat, the after-table event,
// the refresh, the property bar's table state and the ruler's margin scale; with drag-to-create on
// (and kEngBoxModeTableInText clear) only TableTextBoxCreate, as the user's.
void FrmCreateTableOfSize(WORD wRows, WORD wColumns);

// Keeps a window of cx pixels starting at x on the screen: at or past the right edge its left
// becomes the screen width - cx - 1. The same for y and cy.
[[nodiscard]] int FrmClampToScreenX(int x, int cx);
[[nodiscard]] int FrmClampToScreenY(int y, int cy);
