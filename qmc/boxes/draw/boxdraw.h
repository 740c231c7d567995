// boxdraw.h: drawing a graphics box on the page in layers through the view's operations: the
// fill (and drop shadow) of its border area, its content in its own frame, the lines of its
// border, and its caption; the content drawer the page display calls for each box.
#pragma once

#include "boxes/draw/boxwork.h"
#include "platform/win/wintypes.h"

struct BORDERDATA;
struct DRAWCTX;
struct DSPBOX;
struct FILLSTYLE;
struct VIEWSTATE;

// Border pass mask.
enum : UINT {
    kBoxPassLines = 0x01,
    kBoxPassFill = 0x02,
    kBoxPassBoth = 0x03,
};
// Drawing flags.
enum : UINT {
    kBoxDrawTransformed = 0x01,   // a transformed drawing: passes push a translation; text draws its outline
    kBoxDrawPrinting = 0x02,      // added in the print view
    kBoxDrawLinkedFrame = 0x20,   // draw the linked object's frame
};
// Answers of BoxDrawInView beside a layer's own.
inline constexpr int kBoxDrawRedrawAll = 9;     // a whole redraw was requested instead
inline constexpr int kBoxDrawTransformFailed = 5;
inline constexpr int kBoxDrawStop = 0x01;       // a layer's answer bit that ends the drawing
// The outline flag of RectSqr for an outline-only text record.
inline constexpr WORD kBoxOutlineRect = 0x8000;
// Side mask of a box's border area: the four sides with screen gradients.
inline constexpr UINT kBoxAreaFrameSides = 0xBF;

// The drawing state of boxes: the nesting counter (raised while a box's rendering is captured)
// and the release flag (cleared when an outermost box drawing starts; set, the box's cache is
// released at the end of its capture).
struct BOXDRAWNEST {
    int nDepth = 0;
    bool fRelease = false;
};
extern BOXDRAWNEST g_boxDrawNest;

// The first and second border passes of a border: a shadow with a corner radius is drawn with the
// fill and lines in one first pass (no second); otherwise the fill first and the lines second.
void BoxBorderPasses(const BORDERDATA* pData, UINT* puFirst, UINT* puSecond);

// One border pass (kBoxPass* mask) of the border record in the current view: nothing for pass 0,
// a lines pass without a border style or a fill pass without a fill. A fill-only pass draws no
// lines and no shadow (the border's shading 255 with use-colour for the pass); a lines-only pass
// no fill. 0, or kBoxDrawTransformFailed when the translation of a transformed drawing failed.
int BoxDrawBorderPass(BOXBORDERREC* pBorder, UINT uFlags, UINT uPass);
// Draws a border area between the two corners (document units, last unit included): moved out by
// the border's outside spacing, snapped, moved in by its side extents except on the sides in
// bKeep (kBorderSide* bits), snapped again, and drawn with its side line styles (each loaded once)
// and its fill with side mask kBoxAreaFrameSides. The corners are left as drawn.
void BoxDrawAreaFrame(const BORDERDATA* pData, const FILLSTYLE* pFill, POINT* pTopLeft, POINT* pBottomRight,
                      BYTE bKeep);

// Whether the content is text (types 1 and 2).
[[nodiscard]] bool BoxTextIsContent(const BOXCONTENTREC& c);
// The room a box's border leaves inside the border record's rectangle: moved in on each side by
// the outside spacing, shadow, lines and inside spacing; the whole rectangle without a border or
// when the border's room is not smaller than the box.
[[nodiscard]] BOXDRAWRECT BoxRoomInside(const BOXBORDERREC& border);
// The box's frame on its page: the display record's rectangle less the room the box's caption
// takes outside the frame (pWork's, none without a record).
[[nodiscard]] BOXDRAWRECT BoxFrameRect(const DSPBOX& box, const BOXWORKREC* pWork);
// Makes lWidth (document units) the width the formatter lays a box's text out at: the page
// definition in force as wide, no margins; in an open sub-document also its formatting width,
// its current page record and its line limits.
void BoxTakeTextWidth(LONG lWidth);
// Lays out the text of packet wTextId at lWidth (document units) as a box content sub-document
// and parks its lines with the packet, the text written back with their line ends; the current
// document, the formatter's state, the view and its redraw request kept. 1 when laid out; 0 for
// no packet, no width, a text open as a sub-document (the user is in it), or a text that cannot
// be opened or saved.
int BoxLayOutText(WORD wTextId, LONG lWidth);
// Draws a text record's lines into the drawing opened at its corner, clipped to its rectangle:
// the open sub-document of its packet while the user is in the text, else the packet's text
// laid out at the record's width (BoxLayOutText). The page drawer's answer; 0 for nothing drawn.
int BoxDrawTextLines(const BOXCONTENTREC& c);
// The height of the lines of text packet wTextId while it is open as a sub-document of the
// current document's family (the user types in it), as they stand there; -1 when it is not open.
[[nodiscard]] LONG BoxOpenTextHeight(WORD wTextId);
// Measures where box wBox (its number) of the current document offers its text room on its
// page: the room's corner from the box's and its width; false when the box stands on no laid-out
// page. Links the page entry to its box first when no drawing has yet.
[[nodiscard]] bool BoxTextRoomOnPage(WORD wBox, LONG* pdx, LONG* pdy, LONG* plWidth);
// The current document, a box's text just entered, is typed in place inside box wBox of its
// parent: laid out at the room's width (dx, dy the room's corner in the box) and drawn in the
// box on the parent's page, the caret with it.
void BoxBeginTextInPlace(WORD wBox, LONG dx, LONG dy, LONG lWidth);

// 1 for content placed through a transform (images and equations), 0 for text and the others.
[[nodiscard]] int BoxContentIsTransformed(const BOXCONTENTREC& c);
// Opens and closes the content's frame in the current view: its drawing, origin at its x and y,
// and for transformed content its placement transform (alignment and scales).
void BoxBeginContentFrame(const BOXCONTENTREC& c);
void BoxEndContentFrame(const BOXCONTENTREC& c);
// The content layer: its frame opened, the content drawn by its type, the frame closed. In a
// transformed drawing a translation is pushed instead (kBoxDrawTransformFailed when it fails).
int BoxPaintContent(BOXCONTENTREC* pContent, DRAWCTX* pCtx, VIEWSTATE* pView, UINT uFlags);
// The caption layer: nothing without a caption rectangle.
int BoxDrawCaption(BOXCONTENTREC* pCaption, DRAWCTX* pCtx, VIEWSTATE* pView, UINT uFlags);
// The origin and turn of a text record by its rotation bits, in the current view's drawing.
void BoxTextOrigin(const BOXCONTENTREC& c);

// Draws the box of the working record in the view: 0 drawn; kBoxDrawRedrawAll when the box was
// unchanged on its page and a whole redraw was requested instead; a layer's answer with bit 0x01.
// While the display captures the box's rendering only the layers of its drawing scope are drawn;
// the others are drawn around the cached image (BoxDrawAroundCache).
int BoxDrawInView(BOXWORKREC* pWork, DRAWCTX* pCtx, VIEWSTATE* pView, UINT uFlags);
// The layers outside the box's drawing scope around its cached image: before it (fAfter false)
// the first border pass, after it the second and the caption.
void BoxDrawAroundCache(DSPBOX* pBox, DRAWCTX* pCtx, bool fAfter);
// The cache mode of the box's rendering (0 to 2) as its working record and the view give it; in
// mode 2 an unusable cache gets kBoxNoCacheHandle, and a usable one that is not kept is released.
[[nodiscard]] BYTE BoxCacheMode(DSPBOX* pBox, const VIEWSTATE* pView, bool fUsable);

// The rectangle of the box's cached rendering (page-relative document units): the box's own with
// the border passes in its drawing scope, else its content's; widened to its caption's when the
// caption is in the scope. A box with a drawer of its own: the display record's rectangle.
[[nodiscard]] RECT BoxCaptureRect(const DSPBOX* pBox);
// The page display's content drawer: the box's own drawer, or BoxDrawInView over the display
// record's rectangle; 1 when drawn, 0 when not (a layer stopped it or a redraw was requested).
[[nodiscard]] int BoxDrawContent(DSPBOX* pBox, DRAWCTX* pCtx);
// The colour behind a box: the paper while printing; on screen the linked item's own colour
// when the box shows one (pcrLinked, else null); the system window colour when the display
// follows the system colours; white in every view but the web view; else the stored paper colour.
[[nodiscard]] COLORREF BoxBackgroundColour(const VIEWSTATE* pView, const COLORREF* pcrLinked);
// Drawing into the box's cache starts: the release flag of an outermost drawing is cleared and
// the background colour stored when the box asks for it.
void BoxCacheDrawStarts(DSPBOX* pBox);

// The view's zoom changed to wZoom percent: the cached renderings of the current document's boxes
// are released, so that each is made again at the new scale when it is next drawn.
void BoxStructZoomChanged(VIEWSTATE* pView, WORD wZoom);
// The view changed its kind (the web view on or off): every cached box rendering of the current
// document is released.
void BoxReleaseCaches();
