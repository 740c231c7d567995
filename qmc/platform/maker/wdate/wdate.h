// wdate.h: the shared library's date texts.
#pragma once

#include "tables/dateseams.h"

// The date as the shared library's text into pszOut (cbOut bytes with the terminator); answers
// its length.
int WdateWpdateToStr(const TBLDATE* pDate, char* pszOut, size_t cbOut);
