// icons.cpp: code icons on the screen.
#include "display/screen/icons.h"

#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "engine/engstate.h"
#include "engine/pfxtext.h"
#include "frame/panelayout.h"
#include "platform/afx/winapp.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kIconComment = 0x1DD4;
constexpr WORD kIconPlainComment = 7349;
constexpr WORD kIconAnyMarker = 0xFFFF;
constexpr int kIconPacketOffset = 4;     // the comment record within its packet
constexpr int kIconPacketBytes = 22;
constexpr int kIconColourAt = 11;        // red, green, blue
constexpr int kIconInitialsAt = 14;      // four 16-bit characters
constexpr UINT kIconInitialsFormat = 0x1002;

// The comment record of packet dwId when its first byte is not 0.
bool IconCommentRecord(DWORD dwId, BYTE* pRec)
{
    LONG cb = 0;
    BYTE* p = PfxReadSmallPacket(dwId, &cb);
    if (p == nullptr)
        return false;
    const bool fOk = cb >= kIconPacketOffset + kIconPacketBytes && p[kIconPacketOffset] != 0;
    if (fOk)
        std::memcpy(pRec, p + kIconPacketOffset, kIconPacketBytes);
    EngHeapFree(p);
    return fOk;
}

// The comment's box in a memory DC: its colour, a black frame and the initials.
void IconDrawCommentBox(HDC hdc, LONG x, LONG y, LONG cxScaled, LONG cyScaled, bool fScaled, const BITMAP& bm,
                        const BYTE* rec)
{
    const int cx = bm.bmWidth + 6;
    const int cy = bm.bmHeight + 2;
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hbm = hMem != nullptr ? CreateCompatibleBitmap(hdc, cx, cy) : nullptr;
    if (hbm == nullptr) {
        if (hMem != nullptr)
            DeleteDC(hMem);
        return;
    }
    const HGDIOBJ hOldBm = SelectObject(hMem, hbm);
    const COLORREF crFill = RGB(rec[kIconColourAt], rec[kIconColourAt + 1], rec[kIconColourAt + 2]);
    HBRUSH hFill = CreateSolidBrush(crFill);
    const RECT rc{0, 0, cx, cy};
    FillRect(hMem, &rc, hFill != nullptr ? hFill : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    if (hFill != nullptr)
        DeleteObject(hFill);
    FrameRect(hMem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    WCHAR16 wz[5] = {};
    for (int i = 0; i < 4; ++i)
        wz[i] = static_cast<WCHAR16>(rec[kIconInitialsAt + 2 * i] | (rec[kIconInitialsAt + 2 * i + 1] << 8));
    // The initials in a colour that stands out from the fill.
    const int nLight = GetRValue(crFill) * 30 + GetGValue(crFill) * 59 + GetBValue(crFill) * 11;
    const COLORREF crText = nLight < 128 * 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const HGDIOBJ hOldFont = SelectObject(hMem, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(hMem, TRANSPARENT);
    SetTextColor(hMem, crText);
    RECT rcText = rc;
    (void)TpiWzDrawText(hMem, wz, &rcText, kIconInitialsFormat);
    SelectObject(hMem, hOldFont);
    if (fScaled) {
        SetStretchBltMode(hdc, crText != RGB(0, 0, 0) ? WHITEONBLACK : BLACKONWHITE);
        StretchBlt(hdc, x, y, cxScaled, cyScaled, hMem, 0, 0, cx, cy, SRCCOPY);
    } else {
        BitBlt(hdc, x, y, cx, cy, hMem, 0, 0, SRCCOPY);
    }
    SelectObject(hMem, hOldBm);
    DeleteObject(hbm);
    DeleteDC(hMem);
}

}  // namespace

WORD DspCodeIconBitmap(DWORD dwCode)
{
    const WORD wCode = static_cast<WORD>(dwCode);
    const UINT uExtra = dwCode >> 16;
    switch (wCode) {
    case 0x04D3: return 7447;
    case 0x06DD: return 7565;
    case 0x09D4: return 7350;
    case 0x0ED4: return 7351;
    case 0x0FD4: return 7352;
    case 0x14D3: return 7358;
    case 0x31D4: return 7359;
    case 0x3AD4: return 7353;
    case 0x3BD4: return 7354;
    case kIconComment: return kIconPlainComment;
    case kIconAnyMarker: return uExtra > 1 ? 7348 : 7349;
    case 0x04DD: break;
    default: return 0;
    }
    // A sound or link marker by its extra data: nibble 9, then bit 3's three icons by bits 5 and
    // 4, else eight icons by the nibble in three rows by bits 5 and 4.
    const UINT uNibble = uExtra & 0x0F;
    const bool fBit3 = (uExtra & 0x08) != 0;
    const bool fBit4 = (uExtra & 0x10) != 0;
    const bool fBit5 = (uExtra & 0x20) != 0;
    if (uNibble == 9)
        return 7520;
    if (fBit3)
        return !fBit5 ? 7788 : (fBit4 ? 7790 : 7789);
    const WORD wRow = !fBit5 ? 7521 : (fBit4 ? 7537 : 7529);
    return static_cast<WORD>(wRow + (uNibble & 0x07));
}

int DspScreenDrawCodeIcon(LONG x, LONG y, LONG lineHeight, LONG iconHeight, DWORD code)
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr || iconHeight == 0)
        return 0;
    // Step 1.
    DspHideCaretOver(x, y, iconHeight, 2 * iconHeight);
    // Step 2: a scaled size for a small icon or a zoom below 100.
    const LONG lCellW = v->wMarkerWidth != 0 ? v->wMarkerWidth : 1;
    const LONG lCellH = v->wMarkerHeight != 0 ? v->wMarkerHeight : 1;
    const bool fScaled = iconHeight < lCellH || v->wZoom < 100;
    const LONG cxScaled = std::max<LONG>(1, FrmScaleX(v, iconHeight * lCellW / lCellH));
    const LONG cyScaled = std::max<LONG>(1, FrmScaleY(v, iconHeight) - 2);
    // Step 3: the place, lowered when the line is taller than the icon.
    LONG tx = 0;
    LONG ty = 0;
    VwTurnOffset(v->draw.pageAngle, x, y, &tx, &ty);
    const LONG px = FrmScaleX(v, tx + g_dspScreen.originX);
    LONG py = FrmScaleY(v, ty + g_dspScreen.originY);
    if (lineHeight > lCellH)
        py += FrmScaleY(v, lineHeight - lCellH);
    // Step 4: the bitmap of the code.
    const WORD wBitmap = DspCodeIconBitmap(code);
    HBITMAP hbm = wBitmap != 0 ? LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(wBitmap)) : nullptr;
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof(bm), &bm) == 0) {
        if (hbm != nullptr)
            DeleteObject(hbm);
        const HICON hIcon = LoadIconA(nullptr, IDI_QUESTION);
        if (hIcon != nullptr)
            DrawIcon(hdc, px, py + FrmScaleY(v, lineHeight) - GetSystemMetrics(SM_CYICON), hIcon);
        return 0;
    }
    // Step 6: a comment with its own record is a box.
    BYTE rec[kIconPacketBytes] = {};
    if (static_cast<WORD>(code) == kIconComment && IconCommentRecord(code >> 16, rec)) {
        IconDrawCommentBox(hdc, px + 1, py + 1, cxScaled, cyScaled, fScaled, bm, rec);
        DeleteObject(hbm);
        return 0;
    }
    // Step 5: the bitmap, stretched into the scaled size or as it is.
    HDC hMem = CreateCompatibleDC(hdc);
    if (hMem != nullptr) {
        const HGDIOBJ hOld = SelectObject(hMem, hbm);
        if (fScaled && bm.bmHeight > cyScaled)
            StretchBlt(hdc, px + 1, py + 1, std::max<LONG>(1, cxScaled - 2), std::max<LONG>(1, cyScaled - 2), hMem, 0, 0,
                       bm.bmWidth, bm.bmHeight, SRCCOPY);
        else
            BitBlt(hdc, px + 2, py + 2, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
    }
    DeleteObject(hbm);
    return 0;
}
