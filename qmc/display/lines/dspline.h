// dspline.h: DSPLINE (list 0), one formatted line: where its text starts, which page, column set
// and structures it belongs to, and its measures in the two vertical measures.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPLINE::kindFlags. A counting bit marks the last line of its structure, so that the
// running LINESTATE moves on to the next one after this line.
enum : WORD {
    kDlCountsLineAttr = 0x0001,    // counted in the attribute word (kLsLineAttr)
    kDlRowPlacement = 0x0002,      // with kDlTableLine: the row placement applies
    kDlColumnFirst = 0x0004,       // first line of a column
    kDlTextAreaLast = 0x0008,      // last line of a text area (kLsTextArea)
    kDlTextAreaStart = 0x0010,     // starts a text area: first line of a column set, or of a cell's text
    kDlColSetLast = 0x0020,        // with kDlTextAreaLast: last line of its column set (kLsColSet)
    kDlTableMarker = 0x0040,       // table line whose table options apply to its marker
    kDlTableLast = 0x0080,         // with kDlCellLast and kDlRowLast: last line of a table (kLsTable)
    kDlCellFirst = 0x0100,         // first line of a cell
    kDlCellLast = 0x0200,          // last line of a cell (kLsCell)
    kDlRowFirst = 0x0400,          // first line of a row
    kDlRowLast = 0x0800,           // with kDlCellLast: last line of a row (kLsRow)
    kDlTableLine = 0x1000,         // the line belongs to a table
    kDlColumnSegmentLast = 0x2000, // last line of a column segment: column decorations follow
    kDlHasSegments = 0x4000,       // the line has segment records (kLsSegment, by segmentCount)
    kDlLineNumDef = 0x8000,        // begins a new line-numbering setting (kLsLineNumDef)
};

// Bits of DSPLINE::extraFlags: borders and outline.
enum : WORD {
    kDxOutlineLevelMask = 0x000F,  // outline level, valid with kDxOutlineA
    kDxOutlineA = 0x0010,
    kDxOutlineB = 0x0020,
    kDxBorderFirst = 0x0040,       // first line of a bordered paragraph
    kDxBorderLast = 0x0080,        // last line of a bordered paragraph
    kDxBorderBroken = 0x0100,      // the border is broken after this line by a column or page end
                                   // (it closes with a continuation mark and starts again after it)
    kDxInsideBorder = 0x0200,      // inside a border, below its column set's top border
    kDxColSetDecorated = 0x0400,   // closes a column set whose decorations are drawn
    kDxPageNumbers = 0x1000,       // generated numbers whose width depends on the page
    kDxParagraphStart = 0x2000,    // the line starts a paragraph
    kDxSharesBand = 0x4000,        // shares the vertical band of the line before it
    kDxFormatterLine80 = 0x8000,   // from the formatter's line flag 0x80
};

// Bits of DSPLINE::extraFlags2: drawing.
enum : WORD {
    kDx2LineEndPending = 0x0001,   // an inserted line end is pending
    kDx2Changed = 0x0002,          // the line changed
    kDx2BandGoesOn = 0x0008,       // the band of lines sharing one vertical position goes on
    kDx2TopToRow = 0x0010,         // top moves up to its row's top for fills, borders, guides
                                   // (the band redraw clears it while it redraws)
    kDx2CellTextLast = 0x0020,     // last line of a cell's text
    kDx2Formatter40 = 0x0040,      // copy of a formatter line flag
    kDx2OverlapAsked = 0x0080,     // copy of a formatter line flag: asks for the overlap pass
    kDx2NestedText = 0x0100,       // copy of a formatter line flag: the line holds nested text
    kDx2BesideDropCap = 0x0200,    // beside a drop cap; collected by the collecting pass
    kDx2NoText = 0x0400,           // no text on the line
    kDx2ProofMark = 0x0800,        // proofing mark
    kDx2OverlapPass = 0x2000,      // asks for the overlap pass
    kDx2Attributes1 = 0x4000,      // attribute drawing needed
    kDx2Attributes2 = 0x8000,      // attribute drawing needed
};

// Bits of DSPLINE::extraFlags3.
enum : WORD {
    kDx3KeepLimits = 0x0002,       // paragraph limits stay in force
    kDx3ShowsNumber = 0x0008,      // the line shows a line number
    kDx3LaidOut = 0x0100,          // the record holds a finished line of a layout (a fresh record,
                                   // never stored, lacks it)
};

// Bits of DSPLINE::markerState.
enum : BYTE {
    kDmDropCap = 0x01,             // drop-cap line, or a table line whose table asks for it
    kDmForcedProofing = 0x02,
    kDmStyleMarker = 0x04,
    kDmTableRowLine = 0x08,
    kDmOutlineMask = 0x30,         // outline-marker state
    kDmMarginMarker = 0x40,
};

// Bits of DSPLINE::tableFlags.
enum : BYTE {
    kDtRowRest = 0x10,             // with a row placement the row's remaining cells are drawn from here
    kDtRowEnd = 0x20,              // ends a table row
    kDtCellFirstSpaced = 0x40,     // first line of a cell of a row with row spacing
    kDtCellEnd = 0x80,             // ends a cell
};

// Where normal view and page view differ, two vertical measures are kept: the first serves
// every view mode whose low two bits are not 2, the second serves page view. Positions are
// document units below or right of the page origin.
struct DSPLINE {
    DWORD textStart;        // text offset of the line's first code
    DWORD page;             // its page, list 1
    DWORD columnSet;        // its column set, list 4
    DWORD lineObject;       // its paragraph border, list 26; 0xFFFFFFFF none
    WORD kindFlags;         // kDl* structure flags
    WORD extraFlags;        // kDx* border and outline flags
    WORD extraFlags2;       // kDx2* drawing flags
    WORD extraFlags3;       // kDx3* flags
    WORD lineNumber;        // number shown by line numbering
    WORD segmentCount;      // its segment records in list 12
    WORD rowPosBase;        // added to the row's placement index to reach the line's (list 24)
    BYTE markerState;       // kDm* bits
    BYTE tableFlags;        // kDt* bits
    WORD ascent2;           // ascent, second measure
    SHORT topNormal;        // line top, normal view
    SHORT topPage;          // line top, page view
    WORD descent2;          // descent, second measure
    WORD nextTopNormal;     // tops kept for the next line
    WORD nextTopPage;
    WORD ascent;            // extents of the line
    WORD descent;
    WORD baselinePrint;     // baseline below the line top when printing
    WORD baselineScreen;    // baseline below the line top on screen
    WORD left;              // left edge
    WORD width;             // width
    SHORT heightNormal;     // height in the two views
    SHORT heightPage;
    WORD firstX;            // where the first segment starts, in the two measures
    WORD firstX2;
    SHORT skewShift;        // shifts of a line in a skewed table cell
    SHORT skewShift2;
    WORD screenBaseline;    // baseline after the screen correction
    WORD lineHeight;        // line height
    WORD overhang;          // how far the ink rises above the top
    WORD underhang;         // and drops below the bottom
    WORD numberEdge;        // edge from which line numbers are measured
    WORD slack;             // width left at a soft line end
    WORD keptRight;         // right edge kept for lines that do not move down
    WORD areaLeft;          // text area and the line's own text limits
    WORD innerLeft;
    WORD areaRight;
    WORD innerRight;
    WORD marginLeft;        // left margin setting
    WORD marginRight;       // page width less the right margin setting
    BYTE proofMarks;        // proofing marks pending
};

// Readers reach some fields by byte: the high byte of extraFlags at 19, width at 54.
static_assert(sizeof(DSPLINE) == 96);
static_assert(offsetof(DSPLINE, kindFlags) == 16 && offsetof(DSPLINE, extraFlags) == 18);
static_assert(offsetof(DSPLINE, rowPosBase) == 28 && offsetof(DSPLINE, markerState) == 30);
static_assert(offsetof(DSPLINE, tableFlags) == 31 && offsetof(DSPLINE, width) == 54);
static_assert(offsetof(DSPLINE, skewShift) == 64 && offsetof(DSPLINE, proofMarks) == 94);
