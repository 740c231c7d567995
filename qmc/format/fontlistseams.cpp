// fontlistseams.cpp: the font layer's part in the document's font lists, until the font layer
// keeps its records there.
#include "format/fontlistseams.h"

#include "engine/fontlists.h"
#include "engine/seamlog.h"

FNTLISTSEAMS g_fntListSeams{};

// SEAM: the font layer will answer the sizes of its actual-font, width and screen records; until
// then lists 1 to 3 hold opaque records of these sizes.
DWORD FntListRecordSize(int iList)
{
    constexpr DWORD kStandInSizes[kEngFontLists] = {sizeof(FONTENTRY), 169, 49, 88};
    return iList >= 0 && iList < kEngFontLists ? kStandInSizes[iList] : 0;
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
