// ofobprops.cpp: the property store of the broker's objects.
#include "platform/maker/ofob/ofobint.h"

// Keeps an object's numbered properties as its own variant copies, so a caller may clear its
// variant right after Put or Get. The map is read and changed under m_lock, and the copies still
// held are cleared when the store goes.
COfobPropStore::~COfobPropStore()
{
    for (auto& [id, var] : m_props)
        VariantClear(&var);
}

HRESULT COfobPropStore::Get(DWORD dwPropId, VARIANT* pvar) const
{
    if (pvar == nullptr)
        return E_POINTER;
    VariantInit(pvar);
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_props.find(dwPropId);
    // An unset property is not an error: the caller gets VT_EMPTY and S_OK.
    if (it == m_props.end())
        return S_OK;
    return VariantCopy(pvar, &it->second);
}

HRESULT COfobPropStore::Put(DWORD dwPropId, const VARIANT* pvar)
{
    if (pvar == nullptr)
        return E_POINTER;
    VARIANT copy;
    VariantInit(&copy);
    // Copying first means a failed copy leaves the old value in place.
    const HRESULT hr = VariantCopy(&copy, pvar);
    if (FAILED(hr))
        return hr;
    VARIANT old;
    VariantInit(&old);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        VARIANT& slot = m_props[dwPropId];
        // A new slot starts zeroed, which is VT_EMPTY, so clearing it does nothing.
        old = slot;
        slot = copy;
    }
    // Cleared outside the lock: the old value may hold the last reference to an object.
    VariantClear(&old);
    return S_OK;
}

HRESULT COfobPropStore::Type(DWORD dwPropId, VARTYPE* pvt) const
{
    if (pvt == nullptr)
        return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_props.find(dwPropId);
    *pvt = it != m_props.end() ? it->second.vt : VARTYPE(VT_EMPTY);
    return S_OK;
}
