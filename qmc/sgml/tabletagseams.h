// tabletagseams.h: the SGML table tagger told where a table starts.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the table tagger that a table starts (bKind 0x40 from a table definition);
// records the kind.
void SgmTableTagStart(BYTE bKind);
