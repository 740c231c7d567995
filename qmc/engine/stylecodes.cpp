// stylecodes.cpp: whether a style changed since a code in the text recorded its checksum.
#include "engine/stylecodes.h"

#include "codes/styseams.h"
#include "engine/engstate.h"
#include "engine/deletion.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxtext.h"
#include "engine/textstore.h"

#include <array>

int EngStyleCodeChanged(WORD wId, WORD* pwChecksum, WORD* pwFlags, BYTE* pbKind)
{
    if (g_eng.fStyleExpandHeld != 0)
        return 0;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
    if (pEntry == nullptr) {
        *pwFlags = 0;
        *pbKind = StyStyleKind(wId);
        return 2;
    }
    *pwFlags = pEntry->bFlags;
    *pbKind = pEntry->bKind;
    if (pEntry->wHeader == *pwChecksum)
        return 0;
    *pwChecksum = pEntry->wHeader;
    return 1;
}

namespace {

constexpr int kSections = 4;

// The sections' offsets and sizes inside the packet; false when any lies outside it.
bool StyleSections(const BYTE* p, LONG cb, std::array<DWORD, kSections>& off, std::array<DWORD, kSections>& size)
{
    constexpr LONG kHeaderEnd = 26;
    if (cb < kHeaderEnd)
        return false;
    auto u32 = [p](int at) {
        return DWORD(p[at]) | (DWORD(p[at + 1]) << 8) | (DWORD(p[at + 2]) << 16) | (DWORD(p[at + 3]) << 24);
    };
    unsigned long long at = u32(6);
    for (int i = 0; i < kSections; ++i) {
        off[i] = DWORD(at);
        size[i] = u32(10 + 4 * i);
        at += size[i];
        if (at > static_cast<unsigned long long>(cb))
            return false;
    }
    return true;
}

}  // namespace

int EngInsertStyleSection(WORD wId, BYTE bKind)
{
    LONG cb = 0;
    BYTE* p = PfxReadSmallPacket(wId, &cb);
    if (p == nullptr)
        return 1;
    std::array<DWORD, kSections> off{};
    std::array<DWORD, kSections> size{};
    if (!StyleSections(p, cb, off, size)) {
        EngHeapFree(p);
        return 1;
    }
    // Sections by number (1 to 4) in the order they go in; 0 steps over two codes.
    std::array<int, 3> order{};
    switch (bKind) {
    case 0:
    case 10: order = {1, 2, -1}; break;
    case 4: order = {1, -1, -1}; break;
    case 6: order = {2, -1, -1}; break;
    case 8: order = {3, 0, 4}; break;
    default: order = {3, 4, -1}; break;
    }
    // The packet copy and the marker go also when an insertion runs out of room and throws.
    struct GUARD {
        BYTE* p;
        BYTE h;
        ~GUARD()
        {
            EngHeapFree(p);
            EngMarkSeekFree(h);
        }
    } guard{p, EngMarkSave()};
    for (const int n : order) {
        if (n < 0)
            break;
        if (n == 0) {
            (void)EngTextSkipCode();
            (void)EngTextSkipCode();
            continue;
        }
        const DWORD cbSection = size[n - 1];
        EngInsertBytes(p + off[n - 1], cbSection, 0);
        (void)EngTextMoveForward(cbSection);
    }
    return 0;
}
