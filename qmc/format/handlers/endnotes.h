// endnotes.h: the endnote placement code 0xD3/0x14 and the end of the endnote area 0xD3/0x15.
#pragma once

#include "platform/win/wintypes.h"

// The area code's saved area: records added, endnoteHeight, endnoteGap, endnoteFirstPending and
// the line-advance pair; the end code's: vPos2 less endnoteGap, and vPos.
inline constexpr UINT kFmtEndnoteAreaSaved = 12;
inline constexpr UINT kFmtEndnoteEndSaved = 4;

// The endnote area code, forward. Outside replay: no effect (3) in a column set of a type other
// than 0; a break may go in front first (5); when the page reserves room for its notes and vPos
// lies above the room the page still needs, the break 0xB9 goes in front (5); the endnotes from
// endnoteFirstPending that are placed here add their heights, the gap above them and their
// records to the endnote list; the saved area is written. Both modes: the endnote list moves by
// the saved record count, the height and gap come from the saved area, the area opens, every
// endnote met counts as placed and, unless step flag 0x40, the code takes a line (FmtCodeLineAdvance).
int FmtEndnoteAreaCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the list moves back by the saved count, the area closes, endnoteFirstPending comes
// back and, unless step flag 0x40, the line is stepped back.
int FmtEndnoteAreaBack(BYTE* pData);
// The end of the endnote area. Replaying: the area closes (0). Otherwise: with endnote height
// pending a column break 0xB6 (a page break 0xB4 without columns) goes in front (5); after a line
// or page break that is neither a column nor a hard page break: a break ending a column or page
// marks the last endnote record (0x80), the saved area takes vPos2 - endnoteGap and vPos, the area
// closes (0); after anything else the break 0xB9 goes in front (5).
int FmtEndnoteAreaEndCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: endnoteHeight 0, the area open again, step flag 0x04, endnoteGap from the saved pair.
int FmtEndnoteAreaEndBack(BYTE* pData);
