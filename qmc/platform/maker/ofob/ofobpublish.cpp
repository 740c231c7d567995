// ofobpublish.cpp: the broker's class objects and their publication in the class table.
#include "platform/maker/ofob/ofobint.h"

#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/win/ids.h"

namespace {

// Makes the dialog and item classes available to COM and remembers their cookies and the thread
// that registered them. Publishing, revoking and asking for the thread share one locked record.
// COfobFileDialog::Run compares its own thread with the recorded one, so OfobPublish must be
// called on the thread that is to show dialogs.
HRESULT OfobMakeItem(REFIID riid, void** ppv) { return OfobItemCreate(nullptr, riid, ppv); }

CComMakerFactory g_dialogFactory(OfobFileDialogCreate);
CComMakerFactory g_itemFactory(OfobMakeItem);

struct OFOBPUBLISHED {
    std::mutex lock;
    DWORD dwThread = 0;
    DWORD adwCookie[2] = {};
};

OFOBPUBLISHED& Published()
{
    // Never deleted, so the record and its lock still work for calls made while the program's
    // statics are being destroyed.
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
            // Already published: the recorded thread stays, even if another thread made this call.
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
        // Both classes are published or neither, and the record is filled in only after both
        // succeed.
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
        // A zero cookie means not registered, so a second revoke does nothing.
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
