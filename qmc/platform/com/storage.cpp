// storage.cpp: byte arrays over global memory, and the storage calls that answer that compound
// files are not kept.
#include "platform/com/storage.h"

namespace {

// Wraps a global memory block in a reference-counted byte array and recovers the block from it.
// CreateILockBytesOnHGlobal makes the array, and GetHGlobalFromILockBytes recognises that class
// and returns its handle. The delete flag given at creation decides whether the block goes with
// the array. Both storage calls check their pointers and then report that the function is not
// implemented.
class CHGlobalLockBytes final : public CComObjectOf<ILockBytes, IID_ILockBytes> {
public:
    CHGlobalLockBytes(HGLOBAL hGlobal, BOOL fDeleteOnRelease) : m_hGlobal(hGlobal), m_fDelete(fDeleteOnRelease) {}
    HRESULT GetSize(ULONGLONG* pcb) override
    {
        if (pcb == nullptr)
            return E_POINTER;
        *pcb = GlobalSize(m_hGlobal);
        return S_OK;
    }
    HGLOBAL Memory() const { return m_hGlobal; }

private:
    ~CHGlobalLockBytes() override
    {
        if (m_fDelete)
            GlobalFree(m_hGlobal);
    }
    HGLOBAL m_hGlobal;
    BOOL m_fDelete;
};

} // namespace

HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, ILockBytes** pplkbyt)
{
    if (pplkbyt == nullptr)
        return E_POINTER;
    *pplkbyt = nullptr;
    if (hGlobal == nullptr) {
        // A zero-length block gives the array a real handle, so the other methods need no null
        // case.
        hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (hGlobal == nullptr)
            return E_OUTOFMEMORY;
    }
    *pplkbyt = new CHGlobalLockBytes(hGlobal, fDeleteOnRelease);
    return S_OK;
}

// The handle is lent, not handed over: if the array was made with fDeleteOnRelease, its last
// release frees the block.
HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal)
{
    if (phglobal == nullptr)
        return E_POINTER;
    *phglobal = nullptr;
    // The cast gives null both for a null plkbyt and for another class's array, so both end in
    // E_INVALIDARG.
    const auto* pOurs = dynamic_cast<const CHGlobalLockBytes*>(plkbyt);
    if (pOurs == nullptr)
        return E_INVALIDARG;
    *phglobal = pOurs->Memory();
    return S_OK;
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen)
{
    (void)grfMode;
    (void)reserved;
    if (ppstgOpen == nullptr || plkbyt == nullptr)
        return E_POINTER;
    *ppstgOpen = nullptr;
    return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, IStorage* pstgPriority, DWORD grfMode, void* snbExclude,
                                   DWORD reserved, IStorage** ppstgOpen)
{
    (void)pstgPriority;
    (void)snbExclude;
    return StgCreateDocfileOnILockBytes(plkbyt, grfMode, reserved, ppstgOpen);
}
