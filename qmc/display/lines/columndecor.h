// columndecor.h: the decorations of a newspaper column set below each column's last line on a
// page: the page border's fill, the column border, the gutter guides, and the column's notes with
// their separator and continuation message.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;

// Draws the decorations of the column set pLine closes (LINESTATE word 1, one less when pLine is
// its set's last line, kDlColSetLast). Printing (view mode 6) draws only the column borders over
// the set's extent (flags 0x0600); a pass without furniture whose borders are done draws only the
// notes. The extent runs from bodyTop (a set begun on an earlier page) or the set's top, to the
// set's end on its last line, else extentHeight (view modes 2 and above) or pageHeightNormal plus
// bodyTop; both plus pageOriginY. Each column's remainder below its text on this page (the whole
// extent for a column that ended on an earlier page; the first column's from x 0, the last's to
// pageWidth) gets its notes (DspDrawColumnNotes) in view modes 2 and above, then, without any
// border, is cleared as display lines (slots 41 and 42) in slices of the engine's slice height,
// full slices first, with its gutter guide inside each under the guides option; with the set's or
// the page's border, in slices with the rest first, each begun as a display line with the box
// picture's repaint bits set (0x01 page border, 0x04 the column border recorded in it), the page
// border's fill and the column border drawn unless the picture kept them, and ended. The context's
// column-set and text-area words name the set and column while a column is drawn, and are put
// back. Nothing without the set or its border when printing; a missing column or column-gap record
// ends the walk over the columns.
void DspDrawColumnDecor(DRAWCTX* pCtx, const DSPLINE* pLine);

// Draws the notes of the context's column (LINESTATE word 0) into the remainder (x, y, width,
// height) whose extent ends at wBottom, with mode kDrawColumnNotes for the time of the call. With
// the page's notes at the bottom (kDpNotesAtBottom) the notes' top is wBottom (less the set
// border's bottom width) less the column's noteDepth, the space above it erased (and framed with
// a set border), and the answer that bottom; otherwise the notes start at y and the answer is y +
// noteDepth. Above each note its spaceAbove is erased (framed with a set border), the page's note
// separator drawn into it above the column's first note (DspDrawTextItem, from areaLeft over
// areaRight - areaLeft); a visible note is drawn as a sub-document area of its noteNumber with its
// areaKind and the column's number (erased, framed, with mode 0x0002 and no border after a set
// border framed it). The last note's spaceBelow gets the continuation message of a note that goes
// on (DspDrawContinuation). Answers y when the column has no notes or cannot be reached.
LONG DspDrawColumnNotes(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height, LONG lBottom, WORD wAreaLeft,
                        WORD wAreaRight);
