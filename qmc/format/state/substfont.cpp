// substfont.cpp: the substitute fonts that measure the 16-bit characters the current font lacks:
// making a font the substitute, and the chain of fonts asked for a character.
#include "format/state/substfont.h"
#include "format/interp/extremes.h"
#include "format/interp/formatfont.h"

#include "core/qmexception.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/widthlocks.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/state/widewidth.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"

namespace {

constexpr int kSubstRounds = 16;         // the library's chain is asked at most this often
constexpr WORD kSubstNoFont = kFmtNoSubstitute;
constexpr int kSubstErrorNoFont = 1;       // a font number in use without its record

AFONTREC SubstFontRecord(FONTCACHE* pCache, WORD wFont)
{
    AFONTREC rec{};
    if (pCache->actualList == nullptr || wFont >= pCache->actualList->cRecords ||
        !DAMcopy(pCache->actualList, wFont, &rec))
        throw CQuillmarkException(kSubstErrorNoFont);
    return rec;
}

// Measures ch with font wFont as the substitute: the current sources when it is the current
// font, else the substitute's locked records. 1 with *pWidth when the font gives a width.
int SubstMeasure(WORD wFont, WCHAR16 ch, BOOL fSecond, FONTCACHE* pCache, WORD* pWidth)
{
    const FMTSTATE& f = g_fmt;
    const bool bCurrent = FmtUseSubstFont(wFont, TRUE, pCache) == 1;
    const WIDTHREC* pRec = bCurrent ? (fSecond ? f.widthRec2 : f.widthRec) : (fSecond ? f.substRec2 : f.substRec);
    const BYTE fFixed = bCurrent ? (fSecond ? f.fixedPitch2 : f.fixedPitch) : (fSecond ? f.substFixed2 : f.substFixed);
    const WORD wFixed = bCurrent ? (fSecond ? f.fixedWidth2 : f.fixedWidth) : (fSecond ? f.substWidth2 : f.substWidth);
    const LONG lSpacing = fSecond ? f.charSpacing2 : f.charSpacing;
    if (pRec == nullptr)
        return 0;
    // A fixed-pitch record is a presence table: every character it has is as wide as the rest.
    if (fFixed != 0) {
        *pWidth = WORD(wFixed + lSpacing);
        return 1;
    }
    return FmtLookupWidth(pRec, ch, wFixed, lSpacing, /*bKind=*/0, pWidth);
}

}  // namespace

int FmtUseSubstFont(WORD wFont, BOOL fFollowLink, FONTCACHE* pCache)
{
    FMTSTATE& f = g_fmt;
    AFONTREC rec = SubstFontRecord(pCache, wFont);
    if (fFollowLink && (rec.pairFlags & kFntPairReduced) != 0 && rec.pairPartner != wFont) {
        wFont = rec.pairPartner;
        rec = SubstFontRecord(pCache, wFont);
    }
    if (wFont == f.currentFont)
        return 1;
    if (wFont == f.substLocked)
        return 0;
    if (rec.widthRecIndex == kFntNotBuilt) {
        EngBuildWidthRecords(wFont, FALSE, pCache, kSubstNoFont);
        rec = SubstFontRecord(pCache, wFont);
    }
    const WIDTHREC* pWidths = EngLockWidthRecord(rec.widthRecIndex, pCache->widthList);
    f.substRec = f.substRec2 = pWidths;
    f.substFixed = f.substFixed2 = pWidths != nullptr ? pWidths->fixedPitch : 0;
    f.substWidth = f.substWidth2 = rec.avgWidth;
    f.substLocked = pWidths != nullptr ? wFont : kSubstNoFont;
    // The substitute draws on the screen too: its display slot follows the view's zoom.
    FmtRefreshScreenRecord(wFont, EngCurrentView(), pCache);
    FmtLineHeightNote();
    return 0;
}

WORD FmtNextSubstituteFont(WORD wFrom, WCHAR16 ch, FONTCACHE* pCache)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (pDoc == nullptr)
        return kSubstNoFont;
    const AFONTREC from = SubstFontRecord(pCache, wFrom);
    CActualFont* pNext = pDoc->GetSubstituteFont(from.font, ch);
    if (pNext == nullptr)
        return kSubstNoFont;
    AFONTREC rec{};
    WORD wFont = kSubstNoFont;
    if (FntFillActualFont(&rec, pNext, TRUE) == 0 || FntAddNewActualFont(&rec, &wFont, pCache) != 0 || wFont == wFrom)
        return kSubstNoFont;
    return wFont;
}

int FmtSubstWidth(WCHAR16 ch, BOOL fSecond, WORD* pWidth)
{
    FMTSTATE& f = g_fmt;
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (f.currentFont == kSubstNoFont || pDoc == nullptr || g_eng.pfx.fonts.apLists[1] == nullptr)
        return 0;
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    const BYTE bKey = FmtSubstSetKey(BYTE(ch >> 8));
    WORD wFrom = f.currentFont;
    // The font found last for this set key is asked first: a run of one script costs one lookup.
    if (bKey == f.substSetKey && f.substFont != kSubstNoFont) {
        if (SubstMeasure(f.substFont, ch, fSecond, &cache, pWidth) != 0)
            return 1;
        wFrom = f.substFont;
    }
    for (int i = 0; i < kSubstRounds; ++i) {
        const WORD wFont = FmtNextSubstituteFont(wFrom, ch, &cache);
        if (wFont == kSubstNoFont)
            break;
        if (SubstMeasure(wFont, ch, fSecond, &cache, pWidth) != 0) {
            f.substSetKey = bKey;
            f.substFont = wFont;
            return 1;
        }
        wFrom = wFont;
    }
    // The last try: a font of the document that has the character.
    const WORD wDoc = FntDocFontForChar(&cache, ch);
    return wDoc != kFntNotAsked && SubstMeasure(wDoc, ch, fSecond, &cache, pWidth) != 0 ? 1 : 0;
}
