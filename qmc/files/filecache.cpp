// filecache.cpp: the open-file cache: a ring of ten entries in one private-heap block, and the
// files that left the ring while a user still read them, closed when their last holder lets go.
#include "files/filecache.h"

#include "files/apphooks.h"
#include "files/samename.h"
#include "files/openstate.h"
#include "platform/maker/wio/wiofind.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

FILCACHE* s_pFilCache = nullptr;

// A file whose entry left the ring while held: it stays open until its holders have let go.
struct FILCACHEDETACHED {
    WFILE* pFile;
    DWORD cHolds;
};
std::vector<FILCACHEDETACHED> s_filCacheDetached;

void FilCacheReportNoMemory()
{
    if (g_filAppHooks.pfnReportFatal != nullptr)
        g_filAppHooks.pfnReportFatal(kFilCacheFatalNoMemory);
}

// Closes the file of an entry that leaves the ring, or keeps it for its holders.
void FilCacheReleaseFile(WFILE* pFile, DWORD cHolds)
{
    if (pFile == nullptr)
        return;
    if (cHolds == 0) {
        (void)wclose(pFile);
        return;
    }
    s_filCacheDetached.push_back({pFile, cHolds});
}

// The entry's path freed, its file closed (or kept for its holders), its fields cleared.
void FilCacheClearEntry(FILCACHEENTRY& e)
{
    if (e.pszPath != nullptr)
        HeapFree(GetProcessHeap(), 0, e.pszPath);
    FilCacheReleaseFile(e.pFile, e.cHolds);
    e = FILCACHEENTRY{};
    e.wKind = kFilCacheClearedKind;
}

// Entry i leaves the ring: the later entries move down one place, the last used slot is
// cleared, and the next slot follows (a full ring becomes not full with its next slot at 9).
void FilCacheRemoveAt(int i)
{
    FILCACHE& c = *s_pFilCache;
    const int n = FilCacheCount();
    FilCacheClearEntry(c.aEntries[i]);
    for (int j = i; j + 1 < n; ++j)
        c.aEntries[j] = c.aEntries[j + 1];
    c.aEntries[n - 1] = FILCACHEENTRY{};
    c.aEntries[n - 1].wKind = kFilCacheClearedKind;
    if (c.fFull != 0) {
        c.fFull = 0;
        c.iNext = kFilCacheSlots - 1;
        return;
    }
    c.iNext = BYTE(c.iNext - 1);
}

bool FilCacheSamePath(const char* pszA, const char* pszB)
{
    const QMFNAME a{kQmfnAnsi, const_cast<char*>(pszA), nullptr};
    const QMFNAME b{kQmfnAnsi, const_cast<char*>(pszB), nullptr};
    return FilSameFileName(&a, &b) != FALSE;
}

}  // namespace

int FilCacheCount()
{
    if (s_pFilCache == nullptr)
        return 0;
    return s_pFilCache->fFull != 0 ? kFilCacheSlots : s_pFilCache->iNext;
}

const FILCACHE* FilCacheBlock()
{
    return s_pFilCache;
}

int FilCacheAdd(WFILE* pFile, const char* pszPath, WORD wKind)
{
    if (pFile == nullptr || pszPath == nullptr)
        return -1;
    if (s_pFilCache == nullptr) {
        s_pFilCache = static_cast<FILCACHE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FILCACHE)));
        if (s_pFilCache == nullptr) {
            FilCacheReportNoMemory();
            return -1;
        }
        for (FILCACHEENTRY& e : s_pFilCache->aEntries)
            e.wKind = kFilCacheClearedKind;
    }
    FILCACHE& c = *s_pFilCache;
    FILCACHEENTRY& e = c.aEntries[c.iNext];
    // The path is copied before the oldest entry goes, so a failed copy leaves the ring whole.
    const size_t cb = std::strlen(pszPath) + 1;
    auto* pszCopy = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, cb));
    if (pszCopy == nullptr) {
        FilCacheReportNoMemory();
        return -1;
    }
    std::memcpy(pszCopy, pszPath, cb);
    if (c.fFull != 0)
        FilCacheClearEntry(e);
    e.pszPath = pszCopy;
    e.pFile = pFile;
    e.wKind = wKind;
    e.cHolds = 1;
    WIOFINDDATA fd{};
    const QMFNAME name{kQmfnAnsi, pszCopy, nullptr};
    if (WioFindFirst(&name, 0x80, &fd) == 0) {
        e.wTime = fd.wTime;
        e.wDate = fd.wDate;
        (void)WioFindClose(&fd);
    }
    const bool bTransientKind = wKind == kFilCacheTransientKindA || wKind == kFilCacheTransientKindB;
    e.fTransient = bTransientKind && g_filOpenState.bOpenMode != kFilOpenModeMerge ? 1 : 0;
    if (c.iNext == kFilCacheSlots - 1) {
        c.fFull = 1;
        c.iNext = 0;
        return 0;
    }
    ++c.iNext;
    return 0;
}

WFILE* FilCacheLookup(const QMFNAME* pName, WORD* pwKind)
{
    char szPath[300] = {};
    if (s_pFilCache == nullptr || pName == nullptr)
        return nullptr;
    if (WioQMFNameToAnsi(pName, szPath, sizeof szPath) <= 0)
        return nullptr;
    int i = 0;
    while (i < FilCacheCount()) {
        FILCACHEENTRY& e = s_pFilCache->aEntries[i];
        if (e.pszPath == nullptr || !FilCacheSamePath(e.pszPath, szPath)) {
            ++i;
            continue;
        }
        WIOFINDDATA fd{};
        const QMFNAME name{kQmfnAnsi, e.pszPath, nullptr};
        const bool bFound = WioFindFirst(&name, 0x80, &fd) == 0;
        if (bFound)
            (void)WioFindClose(&fd);
        if (!bFound || fd.wTime != e.wTime || fd.wDate != e.wDate) {
            // Changed or gone since it was cached: the handle reads an old file. Entry i now
            // holds the one after it.
            FilCacheRemoveAt(i);
            continue;
        }
        if (g_filOpenState.bOpenMode == kFilOpenModeMerge)
            e.fTransient = 0;
        if (pwKind != nullptr)
            *pwKind = e.wKind;
        ++e.cHolds;
        return e.pFile;
    }
    return nullptr;
}

void FilCacheRemove(const char* pszPath)
{
    if (s_pFilCache == nullptr || pszPath == nullptr)
        return;
    for (int i = 0; i < FilCacheCount(); ++i) {
        const FILCACHEENTRY& e = s_pFilCache->aEntries[i];
        if (e.pszPath != nullptr && FilCacheSamePath(e.pszPath, pszPath)) {
            FilCacheRemoveAt(i);
            return;
        }
    }
}

void FilCacheDropTransient()
{
    if (s_pFilCache == nullptr)
        return;
    int i = 0;
    while (i < FilCacheCount()) {
        if (s_pFilCache->aEntries[i].fTransient != 0) {
            FilCacheRemoveAt(i);
            continue;
        }
        ++i;
    }
}

BOOL FilCacheHolds(WFILE* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    for (int i = 0; i < FilCacheCount(); ++i) {
        if (s_pFilCache->aEntries[i].pFile == pFile)
            return TRUE;
    }
    const auto it = std::find_if(s_filCacheDetached.begin(), s_filCacheDetached.end(),
                                 [pFile](const FILCACHEDETACHED& d) { return d.pFile == pFile; });
    return it != s_filCacheDetached.end() ? TRUE : FALSE;
}

int FilCacheCloseFile(WFILE* pFile)
{
    for (int i = 0; i < FilCacheCount(); ++i) {
        FILCACHEENTRY& e = s_pFilCache->aEntries[i];
        if (e.pFile != pFile)
            continue;
        if (e.cHolds > 0)
            --e.cHolds;
        return 1;
    }
    const auto it = std::find_if(s_filCacheDetached.begin(), s_filCacheDetached.end(),
                                 [pFile](const FILCACHEDETACHED& d) { return d.pFile == pFile; });
    if (it != s_filCacheDetached.end()) {
        if (--it->cHolds == 0) {
            (void)wclose(it->pFile);
            s_filCacheDetached.erase(it);
        }
        return 1;
    }
    return wclose(pFile);
}

void FilCacheFree()
{
    for (const FILCACHEDETACHED& d : s_filCacheDetached)
        (void)wclose(d.pFile);
    s_filCacheDetached.clear();
    if (s_pFilCache == nullptr)
        return;
    for (int i = 0; i < FilCacheCount(); ++i) {
        FILCACHEENTRY& e = s_pFilCache->aEntries[i];
        e.cHolds = 0;
        FilCacheClearEntry(e);
    }
    HeapFree(GetProcessHeap(), 0, s_pFilCache);
    s_pFilCache = nullptr;
}
