// textrun.cpp: the pending text run of the line drawer, its character mapping and the font it
// is drawn in.
#include "display/lines/textrun.h"

#include "core/charmap.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/interp/formatfont.h"
#include "format/state/substfont.h"
#include "format/state/widewidth.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/codepage.h"
#include "display/dspstate.h"

#include <algorithm>
#include <iterator>

namespace {

// Table ranges 15 to 17 hold the character sets 36 to 38.
constexpr BYTE kTrRangeWideFirst = 15;
constexpr BYTE kTrSetWideLast = 38;
constexpr BYTE kTrSetDirectLast = 14;
constexpr BYTE kTrSetKindConverted = 11;    // drawn directly only when the kind has bit 0x01
constexpr BYTE kTrSetWideTable = 38;        // of this set, codes above 85 take the wide width
constexpr BYTE kTrSetWideTableLast = 85;
constexpr WCHAR16 kTrBackslash = 92;
constexpr WCHAR16 kTrKind1Backslash = 1036;  // set 4, code 12
constexpr WCHAR16 kTrKind2Backslash = 1110;  // set 4, code 86

FONTCACHE TrCurrentCache()
{
    return FntCacheOfLists(&g_eng.pfx.fonts);
}

const WIDTHREC* TrWidthRecord(DWORD dwIndex)
{
    if (dwIndex == kDspNoWidthTable)
        return nullptr;
    DAMLIST* pList = TrCurrentCache().widthList;
    if (pList == nullptr || dwIndex >= pList->cRecords)
        return nullptr;
    return static_cast<const WIDTHREC*>(DAMlock(pList, dwIndex));
}

VIEWSTATE* TrView()
{
    return g_dsp.pView;
}

bool TrViewWantsWidths()
{
    const VIEWSTATE* v = TrView();
    return v != nullptr && (v->bTextFlags & kVwTextWidths) != 0;
}

bool TrViewTwoByte()
{
    const VIEWSTATE* v = TrView();
    return v != nullptr && (v->bTextFlags & kVwTextTwoByte) != 0;
}

// The replacement character of a font kind, lead byte high; 0 for a kind without one.
WCHAR16 TrReplacement(BYTE bKind)
{
    switch (bKind) {
    case 1: return 0x81A0;
    case 2: return 0xA1E0;
    case 4: return 0xA1F5;
    case 8: return 0xA1BC;
    default: return 0;
    }
}

// The width a character adds to runWidths (see DspRunPutChar), drawn in font slot wSlot with
// width table pTable.
WORD TrRunCharWidth(const DRAWCTX& c, WORD wSlot, const WIDTHREC* pTable, WCHAR16 ch)
{
    if (ch == kDspSpace)
        return c.spaceWidth;
    const BYTE bSet = BYTE(ch >> 8);
    const BYTE bCode = BYTE(ch & 0xFF);
    if (bSet > kTrSetWideLast || (bSet == kTrSetWideTable && bCode > kTrSetWideTableLast) ||
        (bSet >= kDspSetWideFirst && pTable->wide != 0))
        return c.wideWidth;
    // A table of coverage bits gives no widths: a covered character is measured alone.
    if (pTable->fixedPitch != 0) {
        WORD wBit = 0;
        if (DspCharInFont(pTable, bSet, bCode, &wBit) != 0)
            return c.spaceWidth;
        const WCHAR16 sz[2] = {ch, 0};
        return DspMeasureString(wSlot, sz);
    }
    if ((c.sentAttributes & kDspAttrUpperCase) != 0)
        ch = wtoupper(ch);
    WORD w = 0;
    if (DspCharInFont(pTable, BYTE(ch >> 8), BYTE(ch & 0xFF), &w) == 0)
        return w;
    if (bSet >= kDspSetWideFirst)
        return c.wideWidth;
    const WCHAR16 sz[2] = {ch, 0};
    return DspMeasureString(wSlot, sz);
}

// The width table of a font slot's display record; kDspNoWidthTable for none.
DWORD TrSlotWidthTable(const AFONTSCREEN* pFont)
{
    return pFont != nullptr && pFont->widthRecIndex < kFntNotBuilt ? pFont->widthRecIndex : kDspNoWidthTable;
}

// The slot of the font that draws character wChar, which the context's font lacks: the next font
// of the library's substitute chain that has it, the one the layout measured it with
// (FmtNextSubstituteFont); kFmtNoSubstitute when substitution is off or no font has it.
WORD TrSubstituteSlot(const DRAWCTX& c, WCHAR16 wChar)
{
    if (g_dsp.fFontSubstOff != 0)
        return kFmtNoSubstitute;
    FONTCACHE cache = TrCurrentCache();
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    AFONTREC rec{};
    if (pDoc == nullptr || cache.actualList == nullptr || c.fontSlot >= cache.actualList->cRecords ||
        !DAMcopy(cache.actualList, c.fontSlot, &rec))
        return kFmtNoSubstitute;
    // A slot without a width table tells nothing of its coverage: its face is asked.
    if (pDoc->HasCharacter(rec.font, wChar) != FALSE)
        return kFmtNoSubstitute;
    const WORD wSlot = FmtNextSubstituteFont(c.fontSlot, wChar, &cache);
    if (wSlot != kFmtNoSubstitute)
        FmtRefreshScreenRecord(wSlot, TrView(), &cache);
    return DspFontSlotRecord(wSlot) != nullptr ? wSlot : kFmtNoSubstitute;
}

}  // namespace

const VIEWOPS* DspDrawOps()
{
    return g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
}

WCHAR16 DspDocumentChar(BYTE b)
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    return pMap != nullptr ? SysCharMapToChar(pMap, b) : WCHAR16(b);
}

bool DspPrinting()
{
    return DspCurrentViewMode() == kDspViewModePrint;
}

int DspCharInFont(const WIDTHREC* pTable, BYTE bSet, BYTE bCode, WORD* pwWidth)
{
    if (pTable == nullptr)
        return 1;
    BYTE bRange = bSet;
    if (bSet >= kDspSetWideFirst && bSet <= kTrSetWideLast)
        bRange = BYTE(kTrRangeWideFirst + (bSet - kDspSetWideFirst));
    else if (bSet > kTrSetDirectLast)
        return 1;
    WORD w = 0;
    if (FmtLookupWidth(pTable, WCHAR16((bRange << 8) | bCode), 0, 0, /*bKind=*/0, &w) == 0)
        return 1;
    *pwWidth = w;
    return 0;
}

const AFONTSCREEN* DspFontSlotRecord(WORD wSlot)
{
    DAMLIST* pList = TrCurrentCache().screenList;
    if (pList == nullptr || wSlot >= pList->cRecords)
        return nullptr;
    return static_cast<const AFONTSCREEN*>(DAMlock(pList, wSlot));
}

void DspSelectFontSlot(DRAWCTX* pCtx, WORD wSlot)
{
    DRAWCTX& c = *pCtx;
    c.fontSlot = wSlot;
    // A slot last made for another zoom (the view was zoomed since the line was laid out, and
    // laying out never met the font again) is made again for the view's zoom first: its glyphs
    // would be drawn at the old size on positions of the new one.
    VIEWSTATE* v = TrView();
    FONTCACHE cache = TrCurrentCache();
    FmtRefreshScreenRecord(wSlot, v, &cache);
    const AFONTSCREEN* pFont = DspFontSlotRecord(wSlot);
    if (pFont == nullptr)
        return;
    c.fontCharSet = BYTE(pFont->setClass & 0x0F);
    c.spaceWidth = pFont->spaceWidth;
    c.wideWidth = pFont->dbcsWidth != 0 ? pFont->dbcsWidth : pFont->avgWidth;
    c.widthTable = pFont->widthRecIndex < kFntNotBuilt ? pFont->widthRecIndex : kDspNoWidthTable;
    c.sentFontSlot = wSlot;
    if (v != nullptr)
        v->ops->SetFont(pFont->font);
}

void DspSendCharSlot(DRAWCTX* pCtx, WORD wSlot)
{
    DRAWCTX& c = *pCtx;
    if (wSlot == c.fontSlot) {
        DspSelectFontSlot(pCtx, wSlot);
        return;
    }
    // A substitute is sent alone: the context keeps its own font for the characters after.
    const AFONTSCREEN* pFont = DspFontSlotRecord(wSlot);
    VIEWSTATE* v = TrView();
    if (pFont == nullptr || v == nullptr)
        return;
    c.sentFontSlot = wSlot;
    v->ops->SetFont(pFont->font);
}

int DspMapChar(const DRAWCTX* pCtx, WCHAR16 wChar, WCHAR16* pwOut, WORD* pwSlot)
{
    const DRAWCTX& c = *pCtx;
    *pwSlot = c.fontSlot;
    const BYTE bKind = c.fontCharSet;
    if ((bKind == 1 && wChar == kTrKind1Backslash) || (bKind == 2 && wChar == kTrKind2Backslash)) {
        *pwOut = kTrBackslash;
        return 0;
    }
    *pwOut = wChar;
    const BYTE bSet = BYTE(wChar >> 8);
    const bool bConvert = DspCurrentViewMode() != kDspViewModePrint;
    // A Shift-JIS font shows set 11 in its own code page.
    if (bKind == 1 && bSet == kTrSetKindConverted && bConvert) {
        if (const int nAnsi = TpiGetAnsi(wChar, bKind, 0); nAnsi >= 0) {
            *pwOut = WCHAR16(nAnsi);
            return 0;
        }
    }
    WORD w = 0;
    if (DspCharInFont(TrWidthRecord(c.widthTable), bSet, BYTE(wChar & 0xFF), &w) == 0)
        return 0;
    // A character the font lacks is drawn in the substitute font that has it, before any
    // conversion: the glyph the layout measured rather than the font's empty one.
    if (const WORD wSubstitute = TrSubstituteSlot(c, wChar); wSubstitute != kFmtNoSubstitute) {
        *pwSlot = wSubstitute;
        return 0;
    }
    if (bSet <= kTrSetDirectLast && (bSet != kTrSetKindConverted || (bKind & 0x01) != 0))
        return 0;
    if (bSet < kDspSetWideFirst)
        return 1;
    if (bConvert) {
        if (const int nAnsi = TpiGetAnsi(wChar, bKind, 0); nAnsi >= 0) {
            *pwOut = WCHAR16(nAnsi);
            return 0;
        }
    }
    const WCHAR16 wRepl = TrReplacement(bKind);
    if (wRepl == 0)
        return 1;
    *pwOut = wRepl;
    return 0;
}

void DspRunPutChar(DRAWCTX* pCtx, WCHAR16 wChar)
{
    DRAWCTX& c = *pCtx;
    WCHAR16 ch = 0;
    WORD wSlot = c.fontSlot;
    if (DspMapChar(pCtx, wChar, &ch, &wSlot) != 0)
        ch = kDspSpace;
    if (wSlot != c.sentFontSlot) {
        DspRunFlush(pCtx, 0);
        DspSendCharSlot(pCtx, wSlot);
    }
    const bool bTwoByte = TrViewTwoByte();
    const bool bHigh = (ch >> 8) != 0;
    const UINT cb = (bTwoByte || bHigh) ? 2 : 1;
    if (g_dsp.runLen + cb > kDspRunMax)
        DspRunFlush(pCtx, 0);

    const WIDTHREC* pTable =
        TrWidthRecord(wSlot == c.fontSlot ? c.widthTable : TrSlotWidthTable(DspFontSlotRecord(wSlot)));
    if (TrViewWantsWidths() && pTable != nullptr && g_dsp.runWidthCount < kDspRunMax) {
        g_dsp.runWidths[g_dsp.runWidthCount++] = TrRunCharWidth(c, wSlot, pTable, ch);
        // The trail byte of a double-byte character on a single-byte view advances nothing.
        if (bHigh && !bTwoByte && g_dsp.runWidthCount < kDspRunMax)
            g_dsp.runWidths[g_dsp.runWidthCount++] = 0;
    }
    if (bTwoByte) {
        g_dsp.runText[g_dsp.runLen++] = BYTE(ch & 0xFF);
        g_dsp.runText[g_dsp.runLen++] = BYTE(ch >> 8);
    } else if (bHigh) {
        g_dsp.runText[g_dsp.runLen++] = BYTE(ch >> 8);   // lead byte first
        g_dsp.runText[g_dsp.runLen++] = BYTE(ch & 0xFF);
    } else {
        g_dsp.runText[g_dsp.runLen++] = BYTE(ch);
    }
    if (g_dsp.runLen >= kDspRunMax)
        DspRunFlush(pCtx, 0);
}

void DspRunFlush(DRAWCTX* pCtx, UINT uFinal)
{
    if (g_dsp.runLen == 0)
        return;
    g_dsp.runText[g_dsp.runLen] = 0;
    g_dsp.runText[g_dsp.runLen + 1] = 0;
    UINT count = g_dsp.runLen;
    if (TrViewTwoByte())
        count /= 2;
    VIEWSTATE* v = TrView();
    if (v != nullptr) {
        if (TrViewWantsWidths() && TrWidthRecord(pCtx->widthTable) != nullptr) {
            v->ops->TextOutWidths(count, g_dsp.runText, g_dsp.runWidths, uFinal);
            g_dsp.runWidthCount = 0;
        } else {
            v->ops->TextOut(count, g_dsp.runText);
        }
    }
    g_dsp.runLen = 0;
}

void DspDrawString(DRAWCTX* pCtx, const WCHAR16* pwz)
{
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        DspRunPutChar(pCtx, *pwz);
}

WORD DspMeasureString(WORD wFont, const WCHAR16* pwz)
{
    const AFONTSCREEN* pFont = DspFontSlotRecord(wFont);
    if (pFont == nullptr || pwz == nullptr)
        return 0;
    const WIDTHREC* pTable = pFont->widthRecIndex < kFntNotBuilt ? TrWidthRecord(pFont->widthRecIndex) : nullptr;
    if (pTable != nullptr && pTable->fixedPitch != 0)
        pTable = nullptr;   // coverage bits, no widths
    DWORD dwWidth = 0;
    for (; *pwz != 0; ++pwz) {
        const WCHAR16 ch = *pwz;
        WORD w = 0;
        if (ch == kDspSpace)
            w = pFont->spaceWidth;
        else if (DspCharInFont(pTable, BYTE(ch >> 8), BYTE(ch & 0xFF), &w) != 0)
            w = (ch >> 8) >= kDspSetWideFirst ? (pFont->dbcsWidth != 0 ? pFont->dbcsWidth : pFont->avgWidth)
                                              : pFont->avgWidth;
        dwWidth += w;
    }
    return WORD(dwWidth);
}

void FmtClearRunTable()
{
    std::fill_n(g_dsp.runWidths, std::min<UINT>(g_dsp.runWidthCount, UINT(std::size(g_dsp.runWidths))), WORD{0});
    g_dsp.runWidthCount = 0;
    g_dsp.runLen = 0;
    g_dsp.runText[0] = 0;
    g_dsp.runText[1] = 0;
}
