// ofobint.h: the parts of the broker component its files share: the property store, the item
// class and the publishing thread.
#pragma once

#include "platform/maker/ofob/ofob.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

// ofobprops.cpp
// The numbered properties of one object, each a variant copy, and the peer it is connected to.
class COfobPropStore {
public:
    COfobPropStore() = default;
    COfobPropStore(const COfobPropStore&) = delete;
    COfobPropStore& operator=(const COfobPropStore&) = delete;
    ~COfobPropStore();
    // A copy of the property (VT_EMPTY when unset).
    HRESULT Get(DWORD dwPropId, VARIANT* pvar) const;
    HRESULT Put(DWORD dwPropId, const VARIANT* pvar);
    HRESULT Type(DWORD dwPropId, VARTYPE* pvt) const;
    // The peer is not AddRef'd: each side tells the other before it goes.
    void Connect(IUnknown* pPeer) { m_pPeer = pPeer; }
    void Disconnect() { m_pPeer = nullptr; }
    IUnknown* Peer() const { return m_pPeer; }

private:
    mutable std::mutex m_lock;
    std::map<DWORD, VARIANT> m_props;
    IUnknown* m_pPeer = nullptr;
};

// ofobitem.cpp
// A new broker item, one reference for the caller; with a name it is resolved at once.
HRESULT OfobItemCreate(LPCWSTR pszName, REFIID riid, void** ppv);
// Gives an item of OfobItemCreate the name the user typed for it, which kOfobItemTyped answers
// in place of the name's last part.
HRESULT OfobItemSetTyped(IMoniker* pItem, LPCWSTR pszTyped);

// ofobpublish.cpp
// The thread that published the classes: only its runs show the dialog.
DWORD OfobPublisherThread();

// ofobdialog.cpp
// A new file-dialog object, one reference for the caller.
HRESULT OfobFileDialogCreate(REFIID riid, void** ppv);
