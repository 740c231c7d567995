// placechars.cpp: placing the characters of a screen text run where the printer layout puts them
// while keeping the screen font's own spacing: one-pixel differences are carried from character to
// character, and with room in the spaces they end up there.
#include "format/fonts/placechars.h"

#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr LONG kPlaceFullTurn = 0x1680000;   // 360 degrees, 16.16
constexpr BYTE kPlaceSpace = 32;
constexpr int kPlaceSpaceRoom = 4;           // a space wider than this takes the carries
constexpr BYTE kPlaceUniformDbcs = 0x01;     // QMFM::bFlags2: one width for every double-byte character

// The Shift-JIS rows whose double-byte widths the library keeps: lead byte, last trail byte of
// the row, where the row starts among the double-byte widths (each row skips trail 0x7F).
struct PLACESJISROW {
    BYTE bLead;
    BYTE bLastTrail;
    int iFirst;
};
constexpr PLACESJISROW kPlaceSjisRows[] = {
    {0x81, 0xFC, 0},
    {0x82, 0xF1, 188},
    {0x83, 0x96, 188 + 177},
};
static_assert(188 + 177 + 86 == kOftDbcsSlots);

// The width of a proportional Shift-JIS character from the library's double-byte widths, or -1
// when the pair is none of the three rows.
int PlaceSjisWidth(const std::vector<int>& widths, BYTE bLead, BYTE bTrail)
{
    for (const PLACESJISROW& r : kPlaceSjisRows) {
        if (r.bLead != bLead)
            continue;
        if (bTrail < 0x40 || bTrail == 0x7F || bTrail > r.bLastTrail)
            return -1;
        const int i = bTrail - 0x40 - (bTrail > 0x7F ? 1 : 0);
        const size_t at = 256 + static_cast<size_t>(r.iFirst + i);
        return at < widths.size() ? widths[at] : -1;
    }
    return -1;
}

// One placed character: where its advance is stored and the carry it left.
struct PLACEDCHAR {
    int iAdvance;   // byte index that holds the advance (the trail byte of a double-byte character)
    int nCarry;     // -1, 0 or 1
    bool fSpace;
};

// The second pass: a word's carries go into the spaces around it. The first carry of a word moves
// to the character before the word (or the start offset); two later carries of opposite signs
// cancel; a last carry left goes onto the space that ends the word, or is dropped at the run's end.
void PlaceCarriesIntoSpaces(const std::vector<PLACEDCHAR>& chars, int* pnAdvances, int* pnStart)
{
    size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].fSpace) {
            ++i;
            continue;
        }
        const size_t iWordStart = i;
        size_t iWordEnd = i;
        while (iWordEnd < chars.size() && !chars[iWordEnd].fSpace)
            ++iWordEnd;
        bool fFirstMoved = false;
        int iPending = -1;
        for (size_t k = iWordStart; k < iWordEnd; ++k) {
            const int c = chars[k].nCarry;
            if (c == 0)
                continue;
            if (!fFirstMoved) {
                pnAdvances[chars[k].iAdvance] -= c;
                if (iWordStart == 0)
                    *pnStart += c;
                else
                    pnAdvances[chars[iWordStart - 1].iAdvance] += c;
                fFirstMoved = true;
                continue;
            }
            if (iPending < 0 || chars[iPending].nCarry == c) {
                iPending = static_cast<int>(k);   // the same sign stays; the later one is the candidate
                continue;
            }
            pnAdvances[chars[iPending].iAdvance] -= chars[iPending].nCarry;
            pnAdvances[chars[k].iAdvance] -= c;
            iPending = -1;
        }
        if (iPending >= 0) {
            pnAdvances[chars[iPending].iAdvance] -= chars[iPending].nCarry;
            if (iWordEnd < chars.size())
                pnAdvances[chars[iWordEnd].iAdvance] += chars[iPending].nCarry;
        }
        i = iWordEnd;
    }
}

}  // namespace

UINT DspDbcsCodePage(BYTE bCharSet)
{
    switch (bCharSet) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    default: return 0;
    }
}

BOOL DspIsLeadByteOfSet(BYTE bCharSet, BYTE b)
{
    const UINT uCodePage = DspDbcsCodePage(bCharSet);
    return uCodePage != 0 && IsDBCSLeadByteEx(uCodePage, b) ? TRUE : FALSE;
}

int DspPlaceRunChars(const BYTE* pb, int cb, CActualFont* pScreenFont, const QMFM& qmfm, int* pnAdvances,
                     LONG* plPositions, const LONG* plDocAdvances, BOOL fNoAdjust)
{
    if (pb == nullptr || cb <= 0 || pnAdvances == nullptr || plPositions == nullptr || plDocAdvances == nullptr)
        return 0;

    // Step 1: the screen widths.
    const bool fFixed = (qmfm.bFlags & kQmfmFixedPitch) != 0;
    std::vector<int> widths(kOftMaxWidths, qmfm.nFixedWidth);
    if (!fFixed) {
        std::fill(widths.begin(), widths.end(), 0);
        if (pScreenFont != nullptr && pScreenFont->Document() != nullptr)
            pScreenFont->Document()->GetFontWidths(pScreenFont, widths.data(), kOftMaxWidths);
    }
    const int nSpaceWidth = widths[kPlaceSpace];
    // A Shift-JIS font whose double-byte characters do not all share one width.
    const bool fSjisTable = qmfm.bCharSet == 128 && (qmfm.bFlags2 & kPlaceUniformDbcs) == 0;

    // Step 2: where the run starts.
    const VIEWSTATE* pView = EngCurrentView();
    LONG lDoc = 0;
    if (pView != nullptr && (pView->lRotation == 0 || pView->lRotation == kPlaceFullTurn))
        lDoc = pView->draw.penX;
    LONG lIdeal = FrmScaleX(pView, lDoc);

    int nStart = 0;
    int iPrev = -1;       // the advance of the character before, or -1 at the run's start
    int nPrevCarry = 0;
    std::vector<PLACEDCHAR> chars;
    chars.reserve(static_cast<size_t>(cb));
    for (int i = 0; i < cb; ++i) {
        // Step 3: the character, its document position and its natural width.
        const BYTE b = pb[i];
        const bool fDouble = i + 1 < cb && DspIsLeadByteOfSet(qmfm.bCharSet, b);
        const int iAdv = fDouble ? i + 1 : i;
        lDoc += plDocAdvances[i] + (fDouble ? plDocAdvances[i + 1] : 0);
        plPositions[i] = lDoc;
        if (fDouble)
            plPositions[iAdv] = lDoc;
        const LONG lIdealX = FrmScaleX(pView, lDoc);
        const int nIdeal = static_cast<int>(lIdealX - lIdeal);
        lIdeal = lIdealX;
        int nNatural = widths[b];
        if (fDouble) {
            nNatural = qmfm.nDbcsWidth;
            if (fSjisTable) {
                const int w = PlaceSjisWidth(widths, b, pb[i + 1]);
                if (w >= 0)
                    nNatural = w;
            }
        }
        if (fDouble)
            pnAdvances[i] = 0;

        // Step 4: reconcile the layout's advance with the font's width.
        int nAdvance = nIdeal;
        int nCarry = 0;
        if (!fNoAdjust) {
            const int d = nIdeal - nNatural;
            if ((nPrevCarry == 1 && d == -1) || (nPrevCarry == -1 && d == 1)) {
                pnAdvances[iPrev] += d;   // the character before returns to its own width
                chars.back().nCarry = 0;
                nAdvance = nNatural;
            } else if (std::abs(d) < 2) {
                nCarry = d;
            } else {
                nCarry = d % 2;
                nAdvance = nIdeal - d / 2;
                if (iPrev < 0)
                    nStart += d / 2;
                else
                    pnAdvances[iPrev] += d / 2;
            }
        }
        const bool fSpace = !fDouble && b == kPlaceSpace;
        if (fSpace)
            nCarry = 0;

        // Step 5: the advance goes to the character's last byte.
        pnAdvances[iAdv] = nAdvance;
        chars.push_back({iAdv, nCarry, fSpace});
        nPrevCarry = nCarry;
        iPrev = iAdv;
        i = iAdv;
    }

    // Step 6: with room in the spaces, the one-pixel carries go there.
    if (!fNoAdjust && nSpaceWidth > kPlaceSpaceRoom)
        PlaceCarriesIntoSpaces(chars, pnAdvances, &nStart);
    return nStart;
}
