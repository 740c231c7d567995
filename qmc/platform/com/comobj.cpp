// comobj.cpp: CoCreateInstance over the class-object table, and the bind context.
#include "platform/com/comobj.h"

#include "platform/com/comclass.h"

#include <atomic>
#include <new>

// Creates objects by fetching the published factory of a class and asking it for an instance, and
// supplies a bind context that stores only its options. The out pointer is cleared before the
// lookup, so a failed lookup leaves it null.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    IClassFactory* pFactory = nullptr;
    const HRESULT hrGet = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                           reinterpret_cast<void**>(&pFactory));
    if (FAILED(hrGet))
        return hrGet;
    const HRESULT hr = pFactory->CreateInstance(pUnkOuter, riid, ppv);
    // The factory is needed only for this one call; the new object carries its own reference.
    pFactory->Release();
    return hr;
}

namespace {

class CBindCtx final : public CComObjectOf<IBindCtx, IID_IBindCtx> {
public:
    HRESULT SetBindOptions(BIND_OPTS* p) override
    {
        if (p == nullptr)
            return E_POINTER;
        // A larger structure is accepted, but only the fields of BIND_OPTS are copied.
        if (p->cbStruct < sizeof(BIND_OPTS))
            return E_INVALIDARG;
        m_opts = *p;
        // Keeps the stored size at that of the fields held, whatever larger size the caller gave.
        m_opts.cbStruct = sizeof(BIND_OPTS);
        return S_OK;
    }
    HRESULT GetBindOptions(BIND_OPTS* p) override
    {
        if (p == nullptr)
            return E_POINTER;
        // The caller must set cbStruct before asking, as it is read before being overwritten.
        if (p->cbStruct < sizeof(BIND_OPTS))
            return E_INVALIDARG;
        *p = m_opts;
        return S_OK;
    }

private:
    ~CBindCtx() = default;
    BIND_OPTS m_opts{sizeof(BIND_OPTS), 0, 0, 0};
};

}  // namespace

HRESULT CreateBindCtx(DWORD /*reserved*/, IBindCtx** ppbc)
{
    if (ppbc == nullptr)
        return E_POINTER;
    *ppbc = new (std::nothrow) CBindCtx;
    return *ppbc != nullptr ? S_OK : E_OUTOFMEMORY;
}
