// insgeomseams.h: stand-in for the formatter's geometry of the insertion point that the
// position box and the position query read.
#pragma once

#include "platform/win/wintypes.h"

// What the formatter knows of the insertion point after going to the saved mark, 1/1200 inch.
struct FMTINSERTGEOM {
    BOOL fBeyondFormatted;     // the text position lies at or beyond the end of the formatted text
    LONG lY;                   // the insertion point's vertical position
    BOOL fColumns;             // the document's columns flag (0x40) is set and columns are on
    BYTE bColumnType;          // the column definition's type
    LONG lColumnOffset;        // the current column's offset
    LONG lPageLeft;            // the page's left and top edges in page view
    LONG lPageTop;
    LONG lPageTopOffset;       // the page's top offset
};

// SEAM: fills *pGeom for the insertion point. The formatter will answer its line table's and
// page records' values; the stand-in copies g_fmtInsertGeomSeam.
void FmtInsertionGeometry(FMTINSERTGEOM* pGeom);
extern FMTINSERTGEOM g_fmtInsertGeomSeam;
