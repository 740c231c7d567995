// fakeitem.h: a namespace item for the file-name tests: a moniker with a display name and the
// text properties a name's conversions ask for, counting its references.
#pragma once

#include "core/broker.h"
#include "platform/com/comalloc.h"
#include "platform/com/comobj.h"
#include "platform/maker/ofob/ofob.h"

#include <functional>
#include <map>
#include <string>

class CFakeNameItem final : public IMoniker, public IOfobProps {
public:
    explicit CFakeNameItem(std::u16string strDisplay) : m_strDisplay(std::move(strDisplay)) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IMoniker)
            *ppv = static_cast<IMoniker*>(this);
        else if (riid == IID_IOfobProps)
            *ppv = static_cast<IOfobProps*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // The fake lives on the test's stack: the count only says who still holds it. onRelease
    // runs at every release, so a test can see what was already gone when the item was let go.
    ULONG Release() override
    {
        --m_cRef;
        if (onRelease)
            onRelease();
        return m_cRef;
    }

    HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* ppsz) override
    {
        *ppsz = ComTaskStrDup(m_strDisplay.c_str());
        return *ppsz != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT Access(DWORD dwOp, DWORD, DWORD, DWORD dwPropId, VARIANT* pvar) override
    {
        if (dwOp != kOfobRead)
            return E_NOTIMPL;
        VariantInit(pvar);
        const auto it = props.find(dwPropId);
        if (it == props.end())
            return DISP_E_MEMBERNOTFOUND;
        return SysVariantPutText(pvar, it->second.c_str());
    }
    HRESULT PropertyType(DWORD, VARTYPE* pvt) override
    {
        *pvt = VT_ARRAY | VT_I2;
        return S_OK;
    }
    HRESULT Connect(ULONG_PTR, DWORD, IUnknown*) override { return S_OK; }
    HRESULT Disconnect(ULONG_PTR, DWORD) override { return S_OK; }

    ULONG Refs() const { return m_cRef; }

    std::map<DWORD, std::u16string> props;     // the text properties it answers
    std::function<void()> onRelease;

private:
    std::u16string m_strDisplay;
    ULONG m_cRef = 1;                          // the test's own
};
