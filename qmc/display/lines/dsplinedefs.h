// dsplinedefs.h: the small per-line records the formatter writes beside its lines and the display
// reads: DSPLINENUMDEF (list 14, one per line-numbering setting), DSPLINEOBJ (list 26, one per
// text border of a paragraph) and NOTESEPLINE (list 19, the separator line above notes).
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPLINENUMDEF::numberFlags (the numbering flags byte of the setting).
enum : BYTE {
    kLnOn = 0x01,                  // line numbering is on
    kLnRestartPage = 0x02,         // numbers restart at each page
    kLnCountBlank = 0x04,          // lines without text are counted
    kLnNewspaper = 0x08,           // newspaper columns are numbered
    kLnDistanceLeft = 0x80,        // distance measured leftwards from the line's numberEdge,
                                   // else rightwards from the line's left
};

// One line-numbering setting. The lines that begin a setting carry kDlLineNumDef.
struct DSPLINENUMDEF {
    WORD font;              // font word of the numbers
    WORD attributes;        // attribute word of the numbers
    BYTE color[4];          // red, green, blue, shade
    WORD distance;          // distance of the number from its edge, 1/1200 inch
    BYTE numberFlags;       // kLn* bits
    BYTE style;             // numbering style
};
static_assert(sizeof(DSPLINENUMDEF) == 12 && offsetof(DSPLINENUMDEF, distance) == 8);

// A border reference or line object that is none.
inline constexpr DWORD kDspNoObject = 0xFFFFFFFF;

// The records below are byte-packed: the lists have always had these sizes.
#pragma pack(push, 1)
// One text border of a paragraph, 1/1200 inch.
struct DSPLINEOBJ {
    DWORD borderRef;        // its border reference (list 17), or what the formatter keeps there;
                            // kDspNoObject none
    WORD left;
    WORD right;
    SHORT spaceAbove;       // between the border's top and its first line
    SHORT spaceBelow;       // between its last line and the border's bottom
    WORD top;               // the border's top below the page's top position
};
// The separator line drawn above notes, 1/1200 inch.
struct NOTESEPLINE {
    WORD spaceAbove;
    WORD spaceBelow;
    BYTE placement;         // 0-4: 1 the length does not apply, 4 the line stands at position
    WORD length;
    WORD position;
    WORD lineStyle;         // line-style packet id; 0 none
    WORD styleSlot;         // kNoteSepNoSlot until the style is looked up
};
#pragma pack(pop)
static_assert(sizeof(DSPLINEOBJ) == 14 && offsetof(DSPLINEOBJ, top) == 12);
static_assert(sizeof(NOTESEPLINE) == 13 && offsetof(NOTESEPLINE, length) == 5);

inline constexpr WORD kNoteSepNoSlot = 0xFFFF;
// The separator's defaults: 0.16 inch above and below, a 2-inch line, no style.
inline constexpr NOTESEPLINE kNoteSepDefault = {192, 192, 0, 2400, 0, 0, kNoteSepNoSlot};
