// lineendseams.h: stand-ins for the page, column and note work that storing a break code
// runs, until the pages-and-columns and the tables issues land. Each records its call through
// EngSeamRecord and changes nothing, so that tests see the order of a line end.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the page-number step of a line end of kind bKind; the full routine counts the page
// numbers shown on the line. Records the kind.
void FmtPageNumberStep(BYTE bKind);
// What the stand-ins below answer; tests set it.
struct FMTLINEENDSEAMS {
    int iBalanceAnswer = 1;        // FmtBalancePage's
};
extern FMTLINEENDSEAMS g_fmtLineEndSeams;
// SEAM: the page balancing (force, passes): 0 when it re-laid the page. The stand-in records the
// call and answers g_fmtLineEndSeams.iBalanceAnswer.
int FmtBalancePage(int iForce, int cPasses);
