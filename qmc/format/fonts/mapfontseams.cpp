// mapfontseams.cpp: the font records' re-derivation after a map change.
#include "format/fonts/mapfontseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"

void FntRederiveFontRecords(const CHARMAP* pMap)
{
    EngSeamRecord("FntRederiveFontRecords");
    // The width records' entries of the document's 8-bit codes follow the new map, the space's
    // code marked again.
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    if (cache.widthList != nullptr && pMap != nullptr)
        FntMarkSpaceEntries(&cache, pMap);
}
