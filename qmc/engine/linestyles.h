// linestyles.h: line styles (packets of type 'B'): the record of a style with its segments, the
// segment list that keeps the total thickness, the built-in presets and the packet layout.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

inline constexpr BYTE kPfxTypeLineStyle = 'B';
inline constexpr BYTE kLineStyleFlags = 9;
inline constexpr SHORT kLineStyleNoLine = -127;
inline constexpr SHORT kLineStyleBuiltInLast = -11;
inline constexpr BYTE kLineSegUserDashes = 0x01;   // the segment holds a user dash array
inline constexpr WORD kLineSegBaseSize = 11;       // the rest of a segment without dashes
inline constexpr size_t kLineStyleNameChars = 20;

struct LINESEGMENT {
    BYTE bFlags;               // kLineSegUserDashes; bits 2-5 wave width; bits 6-7 wave kind
    WORD wWidth = 16;
    WORD wSpacing = 16;        // to the next segment
    BYTE bRed = 0;
    BYTE bGreen = 0;
    BYTE bBlue = 0;
    BYTE bShading = 100;
    BYTE bPatternCount = 0;
    BYTE bPattern = 0;
    std::vector<WORD> dashes;  // the user dash lengths, with kLineSegUserDashes
};

struct LINESTYLEREC {
    SHORT nNameLength;         // bytes of the name; 0 or less: the built-in style of that number
    WCHAR16 szName[kLineStyleNameChars + 1];
    BYTE bStyle;
    BYTE bLine;
    WORD wTotal;               // the widths of all segments and the spacings between them
    std::vector<LINESEGMENT> segments;   // outermost first
    // What a reader keeps of the packet beside the style itself (writers recompute both words).
    BYTE bMark;                // the name block's second byte: the packet's flag byte as read
    WORD wStyleValue;          // the word after the name block (the segment area's size)
    BYTE bColourFlags;         // kLineStyleNoColour: no line has a red, green or blue of its own
};
inline constexpr BYTE kLineStyleNoColour = 0x80;

// Inserts a new segment at a position (0 outermost, clamped to the count) and adds its width and
// the spacing it places between segments to the total. Answers the new segment.
LINESEGMENT* EngLineStyleSegmentInsert(LINESTYLEREC* pRec, size_t uPos);
// Removes the segment at a position (nothing at or beyond the count), subtracting its width and
// the spacing that goes with it, so that the total stays the widths and spacings of the rest.
void EngLineStyleSegmentRemove(LINESTYLEREC* pRec, size_t uPos);
// A built-in style's record (-11 to 0): its name length is the number, its segments the preset.
void EngLineStylePreset(SHORT nNumber, LINESTYLEREC* pRec);
// The packet bytes of a record: child list (0), size less 4, name field size L + 2, style byte,
// flag byte, L, the name, the segment area size, line byte, total, count, then the segments from
// 16 + L.
std::vector<BYTE> EngLineStyleBuildPacket(const LINESTYLEREC* pRec, BYTE bFlags);
// Writes the record into packet dwId of the bound area, keeping the flag byte at 7, after the box
// engine released what the old packet referred to (BoxLineStyleRelease); sets the size
// to exactly the layout's and refreshes the cache. 0, or 1 when the packet cannot be written.
int EngLineStyleWrite(DWORD dwId, const LINESTYLEREC* pRec);

// What EngLineStyleQueryNumber answers for a style that is not built in.
inline constexpr int kLineStyleNamedNumber = 127;

// The line style of the bound area with a counted name: nLength bytes of pwzName (a name, compared
// with letter case ignored), or with nLength 0 or less the built-in style of that number. 0 when
// the area has none; damaged packets are passed over.
[[nodiscard]] DWORD EngLineStyleFind(SHORT nLength, LPCWSTR16 pwzName);
// Makes packet dwId the built-in style nNumber (-11 to 0) with its preset segments. 0, or 1 when
// the packet cannot be written.
int EngLineStyleMakeBuiltIn(DWORD dwId, SHORT nNumber);
// The line style of a counted name (as EngLineStyleFind), made available on demand: 0 for
// kLineStyleNoLine. A name is looked up in the document, or with bTemplates through the file
// layer (document, then templates); when absent it is brought in from the style library and
// looked up again. A built-in number from -11 to -1 that the document lacks is made in a new
// packet (type 'B', flags 9) and looked up again. The id, or 0.
[[nodiscard]] DWORD PfxGetTypeBPacket(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates);
// The built-in line style nNumber (-11 to 0) of the bound area, made from its preset when the
// area lacks it (style 0 too, which PfxGetTypeBPacket only looks up). 0 for another number, or
// when the packet cannot be made.
[[nodiscard]] DWORD EngLineStyleBuiltIn(SHORT nNumber);
// The number a line style answers to a query: 0 to 11 for a built-in style (minus its stored
// length), kLineStyleNamedNumber for a named one or one whose length cannot be read.
[[nodiscard]] int EngLineStyleQueryNumber(DWORD dwId);
