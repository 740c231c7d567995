// gfxtext.cpp: the size-attribute scaling of text in graphics and the shape object's answers.
#include "display/screen/gfxtext.h"

#include "boxes/shapeseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/wingdi.h"

LONG DspScaleBySizeAttrValue(LONG lValue, WORD wAttrs)
{
    if ((wAttrs & kGfxSizeDouble) != 0)
        return lValue * 2;
    if ((wAttrs & kGfxSizeOneHalf) != 0)
        return lValue + lValue / 2;
    if ((wAttrs & kGfxSizeLarge) != 0)
        return lValue * 120 / 100;
    if ((wAttrs & kGfxSizeSmall) != 0)
        return lValue * 80 / 100;
    if ((wAttrs & kGfxSizeFineMask) != 0)
        return lValue * 60 / 100;
    return lValue;
}

LONG DspScaleBySizeAttr(const GFXTEXTOBJ& obj)
{
    return DspScaleBySizeAttrValue(obj.width, obj.sizeAttrs);
}

LONG DspScaleHeightBySizeAttr(const GFXTEXTOBJ& obj)
{
    return DspScaleBySizeAttrValue(obj.height, obj.sizeAttrs);
}

int DspGfxFontType(CActualFont* pFont)
{
    if (pFont == nullptr || pFont->Document() == nullptr)
        return 0;
    QMFM q{};
    if (pFont->Document()->GetFontMetrics(pFont, nullptr, &q, 0) == FALSE)
        return 0;
    return q.bFaceType == kOftTypeTrueType ? kGfxFontOutline : 0;
}

int DspGfxTextCaps(const GFXTEXTOBJ& obj)
{
    if (obj.font == nullptr)
        return 0;
    const int nType = DspGfxFontType(obj.font);
    if (nType == kGfxFontOwnText)
        return kGfxCapsOwnText;
    // A device without a DC of its own draws on the display.
    const HDC hdc = obj.device != nullptr ? obj.device->DrawDC() : nullptr;
    const int nCaps = GetDeviceCaps(hdc, TEXTCAPS);
    int nAnswer = 0;
    if ((nCaps & TC_CR_ANY) != 0)
        nAnswer |= kGfxCapsTurnAny;
    if ((nCaps & TC_CR_90) != 0)
        nAnswer |= kGfxCapsTurn90;
    if ((nCaps & TC_SA_CONTIN) != 0 || nType == kGfxFontOutline)
        nAnswer |= kGfxCapsScalable;
    if (nType == kGfxFontOutline)
        nAnswer |= kGfxCapsTurnAny;
    return nAnswer;
}

int DspShapeTextKind(BYTE* pbKind)
{
    IBoxShapeObject* pShape = BoxShapeObject();
    if (pShape == nullptr)
        return 1;
    if (pShape->StateQuery() != 0) {
        *pbKind = kDspShapeTextKindActive;
        return 0;
    }
    *pbKind = kDspShapeTextKindPlain;
    if ((pShape->FlagByte(1) & 0x10) == 0)
        *pbKind |= kDspShapeTextKindTurns;
    return 0;
}

int DspShapeDefaultMetrics(LONG* plPair, void** ppOut)
{
    plPair[0] = 0;
    plPair[1] = 60;
    *ppOut = nullptr;
    return 0;
}

int DspShapeTextModes(int nFlag, int nKind, int* pA, int* pB, int* pC)
{
    IBoxShapeObject* pShape = BoxShapeObject();
    if (pShape != nullptr && pShape->StateQuery() != 0) {
        *pA = 2;
        *pB = 4;
        *pC = nKind == 4 ? 3 : 0;
        return 0;
    }
    *pA = 3;
    *pB = nFlag == 1 ? 3 : 1;
    *pC = 0;
    return 0;
}

int DspShapeGetOffsets(WORD* pwX, WORD* pwY)
{
    IBoxShapeObject* pShape = BoxEditedShape();
    if (pShape == nullptr)
        return 1;
    *pwX = pShape->EditOffsetX();
    *pwY = pShape->EditOffsetY();
    return 0;
}
