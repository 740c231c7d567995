// tablecolseams.h: reading a table definition's column block into the table record.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: reads the column block at pBlock (cbBlock bytes after its 16-bit length) into the table
// record: the stand-in takes one 19-byte column record per entry, in the record's field order,
// at most 64, and records the count; it answers the column count.
UINT EngParseTableColumns(const BYTE* pBlock, UINT cbBlock);
