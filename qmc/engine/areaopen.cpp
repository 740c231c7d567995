// areaopen.cpp: the area opener of the prefix context stack: the prefix area a command names by
// a key or by a file, with its character map.
#include "engine/pfxcontext.h"

#include "core/charmap.h"
#include "core/token.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <memory>

namespace {

// The file layer's name record of a 'Q' parameter: the 16-bit text as a name of kind 4. Freed by
// the caller with WioQMFNameFree.
QMFNAME* NameOfText(const CQMToken* pToken, UINT i)
{
    const void* pText = pToken->ParamPointer(i);
    return pText != nullptr ? WioQMFNameAlloc(4, pText) : nullptr;
}

// Fills a new area from the open file's prefix and reads its character map. Null (nothing kept)
// when memory is short or the prefix cannot be loaded.
PFXAREA* LoadArea(WFILE* pFile, CHARMAP** ppMap)
{
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    if (loadFilePrefixes(pArea, pFile) != 0) {
        EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kWioErrDamaged));
        freePrefixArea(pArea);
        return nullptr;
    }
    CHARMAP* pMap = nullptr;
    if (SysCharMapAlloc(&pMap) == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        freePrefixArea(pArea);
        return nullptr;
    }
    // A damaged map packet leaves the default map, which the area works with.
    (void)SysCharMapRead(pFile, pMap);
    *ppMap = pMap;
    return pArea;
}

// A new document file holding an empty prefix, open; null (notice queued) when it cannot be made.
WFILE* CreateAreaFile(const QMFNAME* pName)
{
    WFILE* pFile = createQMCFile(pName, kEngAreaFileProduct, kEngAreaFileKind, kEngAreaFileMajor, kEngAreaFileMinor);
    if (pFile == nullptr) {
        EngQueueNoticeCode(WORD(commonerr));
        return nullptr;
    }
    PFXAREA* pEmpty = newPrefixArea();
    const bool fSaved = pEmpty != nullptr && savePrefix(pEmpty, pFile) == 0 &&
                        updateFileHeader(pFile, wfsize(pFile)) == 0;
    const int nError = commonerr;
    freePrefixArea(pEmpty);
    if (!fSaved) {
        EngQueueNoticeCode(WORD(pEmpty == nullptr ? kEngNoticeNoMemory : nError));
        wclose(pFile);
        return nullptr;
    }
    return pFile;
}

}  // namespace

PFXAREA* EngOpenPrefixAreaFile(const QMFNAME* pName, CHARMAP** ppMap, int fCreate)
{
    *ppMap = nullptr;
    WFILE* pFile = wopen(pName, kEngAreaFileMode | kWioDocKind);
    if (pFile == nullptr) {
        const int nError = commonerr;
        if (nError != kWioErrNotFound || fCreate == 0) {
            EngQueueNoticeCode(WORD(nError));
            return nullptr;
        }
        pFile = CreateAreaFile(pName);
        if (pFile == nullptr)
            return nullptr;
    } else if (pFile->wKind != kWioKindDocument) {
        wclose(pFile);
        EngQueueNoticeCode(kEngNoticeNotDocumentFile);
        return nullptr;
    }
    PFXAREA* pArea = LoadArea(pFile, ppMap);
    wclose(pFile);
    return pArea;
}

PFXAREA* EngSavePrefixAreaFile(const CQMToken* pToken, UINT i, CHARMAP** ppMap, int fCreate)
{
    *ppMap = nullptr;
    const bool fParam = pToken != nullptr && pToken->HasParam(i);
    if (fParam && pToken->ParamIsFileName(i))
        return EngOpenPrefixAreaFile(static_cast<const QMFNAME*>(pToken->ParamPointer(i)), ppMap, fCreate);
    if (fParam && pToken->ParamIsString(i)) {
        QMFNAME* pName = NameOfText(pToken, i);
        if (pName == nullptr) {
            EngQueueNoticeCode(kEngNoticeNoMemory);
            return nullptr;
        }
        PFXAREA* pArea = EngOpenPrefixAreaFile(pName, ppMap, fCreate);
        WioQMFNameFree(pName);
        return pArea;
    }
    const LONG lKey = fParam ? pToken->ParamValue(i) : kPfxKeyOwn;
    if (lKey == kPfxKeyOwn) {
        *ppMap = const_cast<CHARMAP*>(g_eng.pfx.context.pCharMap);
        return PfxBoundArea();
    }
    const int iSlot = lKey == kPfxKeyDefaultTemplate || lKey == kPfxKeyDocTemplate ? EngSlotOfKey(BYTE(lKey)) : -1;
    if (iSlot < 0)
        return nullptr;
    const DOCSLOT& slot = EngDocSlotTable()[iSlot];
    if (slot.wDataStore == 0 || slot.pArea == nullptr)
        return nullptr;
    if (SysCharMapAlloc(ppMap) == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    if (slot.pFile == nullptr || SysCharMapRead(slot.pFile, *ppMap) != 0)
        SysCharMapSetDefault(*ppMap);
    return slot.pArea;
}

void PfxReleaseAreaIfUnused(PFXAREA* pArea, CHARMAP* pMap)
{
    if (pMap != nullptr && pMap != g_eng.pfx.context.pCharMap)
        SysCharMapFree(pMap);
    if (pArea == nullptr || pArea == PfxBoundArea())
        return;
    const DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i < kEngDocSlots; ++i) {
        if (pSlots[i].pArea == pArea)
            return;
    }
    freePrefixArea(pArea);
}
