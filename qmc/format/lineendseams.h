// lineendseams.h: stand-ins for the page, column, note and table work that storing a break code
// runs, until the pages-and-columns and the tables issues land. Each records its call through
// EngSeamRecord and changes nothing, so that tests see the order of a line end.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the page-number step of a line end of kind bKind; the full routine counts the page
// numbers shown on the line. Records the kind.
void FmtPageNumberStep(BYTE bKind);
// SEAM: the cell-end bookkeeping of a line end that ends a table cell; the full routine closes
// the cell's record and its depth. Records its call.
void FmtCellEndBookkeeping();
// SEAM: the interpreter's forward routine of a table sub-code (0x80 to 0x8C); the full routines
// restore the table state the sub-code carries. Records the type.
void FmtTableSubcodeForward(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// SEAM: the backward routine of a table sub-code (0x03, 0x05 to 0x0B, 0x0D, 0x0E, 0x14, 0x15,
// 0x1C, 0x1D); the full routines copy the payload back into the table and cell state its writer
// saved. Records the type.
void FmtTableSubcodeBack(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// SEAM: the forward routine of sub-code 0x1F, which folds the table's row offset into the
// vertical position for skewed cells; the full routine comes with the skewed-cell placement.
// Records its call.
void FmtSkewRowOffset(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// What the stand-ins below answer; tests set it.
struct FMTLINEENDSEAMS {
    int iBalanceAnswer = 1;        // FmtBalancePage's
};
extern FMTLINEENDSEAMS g_fmtLineEndSeams;
// SEAM: the page balancing (force, passes): 0 when it re-laid the page. The stand-in records the
// call and answers g_fmtLineEndSeams.iBalanceAnswer.
int FmtBalancePage(int iForce, int cPasses);
