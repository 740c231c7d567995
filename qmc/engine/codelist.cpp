// codelist.cpp: forward code searches by word lists.
#include "engine/codelist.h"

#include "engine/enghooks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

namespace {

// Scans forward from the cursor for a code, with InList and Matches doing the comparison for both
// searches. They differ in where a hit leaves the cursor: EngFindNextCodeInList peeks and stops in
// front of it, EngFindNextCodeWord steps first and stops behind it.
constexpr BYTE kAny = 0xFF;

// The editing layer's word match, with a lead byte 0xFF in the entry matching any code.
bool Matches(WORD wCode, WORD wEntry)
{
    return BYTE(wEntry & 0xFF) == kAny || EngCallHook(g_engHooks.pfnCodeWordMatches, false, wCode, wEntry);
}

bool InList(WORD wCode, const WORD* pwCodes, UINT nCodes)
{
    for (UINT i = 0; i < nCodes; ++i)
        if (Matches(wCode, pwCodes[i]))
            return true;
    return false;
}

}  // namespace

int EngFindNextCodeInList(const WORD* pwCodes, UINT nCodes)
{
    if (nCodes == 0)
        return 1;
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        // The skip test comes first, so even a 0xFF wildcard entry cannot find a skip code.
        if (EngIsSkipCode(wCode) == 0 && InList(wCode, pwCodes, nCodes)) {
            if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
                EngReformatLine();
            return 0;
        }
        (void)EngCodeAdvance();
    }
    return 1;
}

int EngFindNextCodeWord(BYTE bGroup, BYTE bSubgroup)
{
    // Group 0xD4 with subgroup 0x3C makes the entry 0x3CD4.
    const WORD wEntry = WORD(bGroup | (bSubgroup << 8));
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodeAdvance();
        if (InList(wCode, &wEntry, 1))
            return 0;
    }
    return 1;
}
