// pfxhelpers.cpp: the first child of a packet by type, and the purge of stale file-name links.
#include "core/pfxhelpers.h"

#include "boxes/styles/builtin.h"
#include "codes/watchseams.h"
#include "core/errreport.h"
#include "core/filname.h"
#include "engine/editseams.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "files/namesetter.h"
#include "platform/maker/wds/wds.h"
#include "tables/predefstyles.h"

#include <vector>

namespace {

// A 16-bit value of the packet's data read whole, little-endian.
bool PfxReadWord(PFXAREA* pArea, DWORD dwId, LONG lOffset, WORD* pw)
{
    BYTE ab[2];
    if (readPrefixData(pArea, dwId, lOffset, ab, 2) != 2)
        return false;
    *pw = WORD(ab[0] | (ab[1] << 8));
    return true;
}

WORD PfxFoldCase(WORD w)
{
    return (w >= 'A' && w <= 'Z') ? WORD(w + ('a' - 'A')) : w;
}

// Two zero-ended 16-bit names compared without regard to ASCII case.
bool PfxSameName(const std::vector<WORD>& a, const WORD* pb)
{
    size_t i = 0;
    for (; i < a.size() && a[i] != 0; ++i) {
        if (pb == nullptr || PfxFoldCase(a[i]) != PfxFoldCase(pb[i]))
            return false;
    }
    return pb == nullptr ? i == 0 : pb[i] == 0;
}

// Whether a link packet is stale; false also when the packet cannot be read whole.
bool PfxLinkIsStale(PFXAREA* pArea, DWORD dwLink)
{
    LONG lOffset = 0;
    if ((getPrefixFlags(pArea, dwLink) & 0x01) != 0) {
        WORD cRefs = 0;
        if (!PfxReadWord(pArea, dwLink, 0, &cRefs))
            return false;
        lOffset = 2 + 4 * LONG(cRefs);
    }
    WORD wKind = 0;
    if (!PfxReadWord(pArea, dwLink, lOffset, &wKind) || wKind != kPfxNameLinkFile)
        return false;
    BYTE abLink[8];
    if (readPrefixData(pArea, dwLink, lOffset + 2, abLink, sizeof abLink) != LONG(sizeof abLink))
        return false;
    const DWORD dwLinked = DWORD(abLink[0] | (abLink[1] << 8));
    const int nExpectedType = abLink[2] | (abLink[3] << 8);
    const DWORD cbName = DWORD(abLink[4]) | (DWORD(abLink[5]) << 8) | (DWORD(abLink[6]) << 16) |
                         (DWORD(abLink[7]) << 24);
    if (cbName > kPfxNameLinkMaxName)
        return false;
    std::vector<WORD> name(cbName / 2 + 1, 0);
    if (cbName > 0 && readPrefixData(pArea, dwLink, lOffset + 10, name.data(), LONG(cbName)) != LONG(cbName))
        return false;
    if (getPrefixType(pArea, dwLinked) != nExpectedType)
        return true;
    FILNAMEHOLDER holder;
    FilNameConstruct(&holder);
    bool bStale = false;
    if (FilNameLoadFromPacket(&holder, pArea, dwLinked) && holder.pName != nullptr)
        bStale = !PfxSameName(name, static_cast<const WORD*>(holder.pName->pValue));
    FilNameDestroy(&holder);
    return bStale;
}

} // namespace

DWORD FrmSetChildFlags(PFXAREA* pArea, DWORD dwPrefix, BYTE bType)
{
    if (dwPrefix == 0 || (getPrefixFlags(pArea, dwPrefix) & 0x01) == 0)
        return 0;
    WORD cChildren = 0;
    if (!PfxReadWord(pArea, dwPrefix, 0, &cChildren)) {
        AppErrorSet(g_pAppErrorReport, kErrClassStartup, kIdsErrChildList, 0);
        return 0;
    }
    for (WORD i = 0; i < cChildren; ++i) {
        WORD wChild = 0;
        if (!PfxReadWord(pArea, dwPrefix, 2 + 2 * LONG(i), &wChild)) {
            AppErrorSet(g_pAppErrorReport, kErrClassStartup, kIdsErrChildList, 0);
            return 0;
        }
        if (wChild != 0 && getPrefixType(pArea, wChild) == bType)
            return wChild;
    }
    return 0;
}

void FilRefreshWatchedPackets()
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pArea == nullptr)
        return;
    const auto* pTypes = reinterpret_cast<const BYTE*>(kPfxWatchedTypes);
    const int cTypes = int(sizeof kPfxWatchedTypes - 1);
    for (DWORD dwId = getPrefixList(pArea, pTypes, cTypes, 1); dwId != 0;
         dwId = getPrefixList(pArea, pTypes, cTypes, dwId + 1)) {
        const PFXCACHEENTRY* pEntry = PfxCacheGet(dwId);
        if (pEntry == nullptr || (pEntry->bFlags & kPfxWatched) == 0)
            continue;
        const BYTE bFlags = pEntry->bFlags;
        const int nType = getPrefixType(pArea, dwId);
        if (nType == '0' || nType == '1') {
            if ((bFlags & kPfxRefreshFont) != 0)
                StyRefreshFontPacket(dwId);
            else
                PfxTouchPacket254(dwId);
            continue;
        }
        const bool bBuiltInKind = nType == 'B' || nType == 'C' || nType == 'D' || nType == 'i';
        if (!bBuiltInKind || StyNamedPacketValues(dwId) >= 1) {
            PfxTouchPacket254(dwId);
            continue;
        }
        switch (nType) {
        case 'B': EngLineStyleMakeBuiltIn(dwId); break;
        case 'C': BoxMakeBuiltInContent(dwId); break;
        case 'D': BoxMakeBuiltInAttributes(dwId); break;
        default: TblMakeBuiltInStyle(dwId); break;
        }
    }
}

void EngPurgeStaleNameLinks(PFXAREA* pArea)
{
    for (DWORD dwId = getPrefix(pArea, kPfxTypeNameLink, 1); dwId != 0;
         dwId = getPrefix(pArea, kPfxTypeNameLink, dwId + 1)) {
        if (PfxLinkIsStale(pArea, dwId))
            deletePrefix(pArea, dwId);
    }
}
