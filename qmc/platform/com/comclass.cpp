// comclass.cpp: per-thread start counts and the process's class-object table.
#include "platform/com/comclass.h"

#include <map>
#include <mutex>
#include <thread>

namespace {

// Keeps two kinds of state: start counts per thread, touched without a lock, and one class-object
// table for the process, guarded by its mutex. A thread must start the library before it registers
// a class object; the cookie it gets revokes the entry later, and the thread's last CoUninitialize
// revokes what is left. Lookups search the table from any thread. References are released, and
// interfaces queried, only after the mutex is free, since that code may call back into the table.
struct THREADCOM {
    UINT cInit = 0;
    UINT cOleInit = 0;
    DWORD dwMode = 0;
};
thread_local THREADCOM t_com;

// Each entry owns one reference to pUnk, dropped by whoever takes the entry out of the table.
struct CLASSREG {
    CLSID clsid;
    IUnknown* pUnk;
    DWORD dwClsContext;
    DWORD flags;
    std::thread::id owner;
    bool bUsed = false;                      // a single-use registration already handed out
};

struct CLASSTABLE {
    std::mutex lock;
    std::map<DWORD, CLASSREG> regs;          // by cookie
    DWORD dwNextCookie = 1;
};

CLASSTABLE& Classes()
{
    // Never deleted, so the table still exists for code that runs while static objects are being
    // destroyed.
    static CLASSTABLE* s_pTable = new CLASSTABLE;
    return *s_pTable;
}

// Revokes every registration this thread made, once its last start has ended.
void ComRevokeThreadClasses()
{
    CLASSTABLE& t = Classes();
    std::map<DWORD, CLASSREG> revoked;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        for (auto it = t.regs.begin(); it != t.regs.end();) {
            if (it->second.owner != std::this_thread::get_id()) {
                ++it;
                continue;
            }
            revoked.insert(*it);
            it = t.regs.erase(it);
        }
    }
    // Released outside the lock: a Release may run code that registers or revokes.
    for (auto& [cookie, reg] : revoked)
        reg.pUnk->Release();
}

}  // namespace

HRESULT CoInitializeEx(LPVOID /*pvReserved*/, DWORD dwCoInit)
{
    // Only the apartment bit decides the mode; other flags are ignored.
    const DWORD dwMode = dwCoInit & COINIT_APARTMENTTHREADED;
    // The mode is fixed only while starts are open; after the last one ends, the thread may choose
    // the other.
    if (t_com.cInit > 0 && t_com.dwMode != dwMode)
        return RPC_E_CHANGED_MODE;
    t_com.dwMode = dwMode;
    return t_com.cInit++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(LPVOID pvReserved)
{
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    if (t_com.cInit == 0)
        return;
    if (--t_com.cInit == 0)
        ComRevokeThreadClasses();
}

UINT ComInitCount() { return t_com.cInit; }

HRESULT OleInitialize(LPVOID pvReserved)
{
    const HRESULT hr = CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
    if (FAILED(hr))
        return hr;
    // Judged by OLE's own count: the first OleInitialize answers S_OK even if CoInitialize ran
    // before and the inner call gave S_FALSE.
    return t_com.cOleInit++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (t_com.cOleInit == 0)
        return;
    --t_com.cOleInit;
    CoUninitialize();
}

UINT ComOleInitCount() { return t_com.cOleInit; }

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister)
{
    if (pUnk == nullptr || lpdwRegister == nullptr)
        return E_INVALIDARG;
    *lpdwRegister = 0;
    // Checked before AddRef, so a refused call leaves no reference behind.
    if (t_com.cInit == 0)
        return CO_E_NOTINITIALIZED;
    pUnk->AddRef();
    CLASSTABLE& t = Classes();
    std::lock_guard<std::mutex> guard(t.lock);
    // Cookies start at 1, which leaves 0 to mean "not published", as CComModule's dwRegister
    // relies on.
    const DWORD dwCookie = t.dwNextCookie++;
    t.regs.emplace(dwCookie, CLASSREG{rclsid, pUnk, dwClsContext, flags, std::this_thread::get_id()});
    *lpdwRegister = dwCookie;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister)
{
    IUnknown* pUnk = nullptr;
    {
        CLASSTABLE& t = Classes();
        std::lock_guard<std::mutex> guard(t.lock);
        const auto it = t.regs.find(dwRegister);
        if (it == t.regs.end())
            return CO_E_OBJNOTREG;
        pUnk = it->second.pUnk;
        t.regs.erase(it);
    }
    pUnk->Release();
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID /*pvReserved*/, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    IUnknown* pUnk = nullptr;
    {
        CLASSTABLE& t = Classes();
        std::lock_guard<std::mutex> guard(t.lock);
        // The map is ordered by cookie, so among several matches the lowest cookie wins.
        for (auto& [cookie, reg] : t.regs) {
            if (!(reg.clsid == rclsid) || (reg.dwClsContext & dwClsContext) == 0 || reg.bUsed)
                continue;
            // The suspended bit is masked out before the comparison: flags 4 become 0 and count as
            // single-use, flags 5 become 1 and do not. Suspended entries are still handed out.
            if ((reg.flags & ~DWORD(REGCLS_SUSPENDED)) == REGCLS_SINGLEUSE)
                reg.bUsed = true;
            pUnk = reg.pUnk;
            // Taken under the lock, so a revoke on another thread cannot free the object before
            // QueryInterface runs.
            pUnk->AddRef();
            break;
        }
    }
    if (pUnk == nullptr)
        return REGDB_E_CLASSNOTREG;
    const HRESULT hr = pUnk->QueryInterface(riid, ppv);
    pUnk->Release();
    return hr;
}

UINT ComClassObjectCount()
{
    CLASSTABLE& t = Classes();
    std::lock_guard<std::mutex> guard(t.lock);
    // Includes single-use entries already handed out, which stay in the table until revoked.
    return UINT(t.regs.size());
}
