// printerrec.h: the current printer record, as far as documents read it: its resolution, its
// orientation, its name, the margins of its current page format and its flag. A plain record
// over the platform, which the engine's documents read through the hooks record.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Characters of a printer name that a document keeps (the printer packet's room).
inline constexpr int kPrnNameChars = 266;

// The first fields of the current printer record. The resolution and the orientation follow the
// print settings at every PrnCurrentRecord call.
// SEAM: the name, the margins and the flag come with the printer selection; until then they
// are what a caller stored.
struct PRNRECORD {
    LONG lResX;                // dots per inch across
    LONG lResY;                // dots per inch down
    BYTE bOrientation;         // 0 portrait, 1 landscape
    WCHAR16 szName[kPrnNameChars + 1] = {};   // the printer's name, zero-terminated
    // The current page format's margins, 1/1200 inch.
    WORD wMarginLeft = 0;
    WORD wMarginRight = 0;
    WORD wMarginTop = 0;
    WORD wMarginBottom = 0;
    WORD wFlag = 0;            // the printer flag that documents keep with the printer's name
    BYTE abFmtRes[2] = {};     // the two resolution bytes the comment formatting sets to 120
};
