// postnet.cpp: the POSTNET bar code of the postal bar code code, drawn as filled bars through the
// view's graphics interface.
#include "display/lines/postnet.h"

#include "display/driver/drawctx.h"
#include "display/lines/codescan.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

namespace {

// Five bars per digit, the first bar in bit 4; a set bit is a full bar.
constexpr BYTE kPnTable[10] = {0x18, 0x03, 0x05, 0x06, 0x09, 0x0A, 0x0C, 0x11, 0x12, 0x14};
constexpr int kPnDigitsAt = 7;             // the digits' offset in the code's data
constexpr UINT kPnSizeLess = 4;            // the size word counts four bytes beyond the digits
constexpr BYTE kPnDarkPart = 32;           // a window colour part at or below this is dark

// The graphics interface the view draws through: the printer's base when printing, else the
// screen device.
CGIBASE* PnDevice(const VIEWSTATE* v)
{
    if (v == nullptr)
        return nullptr;
    return v->gfxBase != nullptr ? v->gfxBase : v->pDevice;
}

}  // namespace

void DspDrawPostnetBar(CGIBASE* pGi, bool bFull, LONG* plX)
{
    const LONG x = *plX;
    (void)pGi->LineRect(x, 0, x + kDspPostnetBarWidth, bFull ? kDspPostnetFullHeight : kDspPostnetHalfHeight, 0);
    *plX = x + kDspPostnetPitch;
}

void DspDrawPostnetDigit(CGIBASE* pGi, UINT uDigit, LONG* plX)
{
    if (uDigit > 9)
        return;
    for (int bit = 4; bit >= 0; --bit)
        DspDrawPostnetBar(pGi, ((kPnTable[uDigit] >> bit) & 1) != 0, plX);
}

void DspDrawPostnetDigits(CGIBASE* pGi, UINT cDigits, const char* pDigits)
{
    LONG x = 0;
    UINT uSum = 0;
    DspDrawPostnetBar(pGi, true, &x);
    for (UINT i = 0; i < cDigits; ++i) {
        if (pDigits[i] < '0' || pDigits[i] > '9')
            continue;
        const UINT d = UINT(pDigits[i] - '0');
        uSum = (uSum + d) % 10;
        DspDrawPostnetDigit(pGi, d, &x);
    }
    DspDrawPostnetDigit(pGi, (10 - uSum) % 10, &x);
    DspDrawPostnetBar(pGi, true, &x);
}

void DspDrawPostnet(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    DspRunFlush(pCtx, 0);
    const VIEWSTATE* v = g_dsp.pView;
    const VIEWOPS* ops = DspDrawOps();
    CGIBASE* pGi = PnDevice(v);
    if (ops == nullptr || pGi == nullptr || DspCodeDataByte(&c.reader, 0) != 0)
        return;
    const UINT cbSize = DspCodeDataWord(&c.reader, 1);
    const UINT cbData = DspCodeDataSize(&c.reader);
    if (cbSize == kReaderWordEnd || cbData <= UINT(kPnDigitsAt))
        return;
    UINT cMax = cbSize > kPnSizeLess ? cbSize - kPnSizeLess : 0;
    cMax = std::min({cMax, cbData - kPnDigitsAt, kDspPostnetMaxDigits});
    std::string digits;
    for (UINT i = 0; i < cMax; ++i) {
        const int b = DspCodeDataByte(&c.reader, kPnDigitsAt + int(i));
        if (b <= 0)
            break;
        if (b >= '0' && b <= '9')
            digits.push_back(char(b));
    }

    const LONG lWidth = LONG(digits.size()) * kDspPostnetDigitWidth + kDspPostnetExtraWidth;
    const LONG lTop = LONG(c.baselineY) - kDspPostnetBand;
    ops->BeginGraphic();
    ops->PushDrawState();
    ops->ShiftOrigin(0, lTop);
    ops->PushTransform(0, 0, lWidth, kDspPostnetBand, 0, 0, 0, 0);
    COLORREF cr = RGB(0, 0, 0);
    if (!DspPrinting()) {
        const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
        if (GetRValue(crWindow) <= kPnDarkPart && GetGValue(crWindow) <= kPnDarkPart && GetBValue(crWindow) <= kPnDarkPart)
            cr = GetSysColor(COLOR_WINDOWTEXT);
    }
    (void)pGi->ColorSetRgbt(GetRValue(cr), GetGValue(cr), GetBValue(cr), 0, 1, kGiSlotShapeOutline, 0);
    (void)pGi->LineSetStyle(nullptr, 0, kGiSlotShapeOutline);
    (void)pGi->TfmTranslate(0, kDspPostnetBand);
    (void)pGi->TfmScale(1, -1);
    DspDrawPostnetDigits(pGi, UINT(digits.size()), digits.data());
    ops->PopTransform();
    ops->PopDrawState();
    ops->EndGraphic(0, lTop, lWidth, kDspPostnetBand, 0);
}
