// linestaterec.h: LINESTATE, the running context of the line about to be drawn: where the walk
// stands in each of the structure lists when it reaches that line.
#pragma once

#include "platform/win/wintypes.h"

// Indexes into LINESTATE::word. Each word is a record index into the list named beside it.
enum : UINT {
    kLsTextArea = 0,     // text area (column) of the line, list 2
    kLsColSet = 1,       // column set, list 4
    kLsTable = 2,        // table, list 5
    kLsCell = 3,         // table cell, list 7
    kLsRow = 4,          // table row, list 6
    kLsSegment = 5,      // first segment record of the line, list 12
    kLsLineAttr = 6,     // attributes in force at the line start, list 13
    kLsLineNumDef = 7,   // line-numbering setting, list 14
    kLsRowPos = 8,       // row placement met last by the border-layer walk, list 24
    kLsFormat9 = 9,      // kept by the formatter
    kLsFormat10 = 10,    // kept by the formatter
    kLsWords = 11,
};

// The state is stepped line by line: a line whose kind flags mark it as the last of its
// structure (DSPLINE kindFlags) moves the matching words on by one, so that the next line's
// state names the next text area, cell, row, table, attribute record and numbering setting,
// and a line with segment records moves the segment word on by its segment count. A page keeps
// the state before its first line (DSPPAGE::startState), so drawing can start at any page.
struct LINESTATE {
    DWORD word[kLsWords];
};
static_assert(sizeof(LINESTATE) == 44, "the page record and the redraw request embed it");
