// fontlistseams.cpp: the font layer's part in the document's font lists, until the font layer
// keeps its records there.
#include "format/fontlistseams.h"

#include "engine/fontlists.h"
#include "engine/seamlog.h"
#include "format/fonts/fontcache.h"

// The font entries, then the font cache's actual-font, width and screen records
// (format/fonts/fontcache.h), at the sizes of our records.
DWORD FntListRecordSize(int iList)
{
    constexpr DWORD kSizes[kEngFontLists] = {sizeof(FONTENTRY), sizeof(AFONTREC), sizeof(WIDTHREC), sizeof(AFONTSCREEN)};
    return iList >= 0 && iList < kEngFontLists ? kSizes[iList] : 0;
}

// SEAM: records the call; the formatter will set up the document's Asian fonts.
void FmtSgmlFontSetup()
{
    EngSeamRecord("FmtSgmlFontSetup");
}
