// namesetter.cpp: the file-name holder's setters, conversions and packet loads and stores.
#include "files/namesetter.h"

#include "core/appheap.h"
#include "core/brokerref.h"
#include "engine/engstate.h"
#include "files/namepacket.h"
#include "objects/namepacketseams.h"
#include "platform/com/comalloc.h"
#include "platform/com/comobj.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/codepage.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Bytes in the static buffer of FilPacketNameToAnsi, terminator included, so at most 299 bytes of
// text come back.
constexpr int kFnsPacketNameBytes = 300;
// These three markers are searched for in what the caller's buffer already holds, and a hit
// changes which property of an item is asked for.
constexpr const char kFnsInternet[] = ":Internet";
constexpr const char kFnsOdma[] = "::ODMA";
constexpr const char kFnsDesktop[] = "@DADedadar";

// The record's namespace item, or null for another form or a record without one.
IMoniker* FnsItem(const FILNAMEHOLDER* pHolder)
{
    if (pHolder == nullptr || pHolder->pName == nullptr || pHolder->pName->wForm != kQmfnItem)
        return nullptr;
    return static_cast<IMoniker*>(pHolder->pName->pValue);
}

// A text property of the item, asked through a reference that holds the item only for the
// question (the record keeps its own).
BOOL FnsItemText(IMoniker* pItem, DWORD dwPropId, LPSTR pszBuffer, int n)
{
    CSysBrokerRef* pRef = pItem != nullptr ? SysBrokerRefWrap(pItem, nullptr) : nullptr;
    if (pRef == nullptr)
        return FALSE;
    const HRESULT hr = SysBrokerRefGetText(pRef, dwPropId, pszBuffer, UINT(n));
    delete pRef;
    return SUCCEEDED(hr) ? TRUE : FALSE;
}

// Works as FnsItemText does, for 16-bit text. The cast of the buffer holds only while WCHAR is as
// wide as WCHAR16.
BOOL FnsItemWide(IMoniker* pItem, DWORD dwPropId, LPWSTR16 pwzBuffer, int n)
{
    CSysBrokerRef* pRef = pItem != nullptr ? SysBrokerRefWrap(pItem, nullptr) : nullptr;
    if (pRef == nullptr)
        return FALSE;
    const HRESULT hr = SysBrokerRefGetWide(pRef, dwPropId, reinterpret_cast<LPWSTR>(pwzBuffer), UINT(n));
    delete pRef;
    return SUCCEEDED(hr) ? TRUE : FALSE;
}

// Whether the first n bytes of the buffer, up to its terminator, hold the text.
bool FnsBufferHolds(LPCSTR pszBuffer, int n, const char* pszWhat)
{
    // The count stops at n, so a buffer without a terminator is not read past its end. The search
    // heeds case, and an empty buffer matches none of the markers.
    const std::string s(pszBuffer, ::strnlen(pszBuffer, size_t(n)));
    return s.find(pszWhat) != std::string::npos;
}

// The record is released by the allocator that made it; a borrowed one is left alone.
void FnsFreeRecord(FILNAMEHOLDER* pHolder)
{
    // The borrowed mark is tested first and wins over fLibraryRecord. pName still points at the
    // freed record afterwards, so the caller must replace it at once.
    if (pHolder->pName == nullptr || pHolder->fBorrowed)
        return;
    if (pHolder->fLibraryRecord)
        wfreeQMFNAME(pHolder->pName);
    else
        HeapFree(AppHeap(), 0, pHolder->pName);
}

// Must run before FnsFreeRecord, because the text is reached through the record. The value is set
// to null so that nothing reads the freed text, and the flag is cleared even when there was
// nothing to free.
void FnsFreeOwnedText(FILNAMEHOLDER* pHolder)
{
    if (pHolder->fOwnsText && pHolder->pName != nullptr && pHolder->pName->pValue != nullptr) {
        HeapFree(AppHeap(), 0, pHolder->pName->pValue);
        pHolder->pName->pValue = nullptr;
    }
    pHolder->fOwnsText = FALSE;
}

bool FnsHasText(const FILNAMEHOLDER* pHolder)
{
    // An empty string counts as text here, and so does the item pointer of a namespace record:
    // only the pointer is tested.
    return pHolder != nullptr && pHolder->pName != nullptr && pHolder->pName->pValue != nullptr;
}

}  // namespace

BOOL FilNameSet(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText)
{
    if (pHolder == nullptr || pHolder->pName == nullptr)
        return FALSE;
    QMFNAME* pName = pHolder->pName;
    // A file-layer item record holds a reference of its own; another form no longer does.
    if (pName->wForm == kQmfnItem && pHolder->fLibraryRecord && pName->pValue != nullptr) {
        static_cast<IUnknown*>(pName->pValue)->Release();
        pName->pValue = nullptr;
    }
    // The form has to be in place first: FilNameSetText reads it to decide whether pText is a
    // pointer to keep or a path to turn into an item.
    pName->wForm = wForm;
    return FilNameSetText(pHolder, pText);
}

BOOL FilNameSetText(FILNAMEHOLDER* pHolder, const void* pText)
{
    if (pHolder == nullptr || pHolder->pName == nullptr)
        return FALSE;
    // The old owned text goes before pText is used, so pText must not point into it.
    FnsFreeOwnedText(pHolder);
    if (pHolder->pName->wForm != kQmfnItem) {
        // Only the pointer is kept, and fOwnsText is now FALSE. The text must therefore outlive
        // its use by the holder, unless the caller hands it over by setting the flag afterwards.
        pHolder->pName->pValue = const_cast<void*>(pText);
        return TRUE;
    }
    // On success the holder has a different record, so a pointer to the earlier pName must not be
    // used after this call.
    if (pText != nullptr && FilNameSetNamespacePath(pHolder, static_cast<LPCSTR>(pText)))
        return TRUE;
    // No item: the record must not pass for one. A file-layer item record gives its reference
    // back first.
    if (pHolder->fLibraryRecord && pHolder->pName->pValue != nullptr)
        static_cast<IUnknown*>(pHolder->pName->pValue)->Release();
    pHolder->pName->pValue = nullptr;
    return FALSE;
}

FILNAMEHOLDER* FilNameAttach(FILNAMEHOLDER* pHolder, QMFNAME* pName)
{
    FilNameDestroy(pHolder);
    pHolder->pName = pName;
    // The mark keeps FnsFreeRecord away from the record: whoever passed it in still owns it and
    // must keep it alive while the holder names it.
    pHolder->fBorrowed = TRUE;
    return pHolder;
}

FILNAMEHOLDER* FilNameCopyFrom(FILNAMEHOLDER* pHolder, const FILNAMEHOLDER* pOther)
{
    if (pOther == pHolder)
        return pHolder;
    // The copy is made before the release: pOther may hold this holder's record borrowed.
    QMFNAME* pCopy = pOther != nullptr && pOther->pName != nullptr ? wdupQMFNAME(pOther->pName) : nullptr;
    FilNameDestroy(pHolder);
    pHolder->pName = pCopy;
    // The copy comes from wdupQMFNAME and must go back through wfreeQMFNAME, which this flag
    // selects. A failed copy leaves the holder without a record, just as an empty source does.
    pHolder->fLibraryRecord = pCopy != nullptr ? TRUE : FALSE;
    return pHolder;
}

QMFNAME* FilNameSetMacroName(FILNAMEHOLDER* pHolder, LPCWSTR16 pwzName)
{
    FilNameDestroy(pHolder);
    // The holder is emptied before the conversion, so pwzName must not lie in its old record. The
    // answer is the holder's own record, not a copy for the caller to free.
    pHolder->pName = MacroNameToQMFNAME(reinterpret_cast<LPCWSTR>(pwzName));
    pHolder->fLibraryRecord = pHolder->pName != nullptr ? TRUE : FALSE;
    return pHolder->pName;
}

BOOL FilNameSetNamespacePath(FILNAMEHOLDER* pHolder, LPCSTR pszPath)
{
    if (pHolder == nullptr || pszPath == nullptr)
        return FALSE;
    // The count includes the terminator: "C:\a" gives 5 and an empty path 1, so 0 means that the
    // conversion failed.
    const int cch = MultiByteToWideChar(CP_ACP, 0, pszPath, -1, nullptr, 0);
    if (cch <= 0)
        return FALSE;
    std::vector<WCHAR> wide(size_t(cch), 0);
    MultiByteToWideChar(CP_ACP, 0, pszPath, -1, wide.data(), cch);
    CSysBrokerRef* pRef = nullptr;
    try {
        pRef = new CSysBrokerRef(static_cast<LPCWSTR>(wide.data()), nullptr);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // The new record is made before the old one is touched, so each failure up to here leaves the
    // holder as it was.
    QMFNAME* pItemName = pRef->GetItem() != nullptr ? WioQMFNameAlloc(kQmfnItem, pRef->GetItem()) : nullptr;
    delete pRef;                              // the record keeps its own reference to the item
    if (pItemName == nullptr)
        return FALSE;
    // Text first, then record, as the first is found through the second. Both calls accept a
    // holder without a record, and the flags are then set afresh because the new record is the
    // holder's own.
    FnsFreeOwnedText(pHolder);
    FnsFreeRecord(pHolder);
    pHolder->pName = pItemName;
    pHolder->fLibraryRecord = TRUE;
    pHolder->fBorrowed = FALSE;
    return TRUE;
}

BOOL FilNameToAnsi(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n)
{
    if (pszBuffer == nullptr || n <= 0 || !FnsHasText(pHolder))
        return FALSE;
    const QMFNAME* pName = pHolder->pName;
    switch (pName->wForm) {
    case kQmfnAnsi:
    case kQmfnOem: {
        // The OEM code page is UTF-8 here, as the 8-bit one is: both copy.
        const auto* psz = static_cast<const char*>(pName->pValue);
        // A text that is too long is cut and the answer is still TRUE: with n = 4, "ABCDE" becomes
        // "ABC" and a terminator.
        const size_t cb = std::min(std::strlen(psz), size_t(n - 1));
        std::memcpy(pszBuffer, psz, cb);
        pszBuffer[cb] = '\0';
        return TRUE;
    }
    case kQmfnItem:
        return FnsItemText(FnsItem(pHolder), kOfobPropFileName, pszBuffer, n);
    case kQmfnWide: {
        // The text is first cut to n - 1 units, then converted. Unlike the 8-bit case, the
        // conversion fails when the bytes do not fit: with n = 4, three units of two UTF-8 bytes
        // each need 7 bytes, and the answer is FALSE.
        std::vector<WCHAR16> wide(size_t(n), 0);
        if (!FilNameToWide(pHolder, wide.data(), n))
            return FALSE;
        return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.data()), -1, pszBuffer, n, nullptr,
                                   nullptr) > 0
                   ? TRUE
                   : FALSE;
    }
    default:
        return FALSE;
    }
}

BOOL FilNameToWide(const FILNAMEHOLDER* pHolder, LPWSTR16 pwzBuffer, int n)
{
    if (pwzBuffer == nullptr || n <= 0 || !FnsHasText(pHolder))
        return FALSE;
    const QMFNAME* pName = pHolder->pName;
    switch (pName->wForm) {
    case kQmfnAnsi:
    case kQmfnOem: {
        // This function and FilNameToAnsi call each other, but each only for the other's forms, so
        // the calls end after one step. A buffer of n bytes suffices, since n bytes never decode
        // to more than n units.
        std::vector<char> ansi(size_t(n), 0);
        if (!FilNameToAnsi(pHolder, ansi.data(), n))
            return FALSE;
        return MultiByteToWideChar(CP_ACP, 0, ansi.data(), -1, reinterpret_cast<LPWSTR>(pwzBuffer), n) > 0 ? TRUE
                                                                                                            : FALSE;
    }
    case kQmfnItem:
        return FnsItemWide(FnsItem(pHolder), kOfobPropFileName, pwzBuffer, n);
    case kQmfnWide: {
        const auto* pw = static_cast<const WCHAR16*>(pName->pValue);
        int i = 0;
        // Stops at n - 1 units to leave room for the terminator; a cut text still answers TRUE.
        for (; i < n - 1 && pw[i] != 0; ++i)
            pwzBuffer[i] = pw[i];
        pwzBuffer[i] = 0;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL FilNameToWideDisplayName(const FILNAMEHOLDER* pHolder, LPWSTR16 pwzBuffer, int n)
{
    if (pwzBuffer == nullptr || n <= 0 || !FnsHasText(pHolder))
        return FALSE;
    if (pHolder->pName->wForm != kQmfnItem)
        return FilNameToWide(pHolder, pwzBuffer, n);
    IBindCtx* pbc = nullptr;
    if (FAILED(CreateBindCtx(0, &pbc)))
        return FALSE;
    LPOLESTR psz = nullptr;
    // FnsItem cannot be null here: FnsHasText has checked the value and the form was tested above.
    // The bind context is released before the result is looked at, so that both outcomes give it
    // back.
    const HRESULT hr = FnsItem(pHolder)->GetDisplayName(pbc, nullptr, &psz);
    pbc->Release();
    if (FAILED(hr) || psz == nullptr)
        return FALSE;
    int i = 0;
    for (; i < n - 1 && psz[i] != 0; ++i)
        pwzBuffer[i] = WCHAR16(psz[i]);
    pwzBuffer[i] = 0;
    // GetDisplayName hands over a string from the COM task allocator, which is freed once the
    // text, cut to n - 1 units if need be, is in the caller's buffer.
    CoTaskMemFree(psz);
    return TRUE;
}

BOOL FilNameToAnsiDisplayName(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n)
{
    if (pszBuffer == nullptr || n <= 0 || !FnsHasText(pHolder))
        return FALSE;
    if (pHolder->pName->wForm != kQmfnItem)
        return FilNameToAnsi(pHolder, pszBuffer, n);
    // The display name is fetched as 16-bit text cut to n - 1 units; the conversion then answers
    // FALSE if its bytes do not fit in n.
    std::vector<WCHAR16> wide(size_t(n), 0);
    if (!FilNameToWideDisplayName(pHolder, wide.data(), n))
        return FALSE;
    return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.data()), -1, pszBuffer, n, nullptr, nullptr) > 0
               ? TRUE
               : FALSE;
}

BOOL FilNameToAnsiShared(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n)
{
    if (pszBuffer == nullptr || n <= 0 || pHolder == nullptr)
        return FALSE;
    // The buffer is input as well as output: it must hold terminated text on entry, and
    // ":Internet" anywhere in it selects the shared name of an item. Other forms, for which
    // FnsItem is null, go to WioQMFNameToAnsi.
    if (FnsItem(pHolder) != nullptr && FnsBufferHolds(pszBuffer, n, kFnsInternet))
        return FnsItemText(FnsItem(pHolder), kOfobPropSharedName, pszBuffer, n);
    return WioQMFNameToAnsi(pHolder->pName, pszBuffer, n) != 0 ? TRUE : FALSE;
}

BOOL FilNameToAnsiAlternate(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n)
{
    if (pszBuffer == nullptr || n <= 0 || !FnsHasText(pHolder))
        return FALSE;
    if (pHolder->pName->wForm == kQmfnItem) {
        // Decided before FnsItemText overwrites the buffer, whose text on entry makes the choice
        // between the shared and the alternate name.
        const bool fShared = FnsBufferHolds(pszBuffer, n, kFnsOdma) || FnsBufferHolds(pszBuffer, n, kFnsDesktop);
        return FnsItemText(FnsItem(pHolder), fShared ? kOfobPropSharedName : kOfobPropAltName, pszBuffer, n);
    }
    return FilNameToAnsi(pHolder, pszBuffer, n);
}

int FilNameToAnsiPlain(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n)
{
    // The int from WioQMFNameToAnsi is passed on as it is, not turned into TRUE or FALSE.
    return WioQMFNameToAnsi(pHolder != nullptr ? pHolder->pName : nullptr, pszBuffer, n);
}

LPWSTR16 FilHeapCopyWideString(LPWSTR16 pwzText)
{
    if (pwzText == nullptr)
        return nullptr;
    size_t cch = 0;
    while (pwzText[cch] != 0)
        ++cch;
    auto* pwzCopy = static_cast<LPWSTR16>(HeapAlloc(AppHeap(), 0, (cch + 1) * sizeof(WCHAR16)));
    if (pwzCopy != nullptr)
        std::memcpy(pwzCopy, pwzText, (cch + 1) * sizeof(WCHAR16));
    // The source is consumed even when the allocation failed, so the caller must not use or free
    // it again. The copy belongs to AppHeap and is freed with HeapFree.
    wfree(pwzText);
    return pwzCopy;
}

BOOL FilNameMacroForm(const FILNAMEHOLDER* pHolder, std::vector<WCHAR16>* pText)
{
    // Cleared first, so a failure leaves an empty vector. On success the terminator is included:
    // "AB" gives three elements.
    pText->clear();
    if (!FnsHasText(pHolder))
        return FALSE;
    LPWSTR16 pwz = FilHeapCopyWideString(reinterpret_cast<LPWSTR16>(QMFNAMEToMacroName(pHolder->pName)));
    if (pwz == nullptr)
        return FALSE;
    for (size_t i = 0;; ++i) {
        pText->push_back(pwz[i]);
        if (pwz[i] == 0)
            break;
    }
    HeapFree(AppHeap(), 0, pwz);
    return TRUE;
}

BOOL FilNameLoadFromPacket(FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, int nMode)
{
    FilNameDestroy(pHolder);
    // The record is made on AppHeap because FnsFreeRecord frees there when fLibraryRecord is
    // clear. Its text lies in the same block, so fOwnsText is not set either.
    pHolder->pName = FilLoadNamePacket(pArea, dwId, nMode, AppHeap());
    return pHolder->pName != nullptr ? TRUE : FALSE;
}

BOOL FilNameLoadFromFilePacket(FILNAMEHOLDER* pHolder, WFILE* pFile, DWORD dwId)
{
    if (pHolder == nullptr || pFile == nullptr)
        return FALSE;
    // The two extra bytes leave room for a terminator after a full read of 600 bytes.
    auto* pBuffer = static_cast<BYTE*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, size_t(kFilNameLoadBytes) + 2));
    if (pBuffer == nullptr)
        return FALSE;
    const LONG cb = FilReadFileNamePacket(pFile, dwId, pBuffer);
    if (cb < 0) {
        HeapFree(AppHeap(), 0, pBuffer);
        return FALSE;
    }
    // The packet's bytes are little-endian 16-bit units; make them this machine's.
    auto* pw = reinterpret_cast<WCHAR16*>(pBuffer);
    // Converting in place works because both bytes are read before the unit is stored over them.
    // With an odd count the last byte is left as it is: 5 bytes convert two units.
    for (LONG i = 0; i + 1 < cb; i += 2)
        pw[i / 2] = WdsGetU16(pBuffer + i);
    if (pHolder->pName == nullptr)
        FilNameConstruct(pHolder);
    if (pHolder->pName == nullptr) {
        HeapFree(AppHeap(), 0, pBuffer);
        return FALSE;
    }
    (void)FilNameSet(pHolder, kQmfnWide, pBuffer);
    // Set after FilNameSet, which clears the flag on its way. From here FnsFreeOwnedText frees the
    // buffer, so it must stay the start of an AppHeap block.
    pHolder->fOwnsText = TRUE;
    return TRUE;
}

DWORD FilNameStoreInPacket(const FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags,
                           BYTE bEmbed, int nMode)
{
    if (pHolder == nullptr || pHolder->pName == nullptr || pArea == nullptr)
        return 0;
    // An existing packet is replaced only by one of its own type; otherwise nothing is written.
    if (dwId != 0 && getPrefixType(pArea, dwId) != bType)
        return 0;
    // The name is written to a new packet even when dwId is given, so a failed write leaves the
    // existing packet untouched.
    DWORD dwNew = 0;
    switch (pHolder->pName->wForm) {
    case kQmfnEmbedded:
        dwNew = FilStoreEmbeddedFilePacket(pArea, bType, bFlags, pHolder->pName);
        break;
    case kQmfnOleObject:
        dwNew = ObjStoreObjectNamePacket(pArea, bType, bFlags, pHolder->pName->pAux);
        break;
    case kQmfnDdeLink:
        dwNew = ObjStoreLinkNamePacket(pArea, bType, bFlags, pHolder->pName->pAux);
        break;
    default:
        dwNew = FilStoreNamePacket(pArea, bType, bFlags, bEmbed, pHolder->pName, nMode);
        break;
    }
    if (dwNew == 0 || dwId == 0)
        return dwNew;
    // The contents move into dwId, so the packet keeps its id and whatever refers to it stays
    // valid.
    return FilMoveNamePacket(pArea, dwNew, dwId) ? dwId : 0;
}

BOOL FilNameSetCopy(FILNAMEHOLDER* pHolder, WORD wForm, LPCSTR pszText)
{
    if (pHolder == nullptr || pHolder->pName == nullptr || pszText == nullptr)
        return FALSE;
    const size_t cb = std::strlen(pszText) + 1;
    auto* pszCopy = static_cast<char*>(HeapAlloc(AppHeap(), 0, cb));
    if (pszCopy == nullptr)
        return FALSE;
    std::memcpy(pszCopy, pszText, cb);
    // After a failure the holder has no pointer to the copy, so it is freed here.
    if (!FilNameSet(pHolder, wForm, pszCopy)) {
        HeapFree(AppHeap(), 0, pszCopy);
        return FALSE;
    }
    pHolder->fOwnsText = TRUE;
    return TRUE;
}

LPWSTR16 FilNameTruncated(const FILNAMEHOLDER* pHolder)
{
    if (pHolder == nullptr || pHolder->pName == nullptr)
        return nullptr;
    // The text from trunc is released inside the copy helper; the caller gets an AppHeap block to
    // free, or null.
    return FilHeapCopyWideString(reinterpret_cast<LPWSTR16>(trunc(pHolder->pName)));
}

LPCSTR FilPacketNameToAnsi(WORD wPacket)
{
    // Callers compare the text after the call returns, so it lives here until the next call.
    static char s_szName[kFnsPacketNameBytes];
    FILNAMEHOLDER holder{};
    // The conversion runs only if the load succeeded, and the holder is destroyed either way. The
    // text survives that because it has been copied into the static buffer; to compare two
    // packets' names, the first must be copied before the second call.
    const bool fOk = FilNameLoadFromPacket(&holder, g_eng.pfx.pArea, wPacket, kFilNameModeChild) &&
                     FilNameToAnsi(&holder, s_szName, int(sizeof s_szName));
    FilNameDestroy(&holder);
    return fOk ? s_szName : nullptr;
}
