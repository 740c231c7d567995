// seams.h: stand-ins for engine routines whose own work is not built yet: the packet types of
// the current prefix.
#pragma once

#include "engine/engstate.h"

// What the stand-ins answer from; tests set it.
struct ENGSEAMS {
    DWORD dwPacketTypes[8];    // bit n of word n / 32: the prefix holds a packet of type n
};
extern ENGSEAMS g_engSeams;

// Whether the current document's prefix holds a packet of the type.
[[nodiscard]] BOOL EngHasPacketOfType(BYTE bType);

// Starts the current text as the text of a document being filled from a template.
void EngTextTemplateStart();

// SEAM: brings the extent pair of the open header's first line (ENGSTATE::alHeaderExtent) up to
// date; the view work adds the line's measure. Records its call with n.
void EngHeaderLineSync(int n);

struct WFILE;
struct CHARMAP;
// SEAM: loads a document file into the current document. The stand-in loads the file's prefix
// into the current area (loadFilePrefixes) and answers 0, or the file layer's error code; the
// document loader adds the text and the packets' adoption.
int EngLoadDocumentFile(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);
