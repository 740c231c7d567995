// docrelease.cpp: the document-number table's uses, and the release of a document's lists.
#include "engine/docrelease.h"

#include "format/listrelease.h"
#include "format/notices.h"

#include <cassert>

WORD EngAllocDocNumber(DOCSTATE* hDoc, VIEWSTATE* pScreenView)
{
    for (UINT i = 0; i < kEngDocNumbers; ++i) {
        ENGDOCNUMBER& e = g_eng.aDocNumbers[i];
        if (e.cUses != 0)
            continue;
        e.hDoc = hDoc;
        e.pScreenView = pScreenView;
        e.cUses = 1;
        return WORD(i);
    }
    EngQueueNoticeCode(kEngNoticeTooManyDocs);
    return kEngDocNumberNone;
}

void EngAddDocNumberUse(BYTE bNumber)
{
    ENGDOCNUMBER& e = g_eng.aDocNumbers[bNumber];
    assert(e.cUses != 0 && "a use added to a free document number");
    ++e.cUses;
}

void EngFreeDocNumberUse(BYTE bNumber)
{
    ENGDOCNUMBER& e = g_eng.aDocNumbers[bNumber];
    if (e.cUses == 0)
        return;
    if (--e.cUses != 0)
        return;
    e.hDoc = nullptr;
    e.pScreenView = nullptr;
}

void EngReleaseDocLists(DAMLIST lists[kEngTextLists])
{
    for (UINT iList : kEngListsWithOwnedRecords)
        FmtReleaseListRecords(&lists[iList], iList);
    for (size_t i = 0; i < kEngTextLists; ++i)
        DAMreset(&lists[i]);
}
