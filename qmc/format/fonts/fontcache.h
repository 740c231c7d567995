// fontcache.h: a document's font cache: actual fonts (a font packet realised by the font
// library at a size and angle on the document's printer) with their metrics in document units
// and their variants, and the character-map and width records the formatter measures with.
#pragma once

#include "engine/fontcacherec.h"
#include "platform/win/wintypes.h"

struct CHARMAP;
struct DAMLIST;
class CActualFont;

// ---- widthrec.cpp

// Empties the 20 map entries.
void FntResetMapCache(FONTCACHE* pCache);
// Fills a character-map record from the library's 256 map entries (see the file): the sets'
// first numbers and counts, and a table of 128 + total bytes with each character's font code;
// set 12 spans 0 to 255 with the fill byte at 0 to 31. FALSE when the table cannot be had.
BOOL FntBuildCharMapRecord(WIDTHREC* pMap, const DWORD* pEntries, BYTE bFill);
// The width-table slot of character c of set s: 128 + the earlier sets' counts + c - first;
// -1 when the character is not in the record.
[[nodiscard]] int FntTableSlot(const WIDTHREC& rec, int s, int c);
// Allocates and fills the width record of a font from its character-map record: a presence
// bitmap for fixed pitch, else 16-bit widths from the font or from the base font's record for
// a variant. Answers the record's index, or 0xFFFF when out of memory.
WORD FntCreateWidthRecord(WORD wIndex, AFONTREC* pFont, const WIDTHREC& map, const AFONTREC* pBase,
                          FONTCACHE* pCache, BOOL fVariant, BOOL fShiftJis);
// Builds the character-map and width records of an actual font (its map through the map
// cache). 0, or 1 when the font has no library font or no map, or no record could be made.
int FntBuildWidthRecord(AFONTREC* pFont, BOOL fVariant, const AFONTREC* pBase, FONTCACHE* pCache);
// Pairs a font with its small-capitals font: marks the full one kFntPairFull and the reduced
// one kFntPairReduced, stores each one's partner, builds the width records either lacks, and
// gives each a new width record whose entries 1 to 127 map the document's characters: a
// lowercase letter takes the reduced font's entry of its uppercase form, the space the mark
// 0xFFFF (255 in an 8-bit table), any other character the full font's entry; a character
// outside sets 0 to 14, or missing from the table, 0. 0, or 1 when a record is missing or a
// table cannot be made (nothing is paired then).
int FntPairSmallCaps(WORD wFull, WORD wReduced, FONTCACHE* pCache, const CHARMAP* pMap);
// Entries 1 to 127 of a width or map record from a document's character map.
void EngFillAsciiWidths(WIDTHREC* pRec, const CHARMAP* pMap);
// Refills entries 1 to 127 and sets the space's entry of a proportional record to all ones.
void FntMarkSpaceEntry(WIDTHREC* pRec, const CHARMAP* pMap);
void FntMarkSpaceEntries(FONTCACHE* pCache, const CHARMAP* pMap);
// Frees every table of the width list and empties it; the formatter's pointers into it are
// dropped first (FntForgetWidthRecords).
void FntFreeWidthTables(FONTCACHE* pCache);
// Before the records of a width list go: clears every formatter pointer into the list (the
// main and second width sources, the substitute font's records) and the substitution's memory
// of fonts, so that nothing measures with a freed record and the records are found and locked
// again on their next use. Reads none of the pointers, only compares them.
void FntForgetWidthRecords(DAMLIST* pList);
