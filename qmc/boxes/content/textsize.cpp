// textsize.cpp: the size of a box's text laid out in the room the box offers it (see
// measureseams.h for the content measurers' contract).
#include "boxes/content/measureseams.h"

#include "boxes/seams.h"
#include "boxes/draw/boxdraw.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "engine/textpackets.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/pfxcontext.h"
#include "engine/pfxtext.h"
#include "engine/seamlog.h"
#include "format/state/linequeries.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

// The text bytes of text packet wId into *pText: behind the packet's child list (when it has one)
// and its text header. False, with the text empty, for no packet or a damaged one.
bool TextOfPacket(WORD wId, std::vector<BYTE>* pText)
{
    std::vector<BYTE>& text = *pText;
    text.clear();
    LONG cb = 0;
    BYTE* p = wId != 0 ? PfxReadSmallPacket(wId, &cb) : nullptr;
    if (p == nullptr)
        return false;
    DWORD at = 0;
    if (PfxBoundArea() != nullptr && (getPrefixFlags(PfxBoundArea(), wId) & kPfxFlagChildList) != 0 && cb >= 2)
        at = 2 + 2 * DWORD(WdsGetU16(p));
    bool fRead = false;
    if (at + kPfxTextHeader <= DWORD(cb)) {
        const DWORD dwOffset = WdsGetU32(p + at + 2);
        const DWORD dwLength = WdsGetU32(p + at + 6);
        const DWORD dwStart = at + dwOffset;
        if (dwOffset >= kPfxTextHeader && dwStart <= DWORD(cb) && dwLength <= DWORD(cb) - dwStart) {
            text.assign(p + dwStart, p + dwStart + dwLength);
            fRead = true;
        }
    }
    EngHeapFree(p);
    return fRead;
}

// The running layout of the text's lines: greedy, breaking after spaces, a word longer than the
// line broken where it no longer fits.
struct TEXTLINES {
    LONG lRoom;
    LONG cLines = 1;
    LONG lWidest = 0;
    LONG x = 0;                // the current line's width so far
    LONG xAfterSpace = -1;     // the line's width up to its last space; -1 none yet

    void Add(LONG w, bool fSpace)
    {
        if (!fSpace && x + w > lRoom && x > 0) {
            // The word that does not fit goes to the next line from its start (or the
            // character alone when the line has no space to break at).
            const LONG lCarried = xAfterSpace >= 0 ? x - xAfterSpace : 0;
            lWidest = std::max(lWidest, x - lCarried);
            ++cLines;
            x = lCarried;
            xAfterSpace = -1;
        }
        x += w;
        if (fSpace)
            xAfterSpace = x;
    }
    void End()
    {
        lWidest = std::max(lWidest, x);
        ++cLines;
        x = 0;
        xAfterSpace = -1;
    }
};

}  // namespace

bool BoxMeasureTextPacket(WORD wTextId, LONG lRoom, LONG* plWidest, LONG* plHeight)
{
    std::vector<BYTE> text;
    const bool fRead = TextOfPacket(wTextId, &text);
    TEXTLINES lines{std::max<LONG>(lRoom, 1)};
    const LONG lSpace = FmtCharWidth(' ');
    for (size_t i = 0; i < text.size();) {
        const BYTE b = text[i];
        UINT cb = 1;
        if (b >= kCodeCharFirst && b <= kCodeCharLast) {
            lines.Add(FmtCharWidth(b), b == ' ');
        } else if (b == kCodeSoftSpace || b == kCodeHardSpace) {
            lines.Add(lSpace, b == kCodeSoftSpace);
        } else if (b == kCodeHyphenChar) {
            lines.Add(FmtCharWidth('-'), false);
        } else if (b == kCodeHardReturn) {
            lines.End();
        } else if (b == kCodeExtChar && i + 2 < text.size()) {
            lines.Add(FmtWideWidth(WCHAR16(text[i + 1] | (text[i + 2] << 8))), false);
            cb = EngRawCodeSize(&text[i], text.size() - i);
        } else if (b >= 0xD0) {
            cb = EngRawCodeSize(&text[i], text.size() - i);
        }
        if (cb == 0)
            break;   // a damaged code ends the text
        i += cb;
    }
    lines.lWidest = std::max(lines.lWidest, lines.x);
    *plWidest = lines.lWidest;
    LONG lHeight = 0, lExtra = 0;
    FmtQueryFontExtent(1, nullptr, &lHeight, &lExtra);
    const LONG lLine = std::max<LONG>(lHeight + lExtra, 1);
    // The text laid out by the formatter at the room's width, whose lines the box's drawing shows,
    // gives the height; without them the lines counted here do. A text the user types in is
    // measured as it stands in its open document.
    LONG lLaidOut = BoxOpenTextHeight(wTextId);
    if (lLaidOut < 0) {
        const bool fLaidOut = fRead && BoxLayOutText(wTextId, std::max<LONG>(lRoom, 1)) != 0;
        DAMLIST* pParked = fLaidOut ? EngParkedTextLists(wTextId) : nullptr;
        lLaidOut = pParked != nullptr ? EngLinesExtent(&pParked[kDspListLines]) : 0;
    }
    *plHeight = lLaidOut > 0 ? lLaidOut : lines.cLines * lLine;
    return fRead;
}

void BoxTextContentSize(const BOXCONTENTATTR& content, BYTE bWidthFlags, BYTE bHeightFlags,
    void* /*pCtx*/, WORD* pw, WORD* ph)
{
    EngSeamRecord("BoxTextContentSize", *pw);   // the call trace the layout's tests count
    const WORD wText = content.pText != nullptr ? content.pText->wTextId : 0;
    LONG lWidest = 0, lHeight = 0;
    (void)BoxMeasureTextPacket(wText, *pw, &lWidest, &lHeight);
    // Only the sides that size themselves to their content take the text's measure; a fixed side
    // keeps the room.
    if ((bWidthFlags & 0x01) != 0)
        *pw = WORD(std::clamp<LONG>(lWidest, 1, 0xFFFF));
    if ((bHeightFlags & 0x01) != 0)
        *ph = WORD(std::clamp<LONG>(lHeight, 1, 0xFFFF));
}
