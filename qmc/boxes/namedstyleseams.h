// namedstyleseams.h: the box code's makers of predefined named styles (box styles 'A', box
// attribute families 'C') and the release of a box edit record, until the box engine lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct BOXNAMEDSEAMS {
    WORD wAttrFamily;          // BoxGetNamedAttrFamily's packet
};
extern BOXNAMEDSEAMS g_boxNamedSeams;

// SEAM: a new box style record for the predefined box style of the counted name (nLength below
// 1: its number), made current as the box being edited, its packet written into the current
// area; the caller frees it with FilFreeBoxRecord. The stand-in records its call with nLength and
// makes nothing (null).
void* BoxCreateNamedStyleRecord(SHORT nLength, LPCWSTR16 pwzName, int nFlagA, int nFlagB);
// SEAM: releases a box edit record and removes it from the document window's list. The stand-in
// records its call (1 for a record, 0 for null).
void FilFreeBoxRecord(void* pRecord);
// SEAM: the packet of the box attribute family ('C') of the counted name, the predefined one made
// when missing; 0 for the name -127. The stand-in records its call with nLength and answers
// g_boxNamedSeams.wAttrFamily.
[[nodiscard]] WORD BoxGetNamedAttrFamily(SHORT nLength, LPCWSTR16 pwzName, int nFlag);
