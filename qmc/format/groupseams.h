// groupseams.h: the handlers of tables, borders, boxes, outlines, styles, numbering, notes,
// headers, merge and SGML element codes that the group-code rows of the interpreter call, which
// later formatter work builds.
#pragma once

#include "format/handlers/headers.h"
#include "format/handlers/merge.h"
#include "format/handlers/notes.h"
#include "format/handlers/sgmlcodes.h"
#include "format/handlers/tabledef.h"
#include "platform/win/wintypes.h"

// SEAM: code handlers; each takes the code after the cursor (flags byte and data) as the row
// hands it over, records its call and answers 0 (move over the code). The full routines apply
// the style code and box codes.
int FmtStyleCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtRestoreObjectLink(int replay, BYTE* pFlags, BYTE* pData);
// SEAM: the handler of box codes of subgroup 3 (FmtBoxCode takes 3); records the subgroup and
// answers 0.
int FmtBoxCode(int replay, BYTE* pData, BYTE bKind);
// SEAM: the list number of a list mark's name: the stand-in answers data byte 0 (0xFF for a
// code without data) and records its call.
BYTE FmtFindListByName(const BYTE* pData, UINT cbData);
// SEAM: switches the column state on for a table that starts; records the call.
void FmtColumnStateOn();
