// dsptextstate.h: DSPTEXTSTATE (list 21), a piece of nested text that the formatter placed inside
// a line: the two text states it is drawn with and its rectangle on the page.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// The records are byte-packed: the list has always had this size.
#pragma pack(push, 1)
// One saved text state. The drawing reads the fields named here; the rest is the formatter's.
struct DSPSAVEDSTATE {
    WORD attributes;        // attribute word
    BYTE color[4];          // text colour: red, green, blue, shade
    WORD fontId;            // font of the primary and of the second width source
    WORD fontId2;
    SHORT bandTop;          // the band of lines the nested text stands in, below the page top
    SHORT bandBottom;
    SHORT yOffset;          // vertical offset of the nested text from the line's baseline
    SHORT xOffset;          // horizontal offset the pen moves by when the state is entered
    BYTE formatter[114];    // the formatter's own
};
// A piece of nested text: the state it starts with, the state its frame is drawn with, and its
// rectangle on its page (document units).
struct DSPTEXTSTATE {
    DSPSAVEDSTATE firstState;
    DSPSAVEDSTATE secondState;
    SHORT rectLeft;
    SHORT rectRight;
    SHORT rectTop;
    SHORT rectBottom;
};
#pragma pack(pop)

static_assert(sizeof(DSPSAVEDSTATE) == 132 && offsetof(DSPSAVEDSTATE, xOffset) == 16);
static_assert(sizeof(DSPTEXTSTATE) == 272 && offsetof(DSPTEXTSTATE, rectLeft) == 264);
