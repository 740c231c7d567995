// brokerref.h: CSysBrokerRef, a reference to an item of the object broker (a moniker over a
// virtual or plain path), with its property interface and its optional owner.
#pragma once

#include "platform/maker/ofob/ofob.h"

#include <cstddef>

// References live in task memory; whoever holds one deletes it (or it lives on the stack).
class CSysBrokerRef {
public:
    // Keeps and AddRefs the owner, then resolves the name (SysBrokerResolve). An 8-bit name is
    // first made 16-bit in task memory (E_OUTOFMEMORY in GetStatus when it cannot be).
    CSysBrokerRef(LPCWSTR pwszName, IOfobProps* pOwner);
    CSysBrokerRef(LPCSTR pszName, IOfobProps* pOwner);
    // Tells the owner (slot 6, this, 512) and the property interface (slot 6, 0x80000001, 256)
    // of the end, and releases owner, property interface and item.
    ~CSysBrokerRef();
    CSysBrokerRef(const CSysBrokerRef&) = delete;
    CSysBrokerRef& operator=(const CSysBrokerRef&) = delete;

    static void* operator new(std::size_t cb);
    static void operator delete(void* pv);

    // The resolved item, or null when the name did not resolve.
    IMoniker* GetItem() const { return m_pItem; }
    // The result of the resolution (S_OK for a wrapped item).
    HRESULT GetStatus() const { return m_hrStatus; }

private:
    struct WRAPTAG {};
    CSysBrokerRef(WRAPTAG, IMoniker* pItem, IOfobProps* pOwner);

    IMoniker* m_pItem = nullptr;
    IOfobProps* m_pProps = nullptr;          // fetched on first property access
    IOfobProps* m_pOwner = nullptr;
    HRESULT m_hrStatus = S_OK;

    friend HRESULT SysBrokerResolve(CSysBrokerRef* pRef, LPCWSTR pwszName);
    friend CSysBrokerRef* SysBrokerRefWrap(IMoniker* pItem, IOfobProps* pOwner);
    friend HRESULT SysBrokerRefConnect(CSysBrokerRef* pRef);
    friend IMoniker* SysBrokerTakeItem(CSysBrokerRef* pRef);
    friend HRESULT SysBrokerSetItem(CSysBrokerRef* pRef, IMoniker* pItem);
    friend HRESULT SysBrokerRefGet(CSysBrokerRef* pRef, DWORD dwPropId, VARIANT* pvar);
    friend HRESULT SysBrokerRefPut(CSysBrokerRef* pRef, DWORD dwPropId, const VARIANT* pvar);
};

// Makes a broker item (IMoniker) and gives it the name (property 0x10402); the item is kept
// only when both succeed. E_UNEXPECTED when the reference already holds an item.
HRESULT SysBrokerResolve(CSysBrokerRef* pRef, LPCWSTR pwszName);
// A new reference (task memory) around an existing item, AddRef'd, without resolving; null
// when memory runs out.
CSysBrokerRef* SysBrokerRefWrap(IMoniker* pItem, IOfobProps* pOwner);
// Fetches the property interface (QueryInterface) on first use and, with an owner, connects the
// two: the property interface's slot 5 with 0x80000002, 256 and the owner, then the owner's
// slot 5 with the reference, 512 and the property interface. E_UNEXPECTED without an item.
HRESULT SysBrokerRefConnect(CSysBrokerRef* pRef);
// Reads (slot 3, operation 1) or writes (operation 2) a property, the identifier remapped.
HRESULT SysBrokerRefGet(CSysBrokerRef* pRef, DWORD dwPropId, VARIANT* pvar);
HRESULT SysBrokerRefPut(CSysBrokerRef* pRef, DWORD dwPropId, const VARIANT* pvar);
HRESULT SysBrokerRefGetInt(CSysBrokerRef* pRef, DWORD dwPropId, LONG* pl);
HRESULT SysBrokerRefGetWide(CSysBrokerRef* pRef, DWORD dwPropId, LPWSTR pszBuf, UINT cch);
HRESULT SysBrokerRefGetText(CSysBrokerRef* pRef, DWORD dwPropId, LPSTR pszBuf, UINT cb);
HRESULT SysBrokerRefSetWide(CSysBrokerRef* pRef, DWORD dwPropId, LPCWSTR pszText);
// The item's storage and display name through IMoniker, with a new bind context unless one is
// given. E_UNEXPECTED without an item.
HRESULT SysBrokerBindToStorage(CSysBrokerRef* pRef, IBindCtx* pbc, REFIID riid, void** ppv);
HRESULT SysBrokerGetDisplayName(CSysBrokerRef* pRef, IBindCtx* pbc, LPWSTR* ppszName);
// Takes the item out of a reference (leaving it empty; the caller owns the reference), or
// puts one into an empty reference (AddRef'd; E_UNEXPECTED when it holds one).
IMoniker* SysBrokerTakeItem(CSysBrokerRef* pRef);
HRESULT SysBrokerSetItem(CSysBrokerRef* pRef, IMoniker* pItem);
