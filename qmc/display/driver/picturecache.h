// picturecache.h: the page drawer's two picture caches: the page picture (the off-screen image of
// a page's watermark layer, pagepicture.h) and the box picture (what the page's boxes and the
// erasing routines leave to be drawn over an erased area), with the engine's keep-picture and
// picture-in-use flags; per page the drawer decides whether each is valid.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct PAGEPICTURE;

// Bits of DSPBOXPICTURE::repaint: what the box picture has drawn itself, or asks to be drawn
// again over an erased area.
enum : BYTE {
    kDspRepaintBorder = 0x01,      // the page border's fill
    kDspRepaintLineDecor = 0x02,   // the current line's fills and borders
    kDspRepaintColumn = 0x04,      // the column border it keeps
    kDspRepaintCell = 0x08,        // the cell borders of the stored cell rectangle
    kDspRepaintDiagonals = 0x10,   // the cell's diagonals
};
// The box picture. It exists while the page picture is in use (DSPSTATE::fPagePictureInUse).
struct DSPBOXPICTURE {
    BYTE made;              // non-zero while the picture exists
    BYTE document;          // the engine document number it was made for
    WORD valid;             // non-zero while the box picture is valid for the page
    WORD suspended;         // non-zero: not to be used (it is then never valid)
    BYTE repaint;           // kDspRepaint* bits
    // The stored drawing calls: the cell rectangle and flag words DspSetCellRect stored ...
    WORD cellRect[8];
    WORD lastLevel;         // the level and list-16 index of the last box the picture holds
    DWORD lastBox;
    // ... and the last column border call DspRecordColumnBorder kept: x, y, width, height
    // (document units), then its line flags, flags and extra flags.
    LONG columnBorder[4];
    WORD columnBorderFlags[3];
};
struct DSPPICTURES {
    DSPBOXPICTURE box;
};
extern DSPPICTURES g_dspPictures;

// Per page, before its lines: decides which picture may stand in for drawing.
// In view mode 6 both pictures are dropped and both outputs are null. Otherwise the page picture
// is dropped unless DSPSTATE::fKeepPagePicture is set, and made (empty) when there is none,
// except while a watermark area (area kind 7) is drawn with the flag set. Unless the area kind is
// 7 or the picture is on hold, it is tested: it is usable when the print layer is not printing,
// the pass is not 2, the drawing mode lacks kVwDrawModeColour and the page has a watermark; its
// matched word (left as it is for a kDrawSingleArea caller) says it is usable, has an image,
// belongs to the current document, and its key equals the page's three watermark ids, the view's
// zoom and view mode (2 or more). A usable picture neither matched nor waiting to be redrawn is
// prepared (DspPagePicturePrepare) and, held and kept meanwhile, has the watermarks drawn into it
// (DspPagePictureBegin, VwDrawWatermarks, DspPagePictureEnd): DSPSTATE::fPagePictureInUse set
// and the failed word cleared; on failure the failed word is set and the in-use flag cleared.
// The matched word is worked out again. The box picture is made while the in-use flag is set
// and dropped while it is clear; it is valid when not suspended and made for the current
// document (in area kind 7 only while the page picture is on hold), and otherwise made again
// for the current document (its repaint bits and stored calls emptied) and tested once more.
// *ppPage is the matched page picture (never in a watermark area), *ppBox the valid box
// picture, else null.
void DspPreparePageCaches(DRAWCTX* pCtx, PAGEPICTURE** ppPage, DSPBOXPICTURE** ppBox);
// Whether the page picture may be copied over an erased area: it exists, is matched or waiting
// to be redrawn, and is not on hold.
[[nodiscard]] bool DspPagePictureShows();
// The box picture's valid word, 0 while it is suspended.
[[nodiscard]] WORD DspGetLinkedItem(const DSPBOXPICTURE* pBox);
// At the end of a pass over the document text: the page picture's redraw word and the box
// picture's valid word are cleared.
void DspClearPictureWords();
