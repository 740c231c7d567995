// templatemarks.cpp: reconciling a document's named packets with its templates.
#include "engine/templatemarks.h"

#include "core/charmap.h"
#include "engine/docslots.h"
#include "engine/enghooks.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// The named packets the reconciliation looks at.
constexpr BYTE kReconciledTypes[] = {kPfxTypeStyle, kPfxTypeOutline, 'A', 'D', 'B', kPfxTypeTableStyle, 'C'};

// Their ids in the bound area, rising, taken before any of them changes.
std::vector<WORD> NamedIds(PFXAREA* pArea)
{
    std::vector<WORD> ids;
    // Each search resumes one past the id just found, and id 0 ends the walk.
    for (DWORD dwId = getPrefixList(pArea, kReconciledTypes, int(sizeof kReconciledTypes), 1); dwId != 0;
         dwId = getPrefixList(pArea, kReconciledTypes, int(sizeof kReconciledTypes), dwId + 1))
        ids.push_back(WORD(dwId));
    return ids;
}

bool IsMarked(const PFXCACHEENTRY* pEntry)
{
    return (pEntry->bFlags & kPfxFlagMark) != 0;
}

}  // namespace

void PfxReconcileTemplateMarks(PFXIDMAP* pDefault, BOOL fMarkAll)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    for (const WORD wId : NamedIds(pArea)) {
        PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
        if (pEntry == nullptr)
            continue;
        // Marking comes before the test below, so a packet marked here can get the working bit in
        // the same round. The result is not needed, since IsMarked looks at the entry's flags
        // again.
        if (fMarkAll && !IsMarked(pEntry))
            (void)PfxNamedPacketSetMark(wId, kPfxMarkSet);
        pEntry->bWorkFlags &= BYTE(~kPfxWorkMatched);
        WORD wTemplate = 0;
        // A lookup result of 0 means the default template's map has no such id, so despite its
        // name the bit singles out marked packets missing there.
        if (IsMarked(pEntry) && PfxIdMapLookup(pDefault, wId, &wTemplate) == 0)
            pEntry->bWorkFlags |= kPfxWorkMatched;
    }
}

// Pass 0 depends on the bits left by PfxReconcileTemplateMarks, so that must run first; pass 1
// looks at the marks alone.
int PfxReconcileTemplateText(PFXIDMAP* pMap, DOCSLOT* pSlot, int nPass)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pMap == nullptr || pSlot == nullptr)
        return 0;
    CHARMAP* pTemplateMap = SysCharMapNewDefault();
    if (pTemplateMap != nullptr && pSlot->pFile != nullptr)
        (void)SysCharMapRead(pSlot->pFile, pTemplateMap);
    int nResult = 0;
    for (const WORD wId : NamedIds(pArea)) {
        PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
        WORD wTemplate = 0;
        // A packet that pMap doesn't map is skipped before its working bit is touched, so the bit
        // stays set for a later pass 0 with another map.
        if (pEntry == nullptr || PfxIdMapLookup(pMap, wId, &wTemplate) == 0)
            continue;
        const bool bDue = nPass == 0 ? (pEntry->bWorkFlags & kPfxWorkMatched) != 0 : IsMarked(pEntry);
        if (!bDue)
            continue;
        // Cleared before the update is tried, so a failed one isn't repeated by another pass 0
        // unless the bit is set anew.
        if (nPass == 0)
            pEntry->bWorkFlags &= BYTE(~kPfxWorkMatched);
        DWORD dwId = wTemplate;
        if (EngCallHook(g_engHooks.pfnUpdatePacketFrom, 1, pSlot, pTemplateMap, &dwId, 0, kPfxTemplateUpdateOptions) != 0)
            nResult = 1;
    }
    SysCharMapFree(pTemplateMap);
    return nResult;
}
