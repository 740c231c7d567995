// smallsvc.cpp: the hatched selection frame and the table-format retry inside a box.
#include "bars/controls/smallsvc.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "graphics/gfxseams.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// Draws or erases a hatched frame as four thin strips, and sends one box-height command while a
// box dialog is prepared. Erasing needs no saved pixels: it invalidates the same strips that
// drawing fills. The retry depends on this switch, which the code here reads but does not change.
BOOL g_fBarTableFormatRetry = FALSE;

namespace {

constexpr LONG kBoxHeightRetry = 2;

// The four strips inside the rectangle.
void FrameStrips(const RECT& rc, int cxThick, int cyThick, RECT* pOut)
{
    pOut[0] = RECT{rc.left, rc.top, rc.right, rc.top + cyThick};
    pOut[1] = RECT{rc.left, rc.bottom - cyThick, rc.right, rc.bottom};
    // The side strips leave out the corners: in a 100 by 50 rectangle at the origin with 4-pixel
    // edges they run from y 4 to 46.
    pOut[2] = RECT{rc.left, rc.top + cyThick, rc.left + cxThick, rc.bottom - cyThick};
    pOut[3] = RECT{rc.right - cxThick, rc.top + cyThick, rc.right, rc.bottom - cyThick};
}

}  // namespace

void BarDrawHatchedFrame(HDC hdc, const RECT* prcFrame, int cxThick, int cyThick, BOOL fDraw, HWND hWndDoc)
{
    if (prcFrame == nullptr)
        return;
    RECT strips[4];
    FrameStrips(*prcFrame, cxThick, cyThick, strips);
    if (!fDraw) {
        for (const RECT& rc : strips)
            InvalidateRect(hWndDoc, &rc, TRUE);
        return;
    }
    // One word per row, its first byte the row's 8 pixels: a diagonal, one pixel in four.
    static const WORD kHatch[8] = {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77};
    const HBITMAP hbm = CreateBitmap(8, 8, 1, 1, kHatch);
    const HBRUSH hbr = hbm != nullptr ? CreatePatternBrush(hbm) : nullptr;
    if (hbr != nullptr) {
        for (const RECT& rc : strips)
            FillRect(hdc, &rc, hbr);
        // Deleting a pattern brush does not delete its bitmap, so each is released separately.
        DeleteObject(hbr);
    }
    if (hbm != nullptr)
        DeleteObject(hbm);
}

BOOL BarRetryTableFormatInBox()
{
    // With the switch off GfxBeginBoxDialog is not called, so this return leaves nothing to end.
    if (!g_fBarTableFormatRetry || !GfxBeginBoxDialog())
        return g_fBarTableFormatRetry;
    CQMToken tok(kCmdBoxHeight);
    tok.SetInternal(kTokOriginProgram);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, kBoxHeightRetry);
    (void)GfxSendTokenRecordResult(&tok);
    GfxEndBoxDialog();
    return g_fBarTableFormatRetry;
}
