// boxwork.h: BOXLAYOUTWORK, the formatter's work record for laying out one graphics box: its
// area, ranges, sizes, spacing, border and caption extents, and the line and page figures of the
// formatter that the box engine's ranges and placement read. Set up afresh for each layout.
#pragma once

#include "format/breaks/boxlinefigures.h"
#include "platform/win/wintypes.h"

// A range from start to end, both inside: size = end - start + 1 (1/1200 inch).
struct BOXLAYOUTRANGE {
    SHORT start;
    SHORT end;
    SHORT size;
};

// The formatter's figures that a layout reads, copied into the work record when it is set up so
// that the box engine's routines work on the record alone (1/1200 inch).
struct BOXLAYOUTLINE {
    SHORT lineLeft;            // the current line's left and right edges
    SHORT lineRight;
    SHORT marginLeft;          // the formatter's current margins
    SHORT marginRight;
    SHORT hPos;                // the line's current horizontal position
    SHORT lineTop1;            // the two line-top figures: the other views' (vPos2) and the
    SHORT lineTop2;            // page view's (vPos), in which a character box is placed
    WORD lineAscent;           // A, the line's ascent so far
    WORD lineDescent;
    WORD lineHeight;           // D, the line's height so far
    WORD fixedHeight;          // a fixed line height; 0 none
    WORD fontAscent;           // a and d, the current font's
    WORD fontDescent;
    WORD minLineHeight;
    WORD minSpan;              // the narrowest free span the room search keeps
    WORD cItems;               // items already on the line
    BYTE fDropBaseline;        // the baseline offset of a fixed height is dropped
    BYTE fSimplePosition;      // the engine's simple-position mode
    BYTE fRestrictedScan;      // the page scan passes over the skipped run
    BYTE fSuspendMarginSearch; // boxes at the margins do not look for one another
    BYTE bViewKind;
    BYTE bTextKind;            // the kind of text being formatted (0 the main text)
    BYTE bLineFlags;           // kFmtLineBoxFlag: a box on the line keeps its height
    BYTE bEditMode;            // the engine's edit mode (21: sizes take the whole range)
    BYTE cColumns;             // columns in force; 0 none
    SHORT aColEdges[2 * 24];   // left and right edge of each column
    DWORD iCurrentBox;         // the box's own entry of the page's box list, or kBoxNoEntry
};
inline constexpr BYTE kFmtLineBoxFlag = 0x04;
// BOXLAYOUTLINE::bViewKind of the page view (its low two bits 2: the second line-top figure).
inline constexpr BYTE kFmtBoxPageViewKind = 2;
inline constexpr BYTE kBoxLayoutMaxColumns = 24;
inline constexpr DWORD kBoxNoEntry = 0xFFFFFFFF;

struct BOXLAYOUTWORK {
    BYTE bAnchor;              // 0 page, 1 paragraph, 2 character
    SHORT areaLeft, areaTop, areaRight, areaBottom;
    BOXLAYOUTRANGE vert;
    BOXLAYOUTRANGE horz;
    SHORT reqX, reqY;          // the position record's offsets; changed by clamping, written back
    SHORT x, y;                // the laid-out position
    WORD width, height;        // the box's outer size
    WORD reqWidth, reqHeight;  // the position record's width and height (0 taken as 1)
    WORD contentWidth, contentHeight;
    WORD capReqWidth, capReqHeight;
    WORD capWidth, capHeight;
    WORD capMaxWidth, capMaxHeight;
    WORD aInside[4];           // left, top, right, bottom
    WORD aOutside[4];
    WORD cornerRadius;
    WORD aBorder[4];           // line width plus the shadow on its sides
    WORD aCapOutside[4];       // room a caption outside the border takes, by side
    WORD aCapInside[4];        // the same inside the border
    BOXLINEFIGURES* pLine;     // a character-anchored box's, owned by the caller
    BYTE fWidthFromContent;
    BYTE fHeightFromContent;
    WORD capDepth;
    BYTE fKeepPosition;        // no clamping: the box keeps the position it was given
    // What the paragraph layout adds.
    WORD lineOffset;           // height of the line holding the anchor
    void* pContentCtx;         // formatting context of the content measurers
    LONG aSkip[2];             // first and end (-1: to the list's end) of the page entries passed over
    BOXLAYOUTLINE line;
};
inline constexpr int kBoxEdgeLeft = 0;
inline constexpr int kBoxEdgeTop = 1;
inline constexpr int kBoxEdgeRight = 2;
inline constexpr int kBoxEdgeBottom = 3;

// The top of something lSize high centred in the range a to b: a + (b - a + 1) / 2 - s / 2 + 1,
// the first half a signed division rounding towards zero, s halved unsigned (16-bit figures).
[[nodiscard]] SHORT FmtBoxCentreIn(SHORT a, SHORT b, WORD s);

// Sets the work record up for one layout: zeroed, the anchor kind, the requested place and size
// (0 taken as 1), the two from-content flags, the area from FmtBoxRefArea (the whole page when
// none), and the formatter's line, margin, font and column figures. The box's own entry of the
// page list is not known here (kBoxNoEntry).
void FmtBoxWorkSetup(BOXLAYOUTWORK* pWork, BYTE bAnchor, SHORT reqX, SHORT reqY, WORD wWidth,
    WORD wHeight, BYTE fWidthFromContent, BYTE fHeightFromContent);

// The formatter's outer-size step: a box sized from its content takes the content's size plus
// its border extents and inside spacing on the sides of that measure.
void FmtBoxOuterSize(BOXLAYOUTWORK* pWork);

// The line state a character-anchored box's figures are handed to (BoxApplyLineFigures).
struct BOXLINEAPPLY {
    SHORT hPos;                // the line's current horizontal position
    WORD runWidth;             // its running width
    WORD cItems;               // its item count
    WORD cBoxes;               // its count of boxes taking room
    SHORT hPosSaved;           // the second figure the new position is kept in
    BYTE fHeightBox;           // the line holds a box that changes its height
    BYTE fCandidates;          // ascent and descent candidates were handed over
    WORD ascentCandidate;
    WORD descentCandidate;
    WORD aboveMax;             // the line's running maxima above and below its baseline
    WORD belowMax;
    BYTE bChange;              // kFmtLineChange* bits
};
inline constexpr BYTE kFmtLineChangeAbove = 0x10;
inline constexpr BYTE kFmtLineChangeBelow = 0x20;
