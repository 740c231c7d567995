// brokerref.cpp: references to object-broker items: resolution, property access, connection to
// the owner, storage and display name.
#include "core/brokerref.h"

#include "core/broker.h"
#include "platform/win/codepage.h"

#include <new>

// Gives a reference to one broker item its life cycle and its access paths. The typed readers and
// writers pack values into a variant and go through SysBrokerRefGet or SysBrokerRefPut, which call
// SysBrokerRefConnect first, so the property interface is fetched and tied to the owner on the
// first access. Resolving a name takes the same path, since the name is itself written as a
// property. Storage and display name go straight to the moniker and need no property interface.
void* CSysBrokerRef::operator new(std::size_t cb)
{
    void* pv = CoTaskMemAlloc(cb);
    // A throwing operator new must not return null, because the constructor would then run on it.
    if (pv == nullptr)
        throw std::bad_alloc();
    return pv;
}

// Also frees what SysBrokerRefWrap allocates, so both ways of making a reference must stay on the
// task allocator.
void CSysBrokerRef::operator delete(void* pv) { CoTaskMemFree(pv); }

// A failed resolution does not throw: the object exists without an item, still holds its owner,
// and tells of the failure only through GetStatus.
CSysBrokerRef::CSysBrokerRef(LPCWSTR pwszName, IOfobProps* pOwner) : m_pOwner(pOwner)
{
    if (m_pOwner != nullptr)
        m_pOwner->AddRef();
    m_hrStatus = SysBrokerResolve(this, pwszName);
}

CSysBrokerRef::CSysBrokerRef(LPCSTR pszName, IOfobProps* pOwner) : m_pOwner(pOwner)
{
    if (m_pOwner != nullptr)
        m_pOwner->AddRef();
    if (pszName == nullptr) {
        m_hrStatus = E_INVALIDARG;
        return;
    }
    // The length -1 makes the count include the terminator: "ab" gives 3 units, so 6 bytes. A
    // count of 0 skips the allocation and is reported as E_OUTOFMEMORY too.
    const int cch = MultiByteToWideChar(CP_ACP, 0, pszName, -1, nullptr, 0);
    auto* pwsz = cch > 0 ? static_cast<LPWSTR>(CoTaskMemAlloc(size_t(cch) * sizeof(WCHAR))) : nullptr;
    if (pwsz == nullptr) {
        m_hrStatus = E_OUTOFMEMORY;
        return;
    }
    MultiByteToWideChar(CP_ACP, 0, pszName, -1, pwsz, cch);
    m_hrStatus = SysBrokerResolve(this, pwsz);
    CoTaskMemFree(pwsz);
}

// Takes its own counts on item and owner, so the caller keeps and releases its own.
CSysBrokerRef::CSysBrokerRef(WRAPTAG, IMoniker* pItem, IOfobProps* pOwner) : m_pItem(pItem), m_pOwner(pOwner)
{
    if (m_pOwner != nullptr)
        m_pOwner->AddRef();
    if (m_pItem != nullptr)
        m_pItem->AddRef();
}

CSysBrokerRef::~CSysBrokerRef()
{
    if (m_pOwner != nullptr) {
        // The address of this object is the key that SysBrokerRefConnect gave the owner, and the
        // call must come before the Release that may end the owner.
        m_pOwner->Disconnect(reinterpret_cast<ULONG_PTR>(this), kOfobOwnerSide);
        m_pOwner->Release();
    }
    if (m_pProps != nullptr) {
        m_pProps->Disconnect(kOfobOwnerDisconnect, kOfobPropsSide);
        m_pProps->Release();
    }
    if (m_pItem != nullptr)
        m_pItem->Release();
}

HRESULT SysBrokerResolve(CSysBrokerRef* pRef, LPCWSTR pwszName)
{
    if (pRef == nullptr || pwszName == nullptr)
        return E_INVALIDARG;
    if (pRef->m_pItem != nullptr)
        return E_UNEXPECTED;
    IMoniker* pItem = nullptr;
    HRESULT hr = SysBrokerMakeObject(CLSID_OfobItem, IID_IMoniker, reinterpret_cast<void**>(&pItem));
    if (FAILED(hr))
        return hr;
    // The item must be stored before the name is written, because the write reaches
    // SysBrokerRefConnect, which queries m_pItem. The count from SysBrokerMakeObject now belongs
    // to the reference.
    pRef->m_pItem = pItem;
    hr = SysBrokerRefSetWide(pRef, kOfobPropName, pwszName);
    if (FAILED(hr)) {
        // A name that does not resolve leaves the reference empty, as before the call.
        if (pRef->m_pProps != nullptr) {
            pRef->m_pProps->Disconnect(kOfobOwnerDisconnect, kOfobPropsSide);
            pRef->m_pProps->Release();
            // Clearing both pointers keeps the destructor from releasing them again and lets the
            // same reference be resolved once more.
            pRef->m_pProps = nullptr;
        }
        pRef->m_pItem->Release();
        pRef->m_pItem = nullptr;
    }
    return hr;
}

CSysBrokerRef* SysBrokerRefWrap(IMoniker* pItem, IOfobProps* pOwner)
{
    // Allocating here and constructing in place turns lack of memory into null, where the class's
    // own operator new would throw.
    void* pv = CoTaskMemAlloc(sizeof(CSysBrokerRef));
    if (pv == nullptr)
        return nullptr;
    return ::new (pv) CSysBrokerRef(CSysBrokerRef::WRAPTAG{}, pItem, pOwner);
}

HRESULT SysBrokerRefConnect(CSysBrokerRef* pRef)
{
    if (pRef == nullptr)
        return E_POINTER;
    // A fetched interface means the connection was already made, so owner and item are connected
    // once.
    if (pRef->m_pProps != nullptr)
        return S_OK;
    if (pRef->m_pItem == nullptr)
        return E_UNEXPECTED;
    HRESULT hr = pRef->m_pItem->QueryInterface(IID_IOfobProps, reinterpret_cast<void**>(&pRef->m_pProps));
    if (FAILED(hr)) {
        // A null pointer here keeps the check above and the destructor from taking a failed query
        // for a live interface.
        pRef->m_pProps = nullptr;
        return hr;
    }
    if (pRef->m_pOwner != nullptr) {
        pRef->m_pProps->Connect(kOfobOwnerConnect, kOfobPropsSide, pRef->m_pOwner);
        pRef->m_pOwner->Connect(reinterpret_cast<ULONG_PTR>(pRef), kOfobOwnerSide, pRef->m_pProps);
    }
    return S_OK;
}

HRESULT SysBrokerRefGet(CSysBrokerRef* pRef, DWORD dwPropId, VARIANT* pvar)
{
    if (pvar == nullptr)
        return E_POINTER;
    // Also turns away a null pRef, so it is dereferenced only after success.
    const HRESULT hr = SysBrokerRefConnect(pRef);
    if (FAILED(hr))
        return hr;
    return pRef->m_pProps->Access(kOfobRead, 0, 0, SysBrokerWireId(dwPropId), pvar);
}

HRESULT SysBrokerRefPut(CSysBrokerRef* pRef, DWORD dwPropId, const VARIANT* pvar)
{
    if (pvar == nullptr)
        return E_POINTER;
    const HRESULT hr = SysBrokerRefConnect(pRef);
    if (FAILED(hr))
        return hr;
    // The interface takes a writable variant; the value is only read.
    VARIANT var = *pvar;
    // The copy is shallow and is not cleared here: arrays and pointers inside it still belong to
    // the caller's variant.
    return pRef->m_pProps->Access(kOfobWrite, 0, 0, SysBrokerWireId(dwPropId), &var);
}

// When the read fails *pl is not written.
HRESULT SysBrokerRefGetInt(CSysBrokerRef* pRef, DWORD dwPropId, LONG* pl)
{
    if (pl == nullptr)
        return E_POINTER;
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerRefGet(pRef, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetInt(&var, pl);
    VariantClear(&var);
    return hr;
}

// The buffer is written only after a successful read, so check the result before using it.
HRESULT SysBrokerRefGetWide(CSysBrokerRef* pRef, DWORD dwPropId, LPWSTR pszBuf, UINT cch)
{
    if (pszBuf == nullptr || cch == 0)
        return E_INVALIDARG;
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerRefGet(pRef, dwPropId, &var);
    if (SUCCEEDED(hr))
        hr = SysVariantGetWide(&var, pszBuf, cch);
    VariantClear(&var);
    return hr;
}

HRESULT SysBrokerRefGetText(CSysBrokerRef* pRef, DWORD dwPropId, LPSTR pszBuf, UINT cb)
{
    if (pszBuf == nullptr || cb == 0)
        return E_INVALIDARG;
    // Leaves an empty text when the read or the conversion fails.
    pszBuf[0] = '\0';
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysBrokerRefGet(pRef, dwPropId, &var);
    std::u16string ws;
    if (SUCCEEDED(hr))
        hr = SysVariantGetWholeText(&var, ws);
    // An 8-bit text that does not fit is refused, never cut inside a character.
    if (SUCCEEDED(hr) && WideCharToMultiByte(CP_ACP, 0, ws.c_str(), -1, pszBuf, int(cb), nullptr, nullptr) == 0) {
        // The failed conversion may have left part of the text. For example, "abc" needs cb of 4;
        // with 3 the caller gets an empty text and the error.
        pszBuf[0] = '\0';
        hr = TYPE_E_BUFFERTOOSMALL;
    }
    VariantClear(&var);
    return hr;
}

HRESULT SysBrokerRefSetWide(CSysBrokerRef* pRef, DWORD dwPropId, LPCWSTR pszText)
{
    VARIANT var;
    VariantInit(&var);
    HRESULT hr = SysVariantPutText(&var, pszText);
    if (SUCCEEDED(hr))
        hr = SysBrokerRefPut(pRef, dwPropId, &var);
    // Frees the array made for the text, whether or not the write succeeded.
    VariantClear(&var);
    return hr;
}

namespace {

// The bind context to use: the caller's (AddRef'd) or a new one.
HRESULT BrkBindCtx(IBindCtx* pbc, IBindCtx** ppbc)
{
    if (pbc != nullptr) {
        // The extra count lets callers release the context the same way whether it was given or
        // new.
        pbc->AddRef();
        *ppbc = pbc;
        return S_OK;
    }
    return CreateBindCtx(0, ppbc);
}

}  // namespace

HRESULT SysBrokerBindToStorage(CSysBrokerRef* pRef, IBindCtx* pbc, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (pRef == nullptr || pRef->GetItem() == nullptr)
        return E_UNEXPECTED;
    IBindCtx* pUse = nullptr;
    HRESULT hr = BrkBindCtx(pbc, &pUse);
    if (FAILED(hr))
        return hr;
    hr = pRef->GetItem()->BindToStorage(pUse, nullptr, riid, ppv);
    pUse->Release();
    return hr;
}

// On success the name is in task memory and the caller frees it with CoTaskMemFree.
HRESULT SysBrokerGetDisplayName(CSysBrokerRef* pRef, IBindCtx* pbc, LPWSTR* ppszName)
{
    if (ppszName == nullptr)
        return E_POINTER;
    *ppszName = nullptr;
    if (pRef == nullptr || pRef->GetItem() == nullptr)
        return E_UNEXPECTED;
    IBindCtx* pUse = nullptr;
    HRESULT hr = BrkBindCtx(pbc, &pUse);
    if (FAILED(hr))
        return hr;
    hr = pRef->GetItem()->GetDisplayName(pUse, nullptr, ppszName);
    pUse->Release();
    return hr;
}

// The reference's count passes to the caller, who must release the item; nothing is released here.
IMoniker* SysBrokerTakeItem(CSysBrokerRef* pRef)
{
    if (pRef == nullptr)
        return nullptr;
    IMoniker* pItem = pRef->m_pItem;
    pRef->m_pItem = nullptr;
    return pItem;
}

HRESULT SysBrokerSetItem(CSysBrokerRef* pRef, IMoniker* pItem)
{
    if (pRef == nullptr || pItem == nullptr)
        return E_INVALIDARG;
    // Overwriting a held item would lose its count, so take it out first. GetStatus is not changed
    // by this call.
    if (pRef->m_pItem != nullptr)
        return E_UNEXPECTED;
    pItem->AddRef();
    pRef->m_pItem = pItem;
    return S_OK;
}
