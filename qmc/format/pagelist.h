// pagelist.h: the formatter's page list and its line positions, as far as the engine's page
// lookups read them.
#pragma once

#include "engine/fmtstaterec.h"
#include "platform/win/wintypes.h"

#include <vector>

// Bit of FMTPAGEREC::bFlags: a record the page lookups step over (a page without text of its own).
inline constexpr BYTE kFmtPageSkip = 0x80;

// The areas of a page, in the order they are placed: two headers at the top, two footers at
// the bottom, then two watermarks and a seventh area, which take no space.
enum : int {
    kFmtAreaHeaderA,
    kFmtAreaHeaderB,
    kFmtAreaFooterA,
    kFmtAreaFooterB,
    kFmtAreaWatermarkA,
    kFmtAreaWatermarkB,
    kFmtAreaSeventh,
};
// An area height not placed yet.
inline constexpr WORD kFmtAreaUnplaced = 0xFFFF;
// Bit of FMTPAGEREC::wPageFlags: the header of a table continued from an earlier page is
// reserved at the top of the text area.
inline constexpr WORD kFmtPageTableHeader = 0x0100;
// The number of text-store lists whose positions a page's start records.
inline constexpr int kFmtPageListSlots = 27;
// Bits of FMTPAGEREC::bFlags: the page's text runs in columns turned across the page, so its
// drawn width and height are exchanged.
inline constexpr BYTE kFmtPageColumnFlags = 0x70;

// One page of the formatted document.
struct FMTPAGEREC {
    LONG yTop;             // the page's top, 1/1200 inch from the top of the document
    LONG cyPage;           // its height, 1/1200 inch
    WORD wPage;            // page number
    BYTE bFlags;           // kFmtPageSkip, kFmtPageColumnFlags
    WORD wContinuation;    // not 0 while the page continues the text of the page before it
    // What the page's start records (engine/pagerecord.h). The fields above are its position
    // fields, which a cleared record keeps.
    WORD wPageFlags;       // kFmtPageTableHeader
    DWORD dwTextStart;     // text offset where the page starts
    WORD wPageBase;        // the formatter's page counter when the page started
    DWORD adwListPos[kFmtPageListSlots];   // positions of the text-store lists at the start
    DWORD cRunLines;       // the running values: the formatter's line counter
    WORD wRunPages;        // and its page counter
    WORD cSubDocs;         // sub-document anchors passed on the page
    LONG cyLength;         // page length, 1/1200 inch
    LONG yTopMargin, yBottomMargin, xLeftMargin, xRightMargin;   // 1/1200 inch
    FMTSPACING spacing;    // the spacing defaults of the page format
    WORD awAreaHeight[kFmtPageAreas];   // heights of the page areas; kFmtAreaUnplaced not placed
    LONG lMinSpace;        // the least header or footer space, 1/1200 inch
    LONG lHeaderSpace;     // the space the headers and the footers take, 1/1200 inch
    LONG lFooterSpace;
    LONG yTextTop;         // the text area, 1/1200 inch from the page's top
    LONG yTextBottom;
    LONG cxPage;           // its width, 1/1200 inch
    DWORD dwTextPos;       // text offset just past the page's start code
    WORD wStartOffset;     // bytes from the page's first text to dwTextPos
};
// SEAM: the formatter keeps its pages in the document's page list (DSPPAGE, list 1), where the
// page lookups, the caret, the zoom, the region and pane routines read them. What remains here
// are the page start record's fields that the page records of the display lists do not hold (the
// list positions and running values at a page's start, the page format's margins and spacing,
// the areas' heights, the continuation and skip marks); their readers keep this record until
// those fields have a home. Pages lie in ascending order of yTop and do not overlap.
struct FMTPAGELIST {
    std::vector<FMTPAGEREC> aPages;
    DWORD iCurrent;        // the current page record
};
extern FMTPAGELIST g_fmtPages;

