// textdraw.cpp: the text-drawing object.
#include "boxes/textdraw/textdraw.h"

#include "display/fontmap.h"
#include "display/screen/gfxtext.h"
#include "engine/fontlists.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/charset.h"
#include "platform/maker/vgx/gidevice.h"

#include <algorithm>
#include <new>
#include <vector>

// Keeps one current font for a text-drawing object and draws strings with it through a table of
// callbacks. Changing the face, size or attributes stores the new values and then selects again,
// which leaves the handle and record that measuring and drawing rely on, so a font must be
// selected before either. A string is cut into runs by the font that has each character, and each
// run goes to the output's callbacks. Positions are 16.16 fixed point, character widths whole
// units. Pushed frames save and bring back the selection.
bool g_fTextDrawFrameFails = false;

TEXTDRAW::~TEXTDRAW()
{
    TextDrawFree(this);
}

void TextDrawInit(TEXTDRAW* td, COFTDocument* pDoc, CGIBASE* pGi, const TEXTDRAWOUTPUT* pOutput)
{
    // The pointers are kept, not what they point to, so the output table must last as long as it
    // is in use. No font is selected here.
    td->fonts.pDoc = pDoc;
    td->pGi = pGi;
    td->pOutput = pOutput;
}

// Leaves pFrames null, so the destructor finds nothing more to free after an explicit call. The
// saved selections are dropped, not restored.
void TextDrawFree(TEXTDRAW* td)
{
    while (td->pFrames != nullptr) {
        TEXTDRAWFRAME* p = td->pFrames;
        td->pFrames = p->pPrev;
        delete p;
    }
}

namespace {

bool MappingOn(const TEXTDRAW* td)
{
    return td->fMapCodePages && (td->wMapFlags & kTdNoMap) == 0 && td->wCodePage != 0;
}

}  // namespace

// Rebuilds the handle and record from wFace, wSize and wAttrs. On failure the handle is kEngNoFont
// and the record null, while the face, size and attributes keep their new values.
int TextDrawSelectFont(TEXTDRAW* td)
{
    td->pRecord = nullptr;
    if (td->wFace == kEngNoFont) {
        td->wHandle = kEngNoFont;
        return 1;
    }
    const LONG lSize = DspScaleBySizeAttrValue(td->wSize, WORD(td->wAttrs & kTdSizeMask));
    WORD wHandle = kEngNoFont;
    // The range check comes first because the size is then cut to a WORD. The variant is derived
    // from the handle the face selection has just given.
    if (lSize < 1 || lSize > 0xFFFF || EngFontSelectFace(&td->fonts, td->wFace, WORD(lSize), &wHandle) != 0 ||
        EngFontSelectVariant(&td->fonts, wHandle, WORD(td->wAttrs & kEngFontAttrMask), &wHandle) != 0) {
        td->wHandle = kEngNoFont;
        return 1;
    }
    td->pRecord = EngFontLock(&td->fonts, wHandle);
    if (td->pRecord == nullptr) {
        td->wHandle = kEngNoFont;
        return 1;
    }
    td->wHandle = wHandle;
    // The height is taken only without superscript or subscript, so that TextDrawString shifts the
    // baseline by the normal font's height and not by that of the raised or lowered one.
    if ((td->wAttrs & (kTdSuperscript | kTdSubscript)) == 0)
        td->wNormalHeight = td->pRecord->wHeight;
    // A font the code page cannot be mapped to stays as it is: the selection still holds.
    if (MappingOn(td) && td->pRecord->wCodePage != td->wCodePage)
        DspFontMapCodePage(&td->fonts, td->wHandle, td->wCodePage);
    return 0;
}

int TextDrawSetFace(TEXTDRAW* td, const OFTFontDescriptor& desc)
{
    const WORD wFace = EngFontRegisterFace(&td->fonts, desc);
    if (wFace == kEngNoFont)
        return 1;
    td->wFace = wFace;
    // The face no longer comes from the font list, so the next TextDrawSetFontByIndex must not
    // take its early return.
    td->wFontIndex = kEngNoFont;
    return TextDrawSelectFont(td);
}

int TextDrawSetFontFromBlock(TEXTDRAW* td, WORD iIndex)
{
    if (td->pDescriptors == nullptr || iIndex >= td->cDescriptors)
        return 1;
    return TextDrawSetFace(td, td->pDescriptors[iIndex]);
}

int TextDrawSetFontByIndex(TEXTDRAW* td, WORD iIndex)
{
    DAMLIST* pList = td->pFontList;
    if (pList == nullptr || pList->cRecords == 0)
        return 1;
    if (iIndex >= pList->cRecords)
        iIndex = 0;
    // The face is compared as well because TextDrawPop can bring back another face while
    // wFontIndex stays. A repeated index also keeps a size set since the first call.
    if (iIndex == td->wFontIndex && td->wFace == td->wFontIndexFace && td->wHandle != kEngNoFont)
        return 0;
    FONTENTRY entry{};
    if (!DAMcopy(pList, iIndex, &entry))
        return 1;
    // The conversion below rounds to the nearest unit: 602 gives 603 / 3 = 201, and 1 gives 2 / 3
    // = 0, raised to 1.
    WORD wSize3600 = entry.cSizes > 0 && entry.pSizes != nullptr ? entry.pSizes[0].wSize : kEngDefaultFontSize;
    if (wSize3600 == 0)
        wSize3600 = kEngDefaultFontSize;
    // The list's sizes are 1/3600 inch, the font layer's document units 1/1200 (at least one).
    const WORD wSize = WORD(std::max((wSize3600 + 1) / 3, 1));
    OFTFontDescriptor desc{};
    if (EngFontDescFromEntry(entry, wSize, &desc) != 0)
        return 1;
    const WORD wFace = EngFontRegisterFace(&td->fonts, desc);
    if (wFace == kEngNoFont)
        return 1;
    // Nothing in the object changes before this point, so every earlier failure leaves the former
    // selection in force.
    td->wFace = wFace;
    td->wSize = td->wSize2 = wSize;
    td->wFontIndex = iIndex;
    td->wFontIndexFace = wFace;
    return TextDrawSelectFont(td);
}

int TextDrawSetSize(TEXTDRAW* td, WORD wSize)
{
    td->wSize = td->wSize2 = wSize;
    return TextDrawSelectFont(td);
}

int TextDrawSetSizes(TEXTDRAW* td, LONG a, LONG b)
{
    // Rounds 16.16 to whole units within 0 to 0x7FFF: 0xC8000 (12.5) gives 13. The sum is made in
    // 64 bits so that adding the half cannot overflow. Only b, as wSize, selects the font.
    const auto round = [](LONG v) { return WORD(std::clamp<long long>((static_cast<long long>(v) + 0x8000) >> 16, 0, 0x7FFF)); };
    td->wSize = round(b);
    td->wSize2 = round(a);
    return TextDrawSelectFont(td);
}

int TextDrawSetAttributes(TEXTDRAW* td, WORD wAttrs)
{
    if (wAttrs == td->wAttrs)
        return 0;
    td->wAttrs = wAttrs;
    return TextDrawSelectFont(td);
}

WORD TextDrawGetHandle(const TEXTDRAW* td)
{
    return td->wHandle;
}

int TextDrawGetMetrics(const TEXTDRAW* td, ENGFONTRECORD* pRecord)
{
    if (td->pRecord == nullptr)
        return 1;
    *pRecord = *td->pRecord;
    return 0;
}

// Locks the current handle afresh, where TextDrawGetMetrics copies the record already held. Both
// leave *pRecord untouched on failure.
int TextDrawGetFontRecord(TEXTDRAW* td, ENGFONTRECORD* pRecord)
{
    const ENGFONTRECORD* p = EngFontLock(&td->fonts, td->wHandle);
    if (p == nullptr)
        return 1;
    *pRecord = *p;
    return 0;
}

// The frame holds neither the code page, the mapping flags nor the font list index; changes to
// those outlast the matching pop.
int TextDrawPush(TEXTDRAW* td)
{
    auto* p = g_fTextDrawFrameFails ? nullptr : new (std::nothrow) TEXTDRAWFRAME;
    if (p == nullptr)
        return kTdErrNoMemory;
    *p = TEXTDRAWFRAME{td->wFace, td->wAttrs, td->wSize, td->wSize2, td->wHandle, td->pFrames};
    td->pFrames = p;
    return 0;
}

int TextDrawPop(TEXTDRAW* td)
{
    TEXTDRAWFRAME* p = td->pFrames;
    if (p == nullptr)
        return kTdErrNoFrame;
    td->wFace = p->wFace;
    td->wAttrs = p->wAttrs;
    td->wSize = p->wSize;
    td->wSize2 = p->wSize2;
    // The saved handle is put back without a new selection. When it differs, the record must be
    // locked again, or it would still describe the inner font.
    if (p->wHandle != td->wHandle) {
        td->wHandle = p->wHandle;
        td->pRecord = EngFontLock(&td->fonts, td->wHandle);
    }
    td->pFrames = p->pPrev;
    delete p;
    return 0;
}

namespace {

// The font that draws a character: the start font, else the first of its fallbacks that has
// it. False when none has.
bool FontFor(TEXTDRAW* td, WORD wStart, WCHAR16 ch, WORD* pwHandle, LONG* plWidth)
{
    if (EngFontCharWidth(&td->fonts, wStart, ch, plWidth) == 0) {
        *pwHandle = wStart;
        return true;
    }
    WORD w = wStart;
    // Each step asks for the fallback of the font tried last, not of the start font. The limit
    // ends the walk even if the fallbacks form a ring.
    for (int i = 0; i < kTdMaxFallbacks; ++i) {
        WORD wNext = kEngNoFont;
        if (EngFontNextFallback(&td->fonts, w, ch, &wNext) != 0 || wNext == w)
            return false;
        if (EngFontCharWidth(&td->fonts, wNext, ch, plWidth) == 0) {
            *pwHandle = wNext;
            return true;
        }
        w = wNext;
    }
    return false;
}

LONG RoundUnits(LONG v)
{
    // Halves round up: 0x18000 (1.5) gives 2, and -1.5 gives -1. Only the upper end is capped.
    return LONG(std::min<long long>((static_cast<long long>(v) + 0x8000) >> 16, 0x7FFF));
}

// Hands one run to the user: the text attribute sets, the transform, the characters.
int DrawRun(TEXTDRAW* td, WORD wHandle, LONG x, LONG y, const std::vector<WCHAR16>& run, const std::vector<LONG>& widths)
{
    // An empty run succeeds even without an output; it arises when a string's first character
    // already needs a fallback.
    if (run.empty())
        return 0;
    if (td->pOutput == nullptr || td->pOutput->pfnText == nullptr)
        return 1;
    CTFMMATRIX m{kTfmIdentityFlags, 1, 0, 0, 1, 0, 0};
    if (td->pGi != nullptr) {
        // The text's fill and outline are current only during the callbacks. The shape's are set
        // again below even when a callback fails.
        td->pGi->AttrsSetCur(0, kGiSlotTextFill);
        td->pGi->AttrsSetCur(1, kGiSlotTextOutline);
        td->pGi->TfmQuery(&m);
    }
    int r = 0;
    if (td->pOutput->pfnTransform != nullptr)
        r = td->pOutput->pfnTransform(td, wHandle, m);
    if (r == 0)
        r = td->pOutput->pfnText(td, wHandle, RoundUnits(x), RoundUnits(y), run.data(), int(run.size()), m, widths.data());
    if (td->pGi != nullptr) {
        td->pGi->AttrsSetCur(0, kGiSlotShapeFill);
        td->pGi->AttrsSetCur(1, kGiSlotShapeOutline);
    }
    return r;
}

}  // namespace

int TextDrawCharWidth(TEXTDRAW* td, WCHAR16 ch, LONG* plWidth)
{
    WORD w = kEngNoFont;
    return td->wHandle != kEngNoFont && FontFor(td, td->wHandle, ch, &w, plWidth) ? 0 : 1;
}

// A null string measures 0. *plWidth is written only when every character has a font.
int TextDrawStringWidth(TEXTDRAW* td, const WCHAR16* s, LONG* plWidth)
{
    LONG sum = 0;
    for (; s != nullptr && *s != 0; ++s) {
        LONG w = 0;
        if (TextDrawCharWidth(td, *s, &w) != 0)
            return 1;
        sum += w;
    }
    *plWidth = sum;
    return 0;
}

int TextDrawString(TEXTDRAW* td, LONG* plX, LONG lY, const WCHAR16* s, int nAlign)
{
    if (td->wHandle == kEngNoFont)
        return 1;
    // Superscript raises the baseline by seven eighths of the normal height; subscript lowers it
    // by an eighth of it.
    if ((td->wAttrs & kTdSuperscript) != 0)
        lY -= LONG(7 * (td->wNormalHeight / 8)) << 16;
    else if ((td->wAttrs & kTdSubscript) != 0)
        lY += LONG((td->wNormalHeight & ~7) / 8) << 16;
    if (s == nullptr || *s == 0)
        return 0;
    // With width 100 and *plX at 300, alignment 1 starts at 200 and ends at 300; alignment 2
    // starts at 250 and ends at 350. Measuring first means a character without a font fails before
    // anything is drawn.
    if (nAlign == 1 || nAlign == 2) {
        LONG w = 0;
        if (TextDrawStringWidth(td, s, &w) != 0)
            return 1;
        *plX -= (nAlign == 1 ? w : w / 2) << 16;
    }
    const WORD wStart = td->wHandle;
    const ENGFONTRECORD* pStartRecord = td->pRecord;
    std::vector<WCHAR16> run;
    std::vector<LONG> widths;
    LONG xRun = *plX;
    WORD wRun = wStart;
    int r = 0;
    for (; *s != 0; ++s) {
        WORD wFont = kEngNoFont;
        LONG w = 0;
        // The search begins at the start font for each character, so the text returns to it as
        // soon as it has the character again.
        if (!FontFor(td, wStart, *s, &wFont, &w)) {
            r = 1;
            break;
        }
        // *plX has not yet moved past this character, so it is where the new run starts. A failed
        // run does not stop the loop: *plX still advances, but the last run is left undrawn.
        if (wFont != wRun) {
            if (DrawRun(td, wRun, xRun, lY, run, widths) != 0)
                r = 1;
            run.clear();
            widths.clear();
            xRun = *plX;
            wRun = wFont;
        }
        run.push_back(*s);
        widths.push_back(w);
        *plX += w << 16;
    }
    if (r == 0 && DrawRun(td, wRun, xRun, lY, run, widths) != 0)
        r = 1;
    // The callbacks receive the object itself and could select another font in it.
    td->wHandle = wStart;
    td->pRecord = pStartRecord;
    return r;
}

int TextDrawStringAt(TEXTDRAW* td, LONG lX, LONG lY, const WCHAR16* s, int nAlign)
{
    return TextDrawString(td, &lX, lY, s, nAlign);
}

void TextDrawSetNoMap(TEXTDRAW* td, bool fNoMap)
{
    // Takes effect at the next selection or code page change; the current font is not mapped again
    // here.
    td->wMapFlags = fNoMap ? WORD(td->wMapFlags | kTdNoMap) : WORD(td->wMapFlags & ~kTdNoMap);
}

int TextDrawSetCodePage(TEXTDRAW* td, WORD wCodePage)
{
    // Stored even while mapping is off, so a later selection can use it. Unlike a selection, this
    // call returns the mapping's own result.
    td->wCodePage = wCodePage;
    if (!MappingOn(td) || td->pRecord == nullptr || td->pRecord->wCodePage == wCodePage)
        return 0;
    return DspFontMapCodePage(&td->fonts, td->wHandle, wCodePage);
}

void TextDrawRunBegin(TEXTDRAW* td)
{
    if (td->pOutput != nullptr && td->pOutput->pfnRunBegin != nullptr)
        td->pOutput->pfnRunBegin(td);
}

void TextDrawRunEnd(TEXTDRAW* td)
{
    if (td->pOutput != nullptr && td->pOutput->pfnRunEnd != nullptr)
        td->pOutput->pfnRunEnd(td);
}

namespace {

void DisplayRunBegin(TEXTDRAW*)
{
    DspTextRunBegin();
}

void DisplayRunEnd(TEXTDRAW*)
{
    DspTextRunEnd();
}

int DisplayText(TEXTDRAW* td, WORD wHandle, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX&,
                const LONG* pWidths)
{
    CActualFont* pFont = EngFontActual(&td->fonts, wHandle);
    if (pFont == nullptr || td->pGi == nullptr || cch < 0 || cch > kGfxMaxChars)
        return 1;
    // One element more than the run keeps the text zero-terminated. A character without a 16-bit
    // Unicode value fails the whole run before any of it is drawn.
    std::vector<WCHAR> text(size_t(cch) + 1, 0);
    for (int i = 0; i < cch; ++i) {
        const int u = OFcharQM6xToUnicode(pRun[i]);
        if (u <= 0 || u > 0xFFFF)
            return 1;
        text[size_t(i)] = WCHAR(u);
    }
    const GFXTEXTOBJ obj{td->pGi, pFont, 0, 100, 0, 0, 0};
    const GFXTEXTXFORM xf{0};
    return DspGfxTextHooks().pfnDrawText(obj, x, y, text.data(), cch, xf, pWidths);
}

}  // namespace

// With no transform callback, DrawRun goes straight to DisplayText, which leaves the matrix
// unused.
const TEXTDRAWOUTPUT kTextDrawDisplayOutput = {nullptr, DisplayText, nullptr, DisplayRunBegin, DisplayRunEnd};
