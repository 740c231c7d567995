// dsppage.h: DSPPAGE (list 1), one formatted page: its flags, measures, lines, page number,
// areas, notes and boxes, and where every list stood when the page began.
#pragma once

#include "engine/linestaterec.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPPAGE::pageFlags, the low byte of the page's 16-bit flags word.
enum : BYTE {
    kDpKindMask = 0x03,            // page kind
    kDpKindLast = 0x02,            // last page of the text: it ends a page walk
    kDpTypingTest = 0x04,          // subject to the typing-page test
    kDpNotesAtBottom = 0x08,       // the notes stand at the bottom of the page body (the
                                   // separator ends at bottomAreaTop); every page but a note
                                   // continuation
    kDpEdgeTop = 0x10,             // the page reaches the paper's top edge (so the page picture
                                   // takes topOffset); with kDpEdgeLeft: first page of a sheet
    kDpEdgeBottom = 0x20,          // ... bottom edge; with kDpEdgeRight: last page of a sheet
    kDpEdgeLeft = 0x40,
    kDpEdgeRight = 0x80,
};

// Bits of DSPPAGE::pageFlags2, the high byte of the flags word.
enum : BYTE {
    kDp2RepeatHeader = 0x01,       // continues a table whose header rows repeat (contTable)
    kDp2TwoSidedMask = 0x06,       // the two-sided setting (flags word >> 9, low two bits)
    kDp2OddPage = 0x08,            // odd, right-hand page
    kDp2Centred = 0x10,            // the body's text stands centred between the body's top and
                                   // bottom (FmtCenterOffset)
};

// Bits of DSPPAGE::pageFlags3.
enum : BYTE {
    kDp3BindingMask = 0x03,        // binding edge: 0 left, 1 right, 2 top, 3 bottom
    kDp3Overlap = 0x08,            // lines may overlap: the overlap pass runs
};

// The page's areas in areaIds, indexes into list 8; an entry with the top bit set is none.
enum : UINT {
    kDpAreaHeaderA = 0,
    kDpAreaHeaderB = 1,
    kDpAreaFooterA = 2,
    kDpAreaFooterB = 3,
    kDpAreaWatermarkA = 4,
    kDpAreaWatermarkB = 5,
    kDpAreaSeventh = 6,
    kDpAreas = 7,
};
// DSPPAGE::orientation of a page turned across the paper.
inline constexpr BYTE kDpLandscape = 1;
inline constexpr WORD kDpAreaNone = 0xFFFF;       // what a new page holds in every area entry
inline constexpr WORD kDpAreaNoneBit = 0x8000;

// Positions are document units below or right of the page origin; the two measures are those of
// DSPLINE (normal view, page view).
struct DSPPAGE {
    BYTE pageFlags;           // kDp* bits
    BYTE pageFlags2;          // kDp2* bits
    BYTE pageFlags3;          // kDp3* bits
    DWORD absTopNormal;       // absolute top in the two measures
    DWORD absTopPage;
    WORD topOffset;           // printable page's offset from the paper's top edge
    WORD leftOffset;          // and from its left edge
    WORD bindingWidth;        // binding space on the binding edge
    WORD extentHeight;        // depth of the page's text below the body top in page view
    DWORD firstLine;          // the page's lines in list 0
    DWORD lineCount;
    LINESTATE startState;     // running state before the first line
    DWORD contTable;          // table (list 5) whose header rows repeat here
    WORD pageHeightNormal;    // height below the page top in the two measures
    WORD pageHeightPage;
    WORD pageWidth;           // width
    WORD topAreaHeight;       // strip above the header areas (the page number stands in it)
    WORD bottomAreaHeight;    // strip below the footer areas
    WORD bottomAreaTop;       // top of the footer zone
    WORD bodyOffset;          // top of the page body below the page top
    WORD paperHeight;         // paper size: the printer's form length and width
    WORD paperWidth;
    WORD extraRight;          // reach beyond pageWidth and pageHeightPage in page view
    WORD extraBottom;
    BYTE reservePlace;        // 1-4 and 9 reserved space at the top, 5-8 and 10 at the bottom
    WORD topReserve;          // height of the reserved top space
    BYTE setupAlign;          // alignment kind of the page setup
    WORD depthAdjust;         // added with 100 units to the running depth of a page of its own
    WORD minLeftMargin;       // smallest left margin on the page
    BYTE numberPosKind;       // position kind of the page number
    WORD numbers[4];          // page, secondary page, chapter, volume (low bit of the first: odd)
    BYTE numberStyles[4];     // numbering style of each
    WORD numberX;             // the page number's position, font, line height and attributes
    WORD numberFont;
    WORD numberLineHeight;
    WORD numberAttributes;
    BYTE numberColor[4];      // its colour and shade
    WORD numberText;          // packet of its text
    WORD bodyLeft;            // page body limits (the header and footer guides)
    WORD bodyRight;
    WORD boxExtraDepth;       // how far boxes reach below the text
    WORD boxDepth;            // depth of page-anchored boxes
    WORD boxListStart;        // the page's depth entries in list 18
    WORD boxListCount;
    WORD pageMarginLeft;      // page margins
    WORD pageMarginRight;
    WORD noteReserve;         // the formatter's page-end values
    WORD colPageHold;
    WORD noteNumber;
    WORD noteCount1;
    WORD noteCount2;
    WORD widestLine;
    BYTE minChangeCount[2];   // smallest change-count pair of the page
    BYTE anchoredBoxes;       // non-zero: the page has anchored boxes
    WORD firstBox;            // the page's boxes in list 16
    WORD boxCount;
    WORD boxesSeen;           // box count seen at the last drawing
    WORD footnoteTop;         // top of the footnote zone below the page origin
    WORD firstFootnote;       // the page's notes in list 9
    WORD footnoteCount;
    WORD firstNoteArea;       // its note areas in list 11
    WORD noteAreaCount;
    WORD separatorHeight;     // footnote separator space
    WORD areaIds[kDpAreas];   // the page's areas in list 8 (kDpArea* order); kDpAreaNoneBit: none
    DWORD borderRef;          // page border, list 17; 0xFFFFFFFF none
    WORD bodyLimitLeft;       // where the footnote separator runs
    WORD bodyLimitRight;
    DWORD firstTextState;     // first DSPTEXTSTATE of the page, list 21
    WORD textStateCount;      // their number
    WORD topLimit;            // vertical limits for placing boxes
    WORD bottomLimit;
    WORD bodyBottom;          // bottom of the page body
    WORD pageId;              // the page's own number, compared with a box's page
    BYTE formIndex;           // printer form, 255 none
    BYTE orientation;         // kDpLandscape or 0
    DWORD sheetId;            // the same for all pages of one physical sheet
    BYTE proofedModes;        // as-you-go proofing modes already run over the page
    DWORD listPos[27];        // record count of every list when the page began (for trimming)
    WORD minRightMargin;      // smallest right margin on the page
    BYTE proofPending;        // as-you-go proofing still pending over the page's lines
};

static_assert(sizeof(DSPPAGE) == 344 && offsetof(DSPPAGE, minRightMargin) == 340);
static_assert(offsetof(DSPPAGE, startState) == 28 && offsetof(DSPPAGE, contTable) == 72);
static_assert(offsetof(DSPPAGE, numbers) == 110 && offsetof(DSPPAGE, firstBox) == 168);
static_assert(offsetof(DSPPAGE, areaIds) == 186 && offsetof(DSPPAGE, borderRef) == 200);
static_assert(offsetof(DSPPAGE, listPos) == 232);
