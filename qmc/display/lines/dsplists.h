// dsplists.h: DSPLISTS, the 27 display lists that the formatter writes and the page display,
// hit-testing, printing and proofing read; their table, and the cursor and cache records that
// walk them.
#pragma once

#include "display/lines/dspareas.h"
#include "display/lines/dspbox.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptextstate.h"
#include "display/lines/lineattr.h"
#include "format/breaks/pararec.h"
#include "format/breaks/statepos.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// The list numbers. Records are fixed-size, kept in blocks and reached by index; a record
// pointer is valid while its block is locked.
enum : UINT {
    kDspListLines = 0,          // DSPLINE
    kDspListPages = 1,          // DSPPAGE
    kDspListColumns = 2,        // columns of column sets
    kDspListColGaps = 3,        // column gaps
    kDspListColSets = 4,        // column sets
    kDspListTables = 5,         // tables
    kDspListRows = 6,           // table rows
    kDspListCells = 7,          // table cells
    kDspListAreas = 8,          // DSPAREAREC: header, footer and watermark areas
    kDspListNotes = 9,          // DSPNOTEENTRY: notes placed in columns
    kDspListFormat10 = 10,      // the formatter's own
    kDspListNoteAreas = 11,     // DSPNOTEAREA
    kDspListSegments = 12,      // segment records of lines
    kDspListLineAttrs = 13,     // LINEATTRREC
    kDspListLineNumDefs = 14,   // DSPLINENUMDEF: line-numbering settings
    kDspListFormat15 = 15,      // the formatter's own
    kDspListBoxes = 16,         // DSPBOX: boxes placed on pages
    kDspListBorderRefs = 17,    // border references
    kDspListBoxDepths = 18,     // DSPBOXDEPTH: page box depth entries
    kDspListNoteSeps = 19,      // NOTESEPLINE: note separator lines
    kDspListStatePos = 20,      // FMTSTATEPOS: positions of the saved text states
    kDspListTextStates = 21,    // DSPTEXTSTATE: nested text pieces and their saved text states
    kDspListKeptRows = 22,      // DSPKEPTCELL: the placements each cell of a kept row covers
    kDspListKeptRows2 = 23,     // DSPCELLPOS: where each such cell stands in each placement
    kDspListRowPos = 24,        // DSPROWPOS: the placements of kept rows
    kDspListParagraphs = 25,    // paragraph records
    kDspListLineObjs = 26,      // DSPLINEOBJ: paragraph borders
    kDspListCount = 27,
};

// One set of display lists. The main text's set is the current document's; a sub-document's set
// lives with its packet; a drawing context picks one by its sub-document number.
struct DSPLISTS {
    DAMLIST list[kDspListCount];
};

// How a list is made: records per block, the argument its first block is asked for with, and
// whether that block is made with the document (else when the list is first used).
struct DSPLISTDEF {
    WORD perBlock;
    WORD firstBlockArg;
    bool firstBlock;
};

inline constexpr DSPLISTDEF kDspListTable[kDspListCount] = {
    {64, 0, true},    // 0 lines
    {10, 1, true},    // 1 pages
    {10, 0, false},   // 2 columns
    {10, 0, false},   // 3 column gaps
    {4, 1, false},    // 4 column sets
    {4, 1, false},    // 5 tables
    {16, 0, false},   // 6 rows
    {32, 1, false},   // 7 cells
    {4, 0, false},    // 8 areas
    {4, 0, false},    // 9 notes
    {4, 0, false},    // 10 the formatter's
    {4, 0, false},    // 11 note areas
    {64, 0, true},    // 12 segments
    {10, 0, true},    // 13 line attributes
    {1, 0, false},    // 14 line-numbering settings
    {5, 0, false},    // 15 the formatter's
    {5, 1, false},    // 16 boxes
    {5, 1, false},    // 17 border references
    {5, 0, false},    // 18 box depths
    {1, 0, true},     // 19 note separators
    {5, 0, false},    // 20 saved state positions
    {1, 1, false},    // 21 saved text states
    {10, 0, false},   // 22 kept rows
    {5, 0, false},    // 23 kept rows, second list
    {5, 0, false},    // 24 row placements
    {32, 1, true},    // 25 paragraphs
    {5, 1, true},     // 26 paragraph borders
};

// Byte sizes of the records whose type is not declared yet, kept until the code that defines
// each record gives its sizeof. 0 where DspListRecordSize answers sizeof.
inline constexpr WORD kDspListPendingSize[kDspListCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19, 0, 0, 0, 0, 4, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The byte size of a record of list iList: sizeof its record type where that is declared, else
// the size the list has always had. 0 for a list number out of range.
[[nodiscard]] constexpr DWORD DspListRecordSize(UINT iList)
{
    switch (iList) {
    case kDspListLines: return sizeof(DSPLINE);
    case kDspListPages: return sizeof(DSPPAGE);
    case kDspListAreas: return sizeof(DSPAREAREC);
    case kDspListNotes: return sizeof(DSPNOTEENTRY);
    case kDspListNoteAreas: return sizeof(DSPNOTEAREA);
    case kDspListLineAttrs: return sizeof(LINEATTRREC);
    case kDspListBoxes: return sizeof(DSPBOX);
    case kDspListBoxDepths: return sizeof(DSPBOXDEPTH);
    case kDspListColumns: return sizeof(DSPCOLUMN);
    case kDspListColGaps: return sizeof(DSPCOLGAP);
    case kDspListColSets: return sizeof(DSPCOLSET);
    case kDspListTables: return sizeof(DSPTABLE);
    case kDspListRows: return sizeof(DSPROW);
    case kDspListCells: return sizeof(DSPCELL);
    case kDspListSegments: return sizeof(DSPSEGMENT);
    case kDspListLineNumDefs: return sizeof(DSPLINENUMDEF);
    case kDspListNoteSeps: return sizeof(NOTESEPLINE);
    case kDspListLineObjs: return sizeof(DSPLINEOBJ);
    case kDspListParagraphs: return sizeof(FMTPARAREC);
    case kDspListStatePos: return sizeof(FMTSTATEPOS);
    case kDspListTextStates: return sizeof(DSPTEXTSTATE);
    case kDspListKeptRows: return sizeof(DSPKEPTCELL);
    case kDspListKeptRows2: return sizeof(DSPCELLPOS);
    case kDspListRowPos: return sizeof(DSPROWPOS);
    default: break;
    }
    return iList < kDspListCount ? kDspListPendingSize[iList] : 0;
}

// A walk over one list: the current index, the first and last index of the locked block, and
// the current record. Inside the block the walker steps index and pointer together; at a block
// edge it locks the next block.
struct DSPLISTCURSOR {
    DWORD index;
    DWORD first;
    DWORD last;
    BYTE* record;
};

// A cached record of a list: its index (kDspSlotEmpty when none) and a pointer to it.
inline constexpr DWORD kDspSlotEmpty = 0xFFFFFFFF;
struct DSPLISTSLOT {
    DWORD index;
    void* record;
};
