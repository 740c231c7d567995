// position.h: the position and size family's commands, their validation and the restacking of
// the boxes of a page. The record (BOXPOSITIONATTR) and its stored sections are the model's and
// the family protocol's (boxes/model/boxattrs.h, families.h).
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

// Command numbers of the family that have no published name.
enum : WORD {
    kBoxCmdPlaceAtPoint = 0x013C,  // place the box being edited at a page point
    kBoxCmdAnchorFlag = 0x0396,    // the anchor byte's 0x20
    kBoxCmdLayer = 0x03F1,         // upper or lower layer
    kBoxCmdStackOrder = 0x03F2,    // place in the page's stacking order
};

// Bits of BOXPOSITIONATTR's bytes.
enum : BYTE {
    kBoxPosStaysOnPage = 0x08,     // anchor byte
    kBoxPosOverlap = 0x10,
    kBoxPosAnchorFlag = 0x20,
    kBoxPosHorzAlignTo = 0x03,     // horizontal flags: 0 absolute, 1 margins, 2 columns
    kBoxPosHorzPosition = 0x0C,    // 0 left, 1 right, 2 centre, 3 full
    kBoxPosVertAligned = 0x01,     // vertical flags
    kBoxPosVertAlignment = 0x1C,   // 0 top, 1 bottom, 2 centre, 3 baseline or full, 4 base offset
    kBoxPosVertLineHeight = 0x20,  // the line height is not changed
    kBoxPosVertForced = 0x40,      // margin-forced alignment
    kBoxPosFromContent = 0x01,     // width and height flags
    kBoxPageUpperLayer = 0x01,     // page flags
    kBoxPageOrderSet = 0x02,
    kBoxPageNotLimited = 0x04,
    kBoxPageSuppressed = 0x08,
};
// Vertical flags & kBoxPosBaseOffsetMask equal kBoxPosBaseOffset: placed by a fraction of the line.
inline constexpr BYTE kBoxPosBaseOffsetMask = 0x5C;
inline constexpr BYTE kBoxPosBaseOffset = 0x10;

// Restacking directions (parameter 0 of kBoxCmdStackOrder).
enum : WORD {
    kBoxStackFront = 0,
    kBoxStackBack = 1,
    kBoxStackForward = 2,
    kBoxStackBackward = 3,
    kBoxStackNothing = 4,
    kBoxStackRenumber = 0xFFFF,
};

// Applies a command of the family to the record. pRef is the box the command works on (its box
// is the current box for the restacking commands); null only for a style, which never restacks.
// Answers 0. Every command sets its sub-mask group even when its value changes nothing.
int BoxPositionApply(BOXPOSITIONATTR* pRec, BOXREF* pRef, CQMToken& tok);
// The family's check of a command against the record: 0 valid, 1 refused, 2 refused for a
// parameter's value (the second parameter of BoxHorizontalAlignment; the stacking order's 4).
[[nodiscard]] int BoxPositionValid(const BOXPOSITIONATTR& rec, const CQMToken& tok);

// One box of a page being restacked.
struct BOXSTACKENTRY {
    WORD wOrder;               // its stacking order when collected
    BYTE bFlags;               // kBoxStack* bits
    BYTE bWrapSide;            // the wrap byte's low nibble
    BOXINST* pBox;
    WORD wGroup;               // packet id of its group's first entry; 0 none
    WORD wNumber;              // its list number, to open it again
};
enum : BYTE {
    kBoxStackUpper = 0x03,     // collected from the upper layer (both bits)
    kBoxStackUpperOn = 0x02,   // after the walk: it lies in the upper layer
    kBoxStackMarked = 0x04,    // the box under edit or a selected box: the one that moves
    kBoxStackNoOrder = 0x08,   // it had no stacking order yet
};
// The reordering of a page's entries (collected lower layer first, each layer by order): groups
// brought together behind their first member, the marked entries moved by wHow, then the layer
// walk that sets kBoxStackUpperOn. Pure: touches nothing but the vector.
void BoxStackReorder(std::vector<BOXSTACKENTRY>& entries, WORD wHow);
// Restacks the boxes of the current box's page by wHow (kBoxStack*); see position.cpp.
void BoxRestackPage(BOXPOSITIONATTR* pRec, WORD wHow);
