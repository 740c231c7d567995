// drawseams.h: display routines the page drawer calls that later display work builds.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;
struct DSPPAGE;

// SEAM: fits the top of a line that ends a column segment to its column (a higher column top
// raises it, a lower one leaves an erased gap); records its call with lineIndex. The line set-up
// will build it.
void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* pLine);

// Bits of DSPBOXPICTURE::repaint: what the box picture has drawn itself, or asks to be drawn
// again over an erased area.
enum : BYTE {
    kDspRepaintBorder = 0x01,      // the page border's fill
    kDspRepaintLineDecor = 0x02,   // the current line's fills and borders
    kDspRepaintColumn = 0x04,      // the column border it keeps
    kDspRepaintCell = 0x08,        // the cell borders of the stored cell rectangle
    kDspRepaintDiagonals = 0x10,   // the cell's diagonals
};
// SEAM: the page drawer's picture caches as far as the page areas and the table rows read
// them; tests set them. The picture caches work will make them valid per page.
struct DSPBOXPICTURE {
    WORD valid;             // non-zero while the box picture is valid (and not suspended)
    BYTE repaint;           // kDspRepaint* bits
    WORD cellRect[8];       // the cell rectangle and flag words DspSetCellRect stored
    WORD lastLevel;         // the level and list-16 index of the last box the picture holds
    DWORD lastBox;
    // The last column border call DspRecordColumnBorder kept: x, y, width, height (document
    // units), then its line flags, flags and extra flags.
    LONG columnBorder[4];
    WORD columnBorderFlags[3];
};
struct DSPPICTURES {
    DSPBOXPICTURE box;
    BYTE pageState;         // the page picture: 0 none, 1 matched, 2 waiting to be drawn again
    BYTE pageHold;          // non-zero: the page picture is on hold
};
extern DSPPICTURES g_dspPictures;
