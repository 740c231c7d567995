// docindex.cpp: removing a released document's records from the engine's key index.
#include "engine/docindex.h"

#include "engine/keyindex.h"
#include "engine/enghooks.h"

// The kinds of entry a document owns in the index, in k0's high byte.
static constexpr WORD kDocIndexKinds = 5;

void EngDeleteDocIndexRecords(BYTE bNumber)
{
    if (g_engHooks.pfnDeleteDocumentKeys != nullptr) {
        g_engHooks.pfnDeleteDocumentKeys(bNumber);
        return;
    }
    for (WORD wKind = 0; wKind < kDocIndexKinds; ++wKind) {
        const WORD k0 = WORD((wKind << 8) | bNumber);
        KEYRANGE range{};
        range.awCur[0] = range.awLow[0] = range.awHigh[0] = k0;
        for (UINT i = 1; i < kKeyWords; ++i)
            range.awHigh[i] = 0xFFFF;
        EngKeyRangeDelete(&range);
    }
}
