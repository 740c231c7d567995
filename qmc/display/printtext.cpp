// printtext.cpp: the size scaling of the text path's font records and the picture notice.
#include "display/printtext.h"

#include "engine/seamlog.h"

DSPNOTICESEAMS g_dspNoticeSeams{};

namespace {

WORD DspScaleSize(WORD wSize, BYTE bFlags)
{
    // Percentages, in the order the flags are tested: the first flag present decides.
    const BYTE f = bFlags & kDspSizeFlags;
    DWORD dwPercent = 100;
    if (f == 0)
        dwPercent = 100;
    else if ((f & kDspSizeDouble) != 0)
        dwPercent = 200;
    else if ((f & kDspSizeOneAndHalf) != 0)
        dwPercent = 150;
    else if ((f & kDspSizeLarge) != 0)
        dwPercent = 120;
    else if ((f & kDspSizeSmall) != 0)
        dwPercent = 80;
    else
        dwPercent = 60;
    return WORD(DWORD(wSize) * dwPercent / 100);
}

}  // namespace

WORD DspScaleFirstSize(const DSPTEXTFONT& rec)
{
    return DspScaleSize(rec.wFirstSize, rec.bSizeFlags);
}

WORD DspScaleSecondSize(const DSPTEXTFONT& rec)
{
    return DspScaleSize(rec.wSecondSize, rec.bSizeFlags);
}

// SEAM: see printtext.h.
void DspDrawPictureNotice(CGIBASE* /*pDevice*/, GFXRECORDREADER* /*pReader*/, UINT uFirst, UINT uSecond)
{
    EngSeamRecord("DspDrawPictureNotice", LONG(uFirst));
    ++g_dspNoticeSeams.nDrawn;
    g_dspNoticeSeams.uFirst = uFirst;
    g_dspNoticeSeams.uSecond = uSecond;
}
