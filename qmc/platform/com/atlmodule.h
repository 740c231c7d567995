// atlmodule.h: the module record of the program's own component classes: the object map of
// class identifiers with their class-object makers and registry updaters, the module's type
// library, its lock count, and the registration of its class objects and of the server.
#pragma once

#include "platform/com/comtypes.h"

// One class of the module. A map is an array ended by an entry whose pclsid is null.
struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
    // Writes (TRUE) or removes (FALSE) the class's registry keys; null when it has none.
    HRESULT (*pfnUpdateRegistry)(BOOL bRegister);
    // Makes the class object and answers its interface riid (one reference for the caller).
    HRESULT (*pfnGetClassObject)(REFIID riid, LPVOID* ppv);
    IUnknown* pCF;                       // the class object while the module holds it
    DWORD dwRegister;                    // its publication cookie, 0 when not published
};

class CComModule {
public:
    UINT cbSize = 0x84;                  // the record's size as its users check it
    HINSTANCE m_hInst = nullptr;
    HINSTANCE m_hInstResource = nullptr;
    _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
    GUID m_libid = GUID_NULL;
    LONG m_nLockCnt = 0;

    // Takes the object map, the instance and the module's type-library identifier (null: none).
    // E_INVALIDARG for a null instance.
    HRESULT Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInst, const GUID* plibid = nullptr);
    // Withdraws published class objects and releases every class object the map holds.
    void Term();
    bool IsInitialized() const { return m_bInit; }

    LONG Lock() { return ++m_nLockCnt; }
    LONG Unlock() { return --m_nLockCnt; }
    LONG GetLockCount() const { return m_nLockCnt; }

    // Publishes every class object of the map (made on first use); the first failure is
    // answered and the entries published before it stay published.
    HRESULT RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags);
    // Withdraws every published class object; the first failure is answered.
    HRESULT RevokeClassObjects();

    // Runs the registry updaters of the map's classes (all of them, or the one of pCLSID; a
    // class identifier in no entry runs none) and, with bRegTypeLib, registers the module's type
    // library from the module's file. The first failure is answered.
    HRESULT RegisterServer(BOOL bRegTypeLib = FALSE, const CLSID* pCLSID = nullptr);
    HRESULT UnregisterServer(BOOL bUnRegTypeLib, const CLSID* pCLSID = nullptr);

private:
    bool m_bInit = false;
};
