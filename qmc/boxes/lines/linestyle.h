// linestyle.h: line styles in memory: reading a line style packet (type 'B') into its record,
// loading and freeing styles for drawing, line references, the width of a style by packet id, the
// plain-black test, and the upkeep the line-style edit asks of the box engine.
#pragma once

#include "platform/win/wintypes.h"

struct LINESTYLEREC;
struct LINESEGMENT;

// Reads a whole line style packet of cb bytes into *pRec: the child-id count and its ids
// (skipped), the size word, the name block (style byte, mark byte, counted name), the style
// value, the line byte, the total width, the line count and the lines. Answers false at the first
// count or size that runs past the packet (the record is then left part-filled). The no-colour
// flag is set when no line has a non-zero red, green or blue byte. Widths are as stored.
[[nodiscard]] bool BoxLineStyleParse(const BYTE* p, LONG cb, LINESTYLEREC* pRec);

// A new record of line style packet wId of the bound prefix area for drawing, with its total
// width 4 more in XML document mode; null when the packet is missing or unreadable, or memory
// runs out (nothing is left allocated then). Free it with BoxFreeLineStyle.
[[nodiscard]] LINESTYLEREC* BoxLoadLineStyle(WORD wId);
// Frees a record BoxLoadLineStyle gave (its lines and dash arrays go with it); null is allowed.
void BoxFreeLineStyle(LINESTYLEREC* pStyle);
// The line of a loaded style that a separator line draws with: the outermost line (0); 0xFFFF
// for a null style or one without lines.
[[nodiscard]] WORD BoxLineStyleSlot(const LINESTYLEREC* pStyle);
// Records BoxLoadLineStyle gave and BoxFreeLineStyle has not freed yet: callers that cache
// styles (the cell drawing, the border context) and their tests check the balance with it.
[[nodiscard]] long BoxLineStylesLoaded();

// The total width of line style wId in document units (as stored, plus 4 in XML document mode);
// 0 for id 0 or a packet that cannot be read whole.
[[nodiscard]] WORD BoxLineStylePacketWidth(WORD wId);
// 1 for id 0 or when every line of style wId is black (0, 0, 0) at shading 100; 0 when any line
// has a colour or a shade, or the packet cannot be read whole.
[[nodiscard]] int BoxLineStyleIsPlainBlack(WORD wId);

// A reference to a line style as table and border code hold it.
inline constexpr BYTE kLineRefNoColour = 0x80;   // copied from the style's no-colour flag
struct LINEREF {
    WORD wId;                  // the line style packet; 0 none
    LINESTYLEREC* pStyle;      // the loaded style, owned by the reference; null when none
    BYTE bFlags;               // kLineRefNoColour
};
// Loads style wId into the reference (freeing what it held) and sets its id and flags. Answers
// the loaded style; null for a null reference, id 0 or a style that cannot be loaded.
LINESTYLEREC* BoxLineRefLoad(LINEREF* pRef, WORD wId);
// Sets the reference's id and its no-colour flag from the style it holds.
void BoxLineRefSet(LINEREF* pRef, WORD wId);
// Frees the style a reference holds and clears it.
void BoxLineRefFree(LINEREF* pRef);

// The line-style edit's reader: packet dwId of the bound area into *pRec, widths as stored so
// that writing the record back keeps them. 0, or 1 when the packet is missing or unreadable
// (the record is then empty).
int BoxLineStyleLoad(DWORD dwId, LINESTYLEREC* pRec);
// Releases the uses that packet dwId's child-id list holds before the packet is rewritten.
void BoxLineStyleRelease(DWORD dwId);
// Whether line style dwId is in use by the boxes: named in the child-id list of a border style
// ('D') or of a box style ('A') of the bound area.
[[nodiscard]] BOOL BoxLineStyleInUse(DWORD dwId);
