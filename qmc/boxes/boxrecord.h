// boxrecord.h: BOXRECORD, the fields of one box that the engine's counters and line wrap, the
// formatter's box code and placement, the box queries and the box engine read and change, with
// its contour records and bits.
#pragma once

#include "engine/boxlists.h"
#include "format/breaks/boxlinefigures.h"
#include "platform/win/wintypes.h"

// One segment of a box's contour: a horizontal extent over a vertical one (1/1200 inch).
struct BOXCONTOURSEG {
    LONG lTop;
    LONG lBottom;
    LONG lLeft;
    LONG lRight;
};

// The rectangles that cover what a box paints, for text that flows around its outline: 8 bytes
// each (left, top, right, bottom in the collector's units), on the private heap.
struct WRAPCONTOUR {
    WORD wFlags;               // kWrapContourPresent
    WORD cRects;
    SHORT* pRects;             // cRects x 4 values; null when none
};
inline constexpr WORD kWrapContourPresent = 0x0001;

// Bits of BOXRECORD::bRotation: the box text's quarter turns.
inline constexpr BYTE kBoxRotationBits = 0x0C;

// The fields of a box record that the per-box checks read.
struct BOXRECORD {
    BYTE bAttach;              // bits 0x07 the anchor kind: 0 page, 1 paragraph, 2 character
    WORD wPosFlags;            // position flags; bits 0x5C give the vertical placement
    // Where the box stands on its page and how text flows around it (1/1200 inch).
    BYTE bContentKind = 0;     // the box's content kind (223: a kind that text ignores)
    BYTE bWrapMode = 0;        // 0 the wider side, 1 left of it, 2 right of it, 4/5 either side,
                               // 6 text ignores it; others block the line
    LONG lTop = 0;
    LONG lBottom = 0;
    LONG lLeft = 0;
    LONG lRight = 0;
    const BOXCONTOURSEG* pContour = nullptr;   // a contour wrap's segments; null for the box's own
    int cContour = 0;
    // What the box queries read of the box being edited.
    BYTE bRotation = 0;        // kBoxRotationBits: the text's quarter turns, 0, 4, 8, 12 for 0 to 3
    WORD wTextStyle = 0;       // the packet of the box's text style; 0 none
    // What the counter hooks keep: the counter that numbers the box, its two counter references,
    // the box's text position and the stamp of its position reference, its box-list entry.
    WORD wCounter = 0;         // a counter definition packet; 0 none
    WORD awCounterRefs[2] = {};   // counter packets registered with the box's position; 0 none
    DWORD dwTextPos = 0;
    WORD wPosStamp = 0;
    DWORD iBoxList = 0;
    // Fill and pattern (BoxCopyAttrData) and what a box command checks (BoxRunCommand).
    WORD wFillFlags = 0;       // the attribute record's flag word; negative: a pattern follows the fill
    BYTE abFill[8] = {};       // fill (4 bytes), then pattern (4 bytes)
    WORD wPacketId = 0;        // the box's packet; 0 none
    BYTE bWorkFlags = 0;       // kBoxWork* bits
    // The box's text (boxes/content/boxtexts.h): what changed, its packets, its angle and its sizing.
    BYTE bChanged = 0;         // kBoxChanged* bits
    BYTE abChangeMask[2] = {}; // kBoxMask* bits, in both masks
    WORD wTextId = 0;          // the text packet; 0 none
    WORD wStyleFont = 0;       // the default style's font packet; 0 none
    BYTE fOwnsStyleFont = 0;   // the font packet is the box's own (deleted when it goes)
    WORD wContentFile = 0;     // the content file's name packet; 0 none
    WORD wStyleText = 0;       // the text packet of the box's style; 0 none
    BYTE bAngleSet = 0;        // bits 0x0C set when the angle is set
    BYTE abSizeRule[2] = {};   // width and height rule: kBoxSize* values
    LONG alSize[2] = {};       // the stored width and height, 1/1200 inch
    WORD awLayout[2] = {};     // the two layout values the box layout stores before measuring
    WORD awMeasure[4] = {};    // BoxTextMeasure's results: width, height, third and fourth measure
    // Drawing the box in layers and measuring its wrap contour (boxes/renderlayers.h,
    // boxes/wrapcontour.h).
    BYTE bKind = 0;            // the box kind; kind 6 collects its rectangle for the overlap pass
    BYTE bState = 0;           // bit 0x01: the box is drawn already
    SHORT nDrawPass = 0;       // the drawing pass; -2 while its layers are drawn
    BYTE bWrap = 0;            // the wrap byte: low four bits the wrap type; 16-31 contour wraps
    BYTE bOptions = 0;         // bit 0x01: the box's own contour option
    BYTE fContentAsksContour = 0;   // the content record asks for a contour
    WRAPCONTOUR contour{};
    // What the hit states read of a box (1/1200 inch), filled for a selected box from its page
    // entry and its working record (graphics/boxselect.cpp): its rectangle is the laid-out box,
    // caption included, so the content offsets and the inset stay 0 there; the caption's side and
    // strip come from the caption's laid-out place, the border areas from the border's room.
    LONG lContentX = 0;        // content offsets from the box's position
    LONG lContentY = 0;
    BYTE bCaptionSide = 0;     // kBoxCaption*: where the caption stands; 0 none
    BYTE fCaptionOutside = 0;  // the caption lies outside the box's frame
    LONG lCaptionSize = 0;     // the caption's depth across its side
    LONG alBorder[4] = {};     // border areas of the left, top, right and bottom sides
    LONG lContentInset = 0;    // taken off every border area to leave its zone
    // What the formatter's box code reads and changes (format/interp/boxcode.h).
    BYTE fShapeStale = 0;      // a shape (content kind kBoxContentShape) whose graphic is out of date
    BYTE fFitsCell = 1;        // its wrap setting lets it stand in a table cell
    void* pCachedImage = nullptr;   // its cached image; null none
    LONG alPlaceWords[2] = {}; // the placement words of its attribute block
    LONG lExtraWidth = 0;      // a character box's width beyond its previous right edge
    BOXLINEFIGURES lineFigures{};   // what a character box adds to its line, from its layout
    // The box of the model the record was made from (boxes/layout/coderecord.h), and its number:
    // the index of its entry in the page's box list (list 16). Null and kBoxNoNumber for a record
    // made by hand.
    BOXINST* pInst = nullptr;
    DWORD iBoxNumber = kBoxNoNumber;
};
// BOXRECORD::bAttach holds an anchor kind (boxes/model/boxanchor.h: kBoxAnchor*).
// BOXRECORD::bContentKind of a shape.
inline constexpr BYTE kBoxContentShape = 3;
// BOXRECORD::bCaptionSide.
inline constexpr BYTE kBoxCaptionLeft = 1;
inline constexpr BYTE kBoxCaptionTop = 2;
inline constexpr BYTE kBoxCaptionRight = 3;
inline constexpr BYTE kBoxCaptionBottom = 4;
// BOXRECORD::bContentKind of a box holding text.
inline constexpr BYTE kBoxContentText = 1;
// Bits of BOXRECORD::bChanged and of its change masks.
inline constexpr BYTE kBoxChangedContents = 0x80;
inline constexpr BYTE kBoxChangedSize = 0x40;
inline constexpr BYTE kBoxMaskText = 0x01;
inline constexpr BYTE kBoxMaskStyle = 0x02;
inline constexpr BYTE kBoxMaskFile = 0x04;
// BOXRECORD::abSizeRule: a set size that may change, sized to its content, a size that stays.
inline constexpr BYTE kBoxSizeSet = 0;
inline constexpr BYTE kBoxSizeContent = 2;
inline constexpr BYTE kBoxSizeFixed = 3;
// Bits of BOXRECORD::bWorkFlags.
inline constexpr BYTE kBoxWorkLocked = 0x01;   // the box cannot be changed
