// textarea.h: the text area of the current page, recomputed when a margin code changes the page
// margins.
#pragma once

// Recomputes the page body limits of the current page from the margins in force
// (FmtPageBodyLimits) into g_fmt.pageBodyLeft and pageBodyRight; the caller recomputes the line
// limits after it.
void FmtRecalcTextArea();
