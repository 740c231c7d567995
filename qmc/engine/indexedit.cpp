// indexedit.cpp: the table names registered again from their name lists, and the key index's
// upkeep after an edit.
#include "engine/indexedit.h"
#include "engine/enghooks.h"

#include "engine/engstate.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "tables/tblnamelist.h"

#include <cstring>
#include <vector>

namespace {

// Reads a name of at most kEngNameListNameMax characters from [off, cbEnd) into pwzName (room
// for the cut name and its 0): answers the offset after its 0, or 0 when no 0 ends it there.
UINT ReadName(const BYTE* pData, UINT off, UINT cbEnd, WCHAR16* pwzName)
{
    UINT cch = 0;
    for (; off + 2 <= cbEnd; off += 2) {
        const WCHAR16 ch = WCHAR16(pData[off] | (pData[off + 1] << 8));
        if (ch == 0) {
            pwzName[cch] = 0;
            return off + 2;
        }
        if (cch < kEngNameListNameMax)
            pwzName[cch++] = ch;
    }
    return 0;
}

// Registers the list's names; kEngNamesDamaged when it stops early.
int AddNamesFromList(const BYTE* pData, UINT cbAvail, WORD wKind, WORD wTable, BYTE bTableKind)
{
    if (cbAvail < kEngNameListHeader)
        return kEngNamesDamaged;
    const UINT cbTotal = UINT(WdsGetU16(pData));
    const UINT cMore = UINT(pData[2] | (pData[3] << 8));
    // Neither the list's own total nor the packet may lead the read past the other.
    const UINT cbEnd = cbTotal < cbAvail ? cbTotal : cbAvail;

    WCHAR16 awzName[kEngNameListNameMax + 1];
    UINT off = ReadName(pData, kEngNameListHeader, cbEnd, awzName);
    if (off == 0)
        return kEngNamesDamaged;
    const BYTE abOwn[3] = {bTableKind, BYTE(wTable & 0xFF), BYTE(wTable >> 8)};
    if (EngNamedEntryAdd(wKind, 0, awzName, abOwn, TRUE) != kEngNamedAdded)
        return kEngNamesDamaged;

    for (UINT i = 0; i < cMore; ++i) {
        if (off + 2 > cbEnd)
            return kEngNamesDamaged;
        const UINT cbEntry = UINT(pData[off] | (pData[off + 1] << 8));
        if (cbEntry > cbEnd - off)
            return kEngNamesDamaged;
        const UINT offKind = ReadName(pData, off + 2, off + cbEntry, awzName);
        if (offKind == 0 || offKind >= off + cbEntry)
            return kEngNamesDamaged;
        const UINT cbRef = EngNamedDataBytes(pData[offKind]);
        if (offKind + 1 + cbRef > off + cbEntry)
            return kEngNamesDamaged;
        if (EngNamedEntryAdd(wKind, wTable, awzName, pData + offKind, TRUE) != kEngNamedAdded)
            return kEngNamesDamaged;
        off += cbEntry;
    }
    return kEngNamesRebuilt;
}

// Deletes every type-104 packet of the area. One whose data names its own id loses its flags
// first, so that its removal does not read that id as a list of packets it holds.
void IeDropCellRefPackets(PFXAREA* pArea)
{
    for (DWORD id = getPrefix(pArea, kEngPfxCellRefs, 1); id != 0;
         id = id < kPfxMaxId ? getPrefix(pArea, kEngPfxCellRefs, id + 1) : 0) {
        BYTE ab[2] = {};
        if (readPrefixData(pArea, id, 0, ab, 2) == 2 && DWORD(WdsGetU16(ab)) == id)
            setPrefixFlags(pArea, id, 0);
        deleteSinglePrefix(pArea, id);
    }
}

// The box of the document's cell-reference entries, {512 + number, 0, 3, 0} to {.., 0xFFF0}.
KEYRANGE IeCellRefRange(BYTE bNumber)
{
    KEYRANGE range{};
    range.awLow[0] = range.awHigh[0] = WORD(kEngCellRefKind | bNumber);
    range.awLow[2] = range.awHigh[2] = kEngCellRefK2;
    range.awHigh[3] = kEngCellRefK3Last;
    std::memcpy(range.awCur, range.awLow, sizeof range.awCur);
    return range;
}

}  // namespace

int EngRebuildTableNameEntries(WORD wKind, WORD wTable, WORD wList)
{
    PFXAREA* pArea = PfxBoundArea();
    // Without a table packet no entry stands for it, and the entries "owned" by 0 would be the
    // names of every table of the document.
    if (wTable == 0)
        return kEngNamesRebuilt;
    EngKeyIndexDeleteEntries(wKind, wTable);
    const int nTableType = getPrefixType(pArea, wTable);
    const int nListType = getPrefixType(pArea, wList);
    BYTE bTableKind = 0;
    if (nTableType == kEngPfxTable && nListType == kEngPfxTableNames)
        bTableKind = kEngNameRefTable;
    if (nTableType == kEngPfxFormula && nListType == kEngPfxFloatNames)
        bTableKind = kEngNameRefFloat;
    if (bTableKind == 0) {
        EngCallHook(g_engHooks.pfnDropTableNames, wTable);
        if (EngCallHook(g_engHooks.pfnCursorTablePacket, WORD(0)) == wTable)
            EngCallHook(g_engHooks.pfnRefreshNameAtCursor, wTable);
        return kEngNamesRebuilt;
    }

    LONG cbAvail = 0;
    const BYTE* pData = lockPrefixData(pArea, wList, 0, &cbAvail);
    if (pData == nullptr || cbAvail <= 0)
        return kEngNamesDamaged;
    return AddNamesFromList(pData, UINT(cbAvail), wKind, wTable, bTableKind);
}

int EngIndexAfterEdit()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const BYTE bNumber = g_eng.doc.bDocNumber;

    // The type-104 packets go; the formatter makes them again for what the edit left.
    IeDropCellRefPackets(pArea);
    KEYRANGE range = IeCellRefRange(bNumber);
    EngKeyRangeDelete(&range);

    // The name lists, each with the table the tables find for it.
    static constexpr BYTE kListTypes[] = {kEngPfxFloatNames, kEngPfxTableNames};
    std::vector<TBLNAMELIST> lists;
    for (DWORD id = getPrefixList(pArea, kListTypes, 2, 1); id != 0;
         id = id < kPfxMaxId ? getPrefixList(pArea, kListTypes, 2, id + 1) : 0) {
        lists.push_back({WORD(id), BYTE(getPrefixType(pArea, id)), 0, 0});
    }
    if (lists.empty())
        return 0;
    (void)EngCallHook(g_engHooks.pfnResolveNameLists, 0, lists.data(), int(lists.size()));
    int cRebuilt = 0;
    for (const TBLNAMELIST& list : lists) {
        if (list.fFound != 0 || list.wTableId == 0)
            continue;
        (void)EngRebuildTableNameEntries(bNumber, list.wTableId, list.wListId);
        ++cRebuilt;
    }
    return cRebuilt;
}

void EngResetKind3Entries()
{
    if (PFXAREA* pArea = PfxBoundArea(); pArea != nullptr)
        IeDropCellRefPackets(pArea);
    const KEYRANGE range = IeCellRefRange(g_eng.doc.bDocNumber);
    EngKeyRangeClearFlags(range.awLow, range.awHigh, kEngCellRefRebuild);
}
