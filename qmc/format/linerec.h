// linerec.h: the formatter's current line record, as far as the engine base writes to it.
#pragma once

#include "format/fmtstate.h"
#include "platform/win/wintypes.h"

// SEAM: the formatter's line record holds the line's measurements, flags and positions; the
// formatter's own issue replaces this record by the full one. The engine base writes the
// number that EngNumberedListAppend gives and the spacing defaults.
struct FMTLINEREC {
    WORD wNumber;   // the numbered-list number given on this line
    BYTE bFlags;    // the running line flags written into the line's entry; 0x02 changed
    FMTSPACING spacing;   // the line's spacing (FmtLineDefaults)
};

// SEAM: the formatter's current line record; the full formatter keeps it in its line list.
FMTLINEREC* FmtCurrentLineRecord();
