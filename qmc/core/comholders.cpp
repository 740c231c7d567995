// comholders.cpp: creating, calling and releasing the suite's closed COM components, passing
// item lists to the international services object, and CAppInterface's unknown part.
#include "core/comholders.h"

#include "core/locale.h"
#include "reference/intlsvc.h"

#include <cstdio>
#include <cstring>

namespace {

// Makes one in-process object of the class with the interface asked.
template <typename ITF>
HRESULT SysMakeComponent(REFCLSID rclsid, REFIID riid, ITF** ppObject)
{
    *ppObject = nullptr;
    // The result goes through a local, so *ppObject stays null when creation fails.
    void* pv = nullptr;
    const HRESULT hr = CoCreateInstance(rclsid, nullptr, CLSCTX_INPROC_SERVER, riid, &pv);
    if (FAILED(hr))
        return hr;
    *ppObject = static_cast<ITF*>(pv);
    return hr;
}

} // namespace

// ---- The assistant panel's server ----

void SysAssistServerClear(SYSASSISTSERVER* pHolder)
{
    // Only the pointer is dropped, so a caller that still holds a server must release it first.
    pHolder->pServer = nullptr;
}

HRESULT SysAssistServerCreate(SYSASSISTSERVER* pHolder, IUnknown* pApp, HWND hWndParent, LPCSTR pszLanguage,
                              LPCSTR pszProduct, LONG_PTR lReserved)
{
    // The precise creation error is replaced by E_FAIL, while a failure of Init below is answered
    // as it is.
    if (FAILED(SysMakeComponent(kClsidSysAssistServer, kIidSysAssistServer, &pHolder->pServer)))
        return E_FAIL;
    // When Init fails the server stays in the holder with its reference, so a failed result does
    // not imply a null pServer.
    return pHolder->pServer->Init(pApp, hWndParent, pszLanguage, pszProduct, lReserved);
}

// ---- The template-project store ----

SYSTEMPLATESTORE* SysTemplateStoreGlobal()
{
    // The initialiser runs once per process, so a failed creation is not tried again here: callers
    // get the holder with a null pStore. The holder itself is never deleted.
    static SYSTEMPLATESTORE* s_pStore = [] {
        auto* p = new SYSTEMPLATESTORE{};
        char szLanguage[16] = {};
        SysGetSuiteLanguage(szLanguage);
        SysTemplateStoreCreate(p, szLanguage, kSysProductName);
        return p;
    }();
    return s_pStore;
}

HRESULT SysTemplateStoreCreate(SYSTEMPLATESTORE* pHolder, LPCSTR pszLanguage, LPCSTR pszProduct)
{
    // A code longer than 15 characters is cut to fit the terminator, and null becomes an empty
    // text.
    std::snprintf(pHolder->szLanguage, sizeof pHolder->szLanguage, "%s", pszLanguage == nullptr ? "" : pszLanguage);
    // Only the pointer is kept, so the name must outlive the holder.
    pHolder->pszProduct = pszProduct;
    // This lets SysTemplateStoreQuery tell a failed creation from one that was never tried.
    pHolder->bCreateTried = true;
    pHolder->hrLast = SysMakeComponent(kClsidSysTemplateStore, kIidSysTemplateStore, &pHolder->pStore);
    return pHolder->hrLast;
}

void SysTemplateStoreRelease(SYSTEMPLATESTORE* pHolder)
{
    // Because the pointer is cleared after the release, a second call does nothing.
    if (pHolder->pStore == nullptr)
        return;
    pHolder->pStore->Release();
    pHolder->pStore = nullptr;
}

HRESULT SysTemplateStoreCall3(SYSTEMPLATESTORE* pHolder, void* pData, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3)
{
    if (pHolder->pStore == nullptr)
        return E_FAIL;
    return pHolder->pStore->Call3(pHolder->pszProduct, pData, l1, l2, l3);
}

HRESULT SysTemplateStoreCall4(SYSTEMPLATESTORE* pHolder, void* pValue)
{
    // The store is tested before the argument, so a null value without a store answers E_FAIL, not
    // E_INVALIDARG.
    if (pHolder->pStore == nullptr)
        return E_FAIL;
    if (pValue == nullptr)
        return E_INVALIDARG;
    return pHolder->pStore->Call4(pHolder->pszProduct, pValue);
}

HRESULT SysTemplateStoreQuery(SYSTEMPLATESTORE* pHolder, int nCount, void* pList, LONG_PTR lValue, LPCSTR pszText,
                              LONG_PTR l1, LONG_PTR l2)
{
    // Here the arguments are tested before the store. A count of 3 with a null list is refused,
    // while 0 with null passes.
    if ((nCount != 0) != (pList != nullptr))
        return E_INVALIDARG;
    // Without a store this one operation reports why: the creation's result.
    if (pHolder->pStore == nullptr)
        return pHolder->bCreateTried ? pHolder->hrLast : E_FAIL;
    return pHolder->pStore->Query(pHolder->pszProduct, pHolder->szLanguage, nCount, pList, lValue,
                                  pszText != nullptr ? pszText : pHolder->pszProduct, l1, l2);
}

HRESULT SysTemplateStoreCategories(SYSTEMPLATESTORE* pHolder, char** ppszList)
{
    // The out pointer is cleared before the store is tested, so the caller finds null there even
    // when E_FAIL comes back.
    if (ppszList == nullptr)
        return E_INVALIDARG;
    *ppszList = nullptr;
    if (pHolder->pStore == nullptr)
        return E_FAIL;
    return pHolder->pStore->Categories(pHolder->pszProduct, ppszList);
}

HRESULT SysTemplateStoreCall7(SYSTEMPLATESTORE* pHolder, void* pValue, void* pRecord)
{
    if (pHolder->pStore == nullptr)
        return E_FAIL;
    if (pValue == nullptr || pRecord == nullptr)
        return E_INVALIDARG;
    return pHolder->pStore->Call7(pHolder->pszProduct, pValue, pRecord);
}

HRESULT SysTemplateStoreCall8(SYSTEMPLATESTORE* pHolder, void* pValue, void* pRecord, char** ppszText)
{
    if (pHolder->pStore == nullptr)
        return E_FAIL;
    if (pValue == nullptr || pRecord == nullptr || ppszText == nullptr)
        return E_INVALIDARG;
    // Unlike the other store operations, this one does not pass the product name.
    return pHolder->pStore->Call8(pValue, pRecord, ppszText);
}

// ---- Components with an initialisation interface ----

HRESULT SysComponentCreate(REFCLSID rclsid, REFIID riid, IUnknown** ppObject, ISysComponentInit** ppInit,
                           IUnknown* pProperties)
{
    if (ppObject == nullptr || ppInit == nullptr)
        return E_INVALIDARG;
    *ppInit = nullptr;
    // *ppInit is already null and SysMakeComponent clears *ppObject, so after a failure both are
    // null.
    const HRESULT hr = SysMakeComponent(rclsid, riid, ppObject);
    if (FAILED(hr))
        return hr;
    void* pv = nullptr;
    // A component without this interface still counts as made, and the result of Initialize does
    // not change the answer. The reference gained here is separate from the object's and needs its
    // own Release.
    if (SUCCEEDED((*ppObject)->QueryInterface(kIidSysComponentInit, &pv)) && pv != nullptr) {
        *ppInit = static_cast<ISysComponentInit*>(pv);
        (*ppInit)->Initialize(pProperties);
    }
    return hr;
}

HRESULT SysBarComponentCall(SYSCOMPONENT* pHolder, void* pDescription, HWND* phWnd)
{
    // The flag is set before the attempt and not cleared afterwards, so creation happens at most
    // once per holder, whatever its result.
    if (!pHolder->bCreateTried) {
        pHolder->bCreateTried = true;
        pHolder->hrCreate = SysComponentCreate(kClsidSysBarComponent, kIidSysBarComponent, &pHolder->pObject,
                                               &pHolder->pInit, /*pProperties=*/nullptr);
    }
    // A null object with a successful hrCreate occurs after SysComponentRelease, which leaves
    // bCreateTried set. The call then answers E_FAIL and makes no new component.
    if (FAILED(pHolder->hrCreate) || pHolder->pObject == nullptr)
        return FAILED(pHolder->hrCreate) ? pHolder->hrCreate : E_FAIL;
    // The cast relies on pObject having been asked for as kIidSysBarComponent, so a holder filled
    // with another component must not come here.
    return static_cast<ISysBarComponent*>(pHolder->pObject)->CreateBar(pDescription, phWnd);
}

void SysComponentRelease(SYSCOMPONENT* pHolder)
{
    // Each pointer holds its own reference, so both are released. Setting them to null afterwards
    // makes a repeated call harmless.
    if (pHolder->pInit != nullptr)
        pHolder->pInit->Release();
    if (pHolder->pObject != nullptr)
        pHolder->pObject->Release();
    pHolder->pInit = nullptr;
    pHolder->pObject = nullptr;
}

// ---- The international services object's item lists ----

HRESULT SysIntlPassItems(void** ppItems, int nCount, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3)
{
    // An empty list is valid even with a null pointer, and it is still passed on to the services
    // object.
    if (nCount < 0 || (nCount > 0 && ppItems == nullptr))
        return E_INVALIDARG;
    for (int i = 0; i < nCount; ++i) {
        // Entries before the null one are already replaced: a null at index 2 leaves interfaces at
        // 0 and 1. The list must not be passed in again, since the cast below would take those for
        // CSysIntlItem objects.
        if (ppItems[i] == nullptr)
            return E_FAIL;
        // The entry must have been stored as a CSysIntlItem pointer, because a cast from void*
        // cannot adjust the address of a derived class.
        ppItems[i] = static_cast<CSysIntlItem*>(ppItems[i])->IntlInterface();
    }
    // The services object is used only after this answers 0. On failure the list has already been
    // converted.
    if (EngCreateComHelper() != 0)
        return E_FAIL;
    return RefIntlServices()->PassItems(ppItems, nCount, l1, l2, l3);
}

// ---- CAppInterface: the unknown part and slot 13 ----

HRESULT CAppInterface::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // Both identifiers get the same IAppObject pointer, and any other one is refused with a null
    // out pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *ppv = static_cast<IAppObject*>(this);
        // This reference belongs to the caller, who gives it back through Release.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CAppInterface::AddRef()
{
    // The count starts at 0, so the maker must take its reference before handing the object out.
    // Otherwise a QueryInterface and Release pair would go 0, 1, 0 and delete it.
    return ++m_cRef;
}

ULONG CAppInterface::Release()
{
    // The new count is copied because m_cRef no longer exists after the delete. A Release without
    // a matching AddRef would wrap the unsigned count below 0 and skip the delete.
    const ULONG cRef = --m_cRef;
    if (cRef == 0)
        delete this;
    return cRef;
}

HRESULT CAppInterface::RunCommands2(LPCSTR pszText)
{
    return RunCommands(pszText);
}

