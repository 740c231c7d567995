// selkinds.h: the kinds of a selection, the values of DOCSTATE::wSelection, which the selection
// commands set and the engine, the formatter and the display read.
#pragma once

#include "platform/win/wintypes.h"

// Selection kinds (DOCSTATE::wSelection) and the modes that ask for them.
enum : WORD {
    kSelChar = 0x0001,
    kSelWord = 0x0002,
    kSelSentence = 0x0004,
    kSelParagraph = 0x0008,
    kSelPage = 0x0010,
    kSelRectangle = 0x0020,
    kSelTabular = 0x0040,
    kSelDocument = 0x0080,
    kSelCell = 0x0100,
    kSelColumn = 0x0200,
    kSelRow = 0x0400,
    kSelTable = 0x0600,
    kSelCharNoCell = 0x0800,
    kSelReset = 0x8001,
    // Group masks.
    kSelGroupTable = 0x0700,
    kSelGroupBlock = 0x0060,
    kSelGroupText = 0x089F,
    kSelGroupCut = 0x88FF,
};

// The block of a table-cell selection: the table and the first and last column and cell.
struct EDTCELLRANGE {
    WORD wTable;
    WORD wFirstColumn;
    WORD wLastColumn;
    DWORD dwFirstCell;
    DWORD dwLastCell;
};

// The ways the changed part of a selection highlight is redrawn (FmtSelectionRedrawWay).
enum : int {
    kEdtSelRedrawBetween = 1,   // between the old and new cursor page and the anchor, the shorter way
    kEdtSelRedrawRange = 2,     // through the range redraw
    kEdtSelRedrawTabular = 3,   // through the tabular redraw of a table selection
    kEdtSelRedrawPlain = 4,     // the plain redraw
};
