// outlinepackets.cpp: outline definition packets.
#include "engine/outlinepackets.h"

#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <vector>

namespace {

inline constexpr BYTE kOutlineTypeList[] = {kPfxTypeOutline};
inline constexpr int kCounterLast = 99;

// True when an outline definition other than dwSelf is named pwzName (case ignored).
bool OutlineNameTaken(PFXAREA* pArea, DWORD dwSelf, const WCHAR16* pwzName)
{
    for (DWORD id = getPrefixList(pArea, kOutlineTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kOutlineTypeList, 1, id + 1)) {
        if (id == dwSelf)
            continue;
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        if (e != nullptr && wwstricmp(e->szName, pwzName) == 0)
            return true;
    }
    return false;
}

// The 12-character name, made unique with a counter in characters 11 and 12 when it must be.
// False when even "99" clashes.
bool ShortName(PFXAREA* pArea, DWORD dwId, const BYTE* pName, WCHAR16* pwzOut)
{
    for (size_t i = 0; i < kOutlineShortChars; ++i)
        pwzOut[i] = WdsGetU16(pName + 2 * i);
    pwzOut[kOutlineShortChars] = 0;
    for (int n = 1; OutlineNameTaken(pArea, dwId, pwzOut); ++n) {
        if (n > kCounterLast)
            return false;
        pwzOut[kOutlineShortChars - 2] = WCHAR16('0' + n / 10);
        pwzOut[kOutlineShortChars - 1] = WCHAR16('0' + n % 10);
    }
    return true;
}

// Shortens one definition held whole in p (cb bytes); 0 when nothing is to be done or done.
int ShortenOne(PFXAREA* pArea, DWORD dwId, BYTE* p, LONG cb)
{
    LONG lEnd = kOutlineNameAt;   // the name's terminator
    while (lEnd + 1 < cb && WdsGetU16(p + lEnd) != 0)
        lEnd += 2;
    if (lEnd + 1 >= cb)
        return 0;   // no terminator inside the packet: damaged, left alone
    const LONG cbName = lEnd - kOutlineNameAt;
    if (cbName <= kOutlineLongNameBytes)
        return 0;
    WCHAR16 wz[kOutlineShortChars + 1];
    if (!ShortName(pArea, dwId, p + kOutlineNameAt, wz))
        return 0;
    const LONG cbRemoved = cbName - LONG(2 * kOutlineShortChars);
    for (size_t i = 0; i < kOutlineShortChars; ++i) {
        p[kOutlineNameAt + 2 * i] = BYTE(wz[i]);
        p[kOutlineNameAt + 2 * i + 1] = BYTE(wz[i] >> 8);
    }
    const LONG lNewEnd = kOutlineNameAt + LONG(2 * kOutlineShortChars);
    std::memmove(p + lNewEnd, p + lEnd, size_t(cb - lEnd));
    for (int i = 0; i <= kOutlineLevelNames; ++i) {
        BYTE* pOffset = p + (i == 0 ? kOutlineSecondNameAt : kOutlineLevelNamesAt + 2 * (i - 1));
        const WORD w = WdsGetU16(pOffset);
        if (LONG(w) >= lEnd) {
            pOffset[0] = BYTE(w - cbRemoved);
            pOffset[1] = BYTE((w - cbRemoved) >> 8);
        }
    }
    const LONG cbNew = cb - cbRemoved;
    if (writePrefixData(pArea, dwId, 0, p, cbNew) != cbNew || setPrefixSize(pArea, dwId, cbNew) != 0)
        return kPfxLoadErrWrite;
    PfxCacheRefresh(dwId);
    return 0;
}

}   // namespace

int PfxShortenOutlineNames()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefixList(pArea, kOutlineTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kOutlineTypeList, 1, id + 1)) {
        LONG cb = 0;
        BYTE* p = PfxReadWholePacket(pArea, id, &cb);
        if (p == nullptr) {
            if (cb < 0)
                return kPfxLoadErrRead;
            if (cb == 0)
                continue;
            return kPfxLoadErrMemory;
        }
        const int nResult = cb > kOutlineLevelNamesAt + 2 * kOutlineLevelNames ? ShortenOne(pArea, id, p, cb) : 0;
        EngHeapFree(p);
        if (nResult != 0)
            return nResult;
    }
    return 0;
}
