// recordseams.cpp: the stand-ins of the box engine's graphics-record reader and player.
#include "boxes/recordseams.h"

#include "engine/seamlog.h"

#include <cstring>

BOXRECORDSEAMS g_boxRecordSeams{};
BOOL g_boxPictureAlternative = FALSE;

// SEAM: see recordseams.h.
int BoxChooseRecord(GFXRECORDREADER* /*pReader*/, const VWGFXALT* /*pAlts*/, int nAlts)
{
    const int n = g_boxRecordSeams.nEngineChoice;
    return n >= 0 && n < nAlts ? n : -1;
}

// SEAM: see recordseams.h.
int BoxPlayRecord(GFXRECORDREADER* /*pReader*/, const VWGFXALT* /*pRecord*/, int nKind)
{
    EngSeamRecord("BoxPlayRecord", nKind);
    ++g_boxRecordSeams.nPlayed;
    g_boxRecordSeams.nLastPlayedKind = nKind;
    return 1;
}

// SEAM: see recordseams.h.
int BoxReadRecordBytes(GFXRECORDREADER* pReader, DWORD dwOffset, void* pv, DWORD cb)
{
    if (pReader == nullptr || pReader->fFailRead)
        return 0;
    const size_t cbHave = pReader->bytes.size();
    if (dwOffset > cbHave || cb > cbHave - dwOffset)
        return 0;
    if (cb != 0)
        std::memcpy(pv, pReader->bytes.data() + dwOffset, cb);
    return 1;
}

RECT BoxFixedPointsToInt(const LONG alFixed[4])
{
    // Rounded half up in 64 bits, so that a value near the top of the range does not wrap.
    const auto whole = [](LONG l) { return LONG((static_cast<long long>(l) + 0x8000) >> 16); };
    return RECT{whole(alFixed[0]), whole(alFixed[1]), whole(alFixed[2]), whole(alFixed[3])};
}

// SEAM: see recordseams.h.
void BoxMapRectToView(VIEWSTATE* /*pView*/, const RECT& rc)
{
    EngSeamRecord("BoxMapRectToView", rc.left);
    g_boxRecordSeams.rcMapped = rc;
    ++g_boxRecordSeams.nMapped;
}
