// broker.cpp: the object broker's client: variants, file-dialog objects and their items, the
// class-factory cache, the process data repository, the worker thread and the owner window.
#include "core/broker.h"

#include "core/namespaces.h"
#include "platform/com/comclass.h"
#include "platform/win/codepage.h"
#include "platform/win/critsec.h"
#include "platform/win/ids.h"
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/version.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"
#include "platform/win/clock.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

// ---- Variants --------------------------------------------------------------------------------

ULONG SysVariantElementSize(VARTYPE vt)
{
    // Pointer kinds count as 4 bytes here. SysVariantGetArray compares this size with the array's
    // own element size, so an array whose elements are wider is refused as a type mismatch. The 0
    // for an unlisted type is refused there as well.
    switch (vt) {
    case VT_I2: case VT_BOOL: return 2;
    case VT_I4: case VT_R4: case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_UNKNOWN: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_VARIANT: return 16;
    case VT_UI1: return 1;
    default: return 0;
    }
}

namespace {

// Puts cElements of vtElem copied from pData into the variant as an array.
HRESULT BrkPutArray(VARIANT* pvar, VARTYPE vtElem, const void* pData, ULONG cElements)
{
    // The variant must already be initialised, because VariantClear reads its old type to free
    // what it holds. The old value is gone before the new array is made, so pData must not point
    // into it, and running out of memory leaves the variant empty.
    if (pvar == nullptr)
        return E_POINTER;
    VariantClear(pvar);
    SAFEARRAY* psa = SafeArrayCreateVector(vtElem, 0, cElements);
    if (psa == nullptr)
        return E_OUTOFMEMORY;
    void* pv = nullptr;
    SafeArrayAccessData(psa, &pv);
    // An empty array may come with a null pData, so the copy is skipped rather than called with a
    // null source.
    if (cElements > 0)
        std::memcpy(pv, pData, size_t(cElements) * psa->cbElements);
    SafeArrayUnaccessData(psa);
    pvar->vt = VT_ARRAY | vtElem;
    pvar->parray = psa;
    return S_OK;
}

}  // namespace

HRESULT SysVariantPutText(VARIANT* pvar, LPCWSTR pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    // The terminating zero travels as an element of its own: "hi" becomes three VT_I2 elements, 6
    // bytes. Text is carried as an array of 16-bit integers, not as a BSTR, and the text getters
    // expect that same form.
    return BrkPutArray(pvar, VT_I2, pszText, ULONG(ComWideLen(pszText) + 1));
}

HRESULT SysVariantPutIdList(VARIANT* pvar, LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return E_INVALIDARG;
    return BrkPutArray(pvar, VT_UI1, pidl, ILGetSize(pidl));
}

HRESULT SysVariantPutRect(VARIANT* pvar, const RECT* prc)
{
    if (prc == nullptr)
        return E_INVALIDARG;
    // The order left, top, right, bottom is the one SysVariantGetRect reads back, so the two must
    // change together.
    const LONG al[4] = {prc->left, prc->top, prc->right, prc->bottom};
    return BrkPutArray(pvar, VT_I4, al, 4);
}

HRESULT SysVariantPutRealPair(VARIANT* pvar, double d1, double d2)
{
    const double ad[2] = {d1, d2};
    return BrkPutArray(pvar, VT_R8, ad, 2);
}

HRESULT SysVariantPutInt(VARIANT* pvar, LONG l)
{
    if (pvar == nullptr)
        return E_POINTER;
    VariantClear(pvar);
    pvar->vt = VT_I4;
    pvar->lVal = l;
    return S_OK;
}

// Flags travel as VT_I4, not VT_BOOL. SysVariantGetBool reads them through SysVariantGetInt, so a
// real VT_BOOL variant is refused with a type mismatch.
HRESULT SysVariantPutBool(VARIANT* pvar, BOOL b) { return SysVariantPutInt(pvar, b); }

HRESULT SysVariantPutUnknown(VARIANT* pvar, IUnknown* pUnk)
{
    if (pvar == nullptr)
        return E_POINTER;
    VariantClear(pvar);
    pvar->vt = VT_UNKNOWN;
    pvar->punkVal = pUnk;
    if (pUnk != nullptr)
        pUnk->AddRef();
    return S_OK;
}

// Works as a size query and as a read. On entry *pcb is the room in bytes, on return the bytes
// needed or copied. A null pBuf gives TYPE_E_BUFFERTOOSMALL with the size, even when that size is
// 0, so callers treat this one error as the good answer to a query.
HRESULT SysVariantGetArray(const VARIANT* pvar, VARTYPE vtElem, void* pBuf, ULONG* pcb)
{
    if (pvar == nullptr || pcb == nullptr)
        return E_POINTER;
    if (pvar->vt != (VT_ARRAY | vtElem) || pvar->parray == nullptr)
        return TYPE_E_TYPEMISMATCH;
    SAFEARRAY* psa = pvar->parray;
    const ULONG cbElem = SysVariantElementSize(vtElem);
    if (cbElem == 0 || SafeArrayGetElemsize(psa) != cbElem)
        return TYPE_E_TYPEMISMATCH;
    LONG lUpper = -1;
    SafeArrayGetUBound(psa, 1, &lUpper);
    // The size follows from the upper bound, not from the element count. VT_I2 with bounds 0 to 3
    // needs 4 * 2 = 8 bytes. With bounds 1 to 3 it still asks for 8, but the array holds 6, so 6
    // are copied and reported. An upper bound of -1 means an empty array and needs 0.
    const ULONG cbNeeded = lUpper < 0 ? 0 : ULONG(lUpper + 1) * cbElem;
    if (pBuf == nullptr || *pcb < cbNeeded) {
        *pcb = cbNeeded;
        return TYPE_E_BUFFERTOOSMALL;
    }
    // Elements below the lower bound are not held: copy what the array has.
    const ULONG cbHeld = std::min<ULONG>(cbNeeded, psa->rgsabound[0].cElements * cbElem);
    void* pv = nullptr;
    SafeArrayAccessData(psa, &pv);
    std::memcpy(pBuf, pv, cbHeld);
    SafeArrayUnaccessData(psa);
    *pcb = cbHeld;
    return S_OK;
}

HRESULT SysVariantGetInt(const VARIANT* pvar, LONG* pl)
{
    if (pvar == nullptr || pl == nullptr)
        return E_POINTER;
    if (pvar->vt != VT_I4)
        return TYPE_E_TYPEMISMATCH;
    *pl = pvar->lVal;
    return S_OK;
}

HRESULT SysVariantGetBool(const VARIANT* pvar, BOOL* pb)
{
    LONG l = 0;
    const HRESULT hr = SysVariantGetInt(pvar, &l);
    if (SUCCEEDED(hr))
        *pb = l != 0 ? 1 : 0;
    // On failure *pb keeps the caller's value, since it is written just after a successful read.
    return hr;
}

// Copies the text up to its first zero, cut to cch - 1 characters: "hello" into a buffer of 4
// gives "hel" and still S_OK. The buffer is emptied first, so a failed read leaves an empty string
// rather than old content.
HRESULT SysVariantGetWide(const VARIANT* pvar, LPWSTR pszBuf, UINT cch)
{
    if (pszBuf == nullptr || cch == 0)
        return E_INVALIDARG;
    pszBuf[0] = 0;
    ULONG cb = 0;
    HRESULT hr = SysVariantGetArray(pvar, VT_I2, nullptr, &cb);
    if (hr != TYPE_E_BUFFERTOOSMALL && FAILED(hr))
        return hr;
    // The string keeps a terminator of its own behind the copied elements, so the length scan
    // below stops even when the array came without a closing zero. An empty array gives an empty
    // text.
    std::u16string ws(cb / sizeof(WCHAR), u'\0');
    hr = SysVariantGetArray(pvar, VT_I2, ws.data(), &cb);
    if (FAILED(hr))
        return hr;
    // Cut to the buffer, and terminated whatever the array held.
    const size_t cchText = std::min<size_t>(ComWideLen(ws.c_str()), cch - 1);
    std::memcpy(pszBuf, ws.data(), cchText * sizeof(WCHAR));
    pszBuf[cchText] = 0;
    return S_OK;
}

HRESULT SysVariantGetWholeText(const VARIANT* pvar, std::u16string& ws)
{
    ULONG cb = 0;
    HRESULT hr = SysVariantGetArray(pvar, VT_I2, nullptr, &cb);
    if (hr != TYPE_E_BUFFERTOOSMALL && FAILED(hr))
        return hr;
    // One character more than the array holds, so that SysVariantGetWide, which reserves a place
    // for the terminator, has nothing to cut. Three elements get a buffer of four. The caller's ws
    // changes on success alone.
    std::u16string wsAll(cb / sizeof(WCHAR) + 1, u'\0');
    hr = SysVariantGetWide(pvar, wsAll.data(), UINT(wsAll.size()));
    if (SUCCEEDED(hr))
        ws = wsAll.c_str();
    return hr;
}

// On success the caller owns the list and frees it as task memory. On any failure *ppidl stays
// null, once the pointer itself has passed the null check.
HRESULT SysVariantGetIdList(const VARIANT* pvar, LPITEMIDLIST* ppidl)
{
    if (ppidl == nullptr)
        return E_POINTER;
    *ppidl = nullptr;
    ULONG cb = 0;
    HRESULT hr = SysVariantGetArray(pvar, VT_UI1, nullptr, &cb);
    if (hr != TYPE_E_BUFFERTOOSMALL && FAILED(hr))
        return hr;
    // The bytes come from another component: the list must end inside them.
    if (cb < sizeof(USHORT))
        return E_INVALIDARG;
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(cb));
    if (pb == nullptr)
        return E_OUTOFMEMORY;
    // This second read sets cb to the bytes really copied, which can be fewer than the size query
    // said. The walk below must be bounded by that number, as the rest of the block is
    // uninitialised.
    hr = SysVariantGetArray(pvar, VT_UI1, pb, &cb);
    size_t i = 0;
    // Each item starts with a 16-bit size that includes the size field itself, and a size of 0
    // ends the list. With item sizes 4, 0 in 6 bytes the walk reads 4 at offset 0, then 0 at
    // offset 4, and accepts. The same list cut to 4 bytes fails at offset 4, because 4 + 2 > 4.
    while (SUCCEEDED(hr)) {
        if (i + sizeof(USHORT) > cb) {
            hr = E_INVALIDARG;
            break;
        }
        USHORT cbItem = 0;
        // Copied out byte by byte because an odd item size puts the next size field on an odd
        // address.
        std::memcpy(&cbItem, pb + i, sizeof cbItem);
        if (cbItem == 0)
            break;
        // A size of 1 would not even cover its own field, so the next read would overlap this one.
        if (cbItem < sizeof(USHORT)) {
            hr = E_INVALIDARG;
            break;
        }
        i += cbItem;
    }
    if (FAILED(hr)) {
        CoTaskMemFree(pb);
        return hr;
    }
    *ppidl = reinterpret_cast<LPITEMIDLIST>(pb);
    return S_OK;
}

HRESULT SysVariantGetRect(const VARIANT* pvar, RECT* prc)
{
    if (prc == nullptr)
        return E_POINTER;
    LONG al[4] = {};
    ULONG cb = sizeof al;
    const HRESULT hr = SysVariantGetArray(pvar, VT_I4, al, &cb);
    if (FAILED(hr))
        return hr;
    // A longer array was already refused as too big for the buffer, while a shorter one reads
    // without error, so this test catches fewer than four numbers.
    if (cb != sizeof al)
        return TYPE_E_TYPEMISMATCH;
    *prc = RECT{al[0], al[1], al[2], al[3]};
    return S_OK;
}

DWORD SysBrokerWireId(DWORD dwPropId)
{
    // Two ids exist on the client's side alone and are swapped before the object sees them. Code
    // that treats the plain path differently from the path must therefore look at the id before
    // this mapping, as BrkGetWholeText does.
    if (dwPropId == kOfobPropAlias)
        return kOfobPropAlias2;
    if (dwPropId == kOfobPropPlainPath)
        return kOfobPropPath;
    return dwPropId;
}

// ---- Process data repository ---------------------------------------------------------------------

namespace {

// The one page every module of the process shares: here one record, guarded by its own lock.
struct SYSPROCREPO {
    std::mutex lock;
    IUnknown* apNegative[kSysRepoNegativeSlots] = {};   // slot -1 is apNegative[0]
    DWORD dwCount = 1;                                   // positive slots are 1 .. dwCount - 1
    IUnknown* apPositive[kSysRepoPositiveSlots] = {};    // slot 1 is apPositive[0]
};

SYSPROCREPO& Repo()
{
    // Allocated once and never destroyed, so that a thread still running while the process ends
    // finds a valid lock and valid slots.
    static SYSPROCREPO* s_pRepo = new SYSPROCREPO;
    return *s_pRepo;
}

// The slot an index names, or null for one outside the ranges (call under the lock).
IUnknown** RepoSlot(SYSPROCREPO& r, int nIndex)
{
    // Index -1 is apNegative[0], -2 is apNegative[1], and so on; 0 names no slot. Negative slots
    // are fixed and always open, while a positive one must first have been handed out by
    // SysRepoClaimSlot: with dwCount at 3, indexes 1 and 2 are valid and 3 is not yet.
    if (nIndex < 0 && nIndex >= -kSysRepoNegativeSlots)
        return &r.apNegative[-nIndex - 1];
    if (nIndex > 0 && nIndex <= kSysRepoPositiveSlots && DWORD(nIndex) < r.dwCount)
        return &r.apPositive[nIndex - 1];
    return nullptr;
}

}  // namespace

// The caller gets a reference of its own and must release it. It is taken under the lock, so
// another thread cannot replace the slot and drop the last reference between the read and the
// AddRef.
IUnknown* SysRepoGet(int nIndex)
{
    SYSPROCREPO& r = Repo();
    std::lock_guard<std::mutex> guard(r.lock);
    IUnknown** ppSlot = RepoSlot(r, nIndex);
    if (ppSlot == nullptr || *ppSlot == nullptr)
        return nullptr;
    (*ppSlot)->AddRef();
    return *ppSlot;
}

// The slot takes its own reference to pUnk, and the slot's reference to the old object passes to
// the caller, who releases it. Null comes back both for an empty slot and for an index outside the
// ranges; in the second case nothing is stored or referenced.
IUnknown* SysRepoSet(int nIndex, IUnknown* pUnk)
{
    SYSPROCREPO& r = Repo();
    std::lock_guard<std::mutex> guard(r.lock);
    IUnknown** ppSlot = RepoSlot(r, nIndex);
    if (ppSlot == nullptr)
        return nullptr;
    if (pUnk != nullptr)
        pUnk->AddRef();
    IUnknown* pOld = *ppSlot;
    *ppSlot = pUnk;
    return pOld;
}

// Hands out 1, 2, 3 and so on up to kSysRepoPositiveSlots, then 0 for none left. A claimed slot is
// not taken back, so a caller should claim once and keep the number.
int SysRepoClaimSlot()
{
    SYSPROCREPO& r = Repo();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.dwCount > DWORD(kSysRepoPositiveSlots))
        return 0;
    return int(r.dwCount++);
}

// ---- Class factories ---------------------------------------------------------------------------

namespace {

struct BRKFACTORIES {
    // Held just long enough to read or swap the pointers. Calls into a factory are made after it
    // is let go, since a factory may call back into the broker.
    std::mutex lock;                         // the factory critical section
    IClassFactory* apFactory[2] = {};        // file dialog, item
    std::string strProgramForTest;
};

BRKFACTORIES& Factories()
{
    static BRKFACTORIES* s_p = new BRKFACTORIES;
    return *s_p;
}

int BrkClassIndex(REFCLSID rclsid) { return rclsid == CLSID_OfobFileDialog ? 0 : (rclsid == CLSID_OfobItem ? 1 : -1); }

HRESULT BrkMakeOnce(REFCLSID rclsid, REFIID riid, void** ppv)
{
    // Takes a reference under the lock and creates the object outside it, so a flush on another
    // thread cannot end the factory in mid-call. Without a cached factory, or for a class that has
    // no cache place, COM looks the class up itself.
    IClassFactory* pFactory = nullptr;
    if (const int i = BrkClassIndex(rclsid); i >= 0) {
        BRKFACTORIES& f = Factories();
        std::lock_guard<std::mutex> guard(f.lock);
        pFactory = f.apFactory[i];
        if (pFactory != nullptr)
            pFactory->AddRef();
    }
    if (pFactory == nullptr)
        return CoCreateInstance(rclsid, nullptr, CLSCTX_INPROC_SERVER, riid, ppv);
    const HRESULT hr = pFactory->CreateInstance(nullptr, riid, ppv);
    pFactory->Release();
    return hr;
}

std::string BrkProgramPath()
{
    {
        BRKFACTORIES& f = Factories();
        std::lock_guard<std::mutex> guard(f.lock);
        if (!f.strProgramForTest.empty())
            return f.strProgramForTest;
    }
    // Any length: grow the buffer until the path fits.
    std::string str(256, '\0');
    for (;;) {
        const DWORD cch = GetModuleFileNameA(nullptr, str.data(), DWORD(str.size()));
        if (cch == 0)
            return std::string();
        // A truncated path fills the buffer, so a result close to the buffer's size cannot be told
        // from a cut one. With 256 bytes a path of up to 254 characters is accepted; at 255 the
        // buffer doubles to 512 and the path is read again.
        if (cch < str.size() - 1) {
            str.resize(cch);
            return str;
        }
        str.resize(str.size() * 2);
    }
}

bool BrkFileExists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void SysBrokerSetProgramPathForTest(LPCSTR pszPath)
{
    BRKFACTORIES& f = Factories();
    std::lock_guard<std::mutex> guard(f.lock);
    f.strProgramForTest = pszPath != nullptr ? pszPath : "";
}

// For a program at /a/b/app the search tries below /a/b, then /a, then the root. A file that
// exists but does not load sends the search further up. The first library that loads decides the
// result, even when its registration fails or its entry point is absent. An unknown program path
// gives E_FAIL.
HRESULT SysBrokerRegisterLibrary(LPCSTR pszFile)
{
    if (pszFile == nullptr)
        return E_INVALIDARG;
    std::string strFolder = BrkProgramPath();
    // Up the folders from the executable's own: the first that holds the file and loads it.
    for (size_t iSlash = strFolder.rfind('/'); iSlash != std::string::npos; iSlash = strFolder.rfind('/')) {
        strFolder.resize(iSlash);
        const std::string strCandidate = strFolder + "/" + kSysBrokerLibFolder + pszFile;
        if (!BrkFileExists(strCandidate))
            continue;
        HMODULE hLib = LoadLibraryA(strCandidate.c_str());
        if (hLib == nullptr)
            continue;
        const auto pfn = std::bit_cast<LPFNDLLREGISTERSERVER>(GetProcAddress(hLib, "DllRegisterServer"));
        const HRESULT hr = pfn != nullptr ? pfn() : E_FAIL;
        FreeLibrary(hLib);
        return hr;
    }
    return E_FAIL;
}

// Registration is tried for REGDB_E_CLASSNOTREG alone; any other error goes straight back to the
// caller. The second attempt is the last, so a class that stays unregistered cannot cause a loop.
HRESULT SysBrokerMakeObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    const HRESULT hr = BrkMakeOnce(rclsid, riid, ppv);
    if (hr != REGDB_E_CLASSNOTREG)
        return hr;
    // Both libraries are registered before the one more try; either failing keeps the first error.
    const HRESULT hr1 = SysBrokerRegisterLibrary(kSysBrokerLib1);
    const HRESULT hr2 = SysBrokerRegisterLibrary(kSysBrokerLib2);
    if (FAILED(hr1) || FAILED(hr2))
        return hr;
    return BrkMakeOnce(rclsid, riid, ppv);
}

void SysBrokerCacheFactories()
{
    // The get merely tests whether the slot is filled, and its reference is given back at once. A
    // bind context that is already there is kept, so repeated calls do not replace it.
    if (IUnknown* pbc = SysRepoGet(kSysRepoBindCtxSlot); pbc != nullptr) {
        pbc->Release();
    } else {
        IBindCtx* pNew = nullptr;
        if (SUCCEEDED(CreateBindCtx(0, &pNew))) {
            if (IUnknown* pOld = SysRepoSet(kSysRepoBindCtxSlot, pNew); pOld != nullptr)
                pOld->Release();
            pNew->Release();
        }
    }
    IClassFactory* apOld[2] = {};
    IClassFactory* apNew[2] = {};
    // The results are not checked: a failed lookup leaves null in apNew, which then goes into the
    // cache, and BrkMakeOnce falls back to CoCreateInstance for that class.
    CoGetClassObject(CLSID_OfobFileDialog, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                     reinterpret_cast<void**>(&apNew[0]));
    CoGetClassObject(CLSID_OfobItem, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&apNew[1]));
    {
        BRKFACTORIES& f = Factories();
        std::lock_guard<std::mutex> guard(f.lock);
        for (int i = 0; i < 2; ++i) {
            apOld[i] = f.apFactory[i];
            f.apFactory[i] = apNew[i];
        }
    }
    // Released outside the lock: a factory's end may call back into the broker.
    for (IClassFactory* p : apOld)
        if (p != nullptr)
            p->Release();
}

void SysBrokerFlushFactories()
{
    if (IUnknown* pbc = SysRepoGet(kSysRepoBindCtxSlot); pbc != nullptr) {
        ULONG c = pbc->Release();            // the reference of our own get
        // For a context made by SysBrokerCacheFactories the slot holds the one lasting reference.
        // The get above raised the count to 2, the first Release gives 1, and one pass here gives
        // 0. The slot is then cleared and the pointer SysRepoSet returns is dropped without a
        // Release, because the object no longer exists.
        for (int i = 0; i < 2 && c > 0; ++i)
            c = pbc->Release();
        if (c == 0)
            SysRepoSet(kSysRepoBindCtxSlot, nullptr);
    }
    IClassFactory* apOld[2] = {};
    {
        BRKFACTORIES& f = Factories();
        std::lock_guard<std::mutex> guard(f.lock);
        for (int i = 0; i < 2; ++i) {
            apOld[i] = f.apFactory[i];
            f.apFactory[i] = nullptr;
        }
    }
    for (IClassFactory* p : apOld)
        if (p != nullptr)
            p->Release();
}

int SysBrokerCachedFactoryCount()
{
    BRKFACTORIES& f = Factories();
    std::lock_guard<std::mutex> guard(f.lock);
    return (f.apFactory[0] != nullptr) + (f.apFactory[1] != nullptr);
}

// ---- File-dialog objects ----------------------------------------------------------------------

namespace {

void BrkConnect(SYSBROKEROBJ* pWrap)
{
    // A connection needs both sides, so a wrapper without an owner works unconnected. The owner's
    // side is keyed by the wrapper's address, and SysBrokerObjRelease disconnects with the same
    // key: a wrapper must not be copied or moved while it is connected.
    if (pWrap->pOwner == nullptr || pWrap->pObj == nullptr)
        return;
    pWrap->pObj->Connect(kOfobOwnerConnect, kOfobPropsSide, pWrap->pOwner);
    pWrap->pOwner->Connect(reinterpret_cast<ULONG_PTR>(pWrap), kOfobOwnerSide, pWrap->pObj);
}

// The path of property 0x22009 as a virtual or plain path, for the text reads.
HRESULT BrkPathText(SYSBROKEROBJ* pWrap, DWORD dwPropId, std::u16string& ws)
{
    VARIANT var;
    VariantInit(&var);
    // The object knows one path property, an item-ID list. Which of the two text forms comes out
    // is decided by the last argument of SysNamespacePathFromIdList below, taken from the id the
    // caller asked for.
    HRESULT hr = pWrap->pObj->GetProperty(kOfobPropPath, &var);
    LPITEMIDLIST pidl = nullptr;
    if (SUCCEEDED(hr))
        hr = SysVariantGetIdList(&var, &pidl);
    VariantClear(&var);
    if (FAILED(hr))
        return hr;
    LPWSTR psz = nullptr;
    hr = SysNamespacePathFromIdList(pidl, nullptr, &psz, dwPropId == kOfobPropPlainPath);
    ILFree(pidl);
    if (SUCCEEDED(hr))
        ws = psz;
    CoTaskMemFree(psz);
    return hr;
}

}  // namespace

// Overwrites the wrapper without releasing anything in it, so it is meant for a fresh wrapper or
// one that SysBrokerObjRelease has emptied. The wrapper takes its own references, and the caller
// keeps those it had.
HRESULT SysBrokerObjInit(SYSBROKEROBJ* pWrap, IOfobProps* pOwner, IOfobFileDialog* pObj)
{
    if (pWrap == nullptr)
        return E_POINTER;
    *pWrap = SYSBROKEROBJ{pOwner, pObj, FALSE};
    if (pOwner != nullptr)
        pOwner->AddRef();
    if (pObj != nullptr) {
        pObj->AddRef();
        BrkConnect(pWrap);
    }
    return S_OK;
}

// The wrapper must have been initialised and must hold no object yet. If writing the start name
// fails, the new object stays in the wrapper, so the caller calls SysBrokerObjRelease on this
// error too.
HRESULT SysBrokerObjCreate(SYSBROKEROBJ* pWrap, LPCWSTR pszStartName)
{
    if (pWrap == nullptr)
        return E_POINTER;
    if (pWrap->pObj != nullptr)
        return E_UNEXPECTED;
    HRESULT hr = SysBrokerMakeObject(CLSID_OfobFileDialog, IID_IOfobFileDialog, reinterpret_cast<void**>(&pWrap->pObj));
    if (FAILED(hr)) {
        pWrap->pObj = nullptr;
        return hr;
    }
    BrkConnect(pWrap);
    VARIANT var;
    VariantInit(&var);
    // Without a start name the property is still written, with an empty variant.
    hr = pszStartName != nullptr ? SysVariantPutText(&var, pszStartName) : S_OK;
    if (SUCCEEDED(hr))
        hr = SysBrokerObjPut(pWrap, kOfobPropStartName, &var);
    VariantClear(&var);
    return hr;
}

HRESULT SysBrokerObjGet(SYSBROKEROBJ* pWrap, DWORD dwPropId, VARIANT* pvar)
{
    if (pWrap == nullptr || pvar == nullptr)
        return E_POINTER;
    if (pWrap->pObj == nullptr)
        return E_UNEXPECTED;
    return pWrap->pObj->GetProperty(SysBrokerWireId(dwPropId), pvar);
}

HRESULT SysBrokerObjPut(SYSBROKEROBJ* pWrap, DWORD dwPropId, const VARIANT* pvar)
{
    if (pWrap == nullptr || pvar == nullptr)
        return E_POINTER;
    if (pWrap->pObj == nullptr)
        return E_UNEXPECTED;
    const HRESULT hr = pWrap->pObj->PutProperty(SysBrokerWireId(dwPropId), pvar);
    // Noted whatever PutProperty answered. SysBrokerObjRun reads this flag and then leaves the
    // bind context alone, so a context set by the caller is not replaced, and a second run does
    // not set the shared one again.
    if (dwPropId == kOfobPropBindCtx)
        pWrap->bBindCtxGiven = TRUE;
    return hr;
}

namespace {

// A text property whole: the path property as a virtual or plain path, any other as its text.
HRESULT BrkGetWholeText(SYSBROKEROBJ* pWrap, DWORD dwPropId, std::u16string& ws)
{
    if (pWrap == nullptr)
        return E_POINTER;
    if (pWrap->pObj == nullptr)
        return E_UNEXPECTED;
    // The path needs its own way because its value is an item-ID list, which the plain text read
    // would refuse as a type mismatch.
    if (dwPropId == kOfobPropPath || dwPropId == kOfobPropPlainPath)
        return BrkPathText(pWrap, dwPropId, ws);
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerObjGet(pWrap, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetWholeText(&var, ws);
    VariantClear(&var);
    return hr;
}

}  // namespace

HRESULT SysBrokerObjGetWide(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPWSTR pszBuf, UINT cch)
{
    if (pszBuf == nullptr || cch == 0)
        return E_INVALIDARG;
    pszBuf[0] = 0;
    std::u16string ws;
    const HRESULT hr = BrkGetWholeText(pWrap, dwPropId, ws);
    if (FAILED(hr))
        return hr;
    // Cut to the buffer and terminated.
    const size_t cchText = std::min<size_t>(ws.size(), cch - 1);
    std::memcpy(pszBuf, ws.data(), cchText * sizeof(WCHAR));
    pszBuf[cchText] = 0;
    return S_OK;
}

HRESULT SysBrokerObjGetText(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPSTR pszBuf, UINT cb)
{
    if (pszBuf == nullptr || cb == 0)
        return E_INVALIDARG;
    pszBuf[0] = '\0';
    // An 8-bit text that does not fit is refused, never cut inside a character.
    std::u16string ws;
    const HRESULT hr = BrkGetWholeText(pWrap, dwPropId, ws);
    if (FAILED(hr))
        return hr;
    // The length -1 includes the terminator in the conversion, so cb must have room for it. A
    // failed conversion may already have written part of the text, which is why the buffer is
    // emptied again below.
    if (WideCharToMultiByte(CP_ACP, 0, ws.c_str(), -1, pszBuf, int(cb), nullptr, nullptr) == 0) {
        pszBuf[0] = '\0';
        return TYPE_E_BUFFERTOOSMALL;
    }
    return S_OK;
}

HRESULT SysBrokerObjGetInt(SYSBROKEROBJ* pWrap, DWORD dwPropId, LONG* pl)
{
    if (pl == nullptr)
        return E_POINTER;
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerObjGet(pWrap, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetInt(&var, pl);
    VariantClear(&var);
    // For kOfobPropFlags2 the answer is both flag words joined: 0x10 there and 0x03 in
    // kOfobPropFlags give 0x13. If the second read fails, *pl already holds the first word, so
    // callers must go by the result code.
    if (FAILED(hr) || dwPropId != kOfobPropFlags2)
        return hr;
    // The further flags are read together with the flags.
    LONG lFlags = 0;
    VariantInit(&var);
    hr = SysBrokerObjGet(pWrap, kOfobPropFlags, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetInt(&var, &lFlags);
    VariantClear(&var);
    if (SUCCEEDED(hr))
        *pl |= lFlags;
    return hr;
}

HRESULT SysBrokerObjGetBool(SYSBROKEROBJ* pWrap, DWORD dwPropId, BOOL* pb)
{
    if (pb == nullptr)
        return E_POINTER;
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerObjGet(pWrap, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetBool(&var, pb);
    VariantClear(&var);
    return hr;
}

HRESULT SysBrokerObjGetRect(SYSBROKEROBJ* pWrap, DWORD dwPropId, RECT* prc)
{
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerObjGet(pWrap, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetRect(&var, prc);
    VariantClear(&var);
    return hr;
}

namespace {

// Writes a variant made by fnPut and frees it.
template <typename FN>
HRESULT BrkPutWith(SYSBROKEROBJ* pWrap, DWORD dwPropId, FN fnPut)
{
    // The shared path of the typed setters. If fnPut cannot build the value, the property is left
    // untouched and its error is returned. The variant is cleared on both ways out, so the object
    // must take its own copy or reference during the put.
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = fnPut(&var);
    if (SUCCEEDED(hr))
        hr = SysBrokerObjPut(pWrap, dwPropId, &var);
    VariantClear(&var);
    return hr;
}

}  // namespace

HRESULT SysBrokerObjSetWide(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPCWSTR pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    if (dwPropId == kOfobPropPath || dwPropId == kOfobPropPlainPath) {
        // The path property carries an item-ID list: a path that resolves whole is sent as one.
        LPITEMIDLIST pidl = nullptr;
        LPWSTR pszTail = nullptr;
        if (SUCCEEDED(SysIdListFromPath(pszText, &pidl, &pszTail)) && pszTail == nullptr) {
            const HRESULT hr = BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutIdList(p, pidl); });
            ILFree(pidl);
            return hr;
        }
        // Reached when the path did not resolve or just its first part did. Whatever list and tail
        // came back are freed, and the whole path goes out as text instead.
        ILFree(pidl);
        CoTaskMemFree(pszTail);
    }
    return BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutText(p, pszText); });
}

HRESULT SysBrokerSetProperty(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPCSTR pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    // The count includes the terminator, so "abc" gives 4 and an empty text gives 1. Zero
    // therefore means a failed conversion, not an empty string.
    const int cch = MultiByteToWideChar(CP_ACP, 0, pszText, -1, nullptr, 0);
    if (cch <= 0)
        return E_INVALIDARG;
    std::u16string ws(size_t(cch), u'\0');
    MultiByteToWideChar(CP_ACP, 0, pszText, -1, ws.data(), cch);
    return SysBrokerObjSetWide(pWrap, dwPropId, ws.c_str());
}

HRESULT SysBrokerObjSetInt(SYSBROKEROBJ* pWrap, DWORD dwPropId, LONG l)
{
    return BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutInt(p, l); });
}

HRESULT SysBrokerObjSetFlag(SYSBROKEROBJ* pWrap, DWORD dwPropId, BOOL b)
{
    return BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutBool(p, b); });
}

HRESULT SysBrokerObjSetRect(SYSBROKEROBJ* pWrap, DWORD dwPropId, const RECT* prc)
{
    return BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutRect(p, prc); });
}

HRESULT SysBrokerObjSetRealPair(SYSBROKEROBJ* pWrap, DWORD dwPropId, double d1, double d2)
{
    return BrkPutWith(pWrap, dwPropId, [&](VARIANT* p) { return SysVariantPutRealPair(p, d1, d2); });
}

LONG SysBrokerObjRun(SYSBROKEROBJ* pWrap, HWND hWndOwner, DWORD dwMode)
{
    if (pWrap == nullptr || pWrap->pObj == nullptr)
        return E_UNEXPECTED;
    // Without a context of its own the object gets the one shared through the repository. An empty
    // slot still sends a VT_UNKNOWN variant, holding null.
    if (!pWrap->bBindCtxGiven) {
        IUnknown* pbc = SysRepoGet(kSysRepoBindCtxSlot);
        BrkPutWith(pWrap, kOfobPropBindCtx, [&](VARIANT* p) { return SysVariantPutUnknown(p, pbc); });
        if (pbc != nullptr)
            pbc->Release();
    }
    // The result code of Run is not looked at; -1 is what the caller sees when the object sets no
    // result.
    LONG lResult = -1;
    pWrap->pObj->Run(hWndOwner, dwMode, &lResult);
    return lResult;
}

void SysBrokerObjRelease(SYSBROKEROBJ* pWrap)
{
    if (pWrap == nullptr)
        return;
    // Each side is disconnected while its reference is still held. Afterwards the wrapper is set
    // back to empty, so a second release does nothing and SysBrokerObjCreate accepts it again.
    if (pWrap->pOwner != nullptr) {
        pWrap->pOwner->Disconnect(reinterpret_cast<ULONG_PTR>(pWrap), kOfobOwnerSide);
        pWrap->pOwner->Release();
    }
    if (pWrap->pObj != nullptr) {
        pWrap->pObj->Disconnect(kOfobOwnerDisconnect, kOfobPropsSide);
        pWrap->pObj->Release();
    }
    *pWrap = SYSBROKEROBJ{nullptr, nullptr, FALSE};
}

HRESULT SysBrokerObjEnum(SYSBROKEROBJ* pWrap, DWORD dwKind, SYSBROKERENUM** ppEnum)
{
    if (ppEnum == nullptr || pWrap == nullptr)
        return E_POINTER;
    *ppEnum = nullptr;
    if (pWrap->pObj == nullptr)
        return E_UNEXPECTED;
    IUnknown* pUnk = nullptr;
    HRESULT hr = pWrap->pObj->EnumItems(dwKind, &pUnk);
    if (FAILED(hr))
        return hr;
    if (pUnk == nullptr)
        return E_UNEXPECTED;
    IEnumMoniker* pEnum = nullptr;
    hr = pUnk->QueryInterface(IID_IEnumMoniker, reinterpret_cast<void**>(&pEnum));
    pUnk->Release();
    if (FAILED(hr))
        return hr;
    // The holder is task memory and is freed by SysBrokerEnumRelease. It keeps the enumerator's
    // reference but takes none on pOwner, so the owner must stay alive for as long as items are
    // fetched through it.
    auto* pHolder = static_cast<SYSBROKERENUM*>(CoTaskMemAlloc(sizeof(SYSBROKERENUM)));
    if (pHolder == nullptr) {
        pEnum->Release();
        return E_OUTOFMEMORY;
    }
    *pHolder = SYSBROKERENUM{pEnum, pWrap->pOwner};
    *ppEnum = pHolder;
    return S_OK;
}

// The caller provides room for cItems references and owns the first *pcFetched of them. An
// enumerator that runs out early passes its own success code, such as S_FALSE, through to the
// caller, so the count matters more than the code.
HRESULT SysBrokerNextItems(SYSBROKERENUM* pEnum, ULONG cItems, CSysBrokerRef** apRefs, ULONG* pcFetched)
{
    if (apRefs == nullptr || pcFetched == nullptr)
        return E_POINTER;
    *pcFetched = 0;
    if (pEnum == nullptr || pEnum->pEnum == nullptr)
        return E_UNEXPECTED;
    if (cItems == 0)
        return S_OK;
    auto* apItems = static_cast<IMoniker**>(CoTaskMemAlloc(sizeof(IMoniker*) * cItems));
    if (apItems == nullptr)
        return E_OUTOFMEMORY;
    ULONG cGot = 0;
    HRESULT hr = pEnum->pEnum->Next(cItems, apItems, &cGot);
    if (FAILED(hr)) {
        CoTaskMemFree(apItems);
        return hr;
    }
    // Bounds the loops below to the array allocated for cItems, even if the enumerator reports
    // more.
    cGot = std::min(cGot, cItems);
    for (ULONG i = 0; i < cGot; ++i) {
        apRefs[i] = SysBrokerRefWrap(apItems[i], pEnum->pOwner);
        apItems[i]->Release();               // the reference holds its own
        if (apRefs[i] != nullptr)
            continue;
        // No reference for this one: report where, and let the rest go.
        for (ULONG j = i + 1; j < cGot; ++j)
            apItems[j]->Release();
        *pcFetched = i;
        CoTaskMemFree(apItems);
        return S_FALSE;
    }
    CoTaskMemFree(apItems);
    *pcFetched = cGot;
    return hr;
}

void SysBrokerEnumRelease(SYSBROKERENUM* pEnum)
{
    if (pEnum == nullptr)
        return;
    if (pEnum->pEnum != nullptr)
        pEnum->pEnum->Release();
    CoTaskMemFree(pEnum);
}

// ---- Owner window --------------------------------------------------------------------------------

namespace {

bool BrkIsOurs(HWND hWnd)
{
    DWORD dwPid = 0;
    // A window that has been destroyed gives thread id 0 and counts as not ours.
    return hWnd != nullptr && GetWindowThreadProcessId(hWnd, &dwPid) != 0 && dwPid == GetCurrentProcessId();
}

BOOL CALLBACK BrkFirstOwnWindow(HWND hWnd, LPARAM lParam)
{
    if (!BrkIsOurs(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

}  // namespace

HWND SysBrokerOwnerWindow()
{
    // Tries the foreground window if it belongs to this process, then the calling thread's active
    // window, then the first top-level window of the process. A worker without windows has no
    // active one, so it usually ends in the enumeration. Null is a possible answer.
    if (HWND hFore = GetForegroundWindow(); BrkIsOurs(hFore))
        return hFore;
    if (HWND hActive = GetActiveWindow(); hActive != nullptr && IsWindow(hActive))
        return hActive;
    HWND hFirst = nullptr;
    EnumWindows(BrkFirstOwnWindow, reinterpret_cast<LPARAM>(&hFirst));
    return hFirst;
}

// ---- The worker thread ----------------------------------------------------------------------------

namespace {

// One worker's state, shared by the worker and the starter: an abandoned worker keeps it alive
// until it ends.
struct SYSBROKERTHREAD {
    HANDLE hThread = nullptr;
    DWORD dwThreadId = 0;
    HANDLE hFinished = nullptr;              // auto-reset, set when the worker ends
    CRITICAL_SECTION cs{};
    int nState = 0;                          // 0 not running, 1 running, 2 stop requested

    SYSBROKERTHREAD() { InitializeCriticalSection(&cs); }
    // hThread is not closed here. SysBrokerThreadStop closes it, or the next SysBrokerThreadStart
    // does for a worker that ended by itself.
    ~SYSBROKERTHREAD()
    {
        if (hFinished != nullptr)
            CloseHandle(hFinished);
        DeleteCriticalSection(&cs);
    }
};

struct BRKTHREADS {
    // Guards pCurrent. The two atomics are outside it, because the worker updates them without
    // taking this lock.
    std::mutex lock;
    std::shared_ptr<SYSBROKERTHREAD> pCurrent;
    std::atomic<DWORD> dwLastExit{STILL_ACTIVE};
    std::atomic<int> cLive{0};
};

BRKTHREADS& Threads()
{
    static BRKTHREADS* s_p = new BRKTHREADS;
    return *s_p;
}

// The worker's argument block (task memory), with its share of the state.
struct BRKTHREADARGS {
    LPWSTR pszFolder;                        // task memory, or null
    DWORD dwFlags;
    // A separately allocated shared_ptr, because this block is raw task memory that runs no
    // destructors. The worker moves the share out and deletes the holder; if no thread starts, the
    // starter deletes it. BrkFreeArgs does not touch it.
    std::shared_ptr<SYSBROKERTHREAD>* ppState;
};

// Sets the caller's pointer to null, so the worker can call it early on the good path and once
// more on the common path without freeing twice.
void BrkFreeArgs(BRKTHREADARGS*& pArgs)
{
    if (pArgs == nullptr)
        return;
    CoTaskMemFree(pArgs->pszFolder);
    pArgs->pszFolder = nullptr;
    CoTaskMemFree(pArgs);
    pArgs = nullptr;
}

int BrkState(SYSBROKERTHREAD& t)
{
    EnterCriticalSection(&t.cs);
    const int n = t.nState;
    LeaveCriticalSection(&t.cs);
    return n;
}

bool BrkOldNt()
{
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
    // If the version cannot be read, the answer is false and the worker is allowed.
    return GetVersionExA(&vi) && vi.dwPlatformId == VER_PLATFORM_WIN32_NT && vi.dwMajorVersion < 4;
}

// The worker's end: state, bind context, factories, library, event; then its share of the
// state goes.
DWORD BrkThreadEnd(SYSBROKERTHREAD& t, DWORD dwExit)
{
    EnterCriticalSection(&t.cs);
    t.nState = 0;
    LeaveCriticalSection(&t.cs);
    // The COM references must go before CoUninitialize ends COM on this thread. The event comes
    // last, so a waiting stop wakes when this cleanup is done.
    if (dwExit == 0)
        SysBrokerFlushFactories();
    CoUninitialize();
    Threads().dwLastExit = dwExit;
    SetEvent(t.hFinished);
    return dwExit;
}

unsigned WINAPI BrkThreadBody(void* pv)
{
    auto* pArgs = static_cast<BRKTHREADARGS*>(pv);
    std::shared_ptr<SYSBROKERTHREAD> pState = std::move(*pArgs->ppState);
    delete pArgs->ppState;
    SYSBROKERTHREAD& t = *pState;
    CoInitialize(nullptr);
    SysBrokerCacheFactories();

    // Waits here until SysBrokerThreadStart has stored the handle, the thread id and state 1 and
    // left the section. Otherwise the starter could write state 1 over the 0 of a worker that had
    // already ended.
    EnterCriticalSection(&t.cs);
    SYSBROKEROBJ obj;
    SysBrokerObjInit(&obj, nullptr, nullptr);
    MSG msg{};
    // The first peek also makes sure this thread has a message queue while the section is held. A
    // stop that came earlier has set state 2, which is seen here even if its message could not be
    // posted. A stop that comes later finds a queue to post to.
    const bool bSkip = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) || t.nState == 2 ||
                       PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    if (bSkip) {
        SetEvent(t.hFinished);
        t.nState = 0;
        LeaveCriticalSection(&t.cs);
        CoUninitialize();
        BrkFreeArgs(pArgs);
        Threads().dwLastExit = 1;
        --Threads().cLive;
        return 1;
    }
    // The broker's calls run outside the critical section, so that a stop never waits on a
    // worker that is inside the broker: it sets the state and posts its message at once.
    LeaveCriticalSection(&t.cs);
    if (SUCCEEDED(SysBrokerObjCreate(&obj, nullptr))) {
        SysBrokerObjSetInt(&obj, kOfobPropFlags, LONG(pArgs->dwFlags | kOfobFlagWarmUp));
        if (pArgs->pszFolder != nullptr)
            SysBrokerObjSetWide(&obj, kOfobPropPath, pArgs->pszFolder);
        // Freed before Run, which may take long; the folder and flags have been handed over by
        // now.
        BrkFreeArgs(pArgs);
        SysBrokerObjRun(&obj, SysBrokerOwnerWindow(), 0);
    }
    BrkFreeArgs(pArgs);
    SysBrokerObjRelease(&obj);
    // A message loop inside Run may have swallowed the posted WM_USER, and then the state is the
    // one remaining sign of the stop. Without this check the worker would wait in GetMessage for a
    // message that is gone.
    const bool bStopAsked = BrkState(t) == 2;

    if (!bStopAsked) {
        // Keeps the thread and its COM apartment alive with the factories cached until a stop. A
        // quit message or an error ends the loop too. Thread messages have no window; of those
        // WM_USER ends the loop and others are ignored.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd != nullptr) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else if (msg.message == WM_USER) {
                break;
            }
            if (BrkState(t) == 2)
                break;
        }
    }
    // Delivers what is still queued for windows before COM is shut down. The limit keeps a window
    // that goes on posting to itself from holding up the end.
    for (int i = 0; i < kSysBrokerDrainMax && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.hwnd != nullptr)
            DispatchMessageA(&msg);
    }
    const DWORD dwExit = BrkThreadEnd(t, 0);
    // Comes after the event is set, so SysBrokerLiveWorkers may still count this worker for a
    // moment after SysBrokerThreadStop has returned.
    --Threads().cLive;
    return dwExit;
}

}  // namespace

BOOL SysBrokerThreadStart(LPCWSTR16 pszFolder, DWORD dwFlags)
{
    if (BrkOldNt())
        return FALSE;
    BRKTHREADS& threads = Threads();
    std::lock_guard<std::mutex> guard(threads.lock);
    if (threads.pCurrent != nullptr) {
        // A worker that is already running is a success, and pszFolder and dwFlags of this call
        // are then ignored.
        if (BrkState(*threads.pCurrent) != 0)
            return TRUE;
        // A worker that ended on its own (a quit message) leaves its handle to the next start.
        CloseHandle(threads.pCurrent->hThread);
        threads.pCurrent.reset();
    }
    auto pState = std::make_shared<SYSBROKERTHREAD>();
    SYSBROKERTHREAD& t = *pState;
    // Held until the thread's fields are filled in. The new worker stops at the same section, so
    // it cannot act on a half-written state or count itself out before cLive has been raised.
    EnterCriticalSection(&t.cs);
    // The folder gets room for two more characters, which the broker may add.
    auto* pArgs = static_cast<BRKTHREADARGS*>(CoTaskMemAlloc(sizeof(BRKTHREADARGS)));
    LPWSTR pszCopy = nullptr;
    if (pszFolder != nullptr) {
        const auto* pwsz = reinterpret_cast<LPCWSTR>(pszFolder);
        const size_t cch = ComWideLen(pwsz);
        // Two spare characters and the terminator: a folder of 10 characters gets room for 13, of
        // which 11 are filled.
        pszCopy = static_cast<LPWSTR>(CoTaskMemAlloc((cch + 3) * sizeof(WCHAR)));
        if (pszCopy != nullptr)
            std::memcpy(pszCopy, pwsz, (cch + 1) * sizeof(WCHAR));
    }
    if (pArgs == nullptr || (pszFolder != nullptr && pszCopy == nullptr)) {
        CoTaskMemFree(pArgs);
        CoTaskMemFree(pszCopy);
        LeaveCriticalSection(&t.cs);
        return FALSE;
    }
    *pArgs = BRKTHREADARGS{pszCopy, dwFlags, new std::shared_ptr<SYSBROKERTHREAD>(pState)};
    // Created before the thread, so the worker has an event to set from its first step. If it
    // cannot be created, no thread is started and the failure path below serves both cases.
    t.hFinished = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    unsigned uThreadId = 0;
    const uintptr_t h = t.hFinished != nullptr ? _beginthreadex(nullptr, 0, BrkThreadBody, pArgs, 0, &uThreadId) : 0;
    if (h == 0) {
        delete pArgs->ppState;
        BrkFreeArgs(pArgs);
        LeaveCriticalSection(&t.cs);
        return FALSE;
    }
    ++threads.cLive;
    threads.dwLastExit = STILL_ACTIVE;
    t.hThread = reinterpret_cast<HANDLE>(h);
    t.dwThreadId = uThreadId;
    SetThreadPriority(t.hThread, THREAD_PRIORITY_IDLE);
    t.nState = 1;
    LeaveCriticalSection(&t.cs);
    // Published last, so a start that failed leaves no current worker behind and the next call
    // tries again.
    threads.pCurrent = std::move(pState);
    return TRUE;
}

void SysBrokerThreadStop()
{
    if (BrkOldNt())
        return;
    std::shared_ptr<SYSBROKERTHREAD> pState;
    {
        BRKTHREADS& threads = Threads();
        std::lock_guard<std::mutex> guard(threads.lock);
        // Taking the worker out under the lock makes a second stop return at once, and lets a new
        // worker start while this one is still winding down. The wait below runs without the lock,
        // so other callers are not held up.
        pState = std::move(threads.pCurrent);
    }
    if (pState == nullptr || pState->hThread == nullptr)
        return;
    SYSBROKERTHREAD& t = *pState;
    // The worker runs at idle priority and might get no processor time on a busy machine, so it is
    // raised before anyone waits for it.
    SetThreadPriority(t.hThread, THREAD_PRIORITY_NORMAL);
    EnterCriticalSection(&t.cs);
    // The state is set before the message is posted, so a worker woken by any message already sees
    // the request.
    t.nState = 2;
    LeaveCriticalSection(&t.cs);
    PostThreadMessageA(t.dwThreadId, WM_USER, 0, 0);
    DWORD dwCode = 0;
    if (GetExitCodeThread(t.hThread, &dwCode) && dwCode == STILL_ACTIVE) {
        // A worker inside a broker call never sees the request: the wait is bounded, and this
        // thread's messages are dispatched meanwhile.
        const ULONGLONG ullDeadline = GetTickCount64() + kSysBrokerStopWaitMs;
        for (;;) {
            // The remaining time is worked out anew on each pass, so a stream of messages cannot
            // extend the wait: 400 ms after the start, the next wait is 400 ms shorter. The test
            // below also keeps the unsigned subtraction from wrapping.
            const ULONGLONG ullNow = GetTickCount64();
            if (ullNow >= ullDeadline)
                break;
            const DWORD dwWait = MsgWaitForMultipleObjects(1, &t.hFinished, FALSE, DWORD(ullDeadline - ullNow), QS_ALLINPUT);
            if (dwWait != WAIT_OBJECT_0 + 1)
                break;                       // finished, timed out or failed
            MSG msg{};
            // Emptied completely, because MsgWaitForMultipleObjects reports new input and would
            // not wake again for messages an earlier peek had left behind.
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    // An abandoned worker keeps its own share of the state and ends on its own.
    CloseHandle(t.hThread);
    EnterCriticalSection(&t.cs);
    t.hThread = nullptr;
    t.dwThreadId = 0;
    LeaveCriticalSection(&t.cs);
}

int SysBrokerThreadState()
{
    BRKTHREADS& threads = Threads();
    std::lock_guard<std::mutex> guard(threads.lock);
    // Gives 0 or 1 in practice: state 2 is set after SysBrokerThreadStop has taken the worker out
    // of pCurrent, so a worker that is stopping already reads as not running.
    return threads.pCurrent != nullptr ? BrkState(*threads.pCurrent) : 0;
}

// STILL_ACTIVE until a worker has ended, and again after each new start. 0 is a normal end, 1 a
// worker that was told to stop before it opened the broker.
DWORD SysBrokerLastExitCode() { return Threads().dwLastExit; }
int SysBrokerLiveWorkers() { return Threads().cLive; }
