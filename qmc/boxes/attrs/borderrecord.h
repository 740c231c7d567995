// borderrecord.h: the border record shared by boxes, text borders, tables and drop caps
// (BORDERDATA, also the data of a border style packet 'D') and the edit record that adds the
// change masks (BORDEREDIT), with their bits: plain records, which the formatter's border codes
// and the page display read through the border styles that embed them.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

// Sides in the order of the spacing arrays and the extents.
enum : UINT { kBdLeft = 0, kBdRight = 1, kBdTop = 2, kBdBottom = 3, kBdSeparator = 4, kBdSides = 5 };
// Line mask bits (BORDERDATA::bLineMask, BORDEREDIT's touched and present lines).
inline constexpr BYTE kBdLineLeft = 0x01;
inline constexpr BYTE kBdLineRight = 0x02;
inline constexpr BYTE kBdLineTop = 0x04;
inline constexpr BYTE kBdLineBottom = 0x08;
inline constexpr BYTE kBdLineSeparator = 0x10;
// BORDERDATA::bFlags.
inline constexpr BYTE kBdUseColour = 0x01;
inline constexpr BYTE kBdAutoSpacing = 0x02;
inline constexpr BYTE kBdOwnShadowHeight = 0x10;
// Shadow locations.
enum : BYTE { kBdShadowNone = 0, kBdShadowUpperLeft = 1, kBdShadowLowerLeft = 2, kBdShadowLowerRight = 3,
              kBdShadowUpperRight = 4 };
// Packet bookkeeping of a new style.
inline constexpr WORD kBdFixedSize = 33;
inline constexpr WORD kBdRestBase = 39;
inline constexpr WORD kBdNameSize = 4;
inline constexpr WORD kBdShadowDefault = 120;   // 1/10 inch
inline constexpr BYTE kPfxTypeBorderStyle = 'D';
// A side's line command value that removes the line.
inline constexpr LONG kBdNoLine = 127;

struct BORDERDATA {
    WORD wLineCount;           // sides that have a line (0 to 5)
    WORD awLines[kBdSides];    // line style packets ('B') of left, right, top, bottom, separator; 0 none
    WORD wRestSize;            // packet bookkeeping: bytes after the name-size word
    WORD wNameSize;            // packet bookkeeping: size of the counted name
    BYTE bReserved;            // carried from packet to packet
    BYTE bStyleFlags;          // bit 0: made as a web three-dimensional border
    ENGCOUNTEDTEXT name;       // engine heap; a length of 0 or less: minus a predefined number
    WORD wFixedSize;           // kBdFixedSize
    BYTE bLineMask;            // kBdLine* bits
    BYTE bFlags;               // kBdUseColour, kBdAutoSpacing, kBdOwnShadowHeight
    WORD wCornerRadius;        // document units; 0 square corners
    BYTE abColour[4];          // red, green, blue, shading (percent)
    WORD awInside[4];          // left, right, top, bottom; document units
    WORD awOutside[4];         // left, right, top, bottom
    WORD wSeparatorSpacing;    // on each side of the separator line
    BYTE bShadowLocation;      // kBdShadow*
    WORD wShadowSize;          // horizontal offset
    WORD wShadowHeight;        // vertical offset (the size unless kBdOwnShadowHeight)
    BYTE abShadowColour[4];
};

// BORDEREDIT::wChange.
inline constexpr WORD kBdChangeLines = 0x8000;
inline constexpr WORD kBdChangeSwitches = 0x4000;
inline constexpr WORD kBdChangeCorner = 0x2000;
inline constexpr WORD kBdChangeInside = 0x1000;
inline constexpr WORD kBdChangeOutside = 0x0800;
inline constexpr WORD kBdChangeShadow = 0x0400;
inline constexpr WORD kBdChangeColour = 0x0200;
inline constexpr WORD kBdChangeShadowHeight = 0x0100;
// BORDEREDIT's switch bits.
inline constexpr WORD kBdSwitchUseColour = 0x01;
inline constexpr WORD kBdSwitchAutoSpacing = 0x02;
// BORDEREDIT::bEditFlags: the style edited lives in a template library.
inline constexpr BYTE kBdEditInLibrary = 0x01;
// ... a text border edit opened on the border in effect at the cursor (TextBorderEdit).
inline constexpr BYTE kBdEditExisting = 0x02;

struct BORDEREDIT {
    BYTE bEditFlags;
    WORD wChange;              // kBdChange*: the groups the commands changed
    WORD wTouchedLines;        // sides named by a line command
    WORD wPresentLines;        // of those, the ones that now have a line
    WORD wTouchedSwitches;     // kBdSwitch*
    WORD wSwitchValues;
    WORD wStyleId;             // the border style packet ('D') the edit starts from; 0 none
    WORD awExtents[kBdSides];  // room the border takes: left, right, top, bottom, separator
    BORDERDATA* pData;         // null until a style is loaded or a command needs one
};

// Border edit kinds (g_eng.bBorderEditKind). Kinds 1 to 4 are one class, 5 the other.
enum : BYTE { kBdEditNone = 0, kBdEditPage = 1, kBdEditParagraph = 2, kBdEditColumn = 3, kBdEditTable = 4,
              kBdEditStyle = 5 };
