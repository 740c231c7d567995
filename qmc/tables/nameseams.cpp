// nameseams.cpp: stand-ins for the table names that the key index's named entries call.
#include "tables/nameseams.h"

#include "engine/keychains.h"
#include "engine/namedentries.h"
#include "engine/seamlog.h"

#include <cstring>

TBLNAMESEAMS g_tblNameSeams{};

// SEAM: the table names will tell the user of the duplicate when the name dialogs are built.
void TblReportDuplicateName(int nCode)
{
    EngSeamRecord("TblReportDuplicateName", nCode);
}

// SEAM: the table names will keep their own serial counter; until then the index itself says
// which serials are taken under the key's first three words.
int TblNewSerial(WORD wKind, WORD wOwner, WORD wHash)
{
    const WORD k0 = WORD(wKind | kEngNamedKeyBit);
    const WORD wNext = EngKeyNextSequence(k0, wOwner, wHash);
    if (wNext != 0)
        return wNext;
    // 0 is free, or all 65,536 serials are taken and the count came round to 0.
    KEYRESULT seek{{k0, wOwner, wHash, 0}, nullptr, 0, 0};
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound)
        return -1;
    return 0;
}

// SEAM: the table names will walk the document's table codes; until then the answers come from
// g_tblNameSeams, and a list it does not name stays unresolved.
int TblResolveNameLists(TBLNAMELIST* pLists, int cLists)
{
    EngSeamRecord("TblResolveNameLists", cLists);
    int cFound = 0;
    for (int i = 0; i < cLists; ++i) {
        for (const TBLNAMELIST& answer : g_tblNameSeams.resolution) {
            if (answer.wListId != pLists[i].wListId)
                continue;
            pLists[i].wTableId = answer.wTableId;
            pLists[i].fFound = answer.fFound;
        }
        if (pLists[i].fFound != 0)
            ++cFound;
    }
    return cFound;
}

// SEAM: the table names will drop the packet's names from their records.
void TblDropNames(WORD wTableId)
{
    EngSeamRecord("TblDropNames", wTableId);
}

// SEAM: the table engine will read the table codes around the cursor.
WORD TblCursorTablePacket()
{
    return g_tblNameSeams.wCursorTable;
}

// SEAM: the table names will redraw the name shown for the table.
void TblRefreshNameAtCursor(WORD wTableId)
{
    EngSeamRecord("TblRefreshNameAtCursor", wTableId);
}
