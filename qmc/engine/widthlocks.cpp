// widthlocks.cpp: building a font's width records and locking them.
#include "engine/widthlocks.h"

#include "engine/reclists.h"
#include "engine/enghooks.h"
#include "engine/fontcacherec.h"
#include "platform/maker/dam/dam.h"

namespace {

// Builds one font's records in place in the actual-font list.
int BuildOne(WORD wFont, BOOL fVariant, const AFONTREC* pBase, FONTCACHE* pCache)
{
    AFONTREC rec{};
    if (wFont >= pCache->actualList->cRecords || !DAMcopy(pCache->actualList, wFont, &rec))
        return 1;
    const int r = EngCallHook(g_engHooks.pfnBuildWidthRecord, 0, &rec, fVariant, pBase, pCache);
    // The copy goes back to the list before the build's answer is looked at, so whatever a failed
    // build left in the record is kept too.
    if (!DAMreplace(pCache->actualList, wFont, &rec))
        return 1;
    return r;
}

}  // namespace

int EngBuildWidthRecords(WORD wFont, BOOL fVariant, FONTCACHE* pCache, WORD wBase)
{
    AFONTREC base{};
    // A base that is out of range or cannot be copied is no error: the font is then built with a
    // null base.
    const bool fBase = wBase != kFntNotAsked && wBase < pCache->actualList->cRecords
                       && DAMcopy(pCache->actualList, wBase, &base);
    // With 5 width records, an index of 5 or more, 0xFFFF included, gets the base built; base is
    // then copied again because BuildOne updates the list's record, not this copy.
    if (fBase && base.widthRecIndex >= pCache->widthList->cRecords) {
        if (BuildOne(wBase, FALSE, nullptr, pCache) != 0)
            return 1;
        (void)DAMcopy(pCache->actualList, wBase, &base);
    }
    return BuildOne(wFont, fVariant, fBase ? &base : nullptr, pCache);
}

WIDTHREC* EngLockWidthRecord(WORD wIndex, DAMLIST* pList)
{
    if (wIndex == kFntBuildFailed || pList == nullptr || wIndex >= pList->cRecords)
        return nullptr;
    auto* pRec = static_cast<WIDTHREC*>(EngListRecord(pList, wIndex));
    // Null leaves lockCount untouched, so there is no lock to release.
    if (pRec == nullptr || pRec->table == nullptr)
        return nullptr;
    if (pRec->lockCount++ == 0) {
        pRec->selfIndex = wIndex;
        pRec->lockedTable = pRec->table;
    }
    return pRec;
}
