// tablerecord.h: the table engine's record of the table being formatted and its column records
// (TBLCOLUMN), with the fields the formatter's table definition writes, and the engine's layout
// of it.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tablemodel.h"

#include <array>
#include <vector>

inline constexpr UINT kTblMaxColumns = 64;

// SEAM: the table engine owns this record; the formatter's table definition fills the fields it
// names here until the engine lands.
struct TBLRECORD {
    DWORD startOffset;             // text offset of the table's start
    WORD stylePacket;
    std::array<WORD, 2> rowWords;  // 0xFFFF: no row yet
    BYTE flags;                    // 0x10 line state 0x01; 0x01 header page with equal columns
    BYTE optByte1;                 // the definition's optional fields (0 when absent)
    std::array<WORD, 2> optWords;
    BYTE optByte2;
    std::array<WORD, 2> skewAngles;    // degrees
    BYTE skewByte;
    WORD skewWord;
    double tanFirst;               // tan(90 - first angle), 1.0 for angle 0
    double tanSecond;              // tan(second angle), 1.0 for angle 0
    UINT cColumns;
    std::array<TBLCOLUMN, kTblMaxColumns> columns;
    // The border part of the definition's format block (the border override block) and the ids
    // of the line styles it names, read as the definition was passed; borderPartAt is the start
    // of the table they were read for (a part of another table is none).
    std::vector<BYTE> borderPart;
    std::vector<WORD> borderLineIds;
    DWORD borderPartAt = 0xFFFFFFFF;
};
extern TBLRECORD g_tblRecord;


// SEAM: recomputes the table record's layout after a definition; records the call. The settings
// of the table's style that the table leaves to it are taken now (TblLayoutApplyStylePacket).
void TblPrepareRecord();
