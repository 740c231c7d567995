// styletree.cpp: loading and saving the style tree packets.
#include "engine/styletree.h"
#include "engine/enghooks.h"

#include "codes/styletreerec.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// Removes every packet of the area of one of the types.
void RemoveAll(PFXAREA* pArea, std::initializer_list<BYTE> types)
{
    const std::vector<BYTE> list(types);
    // The ids are collected before the first deletion, so the search never steps through a list
    // that is changing under it.
    std::vector<DWORD> ids;
    for (DWORD id = getPrefixList(pArea, list.data(), int(list.size()), 1); id != 0;
         id = getPrefixList(pArea, list.data(), int(list.size()), id + 1))
        ids.push_back(id);
    for (DWORD id : ids)
        deleteSinglePrefix(pArea, id);
}

}   // namespace

void EngLoadStyleTree(DWORD dwId)
{
    EngCallHook(g_engHooks.pfnStyleTreeFree, g_eng.pfx.pStyleTree);
    // Cleared at once, because several returns below leave without a new tree and must not leave
    // the freed one reachable.
    g_eng.pfx.pStyleTree = nullptr;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    if (!EngCallHook(g_engHooks.pfnStyleTreeInUse, FALSE)) {
        RemoveAll(pArea, {kPfxTypeStyleTree, kPfxTypeStyleTreeMore});
        return;
    }
    BYTE ab[5] = {};
    // Five bytes cover one leading byte and the 32-bit counter at offset 1; a shorter read counts
    // as none, so no partial counter is taken over.
    const bool bRead = dwId != 0 && readPrefixData(pArea, dwId, 0, ab, 5) == 5;
    if (bRead && (EngCallHook(g_engHooks.pfnStyleTreeState, BYTE(0)) & kStyTreeRebuild) == 0) {
        // The reader marks the tree incomplete itself when the packet says so or ends early.
        STYLETREE* pTree = EngCallHook(g_engHooks.pfnStyleTreeRead, nullptr, dwId);
        // A null answer falls through to the empty tree below, which still takes over the counter
        // already read.
        if (pTree != nullptr) {
            g_eng.pfx.pStyleTree = pTree;
            return;
        }
    }
    // An empty tree, marked to be built again from the text; it keeps the unique-name counter.
    STYLETREE* pTree = EngCallHook(g_engHooks.pfnStyleTreeCreate, nullptr);
    if (pTree == nullptr)
        return;
    EngCallHook(g_engHooks.pfnStyleTreeSetIncomplete, TRUE);
    if (bRead)
        pTree->dwCounter = WdsGetU32(ab + 1);
    // Deleted only once the new tree exists and holds the counter; if creation fails, the packet
    // stays.
    if (dwId != 0)
        deleteSinglePrefix(pArea, dwId);
    g_eng.pfx.pStyleTree = pTree;
}

int EngSaveStyleTree()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    if (!EngCallHook(g_engHooks.pfnStyleTreeInUse, FALSE)) {
        RemoveAll(pArea, {kPfxTypeStyleTree, kPfxTypeStyleTreeMore});
        return 0;
    }
    if (g_eng.pfx.pStyleTree == nullptr) {
        // Unlike the case above, packets of type kPfxTypeStyleTreeMore are left alone here.
        RemoveAll(pArea, {kPfxTypeStyleTree});
        return 0;
    }
    const BYTE type[] = {kPfxTypeStyleTree};
    DWORD dwId = getPrefixList(pArea, type, 1, 1);
    if (dwId != 0) {
        // Emptying the existing packet keeps its id and drops the old contents before the tree is
        // written. Should commonerr be 0 after a failure, 1 is returned so that the caller still
        // sees an error.
        if (setPrefixSize(pArea, dwId, 0) != 0)
            return commonerr != 0 ? commonerr : 1;
    } else {
        dwId = newPrefix(pArea, kPfxTypeStyleTree, kStyleTreeFlags, 0);
        if (dwId == 0)
            return commonerr != 0 ? commonerr : 1;
    }
    // Returning here leaves the nodes' changed flags set, so they are cleared only after a
    // successful write.
    if (const int n = EngCallHook(g_engHooks.pfnStyleTreeWrite, 0, g_eng.pfx.pStyleTree, pArea, dwId); n != 0)
        return n;
    const BYTE node[] = {kPfxTypeStyleTreeNode};
    // Only flags change in this loop, no packet is removed, so the search can go on directly from
    // id + 1.
    for (DWORD id = getPrefixList(pArea, node, 1, 1); id != 0; id = getPrefixList(pArea, node, 1, id + 1))
        setPrefixFlags(pArea, id, getPrefixFlags(pArea, id) & ~kStyleTreeNodeChanged);
    return 0;
}
