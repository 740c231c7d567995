// seams.h: stand-ins for the box engine's records and routines whose own work is not built
// yet: the boxes a command will change, the box queries, the box dialog and frame tests.
#pragma once

#include "boxes/styles/records.h"

#include "boxes/families/families.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "format/breaks/boxwork.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;
struct DOCSTATE;
struct DRAWCTX;
struct FILLREC;
struct VIEWOPS;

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
    // The box's text (engine/boxtexts.h): what changed, its packets, its angle and its sizing.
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
// BOXRECORD::bAttach holds an anchor kind (boxes/model/boxattrs.h: kBoxAnchor*).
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

inline constexpr int kBoxSeamTargets = 8;


// What the stand-ins answer from; tests set it.
struct BOXSEAMS {
    int cPageBoxes;                        // the boxes anchored on the page being formatted
    BOXRECORD aPageBoxes[kBoxSeamTargets];
    BOXRECORD* pEdited;                    // the record of the box being edited, or null
    BOOL fRefuseEnter;                     // the box of a box code refuses to be entered
    BOXRECORD* pCodeBox;                   // a record handed to the formatter in place of the
                                           // one made from the box code at the cursor, or null
    BOOL fListsRefused;                    // the box engine's block lists get no block
};
extern BOXSEAMS g_boxSeams;

// The current box of the current document or, while a sub-document of it is current, of the
// nearest document above that has one; null when none.
[[nodiscard]] BOXINST* BoxCurrentInstance();

// The content queries envBoxContentInternal and envBoxContentFilename of the current box when it
// holds an image or an equation, from that content's record: the answer (null, count 0, for
// none) with *pfOwned TRUE; *pfOwned FALSE when the current box holds another content or there
// is none (the caller answers then). Defined with the content commands
// (boxes/content/contentcmds.cpp).
TOKENPARAM* BoxTypedContentQuery(WORD wNumber, int* pnCount, BOOL* pfOwned);

// SEAM: the record of the box being edited (g_eng.pEditedBox's), or null; answers
// g_boxSeams.pEdited until the box engine keeps its records.
[[nodiscard]] BOXRECORD* BoxEditedRecord();

// BoxEditedGraphicsLink and BoxCodeHasLinkTarget are the hyperlink family's
// (boxes/families/families.h).
// The box engine's handler of a variable-length code that the pair-matching test claimed while
// the cursor steps over it without widths (EngStepCodeQuick): the cursor passes the code; for a
// box code the list's node at it takes the position in the form the text store gives now and
// the page at the cursor. Answers the code word, the step's result.
WORD BoxQuickCodeHandler(WORD wCode);

// SEAM: the box engine's owner routine of the box code wCode (0xDF) after the cursor: opens the
// box's text for editing in place and answers 1, or 0 when the box refuses. The stand-in records
// its call and answers 0 while g_boxSeams.fRefuseEnter is set, else 1.
[[nodiscard]] int BoxEnterCodeText(WORD wCode);

// BoxQueryValue, the box queries of the availability tests and their envBox cells:
// boxes/queries/boxqueries.h.
// BoxHasFrame, whether the edited box has a caption or a border: boxes/queries/boxqueries.h.

// SEAM: the boxes anchored on a page: *pcBoxes records from the answer. The box engine will
// answer its own page lists; the stand-in answers g_boxSeams.aPageBoxes for every page.
const BOXRECORD* BoxPageBoxes(WORD wPage, int* pcBoxes);
// A linked graphics file's content (kind 3 of EngDispatchByKind) or an equation's content (kind 4)
// taken by the box under edit: the data is the image's or the equation's full form, read into
// that content's record (boxes/content/contentcmds.cpp, BoxContentTakeData). 0; 1 without a box
// of that content under edit; 3 for data that does not hold the form.
int BoxTakeLinkedFileData(const BYTE* pData, DWORD cbData);
int BoxTakeEquationData(const BYTE* pData, DWORD cbData);

// Opens the box's text content for typing (a box text sub-document with the packet's text) and
// makes it current: 1, or 0 when the box has no text or it cannot be opened.
[[nodiscard]] int BoxEnterText(BOXRECORD* pBox);

// SEAM: the box engine's layers of a box drawn through the view operations: its content (with
// the content flags), its border and its caption. Each answer's bit 0x01 ends the drawing. The
// stand-ins record their calls and answer g_boxRenderSeams.aiResult[0 to 2]; drawn into a
// bounds view (the current view's device a CGIBOUND), the content marks
// g_boxRenderSeams.rcContentPaint.
[[nodiscard]] int BoxRenderContent(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx, WORD wFlags);
[[nodiscard]] int BoxRenderBorder(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx);
[[nodiscard]] int BoxRenderCaption(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx);
struct BOXRENDERSEAMS {
    int aiResult[3];           // content, border, caption
    SHORT nPassSeen;           // the box's drawing pass at the last call
    RECT rcContentPaint;       // cells the content paints into a bounds collector; empty none
};
extern BOXRENDERSEAMS g_boxRenderSeams;

// BoxEscalateRedraw, the whole-area redraw for a changed box text flows around:
// boxes/select/overlaps.h.

// SEAM: sets up the next text segment of the context's current line from its segment record
// (list 12, LINESTATE word 5 plus the context's segmentIndex); records its call. The box
// engine's segment service will build it.
void BoxSegmentSetup(DRAWCTX* pCtx);

// ---- Border-style and fill records of the border and fill codes: boxes/styles/records.h ----

// ---- The box instances of box codes, for the formatter ----

// The formatter's record of the box code at the cursor and its release (BoxGetRefAtCursor,
// BoxRecordFree): boxes/layout/coderecord.h.
// SEAM: the box engine's block lists.
// Gives the box engine's two block lists a block: 0 (and notice 1) while g_boxSeams.fListsRefused.
[[nodiscard]] int BoxEnsureBlockLists();
// The formatter's stale drawing box (a record of its code, BoxGetRefAtCursor): the box behind
// the record is made current for the call and its picture regenerated from its drawing object
// (boxes/drawobj/regen.cpp); the box that was current is current again after. Answers the new
// image packet, 0 when the record has no drawing box behind it or no picture was made; the
// record is no longer stale either way.
WORD BoxRegenerateShapeGraphic(BOXRECORD* pBox);
// The placement by the anchor's rule and the deferred placement: boxes/layout/placerule.h.

// The colour of a fill record (its foreground red, green and blue) in *pcr: TRUE when the record
// is given and has a fill style. The page display reaches it through g_engHooks.pfnFillRecColor
// (boxes/enginelink.h); a raised frame without one takes the tool-tip colour.
[[nodiscard]] BOOL DspFillRecColor(const FILLREC* pFill, COLORREF* pcr);
