// fontstamp.cpp: the default font packet of a new document.
#include "engine/fontstamp.h"

#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/refreshstyles.h"
#include "engine/stylecreate.h"
#include "platform/maker/dam/dam.h"

int EngStampDefaultFontPacket(DOCSTATE* hDoc)
{
    if (hDoc == nullptr || hDoc != g_eng.hDocCurrent)
        return kEngStampNotCurrent;
    FONTLISTS& lists = g_eng.pfx.fonts;
    DAMLIST* pList = lists.apLists[0];
    if (pList == nullptr || lists.pArea == nullptr || pList->cRecords == 0)
        return kEngStampNotCurrent;
    const auto* pDefault = static_cast<const FONTENTRY*>(DAMlock(pList, 0));
    if (pDefault == nullptr)
        return kEngStampNotCurrent;
    // A copy is looked up: the listed entry itself takes the packet's id.
    FONTENTRY record = *pDefault;
    WORD iIndex = 0;
    if (EngFontPacketGetOrAdd(&record, &iIndex, pList, lists.pArea) > 1)
        return kEngStampFontFailed;
    WORD wStyle = 0;
    if (PfxStyleCreateSystem(kEngDefaultFontStyle, &wStyle, 0) != 0 || wStyle == 0)
        return kEngStampStyleFailed;
    return kEngStampDone;
}
