// boxplace.h: where the formatter places a graphics box: its area of reference, its vertical
// position by its alignment, the offsets of its content in its frame, and whether it lies on the
// line being formatted.
#pragma once

#include "platform/win/wintypes.h"

struct BOXPLACEENTRY;
struct BOXRECORD;
struct DSPBOX;

// A box's area of reference on the page, both ends inside, 1/1200 inch.
struct FMTBOXAREA {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// A box's vertical alignment bits: 0, 4 and 12 put it at the bottom of its range, the others
// centre it.
inline constexpr BYTE kFmtBoxVAlignBits = 0x1C;
// Alignment bits of a box's content in its frame.
inline constexpr BYTE kFmtContentHAlign = 0x03;   // 0 none, 1 left, 2 centre, else right
inline constexpr BYTE kFmtContentVAlign = 0x0C;   // 0 none, 8 centre, else bottom
// Results of FmtBoxOnLine.
inline constexpr int kFmtBoxOnLine = 8;          // the box overlaps the line's depth
inline constexpr int kFmtBoxAboveLine = 24;      // ... and reaches above it, or the page has anchored boxes

// The top of content lSize high in the range lTop to lBottom by the alignment bits: the range's
// bottom - size + 1 for 0, 4 and 12, else centred (top + (bottom - top + 1) / 2 - size / 2 + 1);
// a top outside the range becomes the nearer end.
[[nodiscard]] LONG FmtBoxAlignOffset(BYTE bAlign, LONG lTop, LONG lBottom, LONG lSize);
// The same over an area.
[[nodiscard]] LONG FmtBoxVerticalAt(BYTE bAlign, const FMTBOXAREA& area, LONG lHeight);
// The area of reference of a box on the current page: across, the page's smallest left margin to
// the page width less the smallest right margin - 1; down, by the sub-document kind: the page's
// box limits for the main text and kinds 7, 8, 10 and 11, the body less the note reserve for
// footnotes (kind 1), else the page body. False without a current page.
bool FmtBoxRefArea(FMTBOXAREA* pArea);
// The offsets of content in its frame with lFreeWidth and lFreeHeight to spare, by the content
// alignment bits (kFmtContentHAlign, kFmtContentVAlign).
void FmtBoxFrameOffsets(BYTE bAlign, LONG lFreeWidth, LONG lFreeHeight, LONG* plX, LONG* plY);
// Whether a box from lBoxTop down lies on the line from lLineTop to lNextTop (the next line's top):
// 0 when it begins below the next line and fits its column, kFmtBoxAboveLine when it reaches above
// the line or the page has anchored boxes (unless the page is being completed), else kFmtBoxOnLine.
[[nodiscard]] int FmtBoxOnLine(LONG lBoxTop, LONG lLineTop, LONG lNextTop, bool fFitsColumn, bool fCompleting);
// 1 when a box whose left edge is lLeft begins beyond the right limit of the open table cell or,
// with columns in force, of the current column; else 0.
[[nodiscard]] int FmtBoxBeyondColumn(LONG lLeft);
// 1 when the box was pushed down below the boxes already on the current page (list 16, the
// page's firstBox and boxCount) that it would overlap: outside tables, an entry that text flows
// around (wrap kind other than 6, neither in front of the text nor flowed through), standing on
// the page, not the box itself, aligned 0 and overlapping it across, whose bottom lies below the
// box's top, moves the box's top to just below that entry. Else 0.
int FmtBoxTextFit(BOXRECORD* pBox);
// Keeps a box lWidth by lHeight (spans, right less left) whose left and top are *plLeft and
// *plTop inside the area: moved left or up until its far edges are in, then right or down until
// its near edges are (a box larger than the area keeps to the area's left and top).
void FmtBoxClampToArea(const FMTBOXAREA& area, LONG lWidth, LONG lHeight, LONG* plLeft, LONG* plTop);
// Result bit of FmtPlaceBox: the box cannot stand here (a character box beyond its column or
// cell, a paragraph box running past the bottom of its area).
inline constexpr int kFmtBoxNoRoom = 0x01;
// Places a box: its position by its anchor's rule, kept inside its area of reference (a
// paragraph box also below the page's boxes, FmtBoxTextFit); a character box beyond its column
// answers kFmtBoxNoRoom and is not moved, as is a paragraph box that runs past its area's bottom; otherwise a changed position moves the box (*pfChanged) and
// FmtBoxOnLine's answer for the line at vPos is or-ed in.
int FmtPlaceBox(BOXRECORD* pBox, bool* pfChanged);
// A placed character box hands its line figures to its line: one that takes room on the line
// widens it by its width (the text after it starts past it); one that also changes the line's
// height raises the line's ascent and descent to its extents above and below the baseline, and
// its top goes that far above the raised baseline. A box at a margin or one the text does not
// flow around changes nothing.
void FmtApplyBoxLineFigures(BOXRECORD* pBox);
// The width part alone, for a line only replayed from its record: the line's running width (and
// so the caret after the box) goes past a character box that takes room on the line.
void FmtBoxLineRoom(const BOXRECORD& box);

// The code word a box's page entry carries (DSPBOX::kind) by its anchor kind: 0x00DF for a
// character box (drawn with its line, passed over by the page's box drawing), 0x01DF for a page
// box, 0x02DF for a paragraph box.
[[nodiscard]] WORD BoxPageKindWord(BYTE bAnchor);
// The placement entry of a box the formatter placed (BOXPLACEENTRY): the box's position words,
// the line's vertical positions, the sub-document kind, the current page's index, the anchor code
// word and the flags (a caption or text content; the overlap bit and the top bit of the anchor
// byte; the box engine adds what the box's attributes give: BoxFillPlacementAttrs).
void FmtFillBoxPlacement(const BOXRECORD& box, BOXPLACEENTRY* pEntry);
// The page record of a placed box (DSPBOX, list 16): on the current page, at the box's rectangle
// (width and height hold both edges), its wrap kind, the upper layer's in-front flag, its stacking
// order as level, the anchor code word as kind, not linked to its working record (content
// reference -1, link null); the box engine adds what the box's attributes give
// (BoxFillPageRecordAttrs).
void FmtFillBoxPageRecord(DSPBOX* pRecord, const BOXRECORD& box);
// Enters a box's page record into the box list (list 16) at the box's number iBox, growing the
// list (entries it grows by stand on no page and are skipped); the current page's range
// (firstBox, boxCount) is widened to hold it. An entry standing there already hands its working
// record on to the new one, which is linked again before it is drawn. 0 without a current page
// or for a box without a number, else 1; throws CQuillmarkException 1 when the list cannot grow.
int BoxAddToPageList(const DSPBOX& record, DWORD iBox);
