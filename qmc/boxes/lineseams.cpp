// lineseams.cpp: stand-ins of the box engine's line-style services (see lineseams.h).
#include "boxes/lineseams.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// Decodes stored line style packets into edit records and answers smaller requests about a style's
// release, colour and use. BoxLineStyleLoad fetches the whole packet, lets ParseLineStyle copy its
// values into the record, then frees the bytes. Each entry point records its call before doing its
// work, and only BoxLineStyleInUse reads the shared g_boxLineSeams.
BOXLINESEAMS g_boxLineSeams{};

namespace {

// Reads the record from a whole packet of cb bytes; false at the first count or size that does
// not fit.
bool ParseLineStyle(const BYTE* p, LONG cb, LINESTYLEREC* pRec)
{
    if (cb < 10 || WdsGetU16(p) != 0)
        return false;
    pRec->bStyle = p[6];
    pRec->nNameLength = SHORT(WdsGetU16(p + 8));
    const LONG cbName = pRec->nNameLength > 0 ? pRec->nNameLength : 0;
    // The 6 covers the two bytes skipped after the name and the four-byte line head, so an 8-byte
    // name needs a packet of at least 24 bytes.
    if (cbName % 2 != 0 || 10 + cbName + 6 > cb)
        return false;
    for (LONG i = 0; 2 * i < cbName && size_t(i) < kLineStyleNameChars; ++i)
        pRec->szName[i] = WdsGetU16(p + 10 + 2 * i);
    // Only the record's length is cut to what szName holds; cbName keeps the stored length, so the
    // line head is still found after a longer name.
    if (cbName > LONG(2 * kLineStyleNameChars))
        pRec->nNameLength = SHORT(2 * kLineStyleNameChars);
    LONG at = 12 + cbName;
    pRec->bLine = p[at];
    pRec->wTotal = WdsGetU16(p + at + 1);
    const int cSegments = p[at + 3];
    at += 4;
    for (int i = 0; i < cSegments; ++i) {
        if (at + 2 + LONG(kLineSegBaseSize) > cb)
            return false;
        const WORD cbRest = WdsGetU16(p + at);
        const BYTE* s = p + at + 2;
        // cbRest does not count its own size word, hence the extra 2 in the bounds test.
        if (cbRest < kLineSegBaseSize || at + 2 + cbRest > cb)
            return false;
        LINESEGMENT seg{};
        seg.bFlags = s[0];
        seg.wWidth = WdsGetU16(s + 1);
        seg.wSpacing = WdsGetU16(s + 3);
        seg.bRed = s[5];
        seg.bGreen = s[6];
        seg.bBlue = s[7];
        seg.bShading = s[8];
        if ((seg.bFlags & kLineSegUserDashes) != 0) {
            const size_t cDashes = s[9];
            // A dashed segment must match its count exactly: 3 dashes need cbRest = 2 * 3 + 10 =
            // 16.
            if (cbRest != 2 * cDashes + 10)
                return false;
            for (size_t d = 0; d < cDashes; ++d)
                seg.dashes.push_back(WdsGetU16(s + 10 + 2 * d));
        } else {
            seg.bPatternCount = s[9];
            seg.bPattern = s[10];
        }
        pRec->segments.push_back(std::move(seg));
        // Advancing by the stored size skips bytes a patterned segment has beyond those read.
        at += 2 + cbRest;
    }
    return true;
}

}   // namespace

// SEAM: see lineseams.h.
int BoxLineStyleLoad(DWORD dwId, LINESTYLEREC* pRec)
{
    EngSeamRecord("BoxLineStyleLoad", LONG(dwId));
    *pRec = LINESTYLEREC{};
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(PfxBoundArea(), dwId, &cb);
    if (p == nullptr)
        return 1;
    const bool bOk = ParseLineStyle(p, cb, pRec);
    EngHeapFree(p);
    // A failed parse may already have filled in the name and some segments, so the record is
    // emptied again.
    if (!bOk) {
        *pRec = LINESTYLEREC{};
        return 1;
    }
    return 0;
}

// SEAM: see lineseams.h.
void BoxLineStyleRelease(DWORD dwId)
{
    EngSeamRecord("BoxLineStyleRelease", LONG(dwId));
}

// SEAM: see lineseams.h.
int BoxReadColorParam(CQMToken* pToken, UINT i, LINESEGMENT* pSeg)
{
    EngSeamRecord("BoxReadColorParam", LONG(i));
    if (!pToken->HasParam(i) || !pToken->IsParamIntType(i))
        return 1;
    // For example 0x320080FF gives red 255, green 128, blue 0 and shading 50.
    const DWORD dw = DWORD(pToken->ParamValue(i));
    pSeg->bRed = BYTE(dw);
    pSeg->bGreen = BYTE(dw >> 8);
    pSeg->bBlue = BYTE(dw >> 16);
    pSeg->bShading = BYTE(dw >> 24);
    return 0;
}

// SEAM: see lineseams.h.
BOOL BoxLineStyleInUse(DWORD dwId)
{
    EngSeamRecord("BoxLineStyleInUse", LONG(dwId));
    return g_boxLineSeams.fInUse;
}
