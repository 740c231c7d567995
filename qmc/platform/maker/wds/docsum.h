// docsum.h: the shared library's standard document-summary strings: the fields every summary
// can hold, by identifier, with their names and types.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The number of standard fields; their identifiers run from 1 to it.
[[nodiscard]] int dmsDocSumStringCount();
// The name (16-bit text into pwzName, cchName characters with the terminator, cut to fit) and
// the type (*pwType: 4 a date, 0 text) of standard field nField. Answers the name's full
// length in characters, or 0 (nothing written) for an identifier outside 1 to the count.
int dmsDocSumString(int nField, LPWSTR16 pwzName, int cchName, WORD* pwType);
