// prnclasses.cpp: the print engine's class objects and their publication in the class table.
#include "print/prnclasses.h"

#include "platform/com/comclass.h"
#include "print/printsettings.h"
#include "print/prnstatus.h"

#include <mutex>
#include <new>

namespace {

// The engine object: holding it is all the client does with it.
class CPrnEngineObject final : public CComObjectOf<IPrnEngine, IID_IPrnEngine> {
};

// The engine class answers its own interface and the spooler access.
HRESULT PrnMakeEngine(REFIID riid, void** ppv)
{
    // The status interface goes to the other maker before an engine object is made, so a client
    // can ask the engine's class object for IID_IPrnStatus without using CLSID_PrnStatus. Any
    // other interface is left to the engine object's QueryInterface.
    if (riid == IID_IPrnStatus)
        return PrnStatusObjectCreate(riid, ppv);
    auto* p = new (std::nothrow) CPrnEngineObject;
    if (p == nullptr)
        return E_OUTOFMEMORY;
    // QueryInterface takes the caller's reference, after which the creating one is dropped. If the
    // interface is refused, that Release frees the object and hr carries the refusal.
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

CComMakerFactory g_pkEngineFactory(PrnMakeEngine);
CComMakerFactory g_pkStatusFactory(PrnStatusObjectCreate);
CComMakerFactory g_pkSettingsFactory(PrnSettingsObjectCreate);
CComMakerFactory g_pkPdfSettingsFactory(PrnPdfSettingsCreate);

}  // namespace

HRESULT PrnPublishClasses()
{
    static std::mutex s_lock;
    // The lock joins the look-up and the registrations into one step; without it two threads could
    // both find no engine class and register everything twice.
    std::lock_guard<std::mutex> guard(s_lock);
    IClassFactory* pFactory = nullptr;
    // Only the engine class is looked up. It stands for all four, because a failed registration
    // below revokes the ones made before it. The factory obtained here serves only as the answer
    // and is released at once.
    if (SUCCEEDED(CoGetClassObject(CLSID_PrnEngine, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&pFactory)))) {
        pFactory->Release();
        return S_FALSE;
    }
    DWORD adwCookie[4] = {};
    HRESULT hr = CoRegisterClassObject(CLSID_PrnEngine, &g_pkEngineFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &adwCookie[0]);
    if (FAILED(hr))
        return hr;
    hr = CoRegisterClassObject(CLSID_PrnStatus, &g_pkStatusFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                               &adwCookie[1]);
    if (FAILED(hr)) {
        CoRevokeClassObject(adwCookie[0]);
        return hr;
    }
    hr = CoRegisterClassObject(CLSID_PrnSettings, &g_pkSettingsFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                               &adwCookie[2]);
    if (FAILED(hr)) {
        CoRevokeClassObject(adwCookie[1]);
        CoRevokeClassObject(adwCookie[0]);
        return hr;
    }
    hr = CoRegisterClassObject(CLSID_PrnPdfSettings, &g_pkPdfSettingsFactory, CLSCTX_INPROC_SERVER,
                               REGCLS_MULTIPLEUSE, &adwCookie[3]);
    if (FAILED(hr)) {
        CoRevokeClassObject(adwCookie[2]);
        CoRevokeClassObject(adwCookie[1]);
        CoRevokeClassObject(adwCookie[0]);
        return hr;
    }
    return S_OK;
}
