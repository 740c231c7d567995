// drawreq.h: DRAWREQ, what a caller asks the page drawer to draw: which document or
// sub-document, which area, pages and lines, and in which mode.
#pragma once

#include "engine/linestaterec.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;        // a document's own record; its address is the document handle
struct DSPBORDERREF;    // a border reference record (list 17)

// Bits of DRAWREQ::mode (and DRAWCTX::mode).
enum : WORD {
    kDrawSingleArea = 0x0001,      // a single area, no page frame
    kDrawNoFurniture = 0x0002,     // a pass without page furniture (also the overlap pass)
    kDrawReformat = 0x0004,        // with the low three bits exactly 4: reformat a line range
    kDrawLowMask = 0x0007,
    kDrawFromFirstLine = 0x0008,   // start at firstLine
    kDrawRequestedOnly = 0x0010,   // only the requested lines
    kDrawStopAtAreaEnd = 0x0020,   // stop at the end of the current text area
    kDrawWholeArea = 0x0040,       // the whole visible area
    kDrawOneLine = 0x0080,         // one-line redraw
    kDrawBoxRange = 0x0100,        // boxes limited to the index range in devRect[0], devRect[1]
    kDrawPrinting = 0x0200,        // set by print and page-image callers
    kDrawLineStretch = 0x0400,     // only the lines firstLine to lastLine are drawn (a print pass
                                   // over part of the text); single-area requests ignore it
    kDrawColumnNotes = 0x0800,     // column notes are being drawn
    kDrawCollectedOnly = 0x1000,   // in the overlap pass, test the collected rectangles only
};
inline constexpr WORD kDrawModePrint = 0x0388;     // the mode of print and page-image callers
inline constexpr WORD kDrawAreaDropMask = 0x0390;  // bits an area's request drops from its caller's mode

inline constexpr LONG kDrawNoLimit = LONG(0xFFFFFFFF);   // left, top, width, height: no limit
inline constexpr DWORD kDrawAllPages = 0xFFFFFFFF;       // lastPage: every page

// Area kinds of DRAWREQ::areaKind.
enum : BYTE {
    kDrawAreaHeaderFooter = 3,
    kDrawAreaWatermark = 7,
    kDrawAreaComment = 13,         // printed comment
    kDrawAreaNotes = 14,
};

// Built by a caller for the page drawer, fields in this order.
struct DRAWREQ {
    DOCSTATE* document;       // sub-document callers: the document whose area is drawn, or null
    WORD mode;                // kDraw* bits
    LONG left;                // area, document units; kDrawNoLimit = no limit
    LONG top;
    LONG width;
    LONG height;
    DWORD firstPage;          // page range (0 and kDrawAllPages: all); sub-document callers keep
    DWORD lastPage;           // a text position in lastPage for formatting through it
    WORD devRect[4];          // handed into the context for callers that draw into another device
    WORD areaTop;             // sub-document callers: the area's vertical position on its page
    WORD subDoc;              // 0 the main text, else the sub-document whose lists are drawn
    const DSPBORDERREF* areaBorder;  // sub-document callers: the area's border reference record
    void* devParam;           // handed into the context (a page record for areas)
    DWORD firstLine;          // line range of the range modes
    DWORD lastLine;
    LINESTATE* firstState;    // state at firstLine
    BYTE areaColumn;          // kDrawStopAtAreaEnd: column of the text area
    DWORD areaColSet;         // kDrawStopAtAreaEnd: the column set
    WORD areaWord;            // moved into the context at page set-up, then cleared
    BYTE areaKind;            // kDrawArea*
};
