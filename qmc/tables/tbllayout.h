// tbllayout.h: the layout record of the table being formatted (TBLLAYOUT), which the
// formatter's table definition fills and the table commands change.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <vector>

inline constexpr UINT kTblMaxColumns = 64;

// The formatter's record of the table being formatted, made again each time the table's
// definition code is passed going forward; the table commands change it and the definition's
// fill and skew block is written back from it (TblRewriteTableCode). The columns are not here:
// they are the formatter's decoded column codes (g_fmtTbl.columnDefs).
struct TBLLAYOUT {
    DWORD startOffset;             // text offset of the table's start
    WORD stylePacket;              // the table's style packet the definition names
    std::array<WORD, 2> rowWords;  // 0xFFFF: no row yet
    BYTE flags;                    // 0x10 line state 0x01; 0x01 header page with equal columns
    // The definition's fill and skew block (each field 0 when the data ends before it).
    BYTE bSettings;                // low two bits the alternation mode; 0x04 skew, 0x08 border,
                                   // 0x10 fill, 0x20 second fill, 0x40 default line follow the
                                   // style; 0x80 the alternation came from the style
    std::array<WORD, 2> altBands;  // the alternation's band and alternate band
    BYTE bChange;                  // set by a command: 0x01 border, 0x02 fill, 0x04 second fill,
                                   // 0x08 default line, 0x10 alternation, 0x20 skew
    std::array<WORD, 2> skewAngles;    // row and column skew, signed whole degrees
    BYTE skewFlags;
    WORD skewedRowHeight;          // document units
    double tanFirst;               // tan(90 - first angle), 1.0 for angle 0
    double tanSecond;              // tan(second angle), 1.0 for angle 0
    // The border part of the definition's format block (the border override block) and the ids
    // of the line styles it names, read as the definition was passed; borderPartAt is the start
    // of the table they were read for (a part of another table is none).
    std::vector<BYTE> borderPart;
    std::vector<WORD> borderLineIds;
    DWORD borderPartAt = 0xFFFFFFFF;
};
extern TBLLAYOUT g_tblLayout;
