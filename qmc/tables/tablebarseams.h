// tablebarseams.h: what the table tools' bar asks of the table engine, until its bar services
// are built: the table at the cursor, its line styles, the current cell's lines, the custom
// picture, the refresh of its controls and the bar's menu, and the bar's close.
#pragma once

#include "platform/win/wintypes.h"

// Where the cursor is in a table.
struct TBLBARPOS {
    BOOL fInTable;
    int iRow, iCell, iTable;
};
// The current cell's line settings as list items: all lines, then left, right, top, bottom.
struct TBLCELLLINES {
    int iAll;
    int aiSide[4];
};
// What the stand-ins answer and record; tests set and read it.
struct TBLBARSEAMS {
    TBLBARPOS pos;
    TBLCELLLINES lines;
    int iCustomPicture;        // the custom line's picture
    HMENU hBarMenu;            // the menu the table engine keeps for the bar, or null
    int cCloses;               // TblCloseTableBar calls
    int cFills;                // TblFillLineStyles calls
    int cRefreshes;            // TblRefreshBarControls calls
};
extern TBLBARSEAMS g_tblBarSeams;

// SEAM: the cursor's table position; the table engine will read it from the current table.
void TblBarPosition(TBLBARPOS* pPos);
// SEAM: closes the table tools' bar; counts the call.
void TblCloseTableBar();
// SEAM: fills hCombo with the line styles of kind nKind (3 a side, 2 all lines); adds nothing
// today and counts the call.
void TblFillLineStyles(HWND hCombo, int nKind);
// SEAM: the current cell's line settings.
void TblCurrentCellLines(TBLCELLLINES* pLines);
// SEAM: the picture of the custom line.
[[nodiscard]] int TblCustomLinePicture();
// SEAM: redraws controls nFirst to nLast of the bar from the cell; counts the call.
void TblRefreshBarControls(HWND hDlg, int nFirst, int nLast);
// SEAM: the menu the table engine keeps for the bar, or null.
[[nodiscard]] HMENU TblTableBarMenu();
