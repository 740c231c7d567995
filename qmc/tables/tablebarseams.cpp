// tablebarseams.cpp: stand-ins for the table engine's bar services.
// SEAM: every answer comes from g_tblBarSeams; the table engine will read its tables.
#include "tables/tablebarseams.h"

TBLBARSEAMS g_tblBarSeams{};

void TblBarPosition(TBLBARPOS* pPos) { *pPos = g_tblBarSeams.pos; }
void TblCloseTableBar() { ++g_tblBarSeams.cCloses; }
void TblFillLineStyles(HWND /*hCombo*/, int /*nKind*/) { ++g_tblBarSeams.cFills; }
void TblCurrentCellLines(TBLCELLLINES* pLines) { *pLines = g_tblBarSeams.lines; }
int TblCustomLinePicture() { return g_tblBarSeams.iCustomPicture; }
void TblRefreshBarControls(HWND /*hDlg*/, int /*nFirst*/, int /*nLast*/) { ++g_tblBarSeams.cRefreshes; }
HMENU TblTableBarMenu() { return g_tblBarSeams.hBarMenu; }
