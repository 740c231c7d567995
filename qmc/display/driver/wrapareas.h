// wrapareas.h: the engine's wrap-area list, the rectangles that lines keep out of (the boxes text
// flows around and the drop caps), and how a box's contour bands become its entries.
#pragma once

#include "engine/redrawflags.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// One wrap area (15 bytes).
#pragma pack(push, 1)
struct DSPWRAPENTRY {
    BYTE kind;        // the wrap kind; a box's whole rectangle before its bands has kind + 1
    BYTE flags;       // kDwe* bits
    BYTE param;       // the caller's parameter byte
    WORD owner;       // the wrap owner in force when the entry was made (DSPWRAPLIST::wOwner)
    SHORT left;       // the rectangle, both ends inside (1/1200 inch on the page)
    SHORT right;
    SHORT top;
    SHORT bottom;
    WORD word;        // the band count on a whole-rectangle entry, else the caller's parameter word
};
#pragma pack(pop)
static_assert(sizeof(DSPWRAPENTRY) == 15);

// Bits of DSPWRAPENTRY::flags as DspAddBoxWrapAreas sets them.
enum : BYTE {
    kDweNoWrap = 0x80,        // text does not wrap beside it (wrap kind 6, or a content kind flag)
    kDweOwnContour = 0x40,    // the wrap flag 0x10: the box's own contour
};
inline constexpr DWORD kDspWrapPerBlock = 32;   // entries a block of the list holds

// The engine's wrap-area list: its entries and the count in force.
struct DSPWRAPLIST {
    DAMLIST list;     // DSPWRAPENTRY records
    DWORD cCount;     // entries in force: set to the list's end after each append
    WORD wOwner;      // the current wrap owner, written into new entries
};
extern DSPWRAPLIST g_dspWrap;

// Empties the list (its blocks freed) and sets it up for DSPWRAPENTRY records.
void DspWrapListReset();

// Widens rc by the inset (left and top out by the inset's left and top, not below 0; right and
// bottom out by its right and bottom), keeps right not below left and bottom not below top, and
// clips the result to the bounds.
void DspClipWrapRect(RECT16* prc, const RECT16& rcInset, const RECT16& rcBounds);

// Appends the wrap areas of n contour bands over the base rectangle (pBands: four words each,
// left, top, right, bottom in 1/65535 of the base's width and height; null for one band that is
// the whole base) to the list: with n above 1 first the whole base with kind bKind + 1 and n as
// its word, then one entry per band with wParam. Each rectangle is widened by the inset and
// clipped to the bounds. Room for every entry is made first: 0 when the list cannot grow, with
// nothing written. The count in force is then the list's end; 1. Throws CQuillmarkException(1)
// when an entry cannot be stored after all.
int DspAppendWrapEntries(WORD n, const WORD* pBands, const RECT16& rcBase, const RECT16& rcInset, const RECT16& rcBounds,
                         BYTE bFlags, BYTE bKind, BYTE bParam, WORD wParam);

// What DspAddBoxWrapAreas reads of a box's attributes (the box engine fills it).
struct DSPBOXWRAPATTRS {
    BYTE bWrap;               // the wrap byte: the wrap nibble low, the wrap kind high (0x30: by contour)
    BYTE bContentKind;        // 1 and 2 give the side kinds
    BYTE bContentFlags;       // 0x10: text does not wrap beside it
    BYTE bWrapFlags;          // 0x10: the box's own contour
    RECT16 rcBox;             // the box's rectangle
    RECT16 rcInset;           // the wrap inset of each side
    RECT16 rcBounds;          // what the areas are clipped to
    const WORD* pContour;     // the contour's points: bands of four words (see DspAppendWrapEntries)
    WORD cPoints;
};

// The wrap record of a box: what was added for it and how.
struct DSPBOXWRAP {
    BYTE flags;               // the caller's: 0x30 makes a content kind 2 box count as side 1
    BYTE kindHigh;            // the wrap byte's nibbles
    BYTE kindLow;             // 6 when the 0x30 flags turned content kind 2 into side 1
    DWORD iListEnd;           // the list's end before the box's entries
    WORD cEntries;            // entries added: the points, plus one above one point
    BYTE sideKind;            // 1, 2 or 0
    BYTE entryFlags;          // kDwe* bits
    RECT16 rcBase;            // the box's rectangle, or the contour's bounds for wrap kind 0x30
};
inline constexpr BYTE kDbwSideFlags = 0x30;

// Records in pWrap what the box adds and appends its entries (DspAppendWrapEntries, the kind the
// wrap nibble, the side kind as parameter byte). Nothing more than the nibbles and the list's
// end without contour points. Answers what the append answers, 1 without points.
int DspAddBoxWrapAreas(const DSPBOXWRAPATTRS& attrs, DSPBOXWRAP* pWrap);
