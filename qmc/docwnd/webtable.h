// webtable.h: the web table properties of a document (border widths, cell margin, table width
// and height with their kinds, vertical position), kept in one tagged prefix packet of type 106.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Bits of WEBTABLEPROPS::dwFlags: which fields are set.
enum : DWORD {
    kWebTableBorder = 0x01,
    kWebCellBorder = 0x02,
    kWebCellMargin = 0x04,
    kWebTableWidth = 0x08,
    kWebTableHeight = 0x10,
    kWebPosition = 0x20,
};
inline constexpr BYTE kWebKindUnset = 99;        // a width or height kind that is not set
inline constexpr BYTE kWebTablePacketType = 106;
inline constexpr LONG kWebTablePacketMax = 100;  // bytes of the packet, its closing 0 included
inline constexpr int kWebTableCells = 8;         // cells of query 0x4223

struct WEBTABLEPROPS {
    DWORD dwFlags;
    LONG lTableBorderWidth;
    LONG lCellBorderWidth;
    LONG lCellMarginWidth;
    BYTE bWidthKind;          // 0, 2 pixels, 3 percent; kWebKindUnset
    LONG lWidth;
    BYTE bHeightKind;
    LONG lHeight;
    BYTE bPosition;           // 0 not set (top), 1, 2 centre, 3 bottom
};

// Everything 0, both kinds kWebKindUnset.
void WebTablePropsInit(WEBTABLEPROPS* pRec);
// The record from the packet dwId of the current document's area (the initial record for 0 or
// a missing packet). A field is taken only when all its bytes lie within the bytes read; the
// walk stops at a 0 tag, an unknown tag or a field cut short. Answers the bytes left unread.
LONG WebTablePropsRead(WEBTABLEPROPS* pRec, DWORD dwId);
// Merges the token's parameters (border widths, width kind and width, height kind and height,
// position) into the record.
void WebTablePropsMerge(WEBTABLEPROPS* pRec, const CQMToken* pToken);
// The tagged bytes of the set fields with their closing 0 into pb (kWebTablePacketMax bytes);
// answers their count, 0 when no field is set.
[[nodiscard]] size_t WebTablePropsEncode(const WEBTABLEPROPS* pRec, BYTE* pb);
// Stores the record as the current document's packet, sized to its bytes: the document's packet
// is reused, or a new one made. No field set: the packet is deleted and the id is 0. A write
// that fails keeps the previous packet and id. Answers the document's packet id afterwards.
DWORD WebTablePropsWrite(const WEBTABLEPROPS* pRec);
// The eight query cells of the record; answers 8.
int WebTablePropsToCells(const WEBTABLEPROPS* pRec, TOKENPARAM* pCells);

// WebTableProperties (0x03EB): merges the parameters into the stored record; answers the packet
// id (0 when nothing is stored).
int VwWebTableProperties(CQMToken* pToken);
// Query 0x4223: a new array of eight cells from the current document's packet.
TOKENPARAM* VwWebTablePropsQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
