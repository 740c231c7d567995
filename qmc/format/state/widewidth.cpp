// widewidth.cpp: character widths from the formatter's two width sources, the 16-bit
// character step and the soft-space step.
#include "format/state/widewidth.h"

#include "core/charmap.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/fonts/fontcache.h"
#include "format/state/substfont.h"

namespace {

constexpr BYTE kSoftReturn = 0xCF;   // the break a soft space turns into

// One width source of the running state, read at the moment of measuring.
struct WidthSource {
    const WIDTHREC* rec;
    BYTE fixedPitch;
    WORD fixedWidth;
    LONG charSpacing;
    WORD spaceWidth;
    BOOL fSecond;
};

WidthSource Primary()
{
    const FMTSTATE& f = g_fmt;
    return {f.widthRec, f.fixedPitch, f.fixedWidth, f.charSpacing, f.spaceWidth, FALSE};
}

WidthSource Secondary()
{
    const FMTSTATE& f = g_fmt;
    return {f.widthRec2, f.fixedPitch2, f.fixedWidth2, f.charSpacing2, f.spaceWidth2, TRUE};
}

// Table entry iSlot of a record, 8-bit or 16-bit; 0 outside the table.
WORD TableEntry(const WIDTHREC& rec, int iSlot)
{
    if (rec.table == nullptr || iSlot < 0)
        return 0;
    const DWORD cbEntry = rec.wide != 0 ? 2 : 1;
    if ((DWORD(iSlot) + 1) * cbEntry > rec.cbTable)
        return 0;
    if (rec.wide == 0)
        return rec.table[iSlot];
    return WORD(rec.table[2 * iSlot] | (rec.table[2 * iSlot + 1] << 8));
}

WORD Spaced(const WidthSource& s, WORD wEntry)
{
    return WORD(wEntry + s.charSpacing);
}

WORD WideWidthFrom(const WidthSource& s, WCHAR16 ch)
{
    if (ch == 0x20)
        return s.spaceWidth;
    if (s.rec != nullptr && s.fixedPitch == 0) {
        WORD wWidth = 0;
        if (FmtLookupWidth(s.rec, ch, s.fixedWidth, s.charSpacing, /*bKind=*/0, &wWidth) != 0)
            return wWidth;
        // A character the font lacks is measured with a substitute font.
        if (FmtSubstWidth(ch, s.fSecond, &wWidth) != 0)
            return wWidth;
        // The first entry of the table stands for a character no font gives a width for.
        if (s.rec->table != nullptr)
            return TableEntry(*s.rec, 0);
    }
    return Spaced(s, s.fixedWidth);
}

WCHAR16 MappedChar(BYTE bCode)
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    return pMap != nullptr ? SysCharMapToChar(pMap, bCode) : WCHAR16(bCode);
}

WORD CharWidthFrom(const WidthSource& s, BYTE bCode)
{
    if (s.fixedPitch != 0)
        return s.fixedWidth;
    const WORD wEntry = s.rec != nullptr && bCode < 0x80 ? TableEntry(*s.rec, bCode) : 0;
    if (wEntry == 0)
        return WideWidthFrom(s, MappedChar(bCode));
    return Spaced(s, wEntry);
}

}  // namespace

WORD FmtCharWidth(BYTE bCode)
{
    return CharWidthFrom(Primary(), bCode);
}

WORD FmtCharWidth2(BYTE bCode)
{
    return CharWidthFrom(Secondary(), bCode);
}

WORD FmtWideWidth(WCHAR16 ch)
{
    return WideWidthFrom(Primary(), ch);
}

WORD FmtWideWidth2(WCHAR16 ch)
{
    return WideWidthFrom(Secondary(), ch);
}

WORD FmtAdvanceWideChar(WCHAR16 ch)
{
    FMTSTATE& f = g_fmt;
    if (EngKeptDepth() != 0) {
        // Kept deleted text: counted, with no width and no space for the justification.
        ++f.lineChars;
        ++f.lineTextChars;
        ++f.docCharCount;
        return 0;
    }
    const WORD w = FmtWideWidth(ch);
    const WORD w2 = FmtWideWidth2(ch);
    ++f.lineChars;
    f.lineWidth = WORD(f.lineWidth + w);
    f.lineWidth2 = WORD(f.lineWidth2 + w2);
    ++f.lineTextChars;
    ++f.docCharCount;
    if (ch == 0x20) {
        ++f.lineSpaces;
        f.lineSpaceWidth = WORD(f.lineSpaceWidth + w);
    }
    return w2;
}

void FmtRetreatWideChar(WCHAR16 ch)
{
    FMTSTATE& f = g_fmt;
    if (EngKeptDepth() != 0) {
        --f.lineChars;
        --f.lineTextChars;
        --f.docCharCount;
        return;
    }
    const WORD w = FmtWideWidth(ch);
    const WORD w2 = FmtWideWidth2(ch);
    --f.lineChars;
    f.lineWidth = WORD(f.lineWidth - w);
    f.lineWidth2 = WORD(f.lineWidth2 - w2);
    --f.lineTextChars;
    --f.docCharCount;
    if (ch == 0x20) {
        // The primary width is what the forward step added; taking off the secondary one would
        // move the sum whenever the two sources differ.
        --f.lineSpaces;
        f.lineSpaceWidth = WORD(f.lineSpaceWidth - w);
    }
}

void FmtRetreatMappedChar(BYTE bCode)
{
    FmtRetreatWideChar(MappedChar(bCode));
}

int FmtAdvanceSoftSpace()
{
    FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeDropCapEnd) != 0) {
        f.bDropCapState |= 0x40;
        return 0;
    }
    // The line's own text characters are counted without the space being decided on.
    const WORD wBefore = f.lineWidth;
    const WORD cText = f.lineTextChars;
    FmtAdvanceWideChar(0x20);
    if ((f.fmtMode & kFmtModeBreakTaken) != 0) {
        // The line's break was taken at an earlier space: a space reached past the break limit
        // has the line wrapped there.
        if (wBefore <= f.lineLimit || cText < 2)
            return 0;
        FmtRetreatWideChar(0x20);
        return 4;
    }
    if (wBefore < f.lineReserve)
        return 0;
    if (f.lineWidth <= f.wLimitRight) {
        f.fmtMode |= kFmtModeAtRight;
        return 0;
    }
    if (wBefore <= f.lineLimit) {
        f.fmtMode |= kFmtModeBreakTaken;
        return 0;
    }
    if (cText < 2)
        return 0;
    FmtRetreatWideChar(0x20);
    if (cText > 2)
        return 4;
    if (EngTextEnsure(1) == 0)
        *EngCurText().pGapEnd = kSoftReturn;
    g_eng.doc.dwDirtyStart += g_eng.doc.dwDirtyExtent;
    return 5;
}

BYTE FmtSubstSetKey(BYTE bSet)
{
    if (bSet <= 35 || bSet > 223)
        return bSet;
    if (bSet <= 82)
        return 36;
    if (bSet <= 129)
        return 83;
    return bSet <= 164 ? 130 : 165;
}

int FmtKindWidth(const WIDTHREC* pRec, WCHAR16* pch, WORD wBase, BYTE bKind, WORD* pWidth)
{
    const bool bVariant = (bKind & 0x40) != 0;
    const BYTE bSet = BYTE(*pch >> 8);
    switch (bKind & 0x0F) {
    case 1:
        if (bVariant) {
            if (*pch == 0x040C)
                *pch = 92;
        } else if (bSet == 11 || *pch == 0x040C) {
            *pWidth = WORD(wBase / 2);
            return 1;
        }
        if (bSet > (bVariant ? 37 : 35)) {
            *pWidth = wBase;
            return 1;
        }
        return 0;
    case 2:
        if (*pch == 0x0456) {
            if (pRec != nullptr && pRec->fixedPitch != 0) {
                *pWidth = WORD(wBase / 2);
                return 1;
            }
            *pch = 92;
        }
        [[fallthrough]];
    case 4:
    case 8:
        if (BYTE(*pch >> 8) >= 36) {
            *pWidth = wBase;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int FmtLookupWidth(const WIDTHREC* pRec, WCHAR16 ch, WORD wBase, LONG lExtra, BYTE bKind, WORD* pWidth)
{
    if ((bKind & 0x0F) != 0 && FmtKindWidth(pRec, &ch, wBase, bKind, pWidth) != 0)
        return 1;
    if (pRec == nullptr)
        return 0;
    const WORD wEntry = TableEntry(*pRec, FntTableSlot(*pRec, ch >> 8, ch & 0xFF));
    if (wEntry == 0)
        return 0;
    *pWidth = WORD(wEntry + lExtra);
    return 1;
}
