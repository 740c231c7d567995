// ofobpublish.cpp: the broker's class objects and their publication in the class table.
#include "platform/maker/ofob/ofobint.h"

#include "platform/com/comclass.h"
#include "platform/win/ids.h"

namespace {

using OFOBMAKER = HRESULT (*)(REFIID riid, void** ppv);

HRESULT OfobMakeItem(REFIID riid, void** ppv) { return OfobItemCreate(nullptr, riid, ppv); }

// A class object that lives as long as the process; its references are counted but never free it.
class COfobFactory final : public IClassFactory {
public:
    explicit constexpr COfobFactory(OFOBMAKER pfnMake) : m_pfnMake(pfnMake) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (ppv != nullptr)
            *ppv = nullptr;
        if (pUnkOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        return m_pfnMake(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    OFOBMAKER m_pfnMake;
};

COfobFactory g_dialogFactory(OfobFileDialogCreate);
COfobFactory g_itemFactory(OfobMakeItem);

struct OFOBPUBLISHED {
    std::mutex lock;
    DWORD dwThread = 0;
    DWORD adwCookie[2] = {};
};

OFOBPUBLISHED& Published()
{
    static OFOBPUBLISHED* s_p = new OFOBPUBLISHED;
    return *s_p;
}

}  // namespace

HRESULT OfobPublish()
{
    OFOBPUBLISHED& p = Published();
    std::lock_guard<std::mutex> guard(p.lock);
    if (p.adwCookie[0] != 0) {
        // The publishing thread's last CoUninitialize revokes the classes: publish again then.
        IClassFactory* pFactory = nullptr;
        if (SUCCEEDED(CoGetClassObject(CLSID_OfobFileDialog, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                       reinterpret_cast<void**>(&pFactory)))) {
            pFactory->Release();
            return S_FALSE;
        }
    }
    DWORD adw[2] = {};
    HRESULT hr = CoRegisterClassObject(CLSID_OfobFileDialog, &g_dialogFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &adw[0]);
    if (FAILED(hr))
        return hr;
    hr = CoRegisterClassObject(CLSID_OfobItem, &g_itemFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &adw[1]);
    if (FAILED(hr)) {
        CoRevokeClassObject(adw[0]);
        return hr;
    }
    p.adwCookie[0] = adw[0];
    p.adwCookie[1] = adw[1];
    p.dwThread = GetCurrentThreadId();
    return S_OK;
}

void OfobRevoke()
{
    OFOBPUBLISHED& p = Published();
    std::lock_guard<std::mutex> guard(p.lock);
    for (DWORD& dwCookie : p.adwCookie) {
        if (dwCookie != 0)
            CoRevokeClassObject(dwCookie);
        dwCookie = 0;
    }
    p.dwThread = 0;
}

HRESULT OfobDllRegisterServer() { return OfobPublish(); }

DWORD OfobPublisherThread()
{
    OFOBPUBLISHED& p = Published();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.dwThread;
}
