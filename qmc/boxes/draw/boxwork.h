// boxwork.h: the box's working record (boxworkrec.h) made, linked to its page entry, refreshed and
// freed by the box engine: its border, fill, content and text records taken from the box.
#pragma once

#include "boxes/draw/boxworkrec.h"
#include "platform/win/wintypes.h"

struct BORDERDATA;
struct DSPBOX;
struct BOXATTRS;
struct FILLSTYLE;

// Links the page entry of box iBox (its number, the entry's index in list 16) to the box's
// working record: made when the entry has none (kept between drawings, border and caption in its
// cached rendering), else refreshed, its cached rendering released when the box changed since it
// was linked or has a new size; border style, fill, content and wrap taken from the box's working
// attributes, the box marked as shown and the entry's content reference set to iBox. Nothing
// while the box list holds no box taken up for that number. Throws CQuillmarkException 1 when
// memory runs out.
void BoxLinkContent(DSPBOX* pBox, DWORD iBox);
// Whether the current document's box list holds a node numbered iBox (a page entry's index is
// its box's number): TRUE even while the node has no box taken up; FALSE past the numbers a node
// can have.
[[nodiscard]] BOOL BoxInTable(const DSPBOX* pBox, DWORD iBox);
// Frees the page entry's working record (its cached rendering, its border and fill) and unlinks
// the entry. An entry without one is left alone.
void BoxUnlinkContent(DSPBOX* pBox);
// The text record of the content from the box's attributes: its packet, named-packet flag and
// turn (no packet without text attributes).
void BoxWorkTakeText(BOXWORKREC* pWork, const BOXATTRS& a);
// The text record of a linked text box taken again from its box's attributes before it is
// drawn: a box's text gets its packet when the user first leaves it, after the entry was linked.
void BoxWorkRefreshText(DSPBOX* pBox);

// Puts a border record made by the caller (the record takes it; null: none) and a copy of the fill
// pFill (null: none) into the record, what it held before freed.
void BoxWorkSetBorder(BOXWORKREC* pWork, BORDERDATA* pData, const FILLSTYLE* pFill);
// Frees what the record's border record holds.
void BoxWorkFreeBorder(BOXWORKREC* pWork);
