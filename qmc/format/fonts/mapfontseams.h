// mapfontseams.h: the font layer's part in a change of the document's character map, until the
// font work lands.
#pragma once

struct CHARMAP;

// SEAM: re-derives the current document's font records for its new character map (their
// character tables and widths follow the map); the font work will rebuild them. Records its call.
void FntRederiveFontRecords(const CHARMAP* pMap);
