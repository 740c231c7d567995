// textarea.h: the text area of the current page, recomputed when a margin code changes the page
// margins.
#pragma once

// Recomputes the page body limits of the current page from the margins in force
// (FmtPageBodyLimits) into g_fmt.pageBodyLeft and pageBodyRight. The line limits start from it
// (FmtSetLineLimits), which is how a margin code has both follow its change.
void FmtRecalcTextArea();
