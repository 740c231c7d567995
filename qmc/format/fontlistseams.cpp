// fontlistseams.cpp: the font layer's part in the document's font lists, until the font layer
// keeps its records there.
#include "format/fontlistseams.h"

#include "engine/fontlists.h"
#include "engine/seamlog.h"
#include "format/fonts/fontcache.h"

FNTLISTSEAMS g_fntListSeams{};

// The font entries, then the font cache's actual-font, width and screen records
// (format/fonts/fontcache.h), at the sizes of our records.
DWORD FntListRecordSize(int iList)
{
    constexpr DWORD kSizes[kEngFontLists] = {sizeof(FONTENTRY), sizeof(AFONTREC), sizeof(WIDTHREC), sizeof(AFONTSCREEN)};
    return iList >= 0 && iList < kEngFontLists ? kSizes[iList] : 0;
}

// SEAM: records the call; the font layer will set up its font-map cache over the new lists.
void FntListsBookkeepingInit(FONTLISTS* /*pLists*/)
{
    EngSeamRecord("FntListsBookkeepingInit");
}

// SEAM: records the call with the size and gives the next font id; the font layer will open the
// actual font for the size and angle, register it and copy its display metrics.
int FntBuildSizeFont(FONTLISTS* /*pLists*/, WORD /*iFont*/, WORD wSize, WORD /*wAttrs*/, WORD /*wAngle*/,
                     WORD /*wFlags*/, VIEWSTATE* /*pView*/, FONTSIZEENTRY* pOut)
{
    EngSeamRecord("FntBuildSizeFont", wSize);
    if (g_fntListSeams.fFailBuild)
        return 1;
    pOut->wFontId = g_fntListSeams.wNextFontId++;
    return 0;
}

// SEAM: records the call; the formatter will select the current font record and its widths.
void FmtApplyCurrentFont()
{
    EngSeamRecord("FmtApplyCurrentFont");
}

// SEAM: records the call; the formatter will set up the document's Asian fonts.
void FmtSgmlFontSetup()
{
    EngSeamRecord("FmtSgmlFontSetup");
}
