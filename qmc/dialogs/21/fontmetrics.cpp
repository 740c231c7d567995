// fontmetrics.cpp: the metrics step of the formatting font.
//
// The spacing words: 0 and 100 give the font's own widths. A first word p from 50 to 251 adds
// (p - 100) percent of the font's average width to every character (the low half of
// charSpacing, which is what table widths add); a fixed-pitch font's fixedWidth becomes p
// percent of its average width. A second word q makes the space q percent of the font's space;
// its difference from the font's space goes to the high half of charSpacing, which table widths
// never add. A first word outside 50 to 251 counts as the font's own widths.
#include "dialogs/21/fontmetrics.h"
#include "format/interp/extremes.h"

#include "format/fmtstate.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wsh/wshload.h"

#include <algorithm>

namespace {

constexpr WORD kOwnWidths = 100;
constexpr WORD kLeastPercent = 50;
constexpr WORD kMostPercent = 251;

bool OwnWidths(WORD w)
{
    return w == 0 || w == kOwnWidths;
}

}  // namespace

FMTFONTSPACING FmtSpacingOf(WORD wAvgWidth, WORD wSpaceWidth, BOOL fFixedPitch, WORD p, WORD q)
{
    FMTFONTSPACING s{wAvgWidth, 0, wSpaceWidth};
    LONG lLow = 0;
    if (!OwnWidths(p) && p >= kLeastPercent && p <= kMostPercent) {
        lLow = (LONG(p) - kOwnWidths) * wAvgWidth / kOwnWidths;
        if (fFixedPitch)
            s.fixedWidth = WORD(LONG(p) * wAvgWidth / kOwnWidths);
    }
    LONG lHigh = 0;
    if (!OwnWidths(q)) {
        const LONG lSpace = std::min<LONG>(LONG(q) * wSpaceWidth / kOwnWidths, 0xFFFF);
        s.spaceWidth = WORD(lSpace);
        lHigh = lSpace - wSpaceWidth;
    }
    s.charSpacing = LONG(SHORT(lHigh)) * 0x10000 + LONG(WORD(SHORT(lLow)));
    return s;
}

void FmtFontMetricsStep(WORD wFont, FONTCACHE* pCache)
{
    AFONTREC rec{};
    if (pCache->actualList == nullptr || !DAMcopy(pCache->actualList, wFont, &rec))
        return;
    FmtUpdateLineExtremes();
    AFONTSCREEN screen{rec.font, rec.ascent, rec.descent};
    if (pCache->screenList != nullptr && pCache->screenList != pCache->actualList)
        (void)DAMcopy(pCache->screenList, wFont, &screen);
    WORD* pLines = g_fmt.awFontLines[WshGetCountryID() != 0 ? 1 : 0];
    pLines[0] = rec.ascent;
    pLines[1] = rec.descent;
    pLines[2] = screen.ascent;
    pLines[3] = screen.descent;
    // The line's extremes are raised from the current font's ascent and descent: selecting a
    // font makes them this font's.
    g_fmt.fontAscent = rec.ascent;
    g_fmt.fontDescent = rec.descent;
    (void)FmtExtremesFromFont();
    g_fmt.wAboveFloor = std::max(g_fmt.wAboveFloor, rec.ascent);
    g_fmt.wBelowFloor = std::max(g_fmt.wBelowFloor, rec.descent);
    const FMTFONTSPACING s = FmtSpacingOf(rec.avgWidth, rec.spaceWidth, g_fmt.fixedPitch, g_fmt.settings.wSpacingChar,
                                      g_fmt.settings.wSpacingSpace);
    g_fmt.fixedWidth = g_fmt.fixedWidth2 = s.fixedWidth;
    g_fmt.charSpacing = g_fmt.charSpacing2 = s.charSpacing;
    g_fmt.spaceWidth = g_fmt.spaceWidth2 = s.spaceWidth;
}
