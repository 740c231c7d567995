// colname.h: the name a table column goes by in headers and cell references.
#pragma once

#include <cstddef>

// Writes the name of the 0-based column: A to Z, then AA, AB and so on (the letters counted as
// digits without a zero). A negative column gives "". Writes at most cchOut bytes with the
// terminator.
void TblColumnName(int nColumn, char* pszOut, size_t cchOut);
