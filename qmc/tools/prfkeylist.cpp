// prfkeylist.cpp: the proofing tools' command-key list.
#include "tools/prfkeylist.h"

#include <algorithm>

// Tests command keys against one global list, which is filled by the first test and kept until it
// is freed.
PRFKEYLIST g_prfKeyList{};
PRFKEYLISTSEAMS g_prfKeyListSeams{};

BOOL PrfLoadKeyList(PRFKEYLIST* pList)
{
    ++g_prfKeyListSeams.cLoads;
    if (pList == nullptr || g_prfKeyListSeams.fLoadFails)
        return FALSE;
    pList->keys = g_prfKeyListSeams.keys;
    // Set even when the copied list is empty, so an empty list counts as loaded and is not fetched
    // again.
    pList->fLoaded = TRUE;
    return TRUE;
}

BOOL PrfKeyListed(WORD wKey)
{
    if (!g_prfKeyList.fLoaded && !PrfLoadKeyList(&g_prfKeyList))
        return FALSE;
    const auto& keys = g_prfKeyList.keys;
    return std::find(keys.begin(), keys.end(), wKey) != keys.end() ? TRUE : FALSE;
}

void PrfFreeKeyList()
{
    g_prfKeyList.keys.clear();
    g_prfKeyList.fLoaded = FALSE;
}
