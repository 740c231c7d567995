// initialfont.h: moving a document's initial font to actual font 0, as a western installation
// keeps it after the initial font changes.
#pragma once

#include "platform/win/wintypes.h"

struct DAMLIST;
struct FONTCACHE;

// Exchanges actual fonts n and 0: their records in the actual-font list and in the screen list
// (when the cache keeps one apart), and every reference to either number in the variant tables
// of every actual font and in the size instances (wFontId) of every entry of the font list
// pEntries (FONTENTRY records; null for none). Nothing for n 0 or a number the list does not
// hold; FALSE when a record cannot be read or written back, else TRUE.
BOOL FntExchangeActualFontWithZero(FONTCACHE* pCache, DAMLIST* pEntries, WORD n);

class CQMToken;

// DocInitialFont (0x00C1): Name, PointSize, then optionally Family, Attributes, Weight, Width,
// Source, Type, CharacterSet (missing ones 0). The font packet of the name and values is found
// or made; without one nothing changes. The document is reformatted from the top (marked
// changed unless blank) with a whole-window redraw; the channel's initial-font packet (37, 53
// in second-font mode) becomes {1, packet, size}, the font is made current and, for the main
// channel of a western installation, its actual font is moved to number 0. Answers 0.
int DocInitialFont(CQMToken* pToken);
