// zoomfont.h: display font slots remade for a view's zoom and a rotation.
#pragma once

#include "platform/win/wintypes.h"

struct FONTCACHE;

// The escapement of a rotation code 0 to 3 in tenths of a degree (0, 900, 1800, 2700); codes
// above 3 count modulo 4.
[[nodiscard]] int DspRotationAngle(BYTE bRotation);

// Makes the display slot wFont of the cache's screen list again for a zoom (percent) and a
// rotation code plus an extra angle (tenths of a degree). Nothing for a slot that is not there or
// has no font, or when the library's zoomed font (GetZoomedFont) is the slot's own. Otherwise the
// slot's font is given back (DeleteZoomedFont) and the slot takes the zoomed font, keeping its
// measures, widths, units and width and map records (in document units, which the zoom does not
// change); while the slot has a map record the double-byte class bit 0x01 follows the zoomed
// font's metrics (character set 128 without the proportional bit); the slot records the zoom and
// the rotation code. While a view is being drawn, its current font and every saved drawing
// state that named the old font name the new one. A null cache is the current document's.
void DspZoomFontSlot(WORD wFont, WORD wZoom, BYTE bRotation = 0, int nExtraAngle = 0, FONTCACHE* pCache = nullptr);

// The font number FindFontForRequest answers when the font layer has no font for the request.
inline constexpr WORD kDspNoFont = 0xFFFF;
// The document font of the slot's family with a face's posture, weight and width: the three
// request values are a font descriptor's attribute byte (0x01 italic), weight code and width
// code, asked of the font layer as a request of kind 2 (kAfcFace) on font wSlotFont. *pwFont gets
// the number of the matching document font (wSlotFont itself when the library has no other face
// for them), or kDspNoFont when the slot has no font or the request fails. A null cache is the
// current document's.
void DspFindFontForRequest(BYTE bAttributes, BYTE bWeight, BYTE bWidth, WORD wSlotFont, WORD* pwFont,
                           FONTCACHE* pCache = nullptr);
