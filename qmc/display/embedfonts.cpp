// embedfonts.cpp: reading embedded faces from their packets, and freeing a font document's
// fonts.
#include "display/embedfonts.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

LONG s_lEmbedOffset = 0;   // the running offset of the packet being read

}  // namespace

// SEAM: the display will also count the bytes read for its progress report.
int DspEmbedStreamCallback(int nOp, DWORD dwPacket, BYTE* p, int cb)
{
    if (nOp == kOftStreamReset) {
        s_lEmbedOffset = 0;
        return 0;
    }
    if (nOp != kOftStreamRead || p == nullptr || cb < 0)
        return -1;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const LONG lSize = getPrefixSize(pArea, dwPacket);
    if (lSize < 0)
        return -1;
    const LONG lWant = std::min<LONG>(cb, std::max<LONG>(0, lSize - s_lEmbedOffset));
    if (lWant == 0)
        return 0;
    const LONG lRead = readPrefixData(pArea, dwPacket, s_lEmbedOffset, p, lWant);
    if (lRead != lWant)
        return -1;
    s_lEmbedOffset += lRead;
    return static_cast<int>(lRead);
}

// SEAM: records the call; the display will also drop its screen records of those fonts.
void DspDeleteDocumentFonts(COFTDocument* pFontDoc)
{
    EngSeamRecord("DspDeleteDocumentFonts");
    if (pFontDoc != nullptr)
        pFontDoc->DeleteAllDocumentFonts();
}
