// cipherseams.cpp: the stand-ins of the document password cipher (see cipherseams.h).
#include "files/cipherseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>

namespace {

// Carries the running check from one FilCipherHashUpdate call to the next. The password steps
// never touch it, so their answers depend on the check block alone.
struct FILCIPHERCTX {
    DWORD dwMode;
    DWORD dwRunning;
};

bool ModeKnown(DWORD dwMode) { return dwMode == kFilCipherModeCase || dwMode == kFilCipherModeExact; }

}  // namespace

// Each byte is XORed in before the multiply, which wraps at 32 bits. With cb 0 the seed comes back
// and p is not read. Passing a result as the next seed continues the sum: "ab" then "c" gives the
// value of "abc".
DWORD FilCipherCheckValue(const BYTE* p, UINT cb, DWORD dwSeed)
{
    DWORD h = dwSeed;
    for (UINT i = 0; i < cb; ++i)
        h = (h ^ p[i]) * 16777619u;
    return h;
}

// SEAM: see cipherseams.h.
void* FilCipherAlloc(DWORD dwMode)
{
    // Recorded before the mode test, so refused calls are logged too.
    EngSeamRecord("FilCipherAlloc", LONG(dwMode));
    if (!ModeKnown(dwMode))
        return nullptr;
    auto* pCtx = static_cast<FILCIPHERCTX*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FILCIPHERCTX)));
    if (pCtx != nullptr) {
        pCtx->dwMode = dwMode;
        // Same start as FilCipherCheckValue's default seed.
        pCtx->dwRunning = 2166136261u;
    }
    return pCtx;
}

// SEAM: see cipherseams.h.
DWORD FilCipherSetKey(DWORD dwMode, UINT cbPassword, DWORD cbUnit, WORD wFlags, DWORD /*dwExtra*/,
                      const BYTE* pPassword, BYTE* pCheck, void* /*pContext*/)
{
    EngSeamRecord("FilCipherSetKey", LONG(dwMode));
    if (!ModeKnown(dwMode))
        return kFilCipherBadMode;
    // Clears all 128 bytes, including the running check at offset 8, which is not filled in here.
    std::memset(pCheck, 0, kFilCipherCheckBytes);
    WdsPutU32(pCheck + kFilCheckValueAt, FilCipherCheckValue(pPassword, cbPassword));
    WdsPutU16(pCheck + kFilCheckFlagsAt, wFlags);
    // The field is 16 bits wide, so unit lengths up to 65535 read back unchanged.
    WdsPutU16(pCheck + kFilCheckUnitAt, WORD(cbUnit));
    return 0;
}

// SEAM: see cipherseams.h.
DWORD FilCipherCheckKey(DWORD dwMode, UINT cbPassword, DWORD* pcbUnit, WORD* pwFlags, const BYTE* pPassword,
                        const BYTE* pCheck, void* /*pContext*/, WORD* pwStatus)
{
    EngSeamRecord("FilCipherCheckKey", LONG(dwMode));
    if (!ModeKnown(dwMode))
        return kFilCipherBadMode;
    // On a mismatch the three outputs stay unwritten.
    if (WdsGetU32(pCheck + kFilCheckValueAt) != FilCipherCheckValue(pPassword, cbPassword))
        return kFilCipherMismatch;
    *pcbUnit = WdsGetU16(pCheck + kFilCheckUnitAt);
    *pwFlags = WdsGetU16(pCheck + kFilCheckFlagsAt);
    *pwStatus = 1;
    return 0;
}

// SEAM: see cipherseams.h.
void FilCipherHashUpdate(DWORD /*dwMode*/, UINT cb, const BYTE* pData, void* pContext)
{
    EngSeamRecord("FilCipherHashUpdate", LONG(cb));
    auto* pCtx = static_cast<FILCIPHERCTX*>(pContext);
    pCtx->dwRunning = FilCipherCheckValue(pData, cb, pCtx->dwRunning);
}

// SEAM: see cipherseams.h.
DWORD FilCipherHashCheck(DWORD /*dwMode*/, const BYTE* pCheck, void* pContext)
{
    const auto* pCtx = static_cast<const FILCIPHERCTX*>(pContext);
    // Only reads the context, so updates can continue after a comparison.
    return WdsGetU32(pCheck + kFilCheckRunAt) == pCtx->dwRunning ? 0 : kFilCipherMismatch;
}
