// mapfontseams.h: the font layer's part in a change of the document's character map.
#pragma once

struct CHARMAP;

// Re-derives the current document's font records for its new character map: the width records'
// entries of the 8-bit codes are taken again from the map and the space's code is marked
// (FntMarkSpaceEntries). SEAM: the rest of the font records (their character sets) waits for the
// font work; records its call.
void FntRederiveFontRecords(const CHARMAP* pMap);
