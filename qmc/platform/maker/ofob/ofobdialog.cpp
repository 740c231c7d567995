// ofobdialog.cpp: the broker's file-dialog object: numbered properties, a run through the file
// dialogs' user interface (on the publishing thread only), and the chosen items as monikers.
#include "platform/maker/ofob/ofobint.h"

#include "platform/maker/ofob/ofobhooks.h"
#include "platform/win/ids.h"

#include <new>
#include <vector>

namespace {

// Hands out the items made for the chosen paths, in order.
class COfobEnum final : public CComObjectOf<IEnumMoniker, IID_IEnumMoniker> {
public:
    // Takes over the one reference that comes with each pointer in items, without AddRef. The
    // caller must not release them once the object exists.
    explicit COfobEnum(std::vector<IMoniker*> items) : m_items(std::move(items)) {}

    HRESULT Next(ULONG celt, IMoniker** rgelt, ULONG* pceltFetched) override
    {
        // The count may be left out only when at most one item is asked for, since a larger caller
        // could not tell how many slots were filled.
        if (rgelt == nullptr || (celt > 1 && pceltFetched == nullptr))
            return E_POINTER;
        ULONG c = 0;
        while (c < celt && m_iNext < m_items.size()) {
            rgelt[c] = m_items[m_iNext++];
            // The caller gets its own reference, and the enumerator keeps its own until it is
            // destroyed.
            rgelt[c++]->AddRef();
        }
        if (pceltFetched != nullptr)
            *pceltFetched = c;
        // With three items, Next(2) gives two and S_OK, then a second Next(2) gives one and
        // S_FALSE.
        return c == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        const size_t cLeft = m_items.size() - m_iNext;
        // Clamping keeps m_iNext at or below the size, so the subtraction above cannot wrap. With
        // two items left, Skip(5) moves by two and answers S_FALSE.
        m_iNext += std::min<size_t>(celt, cLeft);
        return celt <= cLeft ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_iNext = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumMoniker** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        // The references for the clone are taken before it is made, because its constructor takes
        // them over. If the allocation fails they are given back below.
        for (IMoniker* p : m_items)
            p->AddRef();
        auto* pClone = new (std::nothrow) COfobEnum(m_items);
        if (pClone == nullptr) {
            for (IMoniker* p : m_items)
                p->Release();
            *ppenum = nullptr;
            return E_OUTOFMEMORY;
        }
        // The clone goes on from the same position, not from the start.
        pClone->m_iNext = m_iNext;
        *ppenum = pClone;
        return S_OK;
    }

private:
    ~COfobEnum()
    {
        for (IMoniker* p : m_items)
            p->Release();
    }
    std::vector<IMoniker*> m_items;          // one reference each
    size_t m_iNext = 0;
};

// Properties set through Access or PutProperty live in m_props, where the user interface hook can
// read them through the object pointer Run passes. Run leaves its result in m_chosen, and
// EnumItems turns that into monikers, so Run comes first.
class COfobFileDialog final : public CComObjectOf<IOfobFileDialog, IID_IOfobProps, IID_IOfobFileDialog> {
public:

    HRESULT Access(DWORD dwOp, DWORD, DWORD, DWORD dwPropId, VARIANT* pvar) override
    {
        if (dwOp == kOfobRead)
            return GetProperty(dwPropId, pvar);
        if (dwOp == kOfobWrite)
            return PutProperty(dwPropId, pvar);
        return E_INVALIDARG;
    }
    HRESULT PropertyType(DWORD dwPropId, VARTYPE* pvt) override { return m_props.Type(dwPropId, pvt); }
    HRESULT Connect(ULONG_PTR, DWORD, IUnknown* pPeer) override
    {
        m_props.Connect(pPeer);
        return S_OK;
    }
    HRESULT Disconnect(ULONG_PTR, DWORD) override
    {
        m_props.Disconnect();
        return S_OK;
    }

    HRESULT Run(HWND hWndOwner, DWORD dwMode, LONG* plResult) override
    {
        if (plResult == nullptr)
            return E_POINTER;
        // A run asked from any other thread (the worker's warm-up) shows nothing.
        if (GetCurrentThreadId() != OfobPublisherThread()) {
            *plResult = -1;
            return S_OK;
        }
        // The hook fills a local list, so m_chosen keeps its earlier items until the dialog has
        // closed.
        std::vector<FILBROKERCHOICE> chosen;
        *plResult = g_ofobHooks.pfnRunFileDialog != nullptr
                        ? g_ofobHooks.pfnRunFileDialog(this, hWndOwner, dwMode, chosen)
                        : -1;
        // A cancelled or failed run empties m_chosen too, whereas a run refused above for its
        // thread leaves it as it was.
        if (*plResult != 1)
            chosen.clear();
        m_chosen = std::move(chosen);
        return S_OK;
    }

    HRESULT EnumItems(DWORD, IUnknown** ppEnum) override
    {
        if (ppEnum == nullptr)
            return E_POINTER;
        *ppEnum = nullptr;
        std::vector<IMoniker*> items;
        HRESULT hr = S_OK;
        // Items are made anew on each call, and one failure gives up the whole list. With nothing
        // chosen the caller still gets an enumerator, an empty one.
        for (const FILBROKERCHOICE& choice : m_chosen) {
            IMoniker* pItem = nullptr;
            hr = OfobItemCreate(choice.wsPath.c_str(), IID_IMoniker, reinterpret_cast<void**>(&pItem));
            if (SUCCEEDED(hr) && !choice.wsTyped.empty())
                hr = OfobItemSetTyped(pItem, choice.wsTyped.c_str());
            if (FAILED(hr)) {
                // The item exists here when it was created but its typed name could not be set. It
                // is not yet in items, so the cleanup below would miss it.
                if (pItem != nullptr)
                    pItem->Release();
                break;
            }
            items.push_back(pItem);
        }
        // On success the references in items pass to the enumerator, and on failure they are still
        // owned here and must be released.
        auto* pEnum = SUCCEEDED(hr) ? new (std::nothrow) COfobEnum(items) : nullptr;
        if (pEnum == nullptr) {
            for (IMoniker* p : items)
                p->Release();
            return FAILED(hr) ? hr : E_OUTOFMEMORY;
        }
        *ppEnum = static_cast<IEnumMoniker*>(pEnum);
        return S_OK;
    }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetProperty(DWORD dwPropId, VARIANT* pvar) override { return m_props.Get(dwPropId, pvar); }
    HRESULT PutProperty(DWORD dwPropId, const VARIANT* pvar) override { return m_props.Put(dwPropId, pvar); }

private:
    ~COfobFileDialog() = default;
    COfobPropStore m_props;
    std::vector<FILBROKERCHOICE> m_chosen;   // the items of the last run that ended with OK
};

}  // namespace

HRESULT OfobFileDialogCreate(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    auto* pObj = new (std::nothrow) COfobFileDialog;
    if (pObj == nullptr)
        return E_OUTOFMEMORY;
    // QueryInterface adds the caller's reference and Release drops the one from creation, so an
    // unsupported riid destroys the object at once.
    const HRESULT hr = pObj->QueryInterface(riid, ppv);
    pObj->Release();
    return hr;
}
