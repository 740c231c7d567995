// tokhook.cpp: the test's token hook as the hook-library service's token handler.
#include "support/tokhook.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/tokenparam.h"
#include "platform/maker/tph/tph.h"

#include <cstring>

namespace {

// Unpacks a packed token from a byte buffer, rebuilds it as a CQMToken and passes it to the one
// installed test function. TestSetTokenHook stores that function and registers or removes
// TestTokHandle with the service; TestTokHandle reads the same pointer, checks the sizes and turns
// the hook's result into an answer number.
TESTTOKHOOK s_pfnHook = nullptr;

DWORD TestTokGetU32(const BYTE* p)
{
    // Assembled low byte first, so the pack needs no alignment: 01 02 00 00 reads as 0x201.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

WORD TestTokGetU16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

// The handler's answers for the dispatcher's results.
int TestTokAnswerFor(int nResult)
{
    switch (nResult) {
    case 0: return 1;
    case kTokFailedReported: return 2;
    case kTokFailed: return 3;
    case kTokBadParam: return 5;
    default: return 0;
    }
}

int TestTokHandle(const BYTE* pPack, size_t cbPack)
{
    if (s_pfnHook == nullptr || cbPack < kTokPackMinSize)
        return 0;
    const DWORD cCells = TestTokGetU32(pPack + kTokPackCountAt);
    // The cell count comes from the pack itself, so the length must cover it before a cell is
    // read.
    if (cbPack < TokPackSize(cCells))
        return 0;
    CQMToken token(TestTokGetU16(pPack + kTokPackNumberAt));
    if (cCells != 0 && token.SetParamCount(cCells) == 0)
        return 0;
    // The cells are borrowed from the sender's token: the rebuilt one must not free them.
    for (DWORD i = 0; i < cCells; ++i) {
        const BYTE* pCell = pPack + kTokPackCellsAt + sizeof(TOKENPARAM) * i;
        TOKENPARAM& cell = token.m_pParams[i];
        const WORD wFlags = TestTokGetU16(pCell + 4);
        if ((wFlags & kTpfUnset) != 0)
            continue;
        cell.dwType = TestTokGetU32(pCell);
        cell.wFlags = WORD((wFlags & ~kTpfOwnership) | kTpfBorrowed);
        std::memcpy(cell.abValue, pCell + 8, sizeof cell.abValue);
    }
    return TestTokAnswerFor(s_pfnHook(&token));
}

}  // namespace

void TestSetTokenHook(TESTTOKHOOK pfn)
{
    s_pfnHook = pfn;
    TPHSetTokenHandler(pfn != nullptr ? TestTokHandle : nullptr);
}

TESTTOKHOOK TestTokenHook()
{
    return s_pfnHook;
}
