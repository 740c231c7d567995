// qfrecords.h: a table cell's record and a table's structure record as QuickFormat compares,
// copies and writes them (the table engine's answers, tables/qfseams.h).
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <vector>

// The fields of a cell's record that QuickFormat compares and copies.
struct TBLQFCELL {
    BOOL fOwnStart;                 // the cell is its own start (not covered by a join)
    std::array<SHORT, 4> asBorder;  // left, top, right, bottom line styles
    SHORT sInside;                  // the inside line style
    BOOL fInsideNone;               // the cell flag that marks the inside lines none
    WORD wFill;
    WORD wNext;                     // the 16-bit field after the fill
    BYTE bAlign1, bAlign2;
    std::array<DWORD, 3> adwColour;
};

// A table's structure record: three fields that the flag byte can mask, the flag byte, two
// size fields, the colour and the record's own bytes.
struct TBLQFSTRUCT {
    std::array<WORD, 3> awField;
    std::array<BOOL, 3> afFieldSaved;
    BYTE bFlags;
    std::array<WORD, 2> awSize;
    DWORD dwColour;
    BOOL fColour;                   // the colour-present bit
    std::vector<BYTE> record;
};
