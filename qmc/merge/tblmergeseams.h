// tblmergeseams.h: the merge codes the table layer writes when it turns a table into merge data,
// until the merge engine's own MergeCode lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Merge codes by their number (the subgroup of group 0xDE).
inline constexpr BYTE kMrgCodeEndField = 10;
inline constexpr BYTE kMrgCodeEndRecord = 13;

// SEAM: MergeCode at the insertion point: writes the merge code of number bCode (group 0xDE,
// subgroup bCode, no data) before the insertion point, which ends after it, and records the call.
// The merge engine's command will also pair structure codes and keep its field list in step.
void MrgPutMergeCode(BYTE bCode);

// SEAM: the data file's quote character and field delimiter, which split the field names between
// the quoting pair 0x4EDE ... 0x4FDE: no quote character (0) and ";", the delimiter the table
// layer writes between field names. The merge settings will give the data file's own.
void MrgFieldNameDelimiters(WCHAR16* pwQuote, WCHAR16* pwDelimiter);
