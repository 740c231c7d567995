// pagenumber.cpp: the page number text placed by the page-numbering settings.
#include "display/lines/pagetexts.h"

#include "boxes/edit/shorttext.h"
#include "display/driver/drawctx.h"
#include "display/driver/areas.h"
#include "display/lines/dsppage.h"
#include "display/lines/linedraw.h"
#include "display/lines/margins.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "display/dspstate.h"

namespace {

// Builds a page's number text and draws it at the top or bottom of the page. The stored text is
// read as 16-bit characters, in which placeholders are replaced by formatted numbers, a space or a
// hyphen. The position kind then gives the height and alignment, and the text goes out through
// DspDrawTextAt while the context's text state is switched to the page's number settings.
constexpr UINT kPnNumberChars = kEngNumberTextChars;   // one formatted number with its terminator
enum : int { kPnLeft = 0, kPnCentre = 1, kPnRight = 2 };

// Appends the digits without their terminator, so that several numbers and the text between them
// join into one string.
void PnAppendNumber(std::vector<WCHAR16>& out, WORD wValue, BYTE bStyle)
{
    WCHAR16 buf[kPnNumberChars] = {};
    (void)EngFormatNumberStyle(wValue, bStyle, nullptr, buf, kPnNumberChars);
    for (const WCHAR16* p = buf; *p != 0; ++p)
        out.push_back(*p);
}

}  // namespace

std::vector<WCHAR16> DspPageNumberText(const DSPPAGE* pPage)
{
    std::vector<WCHAR16> out;
    BYTE ab[kBoxShortTextMax] = {};
    const UINT cb = pPage->numberText != 0 ? EngCallHook(g_engHooks.pfnBoxReadShortTextPacket, 0u, pPage->numberText, ab, UINT(sizeof ab)) : 0;
    // Each character is two bytes, low byte first: 0x41, 0x00 is 'A'. An odd byte at the end is
    // ignored, and a page without text gives only the terminator.
    for (UINT i = 0; i + 1 < cb; i += 2) {
        const WCHAR16 ch = WCHAR16(ab[i] | (ab[i + 1] << 8));
        if (ch == 0)
            break;
        if (ch >= kDspPnNumberFirst && ch <= kDspPnNumberLast) {
            const UINT k = ch - kDspPnNumberFirst;
            PnAppendNumber(out, pPage->numbers[k], pPage->numberStyles[k]);
        } else if (ch == kDspPnDocNumber) {
            PnAppendNumber(out, g_dsp.wDocWideNumber, g_dsp.bDocWideNumberStyle);
        } else if (ch == kDspPnSpace) {
            out.push_back(' ');
        } else if (ch == kDspPnHyphen) {
            out.push_back('-');
        } else {
            out.push_back(ch);
        }
    }
    // Added even to an empty text, as the measuring and drawing calls take a terminated string.
    out.push_back(0);
    return out;
}

void DspDrawPageNumberText(DRAWCTX* pCtx, DSPPAGE* pPage, BOOL fErase)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr || pPage == nullptr)
        return;
    const BYTE bKind = pPage->numberPosKind;
    const bool bOdd = (pPage->numbers[0] & 1) != 0;
    LONG y = 0;
    int nAlign = kPnLeft;
    switch (bKind) {
    case 1: case 2: case 3: case 4: case 9:
        y = pPage->topAreaHeight;
        break;
    case 5: case 6: case 7: case 8: case 10:
        // With a page height of 15840, a line height of 240 and a bottom area of 720, the number's
        // top lies at 14880.
        y = LONG(pPage->pageHeightPage) - pPage->numberLineHeight - pPage->bottomAreaHeight;
        break;
    default:
        return;
    }
    // Kinds 1 and 5 keep the left alignment. Kinds 4 and 8 stand right on odd pages and left on
    // even ones; 9 and 10 do the reverse.
    switch (bKind) {
    case 2: case 6: nAlign = kPnCentre; break;
    case 3: case 7: nAlign = kPnRight; break;
    case 4: case 8: nAlign = bOdd ? kPnRight : kPnLeft; break;
    case 9: case 10: nAlign = bOdd ? kPnLeft : kPnRight; break;
    default: break;
    }
    if (fErase)
        (void)DspEraseRect(pCtx, 0, WORD(y), pPage->pageWidth, pPage->numberLineHeight);

    const WORD wDisplayFlags = c.displayFlags;
    const WORD wForced = c.forcedAttributes;
    DSPLINE* pLine = c.lineRec;
    c.attributes = pPage->numberAttributes;
    c.fontId = pPage->numberFont;
    c.fontId2 = pPage->numberFont;
    c.displayFlags &= WORD(~kDcDispHighlight);
    c.forcedAttributes = 0;
    // The number belongs to no line, so the context holds no line record until the text is out;
    // the caller's record is put back at the end.
    c.lineRec = nullptr;
    DspApplyTextState(pCtx);
    ops->SetTextColor(pPage->numberColor[0], pPage->numberColor[1], pPage->numberColor[2], pPage->numberColor[3]);

    const std::vector<WCHAR16> text = DspPageNumberText(pPage);
    LONG x = pPage->numberX;
    // numberX is the text's start, middle or end by alignment: at 6120 with a width of 400,
    // centred text starts at 5920 and right-aligned text at 5720.
    if (nAlign != kPnLeft) {
        const LONG lWidth = DspMeasureString(c.fontSlot, text.data());
        x -= nAlign == kPnCentre ? lWidth / 2 : lWidth;
    }
    y += DspLineOffsetY(pCtx);
    DspDrawTextAt(pCtx, x, y, text.data());
    c.displayFlags = wDisplayFlags;
    c.forcedAttributes = wForced;
    c.lineRec = pLine;
}

LONG DspLineOffsetY(const DRAWCTX* pCtx)
{
    if (pCtx->lineOffset == nullptr)
        return 0;
    if (DspPrinting() && (g_dsp.bPrintOrigin & 0x01) != 0)
        return 0;
    // The offset is the first two bytes, low byte first and unsigned, so it only moves text down:
    // 0x78, 0x00 is 120.
    const auto* pb = static_cast<const BYTE*>(pCtx->lineOffset);
    return LONG(pb[0] | (pb[1] << 8));
}
