// pageentries.h: the page entries of the boxes (list 16 of the current document) follow the box
// numbers they are indexed by when box codes come, go or move in the text.
#pragma once

#include "platform/win/wintypes.h"

// The box numbered iFrom takes number iTo and the numbers between shift by one toward iFrom's
// old place: the entries move with their boxes. A moved entry that was linked is linked again
// (content reference -1) before it is drawn, under its new number. Every page's range is taken
// again from the entries that stand on it. Numbers past the list change nothing.
void BoxEntriesMove(DWORD iFrom, DWORD iTo);
// A box code came before the box numbered iBox: the entries from iBox on move up by one and
// iBox's place stands on no page until the new box is placed.
void BoxEntriesInsert(DWORD iBox);
// The box numbered iBox went: its entry's working record is freed and the entries after it move
// down by one.
void BoxEntriesRemove(DWORD iBox);
