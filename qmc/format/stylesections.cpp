// stylesections.cpp: the section boundaries of a style's text (see stylesections.h).
#include "format/stylesections.h"

#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/stylerefresh.h"

namespace {

// Keeps one set of boundary markers and hands them out in order, one for each successful
// FmtSectionBoundary call. The set owns its markers until they are freed or replaced.
struct FMTSECTIONBOUNDS {
    BYTE ahMarks[kFmtStyleBoundaries];
    int iNext;            // the boundary FmtSectionBoundary answers next
    bool fHeld;
};
FMTSECTIONBOUNDS g_fmtSectionBounds{};

}   // namespace

void FmtSectionBoundsFree()
{
    if (!g_fmtSectionBounds.fHeld)
        return;
    for (BYTE h : g_fmtSectionBounds.ahMarks)
        EngMarkFree(h);
    // Clearing fHeld keeps a second call from freeing the same handles again.
    g_fmtSectionBounds = FMTSECTIONBOUNDS{};
}

void FmtSectionBoundsSet(const BYTE (&ahMarks)[kFmtStyleBoundaries])
{
    FmtSectionBoundsFree();
    for (int i = 0; i < kFmtStyleBoundaries; ++i)
        g_fmtSectionBounds.ahMarks[i] = ahMarks[i];
    g_fmtSectionBounds.iNext = 0;
    g_fmtSectionBounds.fHeld = true;
}

int FmtSectionBoundary(LONG* plPos, BYTE* pbFlags)
{
    FMTSECTIONBOUNDS& b = g_fmtSectionBounds;
    if (!b.fHeld || b.iNext >= kFmtStyleBoundaries)
        return 1;
    const BYTE h = b.ahMarks[b.iNext];
    const LONG lAt = EngMarkOffset(h);
    // An offset equal to *plPos passes, as an empty section. A refusal leaves iNext alone, so the
    // next call tries the same boundary again.
    if (lAt < 0 || lAt < *plPos)
        return 1;
    *pbFlags = PfxFirstStyleNamed(*plPos, DWORD(lAt - *plPos), /*fStaleOnly=*/false) != 0 ? kFmtSectionNamesStyles : 0;
    EngMarkSeek(h);
    *plPos = lAt;
    ++b.iNext;
    return 0;
}
