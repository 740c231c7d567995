// proofpage.h: bringing the formatter to a page for the as-you-go proofing of that page.
#pragma once

#include "platform/win/wintypes.h"

struct PRFAYGRECORD;

// Moves the cursor line by line, backwards or forwards, until the formatter's page number
// (FmtPageNumber) is iPage + 1: 0 then, 1 when the top or the end of the text came first. The
// record is the proofing record the page is brought up for; the walk reads nothing of it.
int PrfGotoPage(PRFAYGRECORD* pRecord, DWORD iPage);
